// Wall panels: continuity down to the foundation, the split of the span at
// a generated column line with its wall column, and the generated tail.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/check/check_data.h"
#include "analysis/check/wall_panels.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "tests/analysis/check/check_fixture.h"

namespace {

using WallPanels = CheckFixture;

// Lines 1 (0,0) and 2 (`length`,0) with 40 x 40 columns (type 5) on
// `storeys` storeys, beams everywhere, a panel of `thickness` mm under the
// beam of every storey.
void Wall(int32_t length, int storeys, int16_t thickness = 200) {
  CheckFixture::MakePlan({{0, 0}, {length, 0}}, {{1, 2}}, storeys);
  CheckFixture::Columns(1, 1, storeys, 5);
  CheckFixture::Columns(2, 1, storeys, 5);
  CheckFixture::Beams(1, 0, 0, 1);
  CheckFixture::Beams(1, 1, storeys);
  for (int l = 1; l <= storeys; ++l) CheckFixture::Beam(l, 1).pan = thickness;
}

TEST_F(WallPanels, AWallBetweenTwoColumnsGetsAColumnOfItsClearLength) {
  Wall(1000, 1);
  EXPECT_TRUE(Check());
  ASSERT_EQ(Dimensions.dnc, 1);
  ASSERT_EQ(Dimensions.dnb, 2);
  ASSERT_EQ(Dimensions.dnzp, 1);
  const SectionTypeRecord& wall = ColumnSectionTable[Dimensions.nzp - 1];
  EXPECT_EQ(wall.b, 200);
  EXPECT_EQ(wall.h, 600);  // 1000 - 200 - 200
  const ColumnLineRecord& line = ColumnLineTable[2];
  EXPECT_EQ(line.xf, 500);
  EXPECT_EQ(line.splitSpan, 1);
  EXPECT_EQ(Column(1, 3).sezione, Dimensions.nzp);
  EXPECT_EQ(SpanDefinitionTable[0].half1, 2);
  EXPECT_EQ(SpanDefinitionTable[0].half2, 3);
  EXPECT_EQ(SpanDefinitionTable[1].j, 3);
  EXPECT_EQ(SpanDefinitionTable[2].i, 3);
  EXPECT_EQ(Beam(1, 2).df, 1);
}

TEST_F(WallPanels, AGeneratedLineIsNamedByTheEndsOfTheSpanItSplits) {
  Wall(1000, 1);
  ASSERT_TRUE(Check());
  ASSERT_EQ(Dimensions.nc, 3);
  EXPECT_EQ(ColumnLineName(0), "1");
  EXPECT_EQ(ColumnLineName(1), "2");
  EXPECT_EQ(ColumnLineName(2), "1-2");  // splits span 1, from line 1 to line 2
  EXPECT_EQ(ColumnLineName(3), "4");    // past the table: a number only
}

TEST_F(WallPanels, AWallWhoseColumnsTouchHasNoLength) {
  Wall(400, 2);
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10177, {1, 1}), 1);
  EXPECT_EQ(Count(10177, {1, 2}), 1);
  // The generated tail is gone again.
  EXPECT_EQ(Dimensions.dnc, 0);
  EXPECT_EQ(Dimensions.nc, 2);
  EXPECT_EQ(Dimensions.nb, 1);
}

TEST_F(WallPanels, APanelMustContinueDownToTheFoundation) {
  Wall(5000, 3);
  Beam(2, 1).pan = 0;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Messages(), std::vector<std::string>{Text(10176, {1, 2})});
  EXPECT_EQ(Dimensions.nc, 2);
}

TEST_F(WallPanels, APanelNeedsAFoundationBeam) {
  Wall(5000, 2);
  Beam(0, 1).sezione = 0;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10176, {1, 0}), 1);
}

TEST_F(WallPanels, MissingEndColumnsAreAdded) {
  Wall(5000, 1);
  Column(1, 2).sezione = 0;
  EXPECT_TRUE(Check());
  EXPECT_EQ(Count(10174, {1, 1}), 1);
  EXPECT_NE(Column(1, 2).sezione, 0);
}

// The halves' vertical offset at the wall carries the lowering of the lines'
// top (mm) with the beam's own offset (free, df 1): dvi - rc, here the same
// at both ends. A storey of 100 m lets the lowering reach its limit of
// 32,000 mm; beyond the 16-bit offset (it wrapped to a beam 30 m above the
// wall) the data check refuses the beam by name.
TEST_F(WallPanels, AnOffsetAtTheWallBeyondItsFieldIsRefusedByName) {
  struct Case {
    int32_t lowering;
    int16_t offset;
    int32_t atWall;
    bool accepted;
  };
  const Case cases[] = {{29000, -3200, -32200, true},
                        {32000, -700, -32700, true},
                        {32000, -800, -32800, false},
                        {32000, -3200, -35200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lowering " << c.lowering << " offset " << c.offset);
    CreateBuilding();
    Wall(5000, 1);
    LevelTable[1].hp = 100000;
    ColumnLineTable[0].rc = ColumnLineTable[1].rc = c.lowering;
    Beam(1, 1).df = 1;
    Beam(1, 1).dvi = Beam(1, 1).dvj = c.offset;
    EXPECT_EQ(Check(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(Beam(1, 2).dvj, c.atWall);
      EXPECT_EQ(Beam(1, 3).dvi, c.atWall);
    } else {
      EXPECT_EQ(Messages(), std::vector<std::string>{Text(10191, {1, 1, c.atWall})});
    }
  }
}

// Lines 1 (0,0), 2 (5000,0), 3 (5000,5000) with panels under spans 1-2 and 2-3.
void TwoWalls() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {5000, 5000}}, {{1, 2}, {2, 3}}, 2);
  for (int m = 1; m <= 3; ++m) CheckFixture::Columns(m, 1, 2, 5);
  for (int s = 1; s <= 2; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, 2);
    for (int l = 1; l <= 2; ++l) CheckFixture::Beam(l, s).pan = 250;
  }
}

TEST_F(WallPanels, TwoSplitsAppendTwoLinesAndFourSpans) {
  TwoWalls();
  EXPECT_TRUE(Check());
  EXPECT_EQ(Dimensions.dnc, 2);
  EXPECT_EQ(Dimensions.dnb, 4);
  EXPECT_EQ(Dimensions.dnzp, 1);  // both walls 250 x 4600
  EXPECT_EQ(Dimensions.nc, 5);
  EXPECT_EQ(Dimensions.nb, 6);
  // The halves stand in the frames for their spans: two frames of two spans.
  EXPECT_EQ(Dimensions.nnt, 3);
}

std::string SaveAndRead(const std::string& path) {
  EXPECT_TRUE(Building->Save(1, path));
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(WallPanels, RemovingTheGeneratedTailRestoresTheBuilding) {
  TwoWalls();
  const std::string path = ::testing::TempDir() + "wall_panels_tail.pel";
  ASSERT_TRUE(Check());
  const auto first = Messages();
  const int16_t nbt = Dimensions.nbt, nct = Dimensions.nct, nt = Dimensions.nt;
  RemoveGeneratedItems();
  const std::string once = SaveAndRead(path);
  ASSERT_TRUE(Check());
  EXPECT_EQ(Messages(), first);
  EXPECT_EQ(Dimensions.nbt, nbt);
  EXPECT_EQ(Dimensions.nct, nct);
  EXPECT_EQ(Dimensions.nt, nt);
  RemoveGeneratedItems();
  const std::string twice = SaveAndRead(path);
  EXPECT_EQ(once.size(), twice.size());
  EXPECT_TRUE(once == twice);
  std::remove(path.c_str());
}

TEST_F(WallPanels, TheWallColumnLoadsFollowTheBeamBeforeEachAnalysis) {
  Wall(5000, 1);
  Beam(1, 1).fp_b = 100;
  Beam(1, 1).fp_t = 50;
  Beam(1, 1).idt = 4;
  Dimensions.nlod = 5;
  ASSERT_TRUE(Check());
  const ColumnRecord& wall = Column(1, 3);
  // 4600 mm of wall along X: F = 4600 x 0.00005 x 150 = 34.5.
  EXPECT_EQ(wall.fty, 34);
  EXPECT_EQ(wall.ftx, 0);
  EXPECT_EQ(wall.ftDelta, 23);
  EXPECT_EQ(wall.idt, 4);
  Beam(1, 1).fp_t = 150;
  Beam(1, 1).idt = 5;
  SetWallPanelColumnTerms();
  EXPECT_EQ(wall.fty, 57);  // 4600 x 0.00005 x 250 = 57.5
  EXPECT_EQ(wall.ftDelta, -23);
  EXPECT_EQ(wall.idt, 5);
}

TEST_F(WallPanels, WallColumnLoadTerms) {
  int32_t terms[3];
  // 3 m of wall along X, 100 kg/m2 at the foot and 50 at the top:
  // F = 3000 x 0.00005 x 150 = 22.5 hundredths of t/m.
  WallColumnLoadTerms(3000, 100, 50, 1.0, 0.0, terms);
  EXPECT_EQ(terms[0], 0);
  EXPECT_EQ(terms[1], 22);
  EXPECT_EQ(terms[2], 15);  // 3000 x 0.00005 x 50 x 2
  WallColumnLoadTerms(3000, 100, 50, 0.0, 1.0, terms);
  EXPECT_EQ(terms[0], -22);
  EXPECT_EQ(terms[1], 0);
}

}  // namespace
