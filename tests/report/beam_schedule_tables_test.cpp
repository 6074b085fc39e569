// The beam schedules written on a building designed as the command does:
// every bar row weighs its count x area x length, every line's last row
// carries the sum of its rows, and the stirrup totals add up the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/report/analysed_grid_report.h"
#include "tests/report/report_rows.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

class BeamScheduleTables : public AnalysedGridReportTest {
 protected:
  void SetUp() override {
    AnalysedGridReportTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(AnalyseGrid(2, 1, 1, "beam-schedules", FlagBeamsDesigned));
    DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams,
                           [] { Design().DesignBeams(); });
  }
  RowsByTitle Write(const char* name, int level) {
    ReportTableArgs args;
    args.level = level;
    return WriteTables({name}, args);
  }
};

TEST_F(BeamScheduleTables, EveryBarRowWeighsItsBarsAndTheLastRowOfALineTheirSum) {
  const std::vector<std::string> rows = Write("TableBeamBars", 1).rows["Distinta ferri nelle travi al piano 1"];
  ASSERT_FALSE(rows.empty());
  double sum = 0;
  int lines = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> c = SplitCells(rows[i]);
    ASSERT_EQ(c.size(), 11u) << rows[i];
    if (!c[0].empty()) sum = 0;
    // "nø d" and "n x L": weight = n x area(d) x 10 L x 7.85e-6, with L the
    // printed length in cm (the stored one truncated to whole cm).
    const size_t sign = c[4].find("ø");
    ASSERT_NE(sign, std::string::npos) << rows[i];
    const int n = std::stoi(c[4].substr(0, sign));
    const int d = std::stoi(c[4].substr(sign + 2));
    const int cm = std::stoi(c[8].substr(c[8].find(" x ") + 3));
    EXPECT_EQ(std::stoi(c[8]), n) << rows[i];
    const double weight = std::stod(c[9]);
    EXPECT_NEAR(weight, n * BarArea(d) * 10.0 * cm * 7.85e-6, n * BarArea(d) * 10.0 * 7.85e-6 + 0.006) << rows[i];
    sum += weight;
    if (!c[10].empty()) {
      ++lines;
      EXPECT_NEAR(std::stod(c[10]), sum, 0.005 * 20) << rows[i];
    }
  }
  EXPECT_GT(lines, 0);
}

TEST_F(BeamScheduleTables, TheStirrupTotalsOfALineAddUpItsSpans) {
  const std::vector<std::string> rows = Write("TableBeamStirrups", 1).rows["Distinta staffe nelle travi al piano 1"];
  ASSERT_FALSE(rows.empty());
  double sum = 0;
  int lines = 0;
  for (const std::string& row : rows) {
    const std::vector<std::string> c = SplitCells(row);
    ASSERT_EQ(c.size(), 21u) << row;
    if (!c[0].empty()) sum = 0;
    ASSERT_FALSE(c[19].empty()) << row;
    sum += std::stod(c[19]);
    if (!c[20].empty()) {
      ++lines;
      EXPECT_NEAR(std::stod(c[20]), sum, 0.02) << row;
    }
  }
  EXPECT_GT(lines, 0);
}

}  // namespace
