// The reinforcing steels.
#include <algorithm>
#include <cstring>

#include "app/grids/grid_helpers.h"
#include "app/rule_changes.h"
#include "model/records/field_ranges.h"
#include "app/grids/type_grids.h"
#include "model/records/bar_type.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/refresh.h"
#include "model/records/project.h"
#include "model/hub/window_names.h"
#include "model/reinforcement/reinf_rules.h"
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

// What reads the value of a column, when some rule names the steel: the
// design strengths (yield or allowable stress, modulus, strain at maximum
// load) are read by the checks, by the pushover's hinges and by the
// shakedown's resisting moments; the bond factor and the anchorage and hook
// lengths of the longitudinal bars by the bar layout besides (the anchorage
// of a bar is drawn from its steel's strength and bond). The hook length of
// the stirrups goes only into the drawings, the schedules and the bill,
// which read it when they are made: nothing held goes stale.
uint8_t ReadersOf(int column) {
  switch (column) {
    case ColStrength:
    case ColSafetyFactor:
    case ColModulus:
    case ColElongation:
    case ColAnchorage:
    case ColHookAnchorage: return ReadByBarLayout;
    default: return 0;
  }
}

// Whether a rule reads steel `steel` (0-based): the steels of the bars and
// stirrups of beams, columns and walls at any level, and of the rafts, as the
// design takes them (a level beyond a table takes the first steel, a
// reference beyond the table the last).
bool RulesReadSteel(int steel) {
  const int count = std::min<int>(Dimensions.na, BarTypeTable.Capacity());
  if (count <= 0) return false;
  auto reads = [&](int reference) { return std::max(0, std::min(reference, count - 1)) == steel; };
  for (int l = 0; l < Dimensions.nl; ++l) {
    const int refs[6] = {
        l < ColumnSpecTable.bars.Capacity() ? ColumnSpecTable.bars[l].tl : 0,
        l < ColumnSpecTable.bars.Capacity() ? ColumnSpecTable.bars[l].ts : 0,
        l < WallSpecTable.bars.Capacity() ? WallSpecTable.bars[l].tl : 0,
        l < WallSpecTable.bars.Capacity() ? WallSpecTable.bars[l].ts : 0,
        l < BeamSpecTable.bars.Capacity() ? BeamSpecTable.bars[l].tl : 0,
        l < BeamSpecTable.bars.Capacity() ? BeamSpecTable.bars[l].ts : 0,
    };
    for (int reference : refs)
      if (reads(reference)) return true;
  }
  for (const RaftBarSpecRow& row : RaftSpecTable.bars)
    if (reads(row.tl)) return true;
  return false;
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
  if (changed) {
    if (column == ColName) {
      // The name only: the rule grids list the steels by it.
      Flux.NotifyChange(ChangeBarTypeData, InvalidationUnsaved);
      PostReload({WindowName::grFep, WindowName::grFepa, WindowName::grFet, WindowName::grSppl});
    } else {
      // A steel no rule names is read by nothing.
      FollowChangedRules(RulesReadSteel(row) ? ReadersOf(column) : 0, ChangeBarTypeData);
    }
  }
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

bool TgrBat::InsertItem(int position) { return FollowTableRowChange(InsertBarType(position, &CurrentObjectTemplates.barType)); }

bool TgrBat::DeleteItem(int position) { return FollowTableRowChange(DeleteBarType(position, &CurrentObjectTemplates.barType)); }
