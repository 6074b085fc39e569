/*
 * Groups the spans that carry beams into plane frames by walking from each unused span through its
 * nearly straight continuations both ways. Each chain is turned to a standard direction and stored
 * as a list of spans and a list of nodes. Column lines left without a frame in one of their own
 * two directions may then get frames of a single node, and the frames meeting at each line are
 * counted. The taken array is shared by all the walks and keeps a span from entering two frames.
 * Span ends are 1-based line numbers, while the stored nodes are 0-based.
 */
#include "analysis/check/frames.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "analysis/frame/frame_geometry.h"
#include "model/layers.h"
#include "model/frame_ops.h"
#include "model/geometry.h"
#include "model/messages.h"
#include "model/records/frame.h"
#include "model/records/project.h"

using namespace check;

int FramesOutOfMemory() { return Report(10205, MessageObjectNone, -1, -1); }

namespace {

double Dot(const SpanDefinition& a, const SpanDefinition& b) {
  return a.dirCos[0] * b.dirCos[0] + a.dirCos[1] * b.dirCos[1];
}

// The point of column line `number` (1-based) relative to the plan origin, cm.
void PointCm(int number, double& x, double& y) {
  // A number that names no line leaves the point at 0, 0.
  x = y = 0.0;
  if (!LineNumberIn(number)) return;
  const TPoint p = SubtractPlanOrigin(Line(number - 1).xf, Line(number - 1).yf);
  x = p.x * 0.1;
  y = p.y * 0.1;
}

// The end of span `s` (1-based line) other than `line`.
int OtherEnd(int s, int line) { return Span(s).i == line ? Span(s).j : Span(s).i; }

// Appends a frame of one node at line `m` (0-based) running along (c, n).
void AddOneNodeFrame(int m, int dir, double c, double n) {
  // The frame takes the index nt, and nt goes up only once its lists are reserved and filled, so
  // loops up to nt do not meet a half-made frame.
  const int f = Dimensions.nt;
  if (ReserveFrameLists(f, 0) < 0) return;
  FrameRecord& frame = FrameTable[f];
  frame.dir = dir;
  frame.dirCos[0] = c;
  frame.dirCos[1] = n;
  double x, y;
  PointCm(m + 1, x, y);
  // Signed distance of the frame's line from the plan origin, in cm. A frame along X (c = 1, n =
  // 0) through y = 300 gets -300, the same value BuildFrames finds from two end points.
  frame.lineOffset = x * n - y * c;
  FrameNodes(f)[0] = static_cast<int16_t>(m);
  ++Dimensions.nt;
  Dimensions.nnt = std::max<int16_t>(Dimensions.nnt, 1);
}

// Tests each line's own two axes against the beam frames through it. Lines with no column above
// their foundation level are marked as covered beforehand, so they get no frame.
void AddSingleLineFrames() {
  const int lines = Lines();
  const int levels = Levels();
  std::vector<unsigned char> coveredX(lines, 0), coveredY(lines, 0);
  std::vector<int> crossings(lines, 0);
  for (int m = 0; m < lines; ++m) {
    bool columns = false;
    for (int l = Line(m).lf + 1; l < levels && !columns; ++l) columns = HasColumn(l, m);
    if (!columns) coveredX[m] = coveredY[m] = 1;
  }
  for (int f = 0; f < Dimensions.nt; ++f) {
    const FrameRecord& frame = FrameTable[f];
    const int16_t* nodes = FrameNodes(f);
    if (!nodes) continue;
    for (int k = 0; k < frame.nNodes; ++k) {
      const int m = nodes[k];
      if (!LineIn(m)) continue;
      const double* a = frame.dirCos;
      const double* b = Line(m).dirCos;
      // Above 0.8 the cosine means within about 37 degrees of the line's first axis, and the sine
      // below the same for the second. A frame near 45 degrees covers neither axis but still
      // counts as a crossing.
      if (std::fabs(a[0] * b[0] + a[1] * b[1]) > 0.8) coveredX[m] = 1;
      if (std::fabs(a[0] * b[1] - a[1] * b[0]) > 0.8) coveredY[m] = 1;
      ++crossings[m];
    }
  }
  for (int m = 0; m < UserLines(); ++m) {
    ColumnLineRecord& line = Line(m);
    if (!coveredX[m]) line.telaio = kColumnLineNoFrame;
    // Two crossing frames are enough whatever their angles, so such a line gets no frame of its
    // own, though it may just have been marked as having none.
    if (crossings[m] >= 2) continue;
    if (!coveredX[m]) AddOneNodeFrame(m, line.ot % 2, line.dirCos[0], line.dirCos[1]);
    if (!coveredY[m]) AddOneNodeFrame(m, 1 - line.ot % 2, -line.dirCos[1], line.dirCos[0]);
  }
}

void CheckFramesPerColumnLine(int& r) {
  const int lines = Lines();
  const int levels = Levels();
  std::vector<int> count(lines, 0);
  for (int f = 0; f < Dimensions.nt; ++f) {
    const int16_t* nodes = FrameNodes(f);
    if (!nodes) continue;
    // One number holds both counts: X frames add 1 and Y frames 16. Two X and one Y give 18, read
    // back as 18 % 16 = 2 and 18 / 16 = 1. More than 63 therefore means at least four Y frames.
    for (int k = 0; k < FrameTable[f].nNodes; ++k)
      if (LineIn(nodes[k])) count[nodes[k]] += FrameTable[f].dir ? 16 : 1;
  }
  for (int m = 0; m < lines; ++m) {
    if (Line(m).ot >= 2) continue;
    bool columns = false;
    for (int l = Line(m).lf + 1; l < levels && !columns; ++l) columns = HasColumn(l, m);
    if (!columns) continue;
    if (count[m] % 16 > 3) r |= Report(10109, MessageObjectColumnLine, m + 1, -1, {m + 1, count[m] % 16, 'X'});
    if (count[m] > 63) r |= Report(10109, MessageObjectColumnLine, m + 1, -1, {m + 1, count[m] / 16, 'Y'});
  }
}

}  // namespace

// Walks away from span start through node, adding the straightest unused span at each step; start
// itself is not put in chain, and last receives the final node. Each span walked is marked in
// taken, so the loop ends even on a closed ring. chain needs room for as many entries as there are
// spans.
bool FollowCollinearSpans(int start, int node, int* chain, int& count, int& last, unsigned char* taken) {
  int r = 0;
  count = 0;
  int p = start, n = node;
  for (;;) {
    taken[p] = 1;
    const SpanDefinition& sp = Span(p);
    // o is 1 when the walk leaves the span at its j end. With the sign turned again for a
    // neighbour that ends at n, c is the cosine of the turn: 1 straight on, -1 doubling back. A
    // straight neighbour stored the other way round has d = -1 and still gives c = 1.
    const double o = n == sp.j ? 1.0 : -1.0;
    int candidate = -1, far = 0;
    // Only turns of less than about 20 degrees continue a frame; among equals the first span found
    // wins.
    double best = 0.939;
    for (int t = 0; t < Spans(); ++t) {
      if (taken[t]) continue;
      const SpanDefinition& st = Span(t);
      const double d = Dot(sp, st);
      double c;
      int end;
      if (st.j == n) {
        c = -d * o;
        end = st.i;
      } else if (st.i == n) {
        c = d * o;
        end = st.j;
      } else {
        continue;
      }
      if (c > best) {
        best = c;
        candidate = t;
        far = end;
      } else if (c < -0.985) {
        // Within about 10 degrees of doubling back, the span lies over the current one. It is
        // reported under its user number and marked as taken, so it starts no frame either.
        r |= Report(10179, MessageObjectSpan, UserSpanOf(t) + 1, -1, {UserSpanOf(t) + 1, UserSpanOf(p) + 1});
        taken[t] = 1;
      }
    }
    if (candidate < 0) break;
    chain[count++] = candidate;
    n = far;
    p = candidate;
  }
  last = n;
  return !Failed(r);
}

bool BuildFrames() {
  DimensionsRecord& d = Dimensions;
  FreeFrameTable();
  FreeFrameGeometry();
  Design().DeleteRaftGeometry();
  d.nnt = d.nit = d.nt = 0;
  ProjectParameters.greatestFrameLength = 0;
  const int spans = Spans();
  // At worst each span is a frame of its own and each column line adds two frames of one node.
  const int capacity = d.nb + 2 * d.nc;
  const int pool = d.nb + 2 * d.nc + 2 * d.nb;
  if (!AllocFrameTable(capacity, pool)) {
    FreeFrameTable();
    FramesOutOfMemory();
    return false;
  }
  int r = 0;
  std::vector<unsigned char> taken(static_cast<size_t>(spans) + 1, 0);
  // Spans without beams, or with wall panels on some level, are taken from the start and join no
  // frame.
  for (int s = 0; s < spans; ++s) taken[s] = Span(s).beamCount == 0 || Span(s).panelLevelCount > 0;
  std::vector<int> forward(static_cast<size_t>(spans) + 1), backward(static_cast<size_t>(spans) + 1);
  std::vector<int> list;
  for (int s = 0; s < spans; ++s) {
    if (taken[s]) continue;
    int nf = 0, nk = 0, b = 0, a = 0;
    // The first walk marks s itself, so the second cannot pick it up again. An error only sets the
    // bit Failed tests, and the building goes on to collect further messages.
    if (!FollowCollinearSpans(s, Span(s).j, forward.data(), nf, b, taken.data())) r |= 2;
    if (!FollowCollinearSpans(s, Span(s).i, backward.data(), nk, a, taken.data())) r |= 2;
    const int f = d.nt;
    if (ReserveFrameLists(f, nk + nf + 1) < 0) {
      FramesOutOfMemory();
      return false;
    }
    list.clear();
    // The backward chain is reversed so that the list runs from a to b: backward 4, 7 with s = 2
    // and forward 5 gives 7, 4, 2, 5.
    for (int k = nk - 1; k >= 0; --k) list.push_back(backward[k]);
    list.push_back(s);
    for (int k = 0; k < nf; ++k) list.push_back(forward[k]);

    FrameRecord& frame = FrameTable[f];
    double xa, ya, xb, yb;
    PointCm(a, xa, ya);
    PointCm(b, xb, yb);
    const double dx = xb - xa, dy = yb - ya;
    double length = std::hypot(dx, dy);
    // The larger component decides the sense and must end up positive. With dx = -400 and dy = 300
    // the length becomes -500, the cosines 0.8 and -0.6, and the span list is reversed to match.
    if ((std::fabs(dy) > std::fabs(dx) ? dy : dx) < 0) {
      length = -length;
      std::reverse(list.begin(), list.end());
    }
    if (length != 0.0) {
      frame.dirCos[0] = dx / length;
      frame.dirCos[1] = dy / length;
      frame.lineOffset = (xa * yb - ya * xb) / length;
    } else {
      frame.dirCos[0] = 1.0;
      frame.dirCos[1] = 0.0;
      frame.lineOffset = 0.0;
    }
    // The larger cosine is positive by now, so no absolute values are needed; exactly 45 degrees
    // counts as X.
    frame.dir = frame.dirCos[1] > frame.dirCos[0] ? 1 : 0;

    int16_t* spanList = FrameSpans(f);
    int16_t* nodes = FrameNodes(f);
    const int n = static_cast<int>(list.size());
    for (int k = 0; k < n; ++k) spanList[k] = static_cast<int16_t>(list[k]);
    int node;
    if (n == 1) {
      const SpanDefinition& only = Span(list[0]);
      // A single span has no neighbour to show where the frame starts, so its direction against
      // the frame's decides. With more spans, the start is the end of the first that the second
      // does not share.
      node = only.dirCos[0] * frame.dirCos[0] + only.dirCos[1] * frame.dirCos[1] >= 0 ? only.i : only.j;
    } else {
      const SpanDefinition& first = Span(list[0]);
      const SpanDefinition& second = Span(list[1]);
      node = (first.i == second.i || first.i == second.j) ? first.j : first.i;
    }
    nodes[0] = static_cast<int16_t>(node - 1);
    for (int k = 0; k < n; ++k) {
      node = OtherEnd(list[k], node);
      nodes[k + 1] = static_cast<int16_t>(node - 1);
    }
    ++d.nt;
    d.nnt = std::max<int16_t>(d.nnt, static_cast<int16_t>(n + 1));
    ProjectParameters.greatestFrameLength =
        std::max(ProjectParameters.greatestFrameLength, TruncToInt32(10 * FrameLength(f)));
  }
  for (int m = 0; m < Lines(); ++m) LinkColumnLineToFrame(m + 1);
  // Comes after the beam frames, since the need for a frame of one node is judged from those
  // already in the table.
  AddSingleLineFrames();
  // The table down to the frames made; the pool keeps its size. A failure
  // here must not leave the model on a freed table.
  if (!AllocFrameTable(d.nt, pool)) {
    FreeFrameTable();
    d.nt = d.nit = d.nnt = 0;
    FramesOutOfMemory();
    return false;
  }
  CheckFramesPerColumnLine(r);
  return !Failed(r);
}
