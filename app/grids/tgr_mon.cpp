// The column lines ("montanti"): position in plan and characteristics.
#include <cmath>

#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/column.h"
#include "model/records/field_ranges.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Edits the column lines, one row per line, plus an empty row at the end through which new lines
// are added. An edit first makes sure that its line exists, then writes the field, notifies Flux
// of a structural change if the value differs, and ends in CheckRow to report a line repeated at
// the same place. Rows count from 0, while Flux and the insert, delete and coincidence functions
// use line numbers from 1.
TgrMon* grMon = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},             // id
    {GridReal, 0, 52, kLinePosition.min, kLinePosition.max, 1, 0, GridAlignRight},  // xf, cm
    {GridReal, 0, 52, kLinePosition.min, kLinePosition.max, 1, 0, GridAlignRight},  // yf, cm
    {GridList, 0, 36, 1, 9, 0, 0, GridAlignCentre},                // filo
    {GridList, 0, 80, 0, 0, 0, 0, GridAlignLeft},                  // plinto
    {GridReal, 0, 42, kLineTopLowering.min, kLineTopLowering.max, 0, 0, GridAlignRight},  // rc, cm
    {GridRangedInteger, 0, 26, 0, 0, 0, 0, GridAlignRight},        // lf
    {GridCheckBox, 0, 20, 0, 1, 0, 0, GridAlignCentre},            // ot
    {GridRangedInteger, 0, 32, -360, 360, 0, 0, GridAlignRight},   // alfa, degrees
};

// The columns of the grid, in table order.
enum ColumnLineColumn {
  ColId,
  ColX,
  ColY,
  ColPlacement,
  ColFooting,
  ColTopLowering,
  ColFoundationLevel,
  ColAligned,
  ColAngle,
  ColumnLineColumnCount
};
static_assert(ColumnLineColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool ValidLine(int row) { return row >= 0 && row < UserColumnLines() && row < ColumnLineTable.Capacity(); }

// Edits of the empty row after the last line first append a line there.
bool EnsureLine(TnsGrid& grid, int row) {
  // With 5 lines, rows 0 to 4 pass here and row 5 is the placeholder. Higher rows are refused.
  if (ValidLine(row)) return true;
  // The placeholder row after the last item: append the item it stands for.
  if (row != UserColumnLines() || !grid.IsPlaceholderRow(row)) return false;
  grid.ExecuteCommand(FormCommandAppend);
  // Tested again because the append may not have added a line; the caller indexes the table only
  // on true.
  return ValidLine(row);
}

}  // namespace

TgrMon::TgrMon() : TnsGrid(WindowName::grMon, 8) {
  SetAppendOnEdit(true);
  SetColumns(Columns, ColumnLineColumnCount, 21711, 21721);
  SetHint(LoadResString(21700));
  SetHelpContext(412);
  for (int i = 1; i <= 9; ++i) placements_.push_back(std::to_string(i));
  Reload();
}

TgrMon::~TgrMon() {
  if (grMon == this) grMon = nullptr;
}

void TgrMon::Reload() {
  FillRows(Flux.columnLine, UserColumnLines(), LoadResString(21701));
  // The footing list is asked for with true as its last argument, unlike the lists of concretes
  // and steels, and its index is stored in plinto without the shift by 1.
  FillNameList(footings_, FootingTypeTable, Dimensions.ntpln, true);
  SetColumnItems(ColPlacement, &placements_);
  SetColumnItems(ColFooting, &footings_);
  // The highest level changes with the building, so this range is set at each reload.
  SetColumnRange(ColFoundationLevel, 0, Dimensions.nl - 1);
}

void TgrMon::GetCellValue(int column, int row, GridValue& value) {
  const ColumnLineRecord line = RecordOrZero(ColumnLineTable, row);
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColX: value = GridValue::Number(line.xf * 0.1); break;
    case ColY: value = GridValue::Number(line.yf * 0.1); break;
    // The placement is stored as 1 to 9 and the list index runs from 0 to 8; SetCellValue adds the
    // 1 back.
    case ColPlacement: value = GridValue::Int(line.filo - 1); break;
    case ColFooting: value = GridValue::Int(line.plinto); break;
    case ColTopLowering: value = GridValue::Number(line.rc * 0.1); break;
    case ColFoundationLevel: value = GridValue::Int(line.lf); break;
    // Values 0 and 1 of ot mean aligned with frame axis 0 or 1; 2 and 3 mean the same axes, not
    // aligned.
    case ColAligned: value = GridValue::Bool(line.ot < 2); break;
    case ColAngle: value = GridValue::Int(RoundToInt(line.alfa * 0.1)); break;
    default: break;
  }
}

int TgrMon::SetCellValue(int column, int row, const GridValue& value) {
  // The column is tested first, so that an edit refused for its column does not append a line. The
  // reference to the record is taken only after EnsureLine, which may change the table.
  if (column < ColX || column > ColAngle || !EnsureLine(*this, row)) return 0;
  ColumnLineRecord& line = ColumnLineTable[row];
  bool changed = false;
  switch (column) {
    case ColX: changed = SetIntIfChanged(line.xf, ScaledEdit(value, 10)); break;
    case ColY: changed = SetIntIfChanged(line.yf, ScaledEdit(value, 10)); break;
    case ColPlacement: changed = SetShortIfChanged(line.filo, static_cast<int16_t>(value.ToInt() + 1)); break;
    case ColFooting:
      changed = SetShortIfChanged(line.plinto, static_cast<int16_t>(value.ToInt()));
      // The footing type becomes current even if the line already had it.
      Flux.SetCurrent(SelectionFootingType, line.plinto);
      break;
    case ColTopLowering: changed = SetIntIfChanged(line.rc, ScaledEdit(value, 10)); break;
    case ColFoundationLevel: {
      int lf = value.ToInt();
      // A level above the building is lowered to the top one: with 4 levels, 7 becomes 3.
      if (lf > Dimensions.nl - 1) lf = Dimensions.nl - 1;
      changed = SetShortIfChanged(line.lf, static_cast<int16_t>(lf));
      break;
    }
    case ColAligned: {
      // Aligned with its frame: the frame axis nearer the section's first axis.
      const int axis = std::fabs(line.dirCos[1]) >= std::fabs(line.dirCos[0]) ? 1 : 0;
      // The axis is the low bit and 2 is added when not aligned. With direction cosines 0.6 and
      // 0.8 the axis is 1, so a ticked box stores 1 and an empty one 3.
      changed = SetShortIfChanged(line.ot, static_cast<int16_t>(axis + (value.ToBool() ? 0 : 2)));
      break;
    }
    case ColAngle:
      // The angle is free only for a section not aligned with a frame.
      if (line.ot > 1) changed = SetShortIfChanged(line.alfa, static_cast<int16_t>(ScaledEdit(value, 10)));
      break;
    default: break;
  }
  if (changed) Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
  return CheckRow(row);
}

int TgrMon::CheckRow(int row) {
  if (!ValidLine(row)) return 0;
  // Takes a line number, hence row + 1, and 0 means no coincident line. The edit is already
  // stored, so the repeated line stays and only the message and the result 1 report it.
  if (FindCoincidentColumnLine(row + 1) != 0) {
    Flux.statusText = "Montante ripetuto";
    return 1;
  }
  return 0;
}

void TgrMon::RowSelected(int row) { Flux.SetCurrent(SelectionColumnLine, row + 1); }

bool TgrMon::InsertItem(int position) {
  // Sent before the insertion when there are lines already, so it has gone out even if the
  // insertion then fails. The second notification follows only a success.
  if (Dimensions.nc > 0) Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
  if (!InsertColumnLine(position, CurrentObjectTemplates.columnLine)) return false;
  Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
  return true;
}

bool TgrMon::DeleteItem(int position) { return DeleteColumnLine(position, &CurrentObjectTemplates.columnLine); }
