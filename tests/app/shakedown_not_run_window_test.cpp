// "Analisi > Adattamento Plastico" in the main window on the building of
// issue 113: four columns on their footings and no beam, designed and
// pushed in 4 directions. No element receives limits, so neither slot runs:
// each says why in a box, and the project is left as it was: the labels
// "--", both boxes and the button enabled, the menu entry not ticked,
// nothing marked unsaved, and the file saved again byte for byte the one
// opened, its pushover and its flags (01101011001) with it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shakedown_panel.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/app/program_window_test.h"
#include "tests/app/widget_input.h"
#include "tests/support/batch_folder.h"
#include "tests/support/four_line_building.h"

namespace fs = std::filesystem;

namespace {

class ShakedownNotRunWindow : public ProgramWindowTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("shakedown-not-run-window", AnswerOk)); }
  bool Checked(const char* action) {
    form_->UpdateMenuItems();
    QAction* a = form_->Action(action);
    return a && a->isChecked();
  }
  std::string Flags(const fs::path& file) {
    std::string out;
    if (RunBatchIn(dir_, "info '" + file.string() + "'", out) != 0) return "unreadable";
    const std::vector<std::string> lines = BatchLines(out, "flags ");
    return lines.size() == 1 ? lines[0].substr(6, 11) : "no flags";
  }
};

TEST_F(ShakedownNotRunWindow, NothingIsRecorded) {
  // The project, made as the issue's: in code, designed and pushed by
  // pelsar-batch.
  Run("ActionFileNuovo");
  ASSERT_NO_FATAL_FAILURE(MakeFourLineBuilding(/*beams=*/false, /*columns=*/true, /*footings=*/true));
  ASSERT_TRUE(Building->Save(1, (dir_ / "columns.pel").string()));
  ASSERT_NO_FATAL_FAILURE(Batch("design columns.pel designed.pel --columns --footings"));
  ASSERT_NO_FATAL_FAILURE(Batch("pushover designed.pel pushed.pel"));
  const fs::path file = dir_ / "pushed.pel";
  ASSERT_EQ(Flags(file), "01101011001");
  const std::vector<uint8_t> bytes = ReadFileBytes(file);

  // "File > Apri".
  answers_.push_back(file);
  ASSERT_TRUE(ClickFromMenu(form_->menuBar(), {QStringLiteral("&File"), QStringLiteral("&Apri")}));
  ASSERT_TRUE(WaitUntil([&file] { return CurrentFileName == file.string(); }));
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  const size_t runs = PushoverResults().size();
  ASSERT_GT(runs, 0u);
  ASSERT_EQ(Building->saved, 1);
  ASSERT_FALSE(Checked("AnalisiShakedown"));

  // "Analisi > Adattamento Plastico" by its letters, then "Attiva analisi"
  // with the mouse.
  ASSERT_TRUE(ChooseFromMenu(form_->menuBar(), {QStringLiteral("&Analisi"), QStringLiteral("&Adattamento Plastico")}));
  ASSERT_TRUE(WaitUntil([] { return tbShk != nullptr && tbShk->isVisible(); }));
  ASSERT_TRUE(tbShk->cbUL->isChecked() && tbShk->cbSV->isChecked());
  ASSERT_TRUE(tbShk->Button1->isEnabled());
  const size_t boxes = ui_.messageBoxes.size();
  ClickCentre(tbShk->Button1);
  // One box per slot, each with its reason.
  ASSERT_TRUE(WaitUntil([this, boxes] { return ui_.messageBoxes.size() == boxes + 2; }));
  const char* const slotNames[2] = {"s.l. UL: ", "s.l. SV: "};
  for (size_t k = 0; k < 2; ++k) {
    const std::string& text = ui_.messageBoxes[boxes + k].text;
    EXPECT_EQ(text.rfind(std::string(slotNames[k]) + "Nessun elemento ha ricevuto momenti resistenti", 0), 0u) << text;
  }
  EXPECT_EQ(MessageList.count[PhaseShakedown], 2);

  // Nothing recorded.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tbShk->Lab[i]->text(), QStringLiteral("--")) << i;
  EXPECT_TRUE(tbShk->cbUL->isEnabled());
  EXPECT_TRUE(tbShk->cbSV->isEnabled());
  EXPECT_TRUE(tbShk->Button1->isEnabled());
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
  EXPECT_FALSE(Checked("AnalisiShakedown"));
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  EXPECT_EQ(PushoverResults().size(), runs);

  // Saved: the file opened, byte for byte.
  const std::vector<uint8_t> saved = SavedAs("saved.pel");
  EXPECT_EQ(Flags(dir_ / "saved.pel"), "01101011001");
  EXPECT_TRUE(saved == bytes) << "saved after the shakedown that did not run, the file is not the one opened";
}

}  // namespace
