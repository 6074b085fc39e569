// The design of the column stacks and walls (CPrgPil), beside the
// column-stack geometry (design/columns/column_stack.h). Its strengths come
// from the column steels and concretes of every level; its design operations
// join it here as they are built.
#pragma once

#include "design/base/design_base.h"

class CPrgPil : public CProgetto {
 public:
  CPrgPil();

  // ---- checks ----
  // On the current stack (GeoPil), with its envelopes, design moments and
  // bars in the zones; failures go to the column check messages and the
  // check summary. Bending by strength and stresses for the limit states
  // first..last.
  void CheckBending(int first, int last);
  // Shear by strength and stresses; mode 0 with messages, 1 capacities only.
  void CheckShear(int first, int last, int mode);
  // The resisting moments of every zone for one limit state, nothing else.
  void ZoneResistingMoments(int limitState);
  // Zones whose stress check found no equilibrium in the last CheckBending.
  int stresslessZones = 0;
};
