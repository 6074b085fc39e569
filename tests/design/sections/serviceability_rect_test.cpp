// Serviceability checks of rectangular sections: cracked-section stress,
// cracking moment, crack widths, decompression, admissible diameter and the
// bars that close a crack.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/sections/slf_rect.h"
#include "platform/numbers.h"
#include "tests/design/sections/section_fixtures.h"
#include "platform/numbers.h"

namespace {

using sections_test::Level;

using sections_test::kRare;

// ---- cracked section ----

struct CrackedCase {
  std::string name;
  double As, AsTop;
  int b, h, c;
  double M;
  double expected;
};

// The classical cracked section (n = 15): b x^2 / 2 = n As (d - x) - n As' (x - c),
// I = b x^3 / 3 + n As (d - x)^2 + n As' (x - c)^2, sigma = n M (d - x) / I.
double Classical(double As, double Ap, int b, int h, int c, double M) {
  const double n = 15, d = h - c;
  const double qa = b / 2.0, qb = n * (As + Ap), qc = -n * (As * d + Ap * c);
  const double x = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  const double I = b * x * x * x / 3 + n * As * (d - x) * (d - x) + n * Ap * (x - c) * (x - c);
  return n * M * (d - x) / I;
}

class Cracked : public ::testing::TestWithParam<CrackedCase> {};

TEST_P(Cracked, SteelStress) {
  const CrackedCase& k = GetParam();
  EXPECT_NEAR(CrackedSectionSteelStress(k.As, k.AsTop, 0, k.b, k.h, k.c, k.M, 15), k.expected, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cracked,
    ::testing::Values(
        // b 300, h 500, cover 40, 942 mm2, M 1e7 kg mm: x = 166.33 mm,
        // I = 1.6787e9 mm4 (x n), sigma = 15 x 293.67 x 1e7 / I = 26.24.
        CrackedCase{"ReferenceBeam", 942, 0, 300, 500, 40, 1e7, 26.24},
        CrackedCase{"ReferenceBeamClassical", 942, 0, 300, 500, 40, 1e7, Classical(942, 0, 300, 500, 40, 1e7)},
        CrackedCase{"DoublyReinforced", 1884, 628, 300, 600, 45, 2.5e7, Classical(1884, 628, 300, 600, 45, 2.5e7)},
        CrackedCase{"NoBars", 0, 0, 300, 500, 40, 1e7, 0.0}, CrackedCase{"NoWidth", 942, 0, 0, 500, 40, 1e7, 0.0}),
    [](const ::testing::TestParamInfo<CrackedCase>& info) { return info.param.name; });

// ---- beams ----

CPrgSlfRet Materials() {
  CPrgSlfRet r;
  CPrgSlfRet::SetMaterials(r, Level(), kRare, 15);
  return r;
}

BeamZoneRecord CrackBeam(double bottom, int countBottom, double top, int countTop, int mFace1, int mFace0, double s1 = 0,
                    double s0 = 0) {
  BeamZoneRecord z = sections_test::Beam(300, 500, 40, bottom, top);
  z.barCount[0] = countBottom;
  z.barCount[1] = countTop;
  z.slot[kRare].designMoment[0] = mFace1;
  z.slot[kRare].designMoment[1] = mFace0;
  z.slot[kRare].steelStress[0] = s1;
  z.slot[kRare].steelStress[1] = s0;
  z.barPerimeter = static_cast<int32_t>(kPi * 20 * (countBottom + countTop));
  return z;
}

TEST(SlfMaterials, ConstantsOfImprovedBondAndSmoothBars) {
  CPrgSlfRet r = Materials();
  EXPECT_DOUBLE_EQ(r.fct, 0.18 / 1.2);
  EXPECT_DOUBLE_EQ(r.fcr, 0.18 / 1.2 / 0.7);
  EXPECT_DOUBLE_EQ(r.k2k3, 0.05);
  EXPECT_DOUBLE_EQ(r.beta1beta2, 0.5);
  LevelDesignRecord smooth = Level();
  smooth.highYieldSteel = 0;
  CPrgSlfRet::SetMaterials(r, smooth, kRare, 15);
  EXPECT_DOUBLE_EQ(r.k2k3, 0.1);
  EXPECT_DOUBLE_EQ(r.beta1beta2, 0.25);
}

TEST(SlfCrackingMoment, PlainSectionClosedForm) {
  // Without bars the neutral axis is at x = sqrt(a) H / (1 + sqrt(a)) and
  // the two stress triangles give Mcr = B fcr H^2 / (3 (1 + sqrt(a))).
  CPrgSlfRet r = Materials();
  CPrgSlfRet::LoadBeamZone(r, CrackBeam(0, 0, 0, 0, 0, 0), kRare);
  double sigmaSr;
  const double Mcr = CPrgSlfRet::CrackingMoment(r, 0, 0, &sigmaSr);
  EXPECT_NEAR(Mcr, 300 * r.fcr * 500.0 * 500 / (3 * (1 + std::sqrt(0.5))), 1e-3);
}

TEST(SlfBeam, MomentBelowTheCrackingMomentGivesNoCrack) {
  CPrgSlfRet r = Materials();
  CPrgSlfRet::BeamCrackWidths(r, CrackBeam(942, 3, 402, 2, 0, 1000000, 0, 5.0), kRare);
  EXPECT_EQ(r.result[0][0], 0);
  EXPECT_EQ(r.result[0][1], 0);
}

// Hand calculation of a bending crack width of the bottom face: phi the
// equivalent diameter, s = min(14 phi, (b - 2c) / (count - 1)),
// rho = max(As / (b (7.5 phi + c)), 0.001), srm = 2 (c - phi/2 + 0.1 s) +
// phi k2k3 / rho, w = 17 srm sigma / Es max(1 - 0.5 sr^2 / s^2, 0.4).
double HandWidth(const CPrgSlfRet& r, double As, int count, double sigma, double sigmaSr) {
  const int phi = static_cast<int>(std::sqrt(4 * As / (count * kPi)));
  const int s = count < 2 ? 300 : std::min(14 * phi, static_cast<int>((300 - 80) / (count - 1)));
  const double rho = std::max(As / (300 * (7.5 * phi + 40)), 0.001);
  const double srm = 2 * (40 - phi / 2 + 0.1 * s) + phi * 0.05 / rho;
  const double zeta = std::max(1 - 0.5 * sigmaSr * sigmaSr / (sigma * sigma), 0.4);
  return 17 * srm * sigma / r.Es * zeta;
}

TEST(SlfBeam, CrackWidthOfTheBottomFaceByHand) {
  CPrgSlfRet r = Materials();
  CPrgSlfRet::BeamCrackWidths(r, CrackBeam(942, 3, 0, 0, 0, 10000000, 0, 26.24), kRare);
  double sigmaSr;
  CPrgSlfRet::CrackingMoment(r, 0, 1, &sigmaSr);
  // Face (0,1) is the zone's face 0 (bottom).
  EXPECT_NEAR(r.result[0][1], HandWidth(r, 942, 3, 26.24, sigmaSr), 1e-9);
  EXPECT_EQ(r.result[0][0], 0);
}

TEST(SlfBeam, TinyBarAreaTakesTheFloorOfTheRatio) {
  CPrgSlfRet r = Materials();
  CPrgSlfRet::BeamCrackWidths(r, CrackBeam(20, 1, 0, 0, 0, 10000000, 0, 30.0), kRare);
  double sigmaSr;
  CPrgSlfRet::CrackingMoment(r, 0, 1, &sigmaSr);
  // 20 mm2 in one bar: phi 5, rho 20 / (300 x 77.5) = 0.00086 -> 0.001.
  EXPECT_NEAR(r.result[0][1], HandWidth(r, 20, 1, 30.0, sigmaSr), 1e-9);
  // The diameter estimate keeps the raw ratio.
  const int phi = 5;
  const double rho = 20 / ((7.5 * phi + 40) * 300);
  const double em = std::max(30.0 / r.Es * (1 - 0.5 * sigmaSr * sigmaSr / 900), 0.4 * 30.0 / r.Es);
  const double raw = rho * (2.0 / (17 * em) - 2 * (40 - phi / 2 + 0.1 * 300)) / 0.05;
  EXPECT_EQ(CPrgSlfRet::MaxBarDiameterForCrackWidth(r, 0, 1, 2.0), std::max(8, static_cast<int>(raw)));
}

TEST(SlfBeam, SameSignEntriesGoToOneFaceWhichKeepsTheLarger) {
  CPrgSlfRet both = Materials(), one = Materials();
  // Entry 0 negative tensions face 1, as entry 1 positive does.
  CPrgSlfRet::BeamCrackWidths(both, CrackBeam(942, 3, 942, 3, -9000000, 12000000, 20.0, 25.0), kRare);
  CPrgSlfRet::BeamCrackWidths(one, CrackBeam(942, 3, 942, 3, 0, 12000000, 0, 25.0), kRare);
  EXPECT_EQ(both.result[0][0], 0);
  EXPECT_GT(both.result[0][1], 0);
  EXPECT_DOUBLE_EQ(both.result[0][1], std::max(one.result[0][1], CPrgSlfRet::BendingCrackWidth(both, 0, 1, 9000000)));
}

TEST(SlfBeam, FaceWithoutBarsInTensionDoesNotSatisfy) {
  CPrgSlfRet r = Materials();
  CPrgSlfRet::BeamCrackWidths(r, CrackBeam(0, 0, 942, 3, 0, 10000000, 0, 0), kRare);
  EXPECT_GT(r.result[0][1], 1000.0);
  EXPECT_TRUE(std::isfinite(r.result[0][1]));
}

TEST(SlfBeam, AdmissibleDiameterIsNeverBelowEight) {
  CPrgSlfRet r = Materials();
  CPrgSlfRet::BeamCrackWidths(r, CrackBeam(942, 3, 0, 0, 0, 30000000, 0, 35.0), kRare);
  EXPECT_EQ(CPrgSlfRet::MaxBarDiameterForCrackWidth(r, 0, 1, 0.1), 8);
  EXPECT_GE(CPrgSlfRet::MaxBarDiameterForCrackWidth(r, 0, 1, 20), 8);
  // No steel stress: no strain, any diameter; finite.
  CPrgSlfRet none = Materials();
  CPrgSlfRet::BeamCrackWidths(none, CrackBeam(942, 3, 0, 0, 0, 30000000, 0, 0), kRare);
  EXPECT_GE(CPrgSlfRet::MaxBarDiameterForCrackWidth(none, 0, 1, 2), 8);
}

TEST(SlfBeam, SizingAddsAtLeastOneBarAndAtMostFifty) {
  const BeamZoneRecord zone = CrackBeam(942, 3, 0, 0, 0, 30000000, 0, 35.0);
  CPrgSlfRet r = Materials();
  CPrgSlfRet::BeamCrackWidths(r, zone, kRare);
  bool ok = false;
  EXPECT_EQ(CPrgSlfRet::SizeBarsForCrackWidth(r, 0, 1, 1000, 16, true, &ok), 942 + BarArea(16));
  EXPECT_TRUE(ok);
  CPrgSlfRet s = Materials();
  CPrgSlfRet::BeamCrackWidths(s, zone, kRare);
  EXPECT_EQ(CPrgSlfRet::SizeBarsForCrackWidth(s, 0, 1, 0, 16, true, &ok), 942 + 50 * BarArea(16));
  EXPECT_FALSE(ok);
  // A zero diameter adds nothing and fails.
  CPrgSlfRet t = Materials();
  CPrgSlfRet::BeamCrackWidths(t, zone, kRare);
  EXPECT_EQ(CPrgSlfRet::SizeBarsForCrackWidth(t, 0, 1, 2, 0, true, &ok), 942);
  EXPECT_FALSE(ok);
}

TEST(SlfBeam, SizingReachesALimitThatBarsCanMeet) {
  CPrgSlfRet r = Materials();
  CPrgSlfRet::BeamCrackWidths(r, CrackBeam(942, 3, 0, 0, 0, 30000000, 0, 35.0), kRare);
  ASSERT_GT(r.result[0][1], 2.0);
  bool ok = false;
  const int area = CPrgSlfRet::SizeBarsForCrackWidth(r, 0, 1, 2.0, 16, true, &ok);
  EXPECT_TRUE(ok);
  EXPECT_GT(area, 942);
  EXPECT_LE(area, 942 + 50 * BarArea(16));
}

// ---- raft strips ----

TEST(SlfRaft, OneBarPerMetreTakesASpacingOfOneMetre) {
  RaftStripRecord strip;
  strip.thickness = 600;
  strip.cover = 50;
  strip.barCount[0] = 1;
  strip.barArea[0] = 314;
  strip.barCount[1] = 5;
  strip.barArea[1] = 5 * 314;
  CPrgSlfRet r = Materials();
  CPrgSlfRet::LoadRaftStrip(r, strip, kRare);
  EXPECT_EQ(r.spacing[0][1], 1000);  // face (0,1) is the strip's face 0
  EXPECT_EQ(r.spacing[0][0], std::min(14 * 20, 1000 / 5));
  EXPECT_EQ(r.B[0], 1000);
}

// ---- columns ----

ColumnZoneRecord ColumnZone(int N, int M) {
  ColumnZoneRecord z = sections_test::Column(500, 300, 40, 942, 402, 20);
  for (ColumnBarFace& f : z.face) f.count = 3;
  z.barPerimeter = static_cast<int32_t>(kPi * 20 * 12);
  for (int s = 0; s < 4; ++s) {
    z.slot[kRare].axialForce[s] = N;
    z.slot[kRare].steelStress[s] = 20.0;
  }
  z.slot[kRare].primaryMoment[0] = M;
  return z;
}

TEST(SlfColumn, LoadInsideTheKernDoesNotCrack) {
  CPrgSlfRet r = Materials();
  // H / 6 = 83.3 mm: M / N = 80 mm.
  CPrgSlfRet::ColumnCrackWidths(r, ColumnZone(500000, 40000000), kRare);
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 2; ++f) EXPECT_EQ(r.result[d][f], 0);
}

TEST(SlfColumn, TensionWithSmallEccentricityUsesTheTensionFormula) {
  // w = (|N| / Atot - fct / 2 / (Atot / A)) (20 / Es) A fct / (fbd sum u),
  // Atot = faces (0,0), (0,1) and the side bars of direction 0.
  CPrgSlfRet r = Materials();
  const int N = -60000, M = 6000000;  // e = 100 mm <= H / 2
  CPrgSlfRet::ColumnCrackWidths(r, ColumnZone(N, M), kRare);
  const double A = 300 * 500, Atot = 942 + 942 + 2 * 402;
  const double w = (60000 / Atot - r.fct * 0.5 / (Atot / A)) * (20 / r.Es) * A * r.fct / (r.fbd * r.barPerimeter);
  EXPECT_NEAR(r.result[0][0], w, 1e-9);
}

TEST(SlfColumn, TensionWithoutBarsDoesNotSatisfy) {
  ColumnZoneRecord zone = ColumnZone(-60000, 6000000);
  for (ColumnBarFace& f : zone.face) f = ColumnBarFace();
  zone.barPerimeter = 0;
  CPrgSlfRet r = Materials();
  CPrgSlfRet::ColumnCrackWidths(r, zone, kRare);
  EXPECT_GT(r.result[0][0], 1000.0);
  EXPECT_TRUE(std::isfinite(r.result[0][0]));
}

TEST(SlfColumn, DecompressionRatios) {
  CPrgSlfRet r = Materials();
  CPrgSlfRet::ColumnDecompression(r, ColumnZone(100000, 8000000), kRare);
  EXPECT_EQ(r.result[0][1], 2.0);  // zero moment
  EXPECT_EQ(r.result[1][0], 2.0);
  // Closed form of face (0,0): s0 = N / (B H / 2 + (n / H)((Aw/2 + As) c + (H - c')(Aw/2 + As'))).
  const double B = 300, H = 500, c = 40, As = 942, Asp = 942;
  const double Aw0 = 2 * 402;  // side bars of direction 0: faces 2 and 3
  const double s0 = 100000 / (B * H * 0.5 + (15 / H) * ((Aw0 * 0.5 + As) * c + (H - c) * (Aw0 * 0.5 + Asp)));
  const double s = 15 * s0 * c / H, sp = 15 * s0 * (H - c) / H;
  const double Md = s0 * B * H * (H / 3 - c / 2) + (H - 2 * c) * ((Aw0 / 3 + Asp) * sp + Aw0 * s / 6);
  EXPECT_NEAR(r.result[0][0], Md / 8000000, 1e-12);
  CPrgSlfRet t = Materials();
  CPrgSlfRet::ColumnDecompression(t, ColumnZone(-1000, 8000000), kRare);
  EXPECT_EQ(t.result[0][0], 0);
  CPrgSlfRet z = Materials();
  CPrgSlfRet::ColumnDecompression(z, ColumnZone(0, 8000000), kRare);
  EXPECT_EQ(z.result[0][0], 0);
}

}  // namespace
