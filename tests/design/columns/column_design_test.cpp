// The column design: its rules and section sizings by hand-worked figures,
// the envelopes' biaxial design moments and the capacity rules on a stack
// built from a small analysed building, and the design driver end to end
// under each design code.
#include "design/columns/column_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_envelopes.h"
#include "design/columns/column_stack.h"
#include "model/building.h"
#include "platform/numbers.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/load_condition.h"
#include "tests/support/fresh_building.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/support/recording_ui.h"

namespace {

TEST(ColumnRules, SideBarCoefficients) {
  struct Case {
    int kind, m;
    double k;
  };
  // k(1, m) = (2/(m+1) + 1)(m+2)/(3m) - 2/m; k(0, m) = (2/(m-1) + 1)/3.
  const Case cases[] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0.1111}, {1, 3, 0.1667},
                        {0, 1, 0}, {0, 2, 1}, {0, 3, 0.6667}};
  for (const Case& c : cases)
    EXPECT_NEAR(SideBarCoefficient(c.kind, c.m), c.k, 5e-5) << "k(" << c.kind << ", " << c.m << ")";
}

TEST(ColumnRules, CandidateDiametersAreSortedWithoutRepeats) {
  struct Case {
    int16_t in[4];
    int32_t out[4];
  };
  const Case cases[] = {{{20, 16, 20, 12}, {20, 16, 12, 12}},
                        {{14, 0, 0, 0}, {14, 14, 14, 14}},
                        {{4, 0, 0, 0}, {6, 6, 6, 6}}};
  for (const Case& c : cases) {
    int32_t out[4];
    ColumnCandidateDiameters(c.in, out);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.out[i]) << c.in[0] << " " << c.in[1] << " slot " << i;
  }
}

// A text project file may bring zeros: the spacings divide face widths.
TEST(ColumnRules, ZeroDetailingOfATextFileIsClampedToTheGridRanges) {
  const DetailingSpecRecord d = ClampedColumnDetailing(DetailingSpecRecord{});
  for (int w = 0; w < 13; ++w) EXPECT_EQ(d.word[w], kColumnDetailingRanges[w].lo) << "word " << w;
  DetailingSpecRecord big{};
  for (int w = 0; w < 13; ++w) big.word[w] = 30000;
  const DetailingSpecRecord c = ClampedColumnDetailing(big);
  for (int w = 0; w < 13; ++w) EXPECT_EQ(c.word[w], kColumnDetailingRanges[w].hi) << "word " << w;
}

TEST(ColumnRules, EndZonesOfAThreeMetreStorey) {
  ProjectParametersRecord saved = ProjectParameters;
  ProjectParameters.columnEndZoneL = 10;    // % of the clear height: 30 cm
  ProjectParameters.columnEndZoneB = 100;   // 400 mm x 100 / 1000: 40 cm
  ProjectParameters.columnEndZoneMin = 45;  // cm
  const ColumnEndZoneLengths z = ColumnEndZones(300, 400);
  EXPECT_EQ(z.end, 45);
  EXPECT_EQ(z.central, 210);  // 300 - 2 x 45
  // A short storey: at most half the height, no central part.
  const ColumnEndZoneLengths s = ColumnEndZones(80, 400);
  EXPECT_EQ(s.end, 40);
  EXPECT_EQ(s.central, 0);
  ProjectParameters = saved;
  EXPECT_DOUBLE_EQ(ConfinementFactor(0), 0.12);
  EXPECT_DOUBLE_EQ(ConfinementFactor(1), 0.08);
  EXPECT_DOUBLE_EQ(ConfinementFactor(2), 0.08);
}

// The dowels of a wall: V_dd = min(0.25 fyd As, 1.3 As sqrt(fcd fyd)) with
// As 2000, fyd 39.1304, fcd 1.40678 is min(19565, 19290) = 19290 kg; the
// area that carries 19290 kg is therefore 2000 mm2 (the second term governs).
TEST(ColumnRules, WallDowelsCarryTheSlidingExcess) {
  const double fyd = 39.1304, fcd = 1.40678;
  EXPECT_NEAR(0.25 * fyd * 2000, 19565, 1);
  EXPECT_NEAR(1.3 * 2000 * std::sqrt(fcd * fyd), 19290, 1);
  EXPECT_NEAR(WallDowelArea(19290, fcd, fyd), 2000, 0.5);
  EXPECT_EQ(WallDowelArea(0, fcd, fyd), 0);
  EXPECT_EQ(WallDowelArea(1000, 0, fyd), 0);  // no life-safety strengths: nothing
}

// The strut angle of the capacity-design stirrups (DM 2008 4.1.2.1.3.2,
// V_Rcd = 0.9 d b alpha_c 0.5 fcd sin 2theta / 2 = 0.225 fcd b d alpha_c
// sin 2theta): Ac 300 x 400 = 120000, b d = 108000 in both directions (say
// 300 x 360), fc 1.40678, smaller axial force 60000 in both directions: scp
// = 60000 / 120000 = 0.5, between fc/4 and fc/2, alpha_c 1.25; strut 0.225 x
// 1.40678 x 108000 x 1.25 = 42731 kg. V_A 30000 needs sin 2theta > 0.7021:
// every angle down to 23 degrees (0.7193, cot 2.3559); V_B 40000 needs
// sin 2theta > 0.9361: 35 degrees (0.9397, cot 1.4281). The smaller wins.
TEST(ColumnRules, StrutAngleOfTheCapacityDesignStirrups) {
  const double Nmin[2] = {60000, 60000};
  const double bd[2] = {108000, 108000};
  EXPECT_DOUBLE_EQ(ColumnStrutCot(120000, bd, 1.40678, 30000, 1, Nmin), 2.3559);
  EXPECT_DOUBLE_EQ(ColumnStrutCot(120000, bd, 1.40678, 30000, 40000, Nmin), 1.4281);
  // A shear beyond the strut at 45 degrees keeps cot 1.
  EXPECT_DOUBLE_EQ(ColumnStrutCot(120000, bd, 1.40678, 50000, 1, Nmin), 1.0);
  // In tension alpha_c is 1: strut 0.225 x 1.40678 x 108000 = 34185;
  // V 33000 needs sin 2theta > 0.9653: 39 degrees (0.9781, cot 1.2349).
  const double tension[2] = {-1000, 60000};
  EXPECT_DOUBLE_EQ(ColumnStrutCot(120000, bd, 1.40678, 33000, 1, tension), 1.2349);
}

TEST(ColumnRules, WallShearRatiosBetweenOneAndAHalfAndQ) {
  ColumnZoneState s{};
  double r[2];
  // Class B (1): 1.5 whatever the moments.
  WallShearRatios(s, 1.2, 3.0, 1, r);
  EXPECT_DOUBLE_EQ(r[0], 1.5);
  EXPECT_DOUBLE_EQ(r[1], 1.5);
  // q below 1.5 wins.
  WallShearRatios(s, 1.2, 1.2, 1, r);
  EXPECT_DOUBLE_EQ(r[0], 1.2);
  // Class A (0): resisting x w / acting, here 4e6 x 1.2 / 2e6 = 2.4 in frame A.
  s.moment[0] = 2000000;
  s.resistingMoment[0] = 4000000;
  WallShearRatios(s, 1.2, 3.0, 0, r);
  EXPECT_DOUBLE_EQ(r[0], 2.4);
  EXPECT_DOUBLE_EQ(r[1], 1.5);
}

// Circular allowable stresses. Whole section in tension: M 1e6 kg mm,
// N -20000 kg, r 200, fy 26: As = (2M/r - N)/fy = 30000/26 = 1153.8 mm2,
// homogenised (n 15) 17307.
TEST(CircularSizing, WholeSectionInTension) {
  const SezCircolare c(500, 50);  // R 250, ring radius 200
  ASSERT_DOUBLE_EQ(c.r, 200);
  EXPECT_EQ(c.AllowableStressSteel(1e6, -20000, 0.975, 26, 15), 17307);
}

// Small eccentricity: R 250, r 210, N 250000, M 2e6, fc 0.975: the added
// homogenised area A solves N/(Ac + A) + M/(Wc + t A) = fc with
// Wc = Ac R/4 and t = r^2/(2R); found here by bisection: 89146.7.
TEST(CircularSizing, SmallEccentricityAddsTheClosedFormArea) {
  const SezCircolare c(500, 40);
  const double N = 250000, M = 2e6, fc = 0.975, R = 250, r = 210;
  const double Ac = kPi * R * R, Wc = Ac * R / 4, t = r * r / (2 * R);
  double lo = 0, hi = 1e6;
  for (int i = 0; i < 200; ++i) {
    const double A = 0.5 * (lo + hi);
    (N / (Ac + A) + M / (Wc + t * A) > fc ? lo : hi) = A;
  }
  EXPECT_NEAR(lo, 89146.7, 0.1);
  const double got = c.AllowableStressSteel(M, N, fc, 26, 15);
  EXPECT_NEAR(got, 89147, 1);
}

TEST(CircularSizing, NoForcesNoSteelAndASmallMomentTheConcreteCarries) {
  const SezCircolare c(500, 40);
  EXPECT_EQ(c.AllowableStressSteel(0, 0, 0.975, 26, 15), 0);
  // M between N R/4 and N R with edge stresses well within fc.
  EXPECT_EQ(c.AllowableStressSteel(3e6, 40000, 0.975, 26, 15), 0);
  // A large moment with little axial force needs steel.
  EXPECT_GT(c.AllowableStressSteel(4e7, 10000, 0.975, 26, 15), 0);
}

class ColumnStackDesign : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
  }
  void Model(int storeys = 2) {
    MakeGridBuilding(1, 1, storeys);
    ProjectParameters.seismicZone = 0;
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NE(GeoPil, nullptr);
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

// Limit state 3 (g = 1.3), symmetry 100 %: case moments (1300, 0, 1300, 0),
// other-axis (325, 0, 0, 0). Face maxima 1300/1.3 = 1000 on faces 0 and 2;
// case 0: x = 1, y = 325/1300 = 0.25, 1300 sqrt(1.0625) = 1340; case 2:
// x = 1, y = 0: 1300. Both moments at their face maxima: sqrt(2) times.
TEST_F(ColumnStackDesign, BiaxialDesignMomentsOfARectangularZone) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ProjectParameters.columnSymmetryFaces = 100;
  for (int L = 0; L < kLimitStateCount; ++L) LimitStateTable[L].checkFlags = L == 3 ? CheckBitStrength : 0;
  ColumnStackZone& z = GeoPil->zones[0];
  ASSERT_NE(z.shape, kCircularSection);
  ColumnZoneState& s = z.states[3];
  s = ColumnZoneState{};
  const int32_t m[4] = {1300, 0, 1300, 0}, o[4] = {325, 0, 0, 0};
  for (int c = 0; c < 4; ++c) {
    s.moment[c] = m[c];
    s.otherMoment[c] = o[c];
  }
  ColumnBiaxialMoments(3, 3);
  EXPECT_EQ(s.designMoment[0], 1340);
  EXPECT_EQ(s.designMoment[2], 1300);
  EXPECT_EQ(s.designMoment[1], 0);

  s.otherMoment[0] = 1300;
  ColumnBiaxialMoments(3, 3);
  EXPECT_EQ(s.designMoment[0], static_cast<int32_t>(1300 * std::sqrt(2.0)));
  // No other-axis moment: the envelope moment itself.
  s.otherMoment[0] = 0;
  ColumnBiaxialMoments(3, 3);
  EXPECT_EQ(s.designMoment[0], 1300);
}

// The end-zone stirrups of an unconfined joint: S2 = Ast fyk / (0.05 fck)
// with the level's stirrup steel and column concrete, the spacing at most
// min(legs_B S2 / bj_B, legs_A S2 / bj_A); a confined joint sets no limit.
// In the life-safety state the designed end-zone spacing keeps to it.
TEST_F(ColumnStackDesign, UnconfinedJointLimitsTheEndStirrups) {
  ASSERT_NO_FATAL_FAILURE(Model());
  cGeoPil& g = *GeoPil;
  ColumnJointRecord& j = g.joints[1];
  j.confined = 0;
  j.effectiveWidth[0] = 300;
  j.effectiveWidth[1] = 400;
  const int level = g.storeys[0].level;
  const double fyk = ColumnStirrupSteel(level).ts * 0.01, fck = ColumnConcrete(level).fck * 0.0001;
  ASSERT_GT(fyk, 0);
  ASSERT_GT(fck, 0);
  const double S2 = BarArea(8) * fyk / (0.05 * fck);
  EXPECT_EQ(g.JointWidthSpacing(1, 2, 3, 8), static_cast<int>(std::min(2 * S2 / 400, 3 * S2 / 300)));
  j.confined = 1;
  EXPECT_EQ(g.JointWidthSpacing(1, 2, 3, 8), 1000000);
  j.confined = 0;

  // The design: only the life-safety state checked, ductility class B.
  ProjectParameters.designCode = 0;
  ProjectParameters.ductilityClass = 1;
  for (int L = 0; L < kLimitStateCount; ++L) LimitStateTable[L].checkFlags = L == 4 ? CheckBitStrength : 0;
  ASSERT_TRUE(AllocColumnReinf());
  CPrgPil t;
  t.SetupLevels();
  for (ColumnStackZone& z : g.zones) z.states[4] = ColumnZoneState{};
  ColumnReinfRecord& r = ColumnReinfTable[0];
  t.DesignStirrups(r);
  const ColumnStirrupRecord& e = ColumnStirrups(r)[0];
  ASSERT_GT(e.spacing, 0);
  EXPECT_LE(e.spacing * 10, g.JointWidthSpacing(1, e.legsSecondary, e.legsMain, e.diameter));
}

// The joint rule of the end-zone stirrups under ductility class A, joint 1
// (head of storey 1), life-safety state, unconfined: per frame
// As = top beam steel, Vjbd = 1.2 As fyd - V, nud = N / (Ac fcd),
// tau = Vjbd / (bj hjc), R1 = (tau^2 / (nud fcd + fctd) - fctd) bj hw,
// R2 = (1 - 0.8 nud) 1.2 As fyd, n = min(R1, R2) / (legs Ast fyd,st), the
// spacing hw / n; the smaller frame's, at most 1000. Class B: 1000.
TEST_F(ColumnStackDesign, JointSpacingOfTheEndStirrupsByHand) {
  ASSERT_NO_FATAL_FAILURE(Model());
  cGeoPil& g = *GeoPil;
  ProjectParameters.ductilityClass = 0;
  const int L = LimitStateSeismicLife;
  LimitStateTable[L].checkFlags = CheckBitStrength;
  ColumnJointRecord& j = g.joints[1];
  j.confined = 0;
  const int top[2] = {1000, 800};
  for (int f = 0; f < 2; ++f) {
    j.beamTopSteel[f] = top[f];
    j.beamBottomSteel[f] = 500;
    j.effectiveWidth[f] = 300;
    j.stirrupHeight[f] = 400;
  }
  ColumnZoneState& st = g.zones[1].states[L];
  st = ColumnZoneState{};
  const int32_t N[4] = {50000, 40000, 50000, 40000};
  for (int c = 0; c < 4; ++c) st.axialForce[c] = N[c];
  st.shear[0] = 2000;
  st.shear[1] = 1000;
  const ColumnStoreyRecord& s = g.storeys[0];
  const double Ac = static_cast<double>(s.b) * s.h, hjc = std::max(s.b, s.h);
  const double fck = ColumnConcrete(s.level).fck * 0.0001, fctk = ColumnConcrete(s.level).fctk * 0.0001;
  const double fcd = fck / (LimitStateTable[L].concreteCompressionFactor * 0.01);
  const double fctd = fctk / (LimitStateTable[L].concreteTensionFactor * 0.01);
  const double fyd = BeamBarSteel(s.topLevel).ts * 0.01 / 1.15, fydSt = ColumnStirrupSteel(s.level).ts * 0.01 / 1.15;
  const int legs[2] = {3, 2};  // frame A, frame B
  double expected = 1000;
  for (int f = 0; f < 2; ++f) {
    const double Vjbd = std::max(0.0, 1.2 * top[f] * fyd - st.shear[f]);
    const double nud = 50000 / (Ac * fcd), tau = Vjbd / (300 * hjc);
    const double R1 = std::max(0.0, tau * tau / (nud * fcd + fctd) - fctd) * 300 * 400;
    const double R2 = std::max(0.0, 1 - 0.8 * nud) * 1.2 * top[f] * fyd;
    const double n = std::min(R1, R2) / (legs[f] * BarArea(8) * fydSt);
    if (n > 0) expected = std::min(expected, 400 / n);
  }
  ASSERT_LT(expected, 1000);
  EXPECT_EQ(g.JointStirrupSpacing(1, L, legs[1], legs[0], 8), static_cast<int>(expected));
  ProjectParameters.ductilityClass = 1;
  EXPECT_EQ(g.JointStirrupSpacing(1, L, legs[1], legs[0], 8), 1000);
}

// The head extremes of an element, limit state 3: the permanent load (slot
// 0) gives only an axial force N0, a variable load (slot 2) only a head
// moment m with a small pull (-1 kg) that the largest axial force leaves
// out. With N0 1e6 and m 1000 the axial range is far beyond the moment range
// x 1.5 x 60 / h: the maximum case takes the largest axial force and the
// moment of its combination, 0. With N0 10 and m 1e6 the moment governs:
// the maximum case takes the largest moment, and the axial force of that
// combination (the variable load's pull included) lies below the largest.
TEST_F(ColumnStackDesign, HeadExtremesFollowTheGoverningForce) {
  ASSERT_NO_FATAL_FAILURE(Model());
  const ColumnRecord& col = *GeoPil->storeys[0].column;
  const int e = col.columnNumber;
  const int n = Dimensions.nlod;
  ASSERT_GT(n, 2);
  for (int slot = 0; slot <= n; ++slot) {
    ASSERT_LT(static_cast<size_t>(e), ColumnResults[slot].size());
    ColumnResults[slot][static_cast<size_t>(e)] = ColumnResultRecord{};
  }
  auto head = [&](int32_t N0, int32_t m) {
    ColumnResults[0][static_cast<size_t>(e)].axial[0] = N0;
    ColumnResults[2][static_cast<size_t>(e)].moment[0] = m;
    ColumnResults[2][static_cast<size_t>(e)].axial[0] = -1;
    ColumnEndEnvelopeRecord out[2];
    ColumnElementEnvelope(col, 3, out);
    return out[0];
  };
  const ColumnEndEnvelopeRecord axial = head(1000000, 1000);
  EXPECT_EQ(axial.head[0], 0);        // the moment of the Nmax combination
  EXPECT_GE(axial.head[2], 1000000);  // Nmax: the permanent load, factored
  const ColumnEndEnvelopeRecord moment = head(10, 1000000);
  EXPECT_GE(moment.head[0], 1000000);  // Mmax: the variable load, factored
  EXPECT_LT(moment.head[2], 10 * 1.5 + 1);
  const ColumnEndEnvelopeRecord nmax = head(10, 0);
  EXPECT_GT(nmax.head[2], moment.head[2]);  // the largest axial force leaves the pull out
}

// Equal sections above and below a joint split the amplified beam moment
// in halves: S0 = 1e6, g 1.1: 550000 each side.
TEST_F(ColumnStackDesign, EqualColumnsSplitTheBeamMomentInHalves) {
  ASSERT_NO_FATAL_FAILURE(Model(3));
  cGeoPil& g = *GeoPil;
  ASSERT_GE(g.zoneCount, 4);
  for (int z = 0; z < g.zoneCount; ++z) g.zones[static_cast<size_t>(z)].states[7] = ColumnZoneState{};
  const int32_t sums[4] = {1000000, 0, 0, 0};
  DistributeJointMoments(0, sums, 1.1);
  // The head's own case and the upper foot's paired case.
  EXPECT_EQ(g.zones[1].states[7].moment[0], 550000);
  EXPECT_EQ(g.zones[2].states[7].moment[1], 550000);
}

// The beams framing into a corner line at level 1 give the joint sums of
// their capacity-design resisting moments; at the top level (no column
// above) the capacity design leaves the head moments as they were.
TEST_F(ColumnStackDesign, JointSumsFromTheFramingBeamsAndNoneAtTheTop) {
  ASSERT_NO_FATAL_FAILURE(Model(2));
  // Bars in every beam line: 3 phi 16 over the top, 3 phi 16 in every span.
  ASSERT_TRUE(AllocBeamReinf());
  cGeoTrv& b = *BeamLineGeometry;
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int f = 0; f < Dimensions.nt; ++f) {
      if (!b.BuildBeamLine(f, l)) continue;
      BeamReinfRecord& r = BeamReinfTable.At(l, f);
      const int zones = b.zoneCount, spans = zones / 3;
      ASSERT_TRUE(GrowBeamRuns(r, spans + 1));
      BeamRuns(r)[0] = BeamBarRun{3, 16, 0, 1, static_cast<int16_t>(zones), 0, 0, 0, 0};
      for (int s = 0; s < spans; ++s)
        BeamRuns(r)[s + 1] = BeamBarRun{3, 16, 2, static_cast<int16_t>(3 * s + 1), static_cast<int16_t>(3 * s + 3), 0, 0, 0, 0};
    }
  // The capacity-design state with its strength check, so that its
  // strengths are computed.
  LimitStateTable[7].checkFlags = CheckBitStrength;
  ASSERT_TRUE(LimitStateHasStrengths(7));
  int32_t sums[4];
  JointBeamMomentSums(0, 1, sums);
  // Line 1 is a corner: one beam along each frame; a positive sum in one
  // case of each direction at least.
  EXPECT_GT(std::max(sums[0], sums[1]), 0);
  EXPECT_GT(std::max(sums[2], sums[3]), 0);

  ProjectParameters.capacityDesignRules = CapacityColumnBeamRatio;
  ProjectParameters.gammaColumnMoment = 110;
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  cGeoPil& g = *GeoPil;
  ASSERT_EQ(g.storeyCount, 2);
  for (int z = 0; z < g.zoneCount; ++z) {
    ColumnZoneState& s = g.zones[static_cast<size_t>(z)].states[7];
    s = ColumnZoneState{};
    for (int c = 0; c < 4; ++c) s.moment[c] = 1000;
  }
  ColumnCapacityDesign();
  // The top storey's head keeps its moments; the joint at level 1 takes the
  // beams' share.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(g.zones[3].states[7].moment[c], 1000) << c;
  EXPECT_GT(std::max(g.zones[1].states[7].moment[0], g.zones[1].states[7].moment[1]), 1000);
}

// The capacity-design shear of a column storey: with gv = 1.2 and the
// resisting moments of its placed bars in state 7, V_A = max(MR foot case 1
// + MR head case 0, MR foot 0 + MR head 1) x gv / max(3.5 h, clear height).
TEST_F(ColumnStackDesign, CapacityShearFromTheResistingMomentsOfThePlacedBars) {
  ASSERT_NO_FATAL_FAILURE(Model(2));
  LimitStateTable[7].checkFlags = CheckBitStrength;
  Design().DesignColumns();
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  cGeoPil& g = *GeoPil;
  g.LoadZoneReinforcement();
  CPrgPil t;
  t.SetupLevels();
  ColumnResistingMoments(t, 7);
  const ColumnZoneState& f = g.zones[0].states[7];
  const ColumnZoneState& h = g.zones[1].states[7];
  for (int c = 0; c < 4; ++c) EXPECT_GT(f.resistingMoment[c], 0) << c;
  ProjectParameters.capacityDesignRules = CapacityColumnShear;
  ProjectParameters.gammaColumnShear = 120;
  ColumnShearCapacityDesign();
  const ColumnStoreyRecord& s = g.storeys[0];
  const double L = std::max(3.5 * s.h, static_cast<double>(s.clearHeight[0]));
  const double M = std::max(f.resistingMoment[1] + h.resistingMoment[0], f.resistingMoment[0] + h.resistingMoment[1]);
  EXPECT_EQ(f.shear[0], static_cast<int32_t>(std::trunc(M) * 1.2 / L));
  EXPECT_EQ(h.shear[0], f.shear[0]);
  EXPECT_GT(f.shear[0], 0);
}

// The service stresses of a fully compressed rectangle 500 deep x 300 wide,
// 603 mm2 on each face at 45 mm, n 15, N 100000, M 5e6: A = 150000 + 15 x
// 1206, I = 300 x 500^3/12 + 15 x 205^2 x 1206; edges N/A +- M/I x 250 =
// 0.9167 and 0.2732 kg/mm2.
TEST_F(ColumnStackDesign, ServiceStressesOfAFullyCompressedRectangle) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ColumnStackZone z = GeoPil->zones[0];
  for (ColumnFaceBlock& f : z.faces) {
    f.depth = 500;
    f.width = 300;
    f.steelArea = 603;
  }
  z.states[3] = ColumnZoneState{};
  z.states[3].axialForce[0] = 100000;
  z.states[3].designMoment[0] = 5000000;
  CPrgPil t;
  t.homogenisation = 15;
  ASSERT_TRUE(SezRettangolare::ServiceStresses(t, z, 0, 3, 1, 45, 0, 0, 1));
  EXPECT_NEAR(z.states[3].concreteStress[0], 0.9167, 5e-5);
  EXPECT_NEAR(z.states[3].concreteStress[1], 0.2732, 5e-5);
}

// Every allowable-stress iteration of a face pair is bounded: forces from
// none to far beyond what the section can carry end, with the faces held
// between the minimum and the largest steel, or report the bound reached.
TEST_F(ColumnStackDesign, FacePairSizingEndsForEveryForce) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ProjectParameters.designCode = 1;  // allowable stresses in slot 8
  SetLimitStateDefaults();
  CPrgPil t;
  t.SetupLevels();
  const LevelDesignRecord& lv = t.LevelDesignData(GeoPil->storeys[0].level);
  ASSERT_GT(lv.barSteel[8], 0);
  ASSERT_GT(lv.concreteCompression[8], 0);
  int sized = 0;
  const int32_t moments[] = {0, 100000, 5000000, 200000000, 2000000000, -2000000000};
  const int32_t forces[] = {0, -2000000000, -300000, -1000, 1000, 100000, 3000000, 2000000000};
  for (int32_t M : moments)
    for (int32_t N : forces) {
      SCOPED_TRACE(testing::Message() << "M " << M << " N " << N);
      ColumnStackZone z = GeoPil->zones[0];
      z.minSteel[0] = z.minSteel[1] = 1000;
      for (ColumnFaceBlock& f : z.faces) f.steelArea = 1000;
      z.states[8] = ColumnZoneState{};
      z.states[8].designMoment[0] = M;
      z.states[8].axialForce[0] = N;
      LimitStateTable[8].checkFlags = CheckBitStress;
      const int largest = 200000;
      const bool ended = SezRettangolare::SizeFacePair(t, z, 8, 1, 0, 2000, 200, largest);
      if (ended) {
        sized += z.faces[0].steelArea > 1000 || z.faces[1].steelArea > 1000;
        EXPECT_GE(z.faces[0].steelArea, 1000);
        EXPECT_LE(z.faces[0].steelArea, largest);
        EXPECT_LE(z.faces[1].steelArea, largest);
      }
    }
  EXPECT_GT(sized, 0);
}

struct StackBars {
  std::vector<ColumnBarRun> runs;
  std::vector<ColumnStirrupRecord> stirrups;
  bool operator==(const StackBars& o) const {
    return runs.size() == o.runs.size() && stirrups.size() == o.stirrups.size() &&
           (runs.empty() || std::memcmp(runs.data(), o.runs.data(), runs.size() * sizeof(ColumnBarRun)) == 0) &&
           (stirrups.empty() ||
            std::memcmp(stirrups.data(), o.stirrups.data(), stirrups.size() * sizeof(ColumnStirrupRecord)) == 0);
  }
};

std::vector<StackBars> AllColumnBars() {
  std::vector<StackBars> out;
  for (int c = 0; c < ColumnReinfTable.Count(); ++c) {
    const ColumnReinfRecord& r = ColumnReinfTable[c];
    StackBars b;
    if (ColumnRuns(r)) b.runs.assign(ColumnRuns(r), ColumnRuns(r) + r.runCount);
    if (ColumnStirrups(r)) b.stirrups.assign(ColumnStirrups(r), ColumnStirrups(r) + r.zoneCount);
    out.push_back(b);
  }
  return out;
}

// Parameter: design code, and 3 for code 0 with a seismic zone.
class ColumnDesignRun : public AnalysisTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(2, 1, 3);
    const int p = GetParam();
    ProjectParameters.seismicZone = p == 3 ? 2 : 0;
    ProjectParameters.designCode = static_cast<int16_t>(p == 3 ? 0 : p);
    if (p == 3) {
      // A site with its spectra given and the capacity rules of columns and
      // walls on.
      SetSpectraSite();
      ProjectParametersRecord& q = ProjectParameters;
      q.capacityDesignRules = CapacityColumnBeamRatio | CapacityColumnShear | CapacityWallShear | CapacityWallAxial;
      q.gammaColumnMoment = q.gammaColumnShear = q.gammaWallShear = q.gammaWallAxial = 110;
    }
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    const bool analysed = RunElasticAnalysisAction();
    for (const auto& m : ui.messageBoxes) ADD_FAILURE() << m.text;
    ASSERT_TRUE(analysed);
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  void DesignColumns() {
    DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns,
                           [] { Design().DesignColumns(); });
  }
  RecordingUserInterface ui;
};

TEST_P(ColumnDesignRun, LaidBarsCoverEveryRequirement) {
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  cGeoPil& g = *GeoPil;
  int stacks = 0, faces = 0;
  for (int c = 0; c < Dimensions.nc; ++c) {
    g.columnLine = -1;
    if (!g.BuildColumnStack(c)) continue;
    ++stacks;
    g.LoadZoneReinforcement();
    ASSERT_LT(static_cast<size_t>(c), ColumnDesignRequirements.size());
    const auto& req = ColumnDesignRequirements[static_cast<size_t>(c)];
    ASSERT_EQ(req.size(), static_cast<size_t>(g.zoneCount));
    const ColumnReinfRecord& record = ColumnReinfTable[c];
    ASSERT_EQ(record.zoneCount, g.zoneCount);
    for (int z = 0; z < g.zoneCount; ++z) {
      SCOPED_TRACE(testing::Message() << "line " << c + 1 << " zone " << z + 1);
      const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
      if (zone.flags & (ZoneSkipped | ZoneUndersized)) continue;
      for (int f = 0; f < 4; ++f, ++faces) EXPECT_GE(zone.faces[f].steelArea, req[static_cast<size_t>(z)].face[f]);
      EXPECT_GT(zone.faces[0].barCount, 0);
    }
    for (int s = 0; s < g.storeyCount; ++s) {
      const ColumnStirrupRecord& e = ColumnStirrups(record)[2 * s];
      EXPECT_GE(e.spacing, 1);
      EXPECT_GE(e.diameter, 6);
      EXPECT_GE(e.legsMain, 2);
    }
  }
  EXPECT_EQ(stacks, Dimensions.nc);
  EXPECT_GT(faces, 0);
}

TEST_P(ColumnDesignRun, DesigningTwiceGivesTheSameBars) {
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  const std::vector<StackBars> first = AllColumnBars();
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  EXPECT_TRUE(AllColumnBars() == first);
}

// A re-check after the design keeps the bars, and two re-checks find the
// same: the same messages and the same check summary. The crack widths the
// design sized hold in the re-check of every zone it did not flag.
TEST_P(ColumnDesignRun, RecheckAfterDesignChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  const std::vector<StackBars> designed = AllColumnBars();
  auto recheck = [] {
    MessageList.Clear(PhaseColumns);
    InitCheckSummary();
    CheckAllColumns();
    std::vector<std::string> texts;
    for (int i = 0; i < MessageList.count[PhaseColumns]; ++i) texts.push_back(MessageList.items[PhaseColumns][i].text);
    return std::make_pair(texts, CheckSummaryTable);
  };
  const auto first = recheck();
  EXPECT_TRUE(AllColumnBars() == designed);
  const auto second = recheck();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(std::memcmp(&first.second, &second.second, sizeof first.second), 0);
  bool undersized = false;
  cGeoPil& g = *GeoPil;
  for (int c = 0; c < Dimensions.nc; ++c) {
    g.columnLine = -1;
    if (!g.BuildColumnStack(c)) continue;
    for (const ColumnStackZone& z : g.zones) undersized |= (z.flags & ZoneUndersized) != 0;
  }
  if (GetParam() != 1 && !undersized)
    for (int i = 0; i <= 2; ++i)
      if (LimitStateTable[i].crackCheck && LimitStateTable[i].crackWidthLimit != 0) {
        EXPECT_EQ(first.second.failures[CheckCrack][i], 0) << "limit state " << i;
      }
  if (!undersized) {
    for (const std::string& t : first.first) EXPECT_EQ(t.find("Ampiezza max fessure"), std::string::npos) << t;
  }
}

// The design tidies its runs: the corner bars of faces 0 and 1 are marked,
// and tidying them again changes nothing.
TEST_P(ColumnDesignRun, DesignedRunsAreTidied) {
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  cGeoPil& g = *GeoPil;
  int corners = 0, lines = 0;
  for (int c = 0; c < Dimensions.nc; ++c) {
    g.columnLine = -1;
    if (!g.BuildColumnStack(c)) continue;
    ColumnReinfRecord& r = ColumnReinfTable[c];
    const std::vector<ColumnBarRun> designed(ColumnRuns(r), ColumnRuns(r) + r.runCount);
    for (const ColumnBarRun& run : designed) corners += run.corner != 0;
    TidyColumnBars(r, true);
    ASSERT_EQ(r.runCount, static_cast<int>(designed.size())) << "line " << c + 1;
    EXPECT_EQ(std::memcmp(ColumnRuns(r), designed.data(), designed.size() * sizeof(ColumnBarRun)), 0)
        << "line " << c + 1;
    ++lines;
  }
  EXPECT_GT(lines, 0);
  EXPECT_GT(corners, 0);
}

TEST_P(ColumnDesignRun, SavedAndReopenedTheBarsStay) {
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  // Reading the project makes its model, and a new model tidies the stored
  // bars (lengths measured, runs sorted by face): the bars as that tidy
  // leaves them are what the file must give back.
  Design().ClearDesignedReinforcement();
  const std::vector<StackBars> designed = AllColumnBars();
  const std::string path = ::testing::TempDir() + "column_design_run_" + std::to_string(GetParam()) + ".pel";
  ASSERT_TRUE(Building->Save(1, path));
  DeleteFrameAnalysis();
  DeleteStructuralModel();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  std::remove(path.c_str());
  EXPECT_TRUE(AllColumnBars() == designed);
}

TEST_P(ColumnDesignRun, ZeroDetailingRulesAreClampedNotDividedBy) {
  for (int l = 0; l < Dimensions.nl; ++l) {
    ColumnSpecTable.detailing[l] = DetailingSpecRecord{};
    WallSpecTable.detailing[l] = DetailingSpecRecord{};
  }
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  int records = 0;
  for (int c = 0; c < ColumnReinfTable.Count(); ++c) {
    const ColumnReinfRecord& r = ColumnReinfTable[c];
    for (int z = 0; z < r.zoneCount; ++z, ++records) EXPECT_GE(ColumnStirrups(r)[z].spacing, 1);
  }
  EXPECT_GT(records, 0);
}

TEST_P(ColumnDesignRun, TheColumnViewDesignsTheCurrentStackWithTheWorkingRules) {
  LoadColumnWorkingSpecs();
  ColumnWorkingSpecs.d0 = 20;
  ColumnWorkingSpecs.d1 = 20;
  ASSERT_TRUE(Design().Provides(DesignLayer::Operation::DesignColumnStack));
  ASSERT_TRUE(GeoPil->BuildColumnStack(1));
  Design().DesignColumnStack();
  EXPECT_EQ(DesignRunFlags.columnFromView, 0);
  const ColumnReinfRecord& r = ColumnReinfTable[1];
  ASSERT_GT(r.runCount, 0);
  for (int i = 0; i < r.runCount; ++i) EXPECT_EQ(ColumnRuns(r)[i].diameter, 20);
  // Then the stack is re-checked with its bars: the zones hold the laid
  // areas (phi 20: 314 mm2 a bar), no longer what was left to cover.
  const cGeoPil& g = *GeoPil;
  ASSERT_EQ(g.columnLine, 1);
  for (int z = 0; z < g.zoneCount; ++z) {
    const ColumnFaceBlock& f = g.zones[static_cast<size_t>(z)].faces[0];
    EXPECT_EQ(f.steelArea, f.barCount * BarArea(20)) << "zone " << z + 1;
    EXPECT_GT(f.barCount, 0) << "zone " << z + 1;
  }
}

// Circular columns (diameter 400) designed end to end under the code of the
// parameter: at least 6 bars round the ring, all the steel on face 0 (faces
// 1 to 3 at 0), every zone's ring at least its requirement, and the
// re-check of bending and shear passing the zones the design did not flag.
TEST_P(ColumnDesignRun, CircularColumnsRingAndRecheck) {
  for (int t = 0; t < Dimensions.nzp; ++t) {
    SectionTypeRecord& s = ColumnSectionTable[t];
    s.forma = SectionCircular;
    s.b = s.h = 400;
    s.computed = 0;
  }
  ASSERT_TRUE(RunElasticAnalysisAction());
  ASSERT_NO_FATAL_FAILURE(DesignColumns());
  cGeoPil& g = *GeoPil;
  int zones = 0;
  bool flagged = false;
  for (int c = 0; c < Dimensions.nc; ++c) {
    g.columnLine = -1;
    if (!g.BuildColumnStack(c)) continue;
    g.LoadZoneReinforcement();
    const auto& req = ColumnDesignRequirements[static_cast<size_t>(c)];
    for (int z = 0; z < g.zoneCount; ++z) {
      const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
      ASSERT_EQ(zone.shape, kCircularSection);
      SCOPED_TRACE(testing::Message() << "line " << c + 1 << " zone " << z + 1);
      flagged |= (zone.flags & (ZoneUndersized | ZoneShearNotCovered)) != 0;
      EXPECT_GE(zone.faces[0].barCount, 6);
      for (int f = 1; f < 4; ++f) {
        EXPECT_EQ(zone.faces[f].steelArea, 0);
        EXPECT_EQ(req[static_cast<size_t>(z)].face[f], 0);
      }
      if (!(zone.flags & ZoneUndersized)) {
        EXPECT_GE(zone.faces[0].steelArea, req[static_cast<size_t>(z)].face[0]);
      }
      ++zones;
    }
  }
  EXPECT_GT(zones, 0);
  MessageList.Clear(PhaseColumns);
  InitCheckSummary();
  CheckAllColumns();
  if (!flagged)
    for (int i = 0; i < kLimitStateCount; ++i) {
      if (i == 7) continue;
      EXPECT_LE(CheckSummaryTable.failures[CheckStrength][i], 0) << "limit state " << i;  // -1: not checked
    }
}

std::string ColumnRunCodeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[4] = {"Code2008", "Code1996Allowable", "Code1996Ultimate", "Code2008Seismic"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachDesignCode, ColumnDesignRun, testing::Values(0, 1, 2, 3), ColumnRunCodeName);

// ---- values at the edge of the integers ----
// A design moment at the integer minimum in the crack-width section, a
// stored shakedown force at the integer limit added to the column envelopes,
// a homogenisation coefficient and a largest steel past what the windows let
// in (n times the largest steel passed the integers while the bars were
// sized).

TEST(ColumnIntegerLimits, AMomentAtTheIntegerMinimumHasItsMagnitudeHeldInTheCrackSection) {
  // |-2147483648| has no int: the resultant of the crack-width section is
  // held at the largest int, the signed moments are kept as they are.
  ColumnStackZone zone;
  zone.shape = kCircularSection;
  const int ls = LimitStateFrequent;
  const int32_t moments[4] = {INT32_MIN, -1500, INT32_MAX, 0};
  for (int c = 0; c < 4; ++c) zone.states[ls].designMoment[c] = moments[c];
  const ColumnZoneRecord r = ColumnServiceSection(zone, ls, ColumnServiceFaces{});
  const int32_t magnitudes[4] = {INT32_MAX, 1500, INT32_MAX, 0};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(r.slot[ls].resultantMoment[c], magnitudes[c]) << c;
    EXPECT_EQ(r.slot[ls].primaryMoment[c], moments[c]) << c;
  }
}

// One permanent condition of 100 in every entry of the column's element,
// no seismic slot, the ultimate shakedown's residual slot as the case says;
// the ultimate state with factor 1.
class ColumnEnvelopeResiduals : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    saved_ = Dimensions.nlod;
    Dimensions.nlod = 1;
    LoadConditionTable[0] = LoadConditionRecord{};
    LoadConditionTable[0].psi_0 = LoadConditionTable[0].psi_2 = 100;
    LimitStateRecord& L = LimitStateTable[LimitStateUltimate];
    L.permanentAdverse = L.permanentFavourable = 100;
    for (int slot = 0; slot < 3; ++slot) ColumnResults[slot].assign(1, Filled(slot == 0 ? 100 : 0));
    column_.columnNumber = 0;
  }
  void TearDown() override {
    for (auto& slot : ColumnResults) slot.clear();
    Dimensions.nlod = saved_;
    ProjectStateFlags.flag[FlagShakedownUL] = 0;
    FreshBuildingTest::TearDown();
  }
  static ColumnResultRecord Filled(int32_t v) {
    ColumnResultRecord r{};
    for (int32_t& x : r.moment) x = v;
    for (int32_t& x : r.axial) x = v;
    for (int32_t& x : r.shear) x = v;
    r.torque = v;
    for (int32_t& x : r.otherMoment) x = v;
    return r;
  }
  int16_t saved_ = 0;
  ColumnRecord column_{};
};

TEST_F(ColumnEnvelopeResiduals, AStoredForceAtTheIntegerLimitIsAddedSaturated) {
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  const struct {
    int32_t residual, expected;
  } cases[] = {
      {1000, 1100},           // the sum by hand: 100 + 1000
      {INT32_MAX, INT32_MAX},  // 100 + 2147483647 is held at the largest int
      {INT32_MIN, INT32_MIN + 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.residual);
    ColumnResults[2].assign(1, Filled(c.residual));
    ColumnEndEnvelopeRecord out[2];
    ColumnElementEnvelope(column_, LimitStateUltimate, out);
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(out[d].head[0], c.expected) << d;
      EXPECT_EQ(out[d].foot[1], c.expected) << d;
      EXPECT_EQ(out[d].head[2], c.expected) << d;
      EXPECT_EQ(out[d].shear[0], c.expected) << d;
      EXPECT_EQ(out[d].shear[3], c.expected) << d;
    }
    EXPECT_EQ(out[0].torsion[1], c.expected);
  }
}

// A grid of two column lines, three storeys, designed with a homogenisation
// coefficient of 15,000 and a largest column steel of 327.67 % of the
// section: values a damaged file brought before the readers held them to
// their window (6..25, 2..15 %). n times the largest steel passed the
// integers; held, the design ends with every area of its own sign.
class ColumnDesignBeyondTheWindows : public AnalysisTest {
 protected:
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

// A storey of 800 m, which the data check takes: its middle stirrup stretch
// (the clear height less the two end stretches, some 79,000 cm) passes the
// record's 16-bit field. Held to the field and said, it no longer wraps to
// a stretch that does not add up to the storey.
TEST_F(ColumnDesignBeyondTheWindows, StirrupStretchOfAStoreyOf800MetresIsHeldAndSaid) {
  ui.defaultAnswer = AnswerOk;
  MakeGridBuilding(1, 1, 1);
  LevelTable[1].hp = 800000;
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns,
                         [] { Design().DesignColumns(); });
  std::vector<std::string> texts;
  for (int i = 0; i < MessageList.count[PhaseColumns]; ++i) texts.push_back(MessageList.items[PhaseColumns][i].text);
  cGeoPil& g = *GeoPil;
  for (int c = 0; c < Dimensions.nc; ++c) {
    SCOPED_TRACE(testing::Message() << "line " << c + 1);
    g.columnLine = -1;
    ASSERT_TRUE(g.BuildColumnStack(c));
    ASSERT_EQ(g.storeyCount, 1);
    const ColumnStoreyRecord& sr = g.storeys[0];
    const int clearCm = (std::min(sr.clearEnd[0], sr.clearEnd[1]) - std::max(sr.clearStart[0], sr.clearStart[1])) / 10;
    ASSERT_GT(clearCm, 79000);
    const ColumnStirrupRecord* st = ColumnStirrups(ColumnReinfTable[c]);
    ASSERT_NE(st, nullptr);
    EXPECT_GT(st[0].length, 0);
    EXPECT_EQ(st[1].length, INT16_MAX);
    const int middle = clearCm - 2 * st[0].length;
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "! Pilastro %d al livello 1: tratto di staffe di %d cm oltre la lunghezza registrabile (32767 cm): "
                  "tenuto a 32767 cm",
                  c + 1, middle);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(expected)), 1) << expected;
  }
}

TEST_F(ColumnDesignBeyondTheWindows, HomogenisationTimesTheLargestSteelIsHeldInsideTheIntegers) {
  ui.defaultAnswer = AnswerOk;
  MakeGridBuilding(2, 1, 3);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(RunElasticAnalysisAction());
  ProjectParameters.homogenisation = 15000;
  ProjectParameters.columnMaxSteel = INT16_MAX;
  DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns,
                         [] { Design().DesignColumns(); });
  ASSERT_EQ(ColumnReinfTable.Count(), Dimensions.nc);
  for (int c = 0; c < Dimensions.nc; ++c) {
    const ColumnReinfRecord& r = ColumnReinfTable[c];
    EXPECT_GE(r.runCount, 0) << c;
    for (int k = 0; k < r.runCount; ++k) EXPECT_GE(ColumnRuns(r)[k].count, 0) << c << " run " << k;
  }
}

}  // namespace
