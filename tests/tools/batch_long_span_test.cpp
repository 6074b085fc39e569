// A span whose stirrup stretches pass what their records keep (32,767 mm:
// about 60 m of clear span) is left out of the design and the checks by
// name; a span just within keeps every stretch whole, its stirrups counted
// in the text file and the bill as a hand count gives them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchLongSpan : public BatchFolderTest {
 protected:
  std::string Read(const char* name) const {
    const std::vector<uint8_t> bytes = ReadFileBytes(dir_ / name);
    return std::string(bytes.begin(), bytes.end());
  }
  // Column lines 1, 2, 3 along X: a bay of 5 m, then one of `longBay` mm;
  // one storey, columns 300 x 300, no seismic zone; saved as `name`.
  void MakeTwoBays(int32_t longBay, const char* name) {
    CreateBuilding();
    MakeGridBuilding(2, 0, 1, 5000, false);
    ColumnLineTable[2].xf = 5000 + longBay;
    SetEveryColumnSection(300, 300);
    ProjectParameters.seismicZone = 0;
    ASSERT_TRUE(Building->Save(1, Path(name)));
  }
};

// The DIARTR rows of frame 1 at `level` in a text project file, one line
// per zone.
std::vector<std::string> ZoneRows(const std::string& file, int level) {
  char title[80];
  std::snprintf(title, sizeof title, "TELAIO 1 (1-3) AL LIVELLO %d\r\n", level);
  std::vector<std::string> rows;
  size_t at = file.find(title);
  if (at == std::string::npos) return rows;
  at = file.find("\r\n//iz", at);
  if (at == std::string::npos) return rows;
  at = file.find("\r\n", at + 2) + 2;
  while (at + 4 < file.size() && std::isdigit(static_cast<unsigned char>(file[at + 3]))) {
    const size_t end = file.find("\r\n", at);
    rows.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  return rows;
}

// The stirrups of a zone row: "#diameter/pitch(cm)  count/length(cm)".
const std::regex kStirrups("#\\s*([0-9]+)\\s*/\\s*([0-9]+)\\s+([0-9]+)/([0-9]+)");

// The second bay 80 m long: clear 79,700 mm between the faces of its
// 300 mm columns; each end zone trunc(0.225 x 79,700) = 17,932 mm, the
// middle 79,700 - 2 x 17,932 = 43,836 mm, past the 32,767 of its record. Its
// beams, at level 1 and on the foundation, are left out and named; the
// 5 m bay is designed. Held, the middle zone printed 3276 cm and a quarter of
// its stirrups went missing from the text file, the report and the bill.
TEST_F(BatchLongSpan, ASpanOfEightyMetresIsLeftOutByName) {
  ASSERT_NO_FATAL_FAILURE(MakeTwoBays(80000, "long.pel"));
  std::string out;
  const int rc = Batch("design long.pel designed.pel --beams", out);
  ASSERT_TRUE(rc == 0 || rc == 3) << rc << out;
  for (int level : {0, 1}) {
    char named[200];
    std::snprintf(named, sizeof named,
                  " 2 %d ! Trave 2 al livello %d: luce netta di 7970 cm, tratto di staffe di 4383 cm oltre la "
                  "lunghezza registrabile (3276,7 cm): esclusa dal progetto e dalle verifiche\n",
                  level, level);
    EXPECT_NE(out.find(named), std::string::npos) << named << out;
  }
  ASSERT_EQ(Batch("convert designed.pel designed.txt", out), 0);
  const std::string text = Read("designed.txt");
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    const std::vector<std::string> rows = ZoneRows(text, level);
    ASSERT_EQ(rows.size(), 6u) << text;
    // The 5 m span designed: its stirrups; the 80 m one only its first four
    // fields.
    for (size_t z = 0; z < 3; ++z) EXPECT_TRUE(std::regex_search(rows[z], kStirrups)) << rows[z];
    for (size_t z = 3; z < 6; ++z) EXPECT_EQ(rows[z].find('#'), std::string::npos) << rows[z];
  }
  ASSERT_EQ(Batch("report designed.pel designed.rtf --preset all", out), 0);
  EXPECT_FALSE(std::regex_search(Read("designed.rtf"), std::regex("[^0-9]3276[^0-9]")));
}

// The second bay 59 m long: clear 58,700 mm, end zones trunc(0.225 x
// 58,700) = 13,207 mm, the middle 32,286, within the record. Designed; the
// text file's zone rows give, by hand from their pitches, the end zones
// rounded to whole pitches (down, or up when rounding down leaves more than
// a third of a pitch), the middle the rest of the clear span, and the
// stirrup counts length / pitch.
TEST_F(BatchLongSpan, ASpanOfFiftyNineMetresKeepsItsStretchesWhole) {
  ASSERT_NO_FATAL_FAILURE(MakeTwoBays(59000, "long.pel"));
  std::string out;
  const int rc = Batch("design long.pel designed.pel --beams", out);
  ASSERT_TRUE(rc == 0 || rc == 3) << rc << out;
  EXPECT_EQ(out.find("esclusa dal progetto"), std::string::npos) << out;
  ASSERT_EQ(Batch("convert designed.pel designed.txt", out), 0);
  const std::string text = Read("designed.txt");
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    const std::vector<std::string> rows = ZoneRows(text, level);
    ASSERT_EQ(rows.size(), 6u) << text;
    int pitch[3] = {}, count[3] = {}, length[3] = {};
    for (int k = 0; k < 3; ++k) {
      std::smatch m;
      const std::string& row = rows[static_cast<size_t>(3 + k)];
      ASSERT_TRUE(std::regex_search(row, m, kStirrups)) << row;
      pitch[k] = 10 * std::stoi(m[2]);
      count[k] = std::stoi(m[3]);
      length[k] = std::stoi(m[4]);
    }
    const int L = 58700, e = 13207;
    int ends[2];
    for (int k : {0, 2}) {
      const int p = pitch[k];
      int r = p * (e / p);
      if (r < e - p / 3) r += p;
      ends[k / 2] = r;
    }
    const int hand[3] = {ends[0], L - ends[0] - ends[1], ends[1]};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(length[k], hand[k] / 10);
      EXPECT_EQ(count[k], hand[k] / pitch[k]);
    }
    EXPECT_GT(hand[1], 32000);
  }
}

}  // namespace
