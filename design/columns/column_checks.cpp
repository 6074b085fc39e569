// The stack-free terms of the column checks (design/columns/column_checks.h).
#include "design/columns/column_checks.h"

#include <algorithm>
#include <cmath>

#include "design/base/bar_functions.h"
#include "design/beams/beam_design_support.h"
#include "design/columns/column_design.h"
#include "design/columns/column_zone_state.h"
#include "model/fields.h"
#include "model/records/project.h"

namespace column_checks_impl {



// Passes of a Newton solution before it counts as without equilibrium.
constexpr int kMaxStressPasses = 100;

double ConcreteArea(int b, int h, bool circular) {
  const double ac = static_cast<double>(b) * h;
  return circular ? std::trunc(ac * kPi / 4) : ac;
}

}  // namespace column_checks_impl
using namespace column_checks_impl;

// The product is cut down to whole mm2, so a limit is not rounded up. With p = 100 and a circle of
// 300 mm, ConcreteArea gives 70685 and the minimum is 706, not 707.
int MinColumnSteelArea(int b, int h, bool circular, bool wall) {
  const int p = wall ? ProjectParameters.wallMinSteel : ProjectParameters.columnMinSteel;
  return static_cast<int>(std::trunc(p * 0.0001 * ConcreteArea(b, h, circular)));
}

int MaxColumnSteelArea(int b, int h, bool circular) {
  return TruncateToInt(ProjectParameters.columnMaxSteel * 0.0001 * ConcreteArea(b, h, circular));
}

int ColumnAreaUpperMessage(int A, int maximum) {
  // Doubling in 64 bits keeps a large maximum from overflowing. With a maximum of 6000, an area of
  // 12000 still gives 10143 and 12001 gives 10144.
  if (A > 2 * static_cast<int64_t>(maximum)) return 10144;
  if (A > maximum) return 10143;
  return 0;
}

// The factor is that of a circular interaction curve: with a = 60 and c = 100 it is sqrt(1 - 0.36)
// = 0.8. Without a resisting moment about the other axis nothing is reduced. The floor stays above
// zero because callers divide by the result.
double EllipticReduction(const ColumnZoneState& state, int j, double a) {
  const double c = state.otherResistingMoment[j];
  const double r = c > 0 ? a / c : 0;
  if (std::fabs(r) > 0.9999) return 0.0001;
  return state.resistingMoment[j] * std::sqrt(1 - r * r);
}

int JointStirrupSets(int hw, int spacing) { return spacing > 0 ? hw / spacing + 1 : 0; }

double ConfinementFactor(bool circular, int b0, int h0, int bars, const ColumnJointStirrups& st, double fcd,
                         double fyd) {
  // Without stirrups (spacing 0) the core is not confined.
  if (st.spacing <= 0 || b0 <= 0 || fcd <= 0) return 1;
  // Held as a double so that the ratios below are not integer divisions.
  const double i = st.spacing;
  const double Ast = kPi * st.diameter * st.diameter / 4;
  double alpha = 0, rho = 0;
  if (circular) {
    alpha = std::pow(std::max(0.0, 1 - i / (2.0 * b0)), 2);
    rho = 4 * Ast / (b0 * i);
  } else {
    if (h0 <= 0) return 1;
    // Bars held by legs, at most the bars present: 2 + 2 legs hold 4, 4 + 4 legs hold 12 but count
    // 8 when the zone has 8 bars.
    int m = std::min(2 * std::max(0, st.legsA + st.legsB - 4) + 4, bars);
    const double e = std::trunc(2.0 * (b0 + h0) / (m < 2 ? 1 : m));
    if (m < 2) m = 1;
    // The part of the core left between the held bars. For a 250 x 250 core with m = 4, e is 250
    // and an = 1 - 4 x 62500 / 375000 = 0.333.
    const double an = std::max(0.0, 1 - m * e * e / (6.0 * b0 * h0));
    alpha = std::max(0.0, 1 - i / (2.0 * b0)) * std::max(0.0, 1 - i / (2.0 * h0)) * an;
    rho = (st.legsA * h0 + st.legsB * static_cast<double>(b0)) * Ast / (i * b0 * h0);
  }
  const double x = 0.5 * alpha * rho * fyd / fcd;
  // The two branches meet at x = 0.05, where both give 1.25, so the factor has no jump there.
  return x < 0.05 ? 1 + 5 * x : 1.125 + 2.5 * x;
}

double WallDowelResistance(double sumAs, double fyd, double fcd) {
  return std::min(0.25 * fyd * sumAs, 1.3 * sumAs * std::sqrt(std::max(0.0, fcd * fyd)));
}

double SolveWallNeutralAxis(double As, double e, double lw, double bw) {
  constexpr double n = 15;
  // Balance of moments about the mid-length, divided by edge stress over x: a triangular concrete
  // block, the bars spread evenly along lw, and the axial resultant acting at e.
  auto f = [&](double x) {
    return -bw * x * x * x / 6 + lw * bw * x * x / 4 - e * bw * x * x / 2 + n * As * lw * lw / 12 + e * n * As * lw / 2 -
           e * n * As * x;
  };
  double best = 1e32, x0 = lw;
  // The scan from lw down to 0.02 lw finds the sample nearest to a root, which gives the secant
  // steps below a start close to it. The root returned may lie outside the wall, so the caller
  // clamps it.
  for (int i = 0; i < 50; ++i) {
    const double x = lw * (1 - 0.02 * i);
    const double v = std::fabs(f(x));
    if (v < best) best = v, x0 = x;
  }
  double x1 = x0 + 0.02 * lw;
  double f0 = f(x0), f1 = f(x1);
  for (int step = 0; step < 20; ++step) {
    if (std::fabs(f1 - f0) < 1e-9) return x1;
    const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    const double f2 = f(x2);
    if (std::fabs(f2) <= 1e-6 || step == 19) return x2;
    x0 = x1, f0 = f1, x1 = x2, f1 = f2;
  }
  return x1;
}

double WallSlidingCapacity(double sumAs, double N, double M, double lw, double bw, double fyd, double fcd,
                           double fckStored) {
  // The stored strength becomes N/mm2 through 0.000981 and is then divided by 250: 25000 gives
  // 24.5 and eta = 0.6 x 0.902 = 0.541.
  const double eta = 0.6 * (1 - fckStored * 0.000981 * 0.004);
  const double z = 0.8 * lw;
  const double Vdd = WallDowelResistance(sumAs, fyd, fcd);
  const double e = N != 0 ? M / N : 0;
  const double denominator = 0.85 * fcd * bw + (lw > 0 ? sumAs * fyd / lw : 0);
  double xi = SolveWallNeutralAxis(sumAs, e, lw, bw);
  if (denominator > 0) xi = std::max(xi, (sumAs * fyd + N) / denominator);
  xi = std::clamp(xi, 0.0, lw);
  const double friction = lw > 0 ? 0.6 * ((sumAs * fyd + N) * xi / lw + (z > 0 ? M / z : 0)) : 0;
  // Friction cannot exceed what the compressed strip of length xi can carry, so xi has to be
  // clamped to the wall before this line.
  const double Vfd = std::min(friction, 0.5 * eta * fcd * xi * bw);
  return Vdd + Vfd;
}


bool RectServiceStresses(const ColumnRectStressInput& in, ColumnRectStresses* out) {
  const double d1 = in.depth, d2 = in.width, n = in.n;
  const double l = d1 / 2 - in.axis;
  if (d1 <= 0 || d2 <= 0 || l <= 0) return false;
  const double As = n * (in.face + in.opposite + in.side);
  const double Ss = n * (in.face - in.opposite) * l;
  const double Js = n * l * l * (in.face + in.opposite + std::trunc(SideBarCoefficient(in.sideKind, in.sideCount) * in.side));
  const double N = in.N, M = std::fabs(in.M);
  // The reacting section of the stress field s0 + k y (y from the centroid
  // toward face b): whole, bars alone, or the compressed part beyond the
  // neutral axis x0 (on the other side when the gradient is negative:
  // mirrored).
  auto section = [&](double a, double kk, double* A, double* S, double* I) {
    // Stresses at the two edges. The starting field of zeros counts as whole, so the first pass
    // solves the uncracked section.
    const double up = a + kk * d1 / 2, low = a - kk * d1 / 2;
    *A = As;
    *S = Ss;
    *I = Js;
    if (up >= 0 && low >= 0) {
      *A += d1 * d2;
      *I += d2 * d1 * d1 * d1 / 12;
    } else if (!(up <= 0 && low < 0)) {
      const double sign = kk >= 0 ? 1 : -1;
      // With d1 = 400, a = 0.2 and k = 0.002 the neutral axis is at -100, so 300 mm of the depth
      // is compressed.
      const double x0 = std::clamp(sign * (kk != 0 ? -a / kk : 0), -d1 / 2, d1 / 2);
      *A += (d1 / 2 - x0) * d2;
      *S += sign * d2 * (d1 * d1 / 4 - x0 * x0) / 2;
      *I += d2 * (d1 * d1 * d1 / 8 - x0 * x0 * x0) / 3;
    }
  };
  const double scale = M / l + std::fabs(N);
  double s0 = 0, k = 0;
  for (int pass = 0; pass < kMaxStressPasses; ++pass) {
    double A, S, I;
    section(s0, k, &A, &S, &I);
    const double det = A * I - S * S;
    if (det == 0) return false;
    s0 = (N * I - S * M) / det;
    k = (A * M - S * N) / det;
    // Written as a negation so that a NaN is rejected too.
    if (!(std::fabs(s0 + k * d1 / 2) <= 1000)) return false;
    // The section is taken again from the new field. The result stands only if that section still
    // balances N and M.
    section(s0, k, &A, &S, &I);
    const double rN = N - (A * s0 + S * k), rM = M - (S * s0 + I * k);
    if (std::fabs(rM) / l + std::fabs(rN) <= 0.0001 * scale) {
      out->concrete = s0 + k * d1 / 2;
      out->steel = -n * (s0 + k * l);
      out->oppositeConcrete = s0 - k * d1 / 2;
      out->oppositeSteel = -n * (s0 - k * l);
      out->passes = pass;
      return true;
    }
  }
  return false;
}

double ColumnStirrupTerm(int diameter, int spacingCm, int legs, double lever) {
  if (spacingCm <= 0 || legs <= 0) return 0;
  // The spacing is in cm, so the lever has to come in already multiplied by 0.1 for the result to
  // be mm2.
  return BarArea(diameter) * lever / spacingCm * legs;
}

double ColumnCompressionFactor(double scp, double fc) {
  if (scp < 0) return 1;
  if (scp < 0.25 * fc) return 1 + scp / fc;
  if (scp < 0.5 * fc) return 1.25;
  // Continues from 1.25 at half of fc down to 0 at fc. A strength of zero counts as fully used and
  // gives 0.
  return 2.5 * (1 - std::min(fc > 0 ? scp / fc : 1.0, 1.0));
}

double ColumnShearCapacity(const ColumnShearInput& in) {
  const double fc = in.fc;
  const double bd = in.webArea > 0 ? in.webArea : in.concreteArea;
  const double Ac = in.grossArea > 0 ? in.grossArea : in.concreteArea;
  const double Vsd = in.stirrupTerm * in.fyw;
  if (in.designCode != DesignCode2008) return std::min(0.3 * fc * bd, 0.6 * in.ft * bd + Vsd);
  const double Vcd = 0.225 * fc * bd * ColumnCompressionFactor(Ac > 0 ? in.smallerAxial / Ac : 0, fc);
  double R = std::min(Vsd, Vcd);
  if (in.strutAngles)
    for (int t = 0; t < 12; ++t) R = std::max(R, std::min(Vsd * kStrutCot[t], Vcd * kStrutSin2[t]));
  return R;
}
