// A generated frame for the tests of the frame elevation: a row of column
// lines along X, `bays` bays of 5 m and `storeys` storeys of 3 m, default
// columns and beams, footing type 1 under every line, and the model
// generated so that the frame geometry exists. The row's frame is current.
#pragma once

// False when the model could not be generated. The layers must be installed.
// With `rows` > 0 a grid of that many rows of bays along Y (more frames).
bool MakeElevationFrame(int bays, int storeys, int rows = 0);
