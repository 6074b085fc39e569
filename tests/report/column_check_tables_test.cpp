// The column and wall check tables: rows formatted from zone values written
// in the test (on a stack of a designed 2 x 2 x 2 grid), the gates of the
// cracking tables, and the strength tables of the whole building against the
// check lines pelsar-batch prints for the same stored bars.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "report/chapters/column_checks.h"
#include "report/chapters/report_format.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/analysed_grid_report.h"
#include "tests/report/report_rows.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

class ColumnCheckTables : public AnalysedGridReportTest {
 protected:
  void SetUp() override {
    AnalysedGridReportTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(AnalyseGrid(2, 2, 2, "column-check-tables", FlagColumnsDesigned));
    DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns,
                           [] { Design().DesignColumns(); });
  }
  // The named tables at `level` and limit state `ls`, into report.rtf.
  RowsByTitle Write(const std::vector<const char*>& names, int level, int ls) {
    ReportTableArgs args;
    args.level = level;
    args.limitState = ls;
    return WriteTables(names, args);
  }
  // The stack of column line `line` (0-based) built, its first storey's
  // zones cleared of the checks' values: the rows then show what the test
  // writes.
  cGeoPil& Stack(int line) {
    EXPECT_TRUE(GeoPil->BuildColumnStack(line));
    for (int z = 0; z < 2; ++z) {
      for (ColumnZoneState& s : GeoPil->zones[static_cast<size_t>(z)].states) s = ColumnZoneState{};
      GeoPil->zones[static_cast<size_t>(z)].flags = 0;
    }
    return *GeoPil;
  }
  const std::vector<std::string>& Cells() const { return Relazione.Cells; }
  // "BxH" of the first storey, rounded to whole cm.
  static std::string Size(const cGeoPil& g) {
    return std::to_string((g.storeys[0].b + 5) / 10) + "x" + std::to_string((g.storeys[0].h + 5) / 10);
  }
};

constexpr int kUls = 3;  // a strength limit state of the 2008 defaults

// ---- cells shared by the column tables -----------------------------------------

TEST_F(ColumnCheckTables, SizesRoundToWholeCentimetresAndLinesAreNumberedFromOne) {
  cGeoPil& g = Stack(4);
  g.storeys[0].b = 300;
  g.storeys[0].h = 455;  // (300 + 5) / 10 = 30, (455 + 5) / 10 = 46
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 4, 0, kUls, 0));
  EXPECT_EQ(Cells()[0], "5");
  EXPECT_EQ(Cells()[1], "30x46");
  ASSERT_TRUE(RowColumnStressChecks(Relazione, 4, 0, 0, kUls));
  EXPECT_EQ(Cells()[1], "30x46");
}

TEST_F(ColumnCheckTables, AWallLineIsLabelledByTheEndsOfItsSpan) {
  // The last line taken as the wall line added for a span between lines 12
  // and 13.
  const int line = Dimensions.nc - 1;
  const int span = Dimensions.nb - 1;
  SpanDefinitionTable[span].i = 12;
  SpanDefinitionTable[span].j = 13;
  ColumnLineTable[line].splitSpan = static_cast<int16_t>(span + 1);
  Stack(line);
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, line, 0, kUls, 0));
  EXPECT_EQ(Cells()[0], "12-13");
}

// ---- bending -------------------------------------------------------------------

TEST_F(ColumnCheckTables, BendingRowsGiveTheBiaxialFactorAndCheckTwoWithItsSignReversed) {
  cGeoPil& g = Stack(0);
  ColumnZoneState& s = g.zones[0].states[kUls];
  for (int c = 0; c < 2; ++c) {
    s.axialForce[c] = 120000;
    s.moment[c] = 2500000;  // kg mm
    s.resistingMoment[c] = 5000000;
    s.otherMoment[c] = 1000000;
    s.otherResistingMoment[c] = 2000000;
  }
  s.resistingMoment[1] = 0;  // check II: 2,500,000 / 0.001 squared is far beyond 10
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  const std::vector<std::string> c = Cells();
  ASSERT_EQ(c.size(), 17u);
  // fd = (2.5 / 5)^2 + (1 / 2)^2 = 0.5.
  EXPECT_EQ(std::vector<std::string>(c.begin() + 4, c.begin() + 10),
            (std::vector<std::string>{"120.00", "2.50", "1.00", "5.00", "2.00", "0.50"}));
  EXPECT_EQ(std::vector<std::string>(c.begin() + 10, c.begin() + 16),
            (std::vector<std::string>{"120.00", "-2.50", "1.00", "0.00", "2.00", ">10.0"}));
  // Check II fails (fd beyond 10): the row ends with the failure mark.
  EXPECT_EQ(c[16], "!");
  EXPECT_EQ(c[2], "p");
  EXPECT_EQ(c[3], "H");
  // Direction B of the head zone: the storey's upper level in place of BxH,
  // no label.
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 1, kUls, 1));
  EXPECT_EQ(Cells()[0], "");
  EXPECT_EQ(Cells()[1], std::to_string(g.storeys[0].topLevel));
  EXPECT_EQ(Cells()[2], "t");
  EXPECT_EQ(Cells()[3], "B");
  // Both checks of a row within their resistance carry no mark; fd just
  // above 1 does: (5.0 / 5)^2 + (0.1 / 2)^2 = 1.0025 reads "1.00" and fails.
  s.resistingMoment[1] = 5000000;
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  EXPECT_EQ(Cells()[16], " ");
  s.moment[1] = 5000000;
  s.otherMoment[1] = 100000;
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  EXPECT_EQ(Cells()[15], "1.00");
  EXPECT_EQ(Cells()[16], "!");
  // Just below 1 holds: (4.9 / 5)^2 + (0.1 / 2)^2 = 0.9629.
  s.moment[1] = 4900000;
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  EXPECT_EQ(Cells()[16], " ");
}

// A case whose axial force passes what the section carries resists no
// moment at all: it fails with fd beyond 10 even without a moment (it read
// 0.00 and passed); the other case of the row stands as it is.
TEST_F(ColumnCheckTables, ACaseBeyondItsAxialCapacityFailsWithoutAMoment) {
  cGeoPil& g = Stack(0);
  ColumnZoneState& s = g.zones[0].states[kUls];
  s.axialForce[0] = 100000;
  s.resistingMoment[0] = s.otherResistingMoment[0] = 5000000;
  s.axialForce[1] = 300000;
  s.axialBeyond[1] = true;
  s.axialCapacity[1] = 200000;
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  const std::vector<std::string> c = Cells();
  ASSERT_EQ(c.size(), 17u);
  EXPECT_EQ(c[9], "0.00");
  EXPECT_EQ(std::vector<std::string>(c.begin() + 10, c.begin() + 16),
            (std::vector<std::string>{"300.00", "0.00", "0.00", "0.00", "0.00", ">10.0"}));
  EXPECT_EQ(c[16], "!");
  s.axialBeyond[1] = false;
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  EXPECT_EQ(Cells()[15], "0.00");
  EXPECT_EQ(Cells()[16], " ");
}

TEST_F(ColumnCheckTables, BarsThatDoNotFitBlankTheResistanceOfTheirZoneOnly) {
  cGeoPil& g = Stack(0);
  for (int z = 0; z < 2; ++z) {
    ColumnZoneState& s = g.zones[static_cast<size_t>(z)].states[kUls];
    for (int f = 0; f < 4; ++f) {
      s.steelStress[f] = 10 + f;
      s.concreteStress[f] = 0.5;
      s.axialForce[f] = 1000;
      s.moment[f] = 1000000;
      s.resistingMoment[f] = s.otherResistingMoment[f] = 4000000;
    }
    s.stirrupStress[0] = s.stirrupStress[1] = 12;
    s.shearStress[0] = s.shearStress[1] = 0.05;
  }
  g.zones[1].flags = ZoneUndersized;
  // Stress table: the head row's eight stresses and the cell after them
  // empty, the foot row whole.
  ASSERT_TRUE(RowColumnStressChecks(Relazione, 0, 0, 0, kUls));
  std::vector<std::string> head = Cells();
  ASSERT_EQ(head.size(), 18u);
  EXPECT_EQ(head[3], "testa");
  for (int i = 4; i < 13; ++i) EXPECT_EQ(head[static_cast<size_t>(i)], "") << i;
  EXPECT_EQ(std::vector<std::string>(head.begin() + 13, head.end()),
            (std::vector<std::string>{"mez.", "1200", "5.0", "1200", "5.0"}));
  ASSERT_TRUE(RowColumnStressChecks(Relazione, 0, 0, 1, kUls));
  std::vector<std::string> foot = Cells();
  ASSERT_EQ(foot.size(), 18u);
  EXPECT_EQ(std::vector<std::string>(foot.begin() + 3, foot.begin() + 14),
            (std::vector<std::string>{"piede", "1000", "50.0", "1100", "50.0", "1200", "50.0", "1300", "50.0", "",
                                      "estr."}));
  EXPECT_EQ(foot[1], std::to_string(g.storeys[0].bottomLevel) + "-" + std::to_string(g.storeys[0].topLevel));
  // Bending table: N, M1 and M2 stay, Mr1, Mr2 and fd go, on the head rows.
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 1, kUls, 0));
  // The bars that do not fit fail the zone: the mark.
  EXPECT_EQ(std::vector<std::string>(Cells().begin() + 4, Cells().end()),
            (std::vector<std::string>{"1.00", "1.00", "0.00", "", "", "", "1.00", "-1.00", "0.00", "", "", "", "!"}));
  ASSERT_TRUE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  EXPECT_EQ(Cells()[7], "4.00");
  // A stirrup record that does not fit blanks the four shear cells.
  g.zones[0].flags = ZoneShearNotCovered;
  ASSERT_TRUE(RowColumnStressChecks(Relazione, 0, 0, 1, kUls));
  EXPECT_EQ(Cells()[4], "1000");
  for (int i = 14; i < 18; ++i) EXPECT_EQ(Cells()[static_cast<size_t>(i)], "") << i;
  // A zone without section is never listed.
  g.zones[0].flags = ZoneSkipped;
  EXPECT_FALSE(RowColumnStressChecks(Relazione, 0, 0, 0, kUls));
  EXPECT_FALSE(RowColumnBendingChecks(Relazione, 0, 0, kUls, 0));
  EXPECT_FALSE(RowColumnShearChecks(Relazione, 0, 0, kUls));
}

// ---- shear ---------------------------------------------------------------------

TEST_F(ColumnCheckTables, OneShearRowPerColumnFromItsFootZone) {
  cGeoPil& g = Stack(0);
  g.zones[0].states[kUls].shear[0] = 1500;
  g.zones[0].states[kUls].shear[1] = -2500;
  g.zones[0].states[kUls].shearCapacity[0] = 12000;
  g.zones[0].states[kUls].shearCapacity[1] = 13000;
  g.zones[1].states[kUls].shear[0] = 99000;  // the head zone: not shown
  ASSERT_TRUE(RowColumnShearChecks(Relazione, 0, 0, kUls));
  const std::vector<std::string> c = Cells();
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0], "1");
  EXPECT_EQ(c[1], ReportFixed(ColumnLineTable[0].alfa * 0.1, 8, 1) + "\xB0");
  EXPECT_EQ(std::vector<std::string>(c.begin() + 5, c.end()),
            (std::vector<std::string>{"1.50", "12.00", "-2.50", "13.00", " "}));
  // A shear of either sign one kg over its resistance fails; equal holds.
  g.zones[0].states[kUls].shear[1] = -13000;
  ASSERT_TRUE(RowColumnShearChecks(Relazione, 0, 0, kUls));
  EXPECT_EQ(Cells()[9], " ");
  g.zones[0].states[kUls].shear[1] = -13001;
  ASSERT_TRUE(RowColumnShearChecks(Relazione, 0, 0, kUls));
  EXPECT_EQ(Cells()[9], "!");
  g.zones[0].states[kUls].shear[1] = -2500;

  // The table: one row for each of the nine lines that reach level 2.
  const RowsByTitle rows = Write({"TableColumnShearChecks"}, 2, kUls);
  const std::string title = "Verifiche di resistenza a taglio nei pilastri al piano 2 per combinazione " +
                            Cp1252ToUtf8(LimitStateName(kUls, true));
  ASSERT_EQ(rows.titles, std::vector<std::string>{title});
  ASSERT_EQ(rows.rows.at(title).size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(SplitCells(rows.rows.at(title)[i])[3], "1-2") << i;
}

// ---- capacity design -----------------------------------------------------------

TEST_F(ColumnCheckTables, CapacityBendingFillsColumnsUnderItsColumnRuleAndWallsUnderTheirs) {
  cGeoPil& g = Stack(0);
  ColumnZoneState& s7 = g.zones[0].states[LimitStateCapacityDesign];
  ColumnZoneState& s4 = g.zones[0].states[LimitStateSeismicLife];
  s7.axialForce[0] = 30000;
  s7.axialForce[1] = 20000;
  s7.moment[0] = 6000000;
  s7.moment[1] = 3000000;
  s7.resistingMoment[0] = 8000000;
  s7.resistingMoment[1] = 9000000;
  s4.moment[0] = 4000000;   // 6 / 4 = 1.5
  s4.moment[1] = -1000000;  // 3 / 1 = 3: fm the larger
  ProjectParameters.capacityDesignRules = CapacityColumnBeamRatio;  // bit 0 without bit 5
  ASSERT_TRUE(RowColumnCapacityBendingChecks(Relazione, 0, 0, 0));
  std::vector<std::string> c = Cells();
  ASSERT_EQ(c.size(), 13u);
  // Slot-4 N all 0: fn 0.00.
  EXPECT_EQ(std::vector<std::string>(c.begin() + 5, c.end()),
            (std::vector<std::string>{"30.00", "6.00", "8.00", "20.00", "-3.00", "9.00", "0.00", "3.00"}));
  EXPECT_EQ(c[0], "1");
  EXPECT_EQ(c[2], Size(g));
  s4.axialForce[0] = 20000;  // 30 / 20
  s4.axialForce[1] = 40000;  // 20 / 40
  ASSERT_TRUE(RowColumnCapacityBendingChecks(Relazione, 0, 0, 0));
  EXPECT_EQ(Cells()[11], "1.50");
  // The foot's direction B row: the angle and the storey's lower level.
  ASSERT_TRUE(RowColumnCapacityBendingChecks(Relazione, 0, 0, 1));
  EXPECT_EQ(Cells()[1], ReportFixed(ColumnLineTable[0].alfa * 0.1, 8, 1) + "\xB0");
  EXPECT_EQ(Cells()[2], std::to_string(g.storeys[0].bottomLevel));
  // The same storey as a wall: its check cells bare.
  g.storeys[0].isWall = 1;
  ASSERT_TRUE(RowColumnCapacityBendingChecks(Relazione, 0, 0, 0));
  c = Cells();
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[4], "H");
  for (int i = 5; i < 13; ++i) EXPECT_EQ(c[static_cast<size_t>(i)], "") << i;
  ProjectParameters.capacityDesignRules = CapacityWallAxial;
  ASSERT_TRUE(RowColumnCapacityBendingChecks(Relazione, 0, 0, 0));
  EXPECT_EQ(Cells()[5], "30.00");
}

TEST_F(ColumnCheckTables, CapacityShearFactorsTheLargestCompressionAndTheConcreteForce) {
  cGeoPil& g = Stack(0);
  ColumnZoneState& s7 = g.zones[0].states[LimitStateCapacityDesign];
  ColumnZoneState& s4 = g.zones[0].states[LimitStateSeismicLife];
  s7.shear[0] = 6000;
  s7.shear[1] = -4500;
  s7.shearCapacity[0] = 9000;
  s7.shearCapacity[1] = 8000;
  s4.shear[0] = -4000;  // |6000| / |-4000| = 1.5
  s4.shear[1] = 0;      // no slot-4 shear: 0
  for (int c = 0; c < 4; ++c) s4.axialForce[c] = -1000 * (c + 1);  // all tensile: Nmax 0
  ProjectParameters.capacityDesignRules = CapacityColumnShear | CapacityColumnReducedArea;
  ProjectParameters.columnConcreteShare = 55;
  // The capacity-design state checked, as on a seismic site, so that it has
  // its strengths.
  LimitStateTable[LimitStateCapacityDesign] = kDefaultLimitStates2008[LimitStateSeismicLife];
  LimitStateTable[LimitStateCapacityDesign].checkFlags |= CheckBitStrength;
  CPrgPil design;
  ASSERT_TRUE(RowColumnCapacityShearChecks(Relazione, design, 0, 0));
  std::vector<std::string> c = Cells();
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[3], "p");
  EXPECT_EQ(std::vector<std::string>(c.begin() + 4, c.begin() + 11),
            (std::vector<std::string>{"6.00", "-4.50", "9.00", "8.00", "1.50", "0.00", "0.00"}));
  // Nru over its factor: the B x H concrete under the design strength.
  const double fcd = design.LevelDesignData(g.storeys[0].level).concreteCompression[LimitStateCapacityDesign];
  const double area = static_cast<double>(g.storeys[0].b) * g.storeys[0].h;
  ASSERT_GT(fcd * area, 0);
  EXPECT_EQ(c[11], ReportFixed(area * fcd * 0.001, 5, 2));
  EXPECT_NEAR(ColumnReducedConcreteAxial(design, 0), 0.55 * area * fcd, 1e-6);
  // A reduction factor of 0: no Nru.
  ProjectParameters.columnConcreteShare = 0;
  ASSERT_TRUE(RowColumnCapacityShearChecks(Relazione, design, 0, 0));
  EXPECT_EQ(Cells()[10], "0.00");
  EXPECT_EQ(Cells()[11], "");
  // The head row: the angle and the storey's levels; a wall storey under the
  // column rules leaves every value empty.
  g.storeys[0].isWall = 1;
  ASSERT_TRUE(RowColumnCapacityShearChecks(Relazione, design, 0, 1));
  c = Cells();
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[0], "");
  EXPECT_EQ(c[3], "t");
  for (int i = 4; i < 12; ++i) EXPECT_EQ(c[static_cast<size_t>(i)], "") << i;
}

// ---- cracking and decompression ------------------------------------------------

TEST_F(ColumnCheckTables, AWidthAtItsLimitAndARatioOfOneAreNotMarked) {
  cGeoPil& g = Stack(0);
  for (int f = 0; f < 4; ++f) {
    g.zones[1].faces[f].crackValue[1] = f == 2 ? 2.0 : 1.0;  // head: 0.20 mm at the limit
    g.zones[0].faces[f].crackValue[1] = f == 3 ? 2.5 : 0.5;  // foot: beyond it
  }
  ASSERT_TRUE(RowColumnCrackingChecks(Relazione, 0, 0, 2.0, 1));
  std::vector<std::string> c = Cells();
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(c.begin() + 5, c.end()),
            (std::vector<std::string>{"0.10", "0.10", "0.20", "0.10", " ", "0.05", "0.05", "0.05", "0.25", "!",
                                      "max 0.20"}));
  for (int f = 0; f < 4; ++f) {
    g.zones[1].faces[f].crackValue[1] = f == 0 ? 1.0 : 2000.0;  // the smallest exactly the limit
    g.zones[0].faces[f].crackValue[1] = f == 1 ? 0.99 : 1.5;
  }
  ASSERT_TRUE(RowColumnDecompressionChecks(Relazione, 0, 0, 1.0, 1));
  c = Cells();
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(c.begin() + 5, c.end()),
            (std::vector<std::string>{"1.00", "2000.00", "2000.00", "2000.00", " ", "1.50", "0.99", "1.50", "1.50", "!",
                                      "min 1.0"}));
  // Head bars that do not fit: only the label and the storey's cells.
  g.zones[1].flags = ZoneUndersized;
  ASSERT_TRUE(RowColumnCrackingChecks(Relazione, 0, 0, 2.0, 1));
  c = Cells();
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(c[0], "1");
  EXPECT_EQ(c[4], Size(g));
  for (int i = 5; i < 16; ++i) EXPECT_EQ(c[static_cast<size_t>(i)], "") << i;
}

TEST_F(ColumnCheckTables, NoCrackTableAboveTheThreeServiceStates) {
  ReportTableArgs a;
  a.level = 1;
  for (const char* name : {"TableColumnCrackingChecks", "TableColumnDecompressionChecks"}) {
    a.limitState = 2;
    EXPECT_EQ(FindReportTable(name)->DriverSteps(a), 1) << name;
    a.limitState = 3;
    EXPECT_EQ(FindReportTable(name)->DriverSteps(a), 0) << name;
  }
  EXPECT_TRUE(Write({"TableColumnCrackingChecks", "TableColumnDecompressionChecks"}, 1, 4).titles.empty());
}

// ---- the whole building --------------------------------------------------------

// The check lines of pelsar-batch recheck: per (line, zone, ls, case) the
// resisting moment and the two resisting shears.
struct CheckLine {
  double mr = 0, vrA = 0, vrB = 0;
};

std::map<std::string, CheckLine> ReadCheckLines(const std::string& text) {
  std::map<std::string, CheckLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    int c = 0, z = 0, ls = 0, k = 0;
    double n = 0, m = 0, md = 0, mr = 0, va = 0, vb = 0;
    if (std::sscanf(line.c_str(),
                    "column line %d zone %d ls %d case %d n_kg %lf m_kgmm %lf md_kgmm %lf mr_kgmm %lf vr_a_kg %lf "
                    "vr_b_kg %lf",
                    &c, &z, &ls, &k, &n, &m, &md, &mr, &va, &vb) == 10)
      lines[std::to_string(c) + "/" + std::to_string(z) + "/" + std::to_string(ls) + "/" + std::to_string(k)] = {
          mr, va, vb};
  }
  return lines;
}

TEST_F(ColumnCheckTables, TheStrengthTablesShowTheResistancesOfTheRecheck) {
  const std::filesystem::path file = dir_ / "designed.pel";
  ASSERT_TRUE(Building->Save(1, file.string()));
  const std::string command = "cd '" + dir_.string() + "' && '" + BatchExe() + "' recheck designed.pel --columns "
                              ">recheck.out 2>recheck.err";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  const std::map<std::string, CheckLine> checks = ReadCheckLines(ReadFileText(dir_ / "recheck.out"));
  ASSERT_FALSE(checks.empty()) << ReadFileText(dir_ / "recheck.err");
  const auto at = [&](int line, int zone, int k) -> const CheckLine& {
    const std::string key = std::to_string(line) + "/" + std::to_string(zone) + "/" + std::to_string(kUls) + "/" +
                            std::to_string(k);
    EXPECT_EQ(checks.count(key), 1u) << key;
    static const CheckLine none;
    return checks.count(key) ? checks.at(key) : none;
  };
  const std::string ls = " per combinazione " + Cp1252ToUtf8(LimitStateName(kUls, true));
  int compared = 0;
  for (int level = 1; level <= 2; ++level) {
    const RowsByTitle rows = Write({"TableColumnBendingChecks", "TableColumnShearChecks"}, level, kUls);
    const std::string suffix = " nei pilastri al piano " + std::to_string(level) + ls;
    const std::vector<std::string>& bending = rows.rows.at("Verifiche di resistenza a pressoflessione" + suffix);
    const std::vector<std::string>& shear = rows.rows.at("Verifiche di resistenza a taglio" + suffix);
    ASSERT_EQ(bending.size(), 36u);
    ASSERT_EQ(shear.size(), 9u);
    const int foot = 2 * (level - 1) + 1;  // 1-based zone of the storey's foot
    for (size_t i = 0; i < bending.size(); ++i) {
      const std::vector<std::string> c = SplitCells(bending[i]);
      const int line = SplitCells(bending[i - i % 4])[0].empty() ? -1 : std::stoi(SplitCells(bending[i - i % 4])[0]);
      const int zone = foot + static_cast<int>(i % 4) / 2, d = static_cast<int>(i % 2);
      ASSERT_EQ(c.size(), 17u);
      EXPECT_EQ(c[7], ReportFixed(at(line, zone, 2 * d).mr * 1e-6, 5, 2)) << bending[i];
      EXPECT_EQ(c[13], ReportFixed(at(line, zone, 2 * d + 1).mr * 1e-6, 5, 2)) << bending[i];
      if (std::stod(c[7]) > 0) ++compared;
    }
    for (const std::string& row : shear) {
      const std::vector<std::string> c = SplitCells(row);
      const CheckLine& v = at(std::stoi(c[0]), foot, 0);
      EXPECT_EQ(c[6], ReportFixed(v.vrA * 0.001, 5, 2)) << row;
      EXPECT_EQ(c[8], ReportFixed(v.vrB * 0.001, 5, 2)) << row;
      EXPECT_GT(std::stod(c[6]), 0) << row;
    }
  }
  EXPECT_EQ(compared, 72);  // every row with a resistance
}

TEST_F(ColumnCheckTables, LibreOfficeReadsEveryTitleAndLegend) {
  REQUIRE_LIBREOFFICE();
  ProjectParameters.capacityDesignRules = 255;
  RowsByTitle rows;
  Relazione.Listener = &rows;
  const std::filesystem::path path = dir_ / "columns.rtf";
  ASSERT_TRUE(Relazione.WriteRtfReportFile(path.string(), [&] {
    Relazione.BeginReportOutput();
    ReportTableArgs a;
    a.level = 1;
    a.limitState = 1;
    for (const char* name : {"TableColumnStressChecks", "TableColumnBendingChecks", "TableColumnShearChecks",
                             "TableColumnCapacityBendingChecks", "TableColumnCapacityShearChecks",
                             "TableColumnCrackingChecks", "TableColumnDecompressionChecks"})
      FindReportTable(name)->Write(Relazione, a);
    Relazione.HeaderLines = {"Simbolo|Descrizione|Misura"};
    Relazione.ColumnSpecs = {"<170   |<660   |<170"};
    for (const char* name : {"LegendColumnStressChecks", "LegendColumnBendingChecks", "LegendColumnShearChecks",
                             "LegendColumnCapacityBendingChecks", "LegendColumnCapacityShearChecks",
                             "LegendColumnCrackingChecks", "LegendColumnDecompressionChecks"})
      FindReportTable(name)->Write(Relazione, a);
  }));
  Relazione.Listener = nullptr;
  ASSERT_EQ(rows.titles.size(), 14u);
  ASSERT_EQ(ConvertRtfToText(dir_, {path}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "columns.txt");
  for (const std::string& title : rows.titles) EXPECT_NE(text.find(title), std::string::npos) << title;
  EXPECT_NE(text.find("Verifiche a taglio e compressione nei pilastri al piano 1 per gerarchia resistenza sismica"),
            std::string::npos);
}

}  // namespace
