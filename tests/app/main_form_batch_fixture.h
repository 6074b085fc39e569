// The main window with the model window (MainFormWithModelWindow) and a
// folder of the test's own where pelsar-batch makes the projects the test
// opens; the frame and the model freed at the end.
#pragma once

#include <filesystem>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "tests/app/main_form_fixture.h"
#include "tests/support/batch_folder.h"
#include "tests/support/test_folder.h"

class MainFormWithBatchFolder : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    MainFormWithModelWindow::SetUp();
    dir_ = FreshTestFolder(std::string("pelsar-app-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
  }
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    MainFormWithModelWindow::TearDown();
    std::filesystem::remove_all(dir_);
  }
  int Batch(const std::string& args, std::string& out) { return RunBatchIn(dir_, args, out); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};
