// The scales of the force diagrams against figures worked by hand from the
// step tables: the steps, model units per unit, half-widths, ticks and the
// places of the column panels.
#include <gtest/gtest.h>

#include "drawing/diagrams/diagram_scales.h"

namespace {

TEST(DiagramScales, ColumnStackAtOneToOne) {
  const double f = DiagramScaleFactor(4);
  ASSERT_DOUBLE_EQ(1.0, f);
  // Moment: 1,500,000 lies in [400,000, 2,000,000): 500,000; the local
  // 1,900,000 is 1.27 times the global maximum: doubled.
  const DiagramScale m = ColumnDiagramScale(DiagramMoment, f, 1500000, 1900000);
  EXPECT_EQ(1000000, m.step);
  EXPECT_DOUBLE_EQ(0.001, m.scale);
  EXPECT_EQ(1900, m.halfWidth);
  // Shear: 15,000 in [10,000, 20,000): 10,000; 9,000 is below it, one step wide.
  const DiagramScale t = ColumnDiagramScale(DiagramShear, f, 15000, 9000);
  EXPECT_EQ(10000, t.step);
  EXPECT_DOUBLE_EQ(0.1, t.scale);
  EXPECT_EQ(1000, t.halfWidth);
  // Axial force: 150,000 in [100,000, 200,000): 100,000, never multiplied.
  const DiagramScale n = ColumnDiagramScale(DiagramAxial, f, 150000, 120000);
  EXPECT_EQ(100000, n.step);
  EXPECT_DOUBLE_EQ(0.01, n.scale);
  EXPECT_EQ(1200, n.halfWidth);

  // One tick each side: 10 tm, 10 t, 100 t.
  const DiagramTicks tm = ComputeDiagramTicks(m, DiagramMoment), tt = ComputeDiagramTicks(t, DiagramShear),
                     tn = ComputeDiagramTicks(n, DiagramAxial);
  EXPECT_EQ(1, tm.count);
  EXPECT_EQ(10, tm.value);
  EXPECT_EQ(1000, tm.spacing);
  EXPECT_EQ(1, tt.count);
  EXPECT_EQ(10, tt.value);
  EXPECT_EQ(1, tn.count);
  EXPECT_EQ(100, tn.value);

  // Six panels with an inner spacing of 200: M1 at 1900, M2 5 x 200 + 2 x 1900
  // further, T1 1900 + 1000 + 1000, T2 1000 + 2000, N1 1000 + 1000 + 1200, N2
  // 1000 + 2400; the width sums 2 half-widths and 5 spacings a panel, 1 the last.
  const bool all[kColumnDiagramPanels] = {true, true, true, true, true, true};
  const ColumnPanelLayout c = LayOutColumnPanels(m, t, n, all, DiagramCombination, 200);
  const int32_t axes[kColumnDiagramPanels] = {1900, 6700, 10600, 13600, 16800, 20200};
  for (int p = 0; p < kColumnDiagramPanels; ++p) EXPECT_EQ(axes[p], c.axis[p]) << p;
  EXPECT_EQ(21600, c.width);
  // In action mode panel 5 is not drawn but still widens the panels.
  const ColumnPanelLayout a = LayOutColumnPanels(m, t, n, all, DiagramAction, 200);
  EXPECT_EQ(0, a.axis[5]);
  EXPECT_EQ(21600, a.width);
}

struct StepCase {
  const char* name;
  DiagramQuantity quantity;
  double global, local;
  int32_t step;
};

class ColumnStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ColumnStep, FollowsTheTableAndTheLocalRatio) {
  const StepCase& c = GetParam();
  EXPECT_EQ(c.step, ColumnDiagramStep(c.quantity, c.global, c.local));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnStep,
    ::testing::Values(StepCase{"MomentJustBelowTheFirstBound", DiagramMoment, 399999, 0, 100000},
                      StepCase{"MomentAtTheFirstBound", DiagramMoment, 400000, 0, 500000},
                      StepCase{"MomentAboveTheTable", DiagramMoment, 30000000, 0, 10000000},
                      StepCase{"LocalAt1_2TimesKeepsTheStep", DiagramMoment, 1000000, 1200000, 500000},
                      StepCase{"LocalAt1_21TimesDoublesIt", DiagramMoment, 1000000, 1210000, 1000000},
                      StepCase{"LocalAt5TimesTakesFive", DiagramMoment, 1000000, 5000000, 2500000},
                      StepCase{"LocalAt8TimesTakesTen", DiagramMoment, 1000000, 8000000, 5000000},
                      StepCase{"NoGlobalMomentDividesBy1000", DiagramMoment, 0, 1300, 200000},
                      StepCase{"ShearBelow2000", DiagramShear, 1999, 0, 1000},
                      StepCase{"ShearAt100000", DiagramShear, 100000, 0, 100000},
                      StepCase{"NoGlobalShearDividesBy100", DiagramShear, 0, 121, 2000},
                      StepCase{"AxialIsNeverMultiplied", DiagramAxial, 10000, 1000000, 10000},
                      StepCase{"AxialAboveTheTable", DiagramAxial, 200000, 0, 250000}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(DiagramScales, ZeroForcesStillGetOneStepEachSide) {
  const DiagramScale m = ColumnDiagramScale(DiagramMoment, 1.0, 0, 0);
  EXPECT_EQ(1000, m.halfWidth);  // f x 1000 units
  EXPECT_EQ(1, ComputeDiagramTicks(m, DiagramMoment).count);
}

TEST(DiagramScales, BeamLineAtHalfScale) {
  const double f = DiagramScaleFactor(2);
  ASSERT_DOUBLE_EQ(0.5, f);
  // a = 2,345,678 / 100 = 23456 in [20000, 40000): 10,000 kg and 1,000,000 kg cm.
  const BeamDiagramScales s = ComputeBeamDiagramScales(f, 2345678, 1800000, 7000);
  EXPECT_EQ(10000, s.shear.step);
  EXPECT_EQ(1000000, s.moment.step);
  EXPECT_DOUBLE_EQ(0.0005, s.moment.scale);
  EXPECT_DOUBLE_EQ(0.05, s.shear.scale);
  EXPECT_EQ(900, s.moment.halfWidth);
  EXPECT_EQ(500, s.shear.halfWidth);  // 7,000 kg is below one step
}

TEST(DiagramScales, BeamStepBoundaries) {
  EXPECT_EQ(1000, BeamDiagramStep(399999));  // a = 3999
  EXPECT_EQ(5000, BeamDiagramStep(400000));  // a = 4000
  EXPECT_EQ(100000, ComputeBeamDiagramScales(1.0, 399999, 0, 0).moment.step);
  EXPECT_EQ(500000, ComputeBeamDiagramScales(1.0, 400000, 0, 0).moment.step);
  EXPECT_EQ(100000, BeamDiagramStep(2000000000));
}

TEST(DiagramScales, FactorsAndModesAtStart) {
  EXPECT_DOUBLE_EQ(0.10, DiagramScaleFactor(0));
  EXPECT_DOUBLE_EQ(2.50, DiagramScaleFactor(7));
  EXPECT_DOUBLE_EQ(1.00, DiagramScaleFactor(8));
  EXPECT_DOUBLE_EQ(1.00, DiagramScaleFactor(-1));
  EXPECT_EQ(0, BeamDiagramMode);
  EXPECT_EQ(0, ColumnDiagramMode);
}

}  // namespace
