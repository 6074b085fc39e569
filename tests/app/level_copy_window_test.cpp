// The level copy window ("Copia livello") driven by keyboard and mouse from
// the main window's "Dati > Copia livelli": the fields read on leaving them
// (red) and typed again (black), the "T" / "N" toggles, the copy and its
// close, and an empty selection that does nothing at all.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/level_copy_window.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tests/app/grid_typing.h"
#include "tests/app/widget_input.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

class LevelCopyWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // Window names and classes are registered globally, so leftovers from an earlier test are
    // dropped before the form is made.
    Windows().Clear();
    ClearWindowClasses();
    // The data check is replaced by a counter that always succeeds, so tests can tell whether a
    // copy reached the check and how many times.
    analysis_.checkData = [this] {
      ++checks_;
      return true;
    };
    RegisterLevelCopyWindow();
    form = new TMainForm();  // with a new building of its own
    form->show();
    // The grid building must come after the form, whose construction makes a new building and
    // would replace this one.
    MakeGridBuilding(2, 1, 4);
    LevelColumnTable.At(1, 1).sezione = 0;  // level 1 lacks the column of line 2
    // Together with the zero section above, this value marks level 1 so that a copy of it can be
    // recognised on the other levels.
    LevelColumnTable.At(1, 2).fpz = 777;
    Flux.SetCurrent(SelectionLevel, 1);
    // The model flag and the saved mark both start at 1, so a test can see whether a command
    // disturbed them.
    ProjectStateFlags.flag[FlagModel] = 1;
    Building->saved = 1;
    Settle();
  }
  void TearDown() override {
    // Tests that copy or cancel have already closed the window and left tbCopy null; the others
    // still have it open here.
    if (tbCopy) tbCopy->Close();
    delete form;
    Settle();
    ClearWindowClasses();
    Windows().Clear();
    DestroyBuilding();
    Flux.Reset();
    ProjectStateFlags.flag[FlagModel] = 0;
    MessageList.ClearAll();
  }

  // Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
  // value. The result may therefore be null, and callers check it before going on.
  TtbCopy* Open() {
    QAction* copy = form->Action("ActionCpyLivelli");
    EXPECT_NE(nullptr, copy);
    if (copy) copy->trigger();
    EXPECT_TRUE(WaitUntil([] { return tbCopy && tbCopy->isVisible(); })) << "no level copy window shown";
    Settle();
    return tbCopy;
  }

  RecordingUserInterface ui;
  TestAnalysisLayer analysis_;
  TMainForm* form = nullptr;
  int checks_ = 0;
};

TEST_F(LevelCopyWindowTest, OpensFromTheDataMenuOnceWithTheCurrentLevelAsSource) {
  TtbCopy* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Copia livello"));
  EXPECT_EQ(w->EditSrc->text(), QStringLiteral("1"));
  for (QLineEdit* e : {w->EditLiv, w->EditPil, w->EditTrv, w->EditSol}) EXPECT_TRUE(e->text().isEmpty());
  EXPECT_EQ(Open(), w);  // shown again, not a second one
  EXPECT_EQ(form->findChildren<TtbCopy*>().size(), 1);
}

// The button's caption names what the next click does: "T" fills the field with "*" and turns to
// "N", which empties it again. The filled field counts as read at once, without being left by
// keyboard.
TEST_F(LevelCopyWindowTest, TheToggleSelectsAllThenNone) {
  TtbCopy* w = Open();
  ASSERT_NE(w, nullptr);
  ClickCentre(w->BtnTrv);
  EXPECT_EQ(w->EditTrv->text(), QStringLiteral("*"));
  EXPECT_TRUE(TtbCopy::IsRead(w->EditTrv));
  EXPECT_EQ(w->BtnTrv->text(), QStringLiteral("N"));
  ClickCentre(w->BtnTrv);
  EXPECT_TRUE(w->EditTrv->text().isEmpty());
  EXPECT_FALSE(TtbCopy::IsRead(w->EditTrv));
  EXPECT_EQ(w->BtnTrv->text(), QStringLiteral("T"));
}

TEST_F(LevelCopyWindowTest, ALeftFieldIsRewrittenInRedAndTypingTurnsItBlack) {
  TtbCopy* w = Open();
  ASSERT_NE(w, nullptr);
  TypeText(w->EditPil, QStringLiteral("2,5"));
  EXPECT_EQ(w->EditPil->text(), QStringLiteral("2,5"));
  EXPECT_FALSE(TtbCopy::IsRead(w->EditPil));
  SendKey(w->EditPil, Qt::Key_Return);  // leaves the field
  // Leaving the field rewrites it from what was understood: "2,5" becomes " 2 5", two separate
  // lines. That is why 5 is in the ranges and 3 is not; a span from 2 to 5 would include both.
  EXPECT_EQ(w->EditPil->text(), QStringLiteral(" 2 5"));
  EXPECT_TRUE(TtbCopy::IsRead(w->EditPil));
  EXPECT_TRUE(InLevelRanges(w->ColumnLines(), 5));
  EXPECT_FALSE(InLevelRanges(w->ColumnLines(), 3));
  TypeText(w->EditPil, QStringLiteral("6"));
  EXPECT_FALSE(TtbCopy::IsRead(w->EditPil));
  // A range beyond the building is clamped to the levels there are.
  TypeText(w->EditLiv, QStringLiteral("3..99"));
  SendKey(w->EditLiv, Qt::Key_Return);
  // The highest level is 4, so the upper end 99 is cut to 4 while the lower end 3 stays.
  EXPECT_EQ(w->EditLiv->text(), QStringLiteral(" 3 .. 4"));
}

TEST_F(LevelCopyWindowTest, CopiesEveryColumnOfTheSourceAndCloses) {
  TtbCopy* w = Open();
  ASSERT_NE(w, nullptr);
  ClickCentre(w->BtnLiv);
  ClickCentre(w->BtnPil);
  ClickCentre(w->Button1);
  EXPECT_EQ(tbCopy, nullptr);
  EXPECT_FALSE(IsWindowOpen(WindowName::tbCopy));
  // Levels count from 0, and all must now carry both marks of level 1: the zero section and the
  // 777. Level 1 is the source and holds them already.
  for (int level = 0; level < Dimensions.nl; ++level) {
    EXPECT_EQ(LevelColumnTable.At(level, 1).sezione, 0) << level;
    EXPECT_EQ(LevelColumnTable.At(level, 2).fpz, 777) << level;
  }
  // One check serves the whole copy, not one for each level, and the building becomes unsaved.
  EXPECT_EQ(checks_, 1);
  EXPECT_EQ(Building->saved, 0);
}

TEST_F(LevelCopyWindowTest, AnEmptyDestinationDoesNothingAndKeepsTheWindow) {
  TtbCopy* w = Open();
  ASSERT_NE(w, nullptr);
  const int16_t before = LevelColumnTable.At(2, 1).sezione;
  // Only the columns are chosen and the destination levels stay empty, so Button1 has nowhere to
  // copy to. The window, the data, the saved mark and the model flag must all stay as they were.
  ClickCentre(w->BtnPil);
  ClickCentre(w->Button1);
  EXPECT_EQ(tbCopy, w);
  EXPECT_EQ(LevelColumnTable.At(2, 1).sezione, before);
  EXPECT_EQ(checks_, 0);
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  // "Annulla" closes without copying.
  ClickCentre(w->BtnLiv);
  // The destination is now filled too, so the selection is complete and only the choice of Button2
  // keeps the copy from happening.
  ClickCentre(w->Button2);
  EXPECT_EQ(tbCopy, nullptr);
  EXPECT_EQ(LevelColumnTable.At(2, 1).sezione, before);
  EXPECT_EQ(checks_, 0);
}

TEST_F(LevelCopyWindowTest, TheSourceTypedIsClampedToTheLevels) {
  TtbCopy* w = Open();
  ASSERT_NE(w, nullptr);
  // The field opens holding the current level, "1"; clearing it makes the typed 9 its whole
  // content, which is then cut to the highest level, 4.
  w->EditSrc->clear();
  TypeText(w->EditSrc, QStringLiteral("9"));
  SendKey(w->EditSrc, Qt::Key_Return);
  EXPECT_EQ(w->SourceLevel(), 4);
  w->EditSrc->clear();
  TypeText(w->EditSrc, QStringLiteral("x"));  // unreadable: kept
  SendKey(w->EditSrc, Qt::Key_Return);
  // Unreadable text falls back to the last source accepted, here 4, and not to the level the
  // window opened with.
  EXPECT_EQ(w->SourceLevel(), 4);
}

}  // namespace
