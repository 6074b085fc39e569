// The elements of one level in the report: slab fields, rafts, beams and
// columns with walls and footings, on the 2 x 2 bay grid of 5 m.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/report/report_rows.h"
#include "tests/support/grid_building.h"

namespace {

const char* const kSlabs = "Caratteristiche dei solai al livello 1";
const char* const kBeams = "Caratteristiche delle travi al livello 1";
const char* const kColumns1 = "Caratteristiche dei pilastri al livello 1";
const char* const kColumns0 = "Caratteristiche dei pilastri al livello 0";

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

int Cells(const std::string& row) { return static_cast<int>(std::count(row.begin(), row.end(), '|')) + 1; }

using InputLevels = CheckedGridReportTest;

TEST_F(InputLevels, TheFirstLevelOfTheGrid) {
  RowsByTitle w = WriteAtLevel({"TableLevelSlabs", "TableLevelBeams", "TableLevelColumns"}, 1);
  const std::vector<std::string>& slabs = w.rows[kSlabs];
  ASSERT_EQ(slabs.size(), 4u);
  EXPECT_TRUE(StartsWith(slabs[0], "1|1 2 5 4 |1 1 1 1 |33|0°|25.0|0|300|")) << slabs[0];
  EXPECT_EQ(Cells(slabs[0]), 11);

  const std::vector<std::string>& beams = w.rows[kBeams];
  ASSERT_EQ(beams.size(), 12u);
  EXPECT_TRUE(StartsWith(beams[0], "1| |30x50|1-2|0|5.00|0.0|0|")) << beams[0];
  EXPECT_EQ(Cells(beams[0]), 17);
  EXPECT_EQ(beams[0].substr(beams[0].size() - 3), "|||");  // no wall panel

  const std::vector<std::string>& columns = w.rows[kColumns1];
  ASSERT_EQ(columns.size(), 9u);
  for (const std::string& c : columns) {
    EXPECT_NE(c.find("|0-1|"), std::string::npos) << c;
    EXPECT_EQ(Cells(c), 20) << c;
  }
}

TEST_F(InputLevels, TheFoundationLevelHasFootingsButNoSlabTable) {
  ReportTableArgs zero;
  zero.level = 0;
  EXPECT_EQ(Steps("TableLevelSlabs", zero), 0);
  ColumnLineTable[0].plinto = 1;
  ColumnLineTable[1].plinto = 0;
  RowsByTitle w = WriteAtLevel({"TableLevelSlabs", "TableLevelColumns"}, 0);
  EXPECT_EQ(w.rows.count("Caratteristiche dei solai al livello 0"), 0u);
  const std::vector<std::string>& rows = w.rows[kColumns0];
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].substr(0, 5), "1|Pl|");
  EXPECT_NE(rows[0].find("|0-0|"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].substr(rows[0].size() - 3), "|||");
  for (const std::string& r : rows) EXPECT_NE(r.substr(0, 2), "2|") << "line 2 has no footing and no column";
}

TEST_F(InputLevels, TheSeismicDesignSwitchDropsTheDynamicMassColumn) {
  ProjectParameters.seismicLimitStates = 1;
  RowsByTitle w = WriteAtLevel({"TableLevelSlabs", "TableLevelBeams", "TableLevelColumns"}, 1);
  EXPECT_EQ(Cells(w.rows[kSlabs].at(0)), 10);
  EXPECT_TRUE(StartsWith(w.rows[kSlabs][0], "1|1 2 5 4 |1 1 1 1 |0°|")) << w.rows[kSlabs][0];
  EXPECT_EQ(Cells(w.rows[kBeams].at(0)), 16);
  EXPECT_EQ(Cells(w.rows[kColumns1].at(0)), 19);
  RowsByTitle legend = Write({"LegendLevelSlabs", "LegendLevelBeams"}, true);
  const std::vector<std::string>& slabs = legend.rows["Caratteristiche dei solai"];
  EXPECT_EQ(slabs.at(3).substr(0, 4), "cra|");
  EXPECT_EQ(slabs.at(4).substr(0, 4), "crm|");
  EXPECT_EQ(legend.rows["Caratteristiche delle travi"].at(7).substr(0, 4), "idv|");
  ProjectParameters.seismicLimitStates = 0;
  RowsByTitle plain = Write({"LegendLevelSlabs", "LegendLevelBeams"}, true);
  EXPECT_EQ(plain.rows["Caratteristiche dei solai"].at(3).substr(0, 4), "crs|");
  EXPECT_EQ(plain.rows["Caratteristiche delle travi"].at(6), "Dt|Distorsione termica|C°");
}

// Walls, foundation beams, zero lengths and references outside their tables.
TEST_F(InputLevels, EdgeCasesOfTheBeamAndColumnRows) {
  const int span = SpanBetween(1, 2) - 1;
  // A wall panel under the first beam is shown with its transverse loads.
  SpanRecord& beam = LevelSpanTable.At(1, span);
  beam.pan = 200;
  beam.idt = 3;
  beam.fp_t = 50;
  beam.fp_b = 70;
  // The second beam is a foundation beam at level 1: no wall cells.
  const int second = SpanBetween(2, 3) - 1;
  SpanDefinitionTable[second].lf = 1;
  LevelSpanTable.At(1, second).pan = 200;
  // A beam of zero length has slope 0.
  const int third = SpanBetween(4, 5) - 1;
  SpanDefinitionTable[third].luce = 0;
  LevelSpanTable.At(1, third).dvi = 100;
  // A beam with a section outside the table is left out.
  const int fourth = SpanBetween(5, 6) - 1;
  LevelSpanTable.At(1, fourth).sezione = 99;
  // A wall column line is named by its wall's end lines.
  ColumnLineTable[4].splitSpan = static_cast<int16_t>(span + 1);
  RowsByTitle w = WriteAtLevel({"TableLevelBeams", "TableLevelColumns"}, 1);
  const std::vector<std::string>& beams = w.rows[kBeams];
  ASSERT_EQ(beams.size(), 11u);
  const auto find = [&](int s) {
    for (const std::string& r : beams)
      if (r.substr(0, r.find('|')) == std::to_string(s + 1)) return r;
    return std::string();
  };
  EXPECT_EQ(find(span).substr(find(span).size() - 8), "|3|50|70") << find(span);
  EXPECT_EQ(find(second).substr(0, std::to_string(second + 1).size() + 5), std::to_string(second + 1) + "|fnd|");
  EXPECT_EQ(find(second).substr(find(second).size() - 3), "|||");
  EXPECT_NE(find(third).find("|0.00|0.0|"), std::string::npos) << find(third);
  EXPECT_EQ(find(fourth), "");
  const std::vector<std::string>& columns = w.rows[kColumns1];
  ASSERT_EQ(columns.size(), 9u);
  EXPECT_EQ(columns[4].substr(0, 4), "1-2|") << columns[4];
}

TEST_F(InputLevels, ARaftOfFiveVerticesAndAZoneReadPastItsSixteenVertices) {
  SlabZoneRecord& z = SlabZoneTable[0];
  z.lf = 0;
  Dimensions.nplt = 1;
  LevelSlabFieldTable.At(0, 0).impalcato = 2;  // "Platea"
  RowsByTitle w = WriteAtLevel({"TableLevelRafts"}, 0);
  const std::vector<std::string>& rafts = w.rows["Caratteristiche delle platee al livello 0"];
  ASSERT_EQ(rafts.size(), 1u);
  EXPECT_EQ(rafts[0].substr(0, 11), "1|1 2 5 4 |") << rafts[0];
  EXPECT_EQ(rafts[0].substr(rafts[0].size() - 9), "|20.0|500") << rafts[0];

  z.nv = 40;  // a damaged count
  RowsByTitle damaged = WriteAtLevel({"TableLevelRafts"}, 0);
  const std::string row = damaged.rows["Caratteristiche delle platee al livello 0"].at(0);
  const std::string vertices = row.substr(2, row.find('|', 2) - 2);
  EXPECT_EQ(std::count(vertices.begin(), vertices.end(), ' '), 16) << row;
}

}  // namespace

namespace {

// A span the data check divided is listed once, under its own number, with
// the length of its definition; its halves are not listed.
TEST_F(InputLevels, ADividedSpanIsListedOnceUnderItsOwnNumber) {
  const int spans = Dimensions.nb;
  Dimensions.dnb = 2;  // the last two spans stand for the halves
  SpanDefinitionTable[0].half1 = static_cast<int16_t>(spans - 1);
  SpanDefinitionTable[0].half2 = static_cast<int16_t>(spans);
  SpanDefinitionTable[0].luce = 1000;
  SpanRecord& half = LevelSpanTable.At(1, spans - 2);
  half.sezione = LevelSpanTable.At(1, 0).sezione;
  half.memberCount = 1;
  LevelSpanTable.At(1, 0).memberCount = 0;
  RowsByTitle w = WriteAtLevel({"TableLevelBeams"}, 1);
  const std::vector<std::string>& beams = w.rows[kBeams];
  int listed = 0;
  for (const std::string& row : beams) {
    const std::vector<std::string> cells = SplitCells(row);
    EXPECT_NE(cells[0], std::to_string(spans - 1));
    EXPECT_NE(cells[0], std::to_string(spans));
    if (cells[0] == "1") {
      ++listed;
      EXPECT_EQ(cells[5], "10.00") << row;
    }
  }
  EXPECT_EQ(listed, 1);
}

// The forces of a raft of five edges: the other eleven edge cells are blank
// on each of its three rows.
TEST_F(InputLevels, ARaftOfFiveEdgesLeavesTheOtherEdgesBlankInItsForces) {
  SlabZoneRecord& z = SlabZoneTable[0];
  z.lf = 0;
  z.nv = 5;
  z.v[4] = z.v[3];
  z.l[4] = z.l[3];
  LevelSlabFieldTable.At(0, 0).impalcato = 2;
  ReportTableArgs a;
  a.level = 0;
  a.slot = 0;
  RowsByTitle w = Write({"TableRaftActionForces"}, false, a);
  ASSERT_EQ(w.rows.size(), 1u);
  const std::vector<std::string>& rows = w.rows.begin()->second;
  ASSERT_EQ(rows.size(), 3u);
  for (const std::string& row : rows) {
    const std::vector<std::string> cells = SplitCells(row);
    ASSERT_EQ(cells.size(), 20u) << row;
    for (size_t k = 9; k < 20; ++k) EXPECT_EQ(cells[k], " ") << row;
  }
  EXPECT_EQ(SplitCells(rows[0])[1], "trv");
  EXPECT_EQ(SplitCells(rows[0])[4], std::to_string(z.l[0]));
}

}  // namespace

namespace {

// A foundation beam carries its variable load in the table of its own
// condition only (stored 1-based: 3 is slot 2).
TEST_F(InputLevels, AFoundationBeamsVariableLoadOnlyInItsOwnConditionsTable) {
  SpanRecord& beam = LevelSpanTable.At(0, 0);
  ASSERT_NE(beam.memberCount, 0);
  ASSERT_EQ(SpanDefinitionTable[0].lf, 0);
  beam.fv = 500;
  beam.idv = 3;
  for (int slot : {2, 3}) {
    ReportTableArgs a;
    a.level = 0;
    a.slot = slot;
    RowsByTitle w = Write({"TableBeamLoads"}, false, a);
    ASSERT_EQ(w.rows.size(), 1u) << slot;
    const std::vector<std::string> first = SplitCells(w.rows.begin()->second.at(0));
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[2], std::to_string(SpanDefinitionTable[0].luce));
    EXPECT_EQ(first[3], slot == 2 ? "500" : "0") << slot;
  }
}

}  // namespace
