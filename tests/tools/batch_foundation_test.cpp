// pelsar-batch foundation on buildings saved by the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/foundation/fondazione.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

// Runs the foundation command through the base class's Batch on grid buildings saved in the test's
// folder, and judges it by exit code and printed lines. The first test also opens the analysed
// project here to compare printed figures with stored ones; the second covers exit codes 3 and 2.
class BatchFoundation : public BatchFolderTest {};

// A newline at the end of the text adds no empty last element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// rfind from position 0 can match only at the start of a line, and each match adds 1.
size_t CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  size_t n = 0;
  for (const std::string& l : lines) n += l.rfind(start, 0) == 0;
  return n;
}

TEST_F(BatchFoundation, PrintsTheFoundationOfAnAnalysedOrANewProject) {
  MakeGridBuilding(2, 1, 1);
  // At 0.1 kg/cm2 a unit, 500 is 50 kg/cm2.
  LevelTable[0].tdw = 500;  // a soil that bears it all
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string analysed, fresh, out;
  ASSERT_EQ(Batch("analyse grid.pel done.pel", out), 0) << out;
  ASSERT_EQ(Batch("foundation done.pel", analysed), 0) << analysed;
  // A project without analysis is analysed first, to the same figures.
  ASSERT_EQ(Batch("foundation grid.pel", fresh), 0) << fresh;
  EXPECT_EQ(fresh, analysed);

  // The expected figures come from done.pel, so it must replace the input grid in memory before
  // Dimensions, LevelSpanTable and BeamResults are read.
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("done.pel")));
  const int n = Dimensions.nlod;
  // Each beam and slot gives 1 + 7 = 8 lines; the limit state lines share the prefix, so span 1's
  // count is added for all seven beams.
  const std::vector<std::string> lines = Lines(analysed);
  // Seven foundation beams, n slots, a settlement line and seven stations each.
  EXPECT_EQ(CountStarting(lines, "fbeam span "), 7u * n * 8 + 7u * CountStarting(lines, "fbeam span 1 level 0 ls "));
  EXPECT_EQ(lines[0].rfind("fbeam span 1 level 0 slot 0 settlement_cm ", 0), 0u) << lines[0];
  // The moments and shears printed are those the analysis stored.
  const BeamResultRecord& r = BeamResults[0][static_cast<size_t>(LevelSpanTable.At(0, 0).beamNumber)];
  char start[120];
  // The text stops before the pressure value, which is therefore not compared.
  std::snprintf(start, sizeof start, "fbeam span 1 level 0 slot 0 station 3 moment_kgcm %d shear_kg %d pressure_kgcm2 ",
                r.moment[3], r.shear[3]);
  EXPECT_EQ(CountStarting(lines, start), 1u) << start;
  // A zero moment would let the match above pass on empty results.
  EXPECT_NE(r.moment[3], 0);
}

TEST_F(BatchFoundation, ExceededSoilPressureExitsThree) {
  MakeGridBuilding(2, 1, 1);
  LevelTable[0].tdw = 1;  // 0.1 kg/cm2
  for (int l = 0; l < kLimitStateCount; ++l) LimitStateTable[l].soilPressureCheck = 1;
  ASSERT_TRUE(Building->Save(1, Path("soft.pel")));
  std::string out;
  ASSERT_EQ(Batch("foundation soft.pel", out), 3) << out;
  EXPECT_NE(out.find("error 8 1 0 ! Tensione amm. terreno superata di "), std::string::npos) << out;
  EXPECT_NE(out.find(" ls 3 pmax_kgcm2 "), std::string::npos);
  // Code 2 marks a command that could not run, apart from 3 for an exceeded check.
  EXPECT_EQ(Batch("foundation missing.pel", out), 2);
  EXPECT_EQ(Batch("foundation", out), 2);
}

}  // namespace
