/*
 * Builds the stack of one column line from two frames crossing at it, then carries bars, stirrups
 * and beam steel on it. Storey s owns zones 2s and 2s + 1, foot and head, and joint s + 1 stands
 * at its head. BuildColumnStack fills storeys, elevations, zones and joints in that order, each
 * step reading what the ones before it left. Reinforcement is then loaded from the column's record
 * into the zone faces, and the bar groups are traced as polylines, numbered by shape or merged.
 */
#include "design/columns/column_stack.h"
#include "design/columns/column_stack_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "analysis/frame/frame_geometry.h"
#include "design/base/design_base.h"
#include "design/columns/column_design.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"

// Each thread has its own pointer, null until that thread sets it, so stacks can be built side by
// side. The bar sizing reads its storeys through it, so it must be set before zones are sized.
thread_local cGeoPil* GeoPil = nullptr;

using namespace column_stack;

namespace {

int LevelCount() { return std::max(0, std::min<int>(Dimensions.nl, LevelColumnTable.Levels())); }

// The 1-based span of the wall panel a generated line stands for (the
// record's word at offset 36), 0 for a plain column.
int WallSpanOf(const ColumnLineRecord& line) { return line.reserved36; }

const FrameMember* MemberOf(int frame, int slot) {
  if (frame < 0 || frame >= static_cast<int>(FrameGeometryTable.size())) return nullptr;
  return FrameGeometryTable[static_cast<size_t>(frame)].Member(slot);
}

const FrameNode* NodeOf(int frame, int node) {
  if (frame < 0 || frame >= static_cast<int>(FrameGeometryTable.size())) return nullptr;
  return FrameGeometryTable[static_cast<size_t>(frame)].Node(node);
}


// The beam's width with its flanges of positive depth.
int BeamWidthWithFlanges(const SectionTypeRecord& s) {
  // Flanges count only for shapes 1 and 2: b = 300 with h1 = 200, b1 = 400 and h2 = 0 gives 700.
  int w = s.b;
  if (s.forma == 1 || s.forma == 2) {
    if (s.h1 > 0) w += s.b1;
    if (s.h2 > 0) w += s.b2;
  }
  return w;
}

}  // namespace

// Offset of a face from the column line's fixed point, chosen by a position from 1 to 9; anything
// else counts as 5, the centre. With b = 300 and h = 500, position 5 gives 250, -250, 150 and -150
// for faces 0 to 3, and position 1 gives 500, 0, 0 and -300.
int ColumnFaceOffset(int columnLine, int b, int h, int face) {
  static const int tx[9] = {2, 1, 0, 2, 1, 0, 2, 1, 0};
  static const int ty[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  int c = 5;
  if (columnLine >= 0 && columnLine < ColumnLineTable.Capacity()) c = ColumnLineTable[columnLine].filo;
  if (c < 1 || c > 9) c = 5;
  switch (face) {
    case 0: return (2 - ty[c - 1]) * h / 2;
    case 1: return -ty[c - 1] * h / 2;
    case 2: return (2 - tx[c - 1]) * b / 2;
    case 3: return -tx[c - 1] * b / 2;
    default: return 0;
  }
}

// n levels make n joints, n - 1 storeys and two zones for each storey. Room for one storey and two
// zones is kept even for a single level, so the tables are not empty.
cGeoPil::cGeoPil(int levels) {
  const int n = std::max(1, levels);
  storeys.resize(static_cast<size_t>(n - 1 > 0 ? n - 1 : 1));
  joints.resize(static_cast<size_t>(n));
  zones.resize(static_cast<size_t>(2 * (n - 1) > 0 ? 2 * (n - 1) : 2));
  barGroups.resize(64);
}

int cGeoPil::StoreySpan(int s) const {
  if (s < 0 || s >= storeyCount) return 0;
  return storeys[static_cast<size_t>(s)].headLimit - storeys[static_cast<size_t>(s)].zoneBase;
}

bool cGeoPil::BuildColumnStack(int line) {
  // The stack is reused only for the same line, with the columns designed and no build under way.
  // `building` is raised by ResetStack and falls at the end of a build, so a build that is still
  // going on is not taken for a finished stack.
  if (ProjectStateFlags.flag[FlagColumnsDesigned] && line == columnLine && building == 0) {
    // The stack kept from the last build: the beams framing into its joints
    // may have been designed again since, so their steel is read afresh.
    if (isValid)
      for (int k = 0; k < jointCount; ++k) ReadJointBeamSteel(k);
    return isValid != 0;
  }
  if (line < 0 || line >= ColumnLinesInUse() || line >= LevelColumnTable.RowCapacity()) return false;
  ResetStack(line);
  if (!ChooseFrames(line)) return false;
  if (!CollectStoreys(line)) {
    building = 0;
    return false;
  }
  // The order matters: zones need the clear heights and beam tops, the joint geometry needs the
  // section sides stored with the zones, and continuity compares the face positions set there. The
  // extent comes last and shifts the face lines.
  ComputeElevations();
  SetUpStoreyZones(line);
  ComputeJoints(line);
  MarkZoneContinuity();
  MeasureExtent();
  isValid = 1;
  layoutPending = 1;
  building = 0;
  // Written only when it changes: stacks built side by side leave it alone.
  if (Flux.columnBar != 1) Flux.columnBar = 1;
  return true;
}

// An empty stack of the line, its tables sized to the building's levels.
void cGeoPil::ResetStack(int line) {
  const ColumnLineRecord& cl = ColumnLineTable[line];
  columnLine = static_cast<int16_t>(line);
  if (WallSpanOf(cl) != 0) elevationFrame = 0;
  storeyCount = jointCount = zoneCount = 0;
  barGroupCount = 0;
  isValid = 0;
  checked = 0;
  layoutPending = 0;
  building = 1;
  const int levels = LevelCount();
  if (static_cast<int>(joints.size()) < levels) {
    // The building grew since the frame geometry was made: follow it.
    storeys.resize(static_cast<size_t>(std::max(1, levels - 1)));
    joints.resize(static_cast<size_t>(levels));
    zones.resize(static_cast<size_t>(std::max(2, 2 * (levels - 1))));
  }
  std::fill(storeys.begin(), storeys.end(), ColumnStoreyRecord());
  std::fill(joints.begin(), joints.end(), ColumnJointRecord());
  std::fill(zones.begin(), zones.end(), ColumnStackZone());
  std::fill(barGroups.begin(), barGroups.end(), ColumnBarGroup());

}

// The frames of the stack: A the frame most along the section's first axis,
// B the one most across it; among equals the earlier frame. False when the
// line is not in both.
bool cGeoPil::ChooseFrames(int line) {
  const ColumnLineRecord& cl = ColumnLineTable[line];
  const double cL = cl.dirCos[0], sL = cl.dirCos[1];
  double bestA = -1.0, bestB = -1.0;
  frameA = frameB = -1;
  const int frames = std::min<int>(Dimensions.nt, static_cast<int>(FrameGeometryTable.size()));
  for (int f = 0; f < frames && f < FrameTable.Capacity(); ++f) {
    const int16_t* nodes = FrameNodes(f);
    if (!nodes) continue;
    const int count = FrameTable[f].nNodes;
    if (!ContainsShort(nodes, count, static_cast<int16_t>(line))) continue;
    const int k = IndexOfShort(nodes, count, static_cast<int16_t>(line));
    double u, v;
    GetFrameDirectionAtNode(f, k, u, v);
    // a and b are the cosine and sine, without sign, of the angle between frame and section axis:
    // axis (1, 0) and frame (0.8, 0.6) give 0.8 and 0.6. The strict comparisons keep the earlier
    // frame on a tie, and a line found in one frame gets it as both A and B.
    const double a = std::fabs(cL * u + sL * v);
    const double b = std::fabs(sL * u - cL * v);
    if (a > bestA) bestA = a, frameA = static_cast<int16_t>(f), nodeA = static_cast<int16_t>(k);
    if (b > bestB) bestB = b, frameB = static_cast<int16_t>(f), nodeB = static_cast<int16_t>(k);
  }
  if (frameA < 0 || frameB < 0) return false;

  double u, v;
  GetFrameDirectionAtNode(frameA, nodeA, u, v);
  static const int16_t alignedA[4] = {0, 1, 2, 3}, reversedA[4] = {1, 0, 3, 2};
  static const int16_t alignedB[4] = {2, 3, 1, 0}, reversedB[4] = {3, 2, 0, 1};
  frameAAligned = cL * u + sL * v >= 0 ? 1 : 0;
  std::copy(frameAAligned ? alignedA : reversedA, (frameAAligned ? alignedA : reversedA) + 4, sidesA);
  GetFrameDirectionAtNode(frameB, nodeB, u, v);
  // Frame B is compared with the section axis turned a quarter to the left, (-sL, cL). The result
  // picks the order of sides that TraceBarPolylines uses to measure bars from the left face of the
  // elevation.
  frameBAligned = -sL * u + cL * v >= 0 ? 1 : 0;
  std::copy(frameBAligned ? alignedB : reversedB, (frameBAligned ? alignedB : reversedB) + 4, sidesB);
  return true;
}

// The storeys: every level above the foundation where both frames hold a
// column member of a usable section; false when there is none.
bool cGeoPil::CollectStoreys(int line) {
  const ColumnLineRecord& cl = ColumnLineTable[line];
  const int levels = LevelCount();
  const FrameGeometry& gA = FrameGeometryTable[static_cast<size_t>(frameA)];
  const FrameGeometry& gB = FrameGeometryTable[static_cast<size_t>(frameB)];
  const int nA = FrameTable[frameA].nNodes, nB = FrameTable[frameB].nNodes;
  auto addJointBeams = [&](ColumnJointRecord& j, int nodeInA, int nodeInB) {
    j.beams[0] = FindLevelBeamEndingAtNode(gA, nodeInA);
    j.beams[1] = FindLevelBeamStartingAtNode(gA, nodeInA);
    j.beams[2] = FindLevelBeamEndingAtNode(gB, nodeInB);
    j.beams[3] = FindLevelBeamStartingAtNode(gB, nodeInB);
    j.nodeA = nodeInA;
    j.nodeB = nodeInB;
  };
  // Starts one level above the line's foundation, and at level 1 at the lowest. Members are stored
  // level by level, so the column reaching level L at this line is in slot nodeA + L * nA.
  for (int L = std::max(1, cl.lf + 1); L < levels; ++L) {
    const FrameMember* mA = gA.Member(nodeA + L * nA);
    const FrameMember* mB = gB.Member(nodeB + L * nB);
    // A level without a usable column is passed over, not taken as the end of the stack. The
    // storeys around such a gap are neighbours in the table but are not linked later.
    if (!mA || !mB || mA->type == 0 || !mA->IsColumn() || mA->startNode < 0 || mA->endNode < 0) continue;
    const SectionTypeRecord* sec = ColumnSectionType(mA->type);
    if (!sec || (sec->b < 51 && sec->h < 51)) continue;
    if (mB->startNode < 0 || mB->endNode < 0) continue;
    if (storeyCount >= static_cast<int>(storeys.size())) break;
    ColumnStoreyRecord& s = storeys[static_cast<size_t>(storeyCount)];
    s.memberA = mA->index;
    s.memberB = mB->index;
    s.column = &LevelColumnTable.At(L, line);
    s.bottomLevel = mA->startLevel;
    s.topLevel = mA->endLevel;
    s.level = static_cast<int16_t>(s.bottomLevel + 1);
    s.faceLines[0] = MakeSegment(mA->corners[0], mA->corners[3]);
    s.faceLines[1] = MakeSegment(mB->corners[0], mB->corners[3]);
    s.faceLines[2] = MakeSegment(mA->corners[1], mA->corners[2]);
    s.faceLines[3] = MakeSegment(mB->corners[1], mB->corners[2]);
    if (storeyCount == 0) addJointBeams(joints[0], mA->startNode, mB->startNode);
    addJointBeams(joints[static_cast<size_t>(storeyCount + 1)], mA->endNode, mB->endNode);
    ++storeyCount;
  }
  if (storeyCount == 0) return false;
  jointCount = static_cast<int16_t>(storeyCount + 1);
  firstLevel = storeys[0].level;
  lastLevel = storeys[static_cast<size_t>(storeyCount - 1)].level;
  zoneCount = static_cast<int16_t>(2 * storeyCount);
  return true;
}

// The elevations of every storey: clear heights, beam tops, the base and
// head limit of its zones, and the links between consecutive storeys.
void cGeoPil::ComputeElevations() {
  const FrameGeometry& gA = FrameGeometryTable[static_cast<size_t>(frameA)];
  highestBeamTop = 0;
  for (int i = 0; i < storeyCount; ++i) {
    ColumnStoreyRecord& s = storeys[static_cast<size_t>(i)];
    const FrameMember& m = *gA.Member(s.memberA);
    const FrameNode& foot = *gA.Node(m.startNode);
    const FrameNode& head = *gA.Node(m.endNode);
    // Extents are signed distances from the node. A foot at 0 with top extent 100 and a head at
    // 3000 with extents -400 and 100 give a clear height from 100 to 2600 and a beam top at 3100.
    s.clearStart[0] = s.clearStart[1] = foot.y + foot.topExtent;
    s.clearEnd[0] = s.clearEnd[1] = head.y + head.bottomExtent;
    s.beamTop[0] = s.beamTop[1] = head.y + head.topExtent;
    s.topY = head.y;
    s.bottomY = foot.y;
    highestBeamTop = std::max(highestBeamTop, s.beamTop[0]);
    // A storey resting on the one below starts where that one's head limit lies, leaving no gap
    // between zones. This is why the storeys are worked from the bottom up and each head limit is
    // found before the next pass.
    if (i > 0 && storeys[static_cast<size_t>(i - 1)].topLevel == s.bottomLevel)
      s.zoneBase = storeys[static_cast<size_t>(i - 1)].headLimit;
    else
      s.zoneBase = foot.y + (i == 0 && s.bottomLevel > 0 ? foot.bottomExtent : 0);
    ComputeHeadLimit(i);
  }
  {
    ColumnStoreyRecord& last = storeys[static_cast<size_t>(storeyCount - 1)];
    last.headLimit = std::max(last.beamTop[0], last.beamTop[1]);
  }
  for (int i = 0; i + 1 < storeyCount; ++i) {
    ColumnStoreyRecord& s = storeys[static_cast<size_t>(i)];
    ColumnStoreyRecord& t = storeys[static_cast<size_t>(i + 1)];
    if (t.bottomLevel == s.topLevel) {
      s.next = i + 1;
      t.previous = i;
    }
  }
}

// Each storey's section and its two zones: shape, cover, the face blocks.
void cGeoPil::SetUpStoreyZones(int line) {
  const FrameGeometry& gA = FrameGeometryTable[static_cast<size_t>(frameA)];
  const bool modelExists = Analysis().StructuralModelExists();
  for (int i = 0; i < storeyCount; ++i) {
    ColumnStoreyRecord& s = storeys[static_cast<size_t>(i)];
    const SectionTypeRecord* sec = ColumnSectionType(gA.Member(s.memberA)->type);
    s.b = sec ? sec->b : 0;
    s.h = sec ? sec->h : 0;
    s.shape = sec ? sec->forma : 0;
    const int hl = std::max(s.b, s.h), bs = std::min(s.b, s.h);
    // A wall must be both slender in plan and long enough. With a ratio of 400 and a minimum of
    // 50, a section of 200 by 1000 qualifies, since 1000 exceeds 800 and 500. It comes before the
    // covers, which depend on it.
    s.isWall = (hl > ProjectParameters.wallAspectRatio * 0.01 * bs && hl > 10 * ProjectParameters.wallMinLength) ? 1 : 0;
    for (int j = 0; j < 2; ++j) {
      s.height[j] = s.beamTop[j] - s.clearStart[j];
      s.clearHeight[j] = s.clearEnd[j] - s.clearStart[j];
    }
    s.commonClearHeight = std::max(0, std::min(s.clearEnd[0], s.clearEnd[1]) - std::max(s.clearStart[0], s.clearStart[1]));
    joints[static_cast<size_t>(i + 1)].depth =
        std::max(0, std::max(s.beamTop[0], s.beamTop[1]) - std::min(s.clearEnd[0], s.clearEnd[1]));
    for (int e = 0; e < 2; ++e) {
      ColumnStackZone& z = zones[static_cast<size_t>(2 * i + e)];
      z.shape = s.shape;
      z.storey = i;
      for (int16_t& c : z.continues) c = 1;
      z.cover = CoverOfLevel(s.isWall != 0, s.level);
      for (int f = 0; f < 4; ++f) {
        ColumnFaceBlock& face = z.faces[f];
        face.depth = f < 2 ? s.h : s.b;
        face.width = f < 2 ? s.b : s.h;
        face.position = ColumnFaceOffset(line, s.b, s.h, f);
      }
      // A second loop is needed because the centre of a face is the midpoint of the two faces
      // across it, whose positions must both be known.
      for (int f = 0; f < 4; ++f)
        z.faces[f].centre = f < 2 ? (z.faces[2].position + z.faces[3].position) / 2
                                  : (z.faces[0].position + z.faces[1].position) / 2;
      if (modelExists) {
        if (s.clearHeight[0] < 1 || s.clearHeight[1] < 1)
          z.flags |= ZoneSkipped;
        else
          z.flags &= static_cast<uint8_t>(~ZoneSkipped);
      }
    }
  }
}

// The depth of joint 0 (the footing or the deepest beam at the foot), then
// the geometry of every joint.
void cGeoPil::ComputeJoints(int line) {
  const ColumnLineRecord& cl = ColumnLineTable[line];
  {
    int depth = 0;
    // The footing number counts from 1, with 0 for none, hence the - 1 in the lookup.
    if (cl.plinto >= 1 && cl.plinto <= FootingTypeTable.Capacity() && cl.plinto <= Dimensions.ntpln)
      depth = FootingTypeTable[cl.plinto - 1].ht;
    ColumnJointRecord& j0 = joints[0];
    for (int b = 0; b < 4; ++b) {
      const FrameMember* m = MemberOf(b < 2 ? frameA : frameB, j0.beams[b]);
      const SectionTypeRecord* sec = m ? BeamSectionType(m->type) : nullptr;
      if (sec) depth = std::max<int>(depth, sec->h);
    }
    j0.depth = depth;
  }
  for (int k = 0; k < jointCount; ++k) ComputeJointGeometry(k);
}

// Which face blocks continue across each storey joint: not where the face
// narrows or widens by more than half the allowed offset, moves by more than
// it, or the shape or the storey chain changes.
void cGeoPil::MarkZoneContinuity() {
  const int t = ProjectParameters.maxOffset;
  for (int16_t& c : zones[static_cast<size_t>(zoneCount - 1)].continues) c = 0;
  // z is the head zone of a storey and z + 1 the foot zone of the next one up, so the loop visits
  // the storey joints only. The fifth entry compares two empty blocks and can therefore break only
  // on shape or on a gap between storeys.
  for (int z = 1; z + 1 < zoneCount; z += 2) {
    ColumnStackZone& lo = zones[static_cast<size_t>(z)];
    ColumnStackZone& up = zones[static_cast<size_t>(z + 1)];
    const ColumnStoreyRecord& sl = storeys[static_cast<size_t>(z / 2)];
    const ColumnStoreyRecord& su = storeys[static_cast<size_t>(z / 2 + 1)];
    for (int j = 0; j < 5; ++j) {
      const ColumnFaceBlock lf = j < 4 ? lo.faces[j] : ColumnFaceBlock();
      const ColumnFaceBlock uf = j < 4 ? up.faces[j] : ColumnFaceBlock();
      // The wider side is the one that stops. With t = 50, a lower face of 400 under one of 370
      // differs by 30, more than 25, so the lower block ends while the upper one keeps its mark.
      if (lf.width - uf.width > t / 2) lo.continues[j] = 0;
      if (uf.width - lf.width > t / 2) up.continues[j] = 0;
      if (std::abs(lf.position - uf.position) > t || sl.shape != su.shape || su.bottomLevel != sl.topLevel)
        lo.continues[j] = up.continues[j] = 0;
    }
  }
}

// The extent: face lines measured from the leftmost left face of each frame.
void cGeoPil::MeasureExtent() {
  // The two frames have separate origins, each moved so that its leftmost left face stands at 0.
  // Running the step again would shift nothing more.
  int minA = storeys[0].faceLines[0].start.x, minB = storeys[0].faceLines[1].start.x;
  for (int i = 0; i < storeyCount; ++i) {
    minA = std::min(minA, storeys[static_cast<size_t>(i)].faceLines[0].start.x);
    minB = std::min(minB, storeys[static_cast<size_t>(i)].faceLines[1].start.x);
  }
  int lowest = storeys[0].clearStart[0];
  for (int i = 0; i < storeyCount; ++i) {
    ColumnStoreyRecord& s = storeys[static_cast<size_t>(i)];
    for (int f : {0, 2}) s.faceLines[f].start.x -= minA, s.faceLines[f].end.x -= minA;
    for (int f : {1, 3}) s.faceLines[f].start.x -= minB, s.faceLines[f].end.x -= minB;
  }
  lowest = std::min(storeys[0].clearStart[0], storeys[0].clearStart[1]);
  const ColumnStoreyRecord& top = storeys[static_cast<size_t>(storeyCount - 1)];
  extentMin = TPoint{storeys[0].faceLines[0].start.x, lowest};
  extentMax = TPoint{storeys[0].faceLines[2].start.x, std::max(top.clearEnd[0], top.clearEnd[1])};
}

// The head limit is the lowest height at which the edge line of a beam at the head joint crosses
// the column's side, so a sloping beam is met where it reaches the column. Without beams it is the
// node height, which must therefore be set before this call.
void cGeoPil::ComputeHeadLimit(int i) {
  ColumnStoreyRecord& s = storeys[static_cast<size_t>(i)];
  const ColumnJointRecord& j = joints[static_cast<size_t>(i + 1)];
  const bool continuesAbove = i + 1 < storeyCount && storeys[static_cast<size_t>(i + 1)].bottomLevel == s.topLevel;
  int limit = 9999999;
  bool any = false;
  for (int b = 0; b < 4; ++b) {
    const int frame = b < 2 ? frameA : frameB;
    const FrameMember* beam = MemberOf(frame, j.beams[b]);
    const FrameMember* column = MemberOf(frame, b < 2 ? s.memberA : s.memberB);
    if (!beam || !column) continue;
    any = true;
    const int node = b < 2 ? j.nodeA : j.nodeB;
    const bool starts = beam->startNode == node;
    const TPoint p = starts ? beam->corners[0] : beam->corners[3];
    const Vector2 dir{static_cast<double>(beam->corners[3].x - beam->corners[0].x),
                      static_cast<double>(beam->corners[3].y - beam->corners[0].y)};
    const Vector2 up{0.0, 1.0};
    // The top corner on the beam's side: the right one for a beam going on
    // to the right, the left one for a beam coming from the left.
    const TPoint near = starts ? column->corners[2] : column->corners[3];
    limit = std::min(limit, IntersectLines(p, dir, near, up).y);
    // Where the column ends here, a sloping beam's line is also followed to the far side, since it
    // may cross lower there.
    if (!continuesAbove) {
      const TPoint far = starts ? column->corners[3] : column->corners[2];
      limit = std::min(limit, IntersectLines(p, dir, far, up).y);
    }
  }
  s.headLimit = any ? limit : s.topY;
}

void cGeoPil::ComputeJointGeometry(int k) {
  ColumnJointRecord& j = joints[static_cast<size_t>(k)];
  const ColumnStoreyRecord& s = storeys[static_cast<size_t>(k > 0 ? k - 1 : 0)];
  const FrameNode* na = NodeOf(frameA, j.nodeA);
  const FrameNode* nb = NodeOf(frameB, j.nodeB);
  if (!na || !nb) return;
  const int jointHeight = std::max(na->y + na->topExtent, nb->y + nb->topExtent) -
                          std::min(na->y + na->bottomExtent, nb->y + nb->bottomExtent);
  // A joint is confined when all four beams reach 75 % of the joint's height and 75 % of the
  // column side they meet: a joint 500 high asks for 375. A missing beam counts as zero, while a
  // panel beam counts with the full joint height.
  const int minDepth = static_cast<int>(0.75 * jointHeight);
  bool depthOk = true, widthOk = true;
  int width[4] = {}, height[4] = {};
  const FrameMember* beams[4] = {};
  for (int b = 0; b < 4; ++b) {
    beams[b] = MemberOf(b < 2 ? frameA : frameB, j.beams[b]);
    const SectionTypeRecord* sec = beams[b] ? BeamSectionType(beams[b]->type) : nullptr;
    if (beams[b] && beams[b]->kind == FrameMemberKind::PanelBeam)
      height[b] = jointHeight;
    else if (sec)
      height[b] = sec->h;
    width[b] = sec ? BeamWidthWithFlanges(*sec) : 0;
    if (height[b] < minDepth) depthOk = false;
    if (width[b] < static_cast<int>(0.75 * (b < 2 ? s.b : s.h))) widthOk = false;
  }
  j.confined = depthOk && widthOk ? 1 : 0;
  for (int f = 0; f < 2; ++f) {
    const int bc = f == 0 ? s.b : s.h, hc = f == 0 ? s.h : s.b;
    const int w0 = width[2 * f], w1 = width[2 * f + 1];
    const int bw = w0 > 0 && w1 > 0 ? std::min(w0, w1) : std::max(w0, w1);
    // The width is the larger of column and beam, but at most the smaller of them plus half the
    // column's other side. With bc = 300, hc = 400 and bw = 600 the cap is 300 + 200 = 500.
    // Without a beam it is the column's own.
    j.effectiveWidth[f] = bw > 0 ? std::min(std::max(bc, bw), std::min(bc, bw) + hc / 2) : bc;
    int tallest = 0;
    bool anyBeam = false;
    for (int b = 2 * f; b < 2 * f + 2; ++b) {
      if (!beams[b]) continue;
      anyBeam = true;
      const SectionTypeRecord* sec = BeamSectionType(beams[b]->type);
      if (sec) tallest = std::max<int>(tallest, sec->h);
    }
    j.stirrupHeight[f] = anyBeam ? std::max(0, tallest - 70) : 0;
  }
  ReadJointBeamSteel(k);
}

void cGeoPil::ReadJointBeamSteel(int k) {
  ColumnJointRecord& j = joints[static_cast<size_t>(k)];
  if (!NodeOf(frameA, j.nodeA) || !NodeOf(frameB, j.nodeB)) return;
  for (int f = 0; f < 2; ++f) {
    int topSteel = 0, bottomSteel = 0;
    for (int b = 2 * f; b < 2 * f + 2; ++b) {
      const FrameMember* beam = MemberOf(f == 0 ? frameA : frameB, j.beams[b]);
      if (!beam) continue;
      const int node = f == 0 ? j.nodeA : j.nodeB;
      // A beam that starts at the joint gives the steel of its first zone, one that ends there the
      // steel of its last. The bottom areas stand six places after the top ones.
      const int zone = beam->startNode == node ? 0 : 2;
      topSteel = std::max(topSteel, beam->zoneBarAreas[zone]);
      bottomSteel = std::max(bottomSteel, beam->zoneBarAreas[6 + zone]);
    }
    j.beamTopSteel[f] = topSteel;
    j.beamBottomSteel[f] = bottomSteel;
  }
}

// A storey covers the levels above its bottom up to and including its top, so a level shared by
// two storeys belongs to the lower one. The result is the foot zone, or -1 in a gap or outside the
// stack.
int cGeoPil::ZoneOfLevel(int level) const {
  for (int i = 0; i < storeyCount; ++i) {
    const ColumnStoreyRecord& s = storeys[static_cast<size_t>(i)];
    if (s.bottomLevel < level && level <= s.topLevel) return 2 * i;
  }
  return -1;
}

// The first storey reaching the level is taken, so a level in a gap or below the stack gives the
// next storey up, unlike ZoneOfLevel.
int cGeoPil::StoreyOfLevel(int level) const {
  for (int i = 0; i < storeyCount; ++i)
    if (storeys[static_cast<size_t>(i)].topLevel >= level) return i;
  return -1;
}

// Each zone counts half its storey's clear height, and a head zone also the joint above it. A
// clear height of 2600 under a joint of 500 makes 1300 + 1800 = 3100 for the two zones.
int cGeoPil::ZonesHeight(int a, int b) const {
  int sum = 0;
  for (int z = std::max(0, a); z <= b && z < zoneCount; ++z) {
    sum += storeys[static_cast<size_t>(z / 2)].commonClearHeight / 2;
    if (IsHeadZone(z)) sum += joints[static_cast<size_t>(z / 2 + 1)].depth;
  }
  return sum;
}

bool cGeoPil::IsFramedByBeams(int storey) const {
  if (storey < 0 || storey >= storeyCount || storey + 1 >= jointCount) return false;
  const bool head = joints[static_cast<size_t>(storey + 1)].confined != 0;
  return head && (storey == 0 || joints[static_cast<size_t>(storey)].confined != 0);
}

bool cGeoPil::IsNextToWallPanel(int storey) const {
  if (storey < 0 || storey >= storeyCount) return false;
  const ColumnJointRecord& j = joints[static_cast<size_t>(storey + 1)];
  for (int b = 0; b < 4; ++b) {
    const FrameMember* m = MemberOf(b < 2 ? frameA : frameB, j.beams[b]);
    if (m && m->kind == FrameMemberKind::PanelBeam) return true;
  }
  // Without a panel beam at the head, the user's spans at that level are searched for one that
  // touches this line and has a panel. Span ends are numbered from 1, columnLine from 0.
  const int level = storeys[static_cast<size_t>(storey)].topLevel;
  const int userSpans = std::min<int>(Dimensions.nb - Dimensions.dnb, SpanDefinitionTable.Capacity());
  if (level < 0 || level >= LevelSpanTable.Levels()) return false;
  for (int q = 0; q < userSpans && q < LevelSpanTable.RowCapacity(); ++q) {
    const SpanDefinition& d = SpanDefinitionTable[q];
    if ((d.i == columnLine + 1 || d.j == columnLine + 1) && LevelSpanTable.At(level, q).pan != 0) return true;
  }
  return false;
}

void cGeoPil::AddBarsToZones(int side, int count, int area, int firstZone, int lastZone) {
  for (int z = std::max(0, firstZone); z <= lastZone && z < zoneCount; ++z) {
    ColumnFaceBlock& f = zones[static_cast<size_t>(z)].faces[((side % 4) + 4) % 4];
    // A storey's bars for a damaged file's forces (hundreds of thousands of
    // them): their area in 64 bits, the face's counts held within 32.
    f.barCount = SaturateToInt(int64_t{f.barCount} + count);
    // The bars' area is taken off steelArea, which thus holds what is still to be covered and may
    // go below zero, while providedArea adds up what has been given.
    f.steelArea = SaturateToInt(int64_t{f.steelArea} - int64_t{count} * area);
    f.providedArea += static_cast<double>(count) * area;
  }
}

// Adjusts the end and middle stirrup stretches of storey s so that both runs fit their spacings.
// The record holds lengths and spacings in units ten times those of the elevations, hence the
// factors of 10. Spacings below 1 are turned away because they are divisors below. The result is 0
// where nothing is fitted.
int cGeoPil::FitStirrupZones(int s) {
  if (s < 0 || s >= storeyCount || columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return 0;
  ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  ColumnStirrupRecord* st = ColumnStirrups(r);
  if (!st || 2 * s + 1 >= r.zoneCount) return 0;
  ColumnStirrupRecord& endRec = st[2 * s];
  ColumnStirrupRecord& midRec = st[2 * s + 1];
  if (endRec.spacing < 1 || midRec.spacing < 1) return 0;
  const ColumnStoreyRecord& sr = storeys[static_cast<size_t>(s)];
  const int e = endRec.spacing * 10, m = midRec.spacing * 10;
  const int L = endRec.length * 10;
  const int c0 = std::max(sr.clearStart[0], sr.clearStart[1]);
  const int c1 = std::min(sr.clearEnd[0], sr.clearEnd[1]);
  const int H = c1 - c0;
  const int footOver = std::max(0, c0 - sr.zoneBase), headOver = std::max(0, sr.headLimit - c1);
  int foot = footOver + L, head = headOver + L;
  const int D = H - 2 * L;
  // What the middle spacing cannot divide is shared by the two ends. With H = 2600, L = 450 and m
  // = 200, D = 1700 leaves 100, so each end grows by 50 to 500 and the middle is stored as 260 -
  // 100 = 160.
  if (D % m != 0) {
    const int half = (D - m * (D / m)) / 2;
    foot += half;
    head += half;
  }
  for (int* run : {&foot, &head}) {
    // Each end run is fitted to whole spacings, going up when at least a third of one is left
    // over: with e = 100, 540 becomes 600 but 520 becomes 500. The runs include the part beyond
    // the clear height, which is taken off again below.
    const int cut = *run % e;
    *run -= cut;
    if (cut < e / 3) *run += e;
  }
  const int endLength = std::min(std::max(foot - footOver, head - headOver), H / 2);
  const int endCm = endLength / 10;
  return std::max(StoreStirrupStretch(endRec.length, endCm),
                  StoreStirrupStretch(midRec.length, std::max(0, H / 10 - 2 * endCm)));
}

// Replaces the faces' counts, areas, diameters and axis distances with those of the bars in the
// column's record; without a record they stay at the cleared values. providedArea is not touched.
void cGeoPil::LoadZoneReinforcement() {
  for (int z = 0; z < zoneCount; ++z) {
    ColumnStackZone& zone = zones[static_cast<size_t>(z)];
    const ColumnStoreyRecord& s = storeys[static_cast<size_t>(z / 2)];
    zone.bondPerimeter = 0;
    for (ColumnFaceBlock& f : zone.faces) {
      f.barCount = 0;
      f.steelArea = 0;
      f.maxDiameter = 0;
      f.minDiameter = 100;
      f.axisDistance = CoverOfLevel(s.isWall != 0, s.level);
    }
  }
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return;
  const ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  const ColumnBarRun* runs = ColumnRuns(r);
  for (int i = 0; runs && i < r.runCount; ++i) {
    const ColumnBarRun& run = runs[i];
    const int side = ((run.side % 4) + 4) % 4;
    // Runs name their zones from 1, both ends included, while the table counts from 0. Clipping to
    // the stack keeps a run reaching past it from writing outside the zones.
    for (int z = std::max(1, static_cast<int>(run.firstZone)); z <= run.lastZone && z <= zoneCount; ++z) {
      ColumnStackZone& zone = zones[static_cast<size_t>(z - 1)];
      ColumnFaceBlock& f = zone.faces[side];
      // Sums over runs whose counts come from the file: in 64 bits, saturated.
      f.barCount = SaturateToInt(static_cast<int64_t>(f.barCount) + run.count);
      f.steelArea =
          SaturateToInt(static_cast<int64_t>(f.steelArea) + static_cast<int64_t>(run.count) * BarArea(run.diameter));
      f.maxDiameter = std::max<int>(f.maxDiameter, run.diameter);
      f.minDiameter = std::min<int>(f.minDiameter, run.diameter);
      f.axisDistance = std::max(f.axisDistance, zone.cover + run.diameter / 2);
      // The perimeter adds up over all faces of the zone, cut to whole units for each run: 4 bars
      // of 16 give 201.
      zone.bondPerimeter =
          SaturateToInt(zone.bondPerimeter + static_cast<int64_t>(TruncateToInt(run.count * run.diameter * kPi)));
    }
  }
  for (int z = 0; z < zoneCount; ++z) {
    ColumnStackZone& zone = zones[static_cast<size_t>(z)];
    for (int f = 2; f < 4; ++f)
      if (zone.faces[f].axisDistance < 0)
        zone.faces[f].axisDistance = std::max(zone.faces[0].axisDistance, zone.faces[1].axisDistance);
  }
}

// Negative for a bar that starts below the storey's zone base.
int cGeoPil::BarOffsetInStorey(const ColumnBarGroup& g, int zone) const {
  if (zone < 0 || zone >= zoneCount) return 0;
  return g.start - storeys[static_cast<size_t>(zone / 2)].zoneBase;
}

// A bar that crossed more cranks than its polyline holds.
constexpr int kMsgTooManyCranks = 10223;

// Draws each bar group in the elevation of the chosen frame, x running from the left face of the
// group's first storey. It looks up each group's run, so the run pointer must be current, as
// UpdateBarGroups sees to. The storeys are followed through their `next` links, so a bar is not
// cranked across a gap.
void cGeoPil::TraceBarPolylines() {
  const int e = elevationFrame == 1 ? 1 : 0;
  const int16_t* sides = e == 0 ? sidesA : sidesB;
  const int s0 = sides[0], s1 = sides[1];
  const int maxOffset = ProjectParameters.maxOffset;
  crankLimitReached = 0;
  for (int i = 0; i < barGroupCount; ++i) {
    ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    const ColumnBarRun* run = RunOf(g);
    if (!run) continue;
    const int z0 = std::max(0, run->firstZone - 1);
    const int firstStorey = z0 / 2;
    const ColumnStoreyRecord& fs = storeys[static_cast<size_t>(firstStorey)];
    const int p = zones[static_cast<size_t>(z0)].faces[s1 & 3].position;
    int x = 0;
    switch (s0) {
      case 0: x = g.planPoint.x - p; break;
      case 1: x = p - g.planPoint.x; break;
      case 2: x = g.planPoint.y - p; break;
      default: x = p - g.planPoint.y; break;
    }
    int n = 0;
    auto add = [&](int px, int py) {
      if (n < kBarPolylinePoints) g.polyline[n++] = TPoint{px, py};
    };
    // A crank takes two points and the bar's end one more: past that the
    // bar runs on straight (and the stack says so once).
    auto roomForCrank = [&]() {
      if (n + 3 <= kBarPolylinePoints) return true;
      crankLimitReached = 1;
      return false;
    };
    add(x, g.start);
    if (g.start < fs.zoneBase) add(x, fs.zoneBase);
    g.entryPoint = static_cast<int16_t>(n - 1);
    const int firstLeft = fs.faceLines[e].start.x, firstRight = fs.faceLines[2 + e].start.x;
    for (int s = fs.next; s >= 0; s = storeys[static_cast<size_t>(s)].next) {
      const ColumnStoreyRecord& st = storeys[static_cast<size_t>(s)];
      const int t = st.bottomY;
      if (t >= g.end) break;
      const int cover = zones[static_cast<size_t>(2 * s)].cover;
      // w is how far the left face has stepped in since the bar's first storey, and D the shift
      // that restores the cover. With cover 30, a bar at x = 30 and a step of 50, D is 50 and the
      // bar moves to 80. A shift beyond maxOffset is not cranked.
      int w = std::max(0, st.faceLines[e].start.x - firstLeft);
      int D = cover + w - x;
      if (D > 0 && D <= maxOffset && roomForCrank()) {
        const int k = std::max<int>(ProjectParameters.minCrankLength,
                                    static_cast<int>(ProjectParameters.crankLengthShare * 0.01 * w));
        add(x, t - k);
        add(x + D, t);
        x += D;
      }
      w = std::max(0, firstRight - st.faceLines[2 + e].start.x);
      // The right face asks for a move to the left: a face at 360 with cover 30 and a bar at 370
      // gives D = -40. x already includes a crank made for the left face.
      D = (st.faceLines[2 + e].start.x - firstLeft) - x - cover;
      if (D < 0 && -D <= maxOffset && roomForCrank()) {
        const int k = std::max<int>(ProjectParameters.minCrankLength,
                                    static_cast<int>(ProjectParameters.crankLengthShare * 0.01 * w));
        add(x, t - k);
        add(x + D, t);
        x += D;
      }
    }
    add(x, g.end);
    g.polylineCount = static_cast<int16_t>(n);
    int length = 0;
    for (int k = 1; k < n; ++k)
      length += static_cast<int>(std::hypot(static_cast<double>(g.polyline[k].x - g.polyline[k - 1].x),
                                            static_cast<double>(g.polyline[k].y - g.polyline[k - 1].y)));
    g.length = length;
  }
  if (crankLimitReached)
    AddCheckMessage(FormatResStringI(kMsgTooManyCranks, columnLine + 1), MessageObjectColumn,
                    static_cast<int16_t>(columnLine + 1), -1);
}

// The runs are fetched again from the record before tracing, because a pointer kept from earlier
// may no longer match it.
void cGeoPil::UpdateBarGroups() {
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return;
  const ColumnReinfRecord& record = ColumnReinfTable[columnLine];
  runs_ = ColumnRuns(record);
  runCount_ = runs_ ? record.runCount : 0;
  TraceBarPolylines();
}

// Sorts the bar groups within zones a to b into distinct shapes, as judged by `same`, and returns
// how many there are. Each group is compared with the first group of each shape, so small
// differences do not add up along a chain. Groups get the shape's number from 1, or 0 when out of
// range, in `mark` or in `collectIndex`, and then the size of their set.
template <class Same>
int cGeoPil::WalkBarGroups(int a, int b, bool atZone, Same same, bool byMark) {
  if (!LayoutBars()) return 0;
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return 0;
  runs_ = ColumnRuns(ColumnReinfTable[columnLine]);
  runCount_ = runs_ ? ColumnReinfTable[columnLine].runCount : 0;
  enum { kMaxShapes = 64 };
  int first[kMaxShapes];  // the first group of each distinct shape
  int sizes[kMaxShapes] = {};
  int distinct = 0;
  for (int i = 0; i < barGroupCount && distinct < kMaxShapes; ++i) {
    ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    const ColumnBarRun* run = RunOf(g);
    // The run's zones count from 1 and a and b from 0. A run qualifies when it overlaps the range,
    // or with atZone when its group was laid at zone b.
    const bool inRange = run && ((run->firstZone - 1 <= b && run->lastZone - 1 >= a) || (atZone && g.zone == b));
    int16_t& index = byMark ? g.mark : g.collectIndex;
    if (!inRange) {
      index = 0;
      continue;
    }
    int k = 0;
    while (k < distinct && !same(barGroups[static_cast<size_t>(first[k])], g)) ++k;
    if (k == distinct) first[distinct++] = i;
    index = static_cast<int16_t>(k + 1);
    ++sizes[k];
  }
  if (!byMark) {
    for (int i = 0; i < barGroupCount; ++i) {
      ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
      if (g.collectIndex > 0) g.sameCount = static_cast<int16_t>(sizes[g.collectIndex - 1]);
    }
  } else {
    // Bars per face and mark.
    std::vector<int> counts(static_cast<size_t>(5 * (kMaxShapes + 1)), 0);
    auto face = [&](const ColumnBarGroup& g) {
      const ColumnBarRun* r = RunOf(g);
      return r ? std::min(4, std::max(0, static_cast<int>(r->side))) : 0;
    };
    for (int i = 0; i < barGroupCount; ++i) {
      const ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
      // One row of 65 places for each face, so face 2 with mark 3 is counted at 2 * 65 + 3 = 133.
      if (g.mark > 0) ++counts[static_cast<size_t>(face(g) * (kMaxShapes + 1) + g.mark)];
    }
    for (int i = 0; i < barGroupCount; ++i) {
      ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
      if (g.mark > 0) g.markCount = static_cast<int16_t>(counts[static_cast<size_t>(face(g) * (kMaxShapes + 1) + g.mark)]);
    }
  }
  return distinct;
}

// Groups match across faces here: what counts is the same diameter and zones, with length and
// start less than 10 apart. The runs must be compared by content because equal bars may come from
// different ones.
int cGeoPil::CollectBarGroups(int a, int b, bool atZone) {
  return WalkBarGroups(
      a, b, atZone,
      [this](const ColumnBarGroup& x, const ColumnBarGroup& y) {
        const ColumnBarRun* p = RunOf(x);
        const ColumnBarRun* q = RunOf(y);
        return p && q && p->diameter == q->diameter && p->firstZone == q->firstZone && p->lastZone == q->lastZone &&
               std::abs(x.length - y.length) < 10 && std::abs(x.start - y.start) < 10;
      },
      false);
}

// Stricter than collecting: only groups of the same run share a mark, and the count they get is
// that of their face.
int cGeoPil::NumberBarGroups(int a, int b, bool atZone) {
  return WalkBarGroups(
      a, b, atZone,
      [](const ColumnBarGroup& x, const ColumnBarGroup& y) {
        return x.run == y.run && std::abs(x.length - y.length) < 10 && std::abs(x.start - y.start) < 10;
      },
      true);
}

// Folds groups of the same run and exactly equal length into the first of them, whose barCount
// becomes their number; the others stay in the table with 0. Four equal groups end as 4, 0, 0, 0.
// Counts restart at 1, so a second call gives the same result.
void cGeoPil::MergeBarGroups() {
  for (int i = 0; i < barGroupCount; ++i) barGroups[static_cast<size_t>(i)].barCount = 1;
  for (int i = 0; i < barGroupCount; ++i) {
    ColumnBarGroup& g = barGroups[static_cast<size_t>(i)];
    if (g.barCount <= 0) continue;
    for (int k = i + 1; k < barGroupCount; ++k) {
      ColumnBarGroup& o = barGroups[static_cast<size_t>(k)];
      if (o.barCount > 0 && o.run == g.run && o.length == g.length) {
        g.barCount = static_cast<int16_t>(g.barCount + o.barCount);
        o.barCount = 0;
      }
    }
  }
}
