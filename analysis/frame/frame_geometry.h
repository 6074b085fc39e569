// The elevation geometry of the frames.
//
// Every frame of the generated model is unrolled along its column lines into
// one vertical plane: a node at every column line and level, a member for
// every column, footing and beam with the four corners of its outline, and
// the outline of the joint region at every node. Lengths are integer mm in
// the elevation plane: x runs along the unrolled frame, y is the elevation.
// Column lines, levels, spans, frames, nodes and member slots count from 0;
// section and footing types from 1.
//
// Member slots of a frame of n column lines and s spans over L levels:
// column slot of frame position k at level l: k + l n (it holds the footing
// of the line at its foundation level); beam slot of span position p at
// level l: L n + l s + p.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"

enum class FrameMemberKind : int16_t {
  Column = 0,      // a column, or the footing slot of a column line
  WallColumn = 1,  // the column of a generated line, standing for the wall panel
  Beam = 2,
  PanelBeam = 3,   // the beam of a split span at a level with a wall panel under it
};

enum {
  kFrameNodeMembers = 12,  // members a node can list
  kFrameNodeOutline = 16,  // segments of a node's joint outline
  kNoNode = -1,
  kNoMember = -1,
};

struct FrameMember {
  int16_t startNode = kNoNode;  // node of the first end (a column's bottom); -1 for a footing
  int16_t endNode = kNoNode;
  int16_t startLevel = 0;
  int16_t endLevel = 0;
  int16_t level = 0;    // level of the record it was built from
  int16_t element = 0;  // column line (column slots) or span (beam slots)
  int16_t index = 0;    // its own slot
  int16_t type = 0;     // section or footing type, 1-based; 0 = empty slot
  FrameMemberKind kind = FrameMemberKind::Column;
  int32_t zoneBarAreas[9] = {};  // beams: bar areas of the three zones on top, sides, bottom, mm2
  uint8_t isFoundation = 0;      // the footing slot of a line, or a beam at its span's foundation level
  uint8_t runsWithFrame = 0;     // beams: the span's first end is the member's first end
  uint8_t freeStart = 0;         // the only member at its first end node
  uint8_t freeEnd = 0;
  double dirCos = 0.0, dirSin = 1.0;  // direction of the axis in the elevation
  // 0 and 1 at the first end, 2 and 3 at the second; 0 and 3 on one face (a
  // beam's top, a column's left face), 1 and 2 on the other. A column: 0
  // bottom left, 1 bottom right, 2 top right, 3 top left.
  TPoint corners[4] = {};

  bool IsColumn() const { return static_cast<int>(kind) < 2; }
  bool IsBeam() const { return static_cast<int>(kind) > 1; }
};

struct FrameNode {
  int16_t index = 0;
  int16_t columnLine = 0;  // 0-based
  int16_t level = 0;
  int16_t memberCount = 0;
  int16_t outlineCount = 0;
  int16_t hasOffsetBeam = 0;  // a beam meets the node with a top offset at this end
  int16_t members[kFrameNodeMembers] = {};
  int32_t topExtent = 0;     // highest point of the beams and footing at the node, above y (>= 0)
  int32_t bottomExtent = 0;  // lowest, below y (<= 0)
  int32_t x = 0, y = 0;
  LineSegment outline[kFrameNodeOutline] = {};
  int16_t footing = kNoMember;  // the footing member standing at the node
};

struct FrameGeometry {
  int16_t frameIndex = 0;
  int16_t columnMemberCount = 0;  // levels x column lines of the frame
  int16_t beamMemberCount = 0;    // levels x spans of the frame
  int16_t lowestLevel = 1000;
  int16_t highestLevel = 0;
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::vector<FrameNode> nodes;      // node k + l n
  std::vector<FrameMember> members;  // column slots, then beam slots

  // The member of slot `slot`; null outside the slots.
  FrameMember* Member(int slot) {
    return slot >= 0 && slot < static_cast<int>(members.size()) ? &members[static_cast<size_t>(slot)] : nullptr;
  }
  const FrameMember* Member(int slot) const {
    return slot >= 0 && slot < static_cast<int>(members.size()) ? &members[static_cast<size_t>(slot)] : nullptr;
  }
  FrameNode* Node(int node) {
    return node >= 0 && node < static_cast<int>(nodes.size()) ? &nodes[static_cast<size_t>(node)] : nullptr;
  }
  const FrameNode* Node(int node) const {
    return node >= 0 && node < static_cast<int>(nodes.size()) ? &nodes[static_cast<size_t>(node)] : nullptr;
  }
};

// One geometry per frame of the model, in frame order; empty without a model.
extern std::vector<FrameGeometry> FrameGeometryTable;

// False, doing nothing, when any argument is 0. Otherwise every frame gets
// zero-filled arrays of `nodes` x `levels` nodes and `levels` x (2 `nodes` - 1)
// members, the previous arrays freed, and the shared member geometries of the
// design are created (DesignLayer::CreateMemberGeometries).
bool AllocateFrameGeometry(int frames, int nodes, int levels);
// Frees the table and deletes the shared member geometries
// (DesignLayer::DeleteMemberGeometries).
void FreeFrameGeometry();
// Fills the geometry of frame `frame` (0-based) from the frame and the
// members of the model. False, with message 10206 naming the frame, when a
// node would list more than kFrameNodeMembers members or its outline more
// than kFrameNodeOutline segments, or when the frame does not fit the
// allocated arrays.
bool BuildFrameGeometry(FrameGeometry& geometry, int frame);
// BuildFrameGeometry on the table's entry of frame `frame`.
bool BuildFrameGeometry(int frame);

// Section types inserted at or deleted at `position` (1-based): the members'
// references follow (beam members for beam sections, column members but not
// footings for column sections): inserted, those >= position go up by one;
// deleted, those above it go down by one.
void RenumberMemberSections(bool columnSections, int position, bool inserted);

// ---- member predicates ----
bool IsColumnBelowNode(const FrameMember& m, int node);
bool IsColumnAboveNode(const FrameMember& m, int node);
bool IsBeamEndingAtNode(const FrameMember& m, int node);
bool IsBeamStartingAtNode(const FrameMember& m, int node);

// ---- lookups (member slot, or kNoMember) ----
// Over the column slots, first match in slot order.
int FindFootingOfColumnLine(const FrameGeometry& g, int columnLine);
int FindColumnBelowNode(const FrameGeometry& g, int node);
int FindColumnAboveNode(const FrameGeometry& g, int node);
// With preferAbove false the column below, else the one above; with
// preferAbove true the other way round.
int FindColumnAtNode(const FrameGeometry& g, int node, bool preferAbove);
// Over a node's member list: a level beam (equal end levels) starting or
// ending at the node; a node of a generated line stands for the user node
// before it (starting) or after it on the same level (ending).
int FindLevelBeamStartingAtNode(const FrameGeometry& g, int node);
int FindLevelBeamEndingAtNode(const FrameGeometry& g, int node);

// A column: the larger of its two face heights. A beam: from the right face
// of the column at its start node to the left face of the column at its end
// node (the node's x where there is none).
int GetMemberClearLength(const FrameGeometry& g, const FrameMember& m);
