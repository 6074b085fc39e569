// The pushover tables of the report on the elements: the limit rotations of
// the hinges of beams and columns, the most engaged elements of every run and
// the masses each direction excites on the fundamental modes. On an analysed
// portal of 3 x 1 bays of 5 m and two storeys, with the hinge records, the
// engagements, the run records and the modes filled by hand as the pushover
// and the modal analysis store them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/modal_analysis.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/riks.h"
#include "report/chapters/pushover_elements.h"
#include "tests/report/report_rows.h"
#include "tests/support/grid_building.h"
#include "tests/support/pushover_portal.h"

namespace pushover_elements_test {

const char* const kEngaged = "Elementi a maggiore impegno in analisi pushover";

class PushoverElements : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    // 4 directions, both distributions: 8 runs.
    ASSERT_TRUE(MakePushoverPortal(2, 3, 1, 2));
    ASSERT_NE(Telaio3d, nullptr);
    ASSERT_GT(Telaio3d->beamCount, 10);
    ASSERT_GE(static_cast<int>(BeamCheckResults.size()), Telaio3d->beamCount);
    ASSERT_GE(static_cast<int>(ColumnCheckResults.size()), Telaio3d->columnCount);
    ASSERT_EQ(Telaio3d->slabEdgeBeamCount, 0);
    for (CheckResultRecord& c : BeamCheckResults) c = CheckResultRecord{};
    for (CheckResultRecord& c : ColumnCheckResults) c = CheckResultRecord{};
    std::vector<cNolinRiks>& records = MutablePushoverResults();
    records.clear();
    for (int i = 0; i < 8; ++i) {
      cNolinRiks r(0);
      r.image.direction = static_cast<int16_t>(i / 2 * 90);
      r.image.distribution = static_cast<int16_t>(2 * (i % 2));
      records.push_back(std::move(r));
    }
  }
  void TearDown() override {
    CurrentPushoverContext = nullptr;
    riks_.reset();
    FreePushoverResults();
    ReportRowsTest::TearDown();
  }
  std::vector<std::vector<std::string>> Engaged() {
    std::vector<std::vector<std::string>> rows;
    RowsByTitle written = Write({"TableMostEngagedElements"});
    for (const std::string& row : written.rows[kEngaged]) rows.push_back(SplitCells(row));
    return rows;
  }
  // The cells of a beam element and of a column element as the table
  // names them: span + 1 and level, line + 1 and level.
  static std::vector<std::string> Beam(int k, const char* value) {
    const BeamElement& b = Telaio3d->beams[k];
    return {"trv", std::to_string(b.span + 1), std::to_string(b.level), value};
  }
  static std::vector<std::string> Column(int c, const char* value) {
    const ColumnElement& e = Telaio3d->columns[c];
    return {"pil", std::to_string(e.line + 1), std::to_string(e.level), value};
  }
  // The group of limit state s (0 SLO .. 3 SLC) of a row.
  static std::vector<std::string> Group(const std::vector<std::string>& row, int s) {
    return std::vector<std::string>(row.begin() + 1 + 4 * s, row.begin() + 5 + 4 * s);
  }
  // A context made current, every hinge at 1e20.
  cRiks& Context() {
    riks_ = std::make_unique<cRiks>(Telaio3d);
    EXPECT_TRUE(riks_->PrepareRecords());
    CurrentPushoverContext = riks_.get();
    return *riks_;
  }
  std::unique_ptr<cRiks> riks_;
};

const std::vector<std::string> kEmpty = {"--", "--", "--", "--"};

// A beam and a column of equal engagement: the beam first. Columns never
// enter the SLO and SLD lists, however engaged; engagements of 0 or less
// never enter; empty slots read "--"; every run has ten rows.
TEST_F(PushoverElements, BeamsBeforeColumnsAndColumnsOnlyAtSlvAndSlc) {
  const int run = 3;
  BeamCheckResults[4].pushoverSlvPct[run] = 150;
  ColumnCheckResults[0].pushoverSlvPct[run] = 150;
  ColumnCheckResults[1].pushoverSlvPct[run] = 151;
  ColumnCheckResults[2].pushoverSloPct[run] = 999;
  ColumnCheckResults[2].pushoverSldPct[run] = 999;
  BeamCheckResults[6].pushoverSldPct[run] = 80;
  BeamCheckResults[7].pushoverSldPct[run] = -5;
  ColumnCheckResults[3].pushoverSlcPct[run] = 0;
  BeamCheckResults[2].pushoverSlcPct[run + 1] = 70;  // another run

  const std::vector<std::vector<std::string>> rows = Engaged();
  ASSERT_EQ(rows.size(), 80u);
  for (const std::vector<std::string>& row : rows) ASSERT_EQ(row.size(), 17u);
  const size_t first = 10 * run;
  EXPECT_EQ(rows[first][0], "90° L ecc.0");
  EXPECT_EQ(rows[first + 1][0], "");
  EXPECT_EQ(Group(rows[first], 0), kEmpty);
  EXPECT_EQ(Group(rows[first], 1), Beam(6, "0.80"));
  EXPECT_EQ(Group(rows[first + 1], 1), kEmpty);
  EXPECT_EQ(Group(rows[first], 2), Column(1, "1.51"));
  EXPECT_EQ(Group(rows[first + 1], 2), Beam(4, "1.50"));
  EXPECT_EQ(Group(rows[first + 2], 2), Column(0, "1.50"));
  EXPECT_EQ(Group(rows[first + 3], 2), kEmpty);
  EXPECT_EQ(Group(rows[first], 3), kEmpty);
  EXPECT_EQ(Group(rows[first + 10], 3), Beam(2, "0.70"));
  for (size_t j = 0; j < rows.size(); ++j)
    for (int s = 0; s < 2; ++s) EXPECT_NE(Group(rows[j], s)[0], "pil") << j;
  EXPECT_EQ(Steps("TableMostEngagedElements"), 0);
}

// More than ten elements of the same top engagement: the ten visited first
// stay, in their order.
TEST_F(PushoverElements, EqualEngagementsKeepTheFirstTen) {
  for (CheckResultRecord& c : BeamCheckResults) c.pushoverSloPct[0] = 100;
  int ids[4][kEngagedListSlots], values[4][kEngagedListSlots];
  FindMostEngagedElements(0, 10, ids, values);
  for (int j = 0; j < 10; ++j) {
    EXPECT_EQ(ids[0][j], -(j + 1));
    EXPECT_EQ(values[0][j], 100);
  }
  EXPECT_EQ(ids[0][10], 0);
  EXPECT_EQ(ids[1][0], 0);
  // A run beyond the 96 the engagements hold finds nothing.
  FindMostEngagedElements(96, 10, ids, values);
  EXPECT_EQ(ids[0][0], 0);
}

// A wall's column line is named by its span's two end lines; a wall line
// whose span lies outside the span table reads as a column line.
TEST_F(PushoverElements, AWallShowsItsSpanEnds) {
  const int wallLine = Dimensions.nc - 1;
  Dimensions.dnc = 1;
  const int c = 5;
  Telaio3d->columns[c].line = wallLine;
  ColumnLineTable[wallLine].splitSpan = static_cast<int16_t>(SpanBetween(3, 4));
  ASSERT_GT(ColumnLineTable[wallLine].splitSpan, 0);
  ColumnCheckResults[c].pushoverSlcPct[0] = 120;
  const std::string level = std::to_string(Telaio3d->columns[c].level);
  EXPECT_EQ(Group(Engaged()[0], 3), (std::vector<std::string>{"par", "3-4", level, "1.20"}));
  ColumnLineTable[wallLine].splitSpan = 999;
  EXPECT_EQ(Group(Engaged()[0], 3), (std::vector<std::string>{"pil", std::to_string(wallLine + 1), level, "1.20"}));
}

// The runs listed follow the settings, no more than the records stored.
TEST_F(PushoverElements, OneBlockOfTenRowsPerStoredRun) {
  MutablePushoverResults().resize(5, cNolinRiks(0));
  EXPECT_EQ(Engaged().size(), 50u);
  ProjectParameters.pushoverDirections = 2;
  ProjectParameters.pushoverDistribution = 0;
  EXPECT_EQ(Engaged().size(), 20u);
}

// The beam rotations of a level: the yield and collapse rotations at the
// left end, centre and right end of a beam whose hinges were computed; a
// beam left at 1e20 and a foundation beam have no row.
TEST_F(PushoverElements, BeamLimitRotations) {
  cRiks& riks = Context();
  const int span = SpanBetween(1, 2) - 1, other = SpanBetween(2, 3) - 1;
  const SpanRecord& beam = LevelSpanTable.At(1, span);
  ASSERT_NE(beam.sezione, 0);
  BeamHingeRecord& h = riks.beamHinges[static_cast<size_t>(SpanElementIndex(beam))];
  for (int k = 0; k < 3; ++k) {
    h.posYield[k] = 0.0051 + k * 0.001;
    h.negYield[k] = 0.0041 + k * 0.001;
    h.posUltimate[k] = 0.0251 + k * 0.001;
    h.negUltimate[k] = 0.0201 + k * 0.001;
  }
  ASSERT_NE(SpanElementIndex(LevelSpanTable.At(1, other)), SpanElementIndex(beam));
  ReportTableArgs args;
  args.level = 1;
  RowsByTitle r = Write({"TableBeamLimitRotations"}, false, args);
  const std::vector<std::string>& rows = r.rows["Rotazioni limite per analisi pushover nelle travi al piano 1"];
  ASSERT_EQ(rows.size(), 1u);
  // Section 300 x 500 mm: 30x50 cm; rotations fixed 8/5.
  EXPECT_EQ(rows[0], std::to_string(span + 1) +
                         "|30x50|0.00510|0.00410|0.00610|0.00510|0.00710|0.00610|0.02510|0.02010|0.02610|0.02110|0.02710|"
                         "0.02210");
  EXPECT_EQ(Steps("TableBeamLimitRotations", args), 1);

  // The same element at a level of foundation beams: no row, and so no
  // table at all.
  LevelSpanTable.At(0, span) = beam;
  args.level = 0;
  RowsByTitle foundation = Write({"TableBeamLimitRotations"}, false, args);
  EXPECT_TRUE(foundation.titles.empty());
  EXPECT_TRUE(foundation.rows.empty());
}

// The column rotations: a foot row and a top row per column whose hinges
// were computed, bending along h then along b.
TEST_F(PushoverElements, ColumnLimitRotations) {
  cRiks& riks = Context();
  const int line = 1;
  const ColumnRecord& column = LevelColumnTable.At(1, line);
  ASSERT_GT(ColumnStoreySpan(column), 0);
  ColumnLineTable[line].alfa = 900;
  ColumnHingeRecord& h = riks.columnHinges[static_cast<size_t>(ColumnElementIndex(column))];
  // Components: along h at the foot, at the top, along b at the foot, at the top.
  for (int k = 0; k < 4; ++k) {
    h.posYield[k] = 0.001 * (k + 1);
    h.negYield[k] = 0.0001 * (k + 1);
    h.posUltimate[k] = 0.01 * (k + 1);
    h.negUltimate[k] = 0.02 * (k + 1);
  }
  ReportTableArgs args;
  args.level = 1;
  RowsByTitle r = Write({"TableColumnLimitRotations"}, false, args);
  const std::vector<std::string>& rows = r.rows["Rotazioni limite per analisi pushover nei pilastri al piano 1"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "2|30x30|90.0°|p.|0.00100|0.00010|0.00300|0.00030|0.01000|0.02000|0.03000|0.06000");
  EXPECT_EQ(rows[1], "|||t.|0.00200|0.00020|0.00400|0.00040|0.02000|0.04000|0.04000|0.08000");
  EXPECT_EQ(r.rows.size(), 1u);
}

// 4 directions and 2 selected modes: 8 rows, each direction constant then
// linear, the four columns of the modes not selected " ". A mode's share is
// 100 q^2 with q = |cos a px + sin a py| of its participations (constant)
// or of its load participations (linear).
TEST_F(PushoverElements, ModalMassesOfTheSelectedModes) {
  std::vector<SeismicCaseRecord>& cases = LoadSlotTables.seismicCases;
  cases.assign(3, SeismicCaseRecord{});
  const double period[3] = {0.5, 0.4, 0.2};
  const double mass[3][2] = {{0.6, 0.1}, {0.1, 0.6}, {0.05, 0.05}};
  const double part[3][2] = {{0.8, 0.3}, {0.1, 0.9}, {0.2, 0.2}};
  const double load[3][2] = {{0.7, 0.2}, {0.2, 0.5}, {0.1, 0.1}};
  for (int i = 0; i < 3; ++i) {
    cases[i].period[0] = period[i];
    cases[i].effectiveMass[0] = mass[i][0];
    cases[i].effectiveMass[1] = mass[i][1];
    cases[i].participation[0] = part[i][0];
    cases[i].participation[1] = part[i][1];
    cases[i].loadParticipation[0] = load[i][0];
    cases[i].loadParticipation[1] = load[i][1];
  }
  Dimensions.modesInUse = 3;
  RowsByTitle r = Write({"TablePushoverModalMasses"});
  const std::string title = "Masse eccitate dall'analisi pushover sui modi di vibrazione fondamentali";
  const std::vector<std::string>& rows = r.rows[title];
  // Modes 1 and 2 (masses 0.7 each) are selected; mode 3 (0.1) is not.
  // 0°: mode 1 100 x 0.8^2 = 64.00, load 100 x 0.7^2 = 49.00; mode 2 1.00
  // and 4.00. 90°: 0.3^2, 0.2^2; 0.9^2, 0.5^2. 180° and 270° as 0° and 90°.
  const std::vector<std::string> expected = {
      "0° C |64.00|1.00| | | | ",   "0° L |49.00|4.00| | | | ",   "90° C |9.00|81.00| | | | ",
      "90° L |4.00|25.00| | | | ",  "180° C |64.00|1.00| | | | ", "180° L |49.00|4.00| | | | ",
      "270° C |9.00|81.00| | | | ", "270° L |4.00|25.00| | | | "};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(Steps("TablePushoverModalMasses"), 0);

  // No direction: no row, no division by it.
  ProjectParameters.pushoverDirections = 0;
  EXPECT_TRUE(Write({"TablePushoverModalMasses"}).rows.empty());
}

TEST_F(PushoverElements, LegendsAsTheRulesGiveThem) {
  RowsByTitle legends = Write({"LegendBeamLimitRotations", "LegendColumnLimitRotations", "LegendMostEngagedElements",
                               "LegendPushoverModalMasses"},
                              true);
  ASSERT_EQ(legends.titles.size(), 4u);
  EXPECT_EQ(legends.rows["Rotazioni limite per analisi pushover nelle travi"].size(), 10u);
  EXPECT_EQ(legends.rows["Rotazioni limite per analisi pushover nei pilastri"].size(), 12u);
  const std::vector<std::string>& engaged = legends.rows[kEngaged];
  ASSERT_EQ(engaged.size(), 11u);
  EXPECT_EQ(engaged[9], "  |Impegno SLV: rotazione palstica/rotazione plastica limite|");
  EXPECT_EQ(legends.rows["Masse eccitate dall'analisi pushover sui modi di vibrazione fondamentali"].back(),
            "M|Masse eccitate sui modi di vibrare indicati|%");
}

}  // namespace pushover_elements_test
