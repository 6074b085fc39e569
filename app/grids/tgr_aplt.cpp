// The meshes and the stitching bars of the raft of the current slab zone: the
// two meshes, then one row per strip along a beam whose stitching bars are
// listed.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/grids/reinforcement_grids.h"
#include "design/rafts/raft_geometry.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"

TgrAplt* grAplt = nullptr;

namespace {

GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},       // id
    {GridText, 0, 170, 0, 0, 0, 1, GridAlignLeft},            // tipo
    {GridRangedInteger, 0, 30, 6, 36, 0, 0, GridAlignRight},  // df
    {GridText, 0, 30, 5, 50, 0, 0, GridAlignRight},           // pf, cm: read with its tenths
    {GridRangedInteger, 0, 30, 0, 0, 0, 1, GridAlignRight},   // lf
};

enum BarColumn { ColId, ColType, ColDiameter, ColPitch, ColLength, BarColumnCount };
static_assert(BarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// The raft whose part is current, null when none is.
cGeoPlt* CurrentRaft() {
  cGeoPlt* raft = RaftGeometry;
  return raft && raft->valid && raft->parts[0] ? raft : nullptr;
}

int ListedRows(const cGeoPlt& raft) {
  const RaftReinfRecord* r = cGeoPlt::ReinfOf(raft.slabZone);
  if (!r || r->barCount <= 0) return 0;
  return std::min<int>(2, r->barCount) + static_cast<int>(raft.ListedStitchStrips().size());
}

// The record of row `row` (0-based), null when there is none.
RaftBarRecord* RecordAt(int row) {
  cGeoPlt* raft = CurrentRaft();
  if (!raft || row < 0) return nullptr;
  RaftReinfRecord* r = cGeoPlt::ReinfOf(raft->slabZone);
  if (!r || !RaftBars(*r)) return nullptr;
  if (row < 2) return row < r->barCount ? &RaftBars(*r)[row] : nullptr;
  const std::vector<int> strips = raft->ListedStitchStrips();
  return static_cast<size_t>(row - 2) < strips.size() ? raft->StitchRecord(strips[static_cast<size_t>(row - 2)]) : nullptr;
}

// The 1-based row of the current raft bar code.
int RowOfCode(int code) {
  cGeoPlt* raft = CurrentRaft();
  if (!raft || code <= 4) return code;
  const int strip = (code - 2) / 2;
  int row = 2;
  for (int s : raft->ListedStitchStrips())
    if (s <= strip) ++row;
  return row;
}

}  // namespace

TgrAplt::TgrAplt() : TnsGrid(WindowName::grAplt, 24) {
  for (int i = 0; i < 3; ++i) typeNames_[i] = LoadResString(9082 + i);
  Flux.SelectRaft(Flux.slabZone);
  SetColumns(Columns, BarColumnCount, 20311, 20321);
  SetHint(LoadResString(20300));
  SetHelpContext(440);
  Reload();
}

TgrAplt::~TgrAplt() {
  if (grAplt == this) grAplt = nullptr;
}

void TgrAplt::Reload() {
  const int row = RowOfCode(Flux.raftBar);
  char text[16];
  std::snprintf(text, sizeof text, "%d", Flux.slabZone);
  Flux.SelectRaft(Flux.slabZone);
  const cGeoPlt* raft = CurrentRaft();
  FillRows(row, raft ? std::max(1, ListedRows(*raft)) : 1, LoadResString(20301) + text);
}

void TgrAplt::GetCellValue(int column, int row, GridValue& value) {
  if (!CurrentRaft()) return;  // every cell grey while no raft part is current
  const RaftBarRecord* bar = RecordAt(row);
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); return;
    case ColType: value = GridValue::Str(typeNames_[std::min(row, 2)]); return;
    default: break;
  }
  if (!bar) return;
  switch (column) {
    case ColDiameter: value = GridValue::Int(bar->diameter); break;
    case ColPitch: value = GridValue::Int(bar->spacing / 10); break;
    case ColLength: value = GridValue::Int(bar->length / 10); break;
    default: break;
  }
}

int TgrAplt::SetCellValue(int column, int row, const GridValue& value) {
  RaftBarRecord* bar = RecordAt(row);
  if (!bar) return 0;
  bool changed = false;
  switch (column) {
    case ColDiameter:
      changed = StoreShortIfChanged(bar->diameter, static_cast<int16_t>(std::clamp(value.ToInt(), 6, 36))) != 0;
      break;
    case ColPitch: {
      // Centimetres with their tenths, 5 .. 50, stored in mm; text that is
      // no number changes nothing.
      int16_t mm = bar->spacing;
      if (!ParseTenthsShortField(mm, value.ToText(), 5, 50)) break;
      changed = StoreShortIfChanged(bar->spacing, mm) != 0;
      bar->barsPerMetre = static_cast<int16_t>(bar->spacing > 0 ? 1000 / bar->spacing : 0);
      break;
    }
    default: break;
  }
  if (changed) {
    ReportRaftBarsEdited();
  }
  return CheckRow(row);
}

void TgrAplt::RowSelected(int row) {
  cGeoPlt* raft = CurrentRaft();
  if (row < 2 || !raft) {
    Flux.SetCurrent(SelectionRaftBar, row + 1);
    return;
  }
  const std::vector<int> strips = raft->ListedStitchStrips();
  if (static_cast<size_t>(row - 2) < strips.size()) Flux.SetCurrent(SelectionRaftBar, 2 * strips[static_cast<size_t>(row - 2)] + 2);
}

// The rows follow the raft's strips: the reload shows them again.
bool TgrAplt::InsertItem(int) { return true; }

bool TgrAplt::DeleteItem(int) {
  const int row = RowOfCode(Flux.raftBar);
  if (row <= 2) return false;  // the meshes stay
  RaftBarRecord* bar = RecordAt(row - 1);
  if (!bar) return false;
  // A spacing of 0 has no bars per metre: the checks no longer count them.
  bar->spacing = 0;
  bar->barsPerMetre = 0;
  ReportRaftBarsEdited();
  return true;
}

int TgrAplt::NextItem() {
  if (RaftGeometry) {
    RaftGeometry->SelectNext();
    if (RaftGeometry->slabZone >= 0) Flux.slabZone = RaftGeometry->slabZone + 1;
  }
  return 1;
}

int TgrAplt::PreviousItem() {
  if (RaftGeometry) {
    RaftGeometry->SelectPrevious();
    if (RaftGeometry->slabZone >= 0) Flux.slabZone = RaftGeometry->slabZone + 1;
  }
  return 1;
}
