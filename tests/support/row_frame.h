// A small building with its model members numbered, for the frame-model
// tests: what the data check would leave for the model generation.
#pragma once

// Four levels (the foundation and three storeys of 3 m). Column lines A, B,
// C, D in a row along X 5 m apart, one frame through them; E founded at the
// top level; F founded at level 2 with a column in the top storey only; G
// with nothing on it. Beams on every span at levels 1 and 2; at level 3 one
// beam element runs over all three spans, and B and C have no column there.
enum RowFrameLine { RowA, RowB, RowC, RowD, RowE, RowF, RowG, kRowFrameLines };

// Replaces the building with the row frame (one frame record built).
void MakeRowFrameBuilding();
