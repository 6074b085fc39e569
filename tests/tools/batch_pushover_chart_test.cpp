// pelsar-batch drawing --kind pushover and sheets --kinds pushover on a small
// designed building pushed and evaluated by the batch tool itself: one run's
// chart on one page, every run's chart on the sheets, the DXF files read
// clean by ezdxf with every entity on layer "0"; a project without runs
// draws the axes and says so, a run beyond the project's is refused; a run
// stopped before its end draws the points it kept, those below 0 too, with
// the marks of the limit states its record says it reached; a run that kept
// no point says so in its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "drawing/core/drawing_types.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/project.h"
#include "model/records/settings.h"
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

// A stored tick text height of -32,738 in the options of the capacity chart
// (a damaged file), which the reader kept: the chart was drawn -617,075
// units wide, its coordinates to 2.9 million. Opened, the value is held to
// the 10 the options window takes at least and said so; the chart is the one
// of the same project with 10 typed (the DXF file byte for byte), of a
// positive size, and ezdxf finds everything drawn within the extents the
// file declares for it.
TEST_F(BatchPushoverChart, ATextHeightBelowZeroInTheFileIsHeldSaidAndDrawnWithinItsPage) {
  REQUIRE_EZDXF();
  MakePushedBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("pushed.pel"))) << ProjectFileFailure();
  DrawingOptionsTable.row[DrawingPushover][3] = -32738;
  ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("damaged.pel")));
  DrawingOptionsTable.row[DrawingPushover][3] = 10;
  ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("ten.pel")));
  FreePushoverResults();
  std::string out;
  ASSERT_EQ(Batch("drawing ten.pel ten.dxf --kind pushover --element 1", out), 0) << Errors();
  EXPECT_EQ(Errors().find("Opzioni di disegno"), std::string::npos) << Errors();
  const std::string tenItem = out;
  ASSERT_EQ(Batch("drawing damaged.pel damaged.dxf --kind pushover --element 1", out), 0) << Errors();
  EXPECT_NE(Errors().find("Opzioni di disegno (Curve pushover), Caratteri [mm/10] Tacchettatura: -32738 -> 10"),
            std::string::npos)
      << Errors();
  EXPECT_EQ(out, tenItem);
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "item kind 3 x %d y %d width %d height %d", &x, &y, &width, &height), 4) << out;
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_TRUE(ReadFileText(dir_ / "damaged.dxf") == ReadFileText(dir_ / "ten.dxf"));
  // The lines, circles and hatches, and the anchor of every text.
  int status = -1;
  const std::string box = RunCommand(
      PythonWithEzdxf() +
          " -c \"import sys, ezdxf; from ezdxf import bbox; d = ezdxf.readfile(sys.argv[1]); "
          "m = d.modelspace(); b = bbox.extents(m.query('LWPOLYLINE CIRCLE HATCH')); "
          "lo = d.header['\\$EXTMIN']; hi = d.header['\\$EXTMAX']; "
          "t = [e.dxf.insert for e in m.query('MTEXT')]; "
          "print(min([b.extmin.x] + [p.x for p in t]) - lo[0], min([b.extmin.y] + [p.y for p in t]) - lo[1], "
          "hi[0] - max([b.extmax.x] + [p.x for p in t]), hi[1] - max([b.extmax.y] + [p.y for p in t]), len(t))\" '" +
          Path("damaged.dxf") + "' 2>&1",
      &status);
  ASSERT_EQ(status, 0) << box;
  double margins[4] = {-1, -1, -1, -1};
  int texts = 0;
  ASSERT_EQ(std::sscanf(box.c_str(), "%lf %lf %lf %lf %d", &margins[0], &margins[1], &margins[2], &margins[3], &texts),
            5)
      << box;
  EXPECT_GT(texts, 20) << box;
  for (double m : margins) EXPECT_GE(m, 0) << box;
}

// What pelsar-batch pushover prints of every run: its kept points
// (displacement, load factor) and the steps of SLO, SLD and SLV.
struct PrintedRun {
  std::vector<double> disp, load;
  int slo = -1, sld = -1, slv = -1;
};

std::map<int, PrintedRun> PrintedRuns(const std::string& out) {
  std::map<int, PrintedRun> runs;
  for (const std::string& line : BatchLines(out, "point ")) {
    int run = 0, index = 0;
    if (std::sscanf(line.c_str(), "point %d %d", &run, &index) != 2) continue;
    PrintedRun& r = runs[run];
    EXPECT_EQ(static_cast<size_t>(index), r.disp.size()) << line;
    r.disp.push_back(BatchValue(line, "disp_cm"));
    r.load.push_back(BatchValue(line, "load_g"));
  }
  for (const std::string& line : BatchLines(out, "run ")) {
    int run = 0;
    if (std::sscanf(line.c_str(), "run %d", &run) != 1 || line.find(" dir_deg ") == std::string::npos) continue;
    runs[run].slo = static_cast<int>(BatchValue(line, "step_slo"));
    runs[run].sld = static_cast<int>(BatchValue(line, "step_sld"));
    runs[run].slv = static_cast<int>(BatchValue(line, "step_slv"));
  }
  return runs;
}

// A chart's DXF file as ezdxf reads it: the blue curve's vertices, the black
// two-point lines (axes and ticks), the circles' centres and the texts.
struct ChartRead {
  std::vector<std::vector<double>> curves;
  std::vector<std::vector<double>> lines;
  std::vector<std::pair<double, double>> circles;
  std::vector<std::string> texts;
  std::string raw;
};

ChartRead ReadChart(const std::string& path) {
  ChartRead r;
  int status = -1;
  r.raw = RunCommand(PythonWithEzdxf() +
                         " -c \"import sys, ezdxf; m = ezdxf.readfile(sys.argv[1]).modelspace(); "
                         "[print('curve', ' '.join('%r %r' % (p[0], p[1]) for p in e.get_points('xy'))) "
                         "for e in m.query('LWPOLYLINE') if e.dxf.color == 5 and len(e) > 2]; "
                         "[print('line', ' '.join('%r %r' % (p[0], p[1]) for p in e.get_points('xy'))) "
                         "for e in m.query('LWPOLYLINE') if e.dxf.color == 7 and len(e) == 2]; "
                         "[print('circle', e.dxf.center.x, e.dxf.center.y) for e in m.query('CIRCLE')]; "
                         "[print('text', e.plain_text()) for e in m.query('MTEXT')]\" '" +
                         path + "' 2>&1",
                     &status);
  EXPECT_EQ(status, 0) << r.raw;
  std::istringstream in(r.raw);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::vector<double> values;
    for (double v = 0; words >> v;) values.push_back(v);
    if (kind == "curve") r.curves.push_back(values);
    if (kind == "line") r.lines.push_back(values);
    if (kind == "circle" && values.size() == 2) r.circles.emplace_back(values[0], values[1]);
    if (kind == "text") r.texts.push_back(line.substr(5));
  }
  return r;
}

// The slab loads of -32,000 kg/m2 test building (pushover_regressions/),
// designed: every run stops after 32 steps in a row without equilibrium,
// none is evaluated, and the points from 7 on lie below 0 (run 1: -0.168 g
// at -0.0118 cm), the load turned back past the origin. Run 1's chart draws
// each of its 40 points as the batch tool prints them, within its frame (the
// run's axes from the lowest to the highest point), at the chart's rules for
// runs not evaluated taken from the lowest point to the highest: 10000
// units a g (the load factors span less than 3 g) and the plot twice as
// wide as high, x = d / (Umax - Umin) x 2 (Lmax - Lmin) 10000, over the
// points of every run. Its marks stand where its record says the run
// reached them (printed as step_slo, step_sld, step_slv: SLV at point 6,
// the joint and shear ratio 3.59, SLO and SLD at point 7, the yield ratio
// 7.8), SLE at the end of the elastic branch, point 5; no SLC (stopped).
// The chart was the empty frame of 0.05 cm by 0.1 g from the origin.
TEST_F(BatchPushoverChart, ARunWhosePointsLieBelowZeroDrawsEveryPointItKept) {
  REQUIRE_EZDXF();
  const std::string in = TestSourceDir() +
                         "/tests/fuzz/pushover_regressions/slab-loads-at-minus-32000-steps-stop-converging-at-the-"
                         "origin.txt";
  std::string out;
  const int designed = Batch("design '" + in + "' designed.pel", out);
  ASSERT_TRUE(designed == 0 || designed == 3) << Errors();  // footings out of balance are said
  ASSERT_EQ(Batch("pushover designed.pel pushed.pel", out), 1) << Errors();
  const std::map<int, PrintedRun> runs = PrintedRuns(out);
  ASSERT_EQ(runs.size(), 8u) << out;
  // The spans over every run's points (none evaluated).
  double umin = 0, umax = 0, lmin = 0, lmax = 0;
  for (const auto& [number, run] : runs)
    for (size_t i = 0; i < run.disp.size(); ++i) {
      umin = std::min(umin, run.disp[i]);
      umax = std::max(umax, run.disp[i]);
      lmin = std::min(lmin, run.load[i]);
      lmax = std::max(lmax, run.load[i]);
    }
  const PrintedRun& first = runs.at(1);
  ASSERT_EQ(first.disp.size(), 40u);
  EXPECT_NEAR(first.load[20], -0.1685, 0.0001);
  EXPECT_NEAR(first.disp[20], -0.0118, 0.0001);
  ASSERT_LT(umin, 0);
  ASSERT_LT(lmin, 0);
  ASSERT_LT(lmax - lmin, 3.0);
  const double xScale = 2 * (lmax - lmin) * 10000 / (umax - umin), yScale = 10000;

  ASSERT_EQ(Batch("drawing pushed.pel run1.dxf --kind pushover --element 1", out), 0) << Errors();
  const ChartRead chart = ReadChart(Path("run1.dxf"));
  ASSERT_EQ(chart.curves.size(), 1u) << chart.raw;
  const std::vector<double>& xy = chart.curves[0];
  ASSERT_EQ(xy.size(), 80u) << chart.raw;
  // The writer may give the polyline end first; point 0 is the origin.
  const bool reversed = xy[0] < xy[78];
  const auto vertex = [&](size_t i) {
    const size_t k = reversed ? 39 - i : i;
    return std::make_pair(xy[2 * k], xy[2 * k + 1]);
  };
  const double x0 = vertex(0).first, y0 = vertex(0).second;
  // The run's frame: its axes through the origin, from end to end.
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (const std::vector<double>& l : chart.lines) {
    if (l.size() != 4) continue;
    if (l[1] == y0 && l[3] == y0 && std::min(l[0], l[2]) <= x0 && std::max(l[0], l[2]) >= x0) {
      left = std::min({left, l[0], l[2]});
      right = std::max({right, l[0], l[2]});
    }
    if (l[0] == x0 && l[2] == x0 && std::min(l[1], l[3]) <= y0 && std::max(l[1], l[3]) >= y0) {
      bottom = std::min({bottom, l[1], l[3]});
      top = std::max({top, l[1], l[3]});
    }
  }
  ASSERT_LT(left, x0) << chart.raw;
  ASSERT_LT(bottom, y0) << chart.raw;
  for (size_t i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const auto [x, y] = vertex(i);
    // Truncated to whole units.
    EXPECT_NEAR(x - x0, first.disp[i] * xScale, 1.5);
    EXPECT_NEAR(y - y0, first.load[i] * yScale, 1.5);
    EXPECT_GE(x, left);
    EXPECT_LE(x, right);
    EXPECT_GE(y, bottom);
    EXPECT_LE(y, top);
  }
  // The marks: SLE at point 5, SLO and SLD at point 7, SLV at point 6, each
  // a circle at its point; no SLC.
  ASSERT_EQ(first.slo, 7);
  ASSERT_EQ(first.sld, 7);
  ASSERT_EQ(first.slv, 6);
  for (const int point : {5, first.slo, first.sld, first.slv}) {
    const auto [x, y] = vertex(static_cast<size_t>(point));
    int found = 0;
    for (const auto& [cx, cy] : chart.circles) found += std::fabs(cx - x) <= 1.5 && std::fabs(cy - y) <= 1.5;
    EXPECT_GE(found, 1) << "point " << point;
  }
  EXPECT_EQ(chart.circles.size(), 4u) << chart.raw;
  for (const char* name : {" SLE", " SLO", " SLD", " SLV"})
    EXPECT_EQ(std::count(chart.texts.begin(), chart.texts.end(), name), 1) << name;
  EXPECT_EQ(std::count(chart.texts.begin(), chart.texts.end(), " SLC"), 0);
  // The numbers below 0 left of and under the frame.
  EXPECT_NE(std::find(chart.texts.begin(), chart.texts.end(), "-0.10"), chart.texts.end()) << chart.raw;

  // The sheets draw the 40 points of each of the eight runs: none left out
  // as larger than the page (the title stands over the points below 0).
  ASSERT_EQ(Batch("sheets pushed.pel s --kinds pushover", out), 0) << Errors();
  EXPECT_EQ(BatchLines(out, "item ").size(), 8u) << out;
  EXPECT_EQ(BatchLines(out, "left out").size(), 0u) << out;
  size_t drawn = 0;
  for (const std::string& page : BatchLines(out, "page ")) {
    char file[256] = {};
    int p = 0, n = 0;
    ASSERT_EQ(std::sscanf(page.c_str(), "page %d file %255s entities %d", &p, file, &n), 3) << page;
    const std::string name = std::string(file).substr(std::string(file).rfind('/') + 1);
    for (const std::vector<double>& curve : ReadChart(Path(name.c_str())).curves) drawn += curve.size() == 80;
  }
  EXPECT_EQ(drawn, 8u);
}

// The test building with level 1 at 80,000 cm (pushover_regressions/):
// every run stops at its first point, keeping none, which the batch tool
// prints as points 0. The chart of run 1 says so in its frame: no curve, no
// mark. It drew the bare axes without a word.
TEST_F(BatchPushoverChart, ARunThatKeptNoPointSaysSoInItsChart) {
  REQUIRE_EZDXF();
  const std::string in = TestSourceDir() +
                         "/tests/fuzz/pushover_regressions/level-1-at-80000-cm-resultant-and-stirrup-stretch-beyond-"
                         "their-fields.txt";
  std::string out;
  ASSERT_EQ(Batch("pushover '" + in + "' pushed.pel", out), 1) << Errors();
  ASSERT_EQ(BatchLines(out, "point ").size(), 0u) << out;
  ASSERT_NE(out.find("run 1 dir_deg 0 distribution constant ecc_cm 0 end_state 3 points 0 "), std::string::npos)
      << out;
  ASSERT_EQ(Batch("drawing pushed.pel run1.dxf --kind pushover --element 1", out), 0) << Errors();
  const ChartRead chart = ReadChart(Path("run1.dxf"));
  EXPECT_EQ(std::count(chart.texts.begin(), chart.texts.end(), "Nessun punto registrato"), 1) << chart.raw;
  EXPECT_TRUE(chart.curves.empty()) << chart.raw;
  EXPECT_TRUE(chart.circles.empty()) << chart.raw;
}

}  // namespace
