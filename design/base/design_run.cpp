#include "design/base/design_run.h"

namespace {

int LiveScopes = 0;
// The live scopes of runs that design the beams.
int BeamDesignScopes = 0;

}  // namespace

DesignRunScope::DesignRunScope(bool beamsChange) : beamsChange_(beamsChange) {
  ++LiveScopes;
  if (beamsChange_) {
    ++BeamDesignScopes;
    // What an enclosing run kept of the beams no longer holds.
    design_run::DropJointMomentSums();
    design_run::DropFramingTensions();
  }
}

DesignRunScope::~DesignRunScope() {
  if (beamsChange_) {
    --BeamDesignScopes;
    design_run::DropJointMomentSums();
    design_run::DropFramingTensions();
  }
  if (--LiveScopes > 0) return;
  design_run::DropEnvelopes();
  design_run::DropJointMomentSums();
  design_run::DropFramingTensions();
}

bool EnvelopesKept() { return LiveScopes > 0; }

bool DesignRunKept() { return LiveScopes > 0 && BeamDesignScopes == 0; }
