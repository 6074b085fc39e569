// The reinforcing steels.
#include <cstring>

#include "app/grids/grid_helpers.h"
#include "model/records/field_ranges.h"
#include "app/grids/type_grids.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

TgrBat* grBat = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},     // id
    {GridText, 0, 90, 0, 0, 0, 0, GridAlignLeft},          // nome
    {GridReal, 0, 36, kBarStress.min, kBarStress.max, 0, 0, GridAlignRight},                // tyk (code 1: tfa), kg/cm2
    {GridReal, 0, 36, kBarBondReduction.min, kBarBondReduction.max, 2, 0, GridAlignRight},  // gmb
    {GridReal, 0, 36, kBarModulus.min, kBarModulus.max, 0, 0, GridAlignRight},              // E, t/cm2
    {GridReal, 0, 36, kBarElongation.min, kBarElongation.max, 1, 0, GridAlignRight},        // Agt, %
    {GridReal, 0, 36, kBarAnchorage.min, kBarAnchorage.max, 0, 0, GridAlignRight},          // lanc, diameters
    {GridReal, 0, 36, kBarHook.min, kBarHook.max, 0, 0, GridAlignRight},                    // lgan
    {GridReal, 0, 36, kBarStirrupHook.min, kBarStirrupHook.max, 0, 0, GridAlignRight},      // lgst
};

// The columns of the grid, in table order.
enum BarTypeColumn {
  ColId,
  ColName,
  ColStrength,
  ColSafetyFactor,
  ColModulus,
  ColElongation,
  ColAnchorage,
  ColHookAnchorage,
  ColStraightAnchorage,
  BarTypeColumnCount
};
static_assert(BarTypeColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool Allowable() { return ProjectParameters.designCode == DesignCodeAllowable96; }

bool ValidType(int row) { return row >= 0 && row < Dimensions.na && row < BarTypeTable.Capacity(); }

// The field of a value column (2..8) and the scale it is stored with.
int16_t* Field(BarTypeRecord& r, int column, double& scale) {
  scale = 1;
  switch (column) {
    case ColStrength: return Allowable() ? &r.ta : &r.ts;
    case ColSafetyFactor: scale = 100; return &r.gmb;
    case ColModulus: return &r.me;
    case ColElongation: scale = 10; return &r.dr;
    case ColAnchorage: return &r.la;
    case ColHookAnchorage: return &r.gl;
    case ColStraightAnchorage: return &r.gs;
    default: return nullptr;
  }
}

}  // namespace

TgrBat::TgrBat() : TnsGrid(WindowName::grBat, 8) {
  SetHint(LoadResString(20600));
  SetHelpContext(417);
  Reload();
}

TgrBat::~TgrBat() {
  if (grBat == this) grBat = nullptr;
}

void TgrBat::Reload() {
  if (Allowable())
    SetColumns(Columns, BarTypeColumnCount, 20631, 20641);
  else
    SetColumns(Columns, BarTypeColumnCount, 20611, 20621);
  FillRows(Flux.barType, Dimensions.na, LoadResString(20601));
}

void TgrBat::GetCellValue(int column, int row, GridValue& value) {
  BarTypeRecord r = RecordOrZero(BarTypeTable, row);
  if (column == ColId) {
    value = GridValue::Int(row + 1);
  } else if (column == ColName) {
    value = GridValue::Str(FieldText(r.nome));
  } else {
    double scale;
    if (int16_t* field = Field(r, column, scale)) value = GridValue::Number(*field / scale);
  }
}

int TgrBat::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidType(row)) return 0;
  BarTypeRecord& r = BarTypeTable[row];
  bool changed = false;
  if (column == ColName) {
    changed = StoreTextIfChanged(r.nome, Cp1252ToUtf8(value.ToText())) != 0;
  } else {
    double scale;
    if (int16_t* field = Field(r, column, scale))
      changed = StoreShortIfChanged(*field, static_cast<int16_t>(ScaledEdit(value, scale))) != 0;
  }
  if (changed) Flux.NotifyChange(ChangeBarTypeData, InvalidationUnsaved);
  return CheckRow(row);
}

int TgrBat::CheckRow(int row) {
  if (!ValidType(row)) return 0;
  const int count = std::min<int>(Dimensions.na, BarTypeTable.Capacity());
  for (int i = 0; i < count; ++i) {
    if (i != row && std::strncmp(BarTypeTable[i].nome, BarTypeTable[row].nome, sizeof(BarTypeRecord::nome)) == 0) {
      Flux.statusText = LoadResString(20602);
      return 2;
    }
  }
  return 0;
}

void TgrBat::RowSelected(int row) { Flux.SetCurrent(SelectionBarType, row + 1); }

bool TgrBat::InsertItem(int position) { return InsertBarType(position, &CurrentObjectTemplates.barType); }

bool TgrBat::DeleteItem(int position) { return DeleteBarType(position, &CurrentObjectTemplates.barType); }
