// The bill of quantities as plain text at the end of the text project file,
// on the small building of tests/support/quantities_building.h with its one
// designed beam; the weights of long bars; a quantities section that cannot
// be written fails the save.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "design/quantities/quantities.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/files/text_file.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "report/chapters/quantities_rows.h"
#include "report/chapters/quantities_text.h"
#include "report/engine/relazione.h"
#include "tests/report/report_rows.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/quantities_building.h"
#include "tests/support/recording_ui.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The lines of `text` from the one after `heading` up to the next empty line.
std::vector<std::string> Part(const std::string& text, const std::string& heading) {
  std::vector<std::string> lines;
  size_t at = text.find("\r\n" + heading + "\r\n");
  if (at == std::string::npos) return lines;
  at += heading.size() + 4;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos || end == at) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

const std::string kGlobal = "Consuntivo delle quantit\xE0 globali";
const std::string kPerLevel = "Consuntivo di dettaglio dell'armatura ai livelli";
const std::string kPerDiameter = "Consuntivo di dettaglio delle barre per diametri";

class QuantitiesText : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    ASSERT_TRUE(MakeQuantitiesBuilding(false));
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    ReportRowsTest::TearDown();
  }
  std::string Saved(const char* name) {
    const std::filesystem::path path = dir_ / name;
    EXPECT_TRUE(WriteTextProject(path.string())) << ProjectFileFailure();
    return ReadFileText(path);
  }
  RecordingUserInterface ui;
};

// Nothing designed: no quantities. One beam designed: the file ends with the
// three parts, whose totals are those of the bill of quantities (as
// `pelsar-batch quantities` prints them) and, for the stirrups, the hand
// figure: 5356.8 cm of phi 8 (50 mm2) x 7.85e-7 = 0.21 qt.
TEST_F(QuantitiesText, TheTextFileOfADesignedBuildingEndsWithTheThreeParts) {
  EXPECT_EQ(Saved("plain.txt").find("Consuntivo"), std::string::npos);

  ASSERT_TRUE(ReinforceBeamOverLines12());
  const std::string text = Saved("designed.txt");
  const size_t global = text.find("\r\n" + kGlobal + "\r\n"), perLevel = text.find("\r\n" + kPerLevel + "\r\n"),
               perDiameter = text.find("\r\n" + kPerDiameter + "\r\n");
  ASSERT_NE(global, std::string::npos);
  EXPECT_LT(text.rfind("\r\nSOLPIL\r\n"), global);
  EXPECT_LT(global, perLevel);
  EXPECT_LT(perLevel, perDiameter);

  cConsuntivo q;
  ASSERT_TRUE(q.ComputeQuantities());
  // The headings, then per level beams and columns (this building has no
  // raft, so no raft rows), then the total: Tot, slabs, formwork, concrete,
  // bars, stirrups, total steel, f/c.
  ASSERT_EQ(q.raftBars + q.raftMeshes, 0.0);
  const std::vector<std::string> g = Part(text, kGlobal);
  ASSERT_EQ(g.size(), 2u + 2u * Dimensions.nl + 1u);
  const std::vector<std::string> total = Words(g.back());
  ASSERT_EQ(total.size(), 8u) << g.back();
  EXPECT_EQ(total[0], "Tot");
  EXPECT_NEAR(std::stod(total[3]), q.concrete, 0.01);
  EXPECT_NEAR(std::stod(total[4]), q.beamBars + q.columnBars + q.raftBars, 0.01);
  EXPECT_NEAR(std::stod(total[5]), 0.21, 0.005);
  EXPECT_NEAR(std::stod(total[6]), q.totalSteel, 0.01);
  EXPECT_EQ(Words(g[2])[2], "Travi");

  // Per level: the phi 8 row of level 1 holds the stirrups alone, its
  // Totale the same 0.21; every row's Totale is the sum of its weights.
  const std::vector<std::string> l = Part(text, kPerLevel);
  ASSERT_GE(l.size(), 3u);
  EXPECT_NE(l[0].find("Totale"), std::string::npos);
  bool phi8 = false;
  for (size_t i = 2; i < l.size(); ++i) {
    const std::vector<std::string> w = Words(l[i]);
    double sum = 0;
    for (size_t k = 0; k + 1 < w.size(); ++k)
      if (!w[k].empty() && (std::isdigit(static_cast<unsigned char>(w[k][0]))) && w[k].find('.') != std::string::npos)
        sum += std::stod(w[k]);
    if (w[0] == "Tot") {
      EXPECT_EQ(i, l.size() - 1);
      EXPECT_NEAR(std::stod(w.back()), q.totalSteel, 0.005) << l[i];
    } else {
      EXPECT_NEAR(std::stod(w.back()), sum, 0.015) << l[i];
    }
    if (w.size() > 1 && w[1] == DiameterSign + "8") {
      phi8 = true;
      EXPECT_EQ(w.back(), "0.21") << l[i];
    }
  }
  EXPECT_TRUE(phi8);

  // Per diameter: the file ends with its total row at 100 %.
  const std::vector<std::string> d = Part(text, kPerDiameter);
  ASSERT_GE(d.size(), 3u);
  const std::vector<std::string> last = Words(d.back());
  EXPECT_EQ(last[0], "Tot");
  EXPECT_NEAR(std::stod(last[last.size() - 3]), q.totalSteel, 0.01) << d.back();
  EXPECT_EQ(text.substr(text.size() - d.back().size() - 2), d.back() + "\r\n");

  // The reader passes over them.
  CreateBuilding();
  EXPECT_TRUE(ReadTextProject((dir_ / "designed.txt").string())) << ProjectFileFailure();
}

// The weight of 30,000,000 cm of phi 32 (804 mm2; length x area 2.4e10,
// beyond 32 bits): 3e7 x 804 x 7.85e-7 = 18934.20 qt.
TEST_F(QuantitiesText, LongBarsWeighWithoutOverflow) {
  cConsuntivo q;
  q.diameterCount = 1;
  q.diameters = {16};
  q.levels.resize(1);
  q.levels[0].lengths[QuantityBeamBars].assign(17, 0.0);
  q.levels[0].lengths[QuantityBeamBars][16] = 3e7;
  cRelazione r;
  ASSERT_TRUE(quantities_chapter::RowLevelQuantities(r, 0, 0, q, true));
  ASSERT_EQ(r.Cells.size(), 14u);
  EXPECT_EQ(r.Cells[3], "18934.20");
}

// The quantities cannot be measured (the memory for the levels runs out):
// the save fails with its reason and the file saved before stays.
TEST_F(QuantitiesText, AQuantitiesSectionThatFailsFailsTheSaveAndKeepsTheOldFile) {
  ASSERT_TRUE(ReinforceBeamOverLines12());
  const std::string before = Saved("designed.txt");
  ASSERT_TRUE(ReinforceBeamOverLines12(20));
  {
    FailingAllocation fail(static_cast<size_t>(Dimensions.nl) * sizeof(LevelQuantities));
    EXPECT_FALSE(WriteTextProject((dir_ / "designed.txt").string()));
    EXPECT_GE(fail.Failures(), 1);
  }
  EXPECT_EQ(ProjectFileFailure(), LoadResString(29860));
  EXPECT_EQ(ReadFileText(dir_ / "designed.txt"), before);
  // Without the failure the new bars are saved.
  EXPECT_NE(Saved("designed.txt"), before);
}

}  // namespace
