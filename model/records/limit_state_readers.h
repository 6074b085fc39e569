// What reads the values of the limit states that "Opzioni di Verifica"
// edits (and its defaults write), by the computations of
// model/records/parameter_ranges.h (ParameterReaders), so that an edit drops
// and makes again exactly what reads the values it changed.
//
//  - The material factors and the check switches of the ultimate state and
//    of life safety give the strengths the bars are laid out with (the
//    anchorage lengths of the ultimate state), the pushover's hinge
//    capacities and the shakedowns' limits (life safety, or the ultimate
//    state where life safety has no strengths): ReadByBarLayout. So does the
//    bond factor of the ultimate state and, under allowable stresses, that
//    of the allowable state.
//  - The drift limits of damage and of operation bound the pushover's
//    checks besides the stored ones: ReadByPushover | ReadByChecks.
//  - The load factors of the combinations and the soil-pressure switches:
//    ReadByAnalysis, as the limit states' grid reports the load factors (the
//    foundation analysis keeps the soil pressures under the foundation beams
//    of every limit state with the soil check, combined with them).
//  - Any other value (the factors and switches of the other states, the
//    crack widths, the soil factors, the absolute drifts): ReadByChecks.
#pragma once

#include <cstdint>

#include "model/records/limit_state.h"

// The readers of the values that differ between `before` and `after`, each
// kLimitStateCount records; 0 when none differs.
uint8_t ReadersOfChangedLimitStates(const LimitStateRecord* before, const LimitStateRecord* after);

// The readers of the joint strength factors ("Resistenza nodi"): the
// column-stack checks and the pushover's joint hinges.
uint8_t ReadersOfJointFactors();
