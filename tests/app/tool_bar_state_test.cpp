// The tool-bar follows the project state as the menus do: an edit that
// leaves the project unsaved enables the tool-bar's "Salva" button by
// itself, whatever way the edit came (a key in a grid, the tool-bar's own
// "Inserisci" button, whose command the grid runs later, at its paint), with
// no menu opened in between. Over the palazzina of tests/fixtures designed
// by pelsar-batch.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "analysis/model/modello.h"
#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/window_names.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"
#include "tests/app/widget_input.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"

namespace fs = std::filesystem;

namespace {

class ToolBarState : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("tool-bar-state", AnswerNo));
    CopyPalazzina();
    Batch("design palazzina.pel designed.pel");
  }

 public:
  // The tool-bar's button of a command.
  QWidget* ToolButton(const char* action) const {
    return form_->ToolBar2()->widgetForAction(form_->Action(action));
  }
};

// Each edit over the project as opened: "Salva" on the tool-bar is grey
// before it, and enabled by itself after it.
TEST_F(ToolBarState, AnEditThatLeavesTheProjectUnsavedEnablesTheToolBarSave) {
  struct Edit {
    const char* what;
    const char* command;  // the menu entry that opens the grid
    const char* grid;
    std::function<void(ToolBarState&, TnsGridWindow*)> make;
  };
  // A row inserted at the first row of the grid, by Ctrl+Ins in the grid or
  // by the tool-bar's "Inserisci" clicked.
  auto byKeyboard = [](ToolBarState&, TnsGridWindow* w) {
    const int rows = w->Grid()->RowCount();
    Click(w, 1, 0);
    Key(w, Qt::Key_Insert, QString(), Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([w, rows] { return w->Grid()->RowCount() == rows + 1; }));
  };
  auto byToolBar = [](ToolBarState& t, TnsGridWindow* w) {
    const int rows = w->Grid()->RowCount();
    Click(w, 1, 0);
    QWidget* insert = t.ToolButton("ActionInsertItem");
    ASSERT_NE(insert, nullptr);
    ASSERT_TRUE(WaitUntil([insert] { return insert->isEnabled(); }));
    ClickCentre(insert);
    EXPECT_TRUE(WaitUntil([w, rows] { return w->Grid()->RowCount() == rows + 1; }));
  };
  const Edit edits[] = {
      {"a footing bar group, Ctrl+Ins in Plinti", "DatiArmPln", WindowName::grApl, byKeyboard},
      {"a footing bar group, the tool-bar's Inserisci over Plinti", "DatiArmPln", WindowName::grApl, byToolBar},
      {"a beam bar run, the tool-bar's Inserisci over Travi", "DatiArmTrv", WindowName::grAlt, byToolBar},
      {"a level's height typed into Livelli", "ActionLivelli", WindowName::grLiv,
       [](ToolBarState&, TnsGridWindow* w) {
         const QString height = Shown(w, 2, 1);
         EnterInto(w, 2, 1, QString::number(height.toDouble() + 10));
         EXPECT_NE(Shown(w, 2, 1), height);
       }},
  };
  const fs::path designed = dir_ / "designed.pel";
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    Run("ActionFileApri", designed);
    ASSERT_EQ(CurrentFileName, designed.string());
    QWidget* save = ToolButton("ActionFileSalva");
    ASSERT_NE(save, nullptr);
    Run(e.command);
    ASSERT_TRUE(WaitUntil([&e] { return OpenWindowWidget(e.grid) != nullptr; }));
    auto* w = qobject_cast<TnsGridWindow*>(OpenWindowWidget(e.grid));
    ASSERT_NE(w, nullptr);
    ShowChildWindow(w);
    ASSERT_EQ(Building->saved, 1);
    ASSERT_FALSE(save->isEnabled()) << "a project as opened has nothing to save";
    e.make(*this, w);
    ASSERT_EQ(Building->saved, 0) << "the edit did not reach the project";
    EXPECT_TRUE(WaitUntil([save] { return save->isEnabled(); })) << "the tool-bar's Salva stays grey";
    EXPECT_TRUE(form_->Action("ActionFileSalva")->isEnabled());
    Run("ActionFileNuovo");  // answers No to saving
  }
}

}  // namespace
