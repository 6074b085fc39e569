// pelsar-batch design of one kind at a time, in any order, on the palazzina
// of tests/fixtures (seismic, so the columns' capacity design sums the
// resisting moments of the beams' bars at every joint): every check the
// last saved file keeps is the one a fresh `pelsar-batch stress` of it
// computes. Beams designed after the columns check the columns again on the
// new bars; what the command prints stays that of its own kinds.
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

class BatchDesignAnyOrder : public BatchFolderTest {
 protected:
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    BatchFolderTest::TearDown();
  }
};

TEST_F(BatchDesignAnyOrder, EveryStoredCheckIsThatOfAFreshStressWhateverTheOrder) {
  std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel",
                             dir_ / "palazzina.pel");
  // Each row: the options of the design runs, each on the file the one
  // before saved.
  const std::vector<std::vector<std::string>> orders = {
      {"--columns", "--beams"},
      {"--columns --footings", "--beams"},
      {"--footings", "--columns", "--beams --footings"},
      {"--beams", "--columns"},
      {"", "--beams"},
  };
  for (size_t o = 0; o < orders.size(); ++o) {
    const std::vector<std::string>& runs = orders[o];
    std::string trace;
    for (const std::string& options : runs) trace += " [" + options + "]";
    SCOPED_TRACE("design" + trace);
    std::string in = "palazzina.pel", out;
    for (size_t r = 0; r < runs.size(); ++r) {
      const std::string saved = "order" + std::to_string(o) + "-run" + std::to_string(r) + ".pel";
      const int rc = Batch("design " + in + " " + saved + " " + runs[r], out);
      ASSERT_TRUE(rc == 0 || rc == 3) << rc << Errors();
      in = saved;
    }
    std::string fresh;
    ASSERT_EQ(Batch("stress " + in, fresh), 0) << Errors();
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path(in.c_str())));
    for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned}) EXPECT_EQ(ProjectStateFlags.flag[flag], 1) << flag;
    const std::vector<std::string> stored = StoredCheckResultLines();
    ASSERT_FALSE(stored.empty());
    std::string first;
    EXPECT_EQ(CheckLinesUnlike(stored, BatchLines(fresh, "record "), first), 0u) << first;
  }

  // What the beams designed after the columns print is what the design of
  // the beams alone prints: their bars, their checks and the summary of
  // their checks, none of the columns' checked again.
  std::string alone, after;
  const int rc = Batch("design palazzina.pel beams.pel --beams", alone);
  ASSERT_TRUE(rc == 0 || rc == 3) << rc << Errors();
  EXPECT_EQ(Batch("design order0-run0.pel columns-beams.pel --beams", after), rc) << Errors();
  ASSERT_FALSE(BatchLines(alone, "summary ").empty());
  EXPECT_TRUE(BatchLines(after, "column ").empty());
  EXPECT_EQ(after, alone);
}

}  // namespace
