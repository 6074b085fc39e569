// The pushover panel in the work area of the main window: the note of the
// runs the summary leaves out and the row of commands shown together,
// whatever the length of the note and the size of the main window down to
// what a laptop leaves, within the panel's sub-window and the work area,
// answering the mouse and the keys; the panel opened again as it was; the
// note drawn whole after a longer one follows a shorter one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <ostream>
#include <string>
#include <vector>

#include "app/grids/pushover_grids.h"
#include "app/main_form.h"
#include "app/pushover/pushover_panel.h"
#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/app/main_form_fixture.h"
#include "tests/app/scripted_pushover_engine.h"
#include "tests/app/widget_input.h"
#include "tests/support/qt_app.h"

namespace {

using namespace pushover_test;

// What the summary says beside itself when it leaves runs out: its first
// line, then `runs` lines of runs (one per run left out, as many as 16
// directions and both load distributions make), or with `runs` 0 the one
// line that names them all.
std::vector<std::string> LeftOutLines(int runs) {
  std::vector<std::string> lines = {
      "Il quadro riassuntivo non tiene conto delle analisi non valutate (numerate da 1 su tutte le analisi, come "
      "nei messaggi):"};
  if (runs == 0)
    lines.push_back("Analisi non valutate, senza risultati di verifica (valori fuori dai limiti dei risultati o "
                    "analisi interrotta): 1, 2, 3, 4, 5, 6, 7, 8");
  for (int i = 1; i <= runs; ++i)
    lines.push_back("Analisi " + std::to_string(i) + ": senza risultati di verifica (analisi interrotta)");
  return lines;
}

// The note of `count` runs none of which holds an evaluation, named in one
// line: two lines of the panel for 8 runs, five for the 96 of 16 directions,
// both load distributions and an eccentricity.
std::vector<std::string> UnevaluatedRuns(int count) {
  std::string runs;
  for (int i = 1; i <= count; ++i) runs += (i > 1 ? ", " : "") + std::to_string(i);
  return {LeftOutLines(0).front(),
          "Analisi non valutate, senza risultati di verifica (valori fuori dai limiti dei risultati o analisi "
          "interrotta): " + runs};
}

// The panel as the program shows it: in the work area of the main window
// at its default size, run from its "Analisi" button, and given mouse
// clicks and keys as the window system gives them, to the main window at a
// point or to the widget with the focus (so that what lies outside the
// visible part of the panel's sub-window cannot be reached).
class PushoverPanelInWorkArea : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    MainFormWithModelWindow::SetUp();
    Flux.Reset();
    RegisterPushoverPanel();
    RegisterPushoverGrids();
    ProjectParameters.groundAcceleration[2 * SeismicSLV] = 250;
    ProjectParameters.spectrumFactors[2 * SeismicSLV] = 390;
    for (int f : {FlagModel, FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned}) StateFlag(f) = 1;
    EccentricSettings();
    engine.records = 24;
    engine.summary = ExampleSummary();
  }
  void TearDown() override {
    if (tbPsh) tbPsh->Close();
    for (const char* name : {WindowName::grRks, WindowName::grPsh, WindowName::grEqp}) CloseWindow(name);
    Settle();
    FreePushoverResults();
    MainFormWithModelWindow::TearDown();
  }

  // The panel opened as its menu command opens it (the building here has
  // nothing that enables the command), with the test's engine and the
  // summary shown.
  TtbPsh* Open() {
    if (!ShowOrCreate(WindowName::tbPsh)) return nullptr;
    if (!WaitUntil([] { return tbPsh && tbPsh->isVisible(); }, 5000)) return nullptr;
    Settle();
    tbPsh->SetEngine(&engine);
    tbPsh->ShowSummary();
    return tbPsh;
  }
  static QMdiSubWindow* SubOf(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
  }

  // Empty when `w` is seen whole: shown, inside the visible part of its
  // sub-window (within its frame) and inside the visible work area; else
  // where it lies.
  std::string OutOfView(QWidget* w) const {
    QMdiSubWindow* sub = SubOf(w);
    QWidget* viewport = form->MdiArea()->viewport();
    const std::string name = w->objectName().toStdString();
    if (!sub || !w->isVisible() || !sub->isVisible()) return name + " not shown";
    const QRect inSub(w->mapTo(sub, QPoint(0, 0)), w->size());
    const QRect inArea(w->mapTo(viewport, QPoint(0, 0)), w->size());
    auto text = [](const QRect& r) {
      return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
             std::to_string(r.height());
    };
    if (!sub->contentsRect().contains(inSub))
      return name + " at " + text(inSub) + " of its window, which shows " + text(sub->contentsRect());
    if (!viewport->rect().contains(inArea))
      return name + " at " + text(inArea) + " of the work area, " + text(viewport->rect());
    return std::string();
  }
  // The area that shows the note of the runs left out: the scrolled area
  // that holds it, or the note itself.
  static QScrollArea* NoteScroll(TtbPsh* w) {
    for (QWidget* p = w->lbLeftOut->parentWidget(); p && p != w; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
    return nullptr;
  }
  static QWidget* NoteArea(TtbPsh* w) {
    QScrollArea* area = NoteScroll(w);
    return area ? static_cast<QWidget*>(area) : w->lbLeftOut;
  }
  static bool NoteScrolls(TtbPsh* w) {
    QScrollArea* area = NoteScroll(w);
    return area && area->verticalScrollBar()->isVisible();
  }
  // The commands of the panel (and its note, when shown) that are not seen
  // whole, one line each.
  std::string CommandsOutOfView(TtbPsh* w) const {
    std::string out;
    for (QWidget* b : {static_cast<QWidget*>(w->BtnMecc), static_cast<QWidget*>(w->BtnAvvia),
                       static_cast<QWidget*>(w->Button1), static_cast<QWidget*>(w->Button2),
                       static_cast<QWidget*>(w->Button3)}) {
      const std::string line = OutOfView(b);
      if (!line.empty()) out += line + "\n";
    }
    if (w->lbLeftOut->isVisible()) {
      const std::string line = OutOfView(NoteArea(w));
      if (!line.empty()) out += line + "\n";
    }
    return out;
  }
  // Whether every line of the note can be read: the note holds its whole
  // text at its width, and its area shows all of it or scrolls over all of
  // it.
  static ::testing::AssertionResult NoteReadable(TtbPsh* w) {
    const QLabel* label = w->lbLeftOut;
    const int needed = label->heightForWidth(label->width());
    if (label->height() < needed)
      return ::testing::AssertionFailure() << "the note is " << label->height() << " high for the " << needed
                                           << " its text needs at width " << label->width();
    const QScrollArea* area = NoteScroll(w);
    if (!area) return ::testing::AssertionSuccess();
    const int beyond = label->height() - area->viewport()->height();
    const QScrollBar* bar = area->verticalScrollBar();
    if (beyond > 0 && (!bar->isVisible() || bar->maximum() < beyond))
      return ::testing::AssertionFailure() << beyond << " of the note beyond its area, which scrolls "
                                           << (bar->isVisible() ? bar->maximum() : 0);
    return ::testing::AssertionSuccess();
  }

  // A left click at the middle of `w` as the window system gives it: to the
  // main window at that point, which hands it to whatever is shown there.
  void ClickAt(QWidget* w) {
    QWindow* window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at = w->mapTo(form.get(), QPointF(w->width() / 2.0, w->height() / 2.0));
    const QPointF global = form->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
    Settle();
  }
  // A key pressed and released as the window system gives it: to the main
  // window, which hands it to the widget with the focus.
  void Press(int key, const QString& text = QString()) {
    QWindow* window = form->windowHandle();
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    Settle();
  }
  // The main window at `size`, its work area settled.
  void SizeMainWindow(QSize size) {
    form->resize(size);
    ASSERT_TRUE(WaitUntil([&] { return form->size() == size; })) << form->width() << "x" << form->height();
    Settle();
  }
  void ClosePanel() {
    CloseWindow(WindowName::tbPsh);
    ASSERT_TRUE(WaitUntil([] { return !Windows().IsOpen(WindowName::tbPsh); }));
    Settle();
  }
  // Whether what the screen shows over the note's area is what the panel
  // draws there: no part of it is left as something else painted it before
  // (the work area's grey where the panel was shorter).
  bool NoteDrawn(TtbPsh* w) const {
    QScrollArea* area = NoteScroll(w);
    if (!area || !area->isVisible()) return false;
    const QRect r(area->viewport()->mapTo(form.get(), QPoint(0, 0)), area->viewport()->size());
    const QImage shown =
        form->screen()->grabWindow(form->winId(), r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    const QImage drawn = form->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && shown == drawn;
  }
  static bool ResultGridOpen() { return IsWindowOpen(WindowName::grRks); }
  static void CloseResultGrid() {
    CloseWindow(WindowName::grRks);
    EXPECT_TRUE(WaitUntil([] { return !Windows().IsOpen(WindowName::grRks); }));
    Settle();
  }

  RecordingUserInterface ui;
  ScriptedEngine engine;
};

struct NoteCase {
  const char* name;
  int runs;  // LeftOutLines
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class LeftOutNote : public PushoverPanelInWorkArea, public ::testing::WithParamInterface<NoteCase> {};

// The note of the runs left out appears under the summary after "Analisi":
// the sub-window grows with it, or the note scrolls when the work area has
// no room for it whole, and the five commands stay in view under it and
// answer the mouse and the keyboard. Opened again, the panel is as the run
// left it; when the note goes, the panel is back at its size.
TEST_P(LeftOutNote, TheCommandsStayInViewUnderTheNoteAndAnswerTheMouseAndTheKeys) {
  engine.summary.leftOut = LeftOutLines(GetParam().runs);
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  QMdiSubWindow* sub = SubOf(w);
  ASSERT_NE(sub, nullptr);
  const QSize opened = sub->size();
  ASSERT_EQ(CommandsOutOfView(w), "");
  ASSERT_FALSE(w->lbLeftOut->isVisible());

  ClickAt(w->BtnAvvia);
  ASSERT_EQ(engine.evaluations, 1);
  ASSERT_TRUE(w->lbLeftOut->isVisible());
  EXPECT_TRUE(WaitUntil([&] { return CommandsOutOfView(w).empty(); }, 5000)) << CommandsOutOfView(w);
  EXPECT_TRUE(NoteReadable(w));
  // 33 lines have no room in the work area of the default size: they scroll.
  if (GetParam().runs > 0) {
    EXPECT_TRUE(NoteScrolls(w));
  }
  EXPECT_TRUE(QRect(QPoint(0, 0), form->MdiArea()->viewport()->size()).contains(sub->geometry()));

  // "Ris. Analisi" by the mouse, then by Tab from the last setting and Space.
  ClickAt(w->Button1);
  EXPECT_TRUE(WaitUntil(ResultGridOpen, 5000)) << "a click on Ris. Analisi did not open its grid";
  CloseResultGrid();
  form->MdiArea()->setActiveSubWindow(sub);
  w->CmbResPsh->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(WaitUntil([w] { return w->CmbResPsh->hasFocus(); }));
  for (int i = 0; i < 10 && QApplication::focusWidget() != w->Button1; ++i) Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w->Button1);
  Press(Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(WaitUntil(ResultGridOpen, 5000)) << "Space on Ris. Analisi did not open its grid";
  CloseResultGrid();

  // Opened again: the same size, the same note.
  const QSize ran = sub->size();
  const QString note = w->lbLeftOut->text();
  const int noteHeight = NoteArea(w)->height();
  CloseWindow(WindowName::tbPsh);
  ASSERT_TRUE(WaitUntil([] { return !Windows().IsOpen(WindowName::tbPsh); }));
  Settle();
  w = Open();
  ASSERT_NE(w, nullptr);
  sub = SubOf(w);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return sub->size() == ran && CommandsOutOfView(w).empty(); }, 5000))
      << sub->width() << "x" << sub->height() << " for " << ran.width() << "x" << ran.height() << "\n"
      << CommandsOutOfView(w);
  EXPECT_EQ(w->lbLeftOut->text(), note);
  EXPECT_EQ(NoteArea(w)->height(), noteHeight);
  EXPECT_TRUE(NoteReadable(w));

  // An edit discards the runs: the note goes, the panel is back at its size.
  EnterText(w->Efrsi, QStringLiteral("2"));
  EXPECT_FALSE(w->lbLeftOut->isVisible());
  EXPECT_TRUE(WaitUntil([&] { return sub->size() == opened; }, 5000))
      << sub->width() << "x" << sub->height() << " for " << opened.width() << "x" << opened.height();
  EXPECT_EQ(CommandsOutOfView(w), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftOutNote,
                         ::testing::Values(NoteCase{"ThirtyTwoRuns", 32}, NoteCase{"OneLineOfRuns", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The long note follows the room of the work area: whole in a tall one,
// scrolled again in the default one, the commands in view in both.
TEST_F(PushoverPanelInWorkArea, TheNoteScrollsOnlyWhileTheWorkAreaHasNoRoomForIt) {
  engine.summary.leftOut = LeftOutLines(32);
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  QMdiSubWindow* sub = SubOf(w);
  ASSERT_NE(sub, nullptr);
  ClickAt(w->BtnAvvia);
  ASSERT_TRUE(WaitUntil([&] { return CommandsOutOfView(w).empty(); }, 5000)) << CommandsOutOfView(w);
  ASSERT_TRUE(NoteScrolls(w));
  const QSize normal = form->size();
  form->resize(normal.width(), 1600);
  EXPECT_TRUE(WaitUntil([&] { return !NoteScrolls(w) && CommandsOutOfView(w).empty(); }, 5000))
      << CommandsOutOfView(w);
  EXPECT_TRUE(NoteReadable(w));
  EXPECT_EQ(NoteArea(w)->height(), w->lbLeftOut->height());
  form->resize(normal);
  EXPECT_TRUE(WaitUntil([&] { return NoteScrolls(w) && CommandsOutOfView(w).empty(); }, 5000))
      << CommandsOutOfView(w);
  EXPECT_TRUE(NoteReadable(w));
  EXPECT_TRUE(QRect(QPoint(0, 0), form->MdiArea()->viewport()->size()).contains(sub->geometry()));
}

// A summary that leaves no run out shows no note: the panel keeps the size
// it opened at, the size of its parts within its frame.
TEST_F(PushoverPanelInWorkArea, ASummaryThatLeavesNoRunOutKeepsThePanelsSize) {
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  QMdiSubWindow* sub = SubOf(w);
  ASSERT_NE(sub, nullptr);
  const QSize opened = sub->size();
  EXPECT_EQ(opened, w->size().grownBy(sub->contentsMargins()));
  ClickAt(w->BtnAvvia);
  ASSERT_EQ(engine.evaluations, 1);
  ASSERT_TRUE(w->Button1->isEnabled());
  EXPECT_FALSE(w->lbLeftOut->isVisible());
  Settle();
  EXPECT_EQ(sub->size(), opened);
  EXPECT_EQ(CommandsOutOfView(w), "");
}

// On a laptop: a main window of 1000 x 700 or 1000 x 680 (what a screen of
// 1366 x 768 leaves, under a task bar too), whose work area has not the room
// for the panel with its note. After a run that leaves runs out, the five
// commands stay in view inside the work area, the note shows one line at
// least and scrolls over the others, and "Ris. Analisi" answers a click;
// the same when the panel is opened again.
struct LaptopCase {
  const char* name;
  QSize mainWindow;
  int runs;  // UnevaluatedRuns
};
void PrintTo(const LaptopCase& c, std::ostream* os) { *os << c.name; }

class PanelOnALaptop : public PushoverPanelInWorkArea, public ::testing::WithParamInterface<LaptopCase> {};

TEST_P(PanelOnALaptop, TheCommandsStayInViewAfterARunThatLeavesRunsOutAndOnReopening) {
  SizeMainWindow(GetParam().mainWindow);
  engine.summary.leftOut = UnevaluatedRuns(GetParam().runs);
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  ClickAt(w->BtnAvvia);
  ASSERT_EQ(engine.evaluations, 1);
  ASSERT_TRUE(w->lbLeftOut->isVisible());
  const int line = w->lbLeftOut->fontMetrics().lineSpacing();
  for (int pass = 0; pass < 2; ++pass) {
    QMdiSubWindow* sub = SubOf(w);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return CommandsOutOfView(w).empty(); }, 5000))
        << (pass ? "opened again: " : "after the run: ") << CommandsOutOfView(w);
    EXPECT_TRUE(QRect(QPoint(0, 0), form->MdiArea()->viewport()->size()).contains(sub->geometry()));
    EXPECT_GE(NoteScroll(w)->viewport()->height(), line);
    EXPECT_TRUE(NoteScrolls(w));
    EXPECT_TRUE(NoteReadable(w));
    ClickAt(w->Button1);
    EXPECT_TRUE(WaitUntil(ResultGridOpen, 5000)) << "a click on Ris. Analisi did not open its grid";
    CloseResultGrid();
    if (pass == 0) {
      ClosePanel();
      w = Open();
      ASSERT_NE(w, nullptr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelOnALaptop,
                         ::testing::Values(LaptopCase{"At1000x700TwoLines", QSize(1000, 700), 8},
                                           LaptopCase{"At1000x700FiveLines", QSize(1000, 700), 96},
                                           LaptopCase{"At1000x680TwoLines", QSize(1000, 680), 8},
                                           LaptopCase{"At1000x680FiveLines", QSize(1000, 680), 96}),
                         [](const auto& info) { return std::string(info.param.name); });

// The note of two lines after a run, the panel closed and opened again, then
// 16 directions and 30 cm of eccentricity typed and run, leaving 96 runs out:
// the note's area holds all of the longer note, and what the screen shows
// over it is what the panel draws (no band of the work area's grey left over
// from the shorter panel), at the sizes of main window where the note shows
// whole or scrolls.
class NoteAfterReopening : public PushoverPanelInWorkArea, public ::testing::WithParamInterface<QSize> {};

TEST_P(NoteAfterReopening, TheLongerNoteOfTheNextRunIsDrawnWhole) {
  SizeMainWindow(GetParam());
  ProjectParameters.pushoverEccentricityOn = 0;
  engine.records = 8;
  engine.summary.leftOut = UnevaluatedRuns(8);
  TtbPsh* w = Open();
  ASSERT_NE(w, nullptr);
  ClickAt(w->BtnAvvia);
  ASSERT_TRUE(w->lbLeftOut->isVisible());
  ClosePanel();
  w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return NoteDrawn(w) && CommandsOutOfView(w).empty(); }, 5000));

  EnterText(w->Ensc, QStringLiteral("16"));
  ClickAt(w->chkEcc);
  ASSERT_TRUE(w->edEcc->isEnabled());
  EnterText(w->edEcc, QStringLiteral("30"));
  ASSERT_EQ(ProjectParameters.pushoverDirections, 16);
  ASSERT_EQ(ProjectParameters.pushoverEccentricity, 30);
  ASSERT_FALSE(w->lbLeftOut->isVisible());
  engine.records = 96;
  engine.summary.leftOut = UnevaluatedRuns(96);
  ClickAt(w->BtnAvvia);
  ASSERT_EQ(engine.evaluations, 2);
  EXPECT_TRUE(WaitUntil([&] { return NoteReadable(w) && CommandsOutOfView(w).empty(); }, 5000))
      << NoteReadable(w) << CommandsOutOfView(w);
  EXPECT_TRUE(WaitUntil([&] { return NoteDrawn(w); }, 5000))
      << "the screen shows over the note what the panel does not draw there";
}

INSTANTIATE_TEST_SUITE_P(Sizes, NoteAfterReopening,
                         ::testing::Values(QSize(1366, 768), QSize(1008, 729), QSize(1000, 720), QSize(1000, 700)),
                         [](const auto& info) {
                           return "At" + std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
