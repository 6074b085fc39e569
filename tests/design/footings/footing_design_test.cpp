// The footing envelopes, design and checks worked by hand on one footing:
// 2000 x 2000 x 500 mm under a 400 x 400 column (projection 800, half column
// 200), limit pressure 3.0 kg/cm2 with soil factor 1.00, so q = 0.003 kg/mm2
// and the pad's own share q L w = 0.003 x 2000 x 2000 = 12,000 kg; area A =
// 4,000,000 mm2; W = I / (L / 2) = (200^4 / 12 cm4 x 10^4) / 1000 =
// 1.3333e9 mm3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/footings/footing.h"
#include "design/footings/footing_design.h"
#include "design/footings/footing_drivers.h"
#include "design/footings/footing_envelopes.h"
#include "model/messages.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"

namespace {

constexpr int kLs = LimitStateUltimate;

void SetChecks(int L, int bits) {
  LimitStateTable[L].checkFlags = static_cast<int16_t>(bits);
  LimitStateTable[L].strengthCheck = (bits & CheckBitStrength) ? 1 : 0;
  LimitStateTable[L].stressCheck = (bits & CheckBitStress) ? 1 : 0;
  LimitStateTable[L].crackCheck = (bits & CheckBitCrack) ? 1 : 0;
  LimitStateTable[L].soilPressureCheck = (bits & CheckBitSoilPressure) ? 1 : 0;
}

class FootingDesignTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    MakeGridBuilding(1, 1, 1);
    FootingTypeRecord& T = FootingTypeTable[0];
    T.b1 = T.b2 = 2000;
    T.ht = 500;
    T.td = 30;
    T.area = 40000;
    T.inertia1 = T.inertia2 = 200.0 * 200 * 200 * 200 / 12;
    ColumnLineTable[0].plinto = 1;
    const int section = LevelColumnTable.At(1, 0).sezione;
    ASSERT_GT(section, 0);
    ColumnSectionTable[section - 1].b = 400;
    ColumnSectionTable[section - 1].h = 400;
    ColumnSpecTable.bars[0].cf = 40;
    if (FootingReinfTable.Count() < Dimensions.nc) {
      ASSERT_TRUE(AllocFootingReinf());
    }
    for (int L = 0; L < kLimitStateCount; ++L) {
      SetChecks(L, 0);
      LimitStateTable[L].soilFactor = 100;
    }
    SetChecks(kLs, CheckBitStrength | CheckBitSoilPressure);
    held_ = GeoPln;
    GeoPln = &footing;
    ASSERT_TRUE(footing.BuildFooting(0));
    ASSERT_EQ(footing.sides[0].projection, 800);
  }
  void TearDown() override {
    GeoPln = held_;
    FreshBuildingTest::TearDown();
  }
  // Cases 0 and 1 (both edges of direction A) with moment M (kg mm) and N
  // 60,000 kg, direction B unbent: both direction-A cases load the same side.
  static FootingBaseEnvelopeRecord DirectionA(double Mkgmm, int N = 60000) {
    FootingBaseEnvelopeRecord e{};
    for (int i = 0; i < 4; ++i) e.axialForce[i] = N;
    // The foundation analysis gives kg cm.
    e.moment[0] = e.moment[1] = static_cast<int32_t>(Mkgmm / 10);
    return e;
  }
  cGeoPln footing;
  cGeoPln* held_ = nullptr;
};

// ---- soil pressures and face values: the footing's table ----

struct PressureRow {
  const char* name;
  double M;        // kg mm
  bool unbalanced;
  int pmax, pmin;  // net, hundredths of kg/cm2
  int loadedV, loadedM, oppositeV, oppositeM;
};

// N' = 60,000 + 12,000 = 72,000 kg; N'/A = 0.018 kg/mm2.
// M 0: p = 0.018, net 0.015; V = 0.018 x 2000 x 800 = 28,800, M = V x 400.
// M 9e6: e = 125, u = 875 > 666 full; M/W = 0.00675: pmax 0.02475 (net
//   217), pmin 0.01125 (net 82); pf = (1200 pmax + 800 pmin) / 2000 =
//   0.01935; V = (pmax + pf) 2000 x 800 / 2 = 35,280; M = (2 pmax + pf) V
//   800 / (3 (pmax + pf)) = 14,688,000; opposite pf' = 0.01395, V 22,320,
//   M 8,352,000.
// M 30e6: e = 416.67, u = 583.33 <= 666 partial over 3u = 1750: pmax =
//   2 N' / (2000 x 1750) = 0.041143 (net 381); pf = (1750 - 1000 + 200)
//   pmax / 1750 = 0.022335, V 50,782, M 22,319,020; opposite S = 1750 -
//   1200 = 550: V = pmax 550^2 / 3500 x 2000 = 7,112, M = V x 550 / 3 =
//   1,303,837.
// M 80e6: |M| / H = 80,000 > 72,000: unbalanced.
void PrintTo(const PressureRow& r, std::ostream* os) { *os << r.name; }

class FootingPressureTable : public FootingDesignTest, public ::testing::WithParamInterface<PressureRow> {};

TEST_P(FootingPressureTable, PressuresAndFaceValues) {
  const PressureRow& r = GetParam();
  FootingSoilPressures(DirectionA(r.M), kLs);
  const FootingLimitStateRecord& ls = footing.limitStates[kLs];
  const int loaded = r.M > 0 ? 0 : 1, opposite = 1 - loaded;
  EXPECT_EQ(ls.moment[0], static_cast<int>(r.M));
  EXPECT_EQ((footing.flags & 4) != 0, r.unbalanced);
  EXPECT_EQ(footing.sides[loaded].maxSoilPressure[kLs], r.pmax);
  EXPECT_EQ(footing.sides[opposite].maxSoilPressure[kLs], r.pmin);
  EXPECT_EQ(ls.faceShear[loaded], r.loadedV);
  EXPECT_EQ(ls.faceMoment[loaded], r.loadedM);
  EXPECT_EQ(ls.faceShear[opposite], r.oppositeV);
  EXPECT_EQ(ls.faceMoment[opposite], r.oppositeM);
}

INSTANTIATE_TEST_SUITE_P(
    Footing2000, FootingPressureTable,
    ::testing::Values(PressureRow{"NoMoment", 0, false, 150, 150, 28800, 11520000, 28800, 11520000},
                      PressureRow{"FullContact", 9000000, false, 217, 82, 35280, 14688000, 22320, 8352000},
                      PressureRow{"PartialContact", 30000000, false, 381, 0, 50782, 22319020, 7112, 1303837},
                      PressureRow{"Unbalanced", 80000000, true, 0, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PressureRow>& info) { return std::string(info.param.name); });

TEST_F(FootingDesignTest, ANegativeMomentLoadsTheOtherSide) {
  FootingSoilPressures(DirectionA(-9000000), kLs);
  const FootingLimitStateRecord& ls = footing.limitStates[kLs];
  EXPECT_EQ(footing.sides[1].maxSoilPressure[kLs], 217);
  EXPECT_EQ(footing.sides[0].maxSoilPressure[kLs], 82);
  EXPECT_EQ(ls.faceShear[1], 35280);
  EXPECT_EQ(ls.faceShear[0], 22320);
  // Direction B, unbent: 28,800 on both its sides.
  EXPECT_EQ(ls.faceShear[2], 28800);
  EXPECT_EQ(ls.faceShear[3], 28800);
}

// e = 334 = L/2 - L/3: u = 666 is not above L/3 = 666, so the contact is
// partial over 3u = 1998: pmax = 2 x 72,000 / (2000 x 1998); the opposite
// face sees S = 1998 - 1000 - 200 = 798: V = pmax S^2 / (2 x 1998) x 2000,
// M = V S / 3 (the full-contact formulas would give 3,055,111).
TEST_F(FootingDesignTest, AResultantOnTheKernLimitIsPartialContact) {
  FootingSoilPressures(DirectionA(334.0 * 72000), kLs);
  const double pmax = 2.0 * 72000 / (2000.0 * 1998);
  const double V = pmax * 798.0 * 798 / (2 * 1998.0) * 2000;
  EXPECT_EQ(footing.limitStates[kLs].faceShear[1], std::lround(V));
  EXPECT_EQ(footing.limitStates[kLs].faceMoment[1], std::lround(V * 798 / 3));
  EXPECT_EQ(footing.sides[0].maxSoilPressure[kLs], static_cast<int>((pmax - 0.003) * 10000));
}

// |M| / H = N' exactly: u = 0 would divide by zero; with an odd length the
// rounding of L / 2 makes u negative. Both are unbalanced.
TEST_F(FootingDesignTest, AResultantAtTheEdgeIsUnbalanced) {
  FootingSoilPressures(DirectionA(1000.0 * 72000), kLs);
  EXPECT_TRUE(footing.flags & 4);
  EXPECT_EQ(footing.sides[0].maxSoilPressure[kLs], 0);
  EXPECT_EQ(footing.limitStates[kLs].faceShear[0], 0);

  // L = 2001: N' = 60,000 + 0.003 x 2001 x 2000 = 72,006; M = 72,042,000:
  // |M| / 1000.5 = 72,005.997 <= N', e = 1000.49, u = 1000 - e < 0.
  FootingTypeTable[0].b2 = 2001;
  footing.flags = 0;
  ASSERT_TRUE(footing.BuildFooting(0));
  FootingSoilPressures(DirectionA(72042000), kLs);
  EXPECT_TRUE(footing.flags & 4);
  for (int s = 0; s < 4; ++s) {
    EXPECT_GE(footing.sides[s].maxSoilPressure[kLs], 0);
    EXPECT_GE(footing.sides[s].minSoilPressure[kLs], 0);
  }
  EXPECT_EQ(footing.limitStates[kLs].faceMoment[0], 0);
}

// No load and a limit pressure of 0: N' = 0 gives e = 0 and nothing else.
TEST_F(FootingDesignTest, NoLoadAndNoSoilGivesZeros) {
  FootingTypeTable[0].td = 0;
  FootingSoilPressures(DirectionA(0, 0), kLs);
  EXPECT_FALSE(footing.flags & 4);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(footing.sides[s].maxSoilPressure[kLs], 0);
    EXPECT_EQ(footing.sides[s].minSoilPressure[kLs], 0);
    EXPECT_EQ(footing.limitStates[kLs].faceShear[s], 0);
    EXPECT_EQ(footing.limitStates[kLs].faceMoment[s], 0);
  }
}

// A soil factor of 0 reduces nothing: q stays 0.003 and the net pressure
// of the unbent footing 150.
TEST_F(FootingDesignTest, ASoilFactorOfZeroDividesNothing) {
  LimitStateTable[kLs].soilFactor = 0;
  FootingSoilPressures(DirectionA(0), kLs);
  EXPECT_EQ(footing.sides[0].maxSoilPressure[kLs], 150);
  InitCheckSummary();
  CPrgPln design;
  design.CheckSoilPressure();
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][kLs], 0);
  // pa = 3.0 kg/cm2, p = 1.50.
  EXPECT_DOUBLE_EQ(static_cast<double>(CheckSummaryTable.minRatio[CheckSoilPressure][kLs]), 2.0);
}

TEST_F(FootingDesignTest, SoilCheckOffGivesZeroPressures) {
  SetChecks(kLs, CheckBitStrength);
  FootingSoilPressures(DirectionA(9000000), kLs);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(footing.sides[s].maxSoilPressure[kLs], 0);
    EXPECT_EQ(footing.sides[s].minSoilPressure[kLs], 0);
  }
  EXPECT_EQ(footing.limitStates[kLs].faceShear[0], 35280);
}

// A footing without pressure (nothing on the soil) leaves the soil ratio as
// it was instead of dividing by p = 0.
TEST_F(FootingDesignTest, NoPressureLeavesTheSoilRatio) {
  InitCheckSummary();
  CPrgPln design;
  design.CheckSoilPressure();
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][kLs], 0);
  EXPECT_EQ(static_cast<double>(CheckSummaryTable.minRatio[CheckSoilPressure][kLs]), kCheckSummaryNoRatio);
}

TEST_F(FootingDesignTest, UnderTheAllowableStressCodeOnlyLimitStateEightIsSoilChecked) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  SetChecks(LimitStateAllowable, CheckBitSoilPressure);
  // 4.00 kg/cm2 at limit state 3 and 8, allowed 3.00.
  footing.sides[0].maxSoilPressure[kLs] = 400;
  footing.sides[0].maxSoilPressure[LimitStateAllowable] = 400;
  InitCheckSummary();
  MessageList.Clear(PhaseFootings);
  ProjectPhase = PhaseFootings;
  CPrgPln design;
  design.CheckSoilPressure();
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][LimitStateAllowable], 1);
  EXPECT_EQ(CheckSummaryTable.failures[CheckSoilPressure][kLs], 0);
  int soil = 0;
  for (int i = 0; i < MessageList.count[PhaseFootings]; ++i)
    if (MessageList.items[PhaseFootings][i].text.find("terreno") != std::string::npos) {
      ++soil;
      EXPECT_EQ(MessageList.items[PhaseFootings][i].text,
                "! Tensione amm. terreno superata di 1.00 kg/cmq sotto il plinto 1 per c. T.Ammissibili");
    }
  EXPECT_EQ(soil, 1);
}

// ---- punching and shear ----

// G = K = min(200, 40 + 500 / 10) = 90 cm: perimeter 360, area 8100.
// Resistance 500 x 360 x 10 x 0.5 fctd with fctd 0.1202: 108,180 kg.
// Force: p = 60,000 / 40,000 = 1.5 kg/cm2, 60,000 - 8100 x 1.5 = 47,850.
TEST_F(FootingDesignTest, Punching) {
  EXPECT_EQ(footing.punchingPerimeter, 360);
  EXPECT_EQ(footing.punchingArea, 8100);
  ProjectParameters.designCode = DesignCode2008;
  footing.limitStates[kLs].axialForce[0] = 60000;
  footing.limitStates[kLs].axialForce[2] = 30000;
  InitCheckSummary();
  CPrgPln design;
  design.LevelDesignData(0).concreteTension[kLs] = 0.1202;
  design.CheckShearAndPunching(kLs, kLs);
  EXPECT_EQ(footing.limitStates[kLs].punchingResistance, 108180);
  EXPECT_EQ(footing.limitStates[kLs].punchingForce, 47850);
}

TEST_F(FootingDesignTest, WithoutAColumnThePunchingSectionUsesOneHundredMillimetres) {
  LevelColumnTable.At(1, 0).sezione = 0;
  ASSERT_TRUE(footing.BuildFooting(0));
  // G = K = min(200, 10 + 50) = 60.
  EXPECT_EQ(footing.punchingPerimeter, 240);
  EXPECT_EQ(footing.punchingArea, 3600);
}

// Shear without shear reinforcement at the column face, b 2000, h 500,
// cover 40, bars phi 14 or phi 20 whose closed half also lies on top: only
// the bottom layer, in tension, counts, and the lever is the effective depth
// d = h - cover - phi / 2.
// DM 2008 4.1.2.1.3.1: V_Rd = max{0.18 k (100 rho fck)^(1/3) / 1.5,
// 0.035 k^(3/2) fck^(1/2)} b d, k = 1 + (200 / d)^(1/2) <= 2, rho = A_bottom /
// (b d) <= 0.02, fck = 24,900 / 1020 = 24.412 N/mm2, 1 N = 0.102 kg.
// - 14 phi 14 (2156 mm2): d = 453, k = 1.6645, rho = 0.00238, v_min = 0.3713
//   > 0.3591: V_Rd = 0.3713 x 2000 x 453 x 0.102 = 34,316 kg (both layers
//   and 0.9 d would give 39,811).
// - 20 phi 20 (6280 mm2): d = 450, k = 1.6667, rho = 0.00698, v = 0.5146 >
//   v_min 0.3721: V_Rd = 47,240 kg.
// DM 1996 4.2.2.2, fctd 0.11269: V_Rd1 = 0.25 fctd r (1 + 50 rho) b d with
// r = 1.6 - 0.453 = 1.147: 14 phi 14 give 32,760 kg (min(0.3 fcd b z, 0.6
// fctd b z) gave 55,132).
struct FootingShearCase {
  const char* name;
  int code;
  int bars, diameter;
  double expected;  // kg, by hand
};

class FootingShearTable : public FootingDesignTest, public ::testing::WithParamInterface<FootingShearCase> {};

TEST_P(FootingShearTable, TensionLayerAndEffectiveDepth) {
  const FootingShearCase& c = GetParam();
  const double area = c.bars * BarArea(c.diameter);
  for (FootingSideRecord& s : footing.sides) {
    s.maxBarDiameter = c.diameter;
    s.bottomSteelArea = static_cast<int32_t>(area);
    s.topSteelArea = static_cast<int32_t>(area) / 2;
  }
  const_cast<ConcreteClassRecord&>(ColumnConcrete(0)).fck = 24900;
  ProjectParameters.designCode = static_cast<int16_t>(c.code);
  InitCheckSummary();
  CPrgPln design;
  design.LevelDesignData(0).concreteCompression[kLs] = 1.31746;
  design.LevelDesignData(0).concreteTension[kLs] = 0.11269;
  design.CheckShearAndPunching(kLs, kLs);
  // The textbook formulas with the inputs above.
  const double b = 2000, d = 500 - 40 - c.diameter / 2.0, rho = std::min(area / (b * d), 0.02);
  double textbook;
  if (c.code == DesignCode2008) {
    const double fck = 24900 / 1020.0, k = std::min(1 + std::sqrt(200 / d), 2.0);
    const double vmin = 0.035 * std::pow(k, 1.5) * std::sqrt(fck);
    const double v = 0.18 * k * std::cbrt(100 * rho * fck) / 1.5;
    textbook = std::max(v, vmin) * b * d * 0.102;
  } else {
    textbook = 0.25 * 0.11269 * std::max(1.6 - d / 1000, 1.0) * (1 + 50 * rho) * b * d;
  }
  EXPECT_NEAR(textbook, c.expected, 1.0);
  for (const FootingSideRecord& s : footing.sides) EXPECT_EQ(s.shearResistance, static_cast<int>(textbook)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FootingShearTable,
                         ::testing::Values(FootingShearCase{"LightSteelAtTheMinimum", DesignCode2008, 14, 14, 34316.6},
                                           FootingShearCase{"HeavySteelByItsRatio", DesignCode2008, 20, 20, 47240.2},
                                           FootingShearCase{"Code1996", DesignCodeLimitStates96, 14, 14, 32759.8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The resisting moment of a direction with its bars' axis at the cover plus
// half a diameter. b 2000, h 500, cover 40, 10 phi 20 at the bottom (3140
// mm2), none on top, fcd 1.40678, fyd 39.1304 kg/mm2, parabola-rectangle
// 0.002 / 0.0035 (block 0.809524 b x fcd, its centre 0.415966 x from the
// edge): d = 500 - 40 - 10 = 450; x = As fyd / (0.809524 b fcd) = 53.95 mm,
// the steel strain 0.0035 (d - x) / x = 0.0257 beyond yield; MRd = As fyd
// (d - 0.415966 x) = 52,534,000 kg mm (the axis at the cover, d = 460, gave
// 1.9 % more).
TEST_F(FootingDesignTest, ResistingMomentWithTheBarAxisAtCoverPlusHalfADiameter) {
  ConcreteClassRecord& concrete = const_cast<ConcreteClassRecord&>(ColumnConcrete(0));
  concrete.ec = 20;
  concrete.ecu = 35;
  for (FootingSideRecord& s : footing.sides) {
    s.maxBarDiameter = 20;
    s.bottomSteelArea = 10 * BarArea(20);
    s.topSteelArea = 0;
  }
  ASSERT_EQ(footing.sides[0].bottomSteelArea, 3140);
  footing.flags = 0;
  InitCheckSummary();
  CPrgPln design;
  LevelDesignRecord& R = design.LevelDesignData(0);
  R.concreteCompression[kLs] = 1.40678;
  R.barSteel[kLs] = 39.1304;
  R.steelModulus = 21000;
  R.steelUltimateStrain = 0.0675;
  design.CheckBending(kLs, kLs);
  const double b = 2000, d = 500 - 40 - 20 / 2.0, As = 3140, fcd = 1.40678, fyd = 39.1304;
  const double x = As * fyd / (17.0 / 21.0 * b * fcd);
  ASSERT_GT(0.0035 * (d - x) / x, fyd / 21000);  // the bars yield
  const double MRd = As * fyd * (d - 99.0 / 238.0 * x);
  EXPECT_NEAR(MRd, 52534000, 2000);
  for (const FootingSideRecord& s : footing.sides) EXPECT_NEAR(s.resistingMoment, MRd, 0.0005 * MRd);
}

// ---- design ----

// b 2000, h 500, beamMinSteel 25 (hundredths of a per cent), fx 20 cm,
// smallest diameter 12, cover 40: n = (2000 - 80 - 1) / 200 + 2 = 11 bars;
// max(0.0025 x 2000 x 500, 11 x 113) = max(2500, 1243) = 2500 on each face.
TEST_F(FootingDesignTest, MinimumSteel) {
  ProjectParameters.beamMinSteel = 25;
  DetailingSpecRecord spec{};
  spec.column.fx = 20;
  CPrgPln design;
  design.MinimumSteel(spec, 12);
  for (const FootingSideRecord& s : footing.sides) {
    EXPECT_EQ(s.minSteelArea, 2500);
    EXPECT_EQ(s.bottomSteelArea, 2500);
    EXPECT_EQ(s.topSteelArea, 2500);
  }
  // A small percentage leaves the bars: 11 x 113.
  ProjectParameters.beamMinSteel = 5;
  design.MinimumSteel(spec, 12);
  EXPECT_EQ(footing.sides[3].minSteelArea, 1243);
}

// The spacings of a text project file are held to the rule grids' ranges.
TEST_F(FootingDesignTest, SpacingsOutsideTheirRangesAreClamped) {
  ColumnSpecTable.detailing[0].column.fx = 0;
  ColumnSpecTable.detailing[0].column.fm = -3;
  ColumnSpecTable.detailing[0].column.sx = 500;
  const DetailingSpecRecord d = FootingDetailing();
  EXPECT_EQ(d.column.fx, kColumnDetailingRanges[0].lo);
  EXPECT_EQ(d.column.fm, kColumnDetailingRanges[1].lo);
  EXPECT_EQ(d.column.sx, kColumnDetailingRanges[2].hi);
}

// Every rule diameter at least the equivalent one: the two smallest. None:
// both the largest.
TEST_F(FootingDesignTest, DiameterRule) {
  const int sorted[4] = {24, 20, 16, 12};
  SetChecks(kLs, CheckBitStrength);
  for (FootingSideRecord& s : footing.sides) s.minSteelArea = 100;
  CPrgPln design;
  LevelDesignRecord R{};
  R.barSteel[kLs] = 39.13;
  design.ChooseBarDiameters(R, sorted, 200);
  EXPECT_EQ(design.closedBarDiameter, 12);
  EXPECT_EQ(design.openBarDiameter, 16);
  // A huge moment: the equivalent diameter exceeds them all.
  footing.limitStates[kLs].faceMoment[0] = 2000000000;
  design.ChooseBarDiameters(R, sorted, 200);
  EXPECT_EQ(design.closedBarDiameter, 24);
  EXPECT_EQ(design.openBarDiameter, 24);
  EXPECT_EQ(design.barAxisDistance, 12 + 40);
}

// sx 20 cm: at least 2000 / 200 + 1 = 11 closed bars even when the top
// steel needs two; the rest of the bottom steel in open bars.
TEST_F(FootingDesignTest, ClosedBarsAtLeastWidthOverSpacingPlusOne) {
  ColumnSpecTable.detailing[0].column.sx = 20;
  for (FootingSideRecord& s : footing.sides) {
    s.topSteelArea = 300;
    s.bottomSteelArea = 11 * 154 + 1000;
  }
  footing.closedBarDiameter = 14;
  footing.openBarDiameter = 16;
  FootingReinfRecord& r = FootingReinfTable[0];
  ClearFootingReinf(r);
  CPrgPln design;
  ASSERT_TRUE(design.MakeBarRecords(r));
  ASSERT_EQ(r.barCount, 4);
  const FootingBarRecord* b = FootingBars(r);
  EXPECT_EQ(b[0].barKind, 1);
  EXPECT_EQ(b[0].count, 11);
  EXPECT_EQ(b[0].diameter, 14);
  // 1000 / 201 + 1 = 5 open bars of 16.
  EXPECT_EQ(b[1].barKind, 0);
  EXPECT_EQ(b[1].count, 5);
  EXPECT_EQ(b[1].diameter, 16);
  EXPECT_EQ(b[2].barKind, 3);
  EXPECT_EQ(b[3].barKind, 2);
}

// A required area below the minimum keeps the minimum on both faces.
TEST_F(FootingDesignTest, ASmallMomentKeepsTheMinimum) {
  ProjectParameters.beamMinSteel = 25;
  DetailingSpecRecord spec{};
  spec.column.fx = 20;
  CPrgPln design;
  design.MinimumSteel(spec, 12);
  footing.limitStates[kLs].faceMoment[0] = 100000;
  design.DesignLimitState(design.LevelDesignData(0), kLs);
  for (const FootingSideRecord& s : footing.sides) {
    EXPECT_EQ(s.bottomSteelArea, 2500);
    EXPECT_EQ(s.topSteelArea, 2500);
  }
}

// ---- bar shapes ----

struct ShapeRow {
  const char* name;
  int kind, la;
  int length, vertices, leg, top;
};

// Size 2000, height 500, cover 50, phi 14: a0 = 57, straight part h = 2000
// - 114 = 1886, full leg v = 500 - 114 = 386; cut step 100 mm, no hooks.
// Open, la 40: 1886 + 2 x 560 = 3006 -> 3100; rest 1214, legs 386, 442
//   left: top branches 221, 6 vertices.
// Open, la 20: 1886 + 560 = 2446 -> 2500; rest 614, legs 307, nothing
//   left: 4 vertices.
// Closed, la 40: 3006 + 2 x 386 + 1886 = 5664 -> 5700; rest 3814, legs
//   386, top branches (3814 - 772) / 2 = 1521.
void PrintTo(const ShapeRow& r, std::ostream* os) { *os << r.name; }

class FootingBarShapes : public FootingDesignTest, public ::testing::WithParamInterface<ShapeRow> {};

TEST_P(FootingBarShapes, LengthLegsAndTopBranches) {
  const ShapeRow& r = GetParam();
  ColumnSpecTable.bars[0].cf = 50;
  ProjectParameters.shearResolution = 10;
  BarTypeRecord& steel = BarTypeTable[ColumnSpecTable.bars[0].tl];
  steel.la = static_cast<int16_t>(r.la);
  steel.gl = 0;
  ASSERT_TRUE(footing.BuildFooting(0));
  FootingReinfRecord& rec = FootingReinfTable[0];
  ClearFootingReinf(rec);
  ASSERT_TRUE(InsertFootingBar(rec, 1, r.kind, 10, 14));
  ASSERT_TRUE(footing.LayoutBars());
  const FootingBarShape& s = footing.barShapes[0];
  EXPECT_EQ(s.length, r.length);
  EXPECT_EQ(s.vertexCount, r.vertices);
  EXPECT_EQ(s.vertices[2].y, -r.leg);
  EXPECT_EQ(s.vertices[4].x, 1886);
  if (r.vertices == 6) {
    EXPECT_EQ(s.vertices[1].x, r.top);
  }
}

INSTANTIATE_TEST_SUITE_P(Footing2000, FootingBarShapes,
                         ::testing::Values(ShapeRow{"OpenWithTopBranches", 0, 40, 3100, 6, 386, 221},
                                           ShapeRow{"OpenWithLegsOnly", 0, 20, 2500, 4, 307, 0},
                                           ShapeRow{"Closed", 1, 40, 5700, 6, 386, 1521}),
                         [](const ::testing::TestParamInfo<ShapeRow>& info) { return std::string(info.param.name); });

// ---- checks ----

// An unbalanced footing gets no bending check but its shear, punching and
// soil checks.
TEST_F(FootingDesignTest, AnUnbalancedFootingSkipsOnlyTheBendingCheck) {
  SetChecks(kLs, CheckBitStrength | CheckBitStress | CheckBitSoilPressure);
  for (FootingSideRecord& s : footing.sides) {
    s.maxBarDiameter = 14;
    s.bottomSteelArea = 100;
  }
  footing.flags = 4;
  footing.limitStates[kLs].faceMoment[0] = 500000000;
  footing.limitStates[kLs].faceShear[0] = 900000;
  footing.limitStates[kLs].axialForce[0] = 900000;
  footing.sides[0].maxSoilPressure[kLs] = 900;
  InitCheckSummary();
  MessageList.Clear(PhaseFootings);
  ProjectPhase = PhaseFootings;
  CPrgPln design;
  design.CheckBending(kLs, kLs);
  design.CheckShearAndPunching(kLs, kLs);
  design.CheckSoilPressure();
  bool bending = false, shear = false, punching = false, soil = false;
  for (int i = 0; i < MessageList.count[PhaseFootings]; ++i) {
    const std::string& t = MessageList.items[PhaseFootings][i].text;
    bending |= t.find("flessione") != std::string::npos;
    shear |= t.find("a taglio") != std::string::npos;
    punching |= t.find("punzonamento") != std::string::npos;
    soil |= t.find("terreno") != std::string::npos;
  }
  EXPECT_FALSE(bending);
  EXPECT_TRUE(shear);
  EXPECT_TRUE(punching);
  EXPECT_TRUE(soil);
}

// The stress pass of the load conditions: a resultant at the edge (e = B/2)
// bends nothing instead of dividing by B/2 - e = 0.
TEST_F(FootingDesignTest, StressIndexOfAResultantAtTheEdgeIsZero) {
  if (FootingCheckResults.size() < 1) FootingCheckResults.assign(static_cast<size_t>(Dimensions.nc), CheckResultRecord{});
  if (ColumnLineResults[0].size() < 1) ColumnLineResults[0].assign(static_cast<size_t>(Dimensions.nc), FootingPressureResult{});
  // N 1000 kg, M 100,000 kg cm: e = 100 cm = B/2.
  FootingPressureResult& r = ColumnLineResults[0][0];
  r.value[0] = r.value[3] = 1000;
  r.value[1] = r.value[4] = 100000;
  footing.StressEnvelope(0);
  EXPECT_EQ(FootingCheckResults[0].loadConditionStressPct[0], 0);
  // The same moment in cm: A = B = 200, c = 40, p = 80, area 40,000.
  EXPECT_EQ(FootingLoadConditionMoment(1000, 100000, 200, 200, 40, 80, 40000), 0.0);
  // Just inside the edge, e = 99: sigma = 2000 / (3 x 1 x 200) = 3.333, u
  // = 3: sigma A u^2 / 3 = 2000.
  EXPECT_NEAR(FootingLoadConditionMoment(1000, 99000, 200, 200, 40, 80, 40000), 2000, 1e-6);
  // Inside the kern, e = 10: sigma = 1000 / 40,000 x (60 / 200 + 1) =
  // 0.0325; S = 240 x 40 = 9600, S2 = 6400; g = (40 x 3200 + 6400 x 80 / 3)
  // / 9600 = 31.11: M = 0.0325 x 9600 x 31.11.
  EXPECT_NEAR(FootingLoadConditionMoment(1000, 10000, 200, 200, 40, 80, 40000),
              0.0325 * 9600 * ((40 * 3200 + 6400 * 80 / 3.0) / 9600), 1e-6);
}

// ---- the drivers ----

TEST_F(FootingDesignTest, TheDesignDriverReportsAnUnbalancedFootingAndDesignsIt) {
  for (int s = 0; s < kResultSlots; ++s) ColumnLineResults[s].assign(static_cast<size_t>(Dimensions.nc), FootingPressureResult{});
  // 80,000 kg over a moment of 1e7 kg cm (1e8 kg mm): |M| / H = 100,000 >
  // 92,000 in every combination that counts the slot.
  for (int s = 0; s < Dimensions.nlod; ++s) {
    ColumnLineResults[s][0].value[0] = ColumnLineResults[s][0].value[3] = 80000;
    ColumnLineResults[s][0].value[1] = 1.0e7f;
  }
  ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
  MessageList.Clear(PhaseFootings);
  ProjectPhase = PhaseFootings;
  DesignAllFootings();
  bool reported = false;
  for (int i = 0; i < MessageList.count[PhaseFootings]; ++i)
    reported |= MessageList.items[PhaseFootings][i].text == "! Plinto 1 non equilibrabile";
  EXPECT_TRUE(reported);
  EXPECT_GT(FootingReinfTable[0].barCount, 0);
  ASSERT_NE(FootingRequirementsOf(0), nullptr);
}

}  // namespace
