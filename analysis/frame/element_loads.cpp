// Element and node loads, mass products and force recovery of the frame model.
#include "analysis/frame/element_loads.h"

#include <cmath>
#include <cstring>

#include "analysis/frame/slab_elements.h"
#include "model/records/column.h"
#include "model/records/section_type.h"

namespace {

// Rows of B that carry mass, with their mass coordinate.
constexpr int kMassRows[5] = {ModeAxial, ModeSymmetric1, ModeAntisymmetric1, ModeSymmetric2,
                              ModeAntisymmetric2};
// Paired entry by entry with kMassRows. Torsion is in neither list, so the twist of an element
// about its own axis has no mass coordinate.
constexpr int kMassRowCoordinate[5] = {MassAxial, MassSymmetric1, MassAntisymmetric1,
                                       MassSymmetric2, MassAntisymmetric2};

// Negative numbers fail as well as those from F upwards, so the value can index a vector that
// stops at F.
inline bool Free(int32_t eq, int32_t F) { return eq >= 0 && eq < F; }

inline double Dot12(const double* row, const double* v) {
  double s = 0.0;
  for (int i = 0; i < 12; ++i) s += row[i] * v[i];
  return s;
}

// The element's twelve node values of x, 0 at restrained equations.
inline void GatherFree(const int32_t eq[12], int32_t F, const double* x, double out[12]) {
  // A restrained entry becomes 0 without reading x, which lets callers pass vectors of only F
  // entries.
  for (int i = 0; i < 12; ++i) out[i] = Free(eq[i], F) ? x[eq[i]] : 0.0;
}

// Unlike GatherFree this tests nothing: x must reach past F to the restrained equations and no
// equation number may be negative.
inline void GatherAll(const int32_t eq[12], const double* x, double out[12]) {
  for (int i = 0; i < 12; ++i) out[i] = x[eq[i]];
}

inline void ScatterFree(const int32_t eq[12], int32_t F, const double v[12], double* y) {
  for (int i = 0; i < 12; ++i)
    if (Free(eq[i], F)) y[eq[i]] += v[i];
}

// y13 = m mass x13 for the element, then back onto its node equations.
// `B` has at least six rows; `arm1`, `arm2` are the plan arms (rx, ry) of the
// end points.
void AddElementMassProduct(const double (*B)[12], const double (&mass)[13][13],
                           const int32_t eq[12], const int32_t bubble[2], const double arm1[2],
                           const double arm2[2], double m, int32_t F, const double* x, double* y,
                           bool distributed) {
  // Computes y = T^T (m mass) T x without forming the 12 x 12 matrix: T takes node values to the
  // 13 mass coordinates and the same T, transposed, brings the forces back. Changing one side
  // alone would make the global mass matrix unsymmetric.
  double xn[12];
  GatherFree(eq, F, x, xn);
  double x13[13] = {};
  // The arms are stored as (rx, ry) but the move functions take ry first, hence index 1 before
  // index 0.
  MoveDisplacementsToOffset(xn, x13 + MassEnd1, arm1[1], arm1[0]);
  MoveDisplacementsToOffset(xn + 6, x13 + MassEnd2, arm2[1], arm2[0]);
  // With lumped masses only the leading 6 x 6 block, the end translations, takes part. The bubbles
  // are then not read, which matters because x may end at F.
  int used = 6;
  if (distributed) {
    for (int r = 0; r < 5; ++r) x13[kMassRowCoordinate[r]] = Dot12(B[kMassRows[r]], xn);
    x13[MassBubble1] = x[bubble[0]];
    x13[MassBubble2] = x[bubble[1]];
    used = 13;
  }
  double y13[13];
  for (int i = 0; i < used; ++i) {
    double s = 0.0;
    for (int j = 0; j < used; ++j) s += mass[i][j] * x13[j];
    y13[i] = m * s;
  }
  double yn[12] = {};
  // Transpose of the gathering above: each generalized force is spread over the twelve node
  // entries by the same row of B. Bubble entries go straight to their own equations, without the
  // test against F.
  if (distributed) {
    for (int r = 0; r < 5; ++r) {
      const double g = y13[kMassRowCoordinate[r]];
      const double* row = B[kMassRows[r]];
      for (int i = 0; i < 12; ++i) yn[i] += row[i] * g;
    }
    y[bubble[0]] += y13[MassBubble1];
    y[bubble[1]] += y13[MassBubble2];
  }
  // Only the first three entries are ever filled. The mass coordinates hold no end rotations, so
  // moments at the nodes come from the arms and the rows of B alone.
  double point[6] = {}, node[6];
  for (int end = 0; end < 2; ++end) {
    const double* arm = end == 0 ? arm1 : arm2;
    for (int c = 0; c < 3; ++c) point[c] = y13[3 * end + c];
    MoveForcesToNode(point, node, arm[1], arm[0]);
    for (int c = 0; c < 6; ++c) yn[6 * end + c] += node[c];
  }
  ScatterFree(eq, F, yn, y);
}

// Reads the plan forces already stored in `at` and overwrites at[5], so it has to run after they
// are set.
void SetTorqueFromForce(double* at, double ox, double oy) {
  // at = (Fx, Fy, Fz, Mx, My, Mz): the torque of the force on the offset axis.
  at[5] = ox * at[1] - oy * at[0];
}

}  // namespace

// Rigid-body motion u + r x arm for an arm lying in plan. A rotation of 0.001 about z with rx = 50
// cm moves the point by 0.05 cm along y.
void MoveDisplacementsToOffset(const double n[6], double p[3], double ry, double rx) {
  p[0] = n[0] - ry * n[5];
  p[1] = n[1] + rx * n[5];
  p[2] = n[2] + ry * n[3] - rx * n[4];
}

// Transpose of MoveDisplacementsToOffset, so both describe the same work and their signs must
// change together. A force Fz = -100 kg at rx = 20 cm gives the node My = +2000 kg cm.
void MoveForcesToNode(const double p[6], double n[6], double ry, double rx) {
  n[0] = p[0];
  n[1] = p[1];
  n[2] = p[2];
  n[3] = p[3] + ry * p[2];
  n[4] = p[4] - rx * p[2];
  n[5] = p[5] - ry * p[0] + rx * p[1];
}

// ---- unit vectors and masses -------------------------------------------------------------

void SetBeamLoadVectors(BeamElement& beam) {
  if (beam.section == 0) {
    SetSlabEdgeBeamUnitLoads(beam);
    return;
  }
  std::memset(beam.loadVert, 0, sizeof beam.loadVert);
  std::memset(beam.loadTorque, 0, sizeof beam.loadTorque);
  const double L = beam.L, Lf = beam.Lf;
  const double* e = beam.axis[0];
  const double* h = beam.axis[1];
  // Fixed-end moment of a unit uniform load over the deformable length L only. The vertical forces
  // below use Lf instead, so that the load on the whole length reaches the nodes.
  const double fem = L * L / 12.0;
  const double* o1 = beam.off1;
  const double* o2 = beam.off2;
  double* v = beam.loadVert;
  v[2] = v[8] = -Lf / 2.0;
  // The second term moves the end shear L/2 and the load on the rigid arm itself to the node. With
  // an arm of 20 cm and L = 400 cm it is (20 + 400) * 20 / 2 = 4200, that is 200 * 20 from the
  // shear and 20 * 10 from the arm. fabs keeps the load on the arm positive while the arm keeps
  // its sign.
  v[3] = -fem * h[0] - (std::fabs(o1[1]) + L) * o1[1] / 2.0;
  v[4] = -fem * h[1] + (std::fabs(o1[0]) + L) * o1[0] / 2.0;
  v[9] = fem * h[0] - (std::fabs(o2[1]) + L) * o2[1] / 2.0;
  v[10] = fem * h[1] + (std::fabs(o2[0]) + L) * o2[0] / 2.0;
  // The end 1 moments without the offset terms, kept apart so that AddBeamLoads can take them back
  // for part of the self weight. End 2 has the same values with opposite sign.
  beam.femUnit[0] = -fem * h[0];
  beam.femUnit[1] = -fem * h[1];
  for (int c = 0; c < 3; ++c) beam.loadTorque[3 + c] = beam.loadTorque[9 + c] = Lf / 2.0 * e[c];
}

void SetColumnLoadVectors(ColumnElement& col) {
  std::memset(col.loadUnit, 0, sizeof col.loadUnit);
  const double ca = col.planDirection[0], sa = col.planDirection[1];
  const double a[2] = {ca, sa}, ap[2] = {-sa, ca};
  const double ox = col.offX, oy = col.offY;
  const double L = col.L, L1 = col.L1, L2 = col.L2;
  const double rB1 = col.rBot1, rT1 = col.rTop1, rB2 = col.rBot2, rT2 = col.rTop2;
  // Self weight.
  double* u = col.loadUnit[0];
  // Each node takes half of L plus half the mean rigid length of the two planes on its side: L =
  // 300, rBot1 = 20 and rBot2 = 40 give 150 + 15 = 165.
  const double f[2] = {L / 2.0 + (rB1 + rB2) / 4.0, L / 2.0 + (rT1 + rT2) / 4.0};
  for (int n = 0; n < 2; ++n) {
    double* at = u + 6 * n;
    at[2] = -f[n];
    at[3] = -oy * f[n];
    at[4] = ox * f[n];
  }
  // Force along `dir` and moment along `mdir` at each node.
  auto set = [&](double* vec, const double dir[2], const double F[2], const double mdir[2],
                 const double M[2]) {
    // Vertical forces keep the zero from the memset. The torque comes last because it is derived
    // from the two plan forces just written.
    for (int n = 0; n < 2; ++n) {
      double* at = vec + 6 * n;
      at[0] = F[n] * dir[0];
      at[1] = F[n] * dir[1];
      at[3] = M[n] * mdir[0];
      at[4] = M[n] * mdir[1];
      SetTorqueFromForce(at, ox, oy);
    }
  };
  {
    // Unit uniform load along the first plan direction: the load on each rigid end goes wholly to
    // its own node, with its moment. L1 = 300 and rBot1 = 20 give F = 170 and M = 7500 + 20 * 320
    // / 2 = 10700.
    const double F[2] = {L1 / 2.0 + rB1, L1 / 2.0 + rT1};
    const double M[2] = {L1 * L1 / 12.0 + rB1 * (L1 + rB1) / 2.0,
                         -(L1 * L1 / 12.0 + rT1 * (L1 + rT1) / 2.0)};
    set(col.loadUnit[1], a, F, ap, M);
  }
  {
    const double F[2] = {L2 / 2.0 + rB2, L2 / 2.0 + rT2};
    // The signs are opposite to those of the first plane because z x a = ap while z x ap = -a.
    const double M[2] = {-(L2 * L2 / 12.0 + rB2 * (L2 + rB2) / 2.0),
                         L2 * L2 / 12.0 + rT2 * (L2 + rT2) / 2.0};
    set(col.loadUnit[2], ap, F, a, M);
  }
  {
    const double F[2] = {rB2 + rB2 * rB2 / (2.0 * L2) + L2 / 10.0,
                         -(L2 / 10.0 + rT2 + rT2 * rT2 / (2.0 * L2))};
    const double M[2] = {
        -(L2 * L2 / 120.0 + rB2 * (L2 + rB2) / 2.0 + rB2 * rB2 * rB2 / (3.0 * L2 * L2)),
        -(L2 * L2 / 120.0 + rT2 * (L2 + rT2) / 2.0 + rT2 * rT2 * rT2 / (3.0 * L2 * L2))};
    set(col.loadUnit[3], ap, F, a, M);
  }
}

void SetElementMass(double mass[13][13], const double e[3], const double delta[2][3], double Lt,
                    const double Lk[2], const double ek[2], double axial) {
  std::memset(mass, 0, sizeof(double) * 13 * 13);
  // Lt divides the coupling terms below, so a body without length keeps the zero matrix.
  if (Lt <= 0.0) return;
  // End translations: the mean moves along the axis, the linear interpolation
  // across it.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Each direction is split into a part along the axis and a part across it. In both, the four
      // end entries add up to Lt (4 * 1/4 and 2 * 1/3 + 2 * 1/6), so a rigid translation moves the
      // full mass.
      const double along = e[i] * e[j];
      const double across = (i == j ? 1.0 : 0.0) - along;
      mass[MassEnd1 + i][MassEnd1 + j] = mass[MassEnd2 + i][MassEnd2 + j] =
          Lt / 4.0 * along + Lt / 3.0 * across;
      mass[MassEnd1 + i][MassEnd2 + j] = mass[MassEnd2 + j][MassEnd1 + i] =
          Lt / 4.0 * along + Lt / 6.0 * across;
    }
  // The axial deformation has no coupling with the end translations; its off-diagonal entries stay
  // 0.
  mass[MassAxial][MassAxial] = axial;
  const int sym[2] = {MassSymmetric1, MassSymmetric2};
  const int anti[2] = {MassAntisymmetric1, MassAntisymmetric2};
  const int bub[2] = {MassBubble1, MassBubble2};
  for (int k = 0; k < 2; ++k) {
    const double L = Lk[k], r = ek[k];
    // Integrals over the deformable part [r, r + L] of the linear end weights
    // (1 - s/Lt, s/Lt) times the shapes L xi(1 - xi), -L xi(1 - xi)(1 - 2xi)
    // (the antisymmetric deformation is the mean end rotation less the chord
    // rotation: its deflection has the opposite sign of that cubic) and
    // 16 xi^2 (1 - xi)^2.
    const double near = 2.0 * Lt - 2.0 * r - L, far = 2.0 * r + L;
    // With Lt = 400, r = 50 and L = 300 both near and far are 400, so A1 = A2 = 7500. Their sum is
    // L^2 / 6, the area under the symmetric shape, wherever the deformable part lies. B1 and B2
    // cancel because the antisymmetric shape has zero mean.
    const double A1 = L * L * near / (12.0 * Lt), A2 = L * L * far / (12.0 * Lt);
    const double B1 = -L * L * L / (60.0 * Lt), B2 = -B1;
    const double C1 = 16.0 * L * near / (60.0 * Lt), C2 = 16.0 * L * far / (60.0 * Lt);
    mass[sym[k]][sym[k]] = L * L * L / 30.0;
    mass[anti[k]][anti[k]] = L * L * L / 210.0;
    mass[bub[k]][bub[k]] = 128.0 * L / 315.0;
    // The antisymmetric shape has no such term with the other two: the products integrate to 0
    // over the length by symmetry.
    mass[sym[k]][bub[k]] = mass[bub[k]][sym[k]] = 4.0 * L * L / 35.0;
    const double coupling[3][2] = {{A1, A2}, {B1, B2}, {C1, C2}};
    const int coordinate[3] = {sym[k], anti[k], bub[k]};
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 3; ++i) {
        // Component of the deflection direction on global axis i: a shape couples only with end
        // translations that have a part along it.
        const double d = delta[k][i];
        mass[MassEnd1 + i][coordinate[c]] = mass[coordinate[c]][MassEnd1 + i] = coupling[c][0] * d;
        mass[MassEnd2 + i][coordinate[c]] = mass[coordinate[c]][MassEnd2 + i] = coupling[c][1] * d;
      }
  }
}

void SetBeamMass(BeamElement& beam, double rigidStart) {
  if (beam.section == 0) {
    std::memset(beam.mass, 0, sizeof beam.mass);
    return;
  }
  const double* v = beam.axis[2];
  // The first plane deflects along -v, so a positive first bubble lifts a level beam.
  // BeamStaticBubble and BeamEndForces use the same sign.
  const double delta[2][3] = {{-v[0], -v[1], -v[2]},
                              {beam.axis[1][0], beam.axis[1][1], beam.axis[1][2]}};
  const double Lk[2] = {beam.L, beam.L}, ek[2] = {rigidStart, rigidStart};
  SetElementMass(beam.mass, beam.axis[0], delta, beam.Lf, Lk, ek, beam.L * beam.L * beam.L / 12.0);
}

void SetColumnMass(ColumnElement& col, const double footRigid[2]) {
  const double ca = col.planDirection[0], sa = col.planDirection[1];
  const double e[3] = {0.0, 0.0, 1.0};
  // Minus the two plan directions of the column. These must agree with the signs of the rows in
  // SetColumnModeRows, or the coupling with the end translations changes sign.
  const double delta[2][3] = {{-ca, -sa, 0.0}, {sa, -ca, 0.0}};
  const double Lk[2] = {col.L1, col.L2};
  const double mean = (footRigid[0] + footRigid[1]) / 2.0;
  const double L = col.L;
  SetElementMass(col.mass, e, delta, col.H, Lk, footRigid, L * (L * L / 12.0 + mean * mean));
}

// ---- loads -------------------------------------------------------------------------------

void AddNodeLoads(const AnalysisNode& node, double* const* vectors, int slots, int32_t F) {
  // The offsets are stored in mm and the arms are needed in cm.
  const double dx = 0.1 * node.dx, dy = 0.1 * node.dy;
  for (int s = 0; s < slots && s < kLoadSlots; ++s) {
    double* f = vectors[s];
    // A null vector means the slot is not wanted; the others are still filled.
    if (!f) continue;
    const double* P = node.force[s];
    const double* M = node.moment[s];
    // Same transfer as MoveForcesToNode: P[2] = -1000 at dx = 200 mm adds +20000 to the moment
    // about y.
    const double add[6] = {P[0], P[1], P[2], M[0] + dy * P[2], M[1] - dx * P[2],
                           dx * P[1] - dy * P[0]};
    for (int k = 0; k < 6; ++k)
      if (Free(node.eq[k], F)) f[node.eq[k]] += add[k];
  }
}

void AddBeamLoads(const BeamElement& beam, double* const* vectors, int slots, int32_t F,
                  double share) {
  for (int s = 0; s < slots && s < kLoadSlots; ++s) {
    double* f = vectors[s];
    if (!f) continue;
    const double q = beam.q[s], t = beam.t[s];
    for (int i = 0; i < 12; ++i)
      if (Free(beam.eq[i], F)) f[beam.eq[i]] += beam.loadVert[i] * q + beam.loadTorque[i] * t;
    if (s == 0) {
      // Cancels this share of the self-weight end moments that loadVert brings in, while the
      // vertical forces stay. End 2 is added, not subtracted, because femUnit holds the signs of
      // end 1.
      const double c = share * beam.selfWeight;
      for (int k = 0; k < 2; ++k) {
        if (Free(beam.eq[3 + k], F)) f[beam.eq[3 + k]] -= c * beam.femUnit[k];
        if (Free(beam.eq[9 + k], F)) f[beam.eq[9 + k]] += c * beam.femUnit[k];
      }
    }
    // An equal and opposite vertical pair: it adds a couple to the beam but no resultant.
    if (Free(beam.eq[2], F)) f[beam.eq[2]] += beam.pair[s];
    if (Free(beam.eq[8], F)) f[beam.eq[8]] -= beam.pair[s];
  }
}

void AddBeamLoads(const BeamElement& beam, double* const* vectors, int slots, int32_t F) {
  double share = 1.0;
  if (beam.section != 0) {
    // Section numbers start at 1 and `ap` is a percentage, so 30 gives a share of 0.3. A number
    // beyond the table leaves 0, which keeps the full fixed-end moments.
    share = 0.0;
    if (beam.section <= BeamSectionTable.Capacity())
      share = BeamSectionTable[beam.section - 1].ap * 0.01;
  }
  AddBeamLoads(beam, vectors, slots, F, share);
}

void SetColumnPanelLoads(ColumnElement& col) {
  col.panelLoad[0] = col.panelLoad[1] = col.panelLoad[2] = 0.0;
  const ColumnRecord& rec = LevelColumnTable.At(col.level, col.line);
  // An idt of 0 becomes slot -1, which AddColumnUnitLoads takes as no panel load.
  col.panelSlot = rec.idt - 1;
  const double tx = rec.ftx, ty = rec.fty, tl = rec.ftDelta;
  const double ca = col.planDirection[0], sa = col.planDirection[1];
  // H is only a divisor here; 1 stands in for a missing height to avoid dividing by zero.
  const double H = col.H > 0.0 ? col.H : 1.0;
  col.panelLoad[0] = (tx * ca + ty * sa) * 0.1;
  col.panelLoad[1] = (-tx * sa + ty * ca) * 0.1 + (col.rBot2 - col.rTop2) * tl * 0.1 / H;
  col.panelLoad[2] = tl * 0.1 * col.L2 / H;
}

void AddColumnUnitLoads(const ColumnElement& col, double* const* vectors, int slots, int32_t F) {
  // The same limit as in AddColumnMassProduct, so a column this short gives neither load nor mass.
  // It also keeps out unit loads that were divided by a vanishing L2.
  if (col.L1 <= 1.0 || col.L2 <= 1.0) return;
  double* f0 = slots > 0 ? vectors[0] : nullptr;
  const int ps = col.panelSlot;
  // Null when the slot lies outside the range asked for. When panelSlot is 0 both pointers are the
  // same vector and the two contributions add up.
  double* fp = ps >= 0 && ps < slots && ps < kLoadSlots ? vectors[ps] : nullptr;
  for (int i = 0; i < 12; ++i) {
    if (!Free(col.eq[i], F)) continue;
    if (f0) f0[col.eq[i]] += col.loadUnit[0][i] * col.selfWeight;
    if (fp)
      fp[col.eq[i]] += col.loadUnit[1][i] * col.panelLoad[0] + col.loadUnit[2][i] * col.panelLoad[1] +
                       col.loadUnit[3][i] * col.panelLoad[2];
  }
}

void AddColumnLoads(ColumnElement& col, double* const* vectors, int slots, int32_t F) {
  if (col.L1 <= 1.0 || col.L2 <= 1.0) return;
  // Has to come first: AddColumnUnitLoads uses whatever panelLoad and panelSlot the element holds
  // at that moment.
  SetColumnPanelLoads(col);
  AddColumnUnitLoads(col, vectors, slots, F);
}

// ---- masses ------------------------------------------------------------------------------

void AddNodeMassProduct(const AnalysisNode& node, int32_t F, const double* x, double* y) {
  const double m = node.weight / kGravity;
  if (!(m > 0.0)) return;  // no negative mass: the mass matrix stays positive
  double u[6];
  for (int k = 0; k < 6; ++k) u[k] = Free(node.eq[k], F) ? x[node.eq[k]] : 0.0;
  const double rx = 0.1 * node.dx, ry = 0.1 * node.dy;
  // The last three entries of p stay 0: the mass has no rotary inertia of its own, only what its
  // arm gives it.
  double p[6] = {}, n[6];
  MoveDisplacementsToOffset(u, p, ry, rx);
  for (int c = 0; c < 3; ++c) p[c] *= m;
  MoveForcesToNode(p, n, ry, rx);
  for (int k = 0; k < 6; ++k)
    if (Free(node.eq[k], F)) y[node.eq[k]] += n[k];
}

void AddBeamMassProduct(const BeamElement& beam, int32_t F, const double* x, double* y,
                        bool distributed) {
  if (beam.section == 0) return;
  // Weight per cm here, not a total as for a node, since the element mass matrix already contains
  // the length.
  const double m = beam.weight / kGravity;
  if (!(m > 0.0)) return;  // no negative mass: the mass matrix stays positive
  const double arm1[2] = {beam.off1[0], beam.off1[1]}, arm2[2] = {beam.off2[0], beam.off2[1]};
  AddElementMassProduct(beam.B, beam.mass, beam.eq, beam.eqBubble, arm1, arm2, m, F, x, y,
                        distributed);
}

void AddColumnMassProduct(const ColumnElement& col, int32_t F, const double* x, double* y,
                          bool distributed) {
  if (col.L1 <= 1.0 || col.L2 <= 1.0) return;
  const double m = col.weight / kGravity;
  if (!(m > 0.0)) return;  // no negative mass: the mass matrix stays positive
  // A column has one plan offset, so both ends use the same arm.
  const double arm[2] = {double(col.offX), double(col.offY)};
  AddElementMassProduct(col.B, col.mass, col.eq, col.eqBubble, arm, arm, m, F, x, y, distributed);
}

// ---- forces ------------------------------------------------------------------------------

void BeamEndForces(const BeamElement& beam, const double* u, int32_t F, int slot, bool staticSlot,
                   double out[12]) {
  double un[12];
  GatherFree(beam.eq, F, u, un);
  double g[6];
  // Deformations from the rows of B, times the stiffness with the slab's share, give the
  // generalized forces; the transposed rows below turn them into end forces. The initial axial
  // force takes no part here, unlike in AddBeamNodeForces.
  for (int r = 0; r < 6; ++r) g[r] = (beam.k[r] + beam.kSlab[r]) * Dot12(beam.B[r], un);
  double A = 0.0, T = 0.0;
  if (staticSlot) {
    if (slot >= 0 && slot < kLoadSlots) {
      A = beam.q[slot];
      T = beam.t[slot];
    }
  } else if (beam.L > 0.0) {
    // The bubble moves along -v (upwards for a level beam); the downward
    // uniform load it stands for is the opposite of the static bubble's rule.
    A = -(beam.k[ModeBubble1] + beam.kSlab[ModeBubble1]) * 1.875 * u[beam.eqBubble[0]] / beam.L;
  }
  for (int i = 0; i < 12; ++i) {
    double s = 0.0;
    for (int r = 0; r < 6; ++r) s += beam.B[r][i] * g[r];
    out[i] = s - (beam.loadVert[i] * A + beam.loadTorque[i] * T);
  }
}

void AddBeamNodeForces(const BeamElement& beam, const double* u, double* y) {
  double un[12];
  // Support displacements held in u count here, whereas BeamEndForces takes them as 0. No element
  // load is taken off either.
  GatherAll(beam.eq, u, un);
  double g[6];
  for (int r = 0; r < 6; ++r) g[r] = (beam.k[r] + beam.kSlab[r]) * Dot12(beam.B[r], un);
  // axialInit is a generalized force like g, that is axial force times L, because the axial row of
  // B is divided by L.
  g[ModeAxial] += beam.axialInit;
  for (int i = 0; i < 12; ++i) {
    double s = 0.0;
    for (int r = 0; r < 6; ++r) s += beam.B[r][i] * g[r];
    y[beam.eq[i]] += s;
  }
}

void AddColumnNodeForces(const ColumnElement& col, const double* u, double* y) {
  double un[12];
  GatherAll(col.eq, u, un);
  double g[6];
  for (int r = 0; r < 6; ++r) g[r] = col.k[r] * Dot12(col.B[r], un);
  g[ModeAxial] += col.axialInit;
  for (int i = 0; i < 12; ++i) {
    double s = 0.0;
    for (int r = 0; r < 6; ++r) s += col.B[r][i] * g[r];
    y[col.eq[i]] += s;
  }
}

double ColumnAxialForce(const ColumnElement& col, const double* u) {
  double un[12];
  GatherAll(col.eq, u, un);
  // The same value as g[ModeAxial] in AddColumnNodeForces; divide by L to get the axial force.
  return col.axialInit + col.k[ModeAxial] * Dot12(col.B[ModeAxial], un);
}

double BeamStaticBubble(const BeamElement& beam, double q) {
  const double k = beam.k[ModeBubble1] + beam.kSlab[ModeBubble1];
  if (k <= 0.0) return 0.0;
  // Inverse of the rule in BeamEndForces, as 1.875 = 30/16: q = 10, L = 300 and k = 1000 give
  // -1.6, and 1000 * 1.875 * 1.6 / 300 gives 10 again. With no shear flexibility or slab stiffness
  // the size is q L^4 / (384 EJ), the midspan deflection of a fixed-ended beam.
  return -(16.0 / 30.0) * q * beam.L / k;
}
