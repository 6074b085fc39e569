// The footing reinforcement drawing on the footing of the fixture (900 x 900
// x 500 under a 40 x 40 column, cover 50, three open bar groups with legs of
// 386 mm): layout, stacking of the copies, dimensions, labels, the check
// diagrams, the DXF layers and the faults of the rules mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "design/footings/footing.h"
#include "design/records/design_records.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/layers.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "rebardrawing/footings/footing_rebar_drawing.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/rebardrawing/beam_rebar_fixture.h"
#include "tests/rebardrawing/dxf_entities.h"
#include "tests/support/footing_rebar_building.h"

namespace {

using Entity = DxfEntity;

class FootingRebarDrawing : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    MakeFootingRebarBuilding();
    if (HasFatalFailure()) return;
    ASSERT_NE(GeoPln, nullptr);
    Reselect();
  }
  void TearDown() override {
    writer_.reset();
    CheckFixture::TearDown();
  }
  void Reselect() {
    ASSERT_TRUE(SelectFootingSilently(1));
    ASSERT_EQ(GeoPln->barShapeCount, 3);
    UseHandMadeFootingShapes(*GeoPln);
  }
  static std::unique_ptr<cDisArmPln> Sheet(uint8_t optionsFlag = 1) {
    cDrawing::SheetSize size;
    return std::make_unique<cDisArmPln>(cDrawing::Sheet{}, 50, 10.0, optionsFlag, &size);
  }
  // Ready to draw parts of the drawing into a DXF writer by hand.
  void PrepareDxf(cDisArmPln& d) {
    writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
    ASSERT_TRUE(writer_->OpenDxfFile(TempPath("footing.dxf"), DrawingFootingReinf));
    d.PrepareToPlace(&measure_, writer_.get(), 0, 0);
    d.LoadOptions();
    d.UpdateStyleSizes();
    d.Layout();
  }
  std::vector<Entity> Place(cDisArmPln& d, bool* drawn = nullptr) {
    writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
    EXPECT_TRUE(writer_->OpenDxfFile(TempPath("footing.dxf"), DrawingFootingReinf));
    const bool ok = d.PlaceOn(&measure_, writer_.get(), 0, 0);
    if (drawn) *drawn = ok;
    return DxfEntitiesOf(*writer_);
  }
  static std::vector<Entity> On(const std::vector<Entity>& all, const std::string& layer, const std::string& type) {
    std::vector<Entity> out;
    for (const Entity& e : all)
      if (e.layer == layer && (type.empty() || e.type == type)) out.push_back(e);
    return out;
  }
  // Extent of an entity's points along x and y.
  static double Width(const Entity& e) {
    return *std::max_element(e.x.begin(), e.x.end()) - *std::min_element(e.x.begin(), e.x.end());
  }
  static double Height(const Entity& e) {
    return *std::max_element(e.y.begin(), e.y.end()) - *std::min_element(e.y.begin(), e.y.end());
  }
  static std::string Group(const Entity& e, const std::string& code) {
    for (const auto& [c, v] : e.groups)
      if (c == code) return v;
    return "";
  }
  static void SetOption(int byte, uint8_t value) {
    reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingFootingReinf])[byte] = value;
  }
  std::unique_ptr<cDxfWriter> writer_;
  MeasuringCanvas measure_;
};

TEST_F(FootingRebarDrawing, LayoutOfTheFixture) {
  auto d = Sheet();
  EXPECT_DOUBLE_EQ(d->yScale, d->xScale);  // y grows downward on paper too
  EXPECT_EQ(d->textHeights[0], 250);
  EXPECT_EQ(d->textHeights[1], 200);
  EXPECT_EQ(d->textHeights[2], 150);
  EXPECT_EQ(d->textHeights[3], 150);
  EXPECT_EQ(d->gap, 320);
  EXPECT_EQ(d->checkSize, 960);
  EXPECT_EQ(d->primaryOrigin.x, 60);
  EXPECT_EQ(d->primaryOrigin.y, 1980);
  EXPECT_EQ(d->secondaryOrigin.x, 1980);
  EXPECT_EQ(d->secondaryOrigin.y, 60);
  EXPECT_EQ(d->checkCentre.x, 1790);
  EXPECT_EQ(d->checkCentre.y, 1790);
  // The outlines in DXF (y negated): the section along x from y 1540 to
  // 2040 with the column stub from 250 to 650, the one along y from x 1540.
  const auto all = Place(*d);
  const auto outlines = On(all, "Contorni_cls", "LWPOLYLINE");
  bool alongX = false, alongY = false;
  for (const Entity& e : outlines) {
    if (e.x.size() != 8) continue;
    if (e.x[0] == 650 && e.x[7] == 250) {
      alongX = true;
      EXPECT_EQ(*std::max_element(e.y.begin(), e.y.end()), -1540 + 10);  // the stub's end, s above the face
      EXPECT_EQ(e.y[1], -1540);
      EXPECT_EQ(e.y[3], -2040);
    }
    if (e.y[0] == -250 && e.y[7] == -650) {
      alongY = true;
      EXPECT_EQ(e.x[1], 1540);
      EXPECT_EQ(e.x[3], 2040);
    }
  }
  EXPECT_TRUE(alongX);
  EXPECT_TRUE(alongY);
}

TEST_F(FootingRebarDrawing, DimensionsSpanTheFootingAndTheColumn) {
  auto d = Sheet();
  const auto all = Place(*d);
  // Every dimension line is a two-point polyline on the concrete layer with
  // its text in centimetres on "Quotature": plan 90 x 90, column 40 x 40,
  // section heights 50 x 2.
  std::vector<double> spans;
  for (const Entity& e : On(all, "Contorni_cls", "LWPOLYLINE"))
    if (e.x.size() == 2) spans.push_back(std::hypot(e.x[1] - e.x[0], e.y[1] - e.y[0]));
  std::vector<double> lengths;
  for (double s : spans)
    if (s > 100) lengths.push_back(s);
  std::sort(lengths.begin(), lengths.end());
  // (The two 300 are the shafts of the orientation arrows, 450 - t3.)
  EXPECT_EQ(lengths, (std::vector<double>{300, 300, 400, 400, 500, 500, 900, 900}));
  int texts90 = 0, texts40 = 0, texts50 = 0;
  for (const Entity& e : On(all, "Quotature", "")) {
    texts90 += e.text == "90";
    texts40 += e.text == "40";
    texts50 += e.text == "50";
  }
  EXPECT_EQ(texts90, 2);
  EXPECT_EQ(texts40, 2);
  EXPECT_EQ(texts50, 2);
}

TEST_F(FootingRebarDrawing, CopiesAreStackedAwayFromTheirSections) {
  auto d = Sheet();
  // Step s / 2 + t1 + t2 = 5 + 200 + 150; each copy one step and one leg on.
  EXPECT_EQ(GeoPln->barShapes[0].stackOffset, 741);
  EXPECT_EQ(GeoPln->barShapes[1].stackOffset, 1482);
  EXPECT_EQ(GeoPln->barShapes[2].stackOffset, 741);
  EXPECT_EQ(d->primaryMax, 1482);
  EXPECT_EQ(d->secondaryMax, 741);
  const int32_t expected[4] = {-200, -700, 2971, 3712};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->extents[i], expected[i]) << i;
  // On a sheet at 1:50 and 10 device units per mm: 0.2 per model unit; the
  // item's origin at the lowest point of the drawing, which is its largest y.
  cDrawing::SheetSize size;
  cDisArmPln sized(cDrawing::Sheet{}, 50, 10.0, 1, &size);
  EXPECT_EQ(size.height, (3712 + 700) / 5);
  EXPECT_EQ(size.width, (2971 + 200) / 5);
  EXPECT_EQ(size.origin.x, -200 / 5);
  EXPECT_EQ(size.origin.y, 3712 / 5);
  // The check diagrams (after an analysis) fit within these extents.
  ProjectStateFlags.flag[FlagElastic] = 1;
  d->ComputeExtents();
  EXPECT_EQ(d->checkDiagrams, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->extents[i], expected[i]) << i;
  // Without bars: the concrete only, maxima 0.
  ProjectStateFlags.flag[FlagElastic] = 0;
  GeoPln->barShapeCount = 0;
  d->ComputeExtents();
  EXPECT_EQ(d->primaryMax, 0);
  EXPECT_EQ(d->secondaryMax, 0);
  EXPECT_EQ(d->extents[2], 1980 + 200 + 50);
  EXPECT_EQ(d->extents[3], 1980 + 200 + 50);
  const auto all = Place(*d);
  EXPECT_TRUE(On(all, "Ferri", "").empty());
  EXPECT_FALSE(On(all, "Contorni_cls", "LWPOLYLINE").empty());
}

TEST_F(FootingRebarDrawing, AnOddPlanSizeLosesAMillimetreAndTheOrientationSitsAtItsCentre) {
  FootingTypeTable[0].b2 = 1501;
  FootingTypeTable[0].b1 = 2000;
  auto d = Sheet();
  const auto all = Place(*d);
  bool plan = false;
  for (const Entity& e : On(all, "Contorni_cls", "LWPOLYLINE"))
    if (e.x.size() == 5 && e.x[0] == 0 && e.y[0] == 0) {
      plan = true;
      EXPECT_EQ(Width(e), 1500);
      EXPECT_EQ(Height(e), 2000);
    }
  EXPECT_TRUE(plan);
  const auto circles = On(all, "Contorni_cls", "CIRCLE");
  ASSERT_EQ(circles.size(), 1u);  // the orientation mark (the column is rectangular)
  EXPECT_EQ(circles[0].x[0], 750);
  EXPECT_EQ(circles[0].y[0], -1000);
  EXPECT_TRUE(On(all, "Orientamento", "").empty());
}

TEST_F(FootingRebarDrawing, SpacingAndTextHeightGiveTheGapAndTheCheckSize) {
  DrawingPageSettings.innerSpacing = 20;
  DrawingOptionsTable.row[DrawingFootingReinf][3] = 6;  // 30 at 1:50
  auto d = Sheet();
  EXPECT_EQ(d->textHeights[3], 30);
  EXPECT_EQ(d->gap, 100);
  EXPECT_EQ(d->checkSize, 300);
  EXPECT_EQ(d->CheckAnchor(0).x - d->checkCentre.x, 37);
  // The section along x 200 below the plan, the one along y 200 right of it.
  EXPECT_EQ(d->primaryOrigin.y, 500 + 900 + 200 - 50 - 10);
  EXPECT_EQ(d->secondaryOrigin.x, 500 + 900 + 200 - 50 - 10);
}

struct SegmentCase {
  const char* name;
  TPoint p, q;
  const char* text;
  bool backward;
};

class SegmentLengths : public FootingRebarDrawing, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentLengths, RoundedCentimetresReadingUpOrRight) {
  const SegmentCase& c = GetParam();
  EXPECT_EQ(cDisArmPln::ReadsBackward(c.p, c.q), c.backward);
  auto d = Sheet();
  PrepareDxf(*d);
  d->DrawSegmentLength(c.p, c.q, AlignCentre);
  const auto all = DxfEntitiesOf(*writer_);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NE(all[0].text.find(c.text), std::string::npos) << all[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Footing, SegmentLengths,
    ::testing::Values(SegmentCase{"FourHundredFourIsForty", {0, 0}, {404, 0}, "40", false},
                      SegmentCase{"FourHundredFiveIsFortyOne", {0, 0}, {405, 0}, "41", false},
                      SegmentCase{"LeftwardReadsRightward", {405, 0}, {0, 0}, "41", true},
                      SegmentCase{"DownwardReadsBottomToTop", {0, 0}, {0, 386}, "39", true},
                      SegmentCase{"UpwardStaysAsItIs", {0, 386}, {0, 0}, "39", false}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

TEST_F(FootingRebarDrawing, ShortSegmentsGetNoLength) {
  auto d = Sheet();
  PrepareDxf(*d);
  // t2 / 30 = 5 cm: 45 mm (5 cm) is left out, 55 mm (6 cm) written.
  d->DrawSegmentLength({0, 0}, {45, 0}, AlignCentre);
  EXPECT_TRUE(DxfEntitiesOf(*writer_).empty());
  d->DrawSegmentLength({0, 0}, {55, 0}, AlignCentre);
  EXPECT_EQ(DxfEntitiesOf(*writer_).size(), 1u);
}

TEST_F(FootingRebarDrawing, LabelsTitleAndScale) {
  GeoPln->barShapes[0].length = 3100;
  auto d = Sheet();
  auto all = Place(*d);
  bool label = false;
  for (const Entity& e : On(all, "Quotature", "MTEXT"))
    if (e.text.find("4" + kPhi + "14 (310)") != std::string::npos) {
      label = true;
      // Along points 3-4 of the copy: the run at y = 1980 + 741, on its
      // middle, negated.
      EXPECT_NEAR(e.y[0], -(1980 + 741), 200);
      EXPECT_NEAR(e.x[0], 60 + 393, 600);
    }
  EXPECT_TRUE(label);
  // The title option is off by default: a drawing of the view has none,
  // a composed sheet always.
  auto titled = [](const std::vector<Entity>& v) {
    for (const Entity& e : v)
      if (e.text.find("Plinto 1") != std::string::npos) return e.layer;
    return std::string();
  };
  EXPECT_EQ(titled(all), "");
  auto composed = Sheet(0);
  all = Place(*composed);
  EXPECT_EQ(titled(all), "Contorni_cls");
  // The scale on paper only.
  RecordingCanvas paper;
  Sheet(0)->PlaceOn(&paper, nullptr, 0, 0);
  int scaleTexts = 0;
  for (const std::string& call : paper.calls) scaleTexts += call.find("Scala 1:50") != std::string::npos;
  EXPECT_EQ(scaleTexts, 1);
}

TEST_F(FootingRebarDrawing, DxfLayersAndEntities) {
  auto d = Sheet();
  bool drawn = false;
  const auto all = Place(*d, &drawn);
  EXPECT_TRUE(drawn);
  // Each bar in its section and its copy.
  EXPECT_EQ(On(all, "Ferri", "LWPOLYLINE").size(), 6u);
  EXPECT_TRUE(On(all, "Orientamento", "").empty());
  EXPECT_TRUE(On(all, "Tensioni", "").empty());
  for (const Entity& e : all)
    EXPECT_TRUE(e.layer == "Contorni_cls" || e.layer == "Ferri" || e.layer == "Quotature") << e.layer;
  // The plan outline and the filled column on the concrete layer, y
  // negated.
  int plans = 0, columns = 0;
  for (const Entity& e : On(all, "Contorni_cls", "LWPOLYLINE")) {
    if (e.x.size() != 5) continue;
    plans += Width(e) == 900 && Height(e) == 900 && *std::min_element(e.y.begin(), e.y.end()) == -900;
    columns += Width(e) == 400 && Height(e) == 400 && *std::min_element(e.y.begin(), e.y.end()) == -650;
  }
  EXPECT_EQ(plans, 1);
  EXPECT_EQ(columns, 1);
  // The bars are as thick as they are: line weight = diameter.
  const auto bars = On(all, "Ferri", "LWPOLYLINE");
  EXPECT_EQ(Group(bars[0], "370"), Group(bars[1], "370"));
}

// ---- check diagrams (u 120, panels 360) ----

class FootingChecks : public FootingRebarDrawing {
 protected:
  void SetUp() override {
    FootingRebarDrawing::SetUp();
    if (HasFatalFailure()) return;
    ProjectStateFlags.flag[FlagElastic] = 1;
    Flux.limitState = kLs;
  }
  static constexpr int kLs = 1;
  std::vector<Entity> Panels() { return On(DxfEntitiesOf(*writer_), "Tensioni", "LWPOLYLINE"); }
  // The bar lengths along x drawn from anchor 0 (right of the centre).
  static std::vector<int> RightLengths(const std::vector<Entity>& v, double x0) {
    std::vector<int> out;
    for (const Entity& e : v)
      if (e.x.size() >= 4 && *std::min_element(e.x.begin(), e.x.end()) == x0 && Width(e) > 0)
        out.push_back(static_cast<int>(Width(e)));
    return out;
  }
};

TEST_F(FootingChecks, StrengthBarsAgainstTheLargestResistance) {
  for (FootingSideRecord& s : GeoPln->sides) {
    s.resistingMoment = 15000000;
    s.shearResistance = 20000;
  }
  GeoPln->sides[0].resistingMoment = 20000000;
  GeoPln->sides[1].shearResistance = 31891;
  GeoPln->limitStates[kLs].faceMoment[0] = 10000000;
  GeoPln->sides[0].shearResistance = 31891;
  auto d = Sheet();
  PrepareDxf(*d);
  EXPECT_EQ(d->checkSize / 8, 120);
  d->DrawStrengthChecks();
  const auto v = Panels();
  // Right panel from x = 1790 + 120: Mu 20 of 21 - 1e-6 over 360 -> 342,
  // Ma 10 -> 171, Tu 31.891 of 32.89 -> 349.
  const std::vector<int> right = RightLengths(v, 1910);
  EXPECT_NE(std::find(right.begin(), right.end(), 342), right.end());
  EXPECT_NE(std::find(right.begin(), right.end(), 171), right.end());
  EXPECT_NE(std::find(right.begin(), right.end(), 349), right.end());
  // The left section (1) shows Tu wide and grows toward -x.
  bool leftTu = false;
  for (const Entity& e : v)
    leftTu |= *std::max_element(e.x.begin(), e.x.end()) == 1670 && Width(e) == 349 && Height(e) == 120;
  EXPECT_TRUE(leftTu);
}

TEST_F(FootingChecks, StressBarsFillThePanelAtTheirReferenceAndAZeroReferenceDrawsNone) {
  LevelDesignRecord design;
  design.concreteCompression[kLs] = 0.85;
  design.barSteel[kLs] = 0;  // no reference: no steel bars
  design.shearBase[kLs] = 0.06;
  LevelTable[0].tdw = 0;  // no soil limit: no soil reference either
  GeoPln->limitStates[kLs].concreteStress[0] = 0.85;
  GeoPln->limitStates[kLs].steelStress[0] = 20;
  GeoPln->limitStates[kLs].shearStress[0] = 0.03;
  GeoPln->sides[0].maxSoilPressure[kLs] = 200;
  auto d = Sheet();
  PrepareDxf(*d);
  d->DrawStressChecks(design);
  const auto v = Panels();
  const std::vector<int> right = RightLengths(v, 1910);
  // The panel (360 x 240), the concrete bar filling it, the shear bar half.
  EXPECT_EQ(std::count(right.begin(), right.end(), 360), 2);
  EXPECT_EQ(std::count(right.begin(), right.end(), 180), 1);
  // Four panels, the concrete and shear bars of the right one, four
  // legend bars; nothing against the two zero references.
  EXPECT_EQ(v.size(), 4u + 2u + 4u + 3u * 4u /* guides */ + 2u /* legend strokes */);
  // Guides at 90, 180 and 270 from the anchor.
  std::vector<int> guides;
  for (const Entity& e : v)
    if (e.x.size() == 2 && e.x[0] == e.x[1] && Height(e) == 240 && e.x[0] > 1910 && e.x[0] < 1910 + 360)
      guides.push_back(static_cast<int>(e.x[0]) - 1910);
  std::sort(guides.begin(), guides.end());
  EXPECT_EQ(guides, (std::vector<int>{90, 180, 270}));
  EXPECT_EQ(cDisArmPln::StressScale(360, 0), 0);
  EXPECT_EQ(cDisArmPln::SoilReference(0, 100), 0);
  // A soil factor that is not set reduces nothing, as in the checks.
  EXPECT_DOUBLE_EQ(cDisArmPln::SoilReference(30, 0), 300);
  EXPECT_DOUBLE_EQ(cDisArmPln::SoilReference(30, 100), 300);
  EXPECT_DOUBLE_EQ(cDisArmPln::SoilReference(30, 125), 240);
}

TEST_F(FootingChecks, WithoutAnAnalysisNothingIsDrawnAndTheExtentsStay) {
  ProjectStateFlags.flag[FlagElastic] = 0;
  auto d = Sheet();
  EXPECT_EQ(d->checkDiagrams, 0);
  const int32_t right = d->extents[2];
  const auto all = Place(*d);
  EXPECT_TRUE(On(all, "Tensioni", "").empty());
  EXPECT_EQ(d->extents[2], right);
}

TEST_F(FootingChecks, TheHintTakesTwoBarsWhenTheLimitStateChecksStrengths) {
  // Whatever the index: the switch decides.
  for (int l : {0, 3, 4, 6}) {
    LimitStateTable[l].strengthCheck = 1;
    EXPECT_EQ(cDisArmPln::CheckBarsPerPanel(l), 2) << l;
    LimitStateTable[l].strengthCheck = 0;
    EXPECT_EQ(cDisArmPln::CheckBarsPerPanel(l), 4) << l;
  }
}

// ---- faults of the column section ----

TEST_F(FootingRebarDrawing, AColumnSectionBeyondTheTableIsNone) {
  GeoPln->columnSection = ColumnSectionTable.Capacity() + 5;
  auto d = Sheet();
  bool drawn = false;
  const auto all = Place(*d, &drawn);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(On(all, "Contorni_cls", "CIRCLE").empty());  // no orientation either
  for (const Entity& e : On(all, "Contorni_cls", "LWPOLYLINE"))
    if (e.x.size() == 8) {
      // No stub: the open ends meet the upper face at the middle.
      EXPECT_EQ(e.x[0] == e.x[1] && e.y[0] == e.y[1], true);
    }
}

TEST_F(FootingRebarDrawing, ACircularColumnIsACircleOfDiameterB) {
  const int section = LevelColumnTable.At(1, 0).sezione;
  ColumnSectionTable[section - 1].forma = SectionCircular;
  ColumnSectionTable[section - 1].b = 400;
  ColumnSectionTable[section - 1].h = 0;
  SetOption(55, 0);  // no orientation mark
  auto d = Sheet();
  const auto circles = On(Place(*d), "Contorni_cls", "CIRCLE");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].x[0], 450);
  EXPECT_EQ(circles[0].y[0], -450);
  EXPECT_EQ(std::atof(Group(circles[0], " 40").c_str()), 200);
}

// ---- on sheets ----

TEST_F(FootingRebarDrawing, KindSevenOnASheetItemLeavesTheViewDrawingAlone) {
  RebarDrawingViewLayer layer;
  ViewLayer* previous = &Views();
  InstallViewLayer(&layer);
  auto* view = new cDisArmPln(400, 600);
  FootingViewDrawing = view;
  Flux.columnLine = 2;
  SheetItem item;
  InitSheetItem(item, DrawingFootingReinf, 1, 0, 0, 0, 0, 1, 0, 0, 50, 0);
  ASSERT_TRUE(CreateSheetItemDrawing(item, 0, 10.0));  // composed: no options
  ASSERT_NE(item.drawing, nullptr);
  EXPECT_EQ(Flux.columnLine, 1);  // the sheet's element made current
  const cDrawing& d = *item.drawing;
  EXPECT_EQ(item.height, static_cast<int32_t>((static_cast<double>(d.extents[3]) - d.extents[1]) * 0.2));
  EXPECT_EQ(item.originY, static_cast<int32_t>(d.extents[3] * 0.2));
  RecordingCanvas canvas;
  PlaceSheetItem(item, &canvas, nullptr);
  int titles = 0;
  for (const std::string& call : canvas.calls) titles += call.find("Plinto 1") != std::string::npos;
  EXPECT_EQ(titles, 1);  // composed sheets always have the title
  DestroySheetItemDrawing(item);
  EXPECT_EQ(item.drawing, nullptr);
  EXPECT_EQ(FootingViewDrawing, view);
  delete view;
  EXPECT_EQ(FootingViewDrawing, nullptr);
  InstallViewLayer(previous == &layer ? nullptr : previous);
}

// ---- bad input ----

TEST_F(FootingRebarDrawing, AColumnLineWithoutFootingDrawsNothing) {
  EXPECT_FALSE(SelectFootingSilently(2));
  cDrawing::SheetSize size;
  cDisArmPln d(cDrawing::Sheet{}, 50, 10.0, 1, &size, false);
  const int32_t expected[4] = {0, 0, 100, 100};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.extents[i], expected[i]);
  bool drawn = true;
  EXPECT_TRUE(Place(d, &drawn).empty());
  EXPECT_FALSE(drawn);
  // Through the sheet code: created and placed as the composer does.
  cDrawing* sheet = CreateRebarSheetDrawing(DrawingFootingReinf, 0, 2, 50, 10.0, 1, size);
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(PlaceRebarSheetDrawing(DrawingFootingReinf, sheet, 0, 2, &measure_, nullptr, 0, 0));
  EXPECT_TRUE(DestroyRebarSheetDrawing(DrawingFootingReinf, sheet));
}

// The footing is drawn with y downwards and its DXF negates y: the file's
// corners and the placement of a sheet item turn with it. Every point of the
// drawing placed at a page position lies within the corners the file is
// given, and an item lower on the page lies lower in the file, as a y-up
// drawing does: 1000 device units further down at 0.2 units per mm
// (10 per mm of paper at 1:50) are 5000 mm lower.
TEST_F(FootingRebarDrawing, TheDxfCornersAndPlacementTurnWithTheDownwardY) {
  auto d = Sheet();
  ASSERT_EQ(d->yDown, 1);
  EXPECT_EQ(d->DxfPlacement(0, 4000).y - d->DxfPlacement(0, 3000).y, -5000);
  EXPECT_EQ(d->DxfPlacement(1000, 0).x, 5000);
  const TPoint at = d->DxfPlacement(1000, 3000);
  double lo[2], hi[2];
  d->DxfExtents(at, lo, hi);
  EXPECT_EQ(hi[1] - lo[1], d->extents[3] - d->extents[1]);
  EXPECT_EQ(hi[1], -d->extents[1] + at.y);
  writer_ = std::make_unique<cDxfWriter>("", "", lo[0], lo[1], 0, hi[0], hi[1], 0);
  ASSERT_TRUE(writer_->OpenDxfFile(TempPath("footing_corners.dxf"), DrawingFootingReinf));
  ASSERT_TRUE(d->PlaceOn(&measure_, writer_.get(), at.x, at.y));
  const std::vector<Entity> all = DxfEntitiesOf(*writer_);
  int points = 0;
  for (const Entity& e : all)
    // A hatch's points hold its elevation and seed, (0, 0); its boundary is
    // the outline drawn with it.
    for (size_t k = 0; e.type != "HATCH" && k < e.x.size() && k < e.y.size(); ++k, ++points) {
      EXPECT_GE(e.x[k], lo[0]) << e.type << " " << e.layer;
      EXPECT_LE(e.x[k], hi[0]) << e.type << " " << e.layer;
      EXPECT_GE(e.y[k], lo[1]) << e.type << " " << e.layer << " " << e.text;
      EXPECT_LE(e.y[k], hi[1]) << e.type << " " << e.layer << " " << e.text;
    }
  EXPECT_GT(points, 50);
}

}  // namespace
