// The cells every column table of the report shares.
#include <gtest/gtest.h>

#include "model/records/results.h"
#include "report/chapters/column_cells.h"

namespace {

TEST(ColumnCells, SizesLevelsAndAnglesAsTheTablesPrintThem) {
  EXPECT_EQ(SectionSizeCell(300, 455), "30x46");  // 455 mm rounds to 46 cm
  EXPECT_EQ(SectionSizeCell(304, 444), "30x44");
  // Half a centimetre rounds up, so 5 mm prints as 1.
  EXPECT_EQ(SectionSizeCell(0, 5), "0x1");
  EXPECT_EQ(LevelRangeCell(0, 3), "0-3");
  // Angles are in tenths of a degree; B0 is the single-byte Windows-1252 degree sign, not UTF-8.
  EXPECT_EQ(AngleCell(900), "90.0\xB0");
  EXPECT_EQ(AngleCell(-450), "-45.0\xB0");
  EXPECT_EQ(AngleCell(0), "0.0\xB0");
}

TEST(ColumnCells, GrossLengthAddsBothRigidEndsOfTheFirstPlane) {
  // These tables are global, so the test restores them at the end, which a failed EXPECT still
  // reaches.
  const std::vector<RigidEndRecord> saved[2] = {ColumnRigidEnds[0], ColumnRigidEnds[1]};
  ColumnRigidEnds[0] = {{2600, 250, 150}};
  ColumnRigidEnds[1] = {{2900, 0, 100}};
  EXPECT_EQ(GrossLengthCell(0), "300");  // (2600 + 250 + 150) mm
  // Each plane holds one record, so index 1 is already out of range and gives a blank, as -1 does.
  EXPECT_EQ(GrossLengthCell(1), "");
  EXPECT_EQ(GrossLengthCell(-1), "");
  ColumnRigidEnds[0] = saved[0];
  ColumnRigidEnds[1] = saved[1];
}

}  // namespace
