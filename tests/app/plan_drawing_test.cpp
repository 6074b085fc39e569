// The floor plan of a small building rendered through the Qt canvas into a
// QImage and checked at probe points, at every detail. No window is shown.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <string>

#include "drawing/plan/plan_drawing.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/fresh_building.h"
#include "tests/support/qt_app.h"
#include "tests/support/three_by_two_plan.h"

namespace {

const int32_t kX[3] = {0, 5000, 10000}, kY[2] = {0, 4000};

uint8_t& PlanByte(int offset) { return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[offset]; }

const QRgb kColumnBlack = qRgb(0, 0, 0), kSpanNavy = qRgb(0, 0, 128), kBeamSilver = qRgb(192, 192, 192),
           kArrowGreen = qRgb(0, 128, 0), kStripOrange = qRgb(244, 146, 11), kCircleCyan = qRgb(0, 255, 255);

class PlanDrawingTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    TestApplication();
    InstallQtCanvas();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    MakeThreeByTwoPlan();
    Flux.level = 1;
  }
  void TearDown() override {
    InstallCanvasBitmapFactory(nullptr);
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    FreshBuildingTest::TearDown();
  }

  // A screen plan of the current options, 1200 x 1600 pixels of view.
  std::unique_ptr<cDisPianta> Render() {
    auto plan = std::make_unique<cDisPianta>(1200, 1600);
    image_ = &dynamic_cast<QtCanvasBitmap&>(*plan->bitmap).Image();
    plan_ = plan.get();
    return plan;
  }
  // How many pixels of that colour lie within r pixels of the model point.
  int CountNear(TPoint model, QRgb colour, int r = 2) const {
    const TPoint d = plan_->ModelToDevice(model);
    int count = 0;
    for (int y = d.y - r; y <= d.y + r; ++y)
      for (int x = d.x - r; x <= d.x + r; ++x)
        if (image_->valid(x, y) && (image_->pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
    return count;
  }
  // Whether the colour appears anywhere in the model box.
  bool Appears(TPoint a, TPoint b, QRgb colour) const {
    const TPoint da = plan_->ModelToDevice(a), db = plan_->ModelToDevice(b);
    for (int y = std::min(da.y, db.y); y <= std::max(da.y, db.y); ++y)
      for (int x = std::min(da.x, db.x); x <= std::max(da.x, db.x); ++x)
        if (image_->valid(x, y) && (image_->pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    return false;
  }

  const QImage* image_ = nullptr;
  cDisPianta* plan_ = nullptr;
};

struct DetailCase {
  const char* name;
  int detail;
  bool columnFilled;    // the column of line 5 filled black
  QRgb spanColour;      // at a quarter of span 1, just off its axis
  bool arrow;           // the span arrow of zone 1
};

class PlanDetailTest : public PlanDrawingTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(PlanDetailTest, ProbePointsShowTheElementsOfTheDetail) {
  const DetailCase& c = GetParam();
  DrawingOptionsTable.row[DrawingPlan][15] = static_cast<int16_t>(c.detail);
  PlanByte(58) = 1;  // span arrows only
  PlanByte(52) = 0;  // no grid behind the probes
  auto plan = Render();
  ASSERT_EQ(c.detail, plan->detail);

  // Column of line 5 at (5000, 4000): 300 x 500, probed inside, off the
  // placement cross through its centre.
  const TPoint inColumn{5000 + 100, 4000 - 100};
  if (c.columnFilled)
    EXPECT_GE(CountNear(inColumn, kColumnBlack, 1), 8);
  else
    EXPECT_EQ(0, CountNear(inColumn, kColumnBlack, 1));

  // Span 1 from (0, 0) to (5000, 0): a line in Schema, a beam otherwise.
  EXPECT_GE(CountNear({1250, c.detail == PlanSchema ? 0 : 60}, c.spanColour, 1), 3) << c.name;

  // Zone 1: the arrow along x over the middle third, at mid height.
  if (c.arrow)
    EXPECT_TRUE(Appears({1900, 1900}, {2200, 2100}, kArrowGreen)) << c.name;
  else
    EXPECT_FALSE(Appears({1900, 1900}, {2200, 2100}, kArrowGreen)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Details, PlanDetailTest,
    ::testing::Values(DetailCase{"Schema", PlanSchema, false, kSpanNavy, false},
                      DetailCase{"Editing", PlanEditing, true, kBeamSilver, true},
                      // span 1 carries the largest permanent load: pure blue
                      DetailCase{"PermanentMap", PlanPermanentMap, true, qRgb(0, 0, 255), true},
                      // span 1 carries no variable load: white
                      DetailCase{"VariableMap", PlanVariableMap, true, qRgb(255, 255, 255), true},
                      DetailCase{"Executive", PlanExecutive, true, kBeamSilver, true}),
    [](const ::testing::TestParamInfo<DetailCase>& info) { return std::string(info.param.name); });

TEST_F(PlanDrawingTest, SchemaMarksEveryColumnLineWithItsCircle) {
  DrawingOptionsTable.row[DrawingPlan][15] = PlanSchema;
  auto plan = Render();
  for (int i = 0; i < 6; ++i) EXPECT_GE(CountNear({kX[i % 3] + 20, kY[i / 3] - 20}, kCircleCyan, 2), 1) << i + 1;
}

TEST_F(PlanDrawingTest, EditingFallsBackToTheColumnLineWhereNoColumnStands) {
  LevelColumnTable.At(1, 4).sezione = 0;  // line 5 bare at level 1
  auto plan = Render();
  EXPECT_EQ(0, CountNear({5100, 3900}, kColumnBlack, 1));
  EXPECT_GE(CountNear({5020, 3980}, kCircleCyan, 2), 1);
  // In the executive detail the bare line draws nothing.
  DrawingOptionsTable.row[DrawingPlan][15] = PlanExecutive;
  plan->Draw();
  EXPECT_EQ(0, CountNear({5020, 3980}, kCircleCyan, 2));
}

TEST_F(PlanDrawingTest, RibbedFieldShowsBlockStrips) {
  auto plan = Render();  // default options: strips, not arrows
  EXPECT_TRUE(Appears({500, 500}, {4500, 3500}, kStripOrange));
  EXPECT_FALSE(Appears({1900, 1900}, {2200, 2100}, kArrowGreen));
}

TEST_F(PlanDrawingTest, FlangeSidesAreWrittenAtTheZoneBaseLevelOnly) {
  for (int s = 0; s < 7; ++s) SetSpanFlangeSide(LevelSpanTable.At(1, s), 7);
  auto plan = Render();  // the zones stand on level 0: every side reset
  for (int s = 0; s < 7; ++s) EXPECT_EQ(0, SpanFlangeSide(LevelSpanTable.At(1, s))) << s + 1;
  SlabZoneTable[0].lf = 1;
  SlabZoneTable[1].lf = 1;
  plan->Draw();
  EXPECT_EQ(1, SpanFlangeSide(LevelSpanTable.At(1, 4)));  // span 5 (1 -> 4): zone 1 on its right
  EXPECT_EQ(2, SpanFlangeSide(LevelSpanTable.At(1, 0)));  // span 1 (1 -> 2): zone 1 on its left
  EXPECT_EQ(1, SpanFlangeSide(LevelSpanTable.At(1, 2)));  // span 3 (4 -> 5): zone 1 on its right
  // Span 6 (2 -> 5) edges both zones: zone 2, drawn last, lies on its right.
  EXPECT_EQ(1, SpanFlangeSide(LevelSpanTable.At(1, 5)));
}

TEST_F(PlanDrawingTest, FieldTooNarrowForOneStripDrawsNeitherStripsNorNumber) {
  SlabTypeTable[0].bp = 5000;  // a block wider than the zone
  auto plan = Render();
  EXPECT_FALSE(Appears({500, 500}, {4500, 3500}, kStripOrange));
  EXPECT_TRUE(Appears({2000, 1500}, {3000, 2500}, qRgb(220, 220, 200)));
}

TEST_F(PlanDrawingTest, TwoWaySlabGetsTwoCrossingArrows) {
  SlabTypeTable[0].tipo = SlabRibbedTwoWay;
  SlabTypeTable[0].rt = 11;
  PlanByte(58) = 1;
  auto plan = Render();
  // The second arrow runs along y through the middle of the zone.
  EXPECT_TRUE(Appears({2400, 1300}, {2600, 1500}, kArrowGreen));
  SlabTypeTable[0].rt = 10;  // exactly 10 %: one arrow
  plan->Draw();
  EXPECT_FALSE(Appears({2400, 1300}, {2600, 1500}, kArrowGreen));
}

TEST_F(PlanDrawingTest, FewerThanTwoColumnLinesGiveTheFixedBox) {
  Dimensions.nc = 1;
  PlanByte(62) = 0;
  PlanByte(48) = 0;
  auto plan = Render();
  const int32_t t2 = plan->textHeights[2], t3 = plan->textHeights[3];
  EXPECT_EQ(-2000 - t2 - 100 - 2 * t2, plan->extents[0]);
  EXPECT_EQ(12000 + t3 + 100 + 2 * t2, plan->extents[3]);
}

TEST(PlanLoadColour, WhiteAtNoLoadAndPureAtTheMaximum) {
  EXPECT_EQ(0xFFFFFFu, PlanLoadColour(0, 2000, true));
  EXPECT_EQ(0xFF0000u, PlanLoadColour(2000, 2000, true));   // blue
  EXPECT_EQ(0x00FF00u, PlanLoadColour(2500, 2000, false));  // green
}

TEST(ClipBlockStrip, CutsTheBandOutOfARotatedSquareWithSetbacks) {
  const TPoint square[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  BlockStrip strip;
  strip.block = 400;
  strip.s1 = 50;
  strip.s2 = 100;
  ASSERT_EQ(4, ClipBlockStrip(strip, square, 4, 500));
  EXPECT_EQ(900, strip.out[0].x);  // right end, upper line
  EXPECT_EQ(700, strip.out[0].y);
  EXPECT_EQ(900, strip.out[1].x);
  EXPECT_EQ(300, strip.out[1].y);
  EXPECT_EQ(50, strip.out[2].x);  // left end, lower line
  EXPECT_EQ(50, strip.out[3].x);
  EXPECT_EQ(700, strip.out[3].y);
  // A diamond puts its right and left corners inside the band: six points.
  const TPoint diamond[4] = {{500, 0}, {1000, 500}, {500, 1000}, {0, 500}};
  strip.s1 = strip.s2 = 0;
  EXPECT_EQ(6, ClipBlockStrip(strip, diamond, 4, 500));
}

}  // namespace
