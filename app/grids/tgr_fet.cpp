// The bars of beams per level: the column grid with the side-bar diameter.
#include "app/grids/grid_helpers.h"
#include "app/grids/type_grids.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrFet* grFet = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // liv
    RangedRuleColumn(25, kMainBarDiameterRange),  // d1
    RangedRuleColumn(25, kMainBarDiameterRange),  // d2
    RangedRuleColumn(25, kExtraBarDiameterRange),  // d3
    RangedRuleColumn(25, kExtraBarDiameterRange),  // d4
    RangedRuleColumn(25, kSideBarDiameterRange),  // dp
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro lon
    RangedRuleColumn(25, kStirrupDiameterRange),  // ds
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro stf
    RangedRuleColumn(25, kBarCoverRange),  // cp
};

// The columns of the grid, in table order.
enum BeamBarColumn {
  ColLevel,
  ColDiameter1,
  ColDiameter2,
  ColDiameter3,
  ColDiameter4,
  ColSideDiameter,
  ColBarSteel,
  ColStirrupDiameter,
  ColStirrupSteel,
  ColCover,
  BeamBarColumnCount
};
static_assert(BeamBarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

}  // namespace

TgrFet::TgrFet() : BarSpecGrid(WindowName::grFet, BeamBars) {
  SetColumns(Columns, BeamBarColumnCount, 21511, 21521);
  SetHint(LoadResString(21500));
  SetHelpContext(825);
  Reload();
}

TgrFet::~TgrFet() {
  if (grFet == this) grFet = nullptr;
}
