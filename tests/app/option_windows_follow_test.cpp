// The options windows edited as a user does (a value typed, the window
// left) on a project that holds its designs, its elastic analysis, a
// pushover and both shakedowns (the pushover corpus's file), opened by
// "File > Apri": an edit drops exactly what reads the values it changed, so
// that the file "Salva come" writes keeps the flags it should and, where the
// elastic results stay, the check percentages a fresh `pelsar-batch stress`
// of it computes.
//  - "Opzioni di Verifica": the material factors of the ultimate state and of
//    life safety give the anchorages of the bars as laid out, the pushover's
//    hinge capacities and the shakedowns' limits: both go and the checks are
//    made again. The joint factors are read by the checks (this file's
//    columns at the ultimate state) and the pushover's joints: the pushover
//    goes, the shakedowns stay. A factor of a
//    serviceability state is read by the checks alone.
//  - "Opzioni di Analisi": the viscous damping is read by the modal
//    combination and by the pushover's evaluation: the elastic results and
//    the pushover go.
//  - "Fattori di struttura": kw is read by the pushover's evaluation besides
//    the behaviour factor; a change that leaves q as it was still drops the
//    pushover.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/seismic/modal_combination.h"
#include "app/analysis_options_window.h"
#include "app/check_options_window.h"
#include "app/seismic_windows.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/app/grid_typing.h"
#include "tests/app/rules_follow_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"

namespace option_windows_follow {

namespace fs = std::filesystem;

using rules_follow::kEverything;
using rules_follow::kPushed;
using rules_follow::kWithoutNonlinear;

// The pushover alone gone.
constexpr char kWithoutPushover[] = "01110111110000000000000000000000";
// The elastic results gone, and all that stands on them; the designs stay.
constexpr char kWithoutResults[] = "01000111100000000000000000000000";

struct OptionCase {
  const char* name;
  const char* action;  // the menu entry that opens the window
  const char* window;  // its name
  // The field typed into, found in the open window.
  std::function<QLineEdit*(QWidget*)> field;
  const char* typed;  // its new text
  const char* flags;  // the state flags after the edit
  bool checksChange;  // the stored checks read the value
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class OptionEdited : public RulesFollowTest, public ::testing::WithParamInterface<OptionCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("option-windows-follow", AnswerOk)); }
};

TEST_P(OptionEdited, DropsWhatReadsTheValueAndKeepsTheChecksOfAFreshStress) {
  const OptionCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenFuzzCopy(kPushed));
  ASSERT_EQ(Flags(), kEverything);
  ASSERT_FALSE(PushoverResults().empty());
  const std::vector<std::string> opened = StoredCheckResultLines();
  ASSERT_FALSE(opened.empty());

  Run(c.action);
  ASSERT_TRUE(WaitUntil([&c] {
    QWidget* w = OpenWindowWidget(c.window);
    return w != nullptr && w->isVisible();
  }));
  QLineEdit* edit = c.field(OpenWindowWidget(c.window));
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled()) << c.name;
  ASSERT_NE(edit->text(), QString::fromLatin1(c.typed)) << "the case changes the value";
  EnterText(edit, QString::fromLatin1(c.typed));
  // The window left: what it still holds is committed.
  CloseWindow(c.window);
  ASSERT_TRUE(WaitUntil([&c] { return OpenWindowWidget(c.window) == nullptr; }));

  EXPECT_EQ(Flags(), c.flags);
  // The pushover's settings changed keep its result records allocated.
  if (std::string(c.flags) != kWithoutPushover) {
    EXPECT_EQ(PushoverResults().empty(), std::string(c.flags) != kEverything);
  }
  EXPECT_EQ(Building->saved, 0);
  if (std::string(c.flags) == kWithoutResults) {
    // No elastic results: no check stands to be compared.
    SavedAs("edited.pel");
  } else {
    ASSERT_NO_FATAL_FAILURE(ExpectChecksFollowTheEdit(opened, c.checksChange));
  }
  std::string info;
  ASSERT_EQ(RunBatchIn(dir_, "info edited.pel", info), 0);
  EXPECT_EQ(BatchLines(info, "flags "), std::vector<std::string>{std::string("flags ") + c.flags});
}

QLineEdit* CheckOption(QWidget* w, QLineEdit* TtbOve::*field) {
  auto* window = dynamic_cast<TtbOve*>(w);
  return window ? window->*field : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionEdited,
    ::testing::Values(
        OptionCase{"LifeSafetySteelFactor", "OpzioniVerifica", WindowName::tbOve,
                   [](QWidget* w) { return CheckOption(w, &TtbOve::Sfem); }, "1.30", kWithoutNonlinear, true},
        OptionCase{"UltimateConcreteFactor", "OpzioniVerifica", WindowName::tbOve,
                   [](QWidget* w) { return CheckOption(w, &TtbOve::Uccm); }, "1.90", kWithoutNonlinear, true},
        OptionCase{"UltimateBondFactor", "OpzioniVerifica", WindowName::tbOve,
                   [](QWidget* w) { return CheckOption(w, &TtbOve::Uadm); }, "2.50", kWithoutNonlinear, true},
        OptionCase{"JointTensionFactor", "OpzioniVerifica", WindowName::tbOve,
                   [](QWidget* w) { return CheckOption(w, &TtbOve::Rnt); }, "0.25", kWithoutPushover, true},
        OptionCase{"RareConcreteFactor", "OpzioniVerifica", WindowName::tbOve,
                   [](QWidget* w) { return CheckOption(w, &TtbOve::Rccm); }, "2.00", kEverything, true},
        OptionCase{"ViscousDamping", "OpzioniAnalisi", WindowName::tbOan,
                   [](QWidget* w) {
                     auto* window = dynamic_cast<TtbOan*>(w);
                     return window ? window->E9 : nullptr;
                   },
                   "0.07", kWithoutResults, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace option_windows_follow

namespace option_windows_follow {

// The modal combination changed between two analyses of one session
// ("Analisi > Opzioni di Analisi", "Analisi elastica" again): the second
// analysis runs the seismic stage again (the correlation of the modes): the
// results saved are those a fresh `pelsar-batch analyse` of the saved file
// computes (their envelopes compare span by span), and the correlation the
// session combined its results with is the one the settings give.
class ModalCombinationEdited : public RulesFollowTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram("modal-combination-edited", AnswerOk)); }

  void Analyse() {
    Run("AnalisiElastica");
    ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagElastic] != 0; }));
  }

  // "Combin. modi" chosen in "Opzioni di Analisi", the window closed.
  void ChooseCombination(int item) {
    Run("OpzioniAnalisi");
    ASSERT_TRUE(WaitUntil([] { return tbOan != nullptr && tbOan->isVisible(); }));
    Choose(tbOan->ComboMod, item);
    CloseWindow(WindowName::tbOan);
    ASSERT_TRUE(WaitUntil([] { return tbOan == nullptr; }));
    ASSERT_EQ(ProjectParameters.modalCombination, item);
  }

  std::string Envelopes(const char* file) {
    std::string all;
    for (int span = 1; span <= 4; ++span) {
      std::string out;
      EXPECT_EQ(RunBatchIn(dir_, std::string("envelope ") + file + " --span " + std::to_string(span) + " --level 1", out),
                0);
      all += out;
    }
    return all;
  }
};

TEST_F(ModalCombinationEdited, TheNextAnalysisGivesTheResultsOfAFreshOne) {
  CopyPalazzina();
  Run("ActionFileApri", dir_ / "palazzina.pel");
  ASSERT_TRUE(WaitUntil([this] { return CurrentFileName == (dir_ / "palazzina.pel").string(); }));
  ASSERT_NE(ProjectParameters.analysisKind, 0) << "a modal analysis";
  ASSERT_EQ(ProjectParameters.modalCombination, 0) << "SRSS";
  // CQC and back: the results the file brought go, and the analysis that
  // follows runs whole, with SRSS.
  ASSERT_NO_FATAL_FAILURE(ChooseCombination(1));
  ASSERT_NO_FATAL_FAILURE(ChooseCombination(0));
  ASSERT_NO_FATAL_FAILURE(Analyse());
  // CQC, and the analysis again.
  ASSERT_NO_FATAL_FAILURE(ChooseCombination(1));
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  ASSERT_NO_FATAL_FAILURE(Analyse());

  SavedAs("edited.pel");
  std::string fresh;
  ASSERT_EQ(RunBatchIn(dir_, "analyse edited.pel fresh.pel", fresh), 0);
  const std::string kept = Envelopes("edited.pel");
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(kept, Envelopes("fresh.pel"));
  // The correlation of the modes the session's results were combined with
  // is the one the settings give now (made again from the same modes).
  const auto used = LoadSlotTables.modalCorrelation;
  BuildModalCorrelationMatrix();
  EXPECT_EQ(used, LoadSlotTables.modalCorrelation);
  bool coupled = false;
  for (size_t i = 0; i < used.size(); ++i)
    for (size_t j = 0; j < used[i].size(); ++j) coupled |= i != j && used[i][j] != 0.0;
  EXPECT_EQ(coupled, ProjectParameters.modalCombination != 0) << "the modes are correlated under CQC only";
}

}  // namespace option_windows_follow
