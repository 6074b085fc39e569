// The section types of columns: the beam section grid without "%ap", with
// the circle among the shapes and sizes up to 32 m.
#include "app/grids/type_grids.h"
#include "model/hub/window_names.h"
#include "model/records/field_ranges.h"
#include "platform/strings.h"

TgrSzp* grSzp = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},   // id
    {GridText, 0, 70, 0, 0, 0, 0, GridAlignLeft},        // nome
    {GridList, 0, 50, 0, 0, 0, 0, GridAlignLeft},        // forma
    // The sizes refuse what lies outside their range (B and H at least 1 cm):
    // a width of 0 would only be refused by the data check.
    {GridReal, 0, 36, 1, kColumnSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // B
    {GridReal, 0, 36, 1, kColumnSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // H
    // Bs
    {GridReal, 0, 36, kColumnSectionSize.min, kColumnSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},
    // Hs
    {GridReal, 0, 36, kColumnSectionSize.min, kColumnSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},
    // Bd
    {GridReal, 0, 36, kColumnSectionSize.min, kColumnSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},
    // Hd
    {GridReal, 0, 36, kColumnSectionSize.min, kColumnSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},
};

// The columns of the grid, in table order.
enum ColumnSectionColumn {
  ColId,
  ColName,
  ColShape,
  ColWebWidth,
  ColHeight,
  ColFlangeWidth2,
  ColFlangeHeight2,
  ColFlangeWidth1,
  ColFlangeHeight1,
  ColumnSectionColumnCount
};
static_assert(ColumnSectionColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

}  // namespace

TgrSzp::TgrSzp() : SectionTypeGrid(WindowName::grSzp, true) {
  SetColumns(Columns, ColumnSectionColumnCount, 24011, 24021);
  SetHint(LoadResString(24000));
  SetHelpContext(415);
  Reload();
}

TgrSzp::~TgrSzp() {
  if (grSzp == this) grSzp = nullptr;
}
