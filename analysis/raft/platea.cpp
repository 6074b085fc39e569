/*
 * Settles the boundary of each raft by 1 cm on elastic soil and writes the resulting moments,
 * strip widths and line reactions to the building records. AnalyseRafts clears the old results,
 * then builds one cPlatea per raft zone; the constructor turns records in mm into an outline in cm
 * with the edges moved inwards. Analyse then runs meshing, solution, results and storage in that
 * order, since each step reads what the one before it filled. CheckRaftOutlines uses the same
 * constructor but stops before triangulating.
 */
#include "analysis/raft/platea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/fields.h"

cPlatea* CurrentRaft = nullptr;

namespace {

enum {
  kMsgDefiningElements = 10028,
  kMsgRaftNotConverged = 24195,
  kMsgRaftNoMemory = 24196,
};

// The stored integer of a result: x + 0.5 truncated, held inside the field.
template <class Int>
Int StoredValue(double x) {
  // Adding 0.5 before truncating rounds non-negative values to the nearest integer, so 12.5 gives
  // 13, while a negative value moves towards zero: -12.7 gives -12.
  const double v = std::trunc(x + 0.5);
  if (!(v == v)) return 0;
  const double lo = static_cast<double>(std::numeric_limits<Int>::min());
  const double hi = static_cast<double>(std::numeric_limits<Int>::max());
  return static_cast<Int>(std::min(std::max(v, lo), hi));
}

// Cuts towards zero instead of rounding: -1234.5 becomes -1234 and 417.5 becomes 417. NaN gives 0,
// because converting it to an integer is undefined.
int32_t TruncatedValue(double x) {
  if (!(x == x)) return 0;
  return static_cast<int32_t>(std::min(std::max(std::trunc(x), -2147483648.0), 2147483647.0));
}

bool LevelValid(int level) { return level >= 0 && level < Dimensions.nl && level < LevelTable.Capacity(); }

// The beam of 1-based span `span` at `level`, null when there is none.
SpanRecord* SpanAt(int level, int span) {
  // The definition table's capacity is tested too, because callers that get a beam back go on to
  // index SpanDefinitionTable with the same span number.
  if (span < 1 || span > Dimensions.nb || span > SpanDefinitionTable.Capacity() || !LevelValid(level)) return nullptr;
  return &LevelSpanTable.At(level, span - 1);
}

// Copies the ten raft fields.
void CopyRaftResults(const SpanRecord& from, SpanRecord& to) {
  to.raftStripWidth1Mm = from.raftStripWidth1Mm;
  to.raftStripWidth2Mm = from.raftStripWidth2Mm;
  to.raftThickness1Mm = from.raftThickness1Mm;
  to.raftThickness2Mm = from.raftThickness2Mm;
  to.raftEdgeMoment1 = from.raftEdgeMoment1;
  to.raftEdgeMoment2 = from.raftEdgeMoment2;
  to.raftLineReaction1 = from.raftLineReaction1;
  to.raftLineReaction2 = from.raftLineReaction2;
  to.raftWinkler1 = from.raftWinkler1;
  to.raftWinkler2 = from.raftWinkler2;
}

// Whether the field of zone z at the zone's level carries a slab type.
bool IsRaft(int z) {
  const SlabZoneRecord& zone = SlabZoneTable[z];
  return LevelValid(zone.lf) && LevelSlabFieldTable.At(zone.lf, z).impalcato != 0;
}

}  // namespace

void ClearRaftResults(SpanRecord& span) {
  SpanRecord zero{};
  CopyRaftResults(zero, span);
}

// Works with a mean width B = area / longest extent, lengths in cm. For an outline of 600 x 400, L
// = 600 and B = 400, and the factors 430 * 430 / 640000, 1.333 and 2/3 give about 0.257 k0.
double ScaleWinklerConstant(const TPoint* outline, int n, double k0) {
  if (n <= 0) return k0;
  int32_t xmin = outline[0].x, xmax = xmin, ymin = outline[0].y, ymax = ymin;
  for (int i = 1; i < n; ++i) {
    xmin = std::min(xmin, outline[i].x);
    xmax = std::max(xmax, outline[i].x);
    ymin = std::min(ymin, outline[i].y);
    ymax = std::max(ymax, outline[i].y);
  }
  const int64_t width = static_cast<int64_t>(xmax) - xmin, depth = static_cast<int64_t>(ymax) - ymin;
  const int64_t lmax = std::max(width, depth);
  if (lmax <= 30) return k0;
  TPoint centroid;
  const double A = PolygonCentroid(outline, n, centroid);
  const double L = static_cast<double>(lmax);
  const double B = A / L;
  if (B <= 30.0) return k0;
  return k0 * (B + 30.0) * (B + 30.0) / (4.0 * B * B) * (1.0 + 0.5 * B / L) * 2.0 / 3.0;
}

// An early return leaves vertexCount at 0, which Analyse refuses, so a zone or level out of range
// gives an object that cannot be analysed.
cPlatea::cPlatea(int zone) : zoneNumber(zone) {
  const int z = zone - 1;
  if (z < 0 || z >= Dimensions.ns || z >= SlabZoneTable.Capacity()) return;
  const SlabZoneRecord& Z = SlabZoneTable[z];
  level = Z.lf;
  if (!LevelValid(level)) return;
  const SlabFieldRecord& F = LevelSlabFieldTable.At(level, z);
  vertexCount = std::min<int>(std::max<int>(Z.nv, 0), kMaxSlabZoneVertices);

  int32_t t = 0;  // raft thickness, mm
  if (F.impalcato >= 1 && F.impalcato <= Dimensions.nf && F.impalcato <= SlabTypeTable.Capacity()) {
    const SlabTypeRecord& T = SlabTypeTable[F.impalcato - 1];
    t = T.hp + T.hm;
  }
  h = t * 0.1;
  const LevelRecord& lev = LevelTable[level];
  if (lev.clsTrv >= 0 && lev.clsTrv < Dimensions.ncls && lev.clsTrv < ConcreteClassTable.Capacity())
    E = ConcreteClassTable[lev.clsTrv].Ec;
  const double alpha = F.alfa * 3.14159265358979323846 / 180.0;
  cosA = std::cos(alpha);
  sinA = std::sin(alpha);

  // The plate ends where the edge beam stops being stiffer than the raft:
  // each field edge moves inwards by the beam's share C.
  const int n = vertexCount;
  LineSegment shifted[kMaxSlabZoneVertices];
  for (int i = 0; i < n; ++i) {
    double C = 0.0;  // mm
    const SpanRecord* beam = SpanAt(level, Z.l[i]);
    const int section = beam ? beam->sezione : 0;
    if (section >= 1 && section <= Dimensions.nzt && section <= BeamSectionTable.Capacity()) {
      const SectionTypeRecord& S = BeamSectionTable[section - 1];
      const double ratio = S.h > 0 ? std::min(static_cast<double>(t) / S.h, 1.0) : 1.0;
      // Half the beam width, reduced by the cube of the thickness ratio. A 300 mm raft on a beam
      // 600 high and 400 wide gives (1 - 0.125) * 400 * 0.5 = 175 mm; a raft as thick as the beam
      // gives 0.
      C = (1.0 - ratio * ratio * ratio) * S.b * 0.5;
      if (S.forma == SectionTUpright || S.forma == SectionTInverted) {
        // The flange on the raft's side follows from the span's direction along the zone.
        // StoreResults uses the same test to choose the fields it writes, so the two must change
        // together.
        const bool second = SpanDefinitionTable[Z.l[i] - 1].j == Z.v[i];
        const int32_t width = second ? S.b2 : S.b1, depth = second ? S.h2 : S.h1;
        if (depth > 0) {
          const double r2 = std::min(static_cast<double>(t) / depth, 1.0);
          C += (1.0 - r2 * r2 * r2) * width;
        }
      }
    }
    stripWidth[i] = std::trunc(C) * 0.1;
    const TPoint p = F.outline[(i + n - 1) % n], q = F.outline[i];
    double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0) dx /= len, dy /= len;
    // The shift follows the left normal (-dy, dx), which points inwards on a counterclockwise
    // outline: an edge running in +x moves by +C in y. An edge of zero length has no direction and
    // stays put.
    const int32_t sx = RoundToInt(-C * dy), sy = RoundToInt(C * dx);
    shifted[i] = MakeSegment(TPoint{p.x + sx, p.y + sy}, TPoint{q.x + sx, q.y + sy});
  }
  for (int i = 0; i < n; ++i) {
    // The corner at zone vertex i, where the shifted edges before and after
    // it meet. Two edges in line (a column line along a straight side of the
    // raft) meet at the vertex itself, midway between their two ends there;
    // the midpoint of their far ends would slide the vertex along the side
    // and hand the reactions of one span to the next.
    LineSegment& a = shifted[i];
    LineSegment& b = shifted[(i + 1) % n];
    TPoint corner;
    if (std::fabs(a.dirX * b.dirY - a.dirY * b.dirX) > 0.1) {
      corner = JoinSegments(a, b);
    } else {
      corner = TPoint{static_cast<int32_t>((static_cast<int64_t>(a.end.x) + b.start.x) / 2),
                      static_cast<int32_t>((static_cast<int64_t>(a.end.y) + b.start.y) / 2)};
      a.end = b.start = corner;
    }
    outline[i] = TPoint{TruncatedValue(corner.x * 0.1), TruncatedValue(corner.y * 0.1)};
  }
  // Has to follow the corner loop: the scaling compares sizes with 30 cm and so needs the finished
  // outline in cm.
  k = ScaleWinklerConstant(outline, n, lev.kw * 0.1);
}

std::unique_ptr<cTriMesh> MeshRaft(const cPlatea& raft) {
  std::unique_ptr<cTriMesh> mesh;
  try {
    mesh.reset(new cTriMesh(raft.zoneNumber));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  double xs[kMaxSlabZoneVertices], ys[kMaxSlabZoneVertices];
  for (int i = 0; i < raft.vertexCount; ++i) xs[i] = raft.outline[i].x, ys[i] = raft.outline[i].y;
  if (!SetRaftOutline(*mesh, xs, ys, raft.vertexCount, kRaftMeshSize) || !Triangulate(*mesh)) return nullptr;
  return mesh;
}

// Setup comes before the deflections because Deflection goes through the equation numbers that
// Setup assigns. The system keeps the address of the nodes, so the vector must not be resized or
// destroyed while the system is in use.
bool SolveUnitSettlement(std::vector<cNode>& nodes, int zone, const PlateMaterial& material, PlateSystem& system,
                         bool& solvable) {
  const int count = static_cast<int>(nodes.size());
  std::vector<char> boundary(count);
  for (int n = 0; n < count; ++n) {
    boundary[n] = nodes[n].boundary != 0;
    nodes[n].raftNumber = zone;
  }
  PlateNodeArray = nodes.data();
  solvable = system.Setup(nodes.data(), count, boundary, material);
  if (!solvable) return false;
  for (int n = 0; n < count; ++n) system.Deflection(n) = boundary[n] ? -1.0 : 0.0;
  return system.Solve(nullptr, kRaftIterations);
}

bool cPlatea::Solve() {
  const bool converged = SolveUnitSettlement(mesh->nodes, zoneNumber, Material(), system, solvable);
  equationCount = system.equationCount;
  return converged;
}

// Reads the moments and reactions left by Solve. It adds the soil's part to the beam share already
// in stripWidth, so it may run only once for each constructed raft.
void cPlatea::ComputeResults() {
  const std::vector<cNode>& nodes = mesh->nodes;
  M1max = M2max = 0.0;
  const double c = cosA, s = sinA;
  for (const cNode& N : nodes) {
    if (N.boundary) continue;
    double mx, my, mxy;
    N.GetMoments(mx, my, mxy);
    // Turns the moments into the bar axes. With the bars at 90 degrees c = 0 and s = 1, so m1
    // becomes my and m2 becomes mx.
    const double m1 = c * c * mx + s * s * my + 2 * c * s * mxy;
    const double m2 = s * s * mx + c * c * my - 2 * c * s * mxy;
    M1max = -std::max(std::fabs(M1max), std::fabs(m1));
    M2max = -std::max(std::fabs(M2max), std::fabs(m2));
  }
  const int n = vertexCount;
  for (int i = 0; i < n; ++i) {
    const TPoint a = outline[(i + n - 1) % n], b = outline[i];
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double L2 = dx * dx + dy * dy;
    const double L = L2 > 0.0 ? std::sqrt(L2) : 0.0;
    edgeLength[i] = L;
    edgeMoment[i] = lineReaction[i] = edgeReactionSum[i] = 0.0;
    if (L <= 0.0) continue;  // a corner: its nodes belong to the edges beside it
    double sum = 0.0;
    for (int p = 0; p < static_cast<int>(nodes.size()); ++p) {
      const cNode& P = nodes[p];
      if (!P.boundary) continue;
      // On the edge: within 0.001 cm of its line and between its ends. (A
      // node merely outside the line would also take, at a re-entrant corner,
      // the nodes of the edge beyond it.)
      const double cross = (P.y - a.y) * dx - (P.x - a.x) * dy;
      const double t = (P.x - a.x) * dx + (P.y - a.y) * dy;
      if (std::fabs(cross) > 0.001 * L || t < -0.001 || t > L2 + 0.001) continue;
      double mx, my, mxy;
      P.GetMoments(mx, my, mxy);
      const double mn = (dy * dy * mx + dx * dx * my - 2.0 * dx * dy * mxy) / L2;
      edgeMoment[i] = std::max(edgeMoment[i], std::fabs(mn));
      const double reaction = system.Reaction(p);
      // A node at an edge's end is shared with the adjoining edge, so each takes half and the
      // corner reaction is not counted twice.
      sum += (t < 0.001 || t > L2 - 0.001) ? 0.5 * reaction : reaction;
    }
    edgeReactionSum[i] = sum;
    lineReaction[i] = std::fabs(sum) / L;
    // Under 1 cm of settlement the soil presses with k per unit area, so reaction / k is the width
    // of soil that would carry the reaction: 50 kg/cm over 2 kg/cm3 adds 25 cm.
    if (k > 0.0) stripWidth[i] += std::fabs(sum) / L / k;
  }
}

// A raft writes the side of the beam it lies on, so two rafts on opposite sides of a beam keep
// both results. The copy to the halves takes both sides, including what a raft handled earlier
// left on the other one.
void cPlatea::StoreResults() const {
  const int z = zoneNumber - 1;
  const SlabZoneRecord& Z = SlabZoneTable[z];
  SlabFieldRecord& F = LevelSlabFieldTable.At(level, z);
  F.raftMoment1 = TruncatedValue(100.0 * M1max);
  F.raftMoment2 = TruncatedValue(100.0 * M2max);
  for (int i = 0; i < vertexCount; ++i) {
    SpanRecord* beam = SpanAt(level, Z.l[i]);
    if (!beam) continue;
    const SpanDefinition& def = SpanDefinitionTable[Z.l[i] - 1];
    const bool second = def.j == Z.v[i];
    const int32_t moment = StoredValue<int32_t>(edgeMoment[i] * 100.0);
    const int32_t reaction = StoredValue<int32_t>(lineReaction[i] * 100.0);
    const int16_t strip = StoredValue<int16_t>(stripWidth[i] * 10.0);
    const int16_t thick = StoredValue<int16_t>(h * 10.0);
    const int32_t winkler = StoredValue<int32_t>(k * 1000.0);
    if (second) {
      beam->raftEdgeMoment2 = moment, beam->raftLineReaction2 = reaction;
      beam->raftStripWidth2Mm = strip, beam->raftThickness2Mm = thick, beam->raftWinkler2 = winkler;
    } else {
      beam->raftEdgeMoment1 = moment, beam->raftLineReaction1 = reaction;
      beam->raftStripWidth1Mm = strip, beam->raftThickness1Mm = thick, beam->raftWinkler1 = winkler;
    }
    // A span split at a wall panel: both halves carry the raft's values.
    if (def.half1 != 0 && def.half2 != 0)
      for (int half : {def.half1, def.half2})
        if (SpanRecord* part = SpanAt(level, half)) CopyRaftResults(*beam, *part);
  }
}

bool cPlatea::Analyse() {
  if (vertexCount < 3) return false;
  mesh = MeshRaft(*this);
  if (!mesh) return false;
  bool converged = false;
  try {
    converged = Solve();
  } catch (const std::bad_alloc&) {
    converged = false;
  }
  // A successful setup, not convergence, decides whether results are stored; it also selects the
  // message below.
  if (solvable) {
    ComputeResults();
    StoreResults();
  }
  if (!converged)
    AddCheckMessage(FormatResStringI(solvable ? kMsgRaftNotConverged : kMsgRaftNoMemory, zoneNumber),
                    MessageObjectRaft, static_cast<int16_t>(zoneNumber), -1);
  return converged;
}

bool CheckRaftOutlines() {
  bool sound = true;
  for (int z = 0; z < Dimensions.ns && z < SlabZoneTable.Capacity(); ++z) {
    if (!IsRaft(z)) continue;
    try {
      const cPlatea raft(z + 1);
      cTriMesh mesh(raft.zoneNumber);
      double xs[kMaxSlabZoneVertices], ys[kMaxSlabZoneVertices];
      for (int i = 0; i < raft.vertexCount; ++i) xs[i] = raft.outline[i].x, ys[i] = raft.outline[i].y;
      // The input must match what MeshRaft gives the mesher, or the check would judge another
      // outline than the analysis uses. The loop goes on after a failure so that the remaining
      // rafts are tested too.
      if (!SetRaftOutline(mesh, xs, ys, raft.vertexCount, kRaftMeshSize) || !mesh.InputOutlineSound()) sound = false;
    } catch (const std::bad_alloc&) {
      // Left to the analysis, which says it.
    }
  }
  return sound;
}

bool AnalyseRafts() {
  ShowStatusTextId(kMsgDefiningElements);
  const DimensionsRecord& d = Dimensions;
  // Clearing comes before the early return for a model without rafts, so results of an earlier run
  // do not linger in the spans.
  for (int l = 0; l < d.nl && l < LevelTable.Capacity(); ++l)
    for (int s = 0; s < d.nb && s < SpanDefinitionTable.Capacity(); ++s) ClearRaftResults(LevelSpanTable.At(l, s));
  if (d.nplt == 0) return true;
  ProgressStep(-d.nplt);
  bool ok = true;
  for (int z = 0; z < d.ns && z < SlabZoneTable.Capacity(); ++z) {
    if (!IsRaft(z)) continue;
    bool done = false;
    try {
      cPlatea raft(z + 1);
      CurrentRaft = &raft;
      done = raft.Analyse();
    } catch (const std::bad_alloc&) {
      done = false;
    }
    // The raft and its mesh are destroyed at the end of the try block, also after an exception, so
    // both globals must be reset here or they would dangle.
    CurrentRaft = nullptr;
    PlateNodeArray = nullptr;
    // done is computed before this line, so one failed raft does not keep the following ones from
    // being analysed.
    ok = ok && done;
    ProgressStep(1);
  }
  return ok;
}
