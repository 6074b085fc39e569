// pelsar-batch design --columns on a saved building (two bays along X and
// one along Y, two storeys, slabs, footings) under each design code: every
// zone face's laid steel covers what the design required, every storey has
// its two stirrup sets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchColumnDesign : public BatchFolderTest, public ::testing::WithParamInterface<int> {
 protected:
  void SaveBuilding(const char* name) {
    MakeGridBuilding(2, 1, 2);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.designCode = static_cast<int16_t>(GetParam());
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(Building->Save(1, Path(name)));
  }
  static int Value(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + " ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
  }
};

TEST_P(BatchColumnDesign, EveryFaceCoversItsRequirement) {
  SaveBuilding("in.pel");
  std::string out;
  const int rc = Batch("design in.pel out.pel --columns", out);
  EXPECT_TRUE(rc == 0 || rc == 3) << out;
  std::istringstream lines(out);
  int faces = 0, stirrups = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("column line ", 0) != 0) continue;
    if (line.find(" ls ") != std::string::npos) continue;  // the check lines
    SCOPED_TRACE(line);
    if (line.find(" face ") != std::string::npos) {
      ++faces;
      EXPECT_GE(Value(line, "provided_mm2"), Value(line, "req_mm2"));
      EXPECT_GE(Value(line, "req_mm2"), 0);
    } else if (line.find(" stirrups ") != std::string::npos) {
      ++stirrups;
      EXPECT_GE(Value(line, "spacing_cm"), 1);
      EXPECT_GE(Value(line, "diam_mm"), 6);
      EXPECT_GE(Value(line, "legs_a"), 2);
    }
  }
  // Six lines, two storeys: four zones of four faces, two stirrup sets per
  // storey.
  EXPECT_EQ(faces, 6 * 4 * 4) << out;
  EXPECT_EQ(stirrups, 6 * 2 * 2) << out;
}

std::string BatchColumnDesignCodeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[3] = {"Code2008", "Code1996Allowable", "Code1996Ultimate"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachDesignCode, BatchColumnDesign, testing::Values(0, 1, 2), BatchColumnDesignCodeName);

}  // namespace
