// The working rules of a beam redesign: nine values, each clamped
// to the limits of its own row.
#include "app/grids/type_grids.h"
#include "design/base/design_base.h"
#include "model/fields.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrCstr* grCstr = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridText, 0, 120, 0, 0, 0, 1, GridAlignLeft},           // specifica
    {GridRangedInteger, 0, 36, 0, 120, 0, 0, GridAlignLeft},  // valore
};

// The columns of the grid, in table order.
enum SpecColumn { ColSpec, ColValue, SpecColumnCount };
static_assert(SpecColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The value of BeamWorkingSpecs of each row.
int16_t BeamWorkingSpecsRecord::* const kValues[9] = {
    &BeamWorkingSpecsRecord::d0, &BeamWorkingSpecsRecord::d1, &BeamWorkingSpecsRecord::dp,
    &BeamWorkingSpecsRecord::ds, &BeamWorkingSpecsRecord::fx, &BeamWorkingSpecsRecord::px,
    &BeamWorkingSpecsRecord::sx, &BeamWorkingSpecsRecord::sa, &BeamWorkingSpecsRecord::bx};

// Per row: the limits.
const int kLimits[9][2] = {
    {8, 32},    // first longitudinal diameter
    {8, 32},    // second longitudinal diameter
    {8, 32},    // side-bar diameter
    {6, 24},    // stirrup diameter
    {5, 80},    // maximum longitudinal spacing
    {5, 180},   // maximum side-bar spacing
    {6, 60},    // maximum stirrup spacing, middle zone
    {6, 60},    // maximum stirrup spacing, support zones
    {10, 120},  // maximum leg spacing
};

std::string RowLabel(int row) {
  switch (row) {
    case 0: return LoadResString(21031);
    case 1: return LoadResString(21032);
    case 2: return LoadResString(21033);
    case 3: return LoadResString(21034);
    case 4: return LoadResString(21035);
    case 5: return LoadResString(21036);
    case 6: return LoadResString(21037);
    case 7: return LoadResString(21038);
    case 8: return LoadResString(21039);
    default: return std::string();
  }
}

}  // namespace

TgrCstr::TgrCstr() : TnsGrid(WindowName::grCstr, 48) {
  SetColumns(Columns, SpecColumnCount, 21011, 21021);
  SetHint(LoadResString(21000));
  Reload();
}

TgrCstr::~TgrCstr() {
  if (grCstr == this) grCstr = nullptr;
}

void TgrCstr::Reload() { FillRows(1, 9, LoadResString(21001)); }

void TgrCstr::GetCellValue(int column, int row, GridValue& value) {
  if (row < 0 || row >= 9) return;
  if (column == ColSpec)
    value = GridValue::Str(RowLabel(row));
  else if (column == ColValue)
    value = GridValue::Int(BeamWorkingSpecs.*kValues[row]);
}

int TgrCstr::SetCellValue(int column, int row, const GridValue& value) {
  if (column != ColValue || row < 0 || row >= 9) return 0;
  ParseShortField(BeamWorkingSpecs.*kValues[row], value.ToText(), kLimits[row][0], kLimits[row][1]);
  return 0;
}
