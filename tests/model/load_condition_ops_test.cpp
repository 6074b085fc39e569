// Inserting and deleting load conditions with the renumbering of every
// element's variable (idv) and transverse (idt) load condition, the marks of
// the conditions in use, and the load slots of the analysis.
#include <gtest/gtest.h>

#include "tests/support/fresh_building.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/support/recording_ui.h"

namespace {

class LoadConditionOps : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    // The tests index columns 0 to 2, beams 0 and 1 and field 0, on levels 0 and 1; these three
    // values are set to match and are written after the base SetUp so that it cannot overwrite
    // them.
    Dimensions.nc = 3;
    Dimensions.nb = 2;
    Dimensions.ns = 1;
  }

  // The three helpers return references into the global tables, so an assignment in a test edits
  // the building itself. Level and index count from 0, while idv and idt hold positions counted
  // from 1.
  static ColumnRecord& Column(int level, int i) { return LevelColumnTable.At(level, i); }
  static SpanRecord& Beam(int level, int i) { return LevelSpanTable.At(level, i); }
  static SlabFieldRecord& Field(int level, int i) { return LevelSlabFieldTable.At(level, i); }

  // Down to eleven user conditions: the last one, used by nothing, goes.
  void DropLastCondition() {
    // An ASSERT in a helper leaves only the helper: the calling test goes on after a failure here.
    ASSERT_TRUE(DeleteLoadCondition(Dimensions.nlod, nullptr));
    ASSERT_EQ(Dimensions.nlod, 11);
  }

  RecordingUserInterface ui;
};

TEST_F(LoadConditionOps, TwelveConditionsTakeNoThirteenth) {
  ASSERT_EQ(Dimensions.nlod, 12);
  // Three fixed conditions follow the user ones, at indices nlod, nlod + 1 and nlod + 2. With nlod
  // at 12 that makes "Sisma" entry 12 and this one entry 14.
  EXPECT_STREQ(LoadConditionTable[14].nome, "Nonlineare non sismico");
  // Position 4 is accepted with eleven conditions, as the next test shows, so the refusal here
  // comes from the full table.
  EXPECT_FALSE(InsertLoadCondition(4, kDefaultLoadConditions[2]));
  EXPECT_EQ(Dimensions.nlod, 12);
  EXPECT_STREQ(LoadConditionTable[3].nome, "Ambienti affollati");
  EXPECT_STREQ(LoadConditionTable[12].nome, "Sisma");
}

TEST_F(LoadConditionOps, InsertingMovesTheConditionsAndEveryReferenceAfterIt) {
  DropLastCondition();
  // The references lie on both sides of position 4: 3 must stay, 4 itself and everything above
  // must go up by one, and 0 must stay 0 because it names no condition.
  Column(0, 0).idv = 3;
  Column(1, 1).idv = 4;
  Column(1, 1).idt = 4;
  Column(1, 2).idt = 0;  // no transverse load condition
  Beam(1, 0).idv = 11;
  Beam(0, 1).idt = 6;
  Beam(1, 1).idv = 4;  // no beam here: renumbered all the same
  Field(1, 0).idv = 7;

  LoadConditionRecord wind = kDefaultLoadConditions[9];
  // The position counts from 1, so the new record lands at index 3 and the condition that was
  // there moves to index 4.
  ASSERT_TRUE(InsertLoadCondition(4, wind));
  EXPECT_EQ(Dimensions.nlod, 12);
  EXPECT_STREQ(LoadConditionTable[3].nome, "Vento");
  EXPECT_STREQ(LoadConditionTable[4].nome, "Ambienti affollati");
  EXPECT_STREQ(LoadConditionTable[12].nome, "Sisma");  // position 13
  EXPECT_STREQ(LoadConditionTable[14].nome, "Nonlineare non sismico");

  EXPECT_EQ(Column(0, 0).idv, 3);
  EXPECT_EQ(Column(1, 1).idv, 5);
  EXPECT_EQ(Column(1, 1).idt, 5);
  EXPECT_EQ(Column(1, 2).idt, 0);
  EXPECT_EQ(Beam(1, 0).idv, 12);
  EXPECT_EQ(Beam(0, 1).idt, 7);
  EXPECT_EQ(Beam(1, 1).idv, 5);
  EXPECT_EQ(Field(1, 0).idv, 8);
  EXPECT_EQ(Flux.loadCase, 4);
}

TEST_F(LoadConditionOps, InsertingAtTheEndOfTheUserConditions) {
  DropLastCondition();
  Field(0, 0).idv = 11;
  // One past the last user condition is still a valid position: 12 with eleven in use. "Sisma"
  // moves from index 11 to 12, and the reference to 11 lies below the insertion and keeps its
  // value.
  ASSERT_TRUE(InsertLoadCondition(12, kDefaultLoadConditions[11]));
  EXPECT_STREQ(LoadConditionTable[11].nome, "Neve (q>1000 m)");
  EXPECT_STREQ(LoadConditionTable[12].nome, "Sisma");
  EXPECT_EQ(Field(0, 0).idv, 11);
}

TEST_F(LoadConditionOps, DeletingAUsedConditionAsksAndMovesItsUsersToCondition3) {
  // Five elements use condition 5: four by their variable loads, one by its
  // transverse loads only; others name later conditions.
  Column(0, 0).idv = 5;
  Column(1, 2).idv = 5;
  Column(1, 2).idt = 5;  // the same element: counted once
  Beam(1, 0).idv = 5;
  Field(1, 0).idv = 5;
  Beam(1, 1).idt = 5;
  Column(1, 1).idv = 6;
  Column(1, 1).idt = 9;
  Beam(0, 0).idv = 12;

  LoadConditionRecord out{};
  // The answer is queued first because the question is asked inside the call. After a No the
  // references and the count are unchanged, yet the caller's record has already been filled with
  // condition 5.
  ui.QueueAnswer(AnswerNo);
  EXPECT_FALSE(DeleteLoadCondition(5, &out));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.MessageTextUtf8(0), "La condizione di carico è utilizzata in 5 elementi");
  EXPECT_EQ(ui.LastMessage().caption, "Attenzione !!");
  EXPECT_EQ(ui.LastMessage().icon, IconQuestion);
  EXPECT_EQ(ui.LastMessage().buttons, ButtonsYesNo);
  EXPECT_EQ(Dimensions.nlod, 12);
  EXPECT_EQ(Column(0, 0).idv, 5);
  EXPECT_STREQ(out.nome, "Ambienti commerciali");

  ui.QueueAnswer(AnswerYes);
  Flux.statusText = "vecchio";
  // References equal to 5 become 3, and higher ones drop by one to follow their condition: 6 to 5,
  // 9 to 8, 12 to 11. The same rule holds for idv and idt, and an idt of 0 stays 0.
  ASSERT_TRUE(DeleteLoadCondition(5, nullptr));
  EXPECT_EQ(Dimensions.nlod, 11);
  EXPECT_STREQ(LoadConditionTable[4].nome, "Biblioteche, archivi");
  EXPECT_STREQ(LoadConditionTable[11].nome, "Sisma");
  EXPECT_STREQ(LoadConditionTable[13].nome, "Nonlineare non sismico");
  EXPECT_EQ(Column(0, 0).idv, 3);
  EXPECT_EQ(Column(1, 2).idv, 3);
  EXPECT_EQ(Column(1, 2).idt, 3);
  EXPECT_EQ(Beam(1, 0).idv, 3);
  EXPECT_EQ(Field(1, 0).idv, 3);
  EXPECT_EQ(Beam(1, 1).idt, 3);
  EXPECT_EQ(Column(1, 1).idv, 5);
  EXPECT_EQ(Column(1, 1).idt, 8);
  EXPECT_EQ(Beam(0, 0).idv, 11);
  EXPECT_EQ(Beam(0, 0).idt, 0);
  EXPECT_TRUE(Flux.statusText.empty());
  EXPECT_EQ(Flux.lastKind, ChangeLoadConditionData);
}

TEST_F(LoadConditionOps, TheFirstThreeConditionsStay) {
  // With twelve conditions only positions 4 to 12 can be deleted; 13 is already the fixed "Sisma".
  for (int position : {0, 1, 2, 3, 13}) EXPECT_FALSE(DeleteLoadCondition(position, nullptr)) << position;
  DropLastCondition();
  // With eleven conditions an insertion may go to 4 up to 12, so 13 is one too far. A refusal
  // shows in the status text, not in a message box.
  for (int position : {1, 3, 13}) EXPECT_FALSE(InsertLoadCondition(position, kDefaultLoadConditions[2])) << position;
  EXPECT_EQ(Dimensions.nlod, 11);
  EXPECT_EQ(Flux.statusText, " Operazione annullata");
  // Down to three: nothing more can go.
  while (Dimensions.nlod > 3) ASSERT_TRUE(DeleteLoadCondition(4, nullptr));
  EXPECT_FALSE(DeleteLoadCondition(3, nullptr));
  EXPECT_STREQ(LoadConditionTable[2].nome, "Abitazioni, uffici");
  EXPECT_STREQ(LoadConditionTable[3].nome, "Sisma");
  // No element refers to the conditions deleted above, so none of the deletions asks a question.
  EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(LoadConditionOps, MarksTheConditionsInUse) {
  // Every entry starts at 1 so that the call has to clear old values too. Condition 1 keeps its 1
  // even though no element has been set up yet.
  for (int k = 0; k < 12; ++k) LoadConditionTable[k].u = 1;
  MarkUsedLoadConditions();
  for (int k = 0; k < 12; ++k) EXPECT_EQ(LoadConditionTable[k].u, k == 0 ? 1 : 0) << k;

  Beam(1, 0) = kDefaultBeams[1];
  Beam(1, 0).idv = 4;
  Beam(1, 0).dt = 15;  // thermal
  Beam(1, 1).idv = 5;  // no section: no beam
  Beam(0, 0) = kDefaultBeams[0];
  Beam(0, 0).idv = 3;
  Beam(0, 0).pan = 200;
  // A beam's idt counts only when it has both a panel and transverse forces: condition 8 gets
  // marked here, while condition 9 on the next beam, which has forces but no panel, does not.
  Beam(0, 0).idt = 8;
  Beam(0, 0).fp_t = 40;
  Beam(0, 1) = kDefaultBeams[0];
  Beam(0, 1).idv = 3;
  Beam(0, 1).idt = 9;  // transverse forces but no panel
  Beam(0, 1).fp_b = 40;
  Column(1, 0) = kDefaultColumns[1];
  Column(1, 0).idv = 3;
  Column(1, 0).idt = 6;
  Column(1, 0).ftx = 120;
  Column(1, 1) = kDefaultColumns[1];
  Column(1, 1).idv = 3;
  Column(1, 1).idt = 7;  // no transverse loads
  Field(1, 0) = kDefaultSlabFields[1];
  Field(1, 0).idv = 10;
  Field(0, 0).idv = 11;  // no slab field
  MarkUsedLoadConditions();
  // Conditions 3, 4 and 10 come from idv, 6 and 8 from idt with real transverse loads. No idv or
  // idt set above names condition 2: the beam with dt 15 accounts for it. Conditions 5, 7, 9 and
  // 11 are named only by elements that must not count.
  const int expected[12] = {1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(LoadConditionTable[k].u, expected[k]) << "condition " << k + 1;
}

TEST_F(LoadConditionOps, TemperatureLoadsOfExistingElementsOnly) {
  EXPECT_FALSE(AnyTemperatureLoad());
  ColumnLineTable[0].lf = 1;
  Column(1, 0) = kDefaultColumns[1];
  Column(1, 0).dt = 20;  // at the line's foundation level
  Column(1, 1).dt = 20;  // no column
  EXPECT_FALSE(AnyTemperatureLoad());
  Column(1, 2) = kDefaultColumns[1];
  // A negative value counts as well, so the check must be for nonzero and not for positive.
  Column(1, 2).dt = -5;
  EXPECT_TRUE(AnyTemperatureLoad());
  // Back to 0, so that the beam below is the only element left that can give a true result.
  Column(1, 2).dt = 0;
  Beam(0, 1) = kDefaultBeams[0];
  Beam(0, 1).dt = 10;
  EXPECT_TRUE(AnyTemperatureLoad());
}

TEST_F(LoadConditionOps, LoadSlotsFollowTheAnalysisSettings) {
  struct Case {
    const char* name;
    bool withCases;
    int16_t analysisKind, seismicLimitStates;
    int seismicCases, modes, firstMode;
  };
  // Modes before the call 5, 24 chosen, complements V 1 and H 2.
  const Case cases[] = {
      {"dynamic", true, 1, 0, 1 + 5 + 2 * 2, 24, 15},
      {"static, extra case", true, 0, 1, 4, 0, 15},
      {"static", true, 0, 0, 3, 0, 15},
      {"no analysis cases", false, 1, 1, 0, 0, 11},
  };
  DeleteLoadCondition(12, nullptr);  // N = 11
  for (const Case& c : cases) {
    // The call overwrites modesInUse, so it is set again for each row. The 10 seismic cases of the
    // dynamic row are worked out from these 5 modes, not from the 24 that replace them.
    Dimensions.modesInUse = 5;
    ProjectParameters.modeCount = 24;
    ProjectParameters.modalComplementV = 1;
    ProjectParameters.modalComplementH = 2;
    ProjectParameters.analysisKind = c.analysisKind;
    ProjectParameters.seismicLimitStates = c.seismicLimitStates;
    SetupLoadSlots(c.withCases);
    EXPECT_EQ(Dimensions.seismicCases, c.seismicCases) << c.name;
    EXPECT_EQ(Dimensions.modesInUse, c.modes) << c.name;
    EXPECT_EQ(Dimensions.nmod, c.modes + 4) << c.name;
    // In the dynamic row this is 11 + 24 + 4 = 39; in the other rows, without modes, 15.
    EXPECT_EQ(Dimensions.nlc, 11 + c.modes + 4) << c.name;
    // The modes start after the eleven conditions and four more slots, 11 + 4 = 15, but directly
    // at 11 when there are no analysis cases.
    EXPECT_EQ(LoadSlotLayout.firstMode, c.firstMode) << c.name;
    EXPECT_EQ(LoadSlotLayout.seismic, 11) << c.name;
    EXPECT_EQ(LoadSlotLayout.seismicNonlinear, 12) << c.name;
    EXPECT_EQ(LoadSlotLayout.nonSeismicNonlinear, 13) << c.name;
    EXPECT_EQ(LoadSlotLayout.firstVariable, 2) << c.name;
    EXPECT_EQ(ProjectParameters.noThermalLoads, 1) << c.name;
  }
  Beam(1, 0) = kDefaultBeams[1];
  Beam(1, 0).dt = 10;
  // The thermal flag is worked out again on every call, even without analysis cases.
  SetupLoadSlots(false);
  EXPECT_EQ(ProjectParameters.noThermalLoads, 0);
}

}  // namespace
