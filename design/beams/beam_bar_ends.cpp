// The bar ends of a beam line that follow the concrete round the joint: the
// outline of the concrete behind a node and the anchorage that turns along it.
#include <cmath>
#include <cstdlib>

#include "design/beams/beam_line.h"

namespace {

// The chain of the outline: degenerate segments and repeats skipped.
void AppendSegment(std::vector<LineSegment>& chain, TPoint p, TPoint q) {
  if (p == q) return;
  LineSegment s = MakeSegment(p, q);
  if (!chain.empty() && SegmentsEqual(chain.back(), s)) return;
  chain.push_back(s);
}

// Continues the chain from its last point (or from `from`) to q.
void LineTo(std::vector<LineSegment>& chain, TPoint from, TPoint q) {
  AppendSegment(chain, chain.empty() ? from : chain.back().end, q);
}

double Distance(TPoint a, TPoint b) {
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool Usable(const BeamSpanRecord* s) { return s && !s->sectionTooSmall; }

// A beam of another level ending (`ending`) or starting at the node: on a
// node of another level one with equal end levels, else an inclined one.
const BeamNodeMember* OtherLevelBeam(const BeamNodeRecord& node, int level, bool ending) {
  for (int i = 0; i < node.memberCount; ++i) {
    const BeamNodeMember& m = node.members[i];
    if (!m.member || !m.member->IsBeam() || m.member->level == level) continue;
    if ((ending ? m.member->endNode : m.member->startNode) != node.frameNode) continue;
    const bool flat = m.member->startLevel == m.member->endLevel;
    if (node.otherLevel ? flat : !flat) return &m;
  }
  return nullptr;
}

// The chain reversed: the same boundary traced the other way.
void Reverse(std::vector<LineSegment>& chain) {
  std::vector<LineSegment> r;
  r.reserve(chain.size());
  for (size_t i = chain.size(); i-- > 0;) r.push_back(ReverseSegment(chain[i]));
  chain.swap(r);
}

}  // namespace

// The outline is the same seen from either end of the span: `atStart`
// picks which end of every segment lies towards the node.
void cGeoTrv::TraceNodeOutline(int s, bool top, bool atStart) {
  traceOutline.clear();
  if (s < 0 || s >= spanCount) return;
  auto near = [atStart](const LineSegment& l) { return atStart ? l.start : l.end; };
  auto far = [atStart](const LineSegment& l) { return atStart ? l.end : l.start; };
  auto outerNode = [&](const BeamSpanRecord* b) -> const BeamNodeRecord& {
    return nodes[static_cast<size_t>(atStart ? b->startNode : b->endNode)];
  };
  std::vector<LineSegment>& c = traceOutline;
  const BeamSpanRecord& span = spans[static_cast<size_t>(s)];
  const int nodeIndex = atStart ? span.startNode : span.endNode;
  const BeamNodeRecord& node = nodes[static_cast<size_t>(nodeIndex)];
  const BeamSpanRecord* beside = atStart ? span.previous : span.next;
  const TPoint pivot = near(node.topFaceLine);
  AppendSegment(c, near(span.topLine), far(node.topFaceLine));
  LineTo(c, near(span.topLine), pivot);
  if (NodeHasColumn(nodeIndex) || !Usable(beside)) {
    if (const BeamNodeMember* b = OtherLevelBeam(node, level, atStart)) {
      for (int k : {0, 3, 2, 1}) LineTo(c, pivot, b->corners[k]);
    } else if (beside) {
      LineTo(c, pivot, far(beside->topLine));
      LineTo(c, pivot, far(beside->bottomLine));
    }
  } else {
    const BeamNodeRecord& first = outerNode(beside);
    LineTo(c, pivot, near(beside->topLine));
    LineTo(c, pivot, far(first.topFaceLine));
    LineTo(c, pivot, near(first.topFaceLine));
    const BeamSpanRecord* beyond = atStart ? beside->previous : beside->next;
    if (Usable(beyond)) {
      const BeamNodeRecord& last = outerNode(beyond);
      LineTo(c, pivot, near(beyond->topLine));
      LineTo(c, pivot, far(last.topFaceLine));
      LineTo(c, pivot, near(last.topFaceLine));
      LineTo(c, pivot, near(last.bottomFaceLine));
      LineTo(c, pivot, far(last.bottomFaceLine));
      LineTo(c, pivot, near(beyond->bottomLine));
      LineTo(c, pivot, far(beyond->bottomLine));
    } else {
      LineTo(c, pivot, near(first.bottomFaceLine));
    }
    LineTo(c, pivot, far(first.bottomFaceLine));
    LineTo(c, pivot, near(beside->bottomLine));
    LineTo(c, pivot, far(beside->bottomLine));
  }
  LineTo(c, pivot, near(node.bottomFaceLine));
  LineTo(c, pivot, far(node.bottomFaceLine));
  LineTo(c, pivot, near(span.bottomLine));
  LineTo(c, pivot, far(span.bottomLine));
  if (!top) Reverse(c);
  outlineFlag = top == atStart ? 1 : 0;
}

void cGeoTrv::TraceStartNodeOutline(int s, bool top) { TraceNodeOutline(s, top, true); }

void cGeoTrv::TraceEndNodeOutline(int s, bool top) { TraceNodeOutline(s, top, false); }

int cGeoTrv::NearestOutlineCrossing(const LineSegment& extension, double reach, TPoint& crossing) const {
  const int32_t offset = (outlineFlag ? 1 : -1) * (barCover + 10);
  const int n = static_cast<int>(traceOutline.size());
  std::vector<double> distance(static_cast<size_t>(n), -1.0);
  std::vector<TPoint> at(static_cast<size_t>(n));
  int best = -1;
  for (int i = 0; i < n; ++i) {
    TPoint x;
    if (!FindSegmentCrossing(extension, traceOutline[static_cast<size_t>(i)], offset, x)) continue;
    const double d = Distance(extension.start, x);
    if (d >= reach) continue;
    distance[static_cast<size_t>(i)] = d;
    at[static_cast<size_t>(i)] = x;
    if (best < 0 || d < distance[static_cast<size_t>(best)]) best = i;
  }
  if (best < 0) return -1;
  // A nearly vertical face less than 50 mm beyond the nearest crossing is
  // preferred to it.
  auto steep = [this](int i) { return std::fabs(traceOutline[static_cast<size_t>(i)].dirY) > 0.95; };
  if (!steep(best)) {
    int other = -1;
    for (int i = 0; i < n; ++i) {
      const double d = distance[static_cast<size_t>(i)];
      if (i == best || d < 0 || !steep(i) || d - distance[static_cast<size_t>(best)] >= 50) continue;
      if (other < 0 || d < distance[static_cast<size_t>(other)]) other = i;
    }
    if (other >= 0) best = other;
  }
  crossing = at[static_cast<size_t>(best)];
  return best;
}

namespace {

// Follows the outline from segment `from` on: where the extension meets a
// segment at the cover inside the concrete it turns along it. Writes the
// turns and the end into `out`; returns their count.
int FollowOutline(const std::vector<LineSegment>& outline, int from, LineSegment ext, int32_t cover, TPoint* out) {
  int n = 0;
  const int size = static_cast<int>(outline.size());
  for (int step = 0, i = from; from >= 0 && step < 2 * size && n < 3 && ext.length > 0; ++step, i = (i + 1) % size) {
    TPoint x;
    if (!FindSegmentCrossing(ext, outline[static_cast<size_t>(i)], cover, x)) continue;
    MoveSegmentStart(ext, outline[static_cast<size_t>(i)], x);
    out[n++] = x;
  }
  out[n++] = ext.end;
  return n;
}

LineSegment Extension(TPoint P, double dx, double dy, double length) {
  const TPoint T{static_cast<int32_t>(std::trunc(P.x + length * dx)), static_cast<int32_t>(std::trunc(P.y + length * dy))};
  LineSegment s = MakeSegment(P, T);
  return s;
}

}  // namespace

int cGeoTrv::BarEndAnchorage(int s, int face, TPoint P, double length, bool atStart, TPoint* out) {
  const BeamSpanRecord& span = spans[static_cast<size_t>(s)];
  const double sign = atStart ? -1.0 : 1.0;
  const LineSegment ext = Extension(P, sign * span.topLine.dirX, sign * span.topLine.dirY, length);
  const BeamSpanRecord* other = atStart ? span.previous : span.next;
  const int node = atStart ? span.startNode : span.endNode;
  auto trace = [&](bool top) {
    if (atStart)
      TraceStartNodeOutline(s, top);
    else
      TraceEndNodeOutline(s, top);
  };
  TPoint x;
  int chosen;
  if (!other || (NodeHasColumn(node) && std::fabs(other->topLine.dirY - span.topLine.dirY) < 0.1)) {
    trace(face != 2);
    chosen = NearestOutlineCrossing(ext, length, x);
  } else {
    // The top outline first; the bottom one when the crossing falls near the
    // end of its segment, or well inside a segment running against the bar.
    trace(true);
    chosen = NearestOutlineCrossing(ext, length, x);
    if (chosen >= 0) {
      const LineSegment& seg = traceOutline[static_cast<size_t>(chosen)];
      const double toEnd = Distance(x, seg.end), toStart = Distance(x, seg.start), near = 2.0 * barCover;
      if (toEnd < near || (toEnd > near && toStart > near && SegmentDot(ext, seg) < 0)) {
        trace(false);
        chosen = NearestOutlineCrossing(ext, length, x);
      }
    }
  }
  return FollowOutline(traceOutline, chosen, ext, (outlineFlag ? 1 : -1) * barCover, out);
}

int cGeoTrv::BarStartPolyline(int s, int face, TPoint P, double length, TPoint* out) {
  return BarEndAnchorage(s, face, P, length, true, out);
}

int cGeoTrv::BarEndPolyline(int s, int face, TPoint P, double length, TPoint* out) {
  return BarEndAnchorage(s, face, P, length, false, out);
}
