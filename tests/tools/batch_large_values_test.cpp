// What pelsar-batch prints of values beyond 32 bits that input the data
// check accepts gives: the value computed, never a 32-bit cast of it (which
// the sanitizer build stops at, status 86). Each case runs on the build's own
// pelsar-batch, so in the sanitizer stage on the instrumented one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/building.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

class BatchLargeValues : public BatchFolderTest {};

// The modal building of the analyse tests on a site whose factors Fo*, SS
// and ST are 32,766 (0.01 units each, as a text file may bring them and the
// data check lets in): its base shears pass 10^10 kg. The combined shear is
// the combination of the records' shears as the code selects it, worked
// here from the printed ones: SRSS over the records (whose truncated values
// the program combines; each printed one is rounded, 1 kg apart at most).
TEST_F(BatchLargeValues, TheCombinedBaseShearOfSiteFactorsAtTheirLimitsIsTheOneComputed) {
  MakeGridBuilding(2, 2, 2);
  ASSERT_TRUE(SetModalSeismicSite(4));
  ProjectParameters.modalCombination = 0;  // SRSS
  for (int s = 0; s < 4; ++s)
    ProjectParameters.foStar[s] = ProjectParameters.ssHorizontal[s] = ProjectParameters.stHorizontal[s] = 32766;
  ASSERT_TRUE(Building->Save(1, Path("site.pel")));
  std::string out;
  ASSERT_EQ(Batch("analyse site.pel site-done.pel", out), 0) << out << Errors();
  std::vector<std::pair<double, double>> shears;
  double combined[2] = {-1, -1};
  int combinedLines = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    int n = 0;
    double vx = 0, vy = 0;
    if (std::sscanf(line.c_str(), "base_shear %d x %lf y %lf", &n, &vx, &vy) == 3) shears.emplace_back(vx, vy);
    if (std::sscanf(line.c_str(), "base_shear_combined x %lf y %lf", &combined[0], &combined[1]) == 2)
      ++combinedLines;
  }
  ASSERT_EQ(combinedLines, 1) << out;
  ASSERT_GE(shears.size(), 5u) << out;
  double squares[2] = {}, largest = 0;
  for (const auto& [vx, vy] : shears) {
    squares[0] += vx * vx;
    squares[1] += vy * vy;
    largest = std::max({largest, std::fabs(vx), std::fabs(vy)});
  }
  EXPECT_GT(largest, 1e10) << out;
  const double slack = std::sqrt(static_cast<double>(shears.size())) + 1;
  EXPECT_NEAR(combined[0], std::sqrt(squares[0]), slack) << out;
  EXPECT_NEAR(combined[1], std::sqrt(squares[1]), slack) << out;
  EXPECT_GT(std::max(combined[0], combined[1]), 2147483647.0) << out;
}

}  // namespace
