#include "analysis/frame/element_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/records/section_type.h"
#include "platform/numbers.h"
#include "tests/support/test_sections.h"

namespace {

void Normalize(double e[3]) {
  const double n = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  for (int i = 0; i < 3; ++i) e[i] /= n;
}

// A beam along `dir` with deformable length L, full length Lf, arms off1, off2.
BeamElement MakeBeam(const double dir[3], double L, double Lf, const double off1[3] = nullptr,
                     const double off2[3] = nullptr) {
  BeamElement b;
  std::memset(&b, 0, sizeof b);
  b.section = 1;
  b.L = L;
  b.Lf = Lf;
  for (int i = 0; i < 3; ++i) {
    b.off1[i] = off1 ? off1[i] : 0.0;
    b.off2[i] = off2 ? off2[i] : 0.0;
  }
  double e[3] = {dir[0], dir[1], dir[2]};
  Normalize(e);
  SetBeamAxes(b, e);
  SetBeamModeRows(b);
  SetBeamStiffness(b, kE, Section30x50(), false, ModellingSwitches());
  SetBeamLoadVectors(b);
  for (int i = 0; i < 12; ++i) b.eq[i] = i;
  b.eqBubble[0] = 12;
  b.eqBubble[1] = 13;
  return b;
}

ColumnElement MakeColumn(double angleDeg, double H, int ox = 0, int oy = 0, double rB1 = 0,
                         double rT1 = 0, double rB2 = 0, double rT2 = 0) {
  ColumnElement c;
  std::memset(&c, 0, sizeof c);
  const double a = angleDeg * kPi / 180.0;
  c.planDirection[0] = std::cos(a);
  c.planDirection[1] = std::sin(a);
  c.H = H;
  c.L1 = H - rB1 - rT1;
  c.L2 = H - rB2 - rT2;
  c.L = (c.L1 + c.L2) / 2.0;
  c.rBot1 = rB1;
  c.rTop1 = rT1;
  c.rBot2 = rB2;
  c.rTop2 = rT2;
  c.offX = ox;
  c.offY = oy;
  SetColumnModeRows(c);
  SetColumnStiffness(c, kE, Section30x50(), ModellingSwitches());
  SetColumnLoadVectors(c);
  for (int i = 0; i < 12; ++i) c.eq[i] = i;
  c.eqBubble[0] = 12;
  c.eqBubble[1] = 13;
  return c;
}

// Gauss-Legendre, 6 points: exact for the polynomials of degree 11 met here.
double Integrate(const std::function<double(double)>& f, double a, double b) {
  static const double x[6] = {-0.9324695142031521, -0.6612093864662645, -0.2386191860831969,
                              0.2386191860831969,  0.6612093864662645,  0.9324695142031521};
  static const double w[6] = {0.1713244923791704, 0.3607615730398152, 0.4679139345726910,
                              0.4679139345726910, 0.3607615730398152, 0.1713244923791704};
  double s = 0.0;
  for (int i = 0; i < 6; ++i) s += w[i] * f((a + b) / 2.0 + (b - a) / 2.0 * x[i]);
  return s * (b - a) / 2.0;
}

// ---- the mass matrix against the integrals of its displacement field ----------------------

struct MassCase {
  const char* name;
  bool column;
  double Lt;
  double Lk[2];
  double ek[2];
};

// The displacement (3 components) at s of unit coordinate c of the field the
// mass matrix stands for: the end translations interpolated linearly across
// the axis and by their mean along it, and in every plane k, over the
// deformable part [ek, ek + Lk] with xi its local coordinate, the elongation
// (xi - 1/2) Lk e, the symmetric shape Lk xi (1 - xi), the antisymmetric
// shape as the deflection of the element deformed with a unit antisymmetric
// mode (checked against the Hermite field below) and the bubble.
void Field(int c, double s, const MassCase& mc, const double e[3], const double delta[2][3],
           double out[3], double antiSign) {
  out[0] = out[1] = out[2] = 0.0;
  const double Lt = mc.Lt;
  if (c < 6) {
    const int dir = c % 3;
    const double w = c < 3 ? 1.0 - s / Lt : s / Lt;
    for (int i = 0; i < 3; ++i) {
      const double along = e[i] * e[dir];
      const double across = (i == dir ? 1.0 : 0.0) - along;
      out[i] = w * across + 0.5 * along;
    }
    return;
  }
  const int k = (c == MassSymmetric1 || c == MassAntisymmetric1 || c == MassBubble1 || c == MassAxial) ? 0 : 1;
  const double L = mc.Lk[k], r = mc.ek[k];
  if (s < r || s > r + L) return;
  const double xi = (s - r) / L;
  double shape = 0.0;
  const double* d = delta[k];
  if (c == MassAxial) {
    d = e;
    shape = (xi - 0.5) * L;
  } else if (c == MassSymmetric1 || c == MassSymmetric2) {
    shape = L * xi * (1.0 - xi);
  } else if (c == MassAntisymmetric1 || c == MassAntisymmetric2) {
    shape = antiSign * L * xi * (1.0 - xi) * (1.0 - 2.0 * xi);
  } else {
    shape = 16.0 * xi * xi * (1.0 - xi) * (1.0 - xi);
  }
  for (int i = 0; i < 3; ++i) out[i] = shape * d[i];
}

void PrintTo(const MassCase& c, std::ostream* os) { *os << c.name; }

class MassIntegrals : public ::testing::TestWithParam<MassCase> {};

// Every entry of the element mass matrix is the integral of the product of
// the two unit fields, with and without rigid zones, for beams and columns.
TEST_P(MassIntegrals, EveryEntryIsTheIntegralOfItsField) {
  const MassCase& mc = GetParam();
  double e[3], delta[2][3];
  const double (*mass)[13];
  BeamElement beam;
  ColumnElement col;
  if (mc.column) {
    col = MakeColumn(30.0, mc.Lt, 0, 0, mc.ek[0], mc.Lt - mc.ek[0] - mc.Lk[0], mc.ek[1],
                     mc.Lt - mc.ek[1] - mc.Lk[1]);
    SetColumnMass(col, mc.ek);
    mass = col.mass;
    e[0] = e[1] = 0.0;
    e[2] = 1.0;
    const double ca = col.planDirection[0], sa = col.planDirection[1];
    const double d[2][3] = {{-ca, -sa, 0.0}, {sa, -ca, 0.0}};
    std::memcpy(delta, d, sizeof d);
  } else {
    const double dir[3] = {3.0, 4.0, 1.0};
    beam = MakeBeam(dir, mc.Lk[0], mc.Lt);
    SetBeamMass(beam, mc.ek[0]);
    mass = beam.mass;
    for (int i = 0; i < 3; ++i) {
      e[i] = beam.axis[0][i];
      delta[0][i] = -beam.axis[2][i];
      delta[1][i] = beam.axis[1][i];
    }
  }
  // Break points of the pieces of the fields.
  std::vector<double> cuts = {0.0, mc.Lt};
  for (int k = 0; k < 2; ++k) {
    cuts.push_back(mc.ek[k]);
    cuts.push_back(mc.ek[k] + mc.Lk[k]);
  }
  std::sort(cuts.begin(), cuts.end());
  for (int i = 0; i < 13; ++i)
    for (int j = 0; j < 13; ++j) {
      // A column's axial entry also holds the rigid zones' share.
      if (mc.column && (i == MassAxial || j == MassAxial)) continue;
      auto product = [&](double s) {
        double a[3], b[3];
        Field(i, s, mc, e, delta, a, -1.0);
        Field(j, s, mc, e, delta, b, -1.0);
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
      };
      double expected = 0.0;
      for (size_t p = 0; p + 1 < cuts.size(); ++p)
        if (cuts[p + 1] > cuts[p]) expected += Integrate(product, cuts[p], cuts[p + 1]);
      const double scale = std::sqrt(std::fabs(mass[i][i] * mass[j][j])) + 1e-12;
      EXPECT_NEAR(mass[i][j], expected, 1e-10 * scale) << "entry " << i << "," << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, MassIntegrals,
    ::testing::Values(MassCase{"BeamWithoutRigidZones", false, 500.0, {500.0, 500.0}, {0.0, 0.0}},
                      MassCase{"BeamWithRigidZones", false, 600.0, {480.0, 480.0}, {70.0, 70.0}},
                      MassCase{"ColumnWithoutRigidZones", true, 300.0, {300.0, 300.0}, {0.0, 0.0}},
                      MassCase{"ColumnWithUnequalRigidZones", true, 320.0, {240.0, 270.0},
                               {30.0, 10.0}}),
    [](const ::testing::TestParamInfo<MassCase>& info) { return std::string(info.param.name); });

// Without rigid zones the couplings are L^2/12, -+L^2/60 and 4L/15 along
// delta: the antisymmetric ones negative at end 1.
TEST(ElementMass, CouplingsWithoutRigidZones) {
  const double dir[3] = {1.0, 0.0, 0.0};
  BeamElement b = MakeBeam(dir, 400.0, 400.0);
  SetBeamMass(b, 0.0);
  const double L = 400.0;
  // delta1 = -v = (0, 0, 1) for a horizontal beam.
  EXPECT_NEAR(b.mass[MassEnd1 + 2][MassSymmetric1], L * L / 12.0, 1e-9);
  EXPECT_NEAR(b.mass[MassEnd2 + 2][MassSymmetric1], L * L / 12.0, 1e-9);
  EXPECT_NEAR(b.mass[MassEnd1 + 2][MassAntisymmetric1], -L * L / 60.0, 1e-9);
  EXPECT_NEAR(b.mass[MassEnd2 + 2][MassAntisymmetric1], L * L / 60.0, 1e-9);
  EXPECT_NEAR(b.mass[MassEnd1 + 2][MassBubble1], 4.0 * L / 15.0, 1e-9);
  EXPECT_NEAR(b.mass[MassEnd2 + 2][MassBubble1], 4.0 * L / 15.0, 1e-9);
}

// ---- the mass product against the kinetic energy of the deformed element ------------------

// The cubic (Hermite) deflection and the linear axial displacement of an
// element along e of length L between two points with translations p1, p2
// and rotations t1, t2; returns the displacement at xi.
void HermiteField(const double e[3], double L, const double p1[3], const double t1[3],
                  const double p2[3], const double t2[3], double xi, double out[3]) {
  const double N1 = 1 - 3 * xi * xi + 2 * xi * xi * xi, N2 = L * (xi - 2 * xi * xi + xi * xi * xi);
  const double N3 = 3 * xi * xi - 2 * xi * xi * xi, N4 = L * (-xi * xi + xi * xi * xi);
  // Slope of the deflection: theta x e.
  const double s1[3] = {t1[1] * e[2] - t1[2] * e[1], t1[2] * e[0] - t1[0] * e[2],
                        t1[0] * e[1] - t1[1] * e[0]};
  const double s2[3] = {t2[1] * e[2] - t2[2] * e[1], t2[2] * e[0] - t2[0] * e[2],
                        t2[0] * e[1] - t2[1] * e[0]};
  const double a1 = p1[0] * e[0] + p1[1] * e[1] + p1[2] * e[2];
  const double a2 = p2[0] * e[0] + p2[1] * e[1] + p2[2] * e[2];
  for (int i = 0; i < 3; ++i) {
    const double t1i = p1[i] - a1 * e[i], t2i = p2[i] - a2 * e[i];
    out[i] = ((1 - xi) * a1 + xi * a2) * e[i] + N1 * t1i + N2 * s1[i] + N3 * t2i + N4 * s2[i];
  }
}

struct EnergyCase {
  const char* name;
  bool column;
};

void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name; }

class MassEnergy : public ::testing::TestWithParam<EnergyCase> {};

// x^T M x of the element equals the integral of |u|^2 per unit mass over the
// element deformed by its twelve node values: the antisymmetric couplings
// follow the element's own deflection.
TEST_P(MassEnergy, EqualsTheIntegralOfTheHermiteField) {
  const bool column = GetParam().column;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  BeamElement beam;
  ColumnElement col;
  double e[3], L, arm[2][2];
  const int32_t* eq;
  if (column) {
    col = MakeColumn(25.0, 300.0, 12, -7);
    const double zero[2] = {0.0, 0.0};
    SetColumnMass(col, zero);
    col.weight = kGravity;
    e[0] = e[1] = 0.0;
    e[2] = 1.0;
    L = 300.0;
    arm[0][0] = arm[1][0] = 12.0;
    arm[0][1] = arm[1][1] = -7.0;
    eq = col.eq;
  } else {
    const double dir[3] = {3.0, -4.0, 1.5};
    // The masses follow the plan part of the arms only.
    const double o1[3] = {5.0, -3.0, 0.0}, o2[3] = {-4.0, 6.0, 0.0};
    beam = MakeBeam(dir, 450.0, 450.0, o1, o2);
    SetBeamMass(beam, 0.0);
    beam.weight = kGravity;
    for (int i = 0; i < 3; ++i) e[i] = beam.axis[0][i];
    L = 450.0;
    arm[0][0] = o1[0];
    arm[0][1] = o1[1];
    arm[1][0] = o2[0];
    arm[1][1] = o2[1];
    eq = beam.eq;
  }
  (void)eq;
  for (int trial = 0; trial < 5; ++trial) {
    double x[14] = {};
    for (int i = 0; i < 12; ++i) x[i] = U(rng) * (i % 6 < 3 ? 1.0 : 0.01);
    double y[14] = {};
    if (column)
      AddColumnMassProduct(col, 12, x, y, true);
    else
      AddBeamMassProduct(beam, 12, x, y, true);
    double energy = 0.0;
    for (int i = 0; i < 12; ++i) energy += x[i] * y[i];
    // The end points move with the nodes over the plan arms.
    double p[2][3];
    for (int n = 0; n < 2; ++n) MoveDisplacementsToOffset(x + 6 * n, p[n], arm[n][1], arm[n][0]);
    auto density = [&](double s) {
      double u[3];
      HermiteField(e, L, p[0], x + 3, p[1], x + 9, s / L, u);
      return u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    };
    const double expected = Integrate(density, 0.0, L);
    EXPECT_NEAR(energy, expected, 1e-10 * expected) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(Elements, MassEnergy,
                         ::testing::Values(EnergyCase{"SlopingBeamWithArms", false},
                                           EnergyCase{"TurnedColumnWithOffsets", true}),
                         [](const ::testing::TestParamInfo<EnergyCase>& info) {
                           return std::string(info.param.name);
                         });

// The mass product is symmetric, with arms, offsets and node masses, with
// distributed and with lumped masses.
TEST(MassProduct, IsSymmetric) {
  const double dir[3] = {1.0, 2.0, 0.0};
  const double o1[3] = {5.0, -3.0, -25.0}, o2[3] = {-4.0, 6.0, -25.0};
  BeamElement b = MakeBeam(dir, 420.0, 470.0, o1, o2);
  SetBeamMass(b, 20.0);
  b.weight = 7.5;
  ColumnElement c = MakeColumn(40.0, 310.0, 8, 11, 20.0, 30.0, 10.0, 25.0);
  const double foot[2] = {22.0, 12.0};
  SetColumnMass(c, foot);
  c.weight = 5.0;
  AnalysisNode n;
  std::memset(&n, 0, sizeof n);
  for (int k = 0; k < 6; ++k) n.eq[k] = k;
  n.dx = 150;
  n.dy = -220;
  n.weight = 4000.0;
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  for (bool distributed : {true, false}) {
    double x[14], z[14], Mx[14] = {}, Mz[14] = {};
    for (int i = 0; i < 14; ++i) {
      x[i] = U(rng);
      z[i] = U(rng);
    }
    auto apply = [&](const double* in, double* out) {
      AddBeamMassProduct(b, 12, in, out, distributed);
      AddColumnMassProduct(c, 12, in, out, distributed);
      AddNodeMassProduct(n, 12, in, out);
    };
    apply(x, Mx);
    apply(z, Mz);
    const int count = distributed ? 14 : 12;
    double zMx = 0.0, xMz = 0.0;
    for (int i = 0; i < count; ++i) {
      zMx += z[i] * Mx[i];
      xMz += x[i] * Mz[i];
    }
    EXPECT_NEAR(zMx, xMz, 1e-12 * std::fabs(zMx)) << distributed;
    if (!distributed) {
      EXPECT_EQ(Mx[12], 0.0);
    }
  }
}

// With masses at the nodes a beam keeps only its translational block: Lf/3
// and Lf/6 across the axis, Lf/4 along it.
TEST(MassProduct, LumpedBeamKeepsTheTranslationalBlock) {
  const double dir[3] = {1.0, 0.0, 0.0};
  BeamElement b = MakeBeam(dir, 380.0, 400.0);
  SetBeamMass(b, 10.0);
  b.weight = kGravity;  // unit mass per length
  for (int k = 0; k < 3; ++k) {
    double x[12] = {}, y[12] = {};
    x[k] = 1.0;
    AddBeamMassProduct(b, 12, x, y, false);
    const bool along = k == 0;
    EXPECT_NEAR(y[k], along ? 100.0 : 400.0 / 3.0, 1e-9) << k;
    EXPECT_NEAR(y[6 + k], along ? 100.0 : 400.0 / 6.0, 1e-9) << k;
    for (int i : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(y[i], 0.0) << k << " " << i;
  }
}

TEST(MassProduct, SlabEdgeBeamsAndShortColumnsAddNothing) {
  const double dir[3] = {1.0, 0.0, 0.0};
  BeamElement b = MakeBeam(dir, 400.0, 400.0);
  b.section = 0;
  SetBeamMass(b, 0.0);
  b.weight = 100.0;
  ColumnElement c = MakeColumn(0.0, 300.0);
  c.L1 = 1.0;
  c.weight = 100.0;
  double x[14], y[14] = {};
  for (double& v : x) v = 1.0;
  AddBeamMassProduct(b, 12, x, y, true);
  AddColumnMassProduct(c, 12, x, y, true);
  for (double v : y) EXPECT_EQ(v, 0.0);
}

// A node mass sits at the column centre: a rotation about z moves it.
TEST(MassProduct, NodeMassActsAtTheColumnCentre) {
  AnalysisNode n;
  std::memset(&n, 0, sizeof n);
  for (int k = 0; k < 6; ++k) n.eq[k] = k;
  n.eq[2] = 6;  // uz restrained
  n.dx = 200;   // 20 cm
  n.weight = kGravity * 3.0;
  double x[6] = {0, 0, 0, 0, 0, 0.1}, y[7] = {};
  AddNodeMassProduct(n, 6, x, y);
  EXPECT_NEAR(y[1], 3.0 * 20.0 * 0.1, 1e-12);
  EXPECT_NEAR(y[5], 3.0 * 20.0 * 20.0 * 0.1, 1e-12);
  EXPECT_EQ(y[6], 0.0);
}

// ---- loads ---------------------------------------------------------------------------------

struct Vectors {
  std::vector<std::vector<double>> data;
  std::vector<double*> pointers;
  explicit Vectors(int slots, int length = 14)
      : data(slots, std::vector<double>(length, 0.0)), pointers(slots) {
    for (int s = 0; s < slots; ++s) pointers[s] = data[s].data();
  }
  double* const* get() const { return pointers.data(); }
  const std::vector<double>& operator[](int s) const { return data[s]; }
};

TEST(BeamLoads, UnitDownwardLoadOnAHorizontalBeam) {
  const double dir[3] = {0.0, 1.0, 0.0};
  BeamElement b = MakeBeam(dir, 500.0, 500.0);
  b.q[1] = 1.0;
  Vectors f(2);
  AddBeamLoads(b, f.get(), 2, 12, 0.0);
  const double M = 500.0 * 500.0 / 12.0;
  EXPECT_NEAR(f[1][2], -250.0, 1e-9);
  EXPECT_NEAR(f[1][8], -250.0, 1e-9);
  // The horizontal normal of a beam along y is h = (1, 0, 0).
  EXPECT_NEAR(f[1][3], -M, 1e-9);
  EXPECT_NEAR(f[1][9], M, 1e-9);
  for (int i : {0, 1, 4, 5, 6, 7, 10, 11}) EXPECT_EQ(f[1][i], 0.0) << i;
}

TEST(BeamLoads, SimplySupportedShareOfTheSelfWeightHasNoEndMoments) {
  const double dir[3] = {1.0, 1.0, 0.0};
  BeamElement b = MakeBeam(dir, 500.0, 500.0);
  b.selfWeight = 3.75;
  b.q[0] = b.selfWeight;
  b.pair[0] = 40.0;
  Vectors f(1);
  AddBeamLoads(b, f.get(), 1, 12, 1.0);
  for (int i : {3, 4, 5, 9, 10, 11}) EXPECT_NEAR(f[0][i], 0.0, 1e-9) << i;
  EXPECT_NEAR(f[0][2], -3.75 * 250.0 + 40.0, 1e-9);
  EXPECT_NEAR(f[0][8], -3.75 * 250.0 - 40.0, 1e-9);
}

TEST(BeamLoads, RestrainedEquationsAreSkipped) {
  const double dir[3] = {1.0, 0.0, 0.0};
  BeamElement b = MakeBeam(dir, 500.0, 500.0);
  for (int i = 0; i < 6; ++i) b.eq[i] = 12 + i;  // node 1 restrained (>= F = 12)
  b.q[0] = 1.0;
  Vectors f(1, 20);
  AddBeamLoads(b, f.get(), 1, 12, 0.0);
  for (int i = 12; i < 20; ++i) EXPECT_EQ(f[0][i], 0.0) << i;
  EXPECT_NEAR(f[0][8], -250.0, 1e-9);
}

// A vertical load at a column centre 20 cm from the column line is a moment
// 20 F at the node.
TEST(NodeLoads, LoadAtTheColumnCentreMovesToTheNode) {
  AnalysisNode n;
  std::memset(&n, 0, sizeof n);
  for (int k = 0; k < 6; ++k) n.eq[k] = k;
  n.dx = 200;
  n.force[0][2] = -1000.0;
  n.force[1][0] = 50.0;
  Vectors f(2, 6);
  AddNodeLoads(n, f.get(), 2, 6);
  EXPECT_NEAR(f[0][2], -1000.0, 1e-12);
  EXPECT_NEAR(f[0][4], 20.0 * 1000.0, 1e-9);
  EXPECT_NEAR(f[0][3], 0.0, 1e-12);
  EXPECT_NEAR(f[1][0], 50.0, 1e-12);
  EXPECT_NEAR(f[1][5], 0.0, 1e-12);  // a force along x through the centre's x offset
}

// A column with a plan offset and a turned section under a unit transverse
// load along a-perp: torque (ox cos a + oy sin a) times the node force.
TEST(ColumnLoads, TransverseLoadOnAnOffsetColumnTwists) {
  const double alpha = 30.0;
  ColumnElement c = MakeColumn(alpha, 300.0, 15, -8);
  const double ca = std::cos(alpha * kPi / 180.0), sa = std::sin(alpha * kPi / 180.0);
  const double* u = c.loadUnit[2];
  for (int n = 0; n < 2; ++n) {
    const double* at = u + 6 * n;
    const double force = at[0] * -sa + at[1] * ca;
    EXPECT_NEAR(force, 150.0, 1e-9);
    EXPECT_NEAR(at[5], (15.0 * ca - 8.0 * sa) * force, 1e-9) << n;
  }
  // Self weight: half the length at each node, moments of the offset.
  EXPECT_NEAR(c.loadUnit[0][2], -150.0, 1e-12);
  EXPECT_NEAR(c.loadUnit[0][3], 8.0 * 150.0, 1e-9);
  EXPECT_NEAR(c.loadUnit[0][4], 15.0 * 150.0, 1e-9);
}

// Total of the unit panel vectors: the load over the whole height, rigid
// zones included.
TEST(ColumnLoads, UniformPanelLoadsSumToTheirResultant) {
  ColumnElement c = MakeColumn(0.0, 320.0, 0, 0, 20.0, 30.0, 10.0, 25.0);
  EXPECT_NEAR(c.loadUnit[1][0] + c.loadUnit[1][6], 320.0, 1e-9);
  EXPECT_NEAR(c.loadUnit[2][1] + c.loadUnit[2][7], 320.0, 1e-9);
  c.selfWeight = 2.0;
  c.panelSlot = 1;
  c.panelLoad[0] = 0.5;
  Vectors f(2);
  AddColumnUnitLoads(c, f.get(), 2, 12);
  EXPECT_NEAR(f[1][0] + f[1][6], 160.0, 1e-9);
  EXPECT_NEAR(f[0][2] + f[0][8], -2.0 * (c.L + (20.0 + 10.0 + 30.0 + 25.0) / 4.0), 1e-9);
  // A panel slot out of range adds nothing.
  c.panelSlot = 5;
  Vectors g(2);
  AddColumnUnitLoads(c, g.get(), 2, 12);
  EXPECT_NEAR(g[1][0], 0.0, 1e-12);
}

// ---- forces --------------------------------------------------------------------------------

// The node forces of an element are its stiffness matrix times u, plus the
// imposed axial force; the axial force of a column is k0 times its elongation.
TEST(NodeForces, AreTheStiffnessTimesTheDisplacements) {
  const double dir[3] = {2.0, 1.0, 0.3};
  const double o1[3] = {5.0, -3.0, -25.0}, o2[3] = {-4.0, 6.0, -25.0};
  BeamElement b = MakeBeam(dir, 420.0, 470.0, o1, o2);
  b.kSlab[ModeSymmetric1] = 1e7;
  ColumnElement c = MakeColumn(40.0, 310.0, 8, 11, 20.0, 30.0, 10.0, 25.0);
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  double u[12];
  for (double& v : u) v = U(rng) * 0.01;
  double yb[12] = {}, yc[12] = {};
  AddBeamNodeForces(b, u, yb);
  AddColumnNodeForces(c, u, yc);
  for (int i = 0; i < 12; ++i) {
    double kb = 0.0, kc = 0.0;
    for (int j = 0; j < 12; ++j)
      for (int m = 0; m < 6; ++m) {
        kb += (b.k[m] + b.kSlab[m]) * b.B[m][i] * b.B[m][j] * u[j];
        kc += c.k[m] * c.B[m][i] * c.B[m][j] * u[j];
      }
    EXPECT_NEAR(yb[i], kb, 1e-9 * (std::fabs(kb) + 1.0)) << i;
    EXPECT_NEAR(yc[i], kc, 1e-9 * (std::fabs(kc) + 1.0)) << i;
  }
  double w[12] = {};
  w[2] = -0.01;  // foot down 0.1 mm
  c.axialInit = 5000.0;
  EXPECT_NEAR(ColumnAxialForce(c, w), 5000.0 + c.k[ModeAxial] * 0.01 / c.L, 1e-6);
}

// A fixed-ended beam: end forces are the fixed-end reactions of the load for
// a static slot, of the uniform load the bubble stands for in a seismic one.
TEST(BeamEndForces, StaticSlotTakesTheLoadSeismicSlotTheBubble) {
  const double dir[3] = {1.0, 0.0, 0.0};
  BeamElement b = MakeBeam(dir, 500.0, 500.0);
  b.q[2] = 4.0;
  double u[14] = {};
  double out[12];
  BeamEndForces(b, u, 12, 2, true, out);
  EXPECT_NEAR(out[2], 1000.0, 1e-9);
  EXPECT_NEAR(out[8], 1000.0, 1e-9);
  // The static bubble of the same load, read as a seismic slot, stands for
  // the same (downward) uniform load.
  u[12] = BeamStaticBubble(b, 4.0);
  EXPECT_LT(u[12], 0.0);  // downwards, against delta1 = -v
  BeamEndForces(b, u, 12, 5, false, out);
  EXPECT_NEAR(out[2], 1000.0, 1e-9);
  EXPECT_NEAR(out[4], -b.loadVert[4] * 4.0, 1e-6);
  BeamEndForces(b, u, 12, 2, true, out);  // a static slot ignores the bubble
  EXPECT_NEAR(out[2], 1000.0, 1e-9);
}

TEST(BeamBubble, CarriesSixteenThirtiethsOfTheLoad) {
  const double dir[3] = {1.0, 0.0, 0.0};
  BeamElement b = MakeBeam(dir, 500.0, 500.0);
  b.kSlab[ModeBubble1] = b.k[ModeBubble1];
  EXPECT_NEAR(BeamStaticBubble(b, 3.0), -(16.0 / 30.0) * 3.0 * 500.0 / (2.0 * b.k[ModeBubble1]),
              1e-15);
  b.k[ModeBubble1] = b.kSlab[ModeBubble1] = 0.0;
  EXPECT_EQ(BeamStaticBubble(b, 3.0), 0.0);
}

}  // namespace
