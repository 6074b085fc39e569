// The windows of a project go with it. Over the palazzina of tests/fixtures
// designed and pushed by pelsar-batch, each window that shows the project
// (outside the work area: the report preview "Relazione Tecnica", the
// quantities preview, the page set-up and drawing option windows; the sheet
// and single-drawing previews, children of a window of the area; the plan
// editor's current-object window; in the area, the model window) is opened
// as a user opens it; then "File > Apri" another project, or "Nuovo": the
// window is freed by the time the command returns (the command frees it
// before it reads the next building), nothing of the first project is
// shown, and the project saved afterwards is the second one, byte for byte.
// "Window > Elimina tutte" closes them as well, and "Exit" with them all
// open leaves no window of the program behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/model/modello.h"
#include "app/main_form.h"
#include "app/report/report_composition_window.h"
#include "app/report/report_page_window.h"
#include "app/report/report_preview_window.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/app/program_window_test.h"
#include "tests/app/widget_input.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/current_object_windows.h"
#include "views/drawing_options_window.h"
#include "views/page_options_window.h"
#include "views/plan_view.h"
#include "views/sheet_windows.h"

namespace fs = std::filesystem;

namespace {

class ProjectWindows : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("project-windows", AnswerNo));
    CopyPalazzina();
    // The first project holds a pushover (its report prints a summary);
    // the second is the same building designed only (no summary).
    Batch("design palazzina.pel designed.pel");
    Batch("pushover designed.pel pushed.pel");
    first_ = dir_ / "pushed.pel";
    second_ = dir_ / "designed.pel";
    // The plan editor's current-object windows, made with the program's
    // first building and kept until it ends (a main window of an earlier
    // test took them with it).
    views_.CreateCurrentObjectWindows();
    // What the second project and a new one save as when no window was open.
    Run("ActionFileApri", second_);
    ASSERT_EQ(CurrentFileName, second_.string());
    secondSaved_ = SavedAs("second.pel");
    Run("ActionFileNuovo");
    newSaved_ = SavedAs("new.pel");
  }
  void OpenFirst() {
    Run("ActionFileApri", first_);
    ASSERT_EQ(CurrentFileName, first_.string());
    ASSERT_NE(ProjectStateFlags.flag[FlagPushover], 0);
  }
  // The visible windows of the program but the main window (menus and tips
  // aside), by their titles.
  std::vector<std::string> ShownBesideTheMainWindow() const {
    std::vector<std::string> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == form_ || !w->isVisible()) continue;
      const Qt::WindowType type = w->windowType();
      if (type == Qt::Popup || type == Qt::ToolTip) continue;
      shown.push_back(w->windowTitle().toStdString() + " (" + w->metaObject()->className() + ")");
    }
    return shown;
  }

  fs::path first_, second_;
  std::vector<uint8_t> secondSaved_, newSaved_;
};

// A window of the project, opened as the user opens it: the widget it shows.
struct ProjectWindow {
  const char* what;
  // An application-modal window: the user reaches no menu while it is open.
  bool modal;
  std::function<QWidget*()> open;
};

class ProjectWindowsTable : public ProjectWindows {
 protected:
  TfrmVistaPia* OpenPlanView() {
    Run("EditPianta");
    WaitUntil([] { return frmVistaPia && frmVistaPia->isVisible(); });
    return frmVistaPia;
  }
  // The windows, each opened from its menu entry or button.
  std::vector<ProjectWindow> WindowList() {
    auto command = [this](const char* action) { Run(action); };
    auto preview = [command](const char* box) {
      return [command, box]() -> QWidget* {
        command("StampaTabulati");
        if (!WaitUntil([] { return frmTab && frmTab->isVisible(); })) return nullptr;
        frmTab->Box(box)->click();
        frmTab->btnPreview->click();
        WaitUntil([] { return frmTprw && frmTprw->isVisible(); });
        return frmTprw;
      };
    };
    return {
        {"the report preview (Stampa > Tabulati > Anteprima)", false, preview("BoxAnaPsh")},
        {"the quantities preview (Progetto > Consuntivo)", false,
         [command]() -> QWidget* {
           command("ProgettoConsuntivo");
           WaitUntil([] { return frmTprw && frmTprw->isVisible(); });
           return frmTprw;
         }},
        {"the report page set-up (Stampa > Opzioni > Foglio tabulato)", false,
         [command]() -> QWidget* {
           command("OpzioniFoglioTab");
           WaitUntil([] { return frmPagTab && frmPagTab->isVisible(); });
           return frmPagTab;
         }},
        {"the sheet page set-up (Stampa > Opzioni > Foglio disegno)", false,
         [command]() -> QWidget* {
           command("OpzioniFoglioDis");
           WaitUntil([] { return frmPagDis && frmPagDis->isVisible(); });
           return frmPagDis;
         }},
        {"the drawing options (Stampa > Opzioni > Disegno Piante)", false,
         [command]() -> QWidget* {
           command("OpzioniDisPiante");
           WaitUntil([] { return frmDopz && frmDopz->isVisible(); });
           return frmDopz;
         }},
        {"the sheet preview (Stampa > Disegni > Anteprima)", true,
         [command]() -> QWidget* {
           command("StampaDisegni");
           if (!WaitUntil([] { return frmDis && frmDis->isVisible(); })) return nullptr;
           frmDis->btnSelezione->click();
           frmDis->checks[ComposePlans]->setChecked(true);
           frmDis->btnPreview->click();
           WaitUntil([] { return frmDprw && frmDprw->isVisible(); });
           return frmDprw;
         }},
        {"the plan's drawing preview (Edit > Piante, Stampa)", true,
         [this]() -> QWidget* {
           TfrmVistaPia* plan = OpenPlanView();
           if (!plan) return nullptr;
           plan->BtnPrinterClick();
           WaitUntil([] { return frmDSprw && frmDSprw->isVisible(); });
           return frmDSprw;
         }},
        {"the column-line template (Edit > Piante, Montanti, Inserisci)", false,
         [this]() -> QWidget* {
           TfrmVistaPia* plan = OpenPlanView();
           if (!plan) return nullptr;
           plan->BtnMonClick();
           plan->BtnInsClick();
           WaitUntil([] { return frmCurMon && frmCurMon->isVisible(); });
           return frmCurMon;
         }},
        {"the model window (Modello > Genera Modello)", false,
         [command]() -> QWidget* {
           command("ModelloGenera");
           WaitUntil([] { return OpenWindowWidget(WindowName::frmModello) != nullptr; });
           return OpenWindowWidget(WindowName::frmModello);
         }},
    };
  }
};

// Each window, then "File > Apri" of the second project or "File > Nuovo".
TEST_F(ProjectWindowsTable, EachWindowGoesWithItsProject) {
  const struct {
    const char* command;
    bool opens;  // the second project, else a new one
  } commands[] = {{"ActionFileApri", true}, {"ActionFileNuovo", false}};
  for (const ProjectWindow& window : WindowList()) {
    for (const auto& c : commands) {
      SCOPED_TRACE(std::string(window.what) + ", then " + c.command);
      ASSERT_NO_FATAL_FAILURE(OpenFirst());
      const QPointer<QWidget> shown = window.open();
      ASSERT_FALSE(shown.isNull()) << "not opened";
      ASSERT_TRUE(shown->isVisible());
      // The template window is a child the program keeps hidden for the
      // next plan view; every other one is freed with its project.
      const bool kept = shown == static_cast<QWidget*>(frmCurMon);
      Run(c.command, c.opens ? second_ : fs::path());
      ASSERT_EQ(CurrentFileName, c.opens ? second_.string() : std::string());
      if (!kept) {
        EXPECT_TRUE(shown.isNull()) << "not freed when the command returned";
      }
      EXPECT_TRUE(WaitUntil([&] { return shown.isNull() || !shown->isVisible(); })) << "still shown";
      EXPECT_TRUE(WaitUntil([this] { return ShownBesideTheMainWindow().empty(); }))
          << "shown: " << ::testing::PrintToString(ShownBesideTheMainWindow());
      EXPECT_TRUE(form_->MdiArea()->subWindowList().isEmpty());
      EXPECT_EQ(frmTprw, nullptr);
      EXPECT_EQ(Building->saved, 1);
      EXPECT_TRUE(SavedAs("after.pel") == (c.opens ? secondSaved_ : newSaved_))
          << "the project saved is not the one " << (c.opens ? "opened" : "started");
    }
  }
}

// "Window > Elimina tutte" closes them too; the project stays as it was.
TEST_F(ProjectWindowsTable, CloseAllClosesTheWindowsOutsideTheWorkArea) {
  ASSERT_NO_FATAL_FAILURE(OpenFirst());
  const std::vector<uint8_t> first = SavedAs("first.pel");
  std::vector<QPointer<QWidget>> shown;
  // The modal previews block the menus: those are left out.
  for (const ProjectWindow& window : WindowList()) {
    if (window.modal) continue;
    shown.emplace_back(window.open());
    ASSERT_FALSE(shown.back().isNull()) << window.what;
  }
  Run("WindowElimina");
  for (const QPointer<QWidget>& w : shown) {
    if (w != static_cast<QWidget*>(frmCurMon)) {
      EXPECT_TRUE(w.isNull()) << "not freed";
    }
  }
  EXPECT_TRUE(WaitUntil([this] { return ShownBesideTheMainWindow().empty(); }))
      << "shown: " << ::testing::PrintToString(ShownBesideTheMainWindow());
  EXPECT_EQ(Building->saved, 1);
  EXPECT_TRUE(SavedAs("closed.pel") == first);
}

// "File > Exit" with every window open that does not block the others: the
// main window closes, and so does every window of the program, so that the
// program ends (a window left shown would keep it running over a building
// that no longer exists).
TEST_F(ProjectWindowsTable, ExitLeavesNoWindowBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenFirst());
  std::vector<QPointer<QWidget>> shown;
  for (const ProjectWindow& window : WindowList()) {
    if (window.modal) continue;
    shown.emplace_back(window.open());
    ASSERT_FALSE(shown.back().isNull()) << window.what;
  }
  Run("ActionFileEsci");
  EXPECT_FALSE(form_->isVisible());
  for (const QPointer<QWidget>& w : shown) {
    if (w != static_cast<QWidget*>(frmCurMon)) {
      EXPECT_TRUE(w.isNull()) << "not freed";
    }
  }
  EXPECT_TRUE(WaitUntil([this] { return ShownBesideTheMainWindow().empty(); }))
      << "the program would go on showing: " << ::testing::PrintToString(ShownBesideTheMainWindow());
}

}  // namespace
