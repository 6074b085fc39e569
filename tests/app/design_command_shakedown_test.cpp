// "Progetto > Armatura > Tutto" in the main window on a project that holds a
// pushover and both shakedowns (the pushover corpus's file): the new bars
// drop them before the design, and once saved every check percentage the
// file keeps is the one `pelsar-batch stress` of it computes; the state
// flags are those `pelsar-batch design` of the same file leaves.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/ui.h"
#include "tests/app/main_form_batch_fixture.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class DesignCommandOnAShakenProject : public MainFormWithBatchFolder {};

TEST_F(DesignCommandOnAShakenProject, EverythingLeavesWhatAFreshStressComputesAndTheBatchsFlags) {
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fuzz" / "pushover_corpus" / "pushed-and-shaken.pel",
                dir_ / "in.pel");
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("in.pel")));
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  ASSERT_FALSE(PushoverResults().empty());

  // Every kind is designed: each question answered Yes.
  ui.defaultAnswer = AnswerYes;
  QAction* all = form->Action("ProgettoTutto");
  ASSERT_NE(all, nullptr);
  all->setEnabled(true);
  all->trigger();
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 0);
  EXPECT_TRUE(PushoverResults().empty());
  EXPECT_FALSE(ui.open);
  const std::vector<std::string> kept = StoredCheckResultLines();
  ASSERT_FALSE(kept.empty());
  ASSERT_TRUE(Building->Save(1, Path("windows.pel")));

  // What the file keeps is what it held in memory and what a fresh stress
  // pass and check of it computes.
  std::string fresh;
  ASSERT_EQ(Batch("stress windows.pel", fresh), 0);
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("windows.pel")));
  EXPECT_EQ(StoredCheckResultLines(), kept);
  EXPECT_EQ(kept, BatchLines(fresh, "record "));

  // The state flags are the batch's.
  std::string out;
  const int designed = Batch("design in.pel batch.pel", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << designed;
  std::string windowsInfo, batchInfo;
  ASSERT_EQ(Batch("info windows.pel", windowsInfo), 0);
  ASSERT_EQ(Batch("info batch.pel", batchInfo), 0);
  const std::vector<std::string> flags = BatchLines(windowsInfo, "flags ");
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags, BatchLines(batchInfo, "flags "));
  EXPECT_EQ(flags[0], "flags 01100111100000000000000000000000");
}

}  // namespace
