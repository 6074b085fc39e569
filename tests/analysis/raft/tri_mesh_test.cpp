// The raft mesh generator: boundary subdivision, refinement limits and the
// validity of the plate mesh it hands over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/raft/tri_mesh.h"
#include "model/messages.h"
#include "model/records/project.h"

namespace {

struct Outline {
  const char* name;
  std::vector<double> xs, ys;
};

std::unique_ptr<cTriMesh> Mesh(const Outline& o, int raft = 1) {
  auto m = std::make_unique<cTriMesh>(raft);
  EXPECT_TRUE(SetRaftOutline(*m, o.xs.data(), o.ys.data(), static_cast<int>(o.xs.size())));
  return m;
}

double PolygonArea(const Outline& o) {
  double a = 0.0;
  for (size_t i = 0, n = o.xs.size(); i < n; ++i) a += o.xs[i] * o.ys[(i + 1) % n] - o.xs[(i + 1) % n] * o.ys[i];
  return 0.5 * a;
}

// Inside or on the outline (within tol of a side).
bool Inside(const Outline& o, double x, double y, double tol = 1e-6) {
  const size_t n = o.xs.size();
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double ax = o.xs[j], ay = o.ys[j], bx = o.xs[i], by = o.ys[i];
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    if (std::hypot(ax + t * dx - x, ay + t * dy - y) <= tol) return true;
    if ((ay > y) != (by > y) && x < ax + (y - ay) * dx / dy) in = !in;
  }
  return in;
}

Outline Square(double s) { return {"square", {0, s, s, 0}, {0, 0, s, s}}; }

TEST(RaftBoundary, SegmentsSplitBySizes) {
  // 30 cm sides between 25 cm points: sizes cut to 15, two parts each.
  auto small = Mesh(Square(30));
  ASSERT_TRUE(small->InsertBoundary());
  EXPECT_EQ(small->pointCount - 3, 8);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(small->segment[s].W, 2);
  EXPECT_NEAR(small->PointDistance(3, 4), 15.0, 1e-9);

  // A 100 x 100 square: four parts of 25 cm per side, 16 boundary points.
  auto big = Mesh(Square(100));
  ASSERT_TRUE(big->InsertBoundary());
  EXPECT_EQ(big->pointCount - 3, 16);
  for (int p = 3; p < big->pointCount; ++p) {
    const int q = big->pt[p].next;
    ASSERT_GE(q, 3);
    EXPECT_NEAR(big->PointDistance(p, q), 25.0, 1e-9);
  }
}

TEST(RaftBoundary, GradedStepsRunFromTheSmallerSize) {
  // 30 cm side first: the corner sizes drop to 15 and the 100 cm sides grade
  // from 15 up, then back down; every side still adds up to its length.
  Outline o{"rect", {0, 30, 30, 0}, {0, 0, 100, 100}};
  auto m = Mesh(o);
  ASSERT_TRUE(m->InsertBoundary());
  double perimeter = 0.0;
  int p = 3;
  do {
    perimeter += m->PointDistance(p, m->pt[p].next);
    p = m->pt[p].next;
  } while (p != 3);
  EXPECT_NEAR(perimeter, 260.0, 1e-9);
  EXPECT_NEAR(m->PointDistance(4, 5), 15.0, 1e-9);
}

TEST(RaftBoundary, PointsOutsideTheOutlineAreDropped) {
  auto m = Mesh(Square(100));
  ASSERT_TRUE(m->InsertBoundary());
  m->RemoveOuterTriangles();
  EXPECT_EQ(m->FindTriangle(150.0, 50.0), -1);
  EXPECT_GE(m->FindTriangle(50.0, 50.0), 0);
  const int count = m->pointCount;
  EXPECT_EQ(m->InsertPoint(150.0, 50.0, true, 0.0, 0, -1, -1, 0, 0), -1);
  EXPECT_EQ(m->pointCount, count);
}

TEST(RaftBoundary, OutlineTooLongIsRefusedNamingTheRaft) {
  ProjectPhase = PhaseElastic;
  MessageList.ClearAll();
  auto m = Mesh(Square(60000), 7);  // 2,400 m of outline
  EXPECT_FALSE(Triangulate(*m));
  ASSERT_EQ(MessageList.count[PhaseElastic], 1);
  const tMessage& msg = MessageList.items[PhaseElastic][0];
  EXPECT_EQ(msg.text[0], '!');
  EXPECT_NE(msg.text.find("Platea 7"), std::string::npos);
  EXPECT_EQ(msg.kind, MessageObjectRaft);
  EXPECT_EQ(msg.number, 7);
  EXPECT_EQ(m->finalNodeCount, 0);
}

const Outline kOutlines[] = {
    {"Square100", {0, 100, 100, 0}, {0, 0, 100, 100}},
    {"Rectangle", {0, 500, 500, 0}, {0, 0, 300, 300}},
    {"LShape", {0, 400, 400, 150, 150, 0}, {0, 0, 150, 150, 400, 400}},
    {"Clockwise", {0, 0, 500, 500}, {0, 300, 300, 0}},
    {"Trapezoid", {0, 420, 300, 40}, {0, 0, 180, 230}},
    {"AcuteTriangle", {0, 600, 40}, {0, 80, 250}},
    {"RepeatedAndCollinearVertices", {0, 200, 200, 400, 400, 400, 0}, {0, 0, 0, 0, 200, 200, 200}},
    {"UShape", {0, 600, 600, 450, 450, 150, 150, 0}, {0, 0, 400, 400, 120, 120, 400, 400}},
};

class RaftMeshes : public ::testing::TestWithParam<Outline> {};

TEST_P(RaftMeshes, TrianglesArePositiveInsideAndCoverTheOutline) {
  const Outline& o = GetParam();
  auto m = Mesh(o);
  ASSERT_TRUE(Triangulate(*m));
  ASSERT_GT(m->finalTriangleCount, 0);
  double total = 0.0;
  for (const cFlat& f : m->flats) {
    const cNode &a = m->nodes[f.node[0]], &b = m->nodes[f.node[1]], &c = m->nodes[f.node[2]];
    const double area = -TriangleArea2D(a.x, a.y, b.x, b.y, c.x, c.y);  // counter-clockwise
    EXPECT_GT(area, 1e-6);
    total += area;
    EXPECT_TRUE(Inside(o, (a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, -1.0));
    for (const cNode* n : {&a, &b, &c}) EXPECT_TRUE(Inside(o, n->x, n->y));
  }
  EXPECT_NEAR(total, std::fabs(PolygonArea(o)), 1e-9 * std::fabs(PolygonArea(o)));
  double patches = 0.0;
  for (const cNode& n : m->nodes) {
    patches += n.area;
    EXPECT_LE(n.SideCount(), kMaxNodeSides);
    EXPECT_EQ(n.raftNumber, 1);
  }
  EXPECT_NEAR(patches, total, 1e-9 * total);
  // Interior nodes exist once the outline is larger than the mesh size.
  if (std::fabs(PolygonArea(o)) > 20000) {
    int interior = 0;
    for (const cNode& n : m->nodes) interior += n.boundary == 0;
    EXPECT_GT(interior, 0);
  }
}

TEST_P(RaftMeshes, MeshingTwiceGivesTheSameMesh) {
  auto a = Mesh(GetParam());
  auto b = Mesh(GetParam());
  ASSERT_TRUE(Triangulate(*a));
  ASSERT_TRUE(Triangulate(*b));
  ASSERT_EQ(a->finalNodeCount, b->finalNodeCount);
  ASSERT_EQ(a->finalTriangleCount, b->finalTriangleCount);
  ASSERT_EQ(a->finalSideCount, b->finalSideCount);
  for (int n = 0; n < a->finalNodeCount; ++n) {
    EXPECT_EQ(a->nodes[n].x, b->nodes[n].x);
    EXPECT_EQ(a->nodes[n].y, b->nodes[n].y);
  }
  for (int t = 0; t < a->finalTriangleCount; ++t)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a->flats[t].node[i], b->flats[t].node[i]);
}

INSTANTIATE_TEST_SUITE_P(Outlines, RaftMeshes, ::testing::ValuesIn(kOutlines),
                         [](const ::testing::TestParamInfo<Outline>& i) { return std::string(i.param.name); });

TEST(RaftMesh, ClockwiseOutlineMeshesLikeTheCounterClockwiseOne) {
  Outline ccw{"ccw", {0, 500, 500, 0}, {0, 0, 300, 300}};
  Outline cw{"cw", {0, 0, 500, 500}, {0, 300, 300, 0}};
  auto a = Mesh(ccw);
  auto b = Mesh(cw);
  ASSERT_TRUE(Triangulate(*a));
  ASSERT_TRUE(Triangulate(*b));
  EXPECT_GT(b->finalTriangleCount, 0);
  EXPECT_EQ(a->finalNodeCount, b->finalNodeCount);
  EXPECT_EQ(a->finalTriangleCount, b->finalTriangleCount);
}

TEST(RaftMesh, RefinementStopsAtThePointCapWithAWarning) {
  ProjectPhase = PhaseElastic;
  MessageList.ClearAll();
  Outline big{"big", {0, 2000, 2000, 0}, {0, 0, 3000, 3000}};
  auto m = Mesh(big, 4);
  ASSERT_TRUE(Triangulate(*m));
  EXPECT_TRUE(m->reachedPointCap);
  EXPECT_LE(m->pointCount, kMeshPointCap);
  ASSERT_EQ(MessageList.count[PhaseElastic], 1);
  const tMessage& msg = MessageList.items[PhaseElastic][0];
  EXPECT_EQ(msg.text[0], ' ');
  EXPECT_NE(msg.text.find("Platea 4"), std::string::npos);
  EXPECT_NE(msg.text.find("8999"), std::string::npos);
}

TEST(RaftMesh, SmallRaftIsNotWarned) {
  ProjectPhase = PhaseElastic;
  MessageList.ClearAll();
  auto m = Mesh(Square(300));
  ASSERT_TRUE(Triangulate(*m));
  EXPECT_FALSE(m->reachedPointCap);
  EXPECT_EQ(MessageList.count[PhaseElastic], 0);
}

}  // namespace

namespace {

// A fingerprint of everything the plate analysis receives from the mesh:
// node coordinates and boundary flags, the triangles' nodes and sides, every
// side's ends, opposite nodes and triangles, and every node's sorted side
// list, in their final order (FNV-1a over the exact bytes).
struct MeshFingerprint {
  int nodes = 0, triangles = 0, sides = 0;
  uint64_t hash = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const unsigned char* b = static_cast<const unsigned char*>(data);
    for (size_t k = 0; k < size; ++k) hash = (hash ^ b[k]) * 1099511628211ull;
  }
  void Add(int32_t v) { Add(&v, sizeof v); }
  void Add(double v) { Add(&v, sizeof v); }
};

MeshFingerprint Fingerprint(const cTriMesh& m) {
  MeshFingerprint f;
  f.nodes = m.finalNodeCount;
  f.triangles = m.finalTriangleCount;
  f.sides = m.finalSideCount;
  for (const cNode& n : m.nodes) {
    f.Add(n.x);
    f.Add(n.y);
    f.Add(static_cast<int32_t>(n.boundary));
    for (const cSide& s : n.sides)
      for (int32_t v : {s.i, s.j, s.k, s.l}) f.Add(v);
  }
  for (const cFlat& t : m.flats)
    for (int i = 0; i < 3; ++i) {
      f.Add(static_cast<int32_t>(t.node[i]));
      f.Add(static_cast<int32_t>(t.side[i]));
    }
  for (const cSide& s : m.sides)
    for (int32_t v : {s.i, s.j, s.k, s.l, s.firstTriangle, s.secondTriangle}) f.Add(v);
  return f;
}

struct RecordedMesh {
  Outline outline;
  int nodes, triangles, sides;
  uint64_t hash;
};

// The meshes these outlines gave before the refinement kept its candidates
// in a heap and located points by walking: the faster generator must give
// exactly the same nodes, triangles and sides. The rectangle fills the
// generator to its point cap; the L, the U and the comb send front points
// across their re-entrant corners (points that no live triangle holds); the
// sixteen-sided polygon (a circle of 3 m radius) has no two sides alike.
const RecordedMesh kRecordedMeshes[] = {
    {{"Raft20x30m", {0, 2000, 2000, 0}, {0, 0, 3000, 3000}}, 8996, 17590, 26585, 0x95fac47420d4123dull},
    {{"LShape8m", {0, 800, 800, 300, 300, 0}, {0, 0, 300, 300, 800, 800}}, 795, 1460, 2254, 0x79bb70d59392891cull},
    {{"UShape", {0, 600, 600, 450, 450, 150, 150, 0}, {0, 0, 400, 400, 120, 120, 400, 400}},
     355, 604, 958, 0x005dc45b79b2a951ull},
    {{"SkewQuadrilateral", {0, 720, 610, 35}, {0, 40, 530, 260}}, 531, 973, 1503, 0xb3d919e6265dd665ull},
    {{"Hexadecagon",
      {600.0, 577.164, 512.132, 414.805, 300.0, 185.195, 87.868, 22.836,  //
       0.0, 22.836, 87.868, 185.195, 300.0, 414.805, 512.132, 577.164},
      {300.0, 414.805, 512.132, 577.164, 600.0, 577.164, 512.132, 414.805,  //
       300.0, 185.195, 87.868, 22.836, 0.0, 22.836, 87.868, 185.195}},
     634, 1186, 1819, 0x50df3f4fcad47fccull},
    {{"ThinStrip", {0, 1200, 1200, 0}, {0, 0, 40, 40}}, 163, 218, 380, 0xad787e4d20150166ull},
    {{"Comb",
      {0, 900, 900, 800, 800, 600, 600, 500, 500, 300, 300, 200, 200, 0},
      {0, 0, 500, 500, 150, 150, 500, 500, 150, 150, 500, 500, 150, 150}},
     571, 972, 1542, 0x26dfd5890df17b52ull},
};

void PrintTo(const RecordedMesh& r, std::ostream* os) { *os << r.outline.name; }

class RecordedRaftMeshes : public ::testing::TestWithParam<RecordedMesh> {};

TEST_P(RecordedRaftMeshes, MeshIsTheRecordedOne) {
  const RecordedMesh& r = GetParam();
  auto m = Mesh(r.outline);
  ASSERT_TRUE(Triangulate(*m));
  const MeshFingerprint f = Fingerprint(*m);
  EXPECT_EQ(f.nodes, r.nodes);
  EXPECT_EQ(f.triangles, r.triangles);
  EXPECT_EQ(f.sides, r.sides);
  EXPECT_EQ(f.hash, r.hash) << std::hex << "0x" << f.hash;
}

INSTANTIATE_TEST_SUITE_P(Outlines, RecordedRaftMeshes, ::testing::ValuesIn(kRecordedMeshes),
                         [](const ::testing::TestParamInfo<RecordedMesh>& i) {
                           return std::string(i.param.outline.name);
                         });

}  // namespace

namespace {

// Outlines the data check refuses still reach the mesher through the shifts
// of thick edge beams or a damaged file: the mesher refuses them, naming the
// raft, and never reads or writes outside its arrays.
const Outline kBadOutlines[] = {
    {"BowTie", {0, 1000, 0, 1000}, {0, 1000, 1000, 0}},
    {"LineDraggedAcross", {0, -500, 500, 0}, {0, 0, 500, 500}},
    {"FigureOfEight", {0, 500, 500, 1000, 1000, 500, 500, 0}, {0, 0, 500, 500, 1000, 1000, 500, 500}},
    {"AllOnALine", {0, 300, 700, 1000}, {0, 300, 700, 1000}},
    {"SpikeBackAcrossTheInside", {0, 1000, 1000, 0, 1500}, {0, 0, 1000, 1000, 500}},
    {"NotANumber", {0, 1000, std::nan(""), 0}, {0, 0, 1000, 1000}},
    {"Infinite", {0, 1000, HUGE_VAL, 0}, {0, 0, 1000, 1000}},
    {"AllAtOnePoint", {5, 5, 5, 5}, {7, 7, 7, 7}},
};

class BadRaftOutlines : public ::testing::TestWithParam<Outline> {};

TEST_P(BadRaftOutlines, RefusedNamingTheRaft) {
  ProjectPhase = PhaseElastic;
  MessageList.ClearAll();
  const Outline& o = GetParam();
  cTriMesh m(3);
  const bool filled = SetRaftOutline(m, o.xs.data(), o.ys.data(), static_cast<int>(o.xs.size()));
  EXPECT_FALSE(filled && Triangulate(m));
  ASSERT_GE(MessageList.count[PhaseElastic], 1);
  const tMessage& msg = MessageList.items[PhaseElastic][0];
  EXPECT_EQ(msg.text[0], '!');
  EXPECT_NE(msg.text.find("Platea 3"), std::string::npos) << msg.text;
  EXPECT_EQ(msg.number, 3);
}

INSTANTIATE_TEST_SUITE_P(Outlines, BadRaftOutlines, ::testing::ValuesIn(kBadOutlines),
                         [](const ::testing::TestParamInfo<Outline>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Two closed loops that cross each other, each sound on its own, given
// straight to the generator: whatever it makes of them, every index it hands
// to the plate analysis lies inside the arrays.
TEST(RaftMesh, CrossingLoopsGiveAMeshWithIndicesInRange) {
  cTriMesh m(5);
  const double xs[] = {0, 400, 400, 0, 200, 600, 600, 200}, ys[] = {0, 0, 400, 400, 200, 200, 600, 600};
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(m.AddInputPoint(xs[i], ys[i], 25.0, 1));
  for (int loop = 0; loop < 2; ++loop)
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(m.AddInputSegment(4 * loop + k, 4 * loop + (k + 1) % 4, 1));
  if (!Triangulate(m)) return;
  const int nodes = m.finalNodeCount, sides = m.finalSideCount, flats = m.finalTriangleCount;
  for (const cFlat& f : m.flats)
    for (int i = 0; i < 3; ++i) {
      ASSERT_GE(f.node[i], 0);
      ASSERT_LT(f.node[i], nodes);
      ASSERT_GE(f.side[i], 0);
      ASSERT_LT(f.side[i], sides);
    }
  for (const cNode& n : m.nodes)
    for (const cSide& s : n.sides) {
      for (int v : {s.i, s.j}) {
        ASSERT_GE(v, 0);
        ASSERT_LT(v, nodes);
      }
      for (int v : {s.k, s.l}) ASSERT_LT(v, nodes);
      for (int t : {s.firstTriangle, s.secondTriangle}) ASSERT_LT(t, flats);
    }
}

}  // namespace

namespace {

// The triangulation's arrays hold what the mesh uses: the outline test that
// the data check asks of every raft allocates none of them, and a 2 x 2 m
// raft meshed at 25 cm fills some hundreds of entries of each, not the
// capacities.
TEST(RaftMesh, ArraysHoldWhatTheMeshUses) {
  auto m = Mesh(Square(200));
  ASSERT_TRUE(m->InputOutlineSound());
  EXPECT_EQ(m->tri.capacity(), 0u);
  EXPECT_EQ(m->pt.capacity(), 0u);
  EXPECT_EQ(m->edge.capacity(), 0u);
  EXPECT_LT(m->input.capacity(), 16u);
  ASSERT_TRUE(Triangulate(*m));
  EXPECT_GT(m->pointCount, 40);
  EXPECT_GE(m->tri.size(), static_cast<size_t>(m->triangleCount));
  EXPECT_GE(m->pt.size(), static_cast<size_t>(m->pointCount));
  EXPECT_GE(m->edge.size(), static_cast<size_t>(m->edgeCount));
  EXPECT_LE(m->tri.capacity(), 2u * static_cast<size_t>(m->triangleCount));
  EXPECT_LE(m->pt.capacity(), 2u * static_cast<size_t>(m->pointCount));
  EXPECT_LE(m->edge.capacity(), 2u * static_cast<size_t>(m->edgeCount));
  EXPECT_LT(m->tri.capacity(), static_cast<size_t>(kMeshTriangleCapacity) / 10);
}

}  // namespace
