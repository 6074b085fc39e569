// The forces of the column checks: the column envelopes and biaxial design
// moments of every limit state, with the capacity design under seismic
// design (step 0), and the capacity-design shears (step 1).
#include "design/columns/column_check_support.h"
#include "design/columns/column_design.h"
#include "design/columns/column_envelopes.h"
#include "model/records/project.h"

void PrepareColumnCheckForces(cGeoPil& g, int step) {
  (void)g;
  const bool seismic = ProjectParameters.seismicLimitStates != 0;
  if (step == 0) {
    ColumnEnvelopes(0, kLimitStateCount - 1);
    if (seismic) ColumnCapacityDesign();
    ColumnBiaxialMoments(0, kLimitStateCount - 1);
  } else if (seismic) {
    ColumnShearCapacityDesign();
  }
}
