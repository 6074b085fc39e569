// The footing of a column line: its sides, punching section, bar areas and
// bar shapes, worked by hand.
#include "design/footings/footing.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "design/base/design_base.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"

namespace {

// One row of reinforcement, written with plain ints that SetBars narrows to the record's int16_t
// fields. In kind the low bit marks a closed bar and the next bit the second direction, so 0 and 1
// are open and closed primary, 2 and 3 open and closed secondary.
struct Bar {
  int count, diameter, kind;
};

// Works on entry 0 of the column line, footing type and reinforcement tables. A test changes those
// tables first and then calls BuildFooting, which reads them into the footing member.
class Footing : public FreshBuildingTest {
 protected:
  // One bay, one storey; line 1 on a 1600 x 2000 x 500 footing under a
  // 300 x 500 column; cover 40, cut step 50 mm.
  void SetUp() override {
    FreshBuildingTest::SetUp();
    MakeGridBuilding(1, 1, 1);
    FootingTypeTable[0].b1 = 1600;
    FootingTypeTable[0].b2 = 2000;
    FootingTypeTable[0].ht = 500;
    ColumnLineTable[0].plinto = 1;
    // sezione counts from 1 and 0 means no column, so the assertion keeps section - 1 from
    // indexing before the table.
    const int section = LevelColumnTable.At(1, 0).sezione;
    ASSERT_GT(section, 0);
    ColumnSectionTable[section - 1].b = 300;
    ColumnSectionTable[section - 1].h = 500;
    ColumnSpecTable.bars[0].cf = 40;
    // Held in centimetres: 5 is the 50 mm step to which cut lengths are rounded up, 2186 to 2200.
    ProjectParameters.shearResolution = 5;
    if (FootingReinfTable.Count() < Dimensions.nc) {
      ASSERT_TRUE(AllocFootingReinf());
    }
    // la is counted in bar diameters and added at both ends: 2 x 10 x 14 = 280 mm for a bar of 14.
    // With gl at 0 closed bars get no hooks.
    Steel().la = 10;
    Steel().gl = 0;
  }
  // A reference into the table, so a write through it changes the steel for everything that uses
  // the same tl.
  static BarTypeRecord& Steel() { return BarTypeTable[ColumnSpecTable.bars[0].tl]; }
  // A failed ASSERT leaves only this helper, not the test that called it; callers therefore wrap
  // it in ASSERT_NO_FATAL_FAILURE.
  void SetBars(std::initializer_list<Bar> bars) {
    FootingReinfRecord& r = FootingReinfTable[0];
    ASSERT_TRUE(GrowFootingBars(r, static_cast<int>(bars.size())));
    int i = 0;
    for (const Bar& b : bars) {
      FootingBarRecord& rec = FootingBars(r)[i++];
      rec.count = static_cast<int16_t>(b.count);
      rec.diameter = static_cast<int16_t>(b.diameter);
      rec.barKind = static_cast<int16_t>(b.kind);
    }
  }
  static void ExpectPoint(const TPoint& p, int x, int y) {
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
  }
  cGeoPln footing;
};

TEST_F(Footing, SidesAndPunchingSection) {
  ASSERT_TRUE(footing.BuildFooting(0));
  EXPECT_EQ(footing.valid, 1);
  EXPECT_EQ(footing.barsStale, 1);
  EXPECT_EQ(footing.height, 500);
  EXPECT_EQ(footing.cover, 40);
  EXPECT_EQ(footing.footingType, 1);
  // Primary sides: across 1600, along 2000, (2000 - 500) / 2 beyond the
  // column; secondary: across 2000, along 1600, (1600 - 300) / 2.
  for (int s : {0, 1}) {
    EXPECT_EQ(footing.sides[s].width, 1600);
    EXPECT_EQ(footing.sides[s].length, 2000);
    EXPECT_EQ(footing.sides[s].projection, 750);
  }
  for (int s : {2, 3}) {
    EXPECT_EQ(footing.sides[s].width, 2000);
    EXPECT_EQ(footing.sides[s].length, 1600);
    EXPECT_EQ(footing.sides[s].projection, 650);
  }
  // G = min(160, 30 + 50) = 80, K = min(200, 50 + 50) = 100 cm.
  EXPECT_EQ(footing.punchingPerimeter, 360);
  // 80 x 100 cm, and the perimeter is 2 x (80 + 100) = 360 cm. The punching figures are in
  // centimetres while the sides are in millimetres.
  EXPECT_EQ(footing.punchingArea, 8000);
}

TEST_F(Footing, WithoutAColumnTheColumnCountsAsOneHundredSquare) {
  LevelColumnTable.At(1, 0).sezione = 0;
  ASSERT_TRUE(footing.BuildFooting(0));
  // (2000 - 100) / 2 = 950 and, for the other direction, (1600 - 100) / 2 = 750.
  EXPECT_EQ(footing.sides[0].projection, 950);
  EXPECT_EQ(footing.sides[2].projection, 750);
  // Each side is 10 + 50 = 60 cm, below the limits of 160 and 200 that the footing sets.
  EXPECT_EQ(footing.punchingPerimeter, 2 * 60 + 2 * 60);
}

TEST_F(Footing, NoTypeOrHeightZeroIsNoFooting) {
  FootingTypeTable[0].ht = 0;
  EXPECT_FALSE(footing.BuildFooting(0));
  EXPECT_EQ(footing.valid, 0);
  // 0 is also the index of the first line, so only valid tells a failed build from a footing on
  // that line.
  EXPECT_EQ(footing.columnLine, 0);
  ColumnLineTable[1].plinto = 0;
  EXPECT_FALSE(footing.BuildFooting(1));
  EXPECT_FALSE(footing.BuildFooting(-1));
  EXPECT_FALSE(footing.BuildFooting(999));
}

TEST_F(Footing, SumBarAreasByDirection) {
  ASSERT_NO_FATAL_FAILURE(SetBars({{6, 14, 0}, {4, 12, 1}, {5, 16, 2}, {2, 20, 3}}));
  ASSERT_TRUE(footing.BuildFooting(0));
  // The areas come from the stored bar records, so no LayoutBars is needed before this call.
  footing.SumBarAreas();
  // Direction 1: 6 x 154 + 4 x 113 at the bottom, the closed 4 x 113 on top.
  for (int s : {0, 1}) {
    EXPECT_EQ(footing.sides[s].bottomSteelArea, 1376);
    EXPECT_EQ(footing.sides[s].topSteelArea, 452);
    EXPECT_EQ(footing.sides[s].maxBarDiameter, 14);
  }
  // Direction 2: 5 x 201 + 2 x 314, on top 2 x 314.
  for (int s : {2, 3}) {
    EXPECT_EQ(footing.sides[s].bottomSteelArea, 1633);
    EXPECT_EQ(footing.sides[s].topSteelArea, 628);
    EXPECT_EQ(footing.sides[s].maxBarDiameter, 20);
  }
}

TEST_F(Footing, OpenAndClosedBarShapes) {
  ASSERT_NO_FATAL_FAILURE(SetBars({{6, 14, 0}, {4, 12, 1}, {5, 16, 2}}));
  Steel().la = 10;
  ASSERT_TRUE(footing.BuildFooting(0));
  ASSERT_TRUE(footing.LayoutBars());
  // LayoutBars clears the mark that BuildFooting sets.
  EXPECT_EQ(footing.barsStale, 0);
  EXPECT_EQ(footing.barShapeCount, 3);
  // Open primary 14: a0 = 47, h = 1906, v = 406; 1906 + 2 x 140 = 2186 -> 2200;
  // legs (2200 - 1906) / 2 = 147, nothing left: four vertices.
  const FootingBarShape& open = footing.barShapes[0];
  EXPECT_EQ(open.length, 2200);
  EXPECT_EQ(open.shape, 2);
  // The vertices sit in the middle of eight slots: an open bar fills 2 to 5, a closed one 1 to 6,
  // a hooked one 0 to 7. vertexCount is therefore not an upper bound for the index.
  EXPECT_EQ(open.vertexCount, 4);
  ExpectPoint(open.vertices[2], 0, -147);
  ExpectPoint(open.vertices[5], 1906, -147);
  // Closed primary 12: a0 = 46, h = 1908, v = 408; 1908 + 240 + 816 + 1908 =
  // 4872 -> 4900; rest 2992, legs 408, top branches (2176 / 2 - 0) = 1088.
  const FootingBarShape& closed = footing.barShapes[1];
  EXPECT_EQ(closed.length, 4900);
  EXPECT_EQ(closed.shape, 1);
  EXPECT_EQ(closed.vertexCount, 6);
  // The top branches overlap: one ends at 1088, the other starts at 1908 - 1088 = 820, a lap of
  // 268 mm, which is the 240 of anchorage plus the 28 gained by rounding.
  ExpectPoint(closed.vertices[1], 1088, 46 - 408);
  ExpectPoint(closed.vertices[6], 1908 - 1088, 46 - 408);
  // Open secondary 16: a0 = 48, h = 1504, v = 500 - 96 - 20 = 384;
  // 1504 + 320 = 1824 -> 1850, legs 173, the along axis running down.
  const FootingBarShape& secondary = footing.barShapes[2];
  EXPECT_EQ(secondary.length, 1850);
  EXPECT_EQ(secondary.vertexCount, 4);
  // For secondary bars the axes swap: the length runs in y and the legs of (1850 - 1504) / 2 = 173
  // go to negative x.
  ExpectPoint(secondary.vertices[2], -173, 1504);
  ExpectPoint(secondary.vertices[3], 0, 1504);
  ExpectPoint(secondary.vertices[4], 0, 0);
  ExpectPoint(secondary.vertices[5], -173, 0);
  // A second layout without a rebuild keeps them.
  footing.barShapes[0].length = 1;
  EXPECT_TRUE(footing.LayoutBars());
  EXPECT_EQ(footing.barShapes[0].length, 1);
}

TEST_F(Footing, ClosedBarWithHooks) {
  ASSERT_NO_FATAL_FAILURE(SetBars({{4, 12, 1}}));
  // Hooks are also counted in diameters, 6 x 12 = 72 mm, and must be set before the layout.
  Steel().gl = 6;
  ASSERT_TRUE(footing.BuildFooting(0));
  ASSERT_TRUE(footing.LayoutBars());
  // 1908 + 240 + 816 + 1908 = 4872 -> 4900; rest 2992 - 816 = 2176; hook 72;
  // top min(1908, 1088 - 72) = 1016; left 2176 - 2032 = 144 for the hooks.
  const FootingBarShape& s = footing.barShapes[0];
  // shape tells the forms apart: 0 closed with hooks, 1 closed without, 2 open.
  EXPECT_EQ(s.shape, 0);
  EXPECT_EQ(s.vertexCount, 8);
  ExpectPoint(s.vertices[1], 1016, -408);
  // 1908 - 1016 = 892, so the two top branches lap by 124 mm.
  ExpectPoint(s.vertices[6], 892, -408);
  ExpectPoint(s.vertices[0], 1016, -408 + 72);
  ExpectPoint(s.vertices[7], 892, -408 + 72);
}

TEST_F(Footing, NoBarsNoLayoutAndMoreThanSixtyFourShapesGrow) {
  ASSERT_TRUE(footing.BuildFooting(0));
  EXPECT_FALSE(footing.LayoutBars());
  FootingReinfRecord& r = FootingReinfTable[0];
  ASSERT_TRUE(GrowFootingBars(r, 70));
  for (int i = 0; i < 70; ++i) FootingBars(r)[i] = FootingBarRecord{1, 12, static_cast<int16_t>(i % 4), 0};
  // Built again because the records changed after the first build.
  ASSERT_TRUE(footing.BuildFooting(0));
  EXPECT_TRUE(footing.LayoutBars());
  EXPECT_EQ(footing.barShapeCount, 70);
  EXPECT_GE(footing.barShapeCapacity, 70);
  // The last shape must be filled in, not merely counted.
  EXPECT_GT(footing.barShapes[69].length, 0);
}

TEST_F(Footing, DesignedFootingsKeepTheCurrentFooting) {
  ASSERT_TRUE(footing.BuildFooting(0));
  // A marker no build would produce; it survives only if BuildFooting leaves the current footing
  // alone.
  footing.sides[0].resistingMoment = 777;
  ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  EXPECT_TRUE(footing.BuildFooting(0));
  EXPECT_EQ(footing.sides[0].resistingMoment, 777);
  ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
  EXPECT_TRUE(footing.BuildFooting(0));
  // With the flag down the same call starts afresh and clears the design results.
  EXPECT_EQ(footing.sides[0].resistingMoment, 0);
}

}  // namespace

namespace {

TEST_F(Footing, NextAndPreviousWrapOverTheFootingsWithBars) {
  // Lines 1 and 3 carry bars; the shared footing object follows the moves.
  cGeoPln* shared = GeoPln;
  // The moves act through the global pointer, so it must point at the object under test; it is put
  // back at the end because the fixture's footing dies with the test.
  GeoPln = &footing;
  for (int line : {0, 2}) {
    ColumnLineTable[line].plinto = 1;
    FootingReinfRecord& r = FootingReinfTable[line];
    ASSERT_TRUE(GrowFootingBars(r, 1));
    FootingBars(r)[0] = FootingBarRecord{4, 12, 0, 0};
  }
  ASSERT_TRUE(footing.BuildFooting(2));
  // From index 2 the search wraps to 0; the next step passes over index 1, which has no bars.
  EXPECT_TRUE(footing.SelectNext());
  EXPECT_EQ(footing.columnLine, 0);
  EXPECT_TRUE(footing.SelectNext());
  EXPECT_EQ(footing.columnLine, 2);
  EXPECT_TRUE(footing.SelectPrevious());
  EXPECT_EQ(footing.columnLine, 0);
  // The lines keep their footing type, so it is the missing bars alone that leave nothing to move
  // to.
  ClearFootingReinf(FootingReinfTable[0]);
  ClearFootingReinf(FootingReinfTable[2]);
  EXPECT_FALSE(footing.SelectNext());
  EXPECT_FALSE(footing.SelectPrevious());
  GeoPln = shared;
}

}  // namespace

namespace {

TEST_F(Footing, ACutStepOfZeroLeavesTheRawLengthInsteadOfDividingByZero) {
  // Kind 7 is binary 111; its two low bits give 3.
  ASSERT_NO_FATAL_FAILURE(SetBars({{6, 14, 0}, {2, 14, 7}}));
  ProjectParameters.shearResolution = 0;
  ASSERT_TRUE(footing.BuildFooting(0));
  ASSERT_TRUE(footing.LayoutBars());
  // 1906 + 2 x 10 x 14, not rounded.
  EXPECT_EQ(footing.barShapes[0].length, 2186);
  // A stored kind beyond 3 is read by its two low bits (a closed secondary bar).
  EXPECT_EQ(footing.barShapes[1].vertexCount, 6);
}

}  // namespace
