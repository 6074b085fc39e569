// The model window "Modellazione strutturale": its counters, frames, phase
// boxes and message lists, driven with the mouse and with the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QMouseEvent>
#include <memory>
#include <string>

#include "analysis/check/check_data.h"
#include "app/main_form.h"
#include "app/analysis_commands.h"
#include "app/model_window.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/qt/qt_shell.h"
#include "platform/strings.h"
#include "tests/app/main_form_fixture.h"
#include "tests/app/widget_input.h"
#include "tests/support/seismic_site.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

// Input as the window system delivers it.
void Mouse(QWidget* w, QEvent::Type type, const QPoint& at) {
  // The buttons argument is the state after the event, so a release reports no button held while a
  // press or double click reports the left one.
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers synchronously: the handlers have already run when it returns, so the event
  // can live on the stack and the caller can check results at once.
  QApplication::sendEvent(w, &e);
}
void Click(QWidget* w, const QPoint& at) {
  Mouse(w, QEvent::MouseButtonPress, at);
  Mouse(w, QEvent::MouseButtonRelease, at);
}
// Follows Qt's own sequence for a double click: press, release, double click, release. The second
// press arrives as MouseButtonDblClick, and the first click still acts as an ordinary one.
void DoubleClick(QWidget* w, const QPoint& at) {
  Click(w, at);
  Mouse(w, QEvent::MouseButtonDblClick, at);
  Mouse(w, QEvent::MouseButtonRelease, at);
}

class ModelWindow : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    InstallLayers();
    MainFormWithModelWindow::SetUp();
    // Two bays each way give 3 x 3 = 9 lines; three storeys plus the foundation give 4 levels. The
    // numbers expected by the tests below rest on this grid.
    MakeGridBuilding(2, 2, 3);  // 9 column lines, 4 levels
  }

  // The window as ShowModelWindow leaves it.
  TfrmModello* Show() {
    ShowModelWindow();
    EXPECT_NE(frmModello, nullptr);
    return frmModello;
  }
  // AddCheckMessage takes no phase: the message is filed under the current ProjectPhase, which is
  // therefore set first. It stays changed afterwards, so a test that depends on the phase must set
  // it again before showing the window.
  static void AddMessage(int phase, const char* text, int kind, int number, int level) {
    ProjectPhase = phase;
    AddCheckMessage(text, static_cast<int16_t>(kind), static_cast<int16_t>(number), static_cast<int16_t>(level));
  }
  QString Shown(const char* caption) const {
    QLabel* value = frmModello->Counter(QString::fromUtf8(caption));
    return value ? value->text() : QStringLiteral("<none>");
  }
  // Scrolls first because visualItemRect is in viewport coordinates: the centre of a row out of
  // view would lie outside the visible area. The click goes to the viewport, the widget that
  // receives the mouse in Qt item views.
  static void ClickRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    Click(list->viewport(), list->visualItemRect(list->item(row)).center());
  }

};

TEST_F(ModelWindow, IsOneMdiChildOfFixedWidthWithItsCaption) {
  TfrmModello* w = Show();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Modellazione strutturale"));
  EXPECT_EQ(w->property("helpContext").toInt(), 61);
  // Equal minimum and maximum widths are what makes the width fixed; the height is left free.
  EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
  EXPECT_GE(w->width(), 427);
  EXPECT_TRUE(Windows().IsOpen(WindowName::frmModello));
  // Masking first means every bit of RepaintOnEveryPost must be set, while other accepted commands
  // may be present as well.
  EXPECT_EQ(AcceptedCommands(w->Tag()) & RepaintOnEveryPost, RepaintOnEveryPost);
  // Showing the window again must reuse the open one: same pointer, still a single MDI child.
  // Tests that call Show() in a loop rely on this.
  ShowModelWindow();
  EXPECT_EQ(frmModello, w);
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(w->PageControl->tabPosition(), QTabWidget::South);
  EXPECT_EQ(w->FrameGrid->horizontalHeaderItem(0)->text(), QStringLiteral("tel."));
  EXPECT_EQ(w->FrameGrid->horizontalHeaderItem(1)->text(), QStringLiteral("sequenza linee montanti"));
  // Closing clears the pointer and the registration.
  w->Close();
  // Polled, as the pointer need not be null yet when Close returns.
  EXPECT_TRUE(WaitUntil([] { return frmModello == nullptr; }));
  EXPECT_FALSE(Windows().IsOpen(WindowName::frmModello));
}

TEST_F(ModelWindow, WithoutAModelTheSixModelCountersShowDashes) {
  Show();
  EXPECT_EQ(Shown("livelli"), QStringLiteral("4"));
  EXPECT_EQ(Shown("linee montanti"), QStringLiteral("9"));
  // Three rows of 2 spans in each direction: 6 + 6 = 12.
  EXPECT_EQ(Shown("campate "), QStringLiteral("12"));
  EXPECT_EQ(Shown("campi solaio"), QStringLiteral("4"));
  EXPECT_EQ(Shown("solai"), QStringLiteral("12"));  // 4 zones on the 3 levels above the foundation
  // These counters depend on a generated model. The ones above come from the building data and
  // have values without it.
  for (const char* caption : {"telai", "nodi", "elementi", "cond. carico", "comb. carico", "variabili"})
    EXPECT_EQ(Shown(caption), QStringLiteral("---")) << caption;
  EXPECT_EQ(frmModello->FrameGrid->rowCount(), 0);
}

TEST_F(ModelWindow, WithAModelTheCountersFollowTheModelAndTheCode) {
  EnsureModel(-1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  // The integers are the project parameters to set; the strings are what the counters must then
  // show.
  struct Case {
    const char* name;
    int zone, limitStates, code, kind, thermalOff;
    const char *conditions, *combinations, *category, *method, *norm, *dynamic, *modes;
  };
  // Set by hand, with no analysis run, so the modes counter has a known value. The non-seismic
  // case must still show dashes although 7 is stored here.
  Dimensions.seismicCases = 7;
  // Zone 0 blanks the category, the norm, the dynamic analysis and the modes, but not the
  // verification method. Zones 2 and 4 appear as the Roman numerals II and IV.
  for (const Case& c : {Case{"not seismic", 0, 0, 2, 1, 0, "3", "4", "---", "S.L.", "---", "---", "---"},
                        Case{"1996 zone 2", 2, 0, 1, 0, 0, "4", "1", "II", "T.A.", "Ntc96", "NO", "7"},
                        Case{"2008 modal", 4, 1, 0, 1, 1, "5", "6", "IV", "S.L.", "Ntc08", "SI", "7"}}) {
    SCOPED_TRACE(c.name);
    ProjectParameters.seismicZone = static_cast<int16_t>(c.zone);
    ProjectParameters.seismicLimitStates = static_cast<int16_t>(c.limitStates);
    ProjectParameters.designCode = static_cast<int16_t>(c.code);
    ProjectParameters.analysisKind = static_cast<int16_t>(c.kind);
    ProjectParameters.noThermalLoads = static_cast<int16_t>(c.thermalOff);
    // The window stays open between cases, so from the second case on this also checks that
    // showing it again refreshes the counters.
    Show();
    EXPECT_EQ(Shown("telai"), QString::number(Dimensions.nt));
    // One node for each column line at each level, foundation included: nc 9 and nl 3 give 9 x 4 =
    // 36.
    EXPECT_EQ(Shown("nodi"), QString::number(Dimensions.nc * (Dimensions.nl + 1)));
    // Columns span the nl storeys, while beams are counted on all nl + 1 levels. With nc 9, nb 12,
    // nl 3 and both dnc and dnb at 0: 27 + 48 = 75.
    EXPECT_EQ(Shown("elementi"), QString::number(Dimensions.nl * (Dimensions.nc - Dimensions.dnc) +
                                                 (Dimensions.nl + 1) * (Dimensions.nb - Dimensions.dnb)));
    // Six variables per node, so 36 nodes give 216.
    EXPECT_EQ(Shown("variabili"), QString::number(6 * Dimensions.nc * (Dimensions.nl + 1)));
    EXPECT_EQ(Shown("cond. carico"), QString::fromUtf8(c.conditions));
    EXPECT_EQ(Shown("comb. carico"), QString::fromUtf8(c.combinations));
    EXPECT_EQ(Shown("cat sismica"), QString::fromUtf8(c.category));
    EXPECT_EQ(Shown("m. verifica"), QString::fromUtf8(c.method));
    EXPECT_EQ(Shown("norma"), QString::fromUtf8(c.norm));
    EXPECT_EQ(Shown("an. dinamica"), QString::fromUtf8(c.dynamic));
    EXPECT_EQ(Shown("n. modi vibr."), QString::fromUtf8(c.modes));
  }
}

TEST_F(ModelWindow, TheFramesGridListsTheLinesAndSelectsTheCurrentFrame) {
  EnsureModel(-1);
  // With at least 5 frames the last row is 4 or more, so the out-of-range case cannot be confused
  // with the row 2 expected for frame 3.
  ASSERT_GE(Dimensions.nt, 5);
  struct Case {
    int current, row;
  };
  // Frames count from 1 and rows from 0, so frame 3 is row 2. Values outside the range are
  // clamped: 0 selects the first row and 99 the last.
  for (const Case& c : {Case{3, 2}, Case{0, 0}, Case{99, Dimensions.nt - 1}}) {
    Flux.frame = c.current;
    TfrmModello* w = Show();
    ASSERT_EQ(w->FrameGrid->rowCount(), Dimensions.nt);
    EXPECT_EQ(w->FrameGrid->currentRow(), c.row) << c.current;
  }
  // Frame 1 runs along the first row of lines: 1, 2, 3.
  EXPECT_EQ(frmModello->FrameGrid->item(0, 0)->text(), QStringLiteral("1"));
  // Each line number is right-aligned in three characters and one blank closes the list.
  EXPECT_EQ(frmModello->FrameGrid->item(0, 1)->text(), QStringLiteral("  1  2  3 "));
  // The lines column is wide enough to read.
  const QString longest = frmModello->FrameGrid->item(0, 1)->text();
  EXPECT_GE(frmModello->FrameGrid->columnWidth(1), frmModello->FrameGrid->fontMetrics().horizontalAdvance(longest));
}

TEST_F(ModelWindow, OnlyThePagesWithMessagesAreShownAndDeletingClearsTheChosenOne) {
  AddMessage(PhaseElastic, " Spostamento", MessageObjectSpan, 2, 1);
  AddMessage(PhaseBeams, " Trave 3 armatura insufficiente", MessageObjectBeam, 3, 1);
  AddMessage(PhaseBeams, " Trave 4 armatura insufficiente", MessageObjectBeam, 4, 1);
  // AddMessage left the phase on PhaseBeams; the window opens on the page of the current phase, so
  // it is put back to the elastic one.
  ProjectPhase = PhaseElastic;
  TfrmModello* w = Show();
  for (int phase = 0; phase < 8; ++phase)
    EXPECT_EQ(w->PageVisible(phase), phase == PhaseElastic || phase == PhaseBeams) << phase;
  EXPECT_EQ(w->ActivePhase(), PhaseElastic);
  // The user chooses "Travi" on the tab bar.
  QTabBar* bar = w->PageControl->tabBar();
  // Tab indexes are the phase numbers even while other pages are hidden, so the phase can be used
  // directly to find the tab.
  Click(bar, bar->tabRect(PhaseBeams).center());
  EXPECT_EQ(w->ActivePhase(), PhaseBeams);
  EXPECT_EQ(ProjectPhase, PhaseBeams);
  // Called directly, without opening a menu, because this is the step that enables or disables the
  // delete command according to the messages of the active page.
  w->PopupMenu1Popup();
  EXPECT_TRUE(w->Eliminaimessaggi1->isEnabled());
  w->Eliminaimessaggi1->trigger();
  EXPECT_EQ(MessageList.count[PhaseBeams], 0);
  EXPECT_EQ(MessageList.count[PhaseElastic], 1);
  EXPECT_EQ(w->Lists[PhaseBeams]->count(), 0);
  w->PopupMenu1Popup();
  EXPECT_FALSE(w->Eliminaimessaggi1->isEnabled());
}

// A message longer than the window: the window widens to it while the work
// area has room; beyond, the list scrolls to its end. A short message first
// (the list once took every item to be as wide as its first).
TEST_F(ModelWindow, EveryMessageCanBeReadWhole) {
  // A fixed size for the main form, so that the work area has room for the first text but not for
  // the second.
  form->resize(1200, 800);
  const std::string longer =
      " Trave 12 al livello 3: armatura superiore insufficiente nella sezione di appoggio sinistro";
  const std::string longest = longer + ", verifica a taglio non soddisfatta per la combinazione sismica allo stato"
                                       " limite di salvaguardia della vita, staffe da infittire";
  struct Case {
    const std::string* text;
    bool fitsTheArea;
  };
  for (const Case& c : {Case{&longer, true}, Case{&longest, false}}) {
    // Removes the messages of the previous case; otherwise the second pass would find four rows
    // instead of two.
    MessageList.ClearAll();
    AddMessage(PhaseBeams, " Trave 3", MessageObjectBeam, 3, 1);
    AddMessage(PhaseBeams, c.text->c_str(), MessageObjectBeam, 12, 3);
    TfrmModello* w = Show();
    ASSERT_TRUE(WaitUntil([&] { return w->Lists[PhaseBeams]->count() == 2; }));
    QListWidget* list = w->Lists[PhaseBeams];
    const int text = list->fontMetrics().horizontalAdvance(QString::fromStdString(*c.text));
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The geometry of an MDI child is relative to the area's viewport, so the work area is a
    // rectangle starting at 0, 0.
    const QRect area(QPoint(0, 0), form->MdiArea()->viewport()->size());
    EXPECT_TRUE(WaitUntil([&] { return area.contains(sub->geometry()); })) << sub->width();
    EXPECT_GE(w->width(), 427);
    if (c.fitsTheArea) {
      EXPECT_TRUE(WaitUntil([&] { return list->viewport()->width() >= text; }))
          << list->viewport()->width() << " < " << text;
    } else {
      // The furthest scroll position plus the visible width is the total width that can be
      // reached: a maximum of 400 with 700 visible shows text up to 1100 pixels.
      EXPECT_TRUE(WaitUntil([&] {
        return list->horizontalScrollBar()->maximum() + list->viewport()->width() >= text;
      })) << list->horizontalScrollBar()->maximum() << " + " << list->viewport()->width() << " < " << text;
    }
    // The tooltip carries the message without its leading blank.
    EXPECT_EQ(list->item(1)->toolTip().toStdString(), c.text->substr(1));
    // Closed and waited for, so that the next case starts from a new window and not from one
    // already widened.
    w->Close();
    ASSERT_TRUE(WaitUntil([] { return frmModello == nullptr; }));
  }
}

TEST_F(ModelWindow, ClickingAMessageMakesItsObjectCurrent) {
  EnsureModel(-1);
  struct Case {
    const char* name;
    int kind, number, level;
    int expectLevel, expectLine, expectSpan, expectZone, expectFrame;  // frame -1: follows the span
  };
  // Fields that a message does not concern keep their values after Reset: level 0 and 1 for the
  // rest. A message level of -1 leaves the level at 0, and with MessageObjectNone the number 5 is
  // ignored.
  const Case cases[] = {
      {"column line 7 at level 2", MessageObjectColumnLine, 7, 2, 2, 7, 1, 1, 1},
      {"span 5", MessageObjectSpan, 5, -1, 0, 1, 5, 1, -1},
      {"beam 6 at level 1", MessageObjectBeam, 6, 1, 1, 1, 6, 1, -1},
      {"footing of line 4", MessageObjectFooting, 4, 0, 0, 4, 1, 1, 1},
      {"raft of zone 3", MessageObjectRaft, 3, 0, 0, 1, 1, 3, 1},
      {"frame 2", MessageObjectFrame, 2, -1, 0, 1, 1, 1, 2},
      {"no object", MessageObjectNone, 5, -1, 0, 1, 1, 1, 1},
  };
  // Messages are added in table order, so row k of the list belongs to case k.
  for (const Case& c : cases) AddMessage(PhaseModel, c.name, c.kind, c.number, c.level);
  TfrmModello* w = Show();
  QListWidget* list = w->Lists[PhaseModel];
  ASSERT_EQ(list->count(), static_cast<int>(std::size(cases)));
  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    // Reset keeps the selection of the previous row from satisfying this one, and the different
    // phase proves that the click itself brings back PhaseModel.
    Flux.Reset();
    ProjectPhase = PhaseBeams;
    ClickRow(list, k);
    EXPECT_EQ(ProjectPhase, PhaseModel);
    EXPECT_EQ(Flux.level, c.expectLevel);
    EXPECT_EQ(Flux.columnLine, c.expectLine);
    EXPECT_EQ(Flux.span, c.expectSpan);
    EXPECT_EQ(Flux.slabZone, c.expectZone);
    if (c.expectFrame >= 0) {
      EXPECT_EQ(Flux.frame, c.expectFrame);
    }
  }
}

TEST_F(ModelWindow, TheKeyboardAloneReachesTheMessagesAndFollowsThem) {
  AddMessage(PhaseModel, " linea 2", MessageObjectColumnLine, 2, 1);
  AddMessage(PhaseModel, " linea 8", MessageObjectColumnLine, 8, 3);
  TfrmModello* w = Show();
  ShowChildWindow(w);
  Settle();
  QListWidget* list = w->Lists[PhaseModel];
  // Tab walks from the frames grid through the boxes to the message list.
  w->FrameGrid->setFocus();
  // focusWidget gives the child holding the focus inside this window, even when the window is not
  // the active one on the desktop.
  QWidget* focus = w->focusWidget();
  ASSERT_EQ(focus, w->FrameGrid);
  // The limit of 20 keeps a broken tab order from looping forever; the assertion after the loop
  // then fails. Each Tab goes to the widget that has the focus at that moment.
  for (int k = 0; k < 20 && focus != list; ++k) {
    SendKey(focus, Qt::Key_Tab);
    focus = w->focusWidget();
  }
  ASSERT_EQ(focus, list);
  SendKey(list, Qt::Key_Down);
  SendKey(list, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(Flux.columnLine, 8);
  EXPECT_EQ(Flux.level, 3);
  SendKey(list, Qt::Key_Up);
  EXPECT_EQ(Flux.columnLine, 2);
  EXPECT_EQ(Flux.level, 1);
  // A double click opens the help of the list (here: the help file is
  // missing, and the user is told so).
  ui.Reset();
  DoubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9087));
  // The shakedown list has no help topic.
  ui.Reset();
  // The help is chosen by the current phase, so setting it and calling the handler is enough; no
  // page has to be selected.
  ProjectPhase = PhaseShakedown;
  w->ApriListaIncongruenze();
  EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(ModelWindow, ABoxCanOnlyUndoAPhase) {
  TfrmModello* w = Show();
  ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 0);
  // Starts as saved, so an unwanted "unsaved" mark would be noticed below.
  Building->saved = 1;
  w->ChkTravi->click();  // ticking a phase that is not done
  EXPECT_FALSE(w->ChkTravi->isChecked());
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 0);
  EXPECT_EQ(Building->saved, 1);
}

TEST_F(ModelWindow, UntickingADesignClearsItsFlagClosesItsWindowsAndMarksTheBuildingUnsaved) {
  struct Case {
    const char* name;
    int flag;
    std::vector<const char*> windows;
  };
  const Case cases[] = {
      {"travi", FlagBeamsDesigned, {WindowName::frmVistaTrv, WindowName::grAtt, WindowName::grAlt}},
      {"pilastri", FlagColumnsDesigned, {WindowName::frmVistaPil, WindowName::grAlp, WindowName::grAtp}},
      {"plinti", FlagFootingsDesigned, {WindowName::frmVistaPln, WindowName::grApl}},
      {"platee", FlagRaftsDesigned, {WindowName::frmVistaPlt, WindowName::grAplt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Show, which reads the flags to tick the boxes.
    ProjectStateFlags.flag[c.flag] = 1;
    Building->saved = 1;
    TfrmModello* w = Show();
    QCheckBox* box = nullptr;
    for (QCheckBox* b : {w->ChkTravi, w->ChkPilastri, w->ChkPlinti, w->ChkPlatee})
      if (b->text() == QString::fromUtf8(c.name)) box = b;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isChecked());
    std::vector<std::unique_ptr<RecordingWindow>> open;
    for (const char* name : c.windows) open.push_back(std::make_unique<RecordingWindow>(name));
    // The solid view must stay open and receive exactly one reload, instead of being closed like
    // the design windows.
    RecordingWindow solid(WindowName::glMdl);
    // Aims 4 pixels from the left edge, on the tick square, since a click in the middle could miss
    // when the box is wider than its label.
    Click(box, QPoint(4, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(ProjectStateFlags.flag[c.flag], 0);
    EXPECT_EQ(Building->saved, 0);  // the change is not lost silently on close
    for (const auto& window : open) EXPECT_EQ(window->closes, 1) << window->name;
    EXPECT_EQ(solid.PostedCodes(), std::vector<int>{FormCommandReload});
  }
}

TEST_F(ModelWindow, UntickingTheModelAfterADesignDiscardsEverythingAfterIt) {
  EnsureModel(-1);
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  TfrmModello* w = Show();
  RecordingWindow beams(WindowName::frmVistaTrv), bars(WindowName::grAlp);
  w->ChkModello->click();
  // Every flag set above must fall, not only the model's: the later phases were computed from that
  // model.
  for (int flag : {FlagModel, FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned})
    EXPECT_EQ(ProjectStateFlags.flag[flag], 0) << flag;
  EXPECT_EQ(beams.closes, 1);
  EXPECT_EQ(bars.closes, 1);
  EXPECT_FALSE(w->ChkModello->isChecked());
  EXPECT_FALSE(w->ChkTravi->isChecked());
}

// The elastic analysis of the main window: when it ends, the model window
// shows it ticked and the modes it found, without being reopened.
TEST_F(ModelWindow, AfterTheElasticAnalysisTheWindowShowsItsFlagAndModes) {
  ASSERT_TRUE(SetModalSeismicSite(6));
  TfrmModello* w = Show();
  EXPECT_FALSE(w->ChkElastica->isChecked());
  RunElasticAnalysisCommand(QStringLiteral("Analisi elastica"));
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  // Makes sure modes were really found, so the comparison below is not just zero against zero.
  ASSERT_GT(Dimensions.seismicCases, 0);
  EXPECT_TRUE(w->ChkElastica->isChecked());
  EXPECT_EQ(Shown("n. modi vibr."), QString::number(Dimensions.seismicCases));
}

TEST_F(ModelWindow, UntickingTheAnalysisKeepsTheStiffnessAndDropsTheResults) {
  TestAnalysisLayer analysis;
  int16_t stage = 7;
  // Gives the window the address of the local variable, so the test can see the stage it writes
  // back.
  analysis.frameAnalysisStage = [&stage]() -> int16_t* { return &stage; };
  ProjectStateFlags.flag[FlagModel] = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  TfrmModello* w = Show();
  RecordingWindow forces(WindowName::grStrv);
  w->ChkElastica->click();
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  // Unlike unticking the model, unticking the analysis leaves the model and the beam design in
  // place.
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  // The stage drops from 7 to 3 and not to 0, which is how the stiffness is kept while the results
  // are dropped.
  EXPECT_EQ(stage, 3);
  EXPECT_EQ(forces.closes, 1);
  EXPECT_FALSE(w->ChkElastica->isChecked());
  EXPECT_TRUE(w->ChkModello->isChecked());
}

}  // namespace
