// pelsar-batch pushover and shakedown of a project whose beams or columns
// are not designed: they design them first, through the design command, so
// that every check the saved file keeps is the one a fresh
// `pelsar-batch stress` of it computes. The palazzina of tests/fixtures is
// seismic: the columns' capacity design sums the resisting moments of the
// beams' bars at every joint, so columns designed before the beams read
// bars that were not there when they were checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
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

}  // namespace
