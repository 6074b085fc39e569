// The raft rules: two fixed rows, the distributed bars ("Diffusa")
// and the edge bars ("Bordo").
#include "app/grids/grid_helpers.h"
#include "app/rule_changes.h"
#include "app/grids/type_grids.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Shows and edits the raft bar rules of RaftSpecTable, one grid row for the distributed bars and
// one for the edge bars. A row number indexes two arrays at once: bars holds the diameters, steel
// and cover, detailing holds the spacings. GetCellValue reads from them and SetCellValue writes
// straight back. A new spacing or diameter only marks the project as unsaved, while a new steel or
// cover goes on to ReinforcementChanged. The constructor installs the columns before Reload, which
// attaches the steel list to one of them.
TgrSppl* grSppl = nullptr;

namespace {

// The two numbers after the width are the limits of a ranged column, 10 to 40 for fx. SetCellValue
// does not test them again.
GridColumnDef Columns[] = {
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignLeft},              // row label
    {GridRangedInteger, 0, 32, 10, 40, 0, 0, GridAlignRight},   // fx, cm
    {GridRangedInteger, 0, 32, 5, 30, 0, 0, GridAlignRight},    // fm, cm
    {GridRangedInteger, 0, 32, 6, 30, 0, 0, GridAlignRight},    // d1
    {GridRangedInteger, 0, 32, 6, 30, 0, 0, GridAlignRight},    // d2
    {GridRangedInteger, 0, 32, 0, 30, 0, 0, GridAlignRight},    // d3
    {GridRangedInteger, 0, 32, 0, 30, 0, 0, GridAlignRight},    // d4
    {GridList, 0, 70, 0, 0, 0, 0, GridAlignLeft},               // ferro
    {GridRangedInteger, 0, 32, 15, 50, 0, 0, GridAlignRight},   // cp
};

// The columns of the grid, in table order.
enum RaftBarColumn {
  ColLabel,
  ColMaxBarSpacing,
  ColMeanBarSpacing,
  ColDiameter1,
  ColDiameter2,
  ColDiameter3,
  ColDiameter4,
  ColBarSteel,
  ColCover,
  RaftBarColumnCount
};
// Compares the counts only, so the order of the names and of the table must be kept equal by hand.
static_assert(RaftBarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool ValidRow(int row) { return row == RaftRowDistributed || row == RaftRowEdge; }

// The steel and the cover change the rafts' designed bars as their checks read
// them (the strips' depth, the steel's strengths). The diameters and the
// spacings apply at the next design.
void ReinforcementChanged() { FollowChangedRules(ReadByBarLayout); }
}  // namespace

TgrSppl::TgrSppl() : TnsGrid(WindowName::grSppl, 1) {
  SetColumns(Columns, RaftBarColumnCount, 23011, 23031);
  SetHint(LoadResString(23000));
  SetHelpContext(909);
  Reload();
}

TgrSppl::~TgrSppl() {
  // The global is cleared only while it still points to this grid, so a newer grid stays
  // registered when an older one is destroyed.
  if (grSppl == this) grSppl = nullptr;
}

void TgrSppl::Reload() {
  FillRows(0, 2, LoadResString(23001));
  FillNameList(barTypes_, BarTypeTable, Dimensions.na, false);
  SetColumnItems(ColBarSteel, &barTypes_);
}

void TgrSppl::GetCellValue(int column, int row, GridValue& value) {
  if (!ValidRow(row)) return;
  const RaftBarSpecRow& bars = RaftSpecTable.bars[row];
  const RaftDetailingSpecRow& detailing = RaftSpecTable.detailing[row];
  switch (column) {
    case ColLabel:
      value = GridValue::Str(row == RaftRowDistributed ? LoadResString(23002) : LoadResString(23003));
      break;
    case ColMaxBarSpacing: value = GridValue::Int(detailing.fx); break;
    case ColMeanBarSpacing: value = GridValue::Int(detailing.fm); break;
    case ColDiameter1:
    case ColDiameter2:
    case ColDiameter3:
    // The four diameter columns must stay adjacent: ColDiameter3 - ColDiameter1 gives 2, the third
    // entry.
    case ColDiameter4: value = GridValue::Int(bars.diameters[column - ColDiameter1]); break;
    case ColBarSteel: value = GridValue::Int(bars.tl); break;
    case ColCover: value = GridValue::Int(bars.cp); break;
    default: break;
  }
}

int TgrSppl::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidRow(row)) return 0;
  RaftBarSpecRow& bars = RaftSpecTable.bars[row];
  RaftDetailingSpecRow& detailing = RaftSpecTable.detailing[row];
  const int v = value.ToInt();
  switch (column) {
    case ColMaxBarSpacing:
    case ColMeanBarSpacing: {
      // Spacings are multiples of 5 cm.
      int16_t& spacing = column == ColMaxBarSpacing ? detailing.fx : detailing.fm;
      if (StoreShortIfChanged(spacing, static_cast<int16_t>(v))) {
        // Integer division rounds down, so 23 becomes 20. The lower limits of both columns, 10 and
        // 5, are multiples of 5, so rounding cannot take a value below them.
        spacing = static_cast<int16_t>(spacing / 5 * 5);
        Flux.Invalidate(InvalidationUnsaved);
      }
      break;
    }
    case ColDiameter1:
    case ColDiameter2:
    case ColDiameter3:
    case ColDiameter4:
      if (StoreShortIfChanged(bars.diameters[column - ColDiameter1], static_cast<int16_t>(v)))
        Flux.Invalidate(InvalidationUnsaved);
      break;
    case ColBarSteel:
      // tl counts from 0 but the current selection counts from 1: picking the third steel stores 2
      // and selects 3.
      if (v >= 0 && v < Dimensions.na && StoreShortIfChanged(bars.tl, static_cast<int16_t>(v))) {
        Flux.SetCurrent(SelectionBarType, v + 1);
        ReinforcementChanged();
      }
      break;
    case ColCover:
      if (StoreShortIfChanged(bars.cp, static_cast<int16_t>(v))) ReinforcementChanged();
      break;
    default: break;
  }
  return 0;
}
