// The beam design steps on a beam line built in code, each figure against a
// hand calculation written beside it.
//
// The frame: column lines 1..3 along X at 5 m, one storey of 3 m, 30 x 30
// columns and 30 x 50 beams (section type 2) at level 1: two spans of 4700 mm
// clear on three columns.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/beams/bar_runs.h"
#include "tests/design/beams/two_span_line.h"

namespace {

class BeamLineDesign : public TwoSpanLineTest {
 protected:
  void SetUp() override {
    TwoSpanLineTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < kLimitStateCount; ++i) LimitStateTable[i].checkFlags = 0;
    ProjectParameters.homogenisation = 15;
    ProjectParameters.beamSymmetryFaces = 0;
    ProjectParameters.beamSymmetryEnds = 0;
    for (BeamZoneRecord& z : Line().zones) {
      z.minTopArea = z.minBottomArea = 0;
      z.faces[0].barArea = z.faces[1].barArea = z.faces[2].barArea = 0;
      z.topBarDepth = z.bottomBarDepth = 40;
      for (BeamZoneSlot& s : z.slot) s = BeamZoneSlot{};
    }
    design = std::make_unique<CPrgTrv>();
    design->barAxisDepth = 40;
  }
  BeamZoneRecord& Zone(int z) { return Line().zones[static_cast<size_t>(z)]; }
  BeamReinfRecord& Record(const std::vector<BeamBarRun>& runs = {}) {
    EXPECT_TRUE(AllocBeamReinf());
    BeamReinfRecord& r = BeamReinfTable.At(1, 0);
    EXPECT_TRUE(ReserveBeamStirrupZones(r, 6));
    EXPECT_TRUE(GrowBeamRuns(r, static_cast<int>(runs.size())));
    for (size_t i = 0; i < runs.size(); ++i) BeamRuns(r)[i] = runs[i];
    return r;
  }
  static DetailingSpecRecord Detailing() {
    DetailingSpecRecord d = kDefaultBeamDetailingSpec;
    d.beam.sx = 33;
    d.beam.sp = 80;
    d.beam.sa = 33;
    d.beam.sh = 80;
    d.beam.sf = 20;
    d.beam.sm = 5;
    d.beam.bx = 60;
    d.beam.ps = 50;
    return d;
  }
  // Made once the building exists: it reads the strengths of every level.
  std::unique_ptr<CPrgTrv> design;
  LevelDesignRecord level{};
};

// ---- allowable stresses (DesignCode 1: fc 0.975, fy 26.0, n 15) ----
//
// b 300, h 500, bar axis depth 40: d = 460, d' = 420.
// x_b = d fc / (fc + fy/n) = 460 x 0.975 / (0.975 + 1.733333) = 165.60 mm
// z_b = d - x_b / 3 = 404.80 mm
// M_b = 0.5 fc b x_b z_b = 0.5 x 0.975 x 300 x 165.6 x 404.8 = 9,803,851 kg mm
// A_b = trunc(M_b / (z_b fy)) = trunc(9,803,851 / 10,524.8) = 931 mm2
class AllowableStress : public BeamLineDesign {
 protected:
  void SetUp() override {
    BeamLineDesign::SetUp();
    level.concreteCompression[8] = 0.975;
    level.barSteel[8] = 26.0;
    LimitStateTable[8].checkFlags = CheckBitStress;
  }
  // The centre zone of span 1 under a sagging moment M.
  void Sagging(int32_t M) { Zone(1).slot[8].designMoment[1] = M; }
};

TEST_F(AllowableStress, BalancedMomentNeedsTheBalancedArea) {
  Sagging(9803851);  // M_b itself (M / M_b = 1 - 2e-8): sigma = fc, x = x_b
  EXPECT_EQ(design->StressDesign(level, 8), 6);
  EXPECT_EQ(Zone(1).faces[2].barArea, 931);
  EXPECT_EQ(Zone(1).faces[0].barArea, 0);
}

TEST_F(AllowableStress, OneAndAHalfBalancedMomentAddsTensionAndCompressionSteel) {
  // M = 1.5 M_b = 14,705,777: dA = trunc((M - M_b) / (d' fy)) =
  // trunc(4,901,926 / 10,920) = 448; tension 931 + 448 = 1379; compression
  // trunc(25 % of 448) = 112.
  ProjectParameters.beamSymmetryFaces = 25;
  Sagging(14705777);
  design->StressDesign(level, 8);
  EXPECT_EQ(Zone(1).faces[2].barArea, 1379);
  // The compression steel 112 stands below the face rule's 25 % of 1379 =
  // 344, which the symmetry step gives the top face.
  EXPECT_EQ(Zone(1).faces[0].barArea, 344);
  // A hogging moment of the same size on the right zone: 1379 on top and
  // the compression steel 112 under the face rule's 344 again at the bottom.
  ProjectParameters.beamSymmetryFaces = 0;
  Zone(2).slot[8].designMoment[0] = 14705777;
  design->StressDesign(level, 8);
  EXPECT_EQ(Zone(2).faces[0].barArea, 1379);
  EXPECT_EQ(Zone(2).faces[2].barArea, 0);  // with the rule at 0 % the compression steel is 0 too
}

TEST_F(AllowableStress, HalfTheBalancedMomentOnTheSteelOfTheBalancedStress) {
  // M = 0.5 M_b = 4,901,926: s xi (3 - xi) = 0.5 fc xi_b (3 - xi_b) with
  // xi_b = 0.36: 0.5 x 0.975 x 0.9504 = 0.46332; s = 0.6337 kg/mm2,
  // x = d s / (s + fy/n) = 460 x 0.6337 / 2.3670 = 123.15 mm,
  // A = trunc(M / ((d - x/3) fy)) = trunc(4,901,926 / (418.95 x 26)) = 450.
  // The iteration stops at s = 0.634 (x 123.2); the closed form gives the
  // root itself, s = 0.6336 (x 123.12); both need 450.0 mm2.
  const double it = CPrgTrv::BalancedConcreteStressIterated(0.5, 0.975, 26.0, 15, 20000);
  EXPECT_NEAR(it, 0.634, 0.0005);
  EXPECT_NEAR(460 * it / (it + 26.0 / 15), 123.2, 0.05);
  const double s = CPrgTrv::BalancedConcreteStress(0.5, 0.975, 26.0, 15);
  EXPECT_NEAR(s, 0.63352, 0.00001);
  const double x = 460 * s / (s + 26.0 / 15);
  EXPECT_NEAR(x, 123.12, 0.01);
  EXPECT_NEAR(4901926 / ((460 - x / 3) * 26.0), 450.0, 0.05);
  Sagging(4901926);
  design->StressDesign(level, 8);
  EXPECT_EQ(Zone(1).faces[2].barArea, 450);
}

TEST(BalancedConcreteStress, TheClosedFormSolvesTheIterationsEquation) {
  const double fc = 0.975, fy = 26.0, n = 15, k = fy / n, xb = fc / (fc + k);
  for (const double ratio : {0.001, 0.05, 0.5, 0.9, 0.999, 1.0}) {
    SCOPED_TRACE(ratio);
    const double s = CPrgTrv::BalancedConcreteStress(ratio, fc, fy, n);
    const double xi = s / (s + k);
    EXPECT_NEAR(s * xi * (3 - xi), ratio * fc * xb * (3 - xb), 1e-12);
    // The fixed-point iteration, bounded, stops within its tolerance of it.
    int passes = 0;
    const double it = CPrgTrv::BalancedConcreteStressIterated(ratio, fc, fy, n, 20000, &passes);
    EXPECT_LE(passes, 20000);
    EXPECT_NEAR(it, s, 0.02);
  }
  EXPECT_DOUBLE_EQ(CPrgTrv::BalancedConcreteStress(1.0, fc, fy, n), fc);
  EXPECT_EQ(CPrgTrv::BalancedConcreteStress(0, fc, fy, n), 0);
  EXPECT_EQ(CPrgTrv::BalancedConcreteStress(-1, fc, fy, n), 0);
  // The bound holds even where the iteration crawls.
  int passes = 0;
  CPrgTrv::BalancedConcreteStressIterated(1e-7, fc, fy, n, 25, &passes);
  EXPECT_LE(passes, 25);
}

// ---- ultimate limit state ----

TEST_F(BeamLineDesign, UltimateStateSteelOfTheSaggingMoment) {
  // b 300, h 500, bar depth 40, fcd 1.411, fyd 39.13, no top or side steel.
  // Stress block (0.8095 b x fcd, centroid 0.41597 x from the top) with the
  // bars yielding: As = 942 gives x = 942 x 39.13 / (0.809524 x 300 x 1.411)
  // = 107.57 mm and M = 942 x 39.13 x (460 - 0.41597 x 107.57)
  // = 36,860.5 x 415.255 = 15,306,490 kg mm: M+ = 15,306,502 needs 942 (+- 1).
  level.concreteCompression[3] = 1.411;
  level.barSteel[3] = 39.13;
  level.steelModulus = 21000;
  level.steelUltimateStrain = 0.0675;
  ConcreteClassRecord& c = ConcreteClassTable[0];
  c.ec = 20;
  c.ecu = 35;
  for (int l = 0; l < LevelTable.Capacity(); ++l) LevelTable[l].clsTrv = 0;
  LimitStateTable[3].checkFlags = CheckBitStrength;
  Zone(1).slot[3].designMoment[1] = 15306502;
  const int candidates[5] = {20, 16, 16, 16, 0};
  design->StrengthDesign(level, 1, candidates, 3, Detailing());
  EXPECT_NEAR(Zone(1).faces[2].barArea, 942, 1);
  EXPECT_EQ(Zone(1).faces[0].barArea, 0);
}

// ---- symmetry ----

TEST_F(BeamLineDesign, EndsAndMiddleSymmetry) {
  ProjectParameters.beamSymmetryEnds = 50;
  Zone(0).faces[0].barArea = 1000;
  design->ApplySymmetry(0);
  EXPECT_EQ(Zone(1).faces[0].barArea, 500);
  EXPECT_EQ(Zone(2).faces[0].barArea, 250);
  EXPECT_EQ(Zone(3).faces[0].barArea, 0);  // the next span is not touched
}

// ---- stirrups ----

class Stirrups : public BeamLineDesign {
 protected:
  void SetUp() override {
    BeamLineDesign::SetUp();
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.beamSupportZone = 100;
    LimitStateTable[3].checkFlags = CheckBitStrength;
    level.stirrupSteel[3] = 39.1304;
    level.concreteCompression[3] = 1.40678;
    level.shearLimit[3] = 0;
  }
  const BeamStirrupZone& Stirrup(int z) { return BeamStirrups(BeamReinfTable.At(1, 0))[z]; }
};

TEST_F(Stirrups, SpacingThatCarriesTheShear) {
  // V = 20,000 kg, z = 0.9 x 460 = 414, two legs of phi 8 (50 mm2),
  // f_yw 39.1304: s = trunc(50 x 39.1304 / (20,000 / (414 x 2))) =
  // trunc(1956.52 / 24.1546) = 80 >= 10 sm = 50: two legs at 80 mm; the
  // centre zone's limit G = min(0.8 d = 368, 300, 80 % d = 368, 330) = 300.
  Zone(1).slot[3].shear = 20000;
  BeamReinfRecord& r = Record();
  design->DesignStirrups(r, level, 8, 1, Detailing());
  EXPECT_EQ(Stirrup(1).legs, 2);
  EXPECT_EQ(Stirrup(1).diameter, 8);
  EXPECT_EQ(Stirrup(1).spacing, 80);
  // No shear: two legs of the starting diameter at G.
  EXPECT_EQ(Stirrup(4).spacing, 300);
  EXPECT_EQ(Stirrup(4).legs, 2);
  EXPECT_EQ(Zone(1).flags & 4, 0);
}

TEST_F(Stirrups, TheSpacingNeverFallsBelowTenMillimetresAndTheZoneIsFlagged) {
  // 10 mm of phi 30 with 4 legs carry 4 x 707 x 39.13 / 10 x 414 = 4.6e6 kg.
  Zone(1).slot[3].shear = 50000000;
  BeamReinfRecord& r = Record();
  design->DesignStirrups(r, level, 8, 1, Detailing());
  EXPECT_GE(Stirrup(1).spacing, 10);
  EXPECT_LT(Stirrup(1).diameter, 32);
  EXPECT_NE(Zone(1).flags & 4, 0);
}

TEST_F(Stirrups, AShearPastTheConcreteStrutFlagsTheZone) {
  // V_Rcd = 0.225 fc b_w d = 0.225 x 1.40678 x 300 x (500 - 40) = 43,680.5 kg:
  // the stirrups of span 1 carry 43,600, those of span 2 can never carry
  // 43,700, whatever their spacing, so the design flags span 2 in shear, as
  // the check will find it.
  Zone(1).slot[3].shear = 43600;
  Zone(4).slot[3].shear = 43700;
  BeamReinfRecord& r = Record();
  design->DesignStirrups(r, level, 8, 1, Detailing());
  EXPECT_EQ(Zone(1).flags & 4, 0);
  EXPECT_NE(Zone(4).flags & 4, 0);
  EXPECT_GE(Stirrup(4).spacing, 10);
  EXPECT_EQ(BeamStrutShear(DesignCode2008, 300, 460, 1.40678), 0.225 * 1.40678 * 300 * 460);
  EXPECT_EQ(BeamShearStrength(DesignCode2008, 300, 460, 1, 39.1304, 1.40678, 0, 0, false).concrete,
            BeamStrutShear(DesignCode2008, 300, 460, 1.40678));
  // The 1996 codes bound the shear by 0.3 fc b_w d = 58,240.7.
  ProjectParameters.designCode = DesignCodeLimitStates96;
  for (BeamZoneRecord& z : Line().zones) z.flags = 0;
  Zone(1).slot[3].shear = 58200;
  Zone(4).slot[3].shear = 58300;
  design->DesignStirrups(r, level, 8, 1, Detailing());
  EXPECT_EQ(Zone(1).flags & 4, 0);
  EXPECT_NE(Zone(4).flags & 4, 0);
  EXPECT_TRUE(Line().ReportShearUndersized(false));
}

TEST_F(Stirrups, EndZonesOfAClearLengthOf6000) {
  // L 6000, h 500, beamSupportZone 100: max(0.225 L = 1350, 500) = 1350.
  Line().spans[0].clearLength = 6000;
  BeamReinfRecord& r = Record();
  design->DesignStirrups(r, level, 8, 1, Detailing());
  EXPECT_EQ(Stirrup(0).length + Stirrup(1).length + Stirrup(2).length, 6000);
  EXPECT_GE(Stirrup(0).length, 1350);
}

struct CutCase {
  int total, length, start, end;
};

class CuttingStep : public ::testing::TestWithParam<CutCase> {};

// Step 100 mm (barCutStepCm 10): the extra length split, the start taking
// the smaller half.
TEST_P(CuttingStep, RoundsUpAndSplitsTheExtra) {
  const CutCase& c = GetParam();
  const RoundedBarLength r = RoundToCuttingStep(c.total, 100);
  EXPECT_EQ(r.length, c.length);
  EXPECT_EQ(r.startExtra, c.start);
  EXPECT_EQ(r.endExtra, c.end);
}

INSTANTIATE_TEST_SUITE_P(BarLengths, CuttingStep,
                         ::testing::Values(CutCase{5234, 5300, 33, 33}, CutCase{5301, 5400, 49, 50},
                                           CutCase{5300, 5300, 0, 0}, CutCase{1, 100, 49, 50}),
                         [](const ::testing::TestParamInfo<CutCase>& i) { return "Total" + std::to_string(i.param.total); });

TEST(ClampedBeamDetailing, ZerosOfATextFileReachTheGridRanges) {
  DetailingSpecRecord d{};
  const DetailingSpecRecord c = ClampedBeamDetailing(d);
  EXPECT_EQ(c.beam.fx, 10);
  EXPECT_EQ(c.beam.fm, 5);
  EXPECT_EQ(c.beam.px, 10);
  EXPECT_EQ(c.beam.sx, 12);
  EXPECT_EQ(c.beam.sa, 12);
  EXPECT_EQ(c.beam.sm, 5);
  EXPECT_EQ(c.beam.bx, 20);
  EXPECT_EQ(c.beam.pp, 0);
  d.beam.fx = 500;
  EXPECT_EQ(ClampedBeamDetailing(d).beam.fx, 40);
}

TEST_F(Stirrups, ZeroDetailingValuesDoNotReachADivision) {
  Zone(1).slot[3].shear = 20000;
  BeamReinfRecord& r = Record();
  design->DesignStirrups(r, level, 8, 1, DetailingSpecRecord{});
  for (int z = 0; z < 6; ++z) EXPECT_GE(Stirrup(z).spacing, 10);
  design->SideBars(level, DetailingSpecRecord{}, nullptr);
}

// ---- capacity design ----

TEST_F(BeamLineDesign, CapacityShearFromTheEndResistingMoments) {
  // Rule 3 with factor 1.0: V = max(R2L + R1R, R1L + R2R) / L over
  // L = max(3.5 h, clear length) = max(1750, 4700) = 4700 mm on top of the
  // gravity shear (none: the building is not analysed).
  ProjectParameters.capacityDesignRules = CapacityBeamShear;
  ProjectParameters.gammaBeamShear = 100;
  Zone(0).slot[7].resistingMoment[1] = 1e7;  // R2L
  Zone(2).slot[7].resistingMoment[0] = 2e7;  // R1R
  Zone(3).slot[7].resistingMoment[0] = 1e7;
  Line().spans[1].clearLength = 1000;        // L = 3.5 x 500 = 1750
  const int16_t seismic = LimitStateTable[7].seismicFactor;
  BeamCapacityDesign();
  EXPECT_EQ(Zone(0).slot[7].shear, 6382);  // trunc(3e7 / 4700)
  EXPECT_EQ(Zone(2).slot[7].shear, 6382);
  EXPECT_EQ(Zone(3).slot[7].shear, 5714);  // trunc(1e7 / 1750)
  EXPECT_EQ(Zone(1).slot[7].shear, 0);           // the centre zone keeps its own
  EXPECT_EQ(LimitStateTable[7].seismicFactor, seismic);
  // Without the rule nothing changes.
  ProjectParameters.capacityDesignRules = 0;
  Zone(0).slot[7].shear = 0;
  BeamCapacityDesign();
  EXPECT_EQ(Zone(0).slot[7].shear, 0);
}

// ---- bar runs ----

TEST_F(BeamLineDesign, RunsOfThreeAndFiveJoinedAtTheNode) {
  design->mainDiameter = 16;
  BeamReinfRecord& r = Record({BarRun(3, 16, 0, 2, 3), BarRun(5, 16, 0, 4, 5)});
  design->JoinRunsAtNodes(r);
  const BeamBarRun* runs = BeamRuns(r);
  EXPECT_EQ(runs[0].count, 3);
  EXPECT_EQ(runs[0].firstZone, 2);
  EXPECT_EQ(runs[0].lastZone, 5);
  EXPECT_EQ(runs[1].count, 2);
  EXPECT_EQ(runs[1].firstZone, 4);
  EXPECT_EQ(runs[1].lastZone, 5);
}

TEST_F(BeamLineDesign, SpansOfUnequalDepthAreNeverJoined) {
  Line().spans[1].depth = 600;
  BeamReinfRecord& r = Record({BarRun(3, 16, 0, 2, 3), BarRun(5, 16, 0, 4, 5)});
  design->JoinRunsAtNodes(r);
  EXPECT_EQ(BeamRuns(r)[0].lastZone, 3);
  EXPECT_EQ(BeamRuns(r)[1].count, 5);
}

TEST_F(BeamLineDesign, SideCountsFourOneTwoBecomeTwoTwoZero) {
  design->sideDiameter = 12;
  const int32_t counts[6] = {4, 1, 2, 0, 0, 0};
  BeamReinfRecord& r = Record();
  design->PlaceSideBars(r, counts);
  const BeamBarRun* runs = BeamRuns(r);
  ASSERT_GE(r.runCount, 3);
  EXPECT_EQ(runs[0].count, 4);  // 2 x 2 over the span
  EXPECT_EQ(runs[0].firstZone, 1);
  EXPECT_EQ(runs[0].lastZone, 3);
  EXPECT_EQ(runs[1].count, 4);  // 2 x 2 in the left zone
  EXPECT_EQ(runs[1].lastZone, 1);
  EXPECT_EQ(runs[2].count, 0);  // nothing in the right zone
  EXPECT_EQ(runs[2].face, 1);
}

TEST_F(BeamLineDesign, ASpanWithoutNeedGetsTheSpacingMinimum) {
  // c = max((300 - 80 - 1) / 250 + 2, 2) = 2 bars on each face.
  design->mainDiameter = 16;
  design->mainBarArea = BarArea(16);
  BeamReinfRecord& r = Record();
  design->PlaceSpanBars(r, 250);
  int top = 0, bottom = 0;
  for (int i = 0; i < r.runCount; ++i) {
    const BeamBarRun& run = BeamRuns(r)[i];
    if (run.firstZone == 1 && run.lastZone == 3) (run.face == 0 ? top : bottom) += run.count;
  }
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(Zone(0).faces[0].barArea, -2 * 201);
}

TEST_F(BeamLineDesign, ZoneBarsCoverTheNeedAndLinkNeighbours) {
  // Bottom need 700 in zones 1 and 2 of span 1 (phi 16, 201 mm2): a run of
  // CeilDiv(700, 201) = 4 over both zones.
  design->mainDiameter = 16;
  design->mainBarArea = 201;
  level.anchorageDiameters = 40;
  Zone(0).faces[2].barArea = 700;
  Zone(1).faces[2].barArea = 700;
  BeamReinfRecord& r = Record();
  design->PlaceZoneBars(r, level, 2);
  ASSERT_GE(r.runCount, 1);
  EXPECT_EQ(BeamRuns(r)[0].count, 4);
  EXPECT_EQ(BeamRuns(r)[0].firstZone, 1);
  EXPECT_EQ(BeamRuns(r)[0].lastZone, 2);
  EXPECT_LE(Zone(0).faces[2].barArea, 0);
  EXPECT_LE(Zone(1).faces[2].barArea, 0);
}

}  // namespace
