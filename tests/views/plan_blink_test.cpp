// The plan view of a 3 x 2 building under the virtual X server: the picture
// on its surface probed at model points through ModelToWindow at every
// detail, and the blink of the item a grid makes current.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>

#include "app/view_layer.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/fresh_building.h"
#include "tests/support/qt_app.h"
#include "tests/support/three_by_two_plan.h"
#include "views/plan_view.h"

namespace {

// The offset counts raw bytes of the plan's option row, not the elements that row[DrawingPlan][15]
// indexes. Writes land in the global table, so the fixture resets it before and after each test.
uint8_t& PlanByte(int offset) { return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[offset]; }
// Drops the alpha byte, so that colours compare on red, green and blue alone.
QRgb Rgb(QRgb c) { return c & 0xFFFFFF; }
// The mask is needed because ~ flips alpha too. (192, 192, 192) gives (63, 63, 63), and inverting
// twice gives the colour back.
QRgb Inverse(QRgb c) { return ~c & 0xFFFFFF; }

class PlanSurfaceTest : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    TestApplication();
    InstallQtCanvas();
    // Must come before the PlanByte writes below, which this assignment would overwrite.
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    MakeThreeByTwoPlan();
    Flux.level = 1;
    PlanByte(52) = 0;  // no grid behind the probes
    PlanByte(58) = 1;  // slab fields as span arrows
    InstallViewLayer(&layer_);
    view_ = ShowPlanView();
    view_->resize(1000, 700);
    Settle();
    view_->BtnDefClick();
    // A plan that is the active window refuses to blink, as PlanSurfaceQuiet checks, so the blink
    // tests depend on this.
    Windows().SetActive(nullptr);  // the plan lies in the background
  }
  void TearDown() override {
    if (frmVistaPia) frmVistaPia->Close();
    Settle();
    // layer_ dies with the fixture, so its address must not stay installed. The view is closed
    // first, while the layer is still there.
    InstallViewLayer(nullptr);
    InstallCanvasBitmapFactory(nullptr);
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    FreshBuildingTest::TearDown();
  }

  QImage Picture() const { return view_->Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QPoint Window(TPoint model) const {
    const TPoint w = view_->Plan()->ModelToWindow(model);
    return {w.x, w.y};
  }
  // Has no bounds check, unlike CountNear and Appears: the model point must fall inside the
  // picture.
  QRgb PixelAt(const QImage& image, TPoint model) const { return Rgb(image.pixel(Window(model))); }
  // Pixels of that colour within r pixels of the model point.
  int CountNear(const QImage& image, TPoint model, QRgb colour, int r) const {
    // The probe is a square of 2r + 1 pixels a side, so r = 1 looks at 9 pixels. Those beyond the
    // picture's edge are not counted.
    const QPoint c = Window(model);
    int n = 0;
    for (int y = c.y() - r; y <= c.y() + r; ++y)
      for (int x = c.x() - r; x <= c.x() + r; ++x)
        if (image.valid(x, y) && Rgb(image.pixel(x, y)) == Rgb(colour)) ++n;
    return n;
  }
  bool Appears(const QImage& image, TPoint a, TPoint b, QRgb colour) const {
    // Sorting the two corners per axis lets callers give them in either order, whichever way the
    // model's y runs on the window.
    const QPoint p = Window(a), q = Window(b);
    for (int y = std::min(p.y(), q.y()); y <= std::max(p.y(), q.y()); ++y)
      for (int x = std::min(p.x(), q.x()); x <= std::max(p.x(), q.x()); ++x)
        if (image.valid(x, y) && Rgb(image.pixel(x, y)) == Rgb(colour)) return true;
    return false;
  }

  PelsarViewLayer layer_;
  TfrmVistaPia* view_ = nullptr;
};

// ---- the picture at each detail ----

struct DetailProbe {
  // Also the suffix of the generated test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  int detail;
  bool columnFilled;  // the column of line 5 filled black
  QRgb spanColour;    // span 1 at a quarter of its length, inside its web
  bool arrow;         // the span arrow of zone 1
};

class PlanSurfaceDetail : public PlanSurfaceTest, public ::testing::WithParamInterface<DetailProbe> {};

TEST_P(PlanSurfaceDetail, ColumnSpanAndArrowAtTheirWindowPoints) {
  const DetailProbe& c = GetParam();
  // Element 15 selects the detail; the picture is grabbed only after the redraw that follows.
  DrawingOptionsTable.row[DrawingPlan][15] = static_cast<int16_t>(c.detail);
  view_->RefreshDrawing();
  const QImage image = Picture();
  // Line 5 at (5000, 4000) carries a 300 x 500 column.
  EXPECT_EQ(c.columnFilled, CountNear(image, {5080, 3920}, qRgb(0, 0, 0), 1) >= 5) << c.name;
  // Schema is probed on the span's axis, the other details 60 units beside it. Three of 9 pixels
  // suffice, which is what a horizontal line one pixel thick leaves in the square.
  EXPECT_GE(CountNear(image, {1250, c.detail == PlanSchema ? 0 : 60}, c.spanColour, 1), 3) << c.name;
  EXPECT_EQ(c.arrow, Appears(image, {1800, 1800}, {2300, 2200}, qRgb(0, 128, 0))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Details, PlanSurfaceDetail,
    ::testing::Values(DetailProbe{"Schema", PlanSchema, false, qRgb(0, 0, 128), false},
                      DetailProbe{"Editing", PlanEditing, true, qRgb(192, 192, 192), true},
                      DetailProbe{"PermanentLoads", PlanPermanentMap, true, qRgb(0, 0, 255), true},
                      DetailProbe{"VariableLoads", PlanVariableMap, true, qRgb(255, 255, 255), true},
                      DetailProbe{"Executive", PlanExecutive, true, qRgb(192, 192, 192), true}),
    [](const ::testing::TestParamInfo<DetailProbe>& info) { return std::string(info.param.name); });

// ---- the blink ----

TEST_F(PlanSurfaceTest, AGridSelectionBlinksTheBeamNineTimesAndEndsOnTheCleanPicture) {
  // Starts on another span, so that choosing span 1 below is a change of the current item.
  Flux.span = 2;
  const QImage clean = Picture();
  const TPoint inBeam{1250, 0};
  Flux.SetCurrent(SelectionSpan, 1);  // as the beam grid does on a row change
  ASSERT_TRUE(view_->Blinking());
  EXPECT_EQ(250, view_->BlinkTimer()->interval());
  // Ticks are called by hand instead of waiting 18 x 250 ms. Odd ticks show the inverse and even
  // ones the clean picture, so 18 ticks make nine blinks and end clean.
  for (int tick = 1; tick <= 18; ++tick) {
    view_->TimerTimer();
    const QRgb expected = tick % 2 ? Inverse(PixelAt(clean, inBeam)) : PixelAt(clean, inBeam);
    EXPECT_EQ(expected, PixelAt(Picture(), inBeam)) << "tick " << tick;
  }
  EXPECT_EQ(18, view_->BlinkTicks());
  EXPECT_FALSE(view_->Blinking());
  // Compares the whole picture, so a remnant away from the probe fails too.
  EXPECT_EQ(clean, Picture());
  view_->TimerTimer();  // a late tick changes nothing
  EXPECT_EQ(18, view_->BlinkTicks());
}

struct QuietCase {
  const char* name;
  bool planActive;
  uint8_t activeItems;
};

class PlanSurfaceQuiet : public PlanSurfaceTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(PlanSurfaceQuiet, NoBlink) {
  const QuietCase& c = GetParam();
  PlanByte(63) = c.activeItems;
  if (c.planActive) Windows().SetActive(view_);
  Flux.span = 2;
  Flux.SetCurrent(SelectionSpan, 1);
  // A second request, made directly on the view instead of through Flux, must be refused as well.
  view_->FlashCurrentColumn();
  EXPECT_FALSE(view_->Blinking());
  EXPECT_EQ(0, view_->BlinkTicks());
}

// Each case sets one reason for refusal only: the first keeps the active items on, the second
// leaves the plan in the background.
INSTANTIATE_TEST_SUITE_P(Requests, PlanSurfaceQuiet,
                         ::testing::Values(QuietCase{"PlanIsTheActiveWindow", true, 1},
                                           QuietCase{"ActiveItemsOff", false, 0}),
                         [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

TEST_F(PlanSurfaceTest, ASpanWithoutBeamAndWithBadEndsDrawsNothingButStillTicks) {
  LevelSpanTable.At(1, 0).sezione = 0;
  // Column lines are numbered from 1, so 0 is no valid end.
  SpanDefinitionTable[0].i = 0;
  view_->RefreshDrawing();
  // Grabbed after the redraw, because removing the beam changes the picture itself.
  const QImage clean = Picture();
  Flux.span = 1;
  view_->FlashCurrentBeam();
  for (int tick = 1; tick <= 18; ++tick) {
    view_->TimerTimer();
    EXPECT_EQ(clean, Picture()) << "tick " << tick;
  }
  EXPECT_EQ(18, view_->BlinkTicks());
  EXPECT_FALSE(view_->Blinking());
}

// Each mark on the first tick inverts the picture under it; the second
// tick puts the picture back.
struct MarkCase {
  const char* name;
  // Runs inside the test, after SetUp has built the plan; the tables are not ready when the cases
  // are registered.
  std::function<void()> arrange;  // the building and the current item
  void (TfrmVistaPia::*flash)();
  // Must lie on a pixel that the mark inverts, not merely near it.
  TPoint probe;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MarkCase.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class PlanSurfaceMark : public PlanSurfaceTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(PlanSurfaceMark, InvertsThePictureOnOddTicks) {
  const MarkCase& c = GetParam();
  // The arrangement may remove a beam or column, so the redraw and the clean picture have to
  // follow it.
  c.arrange();
  view_->RefreshDrawing();
  const QImage clean = Picture();
  (view_->*c.flash)();
  view_->TimerTimer();
  EXPECT_EQ(Inverse(PixelAt(clean, c.probe)), PixelAt(Picture(), c.probe)) << c.name;
  view_->TimerTimer();
  EXPECT_EQ(clean, Picture()) << c.name;
}

void MakeOneFrame() {
  // Frame 1 along y = 0: lines 1, 2, 3 joined by spans 1 and 2.
  ASSERT_TRUE(AllocFrameTable(1, 8));
  Dimensions.nit = 0;
  ASSERT_EQ(2, ReserveFrameLists(0, 2));
  Dimensions.nt = 1;
  const int16_t nodes[3] = {0, 1, 2}, spans[2] = {0, 1};
  std::copy(nodes, nodes + 3, FrameNodes(0));
  std::copy(spans, spans + 2, FrameSpans(0));
}

INSTANTIATE_TEST_SUITE_P(
    Marks, PlanSurfaceMark,
    ::testing::Values(
        MarkCase{"BeamOutline", [] { Flux.span = 3; }, &TfrmVistaPia::FlashCurrentBeam, {2500, 4060}},
        MarkCase{"SpanLineWithoutBeam",
                 [] {
                   Flux.span = 3;
                   // Span 3 is index 2. With no beam only the span's line is left to mark, so the
                   // probe sits on the axis at y 4000, not at 4060.
                   LevelSpanTable.At(1, 2).sezione = 0;
                 },
                 &TfrmVistaPia::FlashCurrentBeam,
                 {1250, 4000}},
        MarkCase{"ColumnOutline", [] { Flux.columnLine = 5; }, &TfrmVistaPia::FlashCurrentColumn, {5080, 3920}},
        MarkCase{"CircleWithoutColumn",
                 [] {
                   Flux.columnLine = 5;
                   LevelColumnTable.At(1, 4).sezione = 0;
                 },
                 &TfrmVistaPia::FlashCurrentColumn,
                 {5100, 3900}},
        MarkCase{"SlabFieldOutline",
                 [] {
                   Flux.slabZone = 2;
                   // The probe (7000, 1000) lies well inside these corners, so the mark must
                   // invert the area and not just its border.
                   const TPoint field[4] = {{5150, 150}, {9850, 150}, {9850, 3850}, {5150, 3850}};
                   std::copy(field, field + 4, LevelSlabFieldTable.At(1, 1).outline);
                 },
                 &TfrmVistaPia::FlashCurrentSlab,
                 {7000, 1000}},
        MarkCase{"ZoneWithoutField",
                 [] {
                   Flux.slabZone = 2;
                   // With no field on the level the mark falls back to the zone, and the same
                   // inner point must still invert.
                   LevelSlabFieldTable.At(1, 1).impalcato = 0;
                 },
                 &TfrmVistaPia::FlashCurrentSlab,
                 {7000, 1000}},
        MarkCase{"FrameBeams",
                 [] {
                   // The probe at x 7500 is on span 2, so marking only the frame's first span
                   // would fail.
                   MakeOneFrame();
                   Flux.frame = 1;
                 },
                 &TfrmVistaPia::FlashCurrentFrame,
                 {7500, 60}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

}  // namespace
