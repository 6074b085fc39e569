// The column reinforcement drawing of one storey: layout, stirrups and
// schedule, bars and marks, check histograms, title, DXF layers and the
// faults it guards against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/records/design_records.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/limit_state.h"
#include "model/records/section_type.h"
#include "platform/canvas.h"
#include "rebardrawing/columns/column_picks.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/rebardrawing/column_rebar_fixture.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/layers.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tests/support/column_runs.h"

namespace {

using namespace colrebar;

// Pads to six columns, right-aligned, as the schedule prints its totals: 3749 becomes two blanks
// and "3749". The 16 bytes hold the longest 32-bit value, sign and terminator included.
std::string Fmt6(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%6d", v);
  return text;
}

// Shortcuts over the shared fixture: Zero gives the digit width that the expected layout is built
// from, and State gives direct access to the check results in GeoPil.
class ColumnRebarDrawing : public ColumnRebarFixture {
 protected:
  // The width of "0" at text height h on the drawing.
  static int32_t Zero(cDisArmPil& d, int32_t h) {
    // The font is asked for in device units, so the drawing height is multiplied by the scale and
    // truncated; the measured width depends on this exact height.
    d.SelectFont(0, TruncToInt32(h * d.xScale));
    return d.TextWidth("0");
  }
  // Returns a reference into GeoPil, so a test that writes through it changes what the next
  // drawing shows. Zone 0 is the foot and zone 1 the head; ls is the row of the limit state.
  static ColumnZoneState& State(int zone, int ls) { return GeoPil->zones[static_cast<size_t>(zone)].states[ls]; }
};

// ---- layout ----

TEST_F(ColumnRebarDrawing, LayoutOfTheStoreyWithAndWithoutHistograms) {
  // The default fixture column is 400 x 400 with a cover of 30, and the positions worked out below
  // follow from these sizes.
  auto d = SheetDrawing();
  ASSERT_EQ(d->Z, 0);
  EXPECT_EQ(d->D, 400);
  EXPECT_EQ(d->W, 400);
  EXPECT_EQ(d->c, 30);
  // Y0 = 3 T2 + D + S / 2 = 450 + 400 + 5, above H + Hl + S = 570.
  EXPECT_EQ(d->H, 400);
  // The distance between the sections is the sum worked out above, 450 + 400 + 5 = 855, so the
  // head stands at 400 + 855 = 1255.
  EXPECT_EQ(d->headSection.y - d->footSection.y, 855);
  EXPECT_EQ(d->footSection.y, 400);
  EXPECT_EQ(d->headSection.y, 1255);
  // Title: head y + max(max(4 T1 + T0, T3 + T2 + 360) + D / 2, H / 2) = 1255 + 1050 + 200.
  EXPECT_EQ(d->titlePoint.y, 2505);
  // Schedule: end-zone stirrups y - D / 2 - 2 T2 - T1 - S = 400 - 200 - 300 - 200 - 10.
  EXPECT_EQ(d->schedulePoint.y, -310);
  EXPECT_EQ(d->footHistogram.x, -400);
  // Option 58 off drops the histograms. A second drawing is built because the first keeps the
  // layout it was made with.
  Option(58) = 0;
  auto plain = SheetDrawing();
  EXPECT_EQ(plain->H, 0);
  EXPECT_EQ(plain->footHistogram.x, 0);
  // With no histogram on the left, the foot section starts after one digit of text 150 high, two
  // text heights and the gap of 10.
  EXPECT_EQ(plain->footSection.x, Zero(*plain, 150) + 2 * 150 + 10);
  EXPECT_EQ(plain->extents[0], -10);
}

TEST_F(ColumnRebarDrawing, WithoutStirrupsTheScheduleStillStandsBelowTheirPlace) {
  // Option 55 off leaves out the stirrup sections, but their position is still computed. The
  // schedule is placed from it and so keeps the same -310.
  Option(55) = 0;
  auto d = SheetDrawing();
  // Placed from the stirrup sections of this layout, not from the origin.
  EXPECT_EQ(d->schedulePoint.y, -310);
  EXPECT_EQ(d->endStirrups.y, 400);
}

// ---- stirrups and schedule ----

TEST_F(ColumnRebarDrawing, DifferentiatedStirrupsAndTheirScheduleRows) {
  // Uses the fixture's records as they stand: diameter 8 every 10 cm at the ends and every 20 cm
  // in the middle, which makes the note "differenziata" with one line for each spacing.
  auto d = SheetDrawing();
  const std::vector<std::string> notes = d->StirrupNotes();
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0], "Staffatura differenziata");
  // The literal is split after \xF8 because a hex escape swallows every hex digit that follows it,
  // so the 8 of the diameter would otherwise become part of the escape.
  EXPECT_EQ(notes[1], "Agli estremi \xF8" "8/10 (luce 50+100)");
  EXPECT_EQ(notes[2], "In mezzeria \xF8" "8/20 (luce 150)");
  std::vector<ColumnScheduleRow> bars, stirrups;
  d->ScheduleRows(bars, stirrups);
  // By hand: end stretches e = (0 + 50) + (500 / 10 + 50) = 150 cm, J = 150 / 10 + 1 = 16;
  // middle m = 300 - 150 = 150 cm, K = 150 / 20 = 7. Closed stirrup with s = 30 - 4:
  // 2 (348 + 348) + 2 x 8 x (10 + 5) = 1632 mm. Ties along x: 4 - 2 legs x 16 = 32 of
  // 400 - 52 + 240 = 588 mm. No ties along y (2 legs).
  ASSERT_EQ(stirrups.size(), 2u);
  // End and middle stirrups have the same diameter and length, so they share one row: 16 + 7 = 23.
  EXPECT_EQ(stirrups[0].count, 23);
  EXPECT_EQ(stirrups[0].length, 1632);
  // The total is in cm, and each length is cut to whole cm before it is multiplied: 163 x 23 =
  // 3749. Multiplying first would give 3753.
  EXPECT_EQ(stirrups[0].count * (stirrups[0].length / 10), 3749);
  // Symbol 0 is the closed stirrup; symbol 2, in the row below, is a tie along x.
  EXPECT_EQ(stirrups[0].symbol, 0);
  EXPECT_EQ(stirrups[1].count, 32);
  EXPECT_EQ(stirrups[1].length, 588);
  EXPECT_EQ(stirrups[1].count * (stirrups[1].length / 10), 1856);
  EXPECT_EQ(stirrups[1].symbol, 2);
  // The texts as drawn.
  const auto e = PlaceIntoDxf(*d);
  EXPECT_TRUE(HasText(e, "Tabella", "23\xF8" "8 ")) ;
  EXPECT_TRUE(HasText(e, "Tabella", "  3749"));
  EXPECT_TRUE(HasText(e, "Tabella", "32\xF8" "8 "));
  EXPECT_TRUE(HasText(e, "Tabella", "  1856"));
}

// The stirrups' hooks are those of the steel the level's column rules name
// for the stirrups (a 0-based reference), whatever the other steels' hooks.
TEST_F(ColumnRebarDrawing, TheStirrupHookIsThatOfTheStirrupSteel) {
  const int steel = ColumnSpecTable.bars[1].ts;
  ASSERT_GE(steel, 0);
  ASSERT_LT(steel, Dimensions.na);
  // All steels get a hook of 6 and only the stirrup steel gets 20, so a hook taken from another
  // steel, for instance by an index off by one, would give 1568 instead of 1792.
  for (int i = 0; i < Dimensions.na; ++i) BarTypeTable[i].gs = 6;
  BarTypeTable[steel].gs = 20;
  auto d = SheetDrawing();
  std::vector<ColumnScheduleRow> bars, stirrups;
  d->ScheduleRows(bars, stirrups);
  ASSERT_EQ(stirrups.size(), 2u);
  // By hand, as above with a hook of 20: 2 (348 + 348) + 2 x 8 x (20 + 5).
  EXPECT_EQ(stirrups[0].length, 1792);
}

TEST_F(ColumnRebarDrawing, EqualRecordsAreUniformWithOneStirrupSection) {
  // Copies the whole end record over the middle one, then changes a field that the comparison must
  // ignore.
  Stirrup(1) = Stirrup(0);
  Stirrup(1).length = 0;  // the lengths are not compared
  auto d = SheetDrawing();
  EXPECT_EQ(d->uniformStirrups, 1);
  const std::vector<std::string> notes = d->StirrupNotes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "Staffatura uniforme");
  // A uniform column names its full height, 300 cm, instead of the end and middle stretches.
  EXPECT_EQ(notes[1], "Su tutta la luce \xF8" "8/10 (luce 300)");
  // One section serves both zones, so the middle position falls on the end one.
  EXPECT_EQ(d->middleStirrups.y, d->endStirrups.y);
  const auto e = PlaceIntoDxf(*d);
  EXPECT_FALSE(HasText(e, "", "In mezzeria"));
}

// A wall has no closed stirrup (symbol 0); its first row is the tie along x, with length 400 + 300
// = 700.
TEST_F(ColumnRebarDrawing, AWallListsItsTiesAtHPlus300AndNoClosedStirrup) {
  GeoPil->storeys[0].isWall = 1;
  auto d = SheetDrawing();
  std::vector<ColumnScheduleRow> bars, stirrups;
  d->ScheduleRows(bars, stirrups);
  ASSERT_FALSE(stirrups.empty());
  for (const ColumnScheduleRow& r : stirrups) EXPECT_NE(r.symbol, 0);
  EXPECT_EQ(stirrups[0].symbol, 2);
  EXPECT_EQ(stirrups[0].length, 700);
  // The legs count without taking 2 off: 16 x 4 + 2 x 7.
  EXPECT_EQ(stirrups[0].count, 78);
}

// Calls the counting function directly with hand-made records, so that zero spacings and overlong
// end zones can be tried without building a column. The results are J for the end zones, K for the
// middle and Lm for the middle length in mm.
TEST_F(ColumnRebarDrawing, StirrupCountsGuardZeroSpacingsAndLongEndZones) {
  ColumnStoreyView s;
  // A storey 3000 mm high whose top 500 mm (zt - zh) count towards the head's end stretch, the 500
  // / 10 = 50 cm in the sums for the default column.
  s.zb = 0;
  s.zt = 3000;
  s.zf = 0;
  s.zh = 2500;
  struct Case {
    const char* name;
    ColumnStirrupRecord E, M;
    int J, K, Lm;
  };
  // A zero spacing must give a count of 0 instead of a division by zero. In the last case the end
  // stretches are 200 + (50 + 200) = 450 cm, so J = 450 / 10 + 1 = 46; the middle would be 300 -
  // 450 = -150 cm and is held at 0, so K is 0 too.
  const Case cases[] = {
      {"designed", {4, 2, 8, 10, 50, 0}, {2, 2, 8, 20, 0, 0}, 16, 7, 1500},
      {"no end spacing", {4, 2, 8, 0, 50, 0}, {2, 2, 8, 20, 0, 0}, 0, 7, 1500},
      {"no middle spacing", {4, 2, 8, 10, 50, 0}, {2, 2, 8, 0, 0, 0}, 16, 0, 1500},
      {"end zones past the storey", {4, 2, 8, 10, 200, 0}, {2, 2, 8, 20, 0, 0}, 46, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnStirrupCounts k = CountColumnStirrups(s, c.E, c.M, false);
    EXPECT_EQ(k.J, c.J);
    EXPECT_EQ(k.K, c.K);
    EXPECT_EQ(k.Lm, c.Lm);
    EXPECT_GE(k.middleCm, 0);
  }
}

TEST_F(ColumnRebarDrawing, MiddleRowsTakeTheMiddleDiameter) {
  // Only the diameter of the middle record changes, which is enough to split the shared row of 23
  // into 16 and 7.
  Stirrup(1).diameter = 10;
  auto d = SheetDrawing();
  std::vector<ColumnScheduleRow> bars, stirrups;
  d->ScheduleRows(bars, stirrups);
  ASSERT_GE(stirrups.size(), 2u);
  EXPECT_EQ(stirrups[0].diameter, 8);
  EXPECT_EQ(stirrups[0].count, 16);
  // The 26 is the cover less half the diameter, 30 - 4, and the last two arguments are the
  // diameter and the hook factor.
  EXPECT_EQ(stirrups[0].length, StirrupLength(400, 400, 26, 0, 8, 10));
  EXPECT_EQ(stirrups[1].diameter, 10);
  EXPECT_EQ(stirrups[1].count, 7);
  // s = 30 - 5: 2 (350 + 350) + 2 x 10 x 15 = 1700.
  EXPECT_EQ(stirrups[1].length, 1700);
}

// ---- bars ----

TEST_F(ColumnRebarDrawing, OneMarkForTheFourEqualBarsAndItsScheduleRow) {
  auto d = SheetDrawing();
  const auto e = PlaceIntoDxf(*d);
  std::vector<ColumnScheduleRow> bars, stirrups;
  d->ScheduleRows(bars, stirrups);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].label, "A:");
  EXPECT_EQ(bars[0].count, 4);
  EXPECT_EQ(bars[0].diameter, 16);
  // The developed length is the sum of the bar's polyline segments.
  const ColumnBarGroup& g = GeoPil->barGroups[0];
  double sum = 0;
  // Starts at the second point because each step measures the segment that ends at k.
  for (int k = 1; k < g.polylineCount; ++k)
    sum += std::hypot(g.polyline[k].x - g.polyline[k - 1].x, g.polyline[k].y - g.polyline[k - 1].y);
  // The sum is truncated once at the end, not segment by segment, so small losses do not add up.
  EXPECT_EQ(bars[0].length, static_cast<int32_t>(sum));
  EXPECT_TRUE(HasText(e, "Tabella", "A:"));
  EXPECT_TRUE(HasText(e, "Tabella", " 4\xF8" "16"));
  // As for stirrups, each bar is cut to whole cm before it is multiplied by the four pieces.
  EXPECT_TRUE(HasText(e, "Tabella", Fmt6(4 * (bars[0].length / 10))));
}

TEST(ColumnRebarMarks, LettersOfTheMarks) {
  // Marks count from 1 and the letters have no zero digit: after Z comes AA, and 53 = 2 x 26 + 1
  // gives BA. Mark 0 gives an empty text.
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {63, "BK"},
                                               {64, "BL"}, {0, ""}};
  for (const auto& [mark, letters] : cases) EXPECT_EQ(ColumnMarkLetters(mark), letters) << mark;
}

// The bit number is the diameter / 2 - 3, so 6 takes bit 0, 12 bit 3 and 68 bit 31, the last of a
// 32-bit set. 70 would need bit 32, and 4 or less a negative one; these give an empty set instead
// of an invalid shift.
TEST(ColumnRebarMarks, DiametersOutsideTheSetAreLeftOut) {
  EXPECT_EQ(ColumnDiameterBit(6), 1u);
  EXPECT_EQ(ColumnDiameterBit(12), 1u << 3);
  EXPECT_EQ(ColumnDiameterBit(68), 1u << 31);
  for (int d : {0, 4, 5, -8, 70, 200}) EXPECT_EQ(ColumnDiameterBit(d), 0u) << d;
}

TEST(ColumnRebarBars, SpreadBarDirectionsWithoutADivisor) {
  struct Case {
    const char* name;
    TPoint offset;
    int32_t b, cover, r;
    double dx, dy;
  };
  // The divisor is b / 2 - cover - r: 200 - 30 - 8 = 162 in the first case. It is 30 - 30 - 8 = -8
  // in the small section and 200 - 200 - 8 = -8 with the large cover; there the offset is divided
  // by its own length, so (30, 40) gives (0.6, 0.8). An offset of zero has no direction and gives
  // (0, 1).
  const Case cases[] = {
      {"in a section", {100, 0}, 400, 30, 8, 100.0 / 162, 0},
      {"small section", {30, 40}, 60, 30, 8, 0.6, 0.8},
      {"large cover", {0, -20}, 400, 200, 8, 0, -1},
      {"at the centre", {0, 0}, 400, 30, 8, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnBarDirection d = BarDirection(4, c.offset, c.b, c.cover, c.r);
    EXPECT_NEAR(d.dx, c.dx, 1e-9);
    EXPECT_NEAR(d.dy, c.dy, 1e-9);
    EXPECT_TRUE(std::isfinite(d.dx) && std::isfinite(d.dy));
  }
}

TEST_F(ColumnRebarDrawing, EndSectionReturnsItsDiameterSet) {
  // Two runs of different diameters, 12 and 20, to fill two bits of the set: 12 / 2 - 3 = 3 and 20
  // / 2 - 3 = 7.
  SetRuns({ColumnRunOf(2, 12, 0, 1, 2), ColumnRunOf(2, 20, 1, 1, 2)});
  Reselect();
  auto d = SheetDrawing();
  RecordingCanvas canvas;
  // Placing comes first, since DrawEndSection needs a canvas to draw on.
  ASSERT_TRUE(d->PlaceOn(&canvas, nullptr, 0, 0));
  EXPECT_EQ(d->DrawEndSection(0), (1u << 3) | (1u << 7));
  EXPECT_EQ(d->footDiameters, (1u << 3) | (1u << 7));
  EXPECT_EQ(d->headDiameters, (1u << 3) | (1u << 7));
}

class ColumnRebarTwoStoreys : public ColumnRebarDrawing {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which builds the column from this number.
    storeys_ = 2;
    ColumnRebarDrawing::SetUp();
  }
};

TEST_F(ColumnRebarTwoStoreys, ABarFromTheStoreyBelowIsListedFromBelow) {
  Reselect(2);
  auto d = SheetDrawing(1, 2);
  ASSERT_EQ(d->Z, 2);
  const auto e = PlaceIntoDxf(*d);
  std::vector<ColumnScheduleRow> bars, stirrups;
  d->ScheduleRows(bars, stirrups);
  ASSERT_FALSE(bars.empty());
  // A length of zero or less marks a bar that starts in the storey below; the schedule then prints
  // a note in place of a length.
  EXPECT_LE(bars[0].length, 0);
  EXPECT_TRUE(HasText(e, "Tabella", "dal piano inf."));
  // The foot stands at 3.00 because one storey of 3000 mm lies below.
  EXPECT_EQ(d->Title(), "Pilastro 1 (liv.1-2), q.piede 3.00");
}

// ---- check histograms ----

// A canvas that keeps the brush colour and the device box of every polygon.
class ColourCanvas : public RecordingCanvas {
 public:
  struct Shape {
    uint32_t colour;
    int x0, x1, y0, y1;
  };
  // Keeps the bounding box of the points, so a test can find a histogram bar by its colour and
  // width. It takes p[0] as the start and needs at least one point. The base class does not see
  // the call.
  void Polygon(const CanvasPoint* p, int n) override {
    Shape s{Brush().colour, p[0].x, p[0].x, p[0].y, p[0].y};
    for (int i = 1; i < n; ++i) {
      s.x0 = std::min(s.x0, p[i].x);
      s.x1 = std::max(s.x1, p[i].x);
      s.y0 = std::min(s.y0, p[i].y);
      s.y1 = std::max(s.y1, p[i].y);
    }
    shapes.push_back(s);
  }
  // The two corners may come in any order, so each side is sorted before it is kept.
  void Rectangle(CanvasPoint a, CanvasPoint b) override {
    shapes.push_back({Brush().colour, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)});
  }
  std::vector<Shape> shapes;
  // The width must match exactly, in device units, which equal drawing units only at the scale set
  // by Place.
  bool Has(uint32_t colour, int width) const {
    for (const Shape& s : shapes)
      if (s.colour == colour && s.x1 - s.x0 == width) return true;
    return false;
  }
  int Count(uint32_t colour) const {
    int n = 0;
    for (const Shape& s : shapes) n += s.colour == colour;
    return n;
  }
};

// Runs the histograms for a chosen limit state. Fill the results and call Limits first, then
// Place, which makes a new drawing each time and so picks up changed results.
class ColumnHistograms : public ColumnRebarDrawing {
 protected:
  // A sheet drawing at one device unit per drawing unit, placed on a canvas
  // that keeps the polygons.
  void Place(ColourCanvas& canvas) {
    // The check results filled by hand stand for those of a check of the
    // bars as they stand, which the drawing does not make again.
    GeoPil->checked = 1;
    GeoPil->recheckPending = 0;
    cDrawing::SheetSize size;
    drawing_ = std::make_unique<cDisArmPil>(cDrawing::Sheet{}, 1, 0, 50, 50.0, 1, &size);
    // The expected widths are in drawing units and are compared with device boxes, so any other
    // scale would make them meaningless.
    ASSERT_DOUBLE_EQ(drawing_->xScale, 1.0);
    drawing_->PlaceOn(&canvas, nullptr, 0, 0);
  }
  // Makes ls the current limit state and sets which check it carries: strength gives the moment
  // histograms, stress the stress ones.
  void Limits(int ls, bool strength, bool stress) {
    Flux.limitState = ls;
    LimitStateTable[ls].strengthCheck = strength;
    LimitStateTable[ls].stressCheck = stress;
  }
  std::unique_ptr<cDisArmPil> drawing_;
};

TEST_F(ColumnHistograms, TheLargestCapacityFillsTheArmAndDemandsScaleWithIt) {
  Limits(3, true, false);
  for (int z = 0; z < 2; ++z) {
    ColumnZoneState& s = State(z, 3);
    for (int n = 0; n < 4; ++n) {
      // One arm has twice the capacity of the others, so it sets the common scale and the rest
      // come out at half: 13.055 x 5.9019 = 77.05, drawn as 77.
      s.resistingMoment[n] = n == 0 ? 26110000 : 13055000;
      s.otherResistingMoment[n] = 1e9;
      s.otherMoment[n] = 0;
      s.moment[n] = 13055000;
    }
    // The sign of the demand alone changes here; its size stays, so the width is still 77 and only
    // the colours differ.
    s.moment[1] = -13055000;
  }
  ColourCanvas canvas;
  Place(canvas);
  // p = 160 / ((26,110,000 - 1) x 1e-6 + 1) = 5.9019; 26.11 p = 154.1.
  EXPECT_EQ(TruncToInt32(26.11 * ResistanceScale(26110000, 0, 40)), 154);
  EXPECT_TRUE(canvas.Has(kGrey, 154));
  EXPECT_TRUE(canvas.Has(kFuchsia, 77));
  // A negative demand swaps the colours: capacity lime, demand grey.
  EXPECT_TRUE(canvas.Has(kLime, 77));
  EXPECT_TRUE(canvas.Has(kGrey, 77));
  // One negative demand in each of the two zones; the legend has no lime swatch.
  EXPECT_EQ(canvas.Count(kLime), 2);
}

TEST_F(ColumnHistograms, AStressAtItsLimitReachesThePanelsEndAndAZeroLimitDrawsNoBar) {
  Limits(0, false, true);
  for (int z = 0; z < 2; ++z)
    for (int n = 0; n < 4; ++n) {
      State(z, 0).concreteStress[n] = 1.0;
      State(z, 0).steelStress[n] = 0.5;
    }
  drawing_.reset();
  ColourCanvas canvas;
  Place(canvas);
  ASSERT_GT(canvas.Count(kSilver), 0);
  const CPrgPil design;
  // The limit is read from the design data of the level instead of being written here, so the
  // stresses set below equal whatever limit the drawing uses.
  const double fc = design.LevelDesignData(1).concreteCompression[0];
  ASSERT_GT(fc, 0);
  // Stresses at the concrete limit reach the end of the 160-unit panel.
  for (int z = 0; z < 2; ++z)
    for (int n = 0; n < 4; ++n) State(z, 0).concreteStress[n] = fc;
  ColourCanvas full;
  Place(full);
  EXPECT_TRUE(full.Has(kAqua, 160));
  EXPECT_TRUE(full.Has(kSilver, 160));
  // No concrete limit: no concrete bar at all, the steel bars stay.
  // Eight steel bars and the legend's swatch.
  EXPECT_EQ(full.Count(kBlue), 9);
  ColumnStressCross v;
  v.concreteLimit = 0;
  v.steelLimit = 100;
  for (int n = 0; n < 4; ++n) v.concrete[n] = v.steel[n] = 50;
  ColourCanvas zero;
  // Only attaches the canvas, without drawing the column, so the counts below hold just the one
  // cross: four steel bars and no legend swatch.
  drawing_->PrepareToPlace(&zero, nullptr, 0, 0);
  DrawStressCross(*drawing_, {0, 0}, 40, v, 0);
  EXPECT_EQ(zero.Count(kAqua), 0);
  EXPECT_EQ(zero.Count(kBlue), 4);
}

TEST_F(ColumnHistograms, AZoneNotCheckedHasNoHistogramButTheLegendStays) {
  Limits(3, true, false);
  for (int z = 0; z < 2; ++z) {
    // Real capacities are filled in so that the missing bars can only come from the skipped flag,
    // not from empty results.
    for (int n = 0; n < 4; ++n) State(z, 3).resistingMoment[n] = 1e7;
    GeoPil->zones[static_cast<size_t>(z)].flags |= ZoneSkipped;
  }
  ColourCanvas canvas;
  Place(canvas);
  // The two legend swatches only.
  EXPECT_EQ(canvas.Count(kFuchsia), 1);
  EXPECT_EQ(canvas.Count(kGrey), 1);
}

// ---- title and DXF ----

TEST_F(ColumnRebarDrawing, TitleOnTheSheetWithItsScaleNotInDxf) {
  auto d = SheetDrawing();
  EXPECT_EQ(d->Title(), "Pilastro 1 (liv.0-1), q.piede 0.00");
  RecordingCanvas canvas;
  d->PlaceOn(&canvas, nullptr, 0, 0);
  bool title = false, scale = false;
  // The calls are searched as text, since each recorded call may hold more than the title or scale
  // itself.
  for (const std::string& call : canvas.calls) {
    title = title || call.find("Pilastro 1 (liv.0-1), q.piede 0.00") != std::string::npos;
    scale = scale || call.find("Scala 1:50") != std::string::npos;
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(scale);
  const auto e = PlaceIntoDxf(*d);
  EXPECT_TRUE(HasText(e, "Contorno_cls", "Pilastro 1 (liv.0-1)"));
  EXPECT_FALSE(HasText(e, "", "Scala"));
}

TEST_F(ColumnRebarDrawing, DxfLayersBarsScheduleAndReferenceDots) {
  auto d = SheetDrawing();
  const auto e = PlaceIntoDxf(*d);
  // Checks each entity against the full list of layers, so a drawing part that goes to a new layer
  // needs its name added here.
  for (const Entity& x : e)
    EXPECT_TRUE(x.layer == "0" || x.layer == "Contorno_cls" || x.layer == "Tondini" || x.layer == "Staffe" ||
                x.layer == "Tabella" || x.layer == "Orientamento" || x.layer == "Tensioni")
        << x.layer;
  // Four bars in each of the two end sections.
  EXPECT_EQ(Count(e, "Tondini", "CIRCLE"), 8);
  EXPECT_GT(Count(e, "Tensioni"), 0);
  // Placement code 5: no dot in the sections, one in the orientation.
  EXPECT_EQ(Count(e, "Contorno_cls", "CIRCLE"), 0);
  EXPECT_EQ(Count(e, "Orientamento", "CIRCLE"), 1);
  // Moves the column line from the centre to a corner, and each of the two end sections then shows
  // its reference dot. The drawing is built again to take the new code.
  ColumnLineTable[0].filo = 1;
  auto corner = SheetDrawing();
  const auto e1 = PlaceIntoDxf(*corner, "corner.dxf");
  EXPECT_EQ(Count(e1, "Contorno_cls", "CIRCLE"), 2);
}

TEST_F(ColumnRebarDrawing, DxfFileIsCleanForEzdxf) {
  const std::string python = PythonWithEzdxf();
  REQUIRE_EZDXF();
  auto d = SheetDrawing();
  PlaceIntoDxf(*d, "clean.dxf");
  // The file must be closed before another process reads it, or its last part may not be on disk
  // yet.
  ASSERT_TRUE(writer_->CloseDxfFile());
  const std::string script = TempPath("column_layers.py");
  // The recover loader mends what it can while reading, so the script counts fixes as well as
  // errors, from the load and from the second audit. Counting errors alone would let a mended file
  // pass.
  WriteWholeFile(script, R"(import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print('errors', len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes))
used = sorted(set(e.dxf.layer for e in doc.modelspace()))
print('used', ' '.join(used))
print('circles', sum(1 for e in doc.modelspace() if e.dxftype() == 'CIRCLE' and e.dxf.layer == 'Tondini'))
)");
  int status = 0;
  // Joins stderr to the output, so a Python traceback shows in the failure message and a stray
  // warning breaks the exact comparison below.
  const std::string out = RunCommand(python + " '" + script + "' '" + lastDxf_ + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out, "errors 0\nused Contorno_cls Orientamento Staffe Tabella Tensioni Tondini\ncircles 8\n");
}

// ---- faults ----

TEST_F(ColumnRebarDrawing, AnEmptySectionTypeStandsAsASquareInTheOrientation) {
  // The section reference is 1-based, hence the type - 1 in the table.
  const int type = LevelColumnTable.At(1, 0).sezione;
  ColumnSectionTable[type - 1].b = 0;
  ColumnSectionTable[type - 1].h = 0;
  auto d = SheetDrawing();
  TPoint k[4];
  int shape = 0;
  ASSERT_TRUE(d->OrientedSectionOutline(100, {0, 0}, k, shape));
  // Opposite corners of a square of side 200, twice the 100 passed in, differ by 200 + 200. The
  // sum of absolute values stays the same when the section is turned by a quarter.
  EXPECT_EQ(std::abs(k[2].x - k[0].x) + std::abs(k[2].y - k[0].y), 400);
}

TEST_F(ColumnRebarDrawing, SingleLegsSpaceNoTies) {
  // One leg in a direction (or one main leg of a wall) leaves no tie to
  // space: the stirrups draw without the ties.
  for (int wall = 0; wall < 2; ++wall) {
    SCOPED_TRACE(wall ? "wall" : "column");
    Stirrup(0).legsMain = 1;
    Stirrup(0).legsSecondary = 1;
    Stirrup(1).legsMain = 1;
    GeoPil->storeys[0].isWall = static_cast<uint8_t>(wall);
    auto d = SheetDrawing();
    const auto e = PlaceIntoDxf(*d, wall ? "wall.dxf" : "single.dxf");
    EXPECT_GT(Count(e, "Staffe", "LWPOLYLINE"), 0);
    // The column's single-leg end-zone record has no tie hooks.
    if (!wall) {
      EXPECT_EQ(Count(e, "Staffe", "ARC"), 0);
    }
  }
}

TEST_F(ColumnRebarDrawing, ALevelOutsideTheStackDrawsNothing) {
  // The fixture has one storey, so levels 1-2 lie above its top.
  auto d = SheetDrawing(1, 2);
  EXPECT_EQ(d->elementMissing, 1);
  // Starts as true, so that the false below must have been written by the placing.
  bool drawn = true;
  PlaceIntoDxf(*d, "none.dxf", &drawn);
  EXPECT_FALSE(drawn);
  // A missing element still gets extents, which leaves a usable size to whoever scales the
  // drawing.
  EXPECT_EQ(d->extents[2], 2000);
}

// ---- picking (tolerance 50) ----

TEST_F(ColumnRebarDrawing, TheNearestBarIsPickedNotTheOneInLine) {
  auto d = SheetDrawing();
  RecordingCanvas canvas;
  ASSERT_TRUE(d->PlaceOn(&canvas, nullptr, 0, 0));
  // Group 1 at (162, 162) from the column line; group 3 moved to (152, 127).
  // A click 40 below group 1 is 10 right and 5 below group 3.
  ASSERT_GE(GeoPil->barGroupCount, 4);
  // The fixture must put the corner bar at 400 / 2 - 30 - 8 = 162, or the distances worked out
  // below no longer hold.
  ASSERT_EQ(GeoPil->barGroups[1].planPoint.x, 162);
  ASSERT_EQ(GeoPil->barGroups[1].planPoint.y, 162);
  GeoPil->barGroups[3].planPoint = {152, 127};
  // Plan points are measured from the column line, so its place in the foot section is needed to
  // turn them into drawing points.
  const TPoint r = ColumnLinePointInSection(FacesOfZone(GeoPil->zones[0], 400), d->footSection);
  const TPoint click{r.x + 162, r.y + 122};
  // Products dx dy: 0 for group 1, 50 for group 3; squares 1600 and 125.
  EXPECT_EQ(PickColumnBarGroup(*d, click, 50), 3);
  // Outside both sections nothing.
  EXPECT_EQ(PickColumnBarGroup(*d, {d->footSection.x - 100, d->footSection.y}, 50), -1);
}

TEST_F(ColumnRebarDrawing, InsertionFacesQuartersAndArms) {
  auto d = SheetDrawing();
  const TPoint o = d->footSection, h = d->headSection;
  struct FaceCase {
    TPoint p;
    bool found;
    int section, face;
  };
  // A section runs from o.x to o.x + 400 and 200 above and below o.y; its faces are 1 right, 2
  // left, 3 top and 4 bottom. At 49 from a face the pick succeeds and at 50 it fails, so the
  // tolerance itself is excluded. The centre is 200 from every face and finds nothing.
  const FaceCase faces[] = {
      {{o.x + 400 + 49, o.y}, true, 0, 1},      {{o.x - 49, o.y + 150}, true, 0, 2},
      {{o.x + 200, o.y + 200 + 49}, true, 0, 3}, {{o.x + 10, o.y - 200 - 49}, true, 0, 4},
      {{h.x + 200, h.y + 200 + 10}, true, 1, 3}, {{o.x + 400 + 50, o.y}, false, 0, 0},
      {{o.x + 200, o.y}, false, 0, 0},
  };
  for (const FaceCase& c : faces) {
    const ColumnFacePick f = PickColumnInsertionFace(*d, c.p, 50);
    EXPECT_EQ(f.found, c.found) << c.p.x << " " << c.p.y;
    if (c.found) {
      EXPECT_EQ(f.section, c.section);
      EXPECT_EQ(f.face, c.face);
    }
  }
  const TPoint e = d->endStirrups, m = d->middleStirrups;
  // Quarters count from 1 at the lower left and go round through lower right and upper right to
  // upper left.
  const TPoint quarters[4] = {{e.x + 100, e.y - 100}, {e.x + 300, e.y - 100}, {e.x + 300, e.y + 100}, {e.x + 100, e.y + 100}};
  for (int q = 0; q < 4; ++q) {
    const ColumnQuarterPick k = PickColumnStirrupQuarter(*d, quarters[q]);
    EXPECT_TRUE(k.found);
    EXPECT_EQ(k.zone, 0);
    EXPECT_EQ(k.quarter, q + 1);
  }
  const ColumnQuarterPick middle = PickColumnStirrupQuarter(*d, {m.x + 300, m.y + 100});
  EXPECT_EQ(middle.zone, 1);
  EXPECT_EQ(middle.quarter, 3);
  for (int end = 0; end < 2; ++end) {
    // The histogram point is the left end of the cross, so its centre lies 200 to the right.
    const TPoint c{(end ? d->headHistogram : d->footHistogram).x + 200, (end ? d->headHistogram : d->footHistogram).y};
    // Arms count from 0: right, left, top, bottom. The last point is exactly 120 from the centre
    // and still belongs to its arm, while the centre itself belongs to none.
    const TPoint arms[4] = {{c.x + 120 + 70, c.y + 30}, {c.x - 120 - 70, c.y}, {c.x + 35, c.y + 120 + 80}, {c.x, c.y - 120}};
    for (int a = 0; a < 4; ++a) {
      const ColumnArmPick k = PickColumnCheckArm(*d, arms[a]);
      EXPECT_TRUE(k.found);
      EXPECT_EQ(k.zone, end);
      EXPECT_EQ(k.arm, a);
    }
    EXPECT_FALSE(PickColumnCheckArm(*d, c).found);
  }
}

}  // namespace

// ---- on drawing sheets ----

namespace {

class ColumnRebarSheet : public ColumnRebarFixture {
 protected:
  void SetUp() override {
    ColumnRebarFixture::SetUp();
    // Taken before the new layer goes in, since afterwards the old one could no longer be asked
    // for.
    previous_ = &Views();
    InstallViewLayer(&layer_);
  }
  void TearDown() override {
    // The layer is a member of this fixture and dies with it, so it must not stay installed after
    // the test.
    InstallViewLayer(previous_ == &layer_ ? nullptr : previous_);
    ColumnRebarFixture::TearDown();
  }
  RebarDrawingViewLayer layer_;
  ViewLayer* previous_ = nullptr;
};

TEST_F(ColumnRebarSheet, KindFiveIsMadePlacedAndDestroyedWithoutTouchingTheView) {
  // Stands for the drawing open in the column view; making and destroying the sheet's own drawing
  // must leave this global pointer alone.
  auto* view = new cDisArmPil(400, 600);
  ColumnViewDrawing = view;
  SheetItem item;
  // The composer names the column line 1-based.
  InitSheetItem(item, DrawingColumnReinf, 1, 0, 0, 0, 1, 1, 0, 0, 50, 0);
  ASSERT_TRUE(CreateSheetItemDrawing(item, 1, 10.0));
  ASSERT_NE(item.drawing, nullptr);
  const cDrawing& d = *item.drawing;
  // The factor is 10 device units per mm over the scale 1:50, so 0.2. The subtraction is done in
  // double, as the extents are integers that could overflow.
  EXPECT_EQ(item.width, static_cast<int32_t>((static_cast<double>(d.extents[2]) - d.extents[0]) * 0.2));
  EXPECT_EQ(static_cast<const cDisArmPil&>(d).columnLine, 0);
  RecordingCanvas canvas;
  PlaceSheetItem(item, &canvas, nullptr);
  bool scale = false;
  for (const std::string& call : canvas.calls) scale = scale || call.find("Scala 1:50") != std::string::npos;
  EXPECT_TRUE(scale);
  DestroySheetItemDrawing(item);
  EXPECT_EQ(item.drawing, nullptr);
  EXPECT_EQ(ColumnViewDrawing, view);
  delete view;
  // Deleting the drawing that the view points to clears the pointer, so nothing is left pointing
  // at freed memory.
  EXPECT_EQ(ColumnViewDrawing, nullptr);
}

// Stirrups of 4 + 4 legs (two ties each way): every text of the drawing reads
// upright; each direction's ties carry their length once, on the middle
// tie, and no two tie lengths lie over one another where the ties cross.
TEST_F(ColumnRebarDrawing, TheTieLengthsReadUprightAndStandApart) {
  for (int zone = 0; zone < 2; ++zone) {
    Stirrup(zone).legsMain = 4;
    Stirrup(zone).legsSecondary = 4;
  }
  auto d = SheetDrawing();
  RecordingCanvas canvas;
  ASSERT_TRUE(d->PlaceOn(&canvas, nullptr, 0, 0));
  // Compared with an empty list instead of a count, so a failure prints the texts that are upside
  // down.
  EXPECT_EQ(UpsideDownTexts(canvas), std::vector<std::string>{});
  // A tie across 400, cover 30, diameter 8, hooks of 10: 400 + 2 (10 + 5) 8
  // - 2 (30 - 4) = 588 mm, 58 cm (integer division).
  std::vector<const RecordingCanvas::Text*> ties;
  for (const RecordingCanvas::Text& t : canvas.texts)
    if (t.text == "58") ties.push_back(&t);
  ASSERT_FALSE(ties.empty());
  ASSERT_EQ(ties.size() % 2, 0u);  // one a direction in each stirrup section
  // Compares each pair once, across both stirrup sections as well as within one.
  for (size_t i = 0; i < ties.size(); ++i)
    for (size_t j = i + 1; j < ties.size(); ++j)
      EXPECT_FALSE(TextBoxesOverlap(*ties[i], *ties[j]))
          << ties[i]->p.x << " " << ties[i]->p.y << " " << ties[i]->escapement << " / " << ties[j]->p.x << " "
          << ties[j]->p.y << " " << ties[j]->escapement << " h " << ties[i]->height;
}

}  // namespace
