// The stirrups of the current beam line: one row per zone, three per span.
#include <algorithm>
#include <cstdio>

#include "app/grids/reinforcement_grids.h"
#include "design/beam_line_bars.h"
#include "design/beams/beam_line.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"

// Shows and edits the stirrups of the current beam line, three consecutive rows for each span.
// Rows are counted from the line's geometry and values come from the beam's stirrup array, so both
// must cover a row before it can be edited. A new pitch goes on to SetSpanStirrupZones, and in a
// span flagged for a single setting any edit is copied to its other two zones. The edit is then
// reported and the span's rows are redrawn.
TgrAtt* grAtt = nullptr;

namespace {

// Entries stand in StirrupColumn order. Pitch and length are shown at a tenth of their stored
// values, so the pitch range of 1 to 127 applies to the shown number.
GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},        // trv
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignLeft},              // zona
    {GridRangedInteger, 0, 22, 2, 127, 0, 0, GridAlignRight},  // nb
    {GridRangedInteger, 0, 22, 6, 24, 0, 0, GridAlignRight},   // ds
    {GridRangedInteger, 0, 22, 1, 127, 0, 0, GridAlignRight},  // ps
    {GridRangedInteger, 0, 36, 0, 0, 0, 1, GridAlignRight},    // luce
};

enum StirrupColumn { ColSpan, ColZone, ColLegs, ColDiameter, ColPitch, ColLength, StirrupColumnCount };
static_assert(StirrupColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// A line that is not built counts as having no zones, which leaves the grid empty.
int LineZoneCount() { return BeamLineGeometry && BeamLineGeometry->built ? BeamLineGeometry->zoneCount : 0; }

// The stirrup zone of row `row`; null while the line has no stirrup array.
BeamStirrupZone* ZoneAt(int row) {
  // The row is checked against the record and the built line, so a non-null result also makes the
  // row a valid index into the line's zones.
  BeamReinfRecord* r = CurrentBeamReinf();
  if (!r || row < 0 || row >= r->zoneCount || row >= LineZoneCount() || !BeamStirrups(*r)) return nullptr;
  return &BeamStirrups(*r)[row];
}

}  // namespace

TgrAtt::TgrAtt() : TnsGrid(WindowName::grAtt, 48) {
  for (int i = 0; i < 3; ++i) zoneNames_[i] = LoadResString(20501 + i);
  SetColumns(Columns, StirrupColumnCount, 20511, 20521);
  SetHint(LoadResString(20500));
  SetHelpContext(422);
  Reload();
}

TgrAtt::~TgrAtt() {
  if (grAtt == this) grAtt = nullptr;
}

void TgrAtt::Reload() {
  // The current zone is saved across the beam selection and put back, so a reload keeps its row
  // even if selecting moves it.
  const int zone = Flux.beamLineZone;
  Flux.SelectCurrentOrFirstBeamWithBars(true);
  Flux.beamLineZone = zone;
  std::string caption = LoadResString(20504);
  if (const cGeoTrv* g = BeamLineGeometry; g && g->built) {
    char text[48];
    std::snprintf(text, sizeof text, " %d liv %d", g->frame + 1, g->level);
    caption += text;
  }
  FillRows(Flux.beamLineZone, LineZoneCount(), caption);
}

void TgrAtt::GetCellValue(int column, int row, GridValue& value) {
  if (row < 0 || row >= LineZoneCount()) return;
  switch (column) {
    // Three rows per span: row 7 is span 3 with the second zone name.
    case ColSpan: value = GridValue::Int(row / 3 + 1); return;
    case ColZone: value = GridValue::Str(zoneNames_[row % 3]); return;
    default: break;
  }
  const BeamStirrupZone* z = ZoneAt(row);
  if (!z) return;
  switch (column) {
    case ColLegs: value = GridValue::Int(z->legs); break;
    case ColDiameter: value = GridValue::Int(z->diameter); break;
    case ColPitch: value = GridValue::Int(z->spacing / 10); break;
    case ColLength: value = GridValue::Int(z->length / 10); break;
    default: break;
  }
}

int TgrAtt::SetCellValue(int column, int row, const GridValue& value) {
  BeamStirrupZone* z = ZoneAt(row);
  if (!z) return 0;
  const int v = value.ToInt();
  bool changed = false;
  switch (column) {
    case ColLegs: changed = StoreShortIfChanged(z->legs, static_cast<int16_t>(std::clamp(v, 2, 127))) != 0; break;
    case ColDiameter: {
      int d = std::clamp(v, 6, 24);
      // Rounded down before storing, so 13 typed over 12 is no change.
      if (d % 2 != 0) --d;
      changed = StoreShortIfChanged(z->diameter, static_cast<int16_t>(d)) != 0;
      break;
    }
    case ColPitch:
      // Clamped as shown and then scaled: 15 is stored as 150.
      changed = StoreShortIfChanged(z->spacing, static_cast<int16_t>(std::clamp(v, 1, 127) * 10)) != 0;
      // The span index is 0-based, so rows 6 to 8 all pass 2.
      if (changed) SetSpanStirrupZones(row / 3);
      break;
    default: break;
  }
  if (!changed) return CheckRow(row);
  // A span whose three zones carry one stirrup setting keeps it.
  if (BeamLineGeometry->zones[static_cast<size_t>(row)].flags & 1) {
    // First row of the span: an edit on row 7 starts at 6 and copies to 6 and 8. Lengths are not
    // copied, so each zone keeps its own.
    const int first = row - row % 3;
    for (int k = first; k < first + 3; ++k) {
      BeamStirrupZone* other = ZoneAt(k);
      if (!other || other == z) continue;
      other->legs = z->legs;
      other->diameter = z->diameter;
      other->spacing = z->spacing;
    }
    // Called again because the neighbours have only now received the new pitch.
    if (column == ColPitch) SetSpanStirrupZones(row / 3);
  }
  ReportBeamBarsEdited();
  // The edit may have changed the other rows of the span too, so all of them are redrawn, stopping
  // at the grid's last row.
  for (int k = row - row % 3; k < row - row % 3 + 3 && k < RowCount(); ++k) RefreshRow(k);
  return CheckRow(row);
}

void TgrAtt::RowSelected(int row) { Flux.SetCurrent(SelectionBeamLineZone, row + 1); }

int TgrAtt::NextItem() {
  if (BeamLineGeometry) BeamLineGeometry->SelectNextFrame();
  return 1;
}

int TgrAtt::PreviousItem() {
  if (BeamLineGeometry) BeamLineGeometry->SelectPreviousFrame();
  return 1;
}
