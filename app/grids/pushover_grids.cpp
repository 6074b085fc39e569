#include "app/grids/pushover_grids.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/grids/grid_registration.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "platform/strings.h"

TgrRks* grRks = nullptr;
TgrPsh* grPsh = nullptr;
TgrEqp* grEqp = nullptr;

namespace {

// The designer's Tag of the three forms: previous and next.
constexpr int kPushoverGridTag = 16;
constexpr int kPushoverGridHelp = 781;
constexpr int kPushoverStateNames = 9074;  // "SLO", "SLD", "SLV", "SLC"

// ---- the runs of the current page ---------------------------------------------------------

int CurvePageSize() { return std::max(0, cFlux::CurvesPerPage()); }
int CurvePageFirstRun() { return CurvePageSize() * (std::max(Flux.curvePage, 1) - 1); }

// Runs of the current page that have a record.
int CurvePageRuns() {
  const int records = static_cast<int>(PushoverResults().size());
  return std::clamp(records - CurvePageFirstRun(), 0, CurvePageSize());
}

// The record of the page's run `run` (0-based), null when there is none.
const PushoverRecordImage* CurvePageRun(int run) {
  if (run < 0 || run >= CurvePageRuns()) return nullptr;
  return &PushoverResults()[static_cast<size_t>(CurvePageFirstRun() + run)].image;
}

// What the evaluation wrote is there.
bool PushoverRunsEvaluated() { return ProjectStateFlags.flag[FlagPushoverCurves] != 0; }

// "90° C" for a constant, "90° L" for a linear load distribution.
std::string PushoverRunName(const PushoverRecordImage& r) {
  return std::to_string(r.direction) + (r.distribution != 0 ? "\xB0 L" : "\xB0 C");
}

// "<title> - ecc = <e> cm" with the eccentricity of the page's first run.
std::string CurvePageCaption(int titleId) {
  const PushoverRecordImage* first = CurvePageRun(0);
  return LoadResString(titleId) + " - ecc = " + std::to_string(first ? first->eccentricity : 0) + " cm";
}

// A real cell, not applicable when it is not finite.
void PushoverReal(GridValue& value, double v) {
  if (std::isfinite(v)) value = GridValue::Number(v);
}

// "non valutata".
enum { kRunNotEvaluatedText = 29716 };

// The notes under a table of runs on one line, "; " between them.
std::string JoinedNotes(const std::vector<std::string>& notes) {
  std::string joined;
  for (const std::string& note : notes) joined += (joined.empty() ? "" : "; ") + note;
  return joined;
}

int StepCurvePage(int direction) {
  Flux.SetCurrent(SelectionCurvePage, Flux.curvePage + direction);
  return 1;
}

// ---- columns --------------------------------------------------------------------------------

GridColumnDef PushoverRunColumns[11] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},        // id
    {GridText, 0, 36, 0, 0, 0, 1, GridAlignRight},            // dir
    {GridReal, 0, 38, 0, 0, 1, 1, GridAlignRight},            // mta
    {GridReal, 0, 34, 0, 0, 2, 1, GridAlignRight},            // heq
    {GridRangedInteger, 0, 28, 0, 0, 0, 1, GridAlignRight},   // trv
    {GridRangedInteger, 0, 36, 0, 0, 0, 1, GridAlignRight},   // pil
    {GridReal, 0, 36, 0, 0, 2, 1, GridAlignRight},            // ae
    {GridReal, 0, 36, 0, 0, 2, 1, GridAlignRight},            // au
    {GridReal, 0, 36, 0, 0, 2, 1, GridAlignRight},            // au/ae
    {GridReal, 0, 36, 0, 0, 2, 1, GridAlignRight},            // q_r
    {GridReal, 0, 36, 0, 0, 2, 1, GridAlignRight},            // pga_r
};

GridColumnDef PushoverCheckColumns[10] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignCentre},  // id
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignRight},      // dir
    {GridText, 0, 40, 0, 0, 0, 1, GridAlignRight},      // S.L.
    {GridReal, 0, 32, 0, 0, 2, 1, GridAlignRight},      // Te
    {GridReal, 0, 32, 0, 0, 2, 1, GridAlignRight},      // ay
    {GridReal, 0, 32, 0, 0, 1, 1, GridAlignRight},      // Ud
    {GridReal, 0, 32, 0, 0, 1, 1, GridAlignRight},      // Uc
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},      // Pgad
    {GridReal, 0, 42, 0, 0, 3, 1, GridAlignRight},      // Pgac
    {GridReal, 0, 32, 0, 0, 2, 1, GridAlignRight},      // q_ef
};

GridColumnDef PushoverPointColumns[6] = {
    {GridInteger, 0, 26, 0, 0, 0, 1, GridAlignRight},  // p
    {GridReal, 0, 50, 0, 0, 3, 1, GridAlignRight},     // ac
    {GridReal, 0, 50, 0, 0, 3, 1, GridAlignRight},     // u
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},     // cd
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},     // cy
    {GridReal, 0, 40, 0, 0, 2, 1, GridAlignRight},     // cu
};

// The point values the columns of the points grid show, in their order.
const int kPushoverPointColumnValues[5] = {PointLoadFactor, PointDisplacement, PointDriftRatioSld, PointYieldRatio,
                             PointUltimateRatio};

// The record of the current curve (over all pages), null when there is none.
const PushoverRecordImage* CurrentCurveRecord() {
  const int i = Flux.CurrentCurveIndex();
  if (i < 0 || i >= static_cast<int>(PushoverResults().size())) return nullptr;
  return &PushoverResults()[static_cast<size_t>(i)].image;
}

// Whether any span of any level asks for the sliding check (the drift of
// the "cd" column of the curve points).
bool AnySpanWithSlidingCheck() {
  for (int level = 0; level < LevelSpanTable.Levels(); ++level)
    for (int span = 0; span < LevelSpanTable.RowCapacity(); ++span) {
      const SpanRecord& r = LevelSpanTable.At(level, span);
      if (r.vs != 0 && r.sezione != 0) return true;
    }
  return false;
}

// "cd nullo: nessuna campata con verifica a scorrimento assegnata".
enum { kNoSlidingCheckText = 29243 };
// "Nessun punto registrato": a run stopped at its first point.
enum { kNoCurvePointsText = 29713 };

int CurvePointCount(const PushoverRecordImage* r) { return r ? std::clamp<int>(r->pointCount, 0, kPushoverCurvePoints) : 0; }

}  // namespace

// ==== TgrRks: the runs of the page ================================================================

TgrRks::TgrRks() : TnsGrid(WindowName::grRks, kPushoverGridTag) {
  SetColumns(PushoverRunColumns, 11, 22311, 22331);
  SetHint(LoadResString(22300));
  SetHelpContext(kPushoverGridHelp);
  Reload();
}

TgrRks::~TgrRks() {
  if (grRks == this) grRks = nullptr;
}

void TgrRks::Reload() { FillRows(Flux.curve, CurvePageRuns(), CurvePageCaption(22301)); }

void TgrRks::GetCellValue(int column, int row, GridValue& value) {
  const PushoverRecordImage* r = CurvePageRun(row);
  if (!r) return;
  const PushoverEvaluation& e = r->evaluation;
  const double ae = e.firstYieldLoad, au = e.limitStates[SeismicSLC].limitLoadFactor;
  switch (column) {
    case 0: value = GridValue::Int(row + 1); return;
    case 1: value = GridValue::Str(PushoverRunName(*r)); return;
    case 2: PushoverReal(value, r->totalWeight * 0.001); return;
    case 3: PushoverReal(value, r->resultantHeight * 0.01); return;
    case 4: value = GridValue::Int(r->activeBeamHinges); return;
    case 5: value = GridValue::Int(r->activeColumnHinges); return;
    default: break;
  }
  // A run not evaluated has no values here: its zero block is no result.
  if (!PushoverRunsEvaluated() || !PushoverRunEvaluated(*r)) return;
  switch (column) {
    case 6: PushoverReal(value, ae); break;
    case 7: PushoverReal(value, au); break;
    case 8:
      if (ae > 0.0) PushoverReal(value, au / ae);
      break;
    case 9: PushoverReal(value, e.overstrengthBehaviourFactor); break;
    case 10: PushoverReal(value, e.slcYieldAg); break;
    default: break;
  }
}

// A run at the step limit or stopped before its end: its id and direction
// in red, and the note under the table names it.
GridTextStyle TgrRks::CellTextStyle(int column, int row) {
  const PushoverRecordImage* r = CurvePageRun(row);
  if (!r || column > 1) return TextNormal;
  return r->endState == EndStepLimit || r->endState == EndRunFailed ? TextRed : TextNormal;
}

std::string TgrRks::Note() {
  return JoinedNotes(
      PushoverRunEndNotes(static_cast<size_t>(CurvePageFirstRun()), static_cast<size_t>(CurvePageRuns())));
}

void TgrRks::RowSelected(int row) { Flux.SetCurrent(SelectionPushoverCurve, row + 1); }
int TgrRks::NextItem() { return StepCurvePage(+1); }
int TgrRks::PreviousItem() { return StepCurvePage(-1); }

// ==== TgrPsh: the checks of the page's runs =========================================================

TgrPsh::TgrPsh() : TnsGrid(WindowName::grPsh, kPushoverGridTag) {
  SetColumns(PushoverCheckColumns, 10, 24811, 24841);
  SetHint(LoadResString(24800));
  SetHelpContext(kPushoverGridHelp);
  Reload();
}

TgrPsh::~TgrPsh() {
  if (grPsh == this) grPsh = nullptr;
}

void TgrPsh::Reload() { FillRows(4 * Flux.curve - 3, 4 * CurvePageRuns(), CurvePageCaption(24801)); }

void TgrPsh::GetCellValue(int column, int row, GridValue& value) {
  const int run = row / 4, state = row % 4;
  const PushoverRecordImage* r = CurvePageRun(run);
  if (!r || row < 0) return;
  switch (column) {
    case 0:
      if (state == SeismicSLO) value = GridValue::Int(run + 1);
      return;
    case 1:
      if (state == SeismicSLO) value = GridValue::Str(PushoverRunName(*r));
      return;
    case 2:
      // A run not evaluated is said so once, in place of its checks.
      if (PushoverRunsEvaluated() && !PushoverRunEvaluated(*r)) {
        if (state == SeismicSLO) value = GridValue::Str(LoadResString(kRunNotEvaluatedText));
      } else {
        value = GridValue::Str(LoadResString(kPushoverStateNames + state));
      }
      return;
    default: break;
  }
  if (!PushoverRunsEvaluated() || !PushoverRunEvaluated(*r)) return;
  const LimitStateEvaluation& s = r->evaluation.limitStates[state];
  switch (column) {
    case 3: PushoverReal(value, s.period); break;
    case 4: PushoverReal(value, s.yieldForce); break;
    case 5: PushoverReal(value, s.displacementDemand); break;
    case 6: PushoverReal(value, s.capacityDisplacement); break;
    case 7: PushoverReal(value, s.ag); break;
    case 8: PushoverReal(value, s.capacityAg); break;
    case 9:
      if (state == SeismicSLV) PushoverReal(value, r->evaluation.ductilityBehaviourFactor);
      break;
    default: break;
  }
}

GridTextStyle TgrPsh::CellTextStyle(int column, int row) {
  if (column != 6 && column != 8) return TextNormal;
  const PushoverRecordImage* r = CurvePageRun(row / 4);
  if (!r || !PushoverRunsEvaluated() || !PushoverRunEvaluated(*r)) return TextNormal;
  const LimitStateEvaluation& s = r->evaluation.limitStates[row % 4];
  return s.displacementDemand > s.capacityDisplacement ? TextRed : TextNormal;
}

// The runs of the page that were not evaluated, named under the table with
// why: their rows hold no check.
std::string TgrPsh::Note() {
  return JoinedNotes(
      PushoverNotEvaluatedNotes(static_cast<size_t>(CurvePageFirstRun()), static_cast<size_t>(CurvePageRuns())));
}

void TgrPsh::RowSelected(int row) { Flux.SetCurrent(SelectionPushoverCurve, row / 4 + 1); }
int TgrPsh::NextItem() { return StepCurvePage(+1); }
int TgrPsh::PreviousItem() { return StepCurvePage(-1); }

// ==== TgrEqp: the points of the current curve ========================================================

TgrEqp::TgrEqp() : TnsGrid(WindowName::grEqp, kPushoverGridTag) {
  SetColumns(PushoverPointColumns, 6, 25011, 25021);
  SetHint(LoadResString(25000));
  Reload();
}

TgrEqp::~TgrEqp() {
  if (grEqp == this) grEqp = nullptr;
}

void TgrEqp::Reload() {
  const PushoverRecordImage* r = CurrentCurveRecord();
  FillRows(1, CurvePointCount(r), LoadResString(25001) + (r ? PushoverRunName(*r) : std::string()));
}

// A run that kept no point (stopped at its first) has no row: the note
// says so in place of the empty one. Without a span flagged for the sliding
// check the "cd" column holds no result: the note under the table says so,
// so that its zeros are not read as one. Under the table it is read whole,
// where the caption cut it.
std::string TgrEqp::Note() {
  const PushoverRecordImage* r = CurrentCurveRecord();
  if (!r) return std::string();
  if (CurvePointCount(r) == 0) return LoadResString(kNoCurvePointsText);
  return AnySpanWithSlidingCheck() ? std::string() : LoadResString(kNoSlidingCheckText);
}

void TgrEqp::GetCellValue(int column, int row, GridValue& value) {
  const PushoverRecordImage* r = CurrentCurveRecord();
  if (row < 0 || row >= CurvePointCount(r) || column < 0 || column > 5) return;
  if (column == 0) {
    value = GridValue::Int(row + 1);
    return;
  }
  PushoverReal(value, r->points[row][kPushoverPointColumnValues[column - 1]]);
}

int TgrEqp::NextItem() {
  Flux.SetCurrent(SelectionPushoverCurve, Flux.curve + 1);
  return 1;
}

int TgrEqp::PreviousItem() {
  Flux.SetCurrent(SelectionPushoverCurve, Flux.curve - 1);
  return 1;
}

void RegisterPushoverGrids() {
  RegisterWindowClass(WindowName::grRks, GridWindowEntry(grRks));
  RegisterWindowClass(WindowName::grPsh, GridWindowEntry(grPsh));
  RegisterWindowClass(WindowName::grEqp, GridWindowEntry(grEqp));
}
