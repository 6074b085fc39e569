// The bars of columns per level, and what the three bar rule grids
// (columns, walls, beams) share.
#include <iterator>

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

// Implements BarSpecGrid, the common base of the column, wall and beam bar grids, and the column
// variant TgrFep. A grid column is first translated into a role, and the role then indexes an
// array of the record's fields, so the beam grid can have one column more and still share the read
// and write code. The elements_ member chooses both the translation and the rule table. A derived
// constructor sets its columns before calling Reload, which attaches the steel list to two of
// them.
TgrFep* grFep = nullptr;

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
enum ColumnBarColumn {
  ColLevel,
  ColDiameter1,
  ColDiameter2,
  ColDiameter3,
  ColDiameter4,
  ColBarSteel,
  ColStirrupDiameter,
  ColStirrupSteel,
  ColCover,
  ColumnBarColumnCount
};
static_assert(ColumnBarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// What a value column holds.
enum Role { Diameter1, Diameter2, Diameter3, Diameter4, SideDiameter, BarSteel, StirrupDiameter, StirrupSteel, Cover };

}  // namespace

BarSpecGrid::BarSpecGrid(const char* name, Elements elements) : TnsGrid(name, 1), elements_(elements) {}

namespace {

// The role of column `column`; -1 for the level column.
int RoleOf(bool beams, int column) {
  // Indexed by grid column, so the order must match the column enums of the column and wall grids.
  // Column 5 is BarSteel here but SideDiameter in kBeams, where BarSteel moves to column 6.
  static const int kColumns[] = {-1, Diameter1, Diameter2, Diameter3, Diameter4, BarSteel, StirrupDiameter,
                                 StirrupSteel, Cover};
  static const int kBeams[] = {-1,       Diameter1,       Diameter2,    Diameter3, Diameter4, SideDiameter,
                               BarSteel, StirrupDiameter, StirrupSteel, Cover};
  if (column < 0) return -1;
  if (beams) return column < static_cast<int>(std::size(kBeams)) ? kBeams[column] : -1;
  return column < static_cast<int>(std::size(kColumns)) ? kColumns[column] : -1;
}

// The column of role `role`; -1 when the grid has none.
int ColumnOf(bool beams, int role) {
  // Starts at 1 because the level column has role -1, the value that also ends the search past the
  // last column. StirrupSteel is found at 7 for columns and walls and at 8 for beams.
  for (int column = 1; RoleOf(beams, column) != -1; ++column)
    if (RoleOf(beams, column) == role) return column;
  return -1;
}

}  // namespace

void BarSpecGrid::Reload() {
  switch (elements_) {
    // The level is 0-based in Flux while the current row is passed counting from 1, hence the + 1.
    case ColumnBars: FillRows(Flux.level + 1, Dimensions.nl, LoadResString(21301)); break;
    case WallBars: FillRows(Flux.level + 1, Dimensions.nl, LoadResString(21401)); break;
    case BeamBars: FillRows(Flux.level + 1, Dimensions.nl, LoadResString(21501)); break;
  }
  // Both steel columns share this one list. It is filled again at each reload, so that it follows
  // the bar types now in the table.
  FillNameList(barTypes_, BarTypeTable, Dimensions.na, false);
  SetColumnItems(ColumnOf(elements_ == BeamBars, BarSteel), &barTypes_);
  SetColumnItems(ColumnOf(elements_ == BeamBars, StirrupSteel), &barTypes_);
}

void BarSpecGrid::GetCellValue(int column, int row, GridValue& value) {
  const int role = RoleOf(elements_ == BeamBars, column);
  if (role < 0) {
    // Role -1 also stands for a column outside the table, so the level column is tested for by
    // itself and other columns leave the value unset.
    if (column == ColLevel) value = GridValue::Int(row);
    return;
  }
  int16_t v = 0;
  if (elements_ == BeamBars) {
    const BeamBarSpecRecord r = RecordOrZero(BeamSpecTable.bars, row);
    // The order must be that of Role, since the role is the index: SideDiameter is 4 and picks
    // r.dp, Cover is 8 and picks r.cf.
    const int16_t fields[] = {r.diameters[0], r.diameters[1], r.diameters[2], r.diameters[3], r.dp,
                              r.tl,           r.ds,           r.ts,           r.cf};
    v = fields[role];
  } else {
    const BarSpecRecord r = RecordOrZero(elements_ == ColumnBars ? ColumnSpecTable.bars : WallSpecTable.bars, row);
    // The 0 fills the place of SideDiameter, which these records lack; without it the steels,
    // stirrups and cover would each be read one place off.
    const int16_t fields[] = {r.diameters[0], r.diameters[1], r.diameters[2], r.diameters[3], 0,
                              r.tl,           r.ds,           r.ts,           r.cf};
    v = fields[role];
  }
  value = GridValue::Int(v);
}

int BarSpecGrid::SetCellValue(int column, int row, const GridValue& value) {
  const int role = RoleOf(elements_ == BeamBars, column);
  if (role < 0 || row < 0 || row >= Dimensions.nl) return 0;
  int16_t* field = nullptr;
  if (elements_ == BeamBars) {
    if (row >= BeamSpecTable.bars.Capacity()) return 0;
    BeamBarSpecRecord& r = BeamSpecTable.bars[row];
    int16_t* fields[] = {&r.diameters[0], &r.diameters[1], &r.diameters[2], &r.diameters[3], &r.dp,
                         &r.tl,           &r.ds,           &r.ts,           &r.cf};
    field = fields[role];
  } else {
    RecordTable<BarSpecRecord>& table = elements_ == ColumnBars ? ColumnSpecTable.bars : WallSpecTable.bars;
    // Refusing SideDiameter keeps the null entry of the array below from being dereferenced.
    if (row >= table.Capacity() || role == SideDiameter) return 0;
    BarSpecRecord& r = table[row];
    int16_t* fields[] = {&r.diameters[0], &r.diameters[1], &r.diameters[2], &r.diameters[3], nullptr,
                         &r.tl,           &r.ds,           &r.ts,           &r.cf};
    field = fields[role];
  }
  const int v = value.ToInt();
  const bool steel = role == BarSteel || role == StirrupSteel;
  // A steel is stored as a 0-based index into the bar types: with 4 types, 0 to 3 are accepted and
  // anything else leaves the record unchanged.
  if (steel && (v < 0 || v >= Dimensions.na)) return 0;
  // An unchanged value ends here, so neither the current bar type nor the rules are touched.
  if (!StoreShortIfChanged(*field, static_cast<int16_t>(v))) return 0;
  // The current bar type counts from 1, so stored index 2 selects type 3.
  if (steel) Flux.SetCurrent(SelectionBarType, v + 1);
  // The steels, the stirrups of columns and walls and the cover change the
  // designed reinforcement as it is laid out and checked; the diameters
  // apply at the next design.
  const bool laidOut = steel || role == Cover || (role == StirrupDiameter && elements_ != BeamBars);
  FollowChangedRules(laidOut ? ReadByBarLayout : 0);
  return 0;
}

void BarSpecGrid::RowSelected(int row) { Flux.SetCurrent(SelectionLevel, row); }

TgrFep::TgrFep() : BarSpecGrid(WindowName::grFep, ColumnBars) {
  SetColumns(Columns, ColumnBarColumnCount, 21311, 21321);
  SetHint(LoadResString(21300));
  SetHelpContext(835);
  Reload();
}

TgrFep::~TgrFep() {
  if (grFep == this) grFep = nullptr;
}
