// Which element kinds the 3D solid view draws, level by level.
#include "app/grids/grid_helpers.h"
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/hub/refresh.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/ui.h"

TgrOdm* grOdm = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},   // id
    {GridCheckBox, 0, 28, 0, 0, 0, 0, GridAlignCentre},  // pil
    {GridCheckBox, 0, 28, 0, 0, 0, 0, GridAlignCentre},  // trv
    {GridCheckBox, 0, 28, 0, 0, 0, 0, GridAlignCentre},  // par
    {GridCheckBox, 0, 28, 0, 0, 0, 0, GridAlignCentre},  // sol
    {GridCheckBox, 0, 28, 0, 0, 0, 0, GridAlignCentre},  // pla
    {GridCheckBox, 0, 28, 0, 0, 0, 0, GridAlignCentre},  // pln
};

// The columns of the grid, in table order.
enum SolidViewColumn {
  ColLevel,
  ColColumns,
  ColBeams,
  ColWalls,
  ColSlabs,
  ColRafts,
  ColFootings,
  SolidViewColumnCount
};
static_assert(SolidViewColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool ValidLevel(int row) { return row >= 0 && row < Dimensions.nl && row < LevelTable.Capacity(); }

}  // namespace

TgrOdm::TgrOdm() : TnsGrid(WindowName::grOdm, 1) {
  SetColumns(Columns, SolidViewColumnCount, 21911, 21921);
  SetHint(LoadResString(21900));
  SetHelpContext(623);
  Reload();
}

TgrOdm::~TgrOdm() {
  if (grOdm == this) grOdm = nullptr;
}

void TgrOdm::Reload() { FillRows(Flux.level + 1, Dimensions.nl, LoadResString(21901)); }

void TgrOdm::GetCellValue(int column, int row, GridValue& value) {
  if (column == ColLevel) {
    value = GridValue::Int(row);
    return;
  }
  if (column < ColColumns || column > ColFootings) return;
  const LevelRecord level = RecordOrZero(LevelTable, row);
  value = GridValue::Bool(((level.levelFlags >> (column - ColColumns)) & 1) != 0);
}

int TgrOdm::SetCellValue(int column, int row, const GridValue& value) {
  if (column < ColColumns || column > ColFootings || !ValidLevel(row)) return 0;
  int16_t& flags = LevelTable[row].levelFlags;
  const int bit = 1 << (column - ColColumns);
  const int16_t updated = static_cast<int16_t>(value.ToBool() ? (flags | bit) : (flags & ~bit));
  if (updated == flags) return 0;
  flags = updated;
  // The choice is saved with the level: the project is to be saved again.
  Flux.Invalidate(InvalidationUnsaved);
  // The open 3D view builds its solids again with the new choice. The reload
  // is posted as a command of its own: adding to the view's Tag would turn a
  // command already pending into another one.
  if (WindowHandle* view = Windows().Find(WindowName::glMdl)) {
    PostReload(WindowName::glMdl);
    view->Repaint();
  }
  return 0;
}

void TgrOdm::RowSelected(int row) { Flux.SetCurrent(SelectionLevel, row); }
