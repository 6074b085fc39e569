// The solid model of the 3D view built from generated buildings.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/telaio3d.h"
#include "drawing/solid/deformed_shape.h"
#include "drawing/solid/solid_model.h"
#include "drawing/solid/solid_options.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/grid_building.h"

namespace {

class SolidModel : public CheckFixture {
 protected:
  void TearDown() override {
    ResetSolidViewOptions();
    CheckFixture::TearDown();
  }
  static std::map<int, int> Census(const cModelgl& m, bool builtOnly = true) {
    std::map<int, int> c;
    for (const cObjectgl& o : m.objects)
      if (!builtOnly || !o.Empty()) ++c[o.kind];
    return c;
  }
};

// The objects of one kind, segment by segment.
std::vector<const cObjectgl*> OfKind(const cModelgl& m, int kind, int level = -1, int number = -1) {
  std::vector<const cObjectgl*> out;
  for (const cObjectgl& o : m.objects)
    if (o.kind == kind && (level < 0 || o.level == level) && (number < 0 || o.number == number)) out.push_back(&o);
  return out;
}

TEST_F(SolidModel, AGridBuildingGivesEverySolid) {
  MakeGridBuilding(3, 2, 3);
  ASSERT_TRUE(Check());
  const cModelgl m;
  EXPECT_EQ(m.res, 3);
  EXPECT_EQ(m.nodeCount, 4 * 12);
  EXPECT_EQ(m.objectCount, m.BuiltCount());
  EXPECT_EQ(m.skipped, 0);
  // 12 lines x 3 storeys of columns and 17 spans x 4 levels of beams, 3
  // segments each; 6 zones x 3 storeys of slabs; one joint per node, built
  // where three or more beams meet (not at the 4 corners of each level).
  const std::map<int, int> counted = Census(m, false), built = Census(m);
  EXPECT_EQ(counted, (std::map<int, int>{{SolidBeam, 204}, {SolidColumn, 108}, {SolidSlab, 18}, {SolidJoint, 48}}));
  EXPECT_EQ(built, (std::map<int, int>{{SolidBeam, 204}, {SolidColumn, 108}, {SolidSlab, 18}, {SolidJoint, 32}}));
  // The bounding box of the nodes: 15 m x 10 m x 9 m.
  EXPECT_DOUBLE_EQ(m.centre.x, 7500);
  EXPECT_DOUBLE_EQ(m.centre.y, 5000);
  EXPECT_DOUBLE_EQ(m.centre.z, 4500);
  EXPECT_DOUBLE_EQ(m.size, std::sqrt(15000.0 * 15000 + 10000.0 * 10000 + 9000.0 * 9000));
}

TEST_F(SolidModel, AColumnIsCutIntoSegmentsBetweenItsNodes) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check());
  const cModelgl m;
  const auto col = OfKind(m, SolidColumn, 1, 1);
  ASSERT_EQ(col.size(), 3u);
  const SectionTypeRecord& s = ColumnSectionTable[LevelColumnTable.At(1, 0).sezione - 1];
  const int n = s.nvert;
  // 2 mm clear of both levels, thirds of the height between.
  EXPECT_DOUBLE_EQ(col[0]->vertices[0].z, 2);
  EXPECT_DOUBLE_EQ(col[2]->vertices[n].z, 2998);
  EXPECT_DOUBLE_EQ(col[1]->vertices[0].z, 2 + 2996.0 / 3);
  // Sides on every segment, the bottom cap on the first, the top cap on the last.
  EXPECT_EQ(col[0]->faces.size(), size_t(n + 1));
  EXPECT_EQ(col[1]->faces.size(), size_t(n));
  EXPECT_EQ(col[2]->faces.size(), size_t(n + 1));
  // The outline enlarged by 2 %, turned by the line's angle (90 degrees: x
  // lands on y... the first axis of the section along the line's angle).
  double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
  for (const Vector3& v : col[0]->vertices) {
    xmin = std::min(xmin, v.x), xmax = std::max(xmax, v.x);
    ymin = std::min(ymin, v.y), ymax = std::max(ymax, v.y);
  }
  const double cx = LevelColumnTable.At(1, 0).xc, cy = LevelColumnTable.At(1, 0).yc;
  EXPECT_NEAR(xmax - xmin, 1.02 * s.b, 1e-6);
  EXPECT_NEAR(ymax - ymin, 1.02 * s.h, 1e-6);
  EXPECT_NEAR((xmax + xmin) / 2, cx, 1e-6);
  EXPECT_NEAR((ymax + ymin) / 2, cy, 1e-6);
  // Outward normals on the sides (horizontal, unit).
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(col[0]->faces[i].normal.z, 0, 1e-12);
    EXPECT_NEAR(std::hypot(col[0]->faces[i].normal.x, col[0]->faces[i].normal.y), 1, 1e-12);
  }
}

TEST_F(SolidModel, ResolutionOneGivesWholeMembersWithBothCaps) {
  SolidViewOptions.resolution = 1;
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check());
  const cModelgl m;
  EXPECT_EQ(m.res, 1);
  for (const cObjectgl* c : OfKind(m, SolidColumn)) EXPECT_EQ(c->faces.size(), 6u);
  for (const cObjectgl* b : OfKind(m, SolidBeam)) EXPECT_EQ(b->faces.size(), 6u);
  EXPECT_EQ(OfKind(m, SolidColumn).size(), 4u);
  EXPECT_EQ(OfKind(m, SolidBeam).size(), 8u);
}

TEST_F(SolidModel, AFoundationBeamTopsItsLevelByItsDepth) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check());
  const cModelgl m;
  const auto beams0 = OfKind(m, SolidBeam, 0);
  ASSERT_FALSE(beams0.empty());
  for (const cObjectgl* b : beams0) {
    const double h = BeamSectionTable[LevelSpanTable.At(0, b->number - 1).sezione - 1].h;
    EXPECT_DOUBLE_EQ(b->vertices[0].z, LevelTable[0].quota + h);
    EXPECT_DOUBLE_EQ(b->vertices[4].z, LevelTable[0].quota);
  }
  for (const cObjectgl* b : OfKind(m, SolidBeam, 1)) EXPECT_DOUBLE_EQ(b->vertices[0].z, LevelTable[1].quota);
}

TEST_F(SolidModel, ABeamOverThreeSpansIsOneRunOfSegments) {
  // Four lines in a row, columns only at the ends: one beam over the three spans.
  MakePlan({{0, 0}, {4000, 0}, {8000, 0}, {12000, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 1);
  Columns(1, 1, 1);
  Columns(4, 1, 1);
  Beams(1, 0, 1);
  Beams(2, 0, 1);
  Beams(3, 0, 1);
  ASSERT_TRUE(Check()) << ::testing::PrintToString(Messages());
  ASSERT_EQ(LevelSpanTable.At(1, 0).memberCount, 3);
  const cModelgl m;
  const auto beam = OfKind(m, SolidBeam, 1);
  ASSERT_EQ(beam.size(), 3u);  // res segments, not res per span
  for (const cObjectgl* b : beam) EXPECT_EQ(b->number, 1);
  // From the first span's start to the third span's end, in thirds.
  EXPECT_LE(beam[0]->vertices[0].x, 0);
  EXPECT_GE(beam[2]->vertices[1].x, 12000 - 3);
  EXPECT_NEAR(beam[1]->vertices[0].x - beam[0]->vertices[0].x, (beam[2]->vertices[1].x - beam[0]->vertices[0].x) / 3, 2);
}

TEST_F(SolidModel, AOneLevelBuildingShowsOnlyFoundationSolids) {
  // The data check wants a column somewhere: check a one-storey building,
  // then keep its foundation level only.
  MakeGridBuilding(2, 1, 1);
  for (int j = 0; j < Dimensions.nc; ++j) ColumnLineTable[j].plinto = 1;
  ASSERT_TRUE(Check()) << ::testing::PrintToString(Messages());
  Dimensions.nl = 1;
  const cModelgl m;
  for (const cObjectgl& o : m.objects) {
    EXPECT_EQ(o.level, 0);
    EXPECT_NE(o.kind, SolidColumn);
    EXPECT_NE(o.kind, SolidWall);
  }
  const std::map<int, int> built = Census(m);
  EXPECT_EQ(built.at(SolidFooting), 6);
  EXPECT_EQ(built.at(SolidBeam), 7 * 3);
}

TEST_F(SolidModel, AFootingCarriesTheColumnAboveIt) {
  MakeGridBuilding(1, 1, 1);
  ColumnLineTable[0].plinto = 1;
  ASSERT_TRUE(Check()) << ::testing::PrintToString(Messages());
  const cModelgl m;
  const auto f = OfKind(m, SolidFooting);
  ASSERT_EQ(f.size(), 1u);
  const int32_t ht = FootingTypeTable[0].ht;
  EXPECT_EQ(f[0]->number, 1);
  EXPECT_EQ(f[0]->faces.size(), 6u);
  EXPECT_DOUBLE_EQ(f[0]->vertices[0].z, LevelTable[0].quota);
  EXPECT_DOUBLE_EQ(f[0]->vertices[4].z, LevelTable[0].quota + ht);
  const auto col = OfKind(m, SolidColumn, 1, 1);
  ASSERT_FALSE(col.empty());
  EXPECT_DOUBLE_EQ(col[0]->vertices[0].z, LevelTable[0].quota + ht + 2);
  // The other lines have no footing and their columns start at the level.
  EXPECT_DOUBLE_EQ(OfKind(m, SolidColumn, 1, 2)[0]->vertices[0].z, LevelTable[0].quota + 2);
}

TEST_F(SolidModel, FlangedBeamsHaveTheirFlanges) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check());
  const int16_t sec = LevelSpanTable.At(1, 0).sezione;
  SectionTypeRecord& s = BeamSectionTable[sec - 1];
  s.forma = 1;
  s.h1 = 40;
  s.h2 = 60;
  const cModelgl m;
  for (const cObjectgl* b : OfKind(m, SolidBeam, 1)) {
    if (LevelSpanTable.At(1, b->number - 1).sezione != sec) continue;
    ASSERT_EQ(b->vertices.size(), 24u);
    const size_t caps = (b->segment == 0) + (b->segment == m.res - 1);
    EXPECT_EQ(b->faces.size(), 10 + 3 * caps);
    // Flanges at the top: flange 1 from the top down by its thickness.
    EXPECT_DOUBLE_EQ(b->vertices[8].z, b->vertices[0].z);
    const double t1 = b->vertices[8].z - b->vertices[12].z, t2 = b->vertices[16].z - b->vertices[20].z;
    EXPECT_TRUE((t1 == 40 && t2 == 60) || (t1 == 60 && t2 == 40)) << t1 << " " << t2;
  }
}

TEST_F(SolidModel, SlabsAreTriangulatedPrismsUnderTheirLevel) {
  MakeGridBuilding(1, 1, 1);
  ASSERT_TRUE(Check());
  const cModelgl m;
  const auto slab = OfKind(m, SolidSlab, 1, 1);
  ASSERT_EQ(slab.size(), 1u);
  const cObjectgl& s = *slab[0];
  ASSERT_EQ(s.vertices.size(), 8u);
  ASSERT_EQ(s.faces.size(), 6u);  // bottom, top, 4 sides
  EXPECT_EQ(s.faces[0].count, 6);
  EXPECT_EQ(s.faces[0].primitive, kSolidTriangles);
  EXPECT_EQ(s.faces[1].v[0], s.faces[0].v[0] + 4);
  EXPECT_DOUBLE_EQ(s.vertices[4].z, LevelTable[1].quota - 2);
  EXPECT_GT(s.faces[0].normal.z, 0.99);
  EXPECT_LT(s.faces[1].normal.z, -0.99);
}

TEST_F(SolidModel, TheLevelFlagsHideKindsAtTheirLevel) {
  MakeGridBuilding(1, 1, 2);
  ASSERT_TRUE(Check());
  LevelTable[1].levelFlags = kLevelFlagsAll & ~1;  // no columns at level 1
  const cModelgl m;
  for (const cObjectgl& o : m.objects) {
    const bool hidden = o.kind == SolidColumn && o.level == 1;
    EXPECT_EQ(IsObjectVisible(o), !hidden) << o.kind << " " << int(o.level);
  }
}

TEST_F(SolidModel, BeamsBeyondTheCountedSolidsAreSkippedNotWrittenPast) {
  // A damaged frame table listing the first frame 30 times more: its beams
  // find no counted solid left and no room at their nodes.
  MakeGridBuilding(2, 2, 1);
  ASSERT_TRUE(Check());
  const int frames = Dimensions.nt;
  ASSERT_TRUE(AllocFrameTable(frames + 30, Dimensions.nit));
  for (int f = frames; f < frames + 30; ++f) {
    FrameTable[f] = FrameTable[0];
    FrameListTable[f] = FrameListTable[0];
  }
  Dimensions.nt = static_cast<int16_t>(frames + 30);
  const cModelgl m;
  EXPECT_GT(m.skipped, 0);
  EXPECT_LE(m.BuiltCount(), m.objectCount);
  for (const NodeBeamEnds& n : m.nodeEnds) EXPECT_LE(n.count, kNodeBeamEndMax);
}

// ---- deformed shapes ----

class DeformedSolid : public SolidModel {
 protected:
  void Build(int res) {
    SolidViewOptions.resolution = static_cast<int16_t>(res);
    MakeGridBuilding(1, 1, 2);
    ASSERT_TRUE(Check());
    ASSERT_TRUE(frame.DefineElements());
    u.assign(static_cast<size_t>(frame.vectorLength), 0.0);
  }
  // The equation of dof k of node (level, line); -1 when restrained.
  int Eq(int level, int line, int k) const {
    const int e = frame.nodes[level * Dimensions.nc + line].eq[k];
    return e < frame.equationCount ? e : -1;
  }
  cTelaio3d frame;
  std::vector<double> u;
};

TEST_F(DeformedSolid, AZeroSolutionLeavesTheModelUndeformed) {
  Build(3);
  const cModelgl before;
  cModelgl m;
  BuildDeformedShape(m, frame, u.data(), 1.0);
  ASSERT_EQ(m.objects.size(), before.objects.size());
  for (size_t i = 0; i < m.objects.size(); ++i)
    for (size_t v = 0; v < m.objects[i].vertices.size(); ++v) {
      EXPECT_EQ(m.objects[i].vertices[v].x, before.objects[i].vertices[v].x);
      EXPECT_EQ(m.objects[i].vertices[v].z, before.objects[i].vertices[v].z);
    }
}

TEST_F(DeformedSolid, WithResolutionOneMembersMoveRigidly) {
  Build(1);
  // Every node of level 1 moves 1 along x, level 2 moves 2: no rotations.
  for (int line = 0; line < 4; ++line) {
    ASSERT_GE(Eq(1, line, 0), 0);
    u[Eq(1, line, 0)] = 1;
    u[Eq(2, line, 0)] = 2;
  }
  const cModelgl before;
  cModelgl m;
  BuildDeformedShape(m, frame, u.data(), 0.01);
  // maxR = maxU / (top elevation x 0.1): h = 0.01 / (2 / 600) = 3.
  const double h = 0.01 / (2 / (LevelTable[2].quota * 0.1));
  for (size_t i = 0; i < m.objects.size(); ++i) {
    const cObjectgl& o = m.objects[i];
    const cObjectgl& b = before.objects[i];
    if (o.kind == SolidColumn) {
      const size_t n = o.vertices.size() / 2;
      const double foot = o.level == 1 ? 0 : h, head = o.level == 1 ? h : 2 * h;
      for (size_t v = 0; v < n; ++v) {
        EXPECT_NEAR(o.vertices[v].x - b.vertices[v].x, foot, 1e-9);
        EXPECT_NEAR(o.vertices[n + v].x - b.vertices[n + v].x, head, 1e-9);
        EXPECT_NEAR(o.vertices[v].y, b.vertices[v].y, 1e-9);
      }
    } else if (o.kind == SolidBeam) {
      const double shift = o.level == 0 ? 0 : o.level * h;  // foundation beams stay
      for (size_t v = 0; v < o.vertices.size(); ++v) EXPECT_NEAR(o.vertices[v].x - b.vertices[v].x, shift, 1e-9);
    } else if (o.kind == SolidSlab) {
      for (size_t v = 0; v < o.vertices.size(); ++v) EXPECT_NEAR(o.vertices[v].x - b.vertices[v].x, o.level * h, 1e-9);
    }
  }
}

TEST(MemberDeflection, ACantileverBendsCubicallyFromItsFixedEnd) {
  // A vertical member of 1000 cm, fixed at A, turned by 0.001 at B about the
  // axis p: v_q(t) = -L phiB t^2 (1 - t) along q.
  const Vector3 A{0, 0, 0}, B{0, 0, 10000}, zero{0, 0, 0};
  const Vector3 p{0, -1, 0};  // the member's p axis when it runs along z
  Vector3 st[5];
  InterpolateMemberDeflection(A, B, zero, zero, zero, Vector3{0, -0.001, 0}, 0, 0, 5, st);
  // q = p x e = (0, -1, 0) x (0, 0, 1) = (-1, 0, 0).
  const double L = 1000, phiB = 0.001;
  for (int i = 0; i < 5; ++i) {
    const double t = i / 4.0;
    EXPECT_NEAR(st[i].x, -(-L * phiB * t * t * (1 - t)), 1e-12) << i;
    EXPECT_NEAR(st[i].y, 0, 1e-12);
    EXPECT_NEAR(st[i].z, 0, 1e-12);
  }
  (void)p;
  // Zero slope at the fixed end: the first station off the end is of second order.
  EXPECT_NEAR(st[1].x, L * phiB * (1.0 / 16) * 0.75, 1e-12);
}

TEST(MemberDeflection, CoincidentEndsGiveZeroStations) {
  Vector3 st[3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  InterpolateMemberDeflection({5, 5, 5}, {5, 5, 5}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, 1, 3, st);
  for (const Vector3& v : st) EXPECT_EQ(v.x + v.y + v.z, 0);
}

TEST(MemberDeflection, InternalModesPeakAtMidSpan) {
  Vector3 st[3];
  InterpolateMemberDeflection({0, 0, 0}, {10000, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5, 0.25, 3, st);
  // e = x, p = (0, -1, 0), q = p x e = (0, 0, 1): b along q, a along p.
  EXPECT_NEAR(st[1].z, 0.25, 1e-12);
  EXPECT_NEAR(st[1].y, -0.5, 1e-12);
  EXPECT_EQ(st[0].z, 0);
  EXPECT_EQ(st[2].z, 0);
}

TEST(SolidViewOptions, MapColoursRunFromMinimumThroughMeanToMaximum) {
  uint8_t c[3];
  MapColour(0, kDefaultSolidViewOptions, c);
  EXPECT_EQ((std::vector<int>{c[0], c[1], c[2]}), (std::vector<int>{0, 0, 128}));  // navy
  MapColour(50, kDefaultSolidViewOptions, c);
  EXPECT_EQ((std::vector<int>{c[0], c[1], c[2]}), (std::vector<int>{255, 255, 255}));
  MapColour(100, kDefaultSolidViewOptions, c);
  EXPECT_EQ((std::vector<int>{c[0], c[1], c[2]}), (std::vector<int>{255, 0, 0}));
  MapColour(150, kDefaultSolidViewOptions, c);
  EXPECT_EQ((std::vector<int>{c[0], c[1], c[2]}), (std::vector<int>{255, 0, 0}));
  MapColour(75, kDefaultSolidViewOptions, c);  // half way to red: 255 - 25 x 255 x 0.02
  EXPECT_EQ((std::vector<int>{c[0], c[1], c[2]}), (std::vector<int>{255, 128, 128}));
}

TEST(SolidViewOptions, DefaultsAndTimer) {
  const SolidViewOptionsRecord& d = kDefaultSolidViewOptions;
  EXPECT_EQ((std::vector<int>{d.ambient, d.diffuse, d.specular, d.shininess, d.fog, d.resolution, d.speed, d.scale}),
            (std::vector<int>{60, 50, 10, 20, 10, 3, 5, 10}));
  EXPECT_EQ(d.minColour, 0x800000u);
  EXPECT_EQ(d.meanColour, 0xFFFFFFu);
  EXPECT_EQ(d.maxColour, 0x0000FFu);
  std::vector<int> ms;
  for (int s = 1; s <= 10; ++s) ms.push_back(AnimationInterval(s));
  EXPECT_EQ(ms, (std::vector<int>{200, 100, 66, 50, 40, 33, 28, 25, 22, 20}));
}

}  // namespace
