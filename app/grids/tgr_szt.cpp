// The section types of beams, and what the beam and column section grids
// share: the shape list, the sizes in cm over a table in mm, the flanges that
// only T shapes have and the check of repeated names.
#include <cstring>

#include "app/grids/grid_helpers.h"
#include "app/rule_changes.h"
#include "app/grids/type_grids.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/section_type.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"
#include "platform/text.h"

// Edits the beam section types and holds the code shared with the column section grid. The flag
// columns_ makes SectionTypeGrid choose between the two tables, their row counts, messages and
// change notices. Cell edits are written directly into the table, reported through Flux if they
// changed something, and followed by CheckRow, which looks for a repeated name. Sizes are stored
// in mm and shown in cm. TgrSzt itself adds only its columns, texts and registration.
TgrSzt* grSzt = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},     // id
    {GridText, 0, 70, 0, 0, 0, 0, GridAlignLeft},          // nome
    {GridList, 0, 50, 0, 0, 0, 0, GridAlignLeft},          // forma
    {GridRangedInteger, 0, 32, 0, 100, 0, 0, GridAlignRight},  // %ap
    // The sizes refuse what lies outside their range (B and H at least 1 cm):
    // a width of 0 would only be refused by the data check.
    {GridReal, 0, 36, 1, kBeamSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // B
    {GridReal, 0, 36, 1, kBeamSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // H
    {GridReal, 0, 36, kBeamSectionSize.min, kBeamSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // Bs
    {GridReal, 0, 36, kBeamSectionSize.min, kBeamSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // Hs
    {GridReal, 0, 36, kBeamSectionSize.min, kBeamSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // Bd
    {GridReal, 0, 36, kBeamSectionSize.min, kBeamSectionSize.max, 1, 0, GridAlignRight, {}, {}, nullptr, true},  // Hd
};

// The columns of the grid, in table order.
enum BeamSectionColumn {
  // The shared methods use ColId, ColName and ColShape for the column section grid too, so both
  // tables must begin with these three columns.
  ColId,
  ColName,
  ColShape,
  // The column section grid has its first size at this position, which is why the shared methods
  // test !columns_ before treating it as a percentage.
  ColSimplySupportedShare,
  // The six sizes must stay adjacent and in this order, because they are found by their distance
  // from FirstSizeColumn().
  ColWebWidth,
  ColHeight,
  ColFlangeWidth2,
  ColFlangeHeight2,
  ColFlangeWidth1,
  ColFlangeHeight1,
  BeamSectionColumnCount
};
static_assert(BeamSectionColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool HasFlanges(const SectionTypeRecord& r) { return r.forma == SectionTUpright || r.forma == SectionTInverted; }

}  // namespace

// ---- what both section grids share -------------------------------------------

SectionTypeGrid::SectionTypeGrid(const char* name, bool columns) : TnsGrid(name, 8), columns_(columns) {
  // Beams are offered every shape except the last of SectionShapeCodes, so a shape meant for
  // columns alone has to stay at the end. The list position is the number stored in forma.
  const int shapes = columns ? kSectionShapeCount : kSectionShapeCount - 1;
  for (int s = 0; s < shapes; ++s) shapes_.emplace_back(SectionShapeCodes[s]);
}

void SectionTypeGrid::Reload() {
  if (columns_)
    FillRows(Flux.columnSection, UserColumnSections(), LoadResString(24001));
  else
    FillRows(Flux.beamSection, UserBeamSections(), LoadResString(23901));
  SetColumnItems(ColShape, &shapes_);
}

void SectionTypeGrid::GetCellValue(int column, int row, GridValue& value) {
  const SectionTypeRecord r = RecordOrZero(columns_ ? ColumnSectionTable : BeamSectionTable, row);
  if (column == ColId) {
    value = GridValue::Int(row + 1);
  } else if (column == ColName) {
    value = GridValue::Str(FieldText(r.nome));
  } else if (column == ColShape) {
    value = GridValue::Int(r.forma);
  } else if (!columns_ && column == ColSimplySupportedShare) {
    value = GridValue::Int(r.ap);
  } else {
    const int k = column - FirstSizeColumn();  // B, H, Bs, Hs, Bd, Hd
    if (k < 0 || k > 5) return;
    // For shapes without flanges the last four cells are left unset; SetCellValue ignores edits to
    // them by the same test.
    if (k >= 2 && !HasFlanges(r)) return;
    // Bs and Hs are b2 and h2, Bd and Hd are b1 and h1, so the second pair comes first.
    // SetCellValue repeats this order and both must change together.
    const int32_t sizes[6] = {r.b, r.h, r.b2, r.h2, r.b1, r.h1};
    // A stored 305 mm is shown as 30.5 cm.
    value = GridValue::Number(sizes[k] * 0.1);
  }
}

int SectionTypeGrid::SetCellValue(int column, int row, const GridValue& value) {
  const int count = columns_ ? UserColumnSections() : UserBeamSections();
  RecordTable<SectionTypeRecord>& table = columns_ ? ColumnSectionTable : BeamSectionTable;
  // Only the user's own types can be edited, not those appended by the data check.
  if (row < 0 || row >= count || row >= table.Capacity()) return 0;
  SectionTypeRecord& r = table[row];
  bool changed = false;
  InvalidationLevel level = InvalidationModel;
  if (column == ColName) {
    changed = StoreTextIfChanged(r.nome, Cp1252ToUtf8(value.ToText())) != 0;
    // A name does not affect the model, so it needs a weaker notice than a shape or a size.
    level = InvalidationUnsaved;
  } else if (column == ColShape) {
    const int shape = value.ToInt();
    if (shape >= 0 && shape < static_cast<int>(shapes_.size()))
      changed = StoreShortIfChanged(r.forma, static_cast<int16_t>(shape)) != 0;
  } else if (!columns_ && column == ColSimplySupportedShare) {
    changed = StoreShortIfChanged(r.ap, static_cast<int16_t>(value.ToInt())) != 0;
  } else {
    const int k = column - FirstSizeColumn();
    if (k >= 0 && k <= 5 && (k < 2 || HasFlanges(r))) {
      int32_t* sizes[6] = {&r.b, &r.h, &r.b2, &r.h2, &r.b1, &r.h1};
      changed = StoreIntIfChanged(*sizes[k], ScaledEdit(value, 10)) != 0;
    }
  }
  if (changed) Flux.NotifyChange(columns_ ? ChangeColumnSectionData : ChangeBeamSectionData, level);
  // The check runs even when nothing changed, so a repeated name is still reported.
  return CheckRow(row);
}

int SectionTypeGrid::CheckRow(int row) {
  // A name is compared with every type of the table, those the data check
  // appended included.
  const int total = columns_ ? Dimensions.nzp : Dimensions.nzt;
  const int user = columns_ ? UserColumnSections() : UserBeamSections();
  const RecordTable<SectionTypeRecord>& table = columns_ ? ColumnSectionTable : BeamSectionTable;
  const int count = std::min<int>(total, table.Capacity());
  if (row < 0 || row >= count) return 0;
  // An appended column type is not checked itself, but user rows are compared with it. With 3 user
  // types out of 5, row 3 returns 0 here and row 1 is compared with rows 0, 2, 3 and 4.
  if (columns_ && row >= user) return 0;
  for (int i = 0; i < count; ++i) {
    if (i == row) continue;
    // The length limit keeps the comparison inside the field even if a name fills it. Two empty
    // names count as equal.
    if (std::strncmp(table[i].nome, table[row].nome, sizeof(table[row].nome)) == 0) {
      Flux.statusText = columns_ ? LoadResString(24002) : LoadResString(23902);
      return 1;
    }
  }
  return 0;
}

void SectionTypeGrid::RowSelected(int row) {
  Flux.SetCurrent(columns_ ? SelectionColumnSection : SelectionBeamSection, row + 1);
}

bool SectionTypeGrid::InsertItem(int position) {
  // Beam and column types share the one section template.
  return FollowTableRowChange(columns_ ? InsertColumnSectionType(position, &CurrentObjectTemplates.section)
                                       : InsertBeamSectionType(position, &CurrentObjectTemplates.section));
}

bool SectionTypeGrid::DeleteItem(int position) {
  return FollowTableRowChange(columns_ ? DeleteColumnSectionType(position, &CurrentObjectTemplates.section)
                                       : DeleteBeamSectionType(position, &CurrentObjectTemplates.section));
}

// ---- beams ---------------------------------------------------------------------

TgrSzt::TgrSzt() : SectionTypeGrid(WindowName::grSzt, false) {
  // The columns come before Reload, which attaches the shape list to ColShape.
  SetColumns(Columns, BeamSectionColumnCount, 23911, 23921);
  SetHint(LoadResString(23900));
  SetHelpContext(415);
  Reload();
}

TgrSzt::~TgrSzt() {
  if (grSzt == this) grSzt = nullptr;
}
