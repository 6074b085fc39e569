// A small DXF file for the underlay tests.
#pragma once

#include <string>

// The text of a DXF file whose ENTITIES are four LINEs: a rectangle 4 x 3
// units with its lower-left corner at (10, 20).
std::string RectangleDxf();
