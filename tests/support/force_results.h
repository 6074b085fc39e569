// Member results written by the tests of the force diagrams: zeroed tables
// for every load slot sized for the elements the data check numbered, and
// the record of a level's span.
#pragma once

#include <algorithm>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"
#include "model/records/span.h"

inline void ClearForceResults() {
  int beams = 0, columns = 0;
  for (int l = 0; l < Dimensions.nl; ++l) {
    for (int s = 0; s < Dimensions.nb; ++s) beams = std::max(beams, LevelSpanTable.At(l, s).beamNumber + 1);
    for (int c = 0; c < Dimensions.nc; ++c) columns = std::max(columns, LevelColumnTable.At(l, c).columnNumber + 1);
  }
  for (int slot = 0; slot < kResultSlots; ++slot) {
    BeamResults[slot].assign(static_cast<size_t>(beams), BeamResultRecord{});
    ColumnResults[slot].assign(static_cast<size_t>(columns), ColumnResultRecord{});
  }
}

inline void FreeForceResults() {
  for (int slot = 0; slot < kResultSlots; ++slot) {
    BeamResults[slot].clear();
    ColumnResults[slot].clear();
  }
}

inline BeamResultRecord& BeamResultOf(int slot, int level, int span) {
  return BeamResults[slot][static_cast<size_t>(LevelSpanTable.At(level, span).beamNumber)];
}
