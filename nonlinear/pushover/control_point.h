// The control point of the pushover curves: either the energy-equivalent
// displacement of the whole pattern or the displacement of one node, the
// column line and level of the pushover control settings
// (model/records/pushover_control.h).
#pragma once

#include <string>

class cRiks;

// With the assigned point in force, whether its node exists in the prepared
// context's frame and has both horizontal displacements free; otherwise
// false with an Italian `error` naming the column line and level. Always
// true for the energy-equivalent displacement.
bool CheckControlPoint(const cRiks& riks, std::string& error);
