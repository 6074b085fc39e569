// The shakedown panel on the palazzina designed by pelsar-batch: once its
// slots have run, the check results the project keeps are those a fresh
// stress run and check of the saved file computes, residual forces and all.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "app/shakedown_panel.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/app/batch_panel_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

class ShakedownPanelChecks : public BatchPanelTest {
 protected:
  void RegisterPanel() override { RegisterShakedownPanel(); }
  void ClosePanel() override {
    if (tbShk) tbShk->Close();
    WaitUntil([] { return !tbShk; });
  }
};

// Both slots run from the panel over the designed palazzina, the project
// saved: every beam's and column's stress, check and load-slot percentages
// are those pelsar-batch stress prints for the saved file.
TEST_F(ShakedownPanelChecks, TheSavedPercentagesAreThoseOfAFreshCheck) {
  ASSERT_NO_FATAL_FAILURE(DesignPalazzina());
  std::string out;
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("designed.pel")));
  ASSERT_NE(ProjectStateFlags.flag[FlagElastic], 0);
  TtbShk* panel = static_cast<TtbShk*>(ShowOrCreate(WindowName::tbShk));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->cbUL->isChecked() && panel->cbSV->isChecked());
  panel->Button1->click();
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  const std::vector<std::string> kept[2] = {CheckResultLines("column", ColumnCheckResults),
                                            CheckResultLines("beam", BeamCheckResults)};
  ASSERT_TRUE(Building->Save(1, Path("shaken.pel")));
  ASSERT_EQ(Batch("stress shaken.pel", out), 0);
  const char* const kinds[2] = {"column", "beam"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(kinds[k]);
    ASSERT_FALSE(kept[k].empty());
    EXPECT_EQ(kept[k], BatchLines(out, std::string("record ") + kinds[k] + " "));
  }
}

// The palazzina designed and pushed by pelsar-batch, shaken down from the
// panel and saved: the file is byte for byte the one `pelsar-batch
// shakedown` saves of the same project, the pushover kept by both (flags
// 01111111111).
TEST_F(ShakedownPanelChecks, APushedPalazzinaSavesAsTheBatchSavesIt) {
  ASSERT_NO_FATAL_FAILURE(DesignPalazzina());
  std::string out;
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel", out), 0) << Errors();
  ASSERT_EQ(Batch("shakedown pushed.pel batch.pel", out), 0) << Errors();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("pushed.pel")));
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  TtbShk* panel = static_cast<TtbShk*>(ShowOrCreate(WindowName::tbShk));
  ASSERT_NE(panel, nullptr);
  panel->Button1->click();
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  ASSERT_TRUE(Building->Save(1, Path("windows.pel")));
  ASSERT_EQ(Batch("info windows.pel", out), 0);
  EXPECT_EQ(BatchLines(out, "flags "), std::vector<std::string>{"flags 01111111111000000000000000000000"});
  EXPECT_TRUE(ReadFileBytes(dir_ / "windows.pel") == ReadFileBytes(dir_ / "batch.pel"))
      << "the panel's file is not the batch's";
}

}  // namespace
