// The bars of walls per level.
#include "app/grids/grid_helpers.h"
#include "app/grids/type_grids.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrFepa* grFepa = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // liv
    RangedRuleColumn(25, kMainBarDiameterRange),  // d1
    RangedRuleColumn(25, kMainBarDiameterRange),  // d2
    RangedRuleColumn(25, kExtraBarDiameterRange),  // d3
    RangedRuleColumn(25, kExtraBarDiameterRange),  // d4
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro lon
    RangedRuleColumn(25, kStirrupDiameterRange),  // ds
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro stf
    RangedRuleColumn(25, kBarCoverRange),  // cp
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
