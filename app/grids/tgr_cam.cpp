// The spans ("campate") in plan, as links between two column lines.
#include "app/grids/data_grids.h"
#include "app/grids/grid_helpers.h"
#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/span.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

// Lists the user's spans and lets their two end column lines be edited, while length and angle are
// only shown. Rows count from 0 and span numbers from 1, hence the row + 1 passed to the span
// functions. An edit first makes sure the row has a span, appending one for the placeholder row,
// then settles both ends, hands them to SetSpanEnds or ReverseSpan and announces a structural
// change. CheckRow then reports an invalid or duplicate span but does not undo it.
TgrCam* grCam = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},            // id
    {GridRangedInteger, 0, 26, 1, 1, 0, 0, GridAlignRight},       // i
    {GridRangedInteger, 0, 26, 1, 1, 0, 0, GridAlignRight},       // j
    {GridReal, 0, 42, -3200, 3200, 0, 1, GridAlignRight},         // luce, cm
    {GridRangedInteger, 0, 32, -360, 360, 0, 1, GridAlignRight},  // alfa, degrees
};

// The columns of the grid, in table order.
enum SpanColumn { ColId, ColStart, ColEnd, ColLength, ColAngle, SpanColumnCount };
static_assert(SpanColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

bool ValidSpan(int row) { return row >= 0 && row < UserSpans() && row < SpanDefinitionTable.Capacity(); }

bool EnsureSpan(TnsGrid& grid, int row) {
  if (ValidSpan(row)) return true;
  // The placeholder row after the last item: append the item it stands for.
  if (row != UserSpans() || !grid.IsPlaceholderRow(row)) return false;
  grid.ExecuteCommand(FormCommandAppend);
  // The append can fail, so the row is tested again rather than taken as present.
  return ValidSpan(row);
}

}  // namespace

TgrCam::TgrCam() : TnsGrid(WindowName::grCam, 8) {
  SetAppendOnEdit(true);
  SetColumns(Columns, SpanColumnCount, 20711, 20721);
  SetHint(LoadResString(20700));
  SetHelpContext(413);
  Reload();
}

TgrCam::~TgrCam() {
  if (grCam == this) grCam = nullptr;
}

void TgrCam::Reload() {
  // A span inserted from the grid starts without ends.
  CurrentObjectTemplates.span.i = 0;
  CurrentObjectTemplates.span.j = 0;
  FillRows(Flux.span, UserSpans(), LoadResString(20701));
  // The column table gives both ends the range 1 to 1 only as a start; the real upper limit is the
  // current number of column lines, so it is set again at each reload.
  SetColumnRange(ColStart, 1, UserColumnLines());
  SetColumnRange(ColEnd, 1, UserColumnLines());
}

void TgrCam::GetCellValue(int column, int row, GridValue& value) {
  const SpanDefinition span = RecordOrZero(SpanDefinitionTable, row);
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColStart: value = GridValue::Int(span.i); break;
    case ColEnd: value = GridValue::Int(span.j); break;
    case ColLength: value = GridValue::Number(span.luce); break;
    // The angle is held in tenths of a degree and the integer division drops the fraction: 905
    // shows as 90.
    case ColAngle: value = GridValue::Int(span.alfa / 10); break;
    default: break;
  }
}

int TgrCam::SetCellValue(int column, int row, const GridValue& value) {
  if (column != ColStart && column != ColEnd) return 0;
  if (!EnsureSpan(*this, row)) return 0;
  const int lines = UserColumnLines();
  const int number = row + 1;
  SpanDefinition& span = SpanDefinitionTable[row];
  int16_t end = column == ColStart ? span.i : span.j;
  // The number is parsed into a local copy, so a refused entry leaves the span's own ends
  // untouched.
  if (!ParseShortField(end, value.ToText(), 1, lines)) return CheckRow(row);
  int level = 0;
  if (column == ColStart) {
    int j = span.j;
    if (j == 0) {  // a new span: its end follows from its start
      span.i = end;
      j = end == lines ? end - 1 : end + 1;
    }
    // Typing the opposite end's number turns the span round instead of giving it two equal ends:
    // on span 3-7, a start of 7 makes it 7-3.
    level = end == span.j ? ReverseSpan(number) : SetSpanEnds(number, end, j);
  } else {
    int i = span.i;
    if (i == 0) {
      span.j = end;
      i = end == lines ? end - 1 : end + 1;
    }
    level = end == span.i ? ReverseSpan(number) : SetSpanEnds(number, i, end);
  }
  if (level != 0) Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationStructure);
  return CheckRow(row);
}

int TgrCam::CheckRow(int row) {
  if (!ValidSpan(row)) return 0;
  if (!IsSpanDefinitionValid(SpanDefinitionTable[row]) || FindDuplicateSpan(row + 1) != 0) {
    Flux.statusText = LoadResString(20702);
    return 3;
  }
  return 0;
}

void TgrCam::RowSelected(int row) { Flux.SetCurrent(SelectionSpan, row + 1); }

bool TgrCam::InsertItem(int position) {
  if (Dimensions.nb > 0) Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationStructure);
  if (!InsertSpan(position, CurrentObjectTemplates.span)) return false;
  Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationStructure);
  const SpanDefinition& t = CurrentObjectTemplates.span;
  // Linking needs two different ends that both name existing column lines. Reload clears the
  // template's ends, so a blank new span skips this step.
  if (t.i > 0 && t.j > 0 && t.i != t.j && t.i <= Dimensions.nc && t.j <= Dimensions.nc)
    Analysis().LinkSpansToColumnLines();
  return true;
}

bool TgrCam::DeleteItem(int position) { return DeleteSpan(position, &CurrentObjectTemplates.span); }
