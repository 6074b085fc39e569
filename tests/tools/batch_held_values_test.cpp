// What pelsar-batch says of the values it prints at the limits of their
// records: the design, the re-check, the envelope and the foundation of a
// building whose results the engine holds there count them in one note on
// standard error at the command's end; those of a sane building print none.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

class BatchHeldValues : public BatchFolderTest {
 protected:
  // The modal building of the analyse tests, every check of the seismic
  // limit states asked for.
  void MakeBuilding() {
    MakeGridBuilding(2, 2, 2);
    ASSERT_TRUE(SetModalSeismicSite(4));
    ProjectParameters.modalCombination = 0;
    ProjectParameters.seismicLimitStates = 1;
    for (int i = 3; i < 8; ++i) LimitStateTable[i].checkFlags = 0x3f;
  }
  // Its site with Fo*, SS and ST at 32,766 (0.01 units each, as a text file
  // may bring them and the data check lets in): forces far beyond what the
  // 32-bit design records keep.
  void RaiseSiteFactors() {
    for (int s = 0; s < 4; ++s)
      ProjectParameters.foStar[s] = ProjectParameters.ssHorizontal[s] = ProjectParameters.stHorizontal[s] = 32766;
  }
};

// The printed fields that stand at the limit of their record, read from the
// lines: a 32-bit value at INT32_MAX or INT32_MIN (the soil pressures printed
// in hundredths), and the 16-bit lengths of the column stirrups and the raft
// bar records at INT16_MAX.
long long FieldsAtTheLimits(const std::string& out) {
  long long n = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const bool narrowLengths = (line.rfind("column line ", 0) == 0 && line.find(" stirrups ") != std::string::npos) ||
                               (line.rfind("raft zone ", 0) == 0 && line.find(" record ") != std::string::npos);
    std::istringstream words(line);
    std::string previous;
    for (std::string w; words >> w; previous = w) {
      if (w == "2147483647" || w == "-2147483648" || w == "21474836.47" || w == "-21474836.48") ++n;
      if (narrowLengths && (previous == "length_cm" || previous == "length_mm") && w == "32767") ++n;
    }
  }
  return n;
}

// The count of the note on held values in `errors`; -1 without the note,
// -2 when it comes more than once.
long long NoteCount(const std::string& errors) {
  long long count = -1;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    long long n = 0;
    char word[16] = {};
    if (std::sscanf(line.c_str(), "pelsar-batch: %lld printed %15s", &n, word) == 2 &&
        line.find(" held at the limit") != std::string::npos)
      count = count == -1 ? n : -2;
  }
  return count;
}

// The same building on a sane site and on the raised one: the design, the
// re-check, the envelope of a span and the foundation of the first print no
// note; those of the second count in the note the fields they print at the
// limits, as the lines show them.
TEST_F(BatchHeldValues, TheCommandsCountTheValuesTheyPrintHeldAndNoOther) {
  MakeBuilding();
  ASSERT_TRUE(Building->Save(1, Path("sane.pel")));
  RaiseSiteFactors();
  ASSERT_TRUE(Building->Save(1, Path("site.pel")));
  const char* const after[3] = {"recheck d.pel", "envelope d.pel --span 1 --level 1", "foundation d.pel"};
  for (const char* building : {"sane", "site"}) {
    const bool held = std::string(building) == "site";
    std::string out;
    const int designed = Batch(std::string("design ") + building + ".pel d.pel", out);
    ASSERT_TRUE(designed == 0 || designed == 3) << building << Errors();
    long long fields = FieldsAtTheLimits(out);
    EXPECT_EQ(fields > 0, held) << building << "\n" << out;
    EXPECT_EQ(NoteCount(Errors()), held ? fields : -1) << building << "\n" << Errors();
    if (held) {
      // The note ends what the command says.
      const std::string note = "pelsar-batch: " + std::to_string(fields) +
                               " printed values are held at the limits of their records (2147483647 or "
                               "-2147483648), the values computed lie beyond them\n";
      const std::string errors = Errors();
      EXPECT_TRUE(errors.size() >= note.size() && errors.compare(errors.size() - note.size(), note.size(), note) == 0)
          << errors;
    }
    for (const char* command : after) {
      const int rc = Batch(command, out);
      ASSERT_TRUE(rc == 0 || rc == 3) << building << " " << command << "\n" << Errors();
      fields = FieldsAtTheLimits(out);
      EXPECT_EQ(fields > 0, held) << building << " " << command << "\n" << out;
      EXPECT_EQ(NoteCount(Errors()), held ? fields : -1) << building << " " << command << "\n" << Errors();
    }
  }
}

}  // namespace
