// A small building for the plan tests.
#pragma once

// On the current building: three column lines along x (0, 5000, 10000) by two along y (0, 4000):
// lines 1-3 at y 0, 4-6 at y 4000; spans 1: 1-2, 2: 2-3, 3: 4-5, 4: 5-6,
// 5: 1-4, 6: 2-5, 7: 3-6; zones 1 (1, 2, 5, 4) and 2 (2, 3, 6, 5). Level 1
// carries 30x50 columns, 30x50 beams (web 300 wide about the axis) and ribbed
// slab fields spanning along x.
void MakeThreeByTwoPlan();
