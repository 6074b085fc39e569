// The frame on footings and foundation beams designed by pelsar-batch, then
// opened with File > Apri: "Analisi" of the pushover panel (Analisi >
// Statica Nonlineare) and File > Esporta scarichi in fondazione analyse its
// frame again for the forces they need; the project keeps the results it
// was opened with, its foundation beams' soil pressures among them, so that
// the file "Salva come" writes holds them: the pushed one is the file
// `pelsar-batch pushover` saves, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/pushover/pushover_panel.h"
#include "model/building.h"
#include "model/records/project.h"
#include "tests/app/program_window_test.h"
#include "tests/support/elastic_result_bytes.h"

namespace {

class PushoverExportKeepResults : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("pushover-export-keep-results", AnswerOk));
    std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fixtures" /
                                   "frame-2x2x2-on-footings-and-foundation-beams.txt",
                               dir_ / "frame.txt");
    ASSERT_NO_FATAL_FAILURE(Batch("design frame.txt designed.pel"));
  }
  // File > Apri of the project file `name`; the results it opened with.
  ElasticResultBytes Open(const char* name) {
    Run("ActionFileApri", dir_ / name);
    EXPECT_TRUE(WaitUntil([&] { return CurrentFileName == (dir_ / name).string(); })) << name;
    EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1) << name;
    return ElasticResultBytes::Take();
  }
  void OpenDesigned() {
    Run("ActionFileNuovo");
    designed_ = Open("designed.pel");
  }
  // The soil pressures are there to be kept.
  void ExpectSoilPressures(const ElasticResultBytes& r) {
    for (const auto& t : r.tables)
      if (t.first == "span soil pressures") {
        for (uint8_t b : t.second)
          if (b) return;
      }
    ADD_FAILURE() << "no soil pressure under the foundation beams";
  }
  ElasticResultBytes designed_;
};

TEST_F(PushoverExportKeepResults, ThePanelsPushoverKeepsTheResultsAndSavesAsTheBatch) {
  ASSERT_NO_FATAL_FAILURE(Batch("pushover designed.pel batch.pel"));
  ASSERT_NO_FATAL_FAILURE(OpenDesigned());
  ExpectSoilPressures(designed_);
  Run("AnalisiIncrementale");
  ASSERT_TRUE(WaitUntil([] { return tbPsh && tbPsh->isVisible(); }));
  ASSERT_TRUE(tbPsh->BtnAvvia->isEnabled());
  tbPsh->BtnAvvia->click();
  ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagPushoverCurves] != 0; }));
  const std::vector<uint8_t> saved = SavedAs("windows.pel");
  EXPECT_TRUE(saved == ReadFileBytes(dir_ / "batch.pel")) << "the panel's file is not the batch's";
  const std::vector<std::string> changed = designed_.Differences(Open("windows.pel"));
  EXPECT_TRUE(changed.empty()) << changed.size() << " tables changed, the first: " << changed.front();
}

TEST_F(PushoverExportKeepResults, TheExportKeepsTheResults) {
  ASSERT_NO_FATAL_FAILURE(OpenDesigned());
  Run("FileEsportaScarichi", dir_ / "scarichi.txt");
  ASSERT_TRUE(WaitUntil([this] { return std::filesystem::exists(dir_ / "scarichi.txt"); }));
  const std::vector<uint8_t> saved = SavedAs("exported.pel");
  ASSERT_FALSE(saved.empty());
  const std::vector<std::string> changed = designed_.Differences(Open("exported.pel"));
  EXPECT_TRUE(changed.empty()) << changed.size() << " tables changed, the first: " << changed.front();
  // The loads exported from the project as opened are those of the project
  // analysed afresh in another process.
  ASSERT_NO_FATAL_FAILURE(Batch("analyse designed.pel analysed.pel"));
  ASSERT_NO_FATAL_FAILURE(Batch("export-loads analysed.pel fresh.txt"));
  EXPECT_TRUE(ReadFileBytes(dir_ / "scarichi.txt") == ReadFileBytes(dir_ / "fresh.txt"));
}

}  // namespace
