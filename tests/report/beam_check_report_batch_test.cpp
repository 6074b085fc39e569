// The beam check tables end to end: a 2 x 2 x 2 grid on a seismic site,
// analysed and its beams designed by pelsar-batch design; the strength
// tables of pelsar-batch report against the check lines of pelsar-batch
// recheck on the same file, and the report read back by LibreOffice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/building.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/report_rows.h"
#include "tests/report/rtf_check.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What recheck printed for a zone: (level, span, zone 0..2, limit state).
struct Checked {
  int hog = 0, sag = 0, shear = 0;
  double resistingHog = 0, resistingSag = 0, resistingShear = 0;
};
using ZoneKey = std::tuple<int, int, int, int>;

// Keeps the lines of the recheck output that yield all 11 conversions and passes over the others.
// The frame number is read but is not part of the key, so two lines that differ only in frame
// would share an entry and the later one would win.
std::map<ZoneKey, Checked> RecheckLines(const std::string& out) {
  std::map<ZoneKey, Checked> zones;
  for (const std::string& line : Lines(out)) {
    int frame = 0, level = 0, span = 0, ls = 0;
    // Sized for the 15 characters that %15s may store plus the terminating null; the two numbers
    // must change together.
    char zone[16] = {};
    Checked c;
    if (std::sscanf(line.c_str(),
                    "beam frame %d level %d span %d zone %15s ls %d m_hog_kgmm %d m_sag_kgmm %d mr_hog_kgmm %lf "
                    "mr_sag_kgmm %lf v_kg %d vr_kg %lf",
                    &frame, &level, &span, zone, &ls, &c.hog, &c.sag, &c.resistingHog, &c.resistingSag, &c.shear,
                    &c.resistingShear) != 11)
      continue;
    const std::string z = zone;
    // Any word other than left and centre counts as zone 2, the right end.
    const int k = z == "left" ? 0 : z == "centre" ? 1 : 2;
    zones[{level, span, k, ls}] = c;
  }
  return zones;
}

class BeamCheckReportBatch : public BatchFolderTest {};

TEST_F(BeamCheckReportBatch, StrengthTablesMatchTheRecheckAndLibreOfficeReadsTheReport) {
  MakeGridBuilding(2, 2, 2);
  ASSERT_TRUE(SetModalSeismicSite(3));
  SetLimitStateDefaults();
  // Or-ed in so that the other capacity design rules already set stay on.
  ProjectParameters.capacityDesignRules |= CapacityBeamShear;
  // The quasi-permanent state checks decompression, the frequent one crack
  // widths.
  LimitStateTable[LimitStateQuasiPermanent].crackWidthLimit = 0;
  ASSERT_NE(LimitStateTable[LimitStateFrequent].crackWidthLimit, 0);
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  // The remainder test accepts exit codes 0 and 3, the two that the recheck below may also return.
  ASSERT_EQ(Batch("design grid.pel designed.pel --beams", out) % 3, 0) << out;

  std::string recheck;
  const int rc = Batch("recheck designed.pel --beams", recheck);
  ASSERT_TRUE(rc == 0 || rc == 3) << recheck;
  const std::map<ZoneKey, Checked> checked = RecheckLines(recheck);
  ASSERT_FALSE(checked.empty()) << recheck;

  std::string report;
  ASSERT_EQ(Batch("report designed.pel report.rtf --preset none --options "
                  "BoxIntroLeg,BoxVeRes,BoxVeFes,BoxElmTrv,LS0,LS1,LS2,LS3,LS4,LS5,LS6,LS7 --rows",
                  report),
            0)
      << report << ReadFileText(dir_ / "batch.stderr");
  EXPECT_EQ(RtfProblem(ReadFileText(dir_ / "report.rtf")), "");

  // The limit state of a strength title, by its name.
  std::map<std::string, int> states;
  // Keys are converted to UTF-8 because they are looked up with text cut from the printed titles.
  // A title naming an unknown state makes states.at throw below.
  for (int s = 0; s < kLimitStateCount; ++s) states[Cp1252ToUtf8(LimitStateName(s, true))] = s;
  const std::regex strength("Verifiche di resistenza nelle travi al piano (\\d+) per combinazione (.+)");

  std::vector<std::string> titles;
  // A level of -1 means that the current table is not a strength table, so its rows are passed
  // over.
  int level = -1, state = -1, compared = 0, acting = 0;
  std::vector<std::string> last;
  for (const std::string& line : Lines(report)) {
    std::smatch m;
    if (line.rfind("chapter \"", 0) == 0 || line.rfind("table \"", 0) == 0) {
      // Takes what lies between the first quote and the closing one, which must be the last
      // character: for table "abc" the quote is at 6 and the size is 11, giving 3 characters from
      // position 7.
      const std::string title = line.substr(line.find('"') + 1, line.size() - line.find('"') - 2);
      titles.push_back(title);
      // Reset at every title, or the rows of the next table would be read as strength rows of the
      // previous level.
      level = state = -1;
      if (std::regex_match(title, m, strength)) {
        level = std::stoi(m[1]);
        state = states.at(m[2]);
      }
      continue;
    }
    if (line.rfind("row ", 0) != 0 || level < 0) continue;
    const std::vector<std::string> c = SplitCells(line.substr(4));
    // Three leading cells (span, section, row kind), three values for each of three zones, and the
    // mark.
    ASSERT_EQ(c.size(), 13u) << line;
    if (c[2] == "agenti") {
      // Kept for the resisting row that follows, whose own span cell is not filled; the span
      // number comes from here.
      last = c;
      ++acting;
      continue;
    }
    ASSERT_EQ(c[2], "resist.") << line;
    ASSERT_EQ(last.size(), 13u) << line;
    const int span = std::stoi(last[0]);
    for (int k = 0; k < 3; ++k) {
      const auto it = checked.find({level, span, k, state});
      ASSERT_NE(it, checked.end()) << "level " << level << " span " << span << " zone " << k << " ls " << state;
      const Checked& z = it->second;
      // Zone k starts at cell 3 + 3k, so the right end (k = 2) uses cells 9 to 11. The factor 1e-6
      // turns kg mm into t m: 15,306,502 prints as 15.31.
      EXPECT_EQ(c[3 + 3 * k], ReportFixed(z.resistingHog * 1e-6, 5, 2)) << line;
      EXPECT_EQ(c[4 + 3 * k], ReportFixed(z.resistingSag * 1e-6, 5, 2)) << line;
      // Compared as a number, not as text: the tolerance is half a unit of the second decimal,
      // with 1e-9 for floating-point error.
      EXPECT_NEAR(std::stod(c[5 + 3 * k]), z.resistingShear * 0.001, 0.005 + 1e-9) << line;
      EXPECT_EQ(last[3 + 3 * k], ReportFixed(z.hog * 1e-6, 5, 2)) << line;
      EXPECT_EQ(last[4 + 3 * k], ReportFixed(z.sag * 1e-6, 5, 2)) << line;
      EXPECT_EQ(last[5 + 3 * k], ReportFixed(z.shear * 0.001, 5, 2)) << line;
      ++compared;
    }
  }
  // Twelve spans a level, beams at levels 0 to 2, under the ultimate and
  // the life-safety states.
  EXPECT_EQ(acting, 3 * 12 * 2) << report;
  // Three zones for each acting row, 216 in all; a resisting row that was not printed would leave
  // this count short.
  EXPECT_EQ(compared, 3 * acting) << report;

  // Every table of the beam checks is there, and the progress count equals
  // the steps made.
  for (const char* title :
       {"Verifiche strutturali delle travi al livello 1",
        "Verifiche tensionali nelle travi al piano 1 per combinazione rara",
        "Verifiche di resistenza nelle travi al piano 1 per combinazione ultima sismica",
        "Verifiche di gerarchia resistenza sismica nelle travi al piano 1",
        "Verifica fessurazione travi al piano 1 per combinazione frequente",
        "Verifica decompressione travi al piano 1 per combinazione q.permanente",
        "Verifiche tensionali nelle travi", "Verifiche di resistenza nelle travi",
        "Verifiche di gerarchia resistenza sismica nelle travi", "Verifiche alla fessurazione delle travi"})
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title << "\n" << report;
  std::smatch m;
  // Looks for the totals line at the end of the output; the number of tables is matched but not
  // compared.
  ASSERT_TRUE(std::regex_search(report, m, std::regex("tables (\\d+) steps (\\d+) count (\\d+)\n$"))) << report;
  EXPECT_EQ(std::stoi(m[2]), std::stoi(m[3]));

  // Stands after the checks on the printed rows, so those have run before LibreOffice is needed.
  REQUIRE_LIBREOFFICE();
  ASSERT_EQ(ConvertRtfToText(dir_, {dir_ / "report.rtf"}), "");
  const std::string text = ReadLibreOfficeText(dir_ / "report.txt");
  // Covers chapter titles as well as table titles, since both were collected from the printed
  // rows.
  for (const std::string& title : titles) EXPECT_NE(text.find(title), std::string::npos) << title;
}

}  // namespace
