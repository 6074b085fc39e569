// The pushover curve chart on runs filled in code
// (tests/support/pushover_chart_runs.h): its scales worked out by hand from
// the rules of the chart (x scale = 2 L 10000 / U, ticks trunc(1.1 U / 0.05
// + 1) and trunc(1.1 L 10000 / 1000 + 1), PGA scale = y extent / P), the
// scale common to every run, the runs of a negative eccentricity counted,
// the curve alone of a run without evaluation or PGA (a run stopped before
// its end among them), the axes alone when U or L is not positive or beyond
// what a record keeps, the title, the sheet item
// of one run and the DXF file (layer "0", the DXF colours, read clean by
// ezdxf).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/charts/pushover_chart.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "model/records/settings.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/text.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/drawing/dxf_text_boxes.h"
#include "tests/support/pushover_chart_runs.h"

namespace {

// A sheet at 1:100 on a 300 dpi page: the text heights of the options
// (50, 40, 30, 30) times scale / 10, so T0 = 500, T1 = 400, T2 = T3 = 300.
constexpr int32_t kScale = 100;
constexpr double kResolution = 11.811;
constexpr int32_t T1 = 400, T2 = 300, T3 = 300;

PushoverRecordPlan Plan(int directions, int distribution, int eccentricity, bool on) {
  PushoverRecordPlan p;
  p.directions = directions;
  p.distribution = distribution;
  p.eccentricity = eccentricity;
  p.eccentricityOn = on;
  return p;
}

struct ChartDxfEntity {
  std::string type, layer, text;
  int colour = -1;
  std::vector<TPoint> vertices;
};

// The entities of a DXF file with their layer, colour, vertices and text.
std::vector<ChartDxfEntity> Entities(const std::string& path) {
  std::vector<ChartDxfEntity> entities;
  bool inside = false;
  const std::vector<DxfPair> pairs = ReadDxfPairs(path);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string code = pairs[i].code.substr(pairs[i].code.find_first_not_of(' '));
    const std::string& v = pairs[i].value;
    if (code == "2" && v == "ENTITIES") inside = true;
    if (!inside) continue;
    if (code == "0") {
      if (v == "ENDSEC") break;
      entities.push_back({v, "", "", -1, {}});
      continue;
    }
    if (entities.empty()) continue;
    ChartDxfEntity& e = entities.back();
    if (code == "8") e.layer = v;
    if (code == "62") e.colour = std::atoi(v.c_str());
    if (code == "1") e.text = v;
    if (code == "10") e.vertices.push_back({std::atoi(v.c_str()), 0});
    if (code == "20" && !e.vertices.empty()) e.vertices.back().y = std::atoi(v.c_str());
  }
  return entities;
}

// A two-point line of the chart (the writer gives it end first).
bool IsLine(const ChartDxfEntity& e, TPoint a, TPoint b) {
  if (e.type != "LWPOLYLINE" || e.vertices.size() != 2) return false;
  const TPoint& p = e.vertices[0];
  const TPoint& q = e.vertices[1];
  return (p.x == a.x && p.y == a.y && q.x == b.x && q.y == b.y) ||
         (p.x == b.x && p.y == b.y && q.x == a.x && q.y == a.y);
}

class PushoverChart : public ::testing::Test {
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
  // The chart of the current run written to a DXF file at the origin.
  static std::string WriteDxf(cDisPushover& chart, const std::string& name) {
    const std::string path = TempPath(name);
    cDxfWriter writer("", "", chart.extents[0], chart.extents[1], 0, chart.extents[2], chart.extents[3], 0);
    EXPECT_TRUE(writer.OpenDxfFile(path, DrawingPushover));
    RecordingCanvas measure;
    chart.PlaceOn(&measure, &writer, 0, 0);
    EXPECT_TRUE(writer.CloseDxfFile());
    return path;
  }
  // The x axis's end: the line from the origin along y = 0.
  static int32_t XAxisEnd(const std::vector<ChartDxfEntity>& entities) {
    int32_t end = -1;
    for (const ChartDxfEntity& e : entities)
      if (e.type == "LWPOLYLINE" && e.vertices.size() == 2 && e.vertices[0].y == 0 && e.vertices[1].y == 0 &&
          (e.vertices[0].x == 0 || e.vertices[1].x == 0))
        end = std::max({end, e.vertices[0].x, e.vertices[1].x});
    return end;
  }
  static int32_t YAxisEnd(const std::vector<ChartDxfEntity>& entities) {
    int32_t end = -1;
    for (const ChartDxfEntity& e : entities)
      if (e.type == "LWPOLYLINE" && e.vertices.size() == 2 && e.vertices[0].x == 0 && e.vertices[1].x == 0 &&
          (e.vertices[0].y == 0 || e.vertices[1].y == 0))
        end = std::max({end, e.vertices[0].y, e.vertices[1].y});
    return end;
  }
};

// ---- scales ----

TEST_F(PushoverChart, TheReferenceRunGivesTheHandScales) {
  PutChartRuns(Plan(4, 0, 0, false), {ReferenceChartRun()});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  // U = 10 cm (the last point), L = 0.36 g (SLC), P = max(0.32, 0.557) g.
  EXPECT_TRUE(chart->scaled);
  EXPECT_NEAR(chart->displacementScale, 2 * 0.36 * 10000 / 10, 1e-9);  // 720 per cm
  EXPECT_EQ(chart->loadScale, 10000.0);
  EXPECT_EQ(chart->xSteps, 221);  // trunc(1.1 x 10 / 0.05 + 1)
  EXPECT_EQ(chart->ySteps, 4);    // trunc(1.1 x 0.36 x 10000 / 1000 + 1) = trunc(4.96)
  EXPECT_EQ(chart->yExtent, 4000);
  EXPECT_NEAR(chart->pgaScale, 4000 / 0.557, 1e-6);
  EXPECT_NEAR(chart->pgaScale, 7180, 0.005 * 7180);
  // 221 steps of 0.05 cm at 720 per cm, then max(T1, 2 T2) + T3.
  EXPECT_EQ(chart->xExtent, 221 * 36 + 600 + 300);
  // The extents of the screen chart, whose title is off by default: -16 T3,
  // -6 T3, T1 + x extent + T3 and y extent + max(T0 + T1 + T2 + T3, 5 T3)
  // (its text heights are those of the sheet at 1:100).
  Flux.drawingKind = DrawingPushover;
  cDisPushover screen(400, 600);
  EXPECT_EQ(screen.titleShown, 0);
  EXPECT_EQ(screen.xExtent, 8856);
  EXPECT_EQ(screen.extents[0], -16 * T3);
  EXPECT_EQ(screen.extents[1], -6 * T3);
  EXPECT_EQ(screen.extents[2], T1 + 8856 + T3);
  // The top reaches the value text of the tallest PGA bar (the SLC capacity
  // 0.557 g at the y extent, 4000): " 0.56/0.32 [g]" turned upwards, 14
  // characters of T3 / 2 on the measuring canvas, above the 4000 + 500 +
  // 400 + 300 + 300 of the axes.
  EXPECT_EQ(screen.extents[3], std::max(4000 + 500 + 400 + 300 + 300, 4000 + 14 * 150));
}

TEST_F(PushoverChart, TwoRunsShareOneXScaleAndSteppingChangesOnlyTheAxes) {
  // Run 1 ends at 10 cm, run 2 at 6 cm, both at 0.36 g.
  PutChartRuns(Plan(2, 0, 0, false), {ReferenceChartRun(), ScaledChartRun(0.6)});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  const std::vector<ChartDxfEntity> first = Entities(WriteDxf(*chart, "first.dxf"));
  const double scale = chart->displacementScale;
  Flux.curve = 2;
  const std::vector<ChartDxfEntity> second = Entities(WriteDxf(*chart, "second.dxf"));
  EXPECT_EQ(chart->displacementScale, scale);
  EXPECT_NEAR(scale, 720, 1e-9);
  // x axis: trunc(mx x 0.05 x 720 + max(T1, 2 T2) + T3) with mx = 221 for
  // 10 cm and trunc(1.1 x 6 / 0.05 + 1) = 133 for 6 cm.
  EXPECT_EQ(XAxisEnd(first), 221 * 36 + 600 + 300);
  EXPECT_EQ(XAxisEnd(second), 133 * 36 + 600 + 300);
  // y axis: my = 4 for both, my x 1000 + T1 + T2 + T3.
  EXPECT_EQ(YAxisEnd(first), 4000 + 400 + 300 + 300);
  EXPECT_EQ(YAxisEnd(second), 5000);
  // The last point of run 2: 6 cm at the scale of run 1, 0.36 g.
  bool lastPoint = false;
  for (const ChartDxfEntity& e : second)
    if (e.type == "LWPOLYLINE" && e.vertices.size() == 16)
      lastPoint = e.vertices.back().x == 4320 && e.vertices.back().y == 3600;
  EXPECT_TRUE(lastPoint);
}

struct EccentricityCase {
  const char* name;
  int eccentricity;
};

class PushoverChartEccentricity : public PushoverChart, public ::testing::WithParamInterface<EccentricityCase> {};

// Any eccentricity other than 0 runs three times over (0, +e, -e): the
// longest run, the fifth of six, is on the last page and sets the scale.
TEST_P(PushoverChartEccentricity, CountsEveryRunOfANonZeroEccentricity) {
  const int e = GetParam().eccentricity;
  PutChartRuns(Plan(2, 0, e, true),
               {ReferenceChartRun(), ReferenceChartRun(), ReferenceChartRun(), ReferenceChartRun(),
                ScaledChartRun(1.5), ReferenceChartRun()});
  EXPECT_EQ(PushoverChartRunCount(), 6);
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  // U = 15 cm: 2 x 0.36 x 10000 / 15 = 480 per cm.
  EXPECT_NEAR(chart->displacementScale, 480, 1e-9);
  Flux.curvePage = 3;
  Flux.curve = 1;
  EXPECT_EQ(CurrentPushoverChartRun(), &PushoverResults()[4]);
}

INSTANTIATE_TEST_SUITE_P(Signs, PushoverChartEccentricity,
                         ::testing::Values(EccentricityCase{"Positive", 5}, EccentricityCase{"Negative", -5}),
                         [](const ::testing::TestParamInfo<EccentricityCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- the axes alone ----

struct AxesOnlyCase {
  const char* name;
  void (*spoil)(cNolinRiks& run);
};

class PushoverChartAxesOnly : public PushoverChart, public ::testing::WithParamInterface<AxesOnlyCase> {};

TEST_P(PushoverChartAxesOnly, WithoutPositiveScalesOnlyTheAxesAreDrawn) {
  cNolinRiks run = ReferenceChartRun();
  if (GetParam().spoil)
    GetParam().spoil(run);
  PutChartRuns(Plan(2, 0, 0, false), {run});
  if (!GetParam().spoil) ClearChartRuns();
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  EXPECT_FALSE(chart->scaled);
  EXPECT_TRUE(std::isfinite(chart->displacementScale));
  EXPECT_GT(chart->displacementScale, 0);
  EXPECT_EQ(chart->xSteps, 1);
  EXPECT_EQ(chart->ySteps, 1);
  EXPECT_EQ(chart->yExtent, 1000);
  EXPECT_EQ(chart->pgaScale, 0.0);
  EXPECT_GT(chart->extents[2], chart->extents[0]);
  EXPECT_GT(chart->extents[3], chart->extents[1]);
  const std::vector<ChartDxfEntity> entities = Entities(WriteDxf(*chart, "axes.dxf"));
  // One step on each axis: 1000 + T1 + T2 + T3 up, 0.05 cm x 40000 + max(T1,
  // 2 T2) + T3 across (the x step twice the y step); a run that kept no
  // point has steps enough across for its word, "Nessun punto registrato".
  EXPECT_EQ(YAxisEnd(entities), 1000 + 400 + 300 + 300);
  const bool noPoints = std::string(GetParam().name) == "NoPoints";
  if (noPoints) {
    EXPECT_GT(XAxisEnd(entities), 2000 + 600 + 300);
    EXPECT_EQ((XAxisEnd(entities) - 600 - 300) % 2000, 0);
  } else {
    EXPECT_EQ(XAxisEnd(entities), 2000 + 600 + 300);
  }
  int words = 0;
  for (const ChartDxfEntity& e : entities) words += e.text == "Nessun punto registrato";
  EXPECT_EQ(words, noPoints ? 1 : 0);
  for (const ChartDxfEntity& e : entities) {
    SCOPED_TRACE(e.type + " " + e.text);
    EXPECT_LE(e.vertices.size(), 5u);  // no curve
    EXPECT_EQ(e.text.find('/'), std::string::npos);  // no PGA bar
    EXPECT_EQ(e.text.find("nan"), std::string::npos);
    EXPECT_EQ(e.text.find("inf"), std::string::npos);
    EXPECT_EQ(e.text.find("SL"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PushoverChartAxesOnly,
    ::testing::Values(
        AxesOnlyCase{"NoRuns", nullptr},
        AxesOnlyCase{"NoDisplacement",
                     [](cNolinRiks& r) {
                       for (int j = 0; j < r.image.pointCount; ++j) r.image.points[j][PointDisplacement] = 0;
                     }},
        AxesOnlyCase{"ANegativeDisplacement",
                     [](cNolinRiks& r) { r.image.points[r.image.pointCount - 1][PointDisplacement] = -3; }},
        AxesOnlyCase{"NoPoints", [](cNolinRiks& r) { r.image.pointCount = 0; }},
        AxesOnlyCase{"LoadNotANumber",
                     [](cNolinRiks& r) { r.image.evaluation.limitStates[3].limitLoadFactor = std::nan(""); }},
        AxesOnlyCase{"DisplacementBeyondAnyBuilding",
                     [](cNolinRiks& r) { r.image.points[r.image.pointCount - 1][PointDisplacement] = 1e30f; }},
        // Twice the 10^6 cm a record keeps: a damaged record.
        AxesOnlyCase{"DisplacementBeyondWhatARecordKeeps",
                     [](cNolinRiks& r) { r.image.points[r.image.pointCount - 1][PointDisplacement] = 2e6f; }}),
    [](const ::testing::TestParamInfo<AxesOnlyCase>& info) { return std::string(info.param.name); });


// ---- title ----

struct TitleCase {
  const char* name;
  int direction, distribution, eccentricity;
  const char* title;
};

class PushoverChartTitle : public PushoverChart, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(PushoverChartTitle, NamesTheCurrentRun) {
  cNolinRiks run = ReferenceChartRun();
  run.image.direction = static_cast<int16_t>(GetParam().direction);
  run.image.distribution = static_cast<int16_t>(GetParam().distribution);
  run.image.eccentricity = static_cast<int16_t>(GetParam().eccentricity);
  PutChartRuns(Plan(2, 0, 0, false), {run});
  EXPECT_EQ(FormatPushoverCurveTitle(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PushoverChartTitle,
    ::testing::Values(TitleCase{"LinearAt90", 90, 2, 0, "Curva analisi pushover in dir.90\xB0  d. lineare  ecc.0 cm"},
                      TitleCase{"ConstantAt0", 0, 0, 0, "Curva analisi pushover in dir.0\xB0  d. costante  ecc.0 cm"},
                      TitleCase{"NegativeEccentricity", 270, 2, -5,
                                "Curva analisi pushover in dir.270\xB0  d. lineare  ecc.-5 cm"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(PushoverChart, ASheetCarriesTheTitleWhateverTheOptionSays) {
  PutChartRuns(Plan(2, 0, 0, false), {ReferenceChartRun()});
  ASSERT_EQ(reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPushover])[48], 0);
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  EXPECT_EQ(chart->titleShown, 1);
  int titles = 0;
  for (const ChartDxfEntity& e : Entities(WriteDxf(*chart, "title.dxf")))
    titles += e.type == "MTEXT" && e.text == FormatPushoverCurveTitle();
  EXPECT_EQ(titles, 1);
}

// ---- sheet items ----

TEST_F(PushoverChart, ASheetItemDrawsItsRunAndLeavesTheCurrentOne) {
  cNolinRiks second = ReferenceChartRun();
  second.image.direction = 180;
  PutChartRuns(Plan(2, 0, 0, false), {ReferenceChartRun(), second});
  SheetItem item;
  InitSheetItem(item, DrawingPushover, 1, 0, 0, 0, 0, 2, 0, 0, kScale, 2);
  ASSERT_TRUE(CreateSheetItemDrawing(item, 0, kResolution));
  ASSERT_NE(item.drawing, nullptr);
  EXPECT_GT(item.width, 0);
  EXPECT_GT(item.height, 0);
  RecordingCanvas canvas;
  item.x = 100;
  item.y = 3000;
  PlaceSheetItem(item, &canvas, nullptr);
  bool title180 = false;
  for (const std::string& call : canvas.calls)
    title180 |= call.find("dir.180\xB0") != std::string::npos;
  EXPECT_TRUE(title180);
  EXPECT_EQ(Flux.curve, 1);
  EXPECT_EQ(Flux.curvePage, 1);
  DestroySheetItemDrawing(item);
  // Without runs the item is made all the same, with its axes.
  ClearChartRuns();
  InitSheetItem(item, DrawingPushover, 1, 0, 0, 0, 0, 0, 0, 0, kScale, 2);
  ASSERT_TRUE(CreateSheetItemDrawing(item, 0, kResolution));
  EXPECT_GT(item.width, 0);
  DestroySheetItemDrawing(item);
}

// ---- texts ----

struct NumbersCase {
  const char* name;
  int16_t unit;  // 0 g, 1 base shear in t
  double xStep, yStep;
  std::vector<std::string> shown, absent;
};

class PushoverChartNumbers : public PushoverChart, public ::testing::WithParamInterface<NumbersCase> {};

// The numbers go by round steps at least 2 T3 (600) apart: 600 / 720 per cm
// = 0.83 cm gives 1 cm, up to the 11.05 cm of the x axis (221 steps of
// 0.05 cm); 0.1 g is 1000 apart. In base shear the run's 23,456 kg make
// 0.1 g 2.3456 t: a step of 5 t, at 5 / 23.456 g = 2132 units, the next
// (10 t at 4263) beyond the 4000 of the y axis.
TEST_P(PushoverChartNumbers, GoByRoundStepsOfTheUnitShown) {
  PushoverControlSettings.resultUnit = GetParam().unit;
  PutChartRuns(Plan(2, 0, 0, false), {ReferenceChartRun()});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  const std::vector<ChartDxfEntity> entities = Entities(WriteDxf(*chart, "numbers.dxf"));
  EXPECT_DOUBLE_EQ(chart->xNumberStep, GetParam().xStep);
  EXPECT_DOUBLE_EQ(chart->yNumberStep, GetParam().yStep);
  std::vector<std::string> texts;
  for (const ChartDxfEntity& e : entities)
    if (e.type == "MTEXT") texts.push_back(e.text);
  for (int cm = 0; cm <= 11; ++cm)
    EXPECT_EQ(std::count(texts.begin(), texts.end(), FormatC("%8.1f", static_cast<double>(cm))), 1) << cm;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "    12.0"), 0);
  for (const std::string& t : GetParam().shown) EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 1) << t;
  for (const std::string& t : GetParam().absent) EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 0) << t;
  // In base shear the 5 t tick is where 5 t of the run's weight fall.
  if (GetParam().unit == 1) {
    bool tick = false;
    for (const ChartDxfEntity& e : entities) tick |= IsLine(e, {-T3, 2132}, {0, 2132});
    EXPECT_TRUE(tick);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Units, PushoverChartNumbers,
    ::testing::Values(NumbersCase{"Acceleration", 0, 1.0, 0.1, {"0.00", "0.10", "0.20", "0.30", "0.40"}, {"0.50"}},
                      NumbersCase{"BaseShear", 1, 1.0, 5.0, {"0.00", "5.00"}, {"10.00", "0.10", "2.35"}}),
    [](const ::testing::TestParamInfo<NumbersCase>& info) { return std::string(info.param.name); });

// A run that reaches SLO and SLD at one step: where the rules put them
// (" SLO" ending at the point, " SLD" centred on it) the two names read
// "SLOLD". Every text of the chart stands clear of the others and inside
// the chart's extents.
TEST_F(PushoverChart, NoTextCoversAnotherAndAllLieWithinTheExtents) {
  cNolinRiks run = ReferenceChartRun();
  run.image.sldStep = run.image.sloStep;
  PutChartRuns(Plan(2, 0, 0, false), {run});
  for (const bool title : {false, true}) {
    SCOPED_TRACE(title ? "title" : "no title");
    reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPushover])[48] = title ? 1 : 0;
    const std::unique_ptr<cDisPushover> chart = SheetChart();
    const std::vector<DxfTextBox> boxes = ReadDxfTextBoxes(WriteDxf(*chart, "boxes.dxf"));
    ASSERT_GT(boxes.size(), 30u);
    EXPECT_EQ(CrossingTexts(boxes), std::vector<std::string>{});
    for (const DxfTextBox& b : boxes) {
      double left, bottom, right, top;
      TextBoxBounds(b, left, bottom, right, top);
      EXPECT_GE(left, chart->extents[0]) << b.text;
      EXPECT_GE(bottom, chart->extents[1]) << b.text;
      EXPECT_LE(right, chart->extents[2]) << b.text;
      EXPECT_LE(top, chart->extents[3]) << b.text;
    }
  }
}

// ---- values far from the chart ----

// Every vertex, centre and text anchor of a DXF file lies within the box.
std::vector<std::string> EntitiesBeyond(const std::vector<ChartDxfEntity>& entities, int32_t x0, int32_t y0,
                                        int32_t x1, int32_t y1) {
  std::vector<std::string> beyond;
  for (const ChartDxfEntity& e : entities) {
    // A hatch's first point is its elevation, (0, 0).
    for (size_t k = e.type == "HATCH" ? 1 : 0; k < e.vertices.size(); ++k) {
      const TPoint& p = e.vertices[k];
      if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1)
        beyond.push_back(e.type + " " + e.text + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    }
  }
  return beyond;
}

// The pieces of the blue curve: the polylines in colour 5 of more than two
// vertices (the SLV bilinear system, also 5, has two a line).
std::vector<std::vector<TPoint>> CurvePieces(const std::vector<ChartDxfEntity>& entities) {
  std::vector<std::vector<TPoint>> pieces;
  for (const ChartDxfEntity& e : entities)
    if (e.type == "LWPOLYLINE" && e.colour == 5 && e.vertices.size() > 2) pieces.push_back(e.vertices);
  return pieces;
}

// ---- the curve of every run that kept points ----

struct CurveCase {
  const char* name;
  void (*change)(cNolinRiks& run);
  // Hand values: U (cm), the largest displacement of the points a run kept
  // (or its last point when evaluated), the points drawn, and what is drawn
  // beside the curve.
  double U;
  size_t points;
  bool bilinear, bars, slc;
};

class PushoverChartCurve : public PushoverChart, public ::testing::WithParamInterface<CurveCase> {};

void Unevaluate(cNolinRiks& r) { std::memset(&r.image.evaluation, 0, sizeof r.image.evaluation); }

// A run stopped before its end keeps its first 10 points (to 4.5 cm and
// 0.36 g) and no evaluation.
void StopAtPointTen(cNolinRiks& r) {
  Unevaluate(r);
  r.image.endState = EndRunFailed;
  r.image.pointCount = 10;
  r.image.slvStep = -1;
}

// Whatever the run, its curve takes L = 0.36 g (the SLC limit point of an
// evaluated run, the largest load factor of the points of the others) and
// the plot is twice as wide as high: 10000 units a g, 2 x 0.36 x 10000 /
// U a cm, so that the curve's largest displacement lands at x = 7200 and
// its 0.36 g at y = 3600. Before, a run without a PGA to scale the bars
// (not evaluated, or its ag 0) drew the axes alone, 0.05 cm by 0.1 g, and
// so did a run beyond 909 cm (20,000 steps of 0.05 cm).
TEST_P(PushoverChartCurve, DrawsEveryKeptPointScaledToThem) {
  const CurveCase& c = GetParam();
  cNolinRiks run = ReferenceChartRun();
  c.change(run);
  PutChartRuns(Plan(2, 0, 0, false), {run});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  EXPECT_TRUE(chart->scaled);
  // L of a run not evaluated is the float of its point: 0.36 to 10^-7.
  EXPECT_NEAR(chart->displacementScale, 2 * 0.36 * 10000 / c.U, 1e-6 * chart->displacementScale);
  EXPECT_EQ(chart->loadScale, 10000.0);
  EXPECT_EQ(chart->xSteps, static_cast<int32_t>(std::trunc(1.1 * c.U / 0.05 + 1)));
  EXPECT_EQ(chart->yExtent, 4000);
  // The view's chart takes the same scales.
  Flux.drawingKind = DrawingPushover;
  const cDisPushover screen(400, 600);
  EXPECT_TRUE(screen.scaled);
  EXPECT_EQ(screen.displacementScale, chart->displacementScale);
  EXPECT_EQ(screen.xExtent, chart->xExtent);
  const std::vector<ChartDxfEntity> entities = Entities(WriteDxf(*chart, "curve.dxf"));
  EXPECT_EQ(EntitiesBeyond(entities, chart->extents[0], chart->extents[1], chart->extents[2], chart->extents[3]),
            std::vector<std::string>{});
  const std::vector<std::vector<TPoint>> pieces = CurvePieces(entities);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), c.points);
  int32_t right = INT32_MIN, top = INT32_MIN, left = INT32_MAX, bottom = INT32_MAX;
  for (const TPoint& p : pieces[0]) {
    right = std::max(right, p.x);
    top = std::max(top, p.y);
    left = std::min(left, p.x);
    bottom = std::min(bottom, p.y);
  }
  EXPECT_EQ(left, 0);
  EXPECT_EQ(bottom, 0);
  EXPECT_NEAR(right, 7200, 1);
  EXPECT_NEAR(top, 3600, 1);  // 0.36 as a float, truncated
  // The bilinear systems: a dashed line from the origin to each yield point.
  int systems = 0, hatches = 0, pgaTexts = 0, slc = 0, legend = 0;
  for (const ChartDxfEntity& e : entities) {
    systems += e.type == "LWPOLYLINE" && e.vertices.size() == 2 &&
               ((e.vertices[0].x == 0 && e.vertices[0].y == 0) || (e.vertices[1].x == 0 && e.vertices[1].y == 0)) &&
               e.vertices[0].x != e.vertices[1].x && e.vertices[0].y != e.vertices[1].y;
    hatches += e.type == "HATCH";
    pgaTexts += e.text.find("[g]") != std::string::npos && e.text.find('/') != std::string::npos;
    slc += e.text == " SLC";
    legend += e.text == " Legenda pga";
  }
  EXPECT_EQ(systems, c.bilinear ? 4 : 0);
  // The two arrow heads, then four capacity and four demand bars and the
  // legend's two boxes.
  EXPECT_EQ(hatches, c.bars ? 2 + 8 + 2 : 2);
  EXPECT_EQ(pgaTexts, c.bars ? 4 : 0);
  EXPECT_EQ(legend, c.bars ? 1 : 0);
  EXPECT_EQ(slc, c.slc ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PushoverChartCurve,
    ::testing::Values(
        CurveCase{"Evaluated", [](cNolinRiks&) {}, 10.0, 16, true, true, true},
        CurveCase{"NotEvaluated", Unevaluate, 10.0, 16, false, false, true},
        // Stopped at point 10: its last kept point is no collapse, no SLC.
        CurveCase{"StoppedBeforeItsEnd", StopAtPointTen, 4.5, 10, false, false, false},
        // Its last kept point back at 3.5 cm, the largest at 4 cm: scaled to
        // 4 cm, not clipped at 3.5.
        CurveCase{"StoppedOnItsWayBack",
                  [](cNolinRiks& r) {
                    StopAtPointTen(r);
                    r.image.points[9][PointDisplacement] = 3.5f;
                  },
                  4.0, 10, false, false, false},
        CurveCase{"EvaluatedWithoutPga",
                  [](cNolinRiks& r) {
                    for (LimitStateEvaluation& ls : r.image.evaluation.limitStates) ls.ag = ls.capacityAg = 0;
                  },
                  10.0, 16, true, false, true},
        // A storey of tens of metres: 1000 cm, 22,001 steps of 0.05 cm.
        CurveCase{"ThousandCentimetres",
                  [](cNolinRiks& r) {
                    for (int j = 0; j < r.image.pointCount; ++j) r.image.points[j][PointDisplacement] *= 100.0f;
                  },
                  1000.0, 16, true, true, true},
        // Stopped at 963 cm, as a storey of 80 m does.
        CurveCase{"StoppedAt963Centimetres",
                  [](cNolinRiks& r) {
                    StopAtPointTen(r);
                    for (int j = 0; j < r.image.pointCount; ++j) r.image.points[j][PointDisplacement] *= 214.0f;
                  },
                  963.0, 10, false, false, false}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// An SLO demand of 50 g over an SLC one of 0.32 g (a site whose SLO ag is
// above the others, or a damaged file): the bars take their scale from the
// tallest of the eight, not from the SLC two, so that the SLO bar ends at the
// top of the y axis instead of 359,000 units above it.
TEST_F(PushoverChart, ThePgaBarsTakeTheirScaleFromTheTallestBarOfAnyLimitState) {
  cNolinRiks run = ReferenceChartRun();
  run.image.evaluation.limitStates[0].ag = 50.0;
  PutChartRuns(Plan(2, 0, 0, false), {run});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  // y extent 4000 (as the reference run), P = 50 g: 80 units a g.
  EXPECT_EQ(chart->yExtent, 4000);
  EXPECT_NEAR(chart->pgaScale, 80.0, 1e-9);
  // The top: the SLO value text " 0.20/50.00 [g]" (15 characters of T3 / 2)
  // standing on the bar at 4000, above the 4000 + 1500 of the axes.
  EXPECT_EQ(chart->extents[3], 4000 + 15 * 150);
  const std::vector<ChartDxfEntity> entities = Entities(WriteDxf(*chart, "pga.dxf"));
  EXPECT_EQ(EntitiesBeyond(entities, chart->extents[0], chart->extents[1], chart->extents[2], chart->extents[3]),
            std::vector<std::string>{});
  // The bars' tops: SLO demand 50 x 80 = 4000, SLC capacity 0.557 x 80 = 44.
  int32_t tallest = 0;
  bool slcCapacity = false;
  for (const ChartDxfEntity& e : entities) {
    // The bars stand left of the y axis, from -15 T3 to -4 T3 (the arrow
    // heads are hatched too).
    if (e.type != "HATCH" || e.vertices.size() < 2 || e.vertices[1].x > -1000) continue;
    for (size_t k = 1; k < e.vertices.size(); ++k) tallest = std::max(tallest, e.vertices[k].y);
    for (size_t k = 1; k < e.vertices.size(); ++k) slcCapacity |= e.colour == 9 && e.vertices[k].y == 44;
  }
  EXPECT_EQ(tallest, 4000);
  EXPECT_TRUE(slcCapacity);
}

// A curve point at -10^6 g (point 7, between 0.31 g at 2 cm and 0.35 g at
// 4 cm): the curve is clipped to the frame from the origin to the x and y
// extents (8856, 4000), in two pieces that reach the x axis where the
// segments to the point cross it, and nothing of the chart lies beyond its
// extents.
TEST_F(PushoverChart, ACurvePointFarFromTheCurveIsClippedToTheFrame) {
  cNolinRiks run = ReferenceChartRun();
  run.image.points[7][PointLoadFactor] = -1e6f;
  PutChartRuns(Plan(2, 0, 0, false), {run});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  const std::vector<ChartDxfEntity> entities = Entities(WriteDxf(*chart, "clipped.dxf"));
  EXPECT_EQ(EntitiesBeyond(entities, chart->extents[0], chart->extents[1], chart->extents[2], chart->extents[3]),
            std::vector<std::string>{});
  const std::vector<std::vector<TPoint>> pieces = CurvePieces(entities);
  ASSERT_EQ(pieces.size(), 2u);
  // Points 0 to 6 and the crossing of the x axis from (2 cm, 0.31 g) down
  // to -10^10: 3100 / (3100 + 10^10) of the way, x = 1440 + 720 of that.
  // The writer gives a polyline end first.
  std::vector<TPoint> first = pieces[0], second = pieces[1];
  if (first.front().x > second.front().x && first.front().x > second.back().x) std::swap(first, second);
  // Each from its left end.
  if (first.front().x > first.back().x) std::reverse(first.begin(), first.end());
  if (second.front().x > second.back().x) std::reverse(second.begin(), second.end());
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first.front().x, 0);
  EXPECT_EQ(first.front().y, 0);
  EXPECT_EQ(first[6].x, 1440);
  EXPECT_EQ(first[6].y, 3100);
  EXPECT_EQ(first.back().x, 1440);
  EXPECT_EQ(first.back().y, 0);
  // From the crossing back up to (4 cm, 0.35 g), 2880 less 720 x 3500 /
  // (3500 + 10^10), then points 8 to 15 to (10 cm, 0.36 g).
  ASSERT_EQ(second.size(), 9u);
  EXPECT_NEAR(second.front().x, 2880, 1);
  EXPECT_EQ(second.front().y, 0);
  EXPECT_EQ(second[1].x, 2880);
  EXPECT_NEAR(second[1].y, 3500, 1);  // 0.35 as a float, truncated
  EXPECT_EQ(second.back().x, 7200);
  EXPECT_EQ(second.back().y, 3600);
  for (const std::vector<TPoint>* piece : {&first, &second})
    for (const TPoint& p : *piece) {
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, chart->yExtent);
    }
}

// The same two charts read by ezdxf: the bounding box it finds of the lines,
// circles and hatches lies within the chart's extents, and the curve is in
// two pieces where the point at -10^6 g falls out of the frame.
TEST_F(PushoverChart, FarValuesStayWithinTheExtentsAsEzdxfReadsThem) {
  REQUIRE_EZDXF();
  struct Case {
    const char* name;
    void (*damage)(cNolinRiks& run);
    int pieces;
  };
  const Case cases[] = {
      {"SloAg50g", [](cNolinRiks& r) { r.image.evaluation.limitStates[0].ag = 50.0; }, 1},
      {"LoadFactorMinus1e6", [](cNolinRiks& r) { r.image.points[7][PointLoadFactor] = -1e6f; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cNolinRiks run = ReferenceChartRun();
    c.damage(run);
    PutChartRuns(Plan(2, 0, 0, false), {run});
    const std::unique_ptr<cDisPushover> chart = SheetChart();
    const std::string path = WriteDxf(*chart, std::string(c.name) + ".dxf");
    int status = -1;
    const std::string out = RunCommand(
        PythonWithEzdxf() +
            " -c \"import sys, ezdxf; from ezdxf import bbox; m = ezdxf.readfile(sys.argv[1]).modelspace(); "
            "b = bbox.extents(m.query('LWPOLYLINE CIRCLE HATCH')); "
            "print(b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y, "
            "sum(1 for e in m.query('LWPOLYLINE') if e.dxf.color == 5 and len(e) > 2))\" '" +
            path + "' 2>&1",
        &status);
    ASSERT_EQ(status, 0) << out;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int pieces = -1;
    std::istringstream(out) >> x0 >> y0 >> x1 >> y1 >> pieces;
    EXPECT_GE(x0, chart->extents[0]) << out;
    EXPECT_GE(y0, chart->extents[1]) << out;
    EXPECT_LE(x1, chart->extents[2]) << out;
    EXPECT_LE(y1, chart->extents[3]) << out;
    // The tallest thing drawn is the y axis's arrow, at 4000 + T1 + T2 + T3.
    EXPECT_EQ(y1, 5000) << out;
    EXPECT_EQ(pieces, c.pieces) << out;
  }
}

// Up to 3 g the y scale is the rules' 10000 units a g; beyond, the plot
// stays as large as that of 3 g, so that the chart fits a page at some scale
// of the sheets (the chart of 3.5 g at 10000 a g fitted an A4 sheet at no
// scale). At 3 g and at 6 g: 34 steps of 1000 units (trunc(1.1 x 3 x 10 +
// 1)), 6000 units a cm (2 x 30000 / 10 cm), the numbers every 0.1 g and
// every 0.2 g (1000 units at 10000 and at 5000 a g).
TEST_F(PushoverChart, ALoadFactorBeyondThreeGKeepsThePlotOfThreeG) {
  std::vector<int32_t> extents;
  for (const double L : {3.0, 6.0}) {
    SCOPED_TRACE(L);
    cNolinRiks run = ReferenceChartRun();
    run.image.evaluation.limitStates[3].limitLoadFactor = L;
    PutChartRuns(Plan(2, 0, 0, false), {run});
    const std::unique_ptr<cDisPushover> chart = SheetChart();
    EXPECT_EQ(chart->loadScale, L == 3.0 ? 10000.0 : 5000.0);
    EXPECT_EQ(chart->ySteps, 34);
    EXPECT_EQ(chart->yExtent, 34000);
    EXPECT_NEAR(chart->displacementScale, 6000, 1e-9);
    const std::vector<ChartDxfEntity> entities = Entities(WriteDxf(*chart, "strong.dxf"));
    EXPECT_DOUBLE_EQ(chart->yNumberStep, L == 3.0 ? 0.1 : 0.2);
    EXPECT_EQ(EntitiesBeyond(entities, chart->extents[0], chart->extents[1], chart->extents[2], chart->extents[3]),
              std::vector<std::string>{});
    // The curve's end, (10 cm, 0.36 g), at the scale of the chart.
    const std::vector<std::vector<TPoint>> pieces = CurvePieces(entities);
    ASSERT_EQ(pieces.size(), 1u);
    const TPoint end = pieces[0].front().x == 60000 ? pieces[0].front() : pieces[0].back();
    EXPECT_EQ(end.x, 60000);
    EXPECT_NEAR(end.y, L == 3.0 ? 3600 : 1800, 1);
    extents.insert(extents.end(), chart->extents, chart->extents + 4);
  }
  EXPECT_EQ(std::vector<int32_t>(extents.begin(), extents.begin() + 4),
            std::vector<int32_t>(extents.begin() + 4, extents.end()));
}

// A damaged file's load factor of 10^30 at the last point, the SLC mark:
// the curve ends at the top of the frame and the mark of a point beyond it
// is left out; the other marks stay.
TEST_F(PushoverChart, AMarkBeyondTheFrameIsLeftOut) {
  cNolinRiks run = ReferenceChartRun();
  const int last = run.image.pointCount - 1;
  run.image.points[last][PointLoadFactor] = 1e30f;
  PutChartRuns(Plan(2, 0, 0, false), {run});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  const std::vector<ChartDxfEntity> entities = Entities(WriteDxf(*chart, "mark.dxf"));
  EXPECT_EQ(EntitiesBeyond(entities, chart->extents[0], chart->extents[1], chart->extents[2], chart->extents[3]),
            std::vector<std::string>{});
  int circles = 0, slc = 0, sle = 0;
  for (const ChartDxfEntity& e : entities) {
    circles += e.type == "CIRCLE";
    slc += e.text == " SLC";
    sle += e.text == " SLE";
  }
  EXPECT_EQ(circles, 4);
  EXPECT_EQ(slc, 0);
  EXPECT_EQ(sle, 1);
  // From (9 cm, 0.36 g) towards 10^30 at 10 cm: straight up at the frame's
  // top, 4000.
  const std::vector<std::vector<TPoint>> pieces = CurvePieces(entities);
  ASSERT_EQ(pieces.size(), 1u);
  const TPoint end = pieces[0].front().y == 4000 ? pieces[0].front() : pieces[0].back();
  EXPECT_EQ(end.y, 4000);
  EXPECT_EQ(end.x, 6480);
}

// ---- DXF ----

TEST_F(PushoverChart, TheDxfFileHasItsEntitiesOnLayerZeroInTheDxfColours) {
  PutChartRuns(Plan(2, 0, 0, false), {ReferenceChartRun()});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  const std::string path = WriteDxf(*chart, "colours.dxf");
  const std::vector<ChartDxfEntity> entities = Entities(path);
  ASSERT_GT(entities.size(), 50u);
  for (const ChartDxfEntity& e : entities) EXPECT_EQ(e.layer, "0") << e.type;
  // The bilinear systems from the origin to (dy* x 720, Fy* x 10000), in
  // the DXF colours of SLO (0,255,0) and SLD (0,128,0), index 3, SLV
  // (0,0,255), 5, SLC (255,0,255), 6.
  const struct {
    TPoint yield;
    TPoint end;
    int colour;
  } systems[4] = {{{810, 2200}, {900, 2200}, 3},     // 1.125 cm, 0.22 g, to 1.25 cm
                  {{900, 2600}, {1080, 2600}, 3},    // 1.25 cm, 0.26 g, to 1.5 cm
                  {{1170, 3300}, {5670, 3300}, 5},   // 1.625 cm, 0.33 g, to 7.875 cm
                  {{1260, 3400}, {7200, 3400}, 6}};  // 1.75 cm, 0.34 g, to 10 cm
  for (const auto& s : systems) {
    int found = 0;
    for (const ChartDxfEntity& e : entities)
      if (IsLine(e, {0, 0}, s.yield) || IsLine(e, s.yield, s.end)) {
        ++found;
        EXPECT_EQ(e.colour, s.colour) << s.yield.x;
      }
    EXPECT_EQ(found, 2) << s.yield.x;
  }
  // The curve (16 points) in blue, 5.
  int curves = 0;
  for (const ChartDxfEntity& e : entities)
    if (e.type == "LWPOLYLINE" && e.vertices.size() == 16) {
      ++curves;
      EXPECT_EQ(e.colour, 5);
    }
  EXPECT_EQ(curves, 1);
  // The hatches: the four light capacity bars and the legend's capacity box
  // in (192,192,192), 9; the demand bars in 3, 3, 5, 6.
  std::map<int, int> hatches;
  for (const ChartDxfEntity& e : entities)
    if (e.type == "HATCH") ++hatches[e.colour];
  EXPECT_EQ(hatches[9], 5);
  EXPECT_EQ(hatches[3], 2);
  EXPECT_EQ(hatches[5], 1);
  EXPECT_EQ(hatches[6], 1);
}

TEST_F(PushoverChart, TheDxfFileReadsCleanInEzdxfWithItsFourLayers) {
  REQUIRE_EZDXF();
  PutChartRuns(Plan(2, 0, 0, false), {ReferenceChartRun()});
  const std::unique_ptr<cDisPushover> chart = SheetChart();
  const std::string path = WriteDxf(*chart, "ezdxf.dxf");
  int status = -1;
  const std::string out = RunCommand(
      PythonWithEzdxf() +
          " -c \"import sys; from ezdxf import recover; d, a = recover.readfile(sys.argv[1]); b = d.audit(); "
          "print(len(a.errors) + len(b.errors), len(d.modelspace()), sorted(set(e.dxf.layer for e in "
          "d.modelspace())), sorted(l.dxf.name for l in d.layers))\" '" +
          path + "' 2>&1",
      &status);
  ASSERT_EQ(status, 0) << out;
  int errors = -1, read = 0;
  std::istringstream(out) >> errors >> read;
  EXPECT_EQ(errors, 0) << out;
  EXPECT_GT(read, 50) << out;
  // Every entity on "0"; the table declares "0", "Linee", "Test" and
  // "Fillature" (ezdxf lists its own "Defpoints" beside them).
  EXPECT_NE(out.find("['0'] ["), std::string::npos) << out;
  const std::string table = out.substr(out.find("['0'] [") + 6);
  for (const char* layer : {"'0'", "'Linee'", "'Test'", "'Fillature'"})
    EXPECT_NE(table.find(layer), std::string::npos) << layer << " in " << out;
}

}  // namespace
