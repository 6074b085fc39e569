#include "design/base/design_run.h"

namespace {

int LiveScopes = 0;

}  // namespace

DesignRunScope::DesignRunScope() { ++LiveScopes; }

DesignRunScope::~DesignRunScope() {
  if (--LiveScopes > 0) return;
  design_run::DropEnvelopes();
  design_run::DropJointMomentSums();
  design_run::DropFramingTensions();
}

bool DesignRunKept() { return LiveScopes > 0; }
