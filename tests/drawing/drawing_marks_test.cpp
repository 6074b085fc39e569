/*
 * Checks the marks a drawing adds around its content (dimensions, leaders, grid dots, cleared
 * margins and the title block) by comparing the canvas calls they cause with expected text. A
 * fixture gives every test a fresh drawing whose bitmap is a recording double. A test calls one
 * drawing method, then searches the log for exact strings, so a coordinate off by one unit fails.
 * The log keeps growing until it is cleared, which is why tests with several cases empty it in
 * between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "drawing/core/drawing.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "tests/drawing/drawing_test_support.h"

namespace {

class DrawingMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    DrawingPageSettings = kDefaultDrawingPageSettings;
    // Must precede the construction of the drawing: Calls() casts its bitmap to RecordingBitmap
    // without a check.
    InstallCanvasBitmapFactory(&MakeRecordingBitmap);
    d = std::make_unique<cDrawing>(400, 300, DrawingPlan);
    d->xScale = d->yScale = 1.0;
    d->yDown = 1;
    d->fill = 1;
  }
  void TearDown() override {
    InstallCanvasBitmapFactory(nullptr);
    DrawingPageSettings = kDefaultDrawingPageSettings;
  }
  std::vector<std::string>& Calls() { return static_cast<RecordingBitmap&>(*d->bitmap).canvas.calls; }
  // Matches a whole recorded call, at any position, so neither order nor repetition is tested.
  bool Has(const std::string& call) {
    return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
  }
  std::unique_ptr<cDrawing> d;
};

TEST_F(DrawingMarksTest, DimensionWritesTheLengthInCentimetresWithHeadsAndTicks) {
  // 4350 units are written as 435, a tenth. The text starts at 2175 - 15 = 2160, and the ticks
  // reach 62 to either side, a quarter of 250 with the fraction dropped.
  d->DrawDimension(250, AlignCentre, {0, 0}, {4350, 0}, 0, 0, 0);
  // "435" is 30 units wide, centred on the midpoint.
  EXPECT_TRUE(Has("text 2160 0 435"));
  EXPECT_TRUE(Has("line 0 0 4350 0"));
  EXPECT_TRUE(Has("polygon 0 0 62 15 62 -15"));
  EXPECT_TRUE(Has("polygon 4350 0 4288 15 4288 -15"));
  EXPECT_TRUE(Has("line 0 62 0 -62"));
  EXPECT_TRUE(Has("line 4350 62 4350 -62"));
}

TEST_F(DrawingMarksTest, DimensionTickModes) {
  d->DrawDimension(250, AlignCentre, {0, 0}, {4350, 0}, 0, 0, 1);
  EXPECT_TRUE(Has("line 0 62 0 -62"));
  Calls().clear();
  d->DrawDimension(250, AlignCentre, {0, 0}, {4350, 0}, 0, 0, 2);
  EXPECT_TRUE(Has("line -62 0 62 0"));
  EXPECT_TRUE(Has("line 4288 0 4412 0"));
  // A vertical dimension with square ticks: horizontal ticks.
  Calls().clear();
  d->DrawDimension(250, AlignCentre, {0, 0}, {0, 1000}, 0, 0, 0);
  EXPECT_TRUE(Has("line -62 0 62 0"));
}

TEST_F(DrawingMarksTest, DimensionTextEndsAtP1OrStartsAtP2) {
  d->DrawDimension(250, AlignLeft, {0, 0}, {4350, 0}, 0, 0, 0);
  EXPECT_TRUE(Has("text -30 0 435"));
  Calls().clear();
  d->DrawDimension(250, AlignRight, {0, 0}, {4350, 0}, 0, 0, 0);
  EXPECT_TRUE(Has("text 4350 0 435"));
  Calls().clear();
  // Coinciding end points have no length: nothing at all is drawn, not even a zero.
  d->DrawDimension(250, AlignCentre, {7, 7}, {7, 7}, 0, 0, 0);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(DrawingMarksTest, LeaderAtNinetyDegreesEndsAboveWithItsTipBeyond) {
  // The angle is in tenths of a degree, so 900 points straight up the y axis.
  d->DrawLeader({0, 0}, 1000, 120, 900, 100, 0, 0, "nota");
  EXPECT_TRUE(Has("line 0 0 0 1000"));
  // Head R2, R3 (the tip, s beyond R1), R4, R5; the rotation truncates.
  EXPECT_TRUE(Has("polygon 60 989 0 1120 -59 990 0 1000"));
  // The text starts at R4 with its bottom there (y down: top 100 above).
  EXPECT_TRUE(Has("text -59 890 nota"));
}

TEST_F(DrawingMarksTest, GridDrawsOneDotPerVisiblePointAboveFivePixels) {
  auto& rec = static_cast<RecordingBitmap&>(*d->bitmap).canvas;
  d->yDown = 0;
  d->xScale = 0.004;
  d->yScale = -0.004;
  d->origin = {0, 1000};
  // A step of 1000 at scale 0.004 is 4 pixels, too dense to draw; at 0.01 it is 10.
  d->DrawGrid(1000, 1000);
  EXPECT_EQ(0, rec.pixels);
  d->xScale = 0.01;
  d->yScale = -0.01;
  d->DrawGrid(1000, 1000);
  EXPECT_EQ(90 * 100, rec.pixels);  // bitmap 900 x 1000 pixels, 10 pixels a step
}

TEST_F(DrawingMarksTest, ClearMarginsPaintsFourBands) {
  d->ClearMargins();
  EXPECT_EQ(4u, Calls().size());
  EXPECT_TRUE(Has("fill 0 900 900 1000"));
  EXPECT_TRUE(Has("fill 800 0 900 1000"));
}

TEST_F(DrawingMarksTest, TitleBlockBoxesOnlyAndBlankValues) {
  char saved[6][64];
  // The title table is global and the fixture does not restore it, so the test puts it back
  // itself.
  std::memcpy(saved, Dimensions.BuildingTitle, sizeof saved);
  std::memset(Dimensions.BuildingTitle, 0, sizeof Dimensions.BuildingTitle);
  std::strcpy(Dimensions.BuildingTitle[0], "Scuola");
  d->extents[0] = d->extents[1] = 0;
  d->extents[2] = d->extents[3] = 10000;
  DrawingPageSettings.titlePosition = 6;  // a band: kept free, nothing drawn
  d->DrawTitleBlock(0, 0, 0, 1000, 2000);
  EXPECT_TRUE(Calls().empty());
  DrawingPageSettings.titlePosition = 3;
  d->DrawTitleBlock(0, 0, 1, 1000, 2000);
  int texts = 0;
  // With start position 0, rfind can match only at the beginning, making this a prefix test.
  for (const std::string& c : Calls()) texts += c.rfind("text ", 0) == 0;
  // The margins are 120 and 60: x runs from 120 to 2000 - 120, y from 10000 + 60 to 11000 - 60.
  EXPECT_EQ(19, texts);  // eleven labels and eight values
  // The inner box: 6 % margins of 2000 x 1000, from ymax of a y-down drawing.
  EXPECT_EQ("polyline 120 10060 1880 10060 1880 10940 120 10940 120 10060", Calls()[0]);
  // The label's last letter is the single byte E0, not a UTF-8 sequence.
  EXPECT_TRUE(Has("text 120 10236 Localit\xE0"));
  EXPECT_TRUE(std::any_of(Calls().begin(), Calls().end(),
                          [](const std::string& c) { return c.size() > 7 && c.compare(c.size() - 7, 7, " Scuola") == 0; }));
  // The empty town is a single blank; the sheet shows its number alone.
  EXPECT_TRUE(std::any_of(Calls().begin(), Calls().end(), [](const std::string& c) { return c.back() == ' '; }));
  // The sheet index passed was 1, and the printed number counts from one.
  EXPECT_TRUE(std::any_of(Calls().begin(), Calls().end(), [](const std::string& c) { return c.substr(c.size() - 2) == " 2"; }));
  std::memcpy(Dimensions.BuildingTitle, saved, sizeof saved);
}

}  // namespace
