// The beam and column-stack force diagrams on generated frames: the scales
// the drawings take from the results, the moment parabola of one load
// condition, the seismic envelope on both sides, the labels of the first and
// last span or of the lowest storey, the panel axes, the DXF file on layer
// "0", and the beam envelope of a designed building with its resisting
// lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "drawing/diagrams/beam_diagram.h"
#include "drawing/diagrams/column_diagram.h"
#include "drawing/diagrams/diagram_drawing.h"
#include "drawing/diagrams/diagram_scales.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/frame/frame_drawing.h"
#include "drawing/sheet/draw_sheet.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/span.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/elevation_frame.h"
#include "tests/support/force_results.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

// A recording canvas that also keeps the pen colour of every line and
// polyline, in model units (the drawings are placed at 1:1, one pixel per mm,
// so that model y is minus device y).
class PenCanvas : public RecordingCanvas {
 public:
  struct Stroke {
    uint32_t colour;
    std::vector<TPoint> points;
  };
  void Line(CanvasPoint a, CanvasPoint b) override {
    lines.push_back({Pen().colour, {{a.x, -a.y}, {b.x, -b.y}}});
    RecordingCanvas::Line(a, b);
  }
  void Polyline(const CanvasPoint* p, int n) override {
    Stroke s{Pen().colour, {}};
    for (int i = 0; i < n; ++i) s.points.push_back({p[i].x, -p[i].y});
    polylines.push_back(s);
    RecordingCanvas::Polyline(p, n);
  }
  std::vector<Stroke> Of(const std::vector<Stroke>& all, uint32_t colour, size_t points = 0) const {
    std::vector<Stroke> out;
    for (const Stroke& s : all)
      if (s.colour == colour && (points == 0 || s.points.size() == points)) out.push_back(s);
    return out;
  }
  int Texts(const std::string& text) const {
    int n = 0;
    for (const std::string& c : calls) {
      int x = 0, y = 0, at = -1;
      if (std::sscanf(c.c_str(), "text %d %d %n", &x, &y, &at) >= 2 && at > 0 && c.substr(static_cast<size_t>(at)) == text)
        ++n;
    }
    return n;
  }
  std::vector<Stroke> lines, polylines;
};

int16_t& OptionWord(int kind, int word) { return DrawingOptionsTable.row[kind][word]; }

BeamResultRecord& BeamResult(int slot, int level, int span) { return BeamResultOf(slot, level, span); }

class ForceDiagrams : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    ASSERT_TRUE(MakeElevationFrame(2, 2));
    ASSERT_GE(Dimensions.nlod, 1);
    ClearForceResults();
    OptionWord(DrawingBeamDiagrams, 15) = 4;  // "1.00 x"
    OptionWord(DrawingColumnDiagrams, 15) = 4;
    // The beams of the first frame at level 1.
    ASSERT_NE(nullptr, BeamLineGeometry);
    ASSERT_TRUE(BeamLineGeometry->BuildBeamLine(0, 1));
    ASSERT_EQ(2, BeamLineGeometry->spanCount);
  }
  void TearDown() override {
    FreeForceResults();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    CheckFixture::TearDown();
  }
  // The moment and shear baselines of a span: the black lines that start at
  // the span's clear start, the higher one first.
  static std::vector<PenCanvas::Stroke> Baselines(const PenCanvas& c, int32_t xs) {
    std::vector<PenCanvas::Stroke> out;
    for (const PenCanvas::Stroke& s : c.Of(c.lines, diagram::kBlack))
      if (s.points[0].x == xs && s.points[1].x > xs) out.push_back(s);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.points[0].y > b.points[0].y; });
    return out;
  }
  static int32_t ClearStart(int span) {
    const BeamSpanRecord& s = BeamLineGeometry->spans[static_cast<size_t>(span)];
    return std::max(s.topLine.start.x, s.bottomLine.start.x);
  }
};

TEST_F(ForceDiagrams, BeamScalesComeFromTheLargestElevationMomentAndTheLineOwnMaxima) {
  OptionWord(DrawingBeamDiagrams, 15) = 2;  // "0.50 x"
  // The largest elevation moment of the building on a beam of another level;
  // the drawn line's own maxima below it.
  BeamResult(0, 2, 0).moment[3] = 2345678;
  BeamResult(0, 1, 0).moment[3] = 1800000;
  BeamResult(0, 1, 1).shear[0] = -7000;
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
  // a = 2,345,678 / 100 = 23456: 10,000 kg and 1,000,000 kg cm; one step is
  // 0.5 m, so 0.0005 per kg cm and 0.05 per kg; 1,800,000 x 0.0005 = 900,
  // and 7,000 kg is below one step: 10,000 x 0.05 = 500.
  EXPECT_EQ(10000, d.stepT);
  EXPECT_EQ(1000000, d.stepM);
  EXPECT_DOUBLE_EQ(0.0005, d.scaleM);
  EXPECT_DOUBLE_EQ(0.05, d.scaleT);
  EXPECT_EQ(900, d.halfHeightM);
  EXPECT_EQ(500, d.halfHeightT);
  // Below the first bound: a = 3999 gives 1,000 kg and 100,000 kg cm.
  BeamResult(0, 2, 0).moment[3] = 399999;
  BeamResult(0, 1, 0).moment[3] = 0;
  d.ComputeScales();
  EXPECT_EQ(100000, d.stepM);
  BeamResult(0, 2, 0).moment[3] = 400000;
  d.ComputeScales();
  EXPECT_EQ(500000, d.stepM);
}

TEST_F(ForceDiagrams, OneConditionDrawsTheParabolaThroughTheEndAndMiddleMoments) {
  BeamResultRecord& r = BeamResult(0, 1, 0);
  const int32_t m[7] = {-1000000, -400000, 300000, 600000, 300000, -400000, -1000000};
  std::copy(m, m + 7, r.moment);
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
  // a = 10000: step 5,000 kg, 500,000 kg cm; scale 1000 / 500,000 = 0.002.
  ASSERT_DOUBLE_EQ(0.002, d.scaleM);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const int32_t xs = ClearStart(0);
  const std::vector<PenCanvas::Stroke> base = Baselines(c, xs);
  ASSERT_EQ(2u, base.size());
  const TPoint s = base[0].points[0], e = base[0].points[1];
  ASSERT_EQ(s.y, e.y);  // a level beam
  const std::vector<PenCanvas::Stroke> blue = c.Of(c.polylines, diagram::kBlue, 23);
  const auto moment = std::find_if(blue.begin(), blue.end(), [&](const auto& p) { return p.points[0] == s; });
  ASSERT_NE(blue.end(), moment);
  // The middle (j = 10): +600,000 kg cm x 0.002 = 1200 below the baseline;
  // the ends: -1,000,000 x 0.002 = 2000 above it.
  const int32_t dx = e.x - s.x;
  EXPECT_EQ(s.x + dx / 2, moment->points[11].x);
  EXPECT_EQ(s.y - 1200, moment->points[11].y);
  EXPECT_EQ(s.y + 2000, moment->points[1].y);
  EXPECT_EQ(s.y + 2000, moment->points[21].y);
  // At t = 0.5 (j = 15) the parabola through -1,000,000, 600,000 and
  // -1,000,000 gives 600,000 - 1,600,000 x 0.25 = 200,000: 400 below.
  EXPECT_EQ(s.y - 400, moment->points[16].y);
}

TEST_F(ForceDiagrams, EqualEndAndMiddleMomentsDrawAStraightLine) {
  BeamResultRecord& r = BeamResult(0, 1, 0);
  std::fill(r.moment, r.moment + 7, 500000);
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const TPoint s = Baselines(c, ClearStart(0))[0].points[0];
  for (const auto& p : c.Of(c.polylines, diagram::kBlue, 23))
    if (p.points[0] == s) {
      for (int j = 1; j <= 21; ++j) EXPECT_EQ(s.y - TruncToInt32(500000 * d.scaleM), p.points[j].y) << j;
    }
}

TEST_F(ForceDiagrams, TheSeismicEnvelopeIsDrawnOnBothSides) {
  const int n = Dimensions.nlod;
  BeamResultRecord& r = BeamResult(n, 1, 0);  // the combined seismic slot
  const int32_t m[7] = {800000, 700000, 200000, 100000, 200000, 700000, 800000};
  std::copy(m, m + 7, r.moment);
  std::fill(r.shear, r.shear + 7, 3000);
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, n + 1, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const std::vector<PenCanvas::Stroke> base = Baselines(c, ClearStart(0));
  ASSERT_EQ(2u, base.size());
  std::vector<PenCanvas::Stroke> sides;
  for (const auto& p : c.Of(c.polylines, diagram::kBlue, 9))
    if (p.points[0] == base[0].points[0]) sides.push_back(p);
  ASSERT_EQ(2u, sides.size());
  const int32_t y = base[0].points[0].y;
  // Station 1 takes the larger of stations 0 and 1 (800,000), station 3 the
  // centre zone's 200,000; the two sides mirror each other.
  const int32_t k = TruncToInt32(800000 * d.scaleM), centre = TruncToInt32(200000 * d.scaleM);
  EXPECT_EQ(y - k, sides[0].points[2].y);
  EXPECT_EQ(y + k, sides[1].points[2].y);
  EXPECT_EQ(y - centre, sides[0].points[4].y);
  EXPECT_EQ(y + centre, sides[1].points[4].y);
  EXPECT_NE(std::string::npos, std::string(diagram::ModePart(DiagramAction, n + 1)).find("sismiche"));
}

TEST_F(ForceDiagrams, TickLabelsAtTheFirstSpanAndBandNamesAtTheLast) {
  BeamResult(0, 1, 0).moment[3] = 600000;
  BeamResult(0, 1, 1).moment[3] = 600000;
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  EXPECT_EQ(2, c.Texts("0 "));  // moment and shear bands of the first span
  EXPECT_EQ(1, c.Texts("Momento [tm]"));
  EXPECT_EQ(1, c.Texts("Taglio [t]"));
  // Both spans have their baselines.
  EXPECT_EQ(2u, Baselines(c, ClearStart(0)).size());
  EXPECT_EQ(2u, Baselines(c, ClearStart(1)).size());
}

TEST_F(ForceDiagrams, ASideTheJointLeavesOpenRunsOnAcrossTheNode) {
  // The middle node of the line with its top marked open (the two spans'
  // top faces do not cross there) and the right span's top corner moved off
  // the node: the top face is joined across it, the bottom is not.
  BeamNodeRecord& node = BeamLineGeometry->nodes[1];
  ASSERT_NE(nullptr, node.spanEnding);
  ASSERT_NE(nullptr, node.spanStarting);
  node.spanStarting->memberCorners[0].x += 150;
  node.topOpen = 1;
  node.bottomOpen = 0;
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const TPoint a = node.spanEnding->memberCorners[3], b = node.spanStarting->memberCorners[0];
  const TPoint lowA = node.spanEnding->memberCorners[2], lowB = node.spanStarting->memberCorners[1];
  int top = 0, bottom = 0;
  for (const auto& l : c.Of(c.lines, diagram::kBlue)) {
    top += l.points[0] == a && l.points[1] == b;
    bottom += l.points[0] == lowA && l.points[1] == lowB;
  }
  EXPECT_EQ(1, top);
  EXPECT_EQ(0, bottom);
  node.topOpen = 0;
  PenCanvas closed;
  ASSERT_TRUE(d.PlaceOn(&closed, nullptr, 0, 0));
  top = 0;
  for (const auto& l : closed.Of(closed.lines, diagram::kBlue)) top += l.points[0] == a && l.points[1] == b;
  EXPECT_EQ(0, top);
}

TEST_F(ForceDiagrams, WithoutALineNothingIsDrawn) {
  BeamLineGeometry->built = 0;
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
  EXPECT_EQ(6000, d.extents[2]);
  EXPECT_EQ(3000, d.extents[3]);
  PenCanvas c;
  EXPECT_FALSE(d.PlaceOn(&c, nullptr, 0, 0));
}

// ---- column stacks ----

class ColumnDiagrams : public ForceDiagrams {
 protected:
  void SetUp() override {
    ForceDiagrams::SetUp();
    ASSERT_NE(nullptr, GeoPil);
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
    ASSERT_EQ(2, GeoPil->storeyCount);
  }
  static ColumnResultRecord& Storey(int slot, int storey) {
    return ColumnResults[slot][static_cast<size_t>(GeoPil->storeys[static_cast<size_t>(storey)].column->columnNumber)];
  }
  // The panel axes: the black vertical lines from a storey's clear bottom.
  static std::vector<int32_t> Axes(const PenCanvas& c, int32_t bottom) {
    std::vector<int32_t> x;
    for (const auto& s : c.Of(c.lines, diagram::kBlack))
      if (s.points[0].x == s.points[1].x && s.points[0].y == bottom) x.push_back(s.points[0].x);
    std::sort(x.begin(), x.end());
    return x;
  }
};

TEST_F(ColumnDiagrams, PanelsStandWhereTheirHalfWidthsPutThem) {
  Storey(0, 0).moment[4] = 900000;
  Storey(0, 0).shear[0] = 4000;
  Storey(0, 0).axial[0] = 60000;
  const int32_t bottom = GeoPil->storeys[0].clearStart[0];
  for (int mode : {DiagramAction, DiagramCombination}) {
    SCOPED_TRACE(mode);
    cDrawing::SheetSize size;
    cDisDiaPil d(cDrawing::Sheet{}, mode, mode == DiagramAction ? 1 : LimitStateUltimate, 1, 1.0, 1, &size);
    PenCanvas c;
    ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
    const std::vector<int32_t> axes = Axes(c, bottom);
    const size_t panels = mode == DiagramAction ? 5 : 6;
    ASSERT_EQ(panels, axes.size());
    // First axis one moment half-width right of the origin, the second 5 g
    // and a whole moment panel further.
    const int32_t g = DrawingPageSettings.innerSpacing;
    EXPECT_EQ(d.panelOrigin.x + d.scales[0].halfWidth, axes[0]);
    EXPECT_EQ(axes[0] + 5 * g + 2 * d.scales[0].halfWidth, axes[1]);
    EXPECT_EQ(axes[1] + d.scales[0].halfWidth + 5 * g + d.scales[1].halfWidth, axes[2]);
    // The names only under the lowest storey.
    EXPECT_EQ(1, c.Texts("M1 [tm]"));
  }
}

TEST_F(ColumnDiagrams, NoResistingLineWhileTheColumnsAreUnchecked) {
  Storey(0, 0).moment[4] = 900000;
  cDrawing::SheetSize size;
  cDisDiaPil d(cDrawing::Sheet{}, DiagramCombination, LimitStateUltimate, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  EXPECT_TRUE(c.Of(c.polylines, diagram::kGreen).empty());
  EXPECT_FALSE(c.Of(c.polylines, diagram::kBlue).empty());
}

// Once the checks have left resisting values in the zones of the stack, the
// envelope draws the resisting line of each storey end: the foot zone's
// resisting moment (kg mm / 10 = kg cm) at the moment scale.
TEST_F(ColumnDiagrams, TheResistingLineStandsAtTheZonesResistingMoment) {
  ASSERT_TRUE(LimitStateTable[LimitStateUltimate].checkFlags & CheckBitStrength);
  Storey(0, 0).moment[4] = 900000;
  ASSERT_EQ(2 * GeoPil->storeyCount, GeoPil->zoneCount);
  for (int z = 0; z < GeoPil->zoneCount; ++z) {
    ColumnZoneState& st = GeoPil->zones[static_cast<size_t>(z)].states[LimitStateUltimate];
    for (int c = 0; c < 4; ++c) st.resistingMoment[c] = 6e6;
    st.shearCapacity[0] = st.shearCapacity[1] = 9000;
  }
  ColumnZoneState& foot = GeoPil->zones[0].states[LimitStateUltimate];
  ColumnZoneState& head = GeoPil->zones[1].states[LimitStateUltimate];
  foot.resistingMoment[0] = 1.2e7;
  foot.resistingMoment[1] = 9e6;
  head.resistingMoment[0] = 8e6;
  cDrawing::SheetSize size;
  cDisDiaPil d(cDrawing::Sheet{}, DiagramCombination, LimitStateUltimate, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const int32_t bottom = GeoPil->storeys[0].clearStart[0];
  const int32_t axis = Axes(c, bottom)[0];
  std::vector<PenCanvas::Stroke> lines;  // M1 of the lowest storey: positive, then negative
  for (const auto& p : c.Of(c.polylines, diagram::kGreen, 6))
    if (p.points[0] == TPoint{axis, bottom}) lines.push_back(p);
  ASSERT_EQ(2u, lines.size());
  const double k = d.scales[0].scale;
  EXPECT_EQ(TruncToInt32(0.1 * foot.resistingMoment[0] * k), std::abs(lines[0].points[1].x - axis));
  EXPECT_EQ(TruncToInt32(0.1 * foot.resistingMoment[1] * k), std::abs(lines[1].points[1].x - axis));
  EXPECT_EQ(TruncToInt32(0.1 * head.resistingMoment[0] * k), std::abs(lines[0].points[4].x - axis));
  // The two sides of the axis.
  EXPECT_LT(static_cast<int64_t>(lines[0].points[1].x - axis) * (lines[1].points[1].x - axis), 0);
  // Named once per panel (M1 and M2, T1 and T2), on the tallest storey.
  EXPECT_EQ(2, c.Texts("m.res."));
  EXPECT_EQ(2, c.Texts("t.res."));
}

TEST_F(ColumnDiagrams, TheSeismicEnvelopeMirrorsTheNegativeSide) {
  const int n = Dimensions.nlod;
  Storey(n, 0).moment[0] = 300000;
  Storey(n, 0).moment[2] = 200000;
  Storey(n, 0).moment[4] = 500000;
  cDrawing::SheetSize size;
  cDisDiaPil d(cDrawing::Sheet{}, DiagramAction, n + 1, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const int32_t bottom = GeoPil->storeys[0].clearStart[0];
  const int32_t axis = Axes(c, bottom)[0];
  std::vector<PenCanvas::Stroke> sides;
  for (const auto& p : c.Of(c.polylines, diagram::kBlue, 8))
    if (p.points[0] == TPoint{axis, bottom}) sides.push_back(p);
  ASSERT_EQ(2u, sides.size());
  // The foot value 500,000 x scale at the bottom, mirrored.
  const int32_t foot = TruncToInt32(500000 * d.scales[0].scale);
  EXPECT_EQ(axis + foot, sides[0].points[1].x);
  EXPECT_EQ(axis - foot, sides[1].points[1].x);
}

// ---- sheets ----

struct SheetCase {
  const char* name;
  int kind, level, element, mode, item;
  bool made;
};

class DiagramSheetItems : public ColumnDiagrams, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(DiagramSheetItems, AreMadeForAnElementThatExistsAndPlaced) {
  const SheetCase& c = GetParam();
  BeamResult(0, 1, 0).moment[3] = 600000;
  Storey(0, 0).moment[4] = 900000;
  const int frame = Flux.frame;
  SheetItem item;
  InitSheetItem(item, c.kind, 1, 0, 0, 0, c.level, c.element, c.mode, c.item, 100, 2);
  ASSERT_EQ(c.made, CreateSheetItemDrawing(item, 1, 11.811));
  EXPECT_EQ(frame, Flux.frame);  // the current frame is left as it was
  if (!c.made) {
    EXPECT_EQ(nullptr, item.drawing);
    return;
  }
  ASSERT_NE(nullptr, item.drawing);
  EXPECT_GT(item.width, 0);
  EXPECT_GT(item.height, 0);
  RecordingCanvas canvas;
  item.x = 100;
  item.y = 3000;
  PlaceSheetItem(item, &canvas, nullptr);
  EXPECT_GT(canvas.calls.size(), 20u);
  DestroySheetItemDrawing(item);
  EXPECT_EQ(nullptr, item.drawing);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DiagramSheetItems,
    ::testing::Values(SheetCase{"FrameElevation", DrawingFrame, 0, 1, 0, 0, true},
                      SheetCase{"FrameOutsideTheTable", DrawingFrame, 0, 99, 0, 0, false},
                      SheetCase{"BeamDiagramsOfOneCondition", DrawingBeamDiagrams, 1, 1, 0, 1, true},
                      SheetCase{"BeamEnvelope", DrawingBeamDiagrams, 1, 1, 1, LimitStateUltimate, true},
                      SheetCase{"BeamsAtALevelOutsideTheBuilding", DrawingBeamDiagrams, 9, 1, 0, 1, false},
                      SheetCase{"ColumnDiagramsOfOneCondition", DrawingColumnDiagrams, 0, 1, 0, 1, true},
                      SheetCase{"ColumnEnvelope", DrawingColumnDiagrams, 0, 2, 1, LimitStateUltimate, true},
                      SheetCase{"ColumnLineOutsideTheTable", DrawingColumnDiagrams, 0, 99, 0, 1, false}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// ---- DXF ----

std::string AuditDxf(const std::string& path) {
  const std::string python = PythonWithEzdxf();
  int status = -1;
  const std::string out =
      RunCommand(python +
                     " -c \"import sys; from ezdxf import recover; d, a = recover.readfile(sys.argv[1]); "
                     "b = d.audit(); print(len(a.errors) + len(b.errors) + len(a.fixes) + len(b.fixes), len(d.modelspace()), "
                     "sorted(set(e.dxf.layer for e in d.modelspace())))\" '" +
                     path + "' 2>&1",
                 &status);
  EXPECT_EQ(0, status) << out;
  return out;
}

// ---- the stack's outline: frame offset, footing, joints, section sketch ----

// The polygons the canvas was asked for, in model units (y negated).
std::vector<std::vector<TPoint>> Polygons(const RecordingCanvas& c) {
  std::vector<std::vector<TPoint>> out;
  for (const std::string& call : c.calls) {
    if (call.rfind("polygon", 0) != 0) continue;
    std::istringstream in(call.substr(7));
    std::vector<TPoint> points;
    int x = 0, y = 0;
    while (in >> x >> y) points.push_back({x, -y});
    out.push_back(points);
  }
  return out;
}

TEST_F(ColumnDiagrams, TheFrameGeometryIsShiftedOntoTheStacksFaces) {
  // The middle line: beams on both sides, a footing below.
  ASSERT_TRUE(GeoPil->BuildColumnStack(1));
  // Seen in the frame along the bays (frame B here; A runs across them).
  ASSERT_EQ(FrameTable[GeoPil->frameB].nNodes, 3);
  GeoPil->elevationFrame = 1;
  cDrawing::SheetSize size;
  cDisDiaPil d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const ColumnStoreyRecord& s0 = GeoPil->storeys[0];
  const int e = d.viewRotated;
  const int32_t left = s0.faceLines[e].start.x, right = s0.faceLines[e + 2].start.x;
  EXPECT_EQ(left, 0);  // the stack's faces start at its leftmost face
  const FrameGeometry& g = FrameGeometryTable[static_cast<size_t>(d.frameIndex)];
  const FrameMember* column = g.Member(e ? s0.memberB : s0.memberA);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(d.frameOffset, column->corners[0].x - left);
  // The footing (900 wide under the 300 wide column) bounds the outline;
  // the beams reach 400 beyond it, drawn from the column's faces.
  EXPECT_EQ(d.xmin, left - 300 - 400);
  EXPECT_EQ(d.xmax, right + 300 + 400);
  int leftStubs = 0, rightStubs = 0;
  for (const auto& l : c.Of(c.lines, diagram::kBlue)) {
    const int32_t x0 = std::min(l.points[0].x, l.points[1].x), x1 = std::max(l.points[0].x, l.points[1].x);
    leftStubs += x0 == d.xmin && std::abs(x1 - left) <= 1;
    rightStubs += x1 == d.xmax && std::abs(x0 - right) <= 1;
  }
  EXPECT_GE(leftStubs, 4);  // the upper and lower faces of the beams of two joints
  EXPECT_GE(rightStubs, 4);
  // The footing: its outline drawn where the column stands on it, and the
  // outline's bounds reach its bottom (before the room for the level
  // numbers).
  const FrameMember* footing = nullptr;
  for (const FrameNode& node : g.nodes)
    if (node.columnLine == GeoPil->columnLine && node.footing != kNoMember) footing = g.Member(node.footing);
  ASSERT_NE(footing, nullptr);
  int32_t bottom = footing->corners[0].y;
  std::vector<TPoint> expected;
  for (const TPoint& p : footing->corners) {
    expected.push_back({p.x - d.frameOffset, p.y});
    bottom = std::min(bottom, p.y);
  }
  EXPECT_EQ(d.ymin, bottom - 600);
  bool drawn = false;
  for (const auto& polygon : Polygons(c)) {
    if (polygon.size() < 4) continue;
    bool same = true;
    for (size_t i = 0; i < 4; ++i) same = same && polygon[i].x == expected[i].x && polygon[i].y == expected[i].y;
    drawn = drawn || same;
  }
  EXPECT_TRUE(drawn);
  // The joint outlines join the beams across the node: every segment of the
  // stack's nodes is drawn, shifted.
  int segments = 0;
  for (int j = 0; j < GeoPil->jointCount; ++j) {
    const ColumnJointRecord& joint = GeoPil->joints[static_cast<size_t>(j)];
    const FrameNode& node = g.nodes[static_cast<size_t>(e ? joint.nodeB : joint.nodeA)];
    for (int k = 0; k < node.outlineCount && k < kFrameNodeOutline; ++k) {
      ++segments;
      const TPoint a{node.outline[k].start.x - d.frameOffset, node.outline[k].start.y};
      const TPoint b{node.outline[k].end.x - d.frameOffset, node.outline[k].end.y};
      bool found = false;
      for (const auto& l : c.Of(c.lines, diagram::kBlue))
        found = found || (l.points[0].x == a.x && l.points[0].y == a.y && l.points[1].x == b.x && l.points[1].y == b.y);
      EXPECT_TRUE(found) << j << " " << k;
    }
  }
  EXPECT_GT(segments, 0);
}

TEST_F(ColumnDiagrams, SectionPointsFollowThePlacementCodeAndTheLineDirection) {
  ColumnLineTable[0].dirCos[0] = 1.0;  // first axis along X
  ColumnLineTable[0].dirCos[1] = 0.0;
  ColumnLineTable[0].filo = 1;
  TPoint p[10];
  cDisDiaPil::SectionPoints(0, 300, 500, 10, p);
  // Turned through -90 degrees: (x, y) -> (y, -x).
  EXPECT_EQ(p[0].x, -250);
  EXPECT_EQ(p[0].y, 150);
  EXPECT_EQ(p[2].x, 250);
  EXPECT_EQ(p[2].y, -150);
  EXPECT_EQ(p[4].x, p[0].x);
  EXPECT_EQ(p[5].x, p[0].x);  // code 1: the corner (-B/2, -H/2)
  EXPECT_EQ(p[5].y, p[0].y);
  EXPECT_EQ(p[6].x, 0);       // H mark 2 s beyond the side B / 2
  EXPECT_EQ(p[6].y, -(150 + 20));
  ColumnLineTable[0].filo = 5;
  cDisDiaPil::SectionPoints(0, 300, 500, 10, p);
  EXPECT_EQ(p[5].x, 0);
  EXPECT_EQ(p[5].y, 0);
}

TEST_F(ColumnDiagrams, TheSectionSketchStandsLeftOfTheStackAndWidensTheExtents) {
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnDiagrams])[56] = 0;
  cDrawing::SheetSize size;
  cDisDiaPil plain(cDrawing::Sheet{}, DiagramAction, 1, 10, 10.0, 1, &size);
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnDiagrams])[56] = 1;
  cDisDiaPil d(cDrawing::Sheet{}, DiagramAction, 1, 10, 10.0, 1, &size);
  ASSERT_EQ(d.sketchShown, 1);
  const int32_t s = d.SketchUnit();
  const ColumnStoreyRecord& s0 = GeoPil->storeys[0];
  TPoint p[10];
  cDisDiaPil::SectionPoints(GeoPil->columnLine, s0.b, s0.h, s, p);
  int32_t lx = p[0].x, hx = p[0].x, ly = p[0].y, hy = p[0].y;
  for (int i = 1; i < 4; ++i) {
    lx = std::min(lx, p[i].x);
    hx = std::max(hx, p[i].x);
    ly = std::min(ly, p[i].y);
    hy = std::max(hy, p[i].y);
  }
  EXPECT_EQ(d.sketchWidth, hx - lx + 8 * s);
  EXPECT_EQ(d.sketchHeight, hy - ly + 8 * s);
  EXPECT_LE(d.extents[0], d.sketchOrigin.x - 100);
  EXPECT_LE(d.extents[1], d.sketchOrigin.y - d.textHeights[1] - 100);
  EXPECT_LE(d.extents[0], plain.extents[0]);
  EXPECT_EQ(plain.sketchWidth, 0);
  RecordingCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  int pianta = 0, sides = 0, axes = 0;
  for (const std::string& call : c.calls) {
    pianta += call.find(" Pianta") != std::string::npos;
    for (const char* side : {" B1", " B2", " H1", " H2"})
      sides += call.size() > 3 && call.compare(call.size() - 3, 3, side) == 0;
    axes += call.find(" X ") != std::string::npos || call.find(" Y ") != std::string::npos;
  }
  EXPECT_EQ(pianta, 1);
  EXPECT_EQ(sides, 4);
  EXPECT_GE(axes, 2);
  // Switched off, nothing of it.
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnDiagrams])[56] = 0;
  RecordingCanvas none;
  ASSERT_TRUE(plain.PlaceOn(&none, nullptr, 0, 0));
  for (const std::string& call : none.calls) EXPECT_EQ(call.find(" Pianta"), std::string::npos);
}

TEST_F(ColumnDiagrams, BothDiagramsWriteCleanDxfOnLayerZero) {
  REQUIRE_EZDXF();
  BeamResult(0, 1, 0).moment[3] = 600000;
  BeamResult(0, 1, 1).shear[0] = 5000;
  Storey(0, 0).moment[4] = 900000;
  Storey(0, 1).axial[0] = 60000;
  for (int kind : {DrawingBeamDiagrams, DrawingColumnDiagrams}) {
    SCOPED_TRACE(kind);
    const std::string path = TempPath("diagram.dxf");
    cDrawing::SheetSize size;
    std::unique_ptr<cDisDiaTrv> beam;
    std::unique_ptr<cDisDiaPil> column;
    cDrawing* d = nullptr;
    if (kind == DrawingBeamDiagrams)
      d = (beam = std::make_unique<cDisDiaTrv>(cDrawing::Sheet{}, DiagramAction, 1, 50, 11.811, 0, &size)).get();
    else
      d = (column = std::make_unique<cDisDiaPil>(cDrawing::Sheet{}, DiagramAction, 1, 50, 11.811, 0, &size)).get();
    cDxfWriter writer("", "", d->extents[0], d->extents[1], 0, d->extents[2], d->extents[3], 0);
    ASSERT_TRUE(writer.OpenDxfFile(path, kind));
    ASSERT_TRUE(beam ? beam->PlaceOn(nullptr, &writer, 0, 0) : column->PlaceOn(nullptr, &writer, 0, 0));
    ASSERT_TRUE(writer.CloseDxfFile());
    const std::string out = AuditDxf(path);
    int errors = -1, read = 0;
    std::istringstream(out) >> errors >> read;
    EXPECT_EQ(0, errors) << out;
    EXPECT_GT(read, 50) << out;
    EXPECT_NE(std::string::npos, out.find("['0']")) << out;
  }
}

// ---- the envelope of a designed building ----

class DesignedBeamEnvelope : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    MakeGridBuilding(2, 1, 1);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.designCode = 0;
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    for (int i = 0; i < kLimitStateCount; ++i) {
      LimitStateRecord& r = LimitStateTable[i];
      r.permanentAdverse = static_cast<int16_t>(8 * r.permanentAdverse);
      r.manMadeAdverse = static_cast<int16_t>(8 * r.manMadeAdverse);
    }
    ProjectPhase = PhaseBeams;
    MessageList.Clear(PhaseBeams);
    ASSERT_TRUE(Design().Provides(DesignLayer::Operation::DesignBeams));
    Design().DesignBeams();
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    AnalysisTest::TearDown();
  }
  RecordingUserInterface ui;
};

TEST_F(DesignedBeamEnvelope, ResistingLinesLieOutsideTheUltimateEnvelope) {
  ASSERT_TRUE(LimitStateTable[LimitStateUltimate].checkFlags & CheckBitStrength);
  // Built as the views and the sheets build it, without laying the bars out.
  ASSERT_TRUE(Design().BuildBeamLine(1, 1, false));
  cDrawing::SheetSize size;
  cDisDiaTrv d(cDrawing::Sheet{}, DiagramCombination, LimitStateUltimate, 1, 1.0, 1, &size);
  PenCanvas c;
  ASSERT_TRUE(d.PlaceOn(&c, nullptr, 0, 0));
  const cGeoTrv& line = *BeamLineGeometry;
  ASSERT_EQ(1, line.checked);
  const std::vector<PenCanvas::Stroke> green = c.Of(c.polylines, diagram::kGreen, 8);
  const std::vector<PenCanvas::Stroke> blue = c.Of(c.polylines, diagram::kBlue, 8);
  int spans = 0;
  for (int s = 0; s < line.spanCount; ++s) {
    if (!BeamDiagramSpanDrawn(s)) continue;
    ++spans;
    const BeamSpanRecord& span = line.spans[static_cast<size_t>(s)];
    const int32_t xs = std::max(span.topLine.start.x, span.bottomLine.start.x);
    std::vector<PenCanvas::Stroke> res, env;
    for (const auto& p : green)
      if (p.points[0].x == xs) res.push_back(p);
    for (const auto& p : blue)
      if (p.points[0].x == xs) env.push_back(p);
    // Hogging, sagging, Tres+, Tres-; and Mup, Mdown, Tup, Tdown.
    ASSERT_EQ(4u, res.size()) << s;
    ASSERT_EQ(4u, env.size()) << s;
    const int32_t y = res[0].points[0].y;
    for (int z = 0; z < 3; ++z) {
      const BeamZoneSlot& slot = line.zones[static_cast<size_t>(3 * s + z)].slot[LimitStateUltimate];
      // The sagging line below the axis by the zone's resisting moment
      // (kg mm / 10 = kg cm) at the moment scale.
      const int32_t sag = TruncToInt32(TruncToInt32(std::fabs(0.1 * slot.resistingMoment[1])) * d.scaleM);
      EXPECT_NEAR(y - sag, res[1].points[1 + 2 * z].y, 1) << s << " " << z;
      // A designed zone holds its envelope: the resisting lines lie at
      // least as far from the axis as the envelope on each side.
      EXPECT_LE(res[1].points[1 + 2 * z].y, env[0].points[1 + 2 * z].y + 1) << s << " " << z;
      EXPECT_GE(res[0].points[1 + 2 * z].y, env[1].points[1 + 2 * z].y - 1) << s << " " << z;
    }
  }
  EXPECT_GT(spans, 0);
  EXPECT_EQ(1, c.Texts("m.res."));
  EXPECT_EQ(1, c.Texts("t.res."));
}

// The span measure above the beams is the clear span between the columns'
// faces at every level: at the roof no column stands above the joints and
// the beams' outline reaches over the columns' tops, yet the measure stays
// the bay of 5 m less a column's width (two halves), as the level below
// says it.
TEST_F(ForceDiagrams, TheSpanMeasureIsTheClearSpanAtTheRoofAsBelow) {
  const int type = LevelColumnTable.At(1, 0).sezione;
  ASSERT_GE(type, 1);
  const SectionTypeRecord& column = ColumnSectionTable[type - 1];
  // The frame runs along x, the column's h across the frame: b along it.
  const std::string expected = std::to_string((5000 - 2 * (column.b / 2)) / 10);
  for (int level : {1, 2}) {
    ASSERT_TRUE(BeamLineGeometry->BuildBeamLine(0, level)) << level;
    cDrawing::SheetSize size;
    cDisDiaTrv d(cDrawing::Sheet{}, DiagramAction, 1, 1, 1.0, 1, &size);
    PenCanvas canvas;
    d.PlaceOn(&canvas, nullptr, 0, 0);
    std::vector<std::string> measures;
    for (const RecordingCanvas::Text& t : canvas.texts)
      // The measures stand over the dimension line (model y up, device y down).
      if (t.escapement == 0 && t.p.y < -d.dimensionY && TrimBlanks(t.text).size() == 3 &&
          TrimBlanks(t.text).find_first_not_of("0123456789") == std::string::npos)
        measures.push_back(TrimBlanks(t.text));
    EXPECT_EQ(measures, (std::vector<std::string>{expected, expected})) << "level " << level;
  }
}

}  // namespace
