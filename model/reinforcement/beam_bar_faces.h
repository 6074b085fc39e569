// Which face of a beam line the bars of a run lie on, zone by zone.
#pragma once

#include "model/reinforcement/reinf_tables.h"

// Side runs (face 1) stay on their face. A top or bottom run lies on its own
// face up to its first bend zone, on the other face between the bend zones
// and back on its own face from its second bend zone on (`zone` 0-based).
int BeamBarFaceAtZone(const BeamBarRun& run, int zone);
