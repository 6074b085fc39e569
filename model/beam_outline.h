// The plan outline of the beams.
//
// Every beam carries its own plan geometry in its SpanRecord: the offsets of
// its ends from the fixed lines of its column lines, three four-corner
// outlines in mm (web, joint, flange) and the direction of its axis in plan
// and in elevation. Corner order, looking from end i to end j: 1 at end i on
// the right, 2 at end j on the right, 3 at end j on the left, 4 at end i on
// the left (counter-clockwise). Where beams meet at a column line their
// outlines are trimmed to the intersections of their edges, so that
// neighbouring beams join instead of overlapping.
//
// The computations work on the beams of the current level of Flux. Spans and
// column lines are addressed here by their 0-based index.
#pragma once

#include <cstdint>

#include "model/records/column.h"
#include "model/records/span.h"

// The offset of the beam's axis from the fixed point of column line `line`,
// mm, positive to the right of the direction i to j: the beam's face lies on
// the face of the column that the line's placement code puts on the fixed
// line, and a centred column gives a centred beam. `beam` gives the section
// (its web width B); `span` the direction.
double GetBeamOffsetAtColumnLine(const SpanRecord& beam, const SpanDefinition& span, const ColumnLineRecord& line);

// First pass over the beam of span `spanIndex` at the current level: the end
// offsets (computed when `df` is 0, which also clears `dvi` and `dvj`) and
// the web, joint and flange outlines by section shape. False for a beam
// without a (known) section; a beam below its span's foundation level is cut
// (CutSpanRecord) and false returned.
bool ComputeBeamOutline(int spanIndex);

// Second pass: ComputeBeamOutline, then the axis direction `axisCos` and the
// slope `slopeCos`, then the joints at both end lines (TrimBeamJointsAtColumnLine).
bool RefineBeamOutline(int spanIndex);

// Trims the outlines of every cyclically adjacent pair of beams meeting
// column line `lineIndex` at `level` (the line's span list, generated halves
// standing for the user span they were split from); nothing below two beams.
void TrimBeamJointsAtColumnLine(int lineIndex, int level);

// Joins the facing corners of the beams of spans `spanA` and `spanB` at
// column line `lineIndex` and `level` (MovePointsToLineIntersection about
// the line's fixed point), web outlines first, then joint outlines; each
// flange outline then becomes a copy of its joint outline.
void TrimOutlinesAtJoint(int lineIndex, int spanA, int spanB, int level);

// The first user span whose beam at the current level has a section, whose
// foundation level is not above the current level and whose web outline
// contains the point (edges included) becomes current; false when none.
bool FindBeamAt(int32_t x, int32_t y);

// The signed distance (mm) of the point from the axis of the beam of span
// `spanIndex` at `level`, positive on the left of the direction i to j.
int PointOffsetFromBeamAxis(int level, int spanIndex, int32_t x, int32_t y);

// Recomputes the joints at column line `lineIndex` on `level` after a beam
// meeting it changed or went: TrimBeamJointsAtColumnLine, then
// RefineBeamOutline of every beam meeting the line there (the current level
// of Flux is set to `level` meanwhile and restored).
void RecomputeJointsAtColumnLine(int lineIndex, int level);
