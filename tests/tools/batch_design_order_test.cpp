// The order of the design commands through saved and reopened files, on the
// review building (3 x 2 x 3 with slabs, and its seismic copy): the check
// lines of `design` are those of a `recheck` of its output, and a design of
// the beams, then of the columns in a second run on the first run's file,
// gives the check lines of one `design` of both. Without a seismic design
// the columns designed first and the beams after give them too. The seismic
// copy's design names the members short of the seismic minimums.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "tests/support/batch_folder.h"
#include "tests/support/review_building.h"

namespace {

// The check lines of a design or recheck run: the beams' and the columns'
// lines of a limit state's check, in their order.
std::vector<std::string> CheckLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find(" ls ") != std::string::npos && (line.rfind("beam ", 0) == 0 || line.rfind("column ", 0) == 0))
      lines.push_back(line);
  return lines;
}

std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return a[i] + "\n  against\n" + b[i];
  return a.size() == b.size() ? "" : "line counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

class BatchDesignOrder : public BatchFolderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BatchDesignOrder, SavedAndReopenedDesignsGiveTheSameCheckLines) {
  ASSERT_TRUE(MakeReviewBuilding(GetParam()));
  ASSERT_TRUE(Building->Save(1, Path("in.pel")));
  std::string out;
  // One design of beams and columns, and the re-check of what it saved.
  const int designed = Batch("design in.pel both.pel --beams --columns", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << out;
  const std::vector<std::string> design = CheckLines(out);
  ASSERT_FALSE(design.empty());
  // The seismic copy's columns and beams short of the code's seismic
  // minimums are named among the messages.
  for (const char* what : {"7.4.6.2.2) non rispettati: pil. ", "7.4.6.2.1) non rispettati: tr. "})
    EXPECT_EQ(out.find(what) != std::string::npos, GetParam()) << what << "\n" << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  EXPECT_EQ(Batch("recheck both.pel --beams --columns", out), designed) << out;
  const std::vector<std::string> recheck = CheckLines(out);
  EXPECT_EQ(recheck, design) << FirstDifference(recheck, design);

  // The beams, then the columns on the saved beams.
  ASSERT_NE(Batch("design in.pel beams.pel --beams", out), 1) << out;
  ASSERT_NE(Batch("design beams.pel beams-columns.pel --columns", out), 1) << out;
  EXPECT_EQ(Batch("recheck beams-columns.pel --beams --columns", out), designed) << out;
  EXPECT_EQ(CheckLines(out), recheck) << FirstDifference(CheckLines(out), recheck);

  // The columns, then the beams.
  ASSERT_NE(Batch("design in.pel columns.pel --columns", out), 1) << out;
  ASSERT_NE(Batch("design columns.pel columns-beams.pel --beams", out), 1) << out;
  const int reverse = Batch("recheck columns-beams.pel --beams --columns", out);
  const std::vector<std::string> reversed = CheckLines(out);
  ASSERT_FALSE(reversed.empty());
  if (!GetParam()) {
    EXPECT_EQ(reverse, designed) << out;
    EXPECT_EQ(reversed, recheck) << FirstDifference(reversed, recheck);
  }
  // A second re-check of the same file gives the same lines.
  EXPECT_EQ(Batch("recheck columns-beams.pel --beams --columns", out), reverse) << out;
  EXPECT_EQ(CheckLines(out), reversed) << FirstDifference(CheckLines(out), reversed);
}

INSTANTIATE_TEST_SUITE_P(ReviewBuilding, BatchDesignOrder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Seismic" : "Plain"; });

}  // namespace
