// The raft design: shear strengths per metre, the allowable-stress presizing,
// the bar records, the minimum areas and the stress indices worked by hand;
// the strips of rafts built in code; a designed and checked grid building.
#include "design/rafts/raft_design.h"
#include "design/stress_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/base/bar_functions.h"
#include "design/sections/slf_rect.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/raft_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"

namespace {

// ---- closed forms --------------------------------------------------------------

// fck 2.49 kg/mm2 = 24.41 N/mm2, d 550: k = 1 + sqrt(200 / 550) = 1.6030.
// rho 0.005: v = 0.18 k (100 x 0.005 x 24.41)^(1/3) x 2/3 = 0.4429 N/mm2,
// above v_min = 0.035 k^1.5 sqrt(24.41) = 0.3510; x 0.102 = 0.04518 kg/mm2,
// 1000 x 550 x 0.04518 = 24,847 kg/m. rho 0.002: v = 0.3277 < v_min, so
// 0.3510 x 0.102 x 550,000 = 19,690 kg/m.
TEST(RaftShearStrength, NtcPerMetre) {
  EXPECT_NEAR(ShearStrengthNtc(0.005, 550, 2.49), 0.04518, 0.00001);
  EXPECT_NEAR(1000 * 550 * ShearStrengthNtc(0.005, 550, 2.49), 24847, 2);
  EXPECT_NEAR(1000 * 550 * ShearStrengthNtc(0.002, 550, 2.49), 19690, 2);
  EXPECT_NEAR(ShearStrengthNtc(0.002, 550, 2.49) / 0.102, 0.3510, 0.0001);
}

// DM 1996 4.2.2.2, V_Rd1 = 0.25 fctd r (1 + 50 rho) b d: fctd 0.11269, d
// 550: r = max(1.6 - 0.55, 1) = 1.05; 0.25 x 0.11269 x 1.05 x (1 + 50 x
// 0.005) = 0.036976 kg/mm2, 20,337 kg/m.
TEST(RaftShearStrength, Dm96PerMetre) {
  EXPECT_NEAR(ShearStrengthDm96(0.005, 550, 0.11269), 0.036976, 0.000001);
  EXPECT_NEAR(1000 * 550 * ShearStrengthDm96(0.005, 550, 0.11269), 20337, 2);
}

// The allowable-stress presizing of a 600 mm strip, cover 50 (d 550), sigma_c
// 0.975, sigma_s 26, n 15: x_b = 550 x 0.975 / (0.975 + 26 / 15) = 198.0, z =
// 550 - 66 = 484, M_b = 0.5 x 1000 x 0.975 x 198 x 484 = 46,718,100, A_b =
// 46,718,100 / (484 x 26) = 3712.
constexpr double kMb = 46718100;

TEST(RaftPresize, ConcreteStressBelowTheBalancedMoment) {
  // M 2e7: sigma 0.578, x = 550 sigma / (sigma + 26 / 15) = 137.5, A = 2e7 /
  // ((550 - 137.5 / 3) x 26) = 1525.
  const double sigma = SolveConcreteStress(2e7 / kMb, 0.975, 26.0 / 15);
  EXPECT_NEAR(sigma, 0.578, 0.001);
  const double x = 550 * sigma / (sigma + 26.0 / 15);
  EXPECT_NEAR(x, 137.5, 0.1);
  EXPECT_EQ(SolveConcreteStress(0, 0.975, 26.0 / 15), 0);
}

// ---- a raft built in code ----------------------------------------------------------

// A square field of 6 x 6 m (counter-clockwise) with four edge strips 1000
// mm wide, 600 mm thick, covers 50; the design records filled by hand.
class RaftInCode : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    MakeGridBuilding(1, 1, 1);
    Square(6000, 6000, 1000);
    ProjectPhase = PhaseRafts;
    MessageList.Clear(PhaseRafts);
  }
  void Square(int w, int h, int stripWidth) {
    raft_.parts[0] = std::make_unique<cPlateaL>();
    cPlateaL& p = *raft_.parts[0];
    p.vertexCount = 4;
    p.thickness = 600;
    p.slabElement = 0;
    const TPoint v[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) p.vertices[i] = v[i];
    const int32_t beams[4] = {400, 400, 400, 400};
    p.MoveEdges(beams);
    raft_.meshCover = raft_.edgeCover = 50;
    raft_.slabZone = 0;
    raft_.MakeStrips(0);
    for (int i = 2; i < 6; ++i) raft_.strips[static_cast<size_t>(i)].width = stripWidth;
    raft_.UpdateStripsDominate();
  }
  std::unique_ptr<CPrgPlt> Design() {
    RaftDesignRules rules;
    const int16_t mesh[4] = {14, 16, 20, 24};
    for (int k = 0; k < 4; ++k) rules.meshDiameters[k] = rules.edgeDiameters[k] = mesh[k];
    rules.fx[0] = rules.fx[1] = 30;
    rules.fm[0] = rules.fm[1] = 20;
    rules.homogenisation = 15;
    rules.fck = 24900;
    auto d = std::make_unique<CPrgPlt>(raft_, rules, false);
    for (int L = 0; L < kLimitStateCount; ++L) {
      for (LevelDesignRecord* r : {&d->meshRecord, &d->edgeRecord}) {
        r->concreteCompression[L] = 0.975;
        r->barSteel[L] = 26;
        r->shearLimit[L] = 0.06;
      }
    }
    return d;
  }
  static bool HasMessage(const std::string& text) {
    for (int i = 0; i < MessageList.count[PhaseRafts]; ++i)
      if (MessageList.items[PhaseRafts][i].text == text) return true;
    return false;
  }
  void OnlyLimitState(int L, int flags) {
    for (int i = 0; i < kLimitStateCount; ++i) {
      LimitStateTable[i].checkFlags = static_cast<int16_t>(i == L ? flags : 0);
      LimitStateTable[i].crackCheck = static_cast<int16_t>(i == L && (flags & CheckBitCrack) ? 1 : 0);
    }
    InitCheckSummary();
    for (int c = 0; c < 3; ++c) CheckSummaryTable.failures[c][L] = 0;
  }
  cGeoPlt raft_;
};

TEST_F(RaftInCode, StripsOfASquareFieldWithoutNeighbours) {
  ASSERT_EQ(raft_.stripCount, 10);
  EXPECT_TRUE(raft_.strips[0].IsMesh());
  EXPECT_NEAR(raft_.strips[1].dirCos, 0, 1e-12);
  EXPECT_NEAR(raft_.strips[1].dirSin, 1, 1e-12);
  // Edge 0 runs from (0, 6000) to (0, 0): its strip points into the field, +x.
  EXPECT_NEAR(raft_.strips[2].dirCos, 1, 1e-12);
  EXPECT_EQ(raft_.strips[2].length, 6000);
  for (int i = 6; i < 10; ++i) EXPECT_FALSE(raft_.strips[static_cast<size_t>(i)].Exists()) << i;
  // 4 x 1000 x 6000 of 36e6: 0.67, not dominating.
  EXPECT_FALSE(raft_.stripsDominate);
  // The outline runs along the beams' inner faces; the 400 mm beams move it
  // out by 370, across the beams to 30 mm short of their outer faces.
  EXPECT_EQ(raft_.parts[0]->innerVertices[0].x, -370);
  EXPECT_EQ(raft_.parts[0]->innerVertices[0].y, -370);
}

TEST_F(RaftInCode, EdgeBeamsMoveTheOutlineByWidthLess30AtMost800) {
  struct Case {
    int32_t width, moved;
  };
  for (const Case c : {Case{20, 0}, Case{30, 0}, Case{31, 1}, Case{830, 800}, Case{1500, 800}}) {
    cPlateaL& p = *raft_.parts[0];
    const int32_t beams[4] = {c.width, c.width, c.width, c.width};
    p.MoveEdges(beams);
    EXPECT_EQ(p.innerVertices[1].x, 6000 + c.moved) << c.width;
    EXPECT_EQ(p.innerVertices[1].y, -c.moved) << c.width;
  }
}

TEST_F(RaftInCode, NarrowFieldIsDominatedByItsEdgeStrips) {
  // 1.5 x 6 m with strips of 1000: (2 x 1500 + 2 x 6000) x 1000 / 9e6 = 1.67.
  Square(1500, 6000, 1000);
  EXPECT_TRUE(raft_.stripsDominate);
}

TEST_F(RaftInCode, AllowableStressPresizeWorkedByHand) {
  OnlyLimitState(LimitStateAllowable, CheckBitStress);
  auto d = Design();
  RaftStrip& s = raft_.strips[0];
  s.limitStates[LimitStateAllowable].positiveMoment = 20000000;
  s.limitStates[LimitStateAllowable].negativeMoment = 0;
  RaftStrip& e = raft_.strips[2];
  // 1.4 M_b = 65,405,340: dA = (M - M_b) / 500 / 26 = 1437, A = 1437 + 3712 =
  // 5149 in tension, A' = 1437 x (550 - 198) / (198 - 50) = 3417.
  e.limitStates[LimitStateAllowable].negativeMoment = static_cast<int32_t>(1.4 * kMb);
  d->AllowableStressPresize(LimitStateAllowable);
  EXPECT_EQ(s.bottomArea, 1525);
  EXPECT_EQ(s.topArea, 0);
  EXPECT_EQ(e.topArea, 5149);
  EXPECT_EQ(e.bottomArea, 3417);
}

TEST_F(RaftInCode, ShearDesignRaisesTheRatioInSteps) {
  auto d = Design();
  d->rules.designCode = DesignCode2008;
  // d 550, 1000 mm2/m: rho 0.00182 gives the v_min strength 19,690 kg/m.
  EXPECT_NEAR(d->ShearResistance(1000, 550, LimitStateUltimate), 19690, 2);
  // V 26,000: rho 0.00182 + 4 x 0.001 = 0.00582 carries 26,134; the face
  // becomes 550,000 x 0.00582 = 3200 mm2/m.
  EXPECT_NEAR(d->ShearResistance(3200, 550, LimitStateUltimate), 26134, 3);
  EXPECT_LT(d->ShearResistance(2650, 550, LimitStateUltimate), 26000);
  EXPECT_EQ(d->DesignShearArea(1000, 550, 26000, LimitStateUltimate), 3200);
  // A strip that already carries V keeps its area.
  EXPECT_EQ(d->DesignShearArea(1000, 550, 19000, LimitStateUltimate), 1000);
}

TEST_F(RaftInCode, EdgeShearIsDesignedAndCheckedByMagnitude) {
  OnlyLimitState(LimitStateUltimate, CheckBitStrength);
  auto d = Design();
  RaftStrip& e = raft_.strips[2];
  e.bottomArea = 1000;
  e.limitStates[LimitStateUltimate].shear = -26000;  // the raft pulls on the beam
  d->DesignShear(LimitStateUltimate);
  EXPECT_EQ(e.bottomArea, 3200);
  e.bottomArea = 1000;
  d->CheckShear(LimitStateUltimate, LimitStateUltimate);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][LimitStateUltimate], 1);
  EXPECT_NEAR(CheckSummaryTable.minRatio[CheckStrength][LimitStateUltimate], 19690.0 / 26000, 0.001);
  EXPECT_TRUE(HasMessage("! Verifica resistenza a taglio non soddisfatta nella platea 1 per c. " +
                         FormatResString(10340 + LimitStateUltimate)));
}

TEST_F(RaftInCode, CapacityDesignTakesNoPartInTheStrengthChecks) {
  OnlyLimitState(LimitStateCapacityDesign, CheckBitStrength);
  auto d = Design();
  raft_.strips[2].limitStates[LimitStateCapacityDesign].shear = 1000000;
  raft_.strips[0].limitStates[LimitStateCapacityDesign].positiveMoment = 900000000;
  d->CheckBending(0, 8);
  d->CheckShear(0, 8);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][LimitStateCapacityDesign], 0);
  EXPECT_EQ(MessageList.count[PhaseRafts], 0);
}

TEST_F(RaftInCode, FailingNeighbourStripChangesTheRatioWithoutMessage) {
  OnlyLimitState(LimitStateAllowable, CheckBitStress);
  auto d = Design();
  RaftStrip& nb = raft_.strips[6];
  nb = raft_.strips[2];
  nb.part = 0;
  nb.limitStates[LimitStateAllowable].shear = 66000;  // tau 0.12 against 0.06
  d->CheckShear(LimitStateAllowable, LimitStateAllowable);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStress][LimitStateAllowable], 0);
  EXPECT_NEAR(CheckSummaryTable.minRatio[CheckStress][LimitStateAllowable], 0.5, 1e-9);
  EXPECT_EQ(MessageList.count[PhaseRafts], 0);
}

// Decompression (crack limit 0): no tension anywhere, the beams' rule. A
// strip carries no axial force, so the decompression moment of a face is 0
// and Md/Ma is 0 under a moment that puts the face in tension (sagging the
// bottom, hogging the top) and 2.0 under none; a face in tension fails the
// strip, and the raft is named once. A neighbour's strip is its own raft's.
TEST_F(RaftInCode, CrackLimitZeroChecksDecompressionFaceByFace) {
  OnlyLimitState(LimitStateFrequent, CheckBitCrack);
  LimitStateTable[LimitStateFrequent].crackWidthLimit = 0;
  auto d = Design();
  RaftStrip& nb = raft_.strips[6];
  nb = raft_.strips[2];
  nb.part = 0;
  // [hogging, sagging] of the meshes, the four edges and the neighbour.
  const int32_t moments[7][2] = {{0, 4000000}, {0, 0}, {3000000, 0}, {2000000, 1000000}, {0, 0}, {0, 0}, {5000000, 0}};
  for (int i = 0; i < 7; ++i) {
    raft_.strips[static_cast<size_t>(i)].limitStates[LimitStateFrequent].negativeMoment = moments[i][0];
    raft_.strips[static_cast<size_t>(i)].limitStates[LimitStateFrequent].positiveMoment = moments[i][1];
  }
  d->CheckCracking();
  const double expected[7][2] = {{2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 2}, {2, 2}, {0, 2}};  // [top, bottom]
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(raft_.strips[static_cast<size_t>(i)].crackWidthTop[LimitStateFrequent], expected[i][0]) << i;
    EXPECT_EQ(raft_.strips[static_cast<size_t>(i)].crackWidthBottom[LimitStateFrequent], expected[i][1]) << i;
  }
  // Strips 0, 2 and 3 of the raft's own six.
  EXPECT_EQ(CheckSummaryTable.failures[CheckCrack][LimitStateFrequent], 3);
  const double ratio = CheckSummaryTable.minRatio[CheckCrack][LimitStateFrequent];  // a packed field, by copy
  EXPECT_EQ(ratio, 0.01);
  ASSERT_EQ(MessageList.count[PhaseRafts], 1);
  EXPECT_EQ(MessageList.items[PhaseRafts][0].text, "! Stato limite decompressione non verificato nella platea 1");
  EXPECT_EQ(MessageList.items[PhaseRafts][0].kind, MessageObjectRaft);
  EXPECT_EQ(MessageList.items[PhaseRafts][0].number, 1);

  // Without a moment that tensions a face nothing fails and nothing is said.
  for (int i = 0; i < 7; ++i)
    raft_.strips[static_cast<size_t>(i)].limitStates[LimitStateFrequent] = RaftStripLimitState();
  OnlyLimitState(LimitStateFrequent, CheckBitCrack);
  MessageList.Clear(PhaseRafts);
  d->CheckCracking();
  EXPECT_EQ(CheckSummaryTable.failures[CheckCrack][LimitStateFrequent], 0);
  EXPECT_EQ(MessageList.count[PhaseRafts], 0);
  EXPECT_EQ(raft_.strips[0].crackWidthBottom[LimitStateFrequent], 2.0);
}

// The crack check examines limit states 0, 1 and 2, and the strip keeps the
// widths of all three (the report prints them): the same strip under the
// same moment and limit gives the rare limit state the frequent one's widths.
TEST_F(RaftInCode, TheRareLimitStateKeepsItsCrackWidths) {
  for (int i = 0; i < kLimitStateCount; ++i) {
    const bool on = i == LimitStateFrequent || i == LimitStateRare;
    LimitStateTable[i].checkFlags = static_cast<int16_t>(on ? CheckBitCrack : 0);
    LimitStateTable[i].crackCheck = on ? 1 : 0;
    LimitStateTable[i].crackWidthLimit = on ? 3 : 0;
  }
  InitCheckSummary();
  auto d = Design();
  for (LevelDesignRecord* r : {&d->meshRecord, &d->edgeRecord})
    r->concreteTension[LimitStateFrequent] = r->concreteTension[LimitStateRare] = 0.1, r->steelModulus = 20600;
  RaftStrip& e = raft_.strips[2];
  e.bottomArea = 770;
  e.bottomBarsPerMetre = 5;
  e.barPerimeter = 44;
  for (int L : {LimitStateFrequent, LimitStateRare}) {
    e.limitStates[L].positiveMoment = 30000000;
    e.limitStates[L].steelStressPositive = 20;
  }
  d->CheckCracking();
  EXPECT_GT(e.crackWidthBottom[LimitStateFrequent], 0);
  EXPECT_EQ(e.crackWidthBottom[LimitStateRare], e.crackWidthBottom[LimitStateFrequent]);
  EXPECT_EQ(e.crackWidthTop[LimitStateRare], e.crackWidthTop[LimitStateFrequent]);
}

TEST_F(RaftInCode, MinimumAreas) {
  // fx 30: 100 / 30 = 3 bars per metre, 3 x 154 = 462 with phi 14; with
  // 15 hundredths of a per cent a 600 mm mesh strip needs 15 x 600 / 10 = 900.
  EXPECT_EQ(RaftBarsAtLargestSpacing(30), 3);
  auto d = Design();
  d->rules.minCentralPct = 15;
  d->rules.minSidePct = 0;
  d->MinimumAreas(14, 14);
  EXPECT_EQ(raft_.strips[0].minTopArea, 900);
  EXPECT_EQ(raft_.strips[0].minBottomArea, 900);
  EXPECT_EQ(raft_.strips[2].minTopArea, 900);
  EXPECT_EQ(raft_.strips[2].minBottomArea, 462);
}

// A file may bring a largest spacing of 0 (or past the grid's 10 .. 40 cm):
// the design holds it to the grid's range instead of dividing by it.
TEST_F(RaftInCode, LargestSpacingOutsideTheGridIsHeldToItsRange) {
  EXPECT_EQ(RaftBarsAtLargestSpacing(0), 10);
  EXPECT_EQ(RaftBarsAtLargestSpacing(-5), 10);
  EXPECT_EQ(RaftBarsAtLargestSpacing(400), 2);
  auto d = Design();
  d->rules.fx[0] = d->rules.fx[1] = 0;
  d->MinimumAreas(14, 14);
  EXPECT_EQ(raft_.strips[0].minTopArea, 1540);
}

TEST_F(RaftInCode, BarDiametersFromTheMomentsDividedAsReals) {
  OnlyLimitState(LimitStateAllowable, CheckBitStress);
  auto d = Design();
  // c = (20 + 16 + 14 + 12) / 8 = 7; z = (600 - 50 - 7) x 0.9 x 26 = 12,706.2;
  // a = 0.2 x 2e7 / z = 314.8 mm2, 2 sqrt(a / pi) = 20.0: phi 20 (an
  // integer sm / 1000 would give a = 0 and phi 12).
  raft_.strips[0].limitStates[LimitStateAllowable].negativeMoment = 20000000;
  const int list[4] = {20, 16, 14, 12};
  d->ChooseBarDiameters(list, list, 200, 200);
  EXPECT_EQ(d->meshDiameter, 20);
  EXPECT_EQ(d->meshSpacing, 200);
  EXPECT_EQ(d->meshBarArea, BarArea(20));
  EXPECT_EQ(d->edgeDiameter, 12);  // no sagging moment on the edges
}

struct BarCase {
  const char* name;
  double need;
  int designSpacing;
  int diameter, spacing, perMetre;
  double area;
};

class RaftBarRecords : public RaftInCode, public ::testing::WithParamInterface<BarCase> {};

// phi 14 (154 mm2), fx 30 cm. 800: 1000 / ceil(800 / 154) = 166, spacing 150,
// 6 bars, 924; 1500: 10 bars at 100, 1540; nothing needed: spacing 0, no
// bars; 5000 at the design spacing 200 cannot be reached with bars up to
// the list's 24 mm at 50: phi 24 at 50 with the under-design message; a
// design spacing of 1500 (beyond one bar per metre) ends the same way.
TEST_P(RaftBarRecords, MeshTopFace) {
  const BarCase& c = GetParam();
  auto d = Design();
  d->meshDiameter = d->edgeDiameter = 14;
  d->meshSpacing = d->edgeSpacing = c.designSpacing;
  d->meshBarArea = d->edgeBarArea = 154;
  raft_.strips[0].topArea = c.need;
  if (RaftReinfTable.Count() < 1) {
    ASSERT_TRUE(AllocRaftReinf());
  }
  RaftReinfRecord& record = RaftReinfTable[0];
  ClearRaftReinf(record);
  d->MakeBarRecords(record);
  ASSERT_EQ(record.barCount, 4 + 2 * 4);
  const RaftBarRecord& r = RaftBars(record)[0];
  EXPECT_EQ(r.diameter, c.diameter);
  EXPECT_EQ(r.spacing, c.spacing);
  EXPECT_EQ(r.barsPerMetre, c.perMetre);
  EXPECT_EQ(r.length, 0);
  EXPECT_EQ(raft_.strips[0].topArea, c.area);
  const bool grown = c.diameter != 14;
  EXPECT_EQ(HasMessage("! Armatura insufficiente anche col diametro massimo nella platea 1, striscia 1"), grown);
  EXPECT_EQ(HasMessage("  Diametro della rete aumentato a " + std::to_string(c.diameter) + " nella platea 1"), grown);
  // An edge strip's top face never gets stitching bars.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(RaftBars(record)[RaftStitchRecord(k, 0)].spacing, 0) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Worked, RaftBarRecords,
    ::testing::Values(BarCase{"Need800", 800, 200, 14, 150, 6, 924}, BarCase{"Need1500", 1500, 200, 14, 100, 10, 1540},
                      BarCase{"NoNeed", 0, 200, 14, 0, 0, 0},
                      BarCase{"Need5000GrowsToTheListsLargest", 5000, 200, 24, 50, 20, 20 * 452},
                      BarCase{"DesignSpacingPastOneMetre", 5000, 1500, 24, 50, 20, 20 * 452}),
    [](const ::testing::TestParamInfo<BarCase>& i) { return std::string(i.param.name); });

TEST_F(RaftInCode, CrackingDesignWithoutBottomBarsTakesTheMeshDiameter) {
  OnlyLimitState(LimitStateFrequent, CheckBitCrack);
  LimitStateTable[LimitStateFrequent].crackWidthLimit = 3;
  auto d = Design();
  for (LevelDesignRecord* r : {&d->meshRecord, &d->edgeRecord}) r->concreteTension[LimitStateFrequent] = 0.1;
  d->meshDiameter = d->edgeDiameter = 14;
  d->meshBarArea = d->edgeBarArea = 154;
  RaftStrip& e = raft_.strips[2];
  e.bottomArea = 0;
  e.topArea = 0;
  e.limitStates[LimitStateFrequent].positiveMoment = 20000000;
  d->CrackingDesign(true, e, LimitStateFrequent);
  // No bottom bars at all (nm + ne = 0): sized with phi 14, never divided by 0.
  EXPECT_GT(e.bottomArea, 0);
  EXPECT_TRUE(std::isfinite(e.bottomArea));
}

TEST_F(RaftInCode, StressIndicesWorkedByHand) {
  // h 600: I = 60^3 x 8.3333 = 1,799,993 cm4/m, y = 30 cm. A mesh moment of
  // 50,000,000 kg mm/m, / 10 = 5,000,000 kg cm/m: 5e6 / I x 30 = 83.3 kg/cm2
  // against fr = 24900 / 177 = 140: 59 %.
  EXPECT_NEAR(RaftSectionInertia(600), 1799993, 1);
  EXPECT_EQ(RaftHalfDepth(600), 30);
  ConcreteClassRecord c{};
  c.fck = 24900;
  EXPECT_EQ(RaftReferenceStrength(c, DesignCode2008, 177), 140);
  EXPECT_EQ(RaftStressPct(50000000, 600, 140), 59);
  // 1500 + 1500 mm2/m in 600 mm: 0.5 % of 4 %: 12.
  EXPECT_EQ(RaftReinforcementPct(1500, 1500, 600), 12);
  EXPECT_EQ(RaftReinforcementPct(1500, 1500, 0), 0);
}

TEST_F(RaftInCode, InsertRaftBarRecordGrowsByThreeAndShifts) {
  if (RaftReinfTable.Count() < 1) {
    ASSERT_TRUE(AllocRaftReinf());
  }
  RaftReinfRecord& r = RaftReinfTable[0];
  ClearRaftReinf(r);
  const RaftBarRecord a{12, 200, 0, 5, 40}, b{14, 150, 1200, 6, 40};
  ASSERT_TRUE(InsertRaftBarRecord(r, 1, &a));
  EXPECT_EQ(r.barCount, 1);
  EXPECT_EQ(r.barCapacity, 4);
  ASSERT_TRUE(InsertRaftBarRecord(r, 1, &b));
  ASSERT_TRUE(InsertRaftBarRecord(r, 3, nullptr));
  EXPECT_EQ(RaftBars(r)[0].diameter, 14);
  EXPECT_EQ(RaftBars(r)[0].length, 1200);
  EXPECT_EQ(RaftBars(r)[1].diameter, 12);
  EXPECT_EQ(RaftBars(r)[2].diameter, 0);
  EXPECT_FALSE(InsertRaftBarRecord(r, 0, &a));
  EXPECT_EQ(r.barCount, 3);
}

// ---- a grid building on rafts ------------------------------------------------------

// nx x 1 bays of 5 m on foundation beams 40 x 80, one storey, a 600 mm raft
// under every bay.
class DesignedRafts : public AnalysisTest {
 protected:
  void Make(int nx) {
    MakeGridBuilding(nx, 1, 1, 5000, true);
    for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = 285000;
    for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 500, 0);
    for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
    PutRaftsUnderTheBays(600);
    ASSERT_TRUE(CheckData());
    ProjectStateFlags.flag[FlagModel] = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    ProjectPhase = PhaseRafts;
    MessageList.Clear(PhaseRafts);
  }
  static std::vector<RaftBarRecord> Records(int z) {
    const RaftReinfRecord& r = RaftReinfTable[z];
    return std::vector<RaftBarRecord>(RaftBars(r), RaftBars(r) + r.barCount);
  }
  // The top and bottom areas of raft 1's strips from its bar records.
  static std::vector<double> StripAreas() {
    cGeoPlt& raft = CurrentRaftGeometry();
    const uint8_t designed = ProjectStateFlags.flag[FlagRaftsDesigned];
    ProjectStateFlags.flag[FlagRaftsDesigned] = 0;
    std::vector<double> areas;
    if (raft.BuildRaft(0)) {
      raft.LoadBarAreas();
      for (const RaftStrip& s : raft.strips) areas.push_back(s.topArea), areas.push_back(s.bottomArea);
    }
    ProjectStateFlags.flag[FlagRaftsDesigned] = designed;
    return areas;
  }
  // Two bays with their rafts designed, raft 1 current: `shared` is its edge
  // across the beam between them, with the two rafts' bottom stitching
  // records of that edge; false when there is none.
  bool DesignTwoRafts() {
    Make(2);
    DesignAllRafts();
    cGeoPlt& raft = CurrentRaftGeometry();
    if (!raft.BuildRaft(0)) return false;
    const int n = raft.VertexCount();
    shared = -1;
    for (int k = 0; k < n; ++k)
      if (raft.strips[static_cast<size_t>(2 + n + k)].Exists()) shared = k;
    if (shared < 0) return false;
    ownStitching = &RaftBars(RaftReinfTable[0])[RaftStitchRecord(shared, 1)];
    otherStitching = &RaftBars(RaftReinfTable[1])[RaftStitchRecord(raft.neighbourEdge[shared], 1)];
    return true;
  }
  int shared = -1;
  RaftBarRecord* ownStitching = nullptr;
  RaftBarRecord* otherStitching = nullptr;
  static void ExpectSame(const std::vector<RaftBarRecord>& a, const std::vector<RaftBarRecord>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
      EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(RaftBarRecord)), 0) << "record " << i;
  }
};

TEST_F(DesignedRafts, OneRaftHasNoNeighbourStripsAndALocalBox) {
  Make(1);
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  const int n = raft.VertexCount();
  ASSERT_EQ(n, 4);
  for (int i = 0; i < n; ++i) EXPECT_FALSE(raft.strips[static_cast<size_t>(2 + n + i)].Exists());
  const cPlateaL& p = *raft.parts[0];
  EXPECT_EQ(p.minX, 0);
  EXPECT_EQ(p.maxY, 0);
  EXPECT_GT(p.maxX, 5000);
  EXPECT_LT(p.minY, -5000);
  for (int i = 2; i < 2 + n; ++i) EXPECT_GT(raft.strips[static_cast<size_t>(i)].width, 0) << i;
  EXPECT_EQ(p.thickness, 600);
}

// A stored outline whose corner lies beyond 100 km of the origin is damaged:
// the raft is not built (its strips and drawing offsets would pass 32 bits).
TEST_F(DesignedRafts, AnOutlineBeyondItsRangeBuildsNoRaft) {
  Make(1);
  cGeoPlt& raft = CurrentRaftGeometry();
  const TPoint sound = LevelSlabFieldTable.At(0, 0).outline[2];
  struct Case {
    int32_t x, y;
    bool built;
  };
  const Case cases[] = {{sound.x, sound.y, true},
                        {100000000, sound.y, true},
                        {100000001, sound.y, false},
                        {sound.x, -2147483647 - 1, false},
                        {2147483647, 2147483647, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    LevelSlabFieldTable.At(0, 0).outline[2] = TPoint{c.x, c.y};
    EXPECT_EQ(raft.BuildRaft(0), c.built);
  }
}

// Two bays: raft 1 (lines 1, 2, 5, 4) has its four edge beams, then the
// beams 2-3 and 5-6 that meet its corners 2 and 5 from outside, each a stub
// as far into its span as the corner's joint (the farther flange corner at
// that end) reaches, as wide as the beam.
TEST_F(DesignedRafts, BeamsMeetingACornerFromOutsideAreStubsOfTheirSpans) {
  Make(2);
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  const cPlateaL& p = *raft.parts[0];
  ASSERT_EQ(p.vertexCount, 4);
  ASSERT_EQ(p.beams.size(), 6u);
  const int outside[2] = {SpanBetween(2, 3), SpanBetween(5, 6)};
  const int corner[2] = {2, 5};
  // The local frame's origin: the plan point that became (0, 0).
  const TPoint field = LevelSlabFieldTable.At(0, 0).outline[0];
  const TPoint origin = {field.x - p.vertices[0].x, field.y - p.vertices[0].y};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const RaftSupportBeam& b = p.beams[static_cast<size_t>(4 + k)];
    ASSERT_EQ(b.span, outside[k]);
    const SpanRecord& s = LevelSpanTable.At(0, outside[k] - 1);
    const SpanDefinition& def = SpanDefinitionTable[outside[k] - 1];
    ASSERT_EQ(def.i, corner[k]);  // the stub starts at the corner
    const ColumnLineRecord& c = ColumnLineTable[corner[k] - 1];
    // Along +x from the corner: I = the farther of flange corners 0 and 3 from the corner line.
    const double d0 = std::hypot(s.flangeOutline[0].x - c.xf, s.flangeOutline[0].y - c.yf);
    const double d3 = std::hypot(s.flangeOutline[3].x - c.xf, s.flangeOutline[3].y - c.yf);
    const int I = static_cast<int>(std::max(d0, d3));
    const int qx = c.xf + I - origin.x, qy = c.yf - origin.y;
    EXPECT_EQ(b.web[0].x, s.webOutline[0].x - origin.x);
    EXPECT_EQ(b.web[3].y, s.webOutline[3].y - origin.y);
    // Q + (0.5 b) nrm and Q - (0.5 b) nrm with nrm = (0, -1), b = 400.
    EXPECT_EQ(b.web[1].x, qx);
    EXPECT_EQ(b.web[1].y, qy - 200);
    EXPECT_EQ(b.web[2].x, qx);
    EXPECT_EQ(b.web[2].y, qy + 200);
    EXPECT_EQ(b.width, 400);
    EXPECT_GE(p.maxX, qx);  // the box takes the stubs in
  }
}

// A raft that pulls on its beam: the edge strip's shear envelope keeps the
// line reaction of the larger magnitude, here the most negative one.
TEST_F(DesignedRafts, EdgeShearEnvelopeKeepsTheLargerMagnitude) {
  Make(1);
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  RaftStrip& e = raft.strips[2];
  const int side = e.kind == 0 ? 1 : 0;
  for (int slot = 0; slot <= Dimensions.nlod; ++slot) {
    ASSERT_LT(static_cast<size_t>(e.beamElement), FoundationBeamResults[slot].size());
    FoundationBeamResults[slot][static_cast<size_t>(e.beamElement)].lineReaction[side] = -5000;
  }
  RaftEnvelopes(raft, LimitStateUltimate, LimitStateUltimate);
  int32_t env[4];
  RaftStripEnvelope(e, LimitStateUltimate, env);
  ASSERT_LT(env[3], env[2]);
  ASSERT_LT(std::abs(env[2]), std::abs(env[3]));
  EXPECT_EQ(e.limitStates[LimitStateUltimate].shear, env[3]);
  EXPECT_LT(e.limitStates[LimitStateUltimate].shear, -5000);
}

// The stress run: the mesh strips' index of load slot 0 is that of the
// larger of the field's two moments in the slot's table.
TEST_F(DesignedRafts, StressRunIndicesOfTheLoadSlots) {
  Make(1);
  ASSERT_EQ(RaftCheckResults.size(), 1u);
  RaftCheckResults[0].loadConditionStressPct[0] = 100;  // zeroed by the run
  EnvelopeStresses();
  const int element = LevelSlabFieldTable.At(0, 0).fieldNumber;
  ASSERT_LT(static_cast<size_t>(element), SlabElementResults[0].size());
  const RaftSettlementResult& m = SlabElementResults[0][static_cast<size_t>(element)];
  const ConcreteClassRecord& c = ConcreteClassTable[LevelTable[0].clsTrv];
  const double fr = RaftReferenceStrength(c, ProjectParameters.designCode, LimitStateTable[3].concreteCompressionFactor);
  ASSERT_GT(fr, 0);
  EXPECT_GE(RaftCheckResults[0].loadConditionStressPct[0], RaftStressPct(std::max(m.moment[0], m.moment[1]), 600, fr));
  EXPECT_LT(RaftCheckResults[0].loadConditionStressPct[0], 100);
}

TEST_F(DesignedRafts, DesignedTwiceGivesTheSameRecordsAndChecks) {
  Make(2);
  DesignAllRafts();
  ASSERT_GE(RaftReinfTable[0].barCount, 4 + 2 * 4);
  const std::vector<RaftBarRecord> first[2] = {Records(0), Records(1)};
  // Every stitching record has its anchorage; a bar record's spacing is 0 or
  // at least 50 and gives its bars per metre.
  for (const RaftBarRecord& r : first[0]) {
    EXPECT_TRUE(r.spacing == 0 || r.spacing >= 50);
    EXPECT_EQ(r.barsPerMetre, r.spacing ? 1000 / r.spacing : 0);
    EXPECT_LE(r.diameter, 32);
  }
  InitCheckSummary();
  CheckAllRafts();
  const CheckSummaryTableRecord summary = CheckSummaryTable;
  const CheckResultRecord result = RaftCheckResults[0];
  DesignAllRafts();
  ExpectSame(first[0], Records(0));
  ExpectSame(first[1], Records(1));
  InitCheckSummary();
  CheckAllRafts();
  EXPECT_EQ(std::memcmp(&summary, &CheckSummaryTable, sizeof summary), 0);
  EXPECT_EQ(std::memcmp(&result, &RaftCheckResults[0], sizeof result), 0);
}

TEST_F(DesignedRafts, SharedBeamRunsAndSymmetry) {
  ASSERT_TRUE(DesignTwoRafts());
  cGeoPlt& raft = CurrentRaftGeometry();
  const int n = raft.VertexCount();
  // Identical stitching bars on both sides: one group (type 1), listed once.
  RaftBarRecord& own = *ownStitching;
  RaftBarRecord& other = *otherStitching;
  own = RaftBarRecord{16, 200, 0, 5, 40};
  other = own;
  raft.barsStale = 1;
  ASSERT_TRUE(raft.LayoutBars());
  EXPECT_EQ(raft.beamRuns[static_cast<size_t>(shared)].type, 1);
  const int groups = raft.barGroupCount;
  other.spacing = 0, other.barsPerMetre = 0;
  raft.barsStale = 1;
  ASSERT_TRUE(raft.LayoutBars());
  EXPECT_EQ(raft.beamRuns[static_cast<size_t>(shared)].type, 3);
  EXPECT_EQ(raft.barGroupCount, groups);
  other = RaftBarRecord{20, 150, 0, 6, 40};
  raft.barsStale = 1;
  ASSERT_TRUE(raft.LayoutBars());
  EXPECT_EQ(raft.beamRuns[static_cast<size_t>(shared)].type, 2);
  EXPECT_EQ(raft.barGroupCount, groups + 1);
  // The symmetry option: the record with more steel (6 x 314 > 5 x 201) on both.
  ProjectParameters.raftSymmetryUnderBeams = 1;
  raft.LoadBarAreas();
  EXPECT_EQ(own.diameter, 20);
  EXPECT_EQ(own.spacing, 150);
  EXPECT_EQ(other.diameter, 20);
  // Without a neighbour: types 6 and 5.
  for (int k = 0; k < n; ++k) {
    if (k == shared) continue;
    const RaftBarRecord& r = RaftBars(RaftReinfTable[0])[RaftStitchRecord(k, 1)];
    EXPECT_EQ(raft.beamRuns[static_cast<size_t>(k)].type, r.spacing ? 6 : 5) << k;
  }
}

// The developed length of a polyline: the sum of its legs.
int32_t Developed(const std::vector<TPoint>& poly) {
  double sum = 0;
  for (size_t i = 1; i < poly.size(); ++i)
    sum += std::hypot(static_cast<double>(poly[i].x) - poly[i - 1].x, static_cast<double>(poly[i].y) - poly[i - 1].y);
  return static_cast<int32_t>(std::lround(sum));
}

// The stitching bars across the shared beam of two rafts, with the same bars
// on both sides (one group over the two fields joined) and with bars on this
// side only: each polyline is rounded up to the cutting step at its start (half
// at each end for the joined group), its rounded length is the record's, and
// the bars in plan are as long as that when they lie straight.
TEST_F(DesignedRafts, StitchingBarsAreRoundedToTheCuttingStepAndLaidAtTheirLength) {
  ASSERT_TRUE(DesignTwoRafts());
  ProjectParameters.shearResolution = 5;  // cutting step 50 mm
  cGeoPlt& raft = CurrentRaftGeometry();
  const int n = raft.VertexCount();
  RaftBarRecord& own = *ownStitching;
  RaftBarRecord& other = *otherStitching;
  // Anchorage 7 x 14 = 98 mm: short of the beam, so every bar lies straight.
  own = RaftBarRecord{14, 200, 0, 5, 7};
  other = own;
  const int32_t b = 400, E = 7 * 14;
  const int32_t wO = raft.strips[static_cast<size_t>(2 + shared)].width;
  const int32_t wN = raft.strips[static_cast<size_t>(2 + n + shared)].width;
  struct Case {
    const char* name;
    bool bothSides;
    int type;
    int32_t developed;  // before rounding, by hand
  };
  for (const Case c : {Case{"same bars both sides", true, 1, E + wO + E + wN + b},
                       Case{"this side only", false, 3, E + wO}}) {
    SCOPED_TRACE(c.name);
    other.spacing = c.bothSides ? own.spacing : 0;
    other.barsPerMetre = c.bothSides ? own.barsPerMetre : 0;
    raft.barsStale = 1;
    ASSERT_TRUE(raft.LayoutBars());
    const RaftBeamRun& run = raft.beamRuns[static_cast<size_t>(shared)];
    ASSERT_EQ(run.type, c.type);
    const int32_t rounded = (c.developed + 49) / 50 * 50;
    EXPECT_EQ(own.length, rounded);
    EXPECT_EQ(run.developedLength[0], rounded);
    EXPECT_EQ(Developed(run.polyline[0]), rounded);
    const RaftStrip& st = raft.strips[static_cast<size_t>(2 + shared)];
    ASSERT_GT(st.bottomBarCount, 0);
    // Every 200 mm along the 4600 mm edge from 100 mm on: 23 bars, each as long as its cut length.
    ASSERT_EQ(st.bottomBarCount, 23);
    for (int i = 0; i < st.bottomBarCount; ++i)
      EXPECT_EQ(raft.bars[static_cast<size_t>(st.bottomFirstBar + i)].length, rounded) << i;
  }
}

// The two fields across the shared beam joined: this field's four vertices
// from the end of the shared edge, then the neighbour's four; the outline
// takes in the 400 mm beam between them over the 4600 mm edge.
TEST_F(DesignedRafts, TheJoinedOutlineTakesInTheBeamBetweenTheFields) {
  ASSERT_TRUE(DesignTwoRafts());
  const cGeoPlt& raft = CurrentRaftGeometry();
  const std::vector<TPoint> joined = raft.JoinedOutline(shared);
  ASSERT_EQ(joined.size(), 8u);
  const cPlateaL& own = *raft.parts[0];
  const cPlateaL& other = *raft.parts[1 + shared];
  EXPECT_EQ(joined[0].x, own.vertices[shared].x);
  EXPECT_EQ(joined[0].y, own.vertices[shared].y);
  double twice = 0;  // the shoelace sum, counter-clockwise positive
  for (size_t i = 0; i < joined.size(); ++i) {
    const TPoint& a = joined[i];
    const TPoint& b = joined[(i + 1) % joined.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  EXPECT_NEAR(twice / 2, static_cast<double>(own.area) + other.area + 400.0 * 4600.0, 2.0);
  EXPECT_TRUE(raft.JoinedOutline((shared + 1) % raft.VertexCount()).empty());  // no neighbour there
}

TEST_F(DesignedRafts, LayoutReusesItsShapesAndANarrowMeshKeepsOneCentredBar) {
  Make(1);
  DesignAllRafts();
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  ASSERT_TRUE(raft.LayoutBars());
  const int count = raft.barCount;
  const RaftBarShape* storage = raft.bars.data();
  for (int i = 0; i < 5; ++i) {
    raft.barsStale = 1;
    ASSERT_TRUE(raft.LayoutBars());
  }
  EXPECT_EQ(raft.barCount, count);
  EXPECT_EQ(raft.bars.data(), storage);  // reused, not allocated again
  // A mesh spacing wider than the field: still one bar, in the middle.
  RaftBarRecord& top = RaftBars(RaftReinfTable[0])[0];
  top.spacing = 9000;
  top.barsPerMetre = 0;
  raft.barsStale = 1;
  ASSERT_TRUE(raft.LayoutBars());
  ASSERT_EQ(raft.strips[0].topBarCount, 1);
  const RaftBarShape& bar = raft.bars[static_cast<size_t>(raft.strips[0].topFirstBar)];
  const cPlateaL& p = *raft.parts[0];
  const int32_t midY = (p.vertices[0].y + p.vertices[2].y) / 2;
  EXPECT_NEAR(bar.start.y, midY, 2);
  EXPECT_EQ(bar.length, p.innerVertices[1].x - p.innerVertices[0].x);
}

// The data check of a new model and the reader of a project file with a
// model each put a new raft geometry in place of the current one.
TEST_F(DesignedRafts, TheDataCheckAndTheFileReaderMakeANewRaftGeometry) {
  Make(1);
  ASSERT_TRUE(CurrentRaftGeometry().BuildRaft(0));
  ProjectStateFlags.flag[FlagModel] = 0;
  ASSERT_TRUE(CheckData());
  ProjectStateFlags.flag[FlagModel] = 1;
  ASSERT_NE(RaftGeometry, nullptr);
  EXPECT_EQ(RaftGeometry->slabZone, -1);
  ASSERT_TRUE(RunElasticAnalysisAction());
  ASSERT_TRUE(RaftGeometry->BuildRaft(0));
  const std::string path = ::testing::TempDir() + "raftgeometry.pel";
  ASSERT_TRUE(Building->Save(ProjectFileBinary, path));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, path));
  std::remove(path.c_str());
  ASSERT_NE(RaftGeometry, nullptr);
  EXPECT_EQ(RaftGeometry->slabZone, -1);
  EXPECT_TRUE(RaftGeometry->BuildRaft(0));
}

TEST_F(DesignedRafts, SaveAndReopenGivesTheSameRecordsAreasAndChecks) {
  Make(2);
  DesignAllRafts();
  ProjectStateFlags.flag[FlagRaftsDesigned] = 1;
  InitCheckSummary();
  CheckAllRafts();
  const std::vector<RaftBarRecord> records = Records(0);
  const std::vector<double> areas = StripAreas();
  ASSERT_FALSE(areas.empty());
  const CheckSummaryTableRecord summary = CheckSummaryTable;
  ProjectStateFlags.flag[FlagRaftsDesigned] = 1;
  const std::string path = ::testing::TempDir() + "rafts.pel";
  ASSERT_TRUE(Building->Save(ProjectFileBinary, path));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, path));
  std::remove(path.c_str());
  ExpectSame(records, Records(0));
  EXPECT_EQ(areas, StripAreas());
  ASSERT_TRUE(RunElasticAnalysisAction());
  InitCheckSummary();
  CheckAllRafts();
  EXPECT_EQ(std::memcmp(&summary, &CheckSummaryTable, sizeof summary), 0);
}

}  // namespace
