#include "design/beams/beam_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "analysis/frame/node_joints.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"

thread_local cGeoTrv* BeamLineGeometry = nullptr;

void CreateBeamLineGeometry(int supports) {
  DeleteBeamLineGeometry();
  BeamLineGeometry = new cGeoTrv(std::max(2, supports));
}

void DeleteBeamLineGeometry() {
  delete BeamLineGeometry;
  BeamLineGeometry = nullptr;
}

int EffectiveFlangeWidth(int w, int t, int clearLength, int h) {
  if (h <= 0) return 0;
  const double reach = static_cast<double>(std::min<int64_t>(w, std::max<int64_t>(5 * static_cast<int64_t>(t), clearLength / 10)));
  const double share = static_cast<double>(std::min<int64_t>(40 * static_cast<int64_t>(t) / h, 10));
  return TruncToInt32(reach * share * 0.1);
}

namespace {

LineSegment Segment(TPoint a, TPoint b) {
  LineSegment s = MakeSegment(a, b);
  ComputeSegmentDirection(s);
  return s;
}

// (x, y) in the frame turned by the angle of (c, s): rotated by its negative.
void ToLocal(TPoint p, double c, double s, double& x, double& y) {
  x = c * p.x + s * p.y;
  y = -s * p.x + c * p.y;
}

TPoint FromLocal(double x, double y, double c, double s) {
  return TPoint{TruncToInt32(c * x - s * y), TruncToInt32(s * x + c * y)};
}

bool LevelIn(int l) { return l >= 0 && l < Dimensions.nl && l < LevelTable.Capacity(); }
bool ColumnLineIn(int c) { return c >= 0 && c < Dimensions.nc && c < ColumnLineTable.Capacity(); }
bool SpanIn(int q) { return q >= 0 && q < Dimensions.nb && q < SpanDefinitionTable.Capacity(); }

void Widen(cGeoTrv& g, TPoint p) {
  g.extentMinX = std::min(g.extentMinX, p.x);
  g.extentMinY = std::min(g.extentMinY, p.y);
  g.extentMaxX = std::max(g.extentMaxX, p.x);
  g.extentMaxY = std::max(g.extentMaxY, p.y);
}

void ShiftY(TPoint& p, int32_t d) { p.y += d; }
void ShiftY(LineSegment& s, int32_t d) {
  s.start.y += d;
  s.end.y += d;
}

}  // namespace

cGeoTrv::cGeoTrv(int supports) {
  const int n = std::max(2, supports);
  spanCapacity = n - 1;
  nodeCapacity = 2 * n;
  zoneCapacity = 3 * n - 3;
  barGroupCapacity = 64;
  spanMembers.assign(static_cast<size_t>(spanCapacity), 0);
  spans.assign(static_cast<size_t>(spanCapacity), BeamSpanRecord{});
  nodes.assign(static_cast<size_t>(nodeCapacity), BeamNodeRecord{});
  zones.assign(static_cast<size_t>(zoneCapacity), BeamZoneRecord{});
  barGroups.assign(static_cast<size_t>(barGroupCapacity), BeamBarGroup{});
}

void cGeoTrv::Clear() {
  std::fill(spans.begin(), spans.end(), BeamSpanRecord{});
  std::fill(nodes.begin(), nodes.end(), BeamNodeRecord{});
  std::fill(zones.begin(), zones.end(), BeamZoneRecord{});
  std::fill(barGroups.begin(), barGroups.end(), BeamBarGroup{});
  std::fill(spanMembers.begin(), spanMembers.end(), 0);
  nodeCount = spanCount = zoneCount = barGroupCount = 0;
  elevationShift = 0;
  extentMinX = extentMinY = extentMaxX = extentMaxY = 0;
}

int cGeoTrv::ZonesLength(int first, int last) const {
  int sum = 0;
  for (int z = std::max(0, first); z <= last && z < zoneCount; ++z)
    sum += zones[static_cast<size_t>(z)].length + zones[static_cast<size_t>(z)].supportPart;
  return sum;
}

const BeamNodeMember* cGeoTrv::FindColumnBelowLineNode(const BeamNodeRecord& node) const {
  for (int i = 0; i < node.memberCount; ++i) {
    const BeamNodeMember& m = node.members[i];
    if (m.member && m.member->IsColumn() && m.member->endNode == node.frameNode) return &m;
  }
  return nullptr;
}

const BeamNodeMember* cGeoTrv::FindColumnAboveLineNode(const BeamNodeRecord& node) const {
  for (int i = 0; i < node.memberCount; ++i) {
    const BeamNodeMember& m = node.members[i];
    if (m.member && m.member->IsColumn() && m.member->startNode == node.frameNode) return &m;
  }
  return nullptr;
}

const BeamNodeMember* cGeoTrv::FindColumnAtLineNode(const BeamNodeRecord& node) const {
  const BeamNodeMember* above = FindColumnAboveLineNode(node);
  return above ? above : FindColumnBelowLineNode(node);
}

bool cGeoTrv::NodeHasColumn(int node) const {
  return node >= 0 && node < nodeCount && FindColumnAtLineNode(nodes[static_cast<size_t>(node)]) != nullptr;
}

bool cGeoTrv::BuildBeamLine(int f, int l) {
  if (l == level && f == frame && ProjectStateFlags.flag[FlagBeamsDesigned]) return built != 0;
  ++buildCount;
  Clear();
  frame = static_cast<int16_t>(f);
  level = static_cast<int16_t>(l);
  built = barsPending = 0;
  checked = 1;

  const bool frameIn = f >= 0 && f < Dimensions.nt && f < FrameTable.Capacity() &&
                       f < static_cast<int>(FrameGeometryTable.size()) && LevelIn(l);
  if (!frameIn) return false;
  FrameGeometry& g = FrameGeometryTable[static_cast<size_t>(f)];
  const int s = FrameTable[f].nSpans;

  // 2. The spans, in the order of the frame's beam slots at the level.
  for (int p = 0; p < s; ++p) {
    FrameMember* m = g.Member(g.columnMemberCount + l * s + p);
    if (!m || m->type == 0 || m->startNode < 0 || m->endNode < 0) continue;
    if (spanCount >= spanCapacity || nodeCount + 2 > nodeCapacity) break;
    if (!SpanIn(m->element) || l >= LevelSpanTable.Levels() || m->element >= LevelSpanTable.RowCapacity()) continue;
    BeamSpanRecord& span = spans[static_cast<size_t>(spanCount)];
    span.member = m;
    span.spanRecord = &LevelSpanTable.At(l, m->element);
    span.startColumnLine = static_cast<int16_t>(SpanDefinitionTable[m->element].i - 1);
    span.endColumnLine = static_cast<int16_t>(SpanDefinitionTable[m->element].j - 1);
    spanMembers[static_cast<size_t>(spanCount)] = m->index;
    span.inclined = m->startLevel != m->endLevel;
    span.panelBeam = m->kind == FrameMemberKind::PanelBeam;
    const SectionTypeRecord* section = BeamSectionType(m->type);
    span.depth = section ? section->h : 0;
    const FrameMember* above = l + 1 < Dimensions.nl ? g.Member(g.columnMemberCount + (l + 1) * s + p) : nullptr;
    span.panelBeamAbove = above && above->type != 0 && above->kind == FrameMemberKind::PanelBeam;
    if (nodeCount == 0 || nodes[static_cast<size_t>(nodeCount - 1)].frameNode != m->startNode) {
      nodes[static_cast<size_t>(nodeCount)].frameNode = m->startNode;
      ++nodeCount;
    }
    span.startNode = static_cast<int16_t>(nodeCount - 1);
    nodes[static_cast<size_t>(nodeCount)].frameNode = m->endNode;
    span.endNode = nodeCount++;
    nodes[static_cast<size_t>(span.startNode)].spanStarting = &span;
    nodes[static_cast<size_t>(span.endNode)].spanEnding = &span;
    ++spanCount;
  }

  // 3. No beam.
  if (spanCount == 0) {
    zoneCount = 0;
    return false;
  }

  // 4.
  built = barsPending = 1;
  checked = 0;
  // Written only when it changes: lines built side by side leave it alone.
  if (Flux.beamBar != 1) Flux.beamBar = 1;
  zoneCount = static_cast<int16_t>(3 * spanCount);
  barCover = l < BeamSpecTable.bars.Capacity() ? BeamSpecTable.bars[l].cf : 0;
  for (int i = 0; i < nodeCount; ++i) {
    BeamNodeRecord& node = nodes[static_cast<size_t>(i)];
    const FrameNode* fn = g.Node(node.frameNode);
    if (!fn) continue;
    node.frameNodeData = fn;
    node.outlineCount = std::min<int16_t>(fn->outlineCount, 12);
    for (int k = 0; k < 12; ++k) node.outline[k] = fn->outline[k];
    node.columnLine = fn->columnLine;
    node.otherLevel = fn->level != l;
  }

  // 6.1 The other members at every node.
  for (int i = 0; i < nodeCount; ++i) BuildNodeMembers(nodes[static_cast<size_t>(i)], g);

  // 5. Supports.
  int32_t correction = 0;
  for (int i = 0; i < spanCount; ++i) {
    BeamSpanRecord& span = spans[static_cast<size_t>(i)];
    if (span.panelBeam || span.panelBeamAbove) continue;
    int32_t d = 0;
    ComputeSpanSupports(span, d);
    const int32_t c = std::max(0, GetMemberClearLength(g, *span.member));
    if (d > 0) correction += d - c;
    if (d < 10) span.excluded = 1;
    nodes[static_cast<size_t>(span.endNode)].cumulativeCorrection = correction;
  }

  // 6.4 The span face lines and the node face lines.
  for (int i = 0; i < spanCount; ++i) {
    BeamSpanRecord& span = spans[static_cast<size_t>(i)];
    const FrameMember& m = *span.member;
    for (int k = 0; k < 4; ++k) span.memberCorners[k] = m.corners[k];
    span.topLine = Segment(m.corners[0], m.corners[3]);
    span.bottomLine = Segment(m.corners[1], m.corners[2]);
  }
  for (int i = 0; i < nodeCount; ++i) NodeFaceLines(nodes[static_cast<size_t>(i)]);

  // 7. Free line ends.
  FreeLineEnds();

  // 8. Directions and lengths.
  for (int i = 0; i < nodeCount; ++i) {
    ComputeSegmentDirection(nodes[static_cast<size_t>(i)].topFaceLine);
    ComputeSegmentDirection(nodes[static_cast<size_t>(i)].bottomFaceLine);
  }
  for (int i = 0; i < spanCount; ++i) {
    BeamSpanRecord& span = spans[static_cast<size_t>(i)];
    for (LineSegment* line : {&span.topLine, &span.bottomLine}) {
      if (span.excluded) {
        line->end = line->start;
        line->length = 0;
        line->dirX = span.member->dirCos;
        line->dirY = span.member->dirSin;
      } else {
        ComputeSegmentDirection(*line);
      }
    }
  }

  // 9. Heights.
  ShiftHeights();

  // 11. Neighbours and clear lengths; 12. sections; 13. continuity; 15. zones.
  for (int i = 0; i < spanCount; ++i) {
    BeamSpanRecord& span = spans[static_cast<size_t>(i)];
    span.previous = nodes[static_cast<size_t>(span.startNode)].spanEnding;
    span.next = nodes[static_cast<size_t>(span.endNode)].spanStarting;
    const double c = span.member->dirCos, sn = span.member->dirSin;
    double ts, tsy, te, tey, bs, bsy, be, bey;
    ToLocal(span.topLine.start, c, sn, ts, tsy);
    ToLocal(span.topLine.end, c, sn, te, tey);
    ToLocal(span.bottomLine.start, c, sn, bs, bsy);
    ToLocal(span.bottomLine.end, c, sn, be, bey);
    const bool startColumn = NodeHasColumn(span.startNode) && !span.inclined;
    const bool endColumn = NodeHasColumn(span.endNode) && !span.inclined;
    const double start = startColumn ? std::max(ts, bs) : std::min(ts, bs);
    const double end = endColumn ? std::min(te, be) : std::max(te, be);
    span.clearLength = std::max(0, TruncToInt32(end - start));
  }
  SpanSections();
  for (int i = 0; i < spanCount; ++i) Continuity(spans[static_cast<size_t>(i)]);
  for (int i = 0; i < spanCount; ++i) SpanZones(i);
  return true;
}

// Step 10: the support points of the span's two ends, the clear distance D
// between the supports' faces along the span, and the projected half-sizes.
void cGeoTrv::ComputeSpanSupports(BeamSpanRecord& span, int32_t& clear) const {
  const FrameMember& m = *span.member;
  const SpanDefinition& def = SpanDefinitionTable[m.element];
  const double d = def.dirCos[0], f = def.dirCos[1];
  TPoint support[2] = {};
  double half[2] = {}, proj[2] = {};
  const int lines[2] = {span.startColumnLine, span.endColumnLine};
  const int levels[2] = {m.runsWithFrame ? m.startLevel : m.endLevel, m.runsWithFrame ? m.endLevel : m.startLevel};
  for (int e = 0; e < 2; ++e) {
    if (!ColumnLineIn(lines[e]) || !LevelIn(levels[e]) || levels[e] >= LevelColumnTable.Levels() ||
        lines[e] >= LevelColumnTable.RowCapacity())
      continue;
    const ColumnLineRecord& line = ColumnLineTable[lines[e]];
    int lv = levels[e];
    if (LevelColumnTable.At(lv, lines[e]).sezione == 0 && lv + 1 < std::min<int>(Dimensions.nl, LevelColumnTable.Levels()))
      ++lv;
    const ColumnRecord& column = LevelColumnTable.At(lv, lines[e]);
    const SectionTypeRecord* section = ColumnSectionType(column.sezione);
    const double ac = line.dirCos[0], as = line.dirCos[1];
    const double a = std::fabs(ac * d + as * f), b = std::fabs(-as * d + ac * f);
    proj[e] = std::max(a, b);
    half[e] = section ? (a > b ? section->h / 2.0 : section->b / 2.0) : 0.0;
    TPoint p = section ? TPoint{column.xc, column.yc} : TPoint{line.xf, line.yf};
    // The span's axis at this end: the middle of its plan outline's end.
    const TPoint* w = span.spanRecord->webOutline;
    TPoint q = e == 0 ? PointMid(w[0], w[3]) : PointMid(w[1], w[2]);
    if (w[0] == w[1] && w[1] == w[2]) q = p;
    MovePointsToLineIntersection(p, q, Vector2{ac, as}, Vector2{d, f}, q);
    support[e] = p;
  }
  const double dx = static_cast<double>(support[1].x) - support[0].x;
  const double dy = static_cast<double>(support[1].y) - support[0].y;
  double dist = std::sqrt(dx * dx + dy * dy);
  for (int e = 0; e < 2; ++e)
    if (proj[e] != 0.0) dist -= half[e] / proj[e];
  clear = TruncToInt32(dist);
  span.startOffset = TruncToInt32(half[0] * proj[0]);
  span.endOffset = TruncToInt32(half[1] * proj[1]);
}

// Step 6.1: every member at the node that is not a span of the line, with
// its two corners at the node first and two more placed away from it.
void cGeoTrv::BuildNodeMembers(BeamNodeRecord& node, const FrameGeometry& g) {
  const FrameNode* fn = node.frameNodeData;
  node.memberCount = 0;
  if (!fn) return;
  for (int i = 0; i < std::min<int>(fn->memberCount, kFrameNodeMembers); ++i) {
    const FrameMember* m = g.Member(fn->members[i]);
    if (!m || m->type == 0) continue;
    bool own = false;
    for (int k = 0; k < spanCount; ++k) own = own || spanMembers[static_cast<size_t>(k)] == m->index;
    if (own) continue;
    node.members[node.memberCount++] = NodeMemberCorners(*m, node.frameNode);
  }
}

// The end region of member m at frame node `frameNode`: its two corners at
// the node first, with the direction pointing away from the node, and two
// more 300 mm (a beam: 900 mm) further on.
BeamNodeMember NodeMemberCorners(const FrameMember& m, int frameNode) {
  BeamNodeMember entry;
  entry.member = &m;
  if (m.endNode == frameNode) {
    entry.corners[0] = m.corners[3];
    entry.corners[1] = m.corners[2];
    entry.dirCos = -m.dirCos;
    entry.dirSin = -m.dirSin;
  } else {
    entry.corners[0] = m.corners[0];
    entry.corners[1] = m.corners[1];
    entry.dirCos = m.dirCos;
    entry.dirSin = m.dirSin;
  }
  double x0, y0, x1, y1;
  ToLocal(entry.corners[0], entry.dirCos, entry.dirSin, x0, y0);
  ToLocal(entry.corners[1], entry.dirCos, entry.dirSin, x1, y1);
  const double x = std::max(x0, x1) + (m.IsBeam() ? 900 : 300);
  entry.corners[2] = FromLocal(x, y1, entry.dirCos, entry.dirSin);
  entry.corners[3] = FromLocal(x, y0, entry.dirCos, entry.dirSin);
  return entry;
}

namespace {

// A beam or column as the node corners see it: four corners and a direction.
struct Piece {
  TPoint c[4];
  double dx, dy;
};

Piece BeamPiece(const FrameMember& m) {
  Piece p{};
  for (int k = 0; k < 4; ++k) p.c[k] = m.corners[k];
  p.dx = m.dirCos;
  p.dy = m.dirSin;
  return p;
}

Piece ColumnPiece(const BeamNodeMember& m) {
  Piece p{};
  for (int k = 0; k < 4; ++k) p.c[k] = m.corners[k];
  p.dx = m.dirCos;
  p.dy = m.dirSin;
  return p;
}

// The crossing of X's edge through corner `corner` with the line through
// point q along the column's direction.
TPoint EdgeMeetsFace(const Piece& x, int corner, const Piece& column, TPoint q) {
  return IntersectLines(x.c[corner], Vector2{x.dx, x.dy}, q, Vector2{column.dx, column.dy});
}

bool EdgesCross(const Piece& e, int ce, const Piece& s, int cs, TPoint& out) {
  return TryIntersectLines(e.c[ce], Vector2{e.dx, e.dy}, s.c[cs], Vector2{s.dx, s.dy}, out);
}

bool Between(int32_t x, int32_t a, int32_t b) { return x >= std::min(a, b) && x <= std::max(a, b); }

bool IsLeftOfOrOn(TPoint p, TPoint q, TPoint r) {
  return (static_cast<double>(q.x) - r.x) * (static_cast<double>(p.y) - r.y) -
             (static_cast<double>(p.x) - r.x) * (static_cast<double>(q.y) - r.y) >=
         0;
}

// Where S's edge through `corner` cuts the column's face segment from
// corner a to corner b; false when it misses it.
bool CutsFaceSegment(const Piece& x, int corner, const Piece& column, int a, int b, TPoint& out) {
  LineSegment seg = MakeSegment(column.c[a], column.c[b]);
  ComputeSegmentDirection(seg);
  return IntersectLineWithSegment(seg, x.c[corner], Vector2{x.dx, x.dy}, out);
}

}  // namespace

// Steps 6.2 and 6.3: working copies of the column below (the footing when
// there is none), the column above and the beams starting and ending at the
// node; their corners joined as in the frame's joints, and the node's joint
// outline rebuilt from them. The frame geometry is left as it is.
cGeoTrv::NodeJoint cGeoTrv::JoinNodeMembers(BeamNodeRecord& node) const {
  NodeJoint j;
  const FrameNode* fn = node.frameNodeData;
  if (!fn || frame < 0 || frame >= static_cast<int>(FrameGeometryTable.size())) return j;
  const FrameGeometry& g = FrameGeometryTable[static_cast<size_t>(frame)];
  const int index = fn->index;
  const FrameMember* otherStarting = nullptr;
  const FrameMember* otherEnding = nullptr;
  auto take = [&](int slot, const FrameMember& m) {
    j.members[slot] = m;
    j.has[slot] = true;
  };
  for (int i = 0; i < std::min<int>(fn->memberCount, kFrameNodeMembers); ++i) {
    const FrameMember* m = g.Member(fn->members[i]);
    if (!m || m->type == 0) continue;
    if (m->IsColumn() && m->endNode == index && !j.has[NodeJoint::kBelow]) take(NodeJoint::kBelow, *m);
    if (m->IsColumn() && m->startNode == index && !j.has[NodeJoint::kAbove]) take(NodeJoint::kAbove, *m);
    if (m->IsBeam() && m->level != level) {
      if (m->startNode == index && !otherStarting) otherStarting = m;
      if (m->endNode == index && !otherEnding) otherEnding = m;
    }
  }
  if (node.spanStarting) take(NodeJoint::kStarting, *node.spanStarting->member);
  if (node.spanEnding) take(NodeJoint::kEnding, *node.spanEnding->member);
  // The footing stands for a missing column below, its top a little lower
  // so that the beam's face crosses it.
  if (!j.has[NodeJoint::kBelow] && fn->footing >= 0) {
    const FrameMember* footing = g.Member(fn->footing);
    if (footing && footing->type != 0) {
      take(NodeJoint::kBelow, *footing);
      FrameMember& f = j.members[NodeJoint::kBelow];
      f.endNode = static_cast<int16_t>(index);
      if (f.isFoundation) f.corners[2].y -= 10, f.corners[3].y -= 10;
    }
  }

  // The joint's list: column below, beam starting, column above, beam
  // ending. A missing column has its opposite standing for it when both
  // beams exist; a missing beam, one of another level.
  constexpr int16_t kElsewhere = 9999;
  FrameMember work[4];
  int16_t list[4];
  int count = 0;
  auto add = [&](const FrameMember& m) {
    work[count] = m;
    list[count] = static_cast<int16_t>(count);
    ++count;
  };
  const bool bothBeams = j.has[NodeJoint::kStarting] && j.has[NodeJoint::kEnding];
  auto column = [&](int own, int opposite, bool below) {
    const int from = j.has[own] ? own : bothBeams && j.has[opposite] ? opposite : -1;
    if (from < 0) return;
    FrameMember m = j.members[from];
    m.startNode = static_cast<int16_t>(below ? kElsewhere : index);
    m.endNode = static_cast<int16_t>(below ? index : kElsewhere);
    add(m);
  };
  auto beam = [&](int own, const FrameMember* other) {
    if (j.has[own])
      add(j.members[own]);
    else if (other)
      add(*other);
  };
  column(NodeJoint::kBelow, NodeJoint::kAbove, true);
  const int starting = count;
  beam(NodeJoint::kStarting, otherStarting);
  column(NodeJoint::kAbove, NodeJoint::kBelow, false);
  const int ending = count;
  beam(NodeJoint::kEnding, otherEnding);
  if (count < 2) return j;
  if (node.otherLevel) SortMembersAtNode(index, count, list, work, Dimensions.nl);
  FrameNode joint = *fn;
  BuildNodeOutline(joint, work, count, true, list);
  node.outlineCount = std::min<int16_t>(joint.outlineCount, 12);
  for (int k = 0; k < 12; ++k) node.outline[k] = joint.outline[k];
  // The joined corners of the copies.
  auto back = [&](int slot, int at) {
    if (!j.has[slot]) return;
    for (int k = 0; k < 4; ++k) j.members[slot].corners[k] = work[at].corners[k];
  };
  if (j.has[NodeJoint::kBelow]) back(NodeJoint::kBelow, 0);
  if (j.has[NodeJoint::kStarting]) back(NodeJoint::kStarting, starting);
  if (j.has[NodeJoint::kEnding]) back(NodeJoint::kEnding, ending);
  if (j.has[NodeJoint::kAbove]) back(NodeJoint::kAbove, ending - 1);
  return j;
}

// Step 6.4: the corners of the top and bottom face lines across a node from
// the column below (B), the column above (A), the beam ending at the node
// (E) and the beam starting there (S); the beams' corners trimmed here are
// those the spans' face lines take.
void cGeoTrv::NodeFaceLines(BeamNodeRecord& node) {
  BeamSpanRecord* es = node.spanEnding;
  BeamSpanRecord* ss = node.spanStarting;
  if (!es && !ss) return;
  const NodeJoint joint = JoinNodeMembers(node);
  Piece E = es ? BeamPiece(joint.members[NodeJoint::kEnding]) : Piece{};
  Piece S = ss ? BeamPiece(joint.members[NodeJoint::kStarting]) : Piece{};
  Piece B{}, A{};
  bool hasB = joint.has[NodeJoint::kBelow], hasA = joint.has[NodeJoint::kAbove];
  if (hasB) B = ColumnPiece(NodeMemberCorners(joint.members[NodeJoint::kBelow], node.frameNode));
  if (hasA) A = ColumnPiece(NodeMemberCorners(joint.members[NodeJoint::kAbove], node.frameNode));
  // A column below and none above at a beam with an offset end: a column
  // above stands in, 5 m high.
  if (hasB && !hasA && node.frameNodeData && node.frameNodeData->hasOffsetBeam) {
    A.c[0] = B.c[3];
    A.c[1] = B.c[2];
    A.c[2] = TPoint{B.c[2].x, B.c[2].y + 5000};
    A.c[3] = TPoint{B.c[3].x, B.c[3].y + 5000};
    A.dx = 0;
    A.dy = 1;
    hasA = true;
  }
  const bool hasE = es != nullptr, hasS = ss != nullptr;
  TPoint top0{}, top1{}, bot0{}, bot1{};
  uint8_t topMeets = 0, bottomMeets = 0, topOpen = 0, bottomOpen = 0;
  TPoint x{};

  if (!hasA && !hasB) {
    if (hasE != hasS) {
      const Piece& P = hasE ? E : S;
      top0 = top1 = P.c[hasE ? 3 : 0];
      bot0 = bot1 = P.c[hasE ? 2 : 1];
      topMeets = bottomMeets = 1;
    } else {
      for (int face = 0; face < 2; ++face) {
        const int ce = face == 0 ? 3 : 2, cs = face == 0 ? 0 : 1;
        const bool meet = EdgesCross(E, ce, S, cs, x) &&
                          (E.c[ce].x > S.c[cs].x || (x.x >= E.c[ce].x - 50 && x.x <= S.c[cs].x + 50));
        TPoint& p0 = face == 0 ? top0 : bot0;
        TPoint& p1 = face == 0 ? top1 : bot1;
        if (meet) {
          p0 = p1 = x;
        } else {
          p0 = E.c[ce];
          p1 = S.c[cs];
        }
        (face == 0 ? topMeets : bottomMeets) = meet;
        (face == 0 ? topOpen : bottomOpen) = !meet;
      }
    }
  } else if (hasA != hasB) {
    const Piece& C = hasB ? B : A;
    // The far faces: through corner 3 (below) or 0 (above) for S, 2 or 1 for E.
    const int farS = hasB ? 3 : 0, farE = hasB ? 2 : 1;
    if (hasE != hasS) {
      const Piece& P = hasE ? E : S;
      const TPoint q = C.c[hasE ? farE : farS];
      top0 = top1 = EdgeMeetsFace(P, hasE ? 3 : 0, C, q);
      bot0 = bot1 = EdgeMeetsFace(P, hasE ? 2 : 1, C, q);
      topMeets = bottomMeets = 1;
    } else if (hasB) {
      // Bottom face through the column below, top face over it.
      if (EdgesCross(E, 2, S, 1, x) && Between(x.x, B.c[0].x, B.c[1].x)) {
        bot0 = bot1 = x;
        bottomMeets = 1;
      } else {
        const TPoint q1 = EdgeMeetsFace(E, 2, B, B.c[1]);
        const TPoint q2 = EdgeMeetsFace(S, 1, B, B.c[0]);
        bot0 = bot1 = IsLeftOfOrOn(S.c[1], q1, E.c[2]) ? q1 : q2;
      }
      top0 = E.c[3];
      top1 = S.c[0];
      topMeets = EdgesCross(E, 3, S, 0, x);
      topOpen = !topMeets;
    } else {
      bot0 = E.c[2];
      bot1 = S.c[1];
      bottomMeets = EdgesCross(E, 2, S, 1, x);
      bottomOpen = !bottomMeets;
      if (EdgesCross(E, 3, S, 0, x) && Between(x.x, A.c[0].x, A.c[1].x)) {
        top0 = top1 = x;
        topMeets = 1;
      } else {
        const TPoint q1 = EdgeMeetsFace(E, 3, A, A.c[1]);
        const TPoint q2 = EdgeMeetsFace(S, 0, A, A.c[0]);
        top0 = top1 = IsLeftOfOrOn(E.c[3], q1, S.c[0]) ? q1 : q2;
      }
    }
  } else if (hasS != hasE) {
    // One beam between two columns: its faces meet the faces on the far
    // side, S's through the columns' corners 0 (above) and 3 (below), E's
    // through 1 and 2.
    const Piece& P = hasS ? S : E;
    const int topC = hasS ? 0 : 3, botC = hasS ? 1 : 2;
    const int a = hasS ? 0 : 1, b = hasS ? 3 : 2;  // the face segment of either column
    TPoint t{}, bt{};
    if (!CutsFaceSegment(P, topC, A, a, b, t)) CutsFaceSegment(P, topC, B, a, b, t);
    if (!CutsFaceSegment(P, botC, B, a, b, bt)) CutsFaceSegment(P, botC, A, a, b, bt);
    if (hasS ? bt.x < t.x : t.x < bt.x) {
      bot0 = bot1 = EdgeMeetsFace(P, botC, A, A.c[a]);
      top0 = top1 = t;
    } else {
      bot0 = bot1 = bt;
      top0 = top1 = EdgeMeetsFace(P, topC, B, B.c[b]);
    }
    topMeets = bottomMeets = hasE ? 1 : 0;
  } else {
    // Columns above and below, beams on both sides.
    const TPoint La = A.c[0], Ra = A.c[1], Lb = B.c[3], Rb = B.c[2];
    auto meetA = [&](const Piece& P, int corner, TPoint q) { return EdgeMeetsFace(P, corner, A, q); };
    auto meetB = [&](const Piece& P, int corner, TPoint q) { return EdgeMeetsFace(P, corner, B, q); };
    if (EdgesCross(E, 2, S, 1, x) && Between(x.x, B.c[0].x, B.c[1].x)) {
      bot0 = bot1 = x;
      bottomMeets = 1;
    } else if (IsLeftOfOrOn(meetB(S, 1, Rb), meetB(E, 2, Rb), meetB(E, 2, Lb))) {
      bot0 = meetA(E, 2, La);
      bot1 = meetB(E, 2, Rb);
      if (bot0.x < meetB(E, 2, Lb).x) E.c[2] = bot0;
    } else {
      bot0 = meetB(S, 1, Lb);
      bot1 = meetA(S, 1, Ra);
      if (meetB(S, 1, Rb).x < bot1.x) S.c[1] = bot1;
    }
    if (EdgesCross(E, 3, S, 0, x) && Between(x.x, A.c[0].x, A.c[1].x)) {
      top0 = top1 = x;
      topMeets = 1;
    } else if (IsLeftOfOrOn(meetA(E, 3, La), meetA(S, 0, La), meetA(S, 0, Ra))) {
      top0 = meetA(S, 0, La);
      top1 = meetB(S, 0, Rb);
      if (meetA(S, 0, Ra).x < top1.x) S.c[0] = top1;
    } else {
      top0 = meetB(E, 3, Lb);
      top1 = meetA(E, 3, Ra);
      if (top0.x < meetA(E, 3, La).x) E.c[3] = top0;
    }
  }
  node.topFaceLine = MakeSegment(top0, top1);
  node.bottomFaceLine = MakeSegment(bot0, bot1);
  node.topMeets = topMeets;
  node.bottomMeets = bottomMeets;
  node.topOpen = topOpen;
  node.bottomOpen = bottomOpen;
  // The spans' face lines end at the trimmed corners.
  if (es) {
    es->topLine.end = E.c[3];
    es->bottomLine.end = E.c[2];
  }
  if (ss) {
    ss->topLine.start = S.c[0];
    ss->bottomLine.start = S.c[1];
  }
}

// Step 7: at a line end of the line's level, crossing beams reaching beyond
// the column push the face lines outward.
namespace {

// The height of a face line at abscissa x (its start height on a vertical
// or degenerate line), truncated.
int32_t LineHeightAt(const LineSegment& line, int32_t x) {
  const double dx = static_cast<double>(line.end.x) - line.start.x;
  if (dx == 0) return line.start.y;
  const double dy = static_cast<double>(line.end.y) - line.start.y;
  return TruncToInt32(line.start.y + (static_cast<double>(x) - line.start.x) * dy / dx);
}

}  // namespace

void cGeoTrv::FreeLineEnds() {
  const FrameRecord& fr = FrameTable[frame];
  for (int i = 0; i < nodeCount; ++i) {
    BeamNodeRecord& node = nodes[static_cast<size_t>(i)];
    if (node.otherLevel || (node.spanStarting != nullptr) == (node.spanEnding != nullptr)) continue;
    const bool openAtStart = node.spanEnding == nullptr;
    const BeamSpanRecord& span = openAtStart ? *node.spanStarting : *node.spanEnding;
    int32_t ext[4] = {};
    GetNodeExtentsBeyondColumn(level, node.columnLine, span.member->element, ext);
    double c = fr.dirCos[0], s = fr.dirCos[1];
    if (openAtStart) {
      c = -c;
      s = -s;
    }
    const double e = c > 0 ? ext[2] : ext[3];
    const double x = s > 0 ? ext[0] : ext[1];
    const double k = std::sqrt((c * e) * (c * e) + (s * x) * (s * x));
    if (k <= 30) continue;
    const int32_t t = TruncToInt32(k);
    const double sign = openAtStart ? -1.0 : 1.0;
    const int32_t dx = TruncToInt32(sign * k * span.topLine.dirX);
    const int32_t dy = TruncToInt32(sign * k * span.topLine.dirY);
    if (openAtStart) {
      node.startExtent = t;
      node.topFaceLine.start.x += dx, node.topFaceLine.start.y += dy;
      node.bottomFaceLine.start.x += dx, node.bottomFaceLine.start.y += dy;
    } else {
      node.endExtent = t;
      node.topFaceLine.end.x += dx, node.topFaceLine.end.y += dy;
      node.bottomFaceLine.end.x += dx, node.bottomFaceLine.end.y += dy;
    }
    // The columns' corners at the node onto the span's faces: the column
    // above stands on the top face, the column below ends at the bottom one.
    for (int m = 0; m < node.memberCount; ++m) {
      BeamNodeMember& member = node.members[m];
      if (!member.member || !member.member->IsColumn()) continue;
      const bool above = member.member->startNode == node.frameNode;
      const bool below = member.member->endNode == node.frameNode;
      if (!above && !below) continue;
      const LineSegment& face = above ? span.topLine : span.bottomLine;
      for (int c = 0; c < 2; ++c) member.corners[c].y = LineHeightAt(face, member.corners[c].x);
    }
  }
}

// Step 9: heights relative to the level (below the deepest beam at the
// foundation level) and the bounding box.
void cGeoTrv::ShiftHeights() {
  elevationShift = -LevelTable[level].quota;
  if (level == 0)
    for (int i = 0; i < spanCount; ++i) elevationShift = std::min(elevationShift, -spans[static_cast<size_t>(i)].depth);
  const int32_t d = elevationShift;
  extentMinX = extentMinY = INT_MAX;
  extentMaxX = extentMaxY = INT_MIN;
  for (int i = 0; i < nodeCount; ++i) {
    BeamNodeRecord& node = nodes[static_cast<size_t>(i)];
    for (LineSegment* line : {&node.topFaceLine, &node.bottomFaceLine}) {
      ShiftY(*line, d);
      Widen(*this, line->start);
      Widen(*this, line->end);
    }
    for (int k = 0; k < kFrameNodeOutline; ++k) {
      ShiftY(node.outline[k], d);
      if (k < node.outlineCount) {
        Widen(*this, node.outline[k].start);
        Widen(*this, node.outline[k].end);
      }
    }
    for (int m = 0; m < node.memberCount; ++m)
      for (TPoint& p : node.members[m].corners) {
        ShiftY(p, d);
        Widen(*this, p);
      }
  }
  for (int i = 0; i < spanCount; ++i) {
    BeamSpanRecord& span = spans[static_cast<size_t>(i)];
    ShiftY(span.topLine, d);
    ShiftY(span.bottomLine, d);
    for (TPoint& p : span.memberCorners) ShiftY(p, d);
  }
  extentMinX -= 100;
  extentMaxX += 100;
  extentMinY -= 400;
  extentMaxY += 400;
}

// Step 12: widths and depth by section shape.
namespace {
enum { kMsgSpanExcluded = 10199, kMsgStirrupStretchBeyondField = 29668 };
}  // namespace

void cGeoTrv::SpanSections() {
  for (int i = 0; i < spanCount; ++i) {
    BeamSpanRecord& span = spans[static_cast<size_t>(i)];
    const SectionTypeRecord* t = BeamSectionType(span.member->type);
    if (!t) {
      span.sectionTooSmall = 1;
      continue;
    }
    const int w = t->b;
    span.bottomWidth = w;
    span.depth = t->h;
    span.sectionTooSmall = w < 51 || t->h < 51;
    if (span.sectionTooSmall) {
      // Left out of the design and the checks: named.
      const int n = GetUserSpanNumber(span.member->element + 1);
      AddCheckMessage(FormatResStringII(kMsgSpanExcluded, n, level), MessageObjectBeam, static_cast<int16_t>(n),
                      level);
    }
    const int f1 = EffectiveFlangeWidth(t->b1, t->h1, span.clearLength, t->h);
    const int f2 = EffectiveFlangeWidth(t->b2, t->h2, span.clearLength, t->h);
    switch (t->forma) {
      case 0: span.topWidth = w; break;
      case 1: span.topWidth = f1 + w + f2; break;
      case 2:
        span.topWidth = w;
        span.bottomWidth = f1 + w + f2;
        break;
      default: {
        // A round section is no beam section: the span is refused (too small).
        span.topWidth = w;
        span.sectionTooSmall = 1;
        const int n = GetUserSpanNumber(span.member->element + 1);
        AddCheckMessage(FormatResStringII(kMsgSpanExcluded, n, level), MessageObjectBeam, static_cast<int16_t>(n),
                        level);
        break;
      }
    }
    // A span whose stirrup stretches pass what their records keep (about
    // 60 m of clear length) cannot be stored as designed: left out, named,
    // as a section too small is, before the continuity of its neighbours.
    if (span.sectionTooSmall || span.excluded || span.panelBeam || span.panelBeamAbove) continue;
    if (const int64_t longest = SpanStirrupStretchBeyondField(*this, span)) {
      span.sectionTooSmall = 1;
      const int n = GetUserSpanNumber(span.member->element + 1);
      AddCheckMessage(FormatResStringIIII(kMsgStirrupStretchBeyondField, n, level, span.clearLength / 10,
                                          static_cast<int>(longest / 10)),
                      MessageObjectBeam, static_cast<int16_t>(n), level);
    }
  }
}

namespace {

// Step 14: the share (%) of this span's face width b that the neighbour's
// face of width c overlaps across the frame at the node's column line.
int AlignmentOverlap(const BeamSpanRecord& span, const BeamSpanRecord& other, int columnLine, bool top,
                     double c, double s) {
  auto endPoint = [columnLine](const BeamSpanRecord& x) {
    const TPoint* w = x.spanRecord->webOutline;
    return x.startColumnLine == columnLine ? PointMid(w[0], w[3]) : PointMid(w[1], w[2]);
  };
  const TPoint p1 = endPoint(span), p2 = endPoint(other);
  const double y1 = -s * p1.x + c * p1.y, y2 = -s * p2.x + c * p2.y;
  const double b = top ? span.topWidth : span.bottomWidth;
  const double w = top ? other.topWidth : other.bottomWidth;
  if (b <= 0) return 0;
  const double overlap = std::min(y2 + w / 2, y1 + b / 2) - std::max(y2 - w / 2, y1 - b / 2);
  return overlap > 0 ? static_cast<int>(std::trunc(overlap * 100 / b)) : 0;
}

}  // namespace

// Step 13: the continuity codes of the three faces at both ends.
void cGeoTrv::Continuity(BeamSpanRecord& span) {
  const FrameRecord& fr = FrameTable[frame];
  for (int end = 0; end < 2; ++end) {
    int16_t* codes = end == 0 ? span.startContinuity : span.endContinuity;
    const BeamSpanRecord* other = end == 0 ? span.previous : span.next;
    const BeamNodeRecord& node = nodes[static_cast<size_t>(end == 0 ? span.startNode : span.endNode)];
    if (!other || other->sectionTooSmall) {
      // Bars may end in a beam of another level that meets the node.
      bool otherBeam = false;
      for (int i = 0; i < node.memberCount; ++i) {
        const FrameMember* m = node.members[i].member;
        if (!m || !m->IsBeam() || m->level == level) continue;
        otherBeam = otherBeam || (end == 0 ? m->endNode == node.frameNode : m->startNode == node.frameNode);
      }
      codes[0] = codes[1] = codes[2] = otherBeam ? 1 : 0;
      continue;
    }
    const double limit = end == 0 ? 0.001 : 0.01;
    const bool aligned = std::fabs(other->topLine.dirY - span.topLine.dirY) < limit;
    const bool panel = span.panelBeam || span.panelBeamAbove;
    const int column = end == 0 ? span.startColumnLine : span.endColumnLine;
    const int top = AlignmentOverlap(span, *other, column, true, fr.dirCos[0], fr.dirCos[1]);
    const int bottom = AlignmentOverlap(span, *other, column, false, fr.dirCos[0], fr.dirCos[1]);
    const bool topPasses = panel || top >= ProjectParameters.barAlignment;
    const bool bottomPasses = panel || bottom >= ProjectParameters.barAlignment;
    codes[0] = !node.topMeets ? 0 : (aligned && topPasses ? 2 : 1);
    codes[2] = !node.bottomMeets ? 0 : (aligned && bottomPasses ? 2 : 1);
    codes[1] = std::min(codes[0], codes[2]);
  }
}

// Step 15: the three zones of span s.
void cGeoTrv::SpanZones(int s) {
  BeamSpanRecord& span = spans[static_cast<size_t>(s)];
  const int32_t L = span.clearLength;
  const BeamNodeRecord& a = nodes[static_cast<size_t>(span.startNode)];
  const BeamNodeRecord& b = nodes[static_cast<size_t>(span.endNode)];
  const int32_t lengths[3] = {TruncToInt32(0.225 * L), TruncToInt32(0.55 * L), TruncToInt32(0.225 * L)};
  const int32_t supports[3] = {std::abs(a.bottomFaceLine.end.x - a.bottomFaceLine.start.x) / 2, 0,
                               std::abs(b.bottomFaceLine.end.x - b.bottomFaceLine.start.x) / 2};
  for (int k = 0; k < 3; ++k) {
    BeamZoneRecord& z = zones[static_cast<size_t>(3 * s + k)];
    z.span = s;
    z.minBarDiameter = 32;
    z.maxBarDiameter = 0;
    z.flags = static_cast<uint8_t>(z.flags & ~0x06);
    z.checkFlags = 0;
    z.spanNumber = span.member->element;
    z.sectionType = static_cast<int16_t>(span.member->type - 1);
    for (int f = 0; f < 3; ++f) {
      z.faces[f].continuousAtStart = k != 0 || span.startContinuity[f] == 2;
      z.faces[f].continuousAtEnd = k != 2 || span.endContinuity[f] == 2;
    }
    z.length = lengths[k];
    z.supportPart = supports[k];
  }
  span.shortSpan = static_cast<double>(L) < 2.7 * span.depth;
  span.excluded = L < 11 || span.panelBeam || span.panelBeamAbove;
}
