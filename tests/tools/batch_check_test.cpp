// pelsar-batch check on buildings saved by the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/building.h"
#include "model/records/span.h"
#include "tests/support/grid_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class BatchCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-batch-check");
    CreateBuilding();
  }
  void TearDown() override {
    DestroyBuilding();
    fs::remove_all(dir_);
  }

  // Runs pelsar-batch check on `file` (in the test folder); returns the exit
  // status, standard output in `out`.
  int Check(const std::string& file, std::string& out) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" PELSAR_BATCH_EXE "' check " + file +
                            " >check.stdout 2>check.stderr";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(dir_ / "check.stdout", std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(BatchCheck, AGridBuildingIsGenerated) {
  MakeGridBuilding(3, 2, 3);
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  EXPECT_EQ(Check("grid.pel", out), 0) << out;
  EXPECT_EQ(out,
            // nit: 3 frames of 3 spans (7 entries each) and 4 of 2 spans (5 each).
            "nt 7\nnit 41\nnnt 4\nnbt 68\nnct 36\nnpt 0\nframes 7\nslabfields 18\nrafts 0\n");
}

TEST_F(BatchCheck, ASpanWithoutItsEndIsRefused) {
  MakeGridBuilding(1, 1, 1);
  SpanDefinitionTable[0].j = 0;
  ASSERT_TRUE(Building->Save(1, Path("broken.pel")));
  std::string out;
  EXPECT_EQ(Check("broken.pel", out), 1) << out;
  EXPECT_NE(out.find("error 8 1 -1 ! La trave 1 ha luce 0 cm inammissibile\n"), std::string::npos) << out;
  EXPECT_NE(out.find("error 2 1 -1 ! La campata 1 ha incidenze (1-0) inammissibili\n"), std::string::npos) << out;
  EXPECT_NE(out.find("nct 0\n"), std::string::npos);
}

TEST_F(BatchCheck, AnUnreadableFile) {
  std::ofstream(Path("junk.pel")) << "not a project";
  std::string out;
  EXPECT_EQ(Check("junk.pel", out), 2);
  EXPECT_EQ(Check("missing.pel", out), 2);
}

}  // namespace
