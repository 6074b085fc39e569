// The raft mesh generator: the input points and segments, the triangulation
// primitives, point insertion and the Delaunay edge flips.
#include "analysis/raft/tri_mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "analysis/raft/tri_mesh_internal.h"
#include "model/messages.h"
#include "model/polygon_outline.h"

using namespace tri_mesh_detail;

// The list starts with one blank entry that stays last: AddInputSegment inserts before it, so the
// added segments keep their order in front of it.
cTriMesh::cTriMesh(int raft) : raftNumber(raft) { segment.assign(1, MeshSegment()); }

// The arrays only grow, and the marks per triangle and per edge grow with tri and edge so that one
// index fits them all. Growing may move the storage, so no reference into these arrays may be held
// across a call.
void cTriMesh::GrowWorkArrays(int points, int triangles, int edges) {
  const auto atLeast = [](auto& v, int n) {
    if (v.size() < static_cast<size_t>(n)) v.resize(static_cast<size_t>(n));
  };
  atLeast(pt, points);
  atLeast(tri, triangles);
  atLeast(triSeen_, triangles);
  atLeast(walkSeen_, triangles);
  atLeast(touchedStamp_, triangles);
  atLeast(scanAccepted_, triangles);
  atLeast(passStart_, triangles);
  atLeast(edge, edges);
  atLeast(edgeSeen_, edges);
  atLeast(touchedEdgeStamp_, edges);
  atLeast(stripFired_, edges);
}

bool cTriMesh::AddInputPoint(double x, double y, double size, int mark) {
  if (inputPointCount >= kMeshInputPointCapacity) return false;
  if (input.size() <= static_cast<size_t>(inputPointCount)) input.resize(static_cast<size_t>(inputPointCount) + 1);
  MeshPoint& p = input[inputPointCount++];
  p = MeshPoint();
  p.x = x;
  p.y = y;
  p.h = size;
  p.mark = mark;
  return true;
}

bool cTriMesh::AddInputSegment(int a, int b, int tag) {
  if (a < 0 || b < 0 || a >= inputPointCount || b >= inputPointCount) return false;
  MeshSegment s;
  s.a = a;
  s.b = b;
  s.tag = tag;
  segment.insert(segment.end() - 1, s);
  ++inputSegmentCount;
  return true;
}

// ---------------------------------------------------------------- primitives

double cTriMesh::SignedArea(int a, int b, int c) const {
  return Orient(pt[a].x, pt[a].y, pt[b].x, pt[b].y, pt[c].x, pt[c].y);
}

double cTriMesh::PointDistance(int a, int b) const {
  return std::hypot(pt[a].x - pt[b].x, pt[a].y - pt[b].y);
}

// The box test comes first as the cheap one. Borders count as inside, so a point on a shared side
// is held by both triangles; the vertices must run counterclockwise.
bool cTriMesh::Holds(int t, double x, double y) const {
  const MeshTriangle& T = tri[t];
  if (T.state == -1) return false;
  if (x < T.xmin || x > T.xmax || y < T.ymin || y > T.ymax) return false;
  for (int i = 0; i < 3; ++i) {
    const MeshPoint& a = pt[T.p[i]];
    const MeshPoint& b = pt[T.p[(i + 1) % 3]];
    if (!(Orient(a.x, a.y, b.x, b.y, x, y) >= 0.0)) return false;
  }
  return true;
}

int cTriMesh::FindTriangle(double x, double y) const {
  for (int t = 0; t < triangleCount; ++t)
    if (Holds(t, x, y)) return t;
  return -1;
}

int cTriMesh::LocateTriangle(double x, double y, int start) {
  if (start < 0 || start >= triangleCount || tri[start].state == -1) return FindTriangle(x, y);
  // Walk towards the point across a side that has it on its right.
  int t = start;
  for (int steps = 0;; ++steps) {
    // A walk of more steps than there are triangles is going round in circles; the full search
    // ends it.
    if (steps > triangleCount) return FindTriangle(x, y);
    const MeshTriangle& T = tri[t];
    int next = t;
    for (int i = 0; i < 3 && next == t; ++i) {
      const MeshPoint& a = pt[T.p[i]];
      const MeshPoint& b = pt[T.p[(i + 1) % 3]];
      // Neighbour and edge k of a triangle lie opposite its vertex k, so the side from vertex i to
      // i + 1 belongs to slot i + 2.
      if (Orient(a.x, a.y, b.x, b.y, x, y) < 0.0) next = T.nb[(i + 2) % 3];
    }
    if (next == t) break;
    // Off the live mesh (outside the outline, or beyond a re-entrant
    // corner): the whole search decides.
    if (next < 0 || tri[next].state == -1) return FindTriangle(x, y);
    t = next;
  }
  // The point lies in t or on its border: of the triangles around it (those
  // joined to t whose slightly widened boxes hold it), the first in array
  // order that holds it, as the whole search would find it.
  const double eps = 1e-9 * (1.0 + std::fabs(x) + std::fabs(y));
  // A new stamp value makes the marks of earlier walks stale, which saves clearing walkSeen_ for
  // each point.
  ++walkStamp_;
  std::vector<int>& stack = walkStack_;
  stack.assign(1, t);
  walkSeen_[t] = walkStamp_;
  int best = -1;
  while (!stack.empty()) {
    const int u = stack.back();
    stack.pop_back();
    if ((best < 0 || u < best) && Holds(u, x, y)) best = u;
    for (int i = 0; i < 3; ++i) {
      const int n = tri[u].nb[i];
      if (n < 0 || walkSeen_[n] == walkStamp_ || tri[n].state == -1) continue;
      const MeshTriangle& N = tri[n];
      if (x < N.xmin - eps || x > N.xmax + eps || y < N.ymin - eps || y > N.ymax + eps) continue;
      walkSeen_[n] = walkStamp_;
      stack.push_back(n);
    }
  }
  return best >= 0 ? best : FindTriangle(x, y);
}

void cTriMesh::Touch(int t) {
  if (t < 0 || touchedStamp_[t] == touchRound_) return;
  touchedStamp_[t] = touchRound_;
  touchedTriangles_.push_back(t);
}

void cTriMesh::TouchEdge(int e) {
  if (e < 0 || touchedEdgeStamp_[e] == touchRound_) return;
  touchedEdgeStamp_[e] = touchRound_;
  touchedEdges_.push_back(e);
}

// Must follow a change of a triangle's vertices, since Holds relies on the box and
// LegalizeAroundPoint on the circle. For (0,0), (4,0), (0,3) it gives the circumcentre (2, 1.5)
// with R = 2.5 and the incentre (1, 1).
void cTriMesh::UpdateTriangleGeometry(int t) {
  Touch(t);
  MeshTriangle& T = tri[t];
  const MeshPoint& a = pt[T.p[0]];
  const MeshPoint& b = pt[T.p[1]];
  const MeshPoint& c = pt[T.p[2]];
  const double area = Orient(a.x, a.y, b.x, b.y, c.x, c.y);
  if (area > 0.0) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    T.cx = a.x + ux;
    T.cy = a.y + uy;
    T.R = std::sqrt(ux * ux + uy * uy);
  }
  const double la = std::hypot(b.x - c.x, b.y - c.y);
  const double lb = std::hypot(c.x - a.x, c.y - a.y);
  const double lc = std::hypot(a.x - b.x, a.y - b.y);
  const double per = la + lb + lc;
  if (per > 0.0) {
    T.ix = (la * a.x + lb * b.x + lc * c.x) / per;
    T.iy = (la * a.y + lb * b.y + lc * c.y) / per;
    T.r = 2.0 * area / per;
  }
  // With a size of 25 at all three vertices the limit is 17.5; an equilateral triangle of side 25
  // has R = 14.4 and so counts as small.
  T.small = 0.7 * ((a.h + b.h + c.h) / 3.0) > T.R;
  T.xmin = std::min({a.x, b.x, c.x});
  T.xmax = std::max({a.x, b.x, c.x});
  T.ymin = std::min({a.y, b.y, c.y});
  T.ymax = std::max({a.y, b.y, c.y});
}

// Weights each vertex size by the area opposite that vertex; the third weight is what remains to
// 1. A flat triangle would lead to a division by zero and gets the plain mean.
double cTriMesh::InterpolateSize(int t, double x, double y) const {
  const MeshTriangle& T = tri[t];
  const MeshPoint& a = pt[T.p[0]];
  const MeshPoint& b = pt[T.p[1]];
  const MeshPoint& c = pt[T.p[2]];
  const double area = Orient(a.x, a.y, b.x, b.y, c.x, c.y);
  if (area <= 0.0) return (a.h + b.h + c.h) / 3.0;
  const double wa = Orient(x, y, b.x, b.y, c.x, c.y) / area;
  const double wb = Orient(a.x, a.y, x, y, c.x, c.y) / area;
  return wa * a.h + wb * b.h + (1.0 - wa - wb) * c.h;
}

// The ends are stored in ascending order, which InsertPoint relies on when it looks up an edge by
// its ends. opp[s] is the vertex of t[s] off the edge. The tag is left alone.
void cTriMesh::SetEdge(int e, int a, int b, int t0, int o0, int t1, int o1) {
  TouchEdge(e);
  MeshEdge& E = edge[e];
  E.a = std::min(a, b);
  E.b = std::max(a, b);
  E.t[0] = t0;
  E.opp[0] = o0;
  E.t[1] = t1;
  E.opp[1] = o1;
  E.length = PointDistance(a, b);
}

int cTriMesh::NewEdge(int a, int b, int t0, int o0, int t1, int o1) {
  const int e = edgeCount++;
  edge[e] = MeshEdge();
  SetEdge(e, a, b, t0, o0, t1, o1);
  return e;
}

// Also called with oldT equal to newT, when the triangle keeps its number and just the vertex
// opposite the edge changes.
void cTriMesh::ReplaceEdgeTriangle(int e, int oldT, int newT, int newOpp) {
  MeshEdge& E = edge[e];
  TouchEdge(e);
  for (int s = 0; s < 2; ++s)
    if (E.t[s] == oldT) {
      E.t[s] = newT;
      E.opp[s] = newOpp;
      return;
    }
}

void cTriMesh::ReplaceNeighbour(int t, int oldN, int newN) {
  if (t < 0) return;
  Touch(t);
  for (int i = 0; i < 3; ++i)
    if (tri[t].nb[i] == oldN) tri[t].nb[i] = newN;
}

// Splits the triangle holding the point into three, then restores the Delaunay property by flips.
// Returns the new point's index, or -1 with no point added when a capacity is used up, the point
// is off the mesh, or it falls on a vertex or a tagged side.
int cTriMesh::InsertPoint(double x, double y, bool interpolate, double size, int mark, int prevBoundary,
                          int closing, int tag, int closingTag) {
  if (pointCount >= kMeshPointCapacity || triangleCount + 2 > kMeshTriangleCapacity ||
      edgeCount + 3 > kMeshEdgeCapacity)
    return -1;
  const int T = LocateTriangle(x, y, walkStart);
  if (T < 0) return -1;
  walkStart = T;
  const int a = tri[T].p[0], b = tri[T].p[1], c = tri[T].p[2];
  // A point on a vertex, or on a boundary side, would leave a flat triangle
  // that no swap can remove.
  for (int i = 0; i < 3; ++i) {
    const MeshPoint& q = pt[tri[T].p[i]];
    const MeshPoint& r = pt[tri[T].p[(i + 1) % 3]];
    const double len2 = (r.x - q.x) * (r.x - q.x) + (r.y - q.y) * (r.y - q.y);
    const double d2 = (x - q.x) * (x - q.x) + (y - q.y) * (y - q.y);
    if (d2 <= 1e-18 * len2) return -1;
    const int e = tri[T].e[(i + 2) % 3];
    if (edge[e].tag > 0 && Orient(q.x, q.y, r.x, r.y, x, y) <= 1e-9 * len2) return -1;
  }

  GrowWorkArrays(pointCount + 1, triangleCount + 2, edgeCount + 3);
  const int P = pointCount++;
  MeshPoint& np = pt[P];
  np = MeshPoint();
  np.x = x;
  np.y = y;
  np.mark = mark;
  np.h = interpolate ? InterpolateSize(T, x, y) : size;

  // A copy, because T0 reuses slot T and setTri overwrites it while the old neighbours and edges
  // are still needed.
  const MeshTriangle old = tri[T];
  const int T0 = T, T1 = triangleCount, T2 = triangleCount + 1;
  triangleCount += 2;
  const int Ea = NewEdge(P, a, T1, c, T2, b);
  const int Eb = NewEdge(P, b, T2, a, T0, c);
  const int Ec = NewEdge(P, c, T0, b, T1, a);

  auto setTri = [&](int t, int p0, int p1, int p2, int n0, int n1, int n2, int e0, int e1, int e2) {
    MeshTriangle& R = tri[t];
    const int cls = t == T0 ? old.cls : kTriWaiting;
    R = MeshTriangle();
    R.p[0] = p0, R.p[1] = p1, R.p[2] = p2;
    R.nb[0] = n0, R.nb[1] = n1, R.nb[2] = n2;
    R.e[0] = e0, R.e[1] = e1, R.e[2] = e2;
    R.cls = cls;
  };
  setTri(T0, P, b, c, old.nb[0], T1, T2, old.e[0], Ec, Eb);
  setTri(T1, P, c, a, old.nb[1], T2, T0, old.e[1], Ea, Ec);
  setTri(T2, P, a, b, old.nb[2], T0, T1, old.e[2], Eb, Ea);
  // T0 keeps the number T, so its outer edge needs just the new opposite vertex and its outer
  // neighbour no update. The other two outer sides must be pointed at T1 and T2.
  ReplaceEdgeTriangle(old.e[0], T, T0, P);
  ReplaceEdgeTriangle(old.e[1], T, T1, P);
  ReplaceEdgeTriangle(old.e[2], T, T2, P);
  ReplaceNeighbour(old.nb[1], T, T1);
  ReplaceNeighbour(old.nb[2], T, T2);
  UpdateTriangleGeometry(T0);
  UpdateTriangleGeometry(T1);
  UpdateTriangleGeometry(T2);

  LegalizeAroundPoint(P, T0, T1, T2);

  if (prevBoundary >= 0 || closing >= 0) {
    // Tagging waits until the flips are done, since they may create the edge to the previous
    // boundary point. If the mesh has no such edge, nothing is tagged. A non-zero tag keeps
    // LegalizeAroundPoint from flipping the edge later.
    for (int e = 3; e < edgeCount; ++e) {
      MeshEdge& E = edge[e];
      if (E.tag == -1) continue;
      if (prevBoundary >= 0 && E.a == std::min(P, prevBoundary) && E.b == std::max(P, prevBoundary))
        E.tag = tag;
      if (closing >= 0 && E.a == std::min(P, closing) && E.b == std::max(P, closing)) E.tag = closingTag;
    }
  }
  return P;
}

// Replaces the shared side u-v of triangles (p, u, v) and (q, v, u) by p-q. In the square p(0,0),
// u(1,0), q(1,1), v(0,1) the result is (p, u, q) and (q, v, p). The tests all come before the
// first write, so false leaves the mesh as it was.
bool cTriMesh::FlipEdge(int e) {
  MeshEdge& E = edge[e];
  const int T1 = E.t[0], T2 = E.t[1];
  if (T1 < 0 || T2 < 0) return false;
  const int p = E.opp[0], q = E.opp[1];
  int i = 0, j = 0;
  while (i < 3 && tri[T1].p[i] != p) ++i;
  while (j < 3 && tri[T2].p[j] != q) ++j;
  if (i == 3 || j == 3) return false;
  const MeshTriangle A = tri[T1], B = tri[T2];
  const int u = A.p[(i + 1) % 3], v = A.p[(i + 2) % 3];
  if (B.p[(j + 1) % 3] != v || B.p[(j + 2) % 3] != u) return false;
  // Unless the quadrilateral is strictly convex at u and v, the new side would run outside it or
  // along its border and leave a triangle without positive area.
  if (SignedArea(p, u, q) <= 0.0 || SignedArea(q, v, p) <= 0.0) return false;
  const int e1u = A.e[(i + 1) % 3], n1u = A.nb[(i + 1) % 3];
  const int e1v = A.e[(i + 2) % 3], n1v = A.nb[(i + 2) % 3];
  const int e2v = B.e[(j + 1) % 3], n2v = B.nb[(j + 1) % 3];
  const int e2u = B.e[(j + 2) % 3], n2u = B.nb[(j + 2) % 3];

  MeshTriangle& N1 = tri[T1];
  N1.p[0] = p, N1.p[1] = u, N1.p[2] = q;
  N1.e[0] = e2v, N1.e[1] = e, N1.e[2] = e1v;
  N1.nb[0] = n2v, N1.nb[1] = T2, N1.nb[2] = n1v;
  MeshTriangle& N2 = tri[T2];
  N2.p[0] = q, N2.p[1] = v, N2.p[2] = p;
  N2.e[0] = e1u, N2.e[1] = e, N2.e[2] = e2u;
  N2.nb[0] = n1u, N2.nb[1] = T1, N2.nb[2] = n2u;

  // Two outer sides change triangle, e2v to T1 and e1u to T2; the other two stay and get a new
  // opposite vertex. Just the neighbours across the two that moved need a new number.
  ReplaceEdgeTriangle(e2v, T2, T1, p);
  ReplaceEdgeTriangle(e1u, T1, T2, q);
  ReplaceEdgeTriangle(e1v, T1, T1, q);
  ReplaceEdgeTriangle(e2u, T2, T2, p);
  ReplaceNeighbour(n2v, T2, T1);
  ReplaceNeighbour(n1u, T1, T2);

  SetEdge(e, p, q, T1, u, T2, v);
  UpdateTriangleGeometry(T1);
  UpdateTriangleGeometry(T2);
  return true;
}

// Starts from the sides opposite P and flips those whose far triangle has P inside its
// circumcircle; a flip exposes two further sides to test. It ends because each flip adds a side at
// P, and sides at P are not flipped here.
void cTriMesh::LegalizeAroundPoint(int P, int t0, int t1, int t2) {
  std::vector<int> stack;
  for (int t : {t0, t1, t2})
    for (int i = 0; i < 3; ++i)
      if (tri[t].p[i] == P) stack.push_back(tri[t].e[i]);
  const MeshPoint& X = pt[P];
  while (!stack.empty()) {
    const int e = stack.back();
    stack.pop_back();
    const MeshEdge& E = edge[e];
    if (E.tag != 0) continue;
    const int s = E.opp[0] == P ? 0 : (E.opp[1] == P ? 1 : -1);
    if (s < 0) continue;
    const int ot = E.t[1 - s];
    if (ot < 0 || tri[ot].state == -1) continue;
    const MeshTriangle& O = tri[ot];
    // P must lie strictly inside: with four points on one circle both diagonals are equally good,
    // and a flip would gain nothing.
    if (std::hypot(X.x - O.cx, X.y - O.cy) >= O.R) continue;
    if (!FlipEdge(e)) continue;
    for (int t : {edge[e].t[0], edge[e].t[1]})
      for (int i = 0; i < 3; ++i)
        if (tri[t].p[i] == P) stack.push_back(tri[t].e[i]);
  }
}
