// Projects whose stored results are not those of the data as read open as
// not analysed: a value the reader holds on opening, or a beam whose stored
// rigid ends give it another length than its model. The opening says so, the
// designs stay, and the commands that take an analysed project analyse it
// again, as `analyse` does. And the data check leaves what the analysis of
// the same run works from: a second analysis of a saved file gives its
// results again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/damaged_results.h"

namespace {

class BatchResultsOfDataAsRead : public BatchFolderTest {};

TEST_F(BatchResultsOfDataAsRead, DamagedProjectsOpenAsNotAnalysedAndTheCommandsAnalyseThemAgain) {
  for (const DamagedResultsCase& c : kDamagedResultsCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveDamagedProject(c, dir_ / "damaged.pel"));
    // The model and the four designs, no analysis, pushover or shakedown.
    EXPECT_EQ(FlagsOf("damaged.pel"), "01000111100");
    EXPECT_NE(Errors().find(Cp1252ToUtf8(PassedOverText(c))), std::string::npos) << Errors();

    std::string out;
    ASSERT_EQ(Batch("analyse damaged.pel analysed.pel", out), 0) << Errors();
    // The pushover analyses the project again: its file is that of the
    // pushover of the project analysed, byte for byte.
    const int pushed = Batch("pushover damaged.pel pushed.pel", out);
    EXPECT_EQ(Batch("pushover analysed.pel analysed-pushed.pel", out), pushed) << Errors();
    EXPECT_TRUE(ReadFileBytes(dir_ / "pushed.pel") == ReadFileBytes(dir_ / "analysed-pushed.pel"));
    // So do the stress run and its checks.
    std::string stressed, analysed;
    ASSERT_EQ(Batch("stress damaged.pel", stressed), 0) << Errors();
    ASSERT_EQ(Batch("stress analysed.pel", analysed), 0) << Errors();
    EXPECT_FALSE(BatchLines(analysed, "record ").empty());
    EXPECT_EQ(BatchLines(stressed, "record "), BatchLines(analysed, "record "));
  }
}

// Column line 5 of the file stands on level 256 of a two-level building, its
// axis at 77.6 degrees where its frame turns it to 0, a column at its top. The
// data check holds the level at the top and removes that column: the members
// and the analysis of the same run are those of the line so held, and the
// saved file analysed again gives its results and its file again.
TEST_F(BatchResultsOfDataAsRead, ASavedFileAnalysedAgainGivesItsResultsAgain) {
  std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / "analysis_regressions" /
                                 "foundation-level-beyond-the-levels.pel",
                             dir_ / "in.pel");
  std::string first, second, third;
  ASSERT_EQ(Batch("analyse in.pel first.pel", first), 0) << Errors();
  ASSERT_EQ(Batch("analyse first.pel second.pel", second), 0) << Errors();
  ASSERT_EQ(Batch("analyse second.pel third.pel", third), 0) << Errors();
  EXPECT_FALSE(BatchLines(first, "slot ").empty());
  EXPECT_EQ(BatchLines(first, "slot "), BatchLines(second, "slot "));
  EXPECT_TRUE(ReadFileBytes(dir_ / "first.pel") == ReadFileBytes(dir_ / "second.pel"));
  EXPECT_TRUE(ReadFileBytes(dir_ / "second.pel") == ReadFileBytes(dir_ / "third.pel"));
}

}  // namespace
