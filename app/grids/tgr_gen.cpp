// General data of the report: the six texts of the building's title block.
#include "app/grids/data_grids.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

// Shows a fixed list of six texts, with a label from the string resources and the text from
// Dimensions.BuildingTitle. The row is the index for both, and only the text column accepts edits.
TgrGen* grGen = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridText, 0, 80, 0, 0, 0, 1, GridAlignLeft},    // dato
    {GridText, 0, 260, 0, 0, 0, 0, GridAlignLeft},   // riferimento
};

// The columns of the grid, in table order.
enum GeneralColumn { ColItem, ColReference, GeneralColumnCount };
static_assert(GeneralColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

constexpr int kRows = 6;

}  // namespace

TgrGen::TgrGen() : TnsGrid(WindowName::grGen, 0) {
  SetColumns(Columns, GeneralColumnCount, 21611, 21621);
  SetHint(LoadResString(21600));
  SetHelpContext(410);
  Reload();
}

TgrGen::~TgrGen() {
  if (grGen == this) grGen = nullptr;
}

// The row count never changes, and no current row is taken from Flux.
void TgrGen::Reload() { FillRows(0, kRows, LoadResString(21601)); }

void TgrGen::GetCellValue(int column, int row, GridValue& value) {
  if (row < 0 || row >= kRows) return;
  // Row 0 reads string 21631 and row 5 string 21636, so the six labels must stay consecutive.
  if (column == ColItem)
    value = GridValue::Str(LoadResString(21631 + row));
  else if (column == ColReference)
    value = GridValue::Str(FieldText(Dimensions.BuildingTitle[row]));
}

int TgrGen::SetCellValue(int column, int row, const GridValue& value) {
  if (column != ColReference || row < 0 || row >= kRows) return 0;
  // The typed text is converted to UTF-8 before it is compared and stored; an equal text sends no
  // notification.
  if (StoreTextIfChanged(Dimensions.BuildingTitle[row], Cp1252ToUtf8(value.ToText())))
    Flux.NotifyChange(ChangeGeneralData, InvalidationUnsaved);
  return 0;
}
