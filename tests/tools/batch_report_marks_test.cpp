// pelsar-batch report of a designed building whose bars were cut down by
// hand in one column stack, one footing and one raft: every row of the
// column bending and shear tables, of the footing stress tables and of the
// raft strength tables whose printed values fail their check ends with the
// failure mark "!", and every row whose values hold ends without it. What
// fails is read off the printed values themselves (and, for the footing
// stresses, off the allowable stresses `pelsar-batch strengths` prints).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/fields.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/engine/relazione.h"
#include "report/engine/report_boxes.h"
#include "tests/report/fake_page_printer.h"
#include "tests/support/batch_folder.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"
#include "tests/support/split_cells.h"

namespace batch_report_marks_test {

using Rows = std::vector<std::vector<std::string>>;

// The rows of every table, by title (legends left out).
std::map<std::string, Rows> TableRows(const std::string& out) {
  std::map<std::string, Rows> tables;
  std::istringstream in(out);
  std::string current;
  bool legends = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("chapter \"", 0) == 0) {
      legends = line == "chapter \"Legende dei simboli utilizzati nelle tabelle\"";
      current.clear();
    } else if (line.rfind("table \"", 0) == 0) {
      current = legends ? std::string() : line.substr(7, line.size() - 8);
    } else if (line.rfind("row ", 0) == 0 && !current.empty()) {
      tables[current].push_back(SplitCells(line.substr(4)));
    }
  }
  return tables;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A printed comparison: -1 the value surely holds, 1 it surely fails, 0 the
// printed digits cannot tell (the value and its limit within `half`, half a
// unit of the last digit printed).
int Compare(double value, double limit, double half) {
  if (value - half > limit) return 1;
  if (value + half < limit) return -1;
  return 0;
}

// Folds the comparisons of a row: 1 when any surely fails, -1 when all
// surely hold, else 0.
struct Verdict {
  bool fails = false, unsure = false;
  void Add(int c) {
    if (c > 0) fails = true;
    if (c == 0) unsure = true;
  }
  int Result() const { return fails ? 1 : unsure ? 0 : -1; }
};

class BatchReportMarks : public BatchFolderTest {};

TEST_F(BatchReportMarks, FailedRowsOfColumnFootingAndRaftChecksCarryTheMarkAndHoldingRowsDoNot) {
  RecordingUserInterface ui;
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  ASSERT_TRUE(ReanalyseWithBeamLoads(3000, 2000));
  DesignEveryKind();
  // Column line 1: one bar of 8 mm per run, stirrups of 6 mm every 40 cm.
  ColumnReinfRecord& column = ColumnReinfTable[0];
  ColumnBarRun* runs = ColumnRuns(column);
  ASSERT_NE(runs, nullptr);
  for (int k = 0; k < column.runCount; ++k) {
    runs[k].count = 1;
    runs[k].diameter = 8;
  }
  ColumnStirrupRecord* stirrups = ColumnStirrups(column);
  ASSERT_NE(stirrups, nullptr);
  for (int z = 0; z < column.zoneCount; ++z) {
    stirrups[z].diameter = 6;
    stirrups[z].spacing = 40;
  }
  // The footing of line 1: one bar of 6 mm per group.
  FootingReinfRecord& footing = FootingReinfTable[0];
  FootingBarRecord* bars = FootingBars(footing);
  ASSERT_NE(bars, nullptr);
  ASSERT_GT(footing.barCount, 0);
  for (int k = 0; k < footing.barCount; ++k) {
    bars[k].count = 1;
    bars[k].diameter = 6;
  }
  // The first raft: its bottom meshes (the second layer of each pair) of
  // 6 mm every 300 mm, so that its edge beams fail in sagging (they fail in
  // shear as designed, too) while its centres, with their top meshes, hold.
  int raftZone = -1;
  for (int z = 0; z < RaftReinfTable.Count() && raftZone < 0; ++z)
    if (RaftReinfTable[z].barCount > 0) raftZone = z;
  ASSERT_GE(raftZone, 0);
  RaftReinfRecord& raft = RaftReinfTable[raftZone];
  RaftBarRecord* layers = RaftBars(raft);
  ASSERT_NE(layers, nullptr);
  ASSERT_GE(raft.barCount, 4);
  for (int k : {1, 3}) {
    if (layers[k].spacing == 0) continue;
    layers[k].diameter = 6;
    layers[k].spacing = 300;
    layers[k].barsPerMetre = 1000 / 300;
  }
  ASSERT_TRUE(Building->Save(1, Path("cut.pel")));

  std::string out;
  ASSERT_EQ(Batch("strengths cut.pel --for footings", out), 0) << out;
  // The allowable stresses of the footings (level 0), kg/mm2, per limit state.
  std::map<int, std::vector<double>> allowable;  // ls -> fc, fy, tau_base
  for (const std::string& line : BatchLines(out, "level 0 ls ")) {
    if (line.find(" fc ") == std::string::npos) continue;
    allowable[static_cast<int>(BatchValue(line, "ls"))] = {BatchValue(line, "fc"), BatchValue(line, "fy"),
                                                          BatchValue(line, "tau_base")};
  }
  ASSERT_FALSE(allowable.empty()) << out;

  ASSERT_EQ(Batch("report cut.pel report.rtf --preset all --rows", out), 0) << ReadFileText(dir_ / "batch.stderr");
  const std::map<std::string, Rows> tables = TableRows(out);

  int marked[4] = {}, clear[4] = {};
  const auto tally = [&](int kind, const std::string& title, const std::vector<std::string>& row, int verdict) {
    const std::string mark = Trim(row.back());
    std::string joined;
    for (const std::string& c : row) joined += c + "|";
    if (verdict > 0) {
      EXPECT_EQ(mark, "!") << title << ": " << joined;
      ++marked[kind];
    } else if (verdict < 0) {
      EXPECT_EQ(mark, "") << title << ": " << joined;
      ++clear[kind];
    }
  };
  const auto startsWith = [](const std::string& s, const char* head) { return s.rfind(head, 0) == 0; };
  for (const auto& [title, rows] : tables) {
    if (startsWith(title, "Verifiche di resistenza a pressoflessione nei pilastri al piano ")) {
      // fd of each check: over 1 fails; ">10.0" fails; no Mr (bars that do
      // not fit) fails.
      for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 17u) << title;
        Verdict v;
        for (size_t fd : {9u, 15u}) {
          const std::string cell = Trim(row[fd]);
          if (cell.empty() || cell == ">10.0")
            v.Add(1);
          else
            v.Add(Compare(std::stod(cell), 1.0, 0.005));
        }
        tally(0, title, row, v.Result());
      }
    } else if (startsWith(title, "Verifiche di resistenza a taglio nei pilastri al piano ")) {
      for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 10u) << title;
        Verdict v;
        v.Add(Compare(std::fabs(std::stod(row[5])), std::stod(row[6]), 0.01));
        v.Add(Compare(std::fabs(std::stod(row[7])), std::stod(row[8]), 0.01));
        tally(1, title, row, v.Result());
      }
    } else if (startsWith(title, "Verifiche tensionali nei plinti per combinazione ")) {
      // The limit state the title names.
      const std::string state = title.substr(std::strlen("Verifiche tensionali nei plinti per combinazione "));
      int s = 0;
      while (s < kLimitStateCount && Cp1252ToUtf8(LimitStateName(s, true)) != state) ++s;
      ASSERT_TRUE(allowable.count(s)) << title;
      const double fc = allowable[s][0] * 100, fy = allowable[s][1] * 100, tau = allowable[s][2] * 100;
      for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 17u) << title;
        Verdict v;
        if (!Trim(row[2]).empty()) v.Add(Compare(std::stod(row[2]), std::stod(row[3]), 0.01));
        for (size_t face : {4u, 10u}) {
          v.Add(Compare(std::stod(row[face + 2]), fy, 0.5));
          v.Add(Compare(std::stod(row[face + 3]), fc, 0.05));
          v.Add(Compare(std::stod(row[face + 4]), tau, 0.05));
        }
        tally(2, title, row, v.Result());
      }
    } else if (startsWith(title, "Verifiche di resistenza nelle platee al piano ")) {
      for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 8u) << title;
        if (Trim(row[3]).empty()) continue;  // an edge without its beam
        Verdict v;
        v.Add(Compare(std::stod(row[3]), std::stod(row[4]), 0.005));
        if (!Trim(row[5]).empty()) v.Add(Compare(std::fabs(std::stod(row[5])), std::stod(row[6]), 0.005));
        tally(3, title, row, v.Result());
      }
    }
  }
  // Each kind has failed rows, all marked, and holding rows, none marked;
  // but every footing of this building, cut or not, fails its stress check
  // in shear (tc over tau_base, as the design judges it): the holding
  // footing rows are hand-filled in foundation_checks_test.cpp.
  const char* kinds[4] = {"column bending", "column shear", "footing stresses", "raft strength"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(marked[k], 0) << kinds[k];
    if (k != 2) {
      EXPECT_GT(clear[k], 0) << kinds[k];
    }
  }
}

}  // namespace batch_report_marks_test

namespace batch_report_marks_test {

// The legends chapter, written before the tables, holds the legends of the
// tables that wrote rows only: the building has no seismic action and no
// span with a drift check, so its displacement tables have no row and their
// two legends go, while the column checks keep theirs. The order of what
// `--rows` lists is the file's: the legends before the global data.
TEST_F(BatchReportMarks, TheLegendsAreThoseOfTablesThatWroteRows) {
  RecordingUserInterface ui;
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  ASSERT_TRUE(Building->Save(1, Path("designed.pel")));
  std::string out;
  ASSERT_EQ(Batch("report designed.pel report.rtf --preset all --rows", out), 0);
  std::vector<std::string> legends, chapters;
  std::map<std::string, size_t> rows;  // table title -> rows
  std::istringstream in(out);
  bool inLegends = false;
  std::string current;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("chapter \"", 0) == 0) {
      chapters.push_back(line.substr(9, line.size() - 10));
      inLegends = chapters.back() == "Legende dei simboli utilizzati nelle tabelle";
    } else if (line.rfind("table \"", 0) == 0) {
      current = line.substr(7, line.size() - 8);
      if (inLegends) legends.push_back(current);
    } else if (line.rfind("row ", 0) == 0 && !inLegends) {
      ++rows[current];
    }
  }
  ASSERT_GE(chapters.size(), 3u);
  EXPECT_EQ(chapters[1], "Legende dei simboli utilizzati nelle tabelle");
  EXPECT_EQ(chapters[2], "Dati globali della struttura");
  const auto has = [&](const char* title) { return std::find(legends.begin(), legends.end(), title) != legends.end(); };
  const auto anyRows = [&](const char* head) {
    for (const auto& [title, n] : rows)
      if (title.rfind(head, 0) == 0 && n > 0) return true;
    return false;
  };
  EXPECT_FALSE(anyRows("Verifica degli scorrimenti di interpiano"));
  EXPECT_FALSE(anyRows("Verifiche degli spostamenti"));
  EXPECT_FALSE(has("Verifica degli scorrimenti di interpiano ai piani"));
  EXPECT_FALSE(has("Verifiche degli spostamenti orizzontali ai piani"));
  EXPECT_TRUE(anyRows("Verifiche di resistenza a taglio nei pilastri"));
  EXPECT_TRUE(has("Verifiche resistenza a taglio nei pilastri"));
  EXPECT_GT(legends.size(), 20u);
  // The file as written: the legend titles that went are not in it.
  const std::string rtf = ReadFileText(dir_ / "report.rtf");
  EXPECT_EQ(rtf.find("Verifiche degli spostamenti orizzontali ai piani"), std::string::npos);
  EXPECT_NE(rtf.find("Verifiche resistenza a taglio nei pilastri"), std::string::npos);
  EXPECT_LT(rtf.find("Legende dei simboli"), rtf.find("Dati globali della struttura"));

  // The print preview keeps the same legends.
  FakePagePrinter printer;
  Relazione.SelectAllOptions();
  ApplyReportBoxEnabling(Relazione.ReportOptions, nullptr);
  Relazione.LevelText = ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
  Relazione.PreparePrintPreview(printer);
  Relazione.WriteReport();
  printer.EndDoc();
  Relazione.PagePrinter = nullptr;
  Relazione.ReportTarget = RtfFile;
  std::vector<std::string> lines;
  for (const FakePagePrinter::Written& w : printer.written) lines.push_back(w.text);
  const auto shown = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
  EXPECT_TRUE(shown("Legende dei simboli utilizzati nelle tabelle"));
  EXPECT_FALSE(shown("Verifica degli scorrimenti di interpiano ai piani"));
  EXPECT_FALSE(shown("Verifiche degli spostamenti orizzontali ai piani"));
  EXPECT_TRUE(shown("Verifiche resistenza a taglio nei pilastri"));
  // Nothing the probe met went to the preview twice: one global-data chapter.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Dati globali della struttura"), 1);
  EXPECT_EQ(Relazione.ContentsTitles.front(), "Relazione di calcolo");
}

}  // namespace batch_report_marks_test
