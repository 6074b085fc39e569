#include "design/sections/slu_rect.h"

#include <algorithm>
#include <cmath>

#include "design/sections/section_math.h"

namespace {

// a / b, or `fallback` when b is zero.
double Ratio(double a, double b, double fallback) { return b != 0 ? a / b : fallback; }

// Geometry of one face of a beam, footing or raft strip in bending.
struct FaceGeometry {
  double b;   // compressed width
  double d;   // effective depth
  double cc;  // cover of the compressed bars
  double L;   // distance between the bar layers
  double Aw;  // web bars, spread over L
};

// Depth at which the compressed bars just yield with the tension bars at
// eps_su.
double YieldDepth(const CPrgSluRet& r, const FaceGeometry& g) {
  return (r.eps_su * g.cc + r.eps_yd * g.d) / (r.eps_yd + r.eps_su);
}

// Lever arm of the compressed forces about the tension bars, measured from
// the neutral axis, plus d - x.
double LeverArm(const CPrgSluRet& r, const FaceGeometry& g, double x, double Acomp, double sigmaComp) {
  const double w = g.L > 0 ? g.Aw / g.L : 0;
  const double a = x - g.cc;
  const double Cc = kBlockForce * g.b * x * r.fcd;
  const double Mc = kBlockMomentNeutral * g.b * x * x * r.fcd;
  const double num = w * r.fyd * a * a / 2 + Acomp * sigmaComp * a + Mc;
  const double den = w * r.fyd * a + Acomp * sigmaComp + Cc;
  // No compressed force at all (no bars, x = 0): the arm is d - x.
  return (g.d - x) + Ratio(num, den, 0.0);
}

// Web-bar moment about the tension bars with a neutral axis at x: the web
// bars yielded, compressed above the axis and in tension below it.
double WebMoment(const CPrgSluRet& r, const FaceGeometry& g, double x) {
  if (g.Aw == 0 || g.L <= 0) return 0;
  const double a = x - g.cc;
  const double e = g.L - a;
  return r.fyd * (g.Aw / g.L) * ((g.L - a / 2) * a - e * e / 2);
}

// One face of the beam design: the compressed area (in, grown when needed)
// and the required tension area for |M|.
double DesignFace(const CPrgSluRet& r, const FaceGeometry& g, double absM, double* Acomp) {
  const double w = g.L > 0 ? g.Aw / g.L : 0;
  const double xlim = g.d * r.eps_cu / (r.eps_cu + r.eps_yd);
  const double Mlim = *Acomp * r.fyd * g.L + kBlockForce * g.b * xlim * r.fcd * (g.d - xlim) +
                      kBlockMomentNeutral * g.b * xlim * xlim * r.fcd + WebMoment(r, g, xlim);
  double x, sigmaComp = r.fyd;
  if (absM - Mlim > 0) {
    if (r.fyd * g.L > 0) *Acomp += (absM - Mlim) / (r.fyd * g.L);
    x = xlim;
  } else {
    const double qa = w + kBlockMomentEdge * g.b * r.fcd / r.fyd;
    const double qb = -(kBlockForce * g.b * g.d * r.fcd / r.fyd + 2 * g.Aw * (1 + Ratio(g.cc, g.L, 0)));
    const double qc = w * (g.L * g.L / 2 + g.cc * g.cc + 2 * g.L * g.cc) + absM / r.fyd - g.L * *Acomp;
    double large;
    if (!QuadraticRoots(qa, qb, qc, &x, &large)) x = xlim;
    if (x < YieldDepth(r, g)) {
      // Compressed bars elastic: the moment equation times (d - x), a cubic.
      const double ratio = r.eps_su / r.eps_yd;
      const double wf = w * r.fyd;
      const double k3 = wf + kBlockMomentEdge * g.b * r.fcd;
      const double k2 = -kBlockForcePlusEdge * g.b * r.fcd * g.d - wf * (2 * g.cc + 2 * g.L + g.d);
      const double k1 = wf * (g.L * g.L / 2 + g.cc * g.cc + 2 * g.cc * g.d + 2 * (g.cc + g.d) * g.L) +
                        *Acomp * ratio * r.fyd * g.L + kBlockForce * g.b * r.fcd * g.d * g.d + absM;
      const double k0 = -*Acomp * ratio * r.fyd * g.L * g.cc -
                        wf * g.d * (g.L * g.L / 2 + g.cc * g.cc + 2 * g.L * g.cc) - absM * g.d;
      x = 0.5 * g.d * r.eps_c2 / (r.eps_c2 + r.eps_su);
      for (int step = 0; step < kSectionIterations; ++step) {
        const double f = ((k3 * x + k2) * x + k1) * x + k0;
        const double df = (3 * k3 * x + 2 * k2) * x + k1;
        if (df == 0 || !std::isfinite(df)) break;  // flat: keep the last depth
        const double dx = f / df;
        x -= dx;
        if (std::fabs(dx) <= 0.1) break;
      }
      sigmaComp = g.d - x != 0 ? r.fyd * ratio * (x - g.cc) / (g.d - x) : r.fyd;
      sigmaComp = std::min(std::max(sigmaComp, 0.0), r.fyd);
    }
  }
  const double z = LeverArm(r, g, x, *Acomp, sigmaComp);
  const double a = x - g.cc;
  const double e = g.L - a;
  // z = 0 only for a face without depth: nothing can be required of it.
  return z != 0 ? (absM / r.fyd - w * e * (z - e / 2)) / z : 0.0;
}

// Resisting moment of one face with tension area A and compressed area A';
// x out for the curvature limits.
double CheckFace(const CPrgSluRet& r, const FaceGeometry& g, double A, double Acomp, double* xOut) {
  const double w = g.L > 0 ? g.Aw / g.L : 0;
  const double k = kBlockForce * g.b * r.fcd / r.fyd;
  const double xlim = g.d * r.eps_cu / (r.eps_cu + r.eps_yd);
  const double alim = xlim - g.cc;
  const double elim = g.L - alim;
  const double Nlim = k * xlim + Acomp + (alim - elim) * w;
  double x, sigma = r.fyd, sigmaComp = r.fyd;
  const double cuRatio = r.eps_cu / r.eps_yd;
  const double suRatio = r.eps_su / r.eps_yd;
  double small, large;
  if (A > Nlim) {
    // Tension bars elastic, concrete at eps_cu.
    if (QuadraticRoots(2 * w + k, A * cuRatio + Acomp - (2 * g.cc + g.L) * w, -A * cuRatio * g.d, &small, &large))
      x = large;
    else
      x = xlim;
    sigma = x > 0 ? r.fyd * cuRatio * (g.d - x) / x : r.fyd;
  } else {
    x = Ratio(A - Acomp + (2 * g.cc + g.L) * w, 2 * w + k, 0.0);
    if (x < YieldDepth(r, g)) {
      const double qb = -(k * g.d + Acomp * suRatio + 2 * (g.cc + g.d) * w + g.Aw + A);
      const double qc = (A + g.Aw) * g.d + 2 * w * g.cc * g.d + Acomp * suRatio * g.cc;
      if (QuadraticRoots(2 * w + k, qb, qc, &small, &large)) x = small;
      sigmaComp = g.d - x != 0 ? r.fyd * suRatio * (x - g.cc) / (g.d - x) : r.fyd;
    }
  }
  const double z = LeverArm(r, g, x, Acomp, sigmaComp);
  const double e = g.L - (x - g.cc);
  *xOut = x;
  return A * sigma * z + w * r.fyd * e * (z - e / 2);
}

// Truncated toward zero, as the zone records keep moments; a state without
// design strengths (a material factor of 0 leaves them uncomputed) resists
// nothing rather than a moment that is no number.
double Truncated(double v) { return std::isfinite(v) ? std::trunc(v) : 0.0; }
int32_t TruncInt(double v) { return section_math::TruncToInt(v); }

// The four curvature limits of a face with neutral axis x and depth d, in the
// zone order: concrete at 0.00175, bars yielding, concrete at eps_cu, bars at
// eps_su.
void ZoneCurvatures(const CPrgSluRet& r, double x, double d, double out[4]) {
  out[0] = section_math::CurvatureLimit(r.eps_175, x);
  out[1] = section_math::CurvatureLimit(r.eps_yd, d - x);
  out[2] = section_math::CurvatureLimit(r.eps_cu, x);
  out[3] = section_math::CurvatureLimit(r.eps_su, d - x);
}

FaceGeometry BeamFace(const CPrgSluRet& r, int g) {
  return FaceGeometry{r.b[g], r.d[0][g], r.ccomp[0][g], r.L[0], r.sideBars};
}

// The beam design on the loaded record (beam zone or raft strip) with the
// moments M[g] of face g.
void DesignTwoFaces(CPrgSluRet& r, const double M[2]) {
  for (int g = 0; g < 2; ++g) r.sign[g] = M[g] < 0 ? 1 : 0;
  for (int cycle = 0; cycle < kSectionIterations; ++cycle) {
    bool anyComputed = false, lastConverged = false;
    for (int g = 1; g >= 0; --g) {
      if (M[g] == 0) continue;
      double Acomp = r.sign[0] == r.sign[1] ? r.T[0][1 - g] : r.C[0][g];
      double A = DesignFace(r, BeamFace(r, g), std::fabs(M[g]), &Acomp);
      if (A < r.area[g]) A = r.area[g];
      lastConverged = std::fabs(A - r.T[0][g]) + std::fabs(Acomp - r.C[0][g]) < 1.0;
      r.T[0][g] = A;
      r.C[0][g] = Acomp;
      anyComputed = true;
    }
    if (!anyComputed || lastConverged) break;
  }
  double result[2];
  for (int g = 1; g >= 0; --g) {
    const double own = r.sign[g] == 1 ? r.C[0][g] : r.T[0][g];
    const double other = r.sign[1 - g] == 1 ? r.T[0][1 - g] : r.C[0][1 - g];
    result[g] = std::max(r.area[g], std::max(own, other));
  }
  r.area[0] = result[0];
  r.area[1] = result[1];
}

// Resisting moments (and x) of the two faces of the loaded beam or raft strip.
void CheckTwoFaces(const CPrgSluRet& r, double MRd[2], double x[2]) {
  for (int g = 1; g >= 0; --g) MRd[g] = CheckFace(r, BeamFace(r, g), r.area[g], r.area[1 - g], &x[g]);
}

// Fills the two-face geometry of a beam or raft strip.
void LoadTwoFaces(CPrgSluRet& r, double b0, double b1, double h, double A0, double c0, double A1, double c1,
                  double Aw) {
  r.area[0] = A0;
  r.area[1] = A1;
  r.cover[0] = c0;
  r.cover[1] = c1;
  r.sideBars = Aw;
  r.b[0] = b0;
  r.b[1] = b1;
  r.curH = h;
  r.h[0] = h;
  r.d[0][0] = h - c0;
  r.d[0][1] = h - c1;
  r.ccomp[0][0] = c1;
  r.ccomp[0][1] = c0;
  r.ctens[0][0] = c0;
  r.ctens[0][1] = c1;
  r.L[0] = h - c0 - c1;
  r.T[0][0] = A0;
  r.T[0][1] = A1;
  r.C[0][0] = A1;
  r.C[0][1] = A0;
  r.rho = 0;
}

}  // namespace

bool QuadraticRoots(double a, double b, double c, double* smaller, double* larger) {
  if (a == 0) {
    if (b == 0) return false;
    *smaller = *larger = -c / b;
    return true;
  }
  double disc = b * b - 4 * a * c;
  if (disc < 0) {
    // Rounding at a tangent root; a clearly negative one has no root.
    if (disc < -1e-9 * b * b) return false;
    disc = 0;
  }
  const double s = std::sqrt(disc);
  double r1 = (-b - s) / (2 * a), r2 = (-b + s) / (2 * a);
  if (r1 > r2) std::swap(r1, r2);
  *smaller = r1;
  *larger = r2;
  return true;
}

double BarStress(const CPrgSluRet& r, double eps) {
  if (r.eps_yd <= 0) return 0;
  const double s = r.fyd * eps / r.eps_yd;
  return std::max(-r.fyd, std::min(r.fyd, s));
}

void CPrgSluRet::Setup(CPrgSluRet& r, const LevelDesignRecord& level, int limitState, const ConcreteClassRecord& concrete) {
  r.limitState = limitState;
  r.eps_c2 = concrete.ec * 0.0001;
  r.eps_cu = concrete.ecu * 0.0001;
  r.eps_su = level.steelUltimateStrain;
  r.eps_c22 = r.eps_c2 * r.eps_c2;
  r.eps_cu2 = r.eps_cu * r.eps_cu;
  r.eps_su2 = r.eps_su * r.eps_su;
  r.fcd = level.concreteCompression[limitState];
  r.fyd = level.barSteel[limitState];
  r.eps_yd = level.steelModulus != 0 ? r.fyd / level.steelModulus : 0;
  r.eps_175 = 0.00175;
}

// ---- beams ----

void CPrgSluRet::LoadBeamZone(CPrgSluRet& r, const BeamZoneRecord& zone) {
  LoadTwoFaces(r, zone.width[0], zone.width[1], zone.height, zone.barArea[0], zone.cover[0], zone.barArea[1],
               zone.cover[1], zone.sideBarArea);
}

void CPrgSluRet::DesignBeam(CPrgSluRet& r, const BeamZoneRecord& zone) {
  LoadBeamZone(r, zone);
  const BeamZoneSlot& slot = zone.slot[r.limitState];
  const double M[2] = {static_cast<double>(slot.designMoment[1]), static_cast<double>(slot.designMoment[0])};
  DesignTwoFaces(r, M);
}

void CPrgSluRet::CheckBeam(CPrgSluRet& r, BeamZoneRecord& zone) {
  LoadBeamZone(r, zone);
  double MRd[2], x[2];
  CheckTwoFaces(r, MRd, x);
  BeamZoneSlot& slot = zone.slot[r.limitState];
  slot.resistingMoment[0] = Truncated(MRd[1]);
  slot.resistingMoment[1] = Truncated(MRd[0]);
  for (int g = 0; g < 2; ++g) ZoneCurvatures(r, x[g], r.d[0][g], zone.curvature[g]);
  zone.fyd1000 = TruncInt(r.fyd * 1000);
  zone.fcd1000 = TruncInt(r.fcd * 1000);
}

// ---- footings and rafts ----

double CPrgSluRet::LoadFootingDirection(CPrgSluRet& r, const FootingRecord& footing, int direction) {
  const FootingDirection& dir = footing.direction[direction];
  const double c0 = dir.bottomAxis > 0 ? dir.bottomAxis : footing.cover;
  const double c1 = dir.topAxis > 0 ? dir.topAxis : footing.cover;
  LoadTwoFaces(r, dir.width, dir.width, dir.height, dir.bottomArea[0], c0, dir.topArea[0], c1, 0);
  r.curB = dir.width;
  r.T[0][1] = r.area[0];
  r.C[0][1] = r.area[1];
  const int32_t* m = footing.designMoment[r.limitState][direction];
  return static_cast<double>(std::max(m[0], m[1]));
}

void CPrgSluRet::DesignFooting(CPrgSluRet& r, const FootingRecord& footing, int direction) {
  const double M = LoadFootingDirection(r, footing, direction);
  double Acomp = r.area[1];
  double A = DesignFace(r, BeamFace(r, 0), std::fabs(M), &Acomp);
  r.area[0] = std::max(r.area[0], A);
  r.area[1] = std::max(r.area[1], Acomp);
}

void CPrgSluRet::CheckFooting(CPrgSluRet& r, FootingRecord& footing) {
  for (int dir = 1; dir >= 0; --dir) {
    LoadFootingDirection(r, footing, dir);
    double x;
    const int32_t MRd = TruncInt(CheckFace(r, BeamFace(r, 0), r.area[0], r.area[1], &x));
    footing.direction[dir].resistingMoment[0] = MRd;
    footing.direction[dir].resistingMoment[1] = MRd;
  }
}

void CPrgSluRet::LoadRaftStrip(CPrgSluRet& r, const RaftFieldRecord& field) {
  LoadTwoFaces(r, 1000, 1000, field.thickness, field.barArea[0], field.cover, field.barArea[1], field.cover, 0);
}

void CPrgSluRet::DesignRaft(CPrgSluRet& r, const RaftFieldRecord& field) {
  LoadRaftStrip(r, field);
  const int32_t* m = field.designMoment[r.limitState];
  const double M[2] = {static_cast<double>(m[1]), static_cast<double>(m[0])};
  DesignTwoFaces(r, M);
}

void CPrgSluRet::CheckRaft(CPrgSluRet& r, RaftFieldRecord& field) {
  LoadRaftStrip(r, field);
  double MRd[2], x[2];
  CheckTwoFaces(r, MRd, x);
  field.resistingMoment[r.limitState][0] = TruncInt(MRd[0]);
  field.resistingMoment[r.limitState][1] = TruncInt(MRd[1]);
}
