// The bars of walls per level.
#include "app/grids/type_grids.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrFepa* grFepa = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // liv
    {GridRangedInteger, 0, 25, 8, 32, 0, 0, GridAlignRight},   // d1
    {GridRangedInteger, 0, 25, 8, 32, 0, 0, GridAlignRight},   // d2
    {GridRangedInteger, 0, 25, 0, 32, 0, 0, GridAlignRight},   // d3
    {GridRangedInteger, 0, 25, 0, 32, 0, 0, GridAlignRight},   // d4
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro lon
    {GridRangedInteger, 0, 25, 6, 24, 0, 0, GridAlignRight},   // ds
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro stf
    {GridRangedInteger, 0, 25, 5, 250, 0, 0, GridAlignRight},  // cp
};

// The columns of the grid, in table order.
enum WallBarColumn {
  ColLevel,
  ColDiameter1,
  ColDiameter2,
  ColDiameter3,
  ColDiameter4,
  ColBarSteel,
  ColStirrupDiameter,
  ColStirrupSteel,
  ColCover,
  WallBarColumnCount
};
static_assert(WallBarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

}  // namespace

TgrFepa::TgrFepa() : BarSpecGrid(WindowName::grFepa, WallBars) {
  SetColumns(Columns, WallBarColumnCount, 21411, 21421);
  SetHint(LoadResString(21400));
  SetHelpContext(89);
  Reload();
}

TgrFepa::~TgrFepa() {
  if (grFepa == this) grFepa = nullptr;
}
