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
constexpr int kMaxIterations = 50;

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

int32_t Truncated(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::max(-2147483647.0, std::min(2147483647.0, std::trunc(v))));
}

int32_t Rounded(double v) {
  if (!(v == v)) return 0;
  const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  return static_cast<int32_t>(std::max(-2147483647.0, std::min(2147483647.0, r)));
}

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
    const int32_t replaced = FactorizeSkyline(t.skyline, t.equationCount);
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
  return SolveSkyline(frame->skyline, equationCount, v.data());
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
  r[0] = -(F2 + F3) / 2;
  r[1] = -F2 / 2;
  r[2] = -(F2 - F3) / 2;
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

// ---- element pass ----------------------------------------------------------------------------

void cShake::CorrectBeam(int index, double lambda, double& g2, double& g3) {
  g2 = g3 = 0;
  ShakeBeamRecord& b = beams[static_cast<size_t>(index)];
  const double k2 = BeamStiffness(index, 2), k3 = BeamStiffness(index, 3);
  // A beam without bending stiffness carries no residual moment.
  if (!(k2 > 0) || !(k3 > 0)) return;
  const double p = k3 / k2;
  double R[3];
  BeamResidual(index, false, R);
  double x[3];
  bool any = false;
  for (int s = 0; s < 3; ++s) {
    const int32_t up = sks::Truncated(std::max(0.0, lambda * b.envelopeMax[s] + R[s] - b.resistingPos[s]));
    const int32_t down = sks::Truncated(std::min(0.0, lambda * b.envelopeMin[s] + R[s] + b.resistingNeg[s]));
    x[s] = static_cast<double>(static_cast<int64_t>(up) + down > 0 ? up : down);
    any = any || x[s] != 0;
  }
  if (!any) return;
  const double xs = x[0], xm = x[1], xe = x[2];
  double ts = 0, te = 0, tm = 0;
  if (xm != 0) {
    ts = (xs - xm) / p;
    te = (xe - xm) / p;
    if (ts * xs <= 0) ts = 0;
    if (te * xe <= 0) te = 0;
    tm = xm - ts - te;
  }
  if (tm * xm <= 0) {
    tm = 0;
    ts = ((1 + p) * xs - (1 - p) * xe) / (4 * p);
    te = ((1 + p) * xe - (1 - p) * xs) / (4 * p);
    if (ts * xs <= 0) {
      ts = 0;
      te = xe / (1 + p);
    }
    if (te * xe <= 0) {
      te = 0;
      ts = xs / (1 + p);
    }
  }
  double fs = ts > 0 ? b.resistingPos[0] : ts < 0 ? -b.resistingNeg[0] : 0.0;
  double fe = 0;
  if (te == 0) fe = p * fs;
  const double fm = tm > 0 ? b.resistingPos[1] : tm < 0 ? -b.resistingNeg[1] : 0.0;
  if (te > 0) fe = b.resistingPos[2];
  if (te < 0) fe = -b.resistingNeg[2];
  if (ts == 0) fs = p * fe;
  g2 = -(fs + fe + fm);
  g3 = -(fs - fe);
  b.trial[ShakeComponent(2)] += 2 * (ts + te + tm);
  b.trial[ShakeComponent(3)] += 2 * p * (ts - te);
}

void cShake::CorrectColumnPlane(int index, int plane, double lambda, double& gP, double& gQ) {
  gP = gQ = 0;
  ShakeColumnRecord& c = columns[static_cast<size_t>(index)];
  const double rho = sks::kColumnStiffnessRatio, a = (rho - 1) / (rho + 1);
  double& P = c.trial[ShakeComponent(plane == 0 ? 2 : 4)];
  double& Q = c.trial[ShakeComponent(plane == 0 ? 3 : 5)];
  const int kA = 2 * plane, kB = 2 * plane + 1;
  const double A = (P - Q) / 2, B = (P + Q) / 2;
  const double upperA = c.resistingPos[kA] - lambda * c.envelopeMax[kA];
  const double lowerA = -(lambda * c.envelopeMin[kA] + c.resistingNeg[kA]);
  const double upperB = c.resistingPos[kB] - lambda * c.envelopeMax[kB];
  const double lowerB = -(lambda * c.envelopeMin[kB] + c.resistingNeg[kB]);
  auto clampA = [&](double v) { return std::max(std::min(v, upperA), lowerA); };
  auto clampB = [&](double v) { return std::max(std::min(v, upperB), lowerB); };
  const double A1 = clampA(A);
  const double B1 = clampB(B + a * (A - A1));
  const double A2 = clampA(A + a * (B - B1));
  const double dA = A2 - A, dB = B1 - B;
  if (std::fabs(dA) + std::fabs(dB) < 1e-12) return;
  const double X = ((1 + rho) * dA - (1 - rho) * dB) / (4 * rho);
  const double Y = ((1 + rho) * dB - (1 - rho) * dA) / (4 * rho);
  double fA = X > 0 ? c.resistingPos[kA] : X < 0 ? -c.resistingNeg[kA] : 0.0;
  double fB = 0;
  if (Y == 0) fB = rho * fA;
  if (Y > 0) fB = c.resistingPos[kB];
  if (Y < 0) fB = -c.resistingNeg[kB];
  if (X == 0) fA = rho * fB;
  gP = -(fA + fB);
  gQ = -(fA - fB);
  P += 2 * (X - Y);
  Q -= 2 * rho * (X + Y);
}

void cShake::UpdateBeam(int index, double lambda) {
  const BeamElement& e = frame->beams[index];
  ShakeBeamRecord& b = beams[static_cast<size_t>(index)];
  const int32_t F = equationCount;
  for (int m = 0; m < 6; ++m)
    b.trial[ShakeComponent(m)] =
        b.committed[ShakeComponent(m)] + BeamStiffness(index, m) * sks::Row(e.B[m], e.eq, F, increment.data());
  double g2 = 0, g3 = 0;
  if (!IsEdgeBeam(index) && e.L > 1) CorrectBeam(index, lambda, g2, g3);
  for (int k = 0; k < 12; ++k) {
    const int32_t q = e.eq[k];
    if (q < 0 || q >= F) continue;
    double f = 0;
    for (int m = 0; m < 6; ++m) f += e.B[m][k] * b.trial[ShakeComponent(m)];
    unbalance[static_cast<size_t>(q)] -= f;
    derivative[static_cast<size_t>(q)] -= e.B[2][k] * g2 + e.B[3][k] * g3;
  }
}

void cShake::UpdateColumn(int index, double lambda) {
  const ColumnElement& e = frame->columns[index];
  ShakeColumnRecord& c = columns[static_cast<size_t>(index)];
  const int32_t F = equationCount;
  for (int m = 0; m < 6; ++m)
    c.trial[ShakeComponent(m)] = c.committed[ShakeComponent(m)] + e.k[m] * sks::Row(e.B[m], e.eq, F, increment.data());
  double g[4] = {};
  if (e.L > 1) {
    CorrectColumnPlane(index, 0, lambda, g[0], g[1]);
    CorrectColumnPlane(index, 1, lambda, g[2], g[3]);
  }
  for (int k = 0; k < 12; ++k) {
    const int32_t q = e.eq[k];
    if (q < 0 || q >= F) continue;
    double f = 0;
    for (int m = 0; m < 6; ++m) f += e.B[m][k] * c.trial[ShakeComponent(m)];
    unbalance[static_cast<size_t>(q)] -= f;
    derivative[static_cast<size_t>(q)] -=
        e.B[2][k] * g[0] + e.B[3][k] * g[1] + e.B[4][k] * g[2] + e.B[5][k] * g[3];
  }
}

void cShake::AssembleUnbalance(double lambda) {
  std::fill(unbalance.begin(), unbalance.end(), 0.0);
  std::fill(derivative.begin(), derivative.end(), 0.0);
  for (int i = 0; i < beamCount; ++i) UpdateBeam(i, lambda);
  for (int i = 0; i < columnCount; ++i) UpdateColumn(i, lambda);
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

bool cShake::FindShakedownFactor(std::string* error) {
  auto fail = [error](int id) {
    if (error) *error = LoadResString(id);
    return false;
  };
  status = 0;
  elasticLimit = ElasticLimitFactor();
  loadFactor = bestFactor = elasticLimit;
  // No positive ratio: no element received limits (or none is loaded), and
  // 1 / 0 would stand for a factor.
  if (elasticLimit <= 0) return fail(kShakedownTextNoLimits);
  const double upper = UpperBoundFactor();
  if (upper <= 0) return fail(kShakedownTextNoLimits);
  if (upper - elasticLimit < 0.001) return fail(kShakedownTextNoReserve);
  step = 0.005 * std::min(upper - elasticLimit, elasticLimit);

  AssembleUnbalance(loadFactor + step);
  increment = unbalance;
  const double e0 = Solve(increment);
  const double Eref = e0 / (step * step + 1e-12);
  const double r0 = step / (sks::Dot(derivative, increment) + 1e-12);
  const double tol = 0.0002 * 0.0002 * Eref + 1e-12;
  cycles = iterations = 0;
  int smallSteps = 0;
  while (cycles < sks::kMaxCycles && smallSteps <= 2) {
    ++cycles;
    const double c = 0.01 * Eref * step + 1e-12;
    int i = 0;
    double E = 0, g = 0;
    for (; i < sks::kMaxIterations; ++i) {
      AssembleUnbalance(loadFactor + step);
      g = sks::Dot(derivative, increment);
      const double h = sks::Dot(unbalance, increment);
      double s = -h / (g + c);
      s = std::max(s, -0.99 * step);
      // The step taken (step + s) stays within 0.99 of the distance left to
      // the upper bound, so that the factor never passes it.
      s = std::min(s, 0.99 * (upper - loadFactor) - step);
      for (size_t q = 0; q < unbalance.size(); ++q) unbalance[q] += s * derivative[q];
      const double e = Solve(unbalance);
      E = s * s * Eref + e;
      step += s;
      for (size_t q = 0; q < increment.size(); ++q) increment[q] += unbalance[q];
      if ((i > 2 && E < tol) || E > Eref) break;
    }
    iterations += i;
    if (E > 100 * tol) break;
    CommitStep(i);
    bestFactor = std::max(bestFactor, loadFactor);
    if (std::fabs(0.0002 * r0 * g) > step) ++smallSteps;
  }
  status = static_cast<int16_t>(cycles >= sks::kMaxCycles && smallSteps == 0 ? 2 : 0);
  return true;
}

// ---- results ---------------------------------------------------------------------------------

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
    double R[3];
    BeamResidual(i, true, R);
    const double Ms = R[0], Me = R[2];
    const double L = frame->beams[i].L;
    // An element of no length carries no shear.
    const double shear = L > 0 ? b.committed[ShakeComponent(3)] / L : 0.0;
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
    const ColumnElement& e = frame->columns[i];
    double R1[2], R2[2];
    ColumnResidual(i, 0, true, R1);
    ColumnResidual(i, 1, true, R2);
    const double shear1 = e.L1 > 0 ? c.committed[ShakeComponent(3)] / e.L1 : 0.0;
    const double shear2 = e.L2 > 0 ? c.committed[ShakeComponent(5)] / e.L2 : 0.0;
    const double axial = e.L > 0 ? -(c.committed[ShakeComponent(0)] / e.L) : 0.0;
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

void ZeroSlot(int slot, int beamCount, int edgeBeams) {
  if (slot < 0 || slot >= kResultSlots) return;
  std::vector<BeamResultRecord>& b = BeamResults[slot];
  const size_t regular = static_cast<size_t>(std::max(0, std::min<int>(static_cast<int>(b.size()), beamCount - edgeBeams)));
  std::fill(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(regular), BeamResultRecord{});
  std::fill(ColumnResults[slot].begin(), ColumnResults[slot].end(), ColumnResultRecord{});
}

}  // namespace shakedown_search

bool RunShakedown(int slot, ShakedownLimits* limits, ShakedownOutcome* outcome) {
  ShakedownOutcome local;
  ShakedownOutcome& out = outcome ? *outcome : local;
  out = ShakedownOutcome{};
  const int element = ShakedownSummaryElement(slot);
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
  const bool done = prepared && loaded && found;
  ShakedownSummaryRecord& s = ShakedownSummary;
  if (done) {
    shake.StoreResults(slot);
    s.meanRatio[element] = shake.meanRatio;
    s.maxRatio[element] = shake.maxRatio;
    s.elasticLimit[element] = shake.elasticLimit;
    s.collapseEstimate[element] = 0.0;
    s.shakedownFactor[element] = shake.bestFactor;
    s.status = shake.status;
  } else {
    ClearShakedownSummaryElement(element);
    const int32_t beamCount = Telaio3d ? Telaio3d->beamCount : 0;
    const int32_t edge = Telaio3d ? std::min(Telaio3d->slabEdgeBeamCount, beamCount) : 0;
    sks::ZeroSlot(slot, beamCount, edge);
    out.message = !prepared ? prepareError : !loaded ? limitsError : searchError;
  }
  out.solves = shake.solves;
  out.cycles = shake.cycles;
  out.iterations = shake.iterations;
  return done;
}

bool RunShakedownSlot(int slot, ShakedownLimits* limits, ShakedownOutcome* outcome) {
  ShakedownOutcome local;
  ShakedownOutcome& out = outcome ? *outcome : local;
  ShowStatusText(LoadResString(kShakedownTextStatus));
  const bool done = RunShakedown(slot, limits, &out);
  Analysis().RunFoundationAnalysis(slot);
  ShowStatusText(std::string());
  if (!done) {
    const int name = slot == UltimateShakedownSlot() ? kShakedownTextUltimate : kShakedownTextLifeSafety;
    const std::string text = LoadResString(name) + ": " + out.message;
    const int phase = ProjectPhase;
    ProjectPhase = PhaseShakedown;
    AddCheckMessage("! " + text, MessageObjectNone, -1, -1);
    ProjectPhase = phase;
    UI().MessageBox(text, LoadResString(kShakedownTextCaption), IconError, ButtonsOk);
  }
  return done;
}
