// The check summary: the smallest safety factor of six kinds of check at the
// nine limit states; and the result grids in the window factory.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/grids/grid_registration.h"
#include "app/grids/result_grid_helpers.h"
#include "app/grids/result_grids.h"
#include "model/hub/window_names.h"
#include "platform/strings.h"

TgrQve* grQve = nullptr;

namespace {

GridColumnDef SummaryColumns[] = {
    {GridText, 0, 120, 0, 0, 0, 1, GridAlignLeft},  // Verifiche per stati limite
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // QP
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // FR
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // RA
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // UL
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // SU
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // SD
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // SO
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // GR
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignCentre}, // TA
};

enum { kSummaryRows = 6 };
// The kind of check of each row: the cracking row and the strength row read
// the table's kinds 2 and 1.
const int kRowKind[kSummaryRows] = {CheckStress, CheckCrack, CheckStrength, CheckInterstoreyDrift,
                                    CheckAbsoluteDrift, CheckSoilPressure};

// The flag of a cell, at most 1: -1 not checked, 0 passed, anything else failed.
int SummaryFlag(int column, int row) {
  return std::min<int>(CheckSummaryTable.failures[kRowKind[row]][column - 1], 1);
}

}  // namespace

TgrQve::TgrQve() : TnsGrid(WindowName::grQve, 1) {
  SetColumns(SummaryColumns, 10, 22211, 22221);
  SetHint(LoadResString(22200));
  Reload();
}

TgrQve::~TgrQve() {
  if (grQve == this) grQve = nullptr;
}

void TgrQve::Reload() {
  const int code = std::max(0, std::min<int>(ProjectParameters.designCode, 2));
  FillRows(1, kSummaryRows, LoadResString(22201 + code));
}

void TgrQve::GetCellValue(int column, int row, GridValue& value) {
  if (row < 0 || row >= kSummaryRows || column < 0 || column > kLimitStateCount) return;
  if (column == 0) {
    value = GridValue::Str(LoadResString(22231 + row));
    return;
  }
  if (SummaryFlag(column, row) == -1) {
    value = GridValue::Str("---");
    return;
  }
  // A check that is on but found nothing to check keeps the no-value
  // placeholder of the summary: no factor to show.
  const double ratio = CheckSummaryTable.minRatio[kRowKind[row]][column - 1];
  if (ratio == kCheckSummaryNoRatio) return;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", ratio);
  value = GridValue::Str(text);
}

GridTextStyle TgrQve::CellTextStyle(int column, int row) {
  if (row < 0 || row >= kSummaryRows || column < 1 || column > kLimitStateCount) return TextNormal;
  const int f = SummaryFlag(column, row);
  return (f == -1 || f == 0) ? TextNormal : TextBoldRed;
}

// ---- the window factory ---------------------------------------------------------------

void RegisterResultGrids() {
  RegisterWindowClass(WindowName::grDin, GridWindowEntry(grDin));
  RegisterWindowClass(WindowName::grSta, GridWindowEntry(grSta));
  RegisterWindowClass(WindowName::grPia, GridWindowEntry(grPia));
  RegisterWindowClass(WindowName::grMecc, GridWindowEntry(grMecc));
  RegisterWindowClass(WindowName::grStrv, GridWindowEntry(grStrv));
  RegisterWindowClass(WindowName::grSpil, GridWindowEntry(grSpil));
  RegisterWindowClass(WindowName::grSpan, GridWindowEntry(grSpan));
  RegisterWindowClass(WindowName::grSplt, GridWindowEntry(grSplt));
  RegisterWindowClass(WindowName::grScf, GridWindowEntry(grScf));
  RegisterWindowClass(WindowName::grSca, GridWindowEntry(grSca));
  RegisterWindowClass(WindowName::grTer, GridWindowEntry(grTer));
  RegisterWindowClass(WindowName::grVsco, GridWindowEntry(grVsco));
  RegisterWindowClass(WindowName::grVspt, GridWindowEntry(grVspt));
  RegisterWindowClass(WindowName::grQve, GridWindowEntry(grQve));
}
