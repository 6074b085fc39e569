// "Progetto > Armatura" in the main window on the palazzina of
// tests/fixtures whose columns `pelsar-batch design --columns` designed: the
// beams designed after them ("Travi", or "Tutto" keeping the columns) check
// the columns again on the new bars (their capacity design sums the beams'
// resisting moments at every joint), so that every check percentage the
// project keeps, in memory and once saved, is the one `pelsar-batch stress`
// of it computes. The status bar speaks of the command's own checks.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "platform/ui.h"
#include "tests/app/main_form_batch_fixture.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class DesignCommandInAnyOrder : public MainFormWithBatchFolder {};

TEST_F(DesignCommandInAnyOrder, TheBeamsDesignedAfterTheColumnsLeaveWhatAFreshStressComputes) {
  fs::copy_file(fs::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel", dir_ / "palazzina.pel");
  std::string out;
  const int designed = Batch("design palazzina.pel columns.pel --columns", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << designed;

  struct Case {
    const char* action;
    std::vector<int> answers;  // to the questions whether to design again
    const char* saved;
    const char* notice;
  };
  const Case cases[] = {
      {"ProgettoArmTrv", {}, "beams.pel", "Progetto delle travi eseguito"},
      // The columns kept, the beams and the footings designed.
      {"ProgettoTutto", {AnswerNo}, "everything.pel", "Progetto di tutte le armature eseguito"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    CreateBuilding();
    MessageList.ClearAll();
    ASSERT_TRUE(Building->Open(1, Path("columns.pel")));
    ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 0);
    ui.Reset();
    for (int a : c.answers) ui.QueueAnswer(a);
    QAction* action = form->Action(c.action);
    ASSERT_NE(action, nullptr);
    action->setEnabled(true);
    action->trigger();
    ASSERT_EQ(ui.messageBoxes.size(), c.answers.size());
    EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
    EXPECT_FALSE(ui.open);
    EXPECT_EQ(form->Notice().toStdString().rfind(c.notice, 0), 0u) << form->Notice().toStdString();
    const std::vector<std::string> kept = StoredCheckResultLines();
    ASSERT_FALSE(kept.empty());
    ASSERT_TRUE(Building->Save(1, Path(c.saved)));

    // What the project keeps, in memory and in its file, is what a fresh
    // stress pass and check of the file computes.
    std::string fresh;
    ASSERT_EQ(Batch(std::string("stress ") + c.saved, fresh), 0);
    std::string first;
    EXPECT_EQ(CheckLinesUnlike(kept, BatchLines(fresh, "record "), first), 0u) << first;
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path(c.saved)));
    EXPECT_EQ(StoredCheckResultLines(), kept);
  }
}

}  // namespace
