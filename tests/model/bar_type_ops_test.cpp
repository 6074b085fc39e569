// Bar types: insertion and deletion keep every rule on its steel.
#include "model/records/bar_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/text.h"
#include "tests/support/recording_ui.h"
#include "tests/support/fresh_building.h"

namespace {

// The default building (seven steels, every rule on steel index
// 4, "FeB44K") with the references spread over the steels, the bar grid
// open.
class BarTypes : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    grid.Register();
    // What the new building posted (its rule preset reloads the grids) is
    // not the business of these tests.
    grid.tagHistory.clear();
    grid.tag = 1 * 32;
    ColumnSpecTable.bars[0].tl = 0;
    ColumnSpecTable.bars[0].ts = 1;
    WallSpecTable.bars[0].tl = 2;
    WallSpecTable.bars[1].ts = 6;
    BeamSpecTable.bars[1].tl = 5;
    BeamSpecTable.bars[1].ts = 3;
    RaftSpecTable.bars[0].tl = 0;
    RaftSpecTable.bars[1].tl = 6;
    ColumnBarSpecTemplate.tl = 1;
    BeamBarSpecTemplate.ts = 5;
  }

  // Every reference, as the names of the steels it points at.
  static std::vector<int16_t*> References() {
    std::vector<int16_t*> r;
    for (int l = 0; l < Dimensions.nl; ++l) {
      r.insert(r.end(), {&ColumnSpecTable.bars[l].tl, &ColumnSpecTable.bars[l].ts, &WallSpecTable.bars[l].tl,
                         &WallSpecTable.bars[l].ts, &BeamSpecTable.bars[l].tl, &BeamSpecTable.bars[l].ts});
    }
    r.insert(r.end(), {&RaftSpecTable.bars[0].tl, &RaftSpecTable.bars[1].tl, &ColumnBarSpecTemplate.tl,
                       &ColumnBarSpecTemplate.ts, &WallBarSpecTemplate.tl, &WallBarSpecTemplate.ts,
                       &BeamBarSpecTemplate.tl, &BeamBarSpecTemplate.ts});
    return r;
  }
  static std::vector<std::string> Steels() {
    std::vector<std::string> names;
    for (int16_t* ref : References())
      names.push_back(*ref >= 0 && *ref < Dimensions.na ? BarTypeTable[*ref].nome : "?");
    return names;
  }

  RecordingUserInterface ui;
  RecordingWindow grid{"grBat", 1 * 32};
};

TEST_F(BarTypes, InsertingKeepsEveryReferenceOnTheSameSteel) {
  const std::vector<std::string> before = Steels();
  BarTypeRecord added = kDefaultBarTypes[6];
  CopyField(added.nome, "B450C bis");
  for (int position : {1, 4, 9}) {
    SCOPED_TRACE(position);
    grid.tagHistory.clear();
    ASSERT_TRUE(InsertBarType(position, &added));
    EXPECT_STREQ(BarTypeTable[position - 1].nome, "B450C bis");
    EXPECT_EQ(Steels(), before);
    EXPECT_EQ(Flux.barType, position);
    EXPECT_EQ(grid.PostedCodes(), std::vector<int>{FormCommandReload});
  }
  EXPECT_EQ(Dimensions.na, 10);
  // Steel 1 of every rule that used it is now steel 2.
  EXPECT_EQ(ColumnSpecTable.bars[0].tl, 1);
  EXPECT_EQ(RaftSpecTable.bars[0].tl, 1);
}

TEST_F(BarTypes, InsertionRefusals) {
  const std::vector<std::string> before = Steels();
  EXPECT_FALSE(InsertBarType(0, &kDefaultBarTypes[0]));
  EXPECT_FALSE(InsertBarType(9, &kDefaultBarTypes[0]));
  EXPECT_FALSE(InsertBarType(1, nullptr));
  EXPECT_EQ(Dimensions.na, 7);
  EXPECT_EQ(Steels(), before);
  EXPECT_TRUE(grid.PostedCodes().empty());
}

TEST_F(BarTypes, AUsedSteelStays) {
  // Steel 7 is used only by the edge raft row, steel 2 only by a column.
  WallSpecTable.bars[1].ts = 4;
  for (int position : {7, 2}) {
    ui.Reset();
    EXPECT_FALSE(DeleteBarType(position, nullptr)) << position;
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(Cp1252ToUtf8(ui.LastMessage().text), "Il tipo di ferro è usato per le armature.");
  }
  // A template alone does not hold a steel.
  ColumnSpecTable.bars[0].ts = 4;
  ui.Reset();
  ASSERT_TRUE(DeleteBarType(2, nullptr));
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(Dimensions.na, 6);
}

TEST_F(BarTypes, DeletingMovesLaterReferencesDown) {
  ColumnSpecTable.bars[0].ts = 4;  // steel 2 unused
  const std::vector<std::string> before = Steels();
  BarTypeRecord out;
  ASSERT_TRUE(DeleteBarType(2, &out));
  EXPECT_STREQ(out.nome, "FeB32K");
  EXPECT_STREQ(BarTypeTable[1].nome, "FeB38Knc");
  std::vector<std::string> after = Steels();
  // Every reference keeps its steel but the template that held the deleted one.
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k)
    if (before[k] != "FeB32K") {
      EXPECT_EQ(after[k], before[k]) << k;
    }
  EXPECT_EQ(Flux.barType, 1);
  EXPECT_EQ(grid.PostedCodes().back(), FormCommandReload);

  // Deleting steel 5 makes steel 4 current.
  for (int16_t* ref : References())
    if (*ref == 4) *ref = 3;
  ASSERT_TRUE(DeleteBarType(5, nullptr));
  EXPECT_EQ(Flux.barType, 4);
}

TEST_F(BarTypes, TheLastSteelStaysSilently) {
  for (int16_t* ref : References()) *ref = 0;
  while (Dimensions.na > 1) ASSERT_TRUE(DeleteBarType(Dimensions.na, nullptr));
  for (int16_t* ref : References()) *ref = 3;  // no longer in the table
  BarTypeRecord out;
  EXPECT_FALSE(DeleteBarType(1, &out));
  EXPECT_STREQ(out.nome, "FeB22K");
  EXPECT_FALSE(DeleteBarType(2, &out));
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(Dimensions.na, 1);
}

}  // namespace
