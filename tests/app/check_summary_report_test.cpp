// The safety summary of the report against the grid of "Quadro verifiche" on
// the same designed building: the report rebuilds the check summary itself
// and shows the grid's factors.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "app/analysis_commands.h"
#include "app/grids/result_grids.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"
#include "tests/support/test_folder.h"

namespace {

class SummaryRows : public ReportListener {
 public:
  void Title(bool, const std::string&) override {}
  void Row(const std::vector<std::string>& cells) override {
    std::vector<std::string> row;
    for (const std::string& c : cells) row.push_back(Cp1252ToUtf8(c));
    rows.push_back(row);
  }
  void Skipped(const std::string&) override {}
  std::vector<std::vector<std::string>> rows;
};

class CheckSummaryReport : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    InstallLayers();
    CreateBuilding();
    ClearWindowClasses();
    RegisterResultGrids();
    dir_ = FreshTestFolder("check-summary-report");
    ui.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    CloseWindow(WindowName::grQve);
    Settle();
    ClearWindowClasses();
    Relazione.Listener = nullptr;
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    DestroyBuilding();
    Flux.Reset();
    Windows().Clear();
    std::filesystem::remove_all(dir_);
  }
  RecordingUserInterface ui;
  std::filesystem::path dir_;
};

TEST_F(CheckSummaryReport, TheReportShowsTheFactorsOfTheQuadroVerificheGrid) {
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  RunCheckSummaryCommand("Quadro verifiche");
  ASSERT_NE(grQve, nullptr);
  std::vector<std::vector<std::string>> grid(6);
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column <= kLimitStateCount; ++column)
      grid[static_cast<size_t>(row)].push_back(grQve->DisplayText(column, row));

  // The summary the command left is not what the report reads: it is rebuilt.
  InitCheckSummary();
  SummaryRows rows;
  Relazione.Listener = &rows;
  const char separator = DecimalSeparator;
  DecimalSeparator = '.';
  ASSERT_TRUE(Relazione.WriteRtfReportFile((dir_ / "summary.rtf").string(), [] {
    Relazione.BeginReportOutput();
    FindReportTable("TableSafetySummary")->Write(Relazione, {});
  }));
  DecimalSeparator = separator;
  Relazione.Listener = nullptr;
  ASSERT_EQ(rows.rows.size(), 6u);
  int factors = 0;
  for (size_t row = 0; row < 6; ++row) {
    ASSERT_EQ(rows.rows[row].size(), 10u);
    EXPECT_EQ(rows.rows[row][0], grid[row][0]);
    for (size_t c = 1; c < 10; ++c) {
      const std::string& g = grid[row][c];
      EXPECT_EQ(rows.rows[row][c], g == "---" ? "--" : g) << "row " << row << " column " << c;
      if (g != "---" && g != "1000.00") ++factors;
    }
  }
  EXPECT_GT(factors, 0);
}

}  // namespace
