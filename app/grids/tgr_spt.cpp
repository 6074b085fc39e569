// The detailing rules of beams per level.
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrSpt* grSpt = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},         // liv
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[0][0], kBeamDetailingRanges[0][1], 0, 0, GridAlignRight},  // fx
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[1][0], kBeamDetailingRanges[1][1], 0, 0, GridAlignRight},  // fm
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[2][0], kBeamDetailingRanges[2][1], 0, 0, GridAlignRight},  // px
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[3][0], kBeamDetailingRanges[3][1], 0, 0, GridAlignRight},  // pp
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[4][0], kBeamDetailingRanges[4][1], 0, 0, GridAlignRight},  // sx
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[5][0], kBeamDetailingRanges[5][1], 0, 0, GridAlignRight},  // sp
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[6][0], kBeamDetailingRanges[6][1], 0, 0, GridAlignRight},  // sa
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[7][0], kBeamDetailingRanges[7][1], 0, 0, GridAlignRight},  // sh
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[8][0], kBeamDetailingRanges[8][1], 0, 0, GridAlignRight},  // sf
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[9][0], kBeamDetailingRanges[9][1], 0, 0, GridAlignRight},  // sm
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[10][0], kBeamDetailingRanges[10][1], 0, 0, GridAlignRight},  // bx
    {GridRangedInteger, 0, 32, kBeamDetailingRanges[11][0], kBeamDetailingRanges[11][1], 0, 0, GridAlignRight},  // ps
};

// The columns of the grid, in table order.
enum BeamDetailingColumn {
  ColLevel,
  ColMaxBarSpacing,
  ColMeanBarSpacing,
  ColMaxSideBarSpacing,
  ColSideBarShearShare,
  ColStirrupSpacing,
  ColStirrupSpacingDepth,
  ColSupportStirrupSpacing,
  ColSupportStirrupSpacingDepth,
  ColStirrupSpacingDiameters,
  ColMinStirrupSpacing,
  ColLegSpacing,
  ColStirrupShearShare,
  BeamDetailingColumnCount
};
static_assert(BeamDetailingColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

}  // namespace

TgrSpt::TgrSpt()
    : DetailingSpecGrid(WindowName::grSpt, LoadResString(23301), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
  SetColumns(Columns, BeamDetailingColumnCount, 23311, 23331);
  SetHint(LoadResString(23300));
  SetHelpContext(826);
  Reload();
}

TgrSpt::~TgrSpt() {
  if (grSpt == this) grSpt = nullptr;
}

bool TgrSpt::ValidLevel(int row) const {
  return row >= 0 && row < Dimensions.nl && row < BeamSpecTable.detailing.Capacity();
}

int16_t* TgrSpt::Words(int row) { return BeamSpecTable.detailing[row].word; }
