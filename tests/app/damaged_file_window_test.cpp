// "Apri" on a damaged analysed project: the building opens without its model
// part, message 9037 says why, and the program goes on working.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "app/main_form.h"
#include "model/building.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/strings.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/app/main_form_fixture.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class DamagedFileWindow : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    MainFormWithModelWindow::SetUp();
    dir_ = FreshTestFolder("pelsar-damaged-open");
    saved_ = FileDialogRunner();
  }
  void TearDown() override {
    FileDialogRunner() = saved_;
    fs::remove_all(dir_);
    MainFormWithModelWindow::TearDown();
  }
  fs::path dir_;
  FileDialogFunction saved_;
};

// A column of the analysed model spans -2 storeys (its frame would be
// defined with a node below the foundation).
TEST_F(DamagedFileWindow, ANegativeMemberStoreyCountOpensTheBuildingWithoutItsModel) {
  const fs::path file = dir_ / "damaged.pel";
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / "regressions" / "negative-member-storeys.pel", file);
  FileDialogRunner() = [&file](QWidget*, const FileDialogRequest&) {
    FileDialogResult r;
    r.accepted = true;
    r.path = QString::fromStdString(file.string());
    r.filterIndex = 1;
    return r;
  };
  form->ActionFileApriExecute();
  ASSERT_TRUE(WaitUntil([&] { return !ui.messageBoxes.empty(); }));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9037) + "\n" + LoadResString(29979));
  EXPECT_EQ(Dimensions.nc, 4);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  // Still usable: the model is generated again from the building.
  EXPECT_TRUE(Analysis().CheckData());
}

// The same project cut short inside its model part, as a copy interrupted
// on its way: the message says what went (model, results, designed bars) and
// what stayed (the building's data), and the data are there.
TEST_F(DamagedFileWindow, ATruncatedProjectSaysWhatWasLostAndWhatWasKept) {
  const fs::path file = dir_ / "truncated.pel";
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / "regressions" / "negative-member-storeys.pel", file);
  fs::resize_file(file, fs::file_size(file) - 64);
  FileDialogRunner() = [&file](QWidget*, const FileDialogRequest&) {
    FileDialogResult r;
    r.accepted = true;
    r.path = QString::fromStdString(file.string());
    r.filterIndex = 1;
    return r;
  };
  form->ActionFileApriExecute();
  ASSERT_TRUE(WaitUntil([&] { return !ui.messageBoxes.empty(); }));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  const std::string& said = ui.messageBoxes[0].text;
  EXPECT_EQ(said.find(LoadResString(9037)), 0u) << said;
  for (const char* word : {"modello", "risultati", "armature", "scartat", "dati della struttura sono stati letti"})
    EXPECT_NE(said.find(word), std::string::npos) << word << " in: " << said;
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9033));
  // The file is the open project, its building data read.
  EXPECT_FALSE(CurrentFileName.empty());
  EXPECT_EQ(Dimensions.nc, 4);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  EXPECT_TRUE(Analysis().CheckData());
}

}  // namespace
