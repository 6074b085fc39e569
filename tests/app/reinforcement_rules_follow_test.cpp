// The general reinforcement rules edited in their window ("Progetto >
// Specifiche > Generali") on a project that holds its designs, its elastic
// analysis, a pushover and both shakedowns (the pushover corpus's file),
// opened by "File > Apri": an edit drops exactly what reads the value it
// changed and makes the stored checks again, so that the file "Salva come"
// writes keeps the check percentages a fresh `pelsar-batch stress` of it
// computes. The homogenisation coefficient, the splice mode and a preset are
// read by the bars as the pushover and the shakedown lay them out: both go
// (and with the shakedowns the residual forces the checks counted); the
// columns' largest steel area is read by the checks alone: the pushover and
// the shakedowns stay; a value left as it was changes nothing, not even the
// saved mark. The rules of the levels that change the designed bars (their
// steels, cover, the columns' stirrups) make the stored checks again too.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "app/grids/tns_grid_window.h"
#include "app/grids/type_grids.h"
#include "app/reinforcement_rules_window.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/files/project_file.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/app/grid_typing.h"
#include "tests/app/rules_follow_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"

namespace fs = std::filesystem;

namespace {

using rules_follow::kEverything;
using rules_follow::kPushed;
using rules_follow::kWithoutNonlinear;

struct RuleCase {
  const char* name;
  const char* edit;     // the field typed into, or null
  const char* typed;    // its new text; null: the text it shows, typed again
  int combo;            // the splice mode chosen when >= 0
  bool preset;          // "DM 9/1/96" clicked
  const char* flags;    // the state flags after the edit
  bool checksChange;    // the stored checks read the value
  bool unsaved;         // the project is to be saved again
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class RulesEdited : public RulesFollowTest, public ::testing::WithParamInterface<RuleCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("reinforcement-rules-follow", AnswerOk)); }
};

TEST_P(RulesEdited, DropWhatReadsThemAndKeepTheChecksOfAFreshStress) {
  const RuleCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenFuzzCopy(kPushed));
  ASSERT_EQ(Flags(), kEverything);
  ASSERT_FALSE(PushoverResults().empty());
  const std::vector<std::string> opened = StoredCheckResultLines();
  ASSERT_FALSE(opened.empty());

  Run("ProgettoSpeGen");
  ASSERT_TRUE(WaitUntil([] { return tbSpg != nullptr && tbSpg->isVisible(); }));
  if (c.edit) {
    QLineEdit* edit = tbSpg->Edit(c.edit);
    ASSERT_NE(edit, nullptr);
    const QString typed = c.typed ? QString::fromLatin1(c.typed) : edit->text();
    ASSERT_NE(c.typed ? edit->text() : QString(), typed) << "the case changes the value";
    EnterText(edit, typed);
  }
  if (c.combo >= 0) {
    ASSERT_NE(tbSpg->ComboBox2->currentIndex(), c.combo);
    Choose(tbSpg->ComboBox2, c.combo);
  }
  if (c.preset) ClickCentre(tbSpg->BtnDm96);
  // The window left: what it still holds is committed.
  CloseWindow(WindowName::tbSpg);
  ASSERT_TRUE(WaitUntil([] { return tbSpg == nullptr; }));

  EXPECT_EQ(Flags(), c.flags);
  EXPECT_EQ(PushoverResults().empty(), std::string(c.flags) != kEverything);
  EXPECT_EQ(Building->saved, c.unsaved ? 0 : 1);
  ASSERT_NO_FATAL_FAILURE(ExpectChecksFollowTheEdit(opened, c.checksChange));
  std::string info;
  ASSERT_EQ(RunBatchIn(dir_, "info edited.pel", info), 0);
  EXPECT_EQ(BatchLines(info, "flags "), std::vector<std::string>{std::string("flags ") + c.flags});
}

// The cover of the columns of a level ("Progetto > Diametri > Pilastri")
// changes the designed reinforcement: the pushover and the shakedowns go, and
// the stored checks, which read it and counted the shakedowns' residual
// forces, are made again.
TEST_F(RulesEdited, TheCoverOfALevelsColumnsMakesTheChecksAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenFuzzCopy(kPushed));
  ASSERT_EQ(Flags(), kEverything);
  const std::vector<std::string> opened = StoredCheckResultLines();

  Run("ProgettoDiaPil");
  ASSERT_TRUE(WaitUntil([] { return OpenWindowWidget(WindowName::grFep) != nullptr; }));
  auto* grid = qobject_cast<TnsGridWindow*>(OpenWindowWidget(WindowName::grFep));
  ASSERT_NE(grid, nullptr);
  constexpr int kCover = 8, kLevel = 1;
  const QString cover = Shown(grid, kCover, kLevel) == QStringLiteral("45") ? QStringLiteral("50") : QStringLiteral("45");
  ASSERT_NE(grFep, nullptr);
  Type(*grFep, kCover, kLevel, cover.toStdString());
  ASSERT_EQ(Shown(grid, kCover, kLevel), cover) << Flux.statusText;
  CloseWindow(WindowName::grFep);
  ASSERT_TRUE(WaitUntil([] { return OpenWindowWidget(WindowName::grFep) == nullptr; }));

  EXPECT_EQ(Flags(), kWithoutNonlinear);
  EXPECT_EQ(Building->saved, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectChecksFollowTheEdit(opened, true));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulesEdited,
    ::testing::Values(
        // Read by the bars the pushover and the shakedowns lay out, and by the checks.
        RuleCase{"Homogenisation", "EdGen1", "20", -1, false, kWithoutNonlinear, true, true},
        // The splice mode of the column stacks' bars: laid out as the homogenisation.
        RuleCase{"SpliceMode", nullptr, nullptr, 1, false, kWithoutNonlinear, true, true},
        // A preset writes the general rules and those of every level.
        RuleCase{"Preset", nullptr, nullptr, -1, true, kWithoutNonlinear, true, true},
        // Read by the checks alone: the nonlinear results stay.
        RuleCase{"ColumnMaxSteel", "EdPil8", "2.50", -1, false, kEverything, true, true},
        // Typed again as it stands: nothing at all.
        RuleCase{"Unchanged", "EdGen1", nullptr, -1, false, kEverything, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
