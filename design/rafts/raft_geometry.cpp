/*
 * Builds the working geometry of one raft from the project tables and lays its reinforcing bars
 * out in plan. BuildRaft gathers the chosen slab zone and the zones sharing its edge spans, makes
 * the strips, then the beams' boxes, and last moves everything into a local frame. LayoutBars
 * works on that result: it first sorts the bars under each edge beam into a run type, then lays
 * the mesh bars and the stitching bars into one shared bar array, where a strip holds its first
 * index and count. LoadBarAreas turns the same stored bar records into steel areas per strip.
 * Records are reached by zone or by one-based span and line numbers, so the small lookups at the
 * top check each number against the project's counts and the table's capacity first.
 */
#include "design/rafts/raft_geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "design/base/bar_functions.h"
#include "platform/numbers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"

// Shared pointer to a current raft. The cGeoPlt destructor sets it back to null when the object it
// points to goes away.
cGeoPlt* RaftGeometry = nullptr;

namespace {

// Truncates towards zero, so 12.9 gives 12 and -12.9 gives -12. NaN becomes 0 and values beyond 32
// bits are held at the limits, because casting either straight to an integer is undefined.
int32_t GeoTrunc(double x) {
  if (!(x == x)) return 0;
  return static_cast<int32_t>(std::max(std::min(std::trunc(x), 2147483647.0), -2147483648.0));
}

// The farthest an outline's corner may lie from the origin, mm (100 km): the
// strips, sections and drawing offsets formed from the corners stay far
// inside 32 bits. Stored results beyond it are damaged.
constexpr int32_t kRaftCoordinateMax = 100000000;

// Looks at the corners only, not at the inner vertices derived from them. The coordinates are
// widened to 64 bits before abs, since the smallest 32-bit integer has no positive counterpart.
bool OutlineInRange(const cPlateaL& p) {
  for (int k = 0; k < p.vertexCount; ++k)
    if (std::abs(int64_t{p.vertices[k].x}) > kRaftCoordinateMax || std::abs(int64_t{p.vertices[k].y}) > kRaftCoordinateMax)
      return false;
  return true;
}

bool RaftLevelValid(int level) { return level >= 0 && level < Dimensions.nl && level < LevelTable.Capacity(); }

bool RaftZoneValid(int z) { return z >= 0 && z < Dimensions.ns && z < SlabZoneTable.Capacity(); }

// Span numbers count from 1 and 0 stands for no span, so the table is read at span - 1. A null
// result covers a bad span number and a bad level alike; callers rely on it as their only check
// before they read SpanDefinitionTable with the same number.
const SpanRecord* RaftSpanAt(int level, int span) {
  if (span < 1 || span > Dimensions.nb || span > SpanDefinitionTable.Capacity() || !RaftLevelValid(level)) return nullptr;
  return &LevelSpanTable.At(level, span - 1);
}

const SectionTypeRecord* RaftBeamSection(const SpanRecord* s) {
  if (!s || s->sezione < 1 || s->sezione > Dimensions.nzt || s->sezione > BeamSectionTable.Capacity()) return nullptr;
  return &BeamSectionTable[s->sezione - 1];
}

// The slab type thickness of the field of zone z at `level`; 0 without a type.
int32_t RaftFieldThickness(int z, int level) {
  const SlabFieldRecord& F = LevelSlabFieldTable.At(level, z);
  if (F.impalcato < 1 || F.impalcato > Dimensions.nf || F.impalcato > SlabTypeTable.Capacity()) return 0;
  const SlabTypeRecord& T = SlabTypeTable[F.impalcato - 1];
  return T.hp + T.hm;
}

bool IsRaftFieldAt(int z, int level) {
  return RaftZoneValid(z) && RaftLevelValid(level) && LevelSlabFieldTable.At(level, z).impalcato != 0;
}

}  // namespace

// ---- cPlateaL ---------------------------------------------------------------

cPlateaL::cPlateaL(int zone) {
  // An early return here or at the level check leaves the outline unread, so the part stays
  // without corners. The record's vertex count is clamped to the fixed arrays before anything is
  // copied.
  if (!RaftZoneValid(zone)) return;
  const SlabZoneRecord& Z = SlabZoneTable[zone];
  slabZone = static_cast<int16_t>(zone);
  level = Z.lf;
  if (!RaftLevelValid(level)) return;
  const SlabFieldRecord& F = LevelSlabFieldTable.At(level, zone);
  vertexCount = static_cast<int16_t>(std::clamp<int>(Z.nv, 0, kMaxSlabZoneVertices));
  for (int i = 0; i < vertexCount; ++i) {
    vertexLines[i] = Z.v[i];
    edgeSpans[i] = Z.l[i];
    vertices[i] = F.outline[i];
  }
  slabElement = F.fieldNumber;
  thickness = RaftFieldThickness(zone, level);
  int32_t widths[kMaxSlabZoneVertices] = {};
  for (int i = 0; i < vertexCount; ++i) {
    // An edge without a beam section at the level keeps its line.
    const SectionTypeRecord* S = RaftBeamSection(RaftSpanAt(level, edgeSpans[i]));
    widths[i] = S ? S->b : 0;
  }
  MoveEdges(widths);
}

// Edge i runs from vertex i - 1 to vertex i, with the first edge starting at the last vertex. Each
// edge is shifted parallel to itself and the inner corners are found again by intersecting
// neighbouring edges, so edges with different beam widths still meet in one point. A 300 mm beam
// moves its edge by 270 mm, and one of 830 mm or more by 800 mm.
void cPlateaL::MoveEdges(const int32_t* beamWidths) {
  const int n = vertexCount;
  TPoint start[kMaxSlabZoneVertices];
  Vector2 dir[kMaxSlabZoneVertices];
  for (int i = 0; i < n; ++i) {
    const TPoint p = vertices[(i + n - 1) % n], q = vertices[i];
    double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    const double L = std::sqrt(dx * dx + dy * dy);
    // An edge of no length keeps a zero direction, which avoids the division and also leaves its
    // start point unmoved.
    if (L > 0) dx /= L, dy /= L;
    // The zones run counter-clockwise: the field lies on the left of each
    // edge, which runs along the inner face of its beam. The meshes run on
    // across the beam to the cover short of its outer face: the edge moves
    // out (to the right) by the width less 30 mm. A beam of 30 mm or less
    // does not move it; no beam moves it by more than 800 mm.
    const double e = std::max(0, std::min(beamWidths[i] - 30, 800));
    start[i] = TPoint{GeoTrunc(p.x + e * dy), GeoTrunc(p.y - e * dx)};
    dir[i] = Vector2{dx, dy};
  }
  for (int k = 0; k < n; ++k) {
    // Inner vertex k is where the moved edges k and k + 1 meet (vertex k).
    const int a = k, b = (k + 1) % n;
    innerVertices[k] = IntersectLines(start[a], dir[a], start[b], dir[b]);
  }
  // The area and centroid come from the original corners, not from the moved ones. Below three
  // corners the area is 0, which UpdateStripsDominate tests before it divides.
  area = n >= 3 ? GeoTrunc(PolygonCentroid(vertices, n, centroid)) : 0;
}

// For a span split in two, returns the half that has the given column line at one end. A span
// without such a half is returned as it is, and 0 means the number itself is out of range, which
// BuildBeams skips.
int cPlateaL::TouchingHalf(int span, int line) const {
  if (span < 1 || span > Dimensions.nb || span > SpanDefinitionTable.Capacity()) return 0;
  const SpanDefinition& def = SpanDefinitionTable[span - 1];
  for (int half : {def.half1, def.half2}) {
    if (half < 1 || half > Dimensions.nb || half > SpanDefinitionTable.Capacity()) continue;
    const SpanDefinition& h = SpanDefinitionTable[half - 1];
    if (h.i == line || h.j == line) return half;
  }
  return span;
}

// Keeps BuildBeams from adding a stub for a beam that already lies along the field: the edge's own
// span and both of its halves count as present.
bool cPlateaL::IsEdgeSpanOrHalf(int span) const {
  for (int i = 0; i < vertexCount; ++i) {
    const int e = edgeSpans[i];
    if (e == span) return true;
    if (e < 1 || e > Dimensions.nb || e > SpanDefinitionTable.Capacity()) continue;
    const SpanDefinition& def = SpanDefinitionTable[e - 1];
    if (def.half1 == span || def.half2 == span) return true;
  }
  return false;
}

// The span number is used unchecked, so the caller must have obtained its record through
// RaftSpanAt. The stub runs from the joint at the given line outwards along the span, whichever
// way the span itself is defined.
RaftSupportBeam cPlateaL::OutsideBeam(int span, int line, const SpanRecord& s, const SectionTypeRecord& S) const {
  const SpanDefinition& def = SpanDefinitionTable[span - 1];
  RaftSupportBeam b;
  b.span = static_cast<int16_t>(span);
  b.dirCos = def.dirCos[0];
  b.dirSin = def.dirCos[1];
  b.width = S.b, b.flange1 = S.b1, b.flange2 = S.b2, b.height = S.h;
  b.thickness1 = s.raftThickness1Mm;
  b.thickness2 = s.raftThickness2Mm;
  // The axis ends: the end lines moved sideways by the span's end offsets.
  auto end = [&](int endLine, int offset) {
    if (endLine < 1 || endLine > ColumnLineTable.Capacity()) return TPoint{};
    const ColumnLineRecord& c = ColumnLineTable[endLine - 1];
    return TPoint{GeoTrunc(c.xf + offset * b.dirSin), GeoTrunc(c.yf - offset * b.dirCos)};
  };
  const TPoint P1 = end(def.i, s.dfi), P2 = end(def.j, s.dfj);
  double ux = static_cast<double>(P2.x) - P1.x, uy = static_cast<double>(P2.y) - P1.y;
  const double L = std::sqrt(ux * ux + uy * uy);
  if (L > 0) ux /= L, uy /= L;
  // p x nrm, nrm = (uy, -ux), each component truncated.
  auto across = [&](double p) { return TPoint{GeoTrunc(p * uy), -GeoTrunc(p * ux)}; };
  auto plus = [](TPoint a, TPoint d) { return TPoint{a.x + d.x, a.y + d.y}; };
  auto minus = [](TPoint a, TPoint d) { return TPoint{a.x - d.x, a.y - d.y}; };
  auto distance = [](TPoint a, TPoint c) { return std::hypot(static_cast<double>(c.x) - a.x, static_cast<double>(c.y) - a.y); };
  const TPoint* C = s.webOutline;
  const TPoint* F = s.flangeOutline;
  const TPoint w = across(0.5 * S.b);
  const TPoint f1 = across(S.b / 2 + S.b1), f2 = across(S.b / 2 + S.b2);
  // From the corner along the span (its first end) or back along it (its
  // second): the corners of the outlines at that end, then the stub's end Q.
  const bool first = def.i == line;
  // Seen from the joint, a span that ends there runs backwards, so the sign reverses both the step
  // to Q and the sideways offsets. That way corners 1 and 2 lie to the right and left of the
  // outward direction in both cases, and the four points go round the box without crossing.
  const int sign = first ? 1 : -1;
  const int c0 = first ? 0 : 2, c1 = first ? 3 : 1;
  const TPoint E = first ? P1 : P2;
  // The stub is as long as the larger distance from the axis end to the two flange corners at that
  // end, so even at a skew joint it reaches as far as the longer side does.
  const int32_t I = GeoTrunc(std::max(distance(E, F[c0]), distance(E, F[c1])));
  const TPoint Q = {E.x + sign * GeoTrunc(I * ux), E.y + sign * GeoTrunc(I * uy)};
  auto offset = [&](TPoint p, TPoint d, int k) { return k > 0 ? plus(p, d) : minus(p, d); };
  const TPoint web[4] = {C[c0], offset(Q, w, sign), offset(Q, w, -sign), C[c1]};
  // The first flange width belongs to the right side of the span's own direction. Looking back
  // from the second end that side is on the left, so the two widths change places.
  const TPoint flange[4] = {F[c0], offset(Q, first ? f1 : f2, sign), offset(Q, first ? f2 : f1, -sign), F[c1]};
  std::copy(web, web + 4, b.web);
  std::copy(flange, flange + 4, b.flange);
  return b;
}

// Beams 0 to vertexCount - 1 match the field's edges by index; the stubs of outside beams follow
// them. The box over all web and flange corners is what BuildRaft later uses as its local frame.
void cPlateaL::BuildBeams() {
  beams.clear();
  for (int i = 0; i < vertexCount; ++i) {
    const SpanRecord* s = RaftSpanAt(level, edgeSpans[i]);
    RaftSupportBeam b;
    b.span = edgeSpans[i];
    if (s) {
      const SpanDefinition& def = SpanDefinitionTable[edgeSpans[i] - 1];
      // The stored outlines follow the span's own direction. When the span runs against the edge
      // the corners are taken as 3, 2, 1, 0, so that corner 0 is at the edge's start in both
      // cases.
      const bool forward = def.j == vertexLines[i];
      for (int k = 0; k < 4; ++k) {
        b.web[k] = s->webOutline[forward ? k : 3 - k];
        b.flange[k] = s->flangeOutline[forward ? k : 3 - k];
      }
      b.dirCos = def.dirCos[0];
      b.dirSin = def.dirCos[1];
      if (const SectionTypeRecord* S = RaftBeamSection(s)) {
        b.width = S->b, b.flange1 = S->b1, b.flange2 = S->b2, b.height = S->h;
      }
      b.thickness1 = s->raftThickness1Mm;
      b.thickness2 = s->raftThickness2Mm;
    } else {
      // No beam record: the box follows the field's own edge.
      b.web[0] = b.web[3] = b.flange[0] = b.flange[3] = vertices[(i + vertexCount - 1) % vertexCount];
      b.web[1] = b.web[2] = b.flange[1] = b.flange[2] = vertices[i];
    }
    beams.push_back(b);
  }
  // Beams meeting a corner from outside the field: a stub of each, as far
  // into the span as the corner's joint reaches.
  for (int v = 0; v < vertexCount; ++v) {
    const int line = vertexLines[v];
    if (line < 1 || line > Dimensions.nc || line > ColumnLineTable.Capacity()) continue;
    const ColumnLineRecord& cl = ColumnLineTable[line - 1];
    for (int k = 0; k < std::clamp<int>(cl.nSpans, 0, kMaxColumnLineSpans); ++k) {
      const int span = TouchingHalf(cl.spans[k], line);
      if (span == 0 || IsEdgeSpanOrHalf(span)) continue;
      const SpanRecord* s = RaftSpanAt(level, span);
      const SectionTypeRecord* S = RaftBeamSection(s);
      if (!S) continue;
      beams.push_back(OutsideBeam(span, line, *s, *S));
    }
  }
  // The limits start inverted so that the first corner sets all four. Without beams they would
  // stay inverted, hence the reset to 0 after the loop.
  minX = minY = INT_MAX;
  maxX = maxY = INT_MIN;
  for (const RaftSupportBeam& b : beams)
    for (int k = 0; k < 4; ++k)
      for (const TPoint& p : {b.web[k], b.flange[k]}) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
  if (beams.empty()) minX = minY = maxX = maxY = 0;
}

// ---- cGeoPlt ----------------------------------------------------------------

cGeoPlt::cGeoPlt() {
  for (int i = 0; i < kMaxSlabZoneVertices; ++i) neighbourEdge[i] = neighbourZone[i] = -1;
}

cGeoPlt::~cGeoPlt() {
  if (RaftGeometry == this) RaftGeometry = nullptr;
}

// Returns null for a zone outside the table, which includes the -1 that neighbourZone holds for an
// edge without a neighbour.
RaftReinfRecord* cGeoPlt::ReinfOf(int zone) {
  if (zone < 0 || zone >= RaftReinfTable.Count()) return nullptr;
  return &RaftReinfTable[zone];
}

// Returns true only when the whole geometry is ready. The order of the steps matters: the parts
// come before the strips that measure them, the strips before their widths, and the shift to the
// local frame comes last because everything before it works in plan coordinates.
bool cGeoPlt::BuildRaft(int zone) {
  // Once the rafts are designed, asking for the same zone again gives back the earlier outcome
  // without rebuilding. In any other case the tables are read afresh.
  if (zone == slabZone && ProjectStateFlags.flag[FlagRaftsDesigned] && parts[0]) return valid != 0;
  // Clearing valid first means that every early return below leaves the raft marked unusable.
  valid = barsStale = checkDone = checkFlags = 0;
  slabZone = static_cast<int16_t>(zone);
  if (!RaftZoneValid(zone)) return false;
  const SlabZoneRecord& Z = SlabZoneTable[zone];
  level = Z.lf;
  if (!IsRaftFieldAt(zone, level)) return false;
  const LevelRecord& L = LevelTable[level];
  concreteClass = L.clsTrv;
  for (auto& p : parts) p.reset();
  parts[0] = std::make_unique<cPlateaL>(zone);
  cPlateaL& own = *parts[0];
  const int n = own.vertexCount;
  for (int i = 0; i < kMaxSlabZoneVertices; ++i) neighbourEdge[i] = neighbourZone[i] = -1;
  for (int i = 0; i < n; ++i) {
    const SectionTypeRecord* S = RaftBeamSection(RaftSpanAt(level, own.edgeSpans[i]));
    edgeBeamWidth[i] = S ? S->b : 0;
    edgeBeamHeight[i] = S ? S->h : 0;
    edgeBeamFlange[i] = S ? std::max(S->b1, S->b2) : 0;
    if (own.edgeSpans[i] == 0) continue;
    // The first other zone on the same level with the same edge span becomes the neighbour;
    // filling the part ends the search. Neighbour i is kept in parts[1 + i], and neighbourEdge
    // holds the edge's index in the neighbour's own numbering, which is needed to find its bar
    // records.
    for (int o = 0; o < Dimensions.ns && o < SlabZoneTable.Capacity() && !parts[1 + i]; ++o) {
      if (o == zone || SlabZoneTable[o].lf != level || !IsRaftFieldAt(o, level)) continue;
      const SlabZoneRecord& O = SlabZoneTable[o];
      for (int e = 0; e < std::clamp<int>(O.nv, 0, kMaxSlabZoneVertices); ++e)
        if (O.l[e] == own.edgeSpans[i]) {
          parts[1 + i] = std::make_unique<cPlateaL>(o);
          neighbourEdge[i] = static_cast<int16_t>(e);
          neighbourZone[i] = static_cast<int16_t>(o);
          break;
        }
    }
  }
  // Neighbours are checked as well as the field itself, and before MakeStrips, because strip
  // lengths and directions are computed from these corners.
  for (const auto& p : parts)
    if (p && !OutlineInRange(*p)) return false;
  meshCover = RaftSpecTable.bars[RaftRowDistributed].cp;
  edgeCover = RaftSpecTable.bars[RaftRowEdge].cp;
  beamCover = level < BeamSpecTable.bars.Capacity() ? BeamSpecTable.bars[level].cf : 0;
  // Has to run before the loop below, which writes into strips by index and needs the array at its
  // full size of 2 * n + 2.
  MakeStrips(LevelSlabFieldTable.At(level, zone).alfa);
  // Edge strips: side of the beam and the width the raft analysis gave it.
  for (int i = 0; i < n; ++i) {
    const SpanRecord* s = RaftSpanAt(level, own.edgeSpans[i]);
    if (!s) continue;
    const SpanDefinition& def = SpanDefinitionTable[own.edgeSpans[i] - 1];
    // Kind 0 means that the span runs the same way as the edge, kind 1 that it runs against it.
    // The kind selects which of the span's two stored widths belongs to this field; the neighbour
    // lies on the other side of the beam and so gets the opposite kind and the other width.
    const int16_t kind = def.j == own.vertexLines[i] ? 0 : 1;
    int16_t element = static_cast<int16_t>(s->beamNumber);
    // A split span takes its element number from the first half when that half has a record at
    // this level.
    if (def.half1 != 0)
      if (const SpanRecord* h = RaftSpanAt(level, def.half1)) element = h->beamNumber;
    RaftStrip& st = strips[2 + i];
    st.kind = kind;
    st.width = kind == 1 ? s->raftStripWidth1Mm : s->raftStripWidth2Mm;
    st.beamElement = element;
    if (parts[1 + i]) {
      RaftStrip& nb = strips[2 + n + i];
      nb.kind = static_cast<int16_t>(1 - kind);
      nb.width = kind == 1 ? s->raftStripWidth2Mm : s->raftStripWidth1Mm;
      nb.beamElement = element;
    }
  }
  // Must follow the loop above, since it multiplies the widths just set by the strip lengths.
  UpdateStripsDominate();
  own.BuildBeams();
  // The beams' boxes come from the outlines stored in their records: a
  // damaged file's corner beyond an outline's range leaves no raft, as a
  // field's own corner does.
  auto inRange = [](TPoint p) {
    return std::abs(int64_t{p.x}) <= kRaftCoordinateMax && std::abs(int64_t{p.y}) <= kRaftCoordinateMax;
  };
  for (const RaftSupportBeam& b : own.beams)
    for (int k = 0; k < 4; ++k)
      if (!inRange(b.web[k]) || !inRange(b.flange[k])) return false;
  // Local frame: the beams' box from (0, 0) to (width, -height).
  const int32_t X0 = own.minX, Y0 = own.maxY;
  for (RaftSupportBeam& b : own.beams)
    for (int k = 0; k < 4; ++k) {
      b.web[k].x -= X0, b.web[k].y -= Y0;
      b.flange[k].x -= X0, b.flange[k].y -= Y0;
    }
  // Neighbouring parts are shifted by the same amount, so that JoinedOutline can put corners of
  // two fields into one polygon.
  for (auto& p : parts) {
    if (!p) continue;
    for (int k = 0; k < p->vertexCount; ++k) {
      p->vertices[k].x -= X0, p->vertices[k].y -= Y0;
      p->innerVertices[k].x -= X0, p->innerVertices[k].y -= Y0;
    }
  }
  own.centroid.x -= X0, own.centroid.y -= Y0;
  // The width and height have to be formed before minX and maxY are set to 0 below.
  own.maxX = own.maxX - own.minX;
  own.minY = -(own.maxY - own.minY);
  own.minX = own.maxY = 0;
  valid = 1;
  barsStale = 1;
  checkDone = 0;
  return true;
}

// Fixed layout of the array for n edges: 0 and 1 are the two mesh directions at right angles, 2 to
// n + 1 the field's own edges, and n + 2 to 2n + 1 the far sides of those edges. An edge without a
// neighbour leaves its far slot blank, so index 2 + n + i belongs to edge i in every case.
void cGeoPlt::MakeStrips(double angleDeg) {
  cPlateaL& own = *parts[0];
  const int n = own.vertexCount;
  stripCount = static_cast<int16_t>(2 * n + 2);
  std::vector<int32_t> widths(static_cast<size_t>(stripCount), 0);
  std::vector<int16_t> kinds(static_cast<size_t>(stripCount), 0);
  // The array is rebuilt from scratch, so the widths and kinds already held by edge strips are
  // saved by index and put back below.
  for (size_t i = 2; i < strips.size() && i < widths.size(); ++i) widths[i] = strips[i].width, kinds[i] = strips[i].kind;
  strips.assign(static_cast<size_t>(stripCount), RaftStrip{});
  const double a = angleDeg * kPi / 180.0;
  int16_t serial = 0;
  for (int s = 0; s < 2; ++s) {
    RaftStrip& st = strips[static_cast<size_t>(s)];
    st.kind = kRaftMeshStripKind;
    st.dirCos = std::cos(a + s * kPi / 2);
    st.dirSin = std::sin(a + s * kPi / 2);
    st.thickness = own.thickness;
    st.cover = meshCover;
    st.serial = serial++;
    st.slabElement = static_cast<int16_t>(own.slabElement + 1);
    st.part = 0;
  }
  for (int i = 0; i < n; ++i) {
    RaftStrip& st = strips[static_cast<size_t>(2 + i)];
    st.kind = kinds[static_cast<size_t>(2 + i)];
    st.width = widths[static_cast<size_t>(2 + i)];
    const TPoint p = own.vertices[(i + n - 1) % n], q = own.vertices[i];
    const double ex = static_cast<double>(q.x) - p.x, ey = static_cast<double>(q.y) - p.y;
    const double L = std::sqrt(ex * ex + ey * ey);
    st.thickness = own.thickness;
    st.edge = static_cast<int16_t>(i);
    st.cover = edgeCover;
    // Serials are consecutive over the strips that exist, so they part from the index once a
    // neighbour is missing. With four edges and neighbours at edges 1 and 3, the strips at indices
    // 7 and 9 have serials 6 and 7.
    st.serial = serial++;
    st.slabElement = static_cast<int16_t>(own.slabElement + 1);
    st.part = 0;
    // The edge direction turned a quarter to the left, which points into a field whose corners run
    // counter-clockwise. The neighbour's strip below uses the opposite sign and points into the
    // neighbour.
    st.dirCos = L > 0 ? -ey / L : 0;
    st.dirSin = L > 0 ? ex / L : 0;
    st.length = GeoTrunc(L);
  }
  for (int i = 0; i < n; ++i) {
    const cPlateaL* nb = parts[1 + i].get();
    if (!nb) continue;
    RaftStrip& st = strips[static_cast<size_t>(2 + n + i)];
    st.kind = kinds[static_cast<size_t>(2 + n + i)];
    st.width = widths[static_cast<size_t>(2 + n + i)];
    const TPoint p = own.vertices[(i + n - 1) % n], q = own.vertices[i];
    const double ex = static_cast<double>(q.x) - p.x, ey = static_cast<double>(q.y) - p.y;
    const double L = std::sqrt(ex * ex + ey * ey);
    st.thickness = nb->thickness;
    st.edge = neighbourEdge[i] >= 0 ? neighbourEdge[i] : 0;
    st.cover = edgeCover;
    st.serial = serial++;
    st.slabElement = static_cast<int16_t>(nb->slabElement + 1);
    st.part = static_cast<int16_t>(1 + i);
    st.dirCos = L > 0 ? ey / L : 0;
    st.dirSin = L > 0 ? -ex / L : 0;
  }
}

// True when the field's own edge strips add up to more than 80 per cent of its area. On a field of
// 5000 by 4000 mm, strips 1000 wide give 18000 * 1000 / 20000000 = 0.9, so they dominate. Overlaps
// at the corners are counted twice.
void cGeoPlt::UpdateStripsDominate() {
  const int n = VertexCount();
  double sum = 0;
  for (int i = 0; i < n; ++i)
    sum = std::trunc(sum + static_cast<double>(strips[static_cast<size_t>(2 + i)].width) *
                               strips[static_cast<size_t>(2 + i)].length);
  stripsDominate = parts[0] && parts[0]->area > 0 && sum / parts[0]->area > 0.8;
}

// ---- bar layout ---------------------------------------------------------------

bool ClipToOutline(const TPoint* polygon, int n, int32_t y, int32_t& x0, int32_t& x1) {
  int32_t found[2];
  int count = 0;
  for (int i = 0; i < n && count < 2; ++i) {
    const TPoint a = polygon[i], b = polygon[(i + 1) % n];
    if (a.y == b.y) {
      // An edge lying on the line settles the result with its own two ends, replacing a crossing
      // found earlier.
      if (a.y == y) {
        found[0] = a.x, found[1] = b.x;
        count = 2;
      }
      continue;
    }
    if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
    const double t = (static_cast<double>(y) - a.y) / (static_cast<double>(b.y) - a.y);
    const int32_t x = GeoTrunc(a.x + t * (static_cast<double>(b.x) - a.x));
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
    found[count++] = x;
  }
  if (count < 2) return false;
  x0 = std::min(found[0], found[1]);
  x1 = std::max(found[0], found[1]);
  return true;
}

// The array only grows, so its size is not the number of bars; barCount is. Growing may move the
// elements, so references into bars must be taken after this call.
void cGeoPlt::EnsureBarCapacity(int n) {
  if (static_cast<int>(bars.size()) < n) bars.resize(static_cast<size_t>(n) + 3);
}

// Face 0 is the top, any other value the bottom. Rows are spread over the field's own outline, but
// each bar is clipped to the inner vertices, so its ends run on into the beams. The work is done
// in a frame turned to the strip's direction, and the ends are turned back afterwards.
void cGeoPlt::LayoutMeshBars(int face, const RaftBarRecord& bar) {
  const cPlateaL& own = *parts[0];
  const int n = own.vertexCount;
  for (int s = 0; s < 2; ++s) {
    RaftStrip& st = strips[static_cast<size_t>(s)];
    TPoint v[kMaxSlabZoneVertices], inner[kMaxSlabZoneVertices];
    std::copy(own.vertices, own.vertices + n, v);
    std::copy(own.innerVertices, own.innerVertices + n, inner);
    // Into the strip's frame: the strip direction along x.
    RotatePoints(v, n, st.dirCos, -st.dirSin);
    RotatePoints(inner, n, st.dirCos, -st.dirSin);
    int32_t y0 = INT_MAX, y1 = INT_MIN;
    for (int k = 0; k < n; ++k) y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
    if (n == 0) y0 = y1 = 0;
    const int64_t extent = static_cast<int64_t>(y1) - y0;
    // At least one row is laid, also for a spacing of 0, and a single row falls on the middle of
    // the field.
    int m = bar.spacing > 0 ? static_cast<int>(extent / bar.spacing) : 0;
    m = std::max(m, 1);
    EnsureBarCapacity(barCount + m);
    const int first = barCount;
    barCount = static_cast<int16_t>(barCount + m);
    if (face == 0) st.topBarCount = static_cast<int16_t>(m), st.topFirstBar = static_cast<int16_t>(first);
    else st.bottomBarCount = static_cast<int16_t>(m), st.bottomFirstBar = static_cast<int16_t>(first);
    // The bars centred across the field.
    const double yStart = y0 + (static_cast<double>(extent) - (m - 1.0) * bar.spacing) / 2;
    for (int b = 0; b < m; ++b) {
      RaftBarShape& shape = bars[static_cast<size_t>(first + b)];
      const int32_t y = GeoTrunc(yStart + static_cast<double>(b) * bar.spacing);
      int32_t x0 = 0, x1 = 0;
      // A row that misses the outline keeps x0 = x1 = 0 and is stored with no length, so the
      // strip's bars stay at consecutive indices; StripBarSummary leaves such rows out.
      ClipToOutline(inner, n, y, x0, x1);
      TPoint ends[2] = {{x0, y}, {x1, y}};
      RotatePoints(ends, 2, st.dirCos, st.dirSin);
      shape.length = std::abs(x1 - x0);
      shape.bar = bar;
      shape.start = ends[0];
      shape.end = ends[1];
    }
  }
}

// Lays one group of stitching bars square to an edge. The bars reach rb into the strip's field and
// ra back across the beam; fraction places the first row as a part of the spacing. A given outline
// replaces the field's for clipping, while the frame still comes from the strip's own edge.
void cGeoPlt::LayoutStripBars(int s, const RaftBarRecord& bar, double fraction, int32_t ra, int32_t rb,
                              const std::vector<TPoint>* outline) {
  RaftStrip& st = strips[static_cast<size_t>(s)];
  // Cleared before the checks, so that a strip without bars does not keep indices from an earlier
  // layout.
  st.topBarCount = st.topFirstBar = 0;
  st.bottomBarCount = st.bottomFirstBar = 0;
  if (bar.spacing <= 0) return;
  const cPlateaL& field = *parts[st.part];
  if (field.vertexCount < 3) return;
  // The bars are clipped to the field's outline, or to the one given.
  const TPoint* polygon = outline ? outline->data() : field.vertices;
  const int n = outline ? static_cast<int>(outline->size()) : field.vertexCount;
  const int fn = field.vertexCount;
  if (n < 3 || n > 2 * kMaxSlabZoneVertices) return;
  const int e = st.edge;
  const TPoint a = field.vertices[(e + fn - 1) % fn], b = field.vertices[e];
  // The strip's frame: origin at the edge's start, x into the field, y along the edge.
  const double c = st.dirCos, sn = st.dirSin;
  auto toLocal = [&](TPoint p) {
    const double dx = static_cast<double>(p.x) - a.x, dy = static_cast<double>(p.y) - a.y;
    return TPoint{GeoTrunc(c * dx + sn * dy), GeoTrunc(-sn * dx + c * dy)};
  };
  auto toPlan = [&](int32_t x, int32_t y) {
    return TPoint{GeoTrunc(a.x + c * x - sn * y), GeoTrunc(a.y + sn * x + c * y)};
  };
  TPoint local[2 * kMaxSlabZoneVertices];
  for (int k = 0; k < n; ++k) local[k] = toLocal(polygon[k]);
  const TPoint la = toLocal(a), lb = toLocal(b);
  // An edge of 4000 with a spacing of 200 gives 21 rows. At a fraction of 0.5 they start at 100,
  // the twentieth lies at 3900, and the last would fall at 4100, beyond the edge.
  const int g = std::max(std::abs(la.y), std::abs(lb.y)) / bar.spacing + 1;
  EnsureBarCapacity(barCount + g);
  const int first = barCount;
  const double y0 = std::min(la.y, lb.y) + fraction * bar.spacing;
  // A line past the end of the edge (the last of the count, shifted by the
  // fraction) meets no outline: no bar there.
  int laid = 0;
  for (int k = 0; k < g; ++k) {
    const int32_t y = GeoTrunc(y0 + static_cast<double>(k) * bar.spacing);
    int32_t x0 = 0, x1 = 0;
    if (!ClipToOutline(local, n, y, x0, x1)) continue;
    // x0 is 0 when the outline begins at the edge itself, and the bar then runs the full ra behind
    // it. With a joined outline x0 is negative: for ra = 1500, an x0 of -4000 is cut to -1500,
    // while -900 is kept because the neighbour ends there.
    const int32_t from = (std::abs(x0) > ra || x0 == 0) ? -ra : x0;
    const int32_t to = std::min(rb, x1);
    RaftBarShape& shape = bars[static_cast<size_t>(first + laid++)];
    shape.bar = bar;
    shape.start = toPlan(from, y);
    shape.end = toPlan(to, y);
    shape.length = std::abs(to - from);
  }
  // Room was made for g rows, but the count advances only by the rows laid, so the next group
  // follows without a gap.
  barCount = static_cast<int16_t>(barCount + laid);
  st.bottomBarCount = static_cast<int16_t>(laid);
  st.bottomFirstBar = static_cast<int16_t>(first);
}

namespace {

// The stitching bars' polyline of one side in the beam's cross-section and
// its developed length: along the raft's bottom bars over the strip and the
// anchorage, and, when the anchorage reaches past the beam, under the beam
// and bent up its far face, across its top and down again.
int32_t StitchingLength(int32_t w, int32_t E, int32_t b, int32_t h, int32_t cb, int32_t ce, bool pastBeam,
                        std::vector<TPoint>& poly) {
  poly.clear();
  TPoint p{0, ce - h};
  poly.push_back(p);
  p.x += E + w;
  poly.push_back(p);
  int64_t length = static_cast<int64_t>(E) + w;
  if (pastBeam) {
    p.x += b - cb;
    poly.push_back(p);
    length += b - cb;
    // What is left of the anchorage after passing under the beam. It is negative when the caller
    // asks for the far face although the anchorage is shorter; the bar then still reaches that
    // face but gets no bent legs.
    int32_t r = E - (b - cb);
    const int32_t legs[3][2] = {{0, 1}, {-1, 0}, {0, -1}};
    const int32_t limits[3] = {h - cb - ce, b - 2 * cb, h - cb - ce};
    for (int k = 0; k < 3 && r >= 1; ++k) {
      const int32_t leg = std::max(0, std::min(r, limits[k]));
      if (leg <= 0) break;
      p.x += legs[k][0] * leg;
      p.y += legs[k][1] * leg;
      poly.push_back(p);
      length += leg;
      r -= leg;
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(length, INT_MAX));
}

// The cutting step of the stitching bars, mm.
int32_t StitchingCutStep() { return std::max<int32_t>(ProjectParameters.shearResolution, 1) * 10; }

// A stitching polyline rounded up to the cutting step: the difference
// lengthens its start, or half of it each end for a bar across both rafts.
// Returns the rounded developed length.
int32_t RoundStitchingPolyline(std::vector<TPoint>& poly, int32_t developed, bool bothEnds) {
  if (poly.size() < 2 || developed <= 0) return developed;
  const int64_t step = StitchingCutStep();
  // Rounds up: 2604 with a step of 50 gives 2650, and the 46 mm go to the start, or 23 to each
  // end. The cap of 32767 is the largest value the 16-bit length in the bar record can hold.
  const int64_t rounded = std::min<int64_t>((static_cast<int64_t>(developed) + step - 1) / step * step, 32767);
  // Not negative even when the cap makes the rounded length smaller than the developed one; the
  // polyline is then left unchanged.
  const int32_t extra = static_cast<int32_t>(std::max<int64_t>(0, rounded - developed));
  const int32_t atStart = bothEnds ? extra / 2 : extra;
  poly.front().x -= atStart;
  if (bothEnds) poly.back().x += extra - atStart;
  return static_cast<int32_t>(rounded);
}

}  // namespace

// Point 1 of a stitching polyline lies on the beam's near face. rb is the leg before it, ra the
// farthest point beyond it, and a bar that ends at the face has ra = 0. Both are differences, so a
// polyline moved sideways gives the same reach.
void StitchingReach(const std::vector<TPoint>& poly, int32_t& ra, int32_t& rb) {
  ra = rb = 0;
  if (poly.size() < 2) return;
  rb = std::max(0, poly[1].x - poly[0].x);
  for (const TPoint& p : poly) ra = std::max(ra, p.x - poly[1].x);
}

std::vector<TPoint> cGeoPlt::JoinedOutline(int k) const {
  std::vector<TPoint> out;
  const cPlateaL* own = parts[0].get();
  const cPlateaL* nb = k >= 0 && k < kMaxSlabZoneVertices ? parts[1 + k].get() : nullptr;
  // An empty outline tells LayoutBars to clip to this field alone.
  if (!own || !nb || neighbourEdge[k] < 0) return out;
  const int n = own->vertexCount, m = nb->vertexCount, e = neighbourEdge[k];
  if (n < 3 || m < 3) return out;
  // Round this field from the end of the shared edge (vertex k) to its start
  // (vertex k - 1), across the beam to the neighbour's vertex at that end
  // (its vertex e: the neighbour runs the edge the other way) and round the
  // neighbour back to its vertex e - 1, across from vertex k. The outline
  // takes in the beam between the two fields.
  for (int i = 0; i < n; ++i) out.push_back(own->vertices[(k + i) % n]);
  for (int i = 0; i < m; ++i) out.push_back(nb->vertices[(e + i) % m]);
  return out;
}

// Sorts the bars under each edge beam by who has them. With a neighbour: 0 nobody, 1 both with
// equal diameter and spacing, 2 both but different, 3 this raft only, 4 the neighbour only.
// Without one: 5 no bars, 6 bars of this raft. A spacing of 0 means no bars. The types steer the
// polylines here and the layout in LayoutBars.
void cGeoPlt::BuildBeamRuns(const RaftBarRecord* own, int ownCount) {
  const int n = VertexCount();
  RaftReinfRecord* ownRecord = ReinfOf(slabZone);
  // Records are written back only when the caller passed the table's own array; with any other
  // array the lengths stay in the run alone.
  RaftBarRecord* ownRecords = ownRecord && RaftBars(*ownRecord) == own ? RaftBars(*ownRecord) : nullptr;
  beamRuns.assign(static_cast<size_t>(n), RaftBeamRun{});
  for (int k = 0; k < n; ++k) {
    RaftBeamRun& run = beamRuns[static_cast<size_t>(k)];
    run.ownStrip = static_cast<int16_t>(2 + k);
    const bool hasNeighbour = strips[static_cast<size_t>(2 + n + k)].Exists();
    run.neighbourStrip = hasNeighbour ? static_cast<int16_t>(2 + n + k) : -1;
    const int ri = RaftStitchRecord(k, 1);
    const RaftBarRecord ownBars = ri < ownCount ? own[ri] : RaftBarRecord{};
    const bool ownPresent = ownBars.spacing != 0;
    RaftBarRecord nbBars{};
    if (hasNeighbour) {
      const RaftReinfRecord* nr = ReinfOf(neighbourZone[k]);
      // The neighbour stores its bars under its own edge number, not under k.
      const int ni = RaftStitchRecord(neighbourEdge[k], 1);
      if (nr && ni < nr->barCount && RaftBars(*nr)) nbBars = RaftBars(*nr)[ni];
      const bool nbPresent = nbBars.spacing != 0;
      if (!ownPresent && !nbPresent) run.type = 0;
      else if (ownPresent && nbPresent)
        run.type = (ownBars.diameter == nbBars.diameter && ownBars.spacing == nbBars.spacing) ? 1 : 2;
      else run.type = ownPresent ? 3 : 4;
    } else {
      run.type = ownPresent ? 6 : 5;
    }
    run.sides = static_cast<int16_t>(run.type == 2 ? 2 : (run.type == 0 || run.type == 5) ? 0 : 1);
    if (run.type == 0 || run.type == 5) continue;
    const int32_t b = edgeBeamWidth[k], h = edgeBeamHeight[k];
    const int32_t wO = strips[static_cast<size_t>(2 + k)].width;
    const int32_t wN = hasNeighbour ? strips[static_cast<size_t>(2 + n + k)].width : 0;
    // The anchorage is stored in bar diameters: 40 for a bar of 16 makes 640 mm.
    const int32_t EO = ownBars.anchorage * ownBars.diameter, EN = nbBars.anchorage * nbBars.diameter;
    if (run.type == 1) {
      // Equal bars become one straight bar across both rafts: anchorage and strip on this side,
      // then the beam, the other strip and the anchorage again. This raft's anchorage serves both
      // ends.
      run.polyline[0] = {{0, edgeCover - h}, {EO + wO, edgeCover - h}, {EO + wO + EO + wN + b, edgeCover - h}};
      run.developedLength[0] = EO + wO + EO + wN + b;
    } else {
      if (ownBars.spacing != 0) {
        // Bars at an outer edge run on to the far face in every case. The others do so only when
        // the anchorage is longer than the beam plus what lies beyond it: the neighbour's strip
        // for type 2, the larger flange for type 3.
        const bool past = run.type == 6 || (run.type == 2 && EO > b + wN) || (run.type == 3 && EO > b + edgeBeamFlange[k]);
        run.developedLength[0] = StitchingLength(wO, EO, b, h, beamCover, edgeCover, past, run.polyline[0]);
      }
      if (nbBars.spacing != 0) {
        const bool past = (run.type == 2 && EN > b + wO) || (run.type == 4 && EN > b + 1000);
        run.developedLength[1] = StitchingLength(wN, EN, b, h, beamCover, edgeCover, past, run.polyline[1]);
      }
    }
    // Each side's bars rounded up to the cutting step; this raft keeps the
    // rounded length of its own bars in their record.
    for (int side = 0; side < 2; ++side)
      run.developedLength[side] =
          RoundStitchingPolyline(run.polyline[side], run.developedLength[side], run.type == 1 && side == 0);
    // This changes the project's bar record as a side effect of the layout. The narrowing is sound
    // because the rounding above capped the length.
    if (run.developedLength[0] > 0 && ri < ownCount && ownRecords)
      ownRecords[ri].length = static_cast<int16_t>(run.developedLength[0]);
    // Into the section drawing's frame: 100 to the right, the neighbour's
    // polyline only beside bars of this raft.
    if (!run.polyline[0].empty())
      for (auto& poly : run.polyline)
        for (TPoint& p : poly) p.x += 100;
    // The section: the beam flanked by the two raft slabs.
    const int32_t tO = strips[static_cast<size_t>(2 + k)].thickness;
    const int32_t tN = hasNeighbour ? strips[static_cast<size_t>(2 + n + k)].thickness : tO;
    // The drawn widths: a side's first leg ends on the beam's near face, so
    // each side with bars reaches from the section's end to the end of that
    // leg (the neighbour's polyline, when it was not moved, as if it were);
    // beyond the beam a group across both rafts keeps its far end 100 clear.
    const std::vector<TPoint>& po = run.polyline[0];
    const std::vector<TPoint>& pn = run.polyline[1];
    // For strips of 1000, an anchorage of 640, a beam of 300 and no rounding, a type 1 bar has its
    // points at 100, 1740 and 3680. So dO is 1740, dN is 1940 - 300 + 100 = 1740, and W is 3780,
    // which is 100 past the bar's end.
    const int32_t dO = po.size() >= 2 ? po[1].x : 1000;
    int32_t dN = 1000;
    if (pn.size() >= 2) dN = pn[1].x + (po.empty() ? 100 : 0);
    else if (run.type == 1 && po.size() >= 2) dN = std::max(0, po.back().x - po[1].x - b) + 100;
    const int32_t W = dO + b + dN;
    TPoint* o = run.outline;
    // Drawn from the beam's top at 0 down to -h. The slabs are flush with the beam's underside,
    // this raft on the left and the neighbour on the right.
    o[0] = {0, -h};
    o[1] = {W, -h};
    o[2] = {W, -h + tN};
    o[3] = {W - dN, -h + tN};
    o[4] = {W - dN, 0};
    o[5] = {W - dN - b, 0};
    o[6] = {W - dN - b, -h + tO};
    o[7] = {0, -h + tO};
  }
}

// Returns false when the raft has no bar records. Otherwise the bars are numbered in a fixed
// order: top mesh, bottom mesh, then the stitching groups edge by edge.
bool cGeoPlt::LayoutBars() {
  if (!barsStale) return barCount > 0;
  // The shapes are kept: a new layout writes over them.
  barCount = 0;
  if (!parts[0]) return false;
  RaftReinfRecord* r = ReinfOf(slabZone);
  if (!r || r->barCount <= 0 || !RaftBars(*r)) return false;
  const RaftBarRecord* rec = RaftBars(*r);
  const int count = r->barCount;
  const int n = VertexCount();
  // Comes first because the runs decide which stitching groups exist and how far they reach. It
  // also writes the rounded lengths into the records, so the copies taken below already have them.
  BuildBeamRuns(rec, count);
  LayoutMeshBars(0, rec[0]);
  if (count > 1) LayoutMeshBars(1, rec[1]);
  barGroupCount = 2;
  for (int k = 0; k < n; ++k) {
    const RaftBeamRun& run = beamRuns[static_cast<size_t>(k)];
    const int ri = RaftStitchRecord(k, 1);
    const RaftBarRecord own = ri < count ? rec[ri] : RaftBarRecord{};
    const int ns = 2 + n + k;
    int32_t ra, rb;
    switch (run.type) {
      case 1:
      case 3:
      case 6:
        StitchingReach(run.polyline[0], ra, rb);
        if (run.type == 1) {
          // One group for both rafts, laid over the two fields joined.
          const std::vector<TPoint> joined = JoinedOutline(k);
          LayoutStripBars(2 + k, own, 0.5, ra, rb, joined.size() >= 3 ? &joined : nullptr);
        } else {
          // At an outer edge the rows start a tenth of the spacing from the end of the edge,
          // otherwise half of it: 20 or 100 mm for a spacing of 200.
          LayoutStripBars(2 + k, own, run.type == 6 ? 0.1 : 0.5, ra, rb);
        }
        if (strips[static_cast<size_t>(ns)].Exists()) {
          RaftStrip& nb = strips[static_cast<size_t>(ns)];
          // The neighbour's strip refers to the same bars as this one under a joined group, so
          // adding up the counts of both strips would count these bars twice. For type 3 it has
          // none.
          nb.bottomBarCount = run.type == 1 ? strips[static_cast<size_t>(2 + k)].bottomBarCount : int16_t{0};
          nb.bottomFirstBar = run.type == 1 ? strips[static_cast<size_t>(2 + k)].bottomFirstBar : int16_t{0};
          nb.topBarCount = nb.topFirstBar = 0;
        }
        barGroupCount = static_cast<int16_t>(barGroupCount + 1);
        break;
      case 2:
      case 4: {
        const RaftReinfRecord* nr = ReinfOf(neighbourZone[k]);
        const int ni = RaftStitchRecord(neighbourEdge[k], 1);
        const RaftBarRecord nbBars = nr && ni < nr->barCount && RaftBars(*nr) ? RaftBars(*nr)[ni] : RaftBarRecord{};
        if (run.type == 2) {
          StitchingReach(run.polyline[0], ra, rb);
          // Two separate groups lie under this beam, this raft's starting at 0.3 of its spacing
          // and the neighbour's at 0.5 of its own.
          LayoutStripBars(2 + k, own, 0.3, ra, rb);
        } else {
          strips[static_cast<size_t>(2 + k)].bottomBarCount = strips[static_cast<size_t>(2 + k)].bottomFirstBar = 0;
        }
        StitchingReach(run.polyline[1], ra, rb);
        LayoutStripBars(ns, nbBars, 0.5, ra, rb);
        barGroupCount = static_cast<int16_t>(barGroupCount + (run.type == 2 ? 2 : 1));
        break;
      }
      default:
        strips[static_cast<size_t>(2 + k)].bottomBarCount = strips[static_cast<size_t>(2 + k)].bottomFirstBar = 0;
        if (ns < stripCount) strips[static_cast<size_t>(ns)].bottomBarCount = strips[static_cast<size_t>(ns)].bottomFirstBar = 0;
        break;
    }
  }
  return true;
}

// The side with more steel per metre overwrites the whole record of the other, length and
// anchorage included; a tie goes to own. Ten bars of 12 win over five of 16, as 10 * 144 exceeds 5
// * 256. If either side has no bars both stay as they are, so bars are not introduced where there
// were none.
void MatchStitchingBars(RaftBarRecord& own, RaftBarRecord& other) {
  if (own.spacing == 0 || other.spacing == 0) return;
  const int64_t a = static_cast<int64_t>(own.barsPerMetre) * BarArea(own.diameter);
  const int64_t b = static_cast<int64_t>(other.barsPerMetre) * BarArea(other.diameter);
  if (a >= b) other = own;
  else own = other;
}

// Changes the stored records before it sums them: under the symmetry option this raft's stitching
// bars and its neighbours' are made equal first, so the areas read below already include the
// exchange.
void cGeoPlt::LoadBarAreas() {
  RaftReinfRecord* r = ReinfOf(slabZone);
  RaftBarRecord* rec = r ? RaftBars(*r) : nullptr;
  const int count = r && rec ? r->barCount : 0;
  const int n = VertexCount();
  if (ProjectParameters.raftSymmetryUnderBeams && rec)
    for (int k = 0; k < n; ++k) {
      if (!strips[static_cast<size_t>(2 + n + k)].Exists()) continue;
      RaftReinfRecord* nr = ReinfOf(neighbourZone[k]);
      const int oi = RaftStitchRecord(k, 1), ni = RaftStitchRecord(neighbourEdge[k], 1);
      if (!nr || !RaftBars(*nr) || oi >= count || ni >= nr->barCount) continue;
      MatchStitchingBars(rec[oi], RaftBars(*nr)[ni]);
    }
  if (rec && count >= 4) {
    // The mesh has the same bars in both directions, so the records of the second direction are
    // copied from the first, top and bottom.
    rec[2] = rec[0];
    rec[3] = rec[1];
  }
  // A missing record comes back as an empty one, which adds nothing to the sums, so the loop below
  // needs no special cases.
  auto recordOf = [&](int zone, int index) -> RaftBarRecord {
    const RaftReinfRecord* z = ReinfOf(zone);
    if (!z || index < 0 || index >= z->barCount || !RaftBars(*z)) return RaftBarRecord{};
    return RaftBars(*z)[index];
  };
  for (int s = 0; s < stripCount; ++s) {
    RaftStrip& st = strips[static_cast<size_t>(s)];
    if (!st.Exists()) continue;
    const int zone = st.part == 0 ? slabZone : neighbourZone[st.part - 1];
    st.barPerimeter = 0;
    for (int j = 0; j < 2; ++j) {
      // Face 0 is the top, 1 the bottom. A mesh strip has only the mesh bars; an edge strip adds
      // its stitching bars to the mesh that runs through it. Strips beyond a beam read the
      // neighbour's records.
      RaftBarRecord bars[2] = {recordOf(zone, j), RaftBarRecord{}};
      if (!st.IsMesh()) bars[1] = recordOf(zone, RaftStitchRecord(st.edge, j));
      double perMetre = 0, area = 0;
      for (const RaftBarRecord& b : bars) {
        perMetre += b.barsPerMetre;
        area += static_cast<double>(b.barsPerMetre) * BarArea(b.diameter);
        // Sums both faces, each product truncated on its own. Five bars of 14 and five of 16 per
        // metre give 219 + 251 = 470 mm.
        st.barPerimeter += GeoTrunc(kPi * b.diameter * b.barsPerMetre);
      }
      if (j == 0) st.topBarsPerMetre = perMetre, st.topArea = area;
      else st.bottomBarsPerMetre = perMetre, st.bottomArea = area;
    }
  }
}

// Rows count from 1: the mesh takes 1 and 2, and the listed stitching groups follow in strip order
// from 3. A row past the list gives the record of the last strip that has one, listed or not, and
// null if there is none.
const RaftBarRecord* cGeoPlt::BarRecord(int row) const {
  const RaftReinfRecord* r = ReinfOf(slabZone);
  if (!r || r->barCount <= 0 || !RaftBars(*r) || row < 1) return nullptr;
  if (row <= 2) return row - 1 < r->barCount ? &RaftBars(*r)[row - 1] : nullptr;
  const RaftBarRecord* last = nullptr;
  int counted = 2;
  for (int s = 2; s < stripCount; ++s) {
    const RaftBarRecord* record = StitchRecord(s);
    if (!record) continue;
    last = record;
    if (!StitchListed(s)) continue;
    if (++counted == row) return last;
  }
  return last;
}

// The pointer leads into the project's table, so writing through it changes the bars of this raft
// or, for a strip beyond a beam, those of the neighbour.
RaftBarRecord* cGeoPlt::StitchRecord(int s) const {
  if (s < 2 || s >= stripCount || static_cast<size_t>(s) >= strips.size()) return nullptr;
  const RaftStrip& st = strips[static_cast<size_t>(s)];
  if (!st.Exists()) return nullptr;
  RaftReinfRecord* z = ReinfOf(st.part == 0 ? slabZone : neighbourZone[st.part - 1]);
  const int index = RaftStitchRecord(st.edge, 1);
  if (!z || index >= z->barCount || !RaftBars(*z)) return nullptr;
  return &RaftBars(*z)[index];
}

// A group across both rafts is listed once, under this raft's strip, and its far strip is left
// out. That depends on beamRuns, so BuildBeamRuns has to have run for the current raft.
bool cGeoPlt::StitchListed(int s) const {
  const RaftBarRecord* record = StitchRecord(s);
  if (!record || record->spacing == 0) return false;
  const int n = VertexCount();
  const int run = s - n - 2;
  return !(run >= 0 && static_cast<size_t>(run) < beamRuns.size() && beamRuns[static_cast<size_t>(run)].type == 1);
}

// Uses the same order as BarRecord: entry i of the list is row 3 + i.
std::vector<int> cGeoPlt::ListedStitchStrips() const {
  std::vector<int> listed;
  for (int s = 2; s < stripCount; ++s)
    if (StitchListed(s)) listed.push_back(s);
  return listed;
}

void cGeoPlt::StripBarSummary(int face, int count[2], int meanLengthCm[2]) const {
  for (int s = 0; s < 2; ++s) {
    count[s] = meanLengthCm[s] = 0;
    if (static_cast<size_t>(s) >= strips.size()) continue;
    const RaftStrip& st = strips[static_cast<size_t>(s)];
    const int c = face == 0 ? st.topBarCount : st.bottomBarCount;
    const int first = face == 0 ? st.topFirstBar : st.bottomFirstBar;
    // A row of the mesh that misses the outline is laid as a bar of no
    // length: it is no bar, counted nor measured.
    int64_t sum = 0;
    int laid = 0;
    for (int b = 0; b < c && first + b < barCount; ++b) {
      const RaftBarShape& shape = bars[static_cast<size_t>(first + b)];
      if (shape.length <= 0 || (shape.start.x == shape.end.x && shape.start.y == shape.end.y)) continue;
      sum += shape.length;
      ++laid;
    }
    count[s] = laid;
    // Millimetres to whole centimetres, rounded down: bars of 4000, 4000 and 3505 give 11505 / 30
    // = 383.
    meanLengthCm[s] = laid > 0 ? static_cast<int>(sum / (static_cast<int64_t>(laid) * 10)) : 0;
  }
}

// Steps through the zones in a circle until one has both a valid raft and bars. The index is kept
// locally because BuildRaft changes slabZone on every try. After as many tries as there are zones
// the search has come round to the starting zone, so it ends even when none qualifies.
void cGeoPlt::SelectNext() {
  const int zones = Dimensions.ns;
  int z = slabZone;
  for (int t = 0; t < zones; ++t) {
    z = (z + 1) % std::max(zones, 1);
    if (BuildRaft(z) && LayoutBars()) return;
  }
}

void cGeoPlt::SelectPrevious() {
  const int zones = Dimensions.ns;
  int z = slabZone;
  for (int t = 0; t < zones; ++t) {
    // A zone of 0 or below wraps to the last one, so the -1 of an unset index is handled too.
    z = z <= 0 ? zones - 1 : z - 1;
    if (BuildRaft(z) && LayoutBars()) return;
  }
}
