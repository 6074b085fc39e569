// The column checks: the stack-free terms by hand calculations, then the
// checks of a small analysed building's stack with forces set in the test.
#include "design/columns/column_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/columns/column_check_support.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_zone_state.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"

namespace {

TEST(ColumnChecks, SteelLimitsOfAThreeByFourColumn) {
  const ProjectParametersRecord saved = ProjectParameters;
  ProjectParameters.columnMinSteel = 30;   // 0.30 %
  ProjectParameters.columnMaxSteel = 400;  // 4 %
  // Ac = 300 x 400 = 120,000 mm2: 0.003 Ac = 360, 0.04 Ac = 4800.
  EXPECT_EQ(MinColumnSteelArea(300, 400, false, false), 360);
  EXPECT_EQ(MaxColumnSteelArea(300, 400, false), 4800);
  EXPECT_EQ(ColumnAreaUpperMessage(4800, 4800), 0);
  EXPECT_EQ(ColumnAreaUpperMessage(5000, 4800), 10143);
  EXPECT_EQ(ColumnAreaUpperMessage(9700, 4800), 10144);  // above 2 x 4800: that message only
  // A circle 400 across: trunc(160,000 pi / 4) = 125,663; 4 % = 5026.
  EXPECT_EQ(MaxColumnSteelArea(400, 400, true), 5026);
  ProjectParameters = saved;
}

TEST(ColumnChecks, SideBarCoefficients) {
  // k(1, m) = (2/(m+1) + 1)(m+2)/(3m) - 2/m; k(0, m) = (2/(m-1) + 1)/3.
  EXPECT_NEAR(SideBarCoefficient(1, 2), 0.1111, 5e-5);  // (5/3)(4/6) - 1
  EXPECT_NEAR(SideBarCoefficient(1, 3), 0.1667, 5e-5);  // (1.5)(5/9) - 2/3
  EXPECT_NEAR(SideBarCoefficient(0, 2), 1.0, 1e-12);
  EXPECT_NEAR(SideBarCoefficient(0, 3), 0.6667, 5e-5);
  EXPECT_EQ(SideBarCoefficient(1, 0), 0);
  EXPECT_NEAR(SideBarCoefficient(1, 1), 0, 1e-12);
  EXPECT_EQ(SideBarCoefficient(0, 1), 0);
}

TEST(ColumnChecks, EllipticReductionNearTheWholeOtherMoment) {
  ColumnZoneState s;
  s.resistingMoment[0] = 8e6;
  s.otherResistingMoment[0] = 4e6;
  EXPECT_DOUBLE_EQ(EllipticReduction(s, 0, 0.99995 * 4e6), 0.0001);
  // r = 0.6: 8e6 sqrt(1 - 0.36) = 6.4e6.
  EXPECT_NEAR(EllipticReduction(s, 0, 2.4e6), 6.4e6, 1e-6);
  // No other resisting moment: no reduction.
  EXPECT_DOUBLE_EQ(EllipticReduction(s, 1, 5), 0);
}

struct ShearCase {
  const char* name;
  int code;
  int limitState;
  double fc, ft;
  double expected;
};

class ColumnShearCapacities : public ::testing::TestWithParam<ShearCase> {};

// Faces 0 and 1 300 wide, 500 deep: z = 450, a = 135,000 mm2; two legs of
// phi 8 (50 mm2) at 10 cm: k = 50 x 45 / 10 x 2 = 450 mm2; f_yw 39.1304:
// V_sd = 17,609 kg. Code 0 (fcd 1.40678), N 60,000: sigma_cp = 0.444,
// between 0.25 and 0.5 fcd, alpha_c = 1.25, V_cd = 0.225 fcd a 1.25 = 53,414,
// V_R = 17,609; the capacity-design state takes the best strut angle
// (23 degrees: min(17,609 x 2.3559, 53,414 x 0.7193) = 38,420). Code 2
// (fc 1.31746, ft 0.11269): min(0.3 fc a, 0.6 ft a + V_sd) = 26,737.
TEST_P(ColumnShearCapacities, ByHand) {
  const ShearCase& c = GetParam();
  ColumnShearInput in;
  in.designCode = c.code;
  in.stirrupTerm = ColumnStirrupTerm(8, 10, 2, 0.1 * 450);
  ASSERT_DOUBLE_EQ(in.stirrupTerm, 450);
  in.concreteArea = 300.0 * 450;
  in.smallerAxial = 60000;
  in.fc = c.fc;
  in.ft = c.ft;
  in.fyw = 39.1304;
  in.strutAngles = c.limitState == 7;
  EXPECT_NEAR(ColumnShearCapacity(in), c.expected, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnShearCapacities,
                         ::testing::Values(ShearCase{"Code2008", 0, 3, 1.40678, 0, 17608.7},
                                           ShearCase{"Code2008CapacityDesign", 0, 7, 1.40678, 0, 38420},
                                           ShearCase{"LimitStates96", 2, 3, 1.31746, 0.11269, 26736.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnChecks, StirrupsWithoutSpacingCarryNoShear) {
  EXPECT_EQ(ColumnStirrupTerm(8, 0, 2, 45), 0);
  ColumnShearInput in;
  in.concreteArea = 135000;
  in.smallerAxial = 60000;
  in.fc = 1.40678;
  in.fyw = 39.1304;
  EXPECT_EQ(ColumnShearCapacity(in), 0);  // min(V_sd = 0, V_cd)
}

TEST(ColumnChecks, WallDowels) {
  // min(0.25 x 39.1304 x 2000 = 19,565, 1.3 x 2000 x sqrt(1.40678 x 39.1304) = 19,290).
  EXPECT_NEAR(WallDowelResistance(2000, 39.1304, 1.40678), 19290, 1.0);
  EXPECT_NEAR(WallDowelResistance(2000, 39.1304, 10), 19565.2, 0.1);
}

// A rectangle 500 deep and 300 wide with `bars` mm2 on each bent face at
// 45 mm, n 15, under N and M.
ColumnRectStressInput Rect500By300(double bars, double N, double M) {
  ColumnRectStressInput in;
  in.depth = 500;
  in.width = 300;
  in.axis = 45;
  in.face = in.opposite = bars;
  in.n = 15;
  in.N = N;
  in.M = M;
  return in;
}

TEST(ColumnChecks, ServiceStressesOfAFullyCompressedRectangle) {
  // 500 deep, 300 wide, 603 mm2 on each face at 45 mm, n 15: A = 150,000 +
  // 15 x 1206 = 168,090; I = 300 x 500^3 / 12 + 15 x 1206 x 205^2 =
  // 3.8853e9. sigma0 = 1e5 / A = 0.5949, kappa = 5e6 / I = 1.2869e-3:
  // edges 0.5949 +- 250 kappa = 0.9167 and 0.2732.
  const ColumnRectStressInput in = Rect500By300(603, 100000, 5e6);
  ColumnRectStresses out;
  ASSERT_TRUE(RectServiceStresses(in, &out));
  EXPECT_NEAR(out.concrete, 0.9167, 1e-4);
  EXPECT_NEAR(out.oppositeConcrete, 0.2732, 1e-4);
  // Steel at 205 from the centroid: -15 (0.5949 +- 205 kappa).
  EXPECT_NEAR(out.steel, -15 * (0.59491 + 205 * 1.28689e-3), 1e-3);
}

TEST(ColumnChecks, ServiceStressesOfACrackedRectangleBalance) {
  const ColumnRectStressInput in = Rect500By300(603, 20000, 6e7);
  ColumnRectStresses out;
  ASSERT_TRUE(RectServiceStresses(in, &out));
  // Equilibrium of the cracked section, independently: the stresses are
  // linear, sigma(y) = s0 + k y with y from the centroid toward face b.
  const double k = (out.concrete - out.oppositeConcrete) / 500, s0 = out.concrete - 250 * k;
  const double x0 = -s0 / k;  // neutral axis
  ASSERT_GT(x0, -250);
  ASSERT_LT(x0, 250);
  auto concreteN = 300 * (s0 * (250 - x0) + k * (250 * 250 - x0 * x0) / 2);
  auto concreteM = 300 * (s0 * (250 * 250 - x0 * x0) / 2 + k * (250.0 * 250 * 250 - x0 * x0 * x0) / 3);
  const double steelTop = 15 * 603 * (s0 + 205 * k), steelBottom = 15 * 603 * (s0 - 205 * k);
  EXPECT_NEAR(concreteN + steelTop + steelBottom, 20000, 20000 * 1e-3);
  EXPECT_NEAR(concreteM + (steelTop - steelBottom) * 205, 6e7, 6e7 * 1e-3);
}

// Pulled, with far more steel on the opposite face: the stresses fall
// toward face b, and the concrete left compressed is the strip along the
// opposite face, below the neutral axis.
TEST(ColumnChecks, ServiceStressesWithTheCompressedStripOnTheOppositeFace) {
  ColumnRectStressInput in = Rect500By300(200, -50000, 1e6);
  in.opposite = 4000;
  ColumnRectStresses out;
  ASSERT_TRUE(RectServiceStresses(in, &out));
  const double k = (out.concrete - out.oppositeConcrete) / 500, s0 = out.concrete - 250 * k;
  ASSERT_LT(k, 0);
  const double x0 = -s0 / k;  // compressed from -250 up to x0
  ASSERT_GT(x0, -250);
  ASSERT_LT(x0, 250);
  const double concreteN = 300 * (s0 * (x0 + 250) + k * (x0 * x0 - 250.0 * 250) / 2);
  const double concreteM = 300 * (s0 * (x0 * x0 - 250.0 * 250) / 2 + k * (x0 * x0 * x0 + 250.0 * 250 * 250) / 3);
  const double steelB = 15 * 200 * (s0 + 205 * k), steelOpposite = 15 * 4000 * (s0 - 205 * k);
  EXPECT_NEAR(concreteN + steelB + steelOpposite, -50000, 50000 * 1e-3);
  EXPECT_NEAR(concreteM + (steelB - steelOpposite) * 205, 1e6, 50000 * 205 * 1e-3);
  EXPECT_GT(out.oppositeConcrete, 0);
}

TEST(ColumnChecks, ServiceStressesWithoutEquilibriumStop) {
  // Pulled apart with no steel: nothing can balance it.
  const ColumnRectStressInput in = Rect500By300(0, -50000, 1e6);
  ColumnRectStresses out;
  EXPECT_FALSE(RectServiceStresses(in, &out));
}

TEST(ColumnChecks, JointsWithoutStirrupSpacing) {
  EXPECT_EQ(JointStirrupSets(500, 0), 0);
  EXPECT_EQ(JointStirrupSets(500, 100), 6);
  ColumnJointStirrups none;
  none.legsA = none.legsB = 2;
  none.diameter = 8;
  // No spacing: no confinement, the factor 1.
  EXPECT_DOUBLE_EQ(ConfinementFactor(false, 220, 320, 8, none, 1.4, 39), 1.0);
  none.spacing = 100;
  EXPECT_GT(ConfinementFactor(false, 220, 320, 8, none, 1.4, 39), 1.0);
}

// ---- the checks of a stack ----

class ColumnStackChecks : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    MakeGridBuilding(1, 1, 2);
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(Analysis().CheckData());
    ASSERT_NE(GeoPil, nullptr);
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
    ColumnReinfRecord& r = ColumnReinfTable[0];
    ASSERT_TRUE(ReserveColumnStirrups(r, GeoPil->zoneCount));
    InitCheckSummary();
    MessageList.ClearAll();
    ProjectPhase = PhaseColumns;
    // Four phi 16 on each face, two per side face.
    for (ColumnStackZone& z : GeoPil->zones)
      for (int f = 0; f < 4; ++f) {
        z.faces[f].barCount = f < 2 ? 4 : 2;
        z.faces[f].steelArea = (f < 2 ? 4 : 2) * 201;
        z.faces[f].maxDiameter = 16;
        z.faces[f].axisDistance = 38;
      }
  }
  void Stirrups(int spacing) {
    ColumnStirrupRecord* s = ColumnStirrups(ColumnReinfTable[0]);
    for (int i = 0; i < GeoPil->zoneCount; ++i) s[i] = ColumnStirrupRecord{2, 2, 8, static_cast<int16_t>(spacing), 50, 0};
  }
  static bool Listed(int id) {
    const std::string head = FormatResString(id).substr(0, 20);
    for (int i = 0; i < MessageList.count[PhaseColumns]; ++i)
      if (MessageList.items[PhaseColumns][i].text.compare(0, head.size(), head) == 0) return true;
    return false;
  }
};

TEST_F(ColumnStackChecks, ShearWithoutStirrupSpacingFails) {
  Stirrups(0);
  for (ColumnStackZone& z : GeoPil->zones) {
    z.states[3].shear[0] = 1000;
    z.states[3].axialForce[0] = z.states[3].axialForce[1] = 50000;
  }
  LimitStateTable[3].checkFlags = CheckBitStrength;
  InitCheckSummary();
  CPrgPil design;
  design.CheckShear(3, 3, 0);
  EXPECT_TRUE(Listed(10159));
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][3], GeoPil->zoneCount);
  // With stirrups at 10 cm the same shear passes.
  MessageList.ClearAll();
  Stirrups(10);
  InitCheckSummary();
  design.CheckShear(3, 3, 0);
  EXPECT_FALSE(Listed(10159));
}

TEST_F(ColumnStackChecks, BendingStressesWithoutEquilibriumFailAndGoOn) {
  Stirrups(10);
  ProjectParameters.homogenisation = 15;
  LimitStateTable[2].checkFlags = CheckBitStress;
  InitCheckSummary();
  // Zone 0 pulled far beyond its steel; zone 1 comfortably within limits.
  for (ColumnStackZone& z : GeoPil->zones) z.states[2] = ColumnZoneState{};
  for (int f = 0; f < 4; ++f) GeoPil->zones[0].faces[f].steelArea = 0;
  GeoPil->zones[0].states[2].axialForce[0] = -50000;
  GeoPil->zones[0].states[2].designMoment[0] = 1000000;
  GeoPil->zones[1].states[2].axialForce[0] = 10000;
  CPrgPil design;
  design.CheckBending(2, 2);
  EXPECT_EQ(design.stresslessZones, 1);
  EXPECT_TRUE(Listed(10156));
  EXPECT_EQ(CheckSummaryTable.failures[CheckStress][2], 1);
  // The later zone was checked: its stresses are stored.
  EXPECT_GT(GeoPil->zones[1].states[2].concreteStress[0], 0);
}

TEST_F(ColumnStackChecks, ShearStressOutOfProportionFailsTheZone) {
  Stirrups(10);
  LimitStateTable[8].checkFlags = CheckBitStress;
  InitCheckSummary();
  for (ColumnStackZone& z : GeoPil->zones) z.states[8] = ColumnZoneState{};
  GeoPil->zones[0].states[8].shear[0] = 2000000000;
  GeoPil->zones[1].states[8].shear[1] = 10;
  CPrgPil design;
  design.CheckShear(8, 8, 0);
  EXPECT_TRUE(Listed(10157));
  EXPECT_GT(GeoPil->zones[1].states[8].shearStress[1], 0);  // the next zone was checked
}

TEST_F(ColumnStackChecks, AreaLimitsAreReportedPerZone) {
  ProjectParameters.columnMinSteel = 30;
  ProjectParameters.columnMaxSteel = 400;
  const ColumnStoreyRecord& st = GeoPil->storeys[0];
  const int maximum = MaxColumnSteelArea(st.b, st.h, false);
  GeoPil->zones[0].faces[0].steelArea = 2 * maximum;  // far above twice the maximum with the rest
  for (int f = 0; f < 4; ++f) GeoPil->zones[1].faces[f].steelArea = 0;
  GeoPil->CheckAreaLimits();
  EXPECT_TRUE(Listed(10144));
  EXPECT_TRUE(Listed(10142));
  EXPECT_FALSE(Listed(10143));
}

TEST_F(ColumnStackChecks, JointWithoutStirrupSpacingIsReportedAsUnstirruped) {
  Stirrups(0);
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.seismicZone = 2;
  GeoPil->joints[1].confined = 0;
  const ColumnJointValues v = GeoPil->JointCheckValues(1, 4);
  EXPECT_EQ(v.stirrupIndex[0], 0);
  EXPECT_EQ(v.strength.stirrupForce[0], 0);
  GeoPil->CheckJoints();
  EXPECT_TRUE(Listed(10208));
  // With stirrups at 5 cm the joint has its index.
  Stirrups(5);
  EXPECT_GT(GeoPil->JointCheckValues(1, 4).stirrupIndex[0], 0);
}

TEST_F(ColumnStackChecks, WallSlidingFailureAndItsSkippedCheck) {
  Stirrups(10);
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.seismicZone = 2;
  GeoPil->storeys[0].isWall = 1;
  ColumnStackZone& z = GeoPil->zones[0];
  z.states[4].shear[0] = 900000;
  z.states[4].axialForce[0] = z.states[4].axialForce[1] = 10000;
  LimitStateTable[4].checkFlags = CheckBitStrength;
  LimitStateTable[4].strengthCheck = 1;
  WallSlidingSummary = WallSlidingSummaryRecord{};
  GeoPil->CheckWallSliding(true);
  EXPECT_TRUE(Listed(10221));
  EXPECT_EQ(WallSlidingSummary.failedZones, 1);  // zone 1 has no shear
  EXPECT_LT(WallSlidingSummary.minRatio, 1);
  // Without checks at limit state 4 its strengths are not there: a note.
  MessageList.ClearAll();
  LimitStateTable[4].checkFlags = 0;
  LimitStateTable[4].strengthCheck = LimitStateTable[4].stressCheck = LimitStateTable[4].crackCheck = 0;
  WallSlidingSummary = WallSlidingSummaryRecord{};
  GeoPil->CheckWallSliding(true);
  EXPECT_FALSE(Listed(10221));
  EXPECT_TRUE(Listed(10222));
  EXPECT_EQ(WallSlidingSummary.failedZones, 0);
}

}  // namespace

namespace {

class TallStack : public AnalysisTest {};

// Eighteen storeys whose column on line 1 steps in at every level: a bar
// through all of them would crank at each, two points a storey, more than
// its polyline holds; the later cranks are left out, the bar keeps its end
// point and a warning says so.
TEST_F(TallStack, CranksStopAtThePolylineLimit) {
  MakeGridBuilding(1, 1, 18);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ProjectParameters.maxOffset = 100;
  ASSERT_TRUE(Analysis().CheckData());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  // Every storey's left face in the elevation 10 mm further in than the one
  // below, beyond the bar's place from the second storey on: a crank each.
  const int x = 370;  // the bar lies some 394 mm from the first storey's face
  for (int s = 1; s < GeoPil->storeyCount; ++s) GeoPil->storeys[s].faceLines[0].start.x = x + 10 * s;
  const int zones = GeoPil->zoneCount;
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_TRUE(GrowColumnRuns(r, 1));
  ASSERT_TRUE(ReserveColumnStirrups(r, zones));
  ColumnRuns(r)[0] = ColumnBarRun{2, 16, 0, 1, static_cast<int16_t>(zones), 1, 0};
  ProjectPhase = PhaseColumns;
  MessageList.ClearAll();
  GeoPil->layoutPending = 1;
  ASSERT_TRUE(GeoPil->LayoutBars());
  GeoPil->UpdateBarGroups();
  ASSERT_GT(GeoPil->barGroupCount, 0);
  bool longest = false;
  for (int i = 0; i < GeoPil->barGroupCount; ++i) {
    const ColumnBarGroup& g = GeoPil->barGroups[static_cast<size_t>(i)];
    ASSERT_LE(g.polylineCount, kBarPolylinePoints);
    if (g.polylineCount >= kBarPolylinePoints - 2) {
      longest = true;
      EXPECT_EQ(g.polyline[g.polylineCount - 1].y, g.end) << "the bar keeps its end point";
    }
  }
  EXPECT_TRUE(longest);
  EXPECT_EQ(GeoPil->crankLimitReached, 1);
  bool warned = false;
  for (int i = 0; i < MessageList.count[PhaseColumns]; ++i)
    warned |= MessageList.items[PhaseColumns][i].text.find("rastremazioni") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
