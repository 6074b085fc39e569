// pelsar-batch design, recheck, stress and quantities of a project saved with
// the results of its own analysis take those results: no second analysis,
// and every line and the saved design as when the analysis runs again; the
// design on one core as on all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

class BatchStoredResults : public BatchFolderTest {
 protected:
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Stderr() const { return Read("batch.stderr"); }
  // Whether the last command ran the elastic solution (its progress text).
  bool Analysed() const { return Stderr().find("Soluzione elastica") != std::string::npos; }
  // The check lines of members, as design and recheck print them.
  static std::string CheckLines(const std::string& text) {
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
      if ((line.rfind("beam frame ", 0) == 0 || line.rfind("column line ", 0) == 0) &&
          line.find(" ls ") != std::string::npos)
        kept += line + "\n";
    return kept;
  }
  // `from` saved again as `to` without its analysis results (the designs
  // kept): the commands must analyse it.
  void SaveWithoutResults(const std::string& from, const std::string& to) {
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, Path(from.c_str())));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    ProjectStateFlags.flag[FlagElastic] = 0;
    ASSERT_TRUE(SaveProject(ProjectFileBinary, Path(to.c_str())));
  }
};

// A seismic grid of 3 x 2 bays on 3 storeys with slabs: the capacity design
// of the columns takes the beams' joint moments.
TEST_F(BatchStoredResults, TheCommandsOfAnAnalysedProjectTakeItsResults) {
  MakeGridBuilding(3, 2, 3, 5000, true);
  ASSERT_TRUE(SetModalSeismicSite(12));
  ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("in.pel")));
  std::string out;
  ASSERT_EQ(Batch("analyse in.pel analysed.pel", out), 0) << Stderr();

  // The design of the plain project analyses it; that of the analysed one
  // does not, and prints and saves the same.
  std::string fresh, stored;
  const int rc = Batch("design in.pel fresh.pel", fresh);
  ASSERT_TRUE(rc == 0 || rc == 3) << Stderr();
  EXPECT_TRUE(Analysed());
  EXPECT_EQ(Batch("design analysed.pel stored.pel", stored), rc) << Stderr();
  EXPECT_FALSE(Analysed()) << Stderr();
  EXPECT_EQ(stored, fresh);
  EXPECT_EQ(Read("stored.pel"), Read("fresh.pel"));
  ASSERT_FALSE(CheckLines(fresh).empty());

  // On one core: the same lines and the same file.
  std::string oneCore;
  setenv("PELSAR_THREADS", "1", 1);
  EXPECT_EQ(Batch("design analysed.pel one.pel", oneCore), rc) << Stderr();
  unsetenv("PELSAR_THREADS");
  EXPECT_EQ(oneCore, stored);
  EXPECT_EQ(Read("one.pel"), Read("stored.pel"));

  // The designed project holds its results: its re-check takes them and
  // prints the check lines the design printed.
  std::string again;
  Batch("recheck stored.pel", again);
  EXPECT_FALSE(Analysed()) << Stderr();
  EXPECT_EQ(CheckLines(again), CheckLines(fresh));

  // Each command as on the same project without results, analysed again.
  SaveWithoutResults("stored.pel", "plain.pel");
  for (const char* command : {"recheck", "stress", "quantities"}) {
    std::string withResults, without;
    const int a = Batch(std::string(command) + " stored.pel", withResults);
    EXPECT_FALSE(Analysed()) << command << Stderr();
    const int b = Batch(std::string(command) + " plain.pel", without);
    EXPECT_TRUE(Analysed()) << command;
    EXPECT_EQ(a, b) << command;
    EXPECT_FALSE(withResults.empty()) << command;
    EXPECT_EQ(withResults, without) << command;
  }
}

}  // namespace
