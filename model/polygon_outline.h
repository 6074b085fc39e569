// Soundness of a closed plan outline (a slab zone, a raft): every vertex its
// own point, some area, and no side that crosses or touches another one
// (a side that doubles back along the one before it counts as touching).
#pragma once

enum OutlineDefect {
  OutlineSound = 0,
  OutlineDegenerate,  // two vertices at one point, or no area
  OutlineCrossing,    // two sides cross or touch
};

// The first defect of the closed outline of n vertices (side k joins vertex
// k and vertex k + 1, the last one vertex n - 1 and vertex 0). For a
// crossing, *sideA < *sideB are the two sides; for two vertices at one point,
// the two vertices; both -1 for an outline without area. Fewer than three
// vertices are degenerate. The tests are exact for whole coordinates below
// 2^31 in magnitude (millimetres, centimetres).
OutlineDefect FindOutlineDefect(const double* xs, const double* ys, int n, int* sideA, int* sideB);
