// Load combinations per limit state and the beam span envelope.
//
// An effect array of n load conditions holds n + 1 values: slot i < n the
// effect of condition i (LoadConditionTable order), slot n the combined
// seismic action. CombineMax and CombineMin find the most unfavourable
// combination of one effect: the permanent conditions with their favourable
// or adverse factor, every variable condition in turn as the leading one
// (ties go to the later one), the others with their combination factor, the
// seismic slot with the sign that makes it adverse.
#pragma once

#include <cstdint>

#include "model/records/combination_factors.h"

struct LimitStateRecord;
struct SpanRecord;

// Moment (kg cm), shear and torsion (kg, kg cm) of a span, per component the
// pairs (maximum, minimum) of the left (stations 0-1), centre (2-4) and right
// (5-6) zone.
struct BeamSpanEnvelopeRecord {
  int32_t moment[3][2];
  int32_t shear[3][2];
  int32_t torsion[3][2];
};

// Per station 0..6 of a span, the pairs (maximum, minimum) of the moment
// (kg cm), the shear and the torsion.
struct BeamStationEnvelopeRecord {
  int32_t moment[7][2];
  int32_t shear[7][2];
  int32_t torsion[7][2];
};

// The station envelopes of the span's beam element under `limitState`, with
// the factors and the residual slots of BeamSpanEnvelope; all zero when the
// element has no results.
BeamStationEnvelopeRecord BeamSpanStations(const SpanRecord& span, int limitState);
// Drops the stations kept while a DesignRunScope lived (design/base/design_run.h).
void DropKeptBeamStations();
// While a DesignRunScope lives (and neither the shakedown nor the pushover
// runs), the stations of every element in every limit state with a check
// made now, on the machine's cores, when they are not yet: true. Members
// designed side by side only read them: the first that asks makes them,
// the others wait for it.
bool PrepareKeptBeamStations();

// The envelope of the span's beam element under `limitState`, from the beam
// results of the analysis: the load conditions multiplied by the cantilever
// protection factor (a cantilever at a seismic site without seismic design),
// the seismic slot by the foundation factor (limit state 4 of a foundation
// beam under seismic design with the foundation rule), or 0 while the
// shakedown runs; the shakedown residual slots added in limit states 3 and 4
// once the shakedown is done. All zero when the element has no results.
BeamSpanEnvelopeRecord BeamSpanEnvelope(const SpanRecord& span, int limitState);
// The same, made afresh (never the kept one) with the load factors of
// `factors` in place of those of the limit state's record (the capacity
// design takes its state without the seismic action).
BeamSpanEnvelopeRecord BeamSpanEnvelopeUnder(const SpanRecord& span, int limitState, const LimitStateRecord& factors);
