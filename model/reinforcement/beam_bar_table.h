// The operations on the runs of one beam line's reinforcement record: the
// user's edits (normalise, insert, remove) and the tidy passes that the beam
// design, the bar layout and the re-check run over the runs. The tidy passes
// read the current beam line through the design layer (model/layers.h).
#pragma once

#include <vector>

#include "model/layers.h"
#include "model/reinforcement/reinf_tables.h"

// The bar run the beam view's delete tool keeps and its insert tool copies:
// two bars of 16 mm on top over the first zone until a run is removed.
extern BeamBarRun BeamBarTemplate;

// Clamps a run edited by the user: count >= 1, diameter >= 6, zones within
// 1..zoneCount of the record, bends as the zones allow; height and length 0.
void NormalizeBeamBar(const BeamReinfRecord& record, BeamBarRun& run);
// Grows the record by one run at `position` (1-based), the later runs moved
// up, holding a copy of `run` or a zeroed run; the current bar of cFlux
// becomes the position. False (nothing changed) when memory is short.
bool InsertBeamBarRecord(BeamReinfRecord& record, int position, const BeamBarRun* run);
// The same with a run made of the values (zones 0-based, stored 1-based).
bool InsertBeamBar(BeamReinfRecord& record, int position, int face, int count, int diameter, int firstZone,
                   int lastZone, int firstBend, int secondBend);
// Removes the run at `position` (copied out when asked); refused (false)
// while the record holds fewer than 3 runs. The current bar of cFlux becomes
// the previous position, at least 1.
bool RemoveBeamBar(BeamReinfRecord& record, int position, BeamBarRun* removed);

// ---- the tidy passes, on the runs of `record` for the current beam line ----
struct BeamRunLine {
  std::vector<BeamLineZoneFacts> zones;
  int32_t cover = 0;
};
void DropEmptyBeamRuns(BeamReinfRecord& record);
void ClampBeamRuns(BeamReinfRecord& record, const BeamRunLine& line);
void SortBeamRuns(BeamReinfRecord& record);
// Straight runs over several zones cut into runs of one zone (bent runs
// keep their shape).
void ExpandBeamRuns(BeamReinfRecord& record);
void MergeEqualBeamRuns(BeamReinfRecord& record);
void JoinBeamRuns(BeamReinfRecord& record, const BeamRunLine& line);
// Runs longer than the bars' maximum length cut after the right-end zone of
// a span; `anchorage` in bar diameters. A run whose anchorage takes half the
// maximum length or more is not cut (a warning says so).
void SplitLongBeamRuns(BeamReinfRecord& record, const BeamRunLine& line, int anchorage);
void ComputeBeamOffsets(BeamReinfRecord& record, const BeamRunLine& line);

// The tidy pass: empty runs dropped and zones clamped to the line; with
// `full` the runs sorted, cut, merged, joined across supports and split
// where too long; always the heights in the section and the lengths.
// Nothing without a current beam line.
void TidyBeamBars(BeamReinfRecord& record, bool full, int anchorage);
