// pelsar-batch design on one core and on four: the beam lines and the column
// stacks designed side by side file their bars, messages and check summary
// as one after the other does, so the printed lines and the saved project
// are the same, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

class BatchDesignCores : public BatchFolderTest {
 protected:
  void TearDown() override {
    if (saved_.empty())
      unsetenv("PELSAR_THREADS");
    else
      setenv("PELSAR_THREADS", saved_.c_str(), 1);
    BatchFolderTest::TearDown();
  }
  void SetUp() override {
    BatchFolderTest::SetUp();
    if (const char* before = std::getenv("PELSAR_THREADS")) saved_ = before;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // `design analysed.pel OUT` on `threads` workers; its exit status.
  int DesignOn(const char* threads, const std::string& out, std::string& printed) {
    setenv("PELSAR_THREADS", threads, 1);
    return Batch("design analysed.pel " + out, printed);
  }

  std::string saved_;
};

// A seismic grid of 4 x 3 bays on 4 storeys with slabs and footings, the
// seismic limit states and the capacity design on: the column stacks take
// the joint moments of the beams designed before them.
TEST_F(BatchDesignCores, FourWorkersDesignAsOne) {
  MakeGridBuilding(4, 3, 4, 5000, true);
  ASSERT_TRUE(SetModalSeismicSite(12));
  SetLimitStateDefaults();
  SetCapacityDesignDefaults();
  ASSERT_NE(LimitStateTable[LimitStateCapacityDesign].strengthCheck, 0);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("in.pel")));
  std::string out;
  ASSERT_EQ(Batch("analyse in.pel analysed.pel", out), 0) << Read("batch.stderr");

  std::string one, four;
  const int rc = DesignOn("1", "one.pel", one);
  ASSERT_TRUE(rc == 0 || rc == 3) << Read("batch.stderr");
  EXPECT_EQ(DesignOn("4", "four.pel", four), rc) << Read("batch.stderr");
  // Every kind printed its lines, and the messages with them.
  for (const char* first : {"beam frame ", "column line ", "footing ", "summary "})
    EXPECT_FALSE(BatchLines(one, first).empty()) << first;
  EXPECT_EQ(four, one);
  const std::string bytes = Read("one.pel");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(Read("four.pel") == bytes);
}

}  // namespace
