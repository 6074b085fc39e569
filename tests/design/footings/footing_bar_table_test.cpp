// The operations on the bar groups of a footing: the user's edits and the
// tidy pass.
#include "model/reinforcement/footing_bar_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"

namespace {

// One expected or inserted group in the order count, diameter, kind; InsertFootingBar takes the
// kind first, so Groups passes the fields in another order.
struct BarGroupValues {
  int count, diameter, kind;
};

class FootingBarTable : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    MakeGridBuilding(1, 0, 1);
    if (FootingReinfTable.Count() < Dimensions.nc) {
      ASSERT_TRUE(AllocFootingReinf());
    }
    record_ = &FootingReinfTable[0];
    ClearFootingReinf(*record_);
  }
  void Groups(const std::vector<BarGroupValues>& groups) {
    ClearFootingReinf(*record_);
    // Positions count from 1, so barCount + 1 appends; it is read afresh on each pass, and the
    // groups keep the order of the list.
    for (const BarGroupValues& g : groups)
      ASSERT_TRUE(InsertFootingBar(*record_, record_->barCount + 1, g.kind, g.count, g.diameter));
  }
  void Expect(const std::vector<BarGroupValues>& groups) {
    // A wrong count stops here, before the loop could read bars the record does not have.
    ASSERT_EQ(record_->barCount, static_cast<int>(groups.size()));
    for (size_t i = 0; i < groups.size(); ++i) {
      const FootingBarRecord& b = FootingBars(*record_)[i];
      EXPECT_EQ(b.count, groups[i].count) << i;
      EXPECT_EQ(b.diameter, groups[i].diameter) << i;
      EXPECT_EQ(b.barKind, groups[i].kind) << i;
    }
  }
  // Points into FootingReinfTable, which owns the record; set only once the table is large enough.
  FootingReinfRecord* record_ = nullptr;
};

TEST_F(FootingBarTable, NormaliseHoldsEveryFieldToItsRange) {
  // Fields run count, diameter, kind, spare. The two bars try both ends: count 1 to 127, diameter
  // 6 to 32, kind 0 to 3.
  FootingBarRecord b{200, 40, 5, 9};
  NormalizeFootingBar(*record_, b);
  EXPECT_EQ(b.count, 127);
  EXPECT_EQ(b.diameter, 32);
  EXPECT_EQ(b.barKind, 3);
  EXPECT_EQ(b.spare, 0);
  FootingBarRecord low{0, 2, -1, 0};
  NormalizeFootingBar(*record_, low);
  EXPECT_EQ(low.count, 1);
  EXPECT_EQ(low.diameter, 6);
  EXPECT_EQ(low.barKind, 0);
}

TEST_F(FootingBarTable, InsertAndRemoveMoveTheCurrentBar) {
  Groups({{5, 16, 0}, {7, 14, 1}});
  FootingBarRecord extra{3, 12, 2, 0};
  ASSERT_TRUE(InsertFootingBarRecord(*record_, 2, &extra));
  EXPECT_EQ(Flux.footingBar, 2);
  Expect({{5, 16, 0}, {3, 12, 2}, {7, 14, 1}});
  FootingBarRecord out{};
  ASSERT_TRUE(RemoveFootingBar(*record_, 1, &out));
  EXPECT_EQ(out.count, 5);
  EXPECT_EQ(Flux.footingBar, 1);
  // Two groups left: a removal is refused.
  EXPECT_FALSE(RemoveFootingBar(*record_, 1, nullptr));
  EXPECT_EQ(record_->barCount, 2);
}

TEST_F(FootingBarTable, TidyMergesTheOnlyTwoGroups) {
  // Tidying may leave a single group, 4 + 6 = 10 bars, though RemoveFootingBar refuses to go below
  // two.
  Groups({{4, 16, 1}, {6, 16, 1}});
  TidyFootingBars(*record_, true);
  Expect({{10, 16, 1}});
}

TEST_F(FootingBarTable, TidyDropsEmptyGroupsAndSortsByKindThenDiameterDown) {
  Groups({{0, 12, 0}, {0, 14, 1}, {0, 16, 2}, {3, 12, 3}, {2, 20, 0}, {1, 12, 0}, {4, 20, 0}});
  // Without merging, equal groups stay apart in their first order, 2 before 4.
  TidyFootingBars(*record_, false);
  Expect({{2, 20, 0}, {4, 20, 0}, {1, 12, 0}, {3, 12, 3}});
  // Merging needs the same kind and diameter: 2 + 4 = 6 of 20, while the two groups of 12 differ
  // in kind.
  TidyFootingBars(*record_, true);
  Expect({{6, 20, 0}, {1, 12, 0}, {3, 12, 3}});
}

}  // namespace
