// pelsar-batch pushover and shakedown of a project whose beams or columns
// are not designed: they design them first, through the design command, so
// that every check the saved file keeps is the one a fresh
// `pelsar-batch stress` of it computes. The palazzina of tests/fixtures is
// seismic: the columns' capacity design sums the resisting moments of the
// beams' bars at every joint, so columns designed before the beams read
// bars that were not there when they were checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/check_result_lines.h"

namespace {

class BatchNonlinearDesignsRechecked : public BatchFolderTest {
 protected:
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    BatchFolderTest::TearDown();
  }
};

TEST_F(BatchNonlinearDesignsRechecked, EveryStoredCheckIsThatOfAFreshStress) {
  std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel",
                             dir_ / "palazzina.pel");
  // Each row: the design runs, each on the file the one before saved, then
  // the command that designs what they left undesigned, and what it prints
  // it designs.
  const struct {
    std::vector<std::string> designs;
    const char* command;
    const char* says;
  } cases[] = {
      {{"--columns"}, "pushover", "pushover: designing the beams"},
      {{"--columns"}, "pushover --directions 16", "pushover: designing the beams"},
      {{"--columns"}, "shakedown", "shakedown: designing the beams"},
      {{"--columns"}, "shakedown --slot life-safety", "shakedown: designing the beams"},
      {{"--columns --footings"}, "pushover", "pushover: designing the beams"},
      {{"--footings", "--columns"}, "shakedown", "shakedown: designing the beams"},
      {{"--footings"}, "pushover", "pushover: designing the columns"},
      {{"--beams"}, "shakedown", "shakedown: designing the columns"},
  };
  int row = 0;
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& options : c.designs) trace += "design [" + options + "], ";
    SCOPED_TRACE(trace + c.command);
    std::string in = "palazzina.pel", out;
    for (size_t r = 0; r < c.designs.size(); ++r) {
      const std::string saved = "row" + std::to_string(row) + "-design" + std::to_string(r) + ".pel";
      const int rc = Batch("design " + in + " " + saved + " " + c.designs[r], out);
      ASSERT_TRUE(rc == 0 || rc == 3) << rc << Errors();
      in = saved;
    }
    const std::string done = "row" + std::to_string(row++) + "-done.pel";
    const std::string command = c.command;
    const std::string verb = command.substr(0, command.find(' '));
    const std::string options = command.size() > verb.size() ? command.substr(verb.size()) : "";
    const int rc = Batch(verb + " " + in + " " + done + options, out);
    ASSERT_TRUE(rc == 0 || rc == 3) << rc << Errors();
    EXPECT_NE(Errors().find(std::string("pelsar-batch: ") + c.says + "\n"), std::string::npos) << Errors();
    std::string fresh;
    ASSERT_EQ(Batch("stress " + done, fresh), 0) << Errors();
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path(done.c_str())));
    for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned}) EXPECT_EQ(ProjectStateFlags.flag[flag], 1) << flag;
    const std::vector<std::string> stored = StoredCheckResultLines();
    ASSERT_FALSE(stored.empty());
    std::string first;
    EXPECT_EQ(CheckLinesUnlike(stored, BatchLines(fresh, "record "), first), 0u) << first;
  }
}

// The shakedown and the pushover of a columns-only design, which design the
// beams in memory and check the columns again on their bars, give what they
// give on the file whose beams `design --beams` laid (the beams' checks of
// one limit state read the torsion of that state alone, whatever the column
// checks left in the beam lines they built). On several workers, as the
// column checks then run.
TEST_F(BatchNonlinearDesignsRechecked, AColumnsOnlyDesignShakesAndPushesAsTheFullDesign) {
  const char* before = std::getenv("PELSAR_THREADS");
  const std::string saved = before ? before : "";
  setenv("PELSAR_THREADS", "4", 1);
  struct Restore {
    bool had;
    std::string value;
    ~Restore() {
      if (had)
        setenv("PELSAR_THREADS", value.c_str(), 1);
      else
        unsetenv("PELSAR_THREADS");
    }
  } restore{before != nullptr, saved};
  const char* files[] = {"tests/fuzz/regressions/beam-section-type-2000.pel", "tests/fixtures/palazzina-modal.pel",
                         "tests/fixtures/frame-2x2x2-on-footings-and-foundation-beams.txt"};
  // Each command, and the file it writes besides the project (none: "").
  const struct {
    const char* command;
    const char* curves;
  } commands[] = {{"shakedown", ""},
                  {"shakedown --slot life-safety", ""},
                  {"pushover", "curves.txt"},
                  {"pushover --directions 16", "curves.txt"}};
  for (const char* file : files) {
    const std::filesystem::path source = std::filesystem::path(TestSourceDir()) / file;
    const std::string in = "in" + source.extension().string();
    std::filesystem::remove(dir_ / in);
    std::filesystem::copy_file(source, dir_ / in);
    std::string out;
    int rc = Batch("design " + in + " columns.pel --columns", out);
    ASSERT_TRUE(rc == 0 || rc == 3) << file << " " << rc << Errors();
    rc = Batch("design columns.pel both.pel --beams", out);
    ASSERT_TRUE(rc == 0 || rc == 3) << file << " " << rc << Errors();
    for (const auto& c : commands) {
      SCOPED_TRACE(std::string(file) + ": " + c.command);
      const std::string command = c.command;
      const std::string verb = command.substr(0, command.find(' '));
      std::string options = command.size() > verb.size() ? command.substr(verb.size()) : "";
      if (*c.curves) options += std::string(" --curves ") + c.curves;
      std::string printed[2];
      std::vector<uint8_t> written[2];
      const char* inputs[2] = {"columns.pel", "both.pel"};
      for (int k = 0; k < 2; ++k) {
        std::filesystem::remove(dir_ / "curves.txt");
        const int ran = Batch(verb + " " + inputs[k] + " run.pel" + options, printed[k]);
        EXPECT_NE(ran, 2) << Errors();
        if (*c.curves) written[k] = ReadFileBytes(dir_ / c.curves);
      }
      EXPECT_FALSE(printed[1].empty());
      EXPECT_EQ(printed[0], printed[1]);
      EXPECT_TRUE(written[0] == written[1]) << "the curves differ";
    }
  }
}

}  // namespace
