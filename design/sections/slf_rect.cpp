/*
 * Computes crack widths, decompression ratios and the bars needed for a crack limit in rectangular
 * sections under service loads. A load routine copies one beam zone, column zone or raft strip
 * into a CPrgSlfRet record, and FillFaces derives from it the opposite-face and depth values that
 * the formulas read. The crack width routines do that loading themselves, choose the tension face
 * from the sign of the moment and keep the largest width per face in result. SetMaterials has to
 * come first, since loading a zone leaves the materials alone. Axial forces are positive in
 * compression. The sizing routine changes the record it is given.
 */
#include "design/sections/slf_rect.h"

#include <algorithm>
#include <cmath>

#include "design/sections/column_corners.h"

namespace {

// Equivalent diameter of `count` bars of total area `area`; 0 without bars.
int EquivalentDiameter(double area, int count) {
  if (count <= 0 || area <= 0) return 0;
  return section_math::TruncToInt(std::sqrt(4 * area / (count * kPi)));
}

// Fills the per-face working copies from the layers.
void FillFaces(CPrgSlfRet& r) {
  // Needs As, coverFace and H in place, so each load routine calls it after setting them. The
  // copies do not follow later changes: code that alters As must also update AsOther.
  for (int d = 0; d < 2; ++d) {
    for (int f = 0; f < 2; ++f) {
      r.AsOther[d][f] = r.As[d][1 - f];
      r.coverOther[d][f] = r.coverFace[d][1 - f];
      r.depth[d][f] = r.H[d] - r.coverFace[d][f];
    }
    r.z[d] = r.H[d] - r.coverFace[d][0] - r.coverFace[d][1];
  }
  r.layerArea[0] = r.As[0][0];
  r.layerArea[1] = r.As[0][1];
  r.layerArea[2] = r.As[1][0];
  r.layerArea[3] = r.As[1][1];
  r.layerCover[0] = r.coverFace[0][0];
  r.layerCover[1] = r.coverFace[1][0];
  r.layerCover[2] = r.coverFace[0][1];
  r.layerCover[3] = r.coverFace[1][1];
}

}  // namespace

void CPrgSlfRet::SetMaterials(CPrgSlfRet& r, const LevelDesignRecord& level, int i, int n) { r.Set(level, i, n); }

void CPrgSlfRet::LoadBeamZone(CPrgSlfRet& r, const BeamZoneRecord& zone, int i) {
  r.width = std::min(zone.width[0], zone.width[1]);
  r.height = zone.height;
  r.B[0] = r.width;
  r.H[0] = r.height;
  r.B[1] = r.height;
  r.H[1] = r.width;
  const BeamZoneSlot& slot = zone.slot[i];
  for (int f = 0; f < 2; ++f) {
    const int face = 1 - f;  // face (0,0) is the zone's face 1
    r.As[0][f] = zone.barArea[face];
    r.coverFace[0][f] = zone.cover[face];
    const int count = zone.barCount[face];
    r.diameter[0][f] = EquivalentDiameter(zone.barArea[face], count);
    // A single bar is given the full width. Otherwise the clear run between the covers is divided
    // into count - 1 gaps and capped at 14 diameters: width 300, cover 40 and three bars of 16
    // give min(224, 110) = 110. The clamp below catches covers wider than the section.
    int s = count < 2 ? section_math::TruncToInt(r.width) : std::min(14 * r.diameter[0][f], section_math::TruncToInt((r.width - 2 * zone.cover[face]) / (count - 1)));
    r.spacing[0][f] = std::max(s, 0);
    r.M[0][f] = slot.designMoment[f];
    r.N[0][f] = 0;
    r.sigmaS[0][f] = slot.steelStress[f];
  }
  r.sideBars[0] = zone.sideBarArea;
  r.barPerimeter = zone.barPerimeter;
  FillFaces(r);
}

void CPrgSlfRet::LoadColumnZone(CPrgSlfRet& r, const ColumnZoneRecord& zone, int i) {
  r.width = zone.size[1];
  r.height = zone.size[0];
  r.B[0] = r.width;
  r.H[0] = r.height;
  r.B[1] = r.height;
  r.H[1] = r.width;
  const int phiK = std::min(zone.face[0].maxDiameter, zone.face[1].maxDiameter);
  // The layers of faces 2 and 3 take the corner bars at their ends: each its
  // own bar where the layout has laid them, else the common corner bar.
  const ColumnCorners corners = ColumnZoneCorners(zone, 1);
  const double cornersInLayer[2] = {corners.InLayerOfFace3(), corners.InLayerOfFace2()};  // faces (1,0), (1,1)
  // A side without a diameter of its own borrows that of face 0, so the spacing cap of 14
  // diameters does not fall to zero for it.
  auto largest = [&](int side) { return zone.face[side].maxDiameter != 0 ? zone.face[side].maxDiameter : zone.face[0].maxDiameter; };
  // Per face (d,f): side of its area and cover, side of the bar count, side of the diameter.
  const int areaSide[2][2] = {{1, 0}, {3, 2}};
  const int countSide[2][2] = {{1, 0}, {2, 3}};
  const int diameterSide[2][2] = {{0, 1}, {2, 3}};
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 2; ++f) {
      const ColumnBarFace& side = zone.face[areaSide[d][f]];
      // Only direction 1 adds corner bars. The areas of faces 0 and 1 already contain them, which
      // is also why they are subtracted from sideBars[1] below.
      r.As[d][f] = side.area + (d == 1 ? cornersInLayer[f] : 0);
      r.coverFace[d][f] = side.cover;
      r.diameter[d][f] = largest(diameterSide[d][f]);
    }
  // Has to run before the spacing loop, which divides the distances z between opposite layers that
  // are computed here.
  FillFaces(r);
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 2; ++f) {
      // Faces 0 and 1 count their corner bars, so count bars leave count - 1 gaps. Faces 2 and 3
      // count only the bars between the corners, which leaves count + 1 gaps: two bars over z =
      // 420 stand 140 apart.
      const int count = zone.face[countSide[d][f]].count;
      const int phi = r.diameter[d][f];
      int s;
      if (d == 0)
        s = std::min(14 * phi, section_math::TruncToInt(r.z[1] / std::max(count - 1, 1)));
      else
        s = std::min(14 * phi, section_math::TruncToInt(r.z[0] / std::max(count + 1, 1)));
      r.spacing[d][f] = std::max(s, 0);
    }
  // With the two layers of direction 0 this makes up the steel of all four faces, the total that
  // TensionCrackWidth relies on.
  r.sideBars[0] = zone.face[2].area + zone.face[3].area;
  r.sideBars[1] = zone.face[0].area + zone.face[1].area - corners.All();  // between the corners
  int count = 0;
  for (const ColumnBarFace& f : zone.face) count += f.count;
  // The recorded perimeter is not allowed to fall below that of the counted bars at the smaller
  // main diameter; eight bars of 16 give about 402 mm.
  r.barPerimeter = std::max<double>(zone.barPerimeter, section_math::TruncToInt(kPi * phiK * count));
  const ColumnZoneSlot& slot = zone.slot[i];
  for (int d = 0; d < 2; ++d)
    for (int k = 0; k < 2; ++k) {
      // The slot holds four entries in the order (0,0), (0,1), (1,0), (1,1), hence the index 2 * d
      // + k.
      r.M[d][k] = slot.primaryMoment[2 * d + k];
      r.N[d][k] = slot.axialForce[2 * d + k];
      r.sigmaS[d][k] = slot.steelStress[2 * d + k];
    }
}

void CPrgSlfRet::LoadRaftStrip(CPrgSlfRet& r, const RaftStripRecord& strip, int i) {
  r.width = 1000;
  r.height = strip.thickness;
  r.B[0] = 1000;
  r.H[0] = r.height;
  r.B[1] = r.height;
  r.H[1] = 1000;
  for (int f = 0; f < 2; ++f) {
    const int face = 1 - f;
    r.As[0][f] = strip.barArea[face];
    r.coverFace[0][f] = strip.cover;
    const int count = strip.barCount[face];
    r.diameter[0][f] = EquivalentDiameter(strip.barArea[face], count);
    // The bars repeat along the slab, so the metre is divided by count and no cover is taken off:
    // five bars of 12 give min(168, 200) = 168.
    const int s = count < 2 ? 1000 : std::min(14 * r.diameter[0][f], 1000 / count);
    r.spacing[0][f] = std::max(s, 0);
    r.M[0][f] = strip.designMoment[i][f];
    r.N[0][f] = 0;
    r.sigmaS[0][f] = strip.steelStress[i][f];
  }
  r.sideBars[0] = 0;
  r.barPerimeter = strip.barPerimeter;
  FillFaces(r);
}

// Returns the moment about mid-depth at which the tension edge reaches fcr with N acting, and
// through sigmaSr the stress of the tension bars at that instant. Concrete in tension is given
// alpha times the stiffness it has in compression. The early exits leave sigmaSr at 0.
double CPrgSlfRet::CrackingMoment(const CPrgSlfRet& r, int d, int f, double* sigmaSr) {
  *sigmaSr = 0;
  const double B = r.B[d], H = r.H[d], As = r.As[d][f], Asp = r.AsOther[d][f], Aw = r.sideBars[d];
  const double cp = r.coverOther[d][f], dd = r.depth[d][f], N = r.N[d][f], fcr = r.fcr, alpha = r.alpha;
  const double n = r.n;
  if (fcr <= 0 || n <= 0 || alpha <= 0) return 0;
  // Force equilibrium written for the neutral axis depth x gives a * x^2 + p * x + q = 0. The
  // square term vanishes when alpha is 1, and the equation is then solved as a linear one.
  const double a = (1 - alpha) * B * 0.5 / n;
  const double p = (B * H + N / fcr) * alpha / n + Asp + As + Aw;
  // Side bars are treated as steel spread evenly between the two layers, so w is their area per
  // unit of depth.
  const double w = r.z[d] > 0 ? Aw / r.z[d] : 0;
  const double q = -(B * H * H * 0.5 + (N / fcr) * H) * alpha / n - Asp * cp - As * dd + (w * 0.5) * (cp * cp - dd * dd);
  double x;
  if (a == 0) {
    if (p == 0) return 0;
    x = -q / p;
  } else {
    const double disc = p * p - 4 * a * q;
    if (disc < 0) return 0;  // no neutral axis: every moment cracks the section
    x = (-p + std::sqrt(disc)) / (2 * a);
  }
  const double u = H - x;
  if (u <= 0) return 0;  // the whole section compressed at cracking: no tension edge
  const double c = r.coverFace[d][f];
  // Stresses follow from similar triangles: the tension edge at distance u carries fcr, and the
  // compressed edge at distance x carries fcr / alpha times x / u.
  const double sc = (fcr / alpha) * x / u;
  const double ssp = n * (fcr / alpha) * (x - cp) / u;
  const double ssr = n * (fcr / alpha) * (u - c) / u;
  *sigmaSr = ssr;
  const double hm = H / 2, e1 = x - cp, e2 = u - c;
  return B * sc * x / 2 * (hm - x + 2 * x / 3) + B * fcr * u / 2 * (hm - u + 2 * u / 3) + Asp * ssp * (hm - cp) +
         As * ssr * (hm - c) + w * ssp * e1 / 2 * (hm - x + 2 * e1 / 3) + w * ssr * e2 / 2 * (hm - u + 2 * e2 / 3);
}

double CPrgSlfRet::BendingCrackWidth(const CPrgSlfRet& r, int d, int f, double absM) {
  if (absM == 0) return 0;
  double sigmaSr;
  if (r.As[d][f] <= 0) {
    // No bars in the tension face: nothing limits a crack once it opens.
    return CrackingMoment(r, d, f, &sigmaSr) > absM ? 0 : kUnboundedCrackWidth;
  }
  const double sigmaS = r.sigmaS[d][f];
  // Leaves before zeta divides by the square of the steel stress.
  if (sigmaS == 0) return 0;
  if (CrackingMoment(r, d, f, &sigmaSr) > absM) return 0;
  const int phi = r.diameter[d][f];
  const double c = r.coverFace[d][f];
  // Steel ratio of the strip of concrete around the tension bars, 7.5 diameters plus the cover
  // deep. The floor keeps phi / rho finite, and its negated test also catches a NaN.
  double rho = r.As[d][f] / (r.B[d] * (7.5 * phi + c));
  if (!(rho >= 0.001)) rho = 0.001;
  const double srm = 2 * (c - phi / 2 + 0.1 * r.spacing[d][f]) + phi * r.k2k3 / rho;
  // Share of the bar strain left after the concrete between cracks has helped, at least 0.4. With
  // beta1beta2 = 1, sigmaSr = 150 and sigmaS = 250 it is 1 - 0.36 = 0.64.
  double zeta = 1 - r.beta1beta2 * sigmaSr * sigmaSr / (sigmaS * sigmaS);
  if (zeta <= 0.4) zeta = 0.4;
  return r.Es != 0 ? 17 * srm * (sigmaS / r.Es) * zeta : 0;
}

double CPrgSlfRet::TensionCrackWidth(const CPrgSlfRet& r, int d, int f) {
  const double A = r.B[d] * r.H[d];
  const double Atot = r.As[0][0] + r.As[0][1] + r.sideBars[0];
  // Without bars (or their perimeter) a section in tension is not held.
  if (Atot <= 0 || r.barPerimeter <= 0 || r.fbd <= 0 || r.Es == 0 || A <= 0) return kUnboundedCrackWidth;
  // A small pull can make the bracket negative; ColumnCrackWidths then keeps its starting 0
  // through the maximum.
  return (std::fabs(r.N[d][f]) / Atot - r.fct * 0.5 / (Atot / A)) * (20 / r.Es) * A * r.fct / (r.fbd * r.barPerimeter);
}

void CPrgSlfRet::ClearCrackWidths(CPrgSlfRet& r) {
  r.result[0][0] = 0;
  r.result[0][1] = 0;
}

void CPrgSlfRet::ClearRaftCrackWidths(CPrgSlfRet& r) { ClearCrackWidths(r); }

namespace {

void BendingWidths(CPrgSlfRet& r) {
  r.result[0][0] = r.result[0][1] = 0;
  for (int k = 1; k >= 0; --k) {
    // A negative moment puts the opposite face in tension. Both entries can therefore land on one
    // face, so the larger width is kept instead of overwriting.
    const int f = r.M[0][k] >= 0 ? k : 1 - k;
    r.result[0][f] = std::max(r.result[0][f], CPrgSlfRet::BendingCrackWidth(r, 0, f, std::fabs(r.M[0][k])));
  }
}

}  // namespace

void CPrgSlfRet::BeamCrackWidths(CPrgSlfRet& r, const BeamZoneRecord& zone, int i) {
  LoadBeamZone(r, zone, i);
  BendingWidths(r);
}

void CPrgSlfRet::RaftCrackWidths(CPrgSlfRet& r, const RaftStripRecord& strip, int i) {
  LoadRaftStrip(r, strip, i);
  BendingWidths(r);
}

void CPrgSlfRet::ColumnCrackWidths(CPrgSlfRet& r, const ColumnZoneRecord& zone, int i) {
  LoadColumnZone(r, zone, i);
  for (auto& row : r.result) row[0] = row[1] = 0;
  for (int d = 1; d >= 0; --d)
    for (int k = 1; k >= 0; --k) {
      const int f = r.M[d][k] >= 0 ? k : 1 - k;
      const double N = r.N[d][f];
      const double absM = std::fabs(r.M[d][k]);
      double w;
      // With N in compression, an eccentricity up to H / 6 (100 mm for H = 600) leaves no tension.
      // With N in tension, one up to H / 2 is treated as direct tension, and the rest goes to
      // bending.
      if (N > 0 && absM / N <= r.H[d] / 6)
        w = 0;  // inside the central kern
      else if (N < 0 && std::fabs(r.M[d][k] / N) <= 0.5 * r.H[d])
        w = TensionCrackWidth(r, d, f);
      else
        w = BendingCrackWidth(r, d, f, absM);
      r.result[d][f] = std::max(r.result[d][f], w);
    }
}

double CPrgSlfRet::DecompressionMoment(const CPrgSlfRet& r, int d, int f) {
  const double N = r.N[d][f];
  if (N <= 0) return 0;
  const double B = r.B[d], H = r.H[d], As = r.As[d][f], Asp = r.AsOther[d][f], Aw = r.sideBars[d];
  const double c = r.coverFace[d][f], cp = r.coverOther[d][f], n = r.n;
  if (H <= 0) return 0;
  // At decompression the stress falls linearly from s0 at the compressed edge to zero at the
  // tension edge. Dividing N by this homogenised area gives s0, with half of the side bars lumped
  // at each layer.
  const double den = B * H * 0.5 + (n / H) * ((Aw * 0.5 + As) * c + (H - cp) * (Aw * 0.5 + Asp));
  if (den <= 0) return 0;
  const double s0 = N / den;
  const double s = n * s0 * c / H;
  const double sp = n * s0 * (H - cp) / H;
  return s0 * B * H * (H / 3 - c / 2) + r.z[d] * ((Aw / 3 + Asp) * sp + Aw * s / 6);
}

void CPrgSlfRet::ColumnDecompression(CPrgSlfRet& r, const ColumnZoneRecord& zone, int i) {
  LoadColumnZone(r, zone, i);
  for (int d = 1; d >= 0; --d)
    for (int f = 1; f >= 0; --f) {
      const double M = r.M[d][f];
      // A zero moment cannot decompress the section and would divide by zero, so it gets the fixed
      // ratio 2. The ratios overwrite any crack widths held in result.
      r.result[d][f] = M == 0 ? 2.0 : DecompressionMoment(r, d, f) / std::fabs(M);
    }
}

int CPrgSlfRet::MaxBarDiameterForCrackWidth(const CPrgSlfRet& r, int d, int f, double limit) {
  double sigmaSr;
  CrackingMoment(r, d, f, &sigmaSr);
  const double em = r.MeanSteelStrain(r.sigmaS[d][f], sigmaSr);
  const int phi = r.diameter[d][f];
  const double c = r.coverFace[d][f];
  const double rho = r.As[d][f] / ((7.5 * phi + c) * r.B[d]);
  // No strain (no stress) or no bond factor: any diameter does; no bars: none.
  if (em <= 0 || r.k2k3 <= 0) return phi > 8 ? phi : 8;
  // The bending width formula solved for the diameter, with rho and spacing held at the present
  // bars. Limit 3, em 0.001, cover 40, phi 16, spacing 150, rho 0.04 and k2k3 0.2 give (176.5 -
  // 94) * 0.04 / 0.2 = 16.5.
  const double v = rho * (limit / (17 * em) - 2 * (c - phi / 2 + 0.1 * r.spacing[d][f])) / r.k2k3;
  // The cap is applied before the conversion, so a huge value cannot overflow the int.
  const int diameter = v > 1000 ? 1000 : section_math::TruncToInt(v);
  return diameter < 8 ? 8 : diameter;
}

int CPrgSlfRet::SizeBarsForCrackWidth(CPrgSlfRet& r, int d, int f, double limit, int phi, bool recompute,
                                      bool* satisfied) {
  const int t = r.M[d][f] >= 0 ? f : 1 - f;
  const double dA = BarArea(phi);
  bool ok = false;
  if (dA > 0) {
    double sigmaS = r.sigmaS[d][f];
    // One bar is added before the first check, so the area grows even if the present bars would
    // do. After 50 bars the search stops and the area reached is returned with satisfied false.
    for (int bars = 0; bars < 50; ++bars) {
      r.As[d][t] += dA;
      r.AsOther[d][1 - t] = r.As[d][t];
      double w;
      const double N = r.N[d][t];
      if (N < 0 && std::fabs(r.M[d][f] / N) <= 0.5 * r.H[d]) {
        r.barPerimeter += kPi * phi;
        w = TensionCrackWidth(r, d, t);
      } else {
        double sigmaSr;
        CrackingMoment(r, d, t, &sigmaSr);
        // Without recompute the stress stays at its loaded value, and added bars narrow the crack
        // only through rho, the spacing and sigmaSr.
        if (recompute)
          sigmaS = CrackedSectionSteelStress(r.As[d][t], r.AsOther[d][t], r.sideBars[d], section_math::TruncToInt(r.B[d]), section_math::TruncToInt(r.H[d]),
                                             section_math::TruncToInt(r.coverFace[d][0] + r.coverFace[d][1]) / 2, std::fabs(r.M[d][f]), r.n);
        const double em = r.MeanSteelStrain(sigmaS, sigmaSr);
        const double rho = r.As[d][t] / ((7.5 * phi + r.coverFace[d][t]) * r.B[d]);
        const int count = section_math::TruncToInt(r.As[d][t] / dA);
        const double spacing = std::min((r.B[d] - 2 * r.coverFace[d][0]) / std::max(count, 1), 15.0 * phi);
        const double srm = (rho > 0 ? phi * r.k2k3 / rho : 0) + 2 * (0.1 * spacing + r.coverFace[d][f]);
        w = 17 * srm * em;
      }
      if (w <= limit) {
        ok = true;
        break;
      }
    }
  }
  if (satisfied) *satisfied = ok;
  return section_math::TruncToInt(r.As[d][t]);
}

double CrackedSectionSteelStress(double As, double AsOther, double Aw, int b, int h, int c, double M, int n) {
  if (b <= 0 || n <= 0) return 0;
  const double m = n * (As + AsOther + Aw) / b;
  // The sizes as reals: their squares pass 32 bits beyond 46 m.
  const double H = h, C = c, d = H - C;
  // The neutral axis balances the first moments of the compressed concrete and the homogenised
  // steel, side bars being spread over the full height. For b 300, h 500, c 50, n 15 and As 1000
  // alone, m = 50 and x = sqrt(47500) - 50 = 168.
  const double under = m * m + 2.0 * n * (H * Aw * 0.5 + d * As + C * AsOther) / b;
  if (under < 0) return 0;
  const double x = std::sqrt(under) - m;
  // Second moment about the neutral axis, shortened by using the equilibrium that defines x. The
  // same example gives about 1.667e9, and M = 1e8 then a bar stress of about 254.
  const double I = n * (H * H * Aw / 3.0 + d * d * As + C * C * AsOther) - b * (m + 2 * x / 3) * x * x;
  if (I <= 0) return 0;  // no bars: the section has no cracked stiffness
  return n * (H - x - C) * M / I;
}
