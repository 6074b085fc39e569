// The bar sizing of the column zones: ultimate strength through the section
// records, allowable stresses by the face-pair and ring rules below.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/sections/slf_circle.h"
#include "design/sections/slf_rect.h"
#include "design/sections/slu_circle.h"
#include "design/sections/slu_rect.h"
#include "model/fields.h"
#include "platform/numbers.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"

namespace {

// Every iteration of the sizing stops after this many passes; a sizing that
// gets there flags its zone too small.
constexpr int kSizingPasses = 100;

// The section record of a stack zone in limit state `ls` (areas homogenised)
// with the level's working diameters and axis distances.
ColumnZoneRecord SectionOf(const ColumnStackZone& z, const ColumnLevelDesign& d, int ls) {
  ColumnServiceFaces faces;
  for (int f = 0; f < 4; ++f) {
    const int x = f < 2 ? 0 : 1;
    faces.count[f] = z.faces[f].barCount;
    faces.axis[f] = d.axisDistance[x];
    faces.diameter[f] = d.faceDiameter[x];
    faces.area[f] = std::max(z.faces[f].steelArea, 0);
  }
  ColumnZoneRecord r = ColumnServiceSection(z, ls, faces);
  // ColumnServiceSection gives both diameters of a face the same value, so the smaller one has to
  // be set after that call or it would be lost.
  for (int f = 0; f < 4; ++f) r.face[f].minDiameter = d.secondDiameter[f < 2 ? 0 : 1];
  return r;
}

// The smallest root of the cubic in [lo, hi] by a bracketed Newton
// iteration from `start`; the end nearer zero when there is no sign change.
double CubicRoot(const double c[4], double lo, double hi, double start, bool* ok) {
  auto f = [&](double x) { return c[0] + x * (c[1] + x * (c[2] + x * c[3])); };
  auto df = [&](double x) { return c[1] + x * (2 * c[2] + x * 3 * c[3]); };
  double flo = f(lo), fhi = f(hi);
  if (flo == 0) return lo;
  if (fhi == 0) return hi;
  // With no sign change the end whose cubic value is smaller in size is returned and `ok` is left
  // alone, so the caller goes on with a boundary value.
  if ((flo > 0) == (fhi > 0)) return std::fabs(flo) < std::fabs(fhi) ? lo : hi;
  double x = std::clamp(start, lo, hi);
  for (int pass = 0; pass < kSizingPasses; ++pass) {
    const double fx = f(x);
    if ((fx > 0) == (flo > 0)) {
      lo = x;
      flo = fx;
    } else {
      hi = x;
    }
    if ((hi - x) * (x - lo) <= 0.001 * 0.001 && hi - lo <= 0.001) return x;
    const double d = df(x);
    double next = d != 0 ? x - fx / d : 0.5 * (lo + hi);
    // A Newton step that leaves the bracket, or is not a number, fails this test and becomes a
    // halving, so the search goes on where the slope is nearly flat.
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - x) < 1e-9) return next;
    x = next;
  }
  *ok = false;
  return x;
}

}  // namespace

// Takes the wall or the column table by the storey's kind; a level outside its bar records gives
// default rules. A detailing record handed in is used as it stands. Without one, the level's own
// record is clamped first, or a default one where the level lies past the detailing table.
HoopRules StoreyHoopRules(const ColumnStoreyRecord& s, const DetailingSpecRecord* detailing) {
  const LevelSpecTable<BarSpecRecord>& t = s.isWall ? WallSpecTable : ColumnSpecTable;
  if (s.level < 0 || s.level >= t.bars.Capacity()) return HoopRules{};
  const DetailingSpecRecord d = detailing ? *detailing
                                          : s.level < t.detailing.Capacity() ? ClampedColumnDetailing(t.detailing[s.level])
                                                                             : ClampedColumnDetailing(DetailingSpecRecord{});
  return HoopRulesOf(t.bars[s.level], d.column, ProjectParameters);
}

// Sizes faces d and e for the moment and axial force of case e, N being positive in compression.
// Areas are homogenised, real steel times n, so bar stresses are held against fy / n. Three
// regimes follow: all in tension, all compressed, partly compressed. Areas are only raised. The
// result is false when an iteration does not settle, and true also where there is nothing to size.
bool SezRettangolare::SizeFacePair(CPrgPil& design, ColumnStackZone& zone, int ls, int d, int e, int sideArea,
                                   int sideTerm, int largestTotal) {
  const ColumnZoneState& st = zone.states[ls];
  const double M = st.designMoment[e], N = st.axialForce[e];
  const ColumnLevelDesign& lvd = design.LevelOf(zone.storey);
  const int x = e < 2 ? 0 : 1;
  const LevelDesignRecord& level =
      design.LevelDesignData(GeoPil->storeys[static_cast<size_t>(zone.storey)].level);
  const double fc = level.concreteCompression[ls], fy = level.barSteel[ls];
  const int n = design.homogenisation;
  if (fc <= 0 || fy <= 0) return true;
  ColumnFaceBlock& fd = zone.faces[d];
  ColumnFaceBlock& fe = zone.faces[e];
  const double D = fe.depth, B = fe.width, a = lvd.axisDistance[x];
  const double l = D / 2 - a;
  if (l <= 0) return true;
  const double R = std::fabs(M) / l;
  const double fmin = zone.minSteel[x];
  // The upper limit must not fall below the lower one, because std::clamp is undefined for limits
  // in the wrong order.
  const double fmax = std::max(largestTotal / 2.0, fmin);
  const double m = sideTerm;
  // The tension face: d when the case moment is not negative.
  ColumnFaceBlock& ft = M >= 0 ? fd : fe;
  ColumnFaceBlock& fcmp = M >= 0 ? fe : fd;
  auto both = [&](double A) {
    const int h = TruncateToInt(A / 2);
    fd.steelArea = std::max(fd.steelArea, h);
    fe.steelArea = std::max(fe.steelArea, h);
  };
  // The tension outweighs the couple |M| / l, so concrete is left out. The bar stress -N / (A +
  // sideArea) + R / (A + m) is set equal to fy / n and solved for A by repeated substitution. With
  // no side steel, R = 50000, N = -100000 and fy / n = 10, A settles at 150000 / 10 = 15000, 7500
  // on each face if the limits allow.
  if (-N > R) {
    double A = static_cast<double>(fd.steelArea) + fe.steelArea;
    for (int pass = 0;; ++pass) {
      if (pass == kSizingPasses) return false;
      const double k = (A + m) / std::max(A + sideArea, 1.0);
      double next = std::trunc((R - k * N) / (fy / n) - m);
      next = std::clamp(next, 2 * fmin, 2 * fmax);
      const bool done = std::fabs(next - A) <= fmin;
      A = next;
      if (done) break;
    }
    both(A);
    return true;
  }
  // The section counts as compressed throughout and its edge stress is held to fc. Inertias are
  // divided by (D / 2) squared, which turns the concrete's B D^3 / 12 into Ac / 3 and a steel area
  // A into lam * A. The factor p, which depends on A, is refreshed at each pass.
  if (0.7 * N > R) {
    const double lam = (l / (D / 2)) * (l / (D / 2));
    const double Ac = D * B, J0 = m * lam + Ac / 3;
    const double Rp = std::fabs(M) / (D / 2);
    double A = static_cast<double>(fd.steelArea) + fe.steelArea;
    for (int pass = 0;; ++pass) {
      if (pass == kSizingPasses) return false;
      const double p = (J0 + lam * A) / (Ac + sideArea + A);
      double next = std::trunc(((p * N + Rp) / fc - J0) / lam);
      next = std::clamp(next, 2 * fmin, 2 * fmax);
      const bool done = std::fabs(next - A) <= 1;
      A = next;
      if (done) break;
    }
    both(A);
    if (0.7 * N - Rp > 0) return true;
  }
  if (M == 0 && N == 0) return true;
  // Partly compressed.
  double A1 = std::max<double>(ft.steelArea, fmin), A2 = std::max<double>(fcmp.steelArea, fmin);
  const double es = D / 2 - a;
  const double hA = std::trunc(B * D) / 2;
  const double w = D * hA;
  const double Rw = std::fabs(M) / D;
  const double fyn = fy / n;
  // xi places the stress zero as a fraction of the depth from mid-depth: -0.5 is a section
  // compressed throughout, 0.5 one without compression. The search starts from the value an
  // earlier call left in `providedArea`, clamped because AddBarsToZones sums bar areas in the same
  // field.
  double xi = std::clamp(fe.providedArea, -0.5, 0.5);
  bool ok = true;
  for (int pass = 0;; ++pass) {
    if (pass == kSizingPasses) return false;
    const double P = A1 + A2 + m, As = A1 + A2 + sideArea;
    const double K = As * D + w, O = (A2 - A1) * es + w / 4, Q = es * es * P / D + w / 12;
    // Per unit of curvature the axial force is O - K * xi + w * xi^2, and the moment divided by D
    // is Q - O * xi + w * xi^3 / 3. Setting their ratio to N / Rw gives this cubic. Concrete in
    // tension is left out, while the steel counts on both sides.
    const double c[4] = {Q * N - O * Rw, Rw * K - N * O, -Rw * w, N * w / 3};
    xi = CubicRoot(c, -0.5, 0.5, xi, &ok);
    if (!ok) return false;
    const double Ix = Q - xi * (O - xi * xi * w / 3);
    if (Ix <= 0) return false;
    const double kappa = Rw / Ix;
    const double sc = (D / 2 - xi * D) * kappa;
    const double ss = -(es + xi * D) * kappa;
    const double dA2 = (sc - fc) * Ix * D / (2 * es * es) / std::max(sc, fc);
    const double dA1 = (fyn + ss) * std::max(1 / (xi + 0.5), 2.0) * std::max(A1, 100.0) / std::min(-fyn, ss);
    // The first six passes take the full step; later ones shrink it, to 0.95 at pass 6 and 0.9025
    // at pass 7, to damp areas that swing around the solution.
    const double lambda = pass >= 6 ? std::pow(0.95, pass - 5) : 1.0;
    const double o1 = A1, o2 = A2;
    A1 += std::trunc(lambda * dA1);
    A2 += std::trunc(lambda * dA2);
    A1 = std::clamp(A1, fmin, fmax);
    A2 = std::clamp(A2, fmin, fmax);
    A1 = std::max(A1, std::trunc(lvd.oppositeFacePct * 0.01 * A2));
    A2 = std::max(A2, std::trunc(lvd.oppositeFacePct * 0.01 * A1));
    if (std::fabs(A1 - o1) + std::fabs(A2 - o2) <= 50) break;
  }
  fe.providedArea = xi;
  ft.steelArea = std::max(ft.steelArea, TruncateToInt(A1));
  fcmp.steelArea = std::max(fcmp.steelArea, TruncateToInt(A2));
  return true;
}

// Sizes a rectangular zone for the limit states in table order and returns how far its steel
// moved: the change of the total on faces 0 and 1 plus that on faces 2 and 3. The totals found on
// entry, h0 and g0, serve as side steel throughout, whatever the steps below change.
int SezRettangolare::SizeBars(CPrgPil& design, ColumnStackZone& zone, int largestTotal, int zoneIndex) {
  (void)zoneIndex;
  if (zone.flags & ZoneSkipped) return 0;
  const int h0 = SaturateToInt(static_cast<int64_t>(zone.faces[0].steelArea) + zone.faces[1].steelArea);
  const int g0 = SaturateToInt(static_cast<int64_t>(zone.faces[2].steelArea) + zone.faces[3].steelArea);
  const ColumnStoreyRecord& s = GeoPil->storeys[static_cast<size_t>(zone.storey)];
  const ColumnLevelDesign& d = design.LevelOf(zone.storey);
  const LevelDesignRecord& level = design.LevelDesignData(s.level);
  const int n = design.homogenisation;
  bool ok = true;
  for (int i = 0; i < kLimitStateCount; ++i) {
    const int flags = LimitStateTable[i].checkFlags;
    if (flags & CheckBitStrength) {
      CPrgSluRet r;
      CPrgSluRet::Setup(r, level, i, ColumnConcrete(s.level));
      CPrgSluRet::SetSizingRules(r, ProjectParameters);
      const ColumnZoneRecord rec = SectionOf(zone, d, i);
      CPrgSluRet::DesignColumn(r, rec, n);
      // The section record numbers the faces of each pair the other way round, and the factor n
      // brings its areas to the homogenised form of the zone. These results replace the zone's
      // areas, whereas the allowable-stress steps below only raise them.
      zone.faces[0].steelArea = TruncateToInt(n * r.area[1]);
      zone.faces[1].steelArea = TruncateToInt(n * r.area[0]);
      zone.faces[2].steelArea = TruncateToInt(n * r.area[3]);
      zone.faces[3].steelArea = TruncateToInt(n * r.area[2]);
    }
    if (flags & (CheckBitStress | CheckBitCrack)) {
      // Bars per side face, rounded to the nearest: g0 = 1000 and a bar area of 201 give 500 / 201
      // + 0.5 = 2.99, cut to 2. The coefficient is asked for one less here, for one more in the
      // other direction.
      const int l = TruncateToInt(g0 / 2.0 / std::max(d.secondBarArea[1], 1) + 0.5);
      const int m = TruncateToInt(g0 * SideBarCoefficient(1, std::max(l - 1, 0)));
      // The two calls swap the faces so that case 0 and case 1 are both sized. `ok` stands last
      // because the sizing must run even after an earlier failure; in front it would cut the call
      // short.
      ok = SizeFacePair(design, zone, i, 1, 0, g0, m, largestTotal) && ok;
      ok = SizeFacePair(design, zone, i, 0, 1, g0, m, largestTotal) && ok;
      const int o = TruncateToInt(h0 / 2.0 / std::max(d.secondBarArea[0], 1) + 0.5);
      const int t = TruncateToInt(h0 * SideBarCoefficient(0, std::max(o + 1, 2)));
      ok = SizeFacePair(design, zone, i, 3, 2, h0, t, largestTotal) && ok;
      ok = SizeFacePair(design, zone, i, 2, 3, h0, t, largestTotal) && ok;
      SizeForCrackWidth(design, zone, i);
    }
  }
  if (!ok) zone.flags |= ZoneUndersized;
  // Face areas may stand at the integer limit (saturated): summed in 64 bits.
  const auto off = [&](int64_t want, int a, int b) {
    const int64_t d = want - (static_cast<int64_t>(zone.faces[a].steelArea) + zone.faces[b].steelArea);
    return d < 0 ? -d : d;
  };
  return SaturateToInt(off(h0, 0, 1) + off(g0, 2, 3));
}

// The halving is an integer division, so a diameter of 301 gives R = 150. r is the radius on which
// the bar axes lie.
SezCircolare::SezCircolare(int diameter, int distance) {
  R = diameter / 2;
  R2 = R * R;
  r = R - distance;
  grossArea = kPi * R2;
}

namespace {

// Axial force and moment about the centre of the compressed circular
// segment plus a ring of homogenised area A, under sigma(y) = s0 + k y.
void CircleForces(double R, double r, double A, double s0, double k, double* N, double* M) {
  // alpha is the half-angle of the compressed segment: 0 for no compression, pi for the whole
  // disc, pi / 2 when the stress zero passes through the centre. Tension is dropped for the
  // concrete but kept for the ring, which enters with A * s0 and a second moment of A * r^2 / 2.
  double alpha;
  if (k == 0) {
    alpha = s0 > 0 ? kPi : 0;
  } else {
    const double yn = -s0 / k;  // stress zero
    if (k > 0)
      alpha = yn >= R ? 0 : yn <= -R ? kPi : std::acos(yn / R);
    else
      alpha = yn <= -R ? 0 : yn >= R ? kPi : std::acos(-yn / R);
  }
  const double sa = std::sin(alpha), ca = std::cos(alpha);
  const double area = R * R * (alpha - sa * ca);
  double first = 2.0 / 3.0 * sa * sa * sa * R * R * R;
  const double second = (alpha + 2 * sa * sa * sa * ca - sa * ca) * R * R * R * R / 4;
  if (k < 0) first = -first;  // the segment lies on the other side
  *N = s0 * area + k * first + A * s0;
  *M = s0 * first + k * second + k * A * r * r / 2;
}

// Newton on two unknowns with a numerical Jacobian; false after the pass
// bound.
template <class F>
bool Newton2(F residual, double* u, double* v, double scaleU, double scaleV, double tol) {
  // Each pass takes the derivatives by small forward steps and solves the 2 by 2 system. The
  // residuals are summed against one tolerance, so they must share a unit; callers multiply the
  // force residual by R for that. The scales must be positive, or the step would vanish at an
  // unknown of zero.
  for (int pass = 0; pass < kSizingPasses; ++pass) {
    double r0, r1;
    residual(*u, *v, &r0, &r1);
    if (std::fabs(r0) + std::fabs(r1) < tol) return true;
    const double hu = 1e-7 * std::max(std::fabs(*u), scaleU), hv = 1e-7 * std::max(std::fabs(*v), scaleV);
    double a0, a1, b0, b1;
    residual(*u + hu, *v, &a0, &a1);
    residual(*u, *v + hv, &b0, &b1);
    const double j00 = (a0 - r0) / hu, j10 = (a1 - r1) / hu, j01 = (b0 - r0) / hv, j11 = (b1 - r1) / hv;
    const double det = j00 * j11 - j01 * j10;
    if (det == 0 || !std::isfinite(det)) return false;
    *u -= (r0 * j11 - r1 * j01) / det;
    *v -= (j00 * r1 - j10 * r0) / det;
  }
  return false;
}

}  // namespace

// Returns the homogenised steel of the ring, 0 where none is needed and -1 when an iteration
// fails, so the sign must be tested before use. M must not be negative; N is positive in
// compression. Each case below relies on the earlier ones having returned.
double SezCircolare::AllowableStressSteel(double M, double N, double fc, double fy, int n) const {
  if (M == 0 && N == 0) return 0;
  // The ring alone carries the load, with section modulus A * r / 2. For r = 200, M = 1000000, N =
  // -10000, n = 15 and fy = 200 the area is 15 * (10000 + 10000) / 200 = 1500.
  if (-N * r > M) return std::trunc(n * (2 * M / r - N) / fy);
  // An eccentricity below R / 4 lies in the core of a disc, so no part is in tension. Steel is
  // added by Newton steps until the edge stress is within fc; each unit of area adds t to the
  // section modulus.
  if (M < N * R / 4) {
    double Ah = grossArea, Wh = grossArea * R / 4;
    const double t = r * r / (2 * R);
    double added = 0;
    for (int pass = 0;; ++pass) {
      const double sigma = N / Ah + M / Wh;
      if (!(sigma > fc)) break;
      if (pass == kSizingPasses) return -1;
      const double dA = (sigma - fc) / (N / (Ah * Ah) + M * t / (Wh * Wh)) + 0.01;
      Ah += dA;
      Wh += t * dA;
      added += dA;
    }
    return std::trunc(added);
  }
  const double tol = 1e-6 * std::max(std::fabs(M) + std::fabs(N) * R, R);
  if (M < N * R) {
    // The concrete alone: its stress field, then its edge stress.
    double s0 = 0, k = 0;
    auto res = [&](double a, double b, double* r0, double* r1) {
      double Ni, Mi;
      if (a == 0 && b == 0) {
        Ni = 0;
        Mi = 0;
      } else {
        CircleForces(R, r, 0, a, b, &Ni, &Mi);
      }
      *r0 = (Ni - N) * R;
      *r1 = Mi - M;
    };
    s0 = N / grossArea;
    k = M / (grossArea * R2 / 4);
    if (Newton2(res, &s0, &k, std::fabs(s0) + 1e-6, std::fabs(k) + 1e-9, tol) && s0 + k * R <= fc) return 0;
  }
  // Partly compressed: the balanced start, no steel.
  const double fyn = fy / n;
  double edge = fc, steel = -fyn, A = 0;
  auto field = [&](double e, double s, double* s0, double* k) {
    *k = (e - s) / (R + r);
    *s0 = e - *k * R;
  };
  double s0, k, Ni, Mi;
  field(edge, steel, &s0, &k);
  CircleForces(R, r, 0, s0, k, &Ni, &Mi);
  // The trial field has both materials at their limits and no steel. The sign of the moment left
  // over about the farthest bars tells which limit to hold: when negative, the bars stay at -fyn
  // and the edge stress is solved for along with A; otherwise the edge stays at fc and the bar
  // stress is the unknown.
  const bool holdSteel = r * (N - Ni) + (M - Mi) < 0;
  bool ok;
  if (holdSteel) {
    auto res = [&](double e, double a, double* r0, double* r1) {
      double z0, zk, n2, m2;
      field(e, -fyn, &z0, &zk);
      CircleForces(R, r, a, z0, zk, &n2, &m2);
      *r0 = (n2 - N) * R;
      *r1 = m2 - M;
    };
    ok = Newton2(res, &edge, &A, fc, grossArea * 0.001, tol);
  } else {
    auto res = [&](double s, double a, double* r0, double* r1) {
      double z0, zk, n2, m2;
      field(fc, s, &z0, &zk);
      CircleForces(R, r, a, z0, zk, &n2, &m2);
      *r0 = (n2 - N) * R;
      *r1 = m2 - M;
    };
    ok = Newton2(res, &steel, &A, fyn, grossArea * 0.001, tol);
  }
  if (!ok) return -1;
  return std::trunc(std::max(A, 0.0));
}

// The ring's whole steel stands on face 0; the limit states only raise it and the other faces are
// cleared at the end. The result is 0 in every case, so unlike the rectangular sizing it reports
// no movement.
int SezCircolare::SizeBars(CPrgPil& design, ColumnStackZone& zone, int largestTotal, int zoneIndex) {
  (void)largestTotal;
  (void)zoneIndex;
  if (zone.flags & ZoneSkipped) return 0;
  const ColumnStoreyRecord& s = GeoPil->storeys[static_cast<size_t>(zone.storey)];
  const ColumnLevelDesign& d = design.LevelOf(zone.storey);
  const LevelDesignRecord& level = design.LevelDesignData(s.level);
  const int n = design.homogenisation;
  const HoopRules hoops = StoreyHoopRules(s, &d.detailing);
  ColumnFaceBlock& ring = zone.faces[0];
  for (int i = 0; i < kLimitStateCount; ++i) {
    const int flags = LimitStateTable[i].checkFlags;
    if (flags & CheckBitStrength) {
      cSluCir c;
      ColumnZoneRecord rec = SectionOf(zone, d, i);
      rec.face[0].maxDiameter = d.faceDiameter[0];
      if (!cSluCir::SizeBars(c, rec, i, level, ColumnConcrete(s.level), hoops, n)) zone.flags |= ZoneUndersized;
      ring.steelArea = std::max(ring.steelArea, TruncateToInt(n * c.As));
    }
    const double fc = level.concreteCompression[i], fy = level.barSteel[i];
    if ((flags & CheckBitStress) && fc > 0 && fy > 0) {
      for (int c = 0; c < 4; ++c) {
        const ColumnZoneState& st = zone.states[i];
        const double a = AllowableStressSteel(std::fabs(static_cast<double>(st.designMoment[c])), st.axialForce[c], fc, fy, n);
        if (a < 0) {
          zone.flags |= ZoneUndersized;
          continue;
        }
        ring.steelArea = std::max(ring.steelArea, TruncateToInt(a));
      }
    }
    if (flags & (CheckBitStress | CheckBitCrack)) SizeForCrackWidth(design, zone, i);
  }
  for (int f = 1; f < 4; ++f) zone.faces[f].steelArea = 0;
  return 0;
}

// Raises the stresses of face b and of the opposite face to those of case b. Only maxima are kept,
// so values of an earlier trial would survive unless the state is cleared first. When the section
// cannot be solved the result is false and the state stays unchanged.
bool SezRettangolare::ServiceStresses(const CPrgPil& design, ColumnStackZone& zone, int b, int ls, int kind, int e,
                                      int sideCount, int sideArea, int opposite) {
  ColumnZoneState& st = zone.states[ls];
  const ColumnFaceBlock& fb = zone.faces[b];
  ColumnRectStressInput in;
  in.depth = fb.depth;
  in.width = fb.width;
  in.axis = e;
  in.face = fb.steelArea;
  in.opposite = zone.faces[opposite].steelArea;
  in.side = sideArea;
  in.sideKind = kind;
  in.sideCount = sideCount;
  in.n = design.homogenisation;
  in.N = st.axialForce[b];
  in.M = st.designMoment[b];
  ColumnRectStresses out;
  if (!RectServiceStresses(in, &out)) return false;
  st.concreteStress[b] = std::max(st.concreteStress[b], out.concrete);
  st.steelStress[b] = std::max(st.steelStress[b], out.steel);
  st.concreteStress[opposite] = std::max(st.concreteStress[opposite], out.oppositeConcrete);
  st.steelStress[opposite] = std::max(st.steelStress[opposite], out.oppositeSteel);
  return true;
}

bool SezCircolare::ServiceStresses(const CPrgPil& design, ColumnStackZone& zone, int b, int ls, double A,
                                   int opposite) const {
  ColumnZoneState& st = zone.states[ls];
  const double N = st.axialForce[b], M = std::fabs(static_cast<double>(st.designMoment[b]));
  const double As = design.homogenisation * A;
  const double tol = 1e-6 * std::max(M + std::fabs(N) * R, R);
  double s0 = N / (grossArea + As), k = M / (grossArea * R2 / 4 + As * r * r / 2);
  auto res = [&](double a, double kk, double* r0, double* r1) {
    double Ni, Mi;
    CircleForces(R, r, As, a, kk, &Ni, &Mi);
    *r0 = (Ni - N) * R;
    *r1 = Mi - M;
  };
  Newton2(res, &s0, &k, std::fabs(s0) + 1e-6, std::fabs(k) + 1e-9, tol);
  if (std::fabs(s0 + k * R) > 100) return true;
  const int n = design.homogenisation;
  st.concreteStress[b] = std::max(st.concreteStress[b], s0 + k * R);
  // Bars on the far side sit at -r, those opposite at +r. The homogenised stress is multiplied by
  // n and its sign turned, so that tension is positive.
  st.steelStress[b] = std::max(st.steelStress[b], -n * (s0 - k * r));
  st.steelStress[opposite] = std::max(st.steelStress[opposite], -n * (s0 + k * r));
  return true;
}

// Works on the calling thread's current stack and does nothing without one. The check uses the
// zone's own bars, so the working diameters and distances set by SectionOf are overwritten first.
// Skipped zones keep the zeros written at the start.
void ColumnResistingMoments(CPrgPil& design, int limitState) {
  cGeoPil* g = GeoPil;
  if (!g || limitState < 0 || limitState >= kLimitStateCount) return;
  for (int z = 0; z < g->zoneCount; ++z) {
    ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
    ColumnZoneState& st = zone.states[limitState];
    for (int c = 0; c < 4; ++c) {
      st.resistingMoment[c] = st.otherResistingMoment[c] = 0;
      st.axialBeyond[c] = false;
      st.axialCapacity[c] = 0;
    }
    if (zone.flags & ZoneSkipped) continue;
    const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(zone.storey)];
    const LevelDesignRecord& level = design.LevelDesignData(s.level);
    ColumnZoneRecord rec = SectionOf(zone, design.LevelOf(zone.storey), limitState);
    g->LaidZoneBars(z, rec.laid);
    for (int f = 0; f < 4; ++f) {
      const ColumnFaceBlock& fb = zone.faces[f];
      rec.face[f].area = fb.steelArea;
      rec.face[f].count = fb.barCount;
      rec.face[f].cover = fb.axisDistance;
      rec.face[f].maxDiameter = fb.maxDiameter;
      rec.face[f].minDiameter = fb.minDiameter;
    }
    if (zone.shape == kCircularSection) {
      cSluCir c;
      const HoopRules hoops = StoreyHoopRules(s, &design.LevelOf(zone.storey).detailing);
      cSluCir::CheckZone(c, rec, limitState, level, ColumnConcrete(s.level), hoops);
    } else {
      CPrgSluRet r;
      CPrgSluRet::Setup(r, level, limitState, ColumnConcrete(s.level));
      CPrgSluRet::LoadColumnZone(r, rec, 1);
      CPrgSluRet::CheckColumn(r, rec, 0);
    }
    for (int c = 0; c < 4; ++c) {
      st.resistingMoment[c] = std::trunc(rec.slot[limitState].primaryResisting[c]);
      st.axialBeyond[c] = rec.slot[limitState].axialBeyond[c];
      st.axialCapacity[c] = rec.slot[limitState].axialCapacity[c];
    }
  }
}

// ---- crack widths ----

ColumnServiceFaces ZoneServiceFaces(const ColumnStackZone& zone) {
  ColumnServiceFaces faces;
  for (int f = 0; f < 4; ++f) {
    faces.area[f] = zone.faces[f].steelArea;
    faces.count[f] = zone.faces[f].barCount;
    faces.axis[f] = zone.faces[f].axisDistance;
    faces.diameter[f] = zone.faces[f].maxDiameter;
  }
  return faces;
}

// The faces come separately from the zone, so that trial steel can be checked without changing the
// zone. A circle gives its width for both sizes, and other shapes go in as kind 0. Only the slot
// of `ls` is filled.
ColumnZoneRecord ColumnServiceSection(const ColumnStackZone& z, int ls, const ColumnServiceFaces& faces) {
  ColumnZoneRecord r;
  r.flags = z.flags;
  const bool circle = z.shape == kCircularSection;
  r.sectionKind = circle ? kCircularSection : 0;
  r.size[0] = circle ? z.faces[0].width : z.faces[0].depth;
  r.size[1] = z.faces[0].width;
  r.cover = z.cover;
  r.barPerimeter = z.bondPerimeter;
  for (int f = 0; f < 4; ++f) {
    r.face[f].count = faces.count[f];
    r.face[f].cover = faces.axis[f];
    r.face[f].maxDiameter = faces.diameter[f];
    r.face[f].minDiameter = faces.diameter[f];
    r.face[f].area = faces.area[f];
  }
  const ColumnZoneState& st = z.states[ls];
  ColumnZoneSlot& s = r.slot[ls];
  for (int c = 0; c < 4; ++c) {
    s.primaryMoment[c] = st.designMoment[c];
    s.secondaryMoment[c] = st.otherMoment[c];
    s.axialForce[c] = st.axialForce[c];
    // A moment at the integer minimum has no opposite in 32 bits.
    s.resultantMoment[c] = SaturateToInt(std::llabs(static_cast<long long>(st.designMoment[c])));
    s.steelStress[c] = st.steelStress[c];
  }
  return r;
}

// Turns a direction and index of the crack results into a face: (0, 0) is face 1, (0, 1) face 0,
// (1, 0) face 3 and (1, 1) face 2.
int ColumnServiceFace(int d, int f) {
  static const int kFace[2][2] = {{1, 0}, {3, 2}};
  return kFace[d & 1][f & 1];
}

namespace column_crack_sizing {

// The first entry (d, f) not sized yet whose crack width exceeds wlim,
// marked as sized; false when there is none.
bool NextWideEntry(const double result[2][2], bool sized[2][2], double wlim, int& d, int& f) {
  for (int i = 0; i < 4; ++i)
    if (!sized[i / 2][i % 2] && result[i / 2][i % 2] > wlim) {
      d = i / 2;
      f = i % 2;
      sized[d][f] = true;
      return true;
    }
  return false;
}

// The crack width a zone is sized for in limit state ls (tenths of a mm):
// 0 when none (not a serviceability state, no limit, a skipped zone).
double CrackSizingLimit(const ColumnStackZone& zone, int ls) {
  if (ls < 0 || ls > 2 || (zone.flags & ZoneSkipped)) return 0;
  return std::max<double>(LimitStateTable[ls].crackWidthLimit, 0);
}

}  // namespace column_crack_sizing
using column_crack_sizing::CrackSizingLimit;
using column_crack_sizing::NextWideEntry;

// Works on real areas and returns to homogenised ones at the end. Each pass finds the stresses and
// crack widths for the steel reached so far and sizes one entry still above the limit, so four
// passes cover the four entries.
void SezRettangolare::SizeForCrackWidth(CPrgPil& design, ColumnStackZone& zone, int ls) {
  const double wlim = CrackSizingLimit(zone, ls);
  if (wlim <= 0) return;
  const ColumnLevelDesign& d = design.LevelOf(zone.storey);
  const LevelDesignRecord& level = design.LevelDesignData(GeoPil->storeys[static_cast<size_t>(zone.storey)].level);
  const int n = design.homogenisation;
  const int a = std::max(BarArea(d.candidateDiameters[0]), 1);
  ColumnServiceFaces faces;
  for (int f = 0; f < 4; ++f) {
    const int x = f < 2 ? 0 : 1;
    // From homogenised to real steel, cut to a whole number: 1007 with n = 15 is 67. The zone's
    // bar count is raised to match, not lowered.
    faces.area[f] = std::max(zone.faces[f].steelArea, 0) / n;
    zone.faces[f].barCount = std::max(zone.faces[f].barCount, faces.area[f] / a);
    faces.count[f] = zone.faces[f].barCount;
    faces.axis[f] = d.axisDistance[x];
    faces.diameter[f] = d.faceDiameter[x];
  }
  const int start[4] = {faces.area[0], faces.area[1], faces.area[2], faces.area[3]};
  // The serviceability section counts two corner bars of faces 0 and 1 in
  // the faces of direction B: they come off what it finds there.
  const int corner = 2 * BarArea(std::min(faces.diameter[0], faces.diameter[1]));
  bool sized[2][2] = {};
  // One face at a time: the widths are found again with the steel added,
  // so that a face the others' steel already holds is left alone.
  for (int pass = 0; pass < 4; ++pass) {
    // The trial runs on a copy, so its stresses do not reach the zone. They are cleared at each
    // pass because ServiceStresses only raises what it finds.
    ColumnStackZone w = zone;
    for (int f = 0; f < 4; ++f) w.faces[f].steelArea = faces.area[f];
    ClearServiceStresses(w.states[ls]);
    for (int c = 0; c < 4; ++c) {
      const bool acrossA = c < 2;
      const int side = acrossA ? faces.area[2] + faces.area[3] : faces.area[0] + faces.area[1];
      ServiceStresses(design, w, c, ls, acrossA ? 1 : 0, d.axisDistance[acrossA ? 0 : 1], side / a, side, c ^ 1);
    }
    CPrgSlfRet r;
    CPrgSlfRet::SetMaterials(r, level, ls, n);
    CPrgSlfRet::ColumnCrackWidths(r, ColumnServiceSection(w, ls, faces), ls);
    int dd, f;
    if (!NextWideEntry(r.result, sized, wlim, dd, f)) break;
    const int t = r.M[dd][f] >= 0 ? f : 1 - f;
    int area = CPrgSlfRet::SizeBarsForCrackWidth(r, dd, f, std::trunc(wlim), d.faceDiameter[dd], false);
    if (dd == 1) area -= corner;
    const int k = ColumnServiceFace(dd, t);
    faces.area[k] = std::max(faces.area[k], area);
    faces.count[k] = std::max(faces.count[k], faces.area[k] / std::max(BarArea(d.faceDiameter[dd]), 1));
  }
  for (int f = 0; f < 4; ++f)
    if (faces.area[f] > start[f]) zone.faces[f].steelArea = std::max(zone.faces[f].steelArea, n * faces.area[f]);
}

// Whichever entry is too wide, the ring as a whole is raised, so one pass can bring the other
// entries within the limit too. The trial area is handed to the calls as real steel, and
// ServiceStresses applies n itself.
void SezCircolare::SizeForCrackWidth(CPrgPil& design, ColumnStackZone& zone, int ls) const {
  const double wlim = CrackSizingLimit(zone, ls);
  if (wlim <= 0) return;
  const ColumnLevelDesign& d = design.LevelOf(zone.storey);
  const LevelDesignRecord& level = design.LevelDesignData(GeoPil->storeys[static_cast<size_t>(zone.storey)].level);
  const int n = design.homogenisation;
  ColumnFaceBlock& ring = zone.faces[0];
  ring.barCount = std::max(ring.barCount, std::max(ring.steelArea, 0) / std::max(d.faceBarArea[0], 1));
  ColumnServiceFaces faces;
  faces.area[0] = std::max(ring.steelArea, 0) / n;
  faces.count[0] = ring.barCount;
  faces.axis[0] = d.axisDistance[0];
  faces.diameter[0] = d.faceDiameter[0];
  const int start = faces.area[0];
  bool sized[2][2] = {};
  for (int pass = 0; pass < 4; ++pass) {
    ColumnStackZone w = zone;
    ClearServiceStresses(w.states[ls]);
    for (int c = 0; c < 4; ++c) ServiceStresses(design, w, c, ls, faces.area[0], c ^ 1);
    CPrgSlfCir sc;
    CPrgSlfCir::SetMaterials(sc, level, ls, n);
    CPrgSlfCir::CrackWidths(sc, ColumnServiceSection(w, ls, faces), ls);
    int dd, f;
    if (!NextWideEntry(sc.result, sized, wlim, dd, f)) break;
    faces.area[0] = std::max(faces.area[0], CPrgSlfCir::SizeBarsForCrackWidth(sc, dd, f, std::trunc(wlim), d.faceDiameter[0]));
  }
  if (faces.area[0] > start) ring.steelArea = std::max(ring.steelArea, n * faces.area[0]);
}
