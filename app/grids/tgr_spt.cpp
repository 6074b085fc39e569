// The detailing rules of beams per level.
#include "app/grids/grid_helpers.h"
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Supplies the beam side of DetailingSpecGrid, with one row per level. The constructor passes the
// columns and the indexes of the twelve rules, ValidLevel tells which rows have a record and Words
// gives access to the numbers of that record.
TgrSpt* grSpt = nullptr;

namespace {

// The level column has no range, so column c takes its limits from entry c - 1: ColStirrupSpacing
// is 5 and uses entry 4.
GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},         // liv
    RangedRuleColumn(32, kBeamDetailingRanges[0]),  // fx
    RangedRuleColumn(32, kBeamDetailingRanges[1]),  // fm
    RangedRuleColumn(32, kBeamDetailingRanges[2]),  // px
    RangedRuleColumn(32, kBeamDetailingRanges[3]),  // pp
    RangedRuleColumn(32, kBeamDetailingRanges[4]),  // sx
    RangedRuleColumn(32, kBeamDetailingRanges[5]),  // sp
    RangedRuleColumn(32, kBeamDetailingRanges[6]),  // sa
    RangedRuleColumn(32, kBeamDetailingRanges[7]),  // sh
    RangedRuleColumn(32, kBeamDetailingRanges[8]),  // sf
    RangedRuleColumn(32, kBeamDetailingRanges[9]),  // sm
    RangedRuleColumn(32, kBeamDetailingRanges[10]),  // bx
    RangedRuleColumn(32, kBeamDetailingRanges[11]),  // ps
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
    : DetailingSpecGrid(WindowName::grSpt, LoadResString(23301), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false) {
  SetColumns(Columns, BeamDetailingColumnCount, 23311, 23331);
  SetHint(LoadResString(23300));
  SetHelpContext(826);
  Reload();
}

TgrSpt::~TgrSpt() {
  if (grSpt == this) grSpt = nullptr;
}

// The table's capacity is tested as well as the number of levels, so a row passing this test can
// index the table.
bool TgrSpt::ValidLevel(int row) const {
  return row >= 0 && row < Dimensions.nl && row < BeamSpecTable.detailing.Capacity();
}

// The row is not tested here, so it must have passed ValidLevel. Writing through the pointer
// changes the stored rule directly.
int16_t* TgrSpt::Words(int row) { return BeamSpecTable.detailing[row].word; }
