#include "analysis/raft/tri_mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>
#include <utility>

#include "model/messages.h"
#include "model/polygon_outline.h"

namespace {

enum {
  kMsgOutlineTooFine = 24190,
  kMsgPointCapReached = 24191,
  kMsgNodeTooManySides = 24192,
  kMsgTooManyVertices = 24193,
  kMsgNoTriangles = 24194,
  kMsgBadOutline = 24197,
};

void RaftMessage(const std::string& text, int raft) {
  AddCheckMessage(text, MessageObjectRaft, static_cast<int16_t>(raft), -1);
}

double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return 0.5 * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
}

// Triangle or edge indices taken in ascending order, each once in a round
// (the `seen` stamps of the round).
class AscendingQueue {
 public:
  AscendingQueue(std::vector<uint32_t>& seen, uint32_t round) : seen_(seen), round_(round) {}
  void Push(int i) {
    if (i < 0 || seen_[i] == round_) return;
    seen_[i] = round_;
    heap_.push(i);
  }
  bool Empty() const { return heap_.empty(); }
  int Pop() {
    const int i = heap_.top();
    heap_.pop();
    return i;
  }

 private:
  std::vector<uint32_t>& seen_;
  const uint32_t round_;
  std::priority_queue<int, std::vector<int>, std::greater<int>> heap_;
};

}  // namespace

cTriMesh::cTriMesh(int raft) : raftNumber(raft) {
  tri.assign(kMeshTriangleCapacity, MeshTriangle());
  pt.assign(kMeshPointCapacity, MeshPoint());
  edge.assign(kMeshEdgeCapacity, MeshEdge());
  triSeen_.assign(kMeshTriangleCapacity, 0);
  walkSeen_.assign(kMeshTriangleCapacity, 0);
  touchedStamp_.assign(kMeshTriangleCapacity, 0);
  scanAccepted_.assign(kMeshTriangleCapacity, 0);
  passStart_.assign(kMeshTriangleCapacity, 0);
  edgeSeen_.assign(kMeshEdgeCapacity, 0);
  touchedEdgeStamp_.assign(kMeshEdgeCapacity, 0);
  stripFired_.assign(kMeshEdgeCapacity, 0);
  input.assign(kMeshInputPointCapacity, MeshPoint());
  segment.assign(1, MeshSegment());
}

bool cTriMesh::AddInputPoint(double x, double y, double size, int mark) {
  if (inputPointCount >= kMeshInputPointCapacity) return false;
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
    if (steps > triangleCount) return FindTriangle(x, y);
    const MeshTriangle& T = tri[t];
    int next = t;
    for (int i = 0; i < 3 && next == t; ++i) {
      const MeshPoint& a = pt[T.p[i]];
      const MeshPoint& b = pt[T.p[(i + 1) % 3]];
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
  T.small = 0.7 * ((a.h + b.h + c.h) / 3.0) > T.R;
  T.xmin = std::min({a.x, b.x, c.x});
  T.xmax = std::max({a.x, b.x, c.x});
  T.ymin = std::min({a.y, b.y, c.y});
  T.ymax = std::max({a.y, b.y, c.y});
}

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

  const int P = pointCount++;
  MeshPoint& np = pt[P];
  np = MeshPoint();
  np.x = x;
  np.y = y;
  np.mark = mark;
  np.h = interpolate ? InterpolateSize(T, x, y) : size;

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
    if (std::hypot(X.x - O.cx, X.y - O.cy) >= O.R) continue;
    if (!FlipEdge(e)) continue;
    for (int t : {edge[e].t[0], edge[e].t[1]})
      for (int i = 0; i < 3; ++i)
        if (tri[t].p[i] == P) stack.push_back(tri[t].e[i]);
  }
}

// ---------------------------------------------------------------- boundary

void cTriMesh::FindLoops() {
  loops.clear();
  for (int i = 0; i < inputPointCount; ++i) input[i].degree = 0;
  int first = 0;
  for (int s = 0; s < inputSegmentCount; ++s) {
    ++input[segment[s].a].degree;
    ++input[segment[s].b].degree;
    const bool last = s + 1 == inputSegmentCount || segment[s].b != segment[s + 1].a;
    segment[s].loop = static_cast<int>(loops.size());
    if (last) {
      MeshLoop L;
      L.first = first;
      L.last = s;
      loops.push_back(L);
      first = s + 1;
    }
  }
  for (MeshLoop& L : loops) {
    const int a = segment[L.first].a, b = segment[L.last].b;
    if (a == b)
      L.kind = 0;
    else
      L.kind = input[a].degree == 1 && input[b].degree == 1 ? 2 : 1;
  }
  loops.push_back(MeshLoop());  // closing record
}

void cTriMesh::OrientLoops() {
  for (size_t k = 0; k + 1 < loops.size(); ++k) {
    const MeshLoop& L = loops[k];
    if (L.kind != 0) continue;
    double area = 0.0;
    for (int s = L.first; s <= L.last; ++s) {
      const MeshPoint& a = input[segment[s].a];
      const MeshPoint& b = input[segment[s].b];
      area += a.x * b.y - b.x * a.y;
    }
    if (area >= 0.0) continue;
    std::reverse(segment.begin() + L.first, segment.begin() + L.last + 1);
    for (int s = L.first; s <= L.last; ++s) std::swap(segment[s].a, segment[s].b);
  }
}

int cTriMesh::BoundaryPointCount() const {
  long total = 3;
  for (int s = 0; s < inputSegmentCount; ++s) total += segment[s].W;
  for (size_t k = 0; k + 1 < loops.size(); ++k)
    if (loops[k].kind != 0) ++total;
  return total > 1000000000L ? 1000000000 : static_cast<int>(total);
}

bool cTriMesh::SoundOutline() {
  bool sound = inputPointCount >= 3 && inputSegmentCount >= 3;
  for (int i = 0; i < inputPointCount && sound; ++i)
    sound = std::isfinite(input[i].x) && std::isfinite(input[i].y) && std::isfinite(input[i].h) && input[i].h > 0.0;
  // Every closed loop runs round an area without touching itself.
  for (size_t k = 0; sound && k + 1 < loops.size(); ++k) {
    const MeshLoop& L = loops[k];
    if (L.kind != 0) continue;
    std::vector<double> xs, ys;
    for (int s = L.first; s <= L.last; ++s) {
      xs.push_back(input[segment[s].a].x);
      ys.push_back(input[segment[s].a].y);
    }
    sound = FindOutlineDefect(xs.data(), ys.data(), static_cast<int>(xs.size()), nullptr, nullptr) == OutlineSound;
  }
  if (!sound) RaftMessage(FormatResStringI(kMsgBadOutline, raftNumber), raftNumber);
  return sound;
}

bool cTriMesh::InsertBoundary() {
  if (inputPointCount < 3 || inputSegmentCount < 3) return SoundOutline();
  double xmin = input[0].x, xmax = xmin, ymin = input[0].y, ymax = ymin;
  for (int i = 0; i < inputPointCount; ++i) {
    xmin = std::min(xmin, input[i].x);
    xmax = std::max(xmax, input[i].x);
    ymin = std::min(ymin, input[i].y);
    ymax = std::max(ymax, input[i].y);
    input[i].number = -1;
  }
  FindLoops();
  if (!SoundOutline()) return false;
  OrientLoops();

  for (int s = 0; s < inputSegmentCount; ++s) {
    MeshSegment& S = segment[s];
    MeshPoint& a = input[S.a];
    MeshPoint& b = input[S.b];
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    if (a.h + b.h > L / 2.0 && S.a != S.b) {
      a.h = std::min(a.h, L / 2.0);
      b.h = std::min(b.h, L / 2.0);
    }
    const double hm = (a.h + b.h) / 2.0;
    if (a.h + b.h <= L && hm > 0.0) {
      const double w = std::ceil(L / hm);
      S.W = w > 1e9 ? 1000000000 : static_cast<int>(w);
    } else {
      S.W = 1;
    }
  }

  const int needed = BoundaryPointCount();
  if (needed >= kMeshPointCap) {
    RaftMessage(FormatResStringIII(kMsgOutlineTooFine, raftNumber, needed, kMeshPointCap - 1), raftNumber);
    return false;
  }

  const double cx = (xmin + xmax) / 2.0, cy = (ymin + ymax) / 2.0;
  const double m = std::max(std::max(xmax - xmin, ymax - ymin), 1.0);
  const double sx[3] = {cx - 2.0 * m, cx + 2.0 * m, cx};
  const double sy[3] = {cy - 1.4 * m, cy - 1.4 * m, cy + 2.8 * m};
  for (int i = 0; i < 3; ++i) {
    pt[i] = MeshPoint();
    pt[i].x = sx[i];
    pt[i].y = sy[i];
    pt[i].loop = -1;
    pt[i].degree = 2;
  }
  pointCount = 3;
  triangleCount = 1;
  tri[0] = MeshTriangle();
  tri[0].p[0] = 0, tri[0].p[1] = 1, tri[0].p[2] = 2;
  edgeCount = 0;
  tri[0].e[0] = NewEdge(1, 2, 0, 0, -1, -1);
  tri[0].e[1] = NewEdge(2, 0, 0, 1, -1, -1);
  tri[0].e[2] = NewEdge(0, 1, 0, 2, -1, -1);
  UpdateTriangleGeometry(0);

  for (size_t k = 0; k + 1 < loops.size(); ++k) {
    const MeshLoop& L = loops[k];
    int prev = -1;
    int loopFirst = -1;
    auto add = [&](double x, double y, double h, int mark, int tag, int closing) {
      const int P = InsertPoint(x, y, false, h, mark, prev, closing, tag, tag);
      if (P < 0) return -1;
      pt[P].loop = static_cast<int>(k);
      if (prev >= 0) pt[prev].next = P;
      if (loopFirst < 0) loopFirst = P;
      prev = P;
      return P;
    };
    for (int s = L.first; s <= L.last; ++s) {
      const MeshSegment& S = segment[s];
      MeshPoint& a = input[S.a];
      const MeshPoint& b = input[S.b];
      const bool lastOfClosed = L.kind == 0 && s == L.last;
      if (a.number < 0) {
        const int closing = lastOfClosed && S.W <= 1 ? loopFirst : -1;
        a.number = add(a.x, a.y, a.h, a.mark, S.tag, closing);
        if (a.number < 0) return false;
      }
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (S.W > 1 && len >= a.h + b.h) {
        const int W = S.W, half = W / 2;
        const double N = len / W;
        std::vector<double> steps(W);
        if (a.h <= b.h) {
          const double G = (N - a.h) / half;
          int idx = 0;
          for (int n = half; n >= 1; --n) steps[idx++] = N - n * G;
          if (W % 2) steps[idx++] = N;
          for (int n = -1; idx < W; --n) steps[idx++] = N - n * G;
        } else {
          const double G = (b.h - N) / (-half);
          int idx = 0;
          for (int n = -half; n <= -1; ++n) steps[idx++] = N - n * G;
          if (W % 2) steps[idx++] = N;
          for (int n = 1; idx < W; ++n) steps[idx++] = N - n * G;
        }
        const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        double dist = 0.0, prevSize = a.h;
        for (int n = 0; n + 1 < W; ++n) {
          dist += steps[n];
          const double h = (steps[n + 1] + prevSize) / 2.0;
          const int closing = lastOfClosed && n + 2 == W ? loopFirst : -1;
          if (add(a.x + dist * ux, a.y + dist * uy, h, a.mark, S.tag, closing) < 0) return false;
          prevSize = h;
        }
      }
      if (s == L.last && L.kind != 0) {
        MeshPoint& e = input[S.b];
        if (e.number < 0) {
          e.number = add(e.x, e.y, e.h, e.mark, S.tag, -1);
          if (e.number < 0) return false;
        }
      }
    }
    if (L.kind == 0 && prev >= 0) pt[prev].next = loopFirst;
  }
  TagBoundaryEdges();
  return true;
}

void cTriMesh::TagBoundaryEdges() {
  // A boundary side that a later insertion made Delaunay is tagged as well.
  std::vector<int> tagOf(pointCount, 0);
  for (size_t k = 0; k + 1 < loops.size(); ++k)
    for (int s = loops[k].first; s <= loops[k].last; ++s) {
      const int a = input[segment[s].a].number;
      if (a >= 0) tagOf[a] = segment[s].tag;
    }
  int tag = 1;
  for (int p = 3; p < pointCount; ++p) {
    if (tagOf[p]) tag = tagOf[p];
    tagOf[p] = tag;
  }
  for (int e = 3; e < edgeCount; ++e) {
    MeshEdge& E = edge[e];
    if (E.tag != 0) continue;
    if (pt[E.a].next == E.b) E.tag = tagOf[E.a];
    else if (pt[E.b].next == E.a) E.tag = tagOf[E.b];
  }
}

void cTriMesh::RemoveOuterTriangles() {
  for (int t = 0; t < triangleCount; ++t) {
    MeshTriangle& T = tri[t];
    if (T.state == -1) continue;
    int p[3] = {T.p[0], T.p[1], T.p[2]};
    std::sort(p, p + 3);
    if (p[0] <= 2) {
      T.state = -1;
      continue;
    }
    const int loop = pt[p[0]].loop;
    if (loop < 0 || pt[p[1]].loop != loop || pt[p[2]].loop != loop) continue;
    if (loops[loop].kind != 0) continue;
    if (SignedArea(p[0], p[1], p[2]) < 0.0) T.state = -1;
  }
  for (int t = 0; t < triangleCount; ++t) {
    if (tri[t].state == -1) continue;
    for (int i = 0; i < 3; ++i)
      if (tri[t].nb[i] >= 0 && tri[tri[t].nb[i]].state == -1) tri[t].nb[i] = -1;
  }
  for (int e = 0; e < edgeCount; ++e) {
    MeshEdge& E = edge[e];
    for (int s = 0; s < 2; ++s)
      if (E.t[s] >= 0 && tri[E.t[s]].state == -1) {
        E.t[s] = -1;
        E.opp[s] = -1;
      }
    if (e < 3 || E.a <= 2 || (E.t[0] < 0 && E.t[1] < 0)) E.tag = -1;
  }
  for (int i = 0; i < 3; ++i) pt[i].mark = -1;
}

// ---------------------------------------------------------------- refinement

void cTriMesh::ClassifyTriangles() {
  chosenTriangle = -1;
  AscendingQueue queue(triSeen_, ++stamp_);
  auto queueTriangle = [&](int t) { queue.Push(t); };
  edgeSeeds_.clear();
  auto seedEdgesOf = [&](int t) {
    if (t < 0) return;
    for (int i = 0; i < 3; ++i) edgeSeeds_.push_back(tri[t].e[i]);
  };
  std::vector<int> offered;
  if (!classified_) {
    // The first pass takes every triangle and every edge.
    classified_ = true;
    for (int t = 0; t < triangleCount; ++t) {
      passStart_[t] = Accepted(t);
      scanAccepted_[t] = 0;
      if (tri[t].state != -1) queueTriangle(t), offered.push_back(t);
    }
    for (int e = 0; e < edgeCount; ++e) stripFired_[e] = 0, edgeSeeds_.push_back(e);
  } else {
    // A class that changed since the last pass began (by that pass or by the
    // insertion) is read by the scan of the triangles before it.
    for (const std::vector<int>* list : {&touchedTriangles_, &changedClass_})
      for (int t : *list) {
        const char now = Accepted(t);
        if (now == passStart_[t]) continue;
        passStart_[t] = now;
        for (int i = 0; i < 3; ++i)
          if (tri[t].nb[i] >= 0 && tri[t].nb[i] < t) queueTriangle(tri[t].nb[i]);
      }
    for (int t : touchedTriangles_) {
      queueTriangle(t);
      seedEdgesOf(t);
      offered.push_back(t);
      for (int i = 0; i < 3; ++i) {
        queueTriangle(tri[t].nb[i]);
        seedEdgesOf(tri[t].nb[i]);
      }
    }
    for (int e : touchedEdges_) edgeSeeds_.push_back(e);
  }

  // The scan, in array order from the first triangle whose verdict may
  // change; a changed verdict is read by the neighbours after it.
  std::vector<int> changedScan;
  while (!queue.Empty()) {
    const int t = queue.Pop();
    const MeshTriangle& T = tri[t];
    if (T.state == -1) continue;
    bool accepted = T.small || T.barren;
    if (!accepted) {
      bool all = true;
      for (int i = 0; i < 3 && all; ++i) {
        const int n = T.nb[i];
        all = n >= 0 && (n < t ? scanAccepted_[n] : passStart_[n]);
      }
      accepted = all;
    }
    if (accepted == static_cast<bool>(scanAccepted_[t])) continue;
    scanAccepted_[t] = accepted;
    changedScan.push_back(t);
    for (int i = 0; i < 3; ++i)
      if (T.nb[i] > t) queueTriangle(T.nb[i]);
  }
  // The strip test of an edge reads the triangles around its two triangles.
  for (int t : changedScan)
    for (int i = 0; i < 3; ++i) seedEdgesOf(tri[t].nb[i]);
  changedScan.swap(changedClass_);  // the candidates for a new class
  MarkBoundaryStrips();

  // The classes after the strips.
  ++stamp_;
  std::vector<int> changed;
  for (int t : changedClass_) triSeen_[t] = stamp_;
  for (int t : touchedTriangles_)
    if (triSeen_[t] != stamp_) triSeen_[t] = stamp_, changedClass_.push_back(t);
  for (int t : changedClass_) {
    MeshTriangle& T = tri[t];
    if (T.state == -1) continue;
    bool accepted = scanAccepted_[t];
    for (int i = 0; i < 3 && !accepted; ++i) accepted = stripFired_[T.e[i]];
    if (accepted == Accepted(t)) continue;
    T.cls = accepted ? kTriAccepted : kTriWaiting;
    changed.push_back(t);
  }
  changedClass_.swap(changed);
  touchedTriangles_.clear();
  touchedEdges_.clear();
  ++touchRound_;

  for (int t : changedClass_) offered.push_back(t);
  for (int t : offered) {
    Offer(t);
    for (int i = 0; i < 3; ++i) Offer(tri[t].nb[i]);
  }
  if (ChooseActive()) return;
  while (!front_.empty()) {
    const Candidate& c = front_.top();
    if (FrontCandidate(c.second) && Quality(c.second) == c.first) {
      chosenTriangle = c.second;
      return;
    }
    front_.pop();
  }
}

bool cTriMesh::TaggedCandidate(int t) const {
  const MeshTriangle& T = tri[t];
  if (T.state == -1 || T.cls == kTriAccepted) return false;
  for (int i = 0; i < 3; ++i)
    if (edge[T.e[i]].tag > 0) return true;
  return false;
}

bool cTriMesh::FrontCandidate(int t) const {
  const MeshTriangle& T = tri[t];
  if (T.state == -1 || T.cls == kTriAccepted) return false;
  for (int i = 0; i < 3; ++i)
    if (T.nb[i] >= 0 && tri[T.nb[i]].state != -1 && tri[T.nb[i]].cls == kTriAccepted) return true;
  return false;
}

void cTriMesh::Offer(int t) {
  if (t < 0) return;
  const double q = Quality(t);
  if (q != q) return;  // no quality, never chosen
  if (TaggedCandidate(t)) tagged_.push(Candidate(q, t));
  if (FrontCandidate(t)) front_.push(Candidate(q, t));
}

// The live triangle with a boundary edge that is not accepted and has the
// largest R / r (the first in array order among equals).
bool cTriMesh::ChooseActive() {
  while (!tagged_.empty()) {
    const Candidate& c = tagged_.top();
    if (TaggedCandidate(c.second) && Quality(c.second) == c.first) {
      chosenTriangle = c.second;
      return true;
    }
    tagged_.pop();
  }
  return false;
}

// Whether triangle t counts as accepted when edge e's strip test reads it:
// accepted by the scan or by the strip test of one of its edges before e.
bool cTriMesh::AcceptedBefore(int t, int e) const {
  if (scanAccepted_[t]) return true;
  for (int i = 0; i < 3; ++i) {
    const int g = tri[t].e[i];
    if (g < e && stripFired_[g]) return true;
  }
  return false;
}

bool cTriMesh::StripOpen(int t, int other, int e) const {
  for (int i = 0; i < 3; ++i) {
    const int n = tri[t].nb[i];
    if (n < 0 || n == other) continue;
    if (tri[n].state != -1 && !AcceptedBefore(n, e)) return true;
  }
  return false;
}

// Two triangles across an edge with no unaccepted live triangle around
// them are both accepted. Edges in order, each reading what the edges before
// it accepted; only the edges whose surroundings changed are tested again.
void cTriMesh::MarkBoundaryStrips() {
  AscendingQueue queue(edgeSeen_, ++stamp_);
  for (int e : edgeSeeds_) queue.Push(e);
  while (!queue.Empty()) {
    const int e = queue.Pop();
    const MeshEdge& E = edge[e];
    bool fired = false;
    if (E.tag != -1 && E.t[0] >= 0 && E.t[1] >= 0 && tri[E.t[0]].state != -1 && tri[E.t[1]].state != -1)
      fired = !StripOpen(E.t[0], E.t[1], e) && !StripOpen(E.t[1], E.t[0], e);
    if (fired == static_cast<bool>(stripFired_[e])) continue;
    stripFired_[e] = fired;
    for (int s = 0; s < 2; ++s) {
      const int t = E.t[s];
      if (t < 0) continue;
      changedClass_.push_back(t);
      for (int i = 0; i < 3; ++i) {
        const int n = tri[t].nb[i];
        if (n < 0) continue;
        for (int k = 0; k < 3; ++k)
          if (tri[n].e[k] > e) queue.Push(tri[n].e[k]);
      }
    }
  }
}

// 1 a point was inserted, 2 the point fell outside every live triangle (the
// triangle is left alone from now on), 0 no point.
static int FrontPoint(cTriMesh& m) {
  const int t = m.chosenTriangle;
  if (t < 0) return 0;
  m.walkStart = t;
  MeshTriangle& T = m.tri[t];
  int fe = -1;
  for (int i = 0; i < 3; ++i)
    if (T.nb[i] >= 0 && m.tri[T.nb[i]].state != -1 && m.tri[T.nb[i]].cls == kTriAccepted) fe = i;
  for (int i = 0; i < 3; ++i)
    if (m.edge[T.e[i]].tag > 0) fe = i;
  if (fe < 0) return 0;
  const MeshPoint& P = m.pt[T.p[(fe + 1) % 3]];
  const MeshPoint& Q = m.pt[T.p[(fe + 2) % 3]];
  const MeshPoint& V = m.pt[T.p[fe]];
  const double g = std::hypot(Q.x - P.x, Q.y - P.y);
  const double mx = (P.x + Q.x) / 2.0, my = (P.y + Q.y) / 2.0;
  const double p = g / 2.0;
  const double q = std::hypot(T.cx - mx, T.cy - my);
  if (q * q <= 0.0) return 0;
  const double rho = std::min((p * p + q * q) / (2.0 * q), std::max(0.2885 * (P.h + Q.h), p));
  const double d = p <= rho ? rho + std::sqrt(rho * rho - p * p) : rho;
  const double x = mx + d * (T.cx - mx) / q, y = my + d * (T.cy - my) / q;
  const double sc = Orient(P.x, P.y, Q.x, Q.y, T.cx, T.cy);
  const double sv = Orient(P.x, P.y, Q.x, Q.y, V.x, V.y);
  if (!(sc * sv > 0.0)) return 0;
  if (m.pointCount >= kMeshPointCapacity) return 0;
  if (m.InsertPoint(x, y, true, 0.0, 0, -1, -1, 0, 0) >= 0) return 1;
  T.barren = 1;
  m.Touch(t);
  return 2;
}

bool cTriMesh::InsertFrontPoint() { return FrontPoint(*this) != 0; }

// ---------------------------------------------------------------- quality

void cTriMesh::CountValences() {
  for (int p = 0; p < pointCount; ++p) pt[p].valence = 0;
  for (int e = 0; e < edgeCount; ++e) {
    const MeshEdge& E = edge[e];
    if (E.tag != 0) continue;
    if (pt[E.a].mark == 0) ++pt[E.a].valence;
    if (pt[E.b].mark == 0) ++pt[E.b].valence;
  }
}

void cTriMesh::SwapByValence() {
  for (int i = 6; i >= 3; --i) {
    for (int e = 0; e < edgeCount; ++e) {
      const MeshEdge& E = edge[e];
      if (E.tag != 0 || E.t[0] < 0 || E.t[1] < 0 || E.opp[0] < 0 || E.opp[1] < 0) continue;
      const int a = E.a, b = E.b, c = E.opp[0], d = E.opp[1];
      if (pt[a].mark != 0 || pt[b].mark != 0 || pt[c].mark != 0 || pt[d].mark != 0) continue;
      if (pt[a].valence + pt[b].valence - pt[c].valence - pt[d].valence != i) continue;
      if (!FlipEdge(e)) continue;  // a swap that would fold the pair over is skipped
      ++pt[c].valence;
      ++pt[d].valence;
      --pt[a].valence;
      --pt[b].valence;
    }
  }
}

void cTriMesh::SmoothPoints() {
  std::vector<int> count(pointCount);
  std::vector<double> oldX(pointCount), oldY(pointCount);
  for (int pass = 0; pass < 10; ++pass) {
    std::fill(count.begin(), count.end(), 0);
    for (int e = 0; e < edgeCount; ++e) {
      const MeshEdge& E = edge[e];
      if (E.tag != 0) continue;
      if (pt[E.a].mark == 0) {
        pt[E.a].sumX += pt[E.b].x, pt[E.a].sumY += pt[E.b].y, ++count[E.a];
      }
      if (pt[E.b].mark == 0) {
        pt[E.b].sumX += pt[E.a].x, pt[E.b].sumY += pt[E.a].y, ++count[E.b];
      }
    }
    for (int p = 0; p < pointCount; ++p) {
      MeshPoint& P = pt[p];
      oldX[p] = P.x;
      oldY[p] = P.y;
      if (P.mark == 0 && count[p] > 0) {
        P.x = P.sumX / count[p];
        P.y = P.sumY / count[p];
      }
      P.sumX = P.sumY = 0.0;
    }
    // A move that would fold a triangle over is taken back.
    for (bool folded = true; folded;) {
      folded = false;
      for (int t = 0; t < triangleCount; ++t) {
        const MeshTriangle& T = tri[t];
        if (T.state == -1 || SignedArea(T.p[0], T.p[1], T.p[2]) > 0.0) continue;
        for (int i = 0; i < 3; ++i) {
          MeshPoint& P = pt[T.p[i]];
          if (P.x != oldX[T.p[i]] || P.y != oldY[T.p[i]]) {
            P.x = oldX[T.p[i]];
            P.y = oldY[T.p[i]];
            folded = true;
          }
        }
      }
    }
  }
  for (int e = 0; e < edgeCount; ++e)
    if (edge[e].tag != -1) edge[e].length = PointDistance(edge[e].a, edge[e].b);
  for (int t = 0; t < triangleCount; ++t)
    if (tri[t].state != -1) UpdateTriangleGeometry(t);
}

// ---------------------------------------------------------------- numbering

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
  for (int i = 0; i < 2; ++i) pt[tri[first].p[i]].number = next++;
  for (int i = 0; i < 2; ++i)
    for (int t : around[tri[first].p[i]]) consider(t);
  while (!heap.empty()) {
    const int t = heap.top().second;
    heap.pop();
    int free = -1, unnumbered = 0;
    for (int i = 0; i < 3; ++i)
      if (pt[tri[t].p[i]].number < 0) ++unnumbered, free = tri[t].p[i];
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
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return triSum(a) < triSum(b); });
  for (size_t k = 0; k < order.size(); ++k) tri[order[k]].number = static_cast<int>(k);

  order.clear();
  for (int e = 0; e < edgeCount; ++e)
    if (edge[e].tag != -1) order.push_back(e);
  auto edgeSum = [&](int e) { return static_cast<long>(pt[edge[e].a].number) + pt[edge[e].b].number; };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return edgeSum(a) < edgeSum(b); });
  for (size_t k = 0; k < order.size(); ++k) edge[order[k]].number = static_cast<int>(k);
}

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
  for (int p = 0; p < pointCount; ++p) pt[p].mark = -1;
  for (int t = 0; t < triangleCount; ++t) {
    MeshTriangle& T = tri[t];
    if (T.state == -1 || T.number < 0) continue;
    bool broken = false;
    for (int i = 0; i < 3; ++i)
      broken = broken || T.e[i] < 0 || edge[T.e[i]].tag == -1 || edge[T.e[i]].number < 0 || pt[T.p[i]].number < 0;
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
    if (TriangleArea2D(a.x, a.y, b.x, b.y, c.x, c.y) > 0.0) {
      std::swap(F.node[1], F.node[2]);
      std::swap(F.side[1], F.side[2]);
    }
  }
  // LinkSideTriangles: the node opposite each side of a triangle.
  for (cFlat& F : flats)
    for (int i = 0; i < 3; ++i) {
      cSide& S = sides[F.side[i]];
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
    if (N.SideCount() > kMaxNodeSides) {
      RaftMessage(FormatResStringIII(kMsgNodeTooManySides, raftNumber, N.SideCount(), kMaxNodeSides), raftNumber);
      return false;
    }
    std::vector<double> angle(N.sides.size());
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
  while (m.chosenTriangle >= 0) {
    if (m.pointCount >= kMeshPointCap) {
      m.reachedPointCap = true;
      break;
    }
    const int outcome = FrontPoint(m);
    if (outcome == 0) break;
    m.ClassifyTriangles();
  }
  if (m.pointCount >= kMeshPointCap) m.reachedPointCap = true;
  if (m.reachedPointCap) RaftMessage(FormatResStringII(kMsgPointCapReached, m.raftNumber, kMeshPointCap), m.raftNumber);
  m.CountValences();
  m.SwapByValence();
  m.SmoothPoints();
  m.RenumberMesh();
  m.LabelRegions();
  return m.BuildPlateMesh();
}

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
    if (std::fabs(cross) < 0.001 && d1x * d2x <= 0 && d1y * d2y <= 0) continue;
    kept.push_back(j);
  }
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
