/*
 * Checks the stiffness of single beam and column elements, and figures derived from it, against
 * closed-form values worked out beside the tests. An element starts zeroed, receives its length,
 * direction and equation numbers by hand, and then passes through the functions that fill its mode
 * rows B and mode stiffnesses k; assembly joins these into a skyline matrix. Some tests compare
 * that matrix with a reference frame element turned into global axes, while others stop earlier
 * and look at B or k directly. No test leaves state for another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/frame/elements.h"
#include "model/records/section_type.h"
#include "platform/numbers.h"
#include "tests/support/test_sections.h"
#include "tests/support/frame_pattern.h"

namespace {

// A 12 x 12 matrix assembled into a full profile of equations 0 .. 11.
struct Full12 {
  std::vector<SkylineRow> rows = std::vector<SkylineRow>(12, SkylineRow{nullptr, 0});
  Full12() {
    // The heights must be set before the allocation, which sizes the rows from them. A height
    // leaves out the diagonal: row 0 has height 0 and row 11 has 11, so every entry of the lower
    // triangle has a place.
    for (int i = 0; i < 12; ++i) rows[i].height = i;
    AllocSkyline(rows.data(), 12);
  }
  ~Full12() { FreeSkyline(rows.data(), 12); }
  double operator()(int i, int j) const { return GetSkylineEntry(rows.data(), i, j); }
};

void ExpectMatches(const Full12& k, const frame_pattern::Matrix12& ref) {
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j <= i; ++j) {
      // The tolerance follows the two diagonal terms because translations and rotations differ in
      // unit and size. It also gives entries whose reference is zero a sensible limit, where a
      // plain relative error would allow none.
      const double scale = std::sqrt(std::fabs(ref[i][i] * ref[j][j]));
      EXPECT_NEAR(k(i, j), ref[i][j], 1e-9 * scale) << i << "," << j;
    }
}

struct BeamCase {
  const char* name;
  double angleDeg;
  bool shear;
};

class BeamClosedForm : public ::testing::TestWithParam<BeamCase> {};

// A beam without arms assembles the classical 3D frame element: Timoshenko
// with phi = 12 E I / (G A_s L^2) when shear deformability is on,
// Euler-Bernoulli when off; turned in plan, the rotated matrix.
TEST_P(BeamClosedForm, AssemblesTheFrameElement) {
  const BeamCase& bc = GetParam();
  const SectionTypeRecord s = Section30x50();
  ModellingSwitches sw;
  sw.shearDeformation = bc.shear;
  BeamElement beam;
  // Zeroing leaves both arms at zero length, so the nodes are the ends of the deformable part. It
  // needs BeamElement to stay a plain struct without constructors or owning members.
  std::memset(&beam, 0, sizeof beam);
  beam.section = 1;
  beam.L = 500.0;
  const double a = bc.angleDeg * kPi / 180.0;
  const double e[3] = {std::cos(a), std::sin(a), 0.0};
  SetBeamAxes(beam, e);
  SetBeamModeRows(beam);
  SetBeamStiffness(beam, kE, s, false, sw);
  // Numbering the freedoms 0 to 11 in order makes the assembled matrix the element matrix itself,
  // six freedoms per node.
  for (int i = 0; i < 12; ++i) beam.eq[i] = i;
  Full12 k;
  AssembleBeamStiffness(beam, k.rows.data(), 12);

  const double L = 500.0, G = kE / 2.44;
  // E does not appear because it cancels: EJ0 and GA0 are both still to be multiplied by E, so GA0
  // already contains the ratio G/E. GJP does not, which is why torsion is divided by 2.44
  // separately.
  const double phi1 = bc.shear ? 12.0 * s.EJ0 / (s.GA0 * L * L) : 0.0;
  const double phi2 = bc.shear ? 12.0 * s.EJ1 / (s.GA1 * L * L) : 0.0;
  if (bc.shear) {
    // Guards the test itself: with a negligible phi, a stiffness that ignored shear could still
    // match the reference.
    EXPECT_GT(phi1, 0.01);
  }
  // Local axes: x along the beam, y horizontal, z = x cross y vertical
  // (downwards); plane x-z bends with EJ0, plane x-y with EJ1.
  const double R[3][3] = {{e[0], e[1], 0.0}, {e[1], -e[0], 0.0}, {0.0, 0.0, -1.0}};
  // The shear factors go in the opposite order to the inertias: EJ0 is passed first and its phi1
  // last. The column test keeps the same pairing with EJ1 first and phi2 last.
  const frame_pattern::Matrix12 ref = frame_pattern::Rotate(
      frame_pattern::LocalFrameStiffness(kE, G, s.EA, s.EJ0, s.EJ1, s.GJP, L, phi2, phi1), R);
  ExpectMatches(k, ref);
}

// At 30 degrees the cosine and sine are both nonzero and unequal (0.866 and 0.5), so exchanged
// axes or a wrong sign show up, which a beam along X could hide.
INSTANTIATE_TEST_SUITE_P(Beams, BeamClosedForm,
                         ::testing::Values(BeamCase{"AlongXTimoshenko", 0.0, true},
                                           BeamCase{"AlongXEulerBernoulli", 0.0, false},
                                           BeamCase{"TurnedThirtyDegreesTimoshenko", 30.0, true},
                                           BeamCase{"TurnedThirtyDegreesEulerBernoulli", 30.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

ColumnElement PlainColumn(double angleDeg, double H) {
  ColumnElement c;
  std::memset(&c, 0, sizeof c);
  const double a = angleDeg * kPi / 180.0;
  c.planDirection[0] = std::cos(a);
  c.planDirection[1] = std::sin(a);
  // Equal lengths mean no rigid end parts in either bending plane; offsets and panel ratios stay
  // zero from the memset. Tests that need them change the returned column before calling the
  // setters.
  c.H = c.L = c.L1 = c.L2 = H;
  for (int i = 0; i < 12; ++i) c.eq[i] = i;
  return c;
}

TEST(ColumnStiffness, PlainColumnAssemblesTheFrameElement) {
  const SectionTypeRecord s = Section30x50();
  ModellingSwitches sw;
  ColumnElement c = PlainColumn(20.0, 300.0);
  SetColumnModeRows(c);
  SetColumnStiffness(c, kE, s, sw);
  Full12 k;
  AssembleColumnStiffness(c, k.rows.data(), 12);
  const double L = 300.0;
  const double phi1 = 12.0 * s.EJ0 / (s.GA0 * L * L), phi2 = 12.0 * s.EJ1 / (s.GA1 * L * L);
  const double ca = c.planDirection[0], sa = c.planDirection[1];
  // Local axes: x up, y along the section axis a, z along a-perpendicular.
  const double R[3][3] = {{0.0, 0.0, 1.0}, {ca, sa, 0.0}, {-sa, ca, 0.0}};
  const frame_pattern::Matrix12 ref = frame_pattern::Rotate(
      frame_pattern::LocalFrameStiffness(kE, kE / 2.44, s.EA, s.EJ1, s.EJ0, s.GJP, L, phi1, phi2),
      R);
  ExpectMatches(k, ref);
}

double RowTimes(const double row[12], const double d[12]) {
  double s = 0.0;
  for (int i = 0; i < 12; ++i) s += row[i] * d[i];
  return s;
}

// d = rigid motion: translation c and rotation w about the origin of nodes at
// p1 and p2.
void RigidMotion(const double p1[3], const double p2[3], double d[12]) {
  const double c[3] = {0.3, -0.7, 1.1}, w[3] = {0.013, -0.021, 0.017};
  const double* p[2] = {p1, p2};
  for (int n = 0; n < 2; ++n) {
    // Displacement is c + w x p, linear in w, so a correct mode row gives zero up to rounding. For
    // the column's lower node (40, 60, 0) the first component is 0.3 - 0.017 * 60 = -0.72.
    d[6 * n + 0] = c[0] + w[1] * p[n][2] - w[2] * p[n][1];
    d[6 * n + 1] = c[1] + w[2] * p[n][0] - w[0] * p[n][2];
    d[6 * n + 2] = c[2] + w[0] * p[n][1] - w[1] * p[n][0];
    for (int k = 0; k < 3; ++k) d[6 * n + 3 + k] = w[k];
  }
}

TEST(ElementModes, RigidMotionDeformsNeitherBeamsWithArmsNorColumnsWithOffsets) {
  BeamElement beam;
  std::memset(&beam, 0, sizeof beam);
  const double p1[3] = {100.0, 50.0, 300.0}, p2[3] = {500.0, 350.0, 340.0};
  const double off1[3] = {12.0, -5.0, -25.0}, off2[3] = {-15.0, 4.0, -25.0};
  double e[3], len = 0.0;
  for (int k = 0; k < 3; ++k) {
    beam.off1[k] = off1[k];
    beam.off2[k] = off2[k];
    // The axis joins the arm ends, not the nodes: along X it is (500 - 15) - (100 + 12) = 373. The
    // motion below is still applied at the nodes, so the mode rows must carry it through the arms.
    e[k] = (p2[k] + off2[k]) - (p1[k] + off1[k]);
    len += e[k] * e[k];
  }
  len = std::sqrt(len);
  for (double& v : e) v /= len;
  beam.L = len;  // the arms reach the ends of the deformable part
  SetBeamAxes(beam, e);
  SetBeamModeRows(beam);
  double d[12];
  RigidMotion(p1, p2, d);
  for (int m = 0; m < 6; ++m) EXPECT_NEAR(RowTimes(beam.B[m], d), 0.0, 1e-12) << m;

  ColumnElement c = PlainColumn(35.0, 320.0);
  c.offX = 7;
  c.offY = -4;
  c.rBot1 = 30.0;
  c.rTop1 = 25.0;
  // Each bending plane has its own clear length: 320 - 30 - 25 = 265 here and 320 - 10 - 20 = 290
  // in the other, with L their mean, 277.5. The nodes below stay the full 320 apart, matching H.
  c.L1 = 320.0 - 55.0;
  c.rBot2 = 10.0;
  c.rTop2 = 20.0;
  c.L2 = 320.0 - 30.0;
  c.L = (c.L1 + c.L2) / 2.0;
  SetColumnModeRows(c);
  const double q1[3] = {40.0, 60.0, 0.0}, q2[3] = {40.0, 60.0, 320.0};
  RigidMotion(q1, q2, d);
  for (int m = 0; m < 6; ++m) EXPECT_NEAR(RowTimes(c.B[m], d), 0.0, 1e-12) << m;
}

TEST(ElementStiffness, SwitchesAndRigidBeams) {
  const SectionTypeRecord s = Section30x50();
  ModellingSwitches sw;
  sw.torsionalDeformation = false;
  BeamElement beam;
  std::memset(&beam, 0, sizeof beam);
  beam.L = 1.0;
  SetBeamStiffness(beam, kE, s, true, sw);
  // With L = 1 the plain torsional stiffness is kE * GJP / 2.44. The true argument and the
  // switched-off torsion together scale it by 10 * 0.001, while the axial stiffness stays as it
  // was.
  EXPECT_DOUBLE_EQ(beam.k[ModeTorsion], 10.0 * kE * s.GJP / 2.44 * 0.001);
  EXPECT_DOUBLE_EQ(beam.k[ModeAxial], kE * s.EA);
  EXPECT_EQ(beam.k[8], 0.0);

  // Fresh switches, so that the torsion setting above does not carry over.
  sw = ModellingSwitches();
  sw.axialDeformation = false;
  ColumnElement c = PlainColumn(0.0, 300.0);
  SetColumnStiffness(c, kE, s, sw);
  // Switching axial deformation off makes the column nearly rigid instead of soft: the length
  // multiplies EA rather than dividing it, which at 300 is about 9e8 times the usual EA / L.
  EXPECT_DOUBLE_EQ(c.k[ModeAxial], 9999.0 * kE * s.EA * 300.0);
}

struct PanelCase {
  const char* name;
  bool shear;
  double p1;
};

class ColumnPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(ColumnPanel, AntisymmetricAndBubbleStiffness) {
  const PanelCase& pc = GetParam();
  const SectionTypeRecord s = Section30x50();
  ModellingSwitches sw;
  sw.shearDeformation = pc.shear;
  ColumnElement c = PlainColumn(0.0, 300.0);
  c.panelRatio[0] = pc.p1;
  SetColumnStiffness(c, kE, s, sw);
  const double L1 = 300.0, EI = kE * s.EJ0;
  const double phi1 = pc.shear ? 12.0 * s.EJ0 / (s.GA0 * L1 * L1) : 0.0;
  // The panel ratio adds to phi, but counts only while shear deformation is on. A ratio of 0.4
  // raises the antisymmetric divisor to 1.4 + phi1 and the bubble divisor to 3 + 5 phi1.
  const double p = pc.shear ? pc.p1 : 0.0;
  EXPECT_NEAR(c.k[ModeAntisymmetric1], 12.0 * EI / (L1 * (1.0 + phi1 + p)), 1e-6);
  EXPECT_NEAR(c.k[ModeBubble1], 204.8 * EI / (L1 * L1 * L1) / (1.0 + 5.0 * (phi1 + p)), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnPanel,
                         ::testing::Values(PanelCase{"ShearOnNoPanel", true, 0.0},
                                           PanelCase{"ShearOnWithPanel", true, 0.4},
                                           PanelCase{"ShearOffPanelIgnored", false, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shear deformability on with a section that has no shear area: the bubble
// keeps the stiffness of a beam without shear deformation, never infinite.
TEST(ColumnStiffness, BubbleIsFiniteWithoutShearArea) {
  SectionTypeRecord s = Section30x50();
  // A zero shear area would make phi a division by zero; the expected value is the bubble formula
  // with phi taken as 0.
  s.GA0 = s.GA1 = 0.0;
  ColumnElement c = PlainColumn(0.0, 300.0);
  SetColumnStiffness(c, kE, s, ModellingSwitches());
  EXPECT_TRUE(std::isfinite(c.k[ModeBubble1]));
  EXPECT_DOUBLE_EQ(c.k[ModeBubble1], 204.8 * kE * s.EJ0 / (300.0 * 300.0 * 300.0));
}

TEST(BeamSupportStiffness, FixedEndsAndSlabEdgeBeams) {
  const SectionTypeRecord s = Section30x50();
  BeamElement beam;
  std::memset(&beam, 0, sizeof beam);
  beam.section = 1;
  beam.L = 500.0;
  const double e[3] = {1.0, 0.0, 0.0};
  SetBeamAxes(beam, e);
  SetBeamModeRows(beam);
  SetBeamStiffness(beam, kE, s, false, ModellingSwitches());
  for (int i = 0; i < 12; ++i) beam.eq[i] = 100 + i;  // all restrained
  // The equation count passed is 0, so numbers from 100 up lie beyond it and count as restrained.
  // The single dummy row only provides a valid pointer.
  std::vector<SkylineRow> none(1, SkylineRow{nullptr, 0});
  ComputeBeamSupportStiffness(beam, none.data(), 0);
  EXPECT_NEAR(beam.kSupport, beam.k[ModeBubble1], 1e-6 * beam.k[ModeBubble1]);
  // A torque at midspan is resisted by two halves, each twice as stiff as the whole beam, hence 2
  // * 2 = 4 times the torsional mode stiffness.
  EXPECT_NEAR(beam.kTorsSupport, 4.0 * beam.k[ModeTorsion], 1e-3 * beam.k[ModeTorsion]);
  // The same beam is reused on purpose: its results are nonzero from the first call, so the zeros
  // below show that a beam without a section has them cleared.
  beam.section = 0;
  ComputeBeamSupportStiffness(beam, none.data(), 0);
  EXPECT_EQ(beam.kSupport, 0.0);
  EXPECT_EQ(beam.kTorsSupport, 0.0);
}

TEST(ElementStiffness, ZeroLengthElementIsALink) {
  BeamElement beam;
  std::memset(&beam, 0, sizeof beam);
  // L stays 0, and this one value serves all translations; rotations get 100 times as much, 5 *
  // 100 = 500.
  beam.k[ModeAxial] = 5.0;
  for (int i = 0; i < 12; ++i) beam.eq[i] = i;
  // Equation 20 is outside the 12 assembled, so its row and column are dropped, yet k(0, 0) keeps
  // its 5 as a spring to a fixed point.
  beam.eq[6] = 20;  // ux of node 2 restrained
  Full12 k;
  AssembleBeamStiffness(beam, k.rows.data(), 12);
  EXPECT_EQ(k(0, 0), 5.0);
  EXPECT_EQ(k(1, 1), 5.0);
  EXPECT_EQ(k(7, 7), 5.0);
  EXPECT_EQ(k(7, 1), -5.0);
  EXPECT_EQ(k(3, 3), 500.0);
  EXPECT_EQ(k(9, 3), -500.0);
  EXPECT_EQ(k(6, 0), 0.0);
}

TEST(BeamAxisOffset, FlangedSectionsUseTheirCentroidInMillimetres) {
  SectionTypeRecord s = Section30x50();
  EXPECT_EQ(BeamSectionAxisOffsetMm(s), -250.0);
  // The half depth is an integer division: 501 / 2 gives 250, not 250.5.
  s.h = 501;
  EXPECT_EQ(BeamSectionAxisOffsetMm(s), -250.0);
  s.h = 500;
  s.forma = SectionTUpright;
  s.centroid = 17.5;  // cm below the flange side
  EXPECT_DOUBLE_EQ(BeamSectionAxisOffsetMm(s), -175.0);
  s.forma = SectionTInverted;
  // Offsets run downwards from the top face as negative values. With the flange at the bottom the
  // centroid is 500 - 175 = 325 mm below the top, so h has to be back at 500.
  EXPECT_DOUBLE_EQ(BeamSectionAxisOffsetMm(s), -325.0);
}

}  // namespace
