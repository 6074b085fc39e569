// The longitudinal bars of the current column or wall stack: one row per bar
// run of its column line.
#include <algorithm>
#include <cstdio>

#include "app/grids/reinforcement_grids.h"
#include "design/columns/column_stack.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/span.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"

// Shows and edits the longitudinal bar runs of the current column stack, one row per run. Reload
// makes the stack at Flux's level and column line current, then sizes the rows and zone ranges
// from it. Reads and edits look the run up again through RunAt, so no run pointer outlives a call.
// An edit is clamped, written into the record in place and reported once a field has taken a new
// value. Inserting and deleting go through the column bar table and share one template run.
TgrAlp* grAlp = nullptr;

namespace {

// Entries stand in BarColumn order. The limits for nt and dt repeat the clamps in SetCellValue, so
// change both together; the 1 to 100 zone ranges are replaced in Reload by the stack's real zone
// count.
GridColumnDef Columns[] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // id
    {GridRangedInteger, 0, 26, 1, 127, 0, 0, GridAlignRight},  // nt
    {GridRangedInteger, 0, 26, 6, 32, 0, 0, GridAlignRight},   // dt
    {GridList, 0, 50, 0, 0, 0, 0, GridAlignLeft},              // lembo
    {GridRangedInteger, 0, 26, 1, 100, 0, 0, GridAlignRight},  // zi
    {GridRangedInteger, 0, 26, 1, 100, 0, 0, GridAlignRight},  // zf
    {GridRangedInteger, 0, 32, 0, 100, 0, 1, GridAlignRight},  // lung
};

enum BarColumn { ColId, ColCount, ColDiameter, ColSide, ColFirst, ColLast, ColLength, BarColumnCount };
// Catches a column added to one list only; two swapped entries still compile, so keep the order by
// hand.
static_assert(BarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The run a new row copies: two bars of 16 mm over the first zone, the side
// unset until one is picked.
ColumnBarRun RunTemplate = {2, 16, 5, 1, 1, 0, 0};

// Takes a 0-based row and returns null without a record, outside its runs or without a run array.
// The pointer leads into the record itself, so writing through it edits the stored bars.
ColumnBarRun* RunAt(int row) {
  ColumnReinfRecord* r = CurrentColumnReinf();
  if (!r || row < 0 || row >= r->runCount || !ColumnRuns(*r)) return nullptr;
  return &ColumnRuns(*r)[row];
}

// At least 1 even without a stack, because std::clamp(v, 1, zones) needs an upper bound no lower
// than 1.
int StackZones() { return GeoPil ? std::max<int>(1, GeoPil->zoneCount) : 1; }

}  // namespace

// The caption of a column stack's grids: the wall's two column lines, or the
// column line, after the grid's own text.
std::string ColumnStackCaption(int wallText, int columnText) {
  if (!GeoPil || GeoPil->columnLine < 0 || GeoPil->columnLine >= ColumnLineTable.Capacity())
    return LoadResString(columnText);
  const int span = ColumnLineTable[GeoPil->columnLine].reserved36;  // the wall span, 1-based
  char text[48];
  // A span of 0 means no wall, and span 1 reads table entry 0.
  if (span > 0 && span <= SpanDefinitionTable.Capacity()) {
    const SpanDefinition& d = SpanDefinitionTable[span - 1];
    std::snprintf(text, sizeof text, "%d-%d", d.i, d.j);
    return LoadResString(wallText) + text;
  }
  std::snprintf(text, sizeof text, "%d", GeoPil->columnLine + 1);
  return LoadResString(columnText) + text;
}

TgrAlp::TgrAlp() : TnsGrid(WindowName::grAlp, 56) {
  // Five labels for sides 0 to 4; the template's side 5 has none and so shows as unset.
  for (int id = 20001; id <= 20005; ++id) sides_.push_back(LoadResString(id));
  SetColumns(Columns, BarColumnCount, 20011, 20021);
  SetHint(LoadResString(20000));
  SetHelpContext(423);
  Reload();
}

TgrAlp::~TgrAlp() {
  // The global is cleared only while it still points here, so a grid registered since then keeps
  // its place.
  if (grAlp == this) grAlp = nullptr;
}

void TgrAlp::Reload() {
  Flux.level = std::max(Flux.level, 1);
  // The selection must come first: the record, the caption and the zone ranges below all depend on
  // the stack it makes current.
  Flux.SelectColumnStackAtLevel(Flux.level, Flux.columnLine, true);
  const ColumnReinfRecord* r = CurrentColumnReinf();
  FillRows(Flux.columnBar, r ? r->runCount : 0, ColumnStackCaption(20007, 20008));
  SetColumnItems(ColSide, &sides_);
  SetColumnRange(ColFirst, 1, StackZones());
  SetColumnRange(ColLast, 1, StackZones());
}

void TgrAlp::GetCellValue(int column, int row, GridValue& value) {
  const ColumnBarRun* run = RunAt(row);
  if (!run) return;
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColCount: value = GridValue::Int(run->count); break;
    case ColDiameter: value = GridValue::Int(run->diameter); break;
    case ColSide:
      // A side outside 0 to 4 leaves the value untouched, since it has no label in the list.
      if (run->side >= 0 && run->side < 5) value = GridValue::Int(run->side);
      break;
    case ColFirst: value = GridValue::Int(run->firstZone); break;
    case ColLast: value = GridValue::Int(run->lastZone); break;
    case ColLength: value = GridValue::Int(run->length); break;
    default: break;
  }
}

int TgrAlp::SetCellValue(int column, int row, const GridValue& value) {
  ColumnBarRun* run = RunAt(row);
  if (!run) return 0;
  const int zones = StackZones();
  const int v = value.ToInt();
  bool changed = false;
  switch (column) {
    case ColCount: changed = StoreShortIfChanged(run->count, static_cast<int16_t>(std::clamp(v, 1, 127))) != 0; break;
    case ColDiameter:
      changed = StoreShortIfChanged(run->diameter, static_cast<int16_t>(std::clamp(v, 6, 32))) != 0;
      // Odd diameters drop to the even one below, so 17 becomes 16. Both clamp limits are even, so
      // the result stays within 6 to 32.
      if (run->diameter % 2 != 0) run->diameter = static_cast<int16_t>(run->diameter - 1);
      break;
    case ColSide:
      changed = StoreShortIfChanged(run->side, static_cast<int16_t>(std::clamp(v, 0, 4))) != 0;
      if (changed) TidyColumnBars(*CurrentColumnReinf(), false);
      break;
    case ColFirst:
      changed = StoreShortIfChanged(run->firstZone, static_cast<int16_t>(std::clamp(v, 1, zones))) != 0;
      // The other end follows so that firstZone never passes lastZone: with zones 2 to 3, a first
      // zone of 5 gives 5 to 5.
      if (changed && run->lastZone < run->firstZone) run->lastZone = run->firstZone;
      break;
    case ColLast:
      changed = StoreShortIfChanged(run->lastZone, static_cast<int16_t>(std::clamp(v, 1, zones))) != 0;
      if (changed && run->firstZone > run->lastZone) run->firstZone = run->lastZone;
      break;
    default: break;
  }
  if (changed) {
    ReportColumnBarsEdited();
  }
  return CheckRow(row);
}

void TgrAlp::RowSelected(int row) { Flux.SetCurrent(SelectionColumnBar, row + 1); }

bool TgrAlp::InsertItem(int position) {
  ColumnReinfRecord* r = CurrentColumnReinf();
  if (!r) return false;
  NormalizeColumnBar(*r, RunTemplate);
  // Set after the normalizing, so the new run starts without a side whatever the template held
  // before.
  RunTemplate.side = 5;
  if (!InsertColumnBarRecord(*r, position, &RunTemplate)) return false;
  TidyColumnBars(*r, false);
  GeoPil->layoutPending = 1;
  GeoPil->LayoutBars();
  // Flux counts bars from 1, so the run count is the number of the last row.
  Flux.columnBar = r->runCount;
  ReportColumnBarsEdited();
  return true;
}

bool TgrAlp::DeleteItem(int position) {
  ColumnReinfRecord* r = CurrentColumnReinf();
  // A refused removal (a run with bars, fewer than 3 runs) changed nothing
  // to report.
  if (!r || !RemoveColumnBar(*r, position, &RunTemplate)) return true;
  ReportColumnBarsEdited();
  return true;
}

int TgrAlp::NextItem() {
  if (GeoPil) GeoPil->SelectNextColumn();
  return 1;
}

int TgrAlp::PreviousItem() {
  if (GeoPil) GeoPil->SelectPreviousColumn();
  return 1;
}
