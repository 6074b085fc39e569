// The current-object windows under the virtual X server: loading and storing
// their fields, the apply boxes in insert and modify mode, applying the
// templates, closing, and typing into every window by keyboard.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QScreen>

#include "app/analysis_commands.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/square_plan.h"
#include "tests/views/plan_view_fixture.h"
#include "views/current_object_windows.h"
#include "views/plan_view.h"

namespace {

// Drives the four template windows (frmCurMon, frmCurPil, frmCurSol, frmCurTrv) on a square plan.
// Text goes into an edit, FormDeactivate stores it in CurrentObjectTemplates, FormActivate loads
// it back, and ApplyTemplate writes the checked fields to a building record. The windows,
// templates, Flux and TemplateInsertMode are globals that outlive a test, so SetUp builds a fresh
// building and TearDown hides the windows before destroying it. The keyboard tests reuse this
// fixture with a table of typed texts and expected values; the plan tests add a main window.
class CurrentObjectWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // The tests type decimals both ways, "2.5" and "12,5", and expect both to be read with this
    // separator set.
    DecimalSeparator = '.';
    CreateBuilding();
    MakeSquarePlan();
    Flux.Reset();
    // The tests read their records at level 1, and the expected clamp of the beam's dp is worked
    // out from this level.
    Flux.level = 1;
    CreateCurrentObjectWindows();
    TemplateInsertMode = 0;
  }
  void TearDown() override {
    // The windows are made once and kept for the next test, so they are hidden, not deleted. The
    // null check covers a SetUp that stopped before making them.
    for (TfrmCur* w : {static_cast<TfrmCur*>(frmCurMon), static_cast<TfrmCur*>(frmCurPil),
                       static_cast<TfrmCur*>(frmCurSol), static_cast<TfrmCur*>(frmCurTrv)})
      if (w) w->hide();
    Settle();
    TemplateInsertMode = 0;
    DestroyBuilding();
    Flux.Reset();
  }

  // Shows the window as the plan editor does: shown, then refreshed.
  static void Show(TfrmCur* w) {
    // Hiding first makes the show a real change from hidden to shown, which is what clears the
    // apply boxes. Without it a window left visible would keep its checks.
    w->hide();
    w->show();
    // Called directly so that the fields load even when the X server gives the window no focus.
    w->FormActivate();
    Settle();
  }
  static void Key(QWidget* w, int key, const QString& text = QString(),
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The events go straight to the widget and are handled before sendEvent returns, so typing
    // does not depend on the window being active.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &up);
  }
  // Replaces the text of an edit by typing, as the user does.
  static void Type(QLineEdit* edit, const QString& text) {
    // Select all and delete come first, so an empty text leaves the edit empty rather than
    // untouched.
    Key(edit, Qt::Key_A, QString(), Qt::ControlModifier);
    Key(edit, Qt::Key_Delete);
    // Key code 0 is enough for a printable character, because the line edit inserts the event's
    // text.
    for (QChar c : text) Key(edit, 0, QString(c));
  }
};

TEST_F(CurrentObjectWindows, MadeOnceHiddenWithTheirCaptions) {
  ASSERT_NE(frmCurMon, nullptr);
  TfrmCurMon* first = frmCurMon;
  // A second call must keep the existing window, or pointers held elsewhere would go stale.
  CreateCurrentObjectWindows();
  EXPECT_EQ(frmCurMon, first);
  EXPECT_FALSE(frmCurMon->isVisible());
  EXPECT_EQ(frmCurMon->windowTitle(), QStringLiteral("Montante Corrente"));
  EXPECT_EQ(frmCurPil->windowTitle(), QStringLiteral("Pilastro Corrente"));
  EXPECT_EQ(frmCurSol->windowTitle(), QStringLiteral("Solaio Corrente"));
  EXPECT_EQ(frmCurTrv->windowTitle(), QStringLiteral("Trave Corrente"));
  EXPECT_TRUE(frmCurPil->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(frmCurTrv->Edit("ESP")->toolTip(), QStringLiteral("Spessore della parete sottostante (se esiste)"));
}

TEST_F(CurrentObjectWindows, AlfaTakesAxisLettersAndDegrees) {
  Show(frmCurMon);
  QLineEdit* alfa = frmCurMon->Edit("EDP");
  // The one field feeds two members: a letter sets only the kind of direction (y gives ot 1),
  // while a number sets ot 2 and the angle in tenths of a degree, so 45 becomes 450.
  Type(alfa, QStringLiteral("y"));
  frmCurMon->FormDeactivate();
  EXPECT_EQ(CurrentObjectTemplates.columnLine.ot, 1);
  Type(alfa, QStringLiteral("45"));
  frmCurMon->FormDeactivate();
  EXPECT_EQ(CurrentObjectTemplates.columnLine.ot, 2);
  EXPECT_EQ(CurrentObjectTemplates.columnLine.alfa, 450);
  // The edit is emptied without storing, so the text that returns can only come from the template:
  // 450 tenths shown as 45.
  alfa->setText(QString());
  frmCurMon->FormActivate();
  EXPECT_EQ(alfa->text(), QStringLiteral("45"));
}

TEST_F(CurrentObjectWindows, BoxesAreOffWhileInsertingAndKeptWhileModifying) {
  // The mode is set before the window is shown, since showing and activating it is when the boxes
  // take their enabled state.
  TemplateInsertMode = 1;
  Show(frmCurPil);
  for (QCheckBox* box : frmCurPil->findChildren<QCheckBox*>()) {
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  }
  TemplateInsertMode = 0;
  Show(frmCurPil);
  for (QCheckBox* box : frmCurPil->findChildren<QCheckBox*>()) {
    EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  }
  frmCurPil->Box("ChkFZA")->click();
  frmCurPil->FormActivate();  // a refresh keeps what the user checked
  EXPECT_TRUE(frmCurPil->Box("ChkFZA")->isChecked());
  // The box ChkFZA answers to the flag fvz; Flags() must follow the box both when it is checked
  // and when showing the window again clears it.
  EXPECT_TRUE(frmCurPil->Flags().fvz);
  Show(frmCurPil);  // hidden and shown again: unchecked
  EXPECT_FALSE(frmCurPil->Box("ChkFZA")->isChecked());
  EXPECT_FALSE(frmCurPil->Flags().fvz);
}

// ChkX and ChkY are the exception to the rule that insert mode disables the boxes: they stay
// usable, while ChkLF is disabled like the rest.
TEST_F(CurrentObjectWindows, CoordinateBoxesStayWhileInsertingColumnLines) {
  TemplateInsertMode = 1;
  Show(frmCurMon);
  EXPECT_TRUE(frmCurMon->Box("ChkX")->isEnabled());
  EXPECT_TRUE(frmCurMon->Box("ChkY")->isEnabled());
  EXPECT_FALSE(frmCurMon->Box("ChkLF")->isEnabled());
  frmCurMon->Box("ChkX")->click();
  EXPECT_TRUE(frmCurMon->ApplyX());
  EXPECT_FALSE(frmCurMon->ApplyY());
}

TEST_F(CurrentObjectWindows, LiveLoadOfASplitBeamReportsLevelTwo) {
  // The halves are numbers counted from 1, so 3 and 4 mean the spans at indexes 2 and 3. A load
  // applied to span 0 must therefore reach indexes 0, 2 and 3.
  SpanDefinitionTable[0].half1 = 3;
  SpanDefinitionTable[0].half2 = 4;
  Show(frmCurTrv);
  Type(frmCurTrv->Edit("EFA"), QStringLiteral("640"));
  Type(frmCurTrv->Edit("EFP"), QStringLiteral("1"));  // typed but not checked
  frmCurTrv->Box("ChkFA")->click();
  // Stores the typed 640 and 1 in the template before it is applied; only EFA has its box checked,
  // so only 640 may reach the beam.
  frmCurTrv->FormDeactivate();
  const int oldFp = LevelSpanTable.At(1, 0).fp;
  EXPECT_EQ(frmCurTrv->ApplyTemplate(LevelSpanTable.At(1, 0)), InvalidationAnalysisSettings);
  EXPECT_EQ(Flux.lastKind, ChangeBeamData);
  for (int span : {0, 2, 3}) EXPECT_EQ(LevelSpanTable.At(1, span).fv, 640) << span;
  EXPECT_EQ(LevelSpanTable.At(1, 0).fp, oldFp);
}

TEST_F(CurrentObjectWindows, CircularSectionAppliesTSectionOnlyItsLoads) {
  ColumnSectionTable[0].forma = SectionCircular;
  ColumnSectionTable[1].forma = SectionTUpright;
  Show(frmCurPil);
  QComboBox* sections = frmCurPil->Combo("CBSez");
  // The list leaves out the last dnzp section types, so its item count is smaller than nzp when
  // there are any.
  ASSERT_EQ(sections->count(), Dimensions.nzp - Dimensions.dnzp);
  frmCurPil->Box("ChkSez")->click();
  frmCurPil->Box("ChkFXP")->click();
  Type(frmCurPil->Edit("EFXP"), QStringLiteral("1,25"));
  // List positions count from 0 and section numbers from 1: item 1 is stored as section 2.
  sections->setCurrentIndex(1);  // the T
  frmCurPil->FormDeactivate();
  EXPECT_EQ(CurrentObjectTemplates.column.fpx, 125);
  EXPECT_EQ(CurrentObjectTemplates.column.sezione, 2);
  ColumnRecord& column = LevelColumnTable.At(1, 0);
  const int16_t old = column.sezione;
  // With the T chosen the call still applies the checked load, 1,25 stored as 125 hundredths, but
  // leaves the column's section as it was.
  EXPECT_EQ(frmCurPil->ApplyTemplate(column), InvalidationAnalysisSettings);
  EXPECT_EQ(column.sezione, old);
  EXPECT_EQ(column.fpx, 125);
  sections->setCurrentIndex(0);  // the circle
  frmCurPil->FormDeactivate();
  EXPECT_NE(frmCurPil->ApplyTemplate(column), InvalidationNone);
  EXPECT_EQ(column.sezione, 1);
}

TEST_F(CurrentObjectWindows, ATypeTheListCannotShowIsKept) {
  // A generated section type (past the user's ones) has no item in the list:
  // storing the window must not turn the template's section into "none".
  Dimensions.dnzt = 2;
  // With dnzt at 2 the last two types are generated ones, and number nzt is the very last, so the
  // list has no item for it and shows index -1.
  CurrentObjectTemplates.beam.sezione = static_cast<int16_t>(Dimensions.nzt);
  Show(frmCurTrv);
  EXPECT_EQ(frmCurTrv->Combo("CBSez")->currentIndex(), -1);
  frmCurTrv->FormDeactivate();
  EXPECT_EQ(CurrentObjectTemplates.beam.sezione, Dimensions.nzt);
}

TEST_F(CurrentObjectWindows, ShownAgainWhereTheLastOneWasHidden) {
  Show(frmCurSol);
  frmCurSol->move(120, 90);
  // The window system may carry out a move later, so the position is waited for before it is read.
  ASSERT_TRUE(WaitUntil([] { return frmCurSol->pos() == QPoint(120, 90); }));
  const QPoint where = frmCurSol->pos();
  // Hiding saves the position in a global shared by the windows, which is why a different window
  // then opens at the same place.
  frmCurSol->hide();
  EXPECT_EQ(TemplateWindowPosition, where);
  Show(frmCurTrv);
  EXPECT_EQ(frmCurTrv->pos(), where);
}

// Waits until `w` is or is not the active window.
bool WaitActive(QWidget* w, bool active) {
  // Activation arrives as an event some time after the request, so the state is polled; the result
  // is false if it does not come in time.
  return WaitUntil([&] { return w->isActiveWindow() == active; });
}

TEST_F(CurrentObjectWindows, LeavingTheWindowStoresAndComingBackReloads) {
  QWidget other;
  other.resize(200, 100);
  other.show();
  Show(frmCurTrv);
  frmCurTrv->activateWindow();
  // Without focus the rest would prove nothing, so the test is skipped instead of failed.
  if (!WaitActive(frmCurTrv, true)) GTEST_SKIP() << "the X server gives no focus";
  // Shown from code (no edit signal): only the focus change stores it.
  frmCurTrv->Edit("EFP")->setText(QStringLiteral("321"));
  other.activateWindow();
  ASSERT_TRUE(WaitActive(frmCurTrv, false));
  EXPECT_EQ(CurrentObjectTemplates.beam.fp, 321);
  // Changed behind the window's back: the edit still holds 321, so reading 55 later proves that
  // activation reloads from the template.
  CurrentObjectTemplates.beam.fp = 55;
  frmCurTrv->activateWindow();
  ASSERT_TRUE(WaitActive(frmCurTrv, true));
  EXPECT_EQ(frmCurTrv->Edit("EFP")->text(), QStringLiteral("55"));
}

// Every window by keyboard: Tab walks the fields in order, typing stores each.
struct KeyboardCase {
  const char* name;
  // A function rather than a pointer, because the cases are built before any SetUp has made the
  // windows, when the global pointers are still null.
  TfrmCur* (*window)();
  std::vector<std::pair<const char*, const char*>> typed;  // edit, text (in tab order)
  // Runs after the window has stored its fields and compares the template with the typed texts.
  void (*check)();
};

// GoogleTest uses this to print the parameter in its messages; otherwise it would dump the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const KeyboardCase& c) { return os << c.name; }

class CurrentObjectKeyboard : public CurrentObjectWindows, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(CurrentObjectKeyboard, TabOrderTypingAndFocusOut) {
  const KeyboardCase& c = GetParam();
  TfrmCur* w = c.window();
  Show(w);
  size_t next = 0;
  // Needs at least one entry in the case's list, and the first must be the edit where the walk
  // starts.
  QWidget* focus = w->Edit(c.typed[0].first);
  focus->setFocus();
  // Walk the chain: type into each expected edit, Tab past the lists.
  for (int steps = 0; steps < 40 && next < c.typed.size(); ++steps) {
    // Null for a focus widget that is not a line edit; such a widget is passed with Tab and uses
    // up no entry of the list.
    auto* edit = qobject_cast<QLineEdit*>(focus);
    if (edit) {
      ASSERT_EQ(edit->objectName().toStdString(), c.typed[next].first) << "tab order";
      Type(edit, QString::fromUtf8(c.typed[next].second));
      ++next;
    }
    Key(focus, Qt::Key_Tab);
    // Asks the window for its own focus widget, which is known even while the window is not the
    // active one.
    focus = w->focusWidget();
    ASSERT_NE(focus, nullptr);
  }
  // The walk stops after 40 steps, so a Tab chain that never reaches the remaining edits ends here
  // as a failure, not an endless loop.
  EXPECT_EQ(next, c.typed.size());
  w->FormDeactivate();
  c.check();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CurrentObjectKeyboard,
    ::testing::Values(
        KeyboardCase{"Montante", [] { return static_cast<TfrmCur*>(frmCurMon); },
                     {{"EX", "12,5"}, {"EY", "-300"}, {"ELF", "9"}, {"ERC", "2.5"}, {"EDP", "30"}},
                     [] {
                       const ColumnLineRecord& t = CurrentObjectTemplates.columnLine;
                       // Coordinates are kept in tenths: 12,5 becomes 125 and -300 becomes -3000.
                       EXPECT_EQ(t.xf, 125);
                       EXPECT_EQ(t.yf, -3000);
                       // The typed 9 must come out as the top level, Dimensions.nl - 1.
                       EXPECT_EQ(t.lf, Dimensions.nl - 1);
                       EXPECT_EQ(t.rc, 25);
                       EXPECT_EQ(t.alfa, 300);
                     }},
        KeyboardCase{"Pilastro", [] { return static_cast<TfrmCur*>(frmCurPil); },
                     {{"EFXP", "1"},
                      {"EFYP", "2"},
                      {"EFZP", "3.5"},
                      {"EMXP", "-1"},
                      {"EMYP", "500"},
                      {"EFXA", "0,01"},
                      {"EFYA", ""},
                      {"EFZA", "7"},
                      {"EMXA", "8"},
                      {"EMYA", "9"},
                      {"EIDV", "1"},
                      {"EDTE", "15"}},
                     [] {
                       const ColumnRecord& t = CurrentObjectTemplates.column;
                       EXPECT_EQ(t.fpx, 100);
                       EXPECT_EQ(t.fpz, 350);
                       EXPECT_EQ(t.mpx, -100);
                       // Loads are kept in hundredths, so 500 would be 50000; the stored value
                       // stops at 32000.
                       EXPECT_EQ(t.mpy, 32000);
                       EXPECT_EQ(t.fvx, 1);
                       EXPECT_EQ(t.fvy, 0) << "empty keeps";
                       EXPECT_EQ(t.mvy, 900);
                       // The stored idv is 3 for a typed 1, whereas EDTE below keeps its number as
                       // typed.
                       EXPECT_EQ(t.idv, 3);
                       EXPECT_EQ(t.dt, 15);
                     }},
        KeyboardCase{"Solaio", [] { return static_cast<TfrmCur*>(frmCurSol); },
                     {{"EOR", "200"},
                      {"ECA", "200"},
                      {"EIDV", "3"},
                      {"EPI", "20"},
                      {"ESI", "300"},
                      {"EPF", "-4"},
                      {"ESF", "10"},
                      {"ECP", "350"}},
                     [] {
                       const SlabFieldRecord& t = CurrentObjectTemplates.slabField;
                       // Out-of-range entries are pulled to the nearest limit: 200 to 180 here,
                       // 300 to 250 for fs1 and -4 to 0 for fp2. Values in range, such as 350 for
                       // scp, are kept.
                       EXPECT_EQ(t.alfa, 180);
                       EXPECT_EQ(t.scv, 200);
                       EXPECT_EQ(t.fp1, 20);
                       EXPECT_EQ(t.fs1, 250);
                       EXPECT_EQ(t.fp2, 0);
                       EXPECT_EQ(t.fs2, 10);
                       EXPECT_EQ(t.scp, 350);
                     }},
        KeyboardCase{"Trave", [] { return static_cast<TfrmCur*>(frmCurTrv); },
                     {{"EFP", "400"},
                      {"EMP", "10"},
                      {"EFA", "200"},
                      {"EMA", "-10"},
                      {"EIDV", "3"},
                      {"EDP", "5"},
                      {"ESP", "25"},
                      {"EDI", "-2,5"},
                      {"EDJ", "400"},
                      {"EVI", "1"},
                      {"EVJ", "0"},
                      {"EDT", "20"}},
                     [] {
                       const SpanRecord& t = CurrentObjectTemplates.beam;
                       EXPECT_EQ(t.fp, 400);
                       EXPECT_EQ(t.mv, -10);
                       EXPECT_EQ(t.dp, Dimensions.nl - 1 - Flux.level) << "clamped to the levels above";
                       EXPECT_EQ(t.pan, 250);
                       EXPECT_EQ(t.dfi, -25);
                       // In tenths 400 would be 4000, and the limit is 3200; the other end's -2,5
                       // is within range and gives -25.
                       EXPECT_EQ(t.dfj, 3200);
                       EXPECT_EQ(t.dvi, 10);
                       EXPECT_EQ(t.dt, 20);
                     }}),
    [](const ::testing::TestParamInfo<KeyboardCase>& info) { return std::string(info.param.name); });

// Closing "Montante Corrente" with its own button puts the plan view back to
// its cursor tool.
class CurrentObjectWindowsWithPlan : public CurrentObjectWindows {
 protected:
  void SetUp() override {
    // The base comes first because the main window and plan view are opened on the building it
    // creates.
    CurrentObjectWindows::SetUp();
    ProjectStateFlags.flag[FlagModel] = 1;
    form = OpenMainWindowForPlan();
    RegisterPlanView();
    Settle();
  }
  void TearDown() override {
    // Reverse of SetUp: the main window closes while the building still exists, then the base
    // destroys it.
    CloseMainWindowForPlan(form);
    CurrentObjectWindows::TearDown();
  }
  TMainForm* form = nullptr;
};

TEST_F(CurrentObjectWindowsWithPlan, ClosingMontanteReturnsThePlanToTheCursor) {
  QAction* piante = form->Action("EditPianta");
  ASSERT_NE(piante, nullptr);
  piante->trigger();
  ASSERT_TRUE(WaitUntil([] { return frmVistaPia != nullptr; }));
  // Leaves the cursor tool first, so that the zeros checked at the end show a real return to it.
  frmVistaPia->SetMouseTool(PlanToolInsert, PlanObjectColumnLine);
  TemplateInsertMode = 1;
  Show(frmCurMon);
  Type(frmCurMon->Edit("EX"), QStringLiteral("500"));
  frmCurMon->close();
  EXPECT_TRUE(WaitUntil([] { return !frmCurMon->isVisible(); }));
  EXPECT_NE(frmCurMon, nullptr) << "only hidden";
  EXPECT_EQ(frmVistaPia->Tool(), 0);
  EXPECT_EQ(frmVistaPia->Kind(), 0);
  // No FormDeactivate is called here: closing the window must itself store the typed 500, as 5000
  // tenths.
  EXPECT_EQ(CurrentObjectTemplates.columnLine.xf, 5000);
}

// The first time, the window opens inside the main window's work area at
// the top right corner of the plan view that opened it, never over the menu;
// it stays whole on the screen when the main window moves.
TEST_F(CurrentObjectWindowsWithPlan, OpenBesideThePlanViewInsideTheMainWindow) {
  form->setGeometry(40, 30, 720, 540);
  ASSERT_TRUE(WaitUntil([&] { return form->isVisible() && form->geometry().topLeft() == QPoint(40, 30); }));
  form->Action("EditPianta")->trigger();
  ASSERT_NE(frmVistaPia, nullptr);
  // The plan view may sit in a frame inside the main window or in a window of its own; either way
  // this is the outer widget whose corner counts.
  QWidget* view = frmVistaPia->window() == form ? frmVistaPia->parentWidget() : frmVistaPia->window();
  ASSERT_TRUE(WaitUntil([&] { return view->isVisible(); }));
  // A null point stands for no remembered position, which makes the window choose its first place
  // again.
  TemplateWindowPosition = QPoint();
  Show(frmCurTrv);
  const QRect area(form->MdiArea()->mapToGlobal(QPoint(0, 0)), form->MdiArea()->size());
  const QRect frame = frmCurTrv->frameGeometry();
  EXPECT_TRUE(area.contains(frame.topLeft()) && area.contains(frame.bottomRight()))
      << "window at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  // The view's top right corner, as far as the work area shows it.
  const QPoint viewCorner = view->mapToGlobal(QPoint(view->width(), 0));
  // QRect::right() is the last pixel inside, hence the + 1 to get the edge. The smaller of the two
  // edges is taken because the work area may cut the view off; two pixels of difference are
  // allowed.
  EXPECT_LE(std::abs(frame.right() + 1 - std::min(viewCorner.x(), area.right() + 1)), 2)
      << frame.right() << " vs " << viewCorner.x();
  EXPECT_LE(std::abs(frame.top() - std::max(viewCorner.y(), area.top())), 2);
  // Hidden, and the main window moves far to the left and up: shown again
  // the window comes back whole on the screen.
  frmCurTrv->hide();
  // Must follow hide(), which would overwrite it with the window's current position.
  TemplateWindowPosition = QPoint(-400, -300);
  Show(frmCurTrv);
  const QRect screen = frmCurTrv->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(frmCurTrv->frameGeometry().topLeft())) << frmCurTrv->x() << "," << frmCurTrv->y();
  // The main window moves while the window is shown: it follows, inside.
  form->move(70, 50);
  ASSERT_TRUE(WaitUntil([&] {
    // Worked out anew at each poll, since the work area moves along with the main window.
    const QRect a(form->MdiArea()->mapToGlobal(QPoint(0, 0)), form->MdiArea()->size());
    return a.contains(frmCurTrv->frameGeometry());
  }));
}

// Before an elastic analysis or the 3D view the plan view leaves a tool that
// inserts or modifies for its cursor.
TEST_F(CurrentObjectWindowsWithPlan, TheAnalysisAndTheSolidViewPutThePlanBackToTheCursor) {
  RecordingUserInterface ui;  // answers whatever the commands ask
  form->Action("EditPianta")->trigger();
  ASSERT_NE(frmVistaPia, nullptr);
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Analisi elastica", [] { RunElasticAnalysisCommand(QStringLiteral("Analisi elastica")); }},
      {"Vista solido", [this] { form->ActionSolidoExecute(); }},
  };
  for (const auto& [caption, run] : commands) {
    ASSERT_NE(frmVistaPia, nullptr) << caption;
    // Set again for each command, because the one before has already put the plan back to the
    // cursor.
    frmVistaPia->SetMouseTool(PlanToolInsert, PlanObjectColumnLine);
    ASSERT_NE(frmVistaPia->Tool(), 0);
    run();
    ASSERT_NE(frmVistaPia, nullptr) << caption;
    EXPECT_EQ(frmVistaPia->Tool(), 0) << caption;
    EXPECT_EQ(frmVistaPia->Kind(), 0) << caption;
  }
}

}  // namespace
