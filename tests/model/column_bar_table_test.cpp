// The column reinforcement table's operations: the user's edits and the tidy
// passes, on a stack of three storeys described in the test.
#include "model/reinforcement/column_bar_table.h"

#include <gtest/gtest.h>

#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tests/support/column_runs.h"
#include "tests/support/layer_doubles.h"

namespace {

// Three storeys of 3000 mm: zones of 1500, every bar allowed through every
// zone top; `required` per zone for every side.
ColumnRunStack ThreeStoreys(std::initializer_list<int> required = {}) {
  ColumnRunStack s;
  s.zones.resize(6);
  for (ColumnStackZoneFacts& f : s.zones) {
    f.height = 1500;
    for (uint8_t& c : f.continues) c = 1;
  }
  int z = 0;
  for (int r : required) {
    for (int k = 0; k < 4; ++k) s.zones[static_cast<size_t>(z)].required[k] = r;
    ++z;
  }
  s.maxLength = 1200;  // cm
  return s;
}

class ColumnBarTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Dimensions;
    Dimensions.nc = 2;
    ASSERT_TRUE(AllocColumnReinf());
    ASSERT_TRUE(ReserveColumnStirrups(ColumnReinfTable[0], 6));
  }
  void TearDown() override {
    FreeColumnReinf();
    Dimensions = saved_;
  }
  static ColumnBarRun* Runs() { return ColumnRuns(ColumnReinfTable[0]); }
  DimensionsRecord saved_;
};

TEST_F(ColumnBarTable, NormalisingClampsTheZones) {
  ColumnBarRun r = ColumnRunOf(0, 4, 2, 7, 3, 1);
  r.length = 250;
  NormalizeColumnBar(ColumnReinfTable[0], r);
  EXPECT_EQ(r.firstZone, 6);
  EXPECT_EQ(r.lastZone, 6);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.diameter, 6);
  EXPECT_EQ(r.corner, 0);
  EXPECT_EQ(r.length, 0);
}

TEST_F(ColumnBarTable, TheLastRunsWithBarsAreNotRemoved) {
  ColumnReinfRecord& rec = ColumnReinfTable[0];
  ASSERT_TRUE(InsertColumnBar(rec, 1, 0, 2, 16, 0, 5));
  ASSERT_TRUE(InsertColumnBar(rec, 2, 1, 2, 16, 0, 5));
  EXPECT_EQ(Flux.columnBar, 2);
  EXPECT_EQ(Runs()[0].firstZone, 1);
  EXPECT_EQ(Runs()[0].lastZone, 6);
  ColumnBarRun out{};
  EXPECT_FALSE(RemoveColumnBar(rec, 1, &out));
  EXPECT_EQ(rec.runCount, 2);
  // An empty run always goes.
  ASSERT_TRUE(InsertColumnBarRecord(rec, 2, nullptr));
  EXPECT_EQ(rec.runCount, 3);
  ASSERT_TRUE(InsertColumnBar(rec, 4, 2, 0, 12, 0, 0));
  Runs()[3].count = 0;
  ASSERT_TRUE(RemoveColumnBar(rec, 2, &out));
  EXPECT_EQ(out.count, 0);
  EXPECT_EQ(Flux.columnBar, 1);
  EXPECT_EQ(rec.runCount, 3);
  // With three runs one with bars may go.
  ASSERT_TRUE(RemoveColumnBar(rec, 1, &out));
  EXPECT_EQ(out.side, 0);
  EXPECT_EQ(rec.runCount, 2);
}

TEST_F(ColumnBarTable, TwoEqualRunsMerge) {
  ColumnRunList runs = {ColumnRunOf(2, 16, 2, 1, 6), ColumnRunOf(2, 16, 2, 1, 6)};
  MergeEqualColumnRuns(runs, false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].count, 4);
}

TEST_F(ColumnBarTable, ALongRunIsSplitAtAStoreyEnd) {
  // Zones 1..6 of 150 cm: 900 cm; the longest bar 400 cm (900 > 2 x 400).
  ColumnRunStack stack = ThreeStoreys();
  stack.maxLength = 400;
  ColumnRunList runs = {ColumnRunOf(2, 16, 0, 1, 6)};
  SplitLongColumnRuns(runs, stack, true);
  ASSERT_GE(runs.size(), 2u);
  for (const ColumnBarRun& r : runs) {
    EXPECT_EQ(r.firstZone % 2, 1) << "a piece starts at a storey's foot";
    EXPECT_EQ(r.lastZone % 2, 0) << "a piece ends at a storey's head";
    EXPECT_EQ(r.count, 2);
  }
  // P = 900 / 400 + 1 = 3 pieces aimed at 300 cm: the first ends with storey 1.
  EXPECT_EQ(runs[0].lastZone, 2);
  EXPECT_EQ(runs[0].length, 300);
}

TEST_F(ColumnBarTable, BarsAreCutWhereTheRequiredSteelDrops) {
  // Joint 2-3: E = 1000 below, C = 400 above; four bars go through it and
  // none end in zone 2: X = 4 - 400 x (4 + 0) / 1000 = 4 - 1 = 3 bars cut.
  ColumnRunStack stack = ThreeStoreys({1000, 1000, 400, 400, 400, 400});
  ColumnRunList runs = {ColumnRunOf(4, 16, 2, 1, 6)};
  CutColumnRunsAtJoints(runs, stack);
  int below = 0, through = 0, above = 0;
  for (const ColumnBarRun& r : runs) {
    if (r.firstZone == 1 && r.lastZone == 2) below += r.count;
    if (r.firstZone == 1 && r.lastZone == 6) through += r.count;
    if (r.firstZone == 3 && r.lastZone == 6) above += r.count;
  }
  EXPECT_EQ(through, 1);
  EXPECT_EQ(below, 3);
  EXPECT_EQ(above, 3);
  // Nothing required below the joint: nothing is cut there (and no division).
  ColumnRunStack none = ThreeStoreys({0, 0, 400, 400, 400, 400});
  ColumnRunList kept = {ColumnRunOf(4, 16, 2, 1, 6)};
  CutColumnRunsAtJoints(kept, none);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].count, 4);
}

TEST_F(ColumnBarTable, CornerBarsBecomeOneBarRunsPerZone) {
  ColumnRunList runs = {ColumnRunOf(3, 16, 0, 1, 6), ColumnRunOf(2, 12, 2, 1, 6)};
  MarkCornerRuns(runs, 6);
  // Every zone keeps its three bars of side 0, two of them in one-bar corner
  // runs of that zone alone; side 2 has no corner slots.
  for (int z = 1; z <= 6; ++z) {
    int bars = 0, corners = 0;
    for (const ColumnBarRun& r : runs) {
      if (r.side != 0 || r.firstZone > z || r.lastZone < z) continue;
      bars += r.count;
      if (r.corner) {
        ++corners;
        EXPECT_EQ(r.count, 1);
        EXPECT_EQ(r.firstZone, z);
        EXPECT_EQ(r.lastZone, z);
      }
    }
    EXPECT_EQ(bars, 3) << z;
    EXPECT_EQ(corners, 2) << z;
  }
  for (const ColumnBarRun& r : runs)
    if (r.side == 2) {
      EXPECT_EQ(r.corner, 0);
    }
}

TEST_F(ColumnBarTable, TidyingWithoutTheFullFlagKeepsTheZones) {
  TestDesignLayer layer;
  layer.currentColumnStackZones = [](std::vector<ColumnStackZoneFacts>& zones, int& line) {
    zones = ThreeStoreys().zones;
    line = 0;
    return true;
  };
  ColumnReinfRecord& rec = ColumnReinfTable[0];
  ASSERT_TRUE(InsertColumnBar(rec, 1, 2, 2, 16, 0, 5));
  ASSERT_TRUE(InsertColumnBar(rec, 2, 0, 3, 20, 2, 3));
  ASSERT_TRUE(InsertColumnBar(rec, 3, 2, 0, 16, 0, 1));
  TidyColumnBars(rec, false);
  ASSERT_EQ(rec.runCount, 2);  // the empty run dropped
  // Sorted by side; zones and counts as entered; lengths measured.
  EXPECT_EQ(Runs()[0].side, 0);
  EXPECT_EQ(Runs()[0].firstZone, 3);
  EXPECT_EQ(Runs()[0].lastZone, 4);
  EXPECT_EQ(Runs()[0].count, 3);
  EXPECT_EQ(Runs()[0].length, 300);
  EXPECT_EQ(Runs()[1].count, 2);
  EXPECT_EQ(Runs()[1].length, 900);
}

}  // namespace
