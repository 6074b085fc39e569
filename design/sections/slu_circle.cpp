/*
 * Finds the ultimate resisting moment of a circular section with a ring of bars under a given
 * axial force, and uses it to check a column zone or to add bars until the demand is met. LoadZone
 * fills the section, StrainDomain brackets the axial force between limiting strain lines, and a
 * secant search finds the line that balances it. The force and moment functions read the current
 * line (e0, slope, eD) from the shared cSluCir record, so SetStrainLine must come before them.
 * Depths run from the compressed edge; compressive strains and forces are positive. limitState
 * must be set before LoadZone.
 */
#include "design/sections/slu_circle.h"

#include <algorithm>
#include <cmath>

#include "design/sections/section_math.h"

namespace {


// arccos of a ratio clipped to [-1, 1]: depths outside the circle (the 1 mm
// of an odd diameter, a far strain depth) take the nearest edge.
double Angle(double ratio) { return std::acos(std::max(-1.0, std::min(1.0, ratio))); }

// Integrals of cos^k(phi) sin^2(phi) dphi, k = 0..3, at phi.
void SinSquaredIntegrals(double phi, double I[4]) {
  // Closed forms, so the concrete needs no numerical strips. The powers up to cos^3 are needed
  // because a parabolic stress is multiplied by a lever arm that is linear in cos(phi).
  const double s = std::sin(phi);
  I[0] = phi / 2 - std::sin(2 * phi) / 4;
  I[1] = s * s * s / 3;
  I[2] = phi / 8 - std::sin(4 * phi) / 32;
  I[3] = s * s * s / 3 - s * s * s * s * s / 5;
}

// Force and first moment about depth 0 of a concrete stress a0 + a1 u + a2 u^2,
// u = (R - y) / R, over the circle between depths yLo and yHi.
void CircleIntegral(double R, double a0, double a1, double a2, double yLo, double yHi, double* force, double* first) {
  // A depth is y = R - R * cos(phi), and the strip there has area 2 * R^2 * sin^2(phi) dphi. As a
  // check, a0 = 1 over the full circle gives J[0] = pi / 2 and a force of pi * R^2.
  double Ilo[4], Ihi[4];
  SinSquaredIntegrals(Angle((R - yLo) / R), Ilo);
  SinSquaredIntegrals(Angle((R - yHi) / R), Ihi);
  double J[4];
  for (int k = 0; k < 4; ++k) J[k] = Ihi[k] - Ilo[k];
  *force = 2 * R * R * (a0 * J[0] + a1 * J[1] + a2 * J[2]);
  *first = 2 * R * R * R * (a0 * J[0] + (a1 - a0) * J[1] + (a2 - a1) * J[2] - a2 * J[3]);
}

// The parabola of the concrete law on the current line as a0 + a1 u + a2 u^2.
void ParabolaCoefficients(const cSluCir& s, double* a0, double* a1, double* a2) {
  // Puts e = e0 + slope * y into fcd * (2e / ec2 - e^2 / ec2^2), collects powers of y in k0 to k2,
  // then substitutes y = R - R * u. The result holds only for the strain line set at the moment of
  // the call.
  const double e2 = s.ec2, e22 = e2 * e2, R = s.R;
  const double k0 = s.fcd * (2 * s.e0 / e2 - s.e0 * s.e0 / e22);
  const double k1 = s.fcd * (2 * s.slope / e2 - 2 * s.e0 * s.slope / e22);
  const double k2 = -s.fcd * s.slope * s.slope / e22;
  *a0 = k0 + k1 * R + k2 * R * R;
  *a1 = -k1 * R - 2 * k2 * R * R;
  *a2 = k2 * R * R;
}

double SteelStress(const cSluCir& s, double e) {
  // Elastic up to the yield stress and constant beyond it, with the same law in tension and
  // compression.
  const double v = s.Es * e;
  return std::max(-s.fyd, std::min(s.fyd, v));
}

// Steel force and first moment about depth 0 of the ring.
void SteelIntegrals(const cSluCir& s, double* force, double* first) {
  *force = 0;
  *first = 0;
  if (s.As == 0) return;
  if (s.r <= 0) {
    // A ring at the centre.
    *force = s.As * SteelStress(s, cSluCir::StrainAtDepth(s, s.R));
    *first = *force * s.R;
    return;
  }
  if (s.bars > 0) {
    // Every bar at its place round the ring, with the strain there.
    const double a = s.As / s.bars, step = 2 * kPi / s.bars;
    // The stored depths are used only if they belong to this bar count and this rotation;
    // otherwise each depth is worked out afresh. The search integrates the ring many times per
    // placing, so this saves the cosines.
    const bool kept = s.depthsBars == s.bars && s.depthsAngle == s.firstBarAngle;
    for (int k = 0; k < s.bars; ++k) {
      const double y = kept ? s.barDepth[k] : s.R - s.r * std::cos(s.firstBarAngle + k * step);
      const double F = a * SteelStress(s, cSluCir::StrainAtDepth(s, y));
      *force += F;
      *first += F * y;
    }
    return;
  }
  // Reached when no bar count is known, for instance when SizeBars starts from a ring without
  // steel. The area is then spread evenly round the ring and integrated piece by piece between the
  // yield points.
  double y[4], sigma[4];
  const int n = cSluCir::SteelBreakPoints(s, y, sigma);
  // k is the steel per radian of the half ring, both sides together, as phi runs from 0 to pi.
  const double R = s.R, r = s.r, k = s.As / kPi;
  for (int i = 0; i + 1 < n; ++i) {
    const double p1 = Angle((R - y[i]) / r), p2 = Angle((R - y[i + 1]) / r);
    const double dphi = p2 - p1, dsin = std::sin(p2) - std::sin(p1);
    // Equal stresses or coincident depths are integrated as a constant stress, which avoids
    // dividing by a zero depth difference.
    if (std::fabs(sigma[i + 1] - sigma[i]) < 1e-8 || y[i + 1] == y[i]) {
      *force += k * sigma[i] * dphi;
      *first += k * sigma[i] * (R * dphi - r * dsin);
      continue;
    }
    const double beta = (sigma[i + 1] - sigma[i]) / (y[i + 1] - y[i]);
    const double alpha = sigma[i] - beta * y[i];
    // On the ring y = R - r * cos(phi), so the linear stress becomes p - beta * r * cos(phi).
    // dcos2 is the integral of cos^2(phi) that its moment needs.
    const double p = alpha + beta * R;
    const double dcos2 = (p2 / 2 + std::sin(2 * p2) / 4) - (p1 / 2 + std::sin(2 * p1) / 4);
    *force += k * (p * dphi - beta * r * dsin);
    *first += k * (R * p * dphi - (R * beta * r + p * r) * dsin + beta * r * r * dcos2);
  }
}

}  // namespace

HoopRules HoopRulesOf(const BarSpecRecord& bars, const ColumnDetailingWords& detailing,
                      const ProjectParametersRecord& project) {
  HoopRules h;
  h.stirrupDiameter = bars.ds;
  h.maxSpacingCm = detailing.se;
  h.spacingBarDiameters = detailing.sn;
  h.spacingPercent = detailing.sb;
  h.maxIncrease = project.hoopIncrease;
  return h;
}

double cSluCir::ConfinementFactor(const HoopRules& h, double D, int smallestBarDiameter, double fyd, double fcd) {
  // The hoop spacing is the least of three limits in mm: a multiple of the smallest bar, a
  // percentage of the diameter and a length given in cm. With 12 diameters of 16, 50 % of 400 and
  // 25 cm it is min(192, 200, 250) = 192.
  const double limits[3] = {static_cast<double>(h.spacingBarDiameters) * smallestBarDiameter,
                            h.spacingPercent * 0.01 * D, h.maxSpacingCm * 10.0};
  const int p = static_cast<int>(std::min(limits[0], std::min(limits[1], limits[2])));
  double factor = 1;
  if (p > 0 && fcd > 0) {
    const double Asp = BarArea(h.stirrupDiameter);
    // Hoop steel turned into an equal volume of lengthwise steel per unit of height. Its yield
    // force is added to the concrete force to give the gain.
    const double Ae = kPi * D * Asp / p;
    const double Agp = kPi * D * D / 4;
    factor = (Agp * fcd + Ae * fyd) / (Agp * fcd);
  }
  // The cap applies to the whole factor, not to the gain: maxIncrease 125 allows at most 1.25. It
  // applies even where no usable spacing left the factor at 1.
  return std::min(factor, h.maxIncrease * 0.01);
}

void cSluCir::LoadZone(cSluCir& s, const ColumnZoneRecord& zone, int scale, const LevelDesignRecord& level,
                       const ConcreteClassRecord& concrete, const HoopRules& hoops) {
  const ColumnBarFace& ring = zone.face[0];
  s.D = zone.size[0];
  s.R = zone.size[0] / 2;
  s.c = ring.cover;
  s.r = s.R - s.c;
  s.As = ring.area / (scale > 0 ? scale : 1);
  s.barArea = BarArea(ring.maxDiameter);
  // The ring's bars: its count, or as many bars of its diameter as its area
  // makes.
  s.bars = ring.count > 0 ? ring.count : s.barArea > 0 ? std::max(1, static_cast<int>(std::lround(s.As / s.barArea))) : 0;
  // A ring without steel has no bars whatever count is recorded, so the area per bar is not formed
  // from it.
  if (s.As <= 0) s.bars = 0;
  s.firstBarAngle = 0;
  s.Ag = kPi * s.R * s.R;
  s.referenceDepth = s.R;
  s.fyd = level.barSteel[LimitStateUltimate];
  s.fcd = level.concreteCompression[LimitStateUltimate];
  // Needs both design strengths already loaded. From here on fcd is the confined value, and it
  // enters the forces, the stored fcd1000 and the squash force.
  s.fcd *= ConfinementFactor(hoops, s.D, ring.minDiameter, s.fyd, s.fcd);
  s.Ec = concrete.Ec * 0.01;
  s.ec2 = concrete.ec * 0.0001;
  s.ecu = concrete.ecu * 0.0001;
  s.Es = level.steelModulus;
  s.esu = level.steelUltimateStrain;
  s.eyd = s.Es != 0 ? s.fyd / s.Es : 0;
  s.e175 = 0.00175;
  const ColumnZoneSlot& slot = zone.slot[s.limitState];
  for (int i = 0; i < 4; ++i) {
    s.moment[i] = slot.resultantMoment[i];
    s.axial[i] = slot.axialForce[i];
  }
  const double dc = s.D - s.c;
  // Neutral axis depths of the lines that separate the strain domains, used later as starting
  // points of the search. For dc = 460, ecu = 0.0035 and esu = 0.01, x2 = 460 * 0.0035 / 0.0135 =
  // 119.
  s.x1 = dc * s.ec2 / (s.ec2 + s.esu);
  s.x2 = dc * s.ecu / (s.ecu + s.esu);
  s.x3 = dc * s.ecu / (s.ecu + s.eyd);
}

void cSluCir::SetStrainLine(cSluCir& s, double y1, double e1, double y2, double e2) {
  // Two points at one depth give no line: take it flat.
  s.slope = y2 != y1 ? (e2 - e1) / (y2 - y1) : 0;
  s.eD = e1 + (s.D - y1) * s.slope;
  s.e0 = e1 - y1 * s.slope;
}

double cSluCir::StrainAtDepth(const cSluCir& s, double y) { return s.e0 + s.slope * y; }

double cSluCir::DepthOfStrain(const cSluCir& s, double e) {
  // A flat line reaches no other strain, so a depth far outside any section is returned in place
  // of a division by zero.
  if (std::fabs(s.slope) < 1e-12) return 1e12;
  return (e - s.e0) / s.slope;
}

double cSluCir::BlockForce(const cSluCir& s, double y) {
  double f, m;
  CircleIntegral(s.R, s.fcd, 0, 0, 0, y, &f, &m);
  return f;
}

double cSluCir::BlockMoment(const cSluCir& s, double y) {
  double f, m;
  CircleIntegral(s.R, s.fcd, 0, 0, 0, y, &f, &m);
  // The sign is chosen so that F * x + M0 is the moment about depth x, with compression above x
  // counting positive.
  return -m;
}

double cSluCir::ParabolaForce(const cSluCir& s, double ya, double yb) {
  double a0, a1, a2, f, m;
  ParabolaCoefficients(s, &a0, &a1, &a2);
  // Strain and depth run in opposite directions along a falling line, so the two ends are put in
  // order before integrating.
  CircleIntegral(s.R, a0, a1, a2, std::min(ya, yb), std::max(ya, yb), &f, &m);
  return f;
}

double cSluCir::ParabolaMoment(const cSluCir& s, double ya, double yb) {
  double a0, a1, a2, f, m;
  ParabolaCoefficients(s, &a0, &a1, &a2);
  CircleIntegral(s.R, a0, a1, a2, std::min(ya, yb), std::max(ya, yb), &f, &m);
  return -m;
}

int cSluCir::ConcreteBreakPoints(const cSluCir& s, double e[3]) {
  int n = 0;
  // Tensile strains are cut to zero because concrete carries no tension here. The points come out
  // in ascending strain: e0 = 0.0035 and eD = -0.008 with ec2 = 0.002 give 0, 0.002, 0.0035.
  const double a = std::max(0.0, s.eD), b = std::max(0.0, s.e0);
  e[n++] = std::min(a, b);
  const double hi = std::max(a, b);
  if (s.ec2 > e[0] && s.ec2 < hi) e[n++] = s.ec2;
  e[n++] = hi;
  return n;
}

namespace {

// Concrete force and M0 (minus the first moment about depth 0).
void ConcreteResultants(const cSluCir& s, double* F, double* M0) {
  *F = 0;
  *M0 = 0;
  double e[3];
  const int n = cSluCir::ConcreteBreakPoints(s, e);
  auto clip = [&](double y) { return std::max(0.0, std::min(s.D, y)); };
  for (int i = 0; i + 1 < n; ++i) {
    const double ya = clip(cSluCir::DepthOfStrain(s, e[i])), yb = clip(cSluCir::DepthOfStrain(s, e[i + 1]));
    // Up to ec2 the parabola applies between the two depths. Beyond it the stress is constant from
    // the compressed edge down to ya, which relies on the larger strain being at depth 0.
    if (e[i + 1] <= s.ec2) {
      *F += cSluCir::ParabolaForce(s, ya, yb);
      *M0 += cSluCir::ParabolaMoment(s, ya, yb);
    } else {
      *F += cSluCir::BlockForce(s, ya);
      *M0 += cSluCir::BlockMoment(s, ya);
    }
  }
}

}  // namespace

double cSluCir::ConcreteForce(const cSluCir& s) {
  if (std::fabs(s.slope) < 1e-12) return std::min(s.fcd, std::max(0.0, s.Ec * s.e0)) * s.Ag;
  double F, M0;
  ConcreteResultants(s, &F, &M0);
  return F;
}

double cSluCir::ConcreteMoment(const cSluCir& s, double x) {
  if (std::fabs(s.slope) < 1e-12) return ConcreteForce(s) * (x - s.referenceDepth);
  double F, M0;
  ConcreteResultants(s, &F, &M0);
  return F * x + M0;
}

int cSluCir::SteelBreakPoints(const cSluCir& s, double y[4], double sigma[4]) {
  // Splits the ring where the steel begins to yield, so the stress is linear within each piece.
  // The order top, compression yield, tension yield, bottom assumes that strain falls with depth.
  const double top = s.c, bottom = s.D - s.c;
  const double et = StrainAtDepth(s, top), eb = StrainAtDepth(s, bottom);
  int n = 0;
  if (et > s.eyd && eb > s.eyd) {
    y[0] = top, sigma[0] = s.fyd, y[1] = bottom, sigma[1] = s.fyd;
    return 2;
  }
  if (et < -s.eyd && eb < -s.eyd) {
    y[0] = top, sigma[0] = -s.fyd, y[1] = bottom, sigma[1] = -s.fyd;
    return 2;
  }
  y[n] = top, sigma[n++] = SteelStress(s, et);
  if (et > s.eyd) y[n] = DepthOfStrain(s, s.eyd), sigma[n++] = s.fyd;
  if (eb < -s.eyd) y[n] = DepthOfStrain(s, -s.eyd), sigma[n++] = -s.fyd;
  y[n] = bottom, sigma[n++] = SteelStress(s, eb);
  return n;
}

double cSluCir::SteelForce(const cSluCir& s) {
  double F, S;
  SteelIntegrals(s, &F, &S);
  return F;
}

double cSluCir::SteelMoment(const cSluCir& s, double x) {
  double F, S;
  SteelIntegrals(s, &F, &S);
  return F * x - S;
}

int cSluCir::StrainDomain(cSluCir& s, double N) {
  const double dc = s.D - s.c;
  const double lines[6][4] = {{0, 0, dc, -s.esu},     {0, s.ec2, dc, -s.esu}, {0, s.ecu, dc, -s.esu},
                              {0, s.ecu, dc, -s.eyd}, {0, s.ecu, dc, 0},      {0, s.ecu, s.D, 0}};
  for (int k = 0; k < 6; ++k) {
    SetStrainLine(s, lines[k][0], lines[k][1], lines[k][2], lines[k][3]);
    const double internal = SteelForce(s) + (k == 0 ? 0 : ConcreteForce(s));
    // Kept for RingResistingMoment, which starts its search from these values. The strain line
    // left in s is merely the last one tried.
    s.residual[k] = internal - N;
  }
  for (int k = 0; k < 6; ++k)
    if (s.residual[k] > 0) return k;
  return 6;
}

namespace {
double RingResistingMoment(cSluCir& s, double N);
}  // namespace

namespace {

// The bars' depths of the present placing, when the record can keep them.
void KeepBarDepths(cSluCir& s) {
  // Cleared first, so a ring with too many bars to store falls back to computed depths and does
  // not reuse old ones.
  s.depthsBars = 0;
  if (s.bars <= 0 || s.bars > cSluCir::kRingDepthsKept) return;
  const double step = 2 * kPi / s.bars;
  for (int k = 0; k < s.bars; ++k) s.barDepth[k] = s.R - s.r * std::cos(s.firstBarAngle + k * step);
  s.depthsBars = s.bars;
  s.depthsAngle = s.firstBarAngle;
}

}  // namespace

double cSluCir::ResistingMoment(cSluCir& s, double N) {
  s.firstBarAngle = 0;
  KeepBarDepths(s);
  const double inPlane = RingResistingMoment(s, N);
  // Beyond the capacity no placing of the bars resists.
  if (s.bars < 2 || s.beyondCapacity) return inPlane;
  const cSluCir first = s;
  // The ring is turned by half a bar step, 22.5 degrees for eight bars, and the lower of the two
  // resistances counts.
  s.firstBarAngle = kPi / s.bars;
  KeepBarDepths(s);
  const double between = RingResistingMoment(s, N);
  if (inPlane < between) {
    // Restores the domain, strain line and capacity that belong to the returned moment, because
    // CheckZone reads them afterwards.
    s = first;
    return inPlane;
  }
  return between;
}

namespace {

double RingResistingMoment(cSluCir& s, double N) {
  using S = cSluCir;
  const int domain = S::StrainDomain(s, N);
  s.domain = domain;
  s.beyondCapacity = false;
  s.axialCapacity = 0;
  const double R2 = 2 * s.R, far = 2 * s.R - s.c;
  // The extreme states of the two outer domains: every bar at esu in
  // tension, and the whole circle at ec2 (the top of the parabola, fcd over
  // the circle, whatever the linear law of a uniform line gives). Beyond
  // them no strain line balances N: the section does not resist.
  if (domain == 0 || domain == 6) {
    const double e = domain == 0 ? -s.esu : s.ec2;
    S::SetStrainLine(s, 0, e, R2, e);
    const double capacity = S::SteelForce(s) + (domain == 0 ? 0 : s.fcd * s.Ag);
    // Tension is negative, so in domain 0 a capacity above N means too much pull: 2000 mm2 at 391
    // gives -782000, which cannot balance -900000.
    if (domain == 0 ? capacity > N : capacity < N) {
      s.beyondCapacity = true;
      s.axialCapacity = capacity;
      return 0;
    }
  }
  // One unknown describes the line in each domain: the top strain in 0, the bottom strain in 6 and
  // the neutral axis depth in the others, turning about esu at the bars or ecu at the top.
  auto setLine = [&](double v) {
    switch (domain) {
      case 0: S::SetStrainLine(s, 0, v, far, -s.esu); break;
      case 1:
      case 2: S::SetStrainLine(s, v, 0, far, -s.esu); break;
      case 6: S::SetStrainLine(s, 0, s.ec2, R2, v); break;
      default: S::SetStrainLine(s, 0, s.ecu, v, 0); break;
    }
  };
  auto residual = [&](double v) {
    setLine(v);
    return S::SteelForce(s) + S::ConcreteForce(s) - N;
  };
  auto interpolate = [](double xa, double ra, double xb, double rb) {
    // Straight-line estimate of the root. Depths 100 and 250 with residuals -300 and 150 give 200.
    // Equal residuals fall back to the midpoint.
    return rb != ra ? xa - ra * (xb - xa) / (rb - ra) : 0.5 * (xa + xb);
  };
  double prev, rPrev, cur, tol = 1e-6;
  switch (domain) {
    case 0:
      prev = 0, rPrev = residual(0), cur = -s.eyd, tol = 1e-9;
      break;
    case 1:
      prev = 0, rPrev = s.residual[0], cur = interpolate(0, s.residual[0], s.x1, s.residual[1]);
      break;
    case 2:
      prev = s.x1, rPrev = s.residual[1], cur = interpolate(s.x1, s.residual[1], s.x2, s.residual[2]);
      break;
    case 3:
      prev = s.x2, rPrev = s.residual[2], cur = interpolate(s.x2, s.residual[2], s.x3, s.residual[3]);
      break;
    case 4:
    case 5:
      // Domain 5 shares these points although its neutral axis lies deeper than the bars; the
      // estimate is then an extrapolation.
      prev = s.x3, rPrev = s.residual[3], cur = interpolate(s.x3, s.residual[3], far, s.residual[4]);
      break;
    default:
      prev = 0, rPrev = residual(0), cur = s.ec2 * 0.5, tol = 1e-9;
      break;
  }
  for (int evaluation = 1; evaluation <= 20; ++evaluation) {
    const double rc = residual(cur);
    const double dv = cur - prev;
    const double slope = dv != 0 ? (rc - rPrev) / dv : 0;
    const double next = slope != 0 ? cur - rc / slope : cur;
    // An imbalance within 0.1 is accepted after one last secant step. The twentieth evaluation
    // ends the search in the same way, even if the balance is not reached.
    if (std::fabs(rc) <= 0.1 || evaluation == 20) {
      cur = next;
      break;
    }
    if (std::fabs(next - cur) < tol) break;
    prev = cur;
    rPrev = rc;
    cur = next;
  }
  // The last residual call may have left another line in s, and both the moments below and the
  // curvatures in CheckZone need this one.
  setLine(cur);
  return S::SteelMoment(s, s.referenceDepth) + S::ConcreteMoment(s, s.referenceDepth);
}

}  // namespace

void cSluCir::CheckZone(cSluCir& s, ColumnZoneRecord& zone, int limitState, const LevelDesignRecord& level,
                        const ConcreteClassRecord& concrete, const HoopRules& hoops) {
  s.limitState = limitState;
  LoadZone(s, zone, 1, level, concrete, hoops);
  ColumnZoneSlot& slot = zone.slot[limitState];
  const double R2 = 2 * s.R;
  for (int i = 0; i < 4; ++i) {
    const double MRd = std::trunc(ResistingMoment(s, s.axial[i]));
    slot.primaryResisting[i] = MRd;
    slot.secondaryResisting[i] = MRd;
    slot.axialBeyond[i] = s.beyondCapacity;
    slot.axialCapacity[i] = s.axialCapacity;
    double xc, xt;
    // Domains 0 and 6 take fixed depths. They are also the only ones that can end on the flat line
    // of an exceeded capacity, so DepthOfStrain below is not asked for a neutral axis that does
    // not exist.
    if (s.domain == 0) {
      xc = 0;
      xt = R2;
    } else if (s.domain == 6) {
      xc = R2;
      xt = 0;
    } else {
      xc = DepthOfStrain(s, 0);
      xt = R2 - s.c - xc;
    }
    // Zone order: concrete at 0.00175, bars yielding, concrete at eps_cu, bars at eps_su.
    zone.curvature[i][0] = 1.2 * section_math::CurvatureLimit(s.e175, xc);
    zone.curvature[i][1] = 1.2 * section_math::CurvatureLimit(s.eyd, xt);
    zone.curvature[i][2] = section_math::CurvatureLimit(s.ecu, xc);
    zone.curvature[i][3] = section_math::CurvatureLimit(s.esu, xt);
  }
  zone.fyd1000 = static_cast<int32_t>(s.fyd * 1000);
  zone.fcd1000 = static_cast<int32_t>(s.fcd * 1000);
  slot.squashForce = s.fcd * kPi * s.R * s.R;
}

bool cSluCir::SizeBars(cSluCir& s, ColumnZoneRecord& zone, int limitState, const LevelDesignRecord& level,
                       const ConcreteClassRecord& concrete, const HoopRules& hoops, int n) {
  s.limitState = limitState;
  LoadZone(s, zone, n, level, concrete, hoops);
  bool ok = true;
  // Added bars stay for the combinations that follow, so the steel only grows. The new area is
  // left in s.As; the zone itself is not written.
  for (int i = 3; i >= 0; --i) {
    const double demand = std::fabs(s.moment[i]);
    double resisting = ResistingMoment(s, s.axial[i]);
    // An axial force beyond the ring's capacity is not resisted whatever the
    // moment: every bar added carries more of it.
    for (int bars = 0; resisting < demand || s.beyondCapacity; ++bars) {
      // Each combination may add up to 50 bars. A failure marks the result but the remaining
      // combinations are still worked through.
      if (bars == 50 || s.barArea <= 0) {
        ok = false;
        break;
      }
      const bool wasBeyond = s.beyondCapacity;
      s.As += s.barArea;
      // The count grows with the area to keep the area per bar unchanged. A ring treated as
      // continuous stays so.
      if (s.bars > 0) ++s.bars;
      const double grown = ResistingMoment(s, s.axial[i]);
      // While the axial force is beyond capacity the resistance is reported as 0, so the growth
      // test waits until an earlier ring has balanced it.
      if (!wasBeyond && !(grown > resisting)) {
        // The resistance no longer grows with the bars: the moment is out
        // of reach.
        ok = false;
        break;
      }
      resisting = grown;
    }
  }
  return ok;
}
