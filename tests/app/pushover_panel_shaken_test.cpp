// The pushover panel on the palazzina designed and shaken down by
// pelsar-batch: "Analisi" runs on the project as it stands, both shakedowns
// stay, and the file saved is the one `pelsar-batch pushover` saves.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "app/pushover/pushover_panel.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/app/batch_panel_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

class PushoverPanelShaken : public BatchPanelTest {
 protected:
  void RegisterPanel() override { RegisterPushoverPanel(); }
  void ClosePanel() override {
    if (tbPsh) tbPsh->Close();
    WaitUntil([] { return !tbPsh; });
  }
  // Opens `in` in the windows, runs "Analisi" of the pushover panel (after
  // setting its directions when `directions` is given) and saves `out`.
  void PushFromThePanel(const char* in, const char* directions, const char* out) {
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path(in)));
    ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
    TtbPsh* panel = static_cast<TtbPsh*>(ShowOrCreate(WindowName::tbPsh));
    ASSERT_NE(panel, nullptr);
    if (directions) {
      panel->Ensc->setText(QString::fromLatin1(directions));
      panel->EnscExit();
      ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
    }
    ASSERT_TRUE(panel->BtnAvvia->isEnabled());
    panel->BtnAvvia->click();
    ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
    ASSERT_TRUE(Building->Save(1, Path(out)));
    std::string info;
    ASSERT_EQ(Batch(std::string("info ") + out, info), 0);
    EXPECT_EQ(BatchLines(info, "flags "), std::vector<std::string>{"flags 01111111111000000000000000000000"});
  }
};

// The shaken palazzina pushed from the panel, and the same file pushed by
// pelsar-batch: the two files are one, byte for byte, both shakedowns kept.
TEST_F(PushoverPanelShaken, TheShakenPalazzinaSavesAsTheBatchSavesIt) {
  ASSERT_NO_FATAL_FAILURE(ShakePalazzina());
  std::string out;
  ASSERT_EQ(Batch("pushover shaken.pel batch.pel", out), 0) << Errors();
  ASSERT_NO_FATAL_FAILURE(PushFromThePanel("shaken.pel", nullptr, "windows.pel"));
  EXPECT_TRUE(ReadFileBytes(dir_ / "windows.pel") == ReadFileBytes(dir_ / "batch.pel"))
      << "the panel's file is not the batch's";
}

// The shaken palazzina pushed by pelsar-batch, then pushed again in 16
// directions: from the panel (the new setting drops the runs, "Analisi" makes
// them again) and by `pelsar-batch pushover --directions 16`, the same file.
TEST_F(PushoverPanelShaken, APushedShakenPalazzinaPushedAgainSavesAsTheBatchSavesIt) {
  ASSERT_NO_FATAL_FAILURE(ShakePalazzina());
  std::string out;
  ASSERT_EQ(Batch("pushover shaken.pel pushed.pel", out), 0) << Errors();
  ASSERT_EQ(Batch("pushover pushed.pel batch.pel --directions 16", out), 0) << Errors();
  ASSERT_NO_FATAL_FAILURE(PushFromThePanel("pushed.pel", "16", "windows.pel"));
  EXPECT_TRUE(ReadFileBytes(dir_ / "windows.pel") == ReadFileBytes(dir_ / "batch.pel"))
      << "the panel's file is not the batch's";
}

}  // namespace
