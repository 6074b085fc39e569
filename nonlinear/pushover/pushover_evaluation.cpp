#include "nonlinear/pushover/pushover_evaluation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/messages.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "platform/ui.h"

namespace {

// 1 / 981: cm/s2 of one g.
constexpr double kInverseGravity = 0.0010193679918450561;
constexpr double kEvaluationPi = 3.14159265358979323846;

const char* const kEvaluationLimitStateNames[4] = {"SLO", "SLD", "SLV", "SLC"};

// " Analisi pushover %d non valutata: ...": values beyond the record, and
// no real bilinear (the limit state's name follows).
constexpr int kMsgRunNotEvaluated = 29718;
constexpr int kMsgRunWithoutBilinear = 29714;
// "Analisi non valutate, ...: " and the runs: every reason but the next,
// and the runs without a real bilinear.
constexpr int kRunsNotEvaluatedNote = 29717;
constexpr int kRunsWithoutBilinearNote = 29715;

// The points of a record that hold values: 0 .. count - 1.
int CurvePointCount(const PushoverRecordImage& r) {
  return std::clamp<int>(r.pointCount, 0, kPushoverCurvePoints);
}

double PointValue(const PushoverRecordImage& r, int i, int value) {
  return static_cast<double>(r.points[i][value]);
}

// The last point of a limit state's loop: its step, kept on the curve.
int StepOnCurve(const PushoverRecordImage& r, int step) {
  const int n = CurvePointCount(r);
  return n > 0 ? std::clamp(step, 0, n - 1) : 0;
}

// eta = sqrt(10 / (5 + xi)), the damping correction of the elastic spectrum.
double DampingFactor(double dampingPercent) { return std::sqrt(10.0 / (std::max(dampingPercent, 0.0) + 5.0)); }

double SpectrumFo(int limitState) { return ProjectParameters.foStar[limitState] * 0.01; }

// The limit point of a limit state: load factor and displacement, the area
// under the curve up to it, and the load factor the secant stiffness is
// taken at 60 % of.
struct EvaluationLimitPoint {
  double load = 0, displacement = 0, energy = 0, reference = 0;
};

// The steps every limit state shares, from its limit point on; returns the
// secant stiffness k.
double LimitStateCommonSteps(PushoverEvaluation& ev, const PushoverRecordImage& r, int ls,
                             const EvaluationLimitPoint& p) {
  LimitStateEvaluation& s = ev.limitStates[ls];
  const double kel = ev.initialStiffness;
  const int n = CurvePointCount(r);
  // Secant stiffness through the curve at 60 % of the reference load
  // factor: the first point above it and the one before. With no such point
  // the initial stiffness stays.
  const double b = 0.6 * p.reference;
  double k = kel;
  for (int i = 1; i < n; ++i) {
    const double l1 = PointValue(r, i, PointLoadFactor);
    if (!(l1 > b)) continue;
    const double l0 = PointValue(r, i - 1, PointLoadFactor);
    const double u0 = PointValue(r, i - 1, PointDisplacement);
    const double u1 = PointValue(r, i, PointDisplacement);
    const double u60 = l1 != l0 ? u0 + (b - l0) * (u1 - u0) / (l1 - l0) : u0;
    const double c = ProjectParameters.crackReductionSLV * 0.01;
    if (u60 > 0) k = std::min(b * c / u60, kel);
    break;
  }
  if (!(k > 1e-8)) k = 1e-8;
  s.stiffnessRatio = kel > 0 ? k / kel : 0.0;
  // The bilinear of equal energy.
  const double ku = k * p.displacement;
  const double fy = ku - std::sqrt(std::max(ku * ku - 2.0 * k * p.energy, 1e-8));
  const double dy = fy / k;
  const double period = 2.0 * kEvaluationPi / std::sqrt(k * 981.0);
  const double eta = DampingFactor(ev.damping);
  const double sh = ElasticSpectrumValue(period, s.tb, s.tc, s.td, s.soilFactor, eta, SpectrumFo(ls));
  const double se = sh * s.ag;
  const double capacityAg = sh > 0 ? CapacitySpectralAcceleration(p.displacement, fy, s.tc, period) / sh : 0.0;
  // The displacement demand.
  const double qStar = fy > 0 ? std::max(se / fy, 1.0) : 1.0;
  const double cFactor = period < s.tc ? (s.tc * (qStar - 1.0) / period + 1.0) / qStar : 1.0;
  s.period = period;
  s.spectralShape = sh;
  s.yieldForce = fy;
  s.yieldDisplacement = dy;
  s.limitLoadFactor = p.load;
  s.displacementDemand = se * cFactor / k;
  s.capacityDisplacement = p.displacement;
  s.capacityAg = capacityAg;
  return k;
}

// SLO and SLD: the points up to the step, the last one taken where the drift
// ratio passed 1 when it rose above 1 there.
EvaluationLimitPoint DriftLimitPoint(const PushoverRecordImage& r, int step, int ratioValue) {
  EvaluationLimitPoint p;
  const int last = StepOnCurve(r, step);
  double prevRatio = 0;
  for (int i = 1; i <= last; ++i) {
    double l = PointValue(r, i, PointLoadFactor), u = PointValue(r, i, PointDisplacement);
    const double ratio = PointValue(r, i, ratioValue);
    if (i == last && prevRatio < ratio && ratio > 1.0) {
      const double f = std::clamp((1.0 - prevRatio) / (ratio - prevRatio), 0.0, 1.0);
      l = p.load + f * (l - p.load);
      u = p.displacement + f * (u - p.displacement);
    }
    p.energy += (l + p.load) * (u - p.displacement) / 2.0;
    p.load = l;
    p.displacement = u;
    prevRatio = ratio;
  }
  p.reference = p.load;
  return p;
}

// The behaviour factor from the ductility check at SLV: the q of the design
// spectrum whose equivalent system, softened from the yield displacement on,
// has a displacement demand equal to the SLV capacity. Bisection in [1, 9].
double DuctilityBehaviourFactor(const PushoverEvaluation& ev, double k) {
  const LimitStateEvaluation& s = ev.limitStates[SeismicSLV];
  const double kel = ev.initialStiffness > 0 ? ev.initialStiffness : k;
  const double fo = SpectrumFo(SeismicSLV);
  const double eta = DampingFactor(ev.damping);
  const double uStar = s.capacityDisplacement;
  const double uy = ev.yieldRatioDisplacement;
  const bool flag = uStar > s.displacementDemand;
  double j = std::clamp(ProjectParameters.spectrumFactors[2 * SeismicSLV] * 0.01, 1.0, 9.0);
  const double sd0 = ElasticSpectrumValue(s.period, s.tb, s.tc, s.td, s.soilFactor, 1.0 / j, fo) * s.ag;
  const double r0 = s.yieldForce > 0 ? sd0 / s.yieldForce : 0.0;
  double step = j * 0.5 - 0.001;
  j = flag ? j + step : j - step;
  double t = s.period;
  bool bits = false;
  do {
    const double se = ElasticSpectrumValue(t, s.tb, s.tc, s.td, s.soilFactor, eta, fo) * s.ag;
    const double sd = ElasticSpectrumValue(t, s.tb, s.tc, s.td, s.soilFactor, 1.0 / j, fo) * s.ag;
    const double flexibility = std::max((1.0 / sd - 1.0 / sd0) * 0.6 * uy + 1.0 / k, 1.0 / kel);
    t = 2.0 * kEvaluationPi * std::sqrt(flexibility * kInverseGravity);
    const double q = std::max(r0 * se / sd, 1.0);
    const double c = t < s.tc ? (s.tc * (q - 1.0) / t + 1.0) / q : 1.0;
    const double demand = se * c * flexibility;
    if (uStar > demand) {
      if (j > 9) return 9.0;
      bits |= !flag;
      if (bits) step /= 2;
      j += step;
    } else {
      if (j < 1) return 1.0;
      bits |= flag;
      if (bits) step /= 2;
      j -= step;
    }
  } while (step > 0.001);
  return std::clamp(j, 1.0, 9.0);
}

}  // namespace

double ElasticSpectrumValue(double t, double tb, double tc, double td, double b, double c, double d) {
  const double h = c * d;
  double v;
  if (t < tb)
    v = 1.0 - t / tb + t * h / tb;
  else if (t < tc)
    v = h;
  else if (t <= td)
    v = tc * h / t;
  else
    v = (tc / t) * h * (td / t);
  return v * b;
}

double CapacitySpectralAcceleration(double u, double fy, double tc, double period) {
  const double w = 2.0 * kEvaluationPi / period;
  const double g = w * w * kInverseGravity;
  double x = kCapacitySearchStart, l = kCapacitySearchStart, h = 1.0;
  for (int pass = 0; pass < kCapacitySearchPasses; ++pass) {
    const double r = fy > 0 ? x / fy : 0.0;
    const double c = period < tc && r > 1.0 ? (tc * (r - 1.0) / period + 1.0) / r : 1.0;
    const double demand = x * c / g;
    if (u < demand) {
      l /= 2;
      h = 2;
      x -= l;
    } else {
      l /= h;
      x += l;
    }
    if (std::fabs(l) < 0.001 * x) break;
  }
  return x;
}

void SmoothPreYieldBranch(PushoverEvaluation& ev, PushoverRecordImage& r) {
  const int n = CurvePointCount(r);
  double prevLoad = 0, prevDisp = 0, prevRatio = 0;
  for (int i = 1; i < n; ++i) {
    const double ratio = PointValue(r, i, PointYieldRatio);
    if (ratio > 1.0) {
      const double f = (1.0 - prevRatio) / (ratio - prevRatio);
      const double ly = prevLoad + f * (PointValue(r, i, PointLoadFactor) - prevLoad);
      const double uy = prevDisp + f * (PointValue(r, i, PointDisplacement) - prevDisp);
      ev.yieldRatioLoad = ly;
      ev.yieldRatioDisplacement = uy;
      if (i < 5 || ly < 1e-8) return;
      for (int j = 1; j < i; ++j) {
        const double uj = PointValue(r, j, PointDisplacement);
        const double e = PointValue(r, j, PointLoadFactor) / ly;
        r.points[j][PointDisplacement] = static_cast<float>(uj + e * e * (e * uy - uj));
      }
      return;
    }
    prevLoad = PointValue(r, i, PointLoadFactor);
    prevDisp = PointValue(r, i, PointDisplacement);
    prevRatio = ratio;
  }
}

void EvaluateSlo(PushoverEvaluation& ev, const PushoverRecordImage& r) {
  LimitStateCommonSteps(ev, r, SeismicSLO, DriftLimitPoint(r, r.sloStep, PointDriftRatioSlo));
}

void EvaluateSld(PushoverEvaluation& ev, const PushoverRecordImage& r) {
  LimitStateCommonSteps(ev, r, SeismicSLD, DriftLimitPoint(r, r.sldStep, PointDriftRatioSld));
}

void EvaluateSlv(PushoverEvaluation& ev, const PushoverRecordImage& r, double slvLimit) {
  // The points up to the SLV step; at the step, the point where the ultimate
  // ratio reached the limit, or where the shear-and-joint ratio reached 1,
  // else the point before it.
  EvaluationLimitPoint p;
  const int last = StepOnCurve(r, r.slvStep);
  double prevUltimate = 0, prevShear = 0;
  for (int i = 1; i <= last; ++i) {
    double l = PointValue(r, i, PointLoadFactor), u = PointValue(r, i, PointDisplacement);
    const double ultimate = PointValue(r, i, PointUltimateRatio);
    const double shear = PointValue(r, i, PointShearJointRatio);
    if (i == last) {
      double f = 0;
      if (ultimate >= slvLimit && ultimate != prevUltimate) f = (slvLimit - prevUltimate) / (ultimate - prevUltimate);
      if (shear >= 1.0 && shear != prevShear) f = (1.0 - prevShear) / (shear - prevShear);
      f = std::clamp(f, 0.0, 1.0);
      l = p.load + f * (l - p.load);
      u = p.displacement + f * (u - p.displacement);
    }
    p.energy += (l + p.load) * (u - p.displacement) / 2.0;
    p.load = l;
    p.displacement = u;
    prevUltimate = ultimate;
    prevShear = shear;
  }
  p.reference = p.load;
  const double k = LimitStateCommonSteps(ev, r, SeismicSLV, p);
  ev.ductilityBehaviourFactor = DuctilityBehaviourFactor(ev, k);
}

void EvaluateSlc(PushoverEvaluation& ev, const PushoverRecordImage& r) {
  // The whole curve: its largest load factor and displacement, its area.
  EvaluationLimitPoint p;
  double prevLoad = 0, prevDisp = 0, largestLoad = 0, largestDisp = 0;
  const int n = CurvePointCount(r);
  for (int i = 1; i < n; ++i) {
    const double l = PointValue(r, i, PointLoadFactor), u = PointValue(r, i, PointDisplacement);
    p.energy += (l + prevLoad) * (u - prevDisp) / 2.0;
    prevLoad = l;
    prevDisp = u;
    largestLoad = std::max(largestLoad, l);
    largestDisp = std::max(largestDisp, u);
  }
  p.load = p.reference = largestLoad;
  p.displacement = largestDisp;
  LimitStateCommonSteps(ev, r, SeismicSLC, p);
  // The behaviour factor from the overstrength, and the ag at which the
  // design spectrum it gives reaches the yield force.
  const ProjectParametersRecord& pp = ProjectParameters;
  LimitStateEvaluation& s = ev.limitStates[SeismicSLC];
  double q = 1.0;
  if (ev.firstYieldLoad > 0) q = pp.kw * 0.01 * (largestLoad / ev.firstYieldLoad) * pp.ka * 0.01 * pp.kr * 0.01;
  ev.overstrengthBehaviourFactor = q;
  const double sd =
      q > 0 ? ElasticSpectrumValue(s.period, s.tb, s.tc, s.td, s.ag * s.soilFactor, 1.0 / q, SpectrumFo(SeismicSLC))
            : 0.0;
  ev.slcDesignAcceleration = sd;
  ev.slcYieldAg = sd > 0 ? s.ag * s.yieldForce / sd : 0.0;
}

int PushoverLimitStateWithoutSpectrum() {
  const ProjectParametersRecord& p = ProjectParameters;
  for (int i = 0; i < 4; ++i) {
    const int ag = p.groundAcceleration[2 * i];  // the horizontal one; the vertical follows it
    const int tc = p.spectrumPeriods[6 * i + 1], td = p.spectrumPeriods[6 * i + 2];
    if (ag <= 0 || p.ssHorizontal[i] <= 0 || p.stHorizontal[i] <= 0 || p.foStar[i] <= 0 || tc <= 0 || td <= 0)
      return i;
  }
  return -1;
}

std::string PushoverSpectrumMissingMessage(int limitState) {
  const int i = std::clamp(limitState, 0, 3);
  return LoadResString(29710) + kEvaluationLimitStateNames[i] + LoadResString(29711);
}

namespace {

// The evaluation of one run into `ev` and the start of its curve, without a
// message: what became of it and, for a run without a real bilinear, the
// first limit state that has none. The spectra are there.
int EvaluateRunQuietly(PushoverEvaluation& ev, PushoverRecordImage& r, int* limitState) {
  if (limitState) *limitState = -1;
  // A run that stopped before its end has no curve to evaluate; its own
  // message says why.
  if (r.endState == EndRunFailed) {
    ev = PushoverEvaluation{};
    return EvaluationRunStopped;
  }
  const ProjectParametersRecord& p = ProjectParameters;
  // The curve as the run left it, should the evaluation not be kept.
  std::vector<float> curve(&r.points[0][0], &r.points[0][0] + kPushoverCurvePoints * kPushoverPointValues);
  ev.totalWeight = r.totalWeight;
  ev.equivalentMass = r.totalWeight * kInverseGravity;
  ev.damping = p.viscousDamping;
  for (int i = 0; i < 4; ++i) {
    LimitStateEvaluation& s = ev.limitStates[i];
    s.tb = p.spectrumPeriods[6 * i] * 0.01;
    s.tc = p.spectrumPeriods[6 * i + 1] * 0.01;
    s.td = p.spectrumPeriods[6 * i + 2] * 0.01;
    s.ag = p.groundAcceleration[2 * i] * 0.001;
    s.soilFactor = p.ssHorizontal[i] * 0.01 * p.stHorizontal[i] * 0.01;
  }
  ev.ownerSlot = 0;
  const bool hasPointFive = CurvePointCount(r) > 5;
  ev.firstYieldLoad = hasPointFive ? PointValue(r, 5, PointLoadFactor) : 0.0;
  ev.firstYieldDisplacement = hasPointFive ? PointValue(r, 5, PointDisplacement) : 0.0;
  ev.initialStiffness = std::isfinite(r.initialStiffness) ? r.initialStiffness : 0.0;
  ev.yieldRatioLoad = ev.yieldRatioDisplacement = 0;
  SmoothPreYieldBranch(ev, r);
  EvaluateSlo(ev, r);
  EvaluateSld(ev, r);
  EvaluateSlv(ev, r, p.rotationReductionSLV * 0.01);
  EvaluateSlc(ev, r);
  // An equivalent system whose yield force, yield displacement or capacity
  // is not above 0 (a limit point at the origin, a curve that falls below
  // it) is no bilinear: its checks and behaviour factors would read as
  // results (a capacity over demand below 0, a q of hundreds of thousands).
  // Nor is a run kept whose evaluation leaves what the record keeps, the
  // reader's limits (a first yield near zero below a real peak gives a q of
  // millions): saved, reopening would drop the whole pushover. Either way
  // the block stays zero and the curve as the run left it.
  int outcome = EvaluationKept;
  const int bilinear = PushoverBilinearFault(ev);
  int faults = PushoverEvaluationFaults(ev);
  for (int i = 0; i < CurvePointCount(r); ++i)
    faults += !(std::fabs(PointValue(r, i, PointDisplacement)) <= kPushoverStoredValueLimit);
  if (bilinear >= 0)
    outcome = EvaluationWithoutBilinear;
  else if (faults > 0)
    outcome = EvaluationBeyondRecord;
  if (outcome != EvaluationKept) {
    ev = PushoverEvaluation{};
    std::copy(curve.begin(), curve.end(), &r.points[0][0]);
  }
  if (limitState) *limitState = bilinear;
  return outcome;
}

}  // namespace

bool EvaluatePushoverRun(PushoverEvaluation& ev, cNolinRiks& record, std::string* error) {
  const int missing = PushoverLimitStateWithoutSpectrum();
  if (missing >= 0) {
    if (error) *error = PushoverSpectrumMissingMessage(missing);
    return false;
  }
  int limitState = -1;
  const int outcome = EvaluateRunQuietly(ev, record.image, &limitState);
  const int16_t run = record.image.runNumber;
  if (outcome == EvaluationWithoutBilinear)
    AddCheckMessage(FormatResStringI(kMsgRunWithoutBilinear, run) + kEvaluationLimitStateNames[limitState], 0, -1, -1);
  else if (outcome == EvaluationBeyondRecord)
    AddCheckMessage(FormatResStringI(kMsgRunNotEvaluated, run), 0, -1, -1);
  return true;
}

int PushoverRunEvaluationState(const PushoverRecordImage& record, int* limitState) {
  if (limitState) *limitState = -1;
  if (PushoverRunEvaluated(record)) return EvaluationKept;
  if (record.endState == EndRunFailed) return EvaluationRunStopped;
  // The record keeps the curve as the run left it: evaluated again on a
  // copy, it gives what it gave. Should it not (the seismic parameters
  // changed since), the run counts with those beyond their record, whose
  // note is the general one.
  if (PushoverLimitStateWithoutSpectrum() >= 0) return EvaluationBeyondRecord;
  PushoverRecordImage copy = record;
  const int outcome = EvaluateRunQuietly(copy.evaluation, copy, limitState);
  return outcome == EvaluationWithoutBilinear ? outcome : EvaluationBeyondRecord;
}

std::vector<PushoverRunLeftOut> PushoverRunsNotEvaluated(size_t first, size_t count) {
  std::vector<PushoverRunLeftOut> runs;
  if (ProjectStateFlags.flag[FlagPushoverCurves] == 0) return runs;
  const std::vector<cNolinRiks>& records = PushoverResults();
  for (size_t i = 0; i < count && first + i < records.size(); ++i) {
    const PushoverRecordImage& r = records[first + i].image;
    if (PushoverRunEvaluated(r)) continue;
    PushoverRunLeftOut run;
    run.place = static_cast<int>(i + 1);
    run.state = PushoverRunEvaluationState(r, &run.limitState);
    runs.push_back(run);
  }
  return runs;
}

std::vector<std::string> PushoverNotEvaluatedNotes(const std::vector<PushoverRunLeftOut>& runs) {
  std::vector<std::string> notes;
  std::string withoutBilinear, others;
  for (const PushoverRunLeftOut& run : runs) {
    const std::string id = std::to_string(run.place);
    if (run.state == EvaluationWithoutBilinear)
      withoutBilinear += (withoutBilinear.empty() ? "" : ", ") + id + " (" +
                         kEvaluationLimitStateNames[std::clamp(run.limitState, 0, 3)] + ")";
    else
      others += (others.empty() ? "" : ", ") + id;
  }
  if (!others.empty()) notes.push_back(LoadResString(kRunsNotEvaluatedNote) + others);
  if (!withoutBilinear.empty()) notes.push_back(LoadResString(kRunsWithoutBilinearNote) + withoutBilinear);
  return notes;
}

std::vector<std::string> PushoverNotEvaluatedNotes(size_t first, size_t count) {
  return PushoverNotEvaluatedNotes(PushoverRunsNotEvaluated(first, count));
}

bool EvaluatePushoverResults() {
  const int missing = PushoverLimitStateWithoutSpectrum();
  if (missing >= 0) {
    UI().MessageBox(PushoverSpectrumMissingMessage(missing), LoadResString(9030), IconError, ButtonsOk);
    return false;
  }
  // The runs that cannot be evaluated are said among the pushover's messages.
  SetProjectPhase(PhasePushover);
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  const size_t count =
      std::min(records.size(), static_cast<size_t>(std::max(PushoverRecordCount(CurrentPushoverPlan()), 0)));
  for (size_t i = 0; i < count; ++i) EvaluatePushoverRun(records[i].image.evaluation, records[i]);
  ProgressStep(1);
  return true;
}
