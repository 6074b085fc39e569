// The counts of the DimensionsRecord, clamped to what the tables hold: the
// rows the checks and the holds of the stored records go through, whatever
// counts a damaged file brings.
#pragma once

#include <algorithm>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace stored_counts {

inline int Bounded(int count, int capacity) { return std::max(0, std::min(count, capacity)); }
inline int Levels() {
  return Bounded(Dimensions.nl, std::min({LevelTable.Capacity(), LevelColumnTable.Levels(), LevelSpanTable.Levels(),
                                          LevelSlabFieldTable.Levels()}));
}
inline int Lines() {
  return Bounded(Dimensions.nc, std::min(ColumnLineTable.Capacity(), LevelColumnTable.RowCapacity()));
}
inline int Spans() {
  return Bounded(Dimensions.nb, std::min(SpanDefinitionTable.Capacity(), LevelSpanTable.RowCapacity()));
}
inline int Zones() {
  return Bounded(Dimensions.ns, std::min(SlabZoneTable.Capacity(), LevelSlabFieldTable.RowCapacity()));
}

}  // namespace stored_counts
