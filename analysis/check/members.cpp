/*
 * Turns the beams and columns of the generated model into members, numbers them and checks them
 * against supports, storeys and offsets. The passes share marks in the span and column records, so
 * BuildMembers runs them in a fixed order: connections are counted, breaks marked, beams merged
 * along their frames, columns merged over their levels, supports checked, and the survivors
 * numbered. The connection count changes meaning on the way, from beam ends to slab vertices too,
 * then to frames with a beam at the node, and at last to the storeys of a member. The checks on
 * foundation jumps and offsets read the finished marks.
 */
#include "analysis/check/members.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "model/messages.h"
#include "model/records/frame.h"

using namespace check;

namespace {

// The count is held within the capacity of the table, and is 0 without a table, so the loops over
// frames then do nothing.
int Frames() { return FrameTable.Allocated() ? std::max(0, std::min<int>(Dimensions.nt, FrameTable.Capacity())) : 0; }

// The node and span lists of frame f; false when it has none.
bool FrameLists(int f, const int16_t*& nodes, const int16_t*& spans, int& nSpans) {
  nodes = FrameNodes(f);
  spans = FrameSpans(f);
  nSpans = FrameTable[f].nSpans;
  // A frame with nodes but no span list still counts, with nSpans 0. A frame of n spans has n + 1
  // nodes, and span k runs between nodes k and k + 1.
  if (!nodes) return false;
  if (!spans) nSpans = 0;
  return true;
}

void CountMemberConnections() {
  const int levels = Levels();
  // Cleared for the whole building before anything is counted, because a dp lets a beam or slab on
  // one level add to the columns of another.
  for (int l = 0; l < levels; ++l)
    for (int m = 0; m < Lines(); ++m) {
      ColumnRecord& c = Column(l, m);
      c.breakMark = c.deltaConnections = c.connections = 0;
    }
  auto add = [](int level, int number, bool delta) {
    if (!LevelIn(level) || !LineNumberIn(number)) return;
    ColumnRecord& c = Column(level, number - 1);
    if (delta)
      ++c.deltaConnections;
    else
      ++c.connections;
  };
  for (int i = levels - 1; i >= 0; --i) {
    for (int m = 0; m < Lines(); ++m) {
      ColumnRecord& c = Column(i, m);
      c.memberStoreys = c.sezione != 0 && i > Line(m).lf ? 1 : 0;
    }
    for (int s = 0; s < Spans(); ++s) {
      SpanRecord& b = Beam(i, s);
      const SpanDefinition& span = Span(s);
      // A beam below the foundation level of its span, or on a span with a panelLevelCount, gets
      // no member and so adds no connections either.
      b.memberCount = b.sezione != 0 && i >= span.lf && span.panelLevelCount == 0 ? 1 : 0;
      if (!b.memberCount) continue;
      add(i, span.i, false);
      add(i + b.dp, span.j, false);
      if (b.dp != 0 && LevelIn(i + b.dp)) {
        add(i + b.dp, span.i, true);
        add(i + b.dp, span.j, true);
      }
    }
    for (int z = 0; z < Zones(); ++z) {
      if (!HasSlab(i, z)) continue;
      const SlabZoneRecord& zone = Zone(z);
      const SlabFieldRecord& field = Field(i, z);
      for (int k = 0; k < VertexCount(zone); ++k)
        if (field.dp[k] != 0) add(i + field.dp[k], zone.v[k], true);
    }
  }
}

// rc of line m where `level` is its top, else 0.
double TopLowering(int m, int level) { return Line(m).topLevel == level ? Line(m).rc : 0.0; }

// Marks the interior nodes of a frame where a beam line may not run through the top of a column
// line: those with a delta connection, and those where the lowered tops bend the line too sharply.
// MergeBeamMembers reads the marks, so this has to run before it.
void MarkBreaks() {
  const int levels = Levels();
  for (int f = 0; f < Frames(); ++f) {
    const int16_t *nodes, *spans;
    int n;
    if (!FrameLists(f, nodes, spans, n)) continue;
    for (int j = levels - 1; j >= 0; --j)
      for (int k = 1; k < n; ++k) {
        const int m = nodes[k];
        if (!LineIn(m) || IsGeneratedLine(m) || j != Line(m).topLevel) continue;
        if (!HasBeam(j, spans[k - 1]) || !HasBeam(j, spans[k])) continue;
        ColumnRecord& e = Column(j, m);
        if (e.deltaConnections != 0) {
          e.breakMark = 1;
          continue;
        }
        // The slopes the top lowerings give the beam line on both sides,
        // reaching over one generated node to the next user node.
        int left = k - 1;
        // With rc 200 here, 0 at both neighbours and lengths of 100, the slopes are 0.2 and -0.2,
        // and their difference of 0.4 marks a break. With lengths of 500 they are 0.04 and -0.04,
        // and 0.08 marks none.
        double leftLength = Span(spans[k - 1]).luce;
        if (IsGeneratedLine(nodes[left]) && left >= 1) {
          leftLength += Span(spans[left - 1]).luce;
          --left;
        }
        int right = k + 1;
        double rightLength = Span(spans[k]).luce;
        // Span `right` ends at node right + 1, and the last node has index n, so this test keeps
        // the step inside both lists.
        if (IsGeneratedLine(nodes[right]) && right + 1 <= n) {
          rightLength += Span(spans[right]).luce;
          ++right;
        }
        const double rc = Line(m).rc;
        // A length of zero counts as a level side instead of dividing by zero.
        const double leftSlope =
            leftLength != 0.0 ? (rc - TopLowering(nodes[left], j)) * 0.1 / leftLength : 0.0;
        const double rightSlope =
            rightLength != 0.0 ? (TopLowering(nodes[right], j) - rc) * 0.1 / rightLength : 0.0;
        if (std::fabs(leftSlope - rightSlope) > 0.1) e.breakMark = 1;
      }
  }
}

// Works level by level: finds the slabs beside each span, pairs the halves of delta beams, then
// walks along each frame and adds spans to the member begun at p while nothing at the node between
// them stops it. Three equal spans with free nodes go from counts 1, 1, 1 to 3, 0, 0, so the sum
// along the frame is kept.
void MergeBeamMembers() {
  const int levels = Levels();
  const int spanCount = Spans();
  std::vector<int> sideA(spanCount), sideB(spanCount);
  for (int i = levels - 1; i >= 0; --i) {
    std::fill(sideA.begin(), sideA.end(), 0);
    std::fill(sideB.begin(), sideB.end(), 0);
    for (int z = Zones() - 1; z >= 0; --z) {
      if (!HasSlab(i, z)) continue;
      const SlabZoneRecord& zone = Zone(z);
      for (int k = VertexCount(zone) - 1; k >= 0; --k) {
        const int s = zone.l[k] - 1;
        if (!SpanIn(s)) continue;
        // Zones are held as z + 1, so 0 means no slab on that side. A third zone touching the span
        // is ignored.
        if (sideA[s] == 0)
          sideA[s] = z + 1;
        else if (sideB[s] == 0)
          sideB[s] = z + 1;
      }
    }
    for (int s = 0; s < UserSpans(); ++s)
      for (const int half : {Span(s).half1, Span(s).half2})
        if (half >= 1 && half <= spanCount) {
          // Slab zones may name the user span while the frame walk meets its halves, so the halves
          // take over its two sides.
          sideA[half - 1] = sideA[s];
          sideB[half - 1] = sideB[s];
        }

    for (int f = 0; f < Frames(); ++f) {
      const int16_t *nodes, *spans;
      int n;
      if (!FrameLists(f, nodes, spans, n)) continue;
      // A generated half of a beam with a delta-level takes the other half
      // with it.
      for (int k = 0; k + 1 < n; ++k) {
        SpanRecord& b = Beam(i, spans[k]);
        if (!b.memberCount || !IsGeneratedSpan(spans[k])) continue;
        const SpanRecord& user = Beam(i, UserSpanOf(spans[k]));
        if (user.dp == 0 || user.pan != 0) continue;
        // The count of 0 on the second half makes the walk below drop p there, so nothing further
        // along the frame joins this pair.
        b.memberCount = 2;
        Beam(i, spans[k + 1]).memberCount = 0;
      }
      // It is -1 when the next span has to begin a new member. Later spans are compared with this
      // first span and not with their direct neighbour, so small differences cannot add up along a
      // member.
      int p = -1;  // span of the member being extended
      for (int k = 0; k < n; ++k) {
        const int s = spans[k];
        SpanRecord& b = Beam(i, s);
        if (!b.memberCount) {
          p = -1;
          continue;
        }
        const int c = nodes[k + 1];
        if (!LineIn(c)) {
          p = -1;
          continue;
        }
        // The level at which the span meets node c. With dp -1 on level 4, a span walked towards
        // its j line arrives at level 3, and one walked towards its i line at level 4.
        const int eLevel = Span(s).j - 1 == c ? i + b.dp : i;
        if (!LevelIn(eLevel)) {
          p = -1;
          continue;
        }
        const ColumnRecord& e = Column(eLevel, c);
        // A column either below or above the node supports the beam there, so both storeys are
        // looked at.
        const bool columnAtC = e.sezione != 0 || HasColumn(eLevel + 1, c);
        const bool loaded = ColumnLoaded(e);
        const bool userSpan = !IsGeneratedSpan(s);
        const bool delta = e.deltaConnections != 0 && userSpan;
        bool joined = false;
        if (p >= 0) {
          SpanRecord& q = Beam(i, p);
          const bool sameZones = (sideA[p] == sideA[s] && sideB[p] == sideB[s]) ||
                                 (sideA[p] == sideB[s] && sideB[p] == sideA[s]);
          // The slabs beside the two spans may match in either order. The signs of mp and mv are
          // left out of the comparison, and a user span with a dp cannot join a member already
          // begun.
          if (std::fabs(q.slopeCos - b.slopeCos) <= 0.003805 && (b.dp == 0 || !userSpan) && sameZones &&
              q.sezione == b.sezione && q.fp == b.fp && q.fv == b.fv && q.dt == b.dt &&
              std::abs(q.mp) == std::abs(b.mp) && std::abs(q.mv) == std::abs(b.mv)) {
            q.memberCount = static_cast<int16_t>(q.memberCount + b.memberCount);
            b.memberCount = 0;
            joined = true;
            // The span has joined, but the node at its far end decides whether the member may go
            // on. Two connections belong to the beams on either side of the node, so more than two
            // means that something else frames in.
            if (columnAtC || e.breakMark || e.deltaConnections != 0 || e.connections > 2 || loaded) p = -1;
          }
        }
        if (!joined) {
          // Here the span begins a member of its own. A delta connection at the far node stops it
          // only if it is a user span; a generated half may still be extended.
          const bool stop = columnAtC || e.connections > 2 || e.breakMark || delta || loaded || (b.dp != 0 && userSpan);
          p = stop ? -1 : s;
        }
      }
    }
  }
}

// Joins a column to the one above where nothing connects at the level between them. Going from the
// top down lets the sum sink to the bottom column: with free levels 1 and 2 and columns on 1 to 3,
// level 2 first holds 2 storeys, then level 1 holds 3 and the others 0.
int MergeColumnMembers() {
  int r = 0;
  const int levels = Levels();
  // Slab vertices are added to the connections now and not earlier, because MergeBeamMembers would
  // have taken them for beams framing into the node.
  ForEachSlabVertex(1, [](int l, int z, int k) {
    const int level = l + Field(l, z).dp[k];
    const int line = Zone(z).v[k];
    if (LevelIn(level) && LineNumberIn(line)) ++Column(level, line - 1).connections;
  });
  for (int m = 0; m < Lines(); ++m)
    for (int l = levels - 1; l >= Line(m).lf + 2; --l) {
      ColumnRecord& s = Column(l - 1, m);
      ColumnRecord& q = Column(l, m);
      if (!s.memberStoreys || s.connections != 0 || ColumnLoaded(s)) continue;
      // A change of section keeps the two columns apart and is reported, though nothing frames in
      // between them. An absent upper column has no storeys to add and passes on.
      if (q.sezione != 0 && q.sezione != s.sezione) {
        r |= Report(10125, MessageObjectColumn, m + 1, l, {m + 1, l - 1, l});
        continue;
      }
      s.memberStoreys = static_cast<int16_t>(s.memberStoreys + q.memberStoreys);
      q.memberStoreys = 0;
    }
  return r;
}

// Reports a beam member that has no column below it at either end. Foundation beams and beams with
// a dp are not examined. It needs the counts of MergeBeamMembers, which tell where a member ends.
int CheckBeamSupports() {
  int r = 0;
  const int levels = Levels();
  for (int f = 0; f < Frames(); ++f) {
    const int16_t *nodes, *spans;
    int n;
    if (!FrameLists(f, nodes, spans, n)) continue;
    for (int k = n - 1; k >= 0; --k) {
      const int s = spans[k];
      for (int l = levels - 1; l >= Span(s).lf + 1; --l) {
        const SpanRecord& b = Beam(l, s);
        if (!b.memberCount || b.dp != 0) continue;
        // A member that starts at span 2 with 3 spans runs from node 2 to node 5.
        const int last = std::min(k + b.memberCount, n);
        if (!HasColumn(l, nodes[k]) && !HasColumn(l, nodes[last])) {
          // A generated half is reported under the number of the user span it comes from.
          const int user = UserSpanOf(s) + 1;
          r |= Report(10122, MessageObjectBeam, user, l, {user, l});
        }
      }
    }
  }
  return r;
}

// The column members and the slab fields NumberMembers numbers.
long CountColumnMembers() {
  // The test has to stay the same as in the numbering loop of NumberMembers, so that the total
  // checked there is the total of numbers given out.
  long columns = 0;
  for (int l = Levels() - 1; l >= 0; --l)
    for (int m = 0; m < Lines(); ++m)
      if (l > Line(m).lf && Column(l, m).memberStoreys) ++columns;
  return columns;
}
long CountSlabFields() {
  long fields = 0;
  for (int l = Levels() - 1; l >= 0; --l)
    for (int z = 0; z < Zones(); ++z)
      if (HasSlab(l, z)) ++fields;
  return fields;
}

// Gives the members 0-based numbers. Beams above their foundation level come first, from the top
// level down, and foundation beams last, from the last span to the first. With two single beams on
// each of levels 2, 1 and 0, level 2 gets 0 and 1, level 1 gets 2 and 3, and on level 0 the second
// span gets 4 and the first 5.
int NumberMembers() {
  int r = 0;
  DimensionsRecord& d = Dimensions;
  const int levels = Levels();
  for (int m = 0; m < Lines(); ++m) {
    int members = 0;
    for (int l = Line(m).lf + 1; l < levels; ++l)
      if (l >= 0 && Column(l, m).memberStoreys) ++members;
    Line(m).nColumnMembers = static_cast<int16_t>(members);
  }
  int beams = 0, panels = 0;
  for (int l = levels - 1; l >= 0; --l)
    for (int s = 0; s < Spans(); ++s) {
      SpanRecord& b = Beam(l, s);
      if (l < Span(s).lf) b.memberCount = 0;
      if (l <= Span(s).lf || !b.memberCount) continue;
      // The running number is an int and only its copy in the record has 16 bits, so
      // CheckModelCounts below sees the true total.
      b.beamNumber = static_cast<int16_t>(beams++);
      if (b.pan > 0) ++panels;
    }
  for (int s = Spans() - 1; s >= 0; --s) {
    const int lf = Span(s).lf;
    if (LevelIn(lf) && Beam(lf, s).memberCount) Beam(lf, s).beamNumber = static_cast<int16_t>(beams++);
  }
  // Counts beyond their 16-bit fields refuse the model before anything is
  // sized from them.
  RecordFaults faults;
  if (CheckModelCounts(beams, CountColumnMembers(), CountSlabFields(), &faults)) {
    for (const RecordFault& f : faults) ReportRecordFault(f);
    d.nbt = d.npt = d.nct = d.nst = 0;
    return 2;
  }
  d.nbt = static_cast<int16_t>(beams);
  d.npt = static_cast<int16_t>(panels);
  for (int l = 0; l < levels; ++l)
    for (int f = 0; f < Frames(); ++f) {
      const int16_t *nodes, *spans;
      int n;
      if (!FrameLists(f, nodes, spans, n)) continue;
      // The other spans of a member follow its first one in the frame and take its number. Spans
      // without a beam take it too, so beamNumber alone does not show that a beam exists.
      int16_t last = 0;
      for (int k = 0; k < n; ++k) {
        SpanRecord& b = Beam(l, spans[k]);
        if (b.memberCount)
          last = b.beamNumber;
        else
          b.beamNumber = last;
      }
    }
  int columns = 0;
  for (int l = levels - 1; l >= 0; --l)
    for (int m = 0; m < Lines(); ++m) {
      ColumnRecord& c = Column(l, m);
      if (l > Line(m).lf && c.memberStoreys) c.columnNumber = static_cast<int16_t>(columns++);
    }
  d.nct = static_cast<int16_t>(columns);
  int fields = 0;
  for (int l = levels - 1; l >= 0; --l)
    for (int z = 0; z < Zones(); ++z)
      if (HasSlab(l, z)) Field(l, z).fieldNumber = static_cast<int16_t>(fields++);
  d.nst = static_cast<int16_t>(fields);
  int rafts = 0;
  for (int z = 0; z < Zones(); ++z)
    if (HasSlab(Zone(z).lf, z)) ++rafts;
  d.nplt = static_cast<int16_t>(rafts);
  if (beams == 0) r |= Report(10130, MessageObjectNone, -1, -1);
  if (columns == 0) r |= Report(10129, MessageObjectNone, -1, -1);
  // CountFrameMembers, which runs next, adds to these counts, so the connections used for merging
  // must be gone by then.
  for (int m = 0; m < Lines(); ++m)
    for (int l = std::max(Line(m).lf + 1, 0); l <= Line(m).topLevel && l < levels; ++l) Column(l, m).connections = 0;
  return r;
}

// Counts the members seen in each frame. A column line lying on two frames has its columns counted
// in both, so the sum over the frames is not the number of columns.
void CountFrameMembers() {
  const int levels = Levels();
  for (int f = 0; f < Frames(); ++f) {
    FrameRecord& frame = FrameTable[f];
    frame.beamMembers = frame.columnMembers = 0;
    const int16_t *nodes, *spans;
    int n;
    if (!FrameLists(f, nodes, spans, n)) continue;
    for (int l = 0; l < levels; ++l) {
      for (int k = 0; k < n; ++k)
        if (Beam(l, spans[k]).memberCount) ++frame.beamMembers;
      for (int k = 0; k <= n; ++k) {
        const int m = nodes[k];
        if (!LineIn(m)) continue;
        if (l > Line(m).lf && Column(l, m).memberStoreys) ++frame.columnMembers;
        // Beams on both sides of the node add 1 together, so the count tells how many frames bring
        // a beam to the column and not how many beams.
        if ((k > 0 && HasBeam(l, spans[k - 1])) || (k < n && HasBeam(l, spans[k]))) ++Column(l, m).connections;
      }
    }
  }
}

}  // namespace

bool BuildMembers() {
  const int levels = Levels();
  // NumberMembers writes to members and to spans that lie in a frame. Any other span would keep
  // the number of an earlier run.
  for (int l = 0; l < levels; ++l)
    for (int s = 0; s < Spans(); ++s) Beam(l, s).beamNumber = 0;
  CountMemberConnections();
  MarkBreaks();
  MergeBeamMembers();
  int r = MergeColumnMembers();
  // Results are collected with |=, so the later passes still run and report after an earlier one
  // has found something.
  r |= CheckBeamSupports();
  r |= NumberMembers();
  CountFrameMembers();
  return !Failed(r);
}

bool CheckFoundationJumps() {
  int r = 0;
  const int levels = Levels();
  for (int s = 0; s < UserSpans(); ++s) {
    const SpanDefinition& span = Span(s);
    if (span.panelLevelCount != 0 || !LevelIn(span.lf) || !Beam(span.lf, s).memberCount) continue;
    for (const int number : {span.i, span.j}) {
      if (!LineNumberIn(number)) continue;
      const int f = Line(number - 1).lf;
      // The lowest column of a line stands one level above its foundation. With the foundation at
      // 0 and a first member of 2 storeys, a foundation beam on level 3 is out of reach and
      // reported, while one on level 2 is not.
      const int storeys = LevelIn(f + 1) ? Column(f + 1, number - 1).memberStoreys : 0;
      if (f + storeys < span.lf) r |= Report(10127, MessageObjectColumnLine, number, span.lf, {f, span.lf, number});
    }
  }
  for (int m = 0; m < Lines(); ++m)
    for (int l = 0; l <= Line(m).lf && l < levels; ++l) Column(l, m).sezione = 0;
  return !Failed(r);
}

namespace {

// Whether a vertical offset reaches 0.75 of the storey above (positive) or
// below (negative) level l.
bool OffsetTooLarge(int offset, int l) {
  // In a storey of 3000, an offset of 2250 is too large and 2249 is not. Above the top level there
  // is no storey, so an upward offset passes there.
  if (offset > 0) return LevelIn(l + 1) && offset >= 0.75 * StoreyHeight(l + 1);
  if (offset < 0) return -static_cast<double>(offset) >= 0.75 * StoreyHeight(l);
  return false;
}

// The lowest bottom and highest top of the beams reaching one face of a line.
struct Face {
  bool any = false;
  double bottom = 0.0, top = 0.0;
  void Add(double b, double t) {
    // The first beam sets both bounds, so the zeros they start from do not enter the minimum and
    // maximum.
    bottom = any ? std::min(bottom, b) : b;
    top = any ? std::max(top, t) : t;
    any = true;
  }
};

}  // namespace

bool CheckVerticalOffsets() {
  int r = 0;
  const int levels = Levels();
  for (int l = levels - 1; l >= 1; --l)
    for (int s = 0; s < Spans(); ++s) {
      const SpanRecord& b = Beam(l, s);
      const int user = UserSpanOf(s);
      // The df mark is read from the user span, for a generated half as well, while the offsets
      // tested are those of the half itself.
      if (b.sezione == 0 || !Beam(l, user).df) continue;
      const SpanDefinition& span = Span(s);
      const int li = span.i - 1, lj = span.j - 1;
      const bool atI = (HasColumn(l, li) || HasColumn(l + 1, li)) && OffsetTooLarge(b.dvi, l);
      const int lj_level = l + b.dp;
      const bool atJ = (HasColumn(lj_level, lj) || HasColumn(lj_level + 1, lj)) && OffsetTooLarge(b.dvj, lj_level);
      if (atI || atJ) r |= Report(10108, MessageObjectBeam, user + 1, l, {user + 1, l});
    }
  ForEachSlabVertex(1, [&r, levels](int l, int z, int k) {
    const int d = Field(l, z).dp[k], v = Field(l, z).dv[k];
    const bool column = HasColumn(l + d, Zone(z).v[k] - 1);
    const bool up = l + d < levels - 1 && v > 0 && v >= 0.75 * StoreyHeight(l + 1) && column;
    const bool down = v < 0 && -static_cast<double>(v) >= 0.75 * StoreyHeight(l) && column;
    if (up || down) r |= Report(10118, MessageObjectSlab, z + 1, l, {z + 1, l});
  });
  for (int l = levels - 1; l >= 1; --l) {
    const double quota = Level(l).quota;
    for (int m = 0; m < Lines(); ++m) {
      const ColumnLineRecord& line = Line(m);
      Face faces[2][2];
      for (int k = 0; k < std::min<int>(line.nSpans, kMaxColumnLineSpans); ++k) {
        const int s = line.spans[k] - 1;
        if (!SpanIn(s)) continue;
        int side;
        const int axis = SpanSideAtColumnLine(m, s, side);
        // A beam of a lower level can reach level l at its j end through its dp, so the levels
        // below are searched too.
        for (int i = 0; i <= l; ++i) {
          const SpanRecord& b = Beam(i, s);
          if (b.sezione == 0) continue;
          int offset;
          if (Span(s).i == m + 1 && i == l)
            offset = b.dvi;
          else if (Span(s).j == m + 1 && i + b.dp == l)
            offset = b.dvj;
          else
            continue;
          const double slope = b.slopeCos != 0.0 ? b.slopeCos : 1.0;
          const double top = quota + offset;
          // Dividing by slopeCos gives the vertical height of an inclined beam. With quota 3000,
          // offset -50, depth 400 and slopeCos 0.8, the top is 2950 and the bottom 2450.
          const double bottom = std::trunc(quota + offset - BeamDepth(b) / slope);
          faces[axis][side].Add(bottom, top);
        }
      }
      for (int a = 0; a < 2; ++a) {
        const Face& f0 = faces[a][0];
        const Face& f1 = faces[a][1];
        if (!f0.any || !f1.any) continue;
        // The taller face sets the tolerance. Faces from 2600 to 3000 and from 2100 to 2500 have a
        // range of 400, and tops 500 apart are reported; 400 apart would pass.
        const double range = std::max(f0.top - f0.bottom, f1.top - f1.bottom);
        if (std::fabs(f0.top - f1.top) > range || std::fabs(f0.bottom - f1.bottom) > range) {
          r |= Report(10107, MessageObjectColumnLine, m + 1, l, {l, m + 1});
          break;
        }
      }
    }
  }
  for (int l = 0; l < levels; ++l)
    for (int s = UserSpans(); s < Spans(); ++s) {
      SpanRecord& b = Beam(l, s);
      if (b.memberCount <= 1) continue;
      const int user = UserSpanOf(s);
      const SpanRecord& u = Beam(l, user);
      // A half running the same way as its user span shares its i or its j line with it. Otherwise
      // the two end offsets are exchanged. The copy comes last, so the checks above have seen the
      // half's own offsets.
      const bool same = Span(s).i == Span(user).i || Span(s).j == Span(user).j;
      b.dvi = same ? u.dvi : u.dvj;
      b.dvj = same ? u.dvj : u.dvi;
    }
  return !Failed(r);
}

// Going from the top down matters: the mark goes to level l + s - 1, which has been cleared by
// then. Going upwards would wipe it again. A member of 3 storeys with its bottom on level 2 leaves
// 3 on level 4.
void MarkColumnMemberTops() {
  const int levels = Levels();
  for (int l = levels - 1; l >= 0; --l)
    for (int m = 0; m < Lines(); ++m) {
      ColumnRecord& c = Column(l, m);
      c.connections = 0;
      const int s = c.memberStoreys;
      if (s >= 1 && l > Line(m).lf && LevelIn(l + s - 1)) Column(l + s - 1, m).connections = static_cast<int16_t>(s);
    }
}

int BeamMemberSpans(int level, int span) { return HasBeam(level, span) ? Beam(level, span).memberCount : 0; }

int ColumnMemberStoreys(int level, int line) {
  return LevelIn(level) && LineIn(line) && level > Line(line).lf ? Column(level, line).memberStoreys : 0;
}
