// The combination factors of the envelope chapters, read against the FATCOM
// rows the text project file writes of the same limit states, and the drift
// and displacement check tables, three elements to a line with the limit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/files/text_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "tests/report/report_rows.h"
#include "tests/support/grid_building.h"

namespace {

class CombinationAndDrift : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    MakeGridBuilding(2, 2, 2);
    // The report writes the tables of the checks that are on.
    for (int s = 0; s < kLimitStateCount; ++s) {
      LimitStateTable[s].absoluteDriftCheck = 1;
      LimitStateTable[s].interstoreyDriftCheck = 1;
    }
  }
  static ReportTableArgs At(int level, int s) {
    ReportTableArgs a;
    a.level = level;
    a.limitState = s;
    return a;
  }
};

TEST_F(CombinationAndDrift, TheFactorsOfTheTextProjectFile) {
  LimitStateTable[1].checkFlags = 0;  // a limit state without checks is not listed
  const std::vector<std::string> rows =
      Write({"TableCombinationFactors"}).rows["Fattori di combinazione per l'inviluppo delle sollecitazioni"];
  ASSERT_TRUE(WriteTextProject((dir_ / "p.txt").string()));
  const std::string text = Cp1252ToUtf8(ReadFileText(dir_ / "p.txt"));
  std::istringstream in(text.substr(text.find("FATCOM")));
  std::string line;
  std::vector<std::vector<std::string>> fatcom;
  int skip = 4;  // the tag, the title and the two header lines
  while (std::getline(in, line)) {
    if (skip-- > 0) continue;
    if (line.empty() || line[0] == '\r' || line.find("FAT") != std::string::npos) break;
    std::istringstream words(line.substr(24));
    std::vector<std::string> w{line.substr(0, 24)};
    for (std::string word; words >> word;) w.push_back(word);
    fatcom.push_back(w);
  }
  ASSERT_EQ(rows.size(), fatcom.size());
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> cells = SplitCells(rows[i]);
    ASSERT_EQ(cells.size(), 11u) << rows[i];
    EXPECT_EQ(fatcom[i][0].substr(0, cells[0].size()), cells[0]);
    for (size_t k = 1; k < 11; ++k) EXPECT_EQ(cells[k], fatcom[i][k]) << rows[i] << " cell " << k;
  }
}

TEST_F(CombinationAndDrift, FourDriftSpansGiveTwoLinesAndTheLimitIsMarkedWhenReached) {
  int checked = 0;
  for (int j = 0; j < Dimensions.nb; ++j) {
    LevelSpanTable.At(1, j).vs = checked < 4 ? 1 : 0;
    if (LevelSpanTable.At(1, j).vs) ++checked;
  }
  LimitStateTable[5].interstoreyDriftLimit = 0;  // the drift (0, no analysis) equals its limit
  RowsByTitle w = Write({"TableDriftChecks"}, false, At(1, 5));
  const std::vector<std::string>& rows =
      w.rows["Verifica degli scorrimenti di interpiano, al piano 1 per combinazione " +
             Cp1252ToUtf8(LimitStateName(5, true))];
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<std::string> first = SplitCells(rows[0]), last = SplitCells(rows[1]);
  ASSERT_EQ(first.size(), 16u);
  ASSERT_EQ(last.size(), 16u);
  EXPECT_EQ(first[0], "1");
  EXPECT_EQ(first[1], "1-2");
  EXPECT_EQ(first[3], " ! ");
  for (size_t k = 5; k < 15; ++k) EXPECT_EQ(last[k], "") << k;
  EXPECT_EQ(last[15], "0.000");
  LimitStateTable[5].interstoreyDriftLimit = 50;
  const std::vector<std::string> unmarked = SplitCells(Write({"TableDriftChecks"}, false, At(1, 5)).rows.begin()->second.at(0));
  EXPECT_EQ(unmarked[3], " ");
  EXPECT_EQ(unmarked[15], "0.500");
}

// The drift of span 1 at level 1 from the ratios the analysis stores per
// load slot (storey drift / storey height x 10^6), worked by hand: 1,200 under
// the permanent loads (slot 0) and 2,000 under the dwellings' loads (slot 2).
// Damage state (5): every factor 1.0, the dwellings with psi_2 = 0.30:
// 1,200 + 0.30 x 2,000 = 1,800, 0.180 % of the storey height. Ultimate state
// (3): 1.30 x 1,200 + 1.50 x 2,000 = 4,560, taken / 1.5 = 3,040, 0.304 %.
TEST_F(CombinationAndDrift, ADriftWorkedByHandIsMarkedOnceItReachesTheLimit) {
  for (int j = 0; j < Dimensions.nb; ++j) LevelSpanTable.At(1, j).vs = j == 0 ? 1 : 0;
  const int n = Dimensions.nlod;
  ASSERT_EQ(n, 12);
  const size_t stride = static_cast<size_t>(n) + 3;  // the static slots, then SLV, SLD, SLO
  LoadSlotTables.spanSlips.assign(static_cast<size_t>(Dimensions.nb),
                                  std::vector<int32_t>(static_cast<size_t>(Dimensions.nl) * stride, 0));
  LoadSlotTables.spanSlips[0][0] = 1200;
  LoadSlotTables.spanSlips[0][2] = 2000;
  struct Case {
    int state, limit;  // limit: hundredths of a percent
    const char* drift;
    const char* mark;
  };
  for (const Case& c : {Case{5, 50, "0.180", " "}, Case{5, 19, "0.180", " "}, Case{5, 18, "0.180", " ! "},
                        Case{5, 10, "0.180", " ! "}, Case{3, 31, "0.304", " "}, Case{3, 30, "0.304", " ! "}}) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.limit));
    LimitStateTable[c.state].interstoreyDriftLimit = static_cast<int16_t>(c.limit);
    const RowsByTitle w = Write({"TableDriftChecks"}, false, At(1, c.state));
    ASSERT_EQ(w.rows.size(), 1u);
    ASSERT_EQ(w.rows.begin()->second.size(), 1u);
    const std::vector<std::string> cells = SplitCells(w.rows.begin()->second[0]);
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[2], c.drift);
    EXPECT_EQ(cells[3], c.mark);
    char limit[16];
    std::snprintf(limit, sizeof limit, "%.3f", c.limit * 0.01);
    EXPECT_EQ(cells[15], limit);
  }
  LoadSlotTables.spanSlips.clear();
}

// The displacement of column line 1 at level 2 (6 m up) from the stored
// ratios (displacement / height x 10^6): 1,000 in x and -500 in y under the
// permanent loads alone. Damage state (5), factors 1.0: 0.100 % and 0.050 %,
// 0.100 % x 600 cm = 0.600 cm and 0.300 cm.
TEST_F(CombinationAndDrift, ADisplacementWorkedByHandIsMarkedOnceItReachesTheLimit) {
  LevelTable[2].quota = 6000;  // mm, as the data check sets it: two storeys of 3 m
  ASSERT_EQ(ColumnLineTable[0].rc, 0);
  const int n = Dimensions.nlod;
  const size_t stride = 2 * static_cast<size_t>(n) + 6;  // x, y of each static slot, then of SLV, SLD, SLO
  LoadSlotTables.columnLineDisplacements.assign(static_cast<size_t>(Dimensions.nc),
                                                std::vector<int32_t>(static_cast<size_t>(Dimensions.nl) * stride, 0));
  int32_t* row = LoadSlotTables.columnLineDisplacements[0].data() + stride;  // level 2
  row[0] = 1000;
  row[1] = -500;
  for (const auto& [limit, mark] : std::vector<std::pair<int, const char*>>{{11, " "}, {10, "!"}, {5, "!"}}) {
    SCOPED_TRACE(limit);
    LimitStateTable[5].absoluteDriftLimit = static_cast<int16_t>(limit);
    const RowsByTitle w = Write({"TableDisplacementChecks"}, false, At(2, 5));
    ASSERT_EQ(w.rows.size(), 1u);
    const std::vector<std::string> cells = SplitCells(w.rows.begin()->second.at(0));
    ASSERT_EQ(cells.size(), 22u);
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[1], "0.100");
    EXPECT_EQ(cells[2], "0.050");
    EXPECT_EQ(cells[3], "0.600");
    EXPECT_EQ(cells[4], "0.300");
    EXPECT_EQ(cells[5], mark);
  }
  LoadSlotTables.columnLineDisplacements.clear();
}

TEST_F(CombinationAndDrift, SevenColumnLinesGiveThreeDisplacementLines) {
  Dimensions.nc = 7;
  RowsByTitle w = Write({"TableDisplacementChecks"}, false, At(2, 4));
  ASSERT_EQ(w.rows.size(), 1u);
  const std::vector<std::string>& rows = w.rows.begin()->second;
  EXPECT_EQ(w.rows.begin()->first, "Verifica degli spostamenti al piano 2 per combinazione " +
                                       Cp1252ToUtf8(LimitStateName(4, true)));
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::string> last = SplitCells(rows[2]);
  ASSERT_EQ(last.size(), 22u);
  EXPECT_EQ(last[0], "7");
  for (size_t k = 7; k < 21; ++k) EXPECT_EQ(last[k], "") << k;
}

// A check that is off for the limit state gives no table, as its grid shows
// no value; so does a level where no element is checked.
TEST_F(CombinationAndDrift, NoTableForACheckThatIsOffOrALevelWithNothingToCheck) {
  EXPECT_EQ(Write({"TableDisplacementChecks"}, false, At(2, 5)).rows.size(), 1u);
  LimitStateTable[5].absoluteDriftCheck = 0;
  EXPECT_TRUE(Write({"TableDisplacementChecks"}, false, At(2, 5)).rows.empty());
  EXPECT_TRUE(Write({"TableDisplacementChecks"}, false, At(0, 4)).rows.empty());
  for (int j = 0; j < Dimensions.nb; ++j) LevelSpanTable.At(1, j).vs = 0;
  EXPECT_TRUE(Write({"TableDriftChecks"}, false, At(1, 5)).rows.empty());
  LevelSpanTable.At(1, 0).vs = 1;
  EXPECT_EQ(Write({"TableDriftChecks"}, false, At(1, 5)).rows.size(), 1u);
  LimitStateTable[5].interstoreyDriftCheck = 0;
  EXPECT_TRUE(Write({"TableDriftChecks"}, false, At(1, 5)).rows.empty());
}

TEST_F(CombinationAndDrift, TheLegends) {
  RowsByTitle w = Write({"LegendCombinationFactors", "LegendDriftChecks", "LegendDisplacementChecks"}, true);
  EXPECT_EQ(w.rows["Fattori di combinazione per l'inviluppo delle sollecitazioni"],
            std::vector<std::string>{"min max|Fattore minimo e massimo con cui sono inviluppate le azioni di carico|   "});
  EXPECT_EQ(w.rows["Verifica degli scorrimenti di interpiano ai piani"].size(), 5u);
  EXPECT_EQ(w.rows["Verifiche degli spostamenti orizzontali ai piani"].size(), 7u);
}

}  // namespace
