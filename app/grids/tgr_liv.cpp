// The levels of the building, level 0 being the foundation.
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/field_ranges.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

// Edits the level table, one row per level, with the row equal to the 0-based level number. Reads
// work on a copy of the record, while edits write into the table and notify Flux with an
// invalidation that depends on the field: a name only makes the project unsaved, heights and
// concretes affect the model, and soil data the analysis settings. A valid edit ends in CheckRow,
// whose result is returned to the caller.
TgrLiv* grLiv = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},   // id
    {GridText, 0, 86, 0, 0, 0, 0, GridAlignLeft},        // nome
    {GridReal, 0, 42, kStoreyHeight.min, kStoreyHeight.max, 1, 0, GridAlignLeft},  // h, cm
    {GridList, 0, 90, 0, 0, 0, 0, GridAlignLeft},        // cls Pilastri
    {GridList, 0, 90, 0, 0, 0, 0, GridAlignLeft},        // cls Travi
    {GridReal, 0, 42, kSoilK.min, kSoilK.max, 1, 0, GridAlignLeft},            // kw, kg/cm3
    {GridReal, 0, 42, kSoilStress.min, kSoilStress.max, 1, 0, GridAlignLeft},  // td, kg/cm2
};

// The columns of the grid, in table order.
enum LevelColumn {
  ColId,
  ColName,
  ColHeight,
  ColColumnConcrete,
  ColBeamConcrete,
  ColSoilK,
  ColSoilStress,
  LevelColumnCount
};
static_assert(LevelColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// Both limits are needed: nl is the number of levels in use, Capacity the size of the table being
// indexed.
bool ValidLevel(int row) { return row >= 0 && row < Dimensions.nl && row < LevelTable.Capacity(); }

// The soil data apply to the foundation levels: 0 up to the highest
// foundation level of the column lines.
bool SoilApplies(int row) { return row >= 0 && row <= Dimensions.nlf; }

}  // namespace

TgrLiv::TgrLiv() : TnsGrid(WindowName::grLiv, 8) {
  SetColumns(Columns, LevelColumnCount, 21811, 21821);
  SetHint(LoadResString(21800));
  SetHelpContext(411);
  Reload();
}

TgrLiv::~TgrLiv() {
  if (grLiv == this) grLiv = nullptr;
}

void TgrLiv::Reload() {
  FillRows(Flux.level + 1, Dimensions.nl, LoadResString(21801));
  // The same list serves both concrete columns. It is passed by address, so it is a member and not
  // a local of Reload.
  FillNameList(concretes_, ConcreteClassTable, Dimensions.ncls, false);
  SetColumnItems(ColColumnConcrete, &concretes_);
  SetColumnItems(ColBeamConcrete, &concretes_);
}

void TgrLiv::GetCellValue(int column, int row, GridValue& value) {
  const LevelRecord level = RecordOrZero(LevelTable, row);
  switch (column) {
    case ColId: value = GridValue::Int(row); break;
    case ColName: value = GridValue::Str(FieldText(level.nome)); break;
    case ColHeight:
      // Level 0 has no storey height, so the cell stays unset; SetCellValue and CheckRow make the
      // same exception. Elsewhere hp is in tenths of a centimetre: 3000 shows as 300.
      if (row != 0) value = GridValue::Number(level.hp * 0.1);
      break;
    case ColColumnConcrete: value = GridValue::Int(level.clsPil); break;
    case ColBeamConcrete: value = GridValue::Int(level.clsTrv); break;
    case ColSoilK:
      // Above the foundation levels the soil cells stay unset. With nlf 1, rows 0 and 1 show them
      // and row 2 does not.
      if (SoilApplies(row)) value = GridValue::Number(level.kw * 0.1);
      break;
    case ColSoilStress:
      if (SoilApplies(row)) value = GridValue::Number(level.tdw * 0.1);
      break;
    default: break;
  }
}

int TgrLiv::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidLevel(row)) return 0;
  LevelRecord& level = LevelTable[row];
  switch (column) {
    case ColName:
      if (StoreTextIfChanged(level.nome, Cp1252ToUtf8(value.ToText())))
        Flux.NotifyChange(ChangeLevelData, InvalidationUnsaved);
      break;
    case ColHeight:
      if (row != 0 && SetIntIfChanged(level.hp, ScaledEdit(value, 10)))
        Flux.NotifyChange(ChangeLevelData, InvalidationModel);
      break;
    case ColColumnConcrete:
    case ColBeamConcrete: {
      const int index = value.ToInt();
      // One branch serves both columns; the reference picks the field to be written.
      int16_t& field = column == ColColumnConcrete ? level.clsPil : level.clsTrv;
      if (SetShortIfChanged(field, static_cast<int16_t>(index)))
        Flux.NotifyChange(ChangeLevelData, InvalidationModel);
      // The current concrete counts from 1 and the stored index from 0. The selection is made even
      // when the choice is unchanged.
      Flux.SetCurrent(SelectionConcrete, index + 1);
      break;
    }
    case ColSoilK:
      if (SoilApplies(row) && SetShortIfChanged(level.kw, static_cast<int16_t>(ScaledEdit(value, 10))))
        Flux.NotifyChange(ChangeLevelData, InvalidationAnalysisSettings);
      break;
    case ColSoilStress:
      if (SoilApplies(row) && SetShortIfChanged(level.tdw, static_cast<int16_t>(ScaledEdit(value, 10))))
        Flux.NotifyChange(ChangeLevelData, InvalidationAnalysisSettings);
      break;
    default: break;
  }
  // Runs after the value is stored, so a height that is too small is reported but stays in the
  // record. An edit of another column reports it as well.
  return CheckRow(row);
}

int TgrLiv::CheckRow(int row) {
  if (!ValidLevel(row) || row == 0) return 0;
  // The least height accepted is 20 tenths, that is 2 cm: 20 passes, 19 sets the status text and
  // returns 3.
  if (LevelTable[row].hp >= 20) return 0;
  Flux.statusText = LoadResString(9504);
  return 3;
}

void TgrLiv::RowSelected(int row) { Flux.SetCurrent(SelectionLevel, row); }

// Positions count from 1 and levels from 0, so position 1 is level 0. Insertion and deletion are
// handed the same level template.
bool TgrLiv::InsertItem(int position) { return InsertLevel(position - 1, CurrentObjectTemplates.level); }

bool TgrLiv::DeleteItem(int position) { return DeleteLevel(position - 1, &CurrentObjectTemplates.level); }
