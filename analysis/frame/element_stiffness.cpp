// Natural-mode rows, stiffnesses and assembly of beam and column elements.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/frame/elements.h"
#include "model/records/project.h"
#include "model/records/section_type.h"

namespace {

// The twelve coefficients of one row: u1 (0..2), r1 (3..5), u2 (6..8), r2
// (9..11).
void SetPart(double* row, int at, const double v[3], double f = 1.0) {
  // Overwrites the three coefficients; parts of a row that are never set rely on the memset of B.
  for (int c = 0; c < 3; ++c) row[at + c] = v[c] * f;
}

// `out` must be a different array from `a` and `b`, which are still read after out[0] is written.
void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// The element's twelve equations: a skyline sum of k_m b_m b_m^T over the
// first `modes` rows, lower profile only, free equations only.
void AssembleModes(const double (*B)[12], const double* k, int modes, const int32_t eq[12],
                   SkylineRow* matrix, int32_t F) {
  for (int i = 0; i < 12; ++i) {
    if (eq[i] < 0 || eq[i] >= F) continue;
    for (int j = 0; j < 12; ++j) {
      // Keeps one entry of each symmetric pair, and since eq[j] <= eq[i] < F no further test
      // against F is needed. If two of the twelve entries share an equation both orders pass, as
      // the diagonal then needs both terms.
      if (eq[j] < 0 || eq[j] > eq[i]) continue;
      double s = 0.0;
      for (int m = 0; m < modes; ++m) s += k[m] * B[m][i] * B[m][j];
      if (s != 0.0) AddToSkyline(matrix, eq[j], eq[i], s);
    }
  }
}

double Diagonal(const SkylineRow* matrix, int32_t eq, int32_t F) {
  // At a restrained equation 1e12 acts as a practically rigid support: its flexibility 1/g drops
  // out in ComputeBeamSupportStiffness.
  return eq >= 0 && eq < F ? GetSkylineEntry(matrix, eq, eq) : 1e12;
}

}  // namespace

ModellingSwitches CurrentModellingSwitches() {
  ModellingSwitches sw;
  sw.shearDeformation = ProjectParameters.shearDeformation != 0;
  sw.axialDeformation = ProjectParameters.axialDeformation != 0;
  sw.torsionalDeformation = ProjectParameters.torsionalDeformation != 0;
  sw.nodeOffsets = ProjectParameters.nodeOffsets != 0;
  sw.finiteNodeSize = ProjectParameters.finiteNodeSize != 0;
  return sw;
}

double BeamSectionAxisOffsetMm(const SectionTypeRecord& s) {
  // The centroid of a flanged section is stored in cm from its flange side.
  if (s.forma == SectionTUpright) return -s.centroid * 10.0;
  // Measured from the opposite side to the upright case: h = 500 mm with a centroid of 18 cm gives
  // -180 upright and -320 inverted.
  if (s.forma == SectionTInverted) return -(s.h - s.centroid * 10.0);
  return -static_cast<double>(s.h / 2);
}

void SetBeamAxes(BeamElement& beam, const double e[3]) {
  const double horizontal = e[0] * e[0] + e[1] * e[1];
  // Rounding can make e[2] slightly larger than 1 in size; the max keeps the root real, and cc
  // avoids a division by zero for a vertical axis.
  const double c = std::sqrt(std::max(1.0 - e[2] * e[2], 0.0));
  const double cc = c > 0.0 ? c : 1.0;
  double* ax = beam.axis[0];
  double* h = beam.axis[1];
  double* v = beam.axis[2];
  for (int i = 0; i < 3; ++i) ax[i] = e[i];
  // `e` must be a unit vector. The axes are right-handed, e x h = v, with v pointing down: e = (1,
  // 0, 0) gives h = (0, -1, 0) and v = (0, 0, -1). The rows of B and the load vectors depend on
  // these signs.
  h[0] = e[1] / cc;
  h[1] = -e[0] / cc;
  h[2] = 0.0;
  v[0] = e[2] * e[0] / cc;
  v[1] = e[2] * e[1] / cc;
  v[2] = -horizontal / cc;
  const double hl = std::sqrt(horizontal);
  beam.planDirection[0] = hl > 0.0 ? e[0] / hl : 1.0;
  beam.planDirection[1] = hl > 0.0 ? e[1] / hl : 0.0;
}

double BeamEndDirection(const BeamElement& beam, double e[3]) {
  double D = 0.0;
  for (int k = 0; k < 3; ++k) {
    e[k] = double(beam.end2[k]) - beam.end1[k];
    D += e[k] * e[k];
  }
  D = std::sqrt(D);
  if (D > 0.0) {
    for (int k = 0; k < 3; ++k) e[k] /= D;
  } else {
    // Coinciding ends get the x direction so that the axes stay defined; the returned 0 tells the
    // caller about it.
    e[0] = 1.0;
    e[1] = e[2] = 0.0;
  }
  return D;
}

// Each row turns the twelve node displacements into one deformation that vanishes for any
// rigid-body motion, so a rigid motion causes no force. Axes, offsets and L must be set before,
// and L must not be 0.
void SetBeamModeRows(BeamElement& beam) {
  std::memset(beam.B, 0, sizeof beam.B);
  const double* e = beam.axis[0];
  const double* h = beam.axis[1];
  const double* v = beam.axis[2];
  const double L = beam.L;
  double ex1[3], ex2[3], v1[3], v2[3], h1[3], h2[3];
  // An end point moves by r x off, and (r x off) . d = r . (off x d). These products are therefore
  // the coefficients of the node rotations.
  Cross(e, beam.off1, ex1);   // e x off1
  Cross(beam.off2, e, ex2);   // off2 x e
  Cross(beam.off1, v, v1);    // off1 x v
  Cross(beam.off2, v, v2);
  Cross(beam.off1, h, h1);    // off1 x h
  Cross(beam.off2, h, h2);
  double* r = beam.B[ModeAxial];
  SetPart(r, 0, e, -1.0 / L);
  SetPart(r, 3, ex1, 1.0 / L);
  SetPart(r, 6, e, 1.0 / L);
  SetPart(r, 9, ex2, 1.0 / L);
  r = beam.B[ModeTorsion];
  SetPart(r, 3, e);
  SetPart(r, 9, e, -1.0);
  r = beam.B[ModeSymmetric1];
  SetPart(r, 3, h, 0.5);
  SetPart(r, 9, h, -0.5);
  r = beam.B[ModeAntisymmetric1];
  SetPart(r, 0, v, 1.0 / L);
  SetPart(r, 6, v, -1.0 / L);
  for (int c = 0; c < 3; ++c) {
    // Chord rotation less the mean end rotation. Turning the whole beam by an angle about h gives
    // that angle in both terms, so they cancel.
    r[3 + c] = v1[c] / L - h[c] / 2.0;
    r[9 + c] = -v2[c] / L - h[c] / 2.0;
  }
  r = beam.B[ModeSymmetric2];
  SetPart(r, 3, v, 0.5);
  SetPart(r, 9, v, -0.5);
  r = beam.B[ModeAntisymmetric2];
  // The chord signs are opposite to those of the first plane because v x e = h while h x e = -v.
  SetPart(r, 0, h, -1.0 / L);
  SetPart(r, 6, h, 1.0 / L);
  for (int c = 0; c < 3; ++c) {
    r[3 + c] = -h1[c] / L - v[c] / 2.0;
    r[9 + c] = h2[c] / L - v[c] / 2.0;
  }
}

void SetBeamStiffness(BeamElement& beam, double E, const SectionTypeRecord& s, bool rigid,
                      const ModellingSwitches& sw) {
  const double L = beam.L;
  double phi1 = 0.0, phi2 = 0.0;
  if (sw.shearDeformation) {
    // A section without shear area keeps phi = 0, meaning no shear flexibility. E is absent from
    // the ratio, so GA0 and EJ0 must be stored on the same scale.
    if (s.GA0 != 0.0) phi1 = 12.0 * s.EJ0 / (s.GA0 * L * L);
    if (s.GA1 != 0.0) phi2 = 12.0 * s.EJ1 / (s.GA1 * L * L);
  }
  double* k = beam.k;
  // Times L, not divided by it, because the axial row of B is already a strain.
  k[ModeAxial] = E * s.EA * L;
  k[ModeTorsion] = (rigid ? 10.0 : 1.0) * E * s.GJP / (2.44 * L);
  // Reduced to a thousandth, not to 0, so that a rotation held only by torsion still has some
  // stiffness.
  if (!sw.torsionalDeformation) k[ModeTorsion] *= 0.001;
  k[ModeSymmetric1] = 4.0 * E * s.EJ0 / L;
  // Without shear this is 12 EJ / L. With the halves in the rows, a node rotation gets (4 + 12) /
  // 4 = 4 EJ / L at its own end and (12 - 4) / 4 = 2 EJ / L at the far end, the usual beam terms.
  k[ModeAntisymmetric1] = 3.0 * k[ModeSymmetric1] / (1.0 + phi1);
  k[ModeSymmetric2] = 4.0 * E * s.EJ1 / L;
  k[ModeAntisymmetric2] = 3.0 * k[ModeSymmetric2] / (1.0 + phi2);
  // 204.8 is 256 * 0.8, the integral of the squared curvature of 16 xi^2 (1 - xi)^2, a shape with
  // unit deflection at midspan.
  k[ModeBubble1] = 204.8 * E * s.EJ0 / (L * L * L * (1.0 + 5.0 * phi1));
  k[ModeBubble2] = 204.8 * E * s.EJ1 / (L * L * L * (1.0 + 5.0 * phi2));
  k[8] = 0.0;
}

void SetColumnModeRows(ColumnElement& col) {
  std::memset(col.B, 0, sizeof col.B);
  const double ca = col.planDirection[0], sa = col.planDirection[1];
  const double a[3] = {ca, sa, 0.0}, ap[3] = {-sa, ca, 0.0};
  const double ox = col.offX, oy = col.offY;
  const double L = col.L, L1 = col.L1, L2 = col.L2;
  // Axial: (w2 - w1) / L with w = uz + rx oy - ry ox.
  double* r = col.B[ModeAxial];
  r[2] = -1.0 / L;
  r[3] = -oy / L;
  r[4] = ox / L;
  r[8] = 1.0 / L;
  r[9] = oy / L;
  r[10] = -ox / L;
  r = col.B[ModeTorsion];
  r[5] = 1.0;
  r[11] = -1.0;
  r = col.B[ModeSymmetric1];
  r[3] = -ap[0] / 2.0;
  r[4] = -ap[1] / 2.0;
  r[9] = ap[0] / 2.0;
  r[10] = ap[1] / 2.0;
  r = col.B[ModeSymmetric2];
  r[3] = a[0] / 2.0;
  r[4] = a[1] / 2.0;
  r[9] = -a[0] / 2.0;
  r[10] = -a[1] / 2.0;
  // Chord terms: d . (u*1 - u*2) / Lp with u* = u + rz (-oy, ox, 0).
  auto chord = [&](double* row, const double d[3], double Lp) {
    row[0] = d[0] / Lp;
    row[1] = d[1] / Lp;
    row[5] = (d[1] * ox - d[0] * oy) / Lp;
    row[6] = -d[0] / Lp;
    row[7] = -d[1] / Lp;
    row[11] = -(d[1] * ox - d[0] * oy) / Lp;
  };
  r = col.B[ModeAntisymmetric1];
  chord(r, a, L1);
  // The rigid foot moves the start of the deformable part by rBot1 times the rotation, which joins
  // the half from the mean rotation: rBot1 = 30 and L1 = 300 give 0.6.
  r[3] = (0.5 + col.rBot1 / L1) * ap[0];
  r[4] = (0.5 + col.rBot1 / L1) * ap[1];
  r[9] = (0.5 + col.rTop1 / L1) * ap[0];
  r[10] = (0.5 + col.rTop1 / L1) * ap[1];
  r = col.B[ModeAntisymmetric2];
  chord(r, ap, L2);
  // Negative because a rotation about `a` moves a point above the node along -ap.
  r[3] = -(0.5 + col.rBot2 / L2) * a[0];
  r[4] = -(0.5 + col.rBot2 / L2) * a[1];
  r[9] = -(0.5 + col.rTop2 / L2) * a[0];
  r[10] = -(0.5 + col.rTop2 / L2) * a[1];
  // Rows 6 and 7 repeat the antisymmetric rows without the halves of the end rotations, leaving
  // the chord rotation between the rigid ends. The assembly takes six modes and does not use them.
  r = col.B[6];
  chord(r, a, L1);
  r[3] = col.rBot1 * ap[0] / L1;
  r[4] = col.rBot1 * ap[1] / L1;
  r[9] = col.rTop1 * ap[0] / L1;
  r[10] = col.rTop1 * ap[1] / L1;
  r = col.B[7];
  chord(r, ap, L2);
  r[3] = -col.rBot2 * a[0] / L2;
  r[4] = -col.rBot2 * a[1] / L2;
  r[9] = -col.rTop2 * a[0] / L2;
  r[10] = -col.rTop2 * a[1] / L2;
}

void SetColumnStiffness(ColumnElement& col, double E, const SectionTypeRecord& s,
                        const ModellingSwitches& sw) {
  const double L = col.L, L1 = col.L1, L2 = col.L2;
  const double p1 = col.panelRatio[0], p2 = col.panelRatio[1];
  double phi1 = 0.0, phi2 = 0.0;
  if (sw.shearDeformation) {
    // fabs keeps phi from being negative, which could otherwise bring the divisors below to 0.
    if (s.GA0 != 0.0) phi1 = std::fabs(12.0 * s.EJ0 / (s.GA0 * L1 * L1));
    if (s.GA1 != 0.0) phi2 = std::fabs(12.0 * s.EJ1 / (s.GA1 * L2 * L2));
  }
  double* k = col.k;
  k[ModeAxial] = E * s.EA * L;
  // Suppressing axial deformation makes the column nearly rigid along its axis. SetBeamStiffness
  // does not look at this switch.
  if (!sw.axialDeformation) k[ModeAxial] *= 9999.0;
  k[ModeTorsion] = E * s.GJP / (2.44 * L);
  if (!sw.torsionalDeformation) k[ModeTorsion] *= 0.001;
  k[ModeSymmetric1] = 4.0 * E * s.EJ0 / L1;
  k[ModeSymmetric2] = 4.0 * E * s.EJ1 / L2;
  k[ModeBubble1] = 204.8 * E * s.EJ0 / (L1 * L1 * L1);
  k[ModeBubble2] = 204.8 * E * s.EJ1 / (L2 * L2 * L2);
  if (sw.shearDeformation) {
    // A wall panel adds to the shear flexibility of its plane, in the
    // antisymmetric bending and in the bubble alike.
    k[ModeAntisymmetric1] = 3.0 * k[ModeSymmetric1] / (1.0 + phi1 + p1);
    // With phi2 = 0.2 and p2 = 0.3 the factor 3 drops to 3 / 1.5 = 2 and the bubble is divided by
    // 3.5.
    k[ModeAntisymmetric2] = 3.0 * k[ModeSymmetric2] / (1.0 + phi2 + p2);
    k[ModeBubble1] /= 1.0 + 5.0 * (phi1 + p1);
    k[ModeBubble2] /= 1.0 + 5.0 * (phi2 + p2);
  } else {
    // Without shear deformation the wall panel ratios have no effect either.
    k[ModeAntisymmetric1] = 3.0 * k[ModeSymmetric1];
    k[ModeAntisymmetric2] = 3.0 * k[ModeSymmetric2];
  }
}

void AssembleRigidLink(SkylineRow* matrix, const int32_t eq[12], int32_t F, double rotational,
                       double translational) {
  // Six separate springs join equal components of the two nodes. If one side is restrained only
  // the diagonal of the other is filled, and the spring then acts against the support.
  for (int i = 0; i < 6; ++i) {
    const double s = i < 3 ? translational : rotational;
    const int32_t a = eq[i], b = eq[6 + i];
    const bool fa = a >= 0 && a < F, fb = b >= 0 && b < F;
    if (fa) AddToSkyline(matrix, a, a, s);
    if (fb) AddToSkyline(matrix, b, b, s);
    if (fa && fb) AddToSkyline(matrix, std::min(a, b), std::max(a, b), -s);
  }
}

void AssembleBeamStiffness(const BeamElement& beam, SkylineRow* matrix, int32_t F) {
  double k[6];
  for (int m = 0; m < 6; ++m) k[m] = beam.k[m] + beam.kSlab[m];
  // The mode rows divide by L and cannot serve an element without length, so a link replaces them.
  if (beam.L == 0.0) {
    AssembleRigidLink(matrix, beam.eq, F, 100.0 * k[ModeAxial], k[ModeAxial]);
    return;
  }
  AssembleModes(beam.B, k, 6, beam.eq, matrix, F);
}

void AssembleColumnStiffness(const ColumnElement& column, SkylineRow* matrix, int32_t F) {
  if (column.L == 0.0) {
    AssembleRigidLink(matrix, column.eq, F, 100.0 * column.k[ModeAxial], column.k[ModeAxial]);
    return;
  }
  AssembleModes(column.B, column.k, 6, column.eq, matrix, F);
}

// The diagonals are read as plain sums of element stiffnesses, so the matrix must be fully
// assembled and not yet factorized.
void ComputeBeamSupportStiffness(BeamElement& beam, const SkylineRow* matrix, int32_t F) {
  if (beam.section == 0) {
    beam.kSupport = beam.kTorsSupport = 0.0;
    return;
  }
  const double L = beam.L;
  // The beam's own terms, which the diagonal holds besides the rest of the
  // structure.
  const double k1 = beam.k[ModeTorsion];
  const double k3 = beam.k[ModeAntisymmetric1];
  const double k6 = beam.k[ModeBubble1];
  const double kv = k3 / (L * L);
  // What the rest of the structure gives the end vertically. The floor of 0.001 keeps the
  // divisions below finite when little is left after the subtraction.
  const double g = std::max(Diagonal(matrix, beam.eq[2], F) - kv, 0.001);
  const double h = std::max(Diagonal(matrix, beam.eq[8], F) - kv, 0.001);
  // d shifts a midspan load between the ends: (1 + d) / 2 goes to end 1, less than half when end 2
  // is stiffer. With g = h = 100, d is 0 and flex is 0.005; k6 = 200 then gives kSupport = 1 /
  // (0.005 + 0.005) = 100.
  const double d = (1.0 / h - 1.0 / g) / (1.0 / g + 1.0 / h + 2.0 / kv);
  const double flex = ((1.0 + d) / g + (1.0 - d) / h) / 4.0;
  beam.kSupport = 1.0 / (1.0 / k6 + flex);
  const double ex = beam.axis[0][0], ey = beam.axis[0][1];
  // Rotational stiffness of the node about the beam axis, from the two diagonal terms alone, less
  // the beam's own torsion.
  const double W1 = std::max(Diagonal(matrix, beam.eq[3], F) * ex * ex +
                                 Diagonal(matrix, beam.eq[4], F) * ey * ey - k1,
                             0.001);
  const double W2 = std::max(Diagonal(matrix, beam.eq[9], F) * ex * ex +
                                 Diagonal(matrix, beam.eq[10], F) * ey * ey - k1,
                             0.001);
  // Each side is the node spring W in series with half the beam, of stiffness 2 k1, and the two
  // sides add up. W1 = W2 = k1 gives 1.33 k1, and fully fixed ends approach 4 k1.
  beam.kTorsSupport = k1 * (1.0 / (k1 / W1 + 0.5) + 1.0 / (k1 / W2 + 0.5));
}
