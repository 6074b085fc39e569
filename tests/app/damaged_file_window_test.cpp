// "Apri" on a damaged analysed project: the building opens without its model
// part, message 9037 says why, and the program goes on working. A project
// whose results are those of other data than it opens with opens as not
// analysed, said, and "Analisi elastica" analyses it again. A setting held
// that the elastic analysis does not read leaves the project analysed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_form.h"
#include "model/building.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "tests/support/build_paths.h"
#include "tests/support/damaged_results.h"
#include "tests/support/held_settings.h"
#include "tests/support/qt_app.h"
#include "tests/app/main_form_fixture.h"
#include "tests/app/widget_input.h"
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
  // The file dialogs of "Apri" and "Salva come" answer `file`.
  void Answer(const fs::path& file) {
    FileDialogRunner() = AnswerFileDialogsWith(file);
  }
  fs::path dir_;
  FileDialogFunction saved_;
};

// A column of the analysed model spans -2 storeys (its frame would be
// defined with a node below the foundation).
TEST_F(DamagedFileWindow, ANegativeMemberStoreyCountOpensTheBuildingWithoutItsModel) {
  const fs::path file = dir_ / "damaged.pel";
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / "regressions" / "negative-member-storeys.pel", file);
  FileDialogRunner() = AnswerFileDialogsWith(file);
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
  FileDialogRunner() = AnswerFileDialogsWith(file);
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

// The project opens with its model and designs and without its results,
// the opening says why; "Analisi elastica" analyses it again, and the project
// saved then is the one `pelsar-batch analyse` makes of the file, byte for
// byte.
TEST_F(DamagedFileWindow, ResultsOfOtherDataOpenAsNotAnalysedAndAreMadeAgain) {
  for (const DamagedResultsCase& c : kDamagedResultsCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / "damaged.pel";
    ASSERT_TRUE(SaveDamagedProject(c, file));
    CreateBuilding();
    ui.Reset();
    Answer(file);
    form->ActionFileApriExecute();
    ASSERT_TRUE(WaitUntil([&] { return CurrentFileName == file.string(); }));
    bool said = false;
    for (const auto& box : ui.messageBoxes)
      said |= box.text == PassedOverText(c) && box.caption == LoadResString(9033);
    EXPECT_TRUE(said);
    EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
    for (const int design : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
      EXPECT_EQ(ProjectStateFlags.flag[design], 1) << design;

    form->ActionAnalisiExecute();
    ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagElastic] == 1; }));
    const fs::path saved = dir_ / "window.pel";
    Answer(saved);
    form->ActionFileSalvaComeExecute();
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved); }));
    const std::string batch = "cd '" + dir_.string() + "' && '" + BatchExe() +
                              "' analyse damaged.pel batch.pel >/dev/null 2>&1";
    ASSERT_EQ(std::system(batch.c_str()), 0);
    EXPECT_TRUE(ReadFileBytes(saved) == ReadFileBytes(dir_ / "batch.pel"));
    fs::remove(saved);
  }
}

// The pushed and shaken project with "Lunghezza becco ferri [% risega]" at
// 5 (10..200): the opening says that the elastic results stay and the
// checks are made again, and the project stays analysed, pushed and shaken.
// Saved, it is the file `pelsar-batch convert` makes of it, byte for byte.
TEST_F(DamagedFileWindow, ABentUpLengthHeldLeavesTheProjectAnalysed) {
  const HeldSettingCase& c = kHeldSettingCases[0];
  ASSERT_EQ(std::string(c.name), "crank length share");
  const fs::path file = dir_ / "held.pel";
  ASSERT_TRUE(SaveHeldSettingProject(c, file));
  CreateBuilding();
  ui.Reset();
  Answer(file);
  form->ActionFileApriExecute();
  ASSERT_TRUE(WaitUntil([&] { return CurrentFileName == file.string(); }));
  bool said = false, passedOver = false;
  for (const auto& box : ui.messageBoxes) {
    said |= box.text == HeldSettingText(c) && box.caption == LoadResString(9033);
    passedOver |= box.text.find(LoadResString(29806).substr(0, 40)) != std::string::npos;
  }
  EXPECT_TRUE(said);
  EXPECT_FALSE(passedOver);
  EXPECT_EQ(ProjectParameters.crankLengthShare, 10);
  for (const int flag : {FlagModel, FlagElastic, FlagShakedownUL, FlagPushover, FlagBeamsDesigned, FlagColumnsDesigned,
                         FlagFootingsDesigned, FlagRaftsDesigned, FlagShakedownSV, FlagPushoverCurves})
    EXPECT_EQ(ProjectStateFlags.flag[flag], 1) << flag;

  const fs::path saved = dir_ / "window.pel";
  Answer(saved);
  form->ActionFileSalvaComeExecute();
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved); }));
  const std::string batch =
      "cd '" + dir_.string() + "' && '" + BatchExe() + "' convert held.pel batch.pel >/dev/null 2>&1";
  ASSERT_EQ(std::system(batch.c_str()), 0);
  EXPECT_TRUE(ReadFileBytes(saved) == ReadFileBytes(dir_ / "batch.pel"));
}

// File > Apri of a project whose file brings values the reader holds: the
// project in memory is not the file, so "Salva" is active, and File > Exit,
// File > Nuovo and a second File > Apri ask about the changes, as after an
// edit. A project that opens as it was saved leaves "Salva" grey, and
// closing does not ask.
class HeldOpeningWindow : public MainFormWithModelWindow {
 protected:
  void SetUp() override {
    MainFormWithModelWindow::SetUp();
    dir_ = FreshTestFolder("pelsar-held-opening");
    saved_ = FileDialogRunner();
  }
  void TearDown() override {
    FileDialogRunner() = saved_;
    fs::remove_all(dir_);
    MainFormWithModelWindow::TearDown();
  }
  // File > Apri of `file`, its dialog answered.
  void Open(const fs::path& file) {
    FileDialogRunner() = AnswerFileDialogsWith(file);
    ui.Reset();
    form->ActionFileApriExecute();
  }
  bool SaveActive() const {
    form->UpdateMenuItems();
    return form->Action("ActionFileSalva")->isEnabled();
  }
  // How many boxes asked `text`.
  int Asked(int text) const {
    int n = 0;
    for (const auto& box : ui.messageBoxes) n += box.text == LoadResString(text);
    return n;
  }
  fs::path dir_;
  FileDialogFunction saved_;
};

TEST_F(HeldOpeningWindow, AHeldFileOpensChangedAndExitAsks) {
  const HeldSettingCase& c = kHeldSettingCases[4];
  ASSERT_EQ(std::string(c.name), "hoop increase");
  const fs::path file = dir_ / "held.pel";
  ASSERT_TRUE(SaveHeldSettingProject(c, file));
  CreateBuilding();
  Open(file);
  ASSERT_TRUE(WaitUntil([&] { return CurrentFileName == file.string(); }));
  // The value named, with the value read and the value kept.
  bool named = false;
  for (size_t i = 0; i < ui.messageBoxes.size(); ++i)
    named |= ui.MessageTextUtf8(i).find("\nIncremento max per pil. cerchiati: 0.99 -> 1.15") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(SaveActive());

  // File > Exit asks; Cancel keeps the program and the project.
  ui.Reset();
  ui.QueueAnswer(AnswerCancel);
  form->ActionFileEsciExecute();
  EXPECT_EQ(Asked(9039), 1);
  EXPECT_TRUE(form->isVisible());
  ASSERT_NE(Building, nullptr);
  EXPECT_EQ(CurrentFileName, file.string());
  EXPECT_EQ(ProjectParameters.hoopIncrease, 115);

  // File > Nuovo and File > Apri ask too; Cancel keeps the project.
  ui.Reset();
  ui.QueueAnswer(AnswerCancel);
  form->ActionFileNuovoExecute();
  EXPECT_EQ(Asked(9042), 1);
  ui.QueueAnswer(AnswerCancel);
  form->ActionFileApriExecute();
  EXPECT_EQ(Asked(9042), 2);
  EXPECT_EQ(CurrentFileName, file.string());
  EXPECT_TRUE(SaveActive());

  // Saved, the project is the file: "Salva" grey; opened again, it opens
  // as it was, without a word, and Exit closes without asking.
  form->ActionFileSalvaExecute();
  EXPECT_FALSE(SaveActive());
  Open(file);
  ASSERT_TRUE(WaitUntil([&] { return CurrentFileName == file.string() && ui.messageBoxes.empty(); }));
  EXPECT_FALSE(SaveActive());
  ui.Reset();
  ui.QueueAnswer(AnswerCancel);  // would keep the program open, were it asked
  EXPECT_TRUE(form->close());
  EXPECT_EQ(Asked(9039), 0);
  fs::remove(dir_ / "held.bak");
}

TEST_F(HeldOpeningWindow, AFileThatOpensAsItWasLeavesSaveGrey) {
  const fs::path file = dir_ / "sound.pel";
  fs::copy_file(HeldSettingSource(), file);
  Open(file);
  ASSERT_TRUE(WaitUntil([&] { return CurrentFileName == file.string(); }));
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_FALSE(SaveActive());
  ui.QueueAnswer(AnswerCancel);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(Asked(9039), 0);
}

}  // namespace
