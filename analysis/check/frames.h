// Frames: plane frames made of chains of collinear spans and the column
// lines at their nodes. Every span with beams belongs to exactly one frame
// (a split span through its two halves); every column line with columns
// lies on a frame of each plan direction, if need be a frame of one node.
#pragma once


// Builds the frame table: chains of spans within about 20 degrees of
// straight (10179 for a span lying back over another), the frame links of
// the column lines, one-node frames for lines no frame covers, and the
// warnings for lines in more than three parallel frames (10109). Sets nt,
// nit, nnt and greatestFrameLength. A frame table that cannot be allocated
// fails the step with message 10205.
bool BuildFrames();

// Message 10205: no memory for the frames or for their geometry.
int FramesOutOfMemory();

// Walks from span `start` (0-based) across column line `node` (1-based) to
// the straightest span not yet taken within about 20 degrees, and on. The
// spans met go into `chain` (0-based, `count` of them), `last` receives the
// line reached (1-based); `taken` has one flag per span and is updated.
bool FollowCollinearSpans(int start, int node, int* chain, int& count, int& last, unsigned char* taken);

