// Buildings made in code for the tests and benchmarks of the model
// generation: a regular grid of column lines with its spans, slab zones,
// columns, beams and slabs, written straight into the tables.
#pragma once

#include <cstdint>

// Replaces the plan and the levels of the current building by a grid of
// nx x ny bays of `bay` mm and `storeys` storeys of 3 m above the foundation:
// column line (ix, iy) is number iy (nx + 1) + ix + 1; the spans along X come
// first (row by row), then those along Y (column by column); zone (ix, iy) is
// number iy nx + ix + 1, counter-clockwise from its lowest line. Every line
// carries the default columns, every span the default beams, and every zone
// the default slab field when `slabs` (foundation: none).
void MakeGridBuilding(int nx, int ny, int storeys, int32_t bay = 5000, bool slabs = true);

// Every column section type made a b x h rectangle (mm), its properties to be
// computed again.
void SetEveryColumnSection(int32_t b, int32_t h);

// The 1-based number of the span joining column lines a and b (either
// order); 0 when none.
int SpanBetween(int a, int b);

// A raft under every bay of the grid: the foundation beams on section type 1
// made 400 x 800, soil of 3 kg/cm3 at level 0, slab type 1 a solid slab
// `thicknessMm` thick (the floors' type too) and every zone's field at level
// 0 on it with 2000 + 1000 kg/m2.
void PutRaftsUnderTheBays(int32_t thicknessMm = 600);
