// The forces of the column checks. The column envelopes, the biaxial design
// moments and the capacity design are the column design's: this is where the
// check driver reaches them. Until they are joined, the zones keep the forces
// they hold (set by the design or by the caller).
#include "design/columns/column_check_support.h"

void PrepareColumnCheckForces(cGeoPil& g, int step) {
  (void)g;
  (void)step;
}
