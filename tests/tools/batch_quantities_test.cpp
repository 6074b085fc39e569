// pelsar-batch quantities on a building designed in code and saved by the
// program itself: the figures worked out by hand.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "model/building.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/beams/bar_runs.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/quantities_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class BatchQuantities : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    dir_ = FreshTestFolder("pelsar-batch-quantities");
  }
  void TearDown() override {
    AnalysisTest::TearDown();
    fs::remove_all(dir_);
  }
  // The building of tests/support/quantities_building.h, analysed; with
  // `designed` the beam over lines 1-2 at level 1 gets four top bars of 16
  // and two-leg stirrups of 8 (12 + 12 + 12 of 148.8 cm); saved as `file`.
  void Save(const char* file, bool designed) {
    ASSERT_TRUE(MakeQuantitiesBuilding(false));
    if (designed) {
      ASSERT_TRUE(ReinforceBeamOverLines12());
    }
    ASSERT_TRUE(Building->Save(1, (dir_ / file).string()));
  }
  int Quantities(const std::string& file, std::string& out) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" + BatchExe() + "' quantities " + file +
                            " >q.stdout 2>q.stderr";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(dir_ / "q.stdout", std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // The value after `key` on the first line starting with `head`.
  static double Value(const std::string& out, const std::string& head, const std::string& key) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(head + " ", 0) != 0) continue;
      const size_t at = line.find(" " + key + " ");
      if (at == std::string::npos) continue;
      return std::stod(line.substr(at + key.size() + 2));
    }
    ADD_FAILURE() << "no " << key << " on '" << head << "' in\n" << out;
    return 0;
  }

  RecordingUserInterface ui;
  fs::path dir_;
};

TEST_F(BatchQuantities, PrintsTheTotalsTheLevelsAndTheBarLengths) {
  Save("q.pel", true);
  std::string out;
  ASSERT_EQ(Quantities("q.pel", out), 0) << out;
  // Level 1: four beams of 0.75 m3 and four columns of 0.3 x 0.3 x 2.5 = 0.225 m3 (standing on the
  // ground beams); formwork 4 x 6.5 + 4 x 3.0.
  EXPECT_NEAR(Value(out, "level 1", "concrete_m3"), 4 * 0.75 + 4 * 0.225, 1e-3);
  EXPECT_NEAR(Value(out, "level 1", "formwork_m2"), 4 * 6.5 + 4 * 3.0, 1e-2);
  // Level 0: four ground beams (2h only: 5.0 m2 each) and four footings of 1.125 m3 and 3.0 m2.
  EXPECT_NEAR(Value(out, "level 0", "concrete_m3"), 4 * 0.75 + 4 * 1.125, 1e-3);
  EXPECT_NEAR(Value(out, "level 0", "formwork_m2"), 4 * 5.0 + 4 * 3.0, 1e-2);
  EXPECT_NEAR(Value(out, "total", "concrete_m3"), 4 * 0.75 + 4 * 0.225 + 4 * 0.75 + 4 * 1.125, 1e-3);
  // 36 stirrups of 148.8 cm of phi 8.
  EXPECT_NEAR(Value(out, "level 1 class beam_stirrups", "length_cm"), 5356.8, 1e-6);
  EXPECT_NEAR(Value(out, "total", "beam_stirrups_qt"), 0.2103, 5e-5);
  // The top bars of 16, weighed by the kilogram from their printed length: cm x 201 mm2 x 7.85e-7.
  const double cm = Value(out, "level 1 class beam_bars", "length_cm");
  EXPECT_NEAR(Value(out, "total", "beam_bars_qt"), cm / 100 * 201e-6 * 7850 / 100, 5e-5);
  EXPECT_NEAR(Value(out, "total", "steel_qt"),
              Value(out, "level 1", "steel_qt") + Value(out, "level 0", "steel_qt"), 2e-4);
}

TEST_F(BatchQuantities, NothingDesignedExitsOneAndSaysWhy) {
  Save("bare.pel", false);
  std::string out;
  EXPECT_EQ(Quantities("bare.pel", out), 1);
  EXPECT_EQ(out, "");
  std::ifstream in(dir_ / "q.stderr", std::ios::binary);
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(err.find("Nessuna barra di armatura memorizzata"), std::string::npos) << err;
}

TEST_F(BatchQuantities, UnreadableInputExitsTwo) {
  std::ofstream(dir_ / "junk.pel", std::ios::binary) << "not a project";
  std::string out;
  EXPECT_EQ(Quantities("junk.pel", out), 2);
}

}  // namespace
