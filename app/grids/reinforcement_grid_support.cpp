// What the reinforcement grids share: the records of the current members,
// their re-check after an edit, and the grids' entries in the window factory.
#include "app/grids/grid_registration.h"
#include "app/grids/reinforcement_grids.h"
#include "app/grids/result_grid_helpers.h"
#include "design/beam_line_bars.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_tables.h"

// The stack's record is found by column line alone, so one record serves all its levels. The
// pointer leads into the table itself, so a write through it changes the stored bars.
ColumnReinfRecord* CurrentColumnReinf() {
  const cGeoPil* g = GeoPil;
  if (!g || !g->isValid || g->columnLine < 0 || g->columnLine >= ColumnReinfTable.Count()) return nullptr;
  return &ColumnReinfTable[g->columnLine];
}

// Beam records are addressed by level and frame, and both must be inside the table before At is
// called.
BeamReinfRecord* CurrentBeamReinf() {
  const cGeoTrv* g = BeamLineGeometry;
  if (!g || !g->built || g->level < 0 || g->frame < 0) return nullptr;
  if (g->level >= BeamReinfTable.Levels() || g->frame >= BeamReinfTable.Frames()) return nullptr;
  return &BeamReinfTable.At(g->level, g->frame);
}

FootingReinfRecord* CurrentFootingReinf() {
  const cGeoPln* g = GeoPln;
  if (!g || !g->valid || g->columnLine < 0 || g->columnLine >= FootingReinfTable.Count()) return nullptr;
  return &FootingReinfTable[g->columnLine];
}

void RecheckCurrentColumnStack() {
  // A non-null record also proves that GeoPil is set and valid, which is why the lines below use
  // it without a test of their own.
  if (!Analysed() || !CurrentColumnReinf()) return;
  GeoPil->layoutPending = 1;
  // The layout comes before the check, so that the check works on the bars as they now stand in
  // the table.
  GeoPil->LayoutBars();
  GeoPil->CheckReinforcement();
}

void RecheckCurrentFooting() {
  if (!Analysed() || !CurrentFootingReinf()) return;
  GeoPln->barsStale = 1;
  GeoPln->LayoutBars();
  GeoPln->CheckReinforcement();
}

void RecheckCurrentRaft() {
  cGeoPlt* raft = RaftGeometry;
  // A raft needs at least its first part and a record with one or more bars; otherwise it returns
  // before anything is marked stale.
  if (!Analysed() || !raft || !raft->valid || !raft->parts[0]) return;
  const RaftReinfRecord* record = cGeoPlt::ReinfOf(raft->slabZone);
  if (!record || record->barCount <= 0) return;
  raft->barsStale = 1;
  raft->LayoutBars();
  CheckRaftReinforcement(*raft);
}

namespace {

// An edit of a grid: reported, the member checked again at once, then what
// read a dropped shakedown checked again.
template <class Recheck>
void ReportEdited(BarsOf member, Recheck recheck) {
  // Built before the notification, because reporting the edit is what drops the shakedowns, and
  // finished after the member's own re-check. Moving either call would change what Finish has to
  // go by.
  BarsChange change(member);
  NotifyBarsEdited(member);
  recheck();
  change.Finish();
}

}  // namespace

// The re-check looks up the current stack itself, so call this while the edited stack is still the
// current one.
void ReportColumnBarsEdited() { ReportEdited(BarsOf::ColumnStack, RecheckCurrentColumnStack); }

void ReportFootingBarsEdited() { ReportEdited(BarsOf::Footing, RecheckCurrentFooting); }

void ReportRaftBarsEdited() { ReportEdited(BarsOf::Raft, RecheckCurrentRaft); }

void RegisterReinforcementGrids() {
  RegisterWindowClass(WindowName::grAlp, GridWindowEntry(grAlp));
  RegisterWindowClass(WindowName::grAlt, GridWindowEntry(grAlt));
  RegisterWindowClass(WindowName::grAtp, GridWindowEntry(grAtp));
  RegisterWindowClass(WindowName::grAtt, GridWindowEntry(grAtt));
  RegisterWindowClass(WindowName::grApl, GridWindowEntry(grApl));
  RegisterWindowClass(WindowName::grAplt, GridWindowEntry(grAplt));
}
