// The round steps of the chart axes: the smallest of 1, 2 or 5 times a
// power of ten that is not below the least step asked for, and the decimals
// that write its multiples as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/core/drawing_types.h"

namespace {

TEST(RoundAxisStep, TakesTheSmallestRoundStepNotBelowTheLeast) {
  const struct {
    double least, step;
    int decimals;  // with at least 0
  } cases[] = {
      {0.0833, 0.1, 1},
      {0.1, 0.1, 1},     {0.1000001, 0.2, 1}, {0.25, 0.5, 1}, {0.5, 0.5, 1}, {0.76, 1.0, 0},
      {1.0, 1.0, 0},     {2.3456, 5.0, 0},           {7.0, 10.0, 0}, {15.0, 20.0, 0}, {0.004, 0.005, 3},
      {120.0, 200.0, 0}, {0.05, 0.05, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.least);
    EXPECT_NEAR(RoundAxisStep(c.least), c.step, c.step * 1e-12);
    EXPECT_EQ(RoundAxisDecimals(RoundAxisStep(c.least), 0), c.decimals);
  }
  // The decimals never fewer than asked: "%4.2f" of g stays.
  EXPECT_EQ(RoundAxisDecimals(0.1, 2), 2);
  EXPECT_EQ(RoundAxisDecimals(0.005, 2), 3);
  // No least, no step.
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(RoundAxisStep(bad), 0.0) << bad;
}

}  // namespace
