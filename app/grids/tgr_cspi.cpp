// The working rules of a column redesign: nine values, each clamped
// to the limits of its own row.
#include "app/grids/type_grids.h"
#include "design/base/design_base.h"
#include "model/fields.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrCspi* grCspi = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridText, 0, 120, 0, 0, 0, 1, GridAlignLeft},           // specifica
    {GridRangedInteger, 0, 36, 0, 120, 0, 0, GridAlignLeft},  // valore
};

// The columns of the grid, in table order.
enum SpecColumn { ColSpec, ColValue, SpecColumnCount };
static_assert(SpecColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// Per row: the value of ColumnWorkingSpecs and its limits.
struct RowSpec {
  int16_t ColumnWorkingSpecsRecord::*value;
  int min, max;
};
const RowSpec kRows[9] = {
    {&ColumnWorkingSpecsRecord::d0, 6, 32},                  // first longitudinal diameter
    {&ColumnWorkingSpecsRecord::d1, 6, 32},                  // second longitudinal diameter
    {&ColumnWorkingSpecsRecord::ds, 6, 24},                  // stirrup diameter
    {&ColumnWorkingSpecsRecord::fx, 5, 120},                 // maximum longitudinal spacing
    {&ColumnWorkingSpecsRecord::sx, 5, 60},                  // maximum stirrup spacing, middle stretch
    {&ColumnWorkingSpecsRecord::se, 5, 60},                  // maximum stirrup spacing, end stretches
    {&ColumnWorkingSpecsRecord::bx, 10, 120},                // maximum leg spacing, middle stretch
    {&ColumnWorkingSpecsRecord::be, 10, 120},                // maximum leg spacing, end stretches
    {&ColumnWorkingSpecsRecord::sideSteelSharePct, 0, 100},  // design share of the lateral bars, %
};

std::string RowLabel(int row) {
  switch (row) {
    case 0: return LoadResString(20931);
    case 1: return LoadResString(20932);
    case 2: return LoadResString(20933);
    case 3: return LoadResString(20934);
    case 4: return LoadResString(20935);
    case 5: return LoadResString(20936);
    case 6: return LoadResString(20937);
    case 7: return LoadResString(20938);
    case 8: return LoadResString(20939);
    default: return std::string();
  }
}

}  // namespace

TgrCspi::TgrCspi() : TnsGrid(WindowName::grCspi, 48) {
  SetColumns(Columns, SpecColumnCount, 20911, 20921);
  SetHint(LoadResString(20900));
  Reload();
}

TgrCspi::~TgrCspi() {
  if (grCspi == this) grCspi = nullptr;
}

void TgrCspi::Reload() { FillRows(1, 9, LoadResString(20901)); }

void TgrCspi::GetCellValue(int column, int row, GridValue& value) {
  if (row < 0 || row >= 9) return;
  if (column == ColSpec)
    value = GridValue::Str(RowLabel(row));
  else if (column == ColValue)
    value = GridValue::Int(ColumnWorkingSpecs.*kRows[row].value);
}

int TgrCspi::SetCellValue(int column, int row, const GridValue& value) {
  if (column != ColValue || row < 0 || row >= 9) return 0;
  ParseShortField(ColumnWorkingSpecs.*kRows[row].value, value.ToText(), kRows[row].min, kRows[row].max);
  return 0;
}
