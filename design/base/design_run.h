// A run over many members during which neither the analysis results nor the
// bars of the beams change (the column design and checks, the beam checks,
// the report): while a DesignRunScope lives, what depends on those alone is
// computed once and kept for the run. Each member kind keeps its own values,
// built on first use:
//  - the combined envelopes of every column element and beam span per limit
//    state (ColumnEnvelopes, BeamSpanStations);
//  - per level, the capacity-design resisting moments of the beam ends at
//    every column line (JointBeamMomentSums);
//  - per frame, level and limit state, the beam tension at every column line
//    (cGeoPil::FramingBeamForces).
// Everything kept is dropped when the last scope alive ends; nested scopes
// share it.
#pragma once

class DesignRunScope {
 public:
  DesignRunScope();
  ~DesignRunScope();
  DesignRunScope(const DesignRunScope&) = delete;
  DesignRunScope& operator=(const DesignRunScope&) = delete;
};

// Whether a DesignRunScope lives.
bool DesignRunKept();

namespace design_run {
// What each kind kept, dropped when the last scope ends.
void DropEnvelopes();
void DropJointMomentSums();
void DropFramingTensions();
}  // namespace design_run
