// The column checks: the stack-free terms by hand calculations, then the
// checks of a small analysed building's stack with forces set in the test,
// the crack widths, decompression and circular zones among them, and the
// crack sizing of the design.
#include "design/columns/column_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "design/base/bar_functions.h"
#include "design/columns/column_check_support.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_stack_steps.h"
#include "design/columns/column_zone_state.h"
#include "design/records/design_records.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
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

// Faces 0 and 1 300 wide, 500 deep, their bars' axis 48 from the faces
// (cover 40, phi 16): d = 452, z = 0.9 d = 406.8, b d = 135,600 mm2, the
// section 150,000 mm2; two legs of phi 8 (50 mm2) at 10 cm: k = 50 x 40.68 /
// 10 x 2 = 406.8 mm2; f_yw 39.1304: V_Rsd = 15,918 kg.
// DM 2008 4.1.2.1.3.2 (fcd 1.40678), N 60,000: sigma_cp = N / A_c = 0.4,
// between 0.25 and 0.5 fcd, alpha_c = 1.25; V_Rcd = 0.9 d b alpha_c 0.5 fcd
// cot / (1 + cot^2) = 0.225 fcd b d 1.25 = 53,651 at 45 degrees; V_R =
// 15,918; the capacity-design state takes the best tabulated strut angle (23
// degrees: min(15,918 x 2.3559, 53,651 x 0.7193) = 37,502).
// DM 1996 (fc 1.31746, ft 0.11269): min(0.3 fc b d, 0.6 ft b d + V_sd) =
// 25,087.
TEST_P(ColumnShearCapacities, ByHand) {
  const ShearCase& c = GetParam();
  ColumnShearInput in;
  in.designCode = c.code;
  const double d = 500 - 48;
  in.stirrupTerm = ColumnStirrupTerm(8, 10, 2, 0.1 * 0.9 * d);
  ASSERT_NEAR(in.stirrupTerm, 406.8, 1e-9);
  in.concreteArea = 300 * 0.9 * d;
  in.webArea = 300 * d;
  in.grossArea = 300.0 * 500;
  in.smallerAxial = 60000;
  in.fc = c.fc;
  in.ft = c.ft;
  in.fyw = 39.1304;
  in.strutAngles = c.limitState == 7;
  EXPECT_NEAR(ColumnShearCapacity(in), c.expected, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnShearCapacities,
                         ::testing::Values(ShearCase{"Code2008", 0, 3, 1.40678, 0, 15918.2},
                                           ShearCase{"Code2008CapacityDesign", 0, 7, 1.40678, 0, 37501.8},
                                           ShearCase{"LimitStates96", 2, 3, 1.31746, 0.11269, 25086.7}),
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

// The shear resistance of a stack's zone on its effective depth (DM 2008
// 4.1.2.1.3.2, strut at 45 degrees): the section b x h of the zone's faces,
// the bars' axis 38 from every face (cover + phi 16 / 2, set above), two legs
// of phi 8 (50 mm2) at 10 cm both ways, fcd 1.40678 and fywd 39.1304 kg/mm2,
// N 50,000 kg. Per direction: d = h - 38, V_Rsd = A_sw / s fywd 0.9 d,
// V_Rcd = 0.9 d b alpha_c 0.5 fcd / 2 with alpha_c of N / (b h); the
// resistance is the smaller. A lever of 0.9 h would give 0.9 h / (0.9 d) more.
TEST_F(ColumnStackChecks, ShearResistanceOnTheEffectiveDepth) {
  Stirrups(10);
  LimitStateTable[3].checkFlags = CheckBitStrength;
  InitCheckSummary();
  CPrgPil design;
  ColumnStackZone& z = GeoPil->zones[0];
  LevelDesignRecord& R = design.LevelDesignData(GeoPil->storeys[0].level);
  R.concreteCompression[3] = 1.40678;
  R.stirrupSteel[3] = 39.1304;
  for (ColumnStackZone& zone : GeoPil->zones)
    for (int c = 0; c < 4; ++c) zone.states[3].axialForce[c] = 50000;
  design.CheckShear(3, 3, 0);
  const double fcd = 1.40678, fywd = 39.1304, N = 50000, aswS = 2 * 50 / 100.0;
  for (int x = 0; x < 2; ++x) {
    const double b = z.faces[2 * x].width, h = z.faces[2 * x].depth, d = h - 38;
    ASSERT_GT(b, 0);
    const double scp = N / (z.faces[0].width * static_cast<double>(z.faces[0].depth));
    const double alpha = scp < 0.25 * fcd ? 1 + scp / fcd : scp <= 0.5 * fcd ? 1.25 : 2.5 * (1 - scp / fcd);
    const double VRsd = aswS * fywd * 0.9 * d;
    const double VRcd = 0.9 * d * b * alpha * 0.5 * fcd * 0.5;
    const double textbook = std::min(VRsd, VRcd);
    EXPECT_NEAR(z.states[3].shearCapacity[x], textbook, 0.5) << "direction " << x << " b " << b << " h " << h;
  }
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

// ---- serviceability and circular checks, crack sizing ----

namespace {

// The stack of ColumnStackChecks with no check switched on and clear
// states; the bars' perimeter left to the section (no bond perimeter).
class ColumnServiceChecks : public ColumnStackChecks {
 protected:
  void SetUp() override {
    ColumnStackChecks::SetUp();
    ProjectParameters.homogenisation = 15;
    for (int L = 0; L < kLimitStateCount; ++L) {
      LimitStateTable[L].checkFlags = 0;
      LimitStateTable[L].crackCheck = 0;
    }
    InitCheckSummary();
    for (ColumnStackZone& z : GeoPil->zones) {
      z.bondPerimeter = 0;
      for (ColumnFaceBlock& f : z.faces) f.minDiameter = 16;
      for (ColumnZoneState& s : z.states) s = ColumnZoneState{};
    }
  }
  static int Count(const std::string& text) {
    int n = 0;
    for (int i = 0; i < MessageList.count[PhaseColumns]; ++i) n += MessageList.items[PhaseColumns][i].text == text;
    return n;
  }
  static int CountId(int id) {
    const std::string head = FormatResString(id).substr(0, 20);
    int n = 0;
    for (int i = 0; i < MessageList.count[PhaseColumns]; ++i)
      n += MessageList.items[PhaseColumns][i].text.compare(0, head.size(), head) == 0;
    return n;
  }
  // The zone's ring: 8 phi 16 (1608 mm2) in a circle of diameter D.
  static void MakeCircular(ColumnStackZone& z, int D) {
    z.shape = kCircularSection;
    for (int f = 0; f < 4; ++f) {
      z.faces[f].width = D;
      z.faces[f].depth = D;
      z.faces[f].barCount = f == 0 ? 8 : 0;
      z.faces[f].steelArea = f == 0 ? 8 * 201 : 0;
    }
  }
};

// A zone pulled apart (N -60000 kg in every case, no moment) cracks through:
// w = (|N|/As - fct/2 x Ac/As) x 20/Es x Ac x fct / (fbd u), with As the
// whole steel (2412), Ac = b h, fct the level's tension strength / 1.2 and u
// the bars' perimeter trunc(pi x 16 x 12) = 603 mm. The limit is set to
// half of it: p = trunc((w - wlim) x 100 / wlim), one message per storey,
// one failure per zone, the least ratio wlim / w.
TEST_F(ColumnServiceChecks, TensionCrackWidthByHand) {
  cGeoPil& g = *GeoPil;
  const ColumnStoreyRecord& st = g.storeys[0];
  LimitStateTable[1].checkFlags = CheckBitCrack;  // its strengths computed
  CPrgPil design;
  const LevelDesignRecord& lv = design.LevelDesignData(st.level);
  const double b = g.zones[0].faces[0].width, h = g.zones[0].faces[0].depth;
  const double Ac = b * h, As = 2412, u = std::trunc(kPi * 16 * 12);
  const double fct = lv.concreteTension[1] / 1.2;
  ASSERT_GT(fct, 0);
  ASSERT_GT(lv.bondStrength, 0);
  const double w = (60000 / As - fct * 0.5 * Ac / As) * (20.0 / lv.steelModulus) * Ac * fct / (lv.bondStrength * u);
  ASSERT_GT(w, 2);
  const int wlim = static_cast<int>(w / 2);
  LimitStateTable[1].crackCheck = 1;
  LimitStateTable[1].crackWidthLimit = static_cast<int16_t>(wlim);
  for (int z = 0; z < 2; ++z)
    for (int c = 0; c < 4; ++c) g.zones[static_cast<size_t>(z)].states[1].axialForce[c] = -60000;
  design.CheckCracking();
  for (int z = 0; z < 2; ++z)
    for (int f = 0; f < 4; ++f) EXPECT_NEAR(g.zones[static_cast<size_t>(z)].faces[f].crackValue[1], w, 1e-6 * w) << z << f;
  const int p = static_cast<int>((w - wlim) * 100 / wlim);
  EXPECT_EQ(Count(FormatResStringIII(10169, p, 1, st.bottomLevel + 1)), 1);
  EXPECT_EQ(CheckSummaryTable.failures[CheckCrack][1], 2);
  EXPECT_NEAR(CheckSummaryTable.minRatio[CheckCrack][1], wlim / w, 1e-9);
  // The storey above carries nothing: no width, no message.
  EXPECT_EQ(g.zones[2].faces[0].crackValue[1], 0);
  EXPECT_EQ(CountId(10169), 1);
}

// Decompression (width limit 0): a section without axial force has no
// decompression moment, so any moment fails it (ratio 0, q = 100 %); a
// compressed zone without moment keeps 2 on every face and passes.
TEST_F(ColumnServiceChecks, DecompressionOfAMomentWithoutAxialForceFails) {
  cGeoPil& g = *GeoPil;
  LimitStateTable[0].crackCheck = 1;
  LimitStateTable[0].crackWidthLimit = 0;
  g.zones[0].states[0].designMoment[0] = 1000000;
  for (int c = 0; c < 4; ++c) g.zones[1].states[0].axialForce[c] = 50000;
  CPrgPil design;
  design.CheckCracking();
  const int level = g.storeys[0].bottomLevel + 1;
  EXPECT_EQ(Count(FormatResStringII(10171, 1, level)), 1);
  EXPECT_EQ(CountId(10171), 1);
  EXPECT_EQ(CheckSummaryTable.failures[CheckCrack][0], 1);
  EXPECT_EQ(static_cast<double>(CheckSummaryTable.minRatio[CheckCrack][0]), 0.0);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(g.zones[1].faces[f].crackValue[0], 2.0) << f;
}

// The service stresses of a circular zone fully compressed: D 400, ring of
// 8 phi 16 (1608 mm2) at r = 200 - (cover + 8), n 15, N 200000, M 2e6:
// A = pi 200^2 + 15 x 1608, I = pi 200^4 / 4 + 15 x 1608 r^2 / 2, edge
// N/A + M x 200 / I.
TEST_F(ColumnServiceChecks, CircularStressesByHand) {
  cGeoPil& g = *GeoPil;
  ColumnStackZone& z = g.zones[0];
  MakeCircular(z, 400);
  const ColumnStoreyRecord& st = g.storeys[0];
  const double r = 200 - (column_stack::CoverOfLevel(false, st.level) + 8);
  const double A = kPi * 200 * 200 + 15 * 1608.0, I = kPi * std::pow(200.0, 4) / 4 + 15 * 1608.0 * r * r / 2;
  const double edge = 200000 / A + 2e6 * 200 / I;
  ASSERT_GT(200000 / A - 2e6 * 200 / I, 0);  // the whole section compressed
  LimitStateTable[2].checkFlags = CheckBitStress;
  z.states[2].axialForce[0] = 200000;
  z.states[2].designMoment[0] = 2000000;
  CPrgPil design;
  design.CheckBending(2, 2);
  EXPECT_NEAR(z.states[2].concreteStress[0], edge, 1e-5);
  EXPECT_EQ(design.stresslessZones, 0);
}

// The strength of a circular zone: one resisting moment MR per case about
// any axis; the zone passes with (M, M') = (0.9 MR, 0) and fails with
// (0.8 MR, 0.7 MR), u = 0.64 + 0.49 = 1.13. MR of 8 phi 16 lies near the
// ring's plastic moment 2 fyd As r / pi under a small axial force.
TEST_F(ColumnServiceChecks, CircularStrengthAgainstItsResistingMoment) {
  cGeoPil& g = *GeoPil;
  for (int k = 0; k < 2; ++k) MakeCircular(g.zones[static_cast<size_t>(k)], 400);
  for (int k = 0; k < 2; ++k) g.zones[static_cast<size_t>(k)].faces[0].axisDistance = 48;
  LimitStateTable[3].checkFlags = CheckBitStrength;
  for (int k = 0; k < 2; ++k)
    for (int c = 0; c < 4; ++c) g.zones[static_cast<size_t>(k)].states[3].axialForce[c] = 10000;
  CPrgPil design;
  design.CheckBending(3, 3);
  const double MR = g.zones[0].states[3].resistingMoment[0];
  const double fyd = design.LevelDesignData(g.storeys[0].level).barSteel[3];
  const double plastic = 2 * fyd * 1608 * 152 / kPi;
  EXPECT_GT(MR, 0.8 * plastic);
  EXPECT_LT(MR, 1.6 * plastic);
  EXPECT_EQ(g.zones[0].states[3].otherResistingMoment[0], MR);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][3], 0);

  InitCheckSummary();
  MessageList.ClearAll();
  g.zones[0].states[3].moment[0] = static_cast<int32_t>(0.9 * MR);
  g.zones[1].states[3].moment[0] = static_cast<int32_t>(0.8 * MR);
  g.zones[1].states[3].otherMoment[0] = static_cast<int32_t>(0.7 * MR);
  design.CheckBending(3, 3);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][3], 1);
  EXPECT_EQ(CountId(10158), 1);
  EXPECT_NEAR(CheckSummaryTable.minRatio[CheckStrength][3], 1 / 1.13, 2e-3);
}

// A rectangular zone whose axial force passes what its section carries
// resists no moment: it fails its strength check with its message whatever
// its moments, even none, and its least ratio is the capacity over N. The
// capacity by hand: the whole section b x h at eps_c2 with every bar at its
// stress there, 2412 mm2 in all (4 phi 16 on faces 0 and 1 with the
// corners, 2 phi 16 on faces 2 and 3); in tension every bar at fyd. Zone 0
// just beyond, zone 1 just within (it passes with no moment, as before).
TEST_F(ColumnServiceChecks, ZoneBeyondItsAxialCapacityFailsWhateverItsMoments) {
  cGeoPil& g = *GeoPil;
  const ColumnStoreyRecord& st = g.storeys[0];
  LimitStateTable[3].checkFlags = CheckBitStrength;
  CPrgPil design;
  const LevelDesignRecord& lv = design.LevelDesignData(st.level);
  const double fcd = lv.concreteCompression[3], fyd = lv.barSteel[3];
  const double e2 = ColumnConcrete(st.level).ec * 0.0001;
  ASSERT_GT(fcd, 0);
  ASSERT_GT(fyd, 0);
  const double b = g.zones[0].faces[2].depth, h = g.zones[0].faces[0].depth;
  const double As = 2 * 4 * 201 + 2 * 2 * 201;
  const double compression = fcd * b * h + As * std::min(fyd, lv.steelModulus * e2), tension = -As * fyd;
  for (const double limit : {compression, tension}) {
    SCOPED_TRACE(limit > 0 ? "compression" : "tension");
    const double outward = limit > 0 ? 1 : -1;
    const int32_t beyond = static_cast<int32_t>(limit + 50 * outward);
    const int32_t within = static_cast<int32_t>(limit - 500 * outward);
    InitCheckSummary();
    MessageList.ClearAll();
    for (int k = 0; k < 2; ++k) {
      ColumnZoneState& s = g.zones[static_cast<size_t>(k)].states[3];
      s = ColumnZoneState{};
      for (int c = 0; c < 4; ++c) s.axialForce[c] = k == 0 ? beyond : within;
    }
    design.CheckBending(3, 3);
    const ColumnZoneState& s0 = g.zones[0].states[3];
    const ColumnZoneState& s1 = g.zones[1].states[3];
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(c);
      EXPECT_TRUE(s0.axialBeyond[c]);
      EXPECT_NEAR(s0.axialCapacity[c], limit, 1e-6 * std::fabs(limit));
      EXPECT_EQ(s0.resistingMoment[c], 0);
      EXPECT_EQ(s0.otherResistingMoment[c], 0);
      EXPECT_FALSE(s1.axialBeyond[c]);
      EXPECT_GT(s1.resistingMoment[c], 0);
    }
    EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][3], 1);
    EXPECT_EQ(CountId(10158), 1);
    EXPECT_NEAR(CheckSummaryTable.minRatio[CheckStrength][3], limit / beyond, 1e-9);
  }
}

// The check results of the element: a zone beyond its section's axial
// capacity has used all of it at the ultimate limit state (it read 0 %, its
// resistance being 0), whatever its moments; within, its moment's share.
TEST_F(ColumnServiceChecks, ElementBeyondItsAxialCapacityUsesAllOfItsResistance) {
  cGeoPil& g = *GeoPil;
  LimitStateTable[3].checkFlags = CheckBitStrength;
  const ColumnRecord& column = LevelColumnTable.At(g.storeys[0].bottomLevel + 1, g.columnLine);
  ASSERT_GE(column.columnNumber, 0);
  ASSERT_LT(column.columnNumber, static_cast<int>(ColumnCheckResults.size()));
  CheckResultRecord* rec = &ColumnCheckResults[static_cast<size_t>(column.columnNumber)];
  for (int k = 0; k < 2; ++k) {
    ColumnZoneState& s = g.zones[static_cast<size_t>(k)].states[3];
    s = ColumnZoneState{};
    for (int c = 0; c < 4; ++c) s.resistingMoment[c] = s.otherResistingMoment[c] = 1e7;
    s.designMoment[0] = 2500000;  // 25 %
  }
  g.StressEnvelope(1);
  EXPECT_EQ(rec->concreteCheckPct[3], 25);
  EXPECT_EQ(rec->steelCheckPct[3], 25);
  ColumnZoneState& s = g.zones[1].states[3];
  s.axialBeyond[2] = true;
  s.resistingMoment[2] = s.otherResistingMoment[2] = 0;
  g.StressEnvelope(1);
  EXPECT_EQ(rec->concreteCheckPct[3], 100);
  EXPECT_EQ(rec->steelCheckPct[3], 100);
}

// The crack sizing of the design: a zone pulled apart (N -120000 kg) with the
// width limit at a third of what its minimum steel gives. After the sizing
// the hand formula of the tension crack width, with the steel and perimeter
// the sizing left, is within the limit, and two bars fewer are not.
TEST_F(ColumnServiceChecks, CrackSizingBringsATensionWidthWithinTheLimit) {
  cGeoPil& g = *GeoPil;
  LimitStateTable[1].checkFlags = CheckBitCrack;
  CPrgPil design;
  design.SetupLevels();
  ColumnLevelDesign& d = design.LevelOf(0);
  for (int x = 0; x < 2; ++x) {
    d.faceDiameter[x] = d.secondDiameter[x] = 16;
    d.axisDistance[x] = 38;
    d.faceBarArea[x] = d.secondBarArea[x] = 15 * 201;
  }
  d.candidateDiameters[0] = 16;
  ColumnStackZone& z = g.zones[0];
  for (int f = 0; f < 4; ++f) z.faces[f].steelArea *= 15;  // homogenised while designed
  for (int c = 0; c < 4; ++c) z.states[1].axialForce[c] = -120000;
  const LevelDesignRecord& lv = design.LevelDesignData(g.storeys[0].level);
  const double b = z.faces[0].width, h = z.faces[0].depth, Ac = b * h;
  const double fct = lv.concreteTension[1] / 1.2;
  auto width = [&](double As, double u) {
    return (120000 / As - fct * 0.5 * Ac / As) * (20.0 / lv.steelModulus) * Ac * fct / (lv.bondStrength * u);
  };
  const double before = width(2412, std::trunc(kPi * 16 * 12));
  const int wlim = static_cast<int>(before / 3);
  ASSERT_GT(wlim, 0);
  LimitStateTable[1].checkFlags = CheckBitCrack;
  LimitStateTable[1].crackCheck = 1;
  LimitStateTable[1].crackWidthLimit = static_cast<int16_t>(wlim);
  SezRettangolare::SizeForCrackWidth(design, z, 1);
  int As = 0;
  for (int f = 0; f < 4; ++f) As += z.faces[f].steelArea / 15;
  // Each bar added lengthens the perimeter (603 mm for the first 12) by
  // pi x 16.
  const int added = (As - 2412) / 201;
  const double u0 = std::trunc(kPi * 16 * 12);
  ASSERT_GT(added, 0);
  EXPECT_LE(width(As, u0 + added * kPi * 16), wlim);
  // Two bars fewer would not do.
  EXPECT_GT(width(As - 2 * 201, u0 + (added - 2) * kPi * 16), wlim);
}

}  // namespace
