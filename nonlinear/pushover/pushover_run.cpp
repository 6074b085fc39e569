#include "nonlinear/pushover/pushover_run.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <time.h>

#include "analysis/frame/kept_results.h"
#include "analysis/frame/telaio3d.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "nonlinear/pushover/control_point.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/riks.h"
#include "platform/parallel.h"
#include "platform/strings.h"
#include "platform/ui.h"

namespace {

// A run whose own context could not be had.
constexpr int kRunOutOfMemory = -2;

// The notes under a table of runs.
enum { kStepLimitNote = 29702, kFailedRunsNote = 29703, kFailedRunsReasonNote = 29784, kNoteBeyondTheRecord = 29783 };

// Processor seconds of the calling thread so far (0 where the system has no
// per-thread clock).
double ThreadProcessorSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The engagement of the runs from `from` to `to` - 1 (0-based), as runs that
// were not made leave it.
void ClearEngagement(std::vector<CheckResultRecord>& table, int from, int to = kPushoverRuns) {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(kPushoverRuns));
  if (from >= to) return;
  for (CheckResultRecord& r : table)
    for (int16_t* block : {r.pushoverSloPct, r.pushoverSldPct, r.pushoverSlvPct, r.pushoverSlcPct})
      std::fill(block + from, block + to, int16_t{0});
}

// The engagement blocks of the beams' and columns' check records as a
// pushover found them; Restore puts them back after a pushover that gave no
// result.
class EngagementCopy {
 public:
  EngagementCopy() : columns_(ColumnCheckResults), beams_(BeamCheckResults) {}
  void Restore() const {
    Put(columns_, ColumnCheckResults);
    Put(beams_, BeamCheckResults);
  }

 private:
  static void Put(const std::vector<CheckResultRecord>& from, std::vector<CheckResultRecord>& to) {
    const size_t n = std::min(from.size(), to.size());
    for (size_t i = 0; i < n; ++i) {
      CheckResultRecord& r = to[i];
      const CheckResultRecord& h = from[i];
      std::memcpy(r.pushoverSloPct, h.pushoverSloPct, sizeof r.pushoverSloPct);
      std::memcpy(r.pushoverSldPct, h.pushoverSldPct, sizeof r.pushoverSldPct);
      std::memcpy(r.pushoverSlvPct, h.pushoverSlvPct, sizeof r.pushoverSlvPct);
      std::memcpy(r.pushoverSlcPct, h.pushoverSlcPct, sizeof r.pushoverSlcPct);
    }
  }
  std::vector<CheckResultRecord> columns_, beams_;
};

bool Fail(PushoverOutcome& out, int code, const std::string& message) {
  out.failure = code;
  out.message = message;
  ShowStatusText(std::string());
  return false;
}

}  // namespace

void ClearPushoverEngagement() {
  ClearEngagement(ColumnCheckResults, 0);
  ClearEngagement(BeamCheckResults, 0);
}

bool RunPushover(PushoverCapacities* capacities, PushoverOutcome* outcome, int threads) {
  PushoverOutcome local;
  PushoverOutcome& out = outcome ? *outcome : local;
  out = PushoverOutcome{};
  ShowStatusText(LoadResString(10014));
  const PushoverRecordPlan plan = CurrentPushoverPlan();
  if (plan.directions < kPushoverMinDirections || plan.directions > kPushoverMaxDirections)
    return Fail(out, PushoverRefused, "Numero di direzioni pushover fuori dai limiti (da 2 a 16).");
  if (plan.distribution < 0 || plan.distribution > 2)
    return Fail(out, PushoverRefused, "Distribuzione dei carichi pushover non valida (0, 1 o 2).");
  out.records = PushoverRecordCount(plan);
  if (out.records > kPushoverMaxRecords)
    return Fail(out, PushoverRefused, "Troppe analisi pushover (al massimo 96).");

  // The runs stand on the frame's own matrix and forces: a frame that holds
  // results read with the project is analysed again for them, and the
  // project keeps its results (those of the whole elastic analysis, the
  // foundation's included) when the runs are over, whatever their outcome.
  KeptElasticResults kept(Telaio3d);
  if (Telaio3d && Telaio3d->restoredResults && !kept.Held())
    return Fail(out, PushoverRefused, "Memoria insufficiente per l'analisi pushover.");
  cRiks riks(Telaio3d);
  std::string error;
  if (!riks.PrepareAnalysis(&error)) return Fail(out, PushoverRefused, error);
  if (!CheckControlPoint(riks, error)) return Fail(out, PushoverRefused, error);
  ProgressStep(-4);
  DesignedHingeCapacities designed(threads);
  PushoverCapacities& source = capacities ? *capacities : designed;
  if (!source.ComputeHingeCapacities(riks, error)) return Fail(out, PushoverNoCapacities, error);

  // From here a failure puts back what the runs wrote into the check
  // records: a pushover that gave no result leaves the project as it was.
  const EngagementCopy engagement;
  const auto failRuns = [&](int code, const std::string& message) {
    engagement.Restore();
    return Fail(out, code, message);
  };
  ClearPushoverEngagement();
  if (!AllocPushoverResults(out.records, &error)) return failRuns(PushoverNoPattern, error);
  ProjectPhase = PhasePushover;
  // The columns the gravity loads already take beyond their sections, said
  // before anything else can stop the runs.
  for (const cRiks::CapacityNote& n : riks.capacityNotes)
    AddCheckMessage(n.text, MessageObjectColumn, static_cast<int16_t>(n.columnLine), static_cast<int16_t>(n.level));

  std::string worst;
  out.staticCheck = riks.CheckStaticResistance(worst);
  if (out.staticCheck == 2) {
    const std::string text = LoadResString(9029) + worst;
    UI().MessageBox(text, LoadResString(9030), IconWarning, ButtonsOk);
    out.solves = riks.solves;
    return failRuns(PushoverStaticFailure, text);
  }
  if (out.staticCheck == 1)
    UI().MessageBox(LoadResString(9031) + worst, LoadResString(9030), IconWarning, ButtonsOk);
  const bool fromZero = out.staticCheck == 1;

  // The patterns one after the other (they read the frame's mass tables),
  // then the runs side by side, each on its own copy of the context.
  const std::vector<PushoverRunOfPlan> runs = PushoverRunsOfPlan(plan);
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  std::vector<std::vector<double>> patterns(runs.size());
  std::vector<double> heights(runs.size(), 0.0);
  for (size_t i = 0; i < runs.size(); ++i) {
    PushoverRecordImage& image = records[i].image;
    image.runNumber = static_cast<int16_t>(i + 1);
    image.eccentricity = static_cast<int16_t>(runs[i].eccentricity);
    image.distribution = static_cast<int16_t>(runs[i].distribution);
    riks.SetPattern(runs[i].direction, plan.directions, image, runs[i].eccentricity);
    patterns[i] = riks.pattern;
    heights[i] = riks.resultantHeight;
  }
  ProgressStep(-static_cast<int>(runs.size()));
  std::vector<int> ends(runs.size(), 0);
  std::vector<std::vector<std::string>> warnings(runs.size());
  out.runs.assign(runs.size(), PushoverRunFigures{});
  // Each run on its own thread with its own solutions: the runs share
  // nothing but the factor and the frame, which they only read, and never
  // wait for one another.
  auto runOne = [&](int i) {
    const size_t k = static_cast<size_t>(i);
    const double processor = ThreadProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    PushoverRunFigures figures;
    try {
      cRiks run = riks;
      run.solves = 0;
      run.solveSeconds = 0;
      run.warnings.clear();
      run.pattern = patterns[k];
      run.resultantHeight = heights[k];
      ends[k] = run.RunArcLength(records[k], fromZero);
      figures.solves = run.solves;
      figures.solveSeconds = run.solveSeconds;
      warnings[k] = std::move(run.warnings);
    } catch (const std::bad_alloc&) {
      ends[k] = kRunOutOfMemory;
    }
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.processorSeconds = ThreadProcessorSeconds() - processor;
    out.runs[k] = figures;
  };
  ParallelFor(static_cast<int>(runs.size()), runOne, threads);
  out.solves = riks.solves;
  for (const PushoverRunFigures& f : out.runs) out.solves += f.solves;
  // A run that stopped before its end is no result: its engagement goes (its
  // record keeps its points and says why in the messages); the other runs
  // stand.
  for (size_t i = 0; i < runs.size(); ++i)
    if (ends[i] == EndRunFailed) {
      ClearEngagement(ColumnCheckResults, static_cast<int>(i), static_cast<int>(i + 1));
      ClearEngagement(BeamCheckResults, static_cast<int>(i), static_cast<int>(i + 1));
    }
  // Everything as one run after the other would leave it: the runs after the
  // first failed one were not made.
  for (size_t i = 0; i < runs.size(); ++i) {
    if (ends[i] != -1 && ends[i] != EndLoadFactorLimit && ends[i] != kRunOutOfMemory) continue;
    for (size_t k = i + 1; k < records.size(); ++k) {
      std::memset(&records[k].image, 0, sizeof records[k].image);
      for (std::vector<double>* v : {&records[k].slo, &records[k].sld, &records[k].slv})
        std::fill(v->begin(), v->end(), 0.0);
    }
    ClearEngagement(ColumnCheckResults, static_cast<int>(i + 1));
    ClearEngagement(BeamCheckResults, static_cast<int>(i + 1));
    warnings.resize(i + 1);
    for (const std::string& w : riks.warnings) AddCheckMessage(w, 0, -1, -1);
    for (const auto& list : warnings)
      for (const std::string& w : list) AddCheckMessage(w, 0, -1, -1);
    if (ends[i] == kRunOutOfMemory)
      return failRuns(PushoverNoPattern, "Memoria insufficiente per l'analisi pushover " + std::to_string(i + 1) + ".");
    return failRuns(PushoverNoPattern,
                ends[i] == -1 ? "La distribuzione di forze non spinge la struttura (analisi " + std::to_string(i + 1) + ")."
                              : "Il moltiplicatore dei carichi ha raggiunto il limite 999 (analisi " +
                                    std::to_string(i + 1) + ").");
  }
  for (const std::string& w : riks.warnings) AddCheckMessage(w, 0, -1, -1);
  for (const auto& list : warnings)
    for (const std::string& w : list) AddCheckMessage(w, 0, -1, -1);
  ProgressStep(static_cast<int>(runs.size()));
  ShowStatusText(std::string());
  return true;
}

std::vector<std::string> PushoverRunEndNotes(size_t first, size_t count) {
  const std::vector<cNolinRiks>& records = PushoverResults();
  // The runs stopped before their end, by the reason their records keep (the
  // messages that said it are not saved with the project); a reason outside
  // the list, or none (an older file), is not said.
  std::string stepLimit, failed[kPushoverStopReasons];
  for (size_t i = 0; i < count && first + i < records.size(); ++i) {
    const PushoverRecordImage& r = records[first + i].image;
    std::string* list = nullptr;
    if (r.endState == EndStepLimit) list = &stepLimit;
    if (r.endState == EndRunFailed)
      list = &failed[r.stopReason > StopReasonNone && r.stopReason < kPushoverStopReasons ? r.stopReason : 0];
    if (list) *list += (list->empty() ? "" : ", ") + std::to_string(i + 1);
  }
  std::vector<std::string> notes;
  if (!stepLimit.empty()) notes.push_back(LoadResString(kStepLimitNote) + " " + stepLimit);
  for (int reason = 0; reason < kPushoverStopReasons; ++reason) {
    if (failed[reason].empty()) continue;
    std::string note = LoadResString(kFailedRunsNote);
    if (reason != StopReasonNone) {
      note = LoadResString(kFailedRunsReasonNote) + " " + PushoverStopReasonName(reason);
      note += (reason == StopNoEquilibrium ? "" : LoadResString(kNoteBeyondTheRecord)) + ":";
    }
    notes.push_back(note + " " + failed[reason]);
  }
  return notes;
}
