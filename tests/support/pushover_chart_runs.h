// Evaluated pushover runs of the chart tests, filled in code.
//
// The reference run is the curve of the evaluation tests: an elastic branch
// of six points to 0.30 g at 1.5 cm, a hardening branch to 0.36 g at 4.5 cm
// and a plateau to 10 cm (16 points), SLO reached at point 4, SLD at 5, SLV
// at 13; run at 90 degrees with the linear distribution, no eccentricity,
// total active weight 23,456 kg. Its evaluation as the evaluation tests work
// it out for SLC (limit load factor 0.36 g, ag 0.32 g, capacity ag 0.557 g);
// the other limit states have bilinear systems of their own, and SLV a
// capacity ag (0.20 g) below its demand (0.25 g).
#pragma once

#include <vector>

#include "nonlinear/pushover/pushover_records.h"

struct ChartLimitState {
  double ag, capacityAg, yieldForce, yieldDisplacement, capacityDisplacement, limitLoadFactor;
};
extern const ChartLimitState kChartLimitStates[4];

// The reference run.
cNolinRiks ReferenceChartRun();
// The reference run with every curve displacement times `factor`.
cNolinRiks ScaledChartRun(double factor);

// The records of `plan` as the current settings (the seismic ones left as
// they are), run k (0-based) a copy of `runs[k % runs.size()]` with its run
// number; state bytes 4 and 10 set; the first run current.
void PutChartRuns(const PushoverRecordPlan& plan, const std::vector<cNolinRiks>& runs);
// No runs, the state bytes cleared.
void ClearChartRuns();
