// Bar areas and the developed lengths of stirrups and ties.
#include <gtest/gtest.h>

#include "design/records/design_records.h"

namespace {

TEST(DesignRecords, BarAreaRoundsHalfAwayFromZero) {
  const struct {
    int d, area;
  } cases[] = {{0, 0}, {8, 50}, {10, 79}, {12, 113}, {14, 154}, {16, 201}, {20, 314}, {26, 531}};
  for (const auto& k : cases) EXPECT_EQ(BarArea(k.d), k.area) << k.d;
}

TEST(DesignRecords, StirrupAndTieLengths) {
  // 2 (300 + 500 - 160 + 8 (10 + 5)) = 1520; circle pi (400 - 80) + 2 x 8 x 15 = 1245.
  EXPECT_EQ(StirrupLength(300, 500, 40, 0, 8, 10), 1520);
  EXPECT_EQ(StirrupLength(400, 400, 40, kCircularSection, 8, 10), 1245);
  EXPECT_EQ(StirrupLength(80, 500, 40, 0, 8, 10), 0);
  EXPECT_EQ(TieLength(300, 40, 10, 8), 300 - 80 + 240);
}

}  // namespace
