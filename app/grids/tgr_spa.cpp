// The detailing rules of walls per level: the column rules without the two
// spacings in % of the smallest side.
#include <iterator>
#include <vector>

#include "app/grids/grid_helpers.h"
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Edits the wall detailing rules, one row per level, as a thin layer over DetailingSpecGrid. The
// base class fills the rows and reads and writes the cells; this class supplies the columns, the
// list of words to show, the level check and the address of a level's words. A cell in column c
// edits the word kWallDetailingWords[c - 1].
TgrSpa* grSpa = nullptr;

namespace {

// Ranges are looked up through kWallDetailingWords, the list the constructor hands to the base
// class, so each column's limits belong to the word it edits.
GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},         // liv
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[0]]),  // fx
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[1]]),  // fm
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[2]]),  // sxc
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[3]]),  // sfc
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[4]]),  // bxc
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[5]]),  // sxe
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[6]]),  // sfe
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[7]]),  // bxe
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[8]]),  // nf
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[9]]),  // sm
    RangedRuleColumn(28, kColumnDetailingRanges[kWallDetailingWords[10]]),  // ps
};

// The columns of the grid, in table order.
enum WallDetailingColumn {
  // The base class expects the level in column 0 and the first rule in column 1, so nothing may be
  // placed before or between these two.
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

TgrSpa::TgrSpa()
    : DetailingSpecGrid(WindowName::grSpa, LoadResString(22701),
                        std::vector<int>(std::begin(kWallDetailingWords), std::end(kWallDetailingWords)), true) {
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

// Does no check of its own; the base class calls ValidLevel first. The pointer leads into the
// table, so writing through it changes the stored rules.
int16_t* TgrSpa::Words(int row) { return WallSpecTable.detailing[row].word; }
