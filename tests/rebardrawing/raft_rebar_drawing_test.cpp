// The raft-field drawing on the field of tests/support/raft_rebar_building.h
// (box 5362 x 5362 with the beams meeting its corners, sides of stitching
// types 5, 6, 1, 2, meshes 12/200) at 1:50 with the kind-8 defaults (text
// heights 250, 150, 100, 100): layout and extents, the mesh indication, the
// sections and their bars, the check graphics, the raft bar numbers, the DXF
// layers and the mended faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "rebardrawing/rafts/raft_rebar_drawing.h"
#include "rebardrawing/rafts/raft_rebar_style.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/rebardrawing/dxf_entities.h"
#include "tests/support/raft_rebar_building.h"

namespace raft_rebar_drawing_test {

const std::string kPhi(1, static_cast<char>(248));

using Entity = DxfEntity;

class RaftRebarDrawing : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    MakeRaftRebarBuilding();
    if (HasFatalFailure()) return;
    Flux.raftBar = 1;
    Select();
  }
  void TearDown() override {
    writer_.reset();
    DeleteCurrentRaftGeometry();
    CheckFixture::TearDown();
  }
  static void Select() {
    ASSERT_TRUE(SelectRebarSheetElement(DrawingRaftReinf, 0, 1));
    ASSERT_TRUE(RaftGeometry && RaftGeometry->valid);
  }
  static cGeoPlt& Raft() { return *RaftGeometry; }
  static uint8_t& Option(int byte) { return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingRaftReinf])[byte]; }
  static std::unique_ptr<cDisArmPlt> Sheet(uint8_t flag = 1) {
    cDrawing::SheetSize size;
    return std::make_unique<cDisArmPlt>(cDrawing::Sheet{}, 50, 10.0, flag, &size);
  }
  std::vector<Entity> Dxf(cDisArmPlt& d, bool* drawn = nullptr) {
    writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
    dxfPath_ = TempPath("raft.dxf");
    EXPECT_TRUE(writer_->OpenDxfFile(dxfPath_, DrawingRaftReinf));
    MeasuringCanvas measure;
    const bool ok = d.PlaceOn(&measure, writer_.get(), 0, 0);
    if (drawn) *drawn = ok;
    return Entities();
  }
  std::vector<Entity> Entities() const { return DxfEntitiesOf(*writer_); }
  // The heights of the closed four-sided polylines (boxes and bars).
  std::vector<double> BoxHeights() const {
    std::vector<double> h;
    for (const Entity& e : Entities())
      if (e.type == "LWPOLYLINE" && e.y.size() == 5) {
        const auto [lo, hi] = std::minmax_element(e.y.begin(), e.y.end());
        h.push_back(*hi - *lo);
      }
    return h;
  }
  static int Count(const std::vector<Entity>& es, const std::string& layer, const std::string& type = "") {
    int n = 0;
    for (const Entity& e : es) n += e.layer == layer && (type.empty() || e.type == type);
    return n;
  }
  static bool HasText(const std::vector<Entity>& es, const std::string& layer, const std::string& text) {
    for (const Entity& e : es)
      if (e.layer == layer && e.text.find(text) != std::string::npos) return true;
    return false;
  }
  std::unique_ptr<cDxfWriter> writer_;
  std::string dxfPath_;
};

// The box by hand: the edge beams, 300 wide on the grid lines x, y = 0 and
// 5000, reach 150 past them; the beams 2-3 and 5-6 (along x) and 4-7 and 5-8
// (along y) meet the field's corners from outside and come in as stubs, as
// far into their span as the farther corner of the joint, where the faces of
// two 300 beams at right angles meet 150 along and 150 across the axis:
// I = trunc(150 sqrt 2) = 212. So W = 150 + 5000 + 212 = 5362 and D likewise.
// With T0 = 250, T1 = 150 and a = 0 (no checks):
//   heading = (2 T1, -T0 - 2 T1 - 600 - 600) = (300, -1750)
//   top plan origin y = -1750 - 2 T1 = -2050
//   bottom offset y = -D - T1 - 2000 = -7512, bottom plan origin y =
//   -1750 - 7512 - 300 = -9562
//   extents: x from -100 to W + 100 = 5462, y from H.y + B.y - D - 100 =
//   -T0 - 3 T1 - 3300 - 2 D = -250 - 450 - 3300 - 10724 = -14724 to 100.
TEST_F(RaftRebarDrawing, LayoutWithAndWithoutChecks) {
  Option(55) = 0;  // sections off; checks off (no elastic analysis)
  auto d = Sheet();
  EXPECT_EQ(d->textHeights[0], 250);
  EXPECT_EQ(d->textHeights[1], 150);
  EXPECT_EQ(d->textHeights[3], 100);
  ASSERT_EQ(Raft().parts[0]->beams.size(), 8u);  // four sides, four stubs
  ASSERT_EQ(Raft().parts[0]->maxX, 5362);
  ASSERT_EQ(Raft().parts[0]->minY, -5362);
  EXPECT_EQ(d->extents[0], -100);
  EXPECT_EQ(d->extents[1], -14724);
  EXPECT_EQ(d->extents[2], 5462);
  EXPECT_EQ(d->extents[3], 100);
  EXPECT_EQ(d->heading.x, 300);
  EXPECT_EQ(d->heading.y, -1750);
  EXPECT_EQ(d->TopOrigin().x, 300);
  EXPECT_EQ(d->TopOrigin().y, -2050);
  EXPECT_EQ(d->BottomOrigin().x, 300);
  EXPECT_EQ(d->BottomOrigin().y, -9562);
  // Checks on: everything moves down by 2a, ymin by 2a + 1200.
  ProjectStateFlags.flag[FlagElastic] = 1;
  d->ComputeExtents();
  ASSERT_EQ(d->checks, 1);
  const int32_t a = d->LabelWidth();
  ASSERT_GT(a, 0);
  EXPECT_EQ(d->heading.y, -1750 - 2 * a);
  EXPECT_EQ(d->BottomOrigin().y, -9562 - 2 * a);
  EXPECT_EQ(d->extents[1], -14724 - 2 * a - 1200);
  // A composed sheet (options flag clear) never has checks.
  auto composed = Sheet(0);
  EXPECT_EQ(composed->checks, 0);
  EXPECT_EQ(composed->heading.y, -1750);
}

TEST_F(RaftRebarDrawing, EverySectionLiesInsideTheExtents) {
  auto d = Sheet();
  ASSERT_EQ(d->sections.size(), 4u);
  // W + T1 + 2500 with the box W = 5362 of the layout test.
  EXPECT_EQ(d->sectionOrigins[0].x, 5362 + 150 + 2500);
  EXPECT_EQ(d->sectionOrigins[0].y, -1000);
  const int32_t T3 = d->textHeights[3];
  for (int i = 0; i < 4; ++i) {
    const RaftSection& s = d->sections[static_cast<size_t>(i)];
    const TPoint S = d->sectionOrigins[i];
    for (const TPoint& p : s.outline) {
      EXPECT_LE(S.x + p.x, d->extents[2]) << i;
      EXPECT_GE(S.y + p.y, d->extents[1]) << i;
    }
    for (int b = 0; b < 2; ++b)
      for (int k = 0; k < s.bars[b].count; ++k) {
        const int32_t drop = b == 0 ? 2 * T3 + s.e8 : s.e8 + s.e12 + (s.bars[0].count ? 4 * T3 : 2 * T3);
        EXPECT_GE(S.y + s.bars[b].points[k].y - drop, d->extents[1]) << i << " bar " << b;
      }
    if (i > 0) {
      EXPECT_LT(S.y, d->sectionOrigins[i - 1].y);
    }
  }
}

// Both plans draw every beam's two web faces (the beams are not flanged) and
// the cut end of each of the four stubs: 2 x (8 x 2 + 4) lines. By hand, the
// stub of beam 2-3 ends at the corner (5000, 0) + 212 along x, 150 either
// side of its axis; in the raft's frame (origin at (-150, 5212)) that is
// x = 5362, y from -5362 to -5062, shifted by each plan's origin.
TEST_F(RaftRebarDrawing, TheBeamsMeetingTheCornersAreDrawnAsStubs) {
  Option(55) = 0;
  auto d = Sheet();
  const auto es = Dxf(*d);
  EXPECT_EQ(Count(es, "Cont_cls_campi", "LWPOLYLINE"), 2 * (8 * 2 + 4));
  for (const TPoint o : {d->TopOrigin(), d->BottomOrigin()}) {
    bool found = false;
    for (const Entity& e : es)
      if (e.layer == "Cont_cls_campi" && e.x.size() == 2 && e.x[0] == o.x + 5362 && e.x[1] == o.x + 5362 &&
          std::min(e.y[0], e.y[1]) == o.y - 5362 && std::max(e.y[0], e.y[1]) == o.y - 5062)
        found = true;
    EXPECT_TRUE(found) << o.x << " " << o.y;
  }
}

TEST_F(RaftRebarDrawing, SectionTypesDimensionsAndBars) {
  auto d = Sheet();
  const int types[4] = {5, 6, 1, 2};
  for (int i = 0; i < 4; ++i) {
    const RaftSection& s = d->sections[static_cast<size_t>(i)];
    EXPECT_EQ(s.type, types[i]) << i;
    const TPoint* P = s.outline;
    // The dimensions add up: beam width, the two heights at either side.
    EXPECT_EQ(P[4].x - P[5].x, 300) << i;
    EXPECT_EQ((P[2].y - P[1].y) + (P[4].y - P[2].y), 800) << i;
    EXPECT_EQ((P[7].y - P[0].y) + (P[5].y - P[7].y), 800) << i;
    EXPECT_EQ(P[7].y - P[0].y, 600) << i;
    EXPECT_EQ(P[5].y, 0) << i;
  }
  // Type 5: no bar; type 1 only the field's own bar; type 2 both.
  EXPECT_EQ(d->sections[0].bars[0].count + d->sections[0].bars[1].count, 0);
  EXPECT_GE(d->sections[2].bars[0].count, 2);
  EXPECT_EQ(d->sections[2].bars[1].count, 0);
  EXPECT_GE(d->sections[3].bars[0].count, 2);
  EXPECT_GE(d->sections[3].bars[1].count, 2);
  const auto es = Dxf(*d);
  for (char c : std::string("ABCD"))
    EXPECT_TRUE(HasText(es, "Cont_cls_sezioni", std::string("Sezione ") + c + " - " + c)) << c;
  // Each bar with points: once in place, once exploded.
  int bars = 0;
  for (const RaftSection& s : d->sections) bars += (s.bars[0].count >= 2) + (s.bars[1].count >= 2);
  EXPECT_EQ(Count(es, "Ferri_sezioni", "LWPOLYLINE"), 2 * bars);
  // The bottom plan: no edge bar or label on side 0, only the field's own on side 2.
  EXPECT_EQ(d->EdgeLabel(0, true), "");
  EXPECT_EQ(d->EdgeLabel(0, false), "");
  EXPECT_NE(d->EdgeLabel(2, true), "");
  EXPECT_EQ(d->EdgeLabel(2, false), "");
  EXPECT_NE(d->EdgeLabel(3, false).find(kPhi + "16/25 "), std::string::npos) << d->EdgeLabel(3, false);
  EXPECT_EQ(d->EdgeLabel(1, true).substr(d->EdgeLabel(1, true).find(kPhi)), kPhi + "16/20 ");
}

// The stitching bar of side 1 (type 6, 16/200, anchorage 40 diameters): by
// hand its first leg runs along the bottom bars over the strip width w and
// the anchorage E = 40 x 16 = 640, then under the beam to its far face less
// the beam cover cb, then up it by the rest r = E - (300 - cb) (it fits in
// the face, r <= 800 - cb - ce). Developed: (E + w) + (300 - cb) + r = 2 E + w
// = 1280 + w, rounded up to the cutting step 10 x 10 cm = 100 mm; the
// difference lengthens the start, so the first leg is E + w + (rounded -
// developed). With w = 0: 1300, and the first leg 640 + 20 = 660.
TEST_F(RaftRebarDrawing, StitchingBarLegsByHandAndTheirTexts) {
  auto d = Sheet();
  const RaftSection& s = d->sections[1];
  const RaftSectionBar& bar = s.bars[0];
  ASSERT_EQ(bar.count, 4);
  const int32_t w = Raft().strips[3].width;  // 0 before the raft analysis
  const int32_t E = 640, cb = Raft().beamCover, ce = Raft().edgeCover, r = E - (300 - cb);
  ASSERT_EQ(ProjectParameters.shearResolution, 10);
  ASSERT_LE(r, 800 - cb - ce);
  const int32_t developed = 2 * E + w, rounded = (developed + 99) / 100 * 100;
  EXPECT_EQ(bar.length, rounded);
  EXPECT_EQ(bar.points[1].x - bar.points[0].x, E + w + (rounded - developed));
  EXPECT_EQ(bar.points[1].y, bar.points[0].y);
  EXPECT_EQ(bar.points[2].x - bar.points[1].x, 300 - cb);
  EXPECT_EQ(bar.points[3].x, bar.points[2].x);
  EXPECT_EQ(bar.points[3].y - bar.points[2].y, r);
  // The raft keeps the rounded length in its own record (bar 8, record 7).
  EXPECT_EQ(RaftBars(RaftReinfTable[0])[7].length, rounded);
  // The leg texts of the exploded copy: (length + 5) / 10 cm.
  const auto es = Dxf(*d);
  for (int k = 0; k + 1 < bar.count; ++k) {
    const int32_t cm = cDisArmPlt::LegCentimetres(bar.points[k], bar.points[k + 1]);
    if (cm > d->textHeights[2] / 30) {
      EXPECT_TRUE(HasText(es, "Quot_dett_ferri", std::to_string(cm))) << k;
    }
  }
  EXPECT_TRUE(HasText(es, "Quot_dett_ferri", "1" + kPhi + "16/20 (") ||
              HasText(es, "Quot_dett_ferri", kPhi + "16/20 ("));
}

// Every section bar meets its beam: the first leg of a side's bar (strip
// width and anchorage) ends on the beam's near face, the outline's P5 side
// for this field's bars and the P4 side for the neighbour's. By hand: side 1
// (type 6) runs on under the beam to its far face less the beam cover; side
// 2 (type 1, 14/200 on both, E = 40 x 14 = 560) crosses the beam and reaches
// E + w' past its far face (w' the neighbour's strip width), plus the half
// of the rounding to the 100 mm step that falls on that end: developed
// 2 E + w + w' + 300, extra = rounded - developed, extra - extra / 2 there.
TEST_F(RaftRebarDrawing, EverySectionBarMeetsItsBeam) {
  auto d = Sheet();
  const int32_t cb = Raft().beamCover;
  const RaftSection& s1 = d->sections[1];
  ASSERT_EQ(s1.bars[0].count, 4);
  EXPECT_EQ(s1.bars[0].points[1].x, s1.outline[5].x);
  EXPECT_EQ(s1.bars[0].points[2].x, s1.outline[4].x - cb);
  const RaftSection& s2 = d->sections[2];
  ASSERT_EQ(s2.bars[0].count, 3);
  const int32_t w = Raft().strips[4].width, wn = Raft().strips[8].width, E = 560;
  const int32_t developed = 2 * E + w + wn + 300, extra = (developed + 99) / 100 * 100 - developed;
  EXPECT_EQ(s2.bars[0].points[1].x, s2.outline[5].x);
  EXPECT_EQ(s2.bars[0].points[2].x - s2.outline[4].x, E + wn + extra - extra / 2);
  EXPECT_LT(s2.bars[0].points[2].x, s2.outline[1].x);
  EXPECT_GE(s2.bars[0].points[0].x, 0);
  const RaftSection& s3 = d->sections[3];
  ASSERT_GE(s3.bars[0].count, 2);
  ASSERT_GE(s3.bars[1].count, 2);
  EXPECT_EQ(s3.bars[0].points[1].x, s3.outline[5].x);
  EXPECT_EQ(s3.bars[1].points[1].x, s3.outline[4].x);
  for (const RaftSection* s : {&s1, &s2, &s3})
    for (const RaftSectionBar& bar : s->bars)
      for (int k = 0; k < bar.count; ++k) {
        EXPECT_GE(bar.points[k].x, 0);
        EXPECT_LE(bar.points[k].x, s->outline[1].x);
      }
}

TEST(RaftLegTexts, RoundedToTheCentimetreAndNoneForShortLegs) {
  struct Case {
    int32_t t2, length;
    const char* text;
  } cases[] = {{100, 95, "10"}, {100, 94, "9"}, {300, 100, ""}, {300, 105, "11"}, {100, 0, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(cDisArmPlt::LegText(c.t2, {0, 0}, {0, c.length}), c.text) << c.t2 << " " << c.length;
}

TEST_F(RaftRebarDrawing, MeshIndicationAndLabels) {
  auto d = Sheet();
  ASSERT_EQ(d->meshIndication, 1);
  for (int layer = 0; layer < 2; ++layer) {
    const auto lines = d->MeshLines(layer);
    ASSERT_EQ(lines.size(), 8u);
    const TPoint g = Raft().parts[0]->centroid;
    for (size_t k = 0; k < lines.size(); ++k) {
      const auto& [a, b] = lines[k];
      EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 2000, 1.5);
      // 4 lines 200 apart, centred on the centroid.
      const double mid = k < 4 ? (a.y + b.y) / 2.0 - g.y : (a.x + b.x) / 2.0 - g.x;
      EXPECT_NEAR(mid, -300 + 200.0 * static_cast<double>(k % 4), 1.5) << k;
    }
    std::string lengths;
    const std::string label = d->MeshLabel(layer, &lengths);
    int count[2], m[2];
    Raft().StripBarSummary(layer, count, m);
    EXPECT_EQ(label, "(" + std::to_string(count[0]) + "+" + std::to_string(count[1]) + ")" + kPhi + "12/20");
    EXPECT_EQ(lengths, "(Lm1=" + std::to_string(m[0]) + " Lm2=" + std::to_string(m[1]) + ")");
  }
  // Without the indication: one line per segment.
  Option(57) = 0;
  d->ComputeExtents();
  const auto all = d->MeshLines(1);
  int bars = 0;
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < Raft().strips[static_cast<size_t>(s)].bottomBarCount; ++k) {
      const RaftBarShape& b = Raft().bars[static_cast<size_t>(Raft().strips[static_cast<size_t>(s)].bottomFirstBar + k)];
      bars += b.start.x != b.end.x || b.start.y != b.end.y;
    }
  EXPECT_EQ(static_cast<int>(all.size()), bars);
  EXPECT_GT(bars, 30);
}

TEST_F(RaftRebarDrawing, MeshIndicationCountsOnTheFieldLayer) {
  Option(55) = 0;
  auto d = Sheet();
  const auto es = Dxf(*d);
  // 16 mesh lines plus every stitching segment of the bottom plan.
  int edge = 0;
  const int n = Raft().VertexCount();
  for (int i = 0; i < n; ++i) {
    const int t = d->sections[static_cast<size_t>(i)].type;
    if (t == 1 || t == 2 || t == 3 || t == 6) edge += Raft().strips[static_cast<size_t>(2 + i)].bottomBarCount;
    if (t == 2 || t == 4) edge += Raft().strips[static_cast<size_t>(n + 2 + i)].bottomBarCount;
  }
  EXPECT_EQ(Count(es, "Ferri_campi", "LWPOLYLINE"), 16 + edge);
  EXPECT_TRUE(HasText(es, "Quot_glob_ferri", kPhi + "12/20"));
  EXPECT_TRUE(HasText(es, "Quot_glob_ferri", "(Lm1="));
}

// A damaged record (spacing 0) or a first bar of no length: no indication,
// the label stays; a strip layer without segments has mean length 0.
TEST(RaftMeshIndication, NoLinesForAZeroSpacingOrANullDirection) {
  EXPECT_TRUE(cDisArmPlt::MeshIndication({0, 0}, 1, 0, 0).empty());
  EXPECT_TRUE(cDisArmPlt::MeshIndication({0, 0}, 0, 0, 200).empty());
  EXPECT_EQ(cDisArmPlt::MeshIndication({0, 0}, 1, 0, 200).size(), 8u);
  EXPECT_EQ(cDisArmPlt::MeshIndication({0, 0}, 1, 0, 800).size(), 2u);  // m = 0: one line each way
  EXPECT_EQ(cDisArmPlt::MeanLengthCm(0, 0), 0);
  EXPECT_EQ(cDisArmPlt::MeanLengthCm(12345, 3), 411);
}

TEST_F(RaftRebarDrawing, ADamagedMeshRecordKeepsItsLabel) {
  RaftBars(RaftReinfTable[0])[0].spacing = 0;
  RaftBars(RaftReinfTable[0])[0].barsPerMetre = 0;
  Select();
  auto d = Sheet();
  EXPECT_TRUE(d->MeshLines(0).empty());
  EXPECT_NE(d->MeshLabel(0).find(kPhi + "12/0"), std::string::npos) << d->MeshLabel(0);
  bool drawn = false;
  Dxf(*d, &drawn);
  EXPECT_TRUE(drawn);
}

TEST(RaftCheckBars, HeightsAndZeroReferences) {
  struct Case {
    double value, reference, box;
    bool drawn;
    int32_t height;
  } cases[] = {{5e6, 5e6, 400, true, 400}, {5e6, 5e6, 600, true, 600}, {13, 26, 200, true, 100},
               {26, 26, 200, true, 200},   {1, 0, 400, false, 0},       {1e30, 1, 400, true, 2147483647},
               {-1e30, 1, 400, true, -2147483647 - 1}};
  for (const Case& c : cases) {
    int32_t h = -5;
    EXPECT_EQ(cDisArmPlt::CheckBarHeight(c.value, c.reference, c.box, h), c.drawn) << c.value << "/" << c.reference;
    EXPECT_EQ(h, c.height) << c.value << "/" << c.reference;
  }
}

// The histogram beside section 3 (type 2) on its inner strip: an acting
// moment equal to the resistance fills the box (400); a zero resistance
// draws no bar. The mesh diagram's half is 600.
TEST_F(RaftRebarDrawing, StrengthHistogramAndDiagramFill) {
  auto d = Sheet();
  for (RaftStrip& s : Raft().strips) {
    s.negativeResistingMoment = 5e6;
    s.positiveResistingMoment = 5e6;
    for (RaftStripLimitState& v : s.limitStates) v.negativeMoment = 5000000, v.positiveMoment = 0;
  }
  writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(writer_->OpenDxfFile(TempPath("h.dxf"), DrawingRaftReinf));
  MeasuringCanvas measure;
  d->PrepareToPlace(&measure, writer_.get(), 0, 0);
  d->UpdateStyleSizes();
  d->DrawSectionStrengthHistogram(3, 0);
  d->DrawStrengthDiagram();
  std::vector<double> h = BoxHeights();
  // box 400, bar 400, diagram box 1200, two bars of 600 (and the legend).
  EXPECT_NE(std::count(h.begin(), h.end(), 400.0), 0);
  EXPECT_GE(std::count(h.begin(), h.end(), 600.0), 2);
  for (RaftStrip& s : Raft().strips) s.negativeResistingMoment = 0;
  writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(writer_->OpenDxfFile(TempPath("h0.dxf"), DrawingRaftReinf));
  d->PrepareToPlace(&measure, writer_.get(), 0, 0);
  d->DrawSectionStrengthHistogram(3, 0);
  h = BoxHeights();
  EXPECT_EQ(h.size(), 1u);  // the box only
}

TEST_F(RaftRebarDrawing, StressAtItsAllowableReachesHalfTheBox) {
  auto d = Sheet();
  const int ls = Flux.limitState;
  const RaftStressLimits limits = RaftAllowableStresses(Raft(), ls, true);
  ASSERT_GT(limits.steel, 0);
  ASSERT_GT(limits.concrete, 0);
  for (RaftStrip& s : Raft().strips) {
    s.negativeResistingMoment = 5e6;
    s.limitStates[ls].negativeMoment = 1;
    s.limitStates[ls].steelStressNegative = limits.steel;
    s.limitStates[ls].concreteStressNegative = limits.concrete / 2;
  }
  writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(writer_->OpenDxfFile(TempPath("s.dxf"), DrawingRaftReinf));
  MeasuringCanvas measure;
  d->PrepareToPlace(&measure, writer_.get(), 0, 0);
  d->UpdateStyleSizes();
  d->DrawSectionStressHistogram(2, 1);
  const std::vector<double> h = BoxHeights();
  // box 400, steel bar 200 (half the box), concrete bar 100.
  EXPECT_NE(std::count(h.begin(), h.end(), 200.0), 0);
  EXPECT_NE(std::count(h.begin(), h.end(), 100.0), 0);
}

TEST_F(RaftRebarDrawing, RaftBarNumbersWithFourSides) {
  const int own[4] = {6, 8, 10, 12}, neighbour[4] = {14, 16, 18, 20};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cDisArmPlt::OwnBarNumber(i), own[i]);
    EXPECT_EQ(cDisArmPlt::NeighbourBarNumber(4, i), neighbour[i]);
  }
}

TEST_F(RaftRebarDrawing, DxfLayersAndNothingRedOnASheet) {
  Flux.raftBar = 2;  // the bottom mesh current: black all the same off the screen
  Option(57) = 0;
  auto d = Sheet();
  const auto es = Dxf(*d);
  const std::vector<DxfLayer> set = DxfLayerSet(DrawingRaftReinf);
  for (const Entity& e : es) {
    if (e.layer.empty()) continue;
    bool known = e.layer == "0";
    for (const DxfLayer& l : set) known |= e.layer == l.name;
    EXPECT_TRUE(known) << e.layer;
  }
  EXPECT_GT(Count(es, "Ferri_campi", "LWPOLYLINE"), 20);
  EXPECT_GT(Count(es, "Ferri_sezioni", "LWPOLYLINE"), 0);
  EXPECT_GT(Count(es, "Quot_dett_ferri"), 0);
  EXPECT_TRUE(HasText(es, "Cont_cls_campi", "Campo Platea 1"));
  EXPECT_FALSE(HasText(es, "Cont_cls_campi", "Scala"));  // the scale is for paper sheets
  const std::string python = PythonWithEzdxf();
  REQUIRE_EZDXF();
  ASSERT_TRUE(writer_->CloseDxfFile());
  const std::string script = TempPath("raft_layers.py");
  WriteWholeFile(script,
                 "import sys\nfrom ezdxf import recover\ndoc, auditor = recover.readfile(sys.argv[1])\n"
                 "audit = doc.audit()\nprint('errors', len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes))\n"
                 "used = sorted(set(e.dxf.layer for e in doc.modelspace()))\nprint('used', ' '.join(used))\n");
  int status = 0;
  const std::string read = RunCommand(python + " '" + script + "' '" + dxfPath_ + "' 2>&1", &status);
  ASSERT_EQ(status, 0) << read;
  EXPECT_EQ(read,
            "errors 0\nused Cont_cls_campi Cont_cls_sezioni Ferri_campi Ferri_sezioni Quot_dett_ferri Quot_glob_ferri "
            "Quot_sezioni\n");
}

// A canvas that counts the lines drawn with a red pen and with any other.
class PenCanvas : public MeasuringCanvas {
 public:
  void Line(CanvasPoint, CanvasPoint) override { Count(); }
  void Polyline(const CanvasPoint*, int) override { Count(); }
  void Polygon(const CanvasPoint*, int) override { Count(); }
  void Count() { ++(Pen().colour == 0x0000FF ? red : other); }
  int red = 0, other = 0;
};
class PenBitmap : public CanvasBitmap {
 public:
  PenBitmap(int h, int w) : h_(h), w_(w) {}
  Canvas& GetCanvas() override { return canvas; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void SetSize(int h, int w) override { h_ = h, w_ = w; }
  static PenCanvas canvas;

 private:
  int h_, w_;
};
PenCanvas PenBitmap::canvas;

// The bottom mesh current: every one of its lines red on the screen, last
// over nothing else red; on a sheet all black.
TEST_F(RaftRebarDrawing, TheCurrentMeshIsRedOnTheScreenOnly) {
  Flux.raftBar = 2;
  for (uint8_t indication : {1, 0}) {
    Option(57) = indication;
    InstallCanvasBitmapFactory([](int h, int w) -> std::unique_ptr<CanvasBitmap> {
      return std::make_unique<PenBitmap>(h, w);
    });
    PenBitmap::canvas = PenCanvas();
    {
      cDisArmPlt screen(600, 800);
      EXPECT_EQ(PenBitmap::canvas.red, static_cast<int>(screen.MeshLines(1).size())) << int(indication);
      EXPECT_GT(PenBitmap::canvas.other, 0);
    }
    InstallCanvasBitmapFactory(nullptr);
    auto sheet = Sheet();
    PenCanvas page;
    ASSERT_TRUE(sheet->PlaceOn(&page, nullptr, 0, 0));
    EXPECT_EQ(page.red, 0);
    EXPECT_GT(page.other, 0);
  }
  // A stitching bar current: its exploded copy and its polyline in place.
  Flux.raftBar = cDisArmPlt::OwnBarNumber(1);
  InstallCanvasBitmapFactory([](int h, int w) -> std::unique_ptr<CanvasBitmap> { return std::make_unique<PenBitmap>(h, w); });
  PenBitmap::canvas = PenCanvas();
  {
    cDisArmPlt screen(600, 800);
    const int edge = Raft().strips[3].bottomBarCount;
    EXPECT_EQ(PenBitmap::canvas.red, edge + 2);
  }
  InstallCanvasBitmapFactory(nullptr);
}

// The sheet composer reaches the drawing through the view layer; the origin
// of a raft field comes from the top of its extents.
TEST_F(RaftRebarDrawing, OnSheetsThroughTheViewLayer) {
  RebarDrawingViewLayer layer;
  ASSERT_TRUE(layer.Provides(ViewLayer::Operation::CreateSheetDrawing));
  int32_t height = 0, width = 0, ox = 0, oy = 0;
  cDrawing* d = layer.CreateSheetDrawing(DrawingRaftReinf, 0, 1, 50, 10.0, 1, height, width, ox, oy);
  ASSERT_NE(d, nullptr);
  auto* raft = static_cast<cDisArmPlt*>(d);
  // y grows upward: the device origin is the lower edge of the extents.
  EXPECT_EQ(oy, static_cast<int32_t>(raft->extents[1] * raft->yScale));
  EXPECT_EQ(width, static_cast<int32_t>((raft->extents[2] - raft->extents[0]) * raft->xScale));
  MeasuringCanvas canvas;
  EXPECT_TRUE(layer.PlaceSheetDrawing(DrawingRaftReinf, d, 0, 1, &canvas, nullptr, 0, 0));
  EXPECT_TRUE(layer.DestroySheetDrawing(DrawingRaftReinf, d));
}

TEST_F(RaftRebarDrawing, ASlabZoneThatIsNoRaftDrawsNothing) {
  LevelSlabFieldTable.At(0, 3).impalcato = 0;
  EXPECT_FALSE(SelectRebarSheetElement(DrawingRaftReinf, 0, 4));
  cDrawing::SheetSize size;
  std::unique_ptr<cDrawing> raw(CreateRebarSheetDrawing(DrawingRaftReinf, 0, 4, 50, 10.0, 1, size));
  auto* d = static_cast<cDisArmPlt*>(raw.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->extents[2], 2000);
  MeasuringCanvas canvas;
  EXPECT_FALSE(PlaceRebarSheetDrawing(DrawingRaftReinf, d, 0, 4, &canvas, nullptr, 0, 0));
  DestroyRebarSheetDrawing(DrawingRaftReinf, raw.release());
}

TEST(RaftPicking, GeneralPolygonsAndLegDistances) {
  // A concave L-shaped field, clockwise and counter-clockwise.
  const TPoint l[6] = {{0, 0}, {4000, 0}, {4000, 1000}, {1000, 1000}, {1000, 4000}, {0, 4000}};
  TPoint r[6];
  std::reverse_copy(l, l + 6, r);
  for (const TPoint* poly : {static_cast<const TPoint*>(l), static_cast<const TPoint*>(r)}) {
    EXPECT_TRUE(PointInPolygon(poly, 6, {500, 3000}));
    EXPECT_TRUE(PointInPolygon(poly, 6, {3000, 500}));
    EXPECT_FALSE(PointInPolygon(poly, 6, {3000, 3000}));  // in the notch
    EXPECT_TRUE(PointInPolygon(poly, 6, {4000, 500}));    // on an edge
  }
  // A leg running right to left or downwards is as near as the other way.
  EXPECT_NEAR(DistanceToSegment({500, 40}, {1000, 0}, {0, 0}), 40, 1e-9);
  EXPECT_NEAR(DistanceToSegment({30, 500}, {0, 1000}, {0, 0}), 30, 1e-9);
  EXPECT_NEAR(DistanceToSegment({1100, 0}, {1000, 0}, {0, 0}), 100, 1e-9);
}

// The meshes run across the edge beams to 30 mm short of their outer faces:
// the field's outline runs along the beams' inner faces (150 and 4850 on the
// grid lines 0 and 5000, beams 300 wide), and every row of the box reaches
// 300 - 30 = 270 beyond them, 4700 + 2 x 270 = 5240 long. The label counts
// and measures the bars drawn: as many as the plan's lines, of their mean
// length.
TEST_F(RaftRebarDrawing, TheMeshesReachIntoTheEdgeBeamsAndTheLabelCountsWhatIsDrawn) {
  Option(57) = 0;  // every bar drawn
  auto d = Sheet();
  for (int layer = 0; layer < 2; ++layer) {
    const auto lines = d->MeshLines(layer);
    ASSERT_GT(lines.size(), 40u);
    double total = 0;
    for (const auto& [a, b] : lines) {
      const double length = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
      EXPECT_NEAR(length, 5240, 1.5);
      total += length;
    }
    const std::string label = d->MeshLabel(layer);
    int n1 = -1, n2 = -1;
    ASSERT_EQ(std::sscanf(label.c_str(), "(%d+%d)", &n1, &n2), 2) << label;
    EXPECT_EQ(static_cast<size_t>(n1 + n2), lines.size()) << label;
    std::string lengths;
    d->MeshLabel(layer, &lengths);
    // 5240 mm: 524 cm each way.
    EXPECT_EQ(lengths, "(Lm1=524 Lm2=524)");
    EXPECT_NEAR(total / static_cast<double>(lines.size()), 5240, 1.5);
  }
  // A row that misses the outline (laid as a bar of no length) is no bar:
  // neither drawn nor counted nor measured.
  RaftBarShape& missed = Raft().bars[static_cast<size_t>(Raft().strips[0].bottomFirstBar)];
  missed.end = missed.start;
  missed.length = 0;
  const auto lines = d->MeshLines(1);
  int n1 = -1, n2 = -1;
  ASSERT_EQ(std::sscanf(d->MeshLabel(1).c_str(), "(%d+%d)", &n1, &n2), 2);
  EXPECT_EQ(static_cast<size_t>(n1 + n2), lines.size());
  std::string lengths;
  d->MeshLabel(1, &lengths);
  EXPECT_EQ(lengths, "(Lm1=524 Lm2=524)");
}

// The histograms beside the sections fill their boxes and bars with their
// own colours in the DXF file as on the screen (light box, blue steel bar,
// aqua concrete bar), whatever fill the area drawn before them left: never
// the solid red of a bar drawn before that would hide the section.
TEST_F(RaftRebarDrawing, TheSectionHistogramsHatchInTheirOwnColours) {
  auto d = Sheet();
  const int ls = Flux.limitState;
  const RaftStressLimits limits = RaftAllowableStresses(Raft(), ls, true);
  for (RaftStrip& s : Raft().strips) {
    s.negativeResistingMoment = 5e6;
    s.limitStates[ls].negativeMoment = 1;
    s.limitStates[ls].steelStressNegative = limits.steel;
    s.limitStates[ls].concreteStressNegative = limits.concrete / 2;
  }
  writer_ = std::make_unique<cDxfWriter>("", "", 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(writer_->OpenDxfFile(TempPath("hatches.dxf"), DrawingRaftReinf));
  MeasuringCanvas measure;
  d->PrepareToPlace(&measure, writer_.get(), 0, 0);
  d->UpdateStyleSizes();
  d->fill = 1;
  // What a red area drawn before leaves in the writer.
  writer_->SetDxfHatchColor(raftrebar::kRed);
  writer_->SetDxfHatchPattern(BrushSolid);
  d->DrawSectionStressHistogram(2, 1);
  std::vector<int> colours;
  for (const Entity& e : Entities())
    if (e.type == "HATCH") colours.push_back(e.colour);
  EXPECT_EQ(colours, (std::vector<int>{DxfColorIndex(raftrebar::kLight), DxfColorIndex(raftrebar::kBlue),
                                       DxfColorIndex(raftrebar::kAqua)}));
}

}  // namespace raft_rebar_drawing_test
