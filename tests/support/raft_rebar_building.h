// The building of the raft-field drawing tests, made in code: a grid of 2 x 2
// bays of 5 m on foundation beams 30 x 80, a 600 mm raft under every bay, so
// that the field of slab zone 1 has a box of 5362 x 5362 with its beams (the
// four edge beams and the stubs of the four meeting its corners); its four
// sides carry stitching types 5 (no neighbour, no bar), 6 (no
// neighbour, 16/200), 1 (zone 2 across, both 14/200) and 2 (zone 3 across,
// 14/200 against 16/250); meshes 12/200 at the top and the bottom. The raft
// bars count as designed.
#pragma once

// Into the building in memory: the plan, the data check, the bar records.
void MakeRaftRebarBuilding(bool analysed = false);
