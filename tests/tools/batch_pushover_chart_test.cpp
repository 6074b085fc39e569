// pelsar-batch drawing --kind pushover and sheets --kinds pushover on a small
// designed building pushed and evaluated by the batch tool itself: one run's
// chart on one page, every run's chart on the sheets, the DXF files read
// clean by ezdxf with every entity on layer "0"; a project without runs
// draws the axes and says so, a run beyond the project's is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/outside_tools.h"

namespace {

class BatchPushoverChart : public BatchFolderTest {
 protected:
  void TearDown() override {
    FreePushoverResults();
    BatchFolderTest::TearDown();
  }
  std::string Errors() const { return ReadFileText(dir_ / "batch.stderr"); }
  // One bay on one storey under the 2008 code in zone 2, designed, pushed in
  // two directions with the constant distribution and evaluated.
  void MakePushedBuilding() {
    MakeGridBuilding(1, 1, 1);
    ProjectParametersRecord& p = ProjectParameters;
    p.designCode = DesignCode2008;
    p.seismicZone = 2;
    p.seismicLimitStates = 1;
    ComputeReturnPeriods();
    ASSERT_TRUE(ComputeZoneHazard());
    ComputeSpectrumParameters();
    ASSERT_TRUE(Building->Save(1, Path("small.pel")));
    std::string out;
    ASSERT_EQ(Batch("design small.pel designed.pel --beams --columns", out), 0) << Errors();
    ASSERT_EQ(Batch("pushover designed.pel pushed.pel --directions 2 --distribution 0", out), 0) << Errors();
  }
  // ezdxf's recover + audit errors, the entities and the layers they use.
  std::string Ezdxf(const std::string& file) {
    int status = -1;
    const std::string out = RunCommand(
        PythonWithEzdxf() +
            " -c \"import sys; from ezdxf import recover; d, a = recover.readfile(sys.argv[1]); b = d.audit(); "
            "print(len(a.errors) + len(b.errors), len(d.modelspace()), sorted(set(e.dxf.layer for e in "
            "d.modelspace())))\" '" +
            Path(file.c_str()) + "' 2>&1",
        &status);
    EXPECT_EQ(status, 0) << out;
    return out;
  }
};

TEST_F(BatchPushoverChart, OneRunOnOnePageAndEveryRunOnTheSheets) {
  REQUIRE_EZDXF();
  MakePushedBuilding();
  std::string out;
  ASSERT_EQ(Batch("drawing pushed.pel run2.dxf --kind pushover --element 2", out), 0) << Errors();
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "item kind 3 x %d y %d width %d height %d", &x, &y, &width, &height), 4) << out;
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  // The second run is the push at 180 degrees; the file is Windows-1252.
  EXPECT_NE(ReadFileText(dir_ / "run2.dxf").find("Curva analisi pushover in dir.180\xB0  d. costante  ecc.0 cm"),
            std::string::npos);
  std::string audit = Ezdxf("run2.dxf");
  int errors = -1, entities = 0;
  char layers[64] = {};
  ASSERT_EQ(std::sscanf(audit.c_str(), "%d %d %63[^\n]", &errors, &entities, layers), 3) << audit;
  EXPECT_EQ(errors, 0) << audit;
  EXPECT_GT(entities, 50) << audit;
  EXPECT_EQ(std::string(layers), "['0']") << audit;

  ASSERT_EQ(Batch("sheets pushed.pel s --kinds pushover", out), 0) << Errors();
  const std::vector<std::string> items = BatchLines(out, "item ");
  ASSERT_EQ(items.size(), 2u) << out;
  for (const std::string& item : items) EXPECT_NE(item.find(" kind 3 "), std::string::npos) << item;
  const std::vector<std::string> pages = BatchLines(out, "page ");
  ASSERT_FALSE(pages.empty()) << out;
  for (const std::string& page : pages) {
    char file[256] = {};
    int p = 0, n = 0;
    ASSERT_EQ(std::sscanf(page.c_str(), "page %d file %255s entities %d", &p, file, &n), 3) << page;
    const std::string name = std::string(file).substr(std::string(file).rfind('/') + 1);
    audit = Ezdxf(name);
    EXPECT_EQ(audit.rfind("0 ", 0), 0u) << audit;
    EXPECT_NE(audit.find("['0']"), std::string::npos) << audit;
  }
}

TEST_F(BatchPushoverChart, AProjectWithoutRunsDrawsTheAxesAndARunBeyondItsOwnIsRefused) {
  MakePushedBuilding();
  std::string out;
  ASSERT_EQ(Batch("drawing designed.pel none.dxf --kind pushover", out), 0) << Errors();
  EXPECT_NE(Errors().find("no pushover runs"), std::string::npos) << Errors();
  EXPECT_EQ(ReadFileText(dir_ / "none.dxf").find("nan"), std::string::npos);
  EXPECT_EQ(Batch("drawing pushed.pel three.dxf --kind pushover --element 3", out), 2) << Errors();
  EXPECT_NE(Errors().find("there is no pushover run 3"), std::string::npos) << Errors();
}

}  // namespace
