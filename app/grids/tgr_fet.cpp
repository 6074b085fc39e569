// The bars of beams per level: the column grid with the side-bar diameter.
#include "app/grids/type_grids.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrFet* grFet = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // liv
    {GridRangedInteger, 0, 25, 8, 32, 0, 0, GridAlignRight},   // d1
    {GridRangedInteger, 0, 25, 8, 32, 0, 0, GridAlignRight},   // d2
    {GridRangedInteger, 0, 25, 0, 32, 0, 0, GridAlignRight},   // d3
    {GridRangedInteger, 0, 25, 0, 32, 0, 0, GridAlignRight},   // d4
    {GridRangedInteger, 0, 25, 8, 32, 0, 0, GridAlignRight},   // dp
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro lon
    {GridRangedInteger, 0, 25, 6, 24, 0, 0, GridAlignRight},   // ds
    {GridList, 0, 60, 0, 0, 0, 0, GridAlignLeft},              // ferro stf
    {GridRangedInteger, 0, 25, 5, 250, 0, 0, GridAlignRight},  // cp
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
