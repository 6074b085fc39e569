// The detailing rules of walls per level: the column rules without the two
// spacings in % of the smallest side.
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrSpa* grSpa = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},         // liv
    {GridRangedInteger, 0, 28, 10, 60, 0, 0, GridAlignRight},   // fx
    {GridRangedInteger, 0, 28, 5, 30, 0, 0, GridAlignRight},    // fm
    {GridRangedInteger, 0, 28, 10, 33, 0, 0, GridAlignRight},   // sxc
    {GridRangedInteger, 0, 28, 5, 15, 0, 0, GridAlignRight},    // sfc
    {GridRangedInteger, 0, 28, 20, 60, 0, 0, GridAlignRight},   // bxc
    {GridRangedInteger, 0, 28, 10, 33, 0, 0, GridAlignRight},   // sxe
    {GridRangedInteger, 0, 28, 5, 15, 0, 0, GridAlignRight},    // sfe
    {GridRangedInteger, 0, 28, 20, 60, 0, 0, GridAlignRight},   // bxe
    {GridRangedInteger, 0, 28, 2, 12, 0, 0, GridAlignRight},    // nf
    {GridRangedInteger, 0, 28, 5, 10, 0, 0, GridAlignRight},    // sm
    {GridRangedInteger, 0, 28, 50, 100, 0, 0, GridAlignRight},  // ps
};

// The columns of the grid, in table order.
enum WallDetailingColumn {
  ColLevel,
  ColMaxBarSpacing,
  ColMeanBarSpacing,
  ColStirrupSpacing,
  ColStirrupSpacingDiameters,
  ColLegSpacing,
  ColEndStirrupSpacing,
  ColEndStirrupSpacingDiameters,
  ColEndLegSpacing,
  ColBarsPerLeg,
  ColMinStirrupSpacing,
  ColStirrupShearShare,
  WallDetailingColumnCount
};
static_assert(WallDetailingColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

}  // namespace

TgrSpa::TgrSpa() : DetailingSpecGrid(WindowName::grSpa, LoadResString(22701), {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12}) {
  SetColumns(Columns, WallDetailingColumnCount, 22711, 22731);
  SetHint(LoadResString(22700));
  SetHelpContext(90);
  Reload();
}

TgrSpa::~TgrSpa() {
  if (grSpa == this) grSpa = nullptr;
}

bool TgrSpa::ValidLevel(int row) const {
  return row >= 0 && row < Dimensions.nl && row < WallSpecTable.detailing.Capacity();
}

int16_t* TgrSpa::Words(int row) { return WallSpecTable.detailing[row].word; }
