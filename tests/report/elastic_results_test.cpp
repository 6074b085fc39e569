// The global results of the elastic analysis in the report, on the 2 x 2 bay
// grid of 5 m and 3 m storeys analysed in the test: the loads at the column
// bases against the support reactions of the frame, the modal and stiffness
// tables against the analysis's own records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/storey_torsion.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/concrete.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "platform/grid_text.h"
#include "report/chapters/report_format.h"
#include "tests/report/report_rows.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/seismic_site.h"

namespace {

class ElasticResults : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    InstallUserInterface(&ui_);
    ui_.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    InstallUserInterface(nullptr);
    ReportRowsTest::TearDown();
  }
  // `variableLoad` kg/m2 of dwellings on every slab field.
  void Analyse(int nx, int ny, int storeys, int zone, int16_t variableLoad = 0) {
    MakeGridBuilding(nx, ny, storeys);
    for (int l = 1; l <= storeys; ++l)
      for (int z = 0; z < Dimensions.ns; ++z) LevelSlabFieldTable.At(l, z).scv = variableLoad;
    ProjectParameters.designCode = 0;
    if (zone != 0) {
      ASSERT_TRUE(SetModalSeismicSite(6));
    }
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NE(Telaio3d, nullptr);
  }
  // The foundation-load groups of slot s: every six cells.
  std::vector<std::vector<std::string>> FoundationGroups(int slot, size_t* lines = nullptr) {
    ReportTableArgs a;
    a.slot = slot;
    RowsByTitle w = Write({"TableFoundationLoads"}, false, a);
    const std::vector<std::string>& rows = w.rows["Scarichi in fondazione per azione " + Cp1252ToUtf8(ReportActionName(slot))];
    if (lines) *lines = rows.size();
    std::vector<std::vector<std::string>> groups;
    for (const std::string& row : rows) {
      const std::vector<std::string> cells = SplitCells(row);
      EXPECT_EQ(cells.size(), 18u) << row;
      for (size_t g = 0; g + 6 <= cells.size(); g += 6)
        if (!cells[g].empty()) groups.emplace_back(cells.begin() + g, cells.begin() + g + 6);
    }
    return groups;
  }
  RecordingUserInterface ui_;
};

// The vertical forces at the bases add up to the frame's support reaction
// for the slot; the plan's symmetry shows in the corner and edge lines.
TEST_F(ElasticResults, FoundationLoadsBalanceTheSupportReactions) {
  Analyse(2, 2, 2, 0);
  for (int slot : {0, 2}) {
    size_t lines = 0;
    const std::vector<std::vector<std::string>> groups = FoundationGroups(slot, &lines);
    ASSERT_EQ(groups.size(), 9u);
    EXPECT_EQ(lines, 3u);
    double total = 0.0;
    for (const auto& g : groups) total += std::atof(g[2].c_str());
    double support[3];
    SumSupportReactions(*Telaio3d, slot, support);
    EXPECT_NEAR(total, -support[2] / 1000.0, 9 * 0.005) << "slot " << slot;
    if (slot == 0) {
      EXPECT_GT(total, 10.0);
    }
    EXPECT_EQ(groups[0][2], groups[2][2]);
    EXPECT_EQ(groups[0][2], groups[6][2]);
    EXPECT_EQ(groups[0][2], groups[8][2]);
    EXPECT_EQ(groups[1][2], groups[7][2]);
    EXPECT_EQ(groups[3][2], groups[5][2]);
    EXPECT_EQ(groups[4][1], "0");  // the foundation level of the line
  }
}

// The dwellings' loads at the bases against a hand total: 200 kg/m2 on the
// two floors of 10 x 10 m, 2 x 100 x 200 = 40,000 kg. The analysis spreads
// the slab loads through the fields (4.70 x 4.70 m inside the beams) and the
// beams' own widths and brings 39,910 kg, 0.2 % short of the plan's total.
TEST_F(ElasticResults, TheVariableLoadsAtTheBasesAddUpToTheFloorsLoads) {
  Analyse(2, 2, 2, 0, 200);
  for (int z = 0; z < Dimensions.ns; ++z) ASSERT_EQ(LevelSlabFieldTable.At(1, z).idv, 3);  // dwellings, slot 2
  double total = 0.0;
  for (const auto& g : FoundationGroups(2)) total += std::atof(g[2].c_str());
  EXPECT_NEAR(total, 2 * 10.0 * 10.0 * 0.200, 0.1);  // t
  EXPECT_NEAR(total, 39.91, 9 * 0.005);
  // The centre line carries more than an edge line, an edge line more than
  // a corner.
  const std::vector<std::vector<std::string>> groups = FoundationGroups(2);
  ASSERT_EQ(groups.size(), 9u);
  EXPECT_GT(std::atof(groups[4][2].c_str()), std::atof(groups[1][2].c_str()));
  EXPECT_GT(std::atof(groups[1][2].c_str()), std::atof(groups[0][2].c_str()));
}

TEST_F(ElasticResults, FourColumnLinesGiveThreeGroupsThenOneAndTwelveEmptyCells) {
  Analyse(1, 1, 1, 0);
  ReportTableArgs a;
  a.slot = 0;
  RowsByTitle w = Write({"TableFoundationLoads"}, false, a);
  const std::vector<std::string>& rows = w.rows["Scarichi in fondazione per azione Permanente"];
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<std::string> last = SplitCells(rows[1]);
  ASSERT_EQ(last.size(), 18u);
  EXPECT_EQ(last[0], "4");
  for (size_t k = 6; k < 18; ++k) EXPECT_EQ(last[k], "") << k;
}

TEST_F(ElasticResults, ModesAndStoreyStiffnessAsTheAnalysisLeftThem) {
  Analyse(2, 2, 2, 2);
  RowsByTitle w = Write({"TableDynamicMasses", "TableModalResults", "TableStoreyStiffness"});
  const std::vector<SeismicCaseRecord>& cases = LoadSlotTables.seismicCases;
  const std::vector<std::string>& modes = w.rows["Risultati dell'analisi spettrale"];
  ASSERT_EQ(static_cast<int>(modes.size()), Dimensions.seismicCases);
  for (size_t i = 0; i < modes.size(); ++i) {
    const std::vector<std::string> cells = SplitCells(modes[i]);
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[1], ReportFixed(cases[i].period[0], 8, 4));
    const int n = Dimensions.nlod;
    if (cases[i].slot < n + 4)
      EXPECT_EQ(cells[0], std::string(1, 'c') + "xyz"[cases[i].slot - n]) << i;
    else
      EXPECT_EQ(cells[0], std::to_string(i + 1));
  }
  const std::vector<std::string>& masses = w.rows["Masse di piano per analisi sismica dinamica"];
  ASSERT_EQ(masses.size(), 2u);
  EXPECT_EQ(masses[0].substr(0, 7), "2|6.00|");
  EXPECT_EQ(masses[1].substr(0, 7), "1|3.00|");

  const std::vector<std::string>& storeys = w.rows["Rigidezze di interpiano"];
  ASSERT_EQ(storeys.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    const StoreyGroupRecord g = ReadStoreyGroup(LevelTable[j]);
    const std::vector<std::string> cells = SplitCells(storeys[static_cast<size_t>(j)]);
    EXPECT_EQ(cells[0], j == 0 ? "2 - 1" : "1 - 0");
    EXPECT_EQ(cells[1], ReportFixed(g.weight / 1000.0, 8, 2));
    EXPECT_EQ(cells[2], "5.00");  // the centre of the symmetric plan
    EXPECT_EQ(cells[10], ReportFixed(g.radius, 8, 1));
  }
  // The weight of the top storey by hand: the four slab fields inside the
  // beams, 4 x 4.70 x 4.70 m x 300 kg/m2 = 26,508 kg; the twelve beams 30 x 50
  // on their 5 m axes, 12 x 5.00 x 0.30 x 0.50 x 2,500 = 22,500 kg; the upper
  // half of the nine columns 30 x 50 below, 9 x 1.50 x 0.30 x 0.50 x 2,500 =
  // 5,062.5 kg: 54,070.5 kg.
  EXPECT_EQ(SlabTypeTable[LevelSlabFieldTable.At(2, 0).impalcato - 1].pt, 300);
  const double top = 4 * 4.70 * 4.70 * 300 + 12 * 5.00 * 0.30 * 0.50 * 2500 + 9 * 1.50 * 0.30 * 0.50 * 2500;
  EXPECT_NEAR(ReadStoreyGroup(LevelTable[0]).weight, top, 1.0);
  EXPECT_EQ(SplitCells(storeys[0])[1], "54.07");
}

TEST_F(ElasticResults, BeamLoadsThreeToALine) {
  Analyse(2, 2, 2, 0);
  ReportTableArgs a;
  a.slot = 0;
  a.level = 1;
  RowsByTitle w = Write({"TableBeamLoads"}, false, a);
  const std::vector<std::string>& rows = w.rows["Carichi totali sulle travi per azione Permanente al liv. 1"];
  ASSERT_EQ(rows.size(), 4u);  // 12 beams
  const std::vector<std::string> first = SplitCells(rows[0]);
  EXPECT_EQ(first[0], "1");
  EXPECT_EQ(first[1], "1-2");
  EXPECT_GT(std::atoi(first[3].c_str()), 0) << rows[0];  // the beam's own weight at least
}

TEST_F(ElasticResults, StaticMassesFromTheTopDownWithoutTheFoundation) {
  Analyse(1, 1, 2, 0);
  RowsByTitle w = Write({"TableStaticMasses"});
  const std::vector<std::string>& rows = w.rows["Masse di piano per analisi sismica statica"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].substr(0, 2), "2|");
  EXPECT_EQ(rows[1].substr(0, 2), "1|");
}

// A project whose conditions carry no in-use flag (saved by the batch tool)
// still reports the tables of the conditions its elements use.
TEST_F(ElasticResults, TheInUseFlagsAreRecomputedWhenAReportStarts) {
  Analyse(1, 1, 1, 0);
  for (int c = 0; c < Dimensions.nlod + 3; ++c) LoadConditionTable[c].u = 0;
  Relazione.ClearOptions();
  Relazione.ReportOptions.BoxScaFnd = 1;
  RowsByTitle rows;
  Relazione.Listener = &rows;
  EXPECT_TRUE(Relazione.WriteRtfReportFile((dir_ / "flags.rtf").string(), [] {
    Relazione.BeginReportOutput();
    Relazione.WriteReport();
  }));
  Relazione.Listener = nullptr;
  EXPECT_EQ(rows.rows.count("Scarichi in fondazione per azione Permanente"), 1u);
}

// Forces per action: the foot axial forces of the first storey's columns add
// up to the loads at the bases; the two beams of a symmetric line mirror
// each other's end moments.
TEST_F(ElasticResults, ForcesPerActionAgainstTheBaseLoadsAndTheSymmetry) {
  Analyse(2, 2, 2, 0);
  ReportTableArgs a;
  a.slot = 0;
  a.level = 1;
  RowsByTitle w = Write({"TableFoundationLoads", "TableBeamActionForces", "TableColumnActionForces"}, false, a);
  double bases = 0.0;
  for (const std::string& row : w.rows["Scarichi in fondazione per azione Permanente"]) {
    const std::vector<std::string> cells = SplitCells(row);
    for (size_t g = 0; g < cells.size(); g += 6)
      if (!cells[g].empty()) bases += std::atof(cells[g + 2].c_str());
  }
  const std::vector<std::string>& columns = w.rows["Sollecitazioni pilastri al livello 1 per azione Permanente"];
  ASSERT_EQ(columns.size(), 18u);
  double feet = 0.0;
  for (size_t k = 0; k < columns.size(); k += 2) {
    const std::vector<std::string> h = SplitCells(columns[k]), b = SplitCells(columns[k + 1]);
    ASSERT_EQ(h.size(), 14u);
    EXPECT_EQ(h[2], "0-1");
    // The section's sizes in cm, as the default section's name gives them.
    EXPECT_EQ(h[3], FieldText(ColumnSectionTable[LevelColumnTable.At(1, 0).sezione - 1].nome));
    EXPECT_EQ(h[4], "H");
    EXPECT_EQ(b[4], "B");
    EXPECT_EQ(h[12], b[12]);  // the foot axial force goes with both planes
    feet += std::atof(h[12].c_str());
  }
  // The base carries, besides the foot force of the deformable column, part
  // of the weight of the column's rigid zone at the foot and nothing else:
  // nine columns 30 x 50 cm with a rigid foot of 375 mm, concrete of
  // 2,500 kg/m3: 9 x 0.375 x 0.30 x 0.50 x 2.5 = 1.266 t at most.
  for (int c = 0; c < Dimensions.nc; ++c) {
    const ColumnRecord& col = LevelColumnTable.At(1, c);
    const SectionTypeRecord& section = ColumnSectionTable[col.sezione - 1];
    ASSERT_EQ(section.b, 300);
    ASSERT_EQ(section.h, 500);
    ASSERT_EQ(ColumnRigidEnds[0][static_cast<size_t>(col.columnNumber)].first, 375);
  }
  ASSERT_EQ(ConcreteClassTable[LevelTable[1].clsPil].ps, 2500);
  const double rigidFeet = 9 * 0.375 * 0.30 * 0.50 * 2.5;
  EXPECT_GT(bases, 10.0);
  EXPECT_GE(bases, feet - 9 * 0.01);
  EXPECT_LE(bases, feet + rigidFeet + 9 * 0.01) << "rigid feet " << rigidFeet;

  const std::vector<std::string>& beams = w.rows["Sollecitazioni travi al livello 1 per azione Permanente"];
  ASSERT_EQ(beams.size(), 12u);
  const std::vector<std::string> first = SplitCells(beams[0]), second = SplitCells(beams[1]);
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(first[2], "1-2");
  EXPECT_EQ(second[2], "2-3");
  EXPECT_LT(std::atof(first[3].c_str()), 5.0);
  EXPECT_GT(std::atof(first[3].c_str()), 4.0);
  EXPECT_EQ(first[4], second[10]);   // the moment at 0 % of one is that at 100 % of the other
  EXPECT_EQ(first[10], second[4]);
}

TEST_F(ElasticResults, ColumnsReachingBelowTheFoundationAndVariableTitles) {
  Analyse(1, 1, 1, 0);
  LevelColumnTable.At(1, 0).connections = 3;  // a damaged storey count
  ReportTableArgs a;
  a.slot = 2;
  a.level = 1;
  RowsByTitle w = Write({"TableColumnActionForces"}, false, a);
  ASSERT_EQ(w.titles.size(), 1u);
  EXPECT_EQ(w.titles[0], "Sollecitazioni pilastri al livello 1 per azione Variabile " +
                             Cp1252ToUtf8(LoadConditionName(LoadConditionTable[2])));
  EXPECT_EQ(w.rows[w.titles[0]].size(), 6u);  // three lines of four
}

TEST(ReportActions, ThePlasticSlotsAreNamedByTheShakedownThatFillsThem) {
  Dimensions.nlod = 5;
  EXPECT_EQ(ReportActionName(5), "Sismica");
  EXPECT_EQ(ReportActionName(6), "Nonlineare per S.L. ultimo sismico");
  EXPECT_EQ(ReportActionName(7), "Nonlineare per S.L. ultimo non sismico");
}

}  // namespace
