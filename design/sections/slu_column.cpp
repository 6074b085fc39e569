// Rectangular column and wall zones under axial force and biaxial bending.
#include <algorithm>
#include <cmath>

#include "design/base/bar_functions.h"
#include "design/sections/column_corners.h"
#include "design/sections/section_math.h"

#include "design/sections/slu_rect.h"

namespace {

// Integrals of the side bars: force (compression positive) and first moment
// of the stresses about the compressed end, times A_s / L.
struct SideIntegrals {
  double force;
  double momentAboutCompressedEnd;  // sum of force x distance from the compressed end
};

// Steel of area As spread evenly along L with strain s1 at the compressed
// end (compression positive) and s2 at the tension end (tension positive);
// the strain is linear along L, the stress elastic-perfectly plastic. Exact
// integration of the piecewise-linear stress.
SideIntegrals Spread(const CPrgSluRet& r, double As, double s1, double s2) {
  SideIntegrals out{0, 0};
  const double L = r.curL;
  const double q = As / L;
  if (std::fabs(s1 + s2) < 1e-7) {
    // Uniform strain.
    const double sgn = s2 > 0 ? 1.0 : -1.0;
    const double sigma = r.eps_yd > 0 ? std::min(r.fyd * std::fabs(s2) / r.eps_yd, r.fyd) : 0;
    out.force = -sgn * As * sigma;
    out.momentAboutCompressedEnd = out.force * L / 2;
    return out;
  }
  // Compression-positive strain at distance t from the compressed end.
  const double slope = -(s1 + s2) / L;
  auto strain = [&](double t) { return s1 + slope * t; };
  double points[4] = {0, 0, 0, 0};
  int n = 0;
  points[n++] = 0;
  const double ey = r.eps_yd;
  double cuts[2] = {(ey - s1) / slope, (-ey - s1) / slope};
  if (cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
  for (double t : cuts)
    if (t > 0 && t < L) points[n++] = t;
  points[n++] = L;
  for (int i = 0; i + 1 < n; ++i) {
    const double ta = points[i], tb = points[i + 1];
    const double sa = BarStress(r, strain(ta)), sb = BarStress(r, strain(tb));
    const double len = tb - ta;
    out.force += q * (sa + sb) / 2 * len;
    out.momentAboutCompressedEnd += q * len * (sa * (2 * ta + tb) + sb * (ta + 2 * tb)) / 6;
  }
  return out;
}

// The side bars of the current axis with strain s1 at the compressed bar
// layer (compression positive) and s2 at the tension bar layer (tension
// positive): every bar at its own depth with the strain of the plane section
// there, elastic-perfectly plastic (SelectAxis lays the rows out).
SideIntegrals Side(const CPrgSluRet& r, double s1, double s2) {
  SideIntegrals out{0, 0};
  const double As = r.Aside, L = r.curL;
  if (As == 0 || L <= 0) return out;
  if (r.sideSpread > 0) out = Spread(r, As * r.sideSpread, s1, s2);
  const double slope = -(s1 + s2) / L;
  for (const CPrgSluRet::SideRow& row : r.sideRow) {
    if (row.share <= 0) continue;
    if (row.laidFace >= 0) {
      // Places measured from the layer of face 0 (or 2): the compressed one
      // when that face is not in tension.
      const ColumnLaidBars& laid = r.laid[row.laidFace];
      const double unit = As * row.share / row.laidArea;
      const bool fromTension = r.currentFace == 1;
      for (int k = 0; k < laid.count; ++k) {
        if (k == row.skip1 || k == row.skip2) continue;
        const double t = (fromTension ? 1 - laid.at[k] : laid.at[k]) * L;
        const double force = unit * laid.area[k] * BarStress(r, s1 + slope * t);
        out.force += force;
        out.momentAboutCompressedEnd += force * t;
      }
      continue;
    }
    if (row.count <= 0) continue;
    const double a = As * row.share / row.count;
    for (int k = 0; k < row.count; ++k) {
      const double t = row.first + k * row.step;
      const double force = a * BarStress(r, s1 + slope * t);
      out.force += force;
      out.momentAboutCompressedEnd += force * t;
    }
  }
  return out;
}

// The rows of side bars of the current axis: the faces of the other axis
// less their corner bars. A face whose laid bars are known has them where
// the layout put them; a face of known bars has its intermediate ones evenly
// spaced between the two bar layers (as the layout's slots space them) and
// any surplus of its corner bars over the corner area at the two layers; a
// face with steel but no count has as many bars of its diameter as its area
// makes, and without a diameter its steel stays spread along L.
void LayOutSideBars(CPrgSluRet& r, int other) {
  r.sideRow[0] = r.sideRow[1] = CPrgSluRet::SideRow{};
  r.sideSpread = 0;
  const double L = r.curL;
  if (r.Aside <= 0 || L <= 0) return;
  double part[2], sum = 0;
  for (int k = 0; k < 2; ++k) {
    part[k] = std::max(0.0, r.area[2 * other + k] - r.cornerIn[2 * other + k]);
    sum += part[k];
  }
  if (sum <= 0) return;
  for (int k = 0; k < 2; ++k) {
    if (part[k] <= 0) continue;
    const int i = 2 * other + k;
    const double share = part[k] / sum;
    CPrgSluRet::SideRow& row = r.sideRow[k];
    const ColumnLaidBars& laid = r.laid[i];
    // Faces 0 and 1 hold the corners: their outermost two bars.
    const int corners = other == 0 ? 2 : 0;
    if (laid.count > corners) {
      if (corners) {
        row.skip1 = row.skip2 = 0;
        for (int b = 1; b < laid.count; ++b) {
          if (laid.at[b] < laid.at[row.skip1]) row.skip1 = b;
          if (laid.at[b] >= laid.at[row.skip2]) row.skip2 = b;
        }
        if (row.skip1 == row.skip2) row.skip2 = row.skip1 == 0 ? 1 : 0;
      }
      double areaSum = 0;
      for (int b = 0; b < laid.count; ++b)
        if (b != row.skip1 && b != row.skip2) areaSum += laid.area[b];
      if (areaSum > 0) {
        row.laidFace = i;
        row.laidArea = areaSum;
        row.share = share;
        continue;
      }
      row.skip1 = row.skip2 = -1;
    }
    const int zoneCount = r.faceBarCount[i];
    // Faces 0 and 1 of the zone (the layers of axis 0) count their corners.
    int m = other == 0 ? zoneCount - 2 : zoneCount;
    if (zoneCount <= 0) {
      const int bar = r.faceDiameter[i] > 0 ? BarArea(r.faceDiameter[i]) : 0;
      if (bar <= 0) {
        r.sideSpread += share;
        continue;
      }
      m = std::max(1, static_cast<int>(std::lround(part[k] / bar)));
    }
    row.share = share;
    if (m >= 1) {
      row.count = m;
      row.first = row.step = L / (m + 1);
    } else {
      row.count = 2;
      row.first = 0;
      row.step = L;
    }
  }
}

// The internal state of the current axis at one strain state: the strains at
// the compressed bars (compression positive) and at the tension bars
// (tension positive), the concrete force and its moment about mid-depth.
struct StrainState {
  double epsComp;
  double epsTens;
  double concreteForce;
  double concreteMoment;  // about mid-depth
  double x;               // depth for the curvature limits
};

// The strain state of domain `domain` at parameter p (see ResistingMoment).
StrainState StateAt(const CPrgSluRet& r, int domain, double p) {
  StrainState s{0, 0, 0, 0, 0};
  const double b = r.curB, h = r.curH, d = r.curD, cc = r.curCc, c = r.curC, fcd = r.fcd;
  const double e2 = r.eps_c2, e22 = r.eps_c22;
  switch (domain) {
    case 0: {
      // p: strain of the compressed edge, tension positive.
      s.epsTens = r.eps_su;
      s.epsComp = -((r.eps_su - p) * cc / d + p);
      s.x = h - d;
      break;
    }
    case 1:
    case 2: {
      // Bars at eps_su; x kept short of d where the edge strain would be
      // infinite.
      const double x = std::max(0.0, std::min(p, d * (1 - 1e-9)));
      const double ec = r.eps_su * x / (d - x);
      s.epsTens = r.eps_su;
      s.epsComp = r.eps_su * (x - cc) / (d - x);
      if (domain == 1) {
        s.concreteForce = (3 * e2 - ec) * fcd * b * ec * x / (3 * e22);
        const double Mna = fcd * b * x * x * ec * (8 * e2 - 3 * ec) / (12 * e22);
        s.concreteMoment = s.concreteForce * (h / 2 - x) + Mna;
      } else {
        s.concreteForce = ec > 0 ? (3 * ec - e2) * fcd * b * x / (3 * ec) : 0;
        const double Mna = ec > 0 ? (6 * ec * ec - e22) * fcd * b * x * x / (12 * ec * ec) : 0;
        s.concreteMoment = s.concreteForce * (h / 2 - x) + Mna;
      }
      s.x = x;
      break;
    }
    case 3:
    case 4:
    case 5: {
      // Edge at eps_cu; a depth of zero would make every strain infinite.
      const double x = std::max(p, 1e-9 * d);
      s.epsTens = (d - x) * r.eps_cu / x;
      s.epsComp = (x - cc) * r.eps_cu / x;
      s.concreteForce = kBlockForce * b * x * fcd;
      s.concreteMoment = s.concreteForce * (h / 2 - x) + kBlockMomentNeutral * b * x * x * fcd;
      s.x = x;
      break;
    }
    default: {
      // p: strain of the far edge, the compressed edge at eps_c2.
      const double et = p + (e2 - p) * c / h;
      s.epsTens = -et;
      s.epsComp = p + (e2 - p) * (h - cc) / h;
      s.concreteForce = b * fcd * h * (2 * p * e2 + 2 * e22 - p * p) / (3 * e22);
      s.concreteMoment = b * fcd * h * h * (p * p + e22 - 2 * p * e2) / (12 * e22);
      s.x = 0;
      break;
    }
  }
  return s;
}

// Internal axial force (compression positive) of a strain state.
double InternalForce(const CPrgSluRet& r, const StrainState& s) {
  return r.Acomp * BarStress(r, s.epsComp) - r.Atens * BarStress(r, s.epsTens) + s.concreteForce +
         CPrgSluRet::SideBarsForce(r, s.epsComp, s.epsTens);
}

// Moment about mid-depth, positive when the compressed edge is compressed:
// every bar force times its distance from mid-depth (the two layers need not
// lie at the same distance when their covers differ).
double InternalMoment(const CPrgSluRet& r, const StrainState& s) {
  const double half = r.curH / 2, cc = r.curCc;
  const SideIntegrals side = Side(r, s.epsComp, s.epsTens);
  return r.Atens * BarStress(r, s.epsTens) * (r.curD - half) + r.Acomp * BarStress(r, s.epsComp) * (half - cc) +
         side.force * (half - cc) - side.momentAboutCompressedEnd + s.concreteMoment;
}

}  // namespace

double CPrgSluRet::SideBarsForce(const CPrgSluRet& r, double s1, double s2) { return Side(r, s1, s2).force; }

double CPrgSluRet::SideBarsMomentAboutTensionEnd(const CPrgSluRet& r, double s1, double s2) {
  const SideIntegrals s = Side(r, s1, s2);
  return s.force * r.curL - s.momentAboutCompressedEnd;
}

double CPrgSluRet::SideBarsMomentAboutCompressedEnd(const CPrgSluRet& r, double s1, double s2) {
  return -Side(r, s1, s2).momentAboutCompressedEnd;
}

double CPrgSluRet::SideBarsMomentAboutCentre(const CPrgSluRet& r, double s1, double s2) {
  if (r.Aside == 0) return 0;
  const SideIntegrals s = Side(r, s1, s2);
  return (s.force * r.curL - s.momentAboutCompressedEnd) - s.force * r.curL / 2;
}

void CPrgSluRet::LoadColumnZone(CPrgSluRet& r, const ColumnZoneRecord& zone, int scale) {
  const double k = scale > 0 ? scale : 1;
  const double s1 = zone.size[0], s2 = zone.size[1];
  r.h[0] = s1;
  r.b[0] = s2;
  r.h[1] = s2;
  r.b[1] = s1;
  // The corners: faces 0 and 1 hold them, and the layers of faces 2 and 3
  // take the two at their ends. Each corner bar keeps its own area where the
  // layout is known; otherwise all four are the bar of the smaller of the
  // two faces' largest diameters.
  const ColumnCorners corners = ColumnZoneCorners(zone, k);
  const double* near2 = corners.nearFace2;  // of zone faces 0 and 1
  const double* near3 = corners.nearFace3;
  r.cornerIn[0] = near2[1] + near3[1];  // zone face 1
  r.cornerIn[1] = near2[0] + near3[0];  // zone face 0
  r.cornerIn[2] = near3[0] + near3[1];  // the layer of zone face 3
  r.cornerIn[3] = near2[0] + near2[1];  // the layer of zone face 2
  r.cornerBar = std::min({near2[0], near2[1], near3[0], near3[1]});
  const int faces[4] = {1, 0, 3, 2};
  for (int i = 0; i < 4; ++i) {
    const ColumnBarFace& f = zone.face[faces[i]];
    r.area[i] = f.area / k + (i >= 2 ? r.cornerIn[i] : 0);
    r.cover[i] = f.cover;
    r.initialArea[i] = r.area[i];
    r.faceBarCount[i] = f.count;
    r.faceDiameter[i] = f.maxDiameter;
    r.laid[i] = zone.laid[faces[i]];
  }
  r.sideBars = (static_cast<double>(zone.face[2].area) + zone.face[3].area) / k;
  r.sideBars2 =
      std::max(0.0, (static_cast<double>(zone.face[0].area) + zone.face[1].area) / k - (r.cornerIn[0] + r.cornerIn[1]));
  for (int j = 0; j < 2; ++j) {
    r.L[j] = r.h[j] - r.cover[2 * j] - r.cover[2 * j + 1];
    for (int f = 0; f < 2; ++f) {
      r.ctens[j][f] = r.cover[2 * j + f];
      r.ccomp[j][f] = r.cover[2 * j + 1 - f];
      r.d[j][f] = r.h[j] - r.ctens[j][f];
    }
  }
  const ColumnZoneSlot& slot = zone.slot[r.limitState];
  for (int s = 0; s < 4; ++s) {
    r.primaryMoment[s] = slot.primaryMoment[s];
    r.secondaryMoment[s] = slot.secondaryMoment[s];
    r.axialForce[s] = slot.axialForce[s];
  }
}

void CPrgSluRet::SelectAxis(CPrgSluRet& r, int axis, int tensionFace) {
  const int j = axis, k = tensionFace, o = 1 - axis;
  r.currentAxis = j;
  r.currentFace = k;
  r.curB = r.b[j];
  r.curH = r.h[j];
  r.curC = r.cover[2 * j + k];
  r.curCc = r.cover[2 * j + 1 - k];
  r.curD = r.curH - r.curC;
  r.curL = r.curH - r.curC - r.curCc;
  r.curD2 = r.curD * r.curD;
  r.curD3 = r.curD2 * r.curD;
  r.Atens = r.area[2 * j + k];
  r.Acomp = r.area[2 * j + 1 - k];
  r.Aside = std::max(0.0, r.area[2 * o] + r.area[2 * o + 1] - (r.cornerIn[2 * o] + r.cornerIn[2 * o + 1]));
  LayOutSideBars(r, o);
  r.x1 = r.curD * r.eps_c2 / (r.eps_c2 + r.eps_su);
  r.x2 = r.curD * r.eps_cu / (r.eps_cu + r.eps_su);
  r.x3 = r.curD * r.eps_cu / (r.eps_cu + r.eps_yd);
}

int CPrgSluRet::ResistanceDomain(CPrgSluRet& r, double N) {
  const double b = r.curB, h = r.curH, d = r.curD, cc = r.curCc, c = r.curC, fcd = r.fcd;
  // R0: edge strain 0, tension bars at eps_su.
  {
    const double ec = -cc * r.eps_su / d;
    r.R[0] = r.Acomp * BarStress(r, ec) - r.Atens * r.fyd + SideBarsForce(r, ec, r.eps_su) - N;
  }
  auto at = [&](double x, double edge) { return (x - cc) * edge / x; };
  {
    const double ec = at(r.x1, r.eps_c2);
    r.R[1] = r.Acomp * BarStress(r, ec) + 2.0 / 3.0 * fcd * b * r.x1 - r.Atens * r.fyd + SideBarsForce(r, ec, r.eps_su) - N;
  }
  {
    const double ec = at(r.x2, r.eps_cu);
    r.R[2] = r.Acomp * BarStress(r, ec) + kBlockForce * fcd * b * r.x2 - r.Atens * r.fyd +
             SideBarsForce(r, ec, r.eps_su) - N;
  }
  {
    const double ec = at(r.x3, r.eps_cu);
    r.R[3] = r.Acomp * BarStress(r, ec) + kBlockForce * fcd * b * r.x3 - r.Atens * r.fyd +
             SideBarsForce(r, ec, r.eps_yd) - N;
  }
  {
    const double ec = at(d, r.eps_cu);
    r.R[4] = r.Acomp * BarStress(r, ec) + kBlockForce * fcd * b * d + SideBarsForce(r, ec, 0) - N;
  }
  {
    const double ec = at(h, r.eps_cu);
    const double et = c * r.eps_cu / h;
    r.R[5] = r.Acomp * BarStress(r, ec) + r.Atens * BarStress(r, et) + kBlockForce * fcd * b * h +
             SideBarsForce(r, ec, -et) - N;
  }
  for (int i = 0; i < 6; ++i)
    if (r.R[i] > 0) return i;
  return 6;
}

namespace {

// x between two boundaries from their residuals; the middle when they are
// equal.
double Interpolate(double xa, double ra, double xb, double rb) {
  if (rb == ra) return 0.5 * (xa + xb);
  return xa - ra * (xb - xa) / (rb - ra);
}

}  // namespace

double CPrgSluRet::ResistingMoment(CPrgSluRet& r, int axis, int tensionFace, double N) {
  SelectAxis(r, axis, tensionFace);
  const int domain = ResistanceDomain(r, N);
  r.domain = domain;
  r.beyondCapacity = false;
  r.axialCapacity = 0;
  const double d = r.curD, cc = r.curCc, L = r.curL;
  auto storeCurvatures = [&](double x) {
    double* cv = r.curvature[axis][tensionFace];
    cv[0] = section_math::CurvatureLimit(r.eps_yd, d - x);
    cv[1] = section_math::CurvatureLimit(r.eps_175, x);
    cv[2] = section_math::CurvatureLimit(r.eps_su, d - x);
    cv[3] = section_math::CurvatureLimit(r.eps_cu, x);
  };
  // The extreme states of the two outer domains: every bar at eps_su in
  // tension (the compressed edge at eps_su too), and the whole section at
  // eps_c2. Beyond them no strain state balances N: the section does not
  // resist, and no iterate stands for a moment.
  if (domain == 0 || domain == 6) {
    const StrainState limit = StateAt(r, domain, domain == 0 ? r.eps_su : r.eps_c2);
    const double capacity = InternalForce(r, limit);
    if (domain == 0 ? capacity > N : capacity < N) {
      r.beyondCapacity = true;
      r.axialCapacity = capacity;
      // The depth of the curvature limits is the domain's own, whatever p.
      storeCurvatures(limit.x);
      return 0;
    }
  }
  auto residual = [&](double p) { return InternalForce(r, StateAt(r, domain, p)) - N; };
  double pPrev, rPrev, p, tol = 1e-6;
  switch (domain) {
    case 0: {
      pPrev = -cc * r.eps_su / d;
      // The start residual is that of the state whose compressed bars are at 0.
      rPrev = -r.Atens * r.fyd + SideBarsForce(r, 0, r.eps_su) - N;
      p = r.eps_yd - (r.eps_su - r.eps_yd) * cc / L;
      tol = 1e-9;
      break;
    }
    case 1:
      pPrev = 0;
      rPrev = r.R[0];
      p = Interpolate(0, r.R[0], r.x1, r.R[1]);
      break;
    case 2:
      pPrev = r.x1;
      rPrev = r.R[1];
      p = Interpolate(r.x1, r.R[1], r.x2, r.R[2]);
      break;
    case 3:
      pPrev = r.x2;
      rPrev = r.R[2];
      p = Interpolate(r.x2, r.R[2], r.x3, r.R[3]);
      break;
    case 4:
    case 5:
      pPrev = r.x3;
      rPrev = r.R[3];
      p = Interpolate(r.x3, r.R[3], d, r.R[4]);
      break;
    default:
      pPrev = 0;
      rPrev = residual(0);
      p = r.eps_c2 / 2;
      break;
  }
  // Damped secant.
  double factor = 0.8, prevStep = 0;
  for (int evaluation = 1; evaluation <= kSectionIterations; ++evaluation) {
    const double R = residual(p);
    if (std::fabs(R) <= 0.1 || evaluation == kSectionIterations) break;
    const double dp = p - pPrev;
    if (dp == 0) break;  // no secant through one point
    const double slope = (R - rPrev) / dp;
    const double step = slope != 0 ? R / slope : prevStep;
    if (evaluation > 1 && ((step > 0) != (prevStep > 0)) && std::fabs(step) > 0.6 * std::fabs(prevStep))
      factor *= 0.8;
    pPrev = p;
    rPrev = R;
    p -= step * factor;
    prevStep = step;
    if (std::fabs(p - pPrev) < tol) break;
  }
  const StrainState s = StateAt(r, domain, p);
  const double M = InternalMoment(r, s);
  storeCurvatures(s.x);
  return std::fabs(M);
}

void CPrgSluRet::CheckColumn(CPrgSluRet& r, ColumnZoneRecord& zone, int biaxial) {
  LoadColumnZone(r, zone, 1);
  ColumnZoneSlot& slot = zone.slot[r.limitState];
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const int s = 2 * j + i;
      int k = i;
      if (biaxial && r.primaryMoment[s] < 0) k = 1 - i;
      const int secondaryFace = biaxial && r.secondaryMoment[s] < 0 ? 1 : 0;
      slot.primaryResisting[s] = ResistingMoment(r, j, k, r.axialForce[s]);
      slot.axialBeyond[s] = r.beyondCapacity;
      slot.axialCapacity[s] = r.axialCapacity;
      const double* cv = r.curvature[j][k];
      // Zone order: concrete at 0.00175, bars yielding, concrete at eps_cu, bars at eps_su.
      zone.curvature[s][0] = cv[1];
      zone.curvature[s][1] = cv[0];
      zone.curvature[s][2] = cv[3];
      zone.curvature[s][3] = cv[2];
      slot.secondaryResisting[s] = biaxial ? ResistingMoment(r, 1 - j, secondaryFace, r.axialForce[s]) : 0;
      // Both axes hold the same bars at one uniform strain at the capacity:
      // the secondary computation passes it with the primary one, barring
      // the last bit of rounding.
      if (biaxial && r.beyondCapacity && !slot.axialBeyond[s]) {
        slot.axialBeyond[s] = true;
        slot.axialCapacity[s] = r.axialCapacity;
      }
    }
  }
  slot.squashForce = r.fcd * zone.size[0] * zone.size[1];
  zone.fyd1000 = static_cast<int32_t>(r.fyd * 1000);
  zone.fcd1000 = static_cast<int32_t>(r.fcd * 1000);
}
