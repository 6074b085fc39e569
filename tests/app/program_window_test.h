// The program as a user has it, for the window tests that go through its
// menus: the main window shown with every window of the program registered,
// the file dialogs answered with the paths the test queues, a folder of the
// test's own; pelsar-batch to make the projects they open. Everything is put
// back at the end.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/model/modello.h"
#include "app/main_form.h"
#include "app/view_layer.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/ui.h"
#include "tests/app/widget_input.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"

class ProgramWindowTest : public ::testing::Test {
 protected:
  // The main window, shown; the boxes answered `answer`, the test folder
  // named after `folder`.
  void StartProgram(const char* folder, int answer) {
    StartMainFormWithViews(form_, views_, 1280, 960);
    ASSERT_TRUE(WaitExposed(form_));
    ui_.defaultAnswer = answer;
    dir_ = FreshTestFolder(folder);
    savedDialog_ = FileDialogRunner();
    FileDialogRunner() = AnswerFileDialogs(answers_);
  }
  void TearDown() override {
    StopMainFormWithViews(form_, [] {
      DeleteFrameAnalysis();
      DeleteStructuralModel();
    });
    FileDialogRunner() = savedDialog_;
    CurrentFileName.clear();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The palazzina of tests/fixtures copied into the test folder.
  void CopyPalazzina() {
    std::filesystem::copy_file(
        std::filesystem::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel", dir_ / "palazzina.pel");
  }
  // pelsar-batch ARGS in the test folder; the design exits 3 when it names
  // under-sized members, and saves its file all the same.
  void Batch(const std::string& args) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" + BatchExe() + "' " + args + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && (WEXITSTATUS(rc) == 0 || WEXITSTATUS(rc) == 3)) << args;
  }
  // A command of the menus or the tool-bar, as a click on its entry (the
  // enabling brought up to date first, as opening the menu does); the next
  // file dialog answers `file`.
  void Run(const char* action, const std::filesystem::path& file = {}) {
    if (!file.empty()) answers_.push_back(file);
    form_->UpdateMenuItems();
    QAction* a = form_->Action(action);
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }
  // File > Apri of `name` of the test folder, until it is the project open.
  void Open(const std::string& name) {
    const std::filesystem::path file = dir_ / name;
    Run("ActionFileApri", file);
    ASSERT_TRUE(WaitUntil([&file] { return CurrentFileName == file.string(); }));
  }
  // The project saved as `name` in the test folder, as "Salva come" does.
  std::vector<uint8_t> SavedAs(const char* name) {
    Run("ActionFileSalvaCome", dir_ / name);
    return ReadFileBytes(dir_ / name);
  }

  PelsarViewLayer views_;
  RecordingUserInterface ui_;
  TMainForm* form_ = nullptr;
  std::filesystem::path dir_;
  std::deque<std::filesystem::path> answers_;
  FileDialogFunction savedDialog_;
};
