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
  if (!Building || !Telaio3d) return BlocksShortRead;
  // As many runs as the file's settings gave when it was written: a
  // setting held on reading drops the results afterwards.
  const int count =
      ReadChanges.pushoverRunsStored >= 0 ? ReadChanges.pushoverRunsStored : PushoverRecordCount(CurrentPushoverPlan());
  const int32_t equations = Telaio3d->equationCount;
  if (count < 1 || count > kPushoverMaxRecords || equations < 0 || equations > Telaio3d->vectorLength)
    return BlocksShortRead;
  const uint64_t size = static_cast<uint64_t>(count) *
                        (sizeof(PushoverRecordImage) + 3u * sizeof(double) * static_cast<uint64_t>(equations));
  if (!Building->BlockAvailable(size)) return BlocksShortRead;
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
    FreePushoverResults();
    ProjectStateFlags.flag[FlagPushover] = 0;
    ProjectStateFlags.flag[FlagPushoverCurves] = 0;
    UI().MessageBox(FormatResStringI(29340, faults), LoadResString(9033), IconWarning, ButtonsOk);
  }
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
