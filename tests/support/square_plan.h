// A small building for tests: the square plan of the compiled-in defaults.
#pragma once

// On the current building: 4 column lines, 4 spans and one slab zone, with
// the default columns, beams and slab fields at every level (a new building
// has none).
void MakeSquarePlan();
