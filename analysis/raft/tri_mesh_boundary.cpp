// The raft mesh generator: the outline loops, their subdivision into the
// triangulation and the removal of the triangles outside them.
#include "analysis/raft/tri_mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "analysis/raft/tri_mesh_internal.h"
#include "model/messages.h"
#include "model/polygon_outline.h"

using namespace tri_mesh_detail;

// Cuts the segment list into chains, each ending where a segment's b differs from the next
// segment's a. The degree counts are reset first, so the call can be repeated; they decide the
// kind of an open loop, and LabelRegions later takes degree 0 as the sign of a region seed.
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
  // Segments 0-1, 1-2, 2-0, 3-4 give two loops: segments 0 to 2 of kind 0, and segment 3 of kind
  // 2, since points 3 and 4 each have degree 1.
  for (MeshLoop& L : loops) {
    const int a = segment[L.first].a, b = segment[L.last].b;
    if (a == b)
      L.kind = 0;
    else
      L.kind = input[a].degree == 1 && input[b].degree == 1 ? 2 : 1;
  }
  // The scans over loops stop at k + 1 < size because of this record.
  loops.push_back(MeshLoop());  // closing record
}

// Makes every closed loop run counter-clockwise. RemoveOuterTriangles depends on it to tell inside
// from outside.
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
    // Both the order and the ends are reversed, so that each segment still ends where the next one
    // starts.
    std::reverse(segment.begin() + L.first, segment.begin() + L.last + 1);
    for (int s = L.first; s <= L.last; ++s) std::swap(segment[s].a, segment[s].b);
  }
}

// A segment cut W times gives W points, its start and W - 1 inner ones; its end belongs to the
// next segment, so an open loop needs one more. The 3 are the super-triangle's corners: a closed
// square with W = 4 per side counts 19.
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

bool cTriMesh::InputOutlineSound() {
  // With too few points or segments SoundOutline fails before it reads the loops, so they need not
  // be found; the call still issues the message.
  if (inputPointCount < 3 || inputSegmentCount < 3) return SoundOutline();
  FindLoops();
  return SoundOutline();
}

bool cTriMesh::InsertBoundary() {
  if (!InputOutlineSound()) return false;
  double xmin = input[0].x, xmax = xmin, ymin = input[0].y, ymax = ymin;
  for (int i = 0; i < inputPointCount; ++i) {
    xmin = std::min(xmin, input[i].x);
    xmax = std::max(xmax, input[i].x);
    ymin = std::min(ymin, input[i].y);
    ymax = std::max(ymax, input[i].y);
    input[i].number = -1;
  }
  OrientLoops();

  for (int s = 0; s < inputSegmentCount; ++s) {
    MeshSegment& S = segment[s];
    MeshPoint& a = input[S.a];
    MeshPoint& b = input[S.b];
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    // On a short segment the sizes are capped at half its length, which leaves room for both: L =
    // 40 with sizes 25 and 25 gives 20 and 20, so W = 2. The cap is written to the input points,
    // so later segments at the same point see the smaller size.
    if (a.h + b.h > L / 2.0 && S.a != S.b) {
      a.h = std::min(a.h, L / 2.0);
      b.h = std::min(b.h, L / 2.0);
    }
    const double hm = (a.h + b.h) / 2.0;
    if (a.h + b.h <= L && hm > 0.0) {
      // L = 100 with sizes 10 and 30 has the mean 20 and W = 5. The limit is applied before the
      // cast, which could otherwise overflow.
      const double w = std::ceil(L / hm);
      S.W = w > 1e9 ? 1000000000 : static_cast<int>(w);
    } else {
      S.W = 1;
    }
  }

  // The count is known before the first insertion, so an outline that is too fine is refused with
  // the work arrays untouched.
  const int needed = BoundaryPointCount();
  if (needed >= kMeshPointCap) {
    RaftMessage(FormatResStringIII(kMsgOutlineTooFine, raftNumber, needed, kMeshPointCap - 1), raftNumber);
    return false;
  }

  // The super-triangle encloses the bounding box with room to spare: at the box's top, at most 0.5
  // m above the centre, it still reaches about 1.1 m to each side. The minimum of 1 keeps it from
  // collapsing.
  const double cx = (xmin + xmax) / 2.0, cy = (ymin + ymax) / 2.0;
  const double m = std::max(std::max(xmax - xmin, ymax - ymin), 1.0);
  const double sx[3] = {cx - 2.0 * m, cx + 2.0 * m, cx};
  const double sy[3] = {cy - 1.4 * m, cy - 1.4 * m, cy + 2.8 * m};
  GrowWorkArrays(3, 1, 3);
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
    // Inserts the loop's next point and links it to the one before. Points thus get ascending
    // indices in loop order, on which TagBoundaryEdges and RemoveOuterTriangles rely.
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
        // The loop's last new point also gets the first one as its closing partner. That is this
        // corner if the last segment is not subdivided, otherwise its last inner point.
        const int closing = lastOfClosed && S.W <= 1 ? loopFirst : -1;
        a.number = add(a.x, a.y, a.h, a.mark, S.tag, closing);
        if (a.number < 0) return false;
      }
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // The steps form an arithmetic series around the mean N that sums to len, with the smaller
      // size at its own end. For len = 100, sizes 10 and 30 and W = 5, N is 20 and G is 5: steps
      // 10, 15, 20, 25, 30. The other branch mirrors this.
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
          // A new point's size averages the step ahead with the previous point's size: in the
          // example 12.5 at distance 10, then 16.25 at distance 25.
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
  // Inner points follow their segment's start in index order, so the last tag seen is theirs.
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

// Works only while the boundary points are the only ones: sorted indices then give the loop order.
// In a counter-clockwise loop, three points taken in that order have positive area inside and
// negative area outside, as across a notch. Triangles that join different loops stay.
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
  // Links are cut in a second pass, once every triangle's verdict is known, because a neighbour
  // may come later in the array.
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
