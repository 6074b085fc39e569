/*
 * Bends a finished solid model in place by adding scaled displacements to its vertices.
 * BuildDeformedShape first lets Maxima find the largest rotation in the raw solution, turns it
 * into one scale, and from then on reads the solution through Solution, which applies that scale.
 * Columns, walls and beams take their movement from InterpolateMemberDeflection, one station per
 * segment boundary, while slabs and joint plates take node translations directly. The passes
 * depend on the object order and vertex numbering that the solid builder lays down, so a change
 * there must be matched here.
 */
#include "drawing/solid/deformed_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace {


// Reads the solution through the frame's equation numbers, scaled.
struct Solution {
  const cTelaio3d& frame;
  const double* u;
  double h = 0;

  // A node's dof (an equation number): 0 when restrained.
  double Dof(int32_t eq) const {
    if (eq < 0 || eq >= frame.equationCount) return 0;
    return u[eq] * h;
  }
  // An internal (bubble) value: stored after the node dofs.
  double Bubble(int32_t eq) const {
    // The limit is vectorLength, not equationCount as in Dof: with the tighter limit the values
    // stored after the node dofs would read as 0 and members would lose their internal bending.
    if (eq < 0 || eq >= frame.vectorLength) return 0;
    return u[eq] * h;
  }
  bool ValidNode(int n) const { return n >= 0 && n < frame.nodeCount; }
  Vector3 Translation(int n) const {
    if (!ValidNode(n)) return {0, 0, 0};
    const int32_t* e = frame.nodes[n].eq;
    return {Dof(e[0]), Dof(e[1]), Dof(e[2])};
  }
  Vector3 Rotation(int n) const {
    if (!ValidNode(n)) return {0, 0, 0};
    const int32_t* e = frame.nodes[n].eq;
    return {Dof(e[3]), Dof(e[4]), Dof(e[5])};
  }
  Vector3 Position(int n) const {
    if (!ValidNode(n)) return {0, 0, 0};
    const AnalysisNode& p = frame.nodes[n];
    return {double(p.x), double(p.y), double(p.z)};
  }
  // One free translation out of three is enough. The slab pass needs this test because Translation
  // returns zero both for a held node and for an absent one.
  bool FreeTranslation(int n) const {
    if (!ValidNode(n)) return false;
    for (int k = 0; k < 3; ++k)
      if (frame.nodes[n].eq[k] >= 0 && frame.nodes[n].eq[k] < frame.equationCount) return true;
    return false;
  }
};

// Largest absolute translation and rotation of the members' end nodes and of
// the members' internal rotations (3 |value| / length).
void Maxima(const cTelaio3d& frame, const double* u, double& maxU, double& maxR) {
  auto raw = [&](int32_t eq) { return eq >= 0 && eq < frame.equationCount ? std::fabs(u[eq]) : 0.0; };
  auto bubble = [&](int32_t eq) { return eq >= 0 && eq < frame.vectorLength ? std::fabs(u[eq]) : 0.0; };
  auto node = [&](int n) {
    if (n < 0 || n >= frame.nodeCount) return;
    for (int k = 0; k < 3; ++k) maxU = std::max(maxU, raw(frame.nodes[n].eq[k]));
    for (int k = 3; k < 6; ++k) maxR = std::max(maxR, raw(frame.nodes[n].eq[k]));
  };
  // The slab edge beams are the last entries of the beam array; leaving them out keeps them from
  // influencing the scale.
  const int beams = std::max(0, frame.beamCount - frame.slabEdgeBeamCount);
  for (int i = 0; i < beams && frame.beams; ++i) {
    const BeamElement& b = frame.beams[i];
    node(b.node1);
    node(b.node2);
    // The internal mode is 16 t²(1 - t)², whose steepest slope is about 3.08 / L, so 3 |value| / L
    // turns its amplitude into a comparable rotation. The length test avoids a division by zero.
    if (b.L > 0)
      for (int k = 0; k < 2; ++k) maxR = std::max(maxR, 3 * bubble(b.eqBubble[k]) / b.L);
  }
  for (int i = 0; i < frame.columnCount && frame.columns; ++i) {
    const ColumnElement& c = frame.columns[i];
    node(c.node1);
    node(c.node2);
    if (c.L1 > 0) maxR = std::max(maxR, 3 * bubble(c.eqBubble[0]) / c.L1);
    if (c.L2 > 0) maxR = std::max(maxR, 3 * bubble(c.eqBubble[1]) / c.L2);
  }
}

}  // namespace

void InterpolateMemberDeflection(const Vector3& A, const Vector3& B, const Vector3& uA, const Vector3& uB,
                                 const Vector3& thA, const Vector3& thB, double a, double b, int n, Vector3* out) {
  for (int i = 0; i < n; ++i) out[i] = {0, 0, 0};
  // The member axis is rounded to whole units and divided by 10, so ends 3000 apart give L = 300;
  // translations are divided by this L to become rotations.
  const Vector3 c = Vector3Scale({std::round(B.x - A.x), std::round(B.y - A.y), std::round(B.z - A.z)}, 0.1);
  const double L = std::sqrt(Vector3Dot(c, c));
  if (L == 0 || n < 2) return;
  const Vector3 e = Vector3Scale(c, 1 / L);
  const double w = std::sqrt(std::max(0.0, 1 - e.z * e.z));
  // p is horizontal and square to the member, and q completes the pair: a member along x gets p =
  // (0, -1, 0) and q = (0, 0, 1). A vertical member has no horizontal direction of its own, so a
  // fixed p is used.
  const Vector3 p = std::fabs(e.z) != 1 && w > 0 ? Vector3{e.y / w, -e.x / w, 0} : Vector3{0, -1, 0};
  const Vector3 q = Vector3Cross(p, e);
  // The rotation of the chord is taken off the end rotations, leaving the part that bends the
  // member. A rigid turn therefore gives no curvature.
  const double rho = (Vector3Dot(q, uB) - Vector3Dot(q, uA)) / L;
  const double phiA = Vector3Dot(p, thA) - rho, phiB = Vector3Dot(p, thB) - rho;
  const double rho2 = -(Vector3Dot(p, uB) - Vector3Dot(p, uA)) / L;
  const double psiA = Vector3Dot(q, thA) - rho2, psiB = Vector3Dot(q, thB) - rho2;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / (n - 1);
    // Cubic with zero value at both ends and end slopes phiA and phiB. With L = 300, phiA = 0.01
    // and phiB = 0, the middle station moves 300 * 0.01 * 0.125 = 0.375.
    const double vq = L * (phiA * t * (1 - t) * (1 - t) - phiB * t * t * (1 - t));
    const double vp = -L * (psiA * t * (1 - t) * (1 - t) - psiB * t * t * (1 - t));
    // Equals 1 at t = 0.5 and has zero value and slope at both ends, so it changes neither the end
    // positions nor the end rotations.
    const double bub = 16 * t * t * (1 - t) * (1 - t);
    out[i] = Vector3Add(Vector3Add(Vector3Add(Vector3Scale(q, vq + bub * b), Vector3Scale(p, vp + bub * a)), uA), Vector3Scale(Vector3Sub(uB, uA), t));
  }
}

void BuildDeformedShape(cModelgl& model, const cTelaio3d& frame, const double* displacements, double factor) {
  if (displacements == nullptr || frame.nodes == nullptr) return;
  double maxU = 0, maxR = 0;
  Maxima(frame, displacements, maxU, maxR);
  const int nl = model.levelCount, nc = model.lineCount;
  const double top = nl > 0 ? LevelTable[nl - 1].quota * 0.1 : 0;
  // The drift ratio competes with the rotations, so a solution that mostly translates is still
  // bounded. With top = 900, maxU = 1.8 and no larger rotation, maxR is 0.002, and a factor of
  // 0.05 gives a scale of 25.
  if (top > 0) maxR = std::max(maxR, maxU / top);
  Solution sol{frame, displacements, maxR > 0 ? factor / maxR : 0};
  if (sol.h == 0) return;
  const int res = model.res;
  std::vector<Vector3> st(static_cast<size_t>(res) + 1);
  const int frameNodes = frame.nodeCount;
  // Nodes are numbered level by level, as in the model's own node array. An index past the frame's
  // nodes becomes -1, which Solution reads as a node that does not move.
  auto nodeOf = [&](int level, int line) { return level * nc + line < frameNodes ? level * nc + line : -1; };

  // Member stations of one element: columns by their foot and head nodes,
  // beams by the element's own nodes.
  auto stations = [&](int n1, int n2, int32_t bubbleA, int32_t bubbleB) {
    InterpolateMemberDeflection(sol.Position(n1), sol.Position(n2), sol.Translation(n1), sol.Translation(n2),
                                sol.Rotation(n1), sol.Rotation(n2), sol.Bubble(bubbleA), sol.Bubble(bubbleB), res + 1,
                                st.data());
  };
  static const int kStartCorners[] = {0, 3, 4, 7, 8, 9, 12, 13, 16, 17, 20, 21};
  static const int kEndCorners[] = {1, 2, 5, 6, 10, 11, 14, 15, 18, 19, 22, 23};

  // Columns and walls: one interpolation per member, res segments.
  for (size_t i = 0; i < model.objects.size(); ++i) {
    cObjectgl& o = model.objects[i];
    // Work starts at segment 0 of each member and covers its whole run. A member whose first
    // segment got no faces is passed over entirely.
    if ((o.kind != SolidColumn && o.kind != SolidWall) || o.segment != 0 || o.faces.empty()) continue;
    const int line = o.number - 1, s = o.level;
    if (line < 0 || line >= nc || s < 1 || s >= nl) continue;
    const int L = LevelColumnTable.At(s, line).memberStoreys;
    const int e = o.element;
    if (L < 1 || e < 0 || e >= frame.columnCount) continue;
    const ColumnElement& c = frame.columns[e];
    stations(nodeOf(s - 1, line), nodeOf(std::min(s - 1 + L, nl - 1), line), c.eqBubble[1], c.eqBubble[0]);
    for (int k = 0; k < res && i + k < model.objects.size(); ++k) {
      cObjectgl& seg = model.objects[i + k];
      // Segments of a member are expected next to each other in order; the check stops at the
      // first object that breaks the run, such as when the store filled up midway.
      if (seg.kind != o.kind || seg.number != o.number || seg.level != o.level || seg.segment != k) break;
      const size_t half = seg.vertices.size() / 2;
      // The first half of the vertices is the lower end of the segment and the second half the
      // upper. Neighbouring segments share station k + 1, so no gap opens between them.
      for (size_t v = 0; v < seg.vertices.size(); ++v) seg.vertices[v] = Vector3Add(seg.vertices[v], st[v < half ? k : k + 1]);
    }
  }
  // Beams, but not those on their span's foundation level.
  for (size_t i = 0; i < model.objects.size(); ++i) {
    cObjectgl& o = model.objects[i];
    if (o.kind != SolidBeam || o.segment != 0) continue;
    const int span = o.number - 1, s = o.level;
    if (span < 0 || span >= std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity())) continue;
    if (SpanDefinitionTable[span].lf == s) continue;
    const int e = o.element;
    if (e < 0 || e >= frame.beamCount) continue;
    const BeamElement& b = frame.beams[e];
    // Station 0 belongs to node1, so segment 0 has to be the one at that end of the beam.
    stations(b.node1, b.node2, b.eqBubble[1], b.eqBubble[0]);
    for (int k = 0; k < res && i + k < model.objects.size(); ++k) {
      cObjectgl& seg = model.objects[i + k];
      if (seg.kind != SolidBeam || seg.number != o.number || seg.level != o.level || seg.segment != k) break;
      const size_t nv = seg.vertices.size();
      // The corner lists follow the numbering in BuildBeamSolid: 0 to 7 are the web box, 8 to 23
      // the two flanges. A beam without flanges has 8 vertices, hence the size test.
      for (int v : kStartCorners)
        if (size_t(v) < nv) seg.vertices[v] = Vector3Add(seg.vertices[v], st[k]);
      for (int v : kEndCorners)
        if (size_t(v) < nv) seg.vertices[v] = Vector3Add(seg.vertices[v], st[k + 1]);
    }
  }
  // Slabs follow their vertices' nodes; rafts stay.
  for (cObjectgl& o : model.objects) {
    if (o.kind != SolidSlab || o.vertices.empty()) continue;
    const int z = o.number - 1, s = o.level;
    if (z < 0 || z >= std::min<int>(Dimensions.ns, SlabZoneTable.Capacity())) continue;
    const SlabZoneRecord& zone = SlabZoneTable[z];
    const SlabFieldRecord& F = LevelSlabFieldTable.At(s, z);
    const int c = static_cast<int>(o.vertices.size() / 2);
    std::vector<uint8_t> moved(static_cast<size_t>(c), 0);
    Vector3 sum{0, 0, 0};
    int free = 0;
    for (int v = 0; v < c && v < kMaxSlabZoneVertices; ++v) {
      const int line = zone.v[v] - 1;
      const int level = s + F.dp[v];
      if (line < 0 || line >= nc || level < 0 || level >= nl) continue;
      const int n = nodeOf(level, line);
      // A corner on a held node is not pinned; it stays unmarked and later receives the mean
      // movement of the free corners. If three corners rise by 4, 6 and 8, the fourth rises by 6.
      if (!sol.FreeTranslation(n)) continue;
      const Vector3 t = sol.Translation(n);
      o.vertices[v] = Vector3Add(o.vertices[v], t);
      o.vertices[c + v] = Vector3Add(o.vertices[c + v], t);
      sum = Vector3Add(sum, t);
      moved[v] = 1;
      ++free;
    }
    if (free == 0) continue;
    const Vector3 mean = Vector3Scale(sum, 1.0 / free);
    for (int v = 0; v < c; ++v)
      if (!moved[v]) {
        o.vertices[v] = Vector3Add(o.vertices[v], mean);
        o.vertices[c + v] = Vector3Add(o.vertices[c + v], mean);
      }
  }
  // Joint plates move with their node.
  for (cObjectgl& o : model.objects) {
    // A joint with geometry has at least 6 vertices, two for each of three or more beam ends. The
    // plate is shifted whole, without the node's rotation.
    if (o.kind != SolidJoint || o.vertices.size() <= 4) continue;
    const int n = nodeOf(o.level, o.number - 1);
    const Vector3 t = sol.Translation(n);
    for (Vector3& v : o.vertices) v = Vector3Add(v, t);
  }
}
