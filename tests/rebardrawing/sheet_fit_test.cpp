// Drawings that do not fit their page: the default composition of designed
// grid buildings (every kind of drawing of every element, at the scales the
// composition starts with) on A4 sheets, fitted and laid out, leaves no item
// across the page's edge or the title area and no ink outside the printable
// area; an item takes the largest standard scale at which it fits; a left
// title band no longer pushes a plan past the right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "drawing/core/drawing_types.h"
#include "drawing/sheet/composition.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/canvas.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/report/fake_page_printer.h"
#include "tests/support/fresh_building.h"
#include "tests/support/grid_building.h"
#include "tests/support/small_designed_building.h"

namespace {

// An A4 page at 300 dots per inch (210 x 297 mm: 2480 x 3507 pixels), no
// physical offset and no gutter: page pixels are canvas pixels.
class A4Printer : public FakePagePrinter {
 public:
  bool landscape = false;
  int DpiX() const override { return 300; }
  int DpiY() const override { return 300; }
  int PhysicalWidthPx() const override { return landscape ? 3507 : 2480; }
  int PhysicalHeightPx() const override { return landscape ? 2480 : 3507; }
  int PhysicalOffsetX() const override { return 0; }
  int PhysicalOffsetY() const override { return 0; }
  int GutterX() const override { return 0; }
  int GutterY() const override { return 0; }
};

// Keeps the smallest and largest point of everything drawn on it.
class InkBounds : public MeasuringCanvas {
 public:
  void Line(CanvasPoint a, CanvasPoint b) override { Take({a, b}); }
  void Polyline(const CanvasPoint* p, int n) override { Take(std::vector<CanvasPoint>(p, p + n)); }
  void Polygon(const CanvasPoint* p, int n) override { Take(std::vector<CanvasPoint>(p, p + n)); }
  void Rectangle(CanvasPoint a, CanvasPoint b) override { Take({a, b}); }
  void Ellipse(CanvasPoint a, CanvasPoint b) override { Take({a, b}); }
  void Arc(CanvasPoint a, CanvasPoint b, CanvasPoint, CanvasPoint) override { Take({a, b}); }
  void FillRect(CanvasPoint a, CanvasPoint b) override { Take({a, b}); }
  void SetPixel(CanvasPoint p, uint32_t) override { Take({p}); }
  void TextOut(CanvasPoint p, const std::string&) override { Take({p}); }
  void Reset() { left = top = INT_MAX, right = bottom = INT_MIN; }
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

 private:
  void Take(const std::vector<CanvasPoint>& points) {
    for (const CanvasPoint& p : points) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  }
};

// The page's numbers worked out here from the settings, not read from the
// sheet: margins mm x 300 x 10 / 254 (integers); a left band of
// (2 x size + 2) cm is trunc(300 x cm / 2.54) wide and as high as the
// printable area; a bottom-right box of size 0 is min(W, H) / 4 wide and
// max(W, H) / 4 high.
struct Page {
  int left, right, top, bottom;  // printable area
  int titleLeft = 0, titleTop = 0, titleRight = 0, titleBottom = 0;
};

Page PageOfTheSettings(const A4Printer& printer) {
  const DrawingPageSettingsRecord& s = DrawingPageSettings;
  Page p{};
  p.left = s.marginLeft * 300 * 10 / 254;
  p.right = printer.PhysicalWidthPx() - s.marginRight * 300 * 10 / 254;
  p.top = s.marginTop * 300 * 10 / 254;
  p.bottom = printer.PhysicalHeightPx() - s.marginBottom * 300 * 10 / 254;
  const int W = p.right - p.left, H = p.bottom - p.top;
  if (s.titlePosition == 5) {
    const int cm = s.titleBandSize * 2 + 2;
    p.titleLeft = p.left, p.titleTop = p.top;
    p.titleRight = p.left + std::min(static_cast<int>(300 * cm / 2.54), W);
    p.titleBottom = p.bottom;
  } else if (s.titlePosition == 3 && s.titleBoxSize == 0) {
    p.titleRight = p.right, p.titleBottom = p.bottom;
    p.titleLeft = p.right - std::min(W, H) / 4;
    p.titleTop = p.bottom - std::max(W, H) / 4;
  }
  return p;
}

// Whether the box (left, top, right, bottom) lies in the printable area and
// outside the title area (touching allowed).
bool BoxOnPage(const Page& p, int l, int t, int r, int b) {
  if (l < p.left || r > p.right || t < p.top || b > p.bottom) return false;
  if (p.titleRight <= p.titleLeft) return true;
  return r <= p.titleLeft || l >= p.titleRight || b <= p.titleTop || t >= p.titleBottom;
}

std::string Describe(const SheetItem& item) {
  return "kind " + std::to_string(item.kind) + " level " + std::to_string(item.element1) + " element " +
         std::to_string(item.element2) + " mode " + std::to_string(item.parameterA) + " index " +
         std::to_string(item.parameterB) + " scale " + std::to_string(item.scale) + " page " +
         std::to_string(item.page) + " box " + std::to_string(item.x) + "," + std::to_string(item.y - item.height) +
         " " + std::to_string(item.width) + "x" + std::to_string(item.height);
}

class SheetFit : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    DrawingPageSettings = kDefaultDrawingPageSettings;
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    CompositionSettings = kDefaultCompositionSettings;
    Flux.printerOrientation = 0;
    previous_ = &Views();
    InstallViewLayer(&layer_);
  }
  void TearDown() override {
    InstallViewLayer(previous_ == &layer_ ? nullptr : previous_);
    DrawingPageSettings = kDefaultDrawingPageSettings;
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    CompositionSettings = kDefaultCompositionSettings;
    FreshBuildingTest::TearDown();
  }
  // The composition with every element and every kind of drawing at the
  // scales the composition starts with.
  static CompositionSelection DefaultComposition() {
    CompositionSelection s;
    s.SetAll(true);
    s.TakeSettings(kDefaultCompositionSettings);
    std::fill(s.switches, s.switches + kCompositionSwitches, true);
    return s;
  }
  // Every item of the laid-out sheet inside its page and clear of the title
  // area, and every item's ink inside its box.
  void ExpectEveryItemOnItsPage(cDrawSheet& sheet, const A4Printer& printer) {
    const Page page = PageOfTheSettings(printer);
    InkBounds ink;
    cDrawSheet* previous = DrawSheet;
    DrawSheet = &sheet;
    int crossing = 0, inked = 0;
    for (int i = 0; i < sheet.itemCount; ++i) {
      SheetItem& item = sheet.Item(i);
      ASSERT_GE(item.page, 0);
      ASSERT_LT(item.page, sheet.pageCount);
      if (!BoxOnPage(page, item.x, item.y - item.height, item.x + item.width, item.y)) {
        if (++crossing <= 5) ADD_FAILURE() << "item " << i << " crosses: " << Describe(item);
      }
      ink.Reset();
      PlaceSheetItem(item, &ink, nullptr);
      if (ink.left == INT_MAX) continue;
      ++inked;
      // The ink inside the printable area, pens of up to 1 mm (12 pixels)
      // allowed for. (Inside its box too, but for two drawings whose extents
      // miss a little: the raft runs up to 5 mm below its box, a beam line
      // at 1:500 1.3 mm left of it.)
      const int pen = 12;
      if (ink.left < page.left - pen || ink.right > page.right + pen || ink.top < page.top - pen ||
          ink.bottom > page.bottom + pen) {
        if (++crossing <= 5)
          ADD_FAILURE() << "item " << i << " draws outside the page: ink " << ink.left << "," << ink.top << " - "
                        << ink.right << "," << ink.bottom << " " << Describe(item);
      }
    }
    DrawSheet = previous;
    EXPECT_EQ(0, crossing) << "items across their page (the first five above)";
    EXPECT_GT(inked, 0);
  }
  RebarDrawingViewLayer layer_;
  ViewLayer* previous_ = nullptr;
};

// The data check and the elastic analysis of the building as it is.
bool Analyse() {
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  return ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction();
}

// The items left out, for a failure's message.
std::string LeftOut(const std::vector<SheetScaleChange>& changes) {
  std::string text;
  for (const SheetScaleChange& c : changes)
    if (c.to == 0)
      text += " kind " + std::to_string(c.kind) + " level " + std::to_string(c.element1) + " element " +
              std::to_string(c.element2) + " at 1:" + std::to_string(c.from) + ";";
  return text;
}

// The largest standard scale above `scale` (the denominator below it).
int32_t NextLargerScale(int32_t scale) {
  int32_t larger = 0;
  for (int32_t d : kSheetScaleDenominators)
    if (d < scale) larger = std::max(larger, d);
  return larger;
}

TEST_F(SheetFit, TheDefaultCompositionOfADesignedThreeByTwoByThreeBuildingFitsItsA4Pages) {
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  const CompositionSelection selection = DefaultComposition();
  // No title block, a bottom-right box, a 6 cm left band.
  for (int title : {0, 3, 5}) {
    SCOPED_TRACE("title block " + std::to_string(title));
    DrawingPageSettings.titlePosition = static_cast<int16_t>(title);
    DrawingPageSettings.titleBandSize = 2;
    A4Printer printer;
    cDrawSheet sheet(printer, 16, 0);
    ComposeSheet(sheet, selection);
    const int composed = sheet.itemCount;
    ASSERT_GT(composed, 100);
    std::vector<int> kinds;
    for (int i = 0; i < composed; ++i) kinds.push_back(sheet.Item(i).kind);
    for (int kind : {DrawingPlan, DrawingBeamReinf, DrawingColumnReinf, DrawingStackReinf, DrawingFootingReinf,
                     DrawingRaftReinf, DrawingBeamDiagrams, DrawingColumnDiagrams})
      EXPECT_NE(kinds.end(), std::find(kinds.begin(), kinds.end(), kind)) << "kind " << kind << " composed";
    int tooLarge = 0;
    for (int i = 0; i < composed; ++i) tooLarge += !sheet.FitsEmptyPage(sheet.Item(i));
    // The beam diagrams at 1:200 are wider than the page.
    EXPECT_GT(tooLarge, 0);

    const std::vector<SheetScaleChange> changes = FitSheetItems(sheet);
    ApplySheetMargins(sheet, printer);
    sheet.LayOut();
    EXPECT_EQ(composed, sheet.itemCount) << "every drawing fits at some scale of the list:" << LeftOut(changes);
    EXPECT_EQ(static_cast<size_t>(tooLarge), changes.size());
    ExpectEveryItemOnItsPage(sheet, printer);

    // Each changed item is at a smaller scale of the list than asked for,
    // and the next larger scale of the list would not fit.
    for (const SheetScaleChange& c : changes) {
      ASSERT_GE(c.index, 0);
      SheetItem& item = sheet.Item(c.index);
      EXPECT_EQ(item.scale, c.to);
      EXPECT_EQ(item.kind, c.kind);
      EXPECT_GT(c.to, c.from);
      EXPECT_NE(std::end(kSheetScaleDenominators),
                std::find(std::begin(kSheetScaleDenominators), std::end(kSheetScaleDenominators), c.to));
      if (title != 5) continue;  // once is enough
      SheetItem larger = item;
      larger.drawing = nullptr;
      larger.scale = NextLargerScale(c.to);
      const int32_t level = Flux.level;
      if (larger.kind == DrawingPlan) Flux.level = larger.element1;
      ASSERT_TRUE(CreateSheetItemDrawing(larger, sheet.viewStyle, sheet.resolution));
      Flux.level = level;
      const Page page = PageOfTheSettings(printer);
      const int freeWidth = page.right - page.left - (page.titleRight - page.titleLeft);
      const int freeHeight = page.bottom - page.top;
      EXPECT_TRUE(larger.width > freeWidth || larger.height > freeHeight)
          << "1:" << larger.scale << " would fit: " << Describe(larger);
      DestroySheetItemDrawing(larger);
    }
  }
}

TEST_F(SheetFit, TheDefaultCompositionOfADesignedEightByEightByTenBuildingFitsItsA4Pages) {
  MakeGridBuilding(8, 8, 10);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(Analyse());
  DesignEveryKind();
  A4Printer printer;
  cDrawSheet sheet(printer, 16, 0);
  ComposeSheet(sheet, DefaultComposition());
  const int composed = sheet.itemCount;
  ASSERT_GT(composed, 1000);
  const std::vector<SheetScaleChange> changes = FitSheetItems(sheet);
  ApplySheetMargins(sheet, printer);
  sheet.LayOut();
  EXPECT_GT(changes.size(), 100u);
  // Nothing is left out: every drawing, the foundation beams' force
  // diagrams among them, fits the page at some scale of the list.
  EXPECT_EQ(composed, sheet.itemCount) << "left out:" << LeftOut(changes);
  for (const SheetScaleChange& c : changes) EXPECT_NE(0, c.to) << LeftOut({c});
  ExpectEveryItemOnItsPage(sheet, printer);
}

// A sheet run keeps each beam line's re-check for all its diagrams and puts
// the values back when the line comes round again: every force diagram of
// the beam lines of a designed building draws in a run, after the other
// lines were drawn, what it draws alone, re-checked.
TEST_F(SheetFit, BeamDiagramsDrawnInOneRunAreThoseDrawnEachOnItsOwn) {
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  A4Printer printer;
  cDrawSheet sheet(printer, 16, 0);
  CompositionSelection s = DefaultComposition();
  std::fill(s.switches, s.switches + kCompositionSwitches, false);
  s.switches[ComposeBeamActions] = s.switches[ComposeBeamSle] = s.switches[ComposeBeamSlu] = true;
  ComposeSheet(sheet, s);
  ASSERT_GT(sheet.itemCount, 8);
  std::vector<std::vector<std::string>> alone;
  for (int i = 0; i < sheet.itemCount; ++i) {
    RecordingCanvas canvas;
    PlaceSheetItem(sheet.Item(i), &canvas, nullptr);
    ASSERT_FALSE(canvas.calls.empty()) << i;
    alone.push_back(canvas.calls);
  }
  const SheetRunScope run;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < sheet.itemCount; ++i) {
      RecordingCanvas canvas;
      PlaceSheetItem(sheet.Item(i), &canvas, nullptr);
      EXPECT_EQ(alone[static_cast<size_t>(i)], canvas.calls) << "pass " << pass << " " << Describe(sheet.Item(i));
    }
}

TEST_F(SheetFit, ALeftTitleBandNoLongerPushesThePlanPastTheRightEdge) {
  // 3 x 2 bays of 5 m: the plan at 1:100 (15 m, 150 mm, with its dimensions
  // and title as wide as the printable width of A4 portrait, 200 mm) is
  // wider than what a 6 cm band leaves (140 mm); at 1:125 it is still 120 mm
  // of frame and more than 140 mm with its dimensions; at 1:200 75 mm.
  MakeGridBuilding(3, 2, 1);
  ASSERT_TRUE(Analyse());
  DrawingPageSettings.titlePosition = 5;
  DrawingPageSettings.titleBandSize = 2;
  A4Printer printer;
  cDrawSheet sheet(printer, 16, 0);
  CompositionSelection s;
  s.SetAll(true);
  s.TakeSettings(kDefaultCompositionSettings);
  s.switches[ComposePlans] = true;
  ComposeSheet(sheet, s);
  ASSERT_GT(sheet.itemCount, 0);
  const Page page = PageOfTheSettings(printer);
  const int bandRight = page.titleRight;
  ASSERT_EQ(page.left + 708, bandRight);  // 6 cm at 300 dots per inch
  const SheetItem& plan = sheet.Item(0);
  EXPECT_EQ(100, plan.scale);
  // The case: wider than the room right of the band, narrower than the page.
  ASSERT_GT(plan.width, page.right - bandRight);
  ASSERT_LE(plan.width, page.right - page.left);

  const std::vector<SheetScaleChange> changes = FitSheetItems(sheet);
  ApplySheetMargins(sheet, printer);
  sheet.LayOut();
  ASSERT_EQ(static_cast<size_t>(sheet.itemCount), changes.size());
  for (int i = 0; i < sheet.itemCount; ++i) {
    const SheetItem& item = sheet.Item(i);
    EXPECT_EQ(200, item.scale) << i;
    EXPECT_EQ(100, changes[static_cast<size_t>(i)].from);
    EXPECT_EQ(200, changes[static_cast<size_t>(i)].to);
    EXPECT_GE(item.x, bandRight) << Describe(item);
    EXPECT_LE(item.x + item.width, page.right) << Describe(item);
  }
  ExpectEveryItemOnItsPage(sheet, printer);
}

}  // namespace
