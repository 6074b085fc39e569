// The detailing rules of columns per level, and what the three detailing
// grids (columns, walls, beams) share: each value column edits one word of
// the level's DetailingSpecRecord.
#include <cstddef>

#include "app/grids/grid_helpers.h"
#include "app/rule_changes.h"
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrSpp* grSpp = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},         // liv
    RangedRuleColumn(28, kColumnDetailingRanges[0]),  // fx
    RangedRuleColumn(28, kColumnDetailingRanges[1]),  // fm
    RangedRuleColumn(28, kColumnDetailingRanges[2]),  // sxc
    RangedRuleColumn(28, kColumnDetailingRanges[3]),  // sfc
    RangedRuleColumn(28, kColumnDetailingRanges[4]),  // sbc
    RangedRuleColumn(28, kColumnDetailingRanges[5]),  // bxc
    RangedRuleColumn(28, kColumnDetailingRanges[6]),  // sxe
    RangedRuleColumn(28, kColumnDetailingRanges[7]),  // sfe
    RangedRuleColumn(28, kColumnDetailingRanges[8]),  // sbe
    RangedRuleColumn(28, kColumnDetailingRanges[9]),  // bxe
    RangedRuleColumn(28, kColumnDetailingRanges[10]),  // nf
    RangedRuleColumn(28, kColumnDetailingRanges[11]),  // sm
    RangedRuleColumn(28, kColumnDetailingRanges[12]),  // ps
};

// The columns of the grid, in table order.
enum ColumnDetailingColumn {
  ColLevel,
  ColMaxBarSpacing,
  ColMeanBarSpacing,
  ColStirrupSpacing,
  ColStirrupSpacingDiameters,
  ColStirrupSpacingSide,
  ColLegSpacing,
  ColEndStirrupSpacing,
  ColEndStirrupSpacingDiameters,
  ColEndStirrupSpacingSide,
  ColEndLegSpacing,
  ColBarsPerLeg,
  ColMinStirrupSpacing,
  ColStirrupShearShare,
  ColumnDetailingColumnCount
};
static_assert(ColumnDetailingColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

}  // namespace

// ---- what the detailing grids share ----------------------------------------------

DetailingSpecGrid::DetailingSpecGrid(const char* name, std::string caption, std::vector<int> slots,
                                     bool columnWords)
    : TnsGrid(name, 1), caption_(std::move(caption)), slots_(std::move(slots)), columnWords_(columnWords) {}

namespace {

// The word of ColumnDetailingWords that `field` is.
constexpr int WordOf(size_t offset) { return static_cast<int>(offset / sizeof(int16_t)); }

// The column words the hoops of a circular storey read (HoopRulesOf): the
// end stretches' largest stirrup spacing in cm, in bar diameters and in % of
// the section.
bool ReadByTheHoops(int slot) {
  return slot == WordOf(offsetof(ColumnDetailingWords, se)) || slot == WordOf(offsetof(ColumnDetailingWords, sn)) ||
         slot == WordOf(offsetof(ColumnDetailingWords, sb));
}

}  // namespace

void DetailingSpecGrid::Reload() { FillRows(Flux.level + 1, Dimensions.nl, caption_); }

void DetailingSpecGrid::GetCellValue(int column, int row, GridValue& value) {
  if (column == ColLevel) {
    value = GridValue::Int(row);
    return;
  }
  if (column < ColMaxBarSpacing || column > static_cast<int>(slots_.size())) return;
  const int16_t* words = ValidLevel(row) ? Words(row) : nullptr;
  value = GridValue::Int(words ? words[slots_[column - ColMaxBarSpacing]] : 0);
}

int DetailingSpecGrid::SetCellValue(int column, int row, const GridValue& value) {
  if (column < ColMaxBarSpacing || column > static_cast<int>(slots_.size()) || !ValidLevel(row)) return 0;
  const int slot = slots_[column - ColMaxBarSpacing];
  int16_t& word = Words(row)[slot];
  if (!StoreShortIfChanged(word, static_cast<int16_t>(value.ToInt()))) return 0;
  // The hoops' spacings as an edit of the stirrups; the other rules apply
  // at the next design.
  FollowChangedRules(columnWords_ && ReadByTheHoops(slot) ? ReadByBarLayout : 0);
  return 0;
}

void DetailingSpecGrid::RowSelected(int row) { Flux.SetCurrent(SelectionLevel, row); }

// ---- columns -------------------------------------------------------------------------

TgrSpp::TgrSpp()
    : DetailingSpecGrid(WindowName::grSpp, LoadResString(23201), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true) {
  SetColumns(Columns, ColumnDetailingColumnCount, 23211, 23231);
  SetHint(LoadResString(23200));
  SetHelpContext(836);
  Reload();
}

TgrSpp::~TgrSpp() {
  if (grSpp == this) grSpp = nullptr;
}

bool TgrSpp::ValidLevel(int row) const {
  return row >= 0 && row < Dimensions.nl && row < ColumnSpecTable.detailing.Capacity();
}

int16_t* TgrSpp::Words(int row) { return ColumnSpecTable.detailing[row].word; }
