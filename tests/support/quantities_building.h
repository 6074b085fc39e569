// The small building the bill of quantities is worked out on by hand: one
// bay of 5 x 5 m, one storey of 3 m, every beam (both levels) 300 x 500,
// every column 300 x 300, a 1500 x 1500 x 500 footing under each line, beam
// cover 40 and stirrup hooks of 6 diameters. The ground beams and footings
// rise 0.50 m from the foundation nodes: the first storey's columns stand on
// them, 2.50 m from their top to the top of the level-1 beams; the columns
// of a second storey are 3.00 m.
#pragma once

// Makes it (slab fields when asked) and analyses it; false when the
// analysis fails.
bool MakeQuantitiesBuilding(bool slabs, int storeys = 1);

// The frame (0-based) of the beam over lines 1-2; -1 when none.
int FrameOverLines12();

// That beam at level 1: four top bars of `diameter` over its three zones and
// stirrups of `legs` legs of 8 at 100 in the 1125 mm ends and at
// `centreSpacing` in the 2750 mm centre; the beams marked designed. False
// when the records cannot be made.
bool ReinforceBeamOverLines12(int diameter = 16, int legs = 2, int centreSpacing = 200);
