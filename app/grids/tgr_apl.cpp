// The bar groups of the footing under the current column line.
#include <algorithm>
#include <cstdio>

#include "app/grids/reinforcement_grids.h"
#include "design/footings/footing.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "platform/strings.h"

TgrApl* grApl = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},       // id
    {GridRangedInteger, 0, 30, 1, kStoredFootingBarsMax, 0, 0, GridAlignLeft},  // nt
    {GridRangedInteger, 0, 30, 6, 32, 0, 0, GridAlignRight},  // dt
    {GridList, 0, 70, 0, 0, 0, 0, GridAlignLeft},             // ts
};

enum BarColumn { ColId, ColCount, ColDiameter, ColKind, BarColumnCount };
static_assert(BarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The group a new row copies, and a deleted row leaves behind.
FootingBarRecord BarTemplate = {4, 12, 0, 0};

FootingBarRecord* BarAt(int row) {
  FootingReinfRecord* r = CurrentFootingReinf();
  if (!r || row < 0 || row >= r->barCount || !FootingBars(*r)) return nullptr;
  return &FootingBars(*r)[row];
}

}  // namespace

TgrApl::TgrApl() : TnsGrid(WindowName::grApl, 24) {
  for (int id = 20201; id <= 20204; ++id) kinds_.push_back(LoadResString(id));
  SetColumns(Columns, BarColumnCount, 20211, 20221);
  SetHint(LoadResString(20200));
  SetHelpContext(425);
  Reload();
}

TgrApl::~TgrApl() {
  // Closing the window re-checks the footing it showed, when the window
  // changed bars: a window closed untouched leaves the project as it was.
  if (changedBars_ && GeoPln && GeoPln->columnLine >= 0) {
    ReportFootingBarsEdited();
  }
  if (grApl == this) grApl = nullptr;
}

void TgrApl::Reload() {
  Flux.SelectFooting(Flux.columnLine);
  const FootingReinfRecord* r = CurrentFootingReinf();
  char text[16];
  std::snprintf(text, sizeof text, "%d", Flux.columnLine);
  FillRows(Flux.footingBar, r ? r->barCount : 0, LoadResString(20205) + text);
  SetColumnItems(ColKind, &kinds_);
}

void TgrApl::GetCellValue(int column, int row, GridValue& value) {
  const FootingBarRecord* bar = BarAt(row);
  if (!bar) return;
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColCount: value = GridValue::Int(bar->count); break;
    case ColDiameter: value = GridValue::Int(bar->diameter); break;
    case ColKind:
      if (bar->barKind >= 0 && bar->barKind < 4) value = GridValue::Int(bar->barKind);
      break;
    default: break;
  }
}

int TgrApl::SetCellValue(int column, int row, const GridValue& value) {
  FootingBarRecord* bar = BarAt(row);
  if (!bar) return 0;
  const int v = value.ToInt();
  bool changed = false;
  switch (column) {
    case ColCount:
      changed = StoreShortIfChanged(bar->count, static_cast<int16_t>(std::clamp<int>(v, 1, kStoredFootingBarsMax))) != 0;
      break;
    case ColDiameter:
      changed = StoreShortIfChanged(bar->diameter, static_cast<int16_t>(std::clamp(v, 6, 32))) != 0;
      break;
    case ColKind:
      // Picking a kind always counts as a change, the same one again too.
      bar->barKind = static_cast<int16_t>(std::clamp(v, 0, 3));
      changed = true;
      break;
    default: break;
  }
  if (changed) {
    changedBars_ = true;
    if (GeoPln) GeoPln->handEdited = 1;
    ReportFootingBarsEdited();
  }
  return CheckRow(row);
}

void TgrApl::RowSelected(int row) { Flux.SetCurrent(SelectionFootingBar, row + 1); }

bool TgrApl::InsertItem(int position) {
  FootingReinfRecord* r = CurrentFootingReinf();
  if (!r) return false;
  NormalizeFootingBar(*r, BarTemplate);
  const bool inserted = InsertFootingBarRecord(*r, position, &BarTemplate);
  if (!inserted) return false;
  changedBars_ = true;
  GeoPln->handEdited = 1;
  GeoPln->barsStale = 1;
  GeoPln->LayoutBars();
  // A new group is a change of the project like any other edit: reported
  // now, so that it can be saved without closing the window first.
  ReportFootingBarsEdited();
  return true;
}

bool TgrApl::DeleteItem(int position) {
  FootingReinfRecord* r = CurrentFootingReinf();
  if (r && RemoveFootingBar(*r, position, &BarTemplate)) {
    changedBars_ = true;
    ReportFootingBarsEdited();
  }
  return true;
}

int TgrApl::NextItem() {
  if (GeoPln) GeoPln->SelectNext();
  return 1;
}

int TgrApl::PreviousItem() {
  if (GeoPln) GeoPln->SelectPrevious();
  return 1;
}
