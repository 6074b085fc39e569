// Small helpers that the column stack's building and bar layout share.
#pragma once

#include <algorithm>

#include "model/reinforcement/reinf_rules.h"

namespace column_stack {

// Odd zones are head zones, even ones foot zones (two per storey).
inline bool IsHeadZone(int z) { return (z & 1) != 0; }

// Rounds a length up to the next whole 50 mm (at least 50).
inline int RoundUp50(int a) { return (a - 1) / 50 * 50 + 50; }

// The face block a run's side lays its bars in: side 4 (circular) on face 0.
inline int FaceIndex(int side) { return side >= 4 ? 0 : std::max(0, side); }

// The concrete cover of the column or wall reinforcement at a level.
inline int CoverOfLevel(bool wall, int level) {
  const RecordTable<BarSpecRecord>& t = wall ? WallSpecTable.bars : ColumnSpecTable.bars;
  if (level < 0 || level >= t.Capacity()) return 0;
  return t[level].cf;
}

}  // namespace column_stack
