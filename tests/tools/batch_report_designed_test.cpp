// pelsar-batch report of designed projects: the reinforcement chapters with
// the options of the bar schedules, on a building the program designed and
// saved (beams, columns, footings, a raft: reinforcement rules, limits, steel
// areas and every schedule) and on the designed building of
// the project files' seed corpus; the titles and the table headers read back
// by LibreOffice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tests/support/build_paths.h"
#include "tests/support/split_cells.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/rtf_check.h"
#include "tests/support/batch_folder.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace batch_report_designed_test {

// The options of the bar schedules (and the rafts').
const std::string kScheduleOptions = "--options BoxAreaFe,BoxDistFe,BoxElmTrv,BoxElmPil,BoxElmPln";

// What pelsar-batch report --rows printed: titles in order, every header
// line, and the header lines and rows of every table by its title (the
// legends, whose titles may be those of their tables, apart).
struct Printed {
  std::vector<std::string> chapters, tables, skipped;
  std::vector<std::vector<std::string>> allHeaders;
  std::map<std::string, std::vector<std::vector<std::string>>> headers, rows;
  int titles = -1, steps = -1, count = -1;
};

Printed Parse(const std::string& out) {
  Printed p;
  std::istringstream in(out);
  std::string current;
  bool legends = false;
  const auto quoted = [](const std::string& line, size_t from) { return line.substr(from, line.size() - from - 1); };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("chapter \"", 0) == 0) {
      current = quoted(line, 9);
      p.chapters.push_back(current);
      legends = current == "Legende dei simboli utilizzati nelle tabelle";
    } else if (line.rfind("table \"", 0) == 0) {
      current = quoted(line, 7);
      p.tables.push_back(current);
    } else if (line.rfind("header ", 0) == 0) {
      p.allHeaders.push_back(SplitCells(line.substr(7)));
      if (!legends) p.headers[current].push_back(p.allHeaders.back());
    } else if (line.rfind("row ", 0) == 0) {
      if (!legends) p.rows[current].push_back(SplitCells(line.substr(4)));
    } else if (line.rfind("skipped ", 0) == 0) {
      p.skipped.push_back(line.substr(8));
    }
  }
  std::smatch m;
  if (std::regex_search(out, m, std::regex("tables (\\d+) steps (\\d+) count (\\d+)\n$")))
    p.titles = std::stoi(m[1]), p.steps = std::stoi(m[2]), p.count = std::stoi(m[3]);
  return p;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// "n" and "L" of "n x L".
void CountTimesLength(const std::string& cell, int& n, int& length) {
  const size_t x = cell.find(" x ");
  ASSERT_NE(x, std::string::npos) << cell;
  n = std::stoi(cell.substr(0, x));
  length = std::stoi(cell.substr(x + 3));
}

class BatchReportDesigned : public BatchFolderTest {
 protected:
  Printed Report(const std::string& in, const std::string& options) {
    std::string out;
    EXPECT_EQ(Batch("report " + in + " report.rtf --rows " + options, out), 0)
        << out << ReadFileText(dir_ / "batch.stderr");
    EXPECT_EQ(RtfProblem(ReadFileText(dir_ / "report.rtf")), "");
    const Printed p = Parse(out);
    EXPECT_EQ(p.titles, static_cast<int>(p.chapters.size() + p.tables.size())) << out;
    EXPECT_EQ(p.steps, p.count) << out;
    return p;
  }
  // Every chapter title, table title and header cell is in the text
  // LibreOffice reads from report.rtf.
  void ExpectReadBack(const Printed& p) {
    REQUIRE_LIBREOFFICE();
    ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
    const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
    ASSERT_FALSE(text.empty());
    for (const std::vector<std::string>* titles : {&p.chapters, &p.tables})
      for (const std::string& title : *titles) EXPECT_NE(text.find(title), std::string::npos) << title;
    for (const std::vector<std::string>& line : p.allHeaders)
      for (const std::string& cell : line)
        if (!Trim(cell).empty()) {
          EXPECT_NE(text.find(Trim(cell)), std::string::npos) << cell;
        }
  }
};

// The small building of the stress-run tests (3 x 2 bays of 5 m, three
// storeys, footings under every column line but the last, a 600 mm raft under
// the first bay) analysed and designed as the commands do, then saved.
TEST_F(BatchReportDesigned, ABuildingTheProgramDesignedIsReportedInFullAsLibreOfficeReadsIt) {
  RecordingUserInterface ui;
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  const int lines = Dimensions.nc, levels = Dimensions.nl;
  ASSERT_TRUE(Building->Save(1, Path("designed.pel")));
  Printed p = Report("designed.pel", kScheduleOptions + ",BoxElmPlt");
  for (const char* name : {"TableFootingSteelAreas", "TableFootingBars", "TableRaftBars", "TableBeamBars",
                           "TableBeamStirrups", "TableBeamSteelAreas", "TableColumnBars", "TableColumnStirrups",
                           "TableColumnSteelAreas", "TableReinforcementSpecs", "TableMaterialLimits"})
    EXPECT_FALSE(Has(p.skipped, name)) << name;
  EXPECT_TRUE(Has(p.chapters, "Disposizione armature nei plinti"));

  // The reinforcement rules and limits of every kind, each with its rows.
  for (const std::string& title :
       {std::string("Specifiche delle armature plinti"), std::string("Valori limite dei materiali per i plinti"),
        std::string("Specifiche delle armature travi al piano 1"),
        std::string("Valori limite dei materiali per le travi al piano 1"),
        std::string("Specifiche delle armature pilastri al piano 1"),
        std::string("Specifiche delle armature platee al piano 0")}) {
    EXPECT_TRUE(Has(p.tables, title)) << title;
    EXPECT_FALSE(p.rows[title].empty()) << title;
  }

  // One steel-area row per footing (every line but the last), the bars of
  // each weighing n x area x L.
  const std::vector<std::vector<std::string>>& areas = p.rows.at("Area ferri nei plinti");
  ASSERT_EQ(static_cast<int>(areas.size()), lines - 1);
  for (size_t i = 0; i < areas.size(); ++i) {
    ASSERT_EQ(areas[i].size(), 13u);
    EXPECT_EQ(areas[i][0], std::to_string(i + 1));
    EXPECT_GT(std::stod(areas[i][6]), 0) << "Ai of footing " << i + 1;
  }
  const std::vector<std::vector<std::string>>& footingBars = p.rows.at("Distinta ferri nei plinti");
  ASSERT_FALSE(footingBars.empty());
  int footings = 0;
  double sum = 0;
  for (const std::vector<std::string>& c : footingBars) {
    ASSERT_EQ(c.size(), 9u);
    if (!c[0].empty()) ++footings, sum = 0;
    const size_t sign = c[4].find("ø");
    ASSERT_NE(sign, std::string::npos) << c[4];
    int n = 0, cm = 0;
    CountTimesLength(c[6], n, cm);
    EXPECT_EQ(std::stoi(c[4]), n);
    const int d = std::stoi(c[4].substr(sign + 2));
    // The printed length is truncated to whole cm: within one cm of bars.
    const double weight = std::stod(c[7]);
    EXPECT_NEAR(weight, n * BarArea(d) * 10.0 * cm * 7.85e-6, n * BarArea(d) * 10.0 * 7.85e-6 + 0.006);
    sum += weight;
    if (!c[8].empty()) {
      EXPECT_NEAR(std::stod(c[8]), sum, 0.01 * 8);
    }
  }
  EXPECT_EQ(footings, lines - 1);

  // Beam bars and stirrups at every level above the foundation.
  for (int l = 1; l < levels; ++l) {
    const std::string bars = "Distinta ferri nelle travi al piano " + std::to_string(l);
    const std::string stirrups = "Distinta staffe nelle travi al piano " + std::to_string(l);
    ASSERT_TRUE(p.rows.count(bars)) << bars;
    ASSERT_TRUE(p.rows.count(stirrups)) << stirrups;
    for (const std::vector<std::string>& c : p.rows.at(bars)) {
      ASSERT_EQ(c.size(), 11u);
      const size_t sign = c[4].find("ø");
      ASSERT_NE(sign, std::string::npos) << c[4];
      int n = 0, cm = 0;
      CountTimesLength(c[8], n, cm);
      const int d = std::stoi(c[4].substr(sign + 2));
      EXPECT_NEAR(std::stod(c[9]), n * BarArea(d) * 10.0 * cm * 7.85e-6, n * BarArea(d) * 10.0 * 7.85e-6 + 0.006);
    }
    for (const std::vector<std::string>& c : p.rows.at(stirrups)) {
      ASSERT_EQ(c.size(), 21u);
      EXPECT_GT(std::stod(c[19]), 0);
    }
  }

  // The steel areas of the beams and columns of every level above the
  // foundation, and the bar and stirrup schedules of the columns.
  for (int l = 1; l < levels; ++l)
    for (const std::string& title : {"Area ferri nelle travi al piano " + std::to_string(l),
                                      "Area ferri nei pilastri al piano " + std::to_string(l)})
      EXPECT_FALSE(p.rows[title].empty()) << title;
  int columnBars = 0, columnStirrups = 0;
  for (const auto& [title, rows] : p.rows) {
    if (title.rfind("Distinta ferri nel pilastro ", 0) == 0 && !rows.empty()) ++columnBars;
    if (title.rfind("Distinta staffe nel pilastro ", 0) == 0 && !rows.empty()) ++columnStirrups;
  }
  EXPECT_EQ(columnBars, lines);
  EXPECT_EQ(columnStirrups, lines);

  // The raft under the first bay, at level 0: its two meshes first.
  const std::vector<std::vector<std::string>>& raft = p.rows.at("Distinta ferri nelle platee al piano 0");
  ASSERT_GE(raft.size(), 2u);
  EXPECT_EQ(raft[0][0], "1");
  EXPECT_EQ(raft[0][1], "Rete sup. estesa al bordo interno");
  EXPECT_EQ(raft[1][1], "Rete inf. estesa al bordo esterno");
  EXPECT_FALSE(raft.back()[9].empty());

  // The headers of the new tables as the rules give them.
  EXPECT_EQ(p.headers.at("Distinta ferri nelle platee al piano 0").front(),
            (std::vector<std::string>{"Plt", "Tipo ferro", "Trv", "Ferri", "Passo", "Lfe1", "Lfe2", "frp", "Peso",
                                      "Peso tot"}));
  EXPECT_EQ(p.headers.at("Area ferri nei plinti").size(), 2u);
  EXPECT_EQ(p.headers.at("Distinta ferri nei plinti").size(), 2u);
  ExpectReadBack(p);
}

// The designed building of the seed corpus: records filled with byte
// patterns under the four design flags. Its column lines lie millions of
// metres apart, so no frame of it has a geometry and no beam line can be
// built; the report lists the reinforcement rules and limits, the schedules'
// titles and headers, and no footing (no line has a valid footing type).
TEST_F(BatchReportDesigned, TheDesignedSeedOfTheCorpusAsLibreOfficeReadsIt) {
  Printed p = Report("'" + TestSourceDir() + "/tests/fuzz/corpus/designed.pel'", kScheduleOptions);
  for (int l = 0; l < 2; ++l) {
    const std::string level = std::to_string(l);
    EXPECT_TRUE(Has(p.chapters, "Disposizione armature negli elementi strutturali al livello " + level));
    for (const std::string& title : {"Specifiche delle armature travi al piano " + level,
                                     "Valori limite dei materiali per le travi al piano " + level,
                                     "Specifiche delle armature pilastri al piano " + level}) {
      EXPECT_TRUE(Has(p.tables, title)) << title;
      EXPECT_FALSE(p.rows[title].empty()) << title;
    }
    // No beam line of the seed holds bar runs: the schedule has no row and
    // is not written.
    EXPECT_FALSE(Has(p.tables, "Distinta ferri nelle travi al piano " + level));
    EXPECT_EQ(p.rows.count("Distinta ferri nelle travi al piano " + level), 0u);
  }
  EXPECT_FALSE(Has(p.chapters, "Disposizione armature nei plinti"));
  EXPECT_NE(ReadFileText(dir_ / "batch.stderr").find("Plinti: omesso, nessun plinto"), std::string::npos);
  ExpectReadBack(p);
}

}  // namespace batch_report_designed_test
