// The footing and raft schedules: the cells of a footing bar record and of a
// raft bar record with their weights worked out by hand, and the three
// tables written on the footing of tests/support/footing_rebar_building.h and
// the rafts of tests/support/raft_rebar_building.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "design/footings/footing.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "report/chapters/foundation_schedules.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"
#include "tests/report/report_rows.h"
#include "tests/support/footing_rebar_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/raft_rebar_building.h"
#include "tests/support/separator_scope.h"

namespace foundation_schedule_tables_test {

// ---- the cells of one record -------------------------------------------------------------------

struct FootingCase {
  const char* name;
  FootingBarRecord bar;
  int length;
  std::vector<std::string> cells;  // Ferri, Tipo, Lfe, Peso (UTF-8)
};

// BarArea: ø12 113, ø14 154, ø40 1257 mm2; a weight is n x area x L x 7.85e-6 kg.
const FootingCase kFootingCases[] = {
    // 8 x 154 x 2300 x 7.85e-6 = 22.2438
    {"EightOpenMainBars", {8, 14, 0, 0}, 2300, {"8ø14", "aperto/pri.", "8 x 230", "22.24"}},
    {"ClosedMain", {1, 14, 1, 0}, 2300, {"1ø14", "chiuso/pri.", "1 x 230", "2.78"}},
    {"OpenSecondary", {3, 12, 2, 0}, 1555, {"3ø12", "aperto/sec.", "3 x 155", "4.14"}},
    {"ClosedSecondary", {6, 12, 3, 0}, 1555, {"6ø12", "chiuso/sec.", "6 x 155", "8.28"}},
    // 1257 x 200 x 12000 = 3,016,800,000 mm3, past 2^31: 23681.88 kg.
    {"BeyondThirtyTwoBits", {200, 40, 0, 0}, 12000, {"200ø40", "aperto/pri.", "200 x 1200", "23681.88"}},
    {"SideFourIsBlank", {8, 14, 4, 0}, 2300, {"8ø14", "", "8 x 230", "22.24"}},
    {"NegativeSideIsBlank", {8, 14, -1, 0}, 2300, {"8ø14", "", "8 x 230", "22.24"}},
};

class FootingBarRecordCells : public ::testing::TestWithParam<FootingCase> {};

TEST_P(FootingBarRecordCells, ReadAsTheRulesSay) {
  SeparatorScope dot('.');
  const FootingCase& c = GetParam();
  const FootingBarRow row = FootingBarCells(c.bar, c.length);
  std::vector<std::string> cells;
  for (const std::string& cell : row.cells) cells.push_back(Cp1252ToUtf8(cell));
  EXPECT_EQ(cells, c.cells);
  EXPECT_NEAR(row.weight, BarArea(c.bar.diameter) * 1.0 * c.bar.count * c.length * 7.85e-6, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, FootingBarRecordCells, ::testing::ValuesIn(kFootingCases),
                         [](const ::testing::TestParamInfo<FootingCase>& info) { return info.param.name; });

TEST(FootingBarRecordWeight, SixBarsWeighSixTimesOne) {
  const double one = FootingBarCells({1, 16, 0, 0}, 1830).weight;
  EXPECT_NEAR(FootingBarCells({6, 16, 0, 0}, 1830).weight, 6 * one, 1e-12);
}

struct RaftCase {
  const char* name;
  RaftBarLine line;
  std::vector<std::string> cells;  // Trv, Ferri, Passo, Lfe1, Lfe2, frp, Peso (UTF-8)
};

RaftBarLine Mesh(int d, int spacing, int nA, int lA, int nB, int lB) {
  RaftBarLine l;
  l.diameter = d, l.spacing = spacing, l.countA = nA, l.lengthA = lA, l.countB = nB, l.lengthB = lB;
  return l;
}

RaftBarLine Stitching(int d, int spacing, int n, int cm, int span, bool shared) {
  RaftBarLine l = Mesh(d, spacing, n, cm, 0, 0);
  l.mesh = false, l.span = span, l.shared = shared;
  return l;
}

// A weight is area x (nA LA + nB LB) x f x 7.85e-5 kg, lengths in cm.
const RaftCase kRaftCases[] = {
    // 113 x (26 x 510 + 26 x 510) x 7.85e-5 = 235.2457
    {"MeshTwentySixAndTwentySix", Mesh(12, 200, 26, 510, 26, 510), {"", "26+26ø12", "20", "26 x 510", "26 x 510", "", "235.25"}},
    // 113 x 26 x 510 x 7.85e-5 = 117.6229: the direction without bars reads 0 x 0.
    {"MeshWithoutBarsOneWay", Mesh(12, 200, 26, 510, 0, 0), {"", "26+0ø12", "20", "26 x 510", "0 x 0", "", "117.62"}},
    {"MeshWithoutBars", Mesh(12, 0, 0, 0, 0, 0), {"", "0+0ø12", "0", "0 x 0", "0 x 0", "", "0.00"}},
    // 154 x 10 x 300 x 7.85e-5 = 36.267, shared: 18.1335
    {"StitchingAlone", Stitching(14, 200, 10, 300, 3, false), {"3", "10ø14", "20", "10 x 300", "", "", "36.27"}},
    {"StitchingShared", Stitching(14, 200, 10, 300, 3, true), {"3", "10ø14", "20", "10 x 300", "", "0.5", "18.13"}},
    // Spacing 125 mm: 12 cm.
    {"SpacingTruncatesToCm", Stitching(16, 125, 4, 250, 7, false), {"7", "4ø16", "12", "4 x 250", "", "", "15.78"}},
};

class RaftBarRecordCells : public ::testing::TestWithParam<RaftCase> {};

TEST_P(RaftBarRecordCells, ReadAsTheRulesSay) {
  SeparatorScope dot('.');
  const RaftCase& c = GetParam();
  const RaftBarRow row = RaftBarCells(c.line);
  std::vector<std::string> cells;
  for (const std::string& cell : row.cells) cells.push_back(Cp1252ToUtf8(cell));
  EXPECT_EQ(cells, c.cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaftBarRecordCells, ::testing::ValuesIn(kRaftCases),
                         [](const ::testing::TestParamInfo<RaftCase>& info) { return info.param.name; });

TEST(RaftBarRecordWeight, ASharedStitchingBarWeighsHalfOfOneAlone) {
  const double alone = RaftBarCells(Stitching(20, 150, 33, 412, 1, false)).weight;
  EXPECT_NEAR(alone, 314 * 33 * 412 * 7.85e-5, 1e-9);
  EXPECT_NEAR(RaftBarCells(Stitching(20, 150, 33, 412, 1, true)).weight, alone / 2, 1e-9);
}

// ---- the tables ---------------------------------------------------------------------------------

// The tables written on a building made in code; the raft geometry goes
// with the test.
class FoundationTables : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    InstallLayers();
  }
  void TearDown() override {
    DeleteCurrentRaftGeometry();
    ReportRowsTest::TearDown();
  }
  RowsByTitle Write(const char* name, int level = -1) { return WriteAtLevel({name}, level); }
};

// Line 1 on a 900 x 900 x 500 footing with 4 open ø14 and 3 closed ø12 bars
// in the main direction and 5 open ø14 in the secondary one; line 2 on the
// same footing type without bars.
class FootingTables : public FoundationTables {
 protected:
  void SetUp() override {
    FoundationTables::SetUp();
    MakeFootingRebarBuilding();
    if (HasFatalFailure()) return;
    FootingBars(FootingReinfTable[0])[1].barKind = 1;
    ColumnLineTable[1].plinto = 1;
    ColumnLineTable[0].ot = 0;  // the section along X
    ColumnLineTable[1].ot = 3;  // a free angle nearer Y
    ASSERT_EQ(FootingReinfTable[1].barCount, 0);
    ASSERT_NE(GeoPln, nullptr);
  }
};

TEST_F(FootingTables, SteelAreasOfBothCantileversOfEveryFooting) {
  const std::vector<std::string> rows = Write("TableFootingSteelAreas").rows["Area ferri nei plinti"];
  // Cantilevers 900 wide and 500 high at the face of the 400 column, 250
  // long; main Ai 4 x 154 + 3 x 113 = 955 mm2, As (closed) 339; secondary
  // Ai 5 x 154 = 770. The footing without bars is listed with no steel.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1|90x90 h50|X|0|90 x 50|25|9.55|3.39||90 x 50|25|7.70|0.00",
                      "2|90x90 h50|Y|0|90 x 50|25|0.00|0.00||90 x 50|25|0.00|0.00",
                  }));
  EXPECT_EQ(FindReportTable("TableFootingSteelAreas")->DriverSteps({}), 1);
}

TEST_F(FootingTables, BarScheduleListsOnlyTheFootingWithBars) {
  const std::vector<std::string> rows = Write("TableFootingBars").rows["Distinta ferri nei plinti"];
  ASSERT_EQ(rows.size(), 3u);
  const std::string kinds[3] = {"aperto/pri.", "chiuso/pri.", "aperto/sec."};
  const int counts[3] = {4, 3, 5}, diameters[3] = {14, 12, 14}, areas[3] = {154, 113, 154};
  double sum = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> c = SplitCells(rows[i]);
    ASSERT_EQ(c.size(), 9u) << rows[i];
    if (i == 0)
      EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 4), (std::vector<std::string>{"1", "90x90 h50", "X", "0"}));
    else
      EXPECT_EQ(c[0] + c[1] + c[2] + c[3], "") << rows[i];
    EXPECT_EQ(c[4], std::to_string(counts[i]) + "ø" + std::to_string(diameters[i]));
    EXPECT_EQ(c[5], kinds[i]);
    // Lfe names the laid-out bar, and the weight is that bar's.
    const int length = GeoPln->barShapes[i].length;
    ASSERT_GT(length, 0);
    EXPECT_EQ(c[6], std::to_string(counts[i]) + " x " + std::to_string(length / 10));
    const double weight = counts[i] * areas[i] * length * 7.85e-6;
    EXPECT_NEAR(std::stod(c[7]), weight, 0.005) << rows[i];
    sum += weight;
    EXPECT_EQ(c[8].empty(), i + 1 < rows.size()) << rows[i];
  }
  EXPECT_NEAR(std::stod(SplitCells(rows.back())[8]), sum, 0.005);
}

TEST_F(FootingTables, NoFooting) {
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 0;
  // A table without rows writes neither its title nor its header.
  RowsByTitle written = Write("TableFootingSteelAreas");
  EXPECT_TRUE(written.titles.empty());
  EXPECT_TRUE(written.rows.empty());
  written = Write("TableFootingBars");
  EXPECT_TRUE(written.titles.empty());
  EXPECT_TRUE(written.rows.empty());
}

// Four rafts under the 2 x 2 bays at level 0; the first one's edges: 0 no
// neighbour and no bars, 1 no neighbour 16/200, 2 the raft of zone 2 across
// with the same 14/200 (one group for both), 3 the raft of zone 3 across,
// 14/200 against its 16/250; meshes 12/200.
class RaftTables : public FoundationTables {
 protected:
  void SetUp() override {
    FoundationTables::SetUp();
    MakeRaftRebarBuilding();
    if (HasFatalFailure()) return;
    // As the design leaves them: every raft laid out once, which keeps the
    // length of its stitching bars in their records.
    cGeoPlt& raft = CurrentRaftGeometry();
    for (int z = 0; z < Dimensions.ns; ++z) ASSERT_TRUE(raft.BuildRaft(z) && raft.LayoutBars()) << z;
  }
  // The rows of the raft of zone `zone` (1-based) in the table of level 0.
  static std::vector<std::vector<std::string>> RaftRows(const RowsByTitle& written, int zone) {
    std::vector<std::vector<std::string>> rows;
    bool in = false;
    for (const std::string& row : written.rows.at("Distinta ferri nelle platee al piano 0")) {
      const std::vector<std::string> c = SplitCells(row);
      if (!c[0].empty()) in = c[0] == std::to_string(zone);
      if (in) rows.push_back(c);
    }
    return rows;
  }
};

TEST_F(RaftTables, MeshesThenTheListedStitchingBarsWithTheirSharedFactor) {
  const RowsByTitle written = Write("TableRaftBars", 0);
  const std::vector<std::vector<std::string>> rows = RaftRows(written, 1);
  ASSERT_EQ(rows.size(), 6u);
  const std::vector<std::string> types = {"Rete sup. estesa al bordo interno", "Rete inf. estesa al bordo esterno"};
  EXPECT_EQ(rows[0][1], types[0]);
  EXPECT_EQ(rows[1][1], types[1]);
  for (size_t j = 2; j < rows.size(); ++j) EXPECT_EQ(rows[j][1], "Ferri inf. di cucitura con trave");
  // Ferri, Passo, frp and the beam of each stitching row, in strip order:
  // bottom edge alone, right edge's one group, top edge's own bars, then the
  // bars of the raft across the top edge.
  const int bottom = SpanBetween(1, 2), right = SpanBetween(2, 5), top = SpanBetween(5, 4);
  const std::vector<std::vector<std::string>> stitching = {
      {std::to_string(bottom), "16", "20", ""},
      {std::to_string(right), "14", "20", "0.5"},
      {std::to_string(top), "14", "20", "0.5"},
      {std::to_string(top), "16", "25", "0.5"},
  };
  double sum = 0;
  for (size_t j = 0; j < rows.size(); ++j) {
    const std::vector<std::string>& c = rows[j];
    SCOPED_TRACE(j);
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0], j == 0 ? "1" : "");
    const size_t sign = c[3].find("ø");
    ASSERT_NE(sign, std::string::npos);
    const int d = std::stoi(c[3].substr(sign + 2));
    const auto count = [](const std::string& lfe) { return std::stoi(lfe); };
    const auto cm = [](const std::string& lfe) { return std::stoi(lfe.substr(lfe.find(" x ") + 3)); };
    double cmTotal = count(c[5]) * cm(c[5]);
    double factor = 1;
    if (j < 2) {
      EXPECT_EQ(c[2], "");
      EXPECT_EQ(d, 12);
      EXPECT_EQ(c[4], "20");
      EXPECT_EQ(c[3], std::to_string(count(c[5])) + "+" + std::to_string(count(c[6])) + "ø12");
      EXPECT_GT(count(c[5]), 0);
      EXPECT_GT(count(c[6]), 0);
      cmTotal += count(c[6]) * cm(c[6]);
      EXPECT_EQ(c[7], "");
    } else {
      const std::vector<std::string>& s = stitching[j - 2];
      EXPECT_EQ(c[2], s[0]);
      EXPECT_EQ(d, std::stoi(s[1]));
      EXPECT_EQ(c[3], c[5].substr(0, c[5].find(" x ")) + "ø" + s[1]);
      EXPECT_EQ(c[4], s[2]);
      EXPECT_EQ(c[6], "");
      EXPECT_EQ(c[7], s[3]);
      EXPECT_GT(count(c[5]), 0);
      EXPECT_GT(cm(c[5]), 0);
      if (!s[3].empty()) factor = 0.5;
    }
    const double weight = BarArea(d) * cmTotal * factor * 7.85e-5;
    EXPECT_NEAR(std::stod(c[8]), weight, 0.005);
    sum += weight;
    EXPECT_EQ(c[9].empty(), j + 1 < rows.size());
  }
  EXPECT_NEAR(std::stod(rows.back()[9]), sum, 0.01);
  // Every raft of the level is listed, each beginning with its mesh rows.
  for (int zone = 2; zone <= 4; ++zone) {
    const std::vector<std::vector<std::string>> other = RaftRows(written, zone);
    ASSERT_GE(other.size(), 2u) << zone;
    EXPECT_EQ(other[0][1], types[0]);
  }
  ReportTableArgs levelZero;
  levelZero.level = 0;
  EXPECT_EQ(FindReportTable("TableRaftBars")->DriverSteps(levelZero), 1);
}

TEST_F(RaftTables, ARaftIsListedOnlyAtItsOwnLevel) {
  ASSERT_EQ(SlabZoneTable[0].lf, 0);
  const RowsByTitle written = Write("TableRaftBars", 1);
  EXPECT_TRUE(written.titles.empty());
  EXPECT_TRUE(written.rows.empty());
}

TEST_F(RaftTables, AMeshDirectionWithoutBarsHasNoMeanLength) {
  // Built but not laid out: no bar in either direction, and the mean length
  // of none is 0, not a division by 0; the row reads 0 x 0.
  cGeoPlt& raft = CurrentRaftGeometry();
  ASSERT_TRUE(raft.BuildRaft(0));
  int count[2] = {-1, -1}, length[2] = {-1, -1};
  raft.StripBarSummary(1, count, length);
  EXPECT_EQ(count[0], 0);
  EXPECT_EQ(count[1], 0);
  EXPECT_EQ(length[0], 0);
  EXPECT_EQ(length[1], 0);
  const RaftBarRow row = RaftBarCells(Mesh(12, 200, count[0], length[0], count[1], length[1]));
  EXPECT_EQ(row.cells[3], "0 x 0");
  EXPECT_EQ(row.cells[4], "0 x 0");
  EXPECT_EQ(row.weight, 0);
}

TEST_F(RaftTables, LegendsAsTheRulesGiveThem) {
  RowsByTitle written =
      ReportRowsTest::Write({"LegendFootingSteelAreas", "LegendFootingBars", "LegendRaftBars"}, true);
  EXPECT_EQ(written.titles,
            (std::vector<std::string>{"Area ferri nei plinti", "Distinta ferri nei plinti", "Area ferri nelle platee"}));
  EXPECT_EQ(written.rows["Area ferri nei plinti"].back(), "Ai As|Area armatura inferiore e superiore|cmq");
  EXPECT_EQ(written.rows["Distinta ferri nei plinti"].size(), 9u);
  EXPECT_EQ(written.rows["Area ferri nelle platee"][6], "frp|Riduzione peso ferri condivisi (0.5 se condivisi)|%");
  EXPECT_EQ(FindReportTable("LegendRaftBars")->DriverSteps({}), 0);
}

}  // namespace foundation_schedule_tables_test
