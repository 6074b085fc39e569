// Queries on the frames built by the data check: where a column line or a
// span lies in a frame, the column lines at the ends of a run of spans, and
// the direction in which a frame runs through a span. The frame table, its
// index pool, FrameLength and GetFrameDirectionAtNode are in model/frame.h.
//
// Frames are 0-based; their node lists hold 0-based column lines and their
// span lists 0-based spans, span k joining nodes k and k + 1.
#pragma once

#include "model/records/frame.h"

// The frames that exist: Dimensions.nt within the table (0 without a table).
int FrameCount();
// True when the data check has built frames.
bool FramesExist();

// The position of column line `lineIndex` (0-based) among the nodes of frame
// `frame`; -1 when the frame does not pass through it or does not exist.
int FindFrameNode(int frame, int lineIndex);

// The frame whose span list holds span `spanIndex` (0-based), and the
// span's position in that list; -1 (position -1) when no frame holds it.
int FindFrameOfSpan(int spanIndex, int& position);

// The 0-based column lines at the start and at the end of the run of `count`
// spans that begins with span `spanIndex` (0-based), in the order of the
// frame that holds it; without frames (or when no frame holds the span), the
// span's own ends. -1 for an end that does not exist.
void GetBeamLineEndColumnLines(int spanIndex, int count, int& first, int& last);

// Whether span `spanIndex` (0-based) runs from its end i to its end j in the
// frame through it: the first consecutive node pair of any frame (frames and
// pairs in order) made of its two lines decides; true when there is none.
bool IsSpanForwardInFrame(int spanIndex);
