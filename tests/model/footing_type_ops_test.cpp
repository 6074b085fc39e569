// Footing types: plan properties, insertion and deletion with the
// renumbering of the column lines.
#include "model/records/footing_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "platform/strings.h"
#include "tests/support/recording_ui.h"
#include "tests/support/fresh_building.h"

namespace {

// The derived fields are wiped and computed again, and the whole record must then match the
// constant byte for byte. A change to the formulas therefore needs the constant's stored results
// changed too.
TEST(FootingProperties, TheDefaultTypeIsItsComputedForm) {
  FootingTypeRecord r = kDefaultFootingType;
  r.computed = r.sizesOk = 0;
  r.area = r.inertia1 = r.inertia2 = r.cosAngle = 0;
  std::memset(r.outline, 0, sizeof r.outline);
  ASSERT_TRUE(ComputeFootingTypeProperties(r));
  EXPECT_EQ(std::memcmp(&r, &kDefaultFootingType, sizeof r), 0);
  EXPECT_DOUBLE_EQ(double(r.area), 8100.0);
  EXPECT_DOUBLE_EQ(double(r.inertia1), std::pow(90.0, 4) / 12);
  EXPECT_DOUBLE_EQ(double(r.inertia2), std::pow(90.0, 4) / 12);
}

TEST(FootingProperties, SizesOutlineAndAngle) {
  FootingTypeRecord r = kDefaultFootingType;
  // Sizes are stored in tenths of a centimetre and the angle in tenths of a degree, while area and
  // inertia are in centimetres: 900 x 1500 gives 90 x 150 = 13500.
  r.b1 = 900;
  r.b2 = 1500;
  r.angle = 300;  // 30 degrees
  ASSERT_TRUE(ComputeFootingTypeProperties(r));
  EXPECT_DOUBLE_EQ(double(r.area), 90.0 * 150);
  // The side across the axis is the one cubed: b2 for direction 1, giving 25312500, and b1 for
  // direction 2, giving 9112500.
  EXPECT_DOUBLE_EQ(double(r.inertia1), 90.0 * 150 * 150 * 150 / 12);  // about direction 1
  EXPECT_DOUBLE_EQ(double(r.inertia2), 90.0 * 90 * 90 * 150 / 12);
  // The outline is centred on the origin and keeps the stored unit. It is not turned by the 30
  // degrees, which appear only in the cosine and sine.
  const TPoint corners[4] = {{-450, -750}, {450, -750}, {450, 750}, {-450, 750}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(r.outline[k], corners[k]) << k;
  EXPECT_NEAR(double(r.cosAngle), std::sqrt(3.0) / 2, 1e-15);
  EXPECT_NEAR(double(r.sinAngle), 0.5, 1e-15);

  // Odd sizes are halved down; a side of 5 cm is computed but flagged.
  r.b1 = 901;
  // Integer halving turns 901 into 450 in the outline, but the area keeps the full 90.1.
  r.ht = 50;
  ASSERT_TRUE(ComputeFootingTypeProperties(r));
  EXPECT_EQ(r.outline[0], (TPoint{-450, -750}));
  EXPECT_DOUBLE_EQ(double(r.area), 90.1 * 150);
  EXPECT_EQ(r.computed, 1);
  EXPECT_EQ(r.sizesOk, 0);
}

TEST(FootingProperties, ANonPositiveSizeLeavesThePropertiesUncomputed) {
  // One size is spoilt on each pass: b1 and b2 negative, then ht zero. The old area stays in the
  // record, so a reader has to look at computed before using it.
  for (int which = 0; which < 3; ++which) {
    FootingTypeRecord r = kDefaultFootingType;
    (which == 0 ? r.b1 : which == 1 ? r.b2 : r.ht) = which == 2 ? 0 : -10;
    EXPECT_FALSE(ComputeFootingTypeProperties(r)) << which;
    EXPECT_EQ(r.computed, 0) << which;  // the data check computes it again
    EXPECT_EQ(r.sizesOk, 0) << which;
    EXPECT_DOUBLE_EQ(double(r.area), 8100.0) << which;
  }
}

// A building with four column lines on footings 1, 0, 2, 1 and two types.
class FootingTable : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    FootingTypeRecord second = kDefaultFootingType;
    CopyField(second.nome, "120x120");
    // The type goes in before the lines get their numbers, because inserting at 2 would otherwise
    // turn a line's 2 into 3.
    ASSERT_TRUE(InsertFootingType(2, &second));
    Dimensions.nc = 4;
    // Footing numbers are 1-based, and 0 means no footing.
    const int16_t plinto[4] = {1, 0, 2, 1};
    for (int i = 0; i < 4; ++i) ColumnLineTable[i].plinto = plinto[i];
    ui.Reset();
  }
  static std::vector<int> Plinti() {
    std::vector<int> v;
    for (int i = 0; i < Dimensions.nc; ++i) v.push_back(ColumnLineTable[i].plinto);
    return v;
  }
  RecordingUserInterface ui;
};

TEST_F(FootingTable, InsertingRenumbersTheColumnLines) {
  EXPECT_EQ(Dimensions.ntpln, 2);
  FootingTypeRecord added = kDefaultFootingType;
  CopyField(added.nome, "nuovo");
  Flux.lastKind = 0;
  ASSERT_TRUE(InsertFootingType(1, &added));
  EXPECT_EQ(Dimensions.ntpln, 3);
  EXPECT_STREQ(FootingTypeTable[0].nome, "nuovo");
  EXPECT_STREQ(FootingTypeTable[1].nome, "90x90 h50");
  EXPECT_STREQ(FootingTypeTable[2].nome, "120x120");
  // Numbers at or above the insertion position go up by one, so each line keeps its type: {1, 0,
  // 2, 1} becomes {2, 0, 3, 2}. The 0 is left alone.
  EXPECT_EQ(Plinti(), (std::vector<int>{2, 0, 3, 2}));
  EXPECT_EQ(Flux.footingType, 1);
  EXPECT_EQ(Flux.lastKind, ChangeFootingTypeData);

  // With three types, 4 would append, so 5 would leave a gap and is refused. Neither failure
  // changes the count.
  EXPECT_FALSE(InsertFootingType(5, &added));
  EXPECT_FALSE(InsertFootingType(1, nullptr));
  EXPECT_EQ(Dimensions.ntpln, 3);
}

TEST_F(FootingTable, DeletingAUsedTypeLeavesItsLinesWithoutFooting) {
  ui.QueueAnswer(AnswerCancel);
  EXPECT_FALSE(DeleteFootingType(1, nullptr));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10003));
  EXPECT_EQ(ui.LastMessage().caption, LoadResString(10000));
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsOkCancel);
  EXPECT_EQ(Plinti(), (std::vector<int>{1, 0, 2, 1}));

  FootingTypeRecord out = RecordTable<FootingTypeRecord>::Zero();
  Flux.lastKind = 0;
  ASSERT_TRUE(DeleteFootingType(1, &out));  // OK by default
  EXPECT_STREQ(out.nome, "90x90 h50");
  EXPECT_EQ(Dimensions.ntpln, 1);
  EXPECT_STREQ(FootingTypeTable[0].nome, "120x120");
  // Lines on the deleted type drop to 0 and higher numbers move down by one: {1, 0, 2, 1} becomes
  // {0, 0, 1, 0}.
  EXPECT_EQ(Plinti(), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(Flux.lastKind, ChangeFootingTypeData);

  // The last type can go as well.
  ASSERT_TRUE(DeleteFootingType(1, nullptr));
  EXPECT_EQ(Dimensions.ntpln, 0);
  EXPECT_EQ(Plinti(), (std::vector<int>{0, 0, 0, 0}));
  // The current type stays at its lower bound 1 even with an empty table, so it cannot be used as
  // an index without checking the count.
  EXPECT_EQ(Flux.footingType, 1);
  EXPECT_FALSE(DeleteFootingType(1, nullptr));
}

}  // namespace
