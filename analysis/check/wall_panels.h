// Wall panels and span splitting.
//
// A wall is entered as a panel under a beam. The model represents it by a
// wall column at the middle of the span: every span carrying panels is split
// into two generated halves at a generated column line, which gets, at every
// level with a panel, a column whose section is the panel's thickness by its
// clear length, loaded by the transverse wall load.
#pragma once

#include <cstdint>

// Panels must continue down to a foundation beam (10176); the columns at the
// ends of each panel are completed (10174) or stiffened by it. Sets the
// panel-level count of every span.
bool CheckWallPanels();

// Splits every user span with panel levels at a new column line appended to
// the column lines, appends its two halves to the spans and the wall
// column sections to the column sections (10110, 10177), and sets the
// generated counters dnc, dnb, dnzt and dnzp.
bool SplitSpansAtWallPanels();

// The transverse-load terms and load conditions of every wall column from
// the current beam data; run before each elastic analysis.
void SetWallPanelColumnTerms();

// The three transverse-load terms of a wall column `length` mm long under a
// panel with pressures `bottom` and `top` (kg/m2) running along (cos, sin):
// ftx, fty (mean load resolved on x and y) and the foot-to-top difference,
// hundredths of t/m.
void WallColumnLoadTerms(int32_t length, int bottom, int top, double cos, double sin, int32_t terms[3]);
