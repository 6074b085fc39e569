#include "nonlinear/pushover/pushover_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "analysis/frame/telaio3d.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_run.h"
#include "platform/strings.h"
#include "platform/ui.h"

namespace {

struct ResultArray {
  bool allocated = false;
  std::vector<cNolinRiks> records;
};

ResultArray& Results() {
  static ResultArray results;
  return results;
}

size_t VectorSize(int32_t n) { return static_cast<size_t>(n > 0 ? n : 0); }

void ClearSlots(PushoverRecordImage& image) {
  image.sloVectorSlot = image.sldVectorSlot = image.slvVectorSlot = 0;
  image.evaluation.ownerSlot = 0;
}

// A bilinear with a yield and a capacity: its yield force, yield
// displacement and capacity displacement above 0.
bool RealBilinear(const LimitStateEvaluation& l) {
  return l.yieldForce > 0 && l.yieldDisplacement > 0 && l.capacityDisplacement > 0;
}

enum {
  kMsgRunsUnlikeSettings = 29815,   // the runs stored are not those of the settings
  kMsgPushoverPartDamaged = 29816,  // no count of runs fills the pushover part
};

// The bytes of one run in the file: its record, then its three vectors of
// `equations` doubles.
uint64_t StoredRunSize(int32_t equations) {
  return sizeof(PushoverRecordImage) + 3u * sizeof(double) * static_cast<uint64_t>(equations);
}

// The count of runs of `runSize` bytes that fill the `left` bytes of the
// pushover part whole: that of the settings as the file stores them when it
// does, else that of the settings kept, else the first that other values of
// the settings would give (any direction count, one or both distributions,
// without or with the eccentricity); 0 when none does.
int StoredRunCount(uint64_t left, uint64_t runSize) {
  const auto fills = [&](int count) {
    return count >= 1 && count <= kPushoverMaxRecords && static_cast<uint64_t>(count) * runSize == left;
  };
  if (fills(ReadChanges.pushoverRunsStored)) return ReadChanges.pushoverRunsStored;
  const int kept = PushoverRecordCount(CurrentPushoverPlan());
  if (fills(kept)) return kept;
  for (int directions = 1; directions <= kPushoverMaxDirections; ++directions)
    for (const int distribution : {0, 2})
      for (const bool eccentric : {false, true}) {
        const int count = PushoverRunCount(directions, distribution, eccentric, eccentric ? 1 : 0);
        if (fills(count)) return count;
      }
  return 0;
}

// Whether the runs read are those the plan makes: as many, and each its
// direction, load distribution and eccentricity in their order. A record the
// runs did not reach (run number 0) says nothing.
bool RunsFollowPlan(const std::vector<cNolinRiks>& records, const PushoverRecordPlan& plan) {
  const std::vector<PushoverRunOfPlan> runs = PushoverRunsOfPlan(plan);
  if (plan.directions < 1 || runs.size() != records.size()) return false;
  for (size_t k = 0; k < runs.size(); ++k) {
    const PushoverRecordImage& r = records[k].image;
    if (r.runNumber != 0 && (r.direction != runs[k].direction * 360 / plan.directions ||
                             r.distribution != runs[k].distribution || r.eccentricity != runs[k].eccentricity))
      return false;
  }
  return true;
}

// The stored pushover passed over: its records, and what they wrote into the
// members' check records, go with its flags.
void PassOverStoredPushover() {
  FreePushoverResults();
  ClearPushoverEngagement();
  ProjectStateFlags.flag[FlagPushover] = 0;
  ProjectStateFlags.flag[FlagPushoverCurves] = 0;
}

void SayOnOpening(const std::string& text) { UI().MessageBox(text, LoadResString(9033), IconWarning, ButtonsOk); }

// The same for runs the settings do not make, or a part no count of runs
// fills, said (message `id`) unless the elastic results go too, whose message
// names the pushover.
void DropStoredPushover(int id) {
  PassOverStoredPushover();
  if (!ResultsStandOnOtherData()) SayOnOpening(LoadResString(id));
}

}  // namespace

cNolinRiks::cNolinRiks(int32_t vectorLength)
    : slo(VectorSize(vectorLength), 0.0), sld(VectorSize(vectorLength), 0.0), slv(VectorSize(vectorLength), 0.0) {
  std::memset(&image, 0, sizeof image);
}

PushoverRecordPlan CurrentPushoverPlan() {
  const ProjectParametersRecord& p = ProjectParameters;
  PushoverRecordPlan plan;
  plan.directions = p.pushoverDirections;
  plan.distribution = p.pushoverDistribution;
  plan.eccentricity = p.pushoverEccentricity;
  plan.eccentricityOn = p.pushoverEccentricityOn != 0;
  return plan;
}

int PushoverRecordCount(const PushoverRecordPlan& plan) {
  return PushoverRunCount(plan.directions, plan.distribution, plan.eccentricityOn, plan.eccentricity);
}

std::vector<PushoverRunOfPlan> PushoverRunsOfPlan(const PushoverRecordPlan& plan) {
  std::vector<PushoverRunOfPlan> runs;
  const bool eccentric = plan.eccentricityOn && plan.eccentricity != 0;
  const int passes = eccentric ? 3 : 1;
  for (int p = 0; p < passes; ++p) {
    const int e = p == 0 ? 0 : p == 1 ? plan.eccentricity : -plan.eccentricity;
    for (int j = 0; j < plan.directions; ++j) {
      if (plan.distribution % 2 == 0) runs.push_back({e, j, 0});
      if (plan.distribution != 0) runs.push_back({e, j, 2});
    }
  }
  return runs;
}

const std::vector<cNolinRiks>& PushoverResults() { return Results().records; }
std::vector<cNolinRiks>& MutablePushoverResults() { return Results().records; }
bool PushoverResultsAllocated() { return Results().allocated; }

void FreePushoverResults() {
  ResultArray& r = Results();
  std::vector<cNolinRiks>().swap(r.records);
  r.allocated = false;
}

bool AllocPushoverResults(int count, std::string* error) {
  FreePushoverResults();
  auto fail = [error](const char* text) {
    if (error) *error = text;
    return false;
  };
  if (!Telaio3d) return fail("Modello strutturale non disponibile per l'analisi pushover.");
  if (count < 1 || count > kPushoverMaxRecords)
    return fail("Numero di analisi pushover fuori dai limiti (da 1 a 96).");
  try {
    std::vector<cNolinRiks> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) records.emplace_back(Telaio3d->vectorLength);
    Results().records.swap(records);
  } catch (const std::bad_alloc&) {
    FreePushoverResults();
    return fail("Memoria insufficiente per i risultati dell'analisi pushover.");
  }
  Results().allocated = true;
  return true;
}

int PushoverBilinearFault(const PushoverEvaluation& e) {
  for (int i = 0; i < 4; ++i)
    if (!RealBilinear(e.limitStates[i])) return i;
  return -1;
}

int PushoverEvaluationFaults(const PushoverEvaluation& e) {
  int faults = 0;
  const auto within = [&faults](double v, double lo, double hi) { faults += !(v >= lo && v <= hi); };
  within(e.totalWeight, 0, kPushoverStoredWeightLimitKg);
  within(e.equivalentMass, 0, kPushoverStoredWeightLimitKg);
  for (double v : {e.damping, e.firstYieldLoad, e.firstYieldDisplacement, e.initialStiffness, e.yieldRatioLoad,
                   e.yieldRatioDisplacement, e.overstrengthBehaviourFactor, e.slcDesignAcceleration, e.slcYieldAg})
    within(v, -kPushoverStoredValueLimit, kPushoverStoredValueLimit);
  // The search keeps the factor within 1 .. 9; 0 is a block not written.
  faults += !(e.ductilityBehaviourFactor == 0 ||
              (e.ductilityBehaviourFactor >= 1 && e.ductilityBehaviourFactor <= kPushoverStoredDuctilityQLimit));
  for (const LimitStateEvaluation& l : e.limitStates) {
    for (double v : {l.tb, l.tc, l.td, l.soilFactor, l.stiffnessRatio, l.yieldForce, l.yieldDisplacement,
                     l.limitLoadFactor, l.displacementDemand, l.capacityDisplacement})
      within(v, -kPushoverStoredValueLimit, kPushoverStoredValueLimit);
    within(l.period, 0, kPushoverStoredPeriodLimit);
    faults += !(l.spectralShape == 0 ||
                (l.spectralShape >= kPushoverStoredSpectralShapeFloor && l.spectralShape <= kPushoverStoredValueLimit));
    // The PGAs as an evaluation writes them (an SLO ag of 50 g drew the
    // chart's bars off the page), each within its field, and the capacity
    // one with the spectral shape beside it as the search reaches them: a
    // shape of 10^-300 let a capacity ag of 10^6 g through a check of the
    // product alone.
    within(l.ag, 0, kPushoverStoredAgLimit);
    within(l.capacityAg, 0, kPushoverStoredAgLimit);
    const bool reached = l.capacityAg == 0 || (l.spectralShape > 0 && l.capacityAg * l.spectralShape <=
                                                                          kCapacitySpectralAccelerationLimit * (1 + 1e-9));
    // Over a shape or a capacity ag out of range, counted with them.
    faults += !reached && std::isfinite(l.spectralShape) && l.capacityAg >= 0 && l.capacityAg <= kPushoverStoredAgLimit;
    // The project's ag in thousandths: a demand of 10^-300 g made a ratio
    // of capacity to demand ag beyond any field of the report.
    faults += l.ag > 0 && l.ag < kPushoverStoredAgFloor;
  }
  // au/ae, printed in the run table: au at most 10^6 times an ae above 0.
  const double au = e.limitStates[3].limitLoadFactor;
  faults += e.firstYieldLoad > 0 && !(std::fabs(au) <= kPushoverStoredRatioLimit * e.firstYieldLoad);
  // What an evaluation keeps is a real bilinear at every limit state.
  if (e.totalWeight > 0)
    for (const LimitStateEvaluation& l : e.limitStates)
      faults += !RealBilinear(l);
  return faults;
}

int PushoverRecordFaults(const cNolinRiks& record, int index) {
  const PushoverRecordImage& r = record.image;
  int faults = 0;
  const auto within = [&faults](double v, double lo, double hi) { faults += !(v >= lo && v <= hi); };
  // The counts and steps as a run writes them; a run number of 0 is a
  // record the runs did not reach.
  faults += r.runNumber != 0 && r.runNumber != index + 1;
  within(r.pointCount, 0, kPushoverCurvePoints);
  within(r.meanIterations, 0, INT16_MAX);
  within(r.direction, 0, 359);
  within(r.endState, EndCollapseTest, EndRunFailed);
  within(r.activeColumnHinges, 0, INT16_MAX);
  within(r.activeBeamHinges, 0, INT16_MAX);
  for (int16_t step : {r.sloStep, r.sldStep, r.slvStep}) within(step, -1, r.pointCount);
  faults += r.distribution != 0 && r.distribution != 2;
  within(r.eccentricity, -kPushoverStoredEccentricityLimitCm, kPushoverStoredEccentricityLimitCm);
  // The values: numbers within what the tables and the chart print.
  for (double v : {r.initialStiffness, r.firstYieldFactor, r.peakFactor, r.shapeFactor})
    within(v, -kPushoverStoredValueLimit, kPushoverStoredValueLimit);
  within(r.totalWeight, 0, kPushoverStoredWeightLimitKg);
  for (const auto& point : r.points)
    for (float v : point) within(v, -kPushoverStoredValueLimit, kPushoverStoredValueLimit);
  faults += PushoverEvaluationFaults(r.evaluation);
  for (const std::vector<double>* vector : {&record.slo, &record.sld, &record.slv})
    for (double v : *vector) within(v, -kPushoverStoredValueLimit, kPushoverStoredValueLimit);
  return faults;
}

std::string PushoverStopReasonName(int reason) {
  // The names follow the reasons in the string table.
  constexpr int kFirstReasonName = 29760;
  return reason > StopReasonNone && reason < kPushoverStopReasons ? LoadResString(kFirstReasonName + reason)
                                                                  : std::string();
}

bool PushoverRunEvaluated(const PushoverRecordImage& record) { return record.evaluation.totalWeight > 0; }

int ReadPushoverResultBlock() {
  FreePushoverResults();
  if (!Building) return BlocksShortRead;
  // The pushover part is the last of the file: its length is what is left.
  // It is read by what it holds, not by the settings, which a damaged file
  // may bring other than its runs: as many runs as fill it whole.
  const uint64_t left = Building->BlockBytesLeft();
  const bool frame = Telaio3d && Telaio3d->equationCount >= 0 && Telaio3d->equationCount <= Telaio3d->vectorLength;
  const int32_t equations = frame ? Telaio3d->equationCount : 0;
  const int count = frame ? StoredRunCount(left, StoredRunSize(equations)) : 0;
  if (count == 0) {
    // No count of runs fills it (or no frame to read them over): the part
    // is passed over whole, and the rest of the file stays.
    Building->PassOverBlock(left);
    DropStoredPushover(kMsgPushoverPartDamaged);
    return BlocksRead;
  }
  if (!AllocPushoverResults(count)) return BlocksFailedSilently;
  for (cNolinRiks& r : MutablePushoverResults()) {
    if (Building->ReadBlock(&r.image, sizeof r.image, 1)) return BlocksShortRead;
    ClearSlots(r.image);
    if (equations > 0)
      for (std::vector<double>* v : {&r.slo, &r.sld, &r.slv})
        if (Building->ReadBlock(v->data(), sizeof(double), static_cast<size_t>(equations))) return BlocksShortRead;
  }
  // A damaged value would reach the evaluation, the chart, the grids and the
  // report as a true result: the pushover results go, said once, and the
  // rest of the file stays.
  int faults = 0;
  for (size_t k = 0; k < PushoverResults().size(); ++k)
    faults += PushoverRecordFaults(PushoverResults()[k], static_cast<int>(k));
  if (faults > 0) {
    PassOverStoredPushover();
    SayOnOpening(FormatCountI(29340, 29515, faults));
    return BlocksRead;
  }
  // Runs that are not those of the settings kept go with their flags. A
  // setting held, or values the elastic analysis reads, drop them later,
  // and say so.
  if (!RunsFollowPlan(PushoverResults(), CurrentPushoverPlan()) && ReadChanges.pushoverSettingsHeld == 0 &&
      !ResultsStandOnOtherData())
    DropStoredPushover(kMsgRunsUnlikeSettings);
  return BlocksRead;
}

bool WritePushoverResultBlock() {
  if (!Building || !Telaio3d) return false;
  const int count = PushoverRecordCount(CurrentPushoverPlan());
  const std::vector<cNolinRiks>& records = PushoverResults();
  const int32_t equations = Telaio3d->equationCount;
  if (count < 1 || static_cast<size_t>(count) > records.size()) {
    SetProjectFileFailureText(FormatResStringSII(29140, "dei risultati della pushover",
                                                 static_cast<int32_t>(records.size()), count));
    return false;
  }
  for (int i = 0; i < count; ++i) {
    PushoverRecordImage image = records[static_cast<size_t>(i)].image;
    ClearSlots(image);
    if (Building->WriteBlock(&image, sizeof image, 1)) return false;
    if (equations > 0)
      for (const std::vector<double>* v :
           {&records[static_cast<size_t>(i)].slo, &records[static_cast<size_t>(i)].sld,
            &records[static_cast<size_t>(i)].slv}) {
        if (v->size() < static_cast<size_t>(equations)) {
          SetProjectFileFailureText(FormatResStringSII(29140, "degli spostamenti della pushover",
                                                       static_cast<int32_t>(v->size()), equations));
          return false;
        }
        if (Building->WriteBlock(v->data(), sizeof(double), static_cast<size_t>(equations))) return false;
      }
  }
  return true;
}
