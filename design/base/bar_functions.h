// The small bar functions of the design, the drawings, the quantities and the
// report: bar area, stirrup and tie lengths, ceiling division, the spread of a
// row of bars and the sorting of the rule diameters. Lengths in mm, areas in
// mm2.
#pragma once

// The section shape code of a circular section.
enum { kCircularSection = 3 };

// pi d^2 / 4 rounded half away from zero.
int BarArea(int diameter);

// Developed length of a closed stirrup, rounded to the nearest mm: with the
// inner sizes w = width - 2 cover and h = depth - 2 cover, a circular section
// (shape 3) with w > 0 gives pi w + 2 d (hook + 5); otherwise, when w > 0 and
// h > 0, 2 (w + h) + 2 d (hook + 5); else 0. `hook` is the hook length in
// diameters (the stirrup steel's gs).
int StirrupLength(int width, int depth, int cover, int shape, int diameter, double hook);

// dimension - 2 cover + 2 d (hook + 5), truncated.
int TieLength(int dimension, int cover, double hook, int diameter);

// 0 when count <= 0, else (count - 1) / divisor + 1 (integers).
int CeilDiv(int count, int divisor);

// Mean squared distance of n equally spaced bars from the middle of their
// row, in units of half the row. A full row (betweenCorners false):
// (n + 1) / (3 (n - 1)) for n > 1, else 0. Bars spaced between two corner
// bars: (n - 1) / (3 (n + 1)), 0 for n 0.
double BarSpreadFactor(bool betweenCorners, int n);

// The four rule diameters into five ints: sorted in descending order, the
// fifth 0, every 0 among the first four replaced by the smallest positive
// diameter, which is returned; with no positive diameter all five are 0 and
// the result 0.
int SortBarDiameters(const short diameters[4], int sorted[5]);
