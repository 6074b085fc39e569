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
  // `beamsChange`: the run designs the beams, so only the envelopes are kept
  // (the values taken from the beams' bars are built afresh).
  explicit DesignRunScope(bool beamsChange = false);
  ~DesignRunScope();
  DesignRunScope(const DesignRunScope&) = delete;
  DesignRunScope& operator=(const DesignRunScope&) = delete;

 private:
  bool beamsChange_;
};

// Whether a DesignRunScope lives: the envelopes are kept.
bool EnvelopesKept();
// Whether a DesignRunScope lives and none that designs the beams: the values
// taken from the beams' bars are kept too.
bool DesignRunKept();

// While a DesignRunScope lives, the envelopes of every column element and
// beam span made now (on the machine's cores) when they are not yet: the
// members a run designs or checks side by side then only read them.
void PrepareKeptEnvelopes();
// The same of the column elements alone (the beam stations are made by the
// first member that asks for them).
void PrepareKeptColumnEnvelopesOfARun();

namespace design_run {
// What each kind kept, dropped when the last scope ends.
void DropEnvelopes();
void DropJointMomentSums();
void DropFramingTensions();
}  // namespace design_run
