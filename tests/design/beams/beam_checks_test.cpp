// The section checks of a beam line against hand calculations: the cracked
// section, the shear capacities, the strength comparison, the crack limit 0
// and a zone without stirrups; the capacity-design shear of the re-check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "model/messages.h"
#include "design/base/bar_functions.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/beams/bar_runs.h"
#include "tests/design/beams/two_span_line.h"

namespace {

// ---- the cracked section ----
// b 300, h 500, n 15; 942 mm2 at 40 from the bottom, 402 at 40 from the top.
// A = 15 (942 + 402) = 20160; S = 15 (942 x 460 + 402 x 40) = 6,741,000;
// J = 15 (942 x 460^2 + 402 x 40^2) = 2,999,556,000.
// x = -A/b + sqrt((A/b)^2 + 2 S / b) = -67.2 + sqrt(4515.84 + 44940) = 155.19;
// I = J - x^2 A - 2/3 b x^3 = 1.76658e9; sigma_c = 1e7 x 155.19 / I = 0.8785;
// sigma_s = 15 x 1e7 x (500 - 155.19 - 40) / I = 25.88.
TEST(CrackedBeamSection, TopAndBottomBarsAgainstHandCalculation) {
  const CrackedSectionStresses s = CrackedBeamStresses(20160, 6741000, 2999556000.0, 300, 500, 40, 1e7, 15, true);
  EXPECT_NEAR(s.x, 155.19, 0.005);
  EXPECT_NEAR(s.concrete, 0.8785, 0.00005);
  EXPECT_NEAR(s.steel, 25.88, 0.005);
}

// Without the top bars: A = 14130, S = 6,499,800, J = 2,989,908,000:
// x = -47.1 + sqrt(2218.41 + 43332) = 166.33; sigma_c 0.9908, sigma_s 26.24.
TEST(CrackedBeamSection, BottomBarsAlone) {
  const CrackedSectionStresses s = CrackedBeamStresses(14130, 6499800, 2989908000.0, 300, 500, 40, 1e7, 15, true);
  EXPECT_NEAR(s.x, 166.33, 0.005);
  EXPECT_NEAR(s.concrete, 0.9908, 0.00005);
  EXPECT_NEAR(s.steel, 26.24, 0.005);
}

// Hogging mirrors sagging: the same bars upside down give the same figures.
TEST(CrackedBeamSection, HoggingMeasuresFromTheBottomEdge) {
  // 942 at 40 from the top, 402 at 40 from the bottom: S = 15 (942 x 40 + 402 x 460).
  const double A = 20160, S = 15.0 * (942 * 40 + 402 * 460), J = 15.0 * (942 * 1600 + 402 * 211600.0);
  const CrackedSectionStresses s = CrackedBeamStresses(A, S, J, 300, 500, 40, 1e7, 15, false);
  EXPECT_NEAR(s.x, 155.19, 0.005);
  EXPECT_NEAR(s.concrete, 0.8785, 0.00005);
  EXPECT_NEAR(s.steel, 25.88, 0.005);
}

// What the torsion deduction may leave of a zone's sums when it takes nearly
// all the bars: 150 of homogenised steel whose first moment (114,330) puts it
// 762 mm down a 500 mm section. Hogging measures from the bottom edge:
// S1 = 150 x 500 - 114,330 = -39,330, and the neutral axis stood under the
// root of 0.25 - 262.2. The steel is held within the depth: at the compressed
// edge (S1 = 0, J1 = 0) it gives the section no inertia, and no stress.
TEST(CrackedBeamSection, SumsPuttingTheSteelOutsideTheSectionAreHeldWithinIt) {
  const CrackedSectionStresses hog = CrackedBeamStresses(150, 114330, 5.3676e7, 300, 500, 28, 2147483647, 15, false);
  EXPECT_EQ(hog.x, 0);
  EXPECT_EQ(hog.inertia, 0);
  EXPECT_EQ(hog.concrete, 0);
  EXPECT_EQ(hog.steel, 0);
  // Sagging, the steel 80,000 / 150 = 533 mm down the 500 mm section (its
  // second moment 150 x 533.3^2 = 4.267e7): held to one layer at the bottom
  // edge, d = 500. By the single layer's equilibrium b x^2 / 2 = A (d - x):
  // 150 x^2 + 150 x - 75,000 = 0, x = (-1 + sqrt(1 + 2000)) / 2 = 21.866;
  // I = b x^3 / 3 + A (d - x)^2 = 100 x 10,454.8 + 150 x 478.134^2 = 3.5337e7;
  // sigma_c = 1e7 x 21.866 / 3.5337e7 = 6.188.
  const CrackedSectionStresses sag = CrackedBeamStresses(150, 80000, 4.267e7, 300, 500, 40, 1e7, 15, true);
  EXPECT_NEAR(sag.x, 21.866, 0.001);
  EXPECT_NEAR(sag.inertia, 3.5337e7, 0.0001e7);
  EXPECT_NEAR(sag.concrete, 6.188, 0.001);
}

// ---- shear ----
// b_w 300, d 452 (z 406.8), two legs of diameter 8 (50 mm2 each) at 150:
// A_sw/s = 100 / 150; f_yw 39.1304, fcd 1.40678.
// 2008: V_Rsd = 0.6667 x 39.1304 x 406.8 = 10,612; V_Rcd = 0.225 x 1.40678 x
// 300 x 452 = 42,921; V_R = min = 10,612. With the strut angles the best is
// theta 23: min(10,612 x 2.3559, 42,921 x 0.7193) = min(25,001, 30,873).
// 1996 limit states (ft 0.11269, fc 1.31746): V_cd = 0.6 x 0.11269 x 300 x 452
// = 9168; V_R = min(0.3 x 1.31746 x 300 x 452 = 53,594, 9168 + 10,612) = 19,780.
TEST(BeamShear, CapacitiesAgainstHandCalculation) {
  const double asw = 100.0 / 150.0;
  const BeamShearCapacity v = BeamShearStrength(DesignCode2008, 300, 452, asw, 39.1304, 1.40678, 0, 0, false);
  EXPECT_NEAR(v.steel, 10612, 1);
  EXPECT_NEAR(v.concrete, 42921, 1);
  EXPECT_EQ(v.capacity, 10612);
  EXPECT_EQ(BeamShearStrength(DesignCode2008, 300, 452, asw, 39.1304, 1.40678, 0, 0, true).capacity, 25001);
  EXPECT_EQ(BeamShearStrength(DesignCodeLimitStates96, 300, 452, asw, 39.1304, 1.31746, 0.11269, 0, false).capacity,
            19780);
}

TEST(BeamShear, WithoutStirrupsTheConcreteAloneCarries) {
  // 2008: the concrete's own capacity (given), never above V_Rcd.
  EXPECT_EQ(BeamShearStrength(DesignCode2008, 300, 452, 0, 39.1304, 1.40678, 0, 5000.4, true).capacity, 5000);
  // 1996: V_cd alone, 0.6 x 0.11269 x 300 x 452 = 9168.4.
  EXPECT_EQ(BeamShearStrength(DesignCodeLimitStates96, 300, 452, 0, 39.1304, 1.31746, 0.11269, 0, false).capacity,
            9168);
}

TEST(BeamBendingStrength, ComparedInHundredThousands) {
  // 2,350,000 / 100000 = 23 (integer) against 2,340,000 x 0.00001 = 23.4.
  EXPECT_FALSE(BendingStrengthFails(2350000, 2340000));
  EXPECT_TRUE(BendingStrengthFails(2400000, 2340000));  // 24 > 23.4
}

// ---- on a beam line ----

class BeamChecks : public TwoSpanLineTest {
 protected:
  void SetUp() override {
    TwoSpanLineTest::SetUp();
    if (HasFatalFailure()) return;
    for (int c = 0; c < kCheckSummaryColumns; ++c)
      for (int i = 0; i < kLimitStateCount; ++i) {
        CheckSummaryTable.failures[c][i] = 0;
        CheckSummaryTable.minRatio[c][i] = kCheckSummaryNoRatio;
      }
    for (int i = 0; i < kLimitStateCount; ++i) LimitStateTable[i].checkFlags = LimitStateTable[i].crackCheck = 0;
    MessageList.ClearAll();
    ProjectPhase = PhaseBeams;
  }
  // Zone z with the bars of the cracked-section case: 942 bottom, 402 top, at 40.
  void Bars(int z) {
    BeamZoneRecord& zone = Line().zones[z];
    const int n = ProjectParameters.homogenisation;
    zone.faces[2].barArea = 942;
    zone.faces[0].barArea = 402;
    zone.faces[2].barCount = 3;
    zone.faces[0].barCount = 2;
    zone.bottomBarDepth = zone.topBarDepth = 40;
    zone.homogenisedSteelArea = n * (942 + 402);
    zone.steelFirstMoment = n * (942.0 * 460 + 402.0 * 40);
    zone.steelSecondMoment = n * (942.0 * 460 * 460 + 402.0 * 40 * 40);
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (int i = 0; i < MessageList.count[PhaseBeams]; ++i) t.push_back(MessageList.items[PhaseBeams][i].text);
    return t;
  }
};

TEST_F(BeamChecks, TheStressCheckUsesTheCrackedSection) {
  ASSERT_EQ(Line().spans[0].topWidth, 300);
  ASSERT_EQ(Line().spans[0].depth, 500);
  ProjectParameters.homogenisation = 15;
  LimitStateTable[LimitStateRare].checkFlags = CheckBitStress;
  for (int z = 0; z < Line().zoneCount; ++z) Bars(z);
  Line().zones[1].slot[LimitStateRare].designMoment[1] = 10000000;
  CPrgTrv design;
  const double fc = design.LevelDesignData(1).concreteCompression[LimitStateRare];
  const double fy = design.LevelDesignData(1).barSteel[LimitStateRare];
  design.CheckBending(0, 8);
  const BeamZoneSlot& slot = Line().zones[1].slot[LimitStateRare];
  EXPECT_NEAR(slot.concreteStress[1], 0.8785, 0.00005);
  EXPECT_NEAR(slot.steelStress[1], 25.88, 0.005);
  // The zone's bars are as they were.
  EXPECT_EQ(Line().zones[1].faces[2].barArea, 942);
  EXPECT_EQ(Line().zones[1].homogenisedSteelArea, 20160);
  EXPECT_NEAR(CheckSummaryTable.minRatio[CheckStress][LimitStateRare], std::min(fc / 0.8785, fy / 25.88), 0.01);
}

// Decompression (crack limit 0): no tension anywhere. Without axial force
// the decompression moment is 0, so Md/Ma of a face is 0 under a moment that
// tensions it and 2.0 (nothing to decompress) under none; a face in tension
// fails the zone, and the span is named.
TEST_F(BeamChecks, ACrackLimitOfZeroChecksDecompressionFaceByFace) {
  for (int z = 0; z < Line().zoneCount; ++z) Bars(z);
  LimitStateRecord& L = LimitStateTable[LimitStateQuasiPermanent];
  L.crackCheck = 1;
  L.crackWidthLimit = 0;
  Line().spans[1].excluded = 1;  // skipped: no count
  // Span 1: sagging at the left zone, nothing at the centre, hogging at the right.
  const int32_t moments[3][2] = {{0, 5000000}, {0, 0}, {3000000, 0}};  // [hogging, sagging]
  for (int z = 0; z < 3; ++z)
    for (int k = 0; k < 2; ++k) Line().zones[z].slot[LimitStateQuasiPermanent].designMoment[k] = moments[z][k];
  CPrgTrv design;
  design.CheckCracking();
  EXPECT_EQ(CheckSummaryTable.failures[CheckCrack][LimitStateQuasiPermanent], 2);
  const double ratio = CheckSummaryTable.minRatio[CheckCrack][LimitStateQuasiPermanent];  // packed: a copy
  EXPECT_EQ(ratio, 0.01);
  const double expected[3][2] = {{2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}};  // [top, bottom]
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(Line().zones[z].faces[0].crackWidth[LimitStateQuasiPermanent], expected[z][0]) << z;
    EXPECT_EQ(Line().zones[z].faces[2].crackWidth[LimitStateQuasiPermanent], expected[z][1]) << z;
  }
  const std::vector<std::string> t = Texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], "! Stato limite decompressione non verificato per la trave 1 al liv.  1");
}

TEST_F(BeamChecks, AZoneWithoutStirrupsIsCheckedWithTheConcreteAlone) {
  ProjectParameters.designCode = DesignCode2008;
  LimitStateTable[LimitStateUltimate].checkFlags = CheckBitStrength;
  for (int z = 0; z < Line().zoneCount; ++z) Bars(z);
  // No reinforcement record, so no stirrups anywhere; a large shear at zone 2.
  Line().zones[2].slot[LimitStateUltimate].shear = 200000;
  CPrgTrv design;
  design.CheckShear(0, 8, 0);
  EXPECT_GE(CheckSummaryTable.failures[CheckStrength][LimitStateUltimate], 1);
  const std::vector<std::string> t = Texts();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t[0], "! Verifica resistenza a taglio non soddisfatta: tr. 1 liv. 1 per c. Ultima");
  // The capacity is the concrete's own: shearBase x b_w x d, at most V_Rcd.
  const LevelDesignRecord& level = design.LevelDesignData(1);
  const double d = 500 - 40;
  EXPECT_EQ(Line().zones[2].slot[LimitStateUltimate].resistingShear,
            std::trunc(std::min(level.shearBase[3] * 300 * d, 0.225 * level.concreteCompression[3] * 300 * d)));
}

}  // namespace

namespace {

// 5 top and 2 bottom bars of 16 mm (1005 and 402 mm2) in a 300 x 500 zone,
// DesignCode 0, minimum 0.25 %: Ac = 150,000; rho_s = 0.0067, rho_i = 0.00268.
// End zones: 0.00268 < 0.5 x 0.0067 = 0.00335 gives 10138 with 50; the
// centre: 0.00268 >= 0.25 x 0.0067 = 0.001675, nothing; no face below
// 0.0025, none above the other + 0.0077, total 93 per ten thousand.
TEST_F(BeamChecks, DetailingLimitsOfFiveOverTwoBarsOfSixteen) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.beamMinSteel = 25;
  ProjectParameters.beamMaxSteel = 400;
  for (int z = 0; z < Line().zoneCount; ++z) {
    Line().zones[z].faces[0].barArea = 1005;
    Line().zones[z].faces[2].barArea = 402;
  }
  Line().CheckDetailingLimits();
  const std::vector<std::string> t = Texts();
  ASSERT_EQ(t.size(), 4u);  // left and right zones of the two spans
  EXPECT_EQ(t[0], "! Afi minore del 50% Afs: zona sinistra trave  1 liv.  1");
  EXPECT_EQ(t[1], "! Afi minore del 50% Afs: zona destra trave  1 liv.  1");
  EXPECT_EQ(t[2], "! Afi minore del 50% Afs: zona sinistra trave  2 liv.  1");
  // Exactly at the ratio (rho_i = 0.5 rho_s) nothing: the comparisons are strict.
  MessageList.ClearAll();
  for (int z = 0; z < Line().zoneCount; ++z) Line().zones[z].faces[2].barArea = 1005;
  for (int z = 0; z < Line().zoneCount; ++z) Line().zones[z].faces[0].barArea = 2010;
  Line().CheckDetailingLimits();
  EXPECT_TRUE(Texts().empty());
  // Under the allowable stresses only the minimum and the total count: 402
  // under 2010 would give 10138 under the 2008 code.
  ProjectParameters.designCode = DesignCodeAllowable96;
  for (int z = 0; z < Line().zoneCount; ++z) Line().zones[z].faces[2].barArea = 402;
  Line().CheckDetailingLimits();
  EXPECT_TRUE(Texts().empty());
}

TEST_F(BeamChecks, UndersizedSpansAreListedOnce) {
  Line().zones[2].flags = 2;
  Line().zones[5].flags = 2 | 4;
  Line().zones[4].flags = 2;
  EXPECT_TRUE(Line().ReportBendingUndersized(true));
  ASSERT_FALSE(ui.messageBoxes.empty());
  EXPECT_EQ(ui.messageBoxes.back().text, "Le travi 1 2  risultano sottodimensionate a flessione.");
  EXPECT_EQ(ui.messageBoxes.back().caption, "Armatura sottodimensionata");
  EXPECT_TRUE(Line().ReportShearUndersized(true));
  EXPECT_EQ(ui.messageBoxes.back().text, "La trave 2  risulta sottodimensionata a taglio.");
  Line().zones[5].flags = 2;
  EXPECT_FALSE(Line().ReportShearUndersized(false));
}

TEST_F(BeamChecks, ARoundSectionIsRefusedInTheBeamLine) {
  BeamSectionTable[1].forma = 3;
  ASSERT_TRUE(Line().BuildBeamLine(0, 1));
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(Line().spans[s].sectionTooSmall, 1);
    EXPECT_EQ(Line().spans[s].topWidth, 300);  // never 0: nothing divides by it
  }
  const std::vector<std::string> t = Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], "  La trave 1 al livello 1 \xE8 esclusa dal progetto e dalle verifiche");
  // Checked as a whole line without a message about its zones.
  MessageList.ClearAll();
  Line().CheckReinforcement();
  EXPECT_TRUE(Texts().empty());
}

}  // namespace

namespace {

// The re-check of a beam line under seismic design: the shear of the
// capacity-design state is the gravity shear of the span end plus the shear
// the two end resisting moments bring over the span.
class CapacityShearCheck : public CapacityShearLineTest {
 protected:
  void SetUp() override {
    CapacityShearLineTest::SetUp();
    if (HasFatalFailure()) return;
    MessageList.ClearAll();
  }
  const BeamZoneSlot& Slot(int z) { return Line().zones[static_cast<size_t>(z)].slot[LimitStateCapacityDesign]; }
};

TEST_F(CapacityShearCheck, GravityShearPlusTheEndResistingMomentsOverTheSpan) {
  CPrgTrv design;
  const double fcd = design.LevelDesignData(1).concreteCompression[LimitStateCapacityDesign];
  const double fyd = design.LevelDesignData(1).barSteel[LimitStateCapacityDesign];
  ASSERT_GT(fcd, 0);
  Line().CheckReinforcement();
  // The sagging resistance of 3 x 314 = 942 mm2 at d = 500 - (cover + 10),
  // parabola-rectangle block: x = A fyd / (0.8095 b fcd),
  // M = A fyd (d - 0.416 x).
  const double A = 3.0 * BarArea(20), d = 500.0 - (Line().barCover + 10);
  const double x = A * fyd / (0.8095 * 300 * fcd);
  const double R2 = A * fyd * (d - 0.416 * x);
  for (int z : {0, 2, 3, 5}) EXPECT_NEAR(Slot(z).resistingMoment[1], R2, R2 * 0.002) << "zone " << z;
  // No top bars: hogging carries (next to) nothing.
  EXPECT_LT(Slot(0).resistingMoment[0], 0.01 * R2);
  // L = max(3.5 x 500, 4700) = 4700; factor 1.10. Left ends carry the
  // gravity shear 900 (stations 0 and 1), right ends 950: never the 5000 of
  // the seismic slot.
  ASSERT_EQ(Line().spans[0].clearLength, 4700);
  for (int s = 0; s < 2; ++s) {
    const BeamZoneSlot& l = Slot(3 * s);
    const BeamZoneSlot& r = Slot(3 * s + 2);
    const double R1L = std::trunc(l.resistingMoment[0]), R2L = std::trunc(l.resistingMoment[1]);
    const double R1R = std::trunc(r.resistingMoment[0]), R2R = std::trunc(r.resistingMoment[1]);
    const int32_t add = static_cast<int32_t>(
        std::max(std::trunc((R2L + R1R) / 4700 * 1.1), std::trunc((R1L + R2R) / 4700 * 1.1)));
    EXPECT_NEAR(add, R2 / 4700 * 1.1, 0.005 * add);
    EXPECT_EQ(l.shear, 900 + add) << "span " << s;
    EXPECT_EQ(r.shear, 950 + add) << "span " << s;
    EXPECT_GT(l.resistingShear, 0);  // the check ran on that shear
  }
  EXPECT_EQ(LimitStateTable[LimitStateCapacityDesign].seismicFactor, 100);
}

TEST_F(CapacityShearCheck, WithoutSeismicDesignTheStateKeepsNoShear) {
  ProjectParameters.seismicLimitStates = 0;
  Line().CheckReinforcement();
  for (int z = 0; z < 6; ++z) EXPECT_EQ(Slot(z).shear, 0) << "zone " << z;
}

}  // namespace
