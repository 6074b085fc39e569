// The concretes. A class keeps both the limit-state strengths and the
// allowable stresses; the grid shows the set of the design code.
#include <cmath>
#include <cstring>

#include "app/grids/grid_helpers.h"
#include "app/rule_changes.h"
#include "model/records/field_ranges.h"
#include "app/grids/type_grids.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

// Shows and edits the concrete classes, with one of two column sets depending on the design code.
// Reload picks the set, but reading and storing a cell ask for the design code again, so a change
// of code needs a Reload to keep headings and values in step. Fields are integers, several of them
// scaled, and an edit is converted back to that scale before it is stored. A real change then
// either derives the properties again or marks them as typed by the user, and goes out with an
// invalidation level that depends on what was touched. CheckRow finally reports a repeated name.
TgrCls* grCls = nullptr;

namespace {

#define CLS_COMMON_COLUMNS                                                                        \
  {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},              /* id */                        \
      {GridText, 0, 90, 0, 0, 0, 0, GridAlignLeft},               /* nome */                      \
      {GridReal, 0, 36, kConcreteRck.min, kConcreteRck.max, 0, 0, GridAlignRight}, /* rck, kg/cm2 */     \
      {GridCheckBox, 0, 24, 0, 1, 0, 0, GridAlignCentre},         /* def */                       \
      {GridReal, 0, 46, kConcreteStrength.min, kConcreteStrength.max, 2, 0, GridAlignRight}, /* fck / fca */   \
      {GridReal, 0, 36, kConcreteStrength.min, kConcreteStrength.max, 2, 0, GridAlignRight}, /* fctk / tc0 */  \
      {GridReal, 0, 36, kConcreteStrength.min, kConcreteStrength.max, 2, 0, GridAlignRight}, /* ftk / tc1 */   \
      {GridReal, 0, 36, kConcreteStrength.min, kConcreteStrength.max, 2, 0, GridAlignRight}, /* fbk / fba */   \
      {GridRangedInteger, 0, 36, kConcreteModulus.min, kConcreteModulus.max, 0, 0, GridAlignRight}, /* Ec, t/cm2 */ \
      {GridRangedInteger, 0, 36, kConcreteModulus.min, kConcreteModulus.max, 0, 0, GridAlignRight}, /* Gc */        \
      {GridReal, 0, 36, kConcreteUnitWeight.min, kConcreteUnitWeight.max, 0, 0, GridAlignRight} /* ps, kg/m3 */

// Limit states (codes 0 and 2): 13 columns.
GridColumnDef LimitStateColumns[] = {
    CLS_COMMON_COLUMNS,
    {GridReal, 0, 36, kConcreteFirstStrain.min, kConcreteFirstStrain.max, 2, 0, GridAlignRight, {}, {}, nullptr,
     false, kConcreteFirstStrain.decimals},  // ec, %
    {GridReal, 0, 36, kConcreteUltimateStrain.min, kConcreteUltimateStrain.max, 2, 0, GridAlignRight},  // ecu, %
};

// Allowable stresses (code 1): 11 columns.
GridColumnDef AllowableColumns[] = {CLS_COMMON_COLUMNS};

#undef CLS_COMMON_COLUMNS

// The columns of the two sets, in table order: the allowable-stress set is the
// limit-state set without its two strains. The four strengths are fck, fctk,
// ftk, fbk (limit states) or fca, tc0, tc1, fba (allowable stresses).
enum LimitStateColumn {
  ColId,
  ColName,
  ColRck,
  ColDerived,
  // The four strengths must stay consecutive and in this order, because Strength turns a column
  // into an array index by subtracting ColStrength1.
  ColStrength1,
  ColStrength2,
  ColStrength3,
  ColStrength4,
  ColEc,
  ColGc,
  ColUnitWeight,
  ColStrainPeak,
  ColStrainUltimate,
  LimitStateColumnCount
};
// The count equals the index of the first strain, 11, so the strains have to stay last and any
// column shared by both sets has to come before them.
enum AllowableColumn { AllowableColumnCount = ColStrainPeak };
static_assert(LimitStateColumnCount == sizeof(LimitStateColumns) / sizeof(LimitStateColumns[0]), "one name per column");
static_assert(AllowableColumnCount == sizeof(AllowableColumns) / sizeof(AllowableColumns[0]), "one name per column");

bool Allowable() { return ProjectParameters.designCode == DesignCodeAllowable96; }

bool ValidClass(int row) { return row >= 0 && row < Dimensions.ncls && row < ConcreteClassTable.Capacity(); }

// The four strengths of columns 4..7 in the set the grid shows.
int32_t* Strength(ConcreteClassRecord& r, int column) {
  // The column must be one of the four strengths, which both callers ensure through their case
  // labels. Column 5, for example, gives index 1: fctk for limit states, tc0 for allowable
  // stresses. The pointer leads into r itself, so writing through it changes the record passed in.
  int32_t* limitStates[4] = {&r.fck, &r.fctk, &r.ftk, &r.fbk};
  int32_t* allowable[4] = {&r.fca, &r.tc0, &r.tc1, &r.fba};
  return Allowable() ? allowable[column - ColStrength1] : limitStates[column - ColStrength1];
}

}  // namespace

TgrCls::TgrCls() : TnsGrid(WindowName::grCls, 8) {
  SetHint(LoadResString(24700));
  SetHelpContext(460);
  Reload();
}

TgrCls::~TgrCls() {
  if (grCls == this) grCls = nullptr;
}

void TgrCls::Reload() {
  if (Allowable())
    SetColumns(AllowableColumns, AllowableColumnCount, 24751, 24771);
  else
    SetColumns(LimitStateColumns, LimitStateColumnCount, 24711, 24731);
  FillRows(Flux.concrete, Dimensions.ncls, LoadResString(24701));
}

void TgrCls::GetCellValue(int column, int row, GridValue& value) {
  // This is a copy of the record, so the pointer Strength returns here leads into the copy and not
  // into the table.
  ConcreteClassRecord r = RecordOrZero(ConcreteClassTable, row);
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColName: value = GridValue::Str(FieldText(r.nome)); break;
    case ColRck: value = GridValue::Number(r.rck); break;
    case ColDerived: value = GridValue::Bool(r.def != 0); break;
    case ColStrength1:
    case ColStrength2:
    case ColStrength3:
    // Strengths are held in hundredths: 2550 shows as 25.50.
    case ColStrength4: value = GridValue::Number(*Strength(r, column) * 0.01); break;
    // The moduli are held at a thousand times the unit shown and are rounded for display, so
    // 314600 appears as 315.
    case ColEc: value = GridValue::Int(RoundToInt(r.Ec / 1000.0)); break;
    case ColGc: value = GridValue::Int(RoundToInt(r.Gc / 1000.0)); break;
    case ColUnitWeight: value = GridValue::Number(r.ps); break;
    case ColStrainPeak:
      // Strains are held in hundredths of a percent, so 20 shows as 0.20. The allowable-stress set
      // has no such columns, and the cell is then left unset.
      if (!Allowable()) value = GridValue::Number(r.ec * 0.01);
      break;
    case ColStrainUltimate:
      if (!Allowable()) value = GridValue::Number(r.ecu * 0.01);
      break;
    default: break;
  }
}

int TgrCls::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidClass(row)) return 0;
  ConcreteClassRecord& r = ConcreteClassTable[row];
  bool changed = false;
  // This level stands for Rck, the derived flag, the strengths and the strains. A name needs only
  // saving, so it lowers the level, while the moduli and the unit weight raise it to the model.
  InvalidationLevel level = InvalidationAnalysisSettings;
  switch (column) {
    case ColName:
      changed = StoreTextIfChanged(r.nome, Cp1252ToUtf8(value.ToText())) != 0;
      level = InvalidationUnsaved;
      break;
    // A new Rck does not derive the other values by itself: it clears the flag below, and they
    // keep their old figures until the flag is checked again.
    case ColRck: changed = StoreIntIfChanged(r.rck, value.ToInt()) != 0; break;
    case ColDerived: changed = StoreShortIfChanged(r.def, static_cast<int16_t>(value.ToBool() ? 1 : 0)) != 0; break;
    case ColStrength1:
    case ColStrength2:
    case ColStrength3:
    // The same choice of set as in GetCellValue applies, so an edit reaches only the strengths of
    // the current design code and leaves the other four alone.
    case ColStrength4: changed = StoreIntIfChanged(*Strength(r, column), ScaledEdit(value, 100)) != 0; break;
    case ColEc:
      changed = StoreIntIfChanged(r.Ec, ScaledEdit(value, 1000)) != 0;
      level = InvalidationModel;
      break;
    case ColGc:
      changed = StoreIntIfChanged(r.Gc, ScaledEdit(value, 1000)) != 0;
      level = InvalidationModel;
      break;
    case ColUnitWeight:
      changed = StoreIntIfChanged(r.ps, value.ToInt()) != 0;
      level = InvalidationModel;
      break;
    case ColStrainPeak:
      if (!Allowable()) changed = StoreIntIfChanged(r.ec, ScaledEdit(value, 100)) != 0;
      break;
    case ColStrainUltimate:
      if (!Allowable()) changed = StoreIntIfChanged(r.ecu, ScaledEdit(value, 100)) != 0;
      break;
    default: break;
  }
  if (changed) {
    // Checking "def" derives every value from Rck again; any other edit makes
    // the values the user's own.
    if (column == ColDerived && r.def != 0) {
      // The moduli and the weight derived again are read by the model, as
      // when they are typed.
      const int32_t Ec = r.Ec, Gc = r.Gc, ps = r.ps;
      // The old moduli and weight have to be saved before this call, which may overwrite them. If
      // only strengths or strains come out different, the level stays at the analysis settings.
      ComputeConcreteProperties(r);
      if (r.Ec != Ec || r.Gc != Gc || r.ps != ps) level = InvalidationModel;
    } else {
      // Unchecking the flag also ends here, and the derived figures stay as they are.
      r.def = 0;
    }
    // The notice goes out last, so that whoever reads the record in response finds the derived
    // values and the flag already settled.
    Flux.NotifyChange(ChangeConcreteData, level);
  }
  return CheckRow(row);
}

int TgrCls::CheckRow(int row) {
  if (!ValidClass(row)) return 0;
  const int count = std::min<int>(Dimensions.ncls, ConcreteClassTable.Capacity());
  for (int i = 0; i < count; ++i) {
    // The row is skipped so that it does not match itself. The comparison is bounded by the field
    // size, so a name filling the whole field without a terminator is still compared correctly.
    // Case counts, and two empty names are duplicates too.
    if (i != row &&
        std::strncmp(ConcreteClassTable[i].nome, ConcreteClassTable[row].nome, sizeof(ConcreteClassRecord::nome)) == 0) {
      Flux.statusText = LoadResString(24702);
      // The name has already been stored by the time an edit gets here; the result only reports
      // the clash.
      return 2;
    }
  }
  return 0;
}

// The current selection is numbered from 1, so row 0 selects class 1.
void TgrCls::RowSelected(int row) { Flux.SetCurrent(SelectionConcrete, row + 1); }

// The insertion runs first, and FollowTableRowChange receives its result and decides what the grid
// is told.
bool TgrCls::InsertItem(int position) { return FollowTableRowChange(InsertConcreteClass(position, &CurrentObjectTemplates.concrete)); }

bool TgrCls::DeleteItem(int position) { return FollowTableRowChange(DeleteConcreteClass(position, &CurrentObjectTemplates.concrete)); }
