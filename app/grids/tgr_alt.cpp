// The longitudinal bars of the current beam line: one row per bar run of its
// frame at its level.
#include <algorithm>
#include <cstdio>

#include "app/grids/reinforcement_grids.h"
#include "design/beam_line_bars.h"
#include "design/beams/beam_line.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"

// Shows and edits the longitudinal bar runs of the current beam line, including the zones where a
// bar bends from one face to the other. Reload lets Flux pick a beam, then takes the rows, caption
// and zone ranges from it. A cell edit is clamped and stored through RunAt, then MakeConsistent
// fits the run's zones and bends to BeamLineGeometry before the change is reported. Cell edits,
// insertions and deletions also set changedBars_, which the destructor reads.
TgrAlt* grAlt = nullptr;

namespace {

// Entries stand in BarColumn order. The upper limit of 999 on the zone and bend columns gives way
// in Reload to the line's zone count; bends start at 0, which means no bend.
GridColumnDef Columns[] = {
    {GridInteger, 0, 25, 0, 0, 0, 1, GridAlignCentre},        // id
    {GridRangedInteger, 0, 22, 1, 127, 0, 0, GridAlignRight},  // nt
    {GridRangedInteger, 0, 22, 6, 32, 0, 0, GridAlignRight},   // dt
    {GridList, 0, 40, 0, 0, 0, 0, GridAlignLeft},              // quota
    {GridRangedInteger, 0, 22, 1, 999, 0, 0, GridAlignRight},  // zi
    {GridRangedInteger, 0, 22, 1, 999, 0, 0, GridAlignRight},  // zf
    {GridReal, 0, 36, 0, 999, 0, 1, GridAlignRight},           // lung
    {GridRangedInteger, 0, 22, 0, 999, 0, 0, GridAlignRight},  // si
    {GridRangedInteger, 0, 22, 0, 999, 0, 0, GridAlignRight},  // sf
};

enum BarColumn { ColId, ColCount, ColDiameter, ColFace, ColFirst, ColLast, ColLength, ColBend1, ColBend2, BarColumnCount };
static_assert(BarColumnCount == sizeof(Columns) / sizeof(Columns[0]), "one name per column");

// Returns null without a record, for a row outside its runs or without a run array; otherwise the
// stored run itself, open to editing in place.
BeamBarRun* RunAt(int row) {
  BeamReinfRecord* r = CurrentBeamReinf();
  if (!r || row < 0 || row >= r->runCount || !BeamRuns(*r)) return nullptr;
  return &BeamRuns(*r)[row];
}

// Never below 1, so the ranges and clamps that start at 1 stay valid without a beam line.
int LineZones() { return BeamLineGeometry ? std::max<int>(1, BeamLineGeometry->zoneCount) : 1; }

// Whether bars on `face` pass from zone i into zone i + 1 (0-based).
bool Passes(const cGeoTrv& g, int face, int i) {
  // Both sides of the boundary must allow it. Zone i + 1 is read too, so the caller must keep i
  // below zoneCount - 1.
  return g.zones[static_cast<size_t>(i)].faces[face].continuousAtEnd != 0 &&
         g.zones[static_cast<size_t>(i + 1)].faces[face].continuousAtStart != 0;
}

// The run made consistent with the beam line after an edit; zones 1-based.
void MakeConsistent(BeamBarRun& run, bool zonesEdited) {
  // Needs a current beam line. The order of the steps matters: the last zone is settled first,
  // because the bend limits below are measured from it.
  const cGeoTrv& g = *BeamLineGeometry;
  // Face 1 is left out of the walk; SetCellValue gives its runs no bends.
  if (zonesEdited && run.face != 1) {
    int face = run.face;
    for (int z = run.firstZone; z < run.lastZone; ++z) {
      // The walk follows the bar zone by zone, and a bend moves it between faces 0 and 2 before
      // the boundary is tested, so the crossing is judged on the new face. If a run over zones 1
      // to 6 cannot pass from 3 to 4, it ends at zone 3.
      if (z == run.firstBend || z == run.secondBend) face = face == 0 ? 2 : 0;
      if (z < 1 || z >= g.zoneCount || !Passes(g, face, z - 1)) {
        run.lastZone = static_cast<int16_t>(std::max<int>(z, run.firstZone));
        break;
      }
    }
  }
  // A single bend is kept in firstBend, so from here on a firstBend of 0 means the run has no
  // bends.
  if (run.firstBend == 0) {
    run.firstBend = run.secondBend;
    run.secondBend = 0;
  }
  // Bends need a run of at least three zones: 2 to 3 loses them, 2 to 4 keeps them. This also
  // keeps the limits of the clamp below in order.
  if (run.lastZone - 2 < run.firstZone) {
    run.firstBend = run.secondBend = 0;
    return;
  }
  if (run.firstBend == 0) return;
  // Leaves room for a second bend two zones further on. In a run over zones 2 to 8, a first bend
  // at 9 moves to 6.
  run.firstBend = static_cast<int16_t>(std::clamp<int>(run.firstBend, run.firstZone, run.lastZone - 2));
  if (run.secondBend > run.lastZone) run.secondBend = run.lastZone;
  // At least one whole zone must lie between the bends: in the run 2 to 8, bends at 4 and 5 become
  // 4 and 6.
  if (run.secondBend != 0 && run.secondBend < run.firstBend + 2)
    run.secondBend = static_cast<int16_t>(run.firstBend + 2 <= run.lastZone ? run.firstBend + 2 : 0);
  if (run.secondBend != 0) {
    // The stretch between the bends must hold the two bends' depths.
    const int after = run.firstBend, before = run.secondBend - 2;  // 0-based zones
    // The stretch excludes both bend zones. Bends at 4 and 8 give 0-based zones 4 to 6, which are
    // zones 5 to 7 counted from 1.
    const int between = before >= after ? g.ZonesLength(after, before) : 0;
    const int depths = g.spans[static_cast<size_t>(g.zones[static_cast<size_t>(after)].span)].depth +
                       g.spans[static_cast<size_t>(g.zones[static_cast<size_t>(before)].span)].depth;
    // When the stretch is shorter than the two span depths together, only the second bend goes;
    // the first stays.
    if (between < depths) run.secondBend = 0;
  }
}

}  // namespace

TgrAlt::TgrAlt() : TnsGrid(WindowName::grAlt, 56) {
  // Three labels in the order of face values 0, 1 and 2.
  for (int id = 20102; id <= 20104; ++id) faces_.push_back(LoadResString(id));
  SetColumns(Columns, BarColumnCount, 20111, 20121);
  SetHint(LoadResString(20100));
  SetHelpContext(421);
  Reload();
}

TgrAlt::~TgrAlt() {
  // Closing the window re-checks the beam line it showed, when the window
  // changed bars: a window closed untouched leaves the project as it was.
  if (changedBars_ && BeamLineGeometry && BeamLineGeometry->frame >= 0) {
    ReportBeamBarsEdited();
  }
  if (grAlt == this) grAlt = nullptr;
}

void TgrAlt::Reload() {
  // Comes before any read below, since it decides which beam line and record are current.
  Flux.SelectCurrentOrFirstBeamWithBars(true);
  const BeamReinfRecord* r = CurrentBeamReinf();
  std::string caption = LoadResString(20101);
  const cGeoTrv* g = BeamLineGeometry;
  // The spans are read only from a built line that has some. Frame and column lines are 0-based
  // and shown plus one; the level is shown as stored.
  if (g && g->built && g->frame >= 0 && g->spanCount > 0) {
    char text[64];
    std::snprintf(text, sizeof text, " %d [%d-%d] liv. %d", g->frame + 1, g->spans.front().startColumnLine + 1,
                  g->spans[static_cast<size_t>(g->spanCount - 1)].endColumnLine + 1, g->level);
    caption += text;
  }
  FillRows(Flux.beamBar, r ? r->runCount : 0, caption);
  SetColumnItems(ColFace, &faces_);
  SetColumnRange(ColFirst, 1, LineZones());
  SetColumnRange(ColLast, 1, LineZones());
  SetColumnRange(ColBend1, 0, LineZones());
  SetColumnRange(ColBend2, 0, LineZones());
}

void TgrAlt::GetCellValue(int column, int row, GridValue& value) {
  const BeamBarRun* run = RunAt(row);
  if (!run) return;
  switch (column) {
    case ColId: value = GridValue::Int(row + 1); break;
    case ColCount: value = GridValue::Int(run->count); break;
    case ColDiameter: value = GridValue::Int(run->diameter); break;
    case ColFace:
      // A face outside 0 to 2 has no label, so the cell's value is left alone.
      if (run->face >= 0 && run->face < 3) value = GridValue::Int(run->face);
      break;
    case ColFirst: value = GridValue::Int(run->firstZone); break;
    case ColLast: value = GridValue::Int(run->lastZone); break;
    // The length is asked of the beam line at each read, not taken from a field of the run.
    case ColLength: value = GridValue::Number(BeamLineGeometry->BarGroupLength(*run)); break;
    case ColBend1: value = GridValue::Int(run->firstBend); break;
    case ColBend2: value = GridValue::Int(run->secondBend); break;
    default: break;
  }
}

int TgrAlt::SetCellValue(int column, int row, const GridValue& value) {
  BeamBarRun* run = RunAt(row);
  if (!run) return 0;
  const int zones = LineZones();
  const int v = value.ToInt();
  bool changed = false;
  switch (column) {
    case ColCount: changed = StoreShortIfChanged(run->count, static_cast<int16_t>(std::clamp(v, 1, 127))) != 0; break;
    case ColDiameter: {
      int d = std::clamp(v, 6, 32);
      // Rounded down before the comparison, so typing 17 over a stored 16 counts as no change and
      // reports nothing.
      if (d % 2 != 0) --d;
      changed = StoreShortIfChanged(run->diameter, static_cast<int16_t>(d)) != 0;
      break;
    }
    case ColFace:
      changed = StoreShortIfChanged(run->face, static_cast<int16_t>(std::clamp(v, 0, 2))) != 0;
      // A run on face 1 has no bends: moving it there clears them, and the bend columns below
      // store 0 for it.
      if (run->face == 1) run->firstBend = run->secondBend = 0;
      break;
    case ColFirst:
      changed = StoreShortIfChanged(run->firstZone, static_cast<int16_t>(std::clamp(v, 1, zones))) != 0;
      // Keeps the zones in order by moving the other end along: with zones 2 to 4, a first zone of
      // 6 gives 6 to 6.
      if (run->lastZone < run->firstZone) run->lastZone = run->firstZone;
      break;
    case ColLast:
      changed = StoreShortIfChanged(run->lastZone, static_cast<int16_t>(std::clamp(v, 1, zones))) != 0;
      if (run->firstZone > run->lastZone) run->firstZone = run->lastZone;
      break;
    case ColBend1:
    case ColBend2: {
      int16_t& bend = column == ColBend1 ? run->firstBend : run->secondBend;
      changed = StoreShortIfChanged(bend, static_cast<int16_t>(run->face == 1 ? 0 : std::clamp(v, 0, zones))) != 0;
      break;
    }
    default: break;
  }
  if (changed) {
    changedBars_ = true;
    // Runs before the report, so whoever is told finds the run already consistent. Only a zone
    // edit lets it shorten the run.
    MakeConsistent(*run, column == ColFirst || column == ColLast);
    ReportBeamBarsEdited();
  }
  return CheckRow(row);
}

void TgrAlt::RowSelected(int row) { Flux.SetCurrent(SelectionBeamBar, row + 1); }

bool TgrAlt::InsertItem(int position) {
  BeamReinfRecord* r = CurrentBeamReinf();
  if (!r) return false;
  NormalizeBeamBar(*r, BeamBarTemplate);
  if (!InsertBeamBarRecord(*r, position, &BeamBarTemplate)) return false;
  changedBars_ = true;
  // The flag is set before LayoutBars so that the layout takes in the new run, and the report
  // follows once that is done.
  BeamLineGeometry->barsPending = 1;
  BeamLineGeometry->LayoutBars();
  ReportBeamBarsEdited();
  return true;
}

// Returns true whether or not a run was removed; only a real removal sets changedBars_ and
// reports.
bool TgrAlt::DeleteItem(int position) {
  BeamReinfRecord* r = CurrentBeamReinf();
  // A refused removal (fewer than 3 runs) changed nothing to report.
  if (!r || !RemoveBeamBar(*r, position, &BeamBarTemplate)) return true;
  changedBars_ = true;
  ReportBeamBarsEdited();
  return true;
}

int TgrAlt::NextItem() {
  if (BeamLineGeometry) BeamLineGeometry->SelectNextFrame();
  return 1;
}

int TgrAlt::PreviousItem() {
  if (BeamLineGeometry) BeamLineGeometry->SelectPreviousFrame();
  return 1;
}
