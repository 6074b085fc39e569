#include "analysis/frame/slab_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "analysis/frame/member_fields.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "tests/analysis/frame/slab_fixture.h"
#include "tests/support/grid_building.h"

namespace {

// ---- strip widths ---------------------------------------------------------------------------

struct WidthCase {
  const char* name;
  int32_t depthMm;  // depth of the field across an edge along x
  int32_t width;    // cm
};

class StripWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(StripWidth, IsAThirdOfTheFieldDepthAtLeast20) {
  const WidthCase& c = GetParam();
  const TPoint outline[4] = {{0, 0}, {7000, 0}, {7000, c.depthMm}, {0, c.depthMm}};
  EXPECT_EQ(SlabStripWidth(outline, 4, 1.0, 0.0), c.width);
  // Across an edge along y the depth is the 7 m side.
  EXPECT_EQ(SlabStripWidth(outline, 4, 0.0, 1.0), 233);
}

INSTANTIATE_TEST_SUITE_P(Depths, StripWidth,
                         ::testing::Values(WidthCase{"Depth45cmGivesTheFloorOf20", 450, 20},
                                           WidthCase{"Depth90cmGives30", 900, 30},
                                           WidthCase{"Depth10cmGives20", 100, 20},
                                           WidthCase{"Depth5mGives166", 5000, 166}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one strip on one beam ---------------------------------------------------------------------

class SlabStrip : public SlabFrame {};

// A beam element of length L along `dir` (plan), at level 1.
BeamElement StripBeam(double L, double cx, double cy) {
  BeamElement b;
  std::memset(&b, 0, sizeof b);
  b.node1 = Dimensions.nc;  // level 1
  b.L = b.Lf = L;
  b.planDirection[0] = cx;
  b.planDirection[1] = cy;
  return b;
}

TEST_F(SlabStrip, AOneWaySlabGivesItsLongitudinalTermsToABeamAlongItsSpan) {
  Grid(1, 1, 1, 5000);
  ProjectParameters.shearDeformation = 0;
  ProjectParameters.slabBendingFactor = 50;
  ProjectParameters.slabTorsionFactor = 100;
  const double E = ConcreteClassTable[LevelTable[1].clsTrv].Ec;
  const double tLong = 10, tTrans = 8, iLong = 333, iTrans = 266, w = 156, L = 500;
  // Span along x, beam along x: cos = 1, the longitudinal values.
  BeamElement along = StripBeam(L, 1.0, 0.0);
  AddSlabStripStiffness(along, 0.0, 1.0, iTrans, iLong, tTrans, tLong, 20, w);
  EXPECT_NEAR(along.kSlab[ModeAxial], E * w * tLong * L, 1e-6 * E * w * tLong * L);
  EXPECT_NEAR(along.kSlab[ModeSymmetric1], 4 * E * iLong * w * 0.5 / L, 1e-3);
  EXPECT_NEAR(along.kSlab[ModeAntisymmetric1], 12 * E * iLong * w * 0.5 / L, 1e-3);
  EXPECT_NEAR(along.kSlab[ModeSymmetric2], 4 * E * tLong * w * w * w / 3 / L, 1.0);
  EXPECT_NEAR(along.kSlab[ModeBubble1], 204.8 * E * iLong * w * 0.5 / (L * L * L), 1e-6);
  // GJ = G tmin^3 tmax / 3 with the strip 10 cm thick and 156 wide.
  EXPECT_NEAR(along.kSlab[ModeTorsion], E / 2.44 * 1000 * w / 3 / L, 1e-3);
  // The same slab on a beam along y: the transverse values.
  BeamElement across = StripBeam(L, 0.0, 1.0);
  AddSlabStripStiffness(across, 0.0, 1.0, iTrans, iLong, tTrans, tLong, 20, w);
  EXPECT_NEAR(across.kSlab[ModeAxial], E * w * tTrans * L, 1e-6 * E * w * tTrans * L);
  EXPECT_NEAR(across.kSlab[ModeSymmetric1], 4 * E * iTrans * w * 0.5 / L, 1e-3);
  // A beam too short takes nothing.
  BeamElement rigid = StripBeam(1.0, 1.0, 0.0);
  AddSlabStripStiffness(rigid, 0.0, 1.0, iTrans, iLong, tTrans, tLong, 20, w);
  for (double k : rigid.kSlab) EXPECT_EQ(k, 0.0);
}

TEST_F(SlabStrip, ShearDeformabilitySoftensTheAntisymmetricTerms) {
  Grid(1, 1, 1, 5000);
  ProjectParameters.shearDeformation = 1;
  ProjectParameters.slabBendingFactor = 100;
  const double E = ConcreteClassTable[LevelTable[1].clsTrv].Ec;
  BeamElement b = StripBeam(400, 1.0, 0.0);
  AddSlabStripStiffness(b, 0.0, 1.0, 100, 300, 8, 10, 20, 100);
  const double EIv = E * 300 * 100, GA = E * 100 * 10 * (5.0 / 6.0) / 2.44;
  const double phi = 12 * EIv / (GA * 400 * 400);
  EXPECT_NEAR(b.kSlab[ModeAntisymmetric1], 12 * EIv / (400 * (1 + phi)), 1e-6 * b.kSlab[ModeAntisymmetric1]);
  EXPECT_NEAR(b.kSlab[ModeBubble1], 204.8 * EIv / (400.0 * 400 * 400 * (1 + 5 * phi)), 1e-9 * b.kSlab[ModeBubble1]);
}

// ---- slab elements of a building ------------------------------------------------------------

using SlabElements = SlabFrame;

TEST_F(SlabElements, AJoistFieldOnFourBeams) {
  ASSERT_TRUE(Make(1, 1, 1));
  const cTelaio3d& t = *Telaio3d;
  EXPECT_EQ(t.slabEdgeBeamCount, 0);
  const SlabElement& s = SlabOf(1, 1);
  EXPECT_EQ(s.slabLevel, 1);
  EXPECT_EQ(s.zone, 0);
  EXPECT_EQ(s.edges, 4);
  // "Lat.cemento 1": blocks 40 x 16, ribs 10, topping 4 cm; rib spacing 50.
  EXPECT_EQ(s.depth, 20);
  EXPECT_EQ(s.tLong, 10);   // (50 x 4 + 0.25 x 16 x 40 + 16 x 10) / 50 = 10.4
  EXPECT_EQ(s.tTrans, 8);   // 0.25 x 16 + 4
  EXPECT_EQ(s.iLong, 333);  // 10 x 400 / 12
  EXPECT_EQ(s.iTrans, 266);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NE(s.supportSection[k], 0) << k;
    EXPECT_EQ(s.supportLevel[k], 1) << k;
    EXPECT_EQ(s.edgeBeam[k], SpanElementIndex(LevelSpanTable.At(1, s.edgeSpan[k]))) << k;
    EXPECT_EQ(s.stripWidth[k], 156) << k;  // the outline is 470 cm deep across every edge
  }
  // Every edge beam got its strip.
  for (int span = 1; span <= 4; ++span) EXPECT_GT(BeamOf(1, span).kSlab[ModeAxial], 0.0) << span;
}

TEST_F(SlabElements, SolidSlabsRibSpacingAndTheTransverseFloor) {
  ASSERT_TRUE(Make(1, 1, 1, 5000, [] {
    SlabTypeRecord& type = SlabTypeTable[0];
    type.tipo = SlabSolid;  // blocks and ribs kept: a rib spacing of 1 all the same
    type.hp = 10;
    type.hm = 200;
    type.rt = 90;
  }));
  const SlabElement& s = SlabOf(1, 1);
  EXPECT_EQ(s.depth, 21);
  EXPECT_EQ(s.tLong, 40);  // 1 x 20 + 0.25 x 1 x 40 + 1 x 10
  EXPECT_EQ(s.tTrans, 20);
  EXPECT_EQ(s.iLong, 1470);  // 40 x 441 / 12
  EXPECT_DOUBLE_EQ(s.iTrans, 0.9 * 1470);  // raised from 735 to 90 % of iLong
}

// The edge along span 1 (lines 1-2) without a beam at level 1 of a 1 x 1 bay
// building of two storeys.
void DropFirstBeam() { LevelSpanTable.At(1, 0).sezione = 0; }

TEST_F(SlabElements, AnEdgeWithoutABeamGetsASlabEdgeBeam) {
  ProjectParameters.nodeOffsets = 0;
  ASSERT_TRUE(Make(1, 1, 2, 5000, DropFirstBeam));
  const cTelaio3d& t = *Telaio3d;
  ASSERT_EQ(t.slabEdgeBeamCount, 1);
  const int regular = Dimensions.nbt;
  EXPECT_EQ(t.beamCount, 2 * 4 - 1 + 1);  // 7 upper beams (foundation beams have slots but no element)
  const SlabElement& s = SlabOf(1, 1);
  int edge = -1;
  for (int k = 0; k < 4; ++k)
    if (s.edgeSpan[k] == 0) edge = k;
  ASSERT_GE(edge, 0);
  EXPECT_EQ(s.supportSection[edge], 0);
  EXPECT_EQ(s.edgeBeam[edge], regular);
  const BeamElement& b = t.beams[regular];
  EXPECT_EQ(b.section, 0);
  EXPECT_EQ(b.level, 0);
  EXPECT_EQ(b.span, 0);
  const int n = Dimensions.nc;
  EXPECT_EQ(b.node1, 1 * n + 0);  // span 1 runs from line 1 to line 2
  EXPECT_EQ(b.node2, 1 * n + 1);
  EXPECT_DOUBLE_EQ(b.L, 500.0);
  EXPECT_DOUBLE_EQ(b.Lf, 500.0);
  for (double k : b.kSlab) EXPECT_GE(k, 0.01);
  for (double k : b.k) EXPECT_EQ(k, 0.0);
  EXPECT_GT(b.kSlab[ModeAxial], 1.0);
  // Offsets off: the axis joins the column-line points.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(b.off1[k], 0.0);
  // A unit vertical load: half the length at each node, the fixed-end
  // moments about the horizontal normal h = (0, -1, 0).
  EXPECT_DOUBLE_EQ(b.loadVert[2], -250.0);
  EXPECT_DOUBLE_EQ(b.loadVert[8], -250.0);
  EXPECT_NEAR(b.loadVert[4], 500.0 * 500.0 / 12.0, 1e-9);
  EXPECT_NEAR(b.loadVert[10], -500.0 * 500.0 / 12.0, 1e-9);
  EXPECT_DOUBLE_EQ(b.loadTorque[3], 250.0);
  EXPECT_DOUBLE_EQ(b.femUnit[0], 0.0);
  // The support stiffness a slab sees on it is zero, and the frame assembles it.
  EXPECT_EQ(b.kSupport, 0.0);
  EXPECT_LT(b.eq[2], t.equationCount);
}

TEST_F(SlabElements, SlabEdgeBeamsAreNumberedByLevelsFromTheTopThenZonesThenEdges) {
  ProjectParameters.nodeOffsets = 0;
  // Two bays along x; no beam on span 1 (zone 1) at levels 1 and 2, none on
  // span 2 (zone 2) at level 2.
  ASSERT_TRUE(Make(2, 1, 2, 5000, [] {
    LevelSpanTable.At(1, 0).sezione = 0;
    LevelSpanTable.At(2, 0).sezione = 0;
    LevelSpanTable.At(2, 1).sezione = 0;
  }));
  const cTelaio3d& t = *Telaio3d;
  ASSERT_EQ(t.slabEdgeBeamCount, 3);
  const int first = Dimensions.nbt;
  const int n = Dimensions.nc;
  EXPECT_EQ(t.beams[first].node1, 2 * n + 0);      // level 2, zone 1, lines 1-2
  EXPECT_EQ(t.beams[first + 1].node1, 2 * n + 1);  // level 2, zone 2, lines 2-3
  EXPECT_EQ(t.beams[first + 2].node1, 1 * n + 0);  // level 1, zone 1
  EXPECT_EQ(SlabOf(2, 1).edgeBeam[1], first);
  EXPECT_EQ(SlabOf(2, 2).edgeBeam[1], first + 1);
  EXPECT_EQ(SlabOf(1, 1).edgeBeam[1], first + 2);
}

// With nodal offsets on, the slab-edge beam's axis runs through the strip's
// centroid: half the strip width inside the field and half the slab depth
// below its top, in mm (the strip and depth are in cm).
TEST_F(SlabElements, TheSlabEdgeBeamAxisLiesAtTheStripCentroidInMillimetres) {
  ProjectParameters.nodeOffsets = 1;
  ASSERT_TRUE(Make(1, 1, 2, 5000, [] {
    DropFirstBeam();
    // A vertical offset at the vertex on line 2 (vertex 1 of the zone).
    LevelSlabFieldTable.At(1, 0).dv[1] = -40;
  }));
  const cTelaio3d& t = *Telaio3d;
  ASSERT_EQ(t.slabEdgeBeamCount, 1);
  const BeamElement& b = t.beams[Dimensions.nbt];
  const SlabElement& s = SlabOf(1, 1);
  const int w = s.stripWidth[1];  // 156 cm
  const AnalysisNode& n1 = t.nodes[b.node1];
  const AnalysisNode& n2 = t.nodes[b.node2];
  // The edge lies on y = 0 and the field above it: the axis moves up in plan
  // by w / 2 (780 mm), down by half the 20 cm depth (100 mm).
  EXPECT_EQ(b.end1[0], n1.x);
  EXPECT_EQ(b.end1[1], n1.y + w * 10 / 2);
  EXPECT_EQ(b.end1[2], n1.z - 100);
  EXPECT_EQ(b.end2[1], n2.y + w * 10 / 2);
  EXPECT_EQ(b.end2[2], n2.z - 100 - 40);
  EXPECT_DOUBLE_EQ(b.off1[1], w / 2.0);
  EXPECT_DOUBLE_EQ(b.off1[2], -10.0);
  EXPECT_DOUBLE_EQ(b.off2[2], -14.0);
  EXPECT_DOUBLE_EQ(b.Lf, std::trunc(std::sqrt(5000.0 * 5000.0 + 40.0 * 40.0)) * 0.1);
}

// A damaged zone record with more vertices than a slab field can hold is
// refused with a message, not read past its arrays.
TEST_F(SlabElements, AZoneWithMoreThan16VerticesIsRefused) {
  ASSERT_TRUE(Make(1, 1, 1));
  SlabZoneTable[0].nv = 17;
  SlabElement s;
  int32_t counter = Dimensions.nbt;
  const SlabFrameArrays arrays = {Telaio3d->nodes, Telaio3d->nodeCount, Telaio3d->beams, Dimensions.nbt};
  MessageList.ClearAll();
  EXPECT_FALSE(BuildSlabElement(s, 1, 0, counter, arrays));
  EXPECT_EQ(counter, Dimensions.nbt);
  EXPECT_EQ(s.edges, 0);
  ASSERT_EQ(MessageList.count[ProjectPhase], 1);
  EXPECT_EQ(std::string(MessageList.items[ProjectPhase][0].text), FormatResStringII(10237, 1, 1));
  // A slab type outside the table likewise.
  SlabZoneTable[0].nv = 4;
  LevelSlabFieldTable.At(1, 0).impalcato = 99;
  EXPECT_FALSE(BuildSlabElement(s, 1, 0, counter, arrays));
}

}  // namespace

namespace {

// Span 3 (lines 1-3, x = 0) of the one-bay building stands on a wall panel:
// the data check splits it into two halves, each with a beam element.
void PanelUnderSpan3() { LevelSpanTable.At(1, 2).pan = 200; }

TEST_F(SlabElements, AnEdgeOverASplitSpanGivesItsStripToBothHalves) {
  ASSERT_TRUE(Make(1, 1, 1, 5000, PanelUnderSpan3));
  const SpanDefinition& split = SpanDefinitionTable[2];
  ASSERT_GT(split.half1, 0);
  ASSERT_GT(split.half2, 0);
  EXPECT_EQ(Telaio3d->slabEdgeBeamCount, 0);
  // Beams on a wall are rigid links (L = 1 cm) and take no strip; as
  // deformable beams the two halves would each take one.
  BeamElement& h1 = MutableBeamOf(1, split.half1);
  BeamElement& h2 = MutableBeamOf(1, split.half2);
  EXPECT_EQ(h1.L, 1.0);
  EXPECT_EQ(h1.kSlab[ModeAxial], 0.0);
  h1.L = h2.L = 250.0;
  for (int b = 0; b < Telaio3d->beamCount; ++b)
    for (double& k : Telaio3d->beams[b].kSlab) k = 0.0;
  const SlabFrameArrays arrays = {Telaio3d->nodes, Telaio3d->nodeCount, Telaio3d->beams, Dimensions.nbt};
  AddSlabStripsToBeams(SlabOf(1, 1), arrays);
  EXPECT_GT(h1.kSlab[ModeAxial], 0.0);
  EXPECT_DOUBLE_EQ(h1.kSlab[ModeAxial], h2.kSlab[ModeAxial]);
  // One strip each on the other three edges' beams, none more.
  EXPECT_DOUBLE_EQ(BeamOf(1, 1).kSlab[ModeAxial], BeamOf(1, 2).kSlab[ModeAxial]);
  EXPECT_GT(BeamOf(1, 4).kSlab[ModeAxial], 0.0);
}

}  // namespace
