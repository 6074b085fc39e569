// Inserting and deleting levels: every per-level row moves with its level,
// the new level's rows and rules, the question before destroying
// data, and the delta-levels that reached a deleted top level.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/fresh_building.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/level.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/support/recording_ui.h"

namespace {

class LevelOps : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    // Two column lines, one span and one zone, written straight into the
    // tables: the level operations only carry their rows along.
    Dimensions.nc = 2;
    Dimensions.nb = 1;
    Dimensions.ns = 1;
    SlabZoneTable[0].nv = 3;
  }

  // Marks every element of a level with its own section numbers and the
  // level's spec with a recognisable diameter.
  static void MarkLevel(int level, int16_t tag) {
    LevelColumnTable.At(level, 0).sezione = tag;
    LevelColumnTable.At(level, 1).sezione = static_cast<int16_t>(tag + 100);
    LevelSpanTable.At(level, 0).sezione = tag;
    LevelSlabFieldTable.At(level, 0).impalcato = tag;
    ColumnSpecTable.bars[level].diameters[0] = tag;
    BeamSpecTable.bars[level].diameters[0] = tag;
  }

  RecordingUserInterface ui;
};

LevelRecord Named(const char* name) {
  LevelRecord r;
  InitLevelRecord(r, name, 3200, 1, 2, 0, 0);
  return r;
}

TEST_F(LevelOps, InsertAtZeroMakesANewFoundation) {
  MarkLevel(0, 10);
  MarkLevel(1, 20);
  // The templates as they stand, with a bar type beyond the table.
  BeamBarSpecTemplate.diameters[0] = 77;
  BeamBarSpecTemplate.tl = 40;
  ColumnBarSpecTemplate.ts = 40;

  ASSERT_TRUE(InsertLevel(0, Named("Sotto")));
  EXPECT_EQ(Dimensions.nl, 3);
  EXPECT_STREQ(LevelTable[0].nome, "Sotto");
  EXPECT_STREQ(LevelTable[1].nome, "Fondazione");
  EXPECT_STREQ(LevelTable[2].nome, "Nuovo livello");
  // The old levels moved up with every row.
  EXPECT_EQ(LevelColumnTable.At(1, 1).sezione, 110);
  EXPECT_EQ(LevelSpanTable.At(2, 0).sezione, 20);
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).impalcato, 10);
  EXPECT_EQ(ColumnSpecTable.bars[1].diameters[0], 10);
  EXPECT_EQ(BeamSpecTable.bars[2].diameters[0], 20);
  // The new foundation: the columns of the level now above it, no beams, no
  // slab fields, the rule templates with their bar types limited.
  EXPECT_EQ(LevelColumnTable.At(0, 0).sezione, 10);
  EXPECT_EQ(LevelSpanTable.At(0, 0).sezione, 0);
  EXPECT_EQ(LevelSlabFieldTable.At(0, 0).impalcato, 0);
  EXPECT_EQ(BeamSpecTable.bars[0].diameters[0], 77);
  EXPECT_EQ(BeamSpecTable.bars[0].tl, Dimensions.na - 1);
  EXPECT_EQ(ColumnSpecTable.bars[0].ts, Dimensions.na - 1);
  EXPECT_EQ(Flux.level, 0);
  EXPECT_EQ(Flux.lastKind, ChangeLevelData);
  EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(LevelOps, InsertBetweenDuplicatesTheColumnsAboveAndTheSpecsBelow) {
  MarkLevel(0, 10);
  MarkLevel(1, 20);
  ASSERT_TRUE(InsertLevel(1, Named("Mezzanino")));
  ASSERT_EQ(Dimensions.nl, 3);
  EXPECT_STREQ(LevelTable[1].nome, "Mezzanino");
  EXPECT_EQ(LevelTable[1].clsTrv, 2);
  // Columns of the level above (the old level 1, now level 2).
  EXPECT_EQ(LevelColumnTable.At(1, 0).sezione, 20);
  EXPECT_EQ(LevelColumnTable.At(1, 1).sezione, 120);
  EXPECT_EQ(LevelColumnTable.At(2, 0).sezione, 20);
  EXPECT_EQ(LevelSpanTable.At(1, 0).sezione, 0);
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).impalcato, 0);
  EXPECT_EQ(LevelSpanTable.At(2, 0).sezione, 20);
  // Rules of the level below, which also become the templates.
  EXPECT_EQ(ColumnSpecTable.bars[1].diameters[0], 10);
  EXPECT_EQ(ColumnBarSpecTemplate.diameters[0], 10);
  EXPECT_EQ(Flux.level, 1);
}

TEST_F(LevelOps, ANewTopLevelNeverInheritsADeletedLevel) {
  MarkLevel(1, 20);
  ASSERT_TRUE(InsertLevel(2, Named("Copertura")));
  MarkLevel(2, 30);
  ui.QueueAnswer(AnswerYes);
  ASSERT_TRUE(DeleteLevel(2, nullptr));
  ASSERT_EQ(Dimensions.nl, 2);

  // The rows of the deleted level are still allocated; the level inserted in
  // their place starts with no elements at all.
  ASSERT_TRUE(InsertLevel(2, Named("Copertura")));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(LevelColumnTable.At(2, i).sezione, 0) << i;
    EXPECT_EQ(LevelColumnTable.At(2, i).idv, 3) << i;
  }
  EXPECT_EQ(LevelSpanTable.At(2, 0).sezione, 0);
  EXPECT_EQ(LevelSlabFieldTable.At(2, 0).impalcato, 0);
  // Its rules are those of the level below.
  EXPECT_EQ(ColumnSpecTable.bars[2].diameters[0], 20);
}

TEST_F(LevelOps, PositionsOutsideTheLevelsAreRefusedBeforeAnythingChanges) {
  LevelTable[1].hp = 4100;
  for (int position : {-1, 3}) {
    Flux.statusText.clear();
    EXPECT_FALSE(InsertLevel(position, Named("x"))) << position;
    EXPECT_EQ(Dimensions.nl, 2);
    EXPECT_EQ(Flux.statusText, " Operazione annullata");
  }
  LevelRecord out = Named("intatto");
  for (int position : {-1, 2}) {
    EXPECT_FALSE(DeleteLevel(position, &out)) << position;
    EXPECT_STREQ(out.nome, "intatto");
  }
  EXPECT_EQ(Dimensions.nl, 2);
  EXPECT_EQ(LevelTable[1].hp, 4100);
}

TEST_F(LevelOps, DeletingAsksOnlyWhenElementsWouldBeLost) {
  ASSERT_TRUE(InsertLevel(2, Named("Vuoto")));
  LevelRecord out;
  ASSERT_TRUE(DeleteLevel(2, &out));
  EXPECT_STREQ(out.nome, "Vuoto");
  EXPECT_TRUE(ui.messageBoxes.empty());

  LevelSpanTable.At(1, 0).sezione = 2;
  ui.QueueAnswer(AnswerNo);
  EXPECT_FALSE(DeleteLevel(1, &out));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, LoadResString(10002));
  EXPECT_EQ(ui.LastMessage().caption, " Attenzione !!!");
  EXPECT_EQ(ui.LastMessage().icon, IconQuestion);
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsYesNo);
  EXPECT_EQ(Dimensions.nl, 2);
  EXPECT_EQ(LevelSpanTable.At(1, 0).sezione, 2);

  // A foundation without elements: the level above would become the
  // foundation, which is asked about, naming it.
  ui.QueueAnswer(AnswerNo);
  EXPECT_FALSE(DeleteLevel(0, nullptr));
  ASSERT_EQ(ui.messageBoxes.size(), 2u);
  const std::string name(LevelTable[1].nome, strnlen(LevelTable[1].nome, sizeof LevelTable[1].nome));
  EXPECT_NE(ui.LastMessage().text.find("\"" + name + "\" diventer\xE0 la fondazione"), std::string::npos)
      << ui.LastMessage().text;
  EXPECT_EQ(ui.LastMessage().caption, " Attenzione !!!");
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsYesNo);
  EXPECT_EQ(Dimensions.nl, 2);
  ui.QueueAnswer(AnswerYes);
  EXPECT_TRUE(DeleteLevel(0, nullptr));
  EXPECT_EQ(ui.messageBoxes.size(), 3u);
  EXPECT_EQ(Dimensions.nl, 1);
  EXPECT_EQ(LevelSpanTable.At(0, 0).sezione, 2);
  EXPECT_EQ(Flux.lastKind, ChangeLevelData);
}

TEST_F(LevelOps, DeletingTheTopLevelLowersTheDeltaLevelsThatReachedIt) {
  ASSERT_TRUE(InsertLevel(2, Named("L2")));
  ASSERT_TRUE(InsertLevel(3, Named("L3")));
  Dimensions.nb = 3;
  auto beam = [](int level, int span) -> SpanRecord& { return LevelSpanTable.At(level, span); };
  beam(1, 0) = kDefaultBeams[1], beam(1, 0).dp = 2;  // reaches 3
  beam(2, 0) = kDefaultBeams[1], beam(2, 0).dp = 1;  // reaches 3
  beam(1, 1) = kDefaultBeams[1], beam(1, 1).dp = 1;  // reaches 2
  beam(0, 2) = kDefaultBeams[0], beam(0, 2).dp = 3;  // level 0 is never adjusted
  beam(1, 2).dp = 2;                                 // no beam: left alone
  // Rows move when the level table grows: look the field up each time.
  auto field = []() -> SlabFieldRecord& { return LevelSlabFieldTable.At(1, 0); };
  field().dp[0] = 2;
  field().dp[1] = 1;
  field().dp[3] = 2;  // beyond the zone's three vertices
  LevelSlabFieldTable.At(2, 0).dp[2] = 1;

  // A level that is not the top changes no delta-level.
  ui.defaultAnswer = AnswerYes;
  ASSERT_TRUE(InsertLevel(4, Named("L4")));
  LevelColumnTable.At(4, 0).sezione = 3;
  ASSERT_TRUE(InsertLevel(3, Named("Piano")));
  ASSERT_TRUE(DeleteLevel(3, nullptr));  // the level just inserted: same rows again
  EXPECT_EQ(beam(1, 0).dp, 2);
  ASSERT_TRUE(DeleteLevel(4, nullptr));  // the top level L4: nothing reached it
  EXPECT_EQ(beam(1, 0).dp, 2);

  ASSERT_TRUE(DeleteLevel(3, nullptr));  // L3, reached from below
  EXPECT_EQ(Dimensions.nl, 3);
  EXPECT_EQ(beam(1, 0).dp, 1);
  EXPECT_EQ(beam(2, 0).dp, 0);
  EXPECT_EQ(beam(1, 1).dp, 1);
  EXPECT_EQ(beam(0, 2).dp, 3);
  EXPECT_EQ(beam(1, 2).dp, 2);
  EXPECT_EQ(field().dp[0], 1);
  EXPECT_EQ(field().dp[1], 1);
  EXPECT_EQ(field().dp[3], 2);
  EXPECT_EQ(LevelSlabFieldTable.At(2, 0).dp[2], 0);
  EXPECT_LE(Flux.level, Dimensions.nl - 1);
}

TEST_F(LevelOps, DeletingTheOnlyLevelLeavesNone) {
  ASSERT_TRUE(DeleteLevel(1, nullptr));
  ASSERT_TRUE(DeleteLevel(0, nullptr));
  EXPECT_EQ(Dimensions.nl, 0);
  EXPECT_FALSE(DeleteLevel(0, nullptr));
  // And a level can be inserted into the empty building again.
  ASSERT_TRUE(InsertLevel(0, DefaultLevelRecord(0)));
  EXPECT_EQ(Dimensions.nl, 1);
  EXPECT_EQ(LevelColumnTable.At(0, 0).sezione, 0);
}

TEST_F(LevelOps, GrowingKeepsEveryRowAndGrowsByWhatIsNeeded) {
  MarkLevel(1, 20);
  const int capacity = LevelCapacity();
  ASSERT_EQ(capacity, 2);
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(InsertLevel(Dimensions.nl, Named("su")));
  EXPECT_EQ(Dimensions.nl, 7);
  EXPECT_EQ(LevelCapacity(), 7);
  EXPECT_EQ(LevelTable.Capacity(), 7);
  EXPECT_EQ(LevelColumnTable.Levels(), 7);
  EXPECT_EQ(LevelColumnTable.RowCapacity(), kMinColumnLineCapacity);
  EXPECT_EQ(BeamSpecTable.detailing.Capacity(), 7);
  EXPECT_EQ(LevelColumnTable.At(1, 1).sezione, 120);
  EXPECT_EQ(ColumnSpecTable.bars[6].diameters[0], 20);  // inherited up the stack
}

}  // namespace
