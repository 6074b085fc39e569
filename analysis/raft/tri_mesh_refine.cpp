// The raft mesh generator: frontal refinement of the inside and the quality
// steps after it (valence swaps, smoothing).
#include "analysis/raft/tri_mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "analysis/raft/tri_mesh_internal.h"
#include "model/messages.h"
#include "model/polygon_outline.h"

using namespace tri_mesh_detail;

void cTriMesh::ClassifyTriangles() {
  chosenTriangle = -1;
  AscendingQueue queue(triSeen_, ++stamp_, triangleQueue_);
  auto queueTriangle = [&](int t) { queue.Push(t); };
  edgeSeeds_.clear();
  auto seedEdgesOf = [&](int t) {
    if (t < 0) return;
    for (int i = 0; i < 3; ++i) edgeSeeds_.push_back(tri[t].e[i]);
  };
  std::vector<int>& offered = offered_;
  offered.clear();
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
  std::vector<int>& changedScan = changedScan_;
  changedScan.clear();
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
  std::vector<int>& changed = changedNext_;
  changed.clear();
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
  AscendingQueue queue(edgeSeen_, ++stamp_, edgeQueue_);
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

int tri_mesh_detail::FrontPoint(cTriMesh& m) {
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
