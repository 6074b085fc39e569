// The raft mesh generator: numbering, regions, the plate arrays built from
// the mesh and the driver that runs every step.
#include "analysis/raft/tri_mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "analysis/raft/tri_mesh_internal.h"
#include "model/messages.h"
#include "model/polygon_outline.h"

using namespace tri_mesh_detail;

// Grows the numbering from one edge of the first live triangle. The heap yields the triangle with
// exactly one unnumbered point and the smallest sum of its two numbers, and that point gets the
// next number. Points that no such chain of triangles reaches keep -1, and BuildPlateMesh drops
// their triangles.
void cTriMesh::RenumberMesh() {
  for (int p = 0; p < pointCount; ++p) pt[p].number = -1;
  for (int t = 0; t < triangleCount; ++t) tri[t].number = -1;
  for (int e = 0; e < edgeCount; ++e) edge[e].number = -1;
  int first = 0;
  while (first < triangleCount && tri[first].state == -1) ++first;
  if (first == triangleCount) return;

  std::vector<std::vector<int>> around(pointCount);
  for (int t = 0; t < triangleCount; ++t)
    if (tri[t].state != -1)
      for (int i = 0; i < 3; ++i) around[tri[t].p[i]].push_back(t);

  using Key = std::pair<long, int>;
  // Numbers never change once given, so a key stays right while its entry waits. Equal sums go to
  // the lower triangle index.
  std::priority_queue<Key, std::vector<Key>, std::greater<Key>> heap;
  auto consider = [&](int t) {
    int unnumbered = 0;
    long sum = 0;
    for (int i = 0; i < 3; ++i) {
      const int n = pt[tri[t].p[i]].number;
      if (n < 0) ++unnumbered;
      else sum += n;
    }
    if (unnumbered == 1) heap.push(Key(sum, t));
  };
  int next = 0;
  // These two points get 0 and 1, so the first triangle enters the heap with the key 1.
  for (int i = 0; i < 2; ++i) pt[tri[first].p[i]].number = next++;
  for (int i = 0; i < 2; ++i)
    for (int t : around[tri[first].p[i]]) consider(t);
  while (!heap.empty()) {
    const int t = heap.top().second;
    heap.pop();
    int free = -1, unnumbered = 0;
    for (int i = 0; i < 3; ++i)
      if (pt[tri[t].p[i]].number < 0) ++unnumbered, free = tri[t].p[i];
    // An entry is stale once its third point was numbered through another triangle. The first
    // triangle is also queued twice, once from each of its two points.
    if (unnumbered != 1) continue;
    pt[free].number = next++;
    for (int u : around[free]) consider(u);
  }

  std::vector<int> order;
  for (int t = 0; t < triangleCount; ++t)
    if (tri[t].state != -1) order.push_back(t);
  auto triSum = [&](int t) {
    return static_cast<long>(pt[tri[t].p[0]].number) + pt[tri[t].p[1]].number + pt[tri[t].p[2]].number;
  };
  // Ties keep array order, so the result is the same on every run.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return triSum(a) < triSum(b); });
  for (size_t k = 0; k < order.size(); ++k) tri[order[k]].number = static_cast<int>(k);

  order.clear();
  for (int e = 0; e < edgeCount; ++e)
    if (edge[e].tag != -1) order.push_back(e);
  auto edgeSum = [&](int e) { return static_cast<long>(pt[edge[e].a].number) + pt[edge[e].b].number; };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return edgeSum(a) < edgeSum(b); });
  for (size_t k = 0; k < order.size(); ++k) edge[order[k]].number = static_cast<int>(k);
}

// Gives each triangle the mark of a seed, an input point no segment touches, by spreading it
// across untagged edges until a pass changes nothing. Tagged edges stop the spread. It must run
// before BuildPlateMesh, which overwrites the edge tags.
void cTriMesh::LabelRegions() {
  for (int t = 0; t < triangleCount; ++t)
    if (tri[t].state != -1) tri[t].region = -1;
  bool seeded = false;
  for (int i = 0; i < inputPointCount; ++i) {
    if (input[i].degree != 0) continue;
    const int t = FindTriangle(input[i].x, input[i].y);
    if (t >= 0) tri[t].region = input[i].mark, seeded = true;
  }
  for (bool changed = seeded; changed;) {
    changed = false;
    for (int e = 0; e < edgeCount; ++e) {
      const MeshEdge& E = edge[e];
      if (E.tag != 0 || E.t[0] < 0 || E.t[1] < 0) continue;
      MeshTriangle& A = tri[E.t[0]];
      MeshTriangle& B = tri[E.t[1]];
      if (A.region != -1 && B.region == -1) B.region = A.region, changed = true;
      else if (B.region != -1 && A.region == -1) A.region = B.region, changed = true;
    }
  }
}

// ---------------------------------------------------------------- plate mesh

bool cTriMesh::BuildPlateMesh() {
  // From here on mark and tag only say whether a point or edge is in use: all are cleared, then
  // those of the usable triangles are set again.
  for (int p = 0; p < pointCount; ++p) pt[p].mark = -1;
  for (int t = 0; t < triangleCount; ++t) {
    MeshTriangle& T = tri[t];
    if (T.state == -1 || T.number < 0) continue;
    bool broken = false;
    for (int i = 0; i < 3; ++i)
      broken = broken || T.e[i] < 0 || edge[T.e[i]].tag == -1 || edge[T.e[i]].number < 0 || pt[T.p[i]].number < 0;
    // The edge tags tested here are still those of the triangulation, so this loop has to precede
    // the one that clears them.
    if (broken || SignedArea(T.p[0], T.p[1], T.p[2]) == 0.0) T.state = -1;
  }
  for (int e = 0; e < edgeCount; ++e) {
    MeshEdge& E = edge[e];
    E.tag = -1;
    for (int s = 0; s < 2; ++s)
      if (E.t[s] >= 0 && (tri[E.t[s]].state == -1 || tri[E.t[s]].number < 0)) E.t[s] = -1, E.opp[s] = -1;
  }
  for (int t = 0; t < triangleCount; ++t) {
    const MeshTriangle& T = tri[t];
    if (T.state == -1 || T.number < 0) continue;
    for (int i = 0; i < 3; ++i) {
      edge[T.e[i]].tag = 0;
      pt[T.p[i]].mark = 0;
    }
  }

  // Plate indices run without gaps in array order. The numbers from RenumberMesh only decide what
  // is included, and the points' numbers are then replaced by their plate indices.
  std::vector<int> pointIndex(pointCount, -1), edgeIndex(edgeCount, -1), triIndex(triangleCount, -1);
  int np = 0, ne = 0, nt = 0;
  for (int p = 0; p < pointCount; ++p)
    if (pt[p].mark != -1 && pt[p].number >= 0) pointIndex[p] = np++;
  for (int e = 0; e < edgeCount; ++e)
    if (edge[e].tag != -1 && edge[e].number >= 0) edgeIndex[e] = ne++;
  for (int t = 0; t < triangleCount; ++t)
    if (tri[t].state != -1 && tri[t].number >= 0) triIndex[t] = nt++;
  for (int p = 0; p < pointCount; ++p)
    if (pointIndex[p] >= 0) pt[p].number = pointIndex[p];
  finalNodeCount = np;
  finalSideCount = ne;
  finalTriangleCount = nt;
  if (nt == 0) {
    RaftMessage(FormatResStringI(kMsgNoTriangles, raftNumber), raftNumber);
    return false;
  }

  nodes.assign(np, cNode());
  sides.assign(ne, cSide());
  flats.assign(nt, cFlat());
  // Taken after the array has its final size; resizing nodes later would leave the pointer
  // dangling. The destructor clears it if it still points here.
  PlateNodeArray = nodes.data();
  for (int p = 0; p < pointCount; ++p) {
    if (pointIndex[p] < 0) continue;
    cNode& N = nodes[pointIndex[p]];
    N.x = pt[p].x;
    N.y = pt[p].y;
    N.raftNumber = raftNumber;
  }
  for (int e = 0; e < edgeCount; ++e) {
    if (edgeIndex[e] < 0) continue;
    const MeshEdge& E = edge[e];
    cSide& S = sides[edgeIndex[e]];
    S.i = S.startPoint = pointIndex[E.a];
    S.j = S.endPoint = pointIndex[E.b];
    S.firstTriangle = E.t[0] >= 0 ? triIndex[E.t[0]] : -1;
    S.secondTriangle = E.t[1] >= 0 ? triIndex[E.t[1]] : -1;
    S.boundaryTag = 0;
  }
  for (int t = 0; t < triangleCount; ++t) {
    if (triIndex[t] < 0) continue;
    cFlat& F = flats[triIndex[t]];
    for (int i = 0; i < 3; ++i) {
      F.node[i] = pointIndex[tri[t].p[i]];
      F.side[i] = edgeIndex[tri[t].e[i]];
    }
  }

  // OrientTriangles.
  for (cFlat& F : flats) {
    const cNode &a = nodes[F.node[0]], &b = nodes[F.node[1]], &c = nodes[F.node[2]];
    // Sides are swapped along with the nodes, so that side i stays opposite node i, as the next
    // step requires.
    if (TriangleArea2D(a.x, a.y, b.x, b.y, c.x, c.y) > 0.0) {
      std::swap(F.node[1], F.node[2]);
      std::swap(F.side[1], F.side[2]);
    }
  }
  // LinkSideTriangles: the node opposite each side of a triangle.
  for (cFlat& F : flats)
    for (int i = 0; i < 3; ++i) {
      cSide& S = sides[F.side[i]];
      // The first triangle on a side fills k and the second l, so a side with one triangle keeps l
      // at -1. The boundary test below reads exactly that.
      if (S.k == -1) S.k = F.node[i];
      else if (S.l == -1) S.l = F.node[i];
    }
  // Boundary nodes: the ends of a side with a triangle on one side only.
  for (const cSide& S : sides)
    if (S.k < 0 || S.l < 0) nodes[S.i].boundary = nodes[S.j].boundary = 1;

  // BuildNodeSides: each side seen from both of its ends, the left slot
  // holding the node on the left of start->end.
  for (const cSide& S : sides) {
    cSide f = S;
    const cNode &a = nodes[S.i], &b = nodes[S.j];
    int left = -1, right = -1;
    for (int o : {S.k, S.l}) {
      if (o < 0) continue;
      if (Orient(a.x, a.y, b.x, b.y, nodes[o].x, nodes[o].y) > 0.0) left = o;
      else right = o;
    }
    f.k = left;
    f.l = right;
    cSide r = f;
    std::swap(r.i, r.j);
    std::swap(r.startPoint, r.endPoint);
    std::swap(r.k, r.l);
    std::swap(r.firstTriangle, r.secondTriangle);
    nodes[S.i].sides.push_back(f);
    nodes[S.j].sides.push_back(r);
  }
  // SortNodeSides and the size of the patches.
  for (int n = 0; n < np; ++n) {
    cNode& N = nodes[n];
    // Checked for each node before its sides are sorted. On refusal the plate arrays stay partly
    // finished, so the caller must heed the result.
    if (N.SideCount() > kMaxNodeSides) {
      RaftMessage(FormatResStringIII(kMsgNodeTooManySides, raftNumber, N.SideCount(), kMaxNodeSides), raftNumber);
      return false;
    }
    std::vector<double> angle(N.sides.size());
    // Each copy starts at its own node, so the angles order the sides around that node.
    for (size_t s = 0; s < N.sides.size(); ++s) angle[s] = SideAngle(N.sides[s]);
    std::vector<size_t> order(N.sides.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return angle[a] < angle[b]; });
    std::vector<cSide> sorted;
    sorted.reserve(order.size());
    for (size_t s : order) sorted.push_back(N.sides[s]);
    N.sides.swap(sorted);
  }
  // ComputePatchAreas.
  for (const cFlat& F : flats) {
    const cNode &a = nodes[F.node[0]], &b = nodes[F.node[1]], &c = nodes[F.node[2]];
    // The orientation step has left no flat with a positive value, hence the fabs. Each node takes
    // a third, so the node areas add up to the area of the mesh.
    const double area = std::fabs(TriangleArea2D(a.x, a.y, b.x, b.y, c.x, c.y));
    for (int i = 0; i < 3; ++i) nodes[F.node[i]].area += area / 3.0;
  }
  return true;
}

// ---------------------------------------------------------------- driver

bool Triangulate(cTriMesh& m) {
  if (!m.InsertBoundary()) return false;
  m.RemoveOuterTriangles();
  m.ClassifyTriangles();
  // ClassifyTriangles picks the triangle to refine, or -1 when none is left. It also has to run
  // after outcome 2, where no point went in but the chosen triangle must not be picked again.
  while (m.chosenTriangle >= 0) {
    if (m.pointCount >= kMeshPointCap) {
      m.reachedPointCap = true;
      break;
    }
    const int outcome = FrontPoint(m);
    if (outcome == 0) break;
    m.ClassifyTriangles();
  }
  // Catches the case where the last insertion reached the cap and no triangle was left to choose,
  // so that the loop ended without the check above.
  if (m.pointCount >= kMeshPointCap) m.reachedPointCap = true;
  if (m.reachedPointCap) RaftMessage(FormatResStringII(kMsgPointCapReached, m.raftNumber, kMeshPointCap), m.raftNumber);
  m.CountValences();
  m.SwapByValence();
  m.SmoothPoints();
  m.RenumberMesh();
  m.LabelRegions();
  return m.BuildPlateMesh();
}

// Expects a mesh without input, since the segments count its points from 0. An outline with fewer
// than three kept vertices gives the message and false.
bool SetRaftOutline(cTriMesh& mesh, const double* xs, const double* ys, int n, double size) {
  // A vertex that repeats its predecessor goes first, so that the corner it
  // doubles is kept once; then a vertex where the outline turns back on
  // itself along a line.
  std::vector<int> distinct;
  for (int j = 0; j < n; ++j) {
    const int last = distinct.empty() ? -1 : distinct.back();
    if (last >= 0 && xs[j] == xs[last] && ys[j] == ys[last]) continue;
    distinct.push_back(j);
  }
  // An outline that repeats its first vertex at the end would otherwise close with a segment of
  // zero length.
  while (distinct.size() > 1 && xs[distinct.back()] == xs[distinct[0]] && ys[distinct.back()] == ys[distinct[0]])
    distinct.pop_back();
  std::vector<int> kept;
  const int d = static_cast<int>(distinct.size());
  for (int q = 0; q < d; ++q) {
    const int j = distinct[q], k = distinct[(q + d - 1) % d], a = distinct[(q + 1) % d];
    const double ax = xs[j] - xs[k], ay = ys[j] - ys[k];
    const double bx = xs[a] - xs[j], by = ys[a] - ys[j];
    const double cross = ax * by - ay * bx;
    const double la = ax * ax + ay * ay, lb = bx * bx + by * by;
    const double d1x = la > 0 ? ax / la : 0, d1y = la > 0 ? ay / la : 0;
    const double d2x = lb > 0 ? bx / lb : 0, d2y = lb > 0 ? by / lb : 0;
    // The vertex goes if the two directions are nearly parallel and no component agrees in sign.
    // In (0,0), (10,0), (5,0) the middle one turns back and is dropped; in (0,0), (5,0), (10,0) it
    // runs straight on and stays. If only two distinct vertices remain, both are dropped.
    if (std::fabs(cross) < 0.001 && d1x * d2x <= 0 && d1y * d2y <= 0) continue;
    kept.push_back(j);
  }
  // Tested before anything is added, because the results of AddInputPoint are not looked at below.
  if (static_cast<int>(kept.size()) > kMeshInputPointCapacity) {
    RaftMessage(FormatResStringII(kMsgTooManyVertices, mesh.raftNumber, kMeshInputPointCapacity), mesh.raftNumber);
    return false;
  }
  for (int j : kept) mesh.AddInputPoint(xs[j], ys[j], size, 1);
  const int m = static_cast<int>(kept.size());
  for (int k = 0; k < m; ++k) mesh.AddInputSegment(k, (k + 1) % m, 1);
  if (m < 3) RaftMessage(FormatResStringI(kMsgBadOutline, mesh.raftNumber), mesh.raftNumber);
  return m >= 3;
}
