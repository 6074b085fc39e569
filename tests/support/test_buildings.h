// Buildings the project-file tests, the seed corpus of the file fuzzer and
// the regression files start from.
#pragma once

// A building with three column lines, two spans, a slab zone, two frames, a
// model of 4 column and 2 beam elements (its arrays kept as a file image),
// and all four designs (columns, footings, beams, rafts) with a few items.
void MakeDesignedBuilding();

// A new building with the square plan of the defaults (4 column lines, 4
// spans, one slab zone with their columns, beams and slab fields on every
// level), a third level, titles and a few edited values.
void MakeFilledBuilding();
