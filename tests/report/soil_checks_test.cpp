// The soil checks of the report: the pressures under the foundation beams
// (filled by hand here, as the foundation analysis stores them) and at the
// edges of the footings, against the allowable stress of the limit state.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "design/footings/footing.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/frame_ops.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/grid_text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/soil_checks.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/report_rows.h"
#include "tests/support/build_paths.h"

namespace {

const int kLs = LimitStateUltimate;  // "ultima"

std::string BeamTitle() { return "Verifica tensioni sul terreno di fondazione travi per combinazione ultima"; }
std::string FootingTitle() { return "Verifica tensioni sul terreno di fondazione plinti per combinazione ultima"; }

// The grid of 2 x 1 bays of 5 m and two storeys (levels 0, 1, 2), checked:
// lines 1 2 3 / 4 5 6, spans 1 (1-2), 2 (2-3), 3 (4-5), 4 (5-6), then 5
// (1-4), 6 (2-5), 7 (3-6); every span a beam at every level.
class SoilChecks : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    MakeGridBuilding(2, 1, 2);
    ProjectParameters.designCode = 0;
    ASSERT_TRUE(CheckData());
    ASSERT_EQ(Dimensions.nb, 7);
    ASSERT_EQ(Dimensions.dnb, 0);
    for (int l = 0; l < kLimitStateCount; ++l) LimitStateTable[l].soilFactor = 100;
    LoadSlotTables.spanSoilPressures.assign(static_cast<size_t>(Dimensions.nb), SpanSoilPressureRecord{});
  }
  void TearDown() override {
    LoadSlotTables.spanSoilPressures.clear();
    BeamRigidEnds.clear();
    ReportRowsTest::TearDown();
  }
  // The seven pressures of span `span` (0-based) at kLs, maximum set (0) or
  // minimum set (1), hundredths of kg/cm2.
  static void SetPressures(int span, int set, std::vector<int> p) {
    SpanSoilPressureRecord& r = LoadSlotTables.spanSoilPressures[static_cast<size_t>(span)];
    for (int k = 0; k < 7; ++k) r.value[set * 63 + kLs * 7 + k] = static_cast<int16_t>(p[static_cast<size_t>(k)]);
  }
  RowsByTitle Table(const char* name) {
    ReportTableArgs args;
    args.limitState = kLs;
    return Write({name}, false, args);
  }
  std::vector<std::string> BeamRows() { return Table("TableFoundationBeamSoilChecks").rows[BeamTitle()]; }
  // The row of span `span` (1-based) in `rows`, "" when none.
  static std::string RowOfSpan(const std::vector<std::string>& rows, int span) {
    for (const std::string& row : rows)
      if (SplitCells(row)[0] == std::to_string(span)) return row;
    return "";
  }
};

TEST_F(SoilChecks, FoundationBeamZonesAllowableStressAndMark) {
  LevelTable[0].tdw = 60;  // 6.0 kg/cm2
  // Span 1's element: 5000 mm between the column axes, rigid ends of 200
  // and 250 mm: L = (5000 - 450) / 10 = 455 cm.
  const int element = LevelSpanTable.At(0, 0).beamNumber;
  ASSERT_GE(element, 0);
  BeamRigidEnds.assign(static_cast<size_t>(element) + 1, RigidEndRecord{});
  BeamRigidEnds[static_cast<size_t>(element)] = {5000, 250, 200};
  // Zones: points 1-2 at end i, 3-5 in the middle, 6-7 at end j; each shows
  // its greatest value, a minimum not above 0 as 0.
  SetPressures(0, 0, {120, 130, 150, 170, 160, 140, 110});
  SetPressures(0, 1, {-20, -50, -5, 35, -40, -10, -60});
  // A greatest of exactly 600 passes; 601 is marked.
  SetPressures(1, 0, {0, 0, 600, 0, 0, 0, 0});
  SetPressures(2, 0, {0, 0, 0, 0, 0, 601, 0});

  std::vector<std::string> rows = BeamRows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], "1|1-2|0|4.55|6.00|1.30|0.00|1.70|0.35|1.40|0.00|");
  EXPECT_EQ(RowOfSpan(rows, 2), "2|2-3|0|0.00|6.00|0.00|0.00|6.00|0.00|0.00|0.00|");
  EXPECT_EQ(RowOfSpan(rows, 3), "3|4-5|0|0.00|6.00|0.00|0.00|0.00|0.00|6.01|0.00|!");

  // The soil factor divides the limit: 1.25 gives 4.80 and marks the 600.
  LimitStateTable[kLs].soilFactor = 125;
  rows = BeamRows();
  EXPECT_EQ(RowOfSpan(rows, 2), "2|2-3|0|0.00|4.80|0.00|0.00|6.00|0.00|0.00|0.00|!");
  // A factor of 0 is not set: 1.00, as the footing design and the
  // foundation analysis take it; the report prints what they used.
  LimitStateTable[kLs].soilFactor = 0;
  rows = BeamRows();
  EXPECT_EQ(RowOfSpan(rows, 1), "1|1-2|0|4.55|6.00|1.30|0.00|1.70|0.35|1.40|0.00|");
  EXPECT_EQ(RowOfSpan(rows, 3), "3|4-5|0|0.00|6.00|0.00|0.00|0.00|0.00|6.01|0.00|!");
}

TEST_F(SoilChecks, EachBeamIsListedOnceAtItsFoundationLevelFromTheTopDown) {
  // Span 4 founded at level 2 (it has a beam element there).
  ASSERT_GT(LevelSpanTable.At(2, 3).memberCount, 0);
  SpanDefinitionTable[3].lf = 2;
  LevelTable[2].tdw = 30;
  const std::vector<std::string> rows = BeamRows();
  ASSERT_EQ(rows.size(), 7u);
  const std::vector<std::string> top = SplitCells(rows[0]);
  ASSERT_EQ(top.size(), 12u);
  EXPECT_EQ(top[0] + "|" + top[1] + "|" + top[2] + "|" + top[4], "4|5-6|2|3.00");
  for (size_t k = 1; k < rows.size(); ++k) {
    const std::vector<std::string> c = SplitCells(rows[k]);
    EXPECT_NE(c[0], "4") << rows[k];
    EXPECT_EQ(c[2], "0") << rows[k];
  }
  // The writer received the two header lines of the rules.
  EXPECT_EQ(Relazione.HeaderLines.size(), 2u);
}

TEST_F(SoilChecks, ADividedBeamIsOneRowWithItsOuterEndsAndItsMiddleAtTheJunction) {
  // Span 1 (lines 1-2) divided at a generated line 7 into two halves
  // appended after the user's spans, as the data check does under a wall.
  const int nb = Dimensions.nb;
  ASSERT_LT(nb + 1, SpanDefinitionTable.Capacity());
  ASSERT_LT(nb + 1, LevelSpanTable.RowCapacity());
  SpanDefinition& whole = SpanDefinitionTable[0];
  SpanDefinition a = whole, b = whole;
  a.j = 7;
  b.i = 7;
  a.luce = b.luce = 250;
  SpanDefinitionTable[nb] = a;
  SpanDefinitionTable[nb + 1] = b;
  whole.half1 = static_cast<int16_t>(nb + 1);
  whole.half2 = static_cast<int16_t>(nb + 2);
  Dimensions.nb = static_cast<int16_t>(nb + 2);
  Dimensions.dnb = 2;
  LoadSlotTables.spanSoilPressures.resize(static_cast<size_t>(Dimensions.nb));
  LevelTable[0].tdw = 60;
  // The whole span's own record is not read; the halves run from their i to
  // their j (the frame meets neither, so each runs forward).
  SetPressures(0, 0, {999, 999, 999, 999, 999, 999, 999});
  SetPressures(nb, 0, {110, 120, 900, 900, 900, 300, 310});
  SetPressures(nb + 1, 0, {320, 305, 900, 900, 900, 140, 150});
  SetPressures(nb, 1, {10, 20, 0, 0, 0, 30, -40});
  SetPressures(nb + 1, 1, {-50, 25, 0, 0, 0, 15, 5});
  const std::vector<std::string> rows = BeamRows();
  ASSERT_EQ(rows.size(), 7u);  // the halves are not listed themselves
  EXPECT_EQ(rows[0], "1|1-2|0|5.00|6.00|1.20|0.20|3.20|0.30|1.50|0.15|");

  // Against the frame: the span entered from line 3 to line 1 over line 2,
  // halves 3-2 and 2-1, while the frame runs 1, 2, 3. The frame meets the
  // first half backwards, so the second half (from line 1) comes first: its
  // points 1-2 are end i, its 6-7 and the first half's 1-2 the middle.
  whole.i = 3;
  whole.j = 1;
  SpanDefinitionTable[nb].i = 3;
  SpanDefinitionTable[nb].j = 2;
  SpanDefinitionTable[nb + 1].i = 2;
  SpanDefinitionTable[nb + 1].j = 1;
  ASSERT_FALSE(IsSpanForwardInFrame(nb));
  EXPECT_EQ(BeamRows()[0], "1|1-3|0|5.00|6.00|3.20|0.25|1.50|0.20|3.10|0.30|");
}

TEST_F(SoilChecks, FootingRowsShowTheEdgePressuresAgainstTheFootingTypeLimit) {
  ASSERT_NE(GeoPln, nullptr);
  FootingTypeRecord& type = FootingTypeTable[0];
  type.td = 30;  // 3.0 kg/cm2
  ColumnLineTable[0].plinto = 1;
  ColumnLineTable[0].ot = 1;
  cGeoPln& g = *GeoPln;
  ASSERT_TRUE(g.BuildFooting(0));
  // Faces des, sin, sup, inf.
  const int max[4] = {320, 150, 300, 0}, min[4] = {12, 0, 45, 7};
  for (int f = 0; f < 4; ++f) {
    g.sides[f].maxSoilPressure[kLs] = max[f];
    g.sides[f].minSoilPressure[kLs] = min[f];
  }
  FootingLimitStateRecord& c = g.limitStates[kLs];
  const int n[4] = {47850, 41000, 39500, 52250};                    // kg
  const int m[4] = {12340000, -5600000, 8000000, -1250000};         // kg mm
  for (int f = 0; f < 4; ++f) {
    c.axialForce[f] = n[f];
    c.moment[f] = m[f];
  }
  const std::string name = FieldText(type.nome);
  auto row = [&](int half) {
    EXPECT_TRUE(soil_checks::RowFootingSoilChecks(Relazione, 0, half, kLs));
    std::string joined;
    for (size_t k = 0; k < Relazione.Cells.size(); ++k) joined += (k ? "|" : "") + Relazione.Cells[k];
    return joined;
  };
  EXPECT_EQ(row(0), "1|" + name + "|Y|0|3.00|max|47.85|12.34|3.20|1.50|!|39.50|8.00|3.00|0.00| ");
  EXPECT_EQ(row(1), "|||||min|41.00|-5.60|0.12|0.00| |52.25|-1.25|0.45|0.07| ");
  LimitStateTable[kLs].soilFactor = 125;  // 3.0 / 1.25
  EXPECT_EQ(row(0), "1|" + name + "|Y|0|2.40|max|47.85|12.34|3.20|1.50|!|39.50|8.00|3.00|0.00|!");
  // Not set: 1.00, the footing design's rule (3.0 / 1.00).
  LimitStateTable[kLs].soilFactor = 0;
  EXPECT_EQ(row(0), "1|" + name + "|Y|0|3.00|max|47.85|12.34|3.20|1.50|!|39.50|8.00|3.00|0.00| ");
  EXPECT_EQ(row(1), "|||||min|41.00|-5.60|0.12|0.00| |52.25|-1.25|0.45|0.07| ");
}

TEST_F(SoilChecks, EveryFootingHasItsTwoRowsWithOrWithoutBars) {
  ASSERT_NE(GeoPln, nullptr);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ColumnLineTable[4].plinto = 0;  // line 5 stands on no footing
  ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
  const std::vector<std::string> rows = Table("TableFootingSoilChecks").rows[FootingTitle()];
  ASSERT_EQ(rows.size(), 10u);
  const char* lines[] = {"1", "2", "3", "4", "6"};
  for (size_t k = 0; k < rows.size(); ++k) {
    const std::vector<std::string> c = SplitCells(rows[k]);
    ASSERT_EQ(c.size(), 16u) << rows[k];
    EXPECT_EQ(c[0], k % 2 ? "" : lines[k / 2]) << rows[k];
    EXPECT_EQ(c[5], k % 2 ? "min" : "max") << rows[k];
  }
  ReportTableArgs args;
  args.limitState = kLs;
  EXPECT_EQ(Steps("TableFootingSoilChecks", args), 1);
}

TEST_F(SoilChecks, LegendsAsTheRulesGiveThem) {
  RowsByTitle w = Write({"LegendFoundationBeamSoilChecks", "LegendFootingSoilChecks"}, true);
  const std::vector<std::string>& beams = w.rows["Verifiche tensioni sul terreno di fondazione travi"];
  ASSERT_EQ(beams.size(), 6u);
  EXPECT_EQ(beams[3], "tam|Tensione ammissibile sul terreno|kg/cmq");
  EXPECT_EQ(beams[4], "max min|Tensioni massima e minima sul terreno lungo la trave|kg/cmq");
  const std::vector<std::string>& footings = w.rows["Verifiche tensioni sul terreno di fondazione plinti"];
  ASSERT_EQ(footings.size(), 8u);
  EXPECT_EQ(footings[5], "N M|Sforzo normale e momento scaricato sul terreno|t tm");
  EXPECT_EQ(footings[6], "Sdes Ssin ...|Tensioni sul terreno al lembo corrispondente|kg/cmq");
}

// ---- end to end -------------------------------------------------------------------------

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A grid of 2 x 2 bays with its foundation beams on every span at level 0
// and a footing under every line, analysed by pelsar-batch: the greatest of
// the three zones of each beam row is the greatest pressure the foundation
// command prints for that span and limit state.
class SoilChecksEndToEnd : public ReportRowsTest {
 protected:
  int Batch(const std::string& args, std::string& out) {
    const std::string cmd =
        "cd '" + dir_.string() + "' && '" + BatchExe() + "' " + args + " >batch.stdout 2>batch.stderr";
    const int raw = std::system(cmd.c_str());
    out = ReadFileText(dir_ / "batch.stdout");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

TEST_F(SoilChecksEndToEnd, BeamPressuresAreThoseOfTheFoundationCommandAndLibreOfficeReadsTheTitles) {
  MakeGridBuilding(2, 2, 1);
  ProjectParameters.designCode = 0;
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  LevelTable[0].tdw = 30000;  // a soil that bears it all
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int l = 0; l < kLimitStateCount; ++l) {
    LimitStateTable[l].soilPressureCheck = 1;
    LimitStateTable[l].checkFlags = static_cast<int16_t>(LimitStateTable[l].checkFlags | CheckBitSoilPressure);
  }
  const std::string grid = (dir_ / "grid.pel").string();
  ASSERT_TRUE(Building->Save(1, grid));
  std::string out;
  ASSERT_EQ(Batch("analyse grid.pel done.pel", out), 0) << out;
  ASSERT_EQ(Batch("foundation done.pel", out), 0) << out;
  // span -> limit state -> pmax
  std::map<int, std::map<int, double>> pmax;
  for (const std::string& line : Lines(out)) {
    int span, level, ls;
    double hi, lo;
    if (std::sscanf(line.c_str(), "fbeam span %d level %d ls %d pmax_kgcm2 %lf pmin_kgcm2 %lf", &span, &level, &ls,
                    &hi, &lo) == 5)
      pmax[span][ls] = hi;
  }
  ASSERT_EQ(pmax.size(), 12u) << out;

  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, (dir_ / "done.pel").string()));
  int compared = 0;
  for (const auto& checked : pmax[1]) {
    const int ls = checked.first;
    ReportTableArgs args;
    args.limitState = ls;
    const std::string title =
        "Verifica tensioni sul terreno di fondazione travi per combinazione " + Cp1252ToUtf8(LimitStateName(ls, true));
    const std::vector<std::string> rows = Write({"TableFoundationBeamSoilChecks"}, false, args).rows[title];
    ASSERT_EQ(rows.size(), 12u) << title;
    for (const std::string& row : rows) {
      const std::vector<std::string> c = SplitCells(row);
      const int span = std::stoi(c[0]);
      const double greatest = std::max({std::stod(c[5]), std::stod(c[7]), std::stod(c[9])});
      ASSERT_TRUE(pmax[span].count(ls)) << row;
      EXPECT_NEAR(greatest, pmax[span][ls], 1e-9) << row << " ls " << ls;
      EXPECT_GT(greatest, 0.0) << row;
      ++compared;
    }
  }
  EXPECT_GE(compared, 12);
  // Every one of the nine footings, recomputed for the limit state: two rows,
  // a pressure at each face's edge under the gravity loads.
  ReportTableArgs ultimate;
  ultimate.limitState = kLs;
  const std::vector<std::string> footings = Write({"TableFootingSoilChecks"}, false, ultimate).rows[FootingTitle()];
  ASSERT_EQ(footings.size(), 18u);
  for (size_t k = 0; k < footings.size(); k += 2) {
    const std::vector<std::string> c = SplitCells(footings[k]);
    ASSERT_EQ(c.size(), 16u) << footings[k];
    EXPECT_GT(std::stod(c[6]), 0.0) << footings[k];
    EXPECT_GT(std::max(std::stod(c[8]), std::stod(c[9])), 0.0) << footings[k];
  }

  REQUIRE_LIBREOFFICE();
  ReportTableArgs args;
  args.limitState = kLs;
  Write({"LegendFoundationBeamSoilChecks", "LegendFootingSoilChecks", "TableFoundationBeamSoilChecks",
         "TableFootingSoilChecks"},
        true, args);
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  for (const std::string& title : {BeamTitle(), FootingTitle(),
                                   std::string("Verifiche tensioni sul terreno di fondazione travi"),
                                   std::string("Verifiche tensioni sul terreno di fondazione plinti"),
                                   std::string("estremo i"), std::string("Sdes")})
    EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
}

}  // namespace
