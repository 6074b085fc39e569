// The joints at the nodes of a frame elevation: the members meeting at a
// node in angular order, their corners joined at the intersections of their
// faces, and the outline of the joint region as line segments.
#pragma once

#include "analysis/frame/frame_geometry.h"

// Sorts `list` (count member slots of `members`) into angular order around
// node `node`: counterclockwise from straight down through right, up and
// left. `levels` is the level count of the building.
void SortMembersAtNode(int node, int count, int16_t* list, const FrameMember* members, int levels);
// The same on the node's own member list.
void SortFrameNodeMembers(FrameGeometry& g, int node);
// Moves the meeting corners of P and R (P before R in angular order) at `node`.
void JoinMemberCorners(const FrameNode& node, FrameMember& p, FrameMember& r);
// Joins the corners of every pair of neighbours in `list` (circular) and,
// with `collect`, refills the node's outline. False when the outline would
// need more than kFrameNodeOutline segments (those past the capacity are not
// stored).
bool BuildNodeOutline(FrameNode& node, FrameMember* members, int count, bool collect, const int16_t* list);
