#include "model/level_copy.h"

#include <cstring>

#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace {

// Copies record `item` (0-based) of row `from` onto row `to` of a per-level
// table, counting the copy and whether it changed the destination.
template <class R>
void CopyRecord(LevelRowTable<R>& table, int from, int to, int item, LevelCopyResult& result) {
  R& dest = table.At(to, item);
  const R& src = table.At(from, item);
  if (std::memcmp(&dest, &src, sizeof(R)) != 0) {
    dest = src;
    ++result.changed;
  }
  ++result.copied;
}

// The number of items of a per-level table that the copy may touch: the
// table's count, bounded by what is allocated.
template <class R>
int Usable(const LevelRowTable<R>& table, int count, int levels) {
  if (table.Levels() < levels) return 0;
  return count < table.RowCapacity() ? count : table.RowCapacity();
}

}  // namespace

LevelCopyResult CopyLevelItems(const LevelCopySelection& s) {
  LevelCopyResult result;
  const int levels = Dimensions.nl;
  if (!s.levels || !s.columnLines || !s.spans || !s.slabZones) return result;
  if (s.source < 0 || s.source >= levels) return result;
  const int lines = Usable(LevelColumnTable, Dimensions.nc, levels);
  const int spans = Usable(LevelSpanTable, Dimensions.nb, levels);
  const int zones = Usable(LevelSlabFieldTable, Dimensions.ns, levels);
  for (int level = 0; level < levels; ++level) {
    if (level == s.source || !InLevelRanges(*s.levels, level)) continue;
    for (int j = 1; j <= lines; ++j)
      if (InLevelRanges(*s.columnLines, j)) CopyRecord(LevelColumnTable, s.source, level, j - 1, result);
    for (int k = 1; k <= spans; ++k)
      if (InLevelRanges(*s.spans, k)) CopyRecord(LevelSpanTable, s.source, level, k - 1, result);
    for (int k = 1; k <= zones; ++k)
      if (InLevelRanges(*s.slabZones, k)) CopyRecord(LevelSlabFieldTable, s.source, level, k - 1, result);
  }
  return result;
}

LevelCopyResult RunLevelCopy(const LevelCopySelection& selection) {
  const LevelCopyResult result = CopyLevelItems(selection);
  if (result.changed == 0) return result;
  Flux.Invalidate(InvalidationStructure);
  ProjectPhase = PhaseModel;
  MessageList.Clear(PhaseModel);
  ProjectStateFlags.flag[FlagModel] = Analysis().CheckData() ? 1 : 0;
  return result;
}
