/*
 * Checks how cDrawing scales, zooms, places text and builds shapes, and how SnapToGrid and
 * VectorAngle round, by looking at what reaches a recording canvas or a DXF writer. The fixture
 * installs the recording bitmap factory before a test builds its drawing; Unit then gives a
 * one-to-one drawing and Rec the calls it made. DXF tests switch the output by hand or through
 * PlaceOn and read the writer's entity lines by index. The options table, the factory and
 * DxfLayerKind outlive a single test, so the fixture sets them anew each time.
 */
#include "drawing/core/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/dxf/dxf_writer.h"
#include "model/hub/flux.h"
#include "model/records/settings.h"
#include "tests/drawing/drawing_test_support.h"

namespace {

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    InstallCanvasBitmapFactory(&MakeRecordingBitmap);
    DxfLayerKind = 0;
  }
  void TearDown() override { InstallCanvasBitmapFactory(nullptr); }

  // A screen drawing of a 400 x 300 view with unit scales, y down.
  std::unique_ptr<cDrawing> Unit(bool yDown = true) {
    auto d = std::make_unique<cDrawing>(400, 300, DrawingPlan);
    // One model unit is one pixel, so expected calls can be read straight from the model numbers.
    // With y up the sign turns: model y 600 is recorded as -600.
    d->xScale = 1.0;
    d->yScale = yDown ? 1.0 : -1.0;
    d->yDown = yDown;
    return d;
  }
  // The cast is unchecked: the drawing must own a bitmap, and MakeRecordingBitmap must have made
  // it. A Sheet drawing does not qualify.
  RecordingCanvas& Rec(cDrawing& d) { return static_cast<RecordingBitmap&>(*d.bitmap).canvas; }
};

TEST_F(DrawingTest, ScreenDrawingHasABitmapSixHundredLarger) {
  Flux.drawingKind = DrawingColumnReinf;
  cDrawing d(400, 300, DrawingPlan);
  // The hub is shared, so the kind is put back at once. The text factor below must therefore have
  // been fixed during construction.
  Flux.drawingKind = 0;
  EXPECT_EQ(1000, d.BitmapHeight());
  EXPECT_EQ(900, d.BitmapWidth());
  EXPECT_EQ(OutputScreen, d.output);
  EXPECT_DOUBLE_EQ(0.47244, d.resolution);
  // Text factor from the current kind of the hub: 100 % x 1:20 x 0.1.
  EXPECT_DOUBLE_EQ(2.0, d.textFactor);
  // Height comes first and the margin is added again: 100 + 600 and 200 + 600.
  d.ResizeCanvas(100, 200);
  EXPECT_EQ(700, d.BitmapHeight());
  EXPECT_EQ(800, d.BitmapWidth());
}

TEST_F(DrawingTest, SheetDrawingFactorsAndDxfPlacing) {
  cDrawing d(cDrawing::Sheet{}, 100, 10.0, DrawingPlan);
  EXPECT_EQ(OutputSheet, d.output);
  EXPECT_DOUBLE_EQ(0.1, d.xScale);
  EXPECT_DOUBLE_EQ(10.0, d.textFactor);
  EXPECT_DOUBLE_EQ(10.0, d.lineFactor);
  d.UpdateStyleSizes();
  EXPECT_EQ(500, d.textHeights[0]);  // 5 mm of paper at 1:100
  EXPECT_EQ(60, d.lineSizes[0]);
  d.ResizeCanvas(10, 10);  // no bitmap to resize
  EXPECT_EQ(0, d.BitmapWidth());
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  RecordingCanvas page;
  // With a writer the drawing moves to DXF output and to the page's canvas; the line factor drops
  // from 10 to 0.1 while the text factor stays 10.
  d.PlaceOn(&page, &w, 7, 8);
  EXPECT_EQ(OutputDxf, d.output);
  EXPECT_EQ(&page, d.canvas);
  EXPECT_DOUBLE_EQ(10.0, d.textFactor);
  EXPECT_DOUBLE_EQ(0.1, d.lineFactor);
  d.PlaceOn(&page, nullptr, 0, 0);  // stays in DXF output
  EXPECT_EQ(OutputDxf, d.output);
}

TEST_F(DrawingTest, TransformsRoundTruncateAndIgnoreScalesInDxf) {
  auto d = Unit();
  d->xScale = 0.5;
  d->yScale = -0.5;
  d->origin = {100, 100};
  // The scaled value is rounded, halves away from zero, before the origin is added: -0.5 becomes
  // -1 and 100 - 1 = 99. Rounding the sum 99.5 would give 100.
  EXPECT_EQ((TPoint{99, 99}), d->ModelToDevice({-1, 1}));
  EXPECT_EQ((TPoint{-2, -2}), d->DeviceToModel({99, 101}));
  d->xScale = 0.6;
  d->yScale = 0.6;
  d->origin = {10, 20};
  d->windowOffset = {3, 4};
  EXPECT_EQ(11, d->ModelToDevice({1, 0}).x);
  // The window position truncates where the device position rounds: 10 + 0.6 - 3 = 7.6 gives 7,
  // though 10.6 gave 11 above.
  EXPECT_EQ(7, d->ModelToWindow({1, 0}).x);
  // Back to the model also truncates: (8 + 3 - 10) / 0.6 = 1.67 gives 1, and 16 + 4 - 20 leaves 0.
  EXPECT_EQ((TPoint{1, 0}), d->WindowToModel({8, 16}));
  // The scales are still 0.6 here, so 10 + 5 = 15 shows that DXF output leaves them out. With y
  // down the model y is negated: 5 - 20 = -15.
  d->output = OutputDxf;
  d->origin = {5, 5};
  d->yDown = 0;
  EXPECT_EQ((TPoint{15, 25}), d->ModelToDevice({10, 20}));
  d->yDown = 1;
  EXPECT_EQ((TPoint{15, -15}), d->ModelToDevice({10, 20}));
}

TEST_F(DrawingTest, FitAndZoomLimits) {
  auto d = Unit(false);
  d->extents[0] = 0;
  d->extents[1] = 0;
  d->extents[2] = 1000;
  d->extents[3] = 2000;
  d->ZoomExtents(2);
  // min(400 / 2000, 300 / 1000) x 0.8333
  EXPECT_DOUBLE_EQ(0.2 * 0.8333333333333334, d->xScale);
  EXPECT_DOUBLE_EQ(-d->xScale, d->yScale);
  EXPECT_EQ((TPoint{300, 300}), d->windowOffset);
  EXPECT_EQ((TPoint{450, 500}), d->ModelToDevice({500, 1000}));  // the centre on the bitmap's centre
  int outs = 0;
  while (d->ZoomOutAt({500, 1000})) ++outs;
  // The loop ends only when a zoom step is refused, so the count is the number of steps allowed
  // from a fresh fit.
  EXPECT_EQ(8, outs);
  EXPECT_EQ(-8, d->zoomCount);
  d->ZoomExtents(0);
  // This fit takes the full 300 / 1000, without the 0.8333 margin, and clears the eight steps out.
  EXPECT_DOUBLE_EQ(0.3, d->xScale);
  EXPECT_EQ(0, d->zoomCount);
  const TPoint w0 = d->ModelToWindow({200, 300});
  int ins = 0;
  while (d->ZoomInAt({200, 300})) ++ins;
  EXPECT_EQ(24, ins);
  const TPoint w1 = d->ModelToWindow({200, 300});
  // The point zoomed about must keep its place in the window; one pixel is allowed for the
  // rounding gathered over 24 steps.
  EXPECT_NEAR(w0.x, w1.x, 1);
  EXPECT_NEAR(w0.y, w1.y, 1);
}

TEST_F(DrawingTest, ZoomWindowOfOnePointUsesATwentiethOfTheBitmap) {
  auto d = Unit();
  // Starts from a count other than 0, so that the last check proves the reset.
  d->zoomCount = 5;
  d->ZoomWindow({100, 100}, {100, 100});
  // sides 1000 / 20 = 50 and 900 / 20 = 45: min(400 / 50, 300 / 45)
  EXPECT_DOUBLE_EQ(300.0 / 45, d->xScale);
  EXPECT_DOUBLE_EQ(d->xScale, d->yScale);
  EXPECT_EQ(0, d->zoomCount);
}

struct SnapCase {
  int32_t in;
  int32_t out;
};
class GridSnap : public ::testing::TestWithParam<SnapCase> {};
TEST_P(GridSnap, NearestMultipleHalvesAwayFromZero) {
  TPoint p{GetParam().in, -GetParam().in};
  // With a step of 50, 24 is 0.48 steps and goes to 0, 25 is exactly half and goes to 50, and 76
  // is 1.52 steps and goes to 100.
  SnapToGrid(p, 50);
  EXPECT_EQ(GetParam().out, p.x);
}
INSTANTIATE_TEST_SUITE_P(Step50, GridSnap,
                         ::testing::Values(SnapCase{24, 0}, SnapCase{25, 50}, SnapCase{-25, -50}, SnapCase{-24, 0},
                                           SnapCase{0, 0}, SnapCase{76, 100}));

// Angles are tenths of a degree from 0 up to 3600, counter-clockwise with y up, and the null
// vector gives 0. The fraction is cut off: (2, 1) lies at 26.565 degrees and gives 265, not 266.
TEST(VectorAngleTest, Axes) {
  EXPECT_EQ(0, VectorAngle(1, 0));
  EXPECT_EQ(900, VectorAngle(0, 1));
  EXPECT_EQ(1800, VectorAngle(-1, 0));
  EXPECT_EQ(2700, VectorAngle(0, -1));
  EXPECT_EQ(0, VectorAngle(0, 0));
  EXPECT_EQ(265, VectorAngle(2, 1));
  EXPECT_EQ(1534, VectorAngle(-2, 1));
  EXPECT_EQ(3150, VectorAngle(1, -1));
}

TEST_F(DrawingTest, TextAlignmentMovesTheAnchorToTheTopLeft) {
  auto up = Unit(false);
  // "abcd" is 40 model units wide; centre-bottom moves left by 20 and up by the height.
  EXPECT_EQ(40, up->DrawText(0, "abcd", {500, 500}, AlignCentre + AlignBottom, 100, 0));
  EXPECT_EQ("text 480 -600 abcd", Rec(*up).calls.back());
  auto down = Unit(true);
  down->DrawText(0, "abcd", {500, 500}, AlignCentre + AlignBottom, 100, 0);
  EXPECT_EQ("text 480 400 abcd", Rec(*down).calls.back());
  down->DrawText(0, "abcd", {500, 500}, AlignRight + AlignBaseline, 100, 0);
  EXPECT_EQ("text 460 400 abcd", Rec(*down).calls.back());
  // The turned text runs down the device, so aligning right starts it 40 above the anchor, at 460,
  // to end at 500.
  down->DrawText(900, "abcd", {500, 500}, AlignRight, 100, 0);
  // cos 90° is not exactly 0: the anchor x truncates to one unit less.
  EXPECT_EQ("text 499 460 abcd", Rec(*down).calls.back());
  EXPECT_EQ(-900, Rec(*down).Font().escapement);
}

TEST_F(DrawingTest, FontsAreNeverBelowOnePixel) {
  auto d = Unit();
  d->xScale = 0.2;
  // 3 units at scale 0.2 are 0.6 of a pixel, yet the font asked for is 1 high.
  d->DrawText(0, "x", {0, 0}, 0, 3, 0);
  EXPECT_EQ(1, Rec(*d).Font().height);
  d->xScale = 0.0;
  EXPECT_EQ(0, d->TextWidth("abc"));
  // A usable scale again, so the zero width now comes from the empty text and not from the scale.
  d->xScale = 1.0;
  EXPECT_EQ(0, d->TextWidth(""));
}

TEST_F(DrawingTest, DxfTextSitsAFifthBelowAtSixTenthsHeight) {
  auto d = Unit(false);
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  d->output = OutputDxf;
  d->dxf = &w;
  d->dxfTextLayer = 1;
  d->DrawText(0, "P1", {100, 200}, AlignLeft, 25, 0x0000FF);
  // Group codes and values alternate, so values sit at odd indexes. A text height of 25 is written
  // as 25 x 0.6 = 15, and y as 200 - 25 / 5 = 195.
  const std::vector<std::string>& l = w.EntityLines();
  EXPECT_EQ("Pilastri", l[7]);
  EXPECT_EQ("     1", l[9]);
  EXPECT_EQ("100", l[13]);
  EXPECT_EQ("195", l[15]);
  EXPECT_EQ("15", l[19]);
  EXPECT_EQ("P1", l[27]);
}

TEST_F(DrawingTest, PolygonsOutlineOrFillByTheFlag) {
  auto d = Unit();
  const TPoint tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  // Without fill the first corner is repeated to close the outline; the filled polygon below gets
  // its three corners only.
  d->DrawPolygon(tri, 3);
  EXPECT_EQ("polyline 0 0 10 0 0 10 0 0", Rec(*d).calls.back());
  d->fill = 1;
  d->DrawPolygon(tri, 3);
  EXPECT_EQ("polygon 0 0 10 0 0 10", Rec(*d).calls.back());
  const size_t calls = Rec(*d).calls.size();
  d->DrawPolygon(tri, 0);
  EXPECT_EQ(calls, Rec(*d).calls.size());
  d->fill = 0;
  d->DrawRectangle({1, 2}, {5, 7});
  EXPECT_EQ("polyline 1 2 5 2 5 7 1 7 1 2", Rec(*d).calls.back());
  d->DrawEllipse(10, 5, {0, 0});
  // An unfilled ellipse is asked for as an arc that starts and ends at the same point.
  EXPECT_EQ("arc -10 -5 10 5 -10 -5 -10 -5", Rec(*d).calls.back());
}

TEST_F(DrawingTest, DxfRectangleHasFourSidesAndEllipsesBecomeCircles) {
  auto d = Unit();
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  d->output = OutputDxf;
  d->dxf = &w;
  d->yDown = 0;
  d->DrawRectangle({0, 0}, {10, 20});
  d->DrawEllipse(100, 51, {3, 4});
  const std::vector<std::string>& l = w.EntityLines();
  EXPECT_EQ("  5", l[13]);  // four corners and back to the first
  EXPECT_EQ("CIRCLE", l[l.size() - 19]);
  // The circle's radius is the mean of the two half axes in whole units: (100 + 51) / 2 = 75.
  EXPECT_EQ("75.000000", l.back());
}

struct ArcSideCase {
  const char* name;
  bool yDown;
  TPoint start, end;
  const char* startAngle;
  const char* endAngle;
};
class DrawingArcs : public DrawingTest, public ::testing::WithParamInterface<ArcSideCase> {};
TEST_P(DrawingArcs, DxfArcIsTheArcOfTheScreen) {
  // Screen: counter-clockwise on the device from the start to the end. DXF
  // (model y up, or y negated for a y-down drawing): the same arc.
  auto d = Unit(GetParam().yDown);
  cDxfWriter w("", "", 0, 0, 0, 1, 1, 0);
  d->output = OutputDxf;
  d->dxf = &w;
  d->DrawArc({0, 0}, {100, 100}, GetParam().start, GetParam().end);
  const std::vector<std::string>& l = w.EntityLines();
  // The arc is the only entity, 13 pairs of lines. The assertion stops the test before the indexes
  // below could run past the end.
  ASSERT_EQ(26u, l.size());
  EXPECT_EQ(GetParam().startAngle, l[23]);
  EXPECT_EQ(GetParam().endAngle, l[25]);
}
// In the y-down case the end (0, -100) is above the centre on the screen; negating y makes it (0,
// 100), hence 90 degrees as in the first case.
INSTANTIATE_TEST_SUITE_P(Sides, DrawingArcs,
                         ::testing::Values(ArcSideCase{"yUp", false, {100, 0}, {0, 100}, "0.000000", "90.000000"},
                                           ArcSideCase{"yUpLower", false, {0, -100}, {100, 0}, "270.000000", "0.000000"},
                                           ArcSideCase{"yDown", true, {100, 0}, {0, -100}, "0.000000", "90.000000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, MarksAreBuiltFromLines) {
  auto d = Unit();
  d->DrawTriangle(11, {100, 100});
  ASSERT_EQ(3u, Rec(*d).calls.size());
  // The tip is at the given point; the base lies 11 away and reaches 11 / 2 = 5 to either side, in
  // whole units.
  EXPECT_EQ("line 100 100 95 89", Rec(*d).calls[0]);
  EXPECT_EQ("line 95 89 105 89", Rec(*d).calls[2]);
  d->DrawStarMark(100, {0, 0});
  EXPECT_EQ(7u, Rec(*d).calls.size());
  // The star adds four lines to the triangle's three. Its diagonals end at 100 x 0.707 = 70.7, cut
  // to 70.
  EXPECT_EQ("line -70 70 70 -70", Rec(*d).calls.back());
  d->fill = 1;
  d->DrawArrow(100, 20, {50, 50}, 0.0, 1.0);  // pointing up in model y
  // One polygon holds the head and the shaft: from the tip to a head corner, along the shaft to
  // its tail 100 away at y = -50, back again, and to the other corner.
  EXPECT_EQ("polygon 50 50 40 30 50 30 50 -50 50 30 60 30", Rec(*d).calls.back());
}

}  // namespace
