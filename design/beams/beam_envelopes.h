// The force envelopes of the current beam line (BeamLineGeometry): the
// station diagrams of one span and the zone slots of every span.
#pragma once

#include "design/base/combinations.h"

// The maximum and minimum moment (kg cm), shear and torsion at the seven
// stations of span `span` (index in the current line) under `limitState`;
// all zero for an excluded span, a section too small, limit state 7 or a
// span outside the line.
BeamStationEnvelopeRecord BeamStationEnvelopes(int span, int limitState);

// For every span of the current line that starts a beam member and every
// limit state first..last with a strength, stress or crack check: the slot's
// hogging and sagging moments (magnitudes, kg mm), torsion (kg mm) and shear
// (kg) of the three zones. Zero for an excluded span, a section too small and
// limit state 7 (the capacity design fills that one); a short span takes one
// value for its three zones.
void BeamEnvelopes(int first, int last);
