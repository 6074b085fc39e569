// The force envelopes of the current footing (GeoPln): per limit state the
// combinations that load each of its four edges most, the soil pressures
// they give under the rigid pad and the shears and moments at the column
// faces.
#pragma once

#include <cstdint>

// Per edge case (0 A positive, 1 A negative, 2 B positive, 3 B negative) the
// column-base moment as the foundation analysis gives it (kg cm) and the
// axial force (kg) of the combination that loads that edge most.
struct FootingBaseEnvelopeRecord {
  int32_t moment[4];
  int32_t axialForce[4];
};

// The four edge cases of the footing under column line `line` (0-based) at
// `limitState`; zero without foundation results.
FootingBaseEnvelopeRecord FootingBaseEnvelope(int line, int limitState);

// Fills the current footing's limit-state record `limitState` and the soil
// pressures of its four side records from the base envelope. The moments
// enter the record in kg mm. A case whose resultant falls at or beyond the
// footing's edge sets bit 2 of the footing's flags and gives nothing.
void FootingSoilPressures(const FootingBaseEnvelopeRecord& envelope, int limitState);

// FootingBaseEnvelope and FootingSoilPressures of the current footing for
// every limit state first..last with a strength, stress, crack or soil check.
void FootingEnvelopes(int first, int last);

// The soil factor of a limit state as a divisor: 1 when it is not positive.
double FootingSoilDivisor(int limitState);
