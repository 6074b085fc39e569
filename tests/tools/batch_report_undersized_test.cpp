// pelsar-batch report of a designed building one of whose beam runs was
// halved: the under-sized beam table against `pelsar-batch recheck`, the
// safety summary, the progress count, and the titles as LibreOffice reads
// them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/building.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "report/chapters/report_format.h"
#include "tests/support/split_cells.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/rtf_check.h"
#include "tests/support/batch_folder.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

using Key = std::tuple<int, int, std::string, int>;  // level, span, zone, limit state

// What ParseReport takes from the printed output: rows are kept under the title of their table,
// already split into cells. The two counters stay at -1 if the closing "tables" line never comes.
struct Report {
  std::vector<std::string> tables, skipped;
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  int steps = -1, count = -1;
};

// Reads the output line by line and tells the kinds apart by their first word. A row line does not
// name its table, so the last title seen is carried along in `current`.
Report ParseReport(const std::string& out) {
  Report p;
  std::istringstream in(out);
  std::string current;
  bool legends = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("chapter \"", 0) == 0) {
      // Set afresh at each chapter line, so it holds until the next chapter. Legend rows would
      // otherwise mix with the data rows of a table of the same title.
      legends = line == "chapter \"Legende dei simboli utilizzati nelle tabelle\"";
      // Rows printed before the chapter's first table must not fall under the last table of the
      // chapter before.
      current.clear();
    } else if (line.rfind("table \"", 0) == 0) {
      // Drops the 7 characters of the prefix and the closing quote: an 11-character line for the
      // title Abc leaves 11 - 8 = 3 characters.
      current = line.substr(7, line.size() - 8);
      if (!legends) p.tables.push_back(current);
    } else if (line.rfind("row ", 0) == 0) {
      if (!legends) p.rows[current].push_back(SplitCells(line.substr(4)));
    } else if (line.rfind("skipped ", 0) == 0) {
      p.skipped.push_back(line.substr(8));
    } else if (line.rfind("tables ", 0) == 0) {
      std::istringstream words(line);
      std::string w;
      // In "tables 5 steps 9 count 9" the first three words are passed over, 9 goes to steps, the
      // word count is passed over and 9 goes to count.
      words >> w >> w >> w >> p.steps >> w >> p.count;
    }
  }
  return p;
}

const char* const kBeamTitle = "Sezioni sotto dimensionate nelle travi";
const char* const kSummaryTitle = "Quadro complessivo dei fattori di sicurezza delle verifiche";

class BatchReportUndersized : public BatchFolderTest {};

TEST_F(BatchReportUndersized, AHalvedBeamRunIsListedWhereTheRecheckFindsItShortAsLibreOfficeReadsIt) {
  RecordingUserInterface ui;
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  ASSERT_TRUE(ReanalyseWithBeamLoads(3000, 2000));
  DesignEveryKind();
  // The bottom run of the most bars of frame 1 at level 1, halved.
  BeamReinfRecord& record = BeamReinfTable.At(1, 0);
  BeamBarRun* runs = BeamRuns(record);
  ASSERT_NE(runs, nullptr);
  int halved = -1;
  // The strict comparison keeps the first of equal runs, and at least 2 bars are required so that
  // halving never leaves a run empty.
  for (int k = 0; k < record.runCount; ++k)
    if (runs[k].face == 2 && runs[k].count >= 2 && (halved < 0 || runs[k].count > runs[halved].count)) halved = k;
  ASSERT_GE(halved, 0);
  runs[halved].count = static_cast<int16_t>(runs[halved].count / 2);
  bool strength[kLimitStateCount];
  for (int s = 0; s < kLimitStateCount; ++s) strength[s] = (LimitStateTable[s].checkFlags & CheckBitStrength) != 0;
  // Saved after the halving: recheck and report both read this file, so they judge the same bars.
  ASSERT_TRUE(Building->Save(1, Path("halved.pel")));

  // The re-check: acting above resisting, per zone and limit state with a
  // strength check (the operational state aside: the full report leaves
  // its selection as it is).
  std::string out;
  EXPECT_EQ(Batch("recheck halved.pel --beams", out), 3) << out;
  std::set<Key> short_;
  // The recheck and the report name the zones differently; the keys use the report's names. An
  // unknown zone makes at() throw.
  const std::map<std::string, std::string> zoneName = {{"left", "sin"}, {"centre", "mez"}, {"right", "des"}};
  for (const std::string& line : BatchLines(out, "beam frame ")) {
    const int s = static_cast<int>(BatchValue(line, "ls"));
    if (s == LimitStateSeismicOperational || !strength[s]) continue;
    std::istringstream words(line);
    std::string w, zone;
    int level = 0, span = 0;
    // The frame number is among the words passed over, so equal spans of different frames at one
    // level share a key.
    words >> w >> w >> w >> w >> level >> w >> span >> w >> zone;
    // Hogging and sagging are compared separately, the shear by its absolute value. An action
    // equal to its resistance is not short.
    const bool over = BatchValue(line, "m_hog_kgmm") > BatchValue(line, "mr_hog_kgmm") ||
                      BatchValue(line, "m_sag_kgmm") > BatchValue(line, "mr_sag_kgmm") ||
                      std::abs(BatchValue(line, "v_kg")) > BatchValue(line, "vr_kg");
    if (over) short_.insert({level, span, zoneName.at(zone), s});
  }
  // With no short section, the comparison with the report's rows would prove nothing.
  ASSERT_FALSE(short_.empty());

  EXPECT_EQ(Batch("report halved.pel report.rtf --preset all --rows", out), 0) << ReadFileText(dir_ / "batch.stderr");
  EXPECT_EQ(RtfProblem(ReadFileText(dir_ / "report.rtf")), "");
  const Report p = ParseReport(out);
  EXPECT_EQ(p.steps, p.count) << out.substr(out.size() - std::min<size_t>(out.size(), 200));
  for (const char* name : {"TableUndersizedFootings", "TableUndersizedBeams", "TableUndersizedColumns",
                           "TableUndersizedRafts", "TableSafetySummary", "LegendUndersizedFootings",
                           "LegendUndersizedBeams", "LegendUndersizedColumns", "LegendUndersizedRafts",
                           "LegendSafetySummary"})
    EXPECT_EQ(std::count(p.skipped.begin(), p.skipped.end(), name), 0) << name;

  std::set<Key> listed;
  ASSERT_TRUE(p.rows.count(kBeamTitle)) << out;
  // Cell 0 holds the span, 2 the level, 4 the zone and 5 the name of the limit state, which is
  // turned back into its index by search.
  for (const std::vector<std::string>& c : p.rows.at(kBeamTitle)) {
    ASSERT_EQ(c.size(), 12u);
    int s = 0;
    while (s < kLimitStateCount && LimitStateName(s, false) != c[5]) ++s;
    ASSERT_LT(s, kLimitStateCount) << c[5];
    if (s == LimitStateSeismicOperational) continue;
    listed.insert({std::stoi(c[2]), std::stoi(c[0]), c[4], s});
  }
  // Equal sets: a short section left out of the table fails, and so does a listed one that the
  // recheck finds sufficient.
  EXPECT_EQ(listed, short_);

  // The summary: six rows of nine factors, the strength row short where the
  // beam is.
  ASSERT_TRUE(p.rows.count(kSummaryTitle));
  const std::vector<std::vector<std::string>>& summary = p.rows.at(kSummaryTitle);
  ASSERT_EQ(summary.size(), 6u);
  EXPECT_EQ(summary[2][0], "Resistenza ultima");
  // Cell 0 is the row's name, so limit state 3 is read from cell 4.
  for (const Key& k : short_) EXPECT_LT(std::stod(summary[2][static_cast<size_t>(1 + std::get<3>(k))]), 1.0);

  REQUIRE_LIBREOFFICE();
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  for (const char* title : {kBeamTitle, kSummaryTitle, "Quadro complessivo dei fattori di sicurezza minimi delle verifiche"})
    EXPECT_NE(text.find(title), std::string::npos) << title;
  // The under-sized tables of the other kinds, and their legends, only
  // with rows.
  for (const char* title : {"Sezioni sotto dimensionate nei plinti", "Sezioni sotto dimensionate nei pilastri o nelle pareti",
                            "Sezioni sotto dimensionate nelle platee"})
    EXPECT_EQ(text.find(title) != std::string::npos, p.rows.count(title) != 0) << title;
}

}  // namespace
