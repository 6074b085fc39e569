// Design spectra of DM 16/01/1996 and DM 14/01/2008 and the coefficients of
// the equivalent static analysis, against hand calculations.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/seismic/seismic_action.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "tests/support/fresh_building.h"

namespace {

class DesignSpectraTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    ProjectParameters = kDefaultProjectParameters;
  }
  void TearDown() override {
    ProjectParameters = kDefaultProjectParameters;
    FreshBuildingTest::TearDown();
  }
  static void Code1996(int c) {
    ProjectParametersRecord& p = ProjectParameters;
    p.designCode = DesignCodeLimitStates96;
    p.seismicCoefficient96 = static_cast<int16_t>(c);
    p.foundationCoefficient96 = p.structureCoefficient96 = p.protectionCoefficient = 100;
  }
  // DM 2008, every group alike: ag 0.25 g, S 1.5 x 1.1, Fo 2.5, TB 0.15,
  // TC 0.45, TD 2.6 s; vertical ag 0.25 g, S 1, TB 0.05, TC 0.15, TD 1 s.
  static void Code2008() {
    ProjectParametersRecord& p = ProjectParameters;
    p.designCode = DesignCode2008;
    for (int g = 0; g < 4; ++g) {
      p.agStar[g] = 250;
      p.foStar[g] = 250;
      p.groundAcceleration[2 * g] = p.groundAcceleration[2 * g + 1] = 250;
      p.ssHorizontal[g] = 150;
      p.stHorizontal[g] = 110;
      p.ssVertical[g] = 100;
      p.stVertical[g] = 100;
      const int16_t periods[6] = {15, 45, 260, 5, 15, 100};
      for (int k = 0; k < 6; ++k) p.spectrumPeriods[6 * g + k] = periods[k];
    }
  }
};

TEST_F(DesignSpectraTest, Code1996IsFlatToPointEightThenFallsByTwoThirdsPower) {
  Code1996(7);
  EXPECT_DOUBLE_EQ(ComputeHorizontalSpectrum(4, 0.3, 0.0), 0.07);
  EXPECT_DOUBLE_EQ(ComputeHorizontalSpectrum(4, 0.3, 0.8), 0.07);
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.3, 1.6), 0.07 * 0.862 * std::pow(1.6, -2.0 / 3.0), 1e-15);
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.3, 1.6), 4.41e-2, 5e-5);
  EXPECT_DOUBLE_EQ(ComputeVerticalSpectrum(4, 1.0, 0.5), 0.0);
}

TEST_F(DesignSpectraTest, Code2008AtZeroPeriodIsGroundAccelerationTimesS) {
  Code2008();
  for (double factor : {1.0, 0.25, 0.7})
    for (int code : {3, 4, 5, 6, 9}) EXPECT_NEAR(ComputeHorizontalSpectrum(code, factor, 0.0), 0.25 * 1.65, 1e-12);
}

TEST_F(DesignSpectraTest, Code2008PlateauAndDescendingBranches) {
  Code2008();
  const double agS = 0.25 * 1.65, m = 0.5 * 2.5;
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.5, 0.15), agS * m, 1e-12);
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.5, 0.45), agS * m, 1e-12);  // TC exactly: the plateau
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.5, 1.0), agS * m * 0.45, 1e-12);
  // At TD both descending branches give m TC / TD.
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.5, 2.6), agS * m * 0.45 / 2.6, 1e-12);
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.5, 2.6 - 1e-9), ComputeHorizontalSpectrum(4, 0.5, 2.6 + 1e-9), 1e-9);
  // Beyond TD: the elastic damage spectrum follows the curve down; the
  // life-safety design spectrum stops at 0.2 ag.
  EXPECT_NEAR(ComputeHorizontalSpectrum(5, 0.5, 4.0), agS * m * 0.45 / 4.0 * 2.6 / 4.0, 1e-12);
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 0.5, 4.0), 0.2 * 0.25, 1e-12);
}

// Sd(T) >= 0.2 ag for the ultimate limit states of the 2008 code: ag 0.25 g,
// Fo 2.5, TC* 0.30 s, soil C, topography T1, q 3.9. By hand: SS = 1.70 - 0.60
// x 2.5 x 0.25 = 1.325, CC = 1.05 x 0.30^-0.33 = 1.5622, TC = 0.46866 s,
// TD = 4 x 0.25 + 1.6 = 2.6 s; plateau 0.25 x 1.325 x 2.5 / 3.9 = 0.212340;
// at 1 s 0.212340 x 0.46866 = 0.099516; at 2 s 0.04976 and at 4 s 0.0162,
// both below the floor 0.2 x 0.25 = 0.050.
TEST_F(DesignSpectraTest, DesignSpectrumOf2008NeverGoesBelowAFifthOfAg) {
  const ElasticSpectrumParameters s = ComputeElasticSpectrumParameters(0.25, 2.5, 0.30, 2, 0);
  EXPECT_NEAR(DesignSpectrumOrdinate(s, 3.9, 0.3), 0.212340, 5e-7);
  EXPECT_NEAR(DesignSpectrumOrdinate(s, 3.9, 1.0), 0.099516, 5e-7);
  EXPECT_NEAR(DesignSpectrumOrdinate(s, 3.9, 2.0), 0.050, 1e-12);
  EXPECT_NEAR(DesignSpectrumOrdinate(s, 3.9, 4.0), 0.050, 1e-12);
  // The elastic spectrum keeps its curve.
  EXPECT_NEAR(ElasticSpectrumOrdinate(s, 1.0 / 3.9, 2.0), 0.212340 * 0.46866 / 2.0, 1e-5);
}

TEST_F(DesignSpectraTest, FloorOnlyForTheUltimateStatesOf2008) {
  Code2008();
  const double q = 3.9, agS = 0.25 * 1.65;
  const double curve = agS * 2.5 / q * 0.45 / 4.0 * 2.6 / 4.0;  // 0.0193 at 4 s
  ASSERT_LT(curve, 0.05);
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 1.0 / q, 4.0), 0.05, 1e-12);  // life safety
  EXPECT_NEAR(ComputeHorizontalSpectrum(3, 1.0 / q, 4.0), 0.05, 1e-12);  // ultimate state, no seismic states
  // The damage, operational and collapse spectra are elastic: no floor.
  for (int code : {5, 6, 9}) EXPECT_NEAR(ComputeHorizontalSpectrum(code, 1.0 / q, 4.0), curve, 1e-12) << code;
  // The vertical life-safety spectrum: 0.2 ag as well (TD 1 s).
  const double fv = 1.35 * 2.5 * 0.5;
  const double vertical = 0.25 * fv / 1.5 * 0.15 / 4.0 * 1.0 / 4.0;
  ASSERT_LT(vertical, 0.05);
  EXPECT_NEAR(ComputeVerticalSpectrum(4, 1.0 / 1.5, 4.0), 0.05, 1e-12);
  EXPECT_NEAR(ComputeVerticalSpectrum(5, 1.0 / 1.5, 4.0), vertical, 1e-12);
  // The 1996 code has its own shape.
  Code1996(7);
  EXPECT_NEAR(ComputeHorizontalSpectrum(4, 1.0 / q, 4.0), 0.07 * 0.862 * std::pow(4.0, -2.0 / 3.0), 1e-15);
}

TEST_F(DesignSpectraTest, VerticalSpectrumUsesFvAndOnlyTheSeismicLimitStates) {
  Code2008();
  const double fv = 1.35 * 2.5 * std::sqrt(0.25);
  EXPECT_NEAR(ComputeVerticalSpectrum(4, 1.0, 0.1), 0.25 * fv, 1e-12);
  EXPECT_NEAR(ComputeVerticalSpectrum(9, 1.0, 0.1), 0.25 * fv, 1e-12);
  EXPECT_DOUBLE_EQ(ComputeVerticalSpectrum(3, 1.0, 0.1), 0.0);
  EXPECT_DOUBLE_EQ(ComputeVerticalSpectrum(7, 1.0, 0.1), 0.0);
}

TEST_F(DesignSpectraTest, BehaviourFactorsOnlyForLifeSafety) {
  ProjectParameters.spectrumFactors[2 * SeismicSLV] = 390;
  ProjectParameters.spectrumFactors[2 * SeismicSLV + 1] = 150;
  EXPECT_DOUBLE_EQ(GetHorizontalBehaviourFactor(4), 3.9);
  EXPECT_DOUBLE_EQ(GetVerticalBehaviourFactor(4), 1.5);
  EXPECT_DOUBLE_EQ(GetHorizontalBehaviourFactor(5), 1.0);
  EXPECT_DOUBLE_EQ(GetVerticalBehaviourFactor(6), 1.0);
}

TEST_F(DesignSpectraTest, ElasticSpectrumOfSoilCAtTheFourthFigure) {
  // ag 0.25 g, Fo 2.50, TC* 0.30 s, soil C, topography T1.
  const ElasticSpectrumParameters s = ComputeElasticSpectrumParameters(0.25, 2.5, 0.30, 2, 0);
  EXPECT_NEAR(s.ss, 1.325, 5e-5);
  EXPECT_NEAR(s.cc, 1.5622, 5e-5);
  EXPECT_NEAR(s.st, 1.0, 0.0);
  EXPECT_NEAR(s.tb, 0.1562, 5e-5);
  EXPECT_NEAR(s.tc, 0.4687, 5e-5);
  EXPECT_NEAR(s.td, 2.600, 5e-5);
  EXPECT_NEAR(ElasticSpectrumOrdinate(s, 1.0, 1.0), 0.3881, 5e-5);
}

// A building of `levels` levels (foundation included), 3 m storeys.
void Levels(int levels) {
  Dimensions.nl = static_cast<int16_t>(levels);
  ASSERT_TRUE(LevelTable.Allocate(levels));
  for (int i = 0; i < levels; ++i) LevelTable[i].quota = 3000 * i;
  Dimensions.nc = 2;
  ASSERT_TRUE(ColumnLineTable.Allocate(2));
}

TEST_F(DesignSpectraTest, StaticCoefficientsOfCode3AreThe1996Product) {
  Code1996(7);
  ProjectParameters.structureCoefficient96 = 120;
  double h = -1, v = -1;
  EXPECT_DOUBLE_EQ(ComputeStaticSeismicCoefficients(3, h, v), 0.0);
  EXPECT_NEAR(h, 0.084, 1e-15);
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_DOUBLE_EQ(ComputeStaticSeismicCoefficients(7, h, v), 0.0);
  EXPECT_DOUBLE_EQ(h, 0.0);
}

TEST_F(DesignSpectraTest, StaticCoefficientsTakeThePeriodOfTheHeightAndLambda) {
  Code2008();
  ProjectParameters.spectrumFactors[2 * SeismicSLV] = 300;
  ProjectParameters.spectrumFactors[2 * SeismicSLV + 1] = 150;
  Levels(6);  // 15 m: T1 = 0.075 x 15^0.75 = 0.5713 s < 2 TC
  ColumnLineTable[0].foundationDepth = 600;
  ColumnLineTable[1].foundationDepth = 1000;  // the greatest: H = 14 m
  double h = 0, v = 0;
  const double t1 = ComputeStaticSeismicCoefficients(4, h, v);
  EXPECT_NEAR(t1, 0.075 * std::pow(14.0, 0.75), 1e-12);
  EXPECT_NEAR(h, 0.85 * 0.25 * 1.65 * 2.5 / 3.0 * 0.45 / t1, 1e-12);
  const double fv = 1.35 * 2.5 * 0.5;
  EXPECT_NEAR(v, 0.85 * 0.25 * fv / 1.5 * 0.15 / t1, 1e-12);  // below TD = 1 s
  // Damage: the stored factor, here 1.0 (100).
  ProjectParameters.spectrumFactors[2 * SeismicSLD] = 100;
  ComputeStaticSeismicCoefficients(5, h, v);
  EXPECT_NEAR(h, 0.85 * 0.25 * 1.65 * 2.5 * 0.45 / t1, 1e-12);
}

TEST_F(DesignSpectraTest, ThreeLevelsNeverGetLambda) {
  Code2008();
  ProjectParameters.spectrumFactors[2 * SeismicSLV] = 100;
  Levels(3);  // 6 m: T1 = 0.2875 s, on the plateau
  double h = 0, v = 0;
  const double t1 = ComputeStaticSeismicCoefficients(4, h, v);
  EXPECT_NEAR(t1, 0.075 * std::pow(6.0, 0.75), 1e-12);
  EXPECT_NEAR(h, 0.25 * 1.65 * 2.5, 1e-12);
}

}  // namespace
