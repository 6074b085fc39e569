// The footing types: plan sizes, height and the soil under them.
#include <cstring>

#include "app/grids/grid_helpers.h"
#include "app/rule_changes.h"
#include "model/records/field_ranges.h"
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

// Lists the footing types and edits their name, plan sizes, height and soil values. The columns
// never vary, so the constructor installs them once and Reload only refreshes the rows. An edit
// goes from SetCellValue into FootingTypeTable, is reported through Flux if it changed something,
// and ends in CheckRow, which looks for a second type of the same name. InsertItem and DeleteItem
// change the table's rows and hand the outcome to FollowTableRowChange.
TgrPln* grPln = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // id
    {GridText, 0, 70, 0, 0, 0, 0, GridAlignLeft},       // nome
    {GridReal, 0, 36, kFootingSide.min, kFootingSide.max, 1, 0, GridAlignRight},      // B1, cm
    {GridReal, 0, 36, kFootingSide.min, kFootingSide.max, 1, 0, GridAlignRight},      // B2
    {GridReal, 0, 36, kFootingHeight.min, kFootingHeight.max, 1, 0, GridAlignRight},  // Ht
    {GridReal, 0, 36, kSoilK.min, kSoilK.max, 1, 0, GridAlignRight},            // kw, kg/cm3
    {GridReal, 0, 36, kSoilStress.min, kSoilStress.max, 1, 0, GridAlignRight},  // td, kg/cm2
};

// The columns of the grid, in table order.
enum FootingColumn { ColId, ColName, ColWidth1, ColWidth2, ColHeight, ColSoilK, ColSoilStress, FootingColumnCount };
static_assert(FootingColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// Both limits are needed: ntpln is the number of types in use, Capacity() the room in the table
// that is about to be indexed.
bool ValidType(int row) { return row >= 0 && row < Dimensions.ntpln && row < FootingTypeTable.Capacity(); }

}  // namespace

TgrPln::TgrPln() : TnsGrid(WindowName::grPln, 8) {
  SetColumns(Columns, FootingColumnCount, 22111, 22121);
  SetHint(LoadResString(22100));
  SetHelpContext(430);
  Reload();
}

TgrPln::~TgrPln() {
  if (grPln == this) grPln = nullptr;
}

void TgrPln::Reload() { FillRows(Flux.footingType, Dimensions.ntpln, LoadResString(22101)); }

void TgrPln::GetCellValue(int column, int row, GridValue& value) {
  // Works on a local record, so nothing done here alters the table.
  const FootingTypeRecord r = RecordOrZero(FootingTypeTable, row);
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColName: value = GridValue::Str(FieldText(r.nome)); break;
    // Sizes and soil values are stored in tenths: a b1 of 1205 shows as 120.5 cm.
    case ColWidth1: value = GridValue::Number(r.b1 * 0.1); break;
    case ColWidth2: value = GridValue::Number(r.b2 * 0.1); break;
    case ColHeight: value = GridValue::Number(r.ht * 0.1); break;
    case ColSoilK: value = GridValue::Number(r.kw * 0.1); break;
    case ColSoilStress: value = GridValue::Number(r.td * 0.1); break;
    default: break;
  }
}

int TgrPln::SetCellValue(int column, int row, const GridValue& value) {
  if (!ValidType(row)) return 0;
  FootingTypeRecord& r = FootingTypeTable[row];
  bool changed = false;
  InvalidationLevel level = InvalidationModel;
  // The way back from the 0.1 in GetCellValue: 120.5 becomes 1205. It is worked out for each
  // column, though the name does not use it.
  const int32_t tenths = ScaledEdit(value, 10);
  switch (column) {
    case ColName:
      changed = StoreTextIfChanged(r.nome, Cp1252ToUtf8(value.ToText())) != 0;
      // A new name alters none of the figures, so it is reported at a different level from the
      // InvalidationModel used for the sizes and soil values.
      level = InvalidationUnsaved;
      break;
    case ColWidth1: changed = StoreIntIfChanged(r.b1, tenths) != 0; break;
    case ColWidth2: changed = StoreIntIfChanged(r.b2, tenths) != 0; break;
    case ColHeight: changed = StoreIntIfChanged(r.ht, tenths) != 0; break;
    case ColSoilK: changed = StoreShortIfChanged(r.kw, static_cast<int16_t>(tenths)) != 0; break;
    case ColSoilStress: changed = StoreShortIfChanged(r.td, static_cast<int16_t>(tenths)) != 0; break;
    default: break;
  }
  if (changed) Flux.NotifyChange(ChangeFootingTypeData, level);
  // Runs even when nothing changed, because its result is also the result of the edit.
  return CheckRow(row);
}

// Returns 2 and sets the status text when another type has the same name, otherwise 0. The name is
// already stored by then and is not taken back. Two empty names also count as equal.
int TgrPln::CheckRow(int row) {
  if (!ValidType(row)) return 0;
  const int count = std::min<int>(Dimensions.ntpln, FootingTypeTable.Capacity());
  for (int i = 0; i < count; ++i) {
    // The length limit keeps the comparison inside the field when a name fills it without a
    // terminating zero.
    if (i != row && std::strncmp(FootingTypeTable[i].nome, FootingTypeTable[row].nome, sizeof(FootingTypeRecord::nome)) == 0) {
      Flux.statusText = LoadResString(9081);
      return 2;
    }
  }
  return 0;
}

void TgrPln::RowSelected(int row) { Flux.SetCurrent(SelectionFootingType, row + 1); }

bool TgrPln::InsertItem(int position) { return FollowTableRowChange(InsertFootingType(position, &CurrentObjectTemplates.footingType)); }

bool TgrPln::DeleteItem(int position) { return FollowTableRowChange(DeleteFootingType(position, &CurrentObjectTemplates.footingType)); }
