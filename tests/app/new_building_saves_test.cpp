// A new building typed into the grids as an engineer types it (File >
// Nuovo; four column lines on footings, four spans, the columns and beams of
// level 1), then taken from the data check to the shakedown through the menus
// and the panels, with the seismic zone set between two elastic analyses: the
// project saves after every step, says nothing it cannot keep, and every file
// it wrote opens again and saves as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/model/modello.h"
#include "app/grids/tns_grid_window.h"
#include "app/main_form.h"
#include "app/pushover/pushover_panel.h"
#include "app/seismic_windows.h"
#include "app/shakedown_panel.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/strings.h"
#include "tests/app/grid_typing.h"
#include "tests/app/typed_frame_test.h"
#include "tests/app/widget_input.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"

namespace fs = std::filesystem;

namespace {

std::string StateFlags() {
  std::string flags;
  for (uint8_t f : ProjectStateFlags.flag) flags += f ? '1' : '0';
  return flags;
}

class NewBuildingSaves : public TypedFrameTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("new-building-saves", AnswerOk)); }


  // The project saved after a step: the first time by "Salva come", then by
  // "Salva"; no box, the flags in force all written. Remembers the file.
  void SaveAfter(const std::string& step) {
    const fs::path file = dir_ / (std::to_string(saved_.size() + 1) + ".pel");
    const size_t boxes = ui_.messageBoxes.size();
    if (CurrentFileName.empty()) {
      Run("ActionFileSalvaCome", dir_ / "progetto.pel");
    } else {
      Run("ActionFileSalva");
    }
    for (size_t i = boxes; i < ui_.messageBoxes.size(); ++i)
      ADD_FAILURE() << step << ": " << ui_.messageBoxes[i].text;
    ASSERT_EQ(Building->saved, 1) << step;
    const fs::path written = CurrentFileName;
    ASSERT_TRUE(fs::exists(written)) << step;
    EXPECT_EQ(StateFlags(), [] {
      std::string flags;
      for (uint8_t f : BinaryFlagsLastWritten().flag) flags += f ? '1' : '0';
      return flags;
    }()) << step << ": a part of the project was not written";
    // "Salva" writes over the same file: each step's file is copied aside.
    fs::copy_file(written, file, fs::copy_options::overwrite_existing);
    saved_.push_back({step, file, StateFlags()});
  }

  struct Saved {
    std::string step;
    fs::path file;
    std::string flags;
  };

  std::vector<Saved> saved_;
};

TEST_F(NewBuildingSaves, ATypedFrameSavesAfterEveryStepWithTheZoneSetBetweenTwoAnalyses) {
  ASSERT_NO_FATAL_FAILURE(TypeFrame(/*beams=*/true));

  // The check, and the analysis of the building as new: non-seismic.
  Run("ActionModello");
  ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  ASSERT_NO_FATAL_FAILURE(SaveAfter("Genera Modello"));
  Run("ActionAnalisi");
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  ASSERT_EQ(ProjectParameters.seismicZone, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAfter("Analisi elastica, non sismica"));

  // "Parametri Sismici": zone "Sismica 2", then the analysis again.
  Run("ActionpSismici");
  ASSERT_TRUE(WaitUntil([] { return tbPsm != nullptr && tbPsm->isVisible(); }));
  ASSERT_EQ(tbPsm->CmbZona08->itemText(2), QStringLiteral("Sismica 2"));
  Choose(tbPsm->CmbZona08, 2);
  ASSERT_EQ(ProjectParameters.seismicZone, 2);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  CloseWindow(WindowName::tbPsm);
  ASSERT_TRUE(WaitUntil([] { return tbPsm == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(SaveAfter("Sismica 2"));
  Run("ActionAnalisi");
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  ASSERT_GT(Dimensions.modesInUse, 0);
  ASSERT_NO_FATAL_FAILURE(SaveAfter("Analisi elastica, sismica 2"));

  // "Progetto > Armatura > Tutto".
  Run("ActionProgetto");
  ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagFootingsDesigned], 1);
  ASSERT_NO_FATAL_FAILURE(SaveAfter("Progetto"));

  // "Statica Nonlineare", "Analisi".
  Run("AnalisiIncrementale");
  ASSERT_TRUE(WaitUntil([] { return tbPsh != nullptr && tbPsh->isVisible(); }));
  tbPsh->BtnAvvia->click();
  ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagPushover] != 0; }));
  CloseWindow(WindowName::tbPsh);
  ASSERT_TRUE(WaitUntil([] { return tbPsh == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(SaveAfter("Pushover"));

  // "Adattamento Plastico", both slots.
  Run("AnalisiShakedown");
  ASSERT_TRUE(WaitUntil([] { return tbShk != nullptr && tbShk->isVisible(); }));
  tbShk->Button1->click();
  ASSERT_NE(ProjectStateFlags.flag[FlagShakedownUL], 0);
  ASSERT_NE(ProjectStateFlags.flag[FlagShakedownSV], 0);
  CloseWindow(WindowName::tbShk);
  ASSERT_TRUE(WaitUntil([] { return tbShk == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(SaveAfter("Adattamento"));

  // Every file opens whole and saves as it was.
  for (const Saved& s : saved_) {
    SCOPED_TRACE(s.step);
    const std::vector<uint8_t> bytes = ReadFileBytes(s.file);
    const size_t boxes = ui_.messageBoxes.size();
    Run("ActionFileApri", s.file);
    ASSERT_EQ(CurrentFileName, s.file.string());
    EXPECT_EQ(ui_.messageBoxes.size(), boxes) << ui_.messageBoxes.back().text;
    EXPECT_EQ(StateFlags(), s.flags);
    const fs::path again = dir_ / "again.pel";
    Run("ActionFileSalvaCome", again);
    EXPECT_TRUE(ReadFileBytes(again) == bytes) << "opened and saved again, the file is not the same";
  }
}

}  // namespace
