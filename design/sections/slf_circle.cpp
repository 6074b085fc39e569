/*
 * Crack widths and decompression ratios of circular column sections with one ring of bars.
 * LoadZone copies a zone's geometry, forces and steel stresses into the object but not the
 * material constants, so SetMaterials must come first. CrackWidths and Decompression load the zone
 * themselves and share `result`, each overwriting what the other left. CrackingMoment finds the
 * neutral axis that the bending widths rest on. SizeBarsForCrackWidth works on the state already
 * loaded and adds steel to it, so the zone must be loaded again before its real bars are checked.
 */
#include "design/sections/slf_circle.h"

#include <algorithm>
#include <cmath>

#include "design/sections/slf_rect.h"

namespace {



// Reinforcement ratio of the effective tension area for a compressed
// half-angle theta; 0 when that area vanishes.
double TensionRatio(const CPrgSlfCir& c, double theta, int phi) {
  const double ceff = 7.5 * phi + c.cover;
  const double area = (kPi - theta) * (c.R * c.R - (c.R - ceff) * (c.R - ceff));
  return area != 0 ? (c.As * theta / kPi) / area : 0;
}

}  // namespace

void CPrgSlfCir::SetMaterials(CPrgSlfCir& c, const LevelDesignRecord& level, int i, int n) { c.Set(level, i, n); }

void CPrgSlfCir::LoadZone(CPrgSlfCir& c, const ColumnZoneRecord& zone, int i) {
  c.R = zone.size[0] / 2;
  c.cover = zone.face[0].cover;
  c.r = c.R - c.cover;
  c.As = zone.face[0].area;
  c.diameter = zone.face[0].maxDiameter;
  // At least 1, so the spacing below never divides by zero.
  const int count = zone.face[0].count > 0 ? zone.face[0].count : 1;
  c.barPerimeter = std::max<double>(zone.barPerimeter, section_math::TruncToInt(kPi * c.diameter * zone.face[0].count));
  // The ring spacing is capped at 14 diameters: r 200 with 8 bars gives 157, which stands for
  // diameter 16 (cap 224) but becomes 140 for diameter 10.
  c.spacing = std::min(14 * c.diameter, section_math::TruncToInt(2 * kPi * c.r / count));
  const ColumnZoneSlot& slot = zone.slot[i];
  for (int d = 0; d < 2; ++d)
    for (int k = 0; k < 2; ++k) {
      c.M[d][k] = slot.resultantMoment[2 * d + k];
      c.N[d][k] = slot.axialForce[2 * d + k];
      c.sigmaS[d][k] = slot.steelStress[2 * d + k];
    }
}

double CPrgSlfCir::ConcreteForceAtCracking(const CPrgSlfCir& c, double theta) {
  const double ct = std::cos(theta), st = std::sin(theta);
  return (2 * c.R * c.R * c.fcr / (1 + ct)) *
         ((1 / c.alpha - 1) * (st * st * st / 3 - (ct / 2) * (theta - std::sin(2 * theta) / 2)) - (ct / 2) * kPi);
}

// The ring's net force follows the stress at its centre: zero at theta = pi / 2, tension
// (negative) below that and compression above.
double CPrgSlfCir::SteelForceAtCracking(const CPrgSlfCir& c, double theta) {
  const double ct = std::cos(theta);
  return -c.n * c.As * c.fcr * ct / (c.alpha * (1 + ct));
}

double CPrgSlfCir::CrackingMoment(const CPrgSlfCir& c, int d, int f, double* sigmaSr, double* theta) {
  const double N = c.N[d][f];
  auto g = [&](double t) { return ConcreteForceAtCracking(c, t) + SteelForceAtCracking(c, t) - N; };
  // Stops just short of pi, where 1 + cos t would be zero and both force terms would divide by it.
  double lo = 0, hi = 3.141582653589793;
  double glo = g(lo), ghi = g(hi);
  // At t = 0 concrete and steel give their pull with the whole depth stretched; both ends positive
  // means N pulls harder still, so no balance exists. The stress returned is the general
  // expression below taken at theta 0.
  if (glo > 0 && ghi > 0) {
    // A tension beyond what the uncracked section carries with its whole
    // depth stretched: the axial force alone cracks it.
    *theta = 0;
    *sigmaSr = 0.5 * (c.n / c.alpha) * c.fcr * ((c.R > 0 ? c.r / c.R : 0) + 1) / 2;
    return 0;
  }
  // Bisection on the axial balance: the end whose sign matches the middle is moved, until the two
  // residuals together are within 0.1 or 50 halvings are done.
  for (int step = 0; step < 50 && std::fabs(glo) + std::fabs(ghi) > 0.1; ++step) {
    const double mid = 0.5 * (lo + hi);
    const double gm = g(mid);
    if (glo * gm > 0) {
      lo = mid;
      glo = gm;
    } else {
      hi = mid;
      ghi = gm;
    }
  }
  const double t = 0.5 * (lo + hi);
  const double ct = std::cos(t), st = std::sin(t);
  *theta = t;
  const double Rr = c.R > 0 ? c.r / c.R : 0;
  *sigmaSr = 0.5 * (c.n / c.alpha) * c.fcr * (Rr + ct) / (1 + ct);
  // Check: with alpha 1 and theta pi / 2 the concrete part reduces to pi R^3 fcr / 4, the elastic
  // moment of a plain circle at edge stress fcr.
  return ((1 / c.alpha - 1) * (t * 0.125 - std::sin(4 * t) * 0.03125 - st * st * st * ct / 3) + 0.39269908169872414) *
             2 * c.R * c.R * c.R * c.fcr / (1 + ct) +
         (c.n * c.As * c.r * 0.5 * c.fcr / c.alpha) * Rr / (1 + ct);
}

double CPrgSlfCir::BendingCrackWidth(const CPrgSlfCir& c, int d, int f, double absM) {
  if (absM == 0) return 0;
  double sigmaSr, theta;
  if (c.As <= 0) return CrackingMoment(c, d, f, &sigmaSr, &theta) > absM ? 0 : kUnboundedCrackWidth;
  const double sigmaS = c.sigmaS[d][f];
  if (sigmaS == 0) return 0;
  if (CrackingMoment(c, d, f, &sigmaSr, &theta) > absM) return 0;
  const double rho = TensionRatio(c, theta, c.diameter);
  if (rho <= 0) return kUnboundedCrackWidth;  // no bars in the tension area
  // Diameter 16, k2k3 0.05, rho 0.02, spacing 157 and cover 40 give 40 + 2 * 55.7 = 151.4.
  const double srm = c.diameter * c.k2k3 / rho + 2 * (0.1 * c.spacing + c.cover);
  return 17 * srm * c.MeanSteelStrain(sigmaS, sigmaSr);
}

double CPrgSlfCir::TensionCrackWidth(const CPrgSlfCir& c, int d, int f) {
  const double A = kPi * c.R * c.R;
  // All the values tested here are divisors in the formula below.
  if (c.As <= 0 || c.barPerimeter <= 0 || c.fbd <= 0 || c.Es == 0 || A <= 0) return kUnboundedCrackWidth;
  return (std::fabs(c.N[d][f]) / c.As - c.fct * 0.5 / (c.As / A)) * (20 / c.Es) * A * c.fct / (c.fbd * c.barPerimeter);
}

void CPrgSlfCir::CrackWidths(CPrgSlfCir& c, const ColumnZoneRecord& zone, int i) {
  LoadZone(c, zone, i);
  for (auto& row : c.result) row[0] = row[1] = 0;
  for (int d = 1; d >= 0; --d)
    for (int k = 1; k >= 0; --k) {
      // A negative moment books its width under the other index of the same axis, so two sets can
      // land on one entry; the larger width is kept.
      const int f = c.M[d][k] >= 0 ? k : 1 - k;
      const double N = c.N[d][f];
      const double absM = std::fabs(c.M[d][k]);
      double w;
      // With R 250, a compression up to 25 mm off centre gives no crack, and a tension up to 125
      // mm off centre is treated as pure tension. Testing the sign of N first keeps both divisions
      // off zero.
      if (N > 0 && absM / N <= 0.1 * c.R)
        w = 0;
      else if (N < 0 && std::fabs(c.M[d][k] / N) <= 0.5 * c.R)
        w = TensionCrackWidth(c, d, f);
      else
        w = BendingCrackWidth(c, d, f, absM);
      c.result[d][f] = std::max(c.result[d][f], w);
    }
}

double CPrgSlfCir::DecompressionMoment(const CPrgSlfCir& c, int d, int f) {
  const double N = c.N[d][f];
  if (N <= 0 || c.R <= 0) return 0;
  // s0 is the edge stress when the opposite edge just reaches zero, twice the mean. Without bars
  // the moment comes to N * R / 4.
  const double s0 = 2 * N / (kPi * c.R * c.R + c.n * c.As);
  return s0 * kPi * c.R * c.R * c.R / 8 + c.n * c.As * s0 * c.r * c.r / (4 * c.R);
}

void CPrgSlfCir::Decompression(CPrgSlfCir& c, const ColumnZoneRecord& zone, int i) {
  LoadZone(c, zone, i);
  for (int d = 1; d >= 0; --d)
    for (int f = 1; f >= 0; --f) {
      const double M = c.M[d][f];
      // Below 1 the acting moment exceeds the decompression moment; 2.0 is the fixed answer for no
      // moment.
      c.result[d][f] = M == 0 ? 2.0 : DecompressionMoment(c, d, f) / std::fabs(M);
    }
}

int CPrgSlfCir::SizeBarsForCrackWidth(CPrgSlfCir& c, int d, int f, double limit, int phi, bool* satisfied) {
  const int t = c.M[d][f] >= 0 ? f : 1 - f;
  const double dA = BarArea(phi);
  bool ok = false;
  if (dA > 0) {
    // Adds one bar of diameter phi per pass, 50 at most, on top of the steel already in As; the
    // returned area is therefore the total, not the addition.
    for (int bars = 0; bars < 50; ++bars) {
      c.As += dA;
      double w;
      const double N = c.N[d][t];
      if (N < 0 && std::fabs(c.M[d][f] / N) <= 0.5 * c.R) {
        c.barPerimeter += kPi * phi;
        w = TensionCrackWidth(c, d, t);
      } else {
        double sigmaSr, theta;
        CrackingMoment(c, d, t, &sigmaSr, &theta);
        const double rho = TensionRatio(c, theta, phi);
        // Existing steel is counted as bars of the trial diameter: 2010 mm2 at diameter 16 (201
        // mm2) makes 10.
        const int count = section_math::TruncToInt(c.As / dA);
        const double spacing = std::min(2 * kPi * c.r / std::max(count, 1), 15.0 * phi);
        const double srm = (rho > 0 ? phi * c.k2k3 / rho : kUnboundedCrackWidth) + 2 * (0.1 * spacing + c.cover);
        w = 17 * srm * c.MeanSteelStrain(c.sigmaS[d][t], sigmaSr);
      }
      if (w <= limit) {
        ok = true;
        break;
      }
    }
  }
  if (satisfied) *satisfied = ok;
  return section_math::TruncToInt(c.As);
}
