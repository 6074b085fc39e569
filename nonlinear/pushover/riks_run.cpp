// One run of the pushover: arc-length steps from the start of the curve to
// collapse, the load factor limit or the step budget, and the keeping of its
// points, limit states and displacement vectors in the run's record.
#include "nonlinear/pushover/riks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "model/messages.h"
#include "nonlinear/pushover/riks_detail.h"
#include "platform/strings.h"

using namespace riks_detail;

namespace {

// Steps in a row that may miss the loose tolerance while the run is still at
// its start (fewer accepted steps than that): a run of the fixtures never
// misses one, a run whose steps stopped converging at the origin misses every
// step to the end of the budget.
constexpr int kStalledSteps = 32;

// The messages of a run that stops before its end (points numbered from 1,
// as the grid of the points shows them).
enum { kMsgStopAtPoint = 29780, kMsgStopAtStart = 29781, kMsgStopAfterPoint = 29782, kMsgBeyondTheRecord = 29783 };
// A run whose load fell below its share of the peak before the collapse
// test applied: the first point below it and the last point, where the run
// ends.
enum { kMsgCollapseAtLastPoint = 29785 };

}  // namespace

double cRiks::LargestTotalDisplacement() const {
  double largest = 0;
  for (int32_t k = 0; k < equationCount; ++k) {
    const double v = std::fabs(total[static_cast<size_t>(k)]);
    if (!(v <= largest)) largest = v;  // a value that is no number stays
    if (!(largest == largest)) break;
  }
  return largest;
}

void cRiks::NoteRunFailure(PushoverRecordImage& record, int kept, int reason, double value, double limit) {
  record.stopReason = static_cast<int16_t>(reason);
  char numbers[80];
  std::snprintf(numbers, sizeof numbers, " %g", value);
  std::string why = PushoverStopReasonName(reason) + numbers + LoadResString(kMsgBeyondTheRecord);
  std::snprintf(numbers, sizeof numbers, " (%g)", limit);
  why += numbers;
  // The first point the record does not keep.
  NoteWarning(FormatResStringIIS(kept > 0 ? kMsgStopAtPoint : kMsgStopAtStart, runNumber, kept + 1, why));
}

int cRiks::RunArcLength(cNolinRiks& record, bool startFromZero) {
  PushoverRecordImage& rec = record.image;
  double driftSlo = 0, driftSld = 0, yieldRatio = 0, ultimateRatio = 0, shearRatio = 0, jointRatio = 0;
  double shearJoint = 0;
  const double threshold = checks.slvThreshold;
  endState = 0;
  rec.stopReason = StopReasonNone;
  iterationTotal = 0;
  runNumber = rec.runNumber;
  sloStep = sldStep = slvStep = 0;
  const double weight = rec.totalWeight;
  const int32_t F = equationCount;
  auto copyTotal = [this, F](std::vector<double>& v) {
    std::fill(v.begin(), v.end(), 0.0);
    std::copy(total.begin(), total.begin() + std::min<size_t>(static_cast<size_t>(F), v.size()), v.begin());
  };
  auto control = [&]() {
    if (checks.assignedControl && checks.controlNode >= 0 && checks.controlNode < nodeCount) {
      const AnalysisNode& n = frame->nodes[checks.controlNode];
      const double theta = rec.direction * kRiksPi * (1.0 / 180);
      auto at = [this, F](int32_t eq) { return eq >= 0 && eq < F ? total[static_cast<size_t>(eq)] : 0.0; };
      return std::cos(theta) * at(n.eq[0]) + std::sin(theta) * at(n.eq[1]);
    }
    double s = 0;
    for (int32_t k = 0; k < F; ++k) s += pattern[static_cast<size_t>(k)] * total[static_cast<size_t>(k)];
    return weight != 0 ? s / weight : 0.0;
  };
  // The closing fields of the record, as the run ends: returns its end state.
  auto closeRecord = [&]() {
    rec.firstYieldFactor = firstYieldFactor;
    rec.peakFactor = peakFactor;
    rec.pointCount = static_cast<int16_t>(stepCount);
    rec.meanIterations = static_cast<int16_t>(stepCount > 0 ? std::min<int64_t>(iterationTotal / stepCount, 32767) : 0);
    rec.endState = static_cast<int16_t>(endState);
    rec.activeColumnHinges = static_cast<int16_t>(std::min(activeColumnHinges, 32767));
    rec.activeBeamHinges = static_cast<int16_t>(std::min(activeBeamHinges, 32767));
    rec.sloStep = static_cast<int16_t>(sloStep);
    rec.sldStep = static_cast<int16_t>(sldStep);
    rec.slvStep = static_cast<int16_t>(slvStep);
    return endState;
  };
  // A run that stops before its end keeps the points before `kept` and the
  // limit states reached at them; the rest of its record is what a run that
  // was never made leaves (zero points, steps -1, zero vectors).
  double keptPeak = 0;
  auto endFailed = [&](int kept) {
    for (int j = kept; j < kPushoverCurvePoints; ++j)
      std::fill(rec.points[j], rec.points[j] + kPushoverPointValues, 0.0f);
    stepCount = kept;
    const std::pair<int*, std::vector<double>*> states[3] = {
        {&sloStep, &record.slo}, {&sldStep, &record.sld}, {&slvStep, &record.slv}};
    for (const auto& [stepOf, vector] : states)
      if (*stepOf == 0 || *stepOf >= kept) {
        *stepOf = -1;
        std::fill(vector->begin(), vector->end(), 0.0);
      }
    peakFactor = keptPeak;
    endState = EndRunFailed;
    return closeRecord();
  };

  const double w = SolveReferenceDisplacement();
  if (!(w > 0) || !std::isfinite(w)) return -1;
  rec.initialStiffness = weight / w;
  double controlDisplacement = 0;
  if (startFromZero) {
    for (BeamHingeRecord& h : beamHinges) {
      std::fill(h.committed, h.committed + 6, 0.0);
      std::fill(h.plastic, h.plastic + 3, 0.0);
      std::fill(h.damage, h.damage + 3, 0.0);
      h.shearReference = 0;
    }
    for (ColumnHingeRecord& h : columnHinges) {
      std::fill(h.committed, h.committed + 6, 0.0);
      std::fill(h.plastic, h.plastic + 4, 0.0);
      std::fill(h.damage, h.damage + 4, 0.0);
      h.shearReference = 0;
    }
    firstYieldFactor = peakFactor = loadFactor = 0;
    stepLoadFactor = 0.005 * 0.05;
    std::fill(total.begin(), total.end(), 0.0);
    for (int32_t k = 0; k < F; ++k) step[static_cast<size_t>(k)] = reference[static_cast<size_t>(k)] * stepLoadFactor;
    stepScale = 1.0;
  } else {
    const double f1 = ScaleToFirstYield();
    if (!(f1 > 0) || !std::isfinite(f1)) return -1;
    firstYieldFactor = peakFactor = loadFactor = f1;
    stepLoadFactor = f1 * 0.005;
    for (int32_t k = 0; k < F; ++k) step[static_cast<size_t>(k)] = total[static_cast<size_t>(k)] * 0.005;
    stepScale = std::min(5 * f1, 1.0);
    controlDisplacement = control();
  }
  std::memset(rec.points, 0, sizeof rec.points);
  // The pattern's weight and the start of the curve as the record keeps
  // them, or the run stops before its first point (a start at the load
  // factor limit is left to the limit: the pushover fails there).
  if (loadFactor < kLoadLimit) {
    struct StartValue {
      int reason;
      double value;
      bool kept;
      double limit;
    };
    const StartValue start[] = {
        {StopTotalWeight, rec.totalWeight, PushoverWeightKept(rec.totalWeight), kPushoverStoredWeightLimitKg},
        {StopShapeFactor, rec.shapeFactor, PushoverValueKept(rec.shapeFactor), kPushoverStoredValueLimit},
        {StopInitialStiffness, rec.initialStiffness, PushoverValueKept(rec.initialStiffness),
         kPushoverStoredValueLimit},
        {StopResultantHeight, resultantHeight, PushoverHeightKept(resultantHeight), kPushoverStoredHeightLimitCm},
        {StopPointValue + PointLoadFactor, loadFactor, PushoverValueKept(loadFactor), kPushoverStoredValueLimit},
        {StopPointValue + PointDisplacement, controlDisplacement, PushoverValueKept(controlDisplacement),
         kPushoverStoredValueLimit}};
    for (const StartValue& s : start) {
      if (s.kept) continue;
      NoteRunFailure(rec, 0, s.reason, s.value, s.limit);
      // What the record cannot keep is not written (the first yield is the
      // load factor of the start).
      if (!start[0].kept) rec.totalWeight = 0;
      if (!start[1].kept) rec.shapeFactor = 0;
      if (!start[2].kept) rec.initialStiffness = 0;
      if (!PushoverValueKept(firstYieldFactor)) firstYieldFactor = 0;
      return endFailed(0);
    }
  }
  for (int j = 0; j < kPushoverElasticPoints; ++j) {
    rec.points[j][PointLoadFactor] = static_cast<float>(loadFactor * 0.2 * j);
    rec.points[j][PointDisplacement] = static_cast<float>(controlDisplacement * 0.2 * j);
  }
  keptPeak = peakFactor;
  const double q = BuildConstraintVector(reference, constraint);
  if (q == 0 || !std::isfinite(q)) return -1;
  const double tight = w * 1e-6 / stepScale + 1e-12;
  const double loose = w * 1e-4 / stepScale + 1e-12;
  lastStepLoad = 0;
  std::fill(lastStepDisplacement.begin(), lastStepDisplacement.end(), 0.0);

  bool collapsed = false;
  int accepted = 0, missed = 0;
  // A step past the load factor limit ends the run with end state 1, which
  // fails the whole pushover (unless the step budget ends with it): what its
  // record cannot keep is never saved.
  auto atLoadLimit = [&]() { return !(loadFactor < kLoadLimit) && stepCount + 1 < kPushoverCurvePoints; };
  stepCount = kPushoverElasticPoints;
  // The total displacement into the vector of a limit state reached at this
  // step, when the record keeps it; `vectorsKept` false otherwise.
  bool vectorsKept = true;
  auto reach = [&](std::vector<double>& v, int& stepOf) {
    if (!PushoverValueKept(LargestTotalDisplacement())) {
      vectorsKept = false;
      return;
    }
    copyTotal(v);
    stepOf = stepCount;
  };
  while (true) {
    double energy = 1e12;
    int pass = 0, passes = 0;
    for (pass = 0; pass < 100; ++pass) {
      ComputeResidual();
      double dot = 0;
      for (int32_t k = 0; k < F; ++k) dot += constraint[static_cast<size_t>(k)] * residual[static_cast<size_t>(k)];
      const double dl = -dot / q;
      for (int32_t k = 0; k < F; ++k) residual[static_cast<size_t>(k)] += dl * pattern[static_cast<size_t>(k)];
      energy = Solve(residual);
      stepLoadFactor += dl;
      for (int32_t k = 0; k < F; ++k) step[static_cast<size_t>(k)] += residual[static_cast<size_t>(k)];
      passes = pass + 1;
      if (pass > 1 && energy < tight) break;
    }
    if (pass >= 100) pass = 99;
    iterationTotal += passes;
    if (energy < loose) {
      ++accepted;
      missed = 0;
      AcceptStep(pass);
      if (MaxDriftRatio(driftSlo, checks.driftLimitSlo) && !sloStep) {
        RecordEngagementSloSld(true, runNumber);
        reach(record.slo, sloStep);
      }
      if (MaxDriftRatio(driftSld, checks.driftLimitSld) && !sldStep) {
        RecordEngagementSloSld(false, runNumber);
        reach(record.sld, sldStep);
      }
      MaxDemandRatios(ultimateRatio, yieldRatio, jointRatio, shearRatio);
      shearJoint = 0;
      if (checks.slvShear) shearJoint = std::max(shearJoint, shearRatio);
      if (checks.slvJoint) shearJoint = std::max(shearJoint, jointRatio);
      if (checks.sloSldRotation && yieldRatio > 1) {
        if (!sloStep) {
          RecordEngagementSloSld(true, runNumber);
          reach(record.slo, sloStep);
        }
        if (!sldStep) {
          RecordEngagementSloSld(false, runNumber);
          reach(record.sld, sldStep);
        }
      }
      if (!slvStep && (ultimateRatio >= threshold || shearJoint >= 1)) {
        RecordEngagementSlvSlc(false, runNumber);
        reach(record.slv, slvStep);
      }
      if (ApplyCollapseTest()) {
        collapsed = true;
        // No crossing on the last step: the run ends at this point, said
        // with the first point already below the share (the points written
        // so far; this one is written below).
        if (collapseAtLastPoint) {
          const double share = kCollapseShare * peakFactor;
          int below = stepCount;
          for (int j = kPushoverElasticPoints; j < stepCount; ++j)
            if (static_cast<double>(rec.points[j][PointLoadFactor]) < share) {
              below = j;
              break;
            }
          NoteWarning(FormatResStringIII(kMsgCollapseAtLastPoint, runNumber, below + 1, stepCount + 1));
        }
      }
      controlDisplacement = control();
      if (!vectorsKept && !atLoadLimit()) {
        NoteRunFailure(rec, stepCount, StopDisplacementVector, LargestTotalDisplacement());
        return endFailed(stepCount);
      }
    } else {
      ++missed;
    }
    float point[kPushoverPointValues];
    point[PointLoadFactor] = static_cast<float>(loadFactor);
    point[PointDisplacement] = static_cast<float>(controlDisplacement);
    point[PointYieldRatio] = static_cast<float>(yieldRatio);
    point[PointDriftRatioSlo] = static_cast<float>(driftSlo);
    point[PointDriftRatioSld] = static_cast<float>(driftSld);
    point[PointUltimateRatio] = static_cast<float>(ultimateRatio);
    point[PointShearJointRatio] = static_cast<float>(shearJoint);
    for (int v = 0; v < kPushoverPointValues && !atLoadLimit(); ++v)
      if (!PushoverValueKept(point[v])) {
        NoteRunFailure(rec, stepCount, StopPointValue + v, point[v]);
        return endFailed(stepCount);
      }
    std::copy(point, point + kPushoverPointValues, rec.points[stepCount]);
    keptPeak = peakFactor;
    ++stepCount;
    if (missed >= kStalledSteps && accepted < kStalledSteps) {
      // The point of this step is kept: the message names it as the last.
      rec.stopReason = StopNoEquilibrium;
      NoteWarning(FormatResStringIII(kMsgStopAfterPoint, runNumber, stepCount, missed));
      return endFailed(stepCount);
    }
    if (!(stepCount < kPushoverCurvePoints && !collapsed && loadFactor < kLoadLimit)) break;
    if (!std::isfinite(loadFactor)) return -1;
  }
  endState = collapsed ? EndCollapseTest : EndLoadFactorLimit;
  if (stepCount >= kPushoverCurvePoints) endState = EndStepLimit;

  // The final state into the vectors of the limit states not reached: the
  // last point goes with it when the record cannot keep it.
  if (endState != EndLoadFactorLimit && !slvStep && !PushoverValueKept(LargestTotalDisplacement())) {
    NoteRunFailure(rec, stepCount - 1, StopDisplacementVector, LargestTotalDisplacement());
    return endFailed(stepCount - 1);
  }
  RecordEngagementSlvSlc(true, runNumber);
  if (!slvStep) {
    RecordEngagementSlvSlc(false, runNumber);
    copyTotal(record.slv);
    slvStep = stepCount - 1;
  }
  if (!sldStep) {
    RecordEngagementSloSld(false, runNumber);
    record.sld = record.slv;
    sldStep = slvStep;
  }
  if (!sloStep) {
    RecordEngagementSloSld(true, runNumber);
    record.slo = record.sld;
    sloStep = sldStep;
  }
  return closeRecord();
}
