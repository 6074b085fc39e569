// The columns of every column line at the current level, with the loads at
// their heads.
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/field_ranges.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Shows and edits the section, loads and reductions of the columns at Flux.level, one grid row per
// column line. Reload picks the column set for the design code and fills the rows, and the
// constructor runs it once. GetCellValue and SetCellValue look up the same record in
// LevelColumnTable and share ValidLine for the indexes, CellApplies for whether the cell has a
// meaning at this level, and LoadField for the forces and moments. A changed field is reported
// through Flux.NotifyChange with a level that depends on what was edited.
TgrPil* grPil = nullptr;

namespace {

// The entries must stand in the order of ColumnLoadColumn, because the enum values index this
// table. The assertion below compares the counts only, so two swapped entries would still compile.
GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},          // id
    {GridList, 0, 70, 0, 0, 0, 0, GridAlignLeft},               // sezione
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // fpx, t
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // fpy
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // fpz
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // mpx, tm
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // mpy
    {GridRangedInteger, 0, 30, 3, 3, 0, 0, GridAlignCentre},    // idv
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // fvx
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // fvy
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // fvz
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // mvx
    {GridReal, 0, 36, kColumnForce.min, kColumnForce.max, 2, 0, GridAlignRight},         // mvy
    {GridReal, 0, 36, kColumnTemperature.min, kColumnTemperature.max, 0, 0, GridAlignRight},         // dt, degrees C
    {GridRangedInteger, 0, 22, 1, 1, 0, 0, GridAlignCentre},    // idt
    {GridReal, 0, 36, kColumnTransverseLoad.min, kColumnTransverseLoad.max, 2, 0, GridAlignRight},       // ftx, t/m
    {GridReal, 0, 36, kColumnTransverseLoad.min, kColumnTransverseLoad.max, 2, 0, GridAlignRight},       // fty
    {GridReal, 0, 36, kColumnMassReduction.min, kColumnMassReduction.max, 0, 0, GridAlignRight},            // crs, %
};

// The columns of the grid, in table order.
enum ColumnLoadColumn {
  ColId,
  ColSection,
  ColPermanentFx,
  ColPermanentFy,
  ColPermanentFz,
  ColPermanentMx,
  ColPermanentMy,
  ColVariableCondition,
  ColVariableFx,
  ColVariableFy,
  ColVariableFz,
  ColVariableMx,
  ColVariableMy,
  ColTemperature,
  ColTransverseCondition,
  ColTransverseFx,
  ColTransverseFy,
  // Has to stay last: its index, 17, is also the number of columns in the shorter set.
  ColMassReduction,
  ColumnLoadColumnCount
};
static_assert(ColumnLoadColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The 2008 set stops before the mass reduction.
enum { kColumnsCode0 = ColMassReduction, kColumnsOther = ColumnLoadColumnCount };

// Guards both lookups that follow it, ColumnLineTable[row] and LevelColumnTable.At(level, row).
// The row is therefore held against the capacity of each table as well as the number of lines in
// use, and the level against the table's levels.
bool ValidLine(int row) {
  return row >= 0 && row < UserColumnLines() && row < ColumnLineTable.Capacity() && Flux.level >= 0 &&
         Flux.level < LevelColumnTable.Levels() && row < LevelColumnTable.RowCapacity();
}

// The force and moment fields of columns 2..6 and 8..12.
int16_t* LoadField(ColumnRecord& c, int column) {
  switch (column) {
    case ColPermanentFx: return &c.fpx;
    case ColPermanentFy: return &c.fpy;
    case ColPermanentFz: return &c.fpz;
    case ColPermanentMx: return &c.mpx;
    case ColPermanentMy: return &c.mpy;
    case ColVariableFx: return &c.fvx;
    case ColVariableFy: return &c.fvy;
    case ColVariableFz: return &c.fvz;
    case ColVariableMx: return &c.mvx;
    case ColVariableMy: return &c.mvy;
    default: return nullptr;
  }
}

// Where a cell applies: "above" the line's foundation (the column exists at
// this level) or "at or above" it (loads at the top of the foundation too);
// the temperature and the transverse loads need a section as well.
enum Applies { Always, Above, AtOrAbove, AboveWithSection };

// The default takes the vertical forces, the moments and the variable condition, which also count
// on the foundation level itself. A new column that is not named here would fall into that group.
Applies AppliesOf(int column) {
  switch (column) {
    case ColId: return Always;
    case ColSection:
    case ColPermanentFx:
    case ColPermanentFy:
    case ColVariableFx:
    case ColVariableFy:
    case ColMassReduction: return Above;
    case ColTemperature:
    case ColTransverseCondition:
    case ColTransverseFx:
    case ColTransverseFy: return AboveWithSection;
    default: return AtOrAbove;
  }
}

// With line.lf = 1, level 0 shows the id alone. Level 1 adds fpz, mpx, mpy, idv, fvz, mvx and mvy,
// and level 2 adds the section, the horizontal forces and the mass reduction. Temperature and
// transverse loads appear from level 2 once sezione is not 0.
bool CellApplies(int column, int level, const ColumnLineRecord& line, const ColumnRecord& c) {
  switch (AppliesOf(column)) {
    case Always: return true;
    case Above: return level > line.lf;
    case AtOrAbove: return level >= line.lf;
    case AboveWithSection: return level > line.lf && c.sezione != 0;
  }
  return false;
}

}  // namespace

TgrPil::TgrPil() : TnsGrid(WindowName::grPil, 40) {
  SetHint(LoadResString(22000));
  SetHelpContext(418);
  Reload();
}

TgrPil::~TgrPil() {
  // Cleared only when it points to this grid, so destroying another instance leaves the pointer as
  // it is.
  if (grPil == this) grPil = nullptr;
}

void TgrPil::Reload() {
  // The reduction of the dynamic masses exists under the 1996 codes only.
  const int code = ProjectParameters.designCode;
  // The columns are installed again only when the design code differs from the one they were set
  // up for; the rows, names and ranges below are refreshed on each call.
  if (code != installedCode_) {
    SetColumns(Columns, code == DesignCode2008 ? kColumnsCode0 : kColumnsOther, 22011, 22031);
    installedCode_ = code;
  }
  FillRows(Flux.columnLine, UserColumnLines(), LoadResString(22001) + std::to_string(Flux.level));
  FillNameList(sections_, ColumnSectionTable, UserColumnSections(), true);
  SetColumnItems(ColSection, &sections_);
  // Replaces the 3..3 of the table with the real upper limit, which follows the number of load
  // conditions. With nlod = 5 the variable condition takes 3..5 and the transverse condition 1..5.
  SetColumnRange(ColVariableCondition, 3, Dimensions.nlod);
  SetColumnRange(ColTransverseCondition, 1, Dimensions.nlod);
}

void TgrPil::GetCellValue(int column, int row, GridValue& value) {
  // Answered before the checks, so the number shows even where the rest of the row stays empty.
  if (column == ColId) {
    value = GridValue::Int(row + 1);
    return;
  }
  if (!ValidLine(row)) return;
  const int level = Flux.level;
  const ColumnLineRecord& line = ColumnLineTable[row];
  // A copy of the record, so the pointer from LoadField below cannot reach the table.
  ColumnRecord c = LevelColumnTable.At(level, row);
  // Leaving value untouched is how a cell that does not apply stays empty.
  if (!CellApplies(column, level, line, c)) return;
  if (const int16_t* f = LoadField(c, column)) {
    // Forces and moments are stored in hundredths: a stored 1250 shows as 12.5.
    value = GridValue::Number(*f * 0.01);
    return;
  }
  switch (column) {
    case ColSection: value = GridValue::Int(c.sezione); break;
    case ColVariableCondition: value = GridValue::Int(c.idv); break;
    case ColTemperature: value = GridValue::Number(c.dt); break;
    case ColTransverseCondition: value = GridValue::Int(c.idt); break;
    case ColTransverseFx: value = GridValue::Number(c.ftx * 0.01); break;
    case ColTransverseFy: value = GridValue::Number(c.fty * 0.01); break;
    case ColMassReduction: value = GridValue::Number(c.crs); break;
    default: break;
  }
}

// Refuses the id column and cells that do not apply, then handles the section, the loads and the
// remaining fields in turn. The result is 0 on each path, so whether anything changed is told only
// by the notification.
int TgrPil::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidLine(row)) return 0;
  const int level = Flux.level;
  const ColumnLineRecord& line = ColumnLineTable[row];
  // A reference, unlike the copy in GetCellValue, because the edits below must land in the table.
  ColumnRecord& c = LevelColumnTable.At(level, row);
  if (column <= ColId || column >= ColumnCount() || !CellApplies(column, level, line, c)) return 0;
  const std::string text = value.ToText();
  const int conditions = Dimensions.nlod;
  if (column == ColSection) {
    // Kept to tell a swap from a column that appears or disappears. Going from section 2 to 5
    // reports InvalidationModel, while 0 to 5 or 5 to 0 reports InvalidationStructure.
    const int16_t old = c.sezione;
    // The section chosen again as it was changes nothing.
    if (SetShortIfChanged(c.sezione, static_cast<int16_t>(value.ToInt())))
      Flux.NotifyChange(ChangeColumnData, old != 0 && c.sezione != 0 ? InvalidationModel : InvalidationStructure);
    Flux.SetCurrent(SelectionColumnSection, c.sezione);
    return 0;
  }
  if (int16_t* f = LoadField(c, column)) {
    // The same edit is reported as InvalidationStructure where the record has no section, as can
    // happen on the foundation level.
    if (ParseScaledShortField(*f, text, kColumnForce.min, kColumnForce.max, kColumnForce.factor))
      Flux.NotifyChange(ChangeColumnData, c.sezione != 0 ? InvalidationAnalysisSettings : InvalidationStructure);
    return 0;
  }
  bool changed = false;
  switch (column) {
    case ColVariableCondition: changed = ParseShortField(c.idv, text, 3, conditions); break;
    case ColTemperature: changed = ParseShortField(c.dt, text, kColumnTemperature.min, kColumnTemperature.max); break;
    case ColTransverseCondition: {
      // Compared after the correction below, not after parsing. Entering 2 over a 1 ends at 1 and
      // reports nothing; entering 2 over a 3 also ends at 1 but counts as a change.
      const int16_t old = c.idt;
      ParseShortField(c.idt, text, 1, conditions);
      if (c.idt == 2) c.idt = 1;  // the thermal condition carries no transverse load
      changed = c.idt != old;
      break;
    }
    case ColTransverseFx: changed = ParseScaledIntField(c.ftx, text, kColumnTransverseLoad.min, kColumnTransverseLoad.max,
                                                           kColumnTransverseLoad.factor); break;
    case ColTransverseFy: changed = ParseScaledIntField(c.fty, text, kColumnTransverseLoad.min, kColumnTransverseLoad.max,
                                                           kColumnTransverseLoad.factor); break;
    case ColMassReduction:
      // Needs a section in addition to the level test already made by CellApplies.
      if (c.sezione != 0) changed = ParseShortField(c.crs, text, kColumnMassReduction.min, kColumnMassReduction.max);
      break;
    default: break;
  }
  if (changed) Flux.NotifyChange(ChangeColumnData, InvalidationAnalysisSettings);
  return 0;
}

// Flux counts column lines from 1 and the grid counts rows from 0.
void TgrPil::RowSelected(int row) { Flux.SetCurrent(SelectionColumnLine, row + 1); }
