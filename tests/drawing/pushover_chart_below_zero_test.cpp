// The pushover curve chart on runs filled in code
// (tests/support/pushover_chart_runs.h), beyond the origin's quadrant: a run
// not evaluated whose points lie below 0 drawn whole, by the symmetry of
// the reference curve turned through the origin; the ticks of a curve of a
// few hundredths of a millimetre; no mark at a step of 0; the word of a run
// that kept no point; a text height below 0 that draws nothing beyond the
// chart's extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drawing/charts/pushover_chart.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/drawing_sizes.h"
#include "model/records/pushover_control.h"
#include "model/records/settings.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/pushover_chart_runs.h"

// Named: the test program is built in unity batches.
namespace pushover_chart_below_zero {

// A sheet at 1:100 on a 300 dpi page: T0 = 500, T1 = 400, T2 = T3 = 300.
constexpr int32_t kScale = 100;
constexpr double kResolution = 11.811;
constexpr int32_t T3 = 300;

struct Entity {
  std::string type, text;
  int colour = -1;
  std::vector<TPoint> vertices;  // a circle's centre, a text's anchor
};

std::vector<Entity> ReadEntities(const std::string& path) {
  std::vector<Entity> entities;
  bool inside = false;
  for (const DxfPair& pair : ReadDxfPairs(path)) {
    const std::string code = pair.code.substr(pair.code.find_first_not_of(' '));
    const std::string& v = pair.value;
    if (code == "2" && v == "ENTITIES") inside = true;
    if (!inside) continue;
    if (code == "0") {
      if (v == "ENDSEC") break;
      entities.push_back({v, "", -1, {}});
      continue;
    }
    if (entities.empty()) continue;
    Entity& e = entities.back();
    if (code == "62") e.colour = std::atoi(v.c_str());
    if (code == "1") e.text = v;
    if (code == "10") e.vertices.push_back({std::atoi(v.c_str()), 0});
    if (code == "20" && !e.vertices.empty()) e.vertices.back().y = std::atoi(v.c_str());
  }
  return entities;
}

// The vertices, centres and anchors beyond the box (a hatch's first point is
// its elevation).
std::vector<std::string> Beyond(const std::vector<Entity>& entities, const int32_t* extents) {
  std::vector<std::string> beyond;
  for (const Entity& e : entities)
    for (size_t k = e.type == "HATCH" ? 1 : 0; k < e.vertices.size(); ++k) {
      const TPoint& p = e.vertices[k];
      if (p.x < extents[0] || p.x > extents[2] || p.y < extents[1] || p.y > extents[3])
        beyond.push_back(e.type + " " + e.text + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    }
  return beyond;
}

// The blue curve: the polylines in colour 5 of more than two vertices.
std::vector<std::vector<TPoint>> Curves(const std::vector<Entity>& entities) {
  std::vector<std::vector<TPoint>> curves;
  for (const Entity& e : entities)
    if (e.type == "LWPOLYLINE" && e.colour == 5 && e.vertices.size() > 2) curves.push_back(e.vertices);
  return curves;
}

int Count(const std::vector<Entity>& entities, const std::string& type, const std::string& text = "") {
  int n = 0;
  for (const Entity& e : entities) n += e.type == type && (text.empty() || e.text == text);
  return n;
}

PushoverRecordPlan TwoDirections() {
  PushoverRecordPlan p;
  p.directions = 2;
  p.distribution = 0;
  return p;
}

// The reference run without its evaluation (a run whose evaluation was
// refused): drawn to its points, with its SLC mark.
cNolinRiks NotEvaluated() {
  cNolinRiks run = ReferenceChartRun();
  std::memset(&run.image.evaluation, 0, sizeof run.image.evaluation);
  return run;
}

// The same run turned through the origin: every displacement and load
// factor of the opposite sign.
cNolinRiks TurnedThroughTheOrigin() {
  cNolinRiks run = NotEvaluated();
  for (int j = 0; j < run.image.pointCount; ++j) {
    run.image.points[j][PointDisplacement] = -run.image.points[j][PointDisplacement];
    run.image.points[j][PointLoadFactor] = -run.image.points[j][PointLoadFactor];
  }
  return run;
}

class PushoverChartBelowZero : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBuilding();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    PushoverControlSettings.resultUnit = 0;
  }
  void TearDown() override {
    ClearChartRuns();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    Flux.drawingKind = 0;
    CreateBuilding();
  }
  static std::unique_ptr<cDisPushover> SheetChart() {
    return std::make_unique<cDisPushover>(cDrawing::Sheet{}, kScale, kResolution, 1, nullptr);
  }
  static std::vector<Entity> Drawn(cDisPushover& chart, const std::string& name) {
    const std::string path = TempPath(name);
    cDxfWriter writer("", "", chart.extents[0], chart.extents[1], 0, chart.extents[2], chart.extents[3], 0);
    EXPECT_TRUE(writer.OpenDxfFile(path, DrawingPushover));
    // The texts measured as pelsar-batch measures them, half their height a
    // character.
    MeasuringCanvas measure;
    chart.PlaceOn(&measure, &writer, 0, 0);
    EXPECT_TRUE(writer.CloseDxfFile());
    return ReadEntities(path);
  }
};

// The reference curve (16 points to 10 cm and 0.36 g), not evaluated, and
// the same curve turned through the origin: the second takes the same
// scales, 720 units a cm (2 x 0.36 x 10000 / 10) and 10000 a g, its 221 x
// 4 ticks (trunc(1.1 x 10 / 0.05 + 1), trunc(1.1 x 0.36 x 10 + 1)) below 0
// and one step above, and draws every point, its curve and its marks
// (SLE, SLO, SLD, SLV, SLC) at the place of the first's turned through the
// origin; nothing of it lies beyond its extents, which the numbers and the
// room of the PGA bars widen left of and below the frame. It drew the axes
// alone.
TEST_F(PushoverChartBelowZero, ACurveTurnedThroughTheOriginIsDrawnTurnedThroughTheOrigin) {
  PutChartRuns(TwoDirections(), {NotEvaluated()});
  const std::unique_ptr<cDisPushover> upright = SheetChart();
  const std::vector<Entity> first = Drawn(*upright, "upright.dxf");
  PutChartRuns(TwoDirections(), {TurnedThroughTheOrigin()});
  const std::unique_ptr<cDisPushover> turned = SheetChart();
  const std::vector<Entity> second = Drawn(*turned, "turned.dxf");

  ASSERT_TRUE(turned->scaled);
  EXPECT_NEAR(turned->displacementScale, 720, 1e-6 * 720);
  EXPECT_EQ(turned->loadScale, 10000.0);
  EXPECT_EQ(turned->xStepsBelowZero, 221);
  EXPECT_EQ(turned->yStepsBelowZero, 4);
  EXPECT_EQ(turned->xSteps, 1);
  EXPECT_EQ(turned->ySteps, 1);
  EXPECT_EQ(turned->xExtentBelowZero, 221 * 36);
  EXPECT_EQ(turned->yExtentBelowZero, 4000);
  EXPECT_EQ(turned->extents[0], -16 * T3 - 221 * 36);
  EXPECT_EQ(turned->extents[1], -6 * T3 - 4000);
  EXPECT_EQ(Beyond(second, turned->extents), std::vector<std::string>{});

  const std::vector<std::vector<TPoint>> a = Curves(first), b = Curves(second);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(b[0].size(), 16u);
  // Each point at the place of the upright one turned (the writer may give a
  // polyline end first).
  std::vector<TPoint> up = a[0], down = b[0];
  if (up.front().x != 0 || up.front().y != 0) std::reverse(up.begin(), up.end());
  if (down.front().x != 0 || down.front().y != 0) std::reverse(down.begin(), down.end());
  for (size_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(down[i].x, -up[i].x);
    EXPECT_EQ(down[i].y, -up[i].y);
  }
  // The last point: -10 cm, -0.36 g.
  EXPECT_EQ(down.back().x, -7200);
  EXPECT_NEAR(down.back().y, -3600, 1);
  // The five marks at the turned places of the upright ones.
  std::vector<TPoint> centresUp, centresDown;
  for (const Entity& e : first)
    if (e.type == "CIRCLE") centresUp.push_back({-e.vertices[0].x, -e.vertices[0].y});
  for (const Entity& e : second)
    if (e.type == "CIRCLE") centresDown.push_back(e.vertices[0]);
  ASSERT_EQ(centresUp.size(), 5u);
  ASSERT_EQ(centresDown.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(centresDown[k].x, centresUp[k].x) << k;
    EXPECT_EQ(centresDown[k].y, centresUp[k].y) << k;
  }
  for (const char* name : {" SLE", " SLO", " SLD", " SLV", " SLC"}) EXPECT_EQ(Count(second, "MTEXT", name), 1) << name;
  // The numbers below 0: -0.40 g at the foot of the frame, -10.0 cm at its
  // left end.
  EXPECT_EQ(Count(second, "MTEXT", "-0.40"), 1);
  EXPECT_EQ(Count(second, "MTEXT", "   -10.0"), 1);
}

// A curve of a few hundredths of a millimetre (the reference curve to
// 0.009 cm): the ticks take the round step of a fifth of its span
// (0.0018: 0.002 cm), so that the frame reaches past its last point by the
// rules' tenth and one tick, trunc(1.1 x 0.009 / 0.002 + 1) = 5 ticks;
// with the rules' 0.05 cm it was one tick, more than five times as long as
// the curve.
TEST_F(PushoverChartBelowZero, ACurveOfAFewHundredthsOfAMillimetreFillsItsFrame) {
  cNolinRiks run = NotEvaluated();
  for (int j = 0; j < run.image.pointCount; ++j) run.image.points[j][PointDisplacement] *= 0.0009f;
  PutChartRuns(TwoDirections(), {run});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  ASSERT_TRUE(chart->scaled);
  EXPECT_NEAR(chart->displacementStep, 0.002, 1e-15);
  EXPECT_EQ(chart->xSteps, 5);
  // 800,000 units a cm: the curve to 7200, the ticks to 8000.
  EXPECT_NEAR(chart->displacementScale, 800000, 1);
  const std::vector<std::vector<TPoint>> curves = Curves(Drawn(*chart, "small.dxf"));
  ASSERT_EQ(curves.size(), 1u);
  int32_t right = 0;
  for (const TPoint& p : curves[0]) right = std::max(right, p.x);
  EXPECT_NEAR(right, 7200, 1);
  EXPECT_NEAR(chart->xSteps * chart->displacementStep * chart->displacementScale, 8000, 0.01);  // U a float
}

// A step of 0 is a limit state the run did not reach (the run keeps 0 until
// it reaches it): no mark, where one stood at the origin.
TEST_F(PushoverChartBelowZero, AStepOfZeroDrawsNoMark) {
  struct Case {
    int16_t PushoverRecordImage::*step;
    const char* name;
  };
  for (const Case& c : {Case{&PushoverRecordImage::sloStep, " SLO"}, Case{&PushoverRecordImage::sldStep, " SLD"},
                        Case{&PushoverRecordImage::slvStep, " SLV"}}) {
    SCOPED_TRACE(c.name);
    cNolinRiks run = ReferenceChartRun();
    run.image.*c.step = 0;
    PutChartRuns(TwoDirections(), {run});
    const std::unique_ptr<cDisPushover> chart = SheetChart();
    const std::vector<Entity> entities = Drawn(*chart, "step.dxf");
    EXPECT_EQ(Count(entities, "MTEXT", c.name), 0);
    EXPECT_EQ(Count(entities, "CIRCLE"), 4);
    for (const Entity& e : entities)
      if (e.type == "CIRCLE") {
        EXPECT_FALSE(e.vertices[0].x == 0 && e.vertices[0].y == 0);
      }
  }
}

// A run that kept no point (stopped at its first), beside one that kept its
// curve and alone: "Nessun punto registrato" in its frame, within the
// chart's extents; no curve, no mark. It drew the bare axes.
TEST_F(PushoverChartBelowZero, ARunThatKeptNoPointSaysSoInItsFrame) {
  cNolinRiks empty = ReferenceChartRun();
  std::memset(&empty.image.evaluation, 0, sizeof empty.image.evaluation);
  empty.image.endState = EndRunFailed;
  empty.image.pointCount = 0;
  empty.image.sloStep = empty.image.sldStep = empty.image.slvStep = -1;
  for (const bool alone : {false, true}) {
    SCOPED_TRACE(alone ? "alone" : "beside a curve");
    if (alone)
      PutChartRuns(TwoDirections(), {empty});
    else
      PutChartRuns(TwoDirections(), {ReferenceChartRun(), empty});
    Flux.curve = 2;
    const std::unique_ptr<cDisPushover> chart = SheetChart();
    EXPECT_EQ(chart->scaled, !alone);
    const std::vector<Entity> entities = Drawn(*chart, "empty.dxf");
    EXPECT_EQ(Count(entities, "MTEXT", "Nessun punto registrato"), 1);
    // Within the run's frame: its axes (from the origin, along y = 0 and
    // x = 0) reach past the word, 23 characters of T3 / 2 from T3 right of
    // the origin and T3 high from T3 above it.
    int32_t xEnd = 0, yEnd = 0;
    for (const Entity& e : entities) {
      if (e.type != "LWPOLYLINE" || e.vertices.size() != 2) continue;
      const TPoint &a = e.vertices[0], &b = e.vertices[1];
      if (a.y == 0 && b.y == 0 && std::min(a.x, b.x) == 0) xEnd = std::max({xEnd, a.x, b.x});
      if (a.x == 0 && b.x == 0 && std::min(a.y, b.y) == 0) yEnd = std::max({yEnd, a.y, b.y});
    }
    EXPECT_GT(xEnd, T3 + 23 * T3 / 2);
    EXPECT_GT(yEnd, 2 * T3);
    EXPECT_EQ(Beyond(entities, chart->extents), std::vector<std::string>{});
    EXPECT_TRUE(Curves(entities).empty());
    EXPECT_EQ(Count(entities, "CIRCLE"), 0);
    // The run with its curve says nothing of the kind.
    Flux.curve = 1;
    if (!alone) {
      EXPECT_EQ(Count(Drawn(*chart, "full.dxf"), "MTEXT", "Nessun punto registrato"), 0);
    }
  }
}

// A text height of -32,738 or 32,767 in the options of the chart, put there
// in code past the readers (which hold it to the window's range): the chart
// draws it at the end of the window's range (at 1:100 ten units a tenth of a
// millimetre) rather than itself inside out, 617,075 units wide beside its
// extents. Nothing of it lies beyond them: the legend's heading, T2 + 4 T3
// under the axis, stood below the -6 T3 of the extents with the largest
// legend height the window takes (90, three times the other heights).
TEST_F(PushoverChartBelowZero, ATextHeightBeyondTheWindowsRangeDrawsNothingBeyondTheExtents) {
  PutChartRuns(TwoDirections(), {ReferenceChartRun()});
  for (const int16_t height : {int16_t{-32738}, int16_t{32767}}) {
    for (int word = 0; word < 4; ++word) {
      SCOPED_TRACE(word);
      SCOPED_TRACE(height);
      DrawingOptionsTable = kDefaultDrawingOptionsTable;
      DrawingOptionsTable.row[DrawingPushover][word] = height;
      const std::unique_ptr<cDisPushover> chart = SheetChart();
      EXPECT_LT(chart->extents[0], chart->extents[2]);
      EXPECT_LT(chart->extents[1], chart->extents[3]);
      const FieldRange& range = kDrawingSizeFields[word].range;
      EXPECT_EQ(chart->textHeights[word], 10 * (height < 0 ? range.min : range.max));
      const std::vector<Entity> entities = Drawn(*chart, "heights.dxf");
      EXPECT_EQ(Beyond(entities, chart->extents), std::vector<std::string>{});
      EXPECT_EQ(Curves(entities).size(), 1u);
    }
  }
}

}  // namespace pushover_chart_below_zero
