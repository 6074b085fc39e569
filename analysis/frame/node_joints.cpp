/*
 * Puts the members meeting at a node of a frame elevation in order, trims their corners against
 * each other and collects the segments that close the joint. The sort has to come first, because
 * BuildNodeOutline takes each list entry and the next one, circularly, as neighbours around the
 * node. Each pair goes to JoinMemberCorners directly or, where the node has a single column and a
 * beam face stops short of the joint's top or bottom, through a temporary stub that prolongs that
 * column. Corners are rewritten in the caller's member array, even when no outline is collected.
 */
#include "analysis/frame/node_joints.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/check/check_tables.h"

namespace {

// The angular code of member m at node `node`, counterclockwise from
// straight down: beams leaving (below 180), the column above (180), beams
// arriving (above 180), the column below (360).
int AngularCode(const FrameMember& m, int node, int levels) {
  // The code ranks beams by level instead of measuring an angle. Leaving downward, the beam that
  // reaches the lowest level is taken as the steepest and gets the smallest code; leaving upward,
  // the highest end level comes last, next to the column above. The ranges stay apart while the
  // building has fewer than 89 levels.
  if (m.IsBeam() && m.startNode == node) {
    if (m.endLevel < m.startLevel) return m.endLevel;
    if (m.endLevel == m.startLevel) return 90;
    return m.endLevel + 90;
  }
  if (m.IsColumn() && m.startNode == node) return 180;
  if (m.IsBeam() && m.endNode == node) {
    // Past the vertical the steepest beam comes first, so the level counts backwards: with 10
    // levels, a beam from level 8 gets 183 and one from level 6 gets 185.
    if (m.startLevel > m.endLevel) return levels + 1 - m.startLevel + 180;
    if (m.startLevel == m.endLevel) return 270;
    return levels + 1 - m.startLevel + 270;
  }
  return 360;
}

TPoint NodeCentre(const FrameNode& node) { return TPoint{node.x, node.y}; }

// Where the edge line of `m` through corner `c` meets the line through the
// node centre along `across`.
TPoint OnLineThroughCentre(const FrameNode& node, const FrameMember& m, int c, Vector2 across) {
  // The corner moves only along the member's own edge line, whatever direction `across` has.
  return IntersectLines(m.corners[c], Vector2{m.dirCos, m.dirSin}, NodeCentre(node), across);
}

}  // namespace

void SortMembersAtNode(int node, int count, int16_t* list, const FrameMember* members, int levels) {
  int code[kFrameNodeMembers];
  // The code buffer has a fixed size; entries of a longer list beyond it keep their places.
  count = std::min(count, static_cast<int>(kFrameNodeMembers));
  for (int i = 0; i < count; ++i) code[i] = AngularCode(members[list[i]], node, levels);
  for (int i = 0; i < count; ++i)
    for (int j = count - 1; j > i; --j)
      if (code[j] < code[i]) {
        std::swap(code[i], code[j]);
        std::swap(list[i], list[j]);
      }
}

void SortFrameNodeMembers(FrameGeometry& g, int node) {
  FrameNode* n = g.Node(node);
  if (n) SortMembersAtNode(node, n->memberCount, n->members, g.members.data(), check::Levels());
}

void JoinMemberCorners(const FrameNode& node, FrameMember& p, FrameMember& r) {
  // Corners 0 and 1 lie at the start end, 2 and 3 at the far end, and 0-3 and 1-2 are the long
  // faces. P's counterclockwise face meets R's clockwise face, so the corner depends on which end
  // touches the node.
  const int cp = p.startNode == node.index ? 0 : 2;
  const int cr = r.startNode == node.index ? 1 : 3;
  const double cross = p.dirCos * r.dirSin - r.dirCos * p.dirSin;
  // For unit directions this is the sine of the angle, so 0.1 is about 6 degrees. Faces closer to
  // parallel would cross far away or not at all; each corner is squared off at the node centre
  // instead, and the two may stay apart, as with beams of different depth.
  if (std::abs(cross) <= 0.1) {
    p.corners[cp] = OnLineThroughCentre(node, p, cp, Vector2{-p.dirSin, p.dirCos});
    r.corners[cr] = OnLineThroughCentre(node, r, cr, Vector2{-r.dirSin, r.dirCos});
    return;
  }
  const TPoint i = IntersectLines(p.corners[cp], Vector2{p.dirCos, p.dirSin}, r.corners[cr], Vector2{r.dirCos, r.dirSin});
  const bool kink = p.kind == FrameMemberKind::Beam && r.kind == FrameMemberKind::Beam &&
                    (p.endNode == r.startNode || r.endNode == p.startNode);
  if (kink) {
    // The face of each member through its meeting corner: its mid x and a
    // quarter of its horizontal length.
    auto face = [](const FrameMember& m, int c, int32_t& mid, int32_t& quarter) {
      const bool first = c == 0 || c == 3;
      const int32_t a = m.corners[first ? 0 : 1].x, b = m.corners[first ? 3 : 2].x;
      mid = (a + b) / 2;
      quarter = std::abs(b - a) / 4;
    };
    int32_t mp, hp, mr, hr;
    face(p, cp, mp, hp);
    face(r, cr, mr, hr);
    // The crossing must fall within the reach of the middle halves of both faces: faces over x 0
    // to 400 and 400 to 800 allow 100 to 700. Beyond that, both corners go on the vertical through
    // the node centre.
    if (i.x < std::min(mp - hp, mr - hr) || i.x > std::max(mp + hp, mr + hr)) {
      p.corners[cp] = OnLineThroughCentre(node, p, cp, Vector2{0.0, 1.0});
      r.corners[cr] = OnLineThroughCentre(node, r, cr, Vector2{0.0, 1.0});
      return;
    }
  }
  p.corners[cp] = i;
  r.corners[cr] = i;
}

bool BuildNodeOutline(FrameNode& node, FrameMember* members, int count, bool collect, const int16_t* list) {
  constexpr int kTolerance = 3;
  // Marks the stub's far end. JoinMemberCorners only compares node numbers to find the touching
  // end, so this has to differ from the node's own index.
  constexpr int16_t kElsewhere = 9999;
  bool fits = true;
  if (collect) node.outlineCount = 0;
  auto add = [&](TPoint a, TPoint b) {
    if (!collect) return;
    if (node.outlineCount >= kFrameNodeOutline) {
      fits = false;
      return;
    }
    node.outline[node.outlineCount++] = MakeSegment(a, b);
  };
  const int index = node.index;
  const FrameMember* below = nullptr;
  const FrameMember* above = nullptr;
  for (int k = 0; k < count; ++k) {
    const FrameMember& m = members[list[k]];
    if (m.IsColumn() && m.endNode == index) below = &m;
    if (m.IsColumn() && m.startNode == index) above = &m;
  }
  const bool oneColumn = (below != nullptr) != (above != nullptr) && node.level != 0;
  const int32_t top = node.y + node.topExtent, bottom = node.y + node.bottomExtent;
  auto near = [](int32_t a, int32_t b) { return std::abs(a - b) <= kTolerance; };

  for (int k = 0; k < count; ++k) {
    FrameMember& p = members[list[k]];
    FrameMember& r = members[list[(k + 1) % count]];
    const bool pStarts = p.startNode == index, rStarts = r.startNode == index;
    bool throughBeams = oneColumn && p.IsBeam() && r.IsBeam() && p.startNode != r.startNode && p.endNode != r.endNode;
    bool beamThenColumn =
        oneColumn && p.IsBeam() && r.IsColumn() && (r.endNode == p.startNode || r.startNode == p.endNode);
    bool columnThenBeam =
        oneColumn && p.IsColumn() && r.IsBeam() && (p.startNode == r.startNode || p.endNode == r.endNode);
    // Two beams both flush with the joint's top (or bottom) leave nothing for a stub to fill and
    // are joined directly.
    if (throughBeams)
      throughBeams = pStarts ? (!near(p.corners[0].y, top) || !near(r.corners[3].y, top))
                             : (!near(p.corners[2].y, bottom) || !near(r.corners[1].y, bottom));
    if (beamThenColumn) beamThenColumn = pStarts ? p.corners[0].y < top : p.corners[2].y > bottom;
    if (columnThenBeam) columnThenBeam = rStarts ? r.corners[1].y > bottom : r.corners[3].y < top;

    if (!throughBeams && !beamThenColumn && !columnThenBeam) {
      JoinMemberCorners(node, p, r);
      if (p.IsBeam() && r.IsBeam()) {
        if (pStarts && r.endNode == index) add(p.corners[0], r.corners[3]);
        if (rStarts && p.endNode == index) add(p.corners[2], r.corners[1]);
      } else if (p.IsColumn() && r.IsColumn()) {
        if (pStarts)
          add(p.corners[0], r.corners[3]);
        else
          add(p.corners[2], r.corners[1]);
      }
      continue;
    }

    // A stub of the node's one column fills the joint up to its top (column
    // below) or down to its bottom (column above).
    FrameMember stub = below ? *below : *above;
    // All three stub cases require oneColumn, so exactly one of the pointers is set. The stub is a
    // copy, so the joins below leave the real column's corners alone.
    if (below) {
      stub.corners[0] = below->corners[3];
      stub.corners[1] = below->corners[2];
      stub.corners[3] = TPoint{below->corners[3].x, top};
      stub.corners[2] = TPoint{below->corners[2].x, top};
    } else {
      stub.corners[3] = above->corners[0];
      stub.corners[2] = above->corners[1];
      stub.corners[0] = TPoint{above->corners[0].x, bottom};
      stub.corners[1] = TPoint{above->corners[1].x, bottom};
    }
    auto place = [&](bool starts) {
      stub.startNode = static_cast<int16_t>(starts ? index : kElsewhere);
      stub.endNode = static_cast<int16_t>(starts ? kElsewhere : index);
    };
    bool sideA = true, sideB = true;
    if (throughBeams) {
      bool starts = pStarts;
      // A flush beam runs across the joint. Naming the stub's other end as the touching one makes
      // the beam meet the column's far side, and the near side, now covered by the beam, is not
      // drawn.
      if (pStarts && near(p.corners[0].y, top)) {
        starts = false;
        sideA = false;
      } else if (!pStarts && near(p.corners[2].y, bottom)) {
        starts = true;
        sideB = false;
      }
      place(starts);
      JoinMemberCorners(node, p, stub);
      starts = pStarts;
      if (pStarts && near(r.corners[3].y, top)) {
        starts = false;
        sideB = false;
      } else if (!pStarts && near(r.corners[1].y, bottom)) {
        starts = true;
        sideA = false;
      }
      place(starts);
      JoinMemberCorners(node, stub, r);
    } else if (beamThenColumn) {
      place(pStarts);
      JoinMemberCorners(node, p, stub);
    } else {
      place(!rStarts);
      JoinMemberCorners(node, stub, r);
    }
    if (sideA) add(stub.corners[1], stub.corners[2]);
    if (sideB) add(stub.corners[0], stub.corners[3]);
    // If a flush beam crosses the joint, its own edge already closes it.
    if (sideA && sideB) {
      if (below)
        add(stub.corners[3], stub.corners[2]);
      else
        add(stub.corners[0], stub.corners[1]);
    }
  }
  return fits;
}
