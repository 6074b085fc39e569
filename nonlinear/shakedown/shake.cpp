#include "nonlinear/shakedown/shake.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/frame/telaio3d.h"
#include "analysis/solver/skyline.h"
#include "design/base/design_base.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/shakedown/shakedown_texts.h"
#include "platform/strings.h"
#include "platform/ui.h"

// Names at file scope are unique in the library's unity batches.
namespace shakedown_search {

constexpr double kColumnStiffnessRatio = 2.9;  // fixed ratio of the column planes' corrections
constexpr double kStationAt[kBeamStations] = {0.0, 0.1, 0.35, 0.5, 0.65, 0.9, 1.0};
constexpr int kMaxCycles = 1000;
constexpr int kMaxIterations = 200;         // alternate nearest points at one factor
constexpr double kExcessTolerance = 1e-3;  // of the resisting moment passed
constexpr double kFactorTolerance = 1e-4;  // relative width of the final interval
constexpr size_t kStallSpan = 10;
constexpr double kStallRatio = 0.99;

double Row(const double* row, const int32_t* eq, int32_t F, const double* u) {
  double s = 0;
  for (int i = 0; i < 12; ++i)
    if (eq[i] >= 0 && eq[i] < F) s += row[i] * u[eq[i]];
  return s;
}

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// A ratio that adds the residual R to the acting moment against the
// resisting one (the acting moment already multiplied).
double Ratio(double acting, double resisting) { return resisting != 0 ? acting / resisting : 0.0; }

// Residual ratio of a section: R / MuNeg when R > 0, else -R / MuPos.
double ResidualRatio(double R, double pos, double neg) { return R > 0 ? R / neg : -R / pos; }

constexpr double kMomentLimit = kShakedownMomentLimit;

int32_t Truncated(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::max(-kMomentLimit, std::min(kMomentLimit, std::trunc(v))));
}

double RoundedReal(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

int32_t Rounded(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::max(-kMomentLimit, std::min(kMomentLimit, RoundedReal(v))));
}

// Whether a moment or a force, as the results write it (truncated or
// rounded), stays within what the slot's records keep. A value that is no
// number does not.
bool MomentKept(double v) { return std::fabs(v) <= kMomentLimit; }
bool ForceKept(double v) { return std::fabs(v) <= kResultForceLimitKg; }

// Halving of a sum of two stored moments, in integers truncating toward zero.
int64_t Half(int32_t a, int32_t b) { return (static_cast<int64_t>(a) + b) / 2; }

}  // namespace shakedown_search

namespace sks = shakedown_search;


// ---- slots ----------------------------------------------------------------------------------

int UltimateShakedownSlot() { return Dimensions.nlod + 1; }
int LifeSafetyShakedownSlot() { return Dimensions.nlod + 2; }

int ShakedownLimitState(int slot) {
  return ProjectParameters.seismicLimitStates != 0 && slot != UltimateShakedownSlot() ? LimitStateSeismicLife
                                                                                     : LimitStateUltimate;
}

// ---- preparation -----------------------------------------------------------------------------

cShake::cShake(cTelaio3d* f) : frame(f) {}

bool cShake::PrepareAnalysis(std::string* error) {
  auto fail = [error](int id) {
    if (error) *error = LoadResString(id);
    return false;
  };
  if (!frame) return fail(kShakedownTextNoFrame);
  cTelaio3d& t = *frame;
  // Results read with the project come without their matrix: it is made
  // here as the analysis makes it, the results left as they are.
  if (t.restoredResults && t.stage > StageAssembleStiffness) {
    t.restoredResults = false;
    t.stage = StageAssembleStiffness;
  }
  bool freshProfile = false;
  if (t.stage == StageDefineElements) {
    if (!t.DefineElements()) return fail(kShakedownTextNoElements);
    freshProfile = true;
  }
  // An assembled matrix that was never factorised is assembled again, so
  // that the search never solves with an unfactorised profile.
  if (t.stage == StageAssembleStiffness || t.stage == StageStiffnessAssembled) {
    if (!freshProfile) ClearSkyline(t.skyline, t.equationCount);
    t.AssembleStiffness();
    ProgressStep(-std::max(t.equationCount, 1));
    const int32_t replaced = t.FactorizeStiffness();
    if (replaced > 0) {
      const std::string text = "Presenti " + std::to_string(replaced) + " modi labili\nControllare i dati";
      UI().MessageBox(text, LoadResString(10030), IconError, ButtonsOk);
    }
    t.stage = StageFactorized;
  }
  cycles = iterations = 0;
  equationCount = t.equationCount;
  beamCount = t.beamCount;
  columnCount = t.columnCount;
  edgeBeamCount = std::min(t.slabEdgeBeamCount, beamCount);
  try {
    const size_t F = static_cast<size_t>(std::max(equationCount, 0));
    increment.assign(F, 0.0);
    unbalance.assign(F, 0.0);
    derivative.assign(F, 0.0);
    beams.assign(static_cast<size_t>(std::max(beamCount, 0)), ShakeBeamRecord{});
    columns.assign(static_cast<size_t>(std::max(columnCount, 0)), ShakeColumnRecord{});
  } catch (const std::bad_alloc&) {
    return fail(kShakedownTextMemory);
  }
  return true;
}

double cShake::Solve(std::vector<double>& v) {
  ++solves;
  return frame->SolveStiffness(v.data());
}

double cShake::BeamStiffness(int index, int m) const {
  const BeamElement& b = frame->beams[index];
  return b.k[m] + b.kSlab[m];
}

bool cShake::BeamCounts(int index) const {
  const BeamElement& b = frame->beams[index];
  return !IsEdgeBeam(index) && b.section != 0 && b.L > 1;
}

bool cShake::ColumnCounts(int index) const { return frame->columns[index].L > 1; }

// ---- residual moments -----------------------------------------------------------------------

void cShake::BeamResidual(int index, bool committed, double r[3]) const {
  const ShakeBeamRecord& b = beams[static_cast<size_t>(index)];
  const double* v = committed ? b.committed : b.trial;
  const double F2 = v[ShakeComponent(2)], F3 = v[ShakeComponent(3)];
  // The frame's convention (analysis/frame/member_forces.cpp): the start
  // at node 1 carries -(F2 - F3) / 2, the end -(F2 + F3) / 2.
  r[0] = -(F2 - F3) / 2;
  r[1] = -F2 / 2;
  r[2] = -(F2 + F3) / 2;
}

void cShake::ColumnResidual(int index, int plane, bool committed, double r[2]) const {
  const ShakeColumnRecord& c = columns[static_cast<size_t>(index)];
  const double* v = committed ? c.committed : c.trial;
  const double P = v[ShakeComponent(plane == 0 ? 2 : 4)], Q = v[ShakeComponent(plane == 0 ? 3 : 5)];
  r[0] = (P - Q) / 2;
  r[1] = (P + Q) / 2;
}

// ---- factors ---------------------------------------------------------------------------------

double cShake::BeamElasticRatio(int index) const {
  const ShakeBeamRecord& b = beams[static_cast<size_t>(index)];
  for (int s = 0; s < 3; ++s)
    if (b.resistingPos[s] == 0 || b.resistingNeg[s] == 0) return 0.0;
  double R[3];
  BeamResidual(index, true, R);
  double ratio = 0;
  for (int s = 0; s < 3; ++s) {
    ratio = std::max(ratio, (b.envelopeMax[s] + R[s]) / b.resistingPos[s]);
    ratio = std::max(ratio, -(b.envelopeMin[s] + R[s]) / b.resistingNeg[s]);
  }
  return ratio;
}

double cShake::ColumnElasticRatio(int index) const {
  const ShakeColumnRecord& c = columns[static_cast<size_t>(index)];
  for (int k = 0; k < 4; ++k)
    if (c.resistingPos[k] == 0 || c.resistingNeg[k] == 0) return 0.0;
  double ratio = 0;
  for (int plane = 0; plane < 2; ++plane) {
    double R[2];
    ColumnResidual(index, plane, true, R);
    for (int end = 0; end < 2; ++end) {
      const int k = 2 * plane + end;
      ratio = std::max(ratio, (c.envelopeMax[k] + R[end]) / c.resistingPos[k]);
      ratio = std::max(ratio, -(c.envelopeMin[k] + R[end]) / c.resistingNeg[k]);
    }
  }
  return ratio;
}

double cShake::ElasticLimitFactor() {
  double largest = 0;
  for (int i = 0; i < columnCount; ++i)
    if (ColumnCounts(i)) largest = std::max(largest, ColumnElasticRatio(i));
  for (int i = 0; i < beamCount; ++i)
    if (BeamCounts(i)) largest = std::max(largest, BeamElasticRatio(i));
  return largest > 0 ? 1.0 / largest : 0.0;
}

double cShake::UpperBoundFactor() {
  double largest = 0;
  auto take = [&largest](double numerator, double divisor) {
    if (divisor != 0) largest = std::max(largest, numerator / divisor);
  };
  for (int i = 0; i < columnCount; ++i) {
    if (!ColumnCounts(i)) continue;
    const ShakeColumnRecord& c = columns[static_cast<size_t>(i)];
    for (int k = 0; k < 4; ++k)
      take(static_cast<double>(c.envelopeMax[k]) - c.envelopeMin[k],
           static_cast<double>(c.resistingPos[k]) + c.resistingNeg[k]);
  }
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamCounts(i)) continue;
    const ShakeBeamRecord& b = beams[static_cast<size_t>(i)];
    for (int s = 0; s < 3; ++s)
      take(static_cast<double>(b.envelopeMax[s]) - b.envelopeMin[s],
           static_cast<double>(b.resistingPos[s]) + b.resistingNeg[s]);
    // The two beam mechanisms: hinges at both ends and at mid-span.
    take(static_cast<double>(b.envelopeMax[1] - sks::Half(b.envelopeMin[0], b.envelopeMin[2])),
         static_cast<double>(sks::Half(b.resistingNeg[0], b.resistingNeg[2]) + b.resistingPos[1]));
    take(static_cast<double>(sks::Half(b.envelopeMax[0], b.envelopeMax[2]) - b.envelopeMin[1]),
         static_cast<double>(sks::Half(b.resistingPos[0], b.resistingPos[2]) + b.resistingNeg[1]));
  }
  return largest > 0 ? 1.0 / largest : 0.0;
}

// ---- projections -------------------------------------------------------------------------------

namespace shakedown_search {

// The point of the polygon {y : c[j] . y <= d[j]} nearest to y (Euclidean):
// y itself when inside, else the nearest of its feet on the edge lines and
// the corners that lie inside. Left as it is when the polygon is empty.
void NearestInPolygon(const double (*c)[2], const double* d, int n, double y[2]) {
  auto inside = [&](double q0, double q1) {
    for (int j = 0; j < n; ++j) {
      const double v = c[j][0] * q0 + c[j][1] * q1;
      const double scale = std::fabs(d[j]) + std::hypot(c[j][0], c[j][1]) * std::hypot(q0, q1) + 1e-30;
      if (v - d[j] > 1e-9 * scale) return false;
    }
    return true;
  };
  if (inside(y[0], y[1])) return;
  double best = HUGE_VAL, b0 = y[0], b1 = y[1];
  auto consider = [&](double q0, double q1) {
    if (!inside(q0, q1)) return;
    const double dist = (q0 - y[0]) * (q0 - y[0]) + (q1 - y[1]) * (q1 - y[1]);
    if (dist < best) {
      best = dist;
      b0 = q0;
      b1 = q1;
    }
  };
  for (int j = 0; j < n; ++j) {
    const double nn = c[j][0] * c[j][0] + c[j][1] * c[j][1];
    if (!(nn > 0)) continue;
    const double t = (c[j][0] * y[0] + c[j][1] * y[1] - d[j]) / nn;
    consider(y[0] - t * c[j][0], y[1] - t * c[j][1]);
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double det = c[i][0] * c[j][1] - c[i][1] * c[j][0];
      if (std::fabs(det) <= 1e-12 * std::hypot(c[i][0], c[i][1]) * std::hypot(c[j][0], c[j][1])) continue;
      consider((d[i] * c[j][1] - c[i][1] * d[j]) / det, (c[i][0] * d[j] - d[i] * c[j][0]) / det);
    }
  if (best < HUGE_VAL) {
    y[0] = b0;
    y[1] = b1;
  }
}

// The pair (u, v) of generalised forces with stiffnesses ku, kv brought to
// the nearest values (in u^2/ku + v^2/kv) whose section moments
// a[s][0] u + a[s][1] v lie within [lo[s], hi[s]] for the `n` sections.
void ProjectPair(double& u, double& v, double ku, double kv, const double (*a)[2], const double* lo,
                 const double* hi, int n) {
  const double su = std::sqrt(ku), sv = std::sqrt(kv);
  double c[6][2], d[6];
  for (int s = 0; s < n; ++s) {
    c[2 * s][0] = a[s][0] * su;
    c[2 * s][1] = a[s][1] * sv;
    d[2 * s] = hi[s];
    c[2 * s + 1][0] = -c[2 * s][0];
    c[2 * s + 1][1] = -c[2 * s][1];
    d[2 * s + 1] = -lo[s];
  }
  double y[2] = {u / su, v / sv};
  NearestInPolygon(c, d, 2 * n, y);
  u = y[0] * su;
  v = y[1] * sv;
}

// Section moments of the generalised pair: beam start, middle, end from
// (F2, F3); column end A, end B from (P, Q).
constexpr double kBeamSection[3][2] = {{-0.5, 0.5}, {-0.5, 0.0}, {-0.5, -0.5}};
constexpr double kColumnSection[2][2] = {{0.5, -0.5}, {0.5, 0.5}};

}  // namespace shakedown_search

void cShake::ProjectBeam(int index, double lambda) {
  if (!BeamCounts(index)) return;
  ShakeBeamRecord& b = beams[static_cast<size_t>(index)];
  for (int s = 0; s < 3; ++s)
    if (b.resistingPos[s] == 0 || b.resistingNeg[s] == 0) return;
  const double k2 = BeamStiffness(index, 2), k3 = BeamStiffness(index, 3);
  if (!(k2 > 0) || !(k3 > 0)) return;
  double lo[3], hi[3];
  for (int s = 0; s < 3; ++s) {
    hi[s] = b.resistingPos[s] - lambda * b.envelopeMax[s];
    lo[s] = -(b.resistingNeg[s] + lambda * b.envelopeMin[s]);
  }
  sks::ProjectPair(b.trial[ShakeComponent(2)], b.trial[ShakeComponent(3)], k2, k3, sks::kBeamSection, lo, hi, 3);
}

void cShake::ProjectColumnPlane(int index, int plane, double lambda) {
  if (!ColumnCounts(index)) return;
  ShakeColumnRecord& c = columns[static_cast<size_t>(index)];
  const int kA = 2 * plane, kB = kA + 1;
  if (c.resistingPos[kA] == 0 || c.resistingNeg[kA] == 0 || c.resistingPos[kB] == 0 || c.resistingNeg[kB] == 0)
    return;
  const ColumnElement& e = frame->columns[index];
  const int mP = plane == 0 ? 2 : 4, mQ = mP + 1;
  if (!(e.k[mP] > 0) || !(e.k[mQ] > 0)) return;
  double lo[2], hi[2];
  for (int end = 0; end < 2; ++end) {
    hi[end] = c.resistingPos[kA + end] - lambda * c.envelopeMax[kA + end];
    lo[end] = -(c.resistingNeg[kA + end] + lambda * c.envelopeMin[kA + end]);
  }
  sks::ProjectPair(c.trial[ShakeComponent(mP)], c.trial[ShakeComponent(mQ)], e.k[mP], e.k[mQ], sks::kColumnSection,
                   lo, hi, 2);
}

double cShake::Equilibrate() {
  const int32_t F = equationCount;
  std::fill(unbalance.begin(), unbalance.end(), 0.0);
  // Elements of no length are the frame's rigid links, outside the natural
  // modes: they carry no residual moment of their own.
  auto gather = [&](const double (*B)[12], const int32_t* eq, const double* t) {
    for (int k = 0; k < 12; ++k) {
      const int32_t q = eq[k];
      if (q < 0 || q >= F) continue;
      double f = 0;
      for (int m = 0; m < 6; ++m) f += B[m][k] * t[ShakeComponent(m)];
      unbalance[static_cast<size_t>(q)] -= f;
    }
  };
  for (int i = 0; i < beamCount; ++i)
    if (frame->beams[i].L != 0) gather(frame->beams[i].B, frame->beams[i].eq, beams[static_cast<size_t>(i)].trial);
  for (int i = 0; i < columnCount; ++i)
    if (frame->columns[i].L != 0)
      gather(frame->columns[i].B, frame->columns[i].eq, columns[static_cast<size_t>(i)].trial);
  const double e = Solve(unbalance);
  for (size_t q = 0; q < increment.size(); ++q) increment[q] += unbalance[q];
  for (int i = 0; i < beamCount; ++i) {
    const BeamElement& el = frame->beams[i];
    if (el.L == 0) continue;
    for (int m = 0; m < 6; ++m)
      beams[static_cast<size_t>(i)].trial[ShakeComponent(m)] +=
          BeamStiffness(i, m) * sks::Row(el.B[m], el.eq, F, unbalance.data());
  }
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& el = frame->columns[i];
    if (el.L == 0) continue;
    for (int m = 0; m < 6; ++m)
      columns[static_cast<size_t>(i)].trial[ShakeComponent(m)] += el.k[m] * sks::Row(el.B[m], el.eq, F, unbalance.data());
  }
  return e;
}

double cShake::LargestExcess(double lambda) const {
  double worst = 0;
  auto section = [&](double R, int32_t mmax, int32_t mmin, int32_t pos, int32_t neg) {
    worst = std::max(worst, (lambda * mmax + R - pos) / pos);
    worst = std::max(worst, -(lambda * mmin + R + neg) / neg);
  };
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamCounts(i)) continue;
    const ShakeBeamRecord& b = beams[static_cast<size_t>(i)];
    bool limited = true;
    for (int s = 0; s < 3; ++s) limited = limited && b.resistingPos[s] != 0 && b.resistingNeg[s] != 0;
    if (!limited) continue;
    double R[3];
    BeamResidual(i, false, R);
    for (int s = 0; s < 3; ++s) section(R[s], b.envelopeMax[s], b.envelopeMin[s], b.resistingPos[s], b.resistingNeg[s]);
  }
  for (int i = 0; i < columnCount; ++i) {
    if (!ColumnCounts(i)) continue;
    const ShakeColumnRecord& c = columns[static_cast<size_t>(i)];
    for (int plane = 0; plane < 2; ++plane) {
      const int kA = 2 * plane;
      if (c.resistingPos[kA] == 0 || c.resistingNeg[kA] == 0 || c.resistingPos[kA + 1] == 0 ||
          c.resistingNeg[kA + 1] == 0)
        continue;
      double R[2];
      ColumnResidual(i, plane, false, R);
      for (int end = 0; end < 2; ++end)
        section(R[end], c.envelopeMax[kA + end], c.envelopeMin[kA + end], c.resistingPos[kA + end],
                c.resistingNeg[kA + end]);
    }
  }
  return worst;
}

bool cShake::AdmissibleAt(double lambda, bool& undecided) {
  undecided = false;
  for (ShakeBeamRecord& b : beams) std::copy(b.committed, b.committed + 6, b.trial);
  for (ShakeColumnRecord& c : columns) std::copy(c.committed, c.committed + 6, c.trial);
  std::vector<double> energies;
  for (int i = 0; i < sks::kMaxIterations; ++i) {
    for (int b = 0; b < beamCount; ++b) ProjectBeam(b, lambda);
    for (int c = 0; c < columnCount; ++c) {
      ProjectColumnPlane(c, 0, lambda);
      ProjectColumnPlane(c, 1, lambda);
    }
    const double e = Equilibrate();
    ++iterations;
    if (LargestExcess(lambda) <= sks::kExcessTolerance) return true;
    energies.push_back(e);
    // The gap between the admissible and the self-equilibrated fields has
    // stopped closing: no field meets both at this factor.
    const size_t n = energies.size();
    if (n > sks::kStallSpan && energies[n - 1] > sks::kStallRatio * energies[n - 1 - sks::kStallSpan]) return false;
  }
  undecided = true;
  return false;
}

void cShake::CommitStep(int iterationsTaken) {
  const double f = 1 - 0.8 * (iterationsTaken - 5) / static_cast<double>(iterationsTaken + 5);
  for (double& d : increment) d *= f;
  loadFactor += step;
  step *= f;
  for (ShakeBeamRecord& b : beams) std::copy(b.trial, b.trial + 6, b.committed);
  for (ShakeColumnRecord& c : columns) std::copy(c.trial, c.trial + 6, c.committed);
}

// ---- search ----------------------------------------------------------------------------------

// The static theorem of shakedown: the factor is the largest for which some
// self-equilibrated field of residual forces keeps every limited section
// within its resisting moments under the whole envelope. Admissible factors
// form one interval from 0 (the fields of two admissible factors mix into
// one for every factor between them), so the search halves the interval
// between the elastic limit (no residual field needed) and the upper bound.
// At each factor tried the field is sought by alternate nearest points: the
// sections' limits element by element, then equilibrium through the frame's
// factor, both in the elements' complementary energy, starting from the
// last admissible field found. The factor reported is one at which such a
// field was found, never one merely guessed.
bool cShake::FindShakedownFactor(std::string* error) {
  auto fail = [error](int id) {
    if (error) *error = LoadResString(id);
    return false;
  };
  status = 0;
  beyond = ShakedownFault{};
  elasticLimit = ElasticLimitFactor();
  loadFactor = bestFactor = elasticLimit;
  // No positive ratio: no element received limits (or none is loaded), and
  // 1 / 0 would stand for a factor.
  if (elasticLimit <= 0) return fail(kShakedownTextNoLimits);
  const double upper = UpperBoundFactor();
  if (upper <= 0) return fail(kShakedownTextNoLimits);
  if (upper - elasticLimit < 0.001) return fail(kShakedownTextNoReserve);
  // A factor the summary cannot keep ends the search: no factor above it
  // could be kept either.
  const auto beyondSummary = [this]() {
    beyond = {ShakedownFaultSummary, 0};
    return false;
  };
  if (!(elasticLimit <= kShakedownSummaryLimit)) return beyondSummary();
  cycles = iterations = 0;
  bool undecided = false;
  double low = elasticLimit, high = upper;
  step = high - low;
  while (cycles < sks::kMaxCycles && high - low > sks::kFactorTolerance * low) {
    ++cycles;
    const double lambda = 0.5 * (low + high);
    bool open = false;
    if (AdmissibleAt(lambda, open)) {
      if (!(lambda <= kShakedownSummaryLimit)) return beyondSummary();
      step = lambda - loadFactor;
      CommitStep(5);  // a field found: committed, the factor advanced to it
      low = lambda;
      // The residual field of a factor reached is what the results will
      // hold: one the records cannot keep ends the search here.
      beyond = ResidualsBeyondFields();
      if (beyond.place != ShakedownFaultNone) return false;
    } else {
      high = lambda;
    }
    undecided = undecided || open;
  }
  bestFactor = low;
  status = static_cast<int16_t>(undecided ? 2 : 0);
  return true;
}

// ---- results ---------------------------------------------------------------------------------

void cShake::BeamStoredForces(int index, double& start, double& end, double& shear) const {
  const ShakeBeamRecord& b = beams[static_cast<size_t>(index)];
  double R[3];
  BeamResidual(index, true, R);
  start = R[0];
  end = R[2];
  const double L = frame->beams[index].L;
  // The shear dM/dx = -F3 / L of the frame's convention; an element of no
  // length carries none.
  shear = L > 0 ? -b.committed[ShakeComponent(3)] / L : 0.0;
}

void cShake::ColumnStoredForces(int index, double R1[2], double R2[2], double shear[2], double& axial) const {
  const ShakeColumnRecord& c = columns[static_cast<size_t>(index)];
  const ColumnElement& e = frame->columns[index];
  ColumnResidual(index, 0, true, R1);
  ColumnResidual(index, 1, true, R2);
  shear[0] = e.L1 > 0 ? c.committed[ShakeComponent(3)] / e.L1 : 0.0;
  shear[1] = e.L2 > 0 ? c.committed[ShakeComponent(5)] / e.L2 : 0.0;
  axial = e.L > 0 ? -(c.committed[ShakeComponent(0)] / e.L) : 0.0;
}

ShakedownFault cShake::ResidualsBeyondFields() const {
  // The stations lie between the two end moments, so the ends bound them.
  for (int i = 0; i < beamCount; ++i) {
    if (IsEdgeBeam(i)) continue;
    double Ms, Me, shear;
    BeamStoredForces(i, Ms, Me, shear);
    if (!sks::MomentKept(std::trunc(Ms)) || !sks::MomentKept(std::trunc(Me)) || !sks::ForceKept(std::trunc(shear))) return {ShakedownFaultBeam, i};
  }
  for (int i = 0; i < columnCount; ++i) {
    double R1[2], R2[2], shear[2], axial;
    ColumnStoredForces(i, R1, R2, shear, axial);
    bool kept = sks::ForceKept(sks::RoundedReal(axial));
    for (int k = 0; k < 2; ++k)
      kept = kept && sks::MomentKept(sks::RoundedReal(R1[k])) && sks::MomentKept(sks::RoundedReal(R2[k])) &&
             sks::ForceKept(sks::RoundedReal(shear[k]));
    if (!kept) return {ShakedownFaultColumn, i};
  }
  return ShakedownFault{};
}

void cShake::StoreResults(int slot) {
  double sum = 0;
  int count = 0;
  maxRatio = 0;
  auto add = [&](double u) {
    maxRatio = std::max(maxRatio, u);
    sum += u;
    ++count;
  };
  const bool slotIn = slot >= 0 && slot < kResultSlots;
  for (int i = 0; i < beamCount; ++i) {
    if (IsEdgeBeam(i)) continue;
    const ShakeBeamRecord& b = beams[static_cast<size_t>(i)];
    double Ms, Me, shear;
    BeamStoredForces(i, Ms, Me, shear);
    if (slotIn && static_cast<size_t>(i) < BeamResults[slot].size()) {
      BeamResultRecord& r = BeamResults[slot][static_cast<size_t>(i)];
      for (int k = 0; k < kBeamStations; ++k) {
        r.moment[k] = sks::Truncated(Ms + (Me - Ms) * sks::kStationAt[k]);
        r.shear[k] = sks::Truncated(shear);
      }
    }
    double u = 0;
    bool resisted = true;
    for (int s = 0; s < 3; ++s) resisted = resisted && b.resistingPos[s] != 0 && b.resistingNeg[s] != 0;
    if (resisted) {
      const double Rm = (Ms + Me) / 2;
      u = (sks::ResidualRatio(Ms, b.resistingPos[0], b.resistingNeg[0]) +
           sks::ResidualRatio(Rm, b.resistingPos[1], b.resistingNeg[1]) +
           sks::ResidualRatio(Me, b.resistingPos[2], b.resistingNeg[2])) / 3;
    }
    add(u);
  }
  for (int i = 0; i < columnCount; ++i) {
    const ShakeColumnRecord& c = columns[static_cast<size_t>(i)];
    double R1[2], R2[2], shears[2], axial;
    ColumnStoredForces(i, R1, R2, shears, axial);
    const double shear1 = shears[0], shear2 = shears[1];
    if (slotIn && static_cast<size_t>(i) < ColumnResults[slot].size()) {
      ColumnResultRecord& r = ColumnResults[slot][static_cast<size_t>(i)];
      r.moment[0] = sks::Rounded(R1[1]);
      r.moment[4] = sks::Rounded(R1[0]);
      r.moment[1] = sks::Rounded(R2[1]);
      r.moment[5] = sks::Rounded(R2[0]);
      // The residual shear is the same over the height: at the head and at
      // the foot.
      r.shear[0] = r.shear[2] = sks::Rounded(shear1);
      r.shear[1] = r.shear[3] = sks::Rounded(shear2);
      r.axial[0] = r.axial[1] = r.axial[4] = r.axial[5] = sks::Rounded(axial);
    }
    for (int plane = 0; plane < 2; ++plane) {
      const double* R = plane == 0 ? R1 : R2;
      const int kA = 2 * plane, kB = kA + 1;
      double u = 0;
      if (c.resistingPos[kA] != 0 && c.resistingNeg[kA] != 0 && c.resistingPos[kB] != 0 && c.resistingNeg[kB] != 0)
        u = (sks::ResidualRatio(R[0], c.resistingPos[kA], c.resistingNeg[kA]) +
             sks::ResidualRatio(R[1], c.resistingPos[kB], c.resistingNeg[kB])) / 2;
      add(u);
    }
  }
  // The mean of the ratios added: one per beam, one per column plane.
  meanRatio = count > 0 ? sum / count : 0.0;
}

// ---- the run -----------------------------------------------------------------------------------

namespace shakedown_search {

// The message of results beyond what the slot keeps: the slot's name, then
// the place.
std::string BeyondFieldsMessage(int slot, const ShakedownFault& fault) {
  const int name = slot == UltimateShakedownSlot() ? kShakedownTextUltimate : kShakedownTextLifeSafety;
  const int n = fault.index + 1;
  std::string what;
  switch (fault.place) {
    case ShakedownFaultBeam: what = FormatResStringI(kShakedownTextBeamBeyond, n); break;
    case ShakedownFaultColumn: what = FormatResStringI(kShakedownTextColumnBeyond, n); break;
    case ShakedownFaultFoundationBeam: what = FormatResStringI(kShakedownTextFoundationBeamBeyond, n); break;
    case ShakedownFaultSlabElement: what = FormatResStringI(kShakedownTextSlabElementBeyond, n); break;
    case ShakedownFaultColumnLine: what = FormatResStringI(kShakedownTextFootingBeyond, n); break;
    case ShakedownFaultSummary:
    case ShakedownFaultNone: what = LoadResString(kShakedownTextSummaryBeyond); break;
  }
  return LoadResString(name) + ": " + what;
}

// Results of the slot that its records cannot keep (the project file's
// reader would drop them) make a failed run: the message names the slot and
// the place. True when they were; the caller puts back what the slot held.
bool ResultsBeyondFields(int slot, ShakedownOutcome& out) {
  ShakedownFault fault;
  if (ShakedownSlotFaults(slot, ShakedownSummaryElement(slot), &fault) == 0) return false;
  out.beyondFields = true;
  out.message = BeyondFieldsMessage(slot, fault);
  return true;
}

}  // namespace shakedown_search

bool RunShakedown(int slot, ShakedownLimits* limits, ShakedownOutcome* outcome) {
  ShakedownOutcome local;
  ShakedownOutcome& out = outcome ? *outcome : local;
  out = ShakedownOutcome{};
  const int element = ShakedownSummaryElement(slot);
  // A run that gives no result leaves the slot and the summary as they were.
  const ShakedownSlotCopy before(slot);
  cShake shake(Telaio3d);
  std::string prepareError, limitsError, searchError;
  const bool prepared = shake.PrepareAnalysis(&prepareError);
  bool loaded = false, found = false;
  if (prepared) {
    DesignedShakedownLimits designed;
    ShakedownLimits& source = limits ? *limits : designed;
    const int phase = ProjectPhase;
    DesignRunFlags.shakedownRunning = 1;
    loaded = source.LoadShakedownLimits(shake, ShakedownLimitState(slot), limitsError);
    DesignRunFlags.shakedownRunning = 0;
    ProjectPhase = phase;
    // The search runs whatever the limits said, as the run's steps always
    // do; its result is dropped when they failed.
    found = shake.FindShakedownFactor(&searchError);
  }
  bool done = prepared && loaded && found;
  ShakedownSummaryRecord& s = ShakedownSummary;
  if (done) {
    shake.StoreResults(slot);
    s.meanRatio[element] = shake.meanRatio;
    s.maxRatio[element] = shake.maxRatio;
    s.elasticLimit[element] = shake.elasticLimit;
    s.collapseEstimate[element] = 0.0;
    s.shakedownFactor[element] = shake.bestFactor;
    s.status = shake.status;
    // What was written, checked as the reader checks it.
    done = !sks::ResultsBeyondFields(slot, out);
  } else if (prepared && loaded && shake.beyond.place != ShakedownFaultNone) {
    out.beyondFields = true;
    out.message = sks::BeyondFieldsMessage(slot, shake.beyond);
  } else {
    out.message = !prepared ? prepareError : !loaded ? limitsError : searchError;
  }
  if (!done) before.Restore();
  out.solves = shake.solves;
  out.cycles = shake.cycles;
  out.iterations = shake.iterations;
  return done;
}

bool RunShakedownSlot(int slot, ShakedownLimits* limits, ShakedownOutcome* outcome) {
  ShakedownOutcome local;
  ShakedownOutcome& out = outcome ? *outcome : local;
  const ShakedownSlotCopy before(slot);
  ShowStatusText(LoadResString(kShakedownTextStatus));
  bool done = RunShakedown(slot, limits, &out);
  // The foundation results of the slot are made from its residual forces:
  // a run without them has none to give.
  if (done) Analysis().RunFoundationAnalysis(slot);
  ShowStatusText(std::string());
  // Those foundation results are the slot's too.
  if (done && sks::ResultsBeyondFields(slot, out)) {
    before.Restore();
    done = false;
  }
  if (!done) {
    // Results beyond the records name their slot themselves.
    const int name = slot == UltimateShakedownSlot() ? kShakedownTextUltimate : kShakedownTextLifeSafety;
    const std::string text = out.beyondFields ? out.message : LoadResString(name) + ": " + out.message;
    const int phase = ProjectPhase;
    ProjectPhase = PhaseShakedown;
    AddCheckMessage("! " + text, MessageObjectNone, -1, -1);
    ProjectPhase = phase;
    UI().MessageBox(text, LoadResString(kShakedownTextCaption), IconError, ButtonsOk);
  }
  return done;
}
