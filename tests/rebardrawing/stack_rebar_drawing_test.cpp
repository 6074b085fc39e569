// The column-stack reinforcement drawing on stacks built in code (400 x 400
// columns, cover 30, storeys of 3 m from 0 with the beam faces at 0 below and
// 2500 above): the stirrups in elevation, the stirrup shapes, the layout, the
// elevation, the bar schedule, the histograms' scales, the DXF layers and the
// faults of the rules mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/records/project.h"
#include "model/layers.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "rebardrawing/columns/column_sections.h"
#include "rebardrawing/stacks/stack_rebar_drawing.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/rebardrawing/dxf_entities.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/column_runs.h"
#include "tests/support/stack_rebar_building.h"

namespace {


class StackRebarDrawing : public AnalysisTest {
 protected:
  void Make(int storeys = 1, int storeyHeight = 3000) {
    ASSERT_TRUE(MakeStackRebarBuilding(storeys, 1, 1, storeyHeight));
  }
  // A sheet drawing of line `line` (1-based) at 1:50, 10 device units per mm.
  std::unique_ptr<cDisArmPls> Sheet(int line = 1, uint8_t optionsFlag = 1) {
    cDrawing::SheetSize size;
    return std::make_unique<cDisArmPls>(cDrawing::Sheet{}, line - 1, 50, 10.0, optionsFlag, &size);
  }
  std::vector<DxfEntity> PlaceIntoDxf(cDisArmPls& d, bool* drawn = nullptr) {
    writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
    EXPECT_TRUE(writer_->OpenDxfFile(TempPath("stack.dxf"), DrawingStackReinf));
    MeasuringCanvas measure;
    const bool ok = d.PlaceOn(&measure, writer_.get(), 0, 0);
    if (drawn) *drawn = ok;
    return DxfEntitiesOf(*writer_);
  }
  static std::vector<const DxfEntity*> On(const std::vector<DxfEntity>& all, const std::string& layer) {
    std::vector<const DxfEntity*> out;
    for (const DxfEntity& e : all)
      if (e.layer == layer) out.push_back(&e);
    return out;
  }
  static bool HasText(const std::vector<DxfEntity>& all, const std::string& layer, const std::string& text) {
    for (const DxfEntity& e : all)
      if (e.layer == layer && e.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Horizontal two-point lines of the given length (drawing units) on a layer.
  static std::vector<double> HorizontalLinesOf(const std::vector<DxfEntity>& all, const std::string& layer,
                                               double length) {
    std::vector<double> ys;
    for (const DxfEntity& e : all)
      if (e.layer == layer && e.x.size() == 2 && e.y.size() == 2 && std::fabs(e.y[0] - e.y[1]) < 0.5 &&
          std::fabs(std::fabs(e.x[1] - e.x[0]) - length) < 0.5)
        ys.push_back(e.y[0]);
    std::sort(ys.begin(), ys.end());
    return ys;
  }
  std::unique_ptr<cDxfWriter> writer_;
};

// ---- stirrups in elevation: the plan of a storey ----

struct StackStirrupCase {
  const char* name;
  ColumnStirrupRecord end, middle;
  std::vector<int32_t> lines;  // sorted
  std::vector<std::pair<int32_t, int32_t>> dimensions;
};

std::vector<int32_t> Range(int32_t from, int32_t to, int32_t step) {
  std::vector<int32_t> v;
  for (int32_t y = from; y <= to; y += step) v.push_back(y);
  return v;
}

std::vector<int32_t> Joined(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  std::sort(v.begin(), v.end());
  return v;
}

class StoreyStirrups : public ::testing::TestWithParam<StackStirrupCase> {};

TEST_P(StoreyStirrups, LinesAndZoneDimensions) {
  const StackStirrupCase& c = GetParam();
  // Storey 0..3000, beam faces at 0 below and 2500 above.
  const StoreyStirrupPlan plan = cDisArmPls::PlanStoreyStirrups(0, 3000, 0, 2500, c.end, c.middle);
  std::vector<int32_t> ys;
  for (const auto& l : plan.lines) ys.push_back(l.y);
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, c.lines);
  std::vector<std::pair<int32_t, int32_t>> dims;
  for (const auto& d : plan.dimensions) dims.emplace_back(d.y0, d.y1);
  std::sort(dims.begin(), dims.end());
  EXPECT_EQ(dims, c.dimensions);
}

// End zones of 50 cm: lower zone 0 + 500, upper zone (3000 - 2500) + 500. The
// end stirrups at 0..400 and 2950 down to 2050; D = 3000 - 500 - 1050 = 1450,
// n = 7, remainder 50, so the middle stirrups start 25 further down at 1925
// and go on every 200 to 525: 125 from the end zones on both sides.
INSTANTIATE_TEST_SUITE_P(
    Column, StoreyStirrups,
    ::testing::Values(
        StackStirrupCase{"EqualRecordsEveryTenCentimetres", StirrupOf(2, 2, 8, 10), StirrupOf(2, 2, 8, 10),
                    Range(0, 2900, 100), {{0, 3000}}},
        StackStirrupCase{"EndZonesOfFiftyAndMiddleOfTwenty", StirrupOf(2, 2, 8, 10, 50), StirrupOf(2, 2, 8, 20),
                    Joined({Range(0, 400, 100), Range(2050, 2950, 100), Range(525, 1925, 200)}),
                    {{0, 500}, {500, 2000}, {2000, 3000}}},
        StackStirrupCase{"SpacingZeroDrawsNothing", StirrupOf(2, 2, 8, 0), StirrupOf(2, 2, 8, 0), {}, {}},
        StackStirrupCase{"MiddleSpacingZeroDrawsNothing", StirrupOf(2, 2, 8, 10, 50), StirrupOf(2, 2, 8, 0), {}, {}},
        // End zones of 2 m each, 2 m and 2.5 m long: scaled by 3000 / 4500 to
        // 1333 and 1666; no middle stirrups are left.
        StackStirrupCase{"EndZonesLongerThanTheStoreyAreScaledIntoIt", StirrupOf(2, 2, 8, 25, 200), StirrupOf(2, 2, 8, 20),
                    Joined({Range(0, 1250, 250), {2950, 2700, 2450, 2200, 1950, 1700, 1450}}),
                    {{0, 1333}, {1334, 3000}}}),
    [](const ::testing::TestParamInfo<StackStirrupCase>& info) { return std::string(info.param.name); });

TEST(StoreyStirrupsClamp, EndZonesNeverRunPastEachOtherNorOutOfTheStorey) {
  // A 1 m storey with end zones of 1 m: lines stay inside, none in the middle.
  const StoreyStirrupPlan plan =
      cDisArmPls::PlanStoreyStirrups(0, 1000, 0, 1000, StirrupOf(2, 2, 8, 10, 100), StirrupOf(2, 2, 8, 20));
  EXPECT_EQ(plan.lowerLength + plan.upperLength, 1000);
  for (const auto& l : plan.lines) {
    EXPECT_GE(l.y, 0);
    EXPECT_LE(l.y, 1000);
    EXPECT_EQ(l.diameter, 8);  // all end-zone stirrups
  }
}

// ---- pure rules ----

TEST(StackRebarRules, SegmentLengthsLabelsShapesAndHistogramScales) {
  EXPECT_EQ(cDisArmPls::SegmentCentimetres(97), 9);
  EXPECT_EQ(cDisArmPls::SegmentCentimetres(98), 10);
  EXPECT_EQ(cDisArmPls::BarLabel(2, 16, 3456), "2" + kPhi + "16 (345)");
  // 400 x 400, cover 30, stirrup 8: inset 26; hooks of 10 diameters:
  // 2 (800 - 104 + 120) = 1632 mm.
  EXPECT_EQ(cDisArmPls::StirrupShapeCentimetres(400, 400, 26, 10, 8), 163);
  // The largest capacity 26,110,000 kg mm: 26.11 units at 160 / 27.109999.
  const double m = colrebar::ResistanceScale(26110000, 0, 40);
  EXPECT_EQ(static_cast<int>(26110000 * 0.000001 * m), 154);
}

// ---- the drawing on the fixture ----

TEST_F(StackRebarDrawing, LayoutOfTheLeftHandColumnsAndTheSchedule) {
  ASSERT_NO_FATAL_FAILURE(Make());
  auto d = Sheet();
  ASSERT_FALSE(d->elementMissing);
  bool drawn = false;
  PlaceIntoDxf(*d, &drawn);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(d->textHeights[0], 250);
  EXPECT_EQ(d->textHeights[3], 150);
  EXPECT_EQ(d->sectionColumnX, d->xMin - 1050);  // C 400 + T2 150 + 2 T3 300 + 200
  EXPECT_EQ(d->histogramColumnX, d->sectionColumnX);  // no histograms
  EXPECT_EQ(d->middleStirrupX, d->xMin - 750);
  EXPECT_EQ(d->endStirrupX, d->xMin - 1500);
  EXPECT_EQ(d->stirrupDimensionX, d->xMax + 300);
  EXPECT_EQ(d->scheduleWidth, 360);  // T1 200 + T2 150 + inner 10
  ASSERT_EQ(d->storeySections.size(), 1u);
  EXPECT_EQ(d->storeySections[0].fits, 3);
  EXPECT_EQ(d->storeySections[0].yTop, 2400);    // min(ymax + 300, 3000) - 200 - 300 - 100
  EXPECT_EQ(d->storeySections[0].yBottom, 600);  // 0 + 200 + 300 + 100
  // With the histograms on (elastic results present) they stand 750 further left.
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingStackReinf])[63] = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  d->ComputeExtents();
  EXPECT_EQ(d->histogramColumnX, d->xMin - 1800);
  EXPECT_EQ(d->extents[0], d->xMin - 1800);
  // A sheet composed without checks never shows them.
  auto composed = Sheet(1, 0);
  EXPECT_EQ(composed->histograms, 0);
  EXPECT_EQ(composed->titleShown, 1);
}

TEST_F(StackRebarDrawing, ALowStoreyShowsOnlyTheHeadSectionAndNoStirrupShape) {
  ASSERT_NO_FATAL_FAILURE(Make(1, 1500));
  auto d = Sheet();
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  ASSERT_EQ(d->storeySections.size(), 1u);
  EXPECT_EQ(d->storeySections[0].fits, 1);
  EXPECT_EQ(d->storeySections[0].yTop, 900);
  // Only the level lines stand on the stirrup-shape layer; no developed length.
  for (const DxfEntity* e : On(all, "Staffe_in_distinta")) EXPECT_EQ(e->y.size() == 2 ? e->y[0] - e->y[1] : 1, 0);
  EXPECT_FALSE(HasText(all, "Quotature_staffe", "163"));
}

TEST_F(StackRebarDrawing, ElevationBoxBeamStubsAndLevelMarks) {
  ASSERT_NO_FATAL_FAILURE(Make());
  auto d = Sheet();
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  const cGeoPil& g = *GeoPil;
  const FrameGeometry& frame = FrameGeometryTable[static_cast<size_t>(g.frameA)];
  const FrameMember& column = *frame.Member(g.storeys[0].memberA);
  // The beams at the head run 4.6 m: only 400 beyond the column face shows.
  const int32_t right = column.corners[1].x - d->xShift, left = column.corners[0].x - d->xShift;
  EXPECT_TRUE(d->xMax - right == 400 || left - d->xMin == 400) << d->xMin << " " << d->xMax;
  // y min: 600 below the bare foot at 0.
  EXPECT_EQ(d->yMin, -600);
  // The cut far end: a vertical line across the beam at the box's edge.
  int cuts = 0;
  for (const DxfEntity* e : On(all, "Contorni_cls"))
    if (e->x.size() == 2 && std::fabs(e->x[0] - e->x[1]) < 0.5 && std::fabs(std::fabs(e->y[0] - e->y[1]) - 500) < 0.5 &&
        (std::fabs(e->x[0] - d->xMax) < 1 || std::fabs(e->x[0] - d->xMin) < 1))
      ++cuts;
  EXPECT_GE(cuts, 1);
  EXPECT_TRUE(HasText(all, "Quotature_contorno", "0.00"));
  EXPECT_TRUE(HasText(all, "Quotature_contorno", "3.00"));
  EXPECT_TRUE(HasText(all, "Contorni_cls", "Pilastrata 1"));
}

TEST_F(StackRebarDrawing, AWallIsTitledWithItsSpan) {
  ASSERT_NO_FATAL_FAILURE(Make());
  // Span 2 of the grid joins lines 3 and 4.
  ASSERT_EQ(SpanDefinitionTable[1].i, 3);
  ASSERT_EQ(SpanDefinitionTable[1].j, 4);
  ColumnLineTable[0].reserved36 = 2;
  EXPECT_EQ(cDisArmPls::Title(0), "Parete 3-4");
  ColumnLineTable[0].reserved36 = 0;
  EXPECT_EQ(cDisArmPls::Title(0), "Pilastrata 1 ");
}

TEST_F(StackRebarDrawing, StirrupLinesInDxfAreTheFacesInsetByTheCover) {
  ASSERT_NO_FATAL_FAILURE(Make());
  {
    auto d = Sheet();
    const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
    EXPECT_EQ(HorizontalLinesOf(all, "Staffe_in_pilastri", 340).size(), 30u);
    EXPECT_EQ(d->stirrupLinesDrawn, 30);
    EXPECT_TRUE(HasText(all, "Quotature_staffe", kPhi + "8/10"));
    EXPECT_TRUE(HasText(all, "Quotature_staffe", "nb 2+2"));
    EXPECT_TRUE(HasText(all, "Quotature_staffe", "300"));
  }
  // The fixture's foundation beams are 300 deep on the node at 0: the lower
  // end zone reaches 300 + 500. End stirrups 0..700 (8) and 2950..2050 (10);
  // D = 3000 - 800 - 1050 = 1150, n = 5, remainder 150: middle stirrups
  // from 1875 down to 875 (6). 24 in all.
  ASSERT_EQ(GeoPil->storeys[0].clearStart[0], 300);
  SetStoreyStirrups(1, 0, StirrupOf(2, 2, 8, 10, 50), StirrupOf(2, 2, 8, 20));
  auto d = Sheet();
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  const std::vector<double> ys = HorizontalLinesOf(all, "Staffe_in_pilastri", 340);
  ASSERT_EQ(ys.size(), 24u);
  EXPECT_EQ(ys.front(), 0);
  EXPECT_EQ(ys[7], 700);
  EXPECT_EQ(ys[8], 875);
  EXPECT_EQ(ys[13], 1875);
  EXPECT_EQ(ys.back(), 2950);
  EXPECT_TRUE(HasText(all, "Quotature_staffe", kPhi + "8/20"));
}

TEST_F(StackRebarDrawing, StirrupLinesStandInTheColumnOfAnyLineInBothDirections) {
  ASSERT_NO_FATAL_FAILURE(Make());
  for (int direction = 0; direction < 2; ++direction) {
    ASSERT_TRUE(Flux.SelectColumnWithBars(4));  // line 4 stands 5 m along both of its frames
    GeoPil->elevationFrame = static_cast<int16_t>(direction);
    auto d = Sheet(4);
    const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
    const cGeoPil& g = *GeoPil;
    const FrameGeometry& frame = FrameGeometryTable[static_cast<size_t>(direction == 0 ? g.frameA : g.frameB)];
    const FrameMember& column = *frame.Member(direction == 0 ? g.storeys[0].memberA : g.storeys[0].memberB);
    ASSERT_GE(column.corners[0].x, 4000);  // not at the frame's origin
    int inside = 0;
    for (const DxfEntity* e : On(all, "Staffe_in_pilastri"))
      if (e->x.size() == 2 && std::fabs(std::fabs(e->x[1] - e->x[0]) - 340) < 0.5) {
        EXPECT_EQ(std::min(e->x[0], e->x[1]), column.corners[0].x - d->xShift + 30) << direction;
        ++inside;
      }
    EXPECT_EQ(inside, 30) << direction;
  }
}

// The stirrup shape's developed length reads the hook of the steel the
// storey's column rules name for the stirrups (a 0-based reference).
TEST_F(StackRebarDrawing, TheStirrupHookIsThatOfTheStirrupSteel) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const int level = GeoPil && GeoPil->storeyCount > 0 ? GeoPil->storeys[0].level : 1;
  const int steel = ColumnSpecTable.bars[level].ts;
  ASSERT_GE(steel, 0);
  ASSERT_LT(steel, Dimensions.na);
  for (int i = 0; i < Dimensions.na; ++i) BarTypeTable[i].gs = 6;
  BarTypeTable[steel].gs = 20;
  auto d = Sheet();
  // 400 x 400, cover 30, stirrup 8, hook 20: 2 (800 - 104 + 200) mm.
  ASSERT_EQ(cDisArmPls::StirrupShapeCentimetres(400, 400, 26, 20, 8), 179);
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  EXPECT_TRUE(HasText(all, "Quotature_staffe", "179"));
  EXPECT_FALSE(HasText(all, "Quotature_staffe", "163"));
}

TEST_F(StackRebarDrawing, StirrupShapesLabelsLengthsAndTies) {
  ASSERT_NO_FATAL_FAILURE(Make());
  {
    // Equal records: only the middle shape, no suffix, developed length 163.
    auto d = Sheet();
    const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
    EXPECT_TRUE(HasText(all, "Quotature_staffe", "163"));
    EXPECT_TRUE(HasText(all, "Quotature_staffe", kPhi + "8/10"));
    EXPECT_FALSE(HasText(all, "Quotature_staffe", "(e)"));
    EXPECT_FALSE(HasText(all, "Quotature_staffe", "(m)"));
  }
  {
    SetStoreyStirrups(1, 0, StirrupOf(2, 2, 8, 10, 50), StirrupOf(2, 2, 8, 20));
    auto d = Sheet();
    const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
    EXPECT_TRUE(HasText(all, "Quotature_staffe", kPhi + "8/10 (e)"));
    EXPECT_TRUE(HasText(all, "Quotature_staffe", kPhi + "8/20 (m)"));
  }
  {
    // Four legs in the second direction: two ties, the first labelled with
    // (400 + 2 x 15 x 8 - 52) / 10 = 58.
    SetStoreyStirrups(1, 0, StirrupOf(2, 4, 8, 10), StirrupOf(2, 4, 8, 10));
    auto d = Sheet();
    const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
    EXPECT_TRUE(HasText(all, "Quotature_staffe", "58"));
    // Hooks: each tie has two arcs.
    int arcs = 0;
    for (const DxfEntity* e : On(all, "Staffe_in_distinta")) arcs += e->type == "ARC";
    EXPECT_EQ(arcs, 4);
  }
  {
    // One leg in a direction (a count of -1) draws no ties there, nor fails.
    SetStoreyStirrups(1, 0, StirrupOf(1, 1, 8, 10), StirrupOf(1, 1, 8, 10));
    auto d = Sheet();
    bool drawn = false;
    const std::vector<DxfEntity> all = PlaceIntoDxf(*d, &drawn);
    EXPECT_TRUE(drawn);
    int arcs = 0;
    for (const DxfEntity* e : On(all, "Staffe_in_distinta")) arcs += e->type == "ARC";
    EXPECT_EQ(arcs, 0);
  }
}

TEST_F(StackRebarDrawing, AWallRecordDrawsTwoLongBarsAndHookedVerticalTies) {
  ASSERT_NO_FATAL_FAILURE(Make());
  ColumnLineTable[0].reserved36 = 2;
  SetStoreyStirrups(1, 0, StirrupOf(2, 3, 8, 10), StirrupOf(2, 3, 8, 10));
  auto d = Sheet();
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  EXPECT_TRUE(HasText(all, "Contorni_cls", "Parete 3-4"));
  EXPECT_EQ(d->viewDirection, 0);
  // Two horizontal bars reaching 150 beyond the 400 outline on both sides.
  EXPECT_EQ(HorizontalLinesOf(all, "Staffe_in_distinta", 700).size(), 2u);
  int arcs = 0;
  for (const DxfEntity* e : On(all, "Staffe_in_distinta")) arcs += e->type == "ARC";
  EXPECT_EQ(arcs, 6);  // three ties, two hooks each
  // No developed length of a closed stirrup on a wall.
  EXPECT_FALSE(HasText(all, "Quotature_staffe", "163"));
}

TEST_F(StackRebarDrawing, ScheduleTakesEachDistinctBarOnceRightOfTheElevation) {
  ASSERT_NO_FATAL_FAILURE(Make());
  auto d = Sheet();
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  const cGeoPil& g = *GeoPil;
  // Two runs of two equal bars: four groups, one of each run scheduled.
  int placed = 0;
  for (int j = 0; j < g.barGroupCount; ++j) placed += g.barGroups[static_cast<size_t>(j)].placed;
  EXPECT_EQ(placed, 2);
  const auto copies = On(all, "Ferri_in_distinta");
  ASSERT_FALSE(copies.empty());
  for (const DxfEntity* e : copies)
    if (e->type == "LWPOLYLINE") {
      for (double x : e->x) EXPECT_GT(x, d->xMax);
    }
  EXPECT_TRUE(HasText(all, "Quotature_ferri", "2" + kPhi + "16"));
  // Each bar's segment lengths add up to its developed length: the straight
  // bar from its start to its end, by hand.
  for (int j = 0; j < g.barGroupCount; ++j) {
    const ColumnBarGroup& b = g.barGroups[static_cast<size_t>(j)];
    double sum = 0;
    for (int k = 1; k < b.polylineCount; ++k)
      sum += std::hypot(b.schedulePolyline[k].x - b.schedulePolyline[k - 1].x,
                        b.schedulePolyline[k].y - b.schedulePolyline[k - 1].y);
    if (b.placed) {
      EXPECT_NEAR(sum, b.length, b.polylineCount);
    }
  }
  const ColumnBarGroup& first = g.barGroups[0];
  EXPECT_EQ(first.length, first.polyline[first.polylineCount - 1].y - first.polyline[0].y);
  // Without "Quote dett. ferri" no labels nor lengths, whatever
  // "Quote glob. ferri" says.
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingStackReinf])[50] = 0;
  auto bare = Sheet();
  const std::vector<DxfEntity> none = PlaceIntoDxf(*bare);
  EXPECT_TRUE(On(none, "Quotature_ferri").empty());
}

TEST_F(StackRebarDrawing, OverlappingGroupsGoToDifferentColumnsAndFacesGetSupInf) {
  ASSERT_NO_FATAL_FAILURE(Make(2));
  // One bar a storey on face 1 (the storeys' runs overlap at the lap) and one
  // bar on the third face of the view.
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  const int16_t third = GeoPil->sidesA[2];
  SetStackRuns(1, {ColumnRunOf(2, 16, 0, 1, 4, 1), ColumnRunOf(2, 16, 1, 1, 4, 1), ColumnRunOf(1, 20, 1, 1, 2),
                   ColumnRunOf(1, 20, 1, 3, 4), ColumnRunOf(1, 12, third, 1, 4)});
  auto d = Sheet();
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  ASSERT_EQ(d->faceOrder[2], third);
  const cGeoPil& g = *GeoPil;
  int lower = -1, upper = -1;
  for (int j = 0; j < g.barGroupCount; ++j) {
    const ColumnBarGroup& b = g.barGroups[static_cast<size_t>(j)];
    if (b.run == 2 && b.placed) lower = b.scheduleColumn;
    if (b.run == 3 && b.placed) upper = b.scheduleColumn;
  }
  ASSERT_GT(lower, 0);
  ASSERT_GT(upper, 0);
  EXPECT_NE(lower, upper);
  EXPECT_TRUE(HasText(all, "Quotature_ferri", "(sup)"));
}

TEST_F(StackRebarDrawing, DxfHoldsOnlyTheKindSixLayersAndNoCurrentRun) {
  ASSERT_NO_FATAL_FAILURE(Make());
  ColumnLineTable[0].filo = 1;  // a column-line mark in the sections
  Flux.columnLine = 1;
  Flux.columnBar = 1;
  auto d = Sheet();
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d);
  // Whichever run is current, the file is the same: no red highlight, and
  // the red marks of the screen (column line, face) are black.
  Flux.columnBar = 2;
  auto other = Sheet();
  const std::vector<DxfEntity> again = PlaceIntoDxf(*other);
  ASSERT_EQ(all.size(), again.size());
  for (size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k].colour, again[k].colour);
  int marks = 0;
  for (const DxfEntity& e : all)
    if (e.type == "CIRCLE" && e.layer == "Contorni_cls") {
      ++marks;
      EXPECT_EQ(e.colour, DxfColorIndex(0x000000));
    }
  EXPECT_GE(marks, 1);
  const std::vector<std::string> names = {"0",          "Contorni_cls",       "Ferri_in_distinta", "Ferri_in_pilastri",
                                          "Staffe_in_distinta", "Staffe_in_pilastri", "Tensioni",
                                          "Orientamento", "Quotature_contorno", "Quotature_ferri", "Quotature_staffe"};
  for (const DxfEntity& e : all) {
    EXPECT_NE(std::find(names.begin(), names.end(), e.layer), names.end()) << e.layer;
  }
  EXPECT_FALSE(On(all, "Orientamento").empty());
}

TEST_F(StackRebarDrawing, AStressAtItsDesignValueFillsTheBoxAndAZeroDesignValueDrawsNoBar) {
  ASSERT_NO_FATAL_FAILURE(Make());
  auto d = Sheet();
  writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(writer_->OpenDxfFile(TempPath("cross.dxf"), DrawingStackReinf));
  MeasuringCanvas measure;
  d->PrepareToPlace(&measure, writer_.get(), 0, 0);
  colrebar::ColumnStressCross v;
  v.steelLimit = 1234.5;
  v.concreteLimit = 0;  // no concrete bar against it
  for (int n = 0; n < 4; ++n) v.steel[n] = 1234.5;
  colrebar::DrawStressCross(*d, {0, 0}, 40, v, 0);
  // Every steel bar (blue hatch) reaches 200 from the centre along its arm.
  int bars = 0;
  for (const DxfEntity& e : DxfEntitiesOf(*writer_)) {
    if (e.type != "HATCH" || e.colour != DxfColorIndex(0xFF0000)) continue;
    ++bars;
    double reach = 0;
    for (size_t k = 0; k < e.x.size() && k < e.y.size(); ++k) reach = std::max({reach, std::fabs(e.x[k]), std::fabs(e.y[k])});
    EXPECT_NEAR(reach, 200, 0.5);
  }
  EXPECT_GE(bars, 4);
  // No concrete bar (aqua) against the design value of 0.
  int concrete = 0;
  for (const DxfEntity& e : DxfEntitiesOf(*writer_)) concrete += e.type == "HATCH" && e.colour == DxfColorIndex(0xFFFF00);
  EXPECT_EQ(concrete, 0);
}

TEST_F(StackRebarDrawing, TheFontFaceOfWordEightIsTaken) {
  ASSERT_NO_FATAL_FAILURE(Make());
  DrawingOptionsTable.row[DrawingStackReinf][8] = 2;
  auto d = Sheet();
  EXPECT_EQ(d->fontFace, DrawingFontFace(2));
  EXPECT_NE(std::string(DrawingFontFace(2)), std::string(DrawingFontFace(0)));
}

TEST_F(StackRebarDrawing, AnInteriorBarAtTheSectionCentreStaysThere) {
  ASSERT_NO_FATAL_FAILURE(Make());
  // A wall-like bar on the interior of the section (face 4), laid out, then
  // put at the section's centre (the line's point: placement 5).
  SetStackRuns(1, {ColumnRunOf(2, 16, 0, 1, 2, 1), ColumnRunOf(2, 16, 1, 1, 2, 1), ColumnRunOf(1, 12, 4, 1, 2)});
  ASSERT_TRUE(Flux.SelectColumnWithBars(1));
  auto d = Sheet();
  ColumnBarGroup* interior = nullptr;
  for (int j = 0; j < GeoPil->barGroupCount; ++j)
    if (GeoPil->barGroups[static_cast<size_t>(j)].run == 2) interior = &GeoPil->barGroups[static_cast<size_t>(j)];
  ASSERT_NE(interior, nullptr);
  interior->planPoint = {0, 0};
  // The head zone's faces moved by 20 on every side: the face shift of the
  // interior bar is then not 0.
  for (int f = 0; f < 4; ++f) GeoPil->zones[1].faces[f].position += f % 2 == 0 ? 20 : -20;
  writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(writer_->OpenDxfFile(TempPath("centre.dxf"), DrawingStackReinf));
  MeasuringCanvas measure;
  d->PrepareToPlace(&measure, writer_.get(), 0, 0);
  d->LoadOptions();
  const TPoint R{d->sectionColumnX, 1000};
  TPoint P[4];
  d->SectionOutline(1, R, P);
  const TPoint C{(P[0].x + P[2].x) / 2, (P[0].y + P[2].y) / 2};
  d->DrawSectionBars(*interior, 1, false, C, R);
  int dots = 0;
  for (const DxfEntity& e : DxfEntitiesOf(*writer_))
    if (e.type == "CIRCLE") {
      ++dots;
      ASSERT_EQ(e.x.size(), 1u);
      EXPECT_EQ(e.x[0], C.x);
      EXPECT_EQ(e.y[0], C.y);
    }
  EXPECT_EQ(dots, 1);
}

TEST_F(StackRebarDrawing, KindSixOnASheetThroughTheWindowLayerLeavesTheViewsDrawingAlone) {
  ASSERT_NO_FATAL_FAILURE(Make());
  RebarDrawingViewLayer layer;
  ViewLayer* previous = &Views();
  InstallViewLayer(&layer);
  auto* view = new cDisArmPls(400, 600);
  StackViewDrawing = view;
  SheetItem item;
  InitSheetItem(item, DrawingStackReinf, 1, 0, 0, 0, 0, 1, 0, 0, 50, 0);
  ASSERT_TRUE(CreateSheetItemDrawing(item, 1, 10.0));
  ASSERT_NE(item.drawing, nullptr);
  EXPECT_EQ(item.width, static_cast<int32_t>((static_cast<double>(item.drawing->extents[2]) - item.drawing->extents[0]) * 0.2));
  MeasuringCanvas canvas;
  PlaceSheetItem(item, &canvas, nullptr);
  DestroySheetItemDrawing(item);
  EXPECT_EQ(item.drawing, nullptr);
  EXPECT_EQ(StackViewDrawing, view);
  delete view;
  EXPECT_EQ(StackViewDrawing, nullptr);
  // Column line 9 does not exist: the no-element extents, nothing drawn.
  SheetItem missing;
  InitSheetItem(missing, DrawingStackReinf, 1, 0, 0, 0, 0, 9, 0, 0, 50, 0);
  ASSERT_TRUE(CreateSheetItemDrawing(missing, 1, 10.0));
  EXPECT_EQ(missing.width, 400);  // 2000 x 0.2
  DestroySheetItemDrawing(missing);
  InstallViewLayer(previous == &layer ? nullptr : previous);
}

TEST_F(StackRebarDrawing, ALineWithoutColumnsIsNotAvailable) {
  ASSERT_NO_FATAL_FAILURE(Make());
  // Sections of 50 mm or less make no stack.
  const int type = LevelColumnTable.At(1, 0).sezione;
  ColumnSectionTable[type - 1].b = 50;
  ColumnSectionTable[type - 1].h = 50;
  auto d = Sheet();
  EXPECT_EQ(d->elementMissing, 1);
  EXPECT_EQ(d->extents[2], 2000);
  bool drawn = true;
  const std::vector<DxfEntity> all = PlaceIntoDxf(*d, &drawn);
  EXPECT_FALSE(drawn);
  EXPECT_TRUE(all.empty());
}

// ---- texts read from the bottom or the right of the sheet ----

// A storey with 3 + 3 legs of 8 at 14 cm (one tie each way): the sections'
// depth and width ("40"), the stirrup's label, its developed length and the
// ties' lengths all read upright; the label stands above the shape's top
// side, the length below its bottom side, and the two tie lengths (one on
// each direction's middle tie) do not lie over one another where the ties
// cross.
TEST_F(StackRebarDrawing, EveryTextReadsUprightAndTheTieLengthsStandApart) {
  ASSERT_NO_FATAL_FAILURE(Make());
  SetStoreyStirrups(1, 0, StirrupOf(3, 3, 8, 14), StirrupOf(3, 3, 8, 14));
  auto d = Sheet();
  RecordingCanvas canvas;
  ASSERT_TRUE(d->PlaceOn(&canvas, nullptr, 0, 0));
  EXPECT_EQ(UpsideDownTexts(canvas), std::vector<std::string>{});

  int depths = 0, widths = 0;
  const RecordingCanvas::Text *label = nullptr, *length = nullptr;
  std::vector<const RecordingCanvas::Text*> ties;
  for (const RecordingCanvas::Text& t : canvas.texts) {
    if (TrimBlanks(t.text) == "40" && t.escapement == 900) ++depths;
    if (TrimBlanks(t.text) == "40" && t.escapement == 0) ++widths;
    // The shape's label (the stirrups in elevation repeat it along their
    // dimension, upwards).
    if (t.text == kPhi + "8/14" && t.escapement != 900) label = &t;
    // 2 (400 + 400 - 4 x 26 + (10 + 5) 8) / 10 = 163 cm, inset 30 - 8 / 2.
    if (t.text == "163") length = &t;
    // 400 + 2 (10 + 5) 8 - 2 x 26 = 588 mm: 58 cm (integer division).
    if (t.text == "58") ties.push_back(&t);
  }
  ASSERT_EQ(d->storeySections.size(), 1u);
  ASSERT_EQ(d->storeySections[0].fits, 3);
  EXPECT_EQ(depths, 2);  // the head and foot sections, each dimension once
  EXPECT_EQ(widths, 2);
  const int32_t middle = (d->storeySections[0].yTop + d->storeySections[0].yBottom) / 2, T3 = d->textHeights[3];
  ASSERT_NE(label, nullptr);
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(label->escapement, 0);
  EXPECT_EQ(length->escapement, 0);
  // Above the top side (middle + 200): its top T3 higher; below the bottom
  // side (middle - 200): its top on it.
  EXPECT_EQ(label->p.y, d->ModelToDevice({0, middle + 200 + T3}).y);
  EXPECT_EQ(length->p.y, d->ModelToDevice({0, middle - 200}).y);
  ASSERT_EQ(ties.size(), 2u);
  EXPECT_NE(ties[0]->escapement, ties[1]->escapement);
  EXPECT_FALSE(TextBoxesOverlap(*ties[0], *ties[1]));
}

// A circular column: the hoop's outer diameter is measured from left to
// right above the hoop and reads upright, as every other text: radius
// 400 / 2 - (30 - 8 / 2) = 174 on the stirrup's axis, 2 x 174 + 8 = 356 mm,
// "36" cm.
TEST_F(StackRebarDrawing, ACircularHoopsDiameterReadsUpright) {
  ASSERT_NO_FATAL_FAILURE(Make());
  const int type = LevelColumnTable.At(1, 0).sezione;
  ASSERT_GE(type, 1);
  ColumnSectionTable[type - 1].forma = SectionCircular;
  auto d = Sheet();
  RecordingCanvas canvas;
  ASSERT_TRUE(d->PlaceOn(&canvas, nullptr, 0, 0));
  EXPECT_EQ(UpsideDownTexts(canvas), std::vector<std::string>{});
  int diameters = 0;
  for (const RecordingCanvas::Text& t : canvas.texts) diameters += TrimBlanks(t.text) == "36" && t.escapement == 0;
  EXPECT_GE(diameters, 1);
}

}  // namespace
