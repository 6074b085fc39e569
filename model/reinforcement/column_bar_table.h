// The operations on the runs of one column line's reinforcement record: the
// user's edits (normalise, insert, remove) and the tidy passes that the
// column design and the column views run over the runs. The tidy passes read
// the current column stack through the design layer (model/layers.h).
//
// Zones in runs are 1-based, two per storey from the bottom: zone z belongs
// to storey (z + 1) / 2, and a joint lies between zones 2s and 2s + 1.
#pragma once

#include <vector>

#include "model/layers.h"
#include "model/reinforcement/reinf_tables.h"

// The run whose count and diameter a bar inserted by the column view takes;
// removing a run copies it here (it outlives the view).
extern ColumnBarRun ColumnBarRunTemplate;

// Clamps a run edited by the user: count >= 1, diameter >= 6, zones within
// 1..zoneCount of the record, the last not below the first; corner and
// length 0.
void NormalizeColumnBar(const ColumnReinfRecord& record, ColumnBarRun& run);
// Holds the runs and stirrups a project file brought within what the grids
// and views let in (a run's bars 0..128 of 0..32 mm on side 0..4 over zones
// 1..zoneCount of the record, zones kept on a run without bars; at most 128
// bars on one side of one zone, the later runs cut to what is left there; a
// stirrup's legs 0..127 of 0..32 mm at 0..127 cm): the counts bound the loops
// of design, drawings and report, and the bars of a side in a zone the slots
// of the bar layout. Returns how many values it changed.
int ClampStoredColumnReinf(ColumnReinfRecord& record);
// Grows the record by one run at `position` (1-based), the later runs moved
// up, holding a copy of `run` or a zeroed run; the current column bar of
// cFlux becomes the position. False (nothing changed) when memory is short.
bool InsertColumnBarRecord(ColumnReinfRecord& record, int position, const ColumnBarRun* run);
// The same with a run made of the values (zones 0-based, stored 1-based).
bool InsertColumnBar(ColumnReinfRecord& record, int position, int side, int count, int diameter, int firstZone,
                     int lastZone);
// Removes the run at `position` (copied out when asked); refused (false) when
// the run has bars and the record holds fewer than 3 runs. The current
// column bar of cFlux becomes the previous position, at least 1.
bool RemoveColumnBar(ColumnReinfRecord& record, int position, ColumnBarRun* removed);

// ---- the tidy passes, on a working copy of the runs ----
using ColumnRunList = std::vector<ColumnBarRun>;
struct ColumnRunStack {
  std::vector<ColumnStackZoneFacts> zones;
  int maxLength = 0;  // cm, the project's longest bar
};
void DropEmptyColumnRuns(ColumnRunList& runs);
void SortColumnRunsBySpan(ColumnRunList& runs);
void SortColumnRunsByFace(ColumnRunList& runs, bool ignoreCorner);
void MergeEqualColumnRuns(ColumnRunList& runs, bool ignoreCorner);
void MarkCornerRuns(ColumnRunList& runs, int zoneCount);
void JoinContiguousColumnRuns(ColumnRunList& runs, const ColumnRunStack& stack);
// Bars cut at a joint where the required steel drops by more than 300; a
// joint whose lower zone requires nothing (or less) cuts nothing.
void CutColumnRunsAtJoints(ColumnRunList& runs, const ColumnRunStack& stack);
// Every run's length (cm) from its zones; with `split` the runs longer than
// the longest bar split at storey ends.
void SplitLongColumnRuns(ColumnRunList& runs, const ColumnRunStack& stack, bool split);
void JoinColumnRunsWithinLength(ColumnRunList& runs, const ColumnRunStack& stack);

// The tidy pass of a record for the current column stack: empty runs
// dropped; with `full` sorted, merged, corner bars marked, joined across
// joints, cut where the required steel drops and split where too long;
// always the lengths measured, equal runs merged and the runs sorted by
// face. Only empty runs are dropped without a current stack.
void TidyColumnBars(ColumnReinfRecord& record, bool full);
