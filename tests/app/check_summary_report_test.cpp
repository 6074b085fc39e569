// The safety summary of the report against the grid of "Quadro verifiche" on
// the same designed building: the report rebuilds the check summary itself
// and shows the grid's factors.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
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
#include "model/records/span.h"
#include "tests/app/grid_typing.h"
#include "app/grids/grid_logic.h"
#include "app/grids/tns_grid_window.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/review_building.h"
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
      // Not checked ("---") or checked with nothing to check (empty): "--".
      EXPECT_EQ(rows.rows[row][c], g == "---" || g.empty() ? "--" : g) << "row " << row << " column " << c;
      EXPECT_NE(g, "1000.00") << "row " << row << " column " << c;
      if (g != "---" && !g.empty()) ++factors;
    }
  }
  EXPECT_GT(factors, 0);
}

// A number the grid or the report shows, read back.
double Shown(const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  return std::stod(t);
}

// The body rows of one report table at a level and limit state.
std::vector<std::vector<std::string>> TableRows(const char* name, int level, int state) {
  SummaryRows rows;
  Relazione.Listener = &rows;
  const char separator = DecimalSeparator;
  DecimalSeparator = '.';
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar-drift-table.rtf").string();
  ReportTableArgs args;
  args.level = level;
  args.limitState = state;
  EXPECT_TRUE(Relazione.WriteRtfReportFile(path, [&] {
    Relazione.BeginReportOutput();
    FindReportTable(name)->Write(Relazione, args);
  }));
  DecimalSeparator = separator;
  Relazione.Listener = nullptr;
  std::filesystem::remove(path);
  return rows.rows;
}

// The groups of a report's check table: the element number and the first
// value of each group of `width` cells, the limit cell last on each row.
std::vector<std::pair<int, double>> Groups(const std::vector<std::vector<std::string>>& rows, int width, int value) {
  std::vector<std::pair<int, double>> out;
  for (const auto& row : rows)
    for (size_t at = 0; at + width < row.size(); at += static_cast<size_t>(width))
      if (!row[at].empty()) out.emplace_back(std::stoi(row[at]), Shown(row[at + static_cast<size_t>(value)]));
  return out;
}

// "Verifica Spostamenti" and "Verifica Scorrimenti", "Quadro verifiche" and
// the report's tables follow one rule: the same column lines and spans with
// the same values; a check that is on with nothing to check shows no factor.
TEST_F(CheckSummaryReport, DisplacementAndDriftChecksAgreeInGridsSummaryAndReport) {
  ASSERT_TRUE(MakeReviewBuilding(true));
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(l, s).vs = 0;
  ASSERT_TRUE(RunElasticAnalysisAction());
  LimitStateRecord& slv = LimitStateTable[LimitStateSeismicLife];
  LimitStateRecord& sld = LimitStateTable[LimitStateSeismicDamage];
  slv.absoluteDriftCheck = 1;
  sld.interstoreyDriftCheck = 1;
  UpdateLimitStateFlags();
  RunCheckSummaryCommand("Quadro verifiche");
  ASSERT_NE(grQve, nullptr);
  // No beam asks for the drift check ("vs"): the SLD drift cell has no factor.
  const int driftRow = 3, sd = 1 + LimitStateSeismicDamage;
  EXPECT_EQ(grQve->DisplayText(sd, driftRow), "");
  for (int row = 0; row < 6; ++row)
    for (int column = 1; column <= kLimitStateCount; ++column)
      EXPECT_NE(grQve->DisplayText(column, row), "1000.00") << row << " " << column;

  // The displacements at level 1, SLV: every column line of the storey in the
  // grid, and the same lines with the same values in the report.
  Flux.level = 1;
  Flux.limitState = LimitStateSeismicLife;
  TnsGridWindow* spost = Open(WindowName::grVspt);
  ASSERT_NE(spost, nullptr);
  TnsGrid& vspt = *spost->Grid();
  vspt.Reload();
  EXPECT_EQ(vspt.Note(), "");
  const auto report = Groups(TableRows("TableDisplacementChecks", 1, LimitStateSeismicLife), 7, 1);
  ASSERT_EQ(static_cast<int>(report.size()), Dimensions.nc);
  for (const auto& [line, sax] : report) {
    const std::string shown = vspt.DisplayText(1, line - 1);
    ASSERT_FALSE(shown.empty()) << "line " << line;
    EXPECT_NEAR(Shown(shown), sax, 0.0015) << "line " << line;
    EXPECT_GT(sax, 0.0) << "line " << line;
  }
  CloseWindow(WindowName::grVspt);

  // The drifts: nothing to check, and the window says why; no report table.
  Flux.limitState = LimitStateSeismicDamage;
  TnsGridWindow* scorr = Open(WindowName::grVsco);
  ASSERT_NE(scorr, nullptr);
  TnsGrid& vsco = *scorr->Grid();
  vsco.Reload();
  for (int row = 0; row < vsco.RowCount(); ++row) EXPECT_EQ(vsco.DisplayText(2, row), "") << row;
  EXPECT_EQ(vsco.Note().rfind("A questo livello nessuna campata", 0), 0u) << vsco.Note();
  EXPECT_TRUE(TableRows("TableDriftChecks", 1, LimitStateSeismicDamage).empty());
  CloseWindow(WindowName::grVsco);
}

// The beams of level 1 ask for the drift check: the grid lists their drifts,
// the report the same spans and values, and "Quadro verifiche" the smallest
// limit-to-drift ratio, limit sr,lim over the largest drift sr of the grid.
TEST_F(CheckSummaryReport, TheDriftsOfTheBeamsThatAskForThemAgreeInGridSummaryAndReport) {
  ASSERT_TRUE(MakeReviewBuilding(true));
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int s = 0; s < Dimensions.nb; ++s) LevelSpanTable.At(l, s).vs = l == 1 && LevelSpanTable.At(l, s).sezione != 0;
  ASSERT_TRUE(RunElasticAnalysisAction());
  LimitStateRecord& sld = LimitStateTable[LimitStateSeismicDamage];
  sld.interstoreyDriftCheck = 1;
  UpdateLimitStateFlags();
  RunCheckSummaryCommand("Quadro verifiche");
  ASSERT_NE(grQve, nullptr);
  Flux.level = 1;
  Flux.limitState = LimitStateSeismicDamage;
  TnsGridWindow* scorr = Open(WindowName::grVsco);
  ASSERT_NE(scorr, nullptr);
  TnsGrid& vsco = *scorr->Grid();
  vsco.Reload();
  EXPECT_EQ(vsco.Note(), "");
  const auto report = Groups(TableRows("TableDriftChecks", 1, LimitStateSeismicDamage), 5, 2);
  int beams = 0;
  double largest = 0.0;
  for (int s = 0; s < Dimensions.nb; ++s) beams += LevelSpanTable.At(1, s).sezione != 0;
  ASSERT_EQ(static_cast<int>(report.size()), beams);
  for (const auto& [span, sr] : report) {
    const std::string shown = vsco.DisplayText(2, span - 1);
    ASSERT_FALSE(shown.empty()) << "span " << span;
    EXPECT_NEAR(Shown(shown), sr, 0.0015) << "span " << span;
    largest = std::max(largest, sr);
  }
  ASSERT_GT(largest, 0.0);
  // Level 2 has no beam that asks: nothing there.
  Flux.level = 2;
  vsco.Reload();
  for (int row = 0; row < vsco.RowCount(); ++row) EXPECT_EQ(vsco.DisplayText(2, row), "") << row;
  const double limit = sld.interstoreyDriftLimit * 0.01;  // % of the storey height
  const std::string factor = grQve->DisplayText(1 + LimitStateSeismicDamage, 3);
  ASSERT_FALSE(factor.empty());
  EXPECT_NEAR(Shown(factor), limit / largest, 0.01 * limit / largest + 0.006);
  CloseWindow(WindowName::grVsco);
}

}  // namespace
