// The hinge model: the return of end moments onto the hinge domains, the
// damage, the column shear measure and the step rule of the arc-length run.
#include <gtest/gtest.h>

#include <cmath>

#include "nonlinear/pushover/hinge_model.h"

namespace {

const double kBig = 1e20;

TEST(HingeModel, FlexibilitiesOfABendingPair) {
  const PairFlexibility f = BendingPairFlexibility(4.0, 12.0);
  EXPECT_DOUBLE_EQ(f.l, 0.25 + 1.0 / 12);
  EXPECT_DOUBLE_EQ(f.h, 0.25 - 1.0 / 12);
  EXPECT_DOUBLE_EQ(f.t, f.h / f.l);
}

// A beam whose three sections stay inside their bounds keeps its pair.
TEST(HingeModel, BeamInsideItsBoundsIsUnchanged) {
  const PairFlexibility f = BendingPairFlexibility(4.0, 12.0);
  const double upper[3] = {100, 100, 100}, lower[3] = {-100, -100, -100};
  const BeamCorrection c = CorrectBeamPair(30, -10, f, upper, lower);
  EXPECT_EQ(c.s, 30);
  EXPECT_EQ(c.a, -10);
  EXPECT_FALSE(c.active);
  EXPECT_EQ(c.theta[0] + c.theta[1] + c.theta[2], 0);
}

// End i past its bound (a = -(S - A)/2 = 150 > 100), end j inside: end i
// takes its capacity, end j the elastic share -t (Mi - a) of the change, and
// only end i rotates: theta_i = l (a - Mi) + h (b - Mj) with b - Mj = t (Mi - a).
TEST(HingeModel, BeamEndPastItsBoundYieldsAlone) {
  const PairFlexibility f = BendingPairFlexibility(4.0, 12.0);
  const double upper[3] = {100, kBig, 100}, lower[3] = {-100, -kBig, -100};
  const double s = -200, a0 = 100;  // a = 150, b = 50
  const BeamCorrection c = CorrectBeamPair(s, a0, f, upper, lower);
  const double mi = 100, mj = 50 - f.t * (100 - 150);
  EXPECT_NEAR(c.s, -mi - mj, 1e-12);
  EXPECT_NEAR(c.a, mi - mj, 1e-12);
  EXPECT_NEAR(c.theta[0], f.l * 50 + f.h * (50 - mj), 1e-12);
  EXPECT_NEAR(c.theta[2], f.h * 50 + f.l * (50 - mj), 1e-12);
  EXPECT_NEAR(c.theta[2], 0, 1e-12);  // end j stays elastic
  EXPECT_TRUE(c.active);
}

// The column octagon: with equal capacities C in every direction the 45
// degree face limits (m1 + m3) x 0.7071068 to C.
TEST(HingeModel, ColumnOctagonFaceAtFortyFiveDegrees) {
  const PairFlexibility f = BendingPairFlexibility(4.0, 12.0);
  ColumnEndCapacity e{100, 100, 100, 100};
  const ColumnEndCapacity ends[2] = {e, e};
  double m[4] = {90, 0, 90, 0};  // inside the square, outside the octagon
  double theta[4];
  EXPECT_TRUE(CorrectColumnMoments(m, ends, f, f, theta));
  EXPECT_NEAR((m[0] + m[2]) * 0.7071068, 100, 1e-5);
  EXPECT_NEAR(m[0], m[2], 1e-12);
  // Inside the octagon nothing changes.
  double n[4] = {60, -40, 60, 10};
  EXPECT_FALSE(CorrectColumnMoments(n, ends, f, f, theta));
  EXPECT_EQ(n[0], 60);
  EXPECT_EQ(n[3], 10);
}

// Damage: none at a ratio of 1, its cap 0.98 where 8 (ratio - 1) = sqrt(0.98).
TEST(HingeModel, DamageAndShearMeasure) {
  struct Case {
    double ratio, damage;
  };
  const double cap = 1 + std::sqrt(0.98) / 8;  // 1.1237
  const Case cases[] = {{0.5, 0}, {1.0, 0}, {1.05, 0.16}, {cap, 0.98}, {1.5, 0.98}};
  for (const Case& c : cases) EXPECT_NEAR(HingeDamage(c.ratio), c.damage, 1e-12) << c.ratio;
  EXPECT_NEAR(cap, 1.1237, 5e-5);
  // No shear demand: max(0.0001 - 0.2, sqrt(0.0001)) = 0.01.
  EXPECT_DOUBLE_EQ(ColumnShearMeasure(0, 0), 0.01);
  EXPECT_DOUBLE_EQ(ColumnShearMeasure(3, 4), 5 - 0.2);
  EXPECT_DOUBLE_EQ(ColumnShearMeasure(0.3, 0.4), std::sqrt(0.5));
  EXPECT_EQ(FlooredCapacity(0), 1.0);
  EXPECT_EQ(FlooredCapacity(250), 250.0);
}

// The step rule: s = 1 at pass 5, 1 + 0.6 x 3/7 at pass 2, 1 - 0.6 x 94/104
// at pass 99; bounded to [0.02, 50] / scale.
TEST(HingeModel, StepRuleOfTheArcLengthRun) {
  EXPECT_DOUBLE_EQ(StepGrowth(5, 1.0), 1.0);
  EXPECT_NEAR(StepGrowth(2, 1.0), 1.2571, 5e-5);
  EXPECT_NEAR(StepGrowth(99, 1.0), 0.4577, 5e-5);
  EXPECT_DOUBLE_EQ(StepGrowth(2, 1.0), 1 + 0.6 * 3 / 7);
  EXPECT_DOUBLE_EQ(StepGrowth(99, 1.0), 1 - 0.6 * 94 / 104);
  EXPECT_DOUBLE_EQ(StepGrowth(99, 0.01), 2.0);      // 0.02 / 0.01 wins over 0.4577
  EXPECT_DOUBLE_EQ(StepGrowth(2, 100.0), 0.5);      // 50 / 100 caps 1.2571
  EXPECT_DOUBLE_EQ(NextStepScale(5, 1.0), 1.0);
  const double b = 1 - 0.6 * 94 / 104;
  EXPECT_DOUBLE_EQ(NextStepScale(99, 0.01), 2.0 * (1 + 0.02 * (2.0 - b) / b) * 0.01);
}

}  // namespace
