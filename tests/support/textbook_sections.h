// Reinforced-concrete sections by the textbook formulas of DM 14/01/2008, for
// the tests that check the program's resistances by a second path. Nothing
// here calls the program's section routines: the formulas are written out
// again from the code, on the bars as they lie.
//
// Units: mm, mm2, kg, kg mm, kg/mm2; forces and strains compression
// positive.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace textbook {

constexpr double kPi = 3.14159265358979323846;
// 1 N in kg.
constexpr double kKgPerNewton = 1 / 9.80665;

inline double BarArea(int diameter) { return kPi * diameter * diameter / 4; }

// One layer of bars: its area and the depth of its axis from the top edge.
struct BarLayer {
  double area = 0;
  double depth = 0;
};

// A rectangle b x h with layers of bars, its materials (4.1.2.1.2):
// parabola-rectangle concrete up to eps_c2, constant fcd up to eps_cu;
// elastic-perfectly plastic bars (fyd, Es) without a strain limit.
struct Rectangle {
  double b = 0, h = 0;
  std::vector<BarLayer> bars;
  double fcd = 0, fyd = 0, Es = 0;
  double epsC2 = 0.002, epsCu = 0.0035;
};

// The concrete stress at strain e (compression positive).
inline double ConcreteStress(const Rectangle& s, double e) {
  if (e <= 0) return 0;
  if (e >= s.epsC2) return s.fcd;
  const double r = e / s.epsC2;
  return s.fcd * (2 * r - r * r);
}

inline double BarStress(const Rectangle& s, double e) { return std::clamp(s.Es * e, -s.fyd, s.fyd); }

// The strain at depth y of the ultimate state whose neutral axis lies at
// depth x (x > h: the whole section compressed, the pivot at depth
// (1 - eps_c2 / eps_cu) h held at eps_c2).
inline double StrainAt(const Rectangle& s, double x, double y) {
  if (x <= s.h) return s.epsCu * (x - y) / x;
  const double pivot = (1 - s.epsC2 / s.epsCu) * s.h;
  return s.epsC2 * (x - y) / (x - pivot);
}

// Axial force and moment about mid-depth (positive compressing the top) of
// the ultimate state with the neutral axis at depth x; the concrete
// integrated over 2000 strips.
inline void Resultants(const Rectangle& s, double x, double* N, double* M) {
  const int strips = 2000;
  double n = 0, m = 0;
  const double dy = s.h / strips;
  for (int i = 0; i < strips; ++i) {
    const double y = (i + 0.5) * dy;
    const double f = ConcreteStress(s, StrainAt(s, x, y)) * s.b * dy;
    n += f;
    m += f * (s.h / 2 - y);
  }
  for (const BarLayer& l : s.bars) {
    const double f = BarStress(s, StrainAt(s, x, l.depth)) * l.area;
    n += f;
    m += f * (s.h / 2 - l.depth);
  }
  *N = n;
  *M = m;
}

// The resisting moment for the axial force N (compression positive) with the
// top edge compressed: the neutral axis found by bisection on the balance of
// forces; 0 when N lies outside the section's range.
inline double ResistingMoment(const Rectangle& s, double N = 0) {
  double lo = 1e-6 * s.h, hi = 1e3 * s.h, n, m;
  Resultants(s, lo, &n, &m);
  if (n > N) return 0;
  Resultants(s, hi, &n, &m);
  if (n < N) return 0;
  for (int i = 0; i < 200 && hi - lo > 1e-9 * s.h; ++i) {
    const double x = 0.5 * (lo + hi);
    Resultants(s, x, &n, &m);
    (n < N ? lo : hi) = x;
  }
  Resultants(s, 0.5 * (lo + hi), &n, &m);
  return m;
}

// The same section turned upside down (the bottom edge compressed).
inline Rectangle Flipped(Rectangle s) {
  for (BarLayer& l : s.bars) l.depth = s.h - l.depth;
  return s;
}

// alpha_c of the compression strut (4.1.2.1.3.2) under the mean compression
// scp = N / A_c.
inline double StrutCompressionFactor(double scp, double fcd) {
  if (scp <= 0) return 1;
  if (scp < 0.25 * fcd) return 1 + scp / fcd;
  if (scp <= 0.5 * fcd) return 1.25;
  return 2.5 * (1 - std::min(scp / fcd, 1.0));
}

// Shear resistance with vertical stirrups (4.1.2.1.3.2): min(V_Rsd, V_Rcd)
// with V_Rsd = 0.9 d A_sw / s fywd cot(theta) and V_Rcd = 0.9 d b_w alpha_c
// 0.5 fcd cot(theta) / (1 + cot^2(theta)); at 45 degrees, or with
// `strutAngles` at the best theta with 1 <= cot(theta) <= 2.5.
inline double ShearWithStirrups(double bw, double d, double aswPerMm, double fywd, double fcd, double alphaC,
                                bool strutAngles) {
  auto at = [&](double cot) {
    const double steel = 0.9 * d * aswPerMm * fywd * cot;
    const double strut = 0.9 * d * bw * alphaC * 0.5 * fcd * cot / (1 + cot * cot);
    return std::min(steel, strut);
  };
  if (!strutAngles) return at(1);
  double best = 0;
  for (int i = 0; i <= 1500; ++i) best = std::max(best, at(1 + i * 0.001));
  return best;
}

// Shear resistance without shear reinforcement (4.1.2.1.3.1), no axial
// force: max{0.18 k (100 rho fck)^(1/3) / gamma_c, 0.035 k^(3/2) fck^(1/2)}
// b_w d, k = 1 + (200 / d)^(1/2) <= 2, rho = A_sl / (b_w d) <= 0.02 of the
// tension bars, fck in N/mm2; the result in kg.
inline double ShearWithoutStirrups(double bw, double d, double tensionArea, double fckNewton, double gammaC = 1.5) {
  const double k = std::min(1 + std::sqrt(200 / d), 2.0);
  const double rho = std::min(tensionArea / (bw * d), 0.02);
  const double v = 0.18 * k * std::cbrt(100 * rho * fckNewton) / gammaC;
  const double vmin = 0.035 * std::pow(k, 1.5) * std::sqrt(fckNewton);
  return std::max(v, vmin) * bw * d * kKgPerNewton;
}

}  // namespace textbook
