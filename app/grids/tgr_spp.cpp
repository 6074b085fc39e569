// The detailing rules of columns per level, and what the three detailing
// grids (columns, walls, beams) share: each value column edits one word of
// the level's DetailingSpecRecord.
#include "app/grids/grid_helpers.h"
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
    {GridRangedInteger, 0, 28, 10, 60, 0, 0, GridAlignRight},   // fx
    {GridRangedInteger, 0, 28, 5, 30, 0, 0, GridAlignRight},    // fm
    {GridRangedInteger, 0, 28, 10, 33, 0, 0, GridAlignRight},   // sxc
    {GridRangedInteger, 0, 28, 5, 15, 0, 0, GridAlignRight},    // sfc
    {GridRangedInteger, 0, 28, 20, 100, 0, 0, GridAlignRight},  // sbc
    {GridRangedInteger, 0, 28, 20, 60, 0, 0, GridAlignRight},   // bxc
    {GridRangedInteger, 0, 28, 10, 33, 0, 0, GridAlignRight},   // sxe
    {GridRangedInteger, 0, 28, 5, 15, 0, 0, GridAlignRight},    // sfe
    {GridRangedInteger, 0, 28, 20, 100, 0, 0, GridAlignRight},  // sbe
    {GridRangedInteger, 0, 28, 20, 60, 0, 0, GridAlignRight},   // bxe
    {GridRangedInteger, 0, 28, 2, 12, 0, 0, GridAlignRight},    // nf
    {GridRangedInteger, 0, 28, 5, 10, 0, 0, GridAlignRight},    // sm
    {GridRangedInteger, 0, 28, 50, 100, 0, 0, GridAlignRight},  // ps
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

DetailingSpecGrid::DetailingSpecGrid(const char* name, std::string caption, std::vector<int> slots)
    : TnsGrid(name, 1), caption_(std::move(caption)), slots_(std::move(slots)) {}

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
  int16_t& word = Words(row)[slots_[column - ColMaxBarSpacing]];
  if (StoreShortIfChanged(word, static_cast<int16_t>(value.ToInt()))) Flux.Invalidate(InvalidationUnsaved);
  return 0;
}

void DetailingSpecGrid::RowSelected(int row) { Flux.SetCurrent(SelectionLevel, row); }

// ---- columns -------------------------------------------------------------------------

TgrSpp::TgrSpp()
    : DetailingSpecGrid(WindowName::grSpp, LoadResString(23201), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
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
