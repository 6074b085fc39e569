/*
 * Checks the messages and progress shown to the user: the list of check messages, the formatting
 * of string table texts, the status box and its progress bar. A check message gets its severity
 * from its first character and is filed in the list of the current ProjectPhase, so the tests set
 * that global before adding. The status and progress tests read what reached a
 * RecordingUserInterface. There the order matters: a text opens the box, a negative step count
 * starts a run, and positive counts then advance it.
 */
#include "model/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "model/records/project.h"
#include "tests/support/recording_ui.h"

namespace {

class CheckMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageList.ClearAll();
    ProjectPhase = PhaseModel;
  }
  // The message list and the phase are globals that outlive a test, so they are also reset
  // afterwards for whatever test runs next in the same program.
  void TearDown() override {
    MessageList.ClearAll();
    ProjectPhase = PhaseModel;
  }
};

TEST_F(CheckMessages, SeverityComesFromTheFirstCharacter) {
  // A leading space makes a warning and '!' an error; any other first character, or an empty text,
  // makes a note. The marker stays in the stored text.
  EXPECT_EQ(AddCheckMessage(" a warning", MessageObjectBeam, 3, 1), SeverityWarning);
  EXPECT_EQ(AddCheckMessage("!an error", MessageObjectColumn, 2, 0), SeverityError);
  EXPECT_EQ(AddCheckMessage("a note", MessageObjectNone, -1, -1), SeverityNote);
  EXPECT_EQ(AddCheckMessage("", MessageObjectNone, -1, -1), SeverityNote);
  EXPECT_EQ(MessageList.count[PhaseModel], 4);
  EXPECT_EQ(MessageList.items[PhaseModel][1].text, "!an error");
  EXPECT_EQ(MessageList.items[PhaseModel][1].kind, MessageObjectColumn);
  EXPECT_EQ(MessageList.items[PhaseModel][1].number, 2);
  EXPECT_EQ(MessageList.items[PhaseModel][1].level, 0);
}

TEST_F(CheckMessages, DuplicateIsStoredOnceAndReturnsZero) {
  EXPECT_EQ(AddCheckMessage("!doppio", MessageObjectSpan, 4, 2), SeverityError);
  // 0 is also the value returned for a note, so a caller cannot tell a repeated message from a new
  // note by the result alone.
  EXPECT_EQ(AddCheckMessage("!doppio", MessageObjectSpan, 4, 2), 0);
  EXPECT_EQ(MessageList.count[PhaseModel], 1);

  // Any difference makes a new message: level, number, kind, or case of the text.
  EXPECT_EQ(AddCheckMessage("!doppio", MessageObjectSpan, 4, 3), SeverityError);
  EXPECT_EQ(AddCheckMessage("!doppio", MessageObjectSpan, 5, 2), SeverityError);
  EXPECT_EQ(AddCheckMessage("!doppio", MessageObjectBeam, 4, 2), SeverityError);
  EXPECT_EQ(AddCheckMessage("!Doppio", MessageObjectSpan, 4, 2), SeverityError);
  EXPECT_EQ(MessageList.count[PhaseModel], 5);
}

TEST_F(CheckMessages, EachPhaseHasItsOwnList) {
  ProjectPhase = PhaseBeams;
  AddCheckMessage(" trave", MessageObjectBeam, 1, 1);
  ProjectPhase = PhaseRafts;
  // Duplicates are looked for only in the list of the current phase, so the same text, object and
  // level are stored once in each.
  AddCheckMessage(" trave", MessageObjectBeam, 1, 1);  // no duplicate across lists
  EXPECT_EQ(MessageList.count[PhaseBeams], 1);
  EXPECT_EQ(MessageList.count[PhaseRafts], 1);
  EXPECT_EQ(MessageList.count[PhaseModel], 0);

  MessageList.Clear(PhaseBeams);
  EXPECT_EQ(MessageList.count[PhaseBeams], 0);
  EXPECT_EQ(MessageList.count[PhaseRafts], 1);
}

TEST_F(CheckMessages, AFullListDropsMessagesButKeepsTheSeverity) {
  // The number in the text makes each message different; otherwise the duplicate check would keep
  // only the first and the list would never fill.
  for (int i = 0; i < kMessagesPerCategory; ++i)
    ASSERT_EQ(AddCheckMessage("note " + std::to_string(i), MessageObjectNone, -1, -1), 0);
  EXPECT_EQ(MessageList.count[PhaseModel], 256);

  // The text is dropped but the severity still comes back, so a caller that reacts to errors works
  // the same with a full list.
  EXPECT_EQ(AddCheckMessage("!la 257esima", MessageObjectNone, -1, -1), SeverityError);
  EXPECT_EQ(AddCheckMessage(" avviso", MessageObjectNone, -1, -1), SeverityWarning);
  // With the list full even a repeated text is not compared: its severity comes back.
  EXPECT_EQ(AddCheckMessage("note 0", MessageObjectNone, -1, -1), 0);
  EXPECT_EQ(MessageList.count[PhaseModel], 256);
  // The last entry is still the 256th note: later messages did not overwrite it.
  EXPECT_EQ(MessageList.items[PhaseModel][255].text, "note 255");
}

TEST_F(CheckMessages, APhaseOutsideTheListsStoresNothing) {
  // One phase below the lists and two above. The severity depends on the text alone and is
  // returned all the same, but no list may change.
  for (int phase : {-1, 8, 1000}) {
    ProjectPhase = phase;
    EXPECT_EQ(AddCheckMessage("!fuori", MessageObjectNone, -1, -1), SeverityError);
  }
  for (int c = 0; c < kMessageCategories; ++c) EXPECT_EQ(MessageList.count[c], 0);
}

TEST(ResStringFormatters, FormatTheStringTableTextWithItsArguments) {
  EXPECT_EQ(FormatResStringII(10199, 12, 3),
            "  La trave 12 al livello 3 \xE8 esclusa dal progetto e dalle verifiche");
  // An id without text gives an empty string.
  EXPECT_EQ(FormatResString(999999), "");
  // The arguments are ignored when the id has no text.
  EXPECT_EQ(FormatResStringISII(999999, 1, "x", 2, 3), "");
}

TEST(ResStringFormatters, ResultsAreOwnedSoTwoCallsInOneExpressionDoNotAlias) {
  // Both results exist before they are joined. If the function returned a pointer to one shared
  // buffer, the two halves would show the same numbers.
  const std::string both = FormatResStringII(10199, 1, 2) + "|" + FormatResStringII(10199, 3, 4);
  EXPECT_EQ(both,
            "  La trave 1 al livello 2 \xE8 esclusa dal progetto e dalle verifiche|"
            "  La trave 3 al livello 4 \xE8 esclusa dal progetto e dalle verifiche");
}

TEST(ResStringFormatters, LongArgumentsAreNeitherCutNorOverflowing) {
  const std::string longText(1000, 'x');
  const FormatArg args[] = {FormatArg(7), FormatArg(longText)};
  const std::string out = FormatTextArgs("trave %d: %s.", args, 2);
  EXPECT_EQ(out, "trave 7: " + longText + ".");
}

TEST(ResStringFormatters, PlaceholdersFollowPrintfRulesInTheCLocale) {
  const std::string s = "pilastro";
  const std::string t = "\xE8";  // Windows-1252 bytes pass through unchanged
  // In the rows below %hd narrows 70000 to 16 bits, 70000 - 65536 = 4464; %8.3e gives nine
  // characters, so the width of 8 adds no padding; %c turns 65 into 'A'.
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
  } cases[] = {
      {"%d%%", {FormatArg(50)}, "50%"},
      {"[%5d|%-4d|%03d]", {FormatArg(42), FormatArg(7), FormatArg(5)}, "[   42|7   |005]"},
      {"%ld %hd", {FormatArg(70000), FormatArg(70000)}, "70000 4464"},
      {"%.2f t", {FormatArg(1.005e3)}, "1005.00 t"},
      {"%8.3e", {FormatArg(12346.0)}, "1.235e+04"},
      {"%s %c", {FormatArg(s), FormatArg(65)}, "pilastro A"},
      {"%-10s|", {FormatArg(s)}, "pilastro  |"},
      {"%s%s", {FormatArg(t), FormatArg(s)}, "\xE8pilastro"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatTextArgs(c.format, c.args.data(), static_cast<int>(c.args.size())), c.expected) << c.format;
}

TEST(ResStringFormatters, AMismatchedOrMissingArgumentIsLeftOutNotRead) {
  const std::string s = "x";
  // A placeholder that is left out still uses up its argument: in the first call %s takes the 5
  // and %d the string. In the second only one argument is passed, and the blanks around the two
  // empty placeholders remain, which gives three spaces before "end".
  const FormatArg intFirst[] = {FormatArg(5), FormatArg(s)};
  // %s given an integer and %d given a string: both placeholders are left out.
  EXPECT_EQ(FormatTextArgs("<%s><%d>", intFirst, 2), "<><>");
  // More placeholders than arguments.
  EXPECT_EQ(FormatTextArgs("%d %d %s end", intFirst, 1), "5   end");
  // Not a placeholder, and an unfinished one at the end.
  EXPECT_EQ(FormatTextArgs("100%! %", nullptr, 0), "100%! %");
}

TEST(StatusBox, ShowStatusTextOpensRetitlesAndCloses) {
  RecordingUserInterface ui;
  ShowStatusText("");  // closed: nothing to close
  EXPECT_TRUE(ui.statusEvents.empty());

  ShowStatusText(" Generazione del modello");
  // With the box already open a new text replaces the caption; both texts are recorded.
  ShowStatusText(" Analisi");
  EXPECT_TRUE(ui.open);
  EXPECT_EQ(ui.caption, " Analisi");
  ASSERT_EQ(ui.statusTexts.size(), 2u);

  ShowStatusText("");
  EXPECT_FALSE(ui.open);

  ShowStatusTextId(10000);
  EXPECT_EQ(ui.caption, " Attenzione !!!");
  ShowStatusTextId(999999);  // no text: the box closes
  EXPECT_FALSE(ui.open);
}

class ProgressBar : public ::testing::Test {
 protected:
  RecordingUserInterface ui;
  // The state of the run is global. Without this reset a run left by an earlier test would break
  // the check that stepsPerTick is 0 while the box is closed.
  void SetUp() override { ::Progress = ProgressState(); }
};

TEST_F(ProgressBar, ARunShorterThanTenStepsMovesOnePositionPerStep) {
  ShowStatusText(" calcolo");
  // A negative count starts a run of that many steps. Five is below ten, so the bar gets five
  // positions of one step each.
  ProgressStep(-5);
  EXPECT_EQ(ui.maximum, 5);
  EXPECT_EQ(ui.position, 0);
  for (int i = 0; i < 5; ++i) ProgressStep(1);
  EXPECT_EQ(ui.positions, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ProgressBar, ALongerRunHasTenPositions) {
  ShowStatusText(" calcolo");
  ProgressStep(-25);  // 25 / 10 = 2 steps per position; the last ticks stop at 10
  EXPECT_EQ(ui.maximum, 10);
  std::vector<int> after;
  for (int i = 0; i < 25; ++i) {
    ProgressStep(1);
    after.push_back(ui.position);
  }
  // The position rises on every second step and reaches 10 at step 20; the five remaining steps
  // leave it there.
  EXPECT_EQ(after, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 10, 10, 10}));

  // A new run starts again from 0; an advance crossing several ticks moves one position.
  ProgressStep(-1000);
  // 1000 / 10 = 100 steps per position, so 350 crosses three of them, yet the bar moves by one.
  ProgressStep(350);
  EXPECT_EQ(ui.position, 1);
  ProgressStep(0);
  EXPECT_EQ(ui.position, 1);
}

TEST_F(ProgressBar, NothingHappensWhileTheBoxIsClosed) {
  ProgressStep(-5);
  ProgressStep(1);
  EXPECT_TRUE(ui.statusEvents.empty());
  // Starting a run with the box closed leaves even the stored state untouched.
  EXPECT_EQ(::Progress.stepsPerTick, 0);

  // An advance with the box open but no run started is ignored.
  ShowStatusText(" calcolo");
  ProgressStep(3);
  EXPECT_TRUE(ui.positions.empty());

  // The run started while closed did not count: this one starts fresh.
  ProgressStep(-2);
  ProgressStep(1);
  EXPECT_EQ(ui.maximum, 2);
  EXPECT_EQ(ui.position, 1);
}

TEST_F(ProgressBar, TheLargestRunDoesNotOverflow) {
  ShowStatusText(" calcolo");
  // The length of this run, 2147483648, does not fit in 32 signed bits, so it cannot be found by
  // negating the argument in that type. Divided by 10 it gives the 214748364 below.
  ProgressStep(INT32_MIN);
  EXPECT_EQ(ui.maximum, 10);
  EXPECT_EQ(::Progress.stepsPerTick, 214748364);
  // The two advances add up to 4294967294, which is beyond the 32-bit signed range as well.
  ProgressStep(INT32_MAX);
  ProgressStep(INT32_MAX);
  EXPECT_EQ(ui.position, 1);
}

}  // namespace
