// pelsar-batch pushover on designed projects that hold the results of their
// own analysis: the runs analyse the frame again for its matrix, and the
// project keeps every elastic result it held (the foundation beams' soil
// pressures, the rafts, the values held at their fields' limits) byte for
// byte; the report prints the same soil pressures, the stored checks are
// those a fresh stress computes, and OUT reads back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/elastic_result_bytes.h"

namespace {

class BatchPushoverKeepsResults : public BatchFolderTest {
 protected:
  void CopyIn(const std::string& from, const char* name) {
    std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / from, dir_ / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The results `name` holds, read as File > Apri reads them.
  ElasticResultBytes ResultsOf(const char* name) {
    CreateBuilding();
    EXPECT_TRUE(Building->Open(1, Path(name))) << name;
    EXPECT_TRUE(ProjectStateFlags.flag[FlagElastic]) << name;
    return ElasticResultBytes::Take();
  }
  // The line of the report's safety summary that gives the soil pressures.
  std::string SoilPressureLine(const char* name) {
    std::string out;
    const std::string rtf = std::string(name) + ".rtf";
    EXPECT_EQ(Batch(std::string("report ") + name + " " + rtf + " --preset all", out), 0) << Errors();
    const std::vector<uint8_t> bytes = ReadFileBytes(dir_ / rtf);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line))
      if (line.find("Tensioni in fondazione") != std::string::npos) return line;
    return "no line";
  }
};

bool AnyNonZero(const std::vector<uint8_t>& bytes) {
  for (uint8_t b : bytes)
    if (b) return true;
  return false;
}

const std::vector<uint8_t>& Table(const ElasticResultBytes& r, const std::string& name) {
  static const std::vector<uint8_t> none;
  for (const auto& t : r.tables)
    if (t.first == name) return t.second;
  return none;
}

// Designed projects on foundation beams and on a raft, pushed as they
// stand: every elastic result table of OUT is IN's, the report's soil
// pressures too, and the stored checks are a fresh stress's.
TEST_F(BatchPushoverKeepsResults, ThePushedProjectKeepsItsFoundationResults) {
  const struct {
    const char* file;
    const char* analyse;  // the command that makes the designed project
    const char* table;    // a foundation table the project must hold
  } cases[] = {
      {"fixtures/frame-2x2x2-on-footings-and-foundation-beams.txt", "design in.txt designed.pel",
       "span soil pressures"},
      {"fuzz/design_corpus/raft-designed.pel", "analyse in.pel designed.pel", "raft elements slot 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string ext = std::filesystem::path(c.file).extension().string();
    CopyIn(c.file, ext == ".txt" ? "in.txt" : "in.pel");
    std::string out;
    ASSERT_EQ(Batch(c.analyse, out), 0) << Errors();
    // The raft file holds its designs: the analysis checks them again.
    if (std::string(c.analyse).rfind("analyse", 0) == 0) {
      const int designed = Batch("design designed.pel designed.pel", out);
      ASSERT_TRUE(designed == 0 || designed == 3) << Errors();
    }
    const ElasticResultBytes designed = ResultsOf("designed.pel");
    ASSERT_TRUE(AnyNonZero(Table(designed, c.table))) << "the fixture has no " << c.table;
    const int pushed = Batch("pushover designed.pel pushed.pel", out);
    ASSERT_TRUE(pushed == 0 || pushed == 3) << pushed << Errors();
    const ElasticResultBytes kept = ResultsOf("pushed.pel");
    EXPECT_TRUE(ProjectStateFlags.flag[FlagPushover]);
    const std::vector<std::string> changed = designed.Differences(kept);
    EXPECT_TRUE(changed.empty()) << changed.size() << " tables changed, the first: " << changed.front();
    const std::vector<std::string> stored = StoredCheckResultLines();
    ASSERT_EQ(Batch("stress pushed.pel", out), 0) << Errors();
    EXPECT_EQ(stored, BatchLines(out, "record "));
    EXPECT_EQ(SoilPressureLine("pushed.pel"), SoilPressureLine("designed.pel"));
  }
}

// A project whose analysis held values beyond their fields at their
// limits, designed and pushed (its runs stop short: exit 1, OUT saved):
// OUT keeps the held results and reads back whole, the bill of quantities
// too.
TEST_F(BatchPushoverKeepsResults, APushedProjectWithHeldResultsReadsBack) {
  CopyIn("fuzz/pushover_regressions/level-1-at-80000-cm-resultant-and-stirrup-stretch-beyond-their-fields.txt",
         "in.txt");
  std::string out;
  const int designed = Batch("design in.txt designed.pel", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << Errors();
  const ElasticResultBytes held = ResultsOf("designed.pel");
  const int pushed = Batch("pushover designed.pel pushed.pel", out);
  ASSERT_TRUE(pushed == 0 || pushed == 1 || pushed == 3) << pushed << Errors();
  ASSERT_TRUE(std::filesystem::exists(dir_ / "pushed.pel"));
  const ElasticResultBytes kept = ResultsOf("pushed.pel");
  EXPECT_TRUE(held.Differences(kept).empty());
  EXPECT_EQ(Batch("quantities pushed.pel", out), 0) << Errors();
}

}  // namespace
