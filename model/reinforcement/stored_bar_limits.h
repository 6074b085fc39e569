// The bars of beams, footings and rafts that a project file brings, held
// within what their grids let in before design, drawings and report see them:
// counts and diameters bound their loops and sum into areas and lengths.
#pragma once

#include <string>
#include <vector>

#include "model/reinforcement/reinf_tables.h"

// The longest anchorage, in bar diameters: the longest the design works with
// (what a level's steels and concrete give beyond it, a bond strength of
// 0.01 kg/cm2 the concrete grid lets in or a damaged file's steel, is held
// to it and said) and the longest a raft bar record keeps, so that a raft
// the design laid at the limit opens as it was saved.
constexpr int kAnchorageDiameterLimit = 1000;

// The limits beside those of the column bars (reinf_rules.h): the bars of a
// footing record (1..127 in its grid), a raft bar's diameter (6..36 mm in its
// grid), spacing (mm, 0 for none, else 50..1000, the widest the design gives) and anchorage (diameters).
enum {
  kStoredFootingBarsMax = 127,
  kStoredRaftDiameterMax = 36,
  kStoredRaftSpacingMin = 50,
  kStoredRaftSpacingMax = 1000,
  kStoredRaftAnchorageMax = kAnchorageDiameterLimit,
  kStoredBeamSpacingMax = 1270
};

// A beam's runs: bars 0..128 of 0..32 mm on face 0..2 over zones
// 1..zoneCount (0 kept on a run without bars), bends 0..zoneCount, computed height and length not negative;
// its stirrups: legs 0..127 of 0..32 mm at 0..1270 mm, stretch not negative.
// Returns how many values it changed.
int ClampStoredBeamReinf(BeamReinfRecord& record);
// A footing's bars: 0..127 of 0..32 mm, kind 0..3. Returns how many values
// it changed.
int ClampStoredFootingReinf(FootingReinfRecord& record);
// A raft's bars: 0..36 mm, spacing 0 or 50..1000 mm with its bars per metre
// made again from it, length and anchorage not negative (anchorage at most
// kStoredRaftAnchorageMax diameters). Returns how many values it changed.
int ClampStoredRaftReinf(RaftReinfRecord& record);

// The same holds, naming in `lines` (when given) each value held, one a
// line: the member, its row and field, the value read and the value kept
// ("Pilastrata filo 3, ferro 2, numero di tondini: 200 -> 128"). The member
// is the column line (0-based) of a column stack or footing, the level and
// frame (0-based) of a beam line, the slab zone (0-based) of a raft.
// ClampStoredColumnReinf(record) is declared in column_bar_table.h.
int ClampStoredColumnReinf(ColumnReinfRecord& record, int columnLine, std::vector<std::string>* lines);
int ClampStoredBeamReinf(BeamReinfRecord& record, int level, int frame, std::vector<std::string>* lines);
int ClampStoredFootingReinf(FootingReinfRecord& record, int columnLine, std::vector<std::string>* lines);
int ClampStoredRaftReinf(RaftReinfRecord& record, int slabZone, std::vector<std::string>* lines);

// What a design writes, within what the readers take: the runs of a column
// record cut so that no side of a zone holds more bars than one run may
// (kStoredRunBarsMax), as ClampStoredColumnReinf cuts them, the runs in
// order keeping what is left there; the runs of a beam record each cut to
// that limit, as ClampStoredBeamReinf cuts them. `zones` is the number of
// zones of the member (the record's own count is set with its stirrups);
// runs beyond them are left. Returns, per zone (0-based), the sides (bit 0
// side 0 .. bit 4 side 4) or faces (bit 0 top, 1 sides, 2 bottom) where a
// run over the zone lost bars: a section that needs more is under-sized.
std::vector<int> CutColumnSidesToOneRun(ColumnReinfRecord& record, int zones);
std::vector<int> CutBeamRunsToOneRun(BeamReinfRecord& record, int zones);
