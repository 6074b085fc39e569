/*
 * Turns the plan data of a building frame into a plane elevation: nodes at the crossings of column
 * lines and levels, and member slots holding columns, footings and beams with their corner points
 * in mm. BuildFrameGeometry checks the frame and then runs the steps of Builder in a fixed order,
 * each reading what earlier ones left in the same FrameGeometry. Column slots come first and share
 * their numbering with the nodes; beam slots follow, level by level. The lookups search those
 * slots or the member lists of the nodes, so they give useful answers only once the frame has been
 * built. A failed build reports a message and returns false.
 */
#include "analysis/frame/frame_geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "analysis/frame/node_joints.h"
#include "model/fields.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/fields.h"

using namespace check;

// One entry per frame, indexed by the 0-based frame number; the vectors in each entry are sized
// for the largest frame, so a smaller frame uses only their leading part.
std::vector<FrameGeometry> FrameGeometryTable;

// Sizes that are not positive return false before anything is released, so an existing table
// survives. Otherwise the old table goes first, and a failed allocation leaves it empty.
bool AllocateFrameGeometry(int frames, int nodes, int levels) {
  if (frames <= 0 || nodes <= 0 || levels <= 0) return false;
  FreeFrameGeometry();
  try {
    FrameGeometryTable.resize(static_cast<size_t>(frames));
    for (FrameGeometry& g : FrameGeometryTable) {
      g.nodes.assign(static_cast<size_t>(nodes) * levels, FrameNode{});
      // Room for one column per node plus nodes - 1 spans on each level. With 3 nodes and 4 levels
      // that is 4 * 5 = 20 slots: 12 for columns and 8 for beams.
      g.members.assign(static_cast<size_t>(levels) * (2 * nodes - 1), FrameMember{});
    }
  } catch (const std::exception&) {
    FreeFrameGeometry();
    return false;
  }
  // The design layer's shared member geometries go with the frame geometry.
  Design().CreateMemberGeometries(nodes, levels);
  return true;
}

void FreeFrameGeometry() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<FrameGeometry>().swap(FrameGeometryTable);
  Design().DeleteMemberGeometries();
}

// Keeps the 1-based section numbers in built members in step with a section table that gains or
// loses the entry at `position`. Inserting at 3 turns 3 into 4 and leaves 2; removing 3 turns 4
// into 3, while a member that used 3 keeps that number. Foundation columns are passed over because
// their type is a footing type, not a column section.
void RenumberMemberSections(bool columnSections, int position, bool inserted) {
  for (FrameGeometry& g : FrameGeometryTable)
    for (FrameMember& m : g.members) {
      if (m.type <= 0 || (columnSections ? !m.IsColumn() || m.isFoundation : !m.IsBeam())) continue;
      if (inserted && m.type >= position) ++m.type;
      if (!inserted && m.type > position) --m.type;
    }
}

// ---- predicates and lookups ---------------------------------------------------

bool IsColumnBelowNode(const FrameMember& m, int node) { return m.IsColumn() && m.endNode == node; }
// A column's start node is its foot, so the column above a node is the one that starts there.
bool IsColumnAboveNode(const FrameMember& m, int node) { return m.IsColumn() && m.startNode == node; }
bool IsBeamEndingAtNode(const FrameMember& m, int node) { return m.IsBeam() && m.endNode == node; }
bool IsBeamStartingAtNode(const FrameMember& m, int node) { return m.IsBeam() && m.startNode == node; }

// Returns the slot of the footing, not its type number. Footings have no nodes, so they are
// searched by column line.
int FindFootingOfColumnLine(const FrameGeometry& g, int columnLine) {
  for (int s = 0; s < g.columnMemberCount && s < static_cast<int>(g.members.size()); ++s) {
    const FrameMember& m = g.members[s];
    if (m.IsColumn() && m.element == columnLine && m.isFoundation && m.type > 0) return s;
  }
  return kNoMember;
}

// Matches the head node only. A column running from level 1 to level 3 is not found from the node
// at level 2, which gives kNoMember.
int FindColumnBelowNode(const FrameGeometry& g, int node) {
  for (int s = 0; s < g.columnMemberCount && s < static_cast<int>(g.members.size()); ++s) {
    const FrameMember& m = g.members[s];
    if (m.type > 0 && m.endNode == node && m.IsColumn() && !m.isFoundation) return s;
  }
  return kNoMember;
}

// The counterpart for the foot node; slots with type 0 are blank and footings are passed over.
int FindColumnAboveNode(const FrameGeometry& g, int node) {
  for (int s = 0; s < g.columnMemberCount && s < static_cast<int>(g.members.size()); ++s) {
    const FrameMember& m = g.members[s];
    if (m.type > 0 && m.startNode == node && m.IsColumn() && !m.isFoundation) return s;
  }
  return kNoMember;
}

// The preference only decides which column wins when both exist; with a single column at the node
// that one is returned either way.
int FindColumnAtNode(const FrameGeometry& g, int node, bool preferAbove) {
  const int below = FindColumnBelowNode(g, node), above = FindColumnAboveNode(g, node);
  if (preferAbove) return above != kNoMember ? above : below;
  return below != kNoMember ? below : above;
}

namespace {

// Searches the node's own member list, so MemberLists must have run. Sloping beams, whose two ends
// lie on different levels, are ignored.
int LevelBeamAt(const FrameGeometry& g, int node, bool starting) {
  const FrameNode* n = g.Node(node);
  if (!n) return kNoMember;
  for (int k = 0; k < n->memberCount && k < kFrameNodeMembers; ++k) {
    const FrameMember* m = g.Member(n->members[k]);
    if (!m || !m->IsBeam() || m->startLevel != m->endLevel) continue;
    if ((starting ? m->startNode : m->endNode) == node) return n->members[k];
  }
  return kNoMember;
}

}  // namespace

// A generated line splits a span, and BeamSlots joins the halves into one member that passes
// through the node without ending there. Its start is therefore looked up one position back, at
// node - 1.
int FindLevelBeamStartingAtNode(const FrameGeometry& g, int node) {
  const FrameNode* n = g.Node(node);
  if (n && IsGeneratedLine(n->columnLine) && node != 0) return LevelBeamAt(g, node - 1, true);
  return LevelBeamAt(g, node, true);
}

int FindLevelBeamEndingAtNode(const FrameGeometry& g, int node) {
  const FrameNode* n = g.Node(node);
  const FrameNode* next = g.Node(node + 1);
  // Node numbers run along a level, so node + 1 is the next position unless this node is the last
  // of its level; the level comparison catches that case.
  if (n && IsGeneratedLine(n->columnLine) && next && next->level == n->level) return LevelBeamAt(g, node + 1, false);
  return LevelBeamAt(g, node, false);
}

// For a column, the greater of its left and right edge heights. For a beam, the horizontal
// distance between column faces, not the length along a slope: with 300 mm columns centred at 0
// and 5000 it is 4850 - 150 = 4700.
int GetMemberClearLength(const FrameGeometry& g, const FrameMember& m) {
  if (m.IsColumn())
    return std::max(m.corners[3].y - m.corners[0].y, m.corners[2].y - m.corners[1].y);
  const FrameNode* start = g.Node(m.startNode);
  const FrameNode* end = g.Node(m.endNode);
  const FrameMember* before = g.Member(FindColumnAtNode(g, m.startNode, false));
  const FrameMember* after = g.Member(FindColumnAtNode(g, m.endNode, false));
  // Corner 1 is a column's lower right and corner 0 its lower left. Where no column meets the
  // node, the node's own abscissa takes the place of the face.
  const int a = before ? before->corners[1].x : (start ? start->x : 0);
  const int b = after ? after->corners[0].x : (end ? end->x : 0);
  return b - a;
}

// ---- building a frame ----------------------------------------------------------

namespace {

// Why a frame cannot be built: message 10206 naming it.
bool Refuse(int frame) {
  // The message carries the 1-based frame number. The constant false result lets callers report
  // and leave in one statement.
  Report(10206, MessageObjectFrame, frame + 1, -1, {frame + 1});
  return false;
}

// Working state for one frame: n positions along it, s spans and the number of levels. It refers
// to the caller's geometry and to the record arrays without owning them, so it must not outlive
// either.
struct Builder {
  FrameGeometry& g;
  int frame, n, s, levels;
  const int16_t* nodes;  // column lines of the frame
  const int16_t* spans;  // spans of the frame

  // Positions run fastest: with n = 4, position 2 on level 3 is 2 + 3 * 4 = 14. The column slot
  // for that position and level has the same number.
  int NodeAt(int k, int l) const { return k + l * n; }
  bool NodeIn(int k, int l) const { return k >= 0 && k < n && l >= 0 && l < levels; }

  // The stored plan data stay within a building's sizes (a damaged file may
  // hold anything): coordinates within 100 km, spans within 10 km, and the
  // frame, its spans end to end, within 100 km too (its nodes' abscissae
  // are their sums).
  bool SizesFit() const {
    // Written as two accepting comparisons so that a NaN fails both and is rejected.
    const auto fits = [](double v, double limit) { return v >= -limit && v <= limit; };
    for (int k = 0; k < n; ++k) {
      const ColumnLineRecord& line = Line(nodes[k]);
      if (!fits(line.xf, 1e8) || !fits(line.yf, 1e8) || !fits(line.rc, 1e8)) return false;
      for (int l = 0; l < levels; ++l) {
        const ColumnRecord& column = Column(l, nodes[k]);
        if (!fits(column.xc, 1e8) || !fits(column.yc, 1e8)) return false;
      }
    }
    for (int l = 0; l < levels; ++l)
      if (!fits(Level(l).quota, 1e8)) return false;
    double length = 0;
    for (int k = 0; k < s; ++k) {
      const double luce = Span(spans[k]).luce;
      if (!fits(luce, 1e6)) return false;
      // Absolute values keep opposite signs from cancelling. Lengths are in cm here, so the limit
      // of 1e7 becomes 1e8 mm, which fits the 32-bit abscissae summed in Nodes.
      length += std::fabs(luce);
    }
    return length <= 1e7;
  }

  void Nodes() {
    int32_t x = 0;
    for (int k = 0; k < n; ++k) {
      const int c = nodes[k];
      for (int l = 0; l < levels; ++l) {
        FrameNode& node = g.nodes[NodeAt(k, l)];
        // Resetting the node matters on a rebuild: later steps widen its extents and append to its
        // member list, so old values would carry over.
        node = FrameNode{};
        node.index = static_cast<int16_t>(NodeAt(k, l));
        node.columnLine = static_cast<int16_t>(c);
        node.level = static_cast<int16_t>(l);
        node.x = x;
        // Only the node at the column line's top level is lowered by rc; for an elevation of 9000
        // and rc = 200 it lies at 8800.
        node.y = Level(l).quota - (l == Line(c).topLevel ? Line(c).rc : 0);
      }
      // Span lengths are in cm and nodes in mm, hence the factor 10. The last position has no span
      // after it.
      if (k < s) x += Span(spans[k]).luce * 10;
    }
  }

  // Works from the spans of each column line rather than those of the frame, so beams that meet
  // the line from other directions count as well.
  void BeamExtents() {
    for (int k = 0; k < n; ++k) {
      const ColumnLineRecord& line = Line(nodes[k]);
      for (int e = 0; e < std::min<int>(line.nSpans, kMaxColumnLineSpans); ++e) {
        const int q = line.spans[e] - 1;
        if (!SpanIn(q)) continue;
        for (int l = 0; l < levels; ++l) {
          const SpanRecord& b = Beam(l, q);
          if (b.sezione == 0) continue;
          const int32_t d = BeamDepth(b);
          const bool first = Span(q).i - 1 == nodes[k];
          // A beam record is stored at the level of its first end; the second end lies dp levels
          // away, so its depth must be credited to that other node.
          const int level = first ? l : l + b.dp;
          if (!NodeIn(k, level)) continue;
          const int32_t v = first ? b.dvi : b.dvj;
          FrameNode& node = g.nodes[NodeAt(k, level)];
          // On level 0 a beam rises from the node, on the others it hangs below it. With d = 500
          // and v = -50, level 0 offers a top of 450 and a bottom of -50, while a higher level
          // offers -50 and -550.
          if (l == 0) {
            node.topExtent = std::max(node.topExtent, d + v);
            node.bottomExtent = std::min(node.bottomExtent, v);
          } else {
            node.topExtent = std::max(node.topExtent, v);
            node.bottomExtent = std::min(node.bottomExtent, v - d);
          }
          if (v != 0) node.hasOffsetBeam = 1;
        }
      }
    }
  }

  // The footing number of a line is 1-based; zero or a number outside the table gives null, which
  // callers treat as no footing.
  const FootingTypeRecord* FootingOf(const ColumnLineRecord& line) const {
    const int types = std::min<int>(Dimensions.ntpln, FootingTypeTable.Capacity());
    return line.plinto >= 1 && line.plinto <= types ? &FootingTypeTable[line.plinto - 1] : nullptr;
  }

  void FootingExtents() {
    for (int k = 0; k < n; ++k) {
      const ColumnLineRecord& line = Line(nodes[k]);
      const FootingTypeRecord* f = FootingOf(line);
      if (!f || !NodeIn(k, line.lf)) continue;
      FrameNode& node = g.nodes[NodeAt(k, line.lf)];
      // Same convention as for beams: a footing at level 0 stands up from the node, one at a
      // higher level hangs below it.
      if (line.lf == 0)
        node.topExtent = std::max(node.topExtent, f->ht);
      else
        node.bottomExtent = std::min(node.bottomExtent, -f->ht);
    }
  }

  bool ColumnSlots() {
    g.highestLevel = 0;
    // Starting values for the running maximum and minimum; a frame without members keeps them.
    g.lowestLevel = 1000;
    for (int k = 0; k < n; ++k) {
      const int c = nodes[k];
      const ColumnLineRecord& line = Line(c);
      const FootingTypeRecord* footing = FootingOf(line);
      double cosF, sinF;
      GetFrameDirectionAtNode(frame, k, cosF, sinF);
      // a and b are the absolute cosine and sine of the angle between the frame and the section's
      // first axis, so the quadrant does not matter.
      const double a = std::fabs(cosF * line.dirCos[0] + sinF * line.dirCos[1]);
      const double b = std::fabs(sinF * line.dirCos[0] - cosF * line.dirCos[1]);
      // The frame sees the section's depth when the section's first axis is
      // nearer the frame than across it. At 45 degrees (135, 225 ...) the two
      // agree but for the last bit of the cosine and sine, which must not
      // choose: the frame sees the width there, whatever the quadrant.
      const bool seesDepth = a > b + 1e-9;
      for (int l = 0; l < levels; ++l) {
        const int slot = NodeAt(k, l);
        FrameMember& m = g.members[slot];
        m = FrameMember{};
        m.index = static_cast<int16_t>(slot);
        const ColumnRecord& column = Column(l, c);
        const bool foundation = l == line.lf;
        m.isFoundation = foundation ? 1 : 0;
        // A slot skipped here stays blank but keeps its place, because nodes and neighbouring
        // columns are found by slot arithmetic.
        if (foundation ? !footing : column.memberStoreys == 0) continue;
        // A storey count the data check cannot write (a damaged file): no geometry.
        if (!foundation && column.memberStoreys < 0) return false;
        m.level = static_cast<int16_t>(l);
        m.element = static_cast<int16_t>(c);
        m.kind = IsGeneratedLine(c) ? FrameMemberKind::WallColumn : FrameMemberKind::Column;
        int32_t w;
        if (foundation) {
          // For a footing the type is a footing type number, so code that reads it as a section
          // must test isFoundation first.
          m.type = line.plinto;
          m.startLevel = m.endLevel = static_cast<int16_t>(l);
          m.startNode = m.endNode = kNoNode;
          g.nodes[slot].footing = static_cast<int16_t>(slot);
          w = seesDepth ? footing->b2 : footing->b1;
        } else {
          m.type = column.sezione;
          m.startLevel = static_cast<int16_t>(l - 1);
          // A column stored at level l starts one level lower and rises memberStoreys levels, but
          // no higher than the top level. With l = 2 and two storeys it runs from level 1 to level
          // 3.
          m.endLevel = static_cast<int16_t>(std::min(l - 1 + column.memberStoreys, levels - 1));
          // Level -1 has no nodes, so a column stored at level 0 takes the level 0 node as its
          // foot.
          m.startNode = static_cast<int16_t>(NodeAt(k, std::max(0, l - 1)));
          m.endNode = static_cast<int16_t>(NodeAt(k, m.endLevel));
          const SectionTypeRecord* t = ColumnSectionOf(column);
          w = t ? (seesDepth ? t->h : t->b) : 0;
        }
        g.highestLevel = std::max(g.highestLevel, m.endLevel);
        g.lowestLevel = std::min(g.lowestLevel, m.startLevel);
        m.dirCos = 0.0;
        m.dirSin = 1.0;
        // The outline of a wall column depends on its neighbours and is filled in by WallColumns.
        if (m.kind == FrameMemberKind::WallColumn) continue;
        // The offset of the column centre from its line, projected on the frame direction. An
        // offset of (100, 50) in a frame along x gives 100; the other component lies across the
        // elevation.
        const int32_t e = RoundToInt((static_cast<double>(column.xc) - line.xf) * cosF +
                                        (static_cast<double>(column.yc) - line.yf) * sinF);
        // Integer halving: a width of 355 gives 177 on each side, so the drawn column is 1 mm
        // narrower.
        const int32_t half = w / 2;
        const FrameNode& node = g.nodes[slot];
        const int32_t left = node.x + e - half, right = node.x + e + half;
        if (foundation) {
          const int32_t t = l == 0 ? 0 : -footing->ht;
          const int32_t y = node.y + t;
          // Column and footing corners run lower left, lower right, upper right, upper left; beams
          // use another order.
          m.corners[0] = {left, y};
          m.corners[1] = {right, y};
          m.corners[2] = {right, y + footing->ht};
          m.corners[3] = {left, y + footing->ht};
        } else {
          const int32_t y0 = g.nodes[m.startNode].y, y1 = g.nodes[m.endNode].y;
          m.corners[0] = {left, y0};
          m.corners[1] = {right, y0};
          m.corners[2] = {right, y1};
          m.corners[3] = {left, y1};
        }
      }
    }
    return true;
  }

  void BeamSlots() {
    const int base = g.columnMemberCount;
    for (int l = 0; l < levels; ++l)
      for (int p = 0; p < s; ++p) {
        const int slot = base + l * s + p;
        FrameMember& m = g.members[slot];
        m = FrameMember{};
        m.index = static_cast<int16_t>(slot);
        const int q = spans[p];
        const SpanRecord& b = Beam(l, q);
        const int run = b.memberCount;
        // A run of 0 marks a span that starts no member here, so its slot stays blank.
        if (run == 0) continue;
        g.highestLevel = std::max<int16_t>(g.highestLevel, static_cast<int16_t>(l));
        g.lowestLevel = std::min<int16_t>(g.lowestLevel, static_cast<int16_t>(l));
        m.level = static_cast<int16_t>(l);
        m.element = static_cast<int16_t>(q);
        m.type = b.sezione;
        const bool derived = IsGeneratedSpan(q);
        const bool panel = derived && b.pan >= 1;
        const bool foundationHalf = derived && l == Span(q).lf;
        m.kind = panel ? FrameMemberKind::PanelBeam : FrameMemberKind::Beam;
        m.isFoundation = l == Span(q).lf ? 1 : 0;
        const int first = p;
        const int last = std::min(p + run, n - 1);  // frame position of the second end
        if (!derived) {
          m.runsWithFrame = Span(q).i - 1 == nodes[p] ? 1 : 0;
        } else {
          const SpanDefinition& user = Span(UserSpanOf(q));
          // The halves of a split span are compared with the user's span they come from: it is
          // enough that its first end is at the start position or its second end at the last one.
          m.runsWithFrame = (user.i - 1 == nodes[p] || user.j - 1 == nodes[last]) ? 1 : 0;
        }
        const int other = l + b.dp;
        // The stored level belongs to the first end as defined. If the beam is defined against the
        // frame direction, the left end is the one shifted by dp.
        m.startLevel = static_cast<int16_t>(m.runsWithFrame ? l : other);
        m.endLevel = static_cast<int16_t>(m.runsWithFrame ? other : l);
        int endPosition = last;
        int lastCovered = std::min(p + run - 1, s - 1);
        if ((panel || foundationHalf) && last + 1 < n) {
          // The two halves of a split span become one member.
          endPosition = last + 1;
          lastCovered = std::min(lastCovered + 1, s - 1);
          ++p;
        }
        if (!NodeIn(first, m.startLevel) || !NodeIn(endPosition, m.endLevel)) {
          // A level shift that leads outside the frame blanks the slot, since there is no node to
          // attach that end to.
          m.type = 0;
          continue;
        }
        m.startNode = static_cast<int16_t>(NodeAt(first, m.startLevel));
        m.endNode = static_cast<int16_t>(NodeAt(endPosition, m.endLevel));
        const FrameNode& start = g.nodes[m.startNode];
        const FrameNode& end = g.nodes[m.endNode];
        int32_t topStart = start.y + (m.runsWithFrame ? b.dvi : b.dvj);
        const SpanRecord& tail = Beam(l, spans[lastCovered]);
        // Each span may be defined in either direction, so the far end offset is chosen from the
        // last covered span's own direction, not from runsWithFrame.
        const bool tailForward = Span(spans[lastCovered]).j - 1 == nodes[lastCovered + 1];
        int32_t topEnd = end.y + (tailForward ? tail.dvj : tail.dvi);
        const int32_t d = BeamDepth(b);
        // Matches BeamExtents: on level 0 the node marks the underside, so the top lies one depth
        // higher.
        if (m.startLevel == 0 && m.endLevel == 0) {
          topStart += d;
          topEnd += d;
        }
        const double dx = static_cast<double>(end.x) - start.x;
        const double dy = static_cast<double>(topEnd) - topStart;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
          m.dirCos = dx / length;
          m.dirSin = dy / length;
        } else {
          // Coinciding end points have no direction; the beam is taken as horizontal, which also
          // avoids dividing by zero.
          m.dirCos = 1.0;
          m.dirSin = 0.0;
        }
        // The end faces are vertical, so the depth measured across the axis is stretched. For dx =
        // 4000 and dy = 3000 the cosine is 0.8, and d = 500 becomes 625.
        const int32_t dv = m.dirCos != 0.0 ? static_cast<int32_t>(std::trunc(d / m.dirCos)) : d;
        // Beam corners run top and bottom at the start, then bottom and top at the end, so corner
        // 0 is an upper corner, unlike in a column.
        m.corners[0] = {start.x, topStart};
        m.corners[1] = {start.x, topStart - dv};
        m.corners[2] = {end.x, topEnd - dv};
        m.corners[3] = {end.x, topEnd};
      }
  }

  // Enters each member at both of its end nodes. Starting at slot n leaves out the column slots of
  // level 0; wall columns and members without nodes are left out too. A node with no room left
  // makes the build fail.
  bool MemberLists() {
    for (int slot = n; slot < static_cast<int>(g.members.size()) && slot < g.columnMemberCount + g.beamMemberCount;
         ++slot) {
      const FrameMember& m = g.members[slot];
      if (m.type == 0 || m.kind == FrameMemberKind::WallColumn || m.startNode < 0) continue;
      for (const int node : {static_cast<int>(m.startNode), static_cast<int>(m.endNode)}) {
        FrameNode* target = g.Node(node);
        if (!target) continue;
        if (target->memberCount >= kFrameNodeMembers) return false;
        target->members[target->memberCount++] = static_cast<int16_t>(slot);
      }
    }
    return true;
  }

  bool Joints() {
    for (int k = 0; k < n; ++k)
      for (int l = 0; l < levels; ++l) {
        const int index = NodeAt(k, l);
        FrameNode& node = g.nodes[index];
        // The order of the list is settled before the outline is built, since BuildNodeOutline
        // receives that same list.
        SortFrameNodeMembers(g, index);
        // A single member has nothing to join, so its end at this node is marked free and no
        // outline is made.
        if (node.memberCount == 1) {
          FrameMember& m = g.members[node.members[0]];
          if (m.startNode == index)
            m.freeStart = 1;
          else
            m.freeEnd = 1;
          continue;
        }
        if (!BuildNodeOutline(node, g.members.data(), node.memberCount, true, node.members)) return false;
      }
    return true;
  }

  // Keeps the lower corners from rising above the upper ones, then caps each side at the foot of
  // the column above.
  void ColumnCleanUp() {
    for (int slot = 0; slot < g.columnMemberCount; ++slot) {
      FrameMember& m = g.members[slot];
      if (m.type <= 0 || m.isFoundation) continue;
      m.corners[0].y = std::min(m.corners[0].y, m.corners[3].y);
      m.corners[1].y = std::min(m.corners[1].y, m.corners[2].y);
      const FrameMember* above = g.Member(FindColumnAboveNode(g, m.endNode));
      if (!above) continue;
      // Slots are visited from the bottom level up, so the column above has not been tidied yet;
      // its lower edge is therefore taken here as the smaller of its two corners on that side.
      const int32_t a = std::min(above->corners[0].y, above->corners[3].y);
      const int32_t b = std::min(above->corners[1].y, above->corners[2].y);
      m.corners[0].y = std::min(m.corners[0].y, a);
      m.corners[3].y = std::min(m.corners[3].y, a);
      m.corners[1].y = std::min(m.corners[1].y, b);
      m.corners[2].y = std::min(m.corners[2].y, b);
    }
  }

  void WallColumns() {
    for (int slot = n; slot < g.columnMemberCount; ++slot) {
      FrameMember& m = g.members[slot];
      if (m.type == 0 || m.kind != FrameMemberKind::WallColumn) continue;
      // A wall fills the gap between its neighbouring columns; a generated
      // line at an end of the frame has no such gap.
      const int k = slot % n;
      if (k == 0 || k == n - 1) continue;
      const FrameMember& before = g.members[slot - 1];
      const FrameMember& after = g.members[slot + 1];
      // The wall runs from the right face of the column before it to the left face of the one
      // after it. The corners are copied, so ColumnCleanUp has to come first.
      m.corners[0] = before.corners[1];
      m.corners[1] = after.corners[0];
      m.corners[2] = after.corners[3];
      m.corners[3] = before.corners[2];
    }
  }

  void Extent() {
    // Opposite extremes, so that the first node visited replaces all four limits.
    g.minX = g.minY = INT32_MAX;
    g.maxX = g.maxY = INT32_MIN;
    for (int k = 0; k < n; ++k)
      for (int l = 0; l < levels; ++l) {
        const FrameNode& node = g.nodes[NodeAt(k, l)];
        g.minX = std::min(g.minX, node.x);
        g.maxX = std::max(g.maxX, node.x);
        g.minY = std::min(g.minY, node.y);
        g.maxY = std::max(g.maxY, node.y);
      }
    // Footings widen the box sideways only; column widths and beam depths do not enter it.
    for (int slot = 0; slot < g.columnMemberCount; ++slot) {
      const FrameMember& m = g.members[slot];
      if (m.type <= 0 || !m.isFoundation) continue;
      g.minX = std::min(g.minX, m.corners[0].x);
      g.maxX = std::max(g.maxX, m.corners[1].x);
    }
  }
};

}  // namespace

// Indices from the records are checked before Builder uses them. After a false result the geometry
// may be partly filled and should not be read.
bool BuildFrameGeometry(FrameGeometry& g, int frame) {
  if (frame < 0 || frame >= Dimensions.nt || frame >= FrameTable.Capacity()) return Refuse(frame);
  const FrameRecord& record = FrameTable[frame];
  const int16_t* nodes = FrameNodes(frame);
  const int16_t* spans = FrameSpans(frame);
  const int n = record.nNodes, s = record.nSpans, levels = Levels();
  if (!nodes || n <= 0 || s < 0 || (s > 0 && !spans) || levels <= 0) return Refuse(frame);
  for (int k = 0; k < n; ++k)
    if (!LineIn(nodes[k])) return Refuse(frame);
  for (int p = 0; p < s; ++p)
    if (!SpanIn(spans[p])) return Refuse(frame);
  // The arrays were sized for the largest frame: one that does not fit is refused.
  if (static_cast<size_t>(n) * levels > g.nodes.size() || static_cast<size_t>(levels) * (n + s) > g.members.size())
    return Refuse(frame);
  g.frameIndex = static_cast<int16_t>(frame);
  g.columnMemberCount = static_cast<int16_t>(levels * n);
  g.beamMemberCount = static_cast<int16_t>(levels * s);
  // The values are matched to the members of Builder by position, so the two orders must change
  // together.
  Builder b{g, frame, n, s, levels, nodes, spans};
  if (!b.SizesFit()) return Refuse(frame);
  // Nodes come first because the extents and corners build on them. BeamSlots leaves the node
  // numbers that MemberLists enters, and Joints needs those lists complete.
  b.Nodes();
  b.BeamExtents();
  b.FootingExtents();
  if (!b.ColumnSlots()) return Refuse(frame);
  b.BeamSlots();
  if (!b.MemberLists() || !b.Joints()) return Refuse(frame);
  b.ColumnCleanUp();
  b.WallColumns();
  b.Extent();
  return true;
}

bool BuildFrameGeometry(int frame) {
  // Before allocation the table is empty, so each request is refused here instead of indexing past
  // its end.
  if (frame < 0 || frame >= static_cast<int>(FrameGeometryTable.size())) return Refuse(frame);
  return BuildFrameGeometry(FrameGeometryTable[static_cast<size_t>(frame)], frame);
}
