// Small helpers shared by the data-entry grids.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/grids/grid_logic.h"
#include "model/records/dimensions.h"
#include "model/records/record_table.h"
#include "model/reinforcement/reinf_rules.h"

// The items the user entered: the data check appends column lines, spans and
// section types of its own at the end of their tables and counts them apart.
inline int UserColumnLines() { return std::max(0, Dimensions.nc - Dimensions.dnc); }
inline int UserSpans() { return std::max(0, Dimensions.nb - Dimensions.dnb); }
inline int UserBeamSections() { return std::max(0, Dimensions.nzt - Dimensions.dnzt); }
inline int UserColumnSections() { return std::max(0, Dimensions.nzp - Dimensions.dnzp); }

// A right-aligned integer column of `width` pixels within a rule field's range.
inline GridColumnDef RangedRuleColumn(int width, SpecRange range) {
  return {GridRangedInteger, 0, width, range.lo, range.hi, 0, 0, GridAlignRight};
}

// The names (`nome`) of the first `count` records, after an empty item when
// `emptyFirst` is set (the "none" choice of a 1-based reference).
template <class R>
void FillNameList(std::vector<std::string>& list, const RecordTable<R>& table, int count, bool emptyFirst) {
  list.clear();
  if (emptyFirst) list.emplace_back();
  count = std::min(count, table.Capacity());
  for (int i = 0; i < count; ++i) list.push_back(FieldText(table[i].nome));
}

// The row's record of a table, or a zeroed record for the placeholder row of
// an empty table and any row beyond the table.
template <class R>
R RecordOrZero(const RecordTable<R>& table, int index) {
  if (index >= 0 && index < table.Capacity()) return table[index];
  return RecordTable<R>::Zero();
}
