// pelsar-batch drawing --kind pushover and sheets --kinds pushover on a small
// designed building pushed and evaluated by the batch tool itself: one run's
// chart on one page, every run's chart on the sheets, the DXF files read
// clean by ezdxf with every entity on layer "0"; a project without runs
// draws the axes and says so, a run beyond the project's is refused; a run
// stopped before its end draws the points it kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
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

// The seismic test building with level 1 at 8,000 cm
// (pushover_regressions/), each of its runs as a run that stopped at point
// 10 leaves it (they did so, at a collapse point moved off the curve past
// what the record keeps): points 0 to 9 kept, up to 963.658 cm, none
// evaluated. Run 1's chart draws those ten points, as the record keeps
// them, at the chart's rules: 10000 units a g (L = 0.0547 g, below 3 g) and
// the plot twice as wide as high, so that a point at displacement d and
// load factor a lies at (d / U x 2 L 10000, a x 10000) from the origin, U
// and L the largest displacement and load factor of the points; no bilinear
// system, PGA bar or SLC mark. The sheets draw the ten points of each of
// the eight runs. The chart was an empty frame of 0.05 cm by 0.1 g.
TEST_F(BatchPushoverChart, ARunStoppedBeforeItsEndDrawsTheKeptPointsAlone) {
  REQUIRE_EZDXF();
  const std::string in =
      TestSourceDir() + "/tests/fuzz/pushover_regressions/level-1-at-8000-cm-collapse-point-beyond-the-record.txt";
  std::string out;
  ASSERT_EQ(Batch("pushover '" + in + "' ended.pel", out), 0) << Errors();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("ended.pel")));
  for (cNolinRiks& r : MutablePushoverResults()) {
    PushoverRecordImage& i = r.image;
    ASSERT_EQ(i.pointCount, 11);
    i.pointCount = 10;
    std::fill(i.points[10], i.points[10] + kPushoverPointValues, 0.0f);
    i.endState = EndRunFailed;
    i.stopReason = StopPointValue + PointDisplacement;
    i.evaluation = PushoverEvaluation{};
    i.slvStep = -1;
    std::fill(r.slv.begin(), r.slv.end(), 0.0);
  }
  for (size_t k = 0; k < PushoverResults().size(); ++k)
    ASSERT_EQ(PushoverRecordFaults(PushoverResults()[k], static_cast<int>(k)), 0) << k;
  ASSERT_TRUE(Building->Save(1, Path("pushed.pel")));
  std::vector<double> disp, load;
  for (int p = 0; p < 10; ++p) {
    disp.push_back(PushoverResults()[0].image.points[p][PointDisplacement]);
    load.push_back(PushoverResults()[0].image.points[p][PointLoadFactor]);
  }
  const double U = *std::max_element(disp.begin(), disp.end());
  const double L = *std::max_element(load.begin(), load.end());
  EXPECT_NEAR(U, 963.658, 0.001);
  ASSERT_GT(L, 0.01);
  ASSERT_LT(L, 3.0);

  ASSERT_EQ(Batch("drawing pushed.pel run1.dxf --kind pushover --element 1", out), 0) << Errors();
  int status = -1;
  const std::string read = RunCommand(
      PythonWithEzdxf() +
          " -c \"import sys, ezdxf; m = ezdxf.readfile(sys.argv[1]).modelspace(); "
          "[print('curve', ' '.join('%g %g' % (p[0], p[1]) for p in e.get_points('xy'))) "
          "for e in m.query('LWPOLYLINE') if e.dxf.color == 5 and len(e) > 2]; "
          "print('hatches', len(m.query('HATCH'))); "
          "[print('text', e.plain_text()) for e in m.query('MTEXT')]\" '" +
          Path("run1.dxf") + "' 2>&1",
      &status);
  ASSERT_EQ(status, 0) << read;
  const std::vector<std::string> curves = BatchLines(read, "curve ");
  ASSERT_EQ(curves.size(), 1u) << read;
  std::vector<double> xy;
  std::istringstream values(curves[0].substr(6));
  for (double v = 0; values >> v;) xy.push_back(v);
  ASSERT_EQ(xy.size(), 20u) << curves[0];
  // The writer may give the polyline end first; point 0 is the origin.
  const bool reversed = xy[0] > xy[18];
  const double x0 = reversed ? xy[18] : xy[0], y0 = reversed ? xy[19] : xy[1];
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const size_t k = reversed ? 9 - i : i;
    // Truncated to whole units.
    EXPECT_NEAR(xy[2 * k] - x0, disp[i] / U * 2 * L * 10000, 1.5);
    EXPECT_NEAR(xy[2 * k + 1] - y0, load[i] * 10000, 1.5);
  }
  // The two arrow heads are the only hatches; no PGA value, no SLC.
  EXPECT_NE(read.find("hatches 2\n"), std::string::npos) << read;
  EXPECT_EQ(read.find("/"), std::string::npos) << read;
  EXPECT_EQ(read.find("SLC"), std::string::npos) << read;
  EXPECT_NE(read.find("text  SLE"), std::string::npos) << read;

  ASSERT_EQ(Batch("sheets pushed.pel s --kinds pushover", out), 0) << Errors();
  EXPECT_EQ(BatchLines(out, "item ").size(), 8u) << out;
  EXPECT_EQ(BatchLines(out, "left out").size(), 0u) << out;
  int drawn = 0;
  for (const std::string& page : BatchLines(out, "page ")) {
    char file[256] = {};
    int p = 0, n = 0;
    ASSERT_EQ(std::sscanf(page.c_str(), "page %d file %255s entities %d", &p, file, &n), 3) << page;
    const std::string name = std::string(file).substr(std::string(file).rfind('/') + 1);
    const std::string curvesRead = RunCommand(
        PythonWithEzdxf() +
            " -c \"import sys, ezdxf; m = ezdxf.readfile(sys.argv[1]).modelspace(); "
            "print(sum(1 for e in m.query('LWPOLYLINE') if e.dxf.color == 5 and len(e) == 10))\" '" +
            Path(name.c_str()) + "' 2>&1",
        &status);
    ASSERT_EQ(status, 0) << curvesRead;
    drawn += std::atoi(curvesRead.c_str());
  }
  EXPECT_EQ(drawn, 8);
}

}  // namespace
