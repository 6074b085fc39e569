// Closing windows over a project that holds every result (the palazzina of
// tests/fixtures designed and pushed by pelsar-batch, then shaken down from
// the shakedown panel, which keeps the pushover): a window
// closed with nothing changed leaves the results and the saved mark as they
// were, and the file saved after is the file opened, byte for byte; a bar
// grid that changed a bar reports it and re-checks the member; "File > Apri"
// or "Nuovo" with the windows open finishes closing them before the next
// building is made, which then opens unchanged; a value still being typed
// into a grid is asked about before the project is replaced; and the
// reinforcement views, which lay the bars out and draw them as they open,
// leave the stored bars as the design left them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/model/modello.h"
#include "app/grids/reinforcement_grids.h"
#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/shakedown_panel.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "design/footings/footing.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/strings.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "tests/app/widget_input.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/column_view.h"
#include "views/footing_view.h"
#include "views/stack_view.h"

namespace fs = std::filesystem;

namespace {

// The six grids of "Dati > Armature" and the commands that open them.
const char* const kBarGrids[] = {WindowName::grAlt, WindowName::grAtt, WindowName::grAlp,
                                 WindowName::grAtp, WindowName::grApl, WindowName::grAplt};
const char* const kBarGridCommands[] = {"DatiArmTrv", "DatiArmPil", "DatiArmPln", "DatiArmPlt"};

bool AnyBarGridOpen() { return grAlt || grAtt || grAlp || grAtp || grApl || grAplt; }

// The flags of the results a project holds, as pelsar-batch info prints them.
std::string ResultFlags() {
  std::string flags;
  for (uint8_t f : ProjectStateFlags.flag) flags += f ? '1' : '0';
  return flags;
}

class ClosingWindows : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("closing-windows", AnswerNo));
    // Designed, pushed, then shaken down: every result the file keeps. A
    // pushover analyses the file anew, which leaves no shakedown; the
    // shakedown panel keeps the pushover.
    CopyPalazzina();
    Batch("design palazzina.pel designed.pel");
    Batch("pushover designed.pel pushed.pel");
    ASSERT_NO_FATAL_FAILURE(ShakeDownFromThePanel(dir_ / "pushed.pel", "shaken.pel"));
    project_ = dir_ / "shaken.pel";
    ASSERT_TRUE(fs::exists(project_));
  }
  // `pushed` opened, both slots run from the shakedown panel, saved as
  // `name` in the test folder.
  void ShakeDownFromThePanel(const fs::path& pushed, const char* name) {
    Run("ActionFileApri", pushed);
    ASSERT_EQ(CurrentFileName, pushed.string());
    Run("AnalisiShakedown");
    ASSERT_TRUE(WaitUntil([] { return tbShk != nullptr && tbShk->isVisible(); }));
    ASSERT_TRUE(tbShk->cbUL->isChecked() && tbShk->cbSV->isChecked());
    tbShk->Button1->click();
    ASSERT_NE(ProjectStateFlags.flag[FlagShakedownUL], 0);
    ASSERT_NE(ProjectStateFlags.flag[FlagShakedownSV], 0);
    ASSERT_NE(ProjectStateFlags.flag[FlagPushover], 0);
    CloseWindow(WindowName::tbShk);
    ASSERT_TRUE(WaitUntil([] { return tbShk == nullptr; }));
    SavedAs(name);
    ASSERT_EQ(Building->saved, 1);
  }
  void OpenProject() {
    Run("ActionFileApri", project_);
    ASSERT_EQ(CurrentFileName, project_.string());
    ASSERT_EQ(Building->saved, 1);
    // The results a reinforcement change drops: the pushover with its curves
    // and both shakedowns.
    ASSERT_NE(ProjectStateFlags.flag[FlagPushover], 0);
    ASSERT_NE(ProjectStateFlags.flag[FlagPushoverCurves], 0);
    ASSERT_NE(ProjectStateFlags.flag[FlagShakedownUL], 0);
    ASSERT_NE(ProjectStateFlags.flag[FlagShakedownSV], 0);
  }
  void OpenEveryBarGrid() {
    form_->UpdateMenuItems();
    for (const char* command : kBarGridCommands) Run(command);
    ASSERT_TRUE(WaitUntil([] { return grAlt && grAtt && grAlp && grAtp && grApl && grAplt; }))
        << "grAlt " << (grAlt != nullptr) << " grAtt " << (grAtt != nullptr) << " grAlp " << (grAlp != nullptr)
        << " grAtp " << (grAtp != nullptr) << " grApl " << (grApl != nullptr) << " grAplt " << (grAplt != nullptr);
  }
  // The questions about saving: "Vuoi salvare i dati esistenti" of the file
  // commands, "I dati sono stati modificati. Vuoi salvarli" of the exit.
  int SaveQuestions() const {
    int n = 0;
    for (const auto& box : ui_.messageBoxes)
      if (box.text == LoadResString(9042) || box.text == LoadResString(9039)) ++n;
    return n;
  }
  bool SaveEnabled() {
    form_->UpdateMenuItems();
    return form_->Action("ActionFileSalva")->isEnabled();
  }

  fs::path project_;
};

// Each bar grid opened and closed untouched, by its own close button or by
// "Window > Elimina tutte": the results stay, the project reads as saved, and
// it saves as the file it was read from.
TEST_F(ClosingWindows, BarGridsClosedUntouchedKeepTheResultsAndTheSavedMark) {
  const std::vector<uint8_t> file = ReadFileBytes(project_);
  // One command at a time, its grids closed by their own close.
  for (const char* command : kBarGridCommands) {
    OpenProject();
    const std::string flags = ResultFlags();
    form_->UpdateMenuItems();
    Run(command);
    ASSERT_TRUE(WaitUntil(AnyBarGridOpen)) << command;
    for (const char* grid : kBarGrids) CloseWindow(grid);
    ASSERT_TRUE(WaitUntil([] { return !AnyBarGridOpen(); })) << command;
    Settle();
    EXPECT_EQ(Building->saved, 1) << command;
    EXPECT_EQ(ResultFlags(), flags) << command;
  }
  // All six together, then "Elimina tutte".
  OpenProject();
  const std::string flags = ResultFlags();
  OpenEveryBarGrid();
  Run("WindowElimina");
  ASSERT_TRUE(WaitUntil([] { return !AnyBarGridOpen(); }));
  Settle();
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(ResultFlags(), flags);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_TRUE(SavedAs("closed.pel") == file) << "the project saved after closing the grids is not the file opened";
}

// "File > Apri" and "File > Nuovo" with the six grids open, untouched or
// after a footing bar was changed (the project's own change: the command asks
// about saving, answered No): the old windows are gone when the command
// returns, and nothing of them reaches the building it made, which reads as
// saved and saves as the file it was read from.
TEST_F(ClosingWindows, OpeningOrStartingAProjectOverOpenGridsLeavesTheNewOneUnchanged) {
  const std::vector<uint8_t> file = ReadFileBytes(project_);
  struct Case {
    const char* command;
    bool opens;    // reads the project again, else starts a new one
    bool changed;  // a bar changed in the footing grid first
  };
  const Case cases[] = {{"ActionFileApri", true, false},
                        {"ActionFileNuovo", false, false},
                        {"ActionFileApri", true, true},
                        {"ActionFileNuovo", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + (c.changed ? " after a change" : " untouched"));
    OpenProject();
    const std::string flags = ResultFlags();
    OpenEveryBarGrid();
    if (c.changed) {
      Type(*grApl, 1, 0, std::to_string(grApl->Cell(1, 0).value.ToInt() + 1));
      ASSERT_EQ(Building->saved, 0);
    }
    const int questions = SaveQuestions();
    Run(c.command, c.opens ? project_ : fs::path());
    EXPECT_EQ(SaveQuestions(), questions + (c.changed ? 1 : 0));
    EXPECT_FALSE(AnyBarGridOpen()) << "the grids outlive the command";
    EXPECT_TRUE(form_->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(Building->saved, 1);
    Settle();
    EXPECT_EQ(Building->saved, 1);
    EXPECT_FALSE(SaveEnabled());
    if (c.opens) {
      EXPECT_EQ(ResultFlags(), flags);
      EXPECT_TRUE(SavedAs("reopened.pel") == file) << "the project opened over the grids saves changed";
    }
    // The next command finds nothing to ask.
    Run("ActionFileNuovo");
    EXPECT_EQ(SaveQuestions(), questions + (c.changed ? 1 : 0));
  }
}

// A bar grid that changed a bar reports the change when it makes it (a
// footing bar group inserted too: the project can be saved at once), and
// closing it re-checks the member it shows and reports the change again.
TEST_F(ClosingWindows, ABarGridThatChangedABarReportsItAndRechecksOnClose) {
  struct Case {
    const char* command;
    const char* grid;
    std::function<void(TnsGridWindow*)> edit;
  };
  const Case cases[] = {
      {"DatiArmTrv", WindowName::grAlt,
       [](TnsGridWindow* w) {
         TnsGrid& g = *w->Grid();
         Type(g, 1, 0, std::to_string(g.Cell(1, 0).value.ToInt() + 1));
       }},
      {"DatiArmPln", WindowName::grApl,
       [this](TnsGridWindow* w) {
         const int rows = w->Grid()->RowCount();
         ShowChildWindow(w);
         Run("ActionInsertItem");
         EXPECT_TRUE(WaitUntil([w, rows] { return w->Grid()->RowCount() == rows + 1; }));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    OpenProject();
    form_->UpdateMenuItems();
    Run(c.command);
    ASSERT_TRUE(WaitUntil([&c] { return OpenWindowWidget(c.grid) != nullptr; }));
    auto* w = qobject_cast<TnsGridWindow*>(OpenWindowWidget(c.grid));
    ASSERT_NE(w, nullptr);
    c.edit(w);
    EXPECT_EQ(Building->saved, 0);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
    // Closing reports it again and re-checks the member shown.
    Building->saved = 1;
    ProjectStateFlags.flag[FlagPushover] = 1;
    const int footing = GeoPln ? GeoPln->columnLine : -1;
    if (c.grid == std::string(WindowName::grApl)) {
      ASSERT_GE(footing, 0);
      FootingCheckResults.at(static_cast<size_t>(footing)).reinforcementPct = -1;
    }
    Run("WindowElimina");
    EXPECT_EQ(OpenWindowWidget(c.grid), nullptr);
    EXPECT_EQ(Building->saved, 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
    if (c.grid == std::string(WindowName::grApl)) {
      EXPECT_GE(FootingCheckResults.at(static_cast<size_t>(footing)).reinforcementPct, 0) << "not re-checked";
    }
    Run("ActionFileNuovo");  // answers No to saving
  }
}

// A bar count typed into a cell and not yet entered is a change of the
// project like an entered one: "File > Apri", "Nuovo" and "Exit" ask about
// saving it before they close the grid, and answered Yes they save it.
TEST_F(ClosingWindows, AValueBeingTypedIsAskedAboutBeforeTheProjectIsReplaced) {
  // "Exit" last: it closes the main window.
  for (const char* command : {"ActionFileApri", "ActionFileNuovo", "ActionFileEsci"}) {
    SCOPED_TRACE(command);
    const fs::path typed = dir_ / "typed.pel";
    fs::copy_file(project_, typed, fs::copy_options::overwrite_existing);
    Run("ActionFileApri", typed);
    ASSERT_EQ(Building->saved, 1);
    form_->UpdateMenuItems();
    Run("DatiArmPln");
    ASSERT_TRUE(WaitUntil([] { return grApl != nullptr; }));
    auto* w = qobject_cast<TnsGridWindow*>(OpenWindowWidget(WindowName::grApl));
    ASSERT_NE(w, nullptr);
    const int count = grApl->Cell(1, 0).value.ToInt();
    Click(w, 1, 0);
    Key(w, Qt::Key_Return, QStringLiteral("\r"));
    Keys(w, QString::number(count + 1));
    ASSERT_TRUE(grApl->EditorOpen());
    const int questions = SaveQuestions();
    ui_.QueueAnswer(AnswerYes);
    Run(command, std::string(command) == "ActionFileApri" ? project_ : fs::path());
    EXPECT_EQ(SaveQuestions(), questions + 1);
    EXPECT_FALSE(AnyBarGridOpen());
    // The file saved holds the count typed.
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, typed.string()));
    EXPECT_EQ(FootingBars(FootingReinfTable[0])[0].count, count + 1);
    if (form_->isVisible()) Run("ActionFileNuovo");
  }
}

// The column, column stack and footing reinforcement views ("Edit >
// Armature > Pilastri, Pilastrate, Plinti") lay the stack's bars out, draw
// them and re-check the member when they open. Over the palazzina as the
// design left it, opened one at a time and together, drawn and closed, they
// leave the stored bars and checks as they were: the project saves as it
// saved before any of them opened.
TEST_F(ClosingWindows, ReinforcementViewsOpenedAndDrawnLeaveTheStoredBars) {
  const fs::path designed = dir_ / "designed.pel";
  const struct {
    const char* command;
    const char* name;
    std::function<TfrmVista*()> view;
  } views[] = {{"EditArmPil", WindowName::frmVistaPil, [] { return static_cast<TfrmVista*>(frmVistaPil); }},
               {"EditArmPls", WindowName::frmVistaPls, [] { return static_cast<TfrmVista*>(frmVistaPls); }},
               {"EditArmPln", WindowName::frmVistaPln, [] { return static_cast<TfrmVista*>(frmVistaPln); }}};
  // The project read, and saved as it was read.
  auto openDesigned = [this, &designed] {
    Run("ActionFileApri", designed);
    ASSERT_EQ(CurrentFileName, designed.string());
    ASSERT_EQ(Building->saved, 1);
    ASSERT_NE(ProjectStateFlags.flag[FlagColumnsDesigned], 0);
    ASSERT_NE(ProjectStateFlags.flag[FlagFootingsDesigned], 0);
  };
  // Opened from its menu entry and drawn: shown, its posted commands run, painted.
  auto openAndDraw = [this](const char* command, const std::function<TfrmVista*()>& view) {
    form_->UpdateMenuItems();
    Run(command);
    ASSERT_TRUE(WaitUntil([&view] { return view() != nullptr && view()->isVisible(); })) << command;
    ASSERT_TRUE(WaitUntil([&view] {
      view()->Surface()->repaint();
      return GetFormCommand(view()->Tag()) == 0;
    })) << command;
    ASSERT_TRUE(Settle());
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.command);
    ASSERT_NO_FATAL_FAILURE(openDesigned());
    const std::vector<uint8_t> file = SavedAs("before.pel");
    ASSERT_NO_FATAL_FAILURE(openAndDraw(v.command, v.view));
    EXPECT_EQ(Building->saved, 1);
    EXPECT_TRUE(SavedAs("open.pel") == file) << "the project saved with the view open is not the project opened";
    CloseWindow(v.name);
    ASSERT_TRUE(WaitUntil([&v] { return v.view() == nullptr; }));
    EXPECT_TRUE(SavedAs("closed.pel") == file) << "the project saved after the view closed is not the project opened";
  }
  ASSERT_NO_FATAL_FAILURE(openDesigned());
  const std::vector<uint8_t> file = SavedAs("before.pel");
  for (const auto& v : views) ASSERT_NO_FATAL_FAILURE(openAndDraw(v.command, v.view));
  Run("WindowElimina");
  Settle();
  EXPECT_EQ(Building->saved, 1);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_TRUE(SavedAs("all.pel") == file) << "the project saved after the three views is not the project opened";
}

// Every window the program has, opened over the project and closed without
// a change: none of them changes the results or the saved mark on opening or
// on closing, and the project saved with all of them open, and again after
// "Elimina tutte" closed them, is the file opened.
// Among them the 3D view, which needs OpenGL: the suite runs on the X server.
class ClosingEveryWindow : public ClosingWindows {};

TEST_F(ClosingEveryWindow, ClosedUntouchedItLeavesTheProjectAsItWas) {
  OpenProject();
  const std::string flags = ResultFlags();
  const std::vector<std::string> names = WindowClassNames();
  ASSERT_GT(names.size(), 40u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ShowOrCreate(name);
    Settle();
    EXPECT_EQ(Building->saved, 1) << "on opening";
    EXPECT_EQ(ResultFlags(), flags) << "on opening";
    CloseWindow(name);
    Settle();
    EXPECT_FALSE(IsWindowOpen(name));
    EXPECT_EQ(Building->saved, 1) << "on closing";
    EXPECT_EQ(ResultFlags(), flags) << "on closing";
    if (Building->saved != 1) OpenProject();
  }
  // All of them open together, then "Elimina tutte" and the tool windows
  // closed one by one: the file saved either way is the file opened, byte
  // for byte (the views that check their members as they draw find the
  // checks the file holds).
  const std::vector<uint8_t> opened = ReadFileBytes(project_);
  for (const std::string& name : names) ShowOrCreate(name);
  Settle();
  const std::vector<uint8_t> open = SavedAs("open.pel");
  EXPECT_TRUE(open == opened) << "the windows open changed the project";
  Run("WindowElimina");
  for (const std::string& name : names) CloseWindow(name);
  Settle();
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(ResultFlags(), flags);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_TRUE(SavedAs("closed.pel") == opened) << "closing the windows changed the project";
}

// Every window the program has, opened together over the project, then
// "File > Nuovo": no window of the program is left shown beside the main
// window, in the work area or outside it.
TEST_F(ClosingEveryWindow, NoneOutlivesTheProjectItShows) {
  OpenProject();
  for (const std::string& name : WindowClassNames()) ShowOrCreate(name);
  Settle();
  auto shown = [this] {
    std::vector<std::string> titles;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == form_ || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
      titles.push_back(w->windowTitle().toStdString());
    }
    return titles;
  };
  ASSERT_FALSE(shown().empty()) << "no window opened outside the work area";
  Run("ActionFileNuovo");
  EXPECT_TRUE(form_->MdiArea()->subWindowList().isEmpty());
  EXPECT_TRUE(WaitUntil([&shown] { return shown().empty(); })) << ::testing::PrintToString(shown());
  EXPECT_EQ(Building->saved, 1);
}

}  // namespace
