/*
 * Builds pushover runs from fixed numbers and places them in the program's global state, so that
 * charts can be drawn without an analysis. The scaled run derives from the reference run, and
 * PutChartRuns copies such runs into the records and sets the flags and current curve that
 * ClearChartRuns later resets.
 */
#include "tests/support/pushover_chart_runs.h"

#include <algorithm>

#include "model/hub/flux.h"
#include "model/records/project.h"

// Row k fills evaluation.limitStates[k], so the order of the rows matters.
const ChartLimitState kChartLimitStates[4] = {
    // ag, capacity ag, Fy*, dy*, capacity displacement, limit load factor
    {0.060, 0.200, 0.22, 1.125, 1.25, 0.24},  // SLO
    {0.075, 0.250, 0.26, 1.25, 1.5, 0.30},    // SLD
    {0.250, 0.200, 0.33, 1.625, 7.875, 0.36}, // SLV: capacity below the demand
    {0.320, 0.557, 0.34, 1.75, 10.0, 0.36},   // SLC
};

cNolinRiks ReferenceChartRun() {
  cNolinRiks run(0);
  PushoverRecordImage& r = run.image;
  r.runNumber = 1;
  r.pointCount = 16;
  r.direction = 90;
  r.distribution = 2;
  r.eccentricity = 0;
  r.totalWeight = 23456;
  r.sloStep = 4;
  r.sldStep = 5;
  r.slvStep = 13;
  const double u[16] = {0, 0.3, 0.6, 0.9, 1.2, 1.5, 2, 3, 4, 4.5, 5, 6, 7, 8, 9, 10};
  for (int j = 0; j < 16; ++j) {
    // Point 5 ends the first branch at 0.06 * 5 = 0.30. At u = 2 the second gives 0.30 + 0.02 *
    // 0.5 = 0.31, and from u = 4.5 on std::min holds it at 0.36.
    r.points[j][PointLoadFactor] = static_cast<float>(j <= 5 ? 0.06 * j : 0.30 + 0.02 * (std::min(u[j], 4.5) - 1.5));
    r.points[j][PointDisplacement] = static_cast<float>(u[j]);
  }
  PushoverEvaluation& ev = r.evaluation;
  ev.totalWeight = 23456;
  for (int k = 0; k < 4; ++k) {
    const ChartLimitState& s = kChartLimitStates[k];
    LimitStateEvaluation& ls = ev.limitStates[k];
    ls.ag = s.ag;
    ls.capacityAg = s.capacityAg;
    ls.yieldForce = s.yieldForce;
    ls.yieldDisplacement = s.yieldDisplacement;
    ls.capacityDisplacement = s.capacityDisplacement;
    ls.limitLoadFactor = s.limitLoadFactor;
  }
  return run;
}

// Load factors and the evaluation stay those of the reference run; with factor 2 only the curve
// stretches, its last point moving from 10 to 20.
cNolinRiks ScaledChartRun(double factor) {
  cNolinRiks run = ReferenceChartRun();
  for (int j = 0; j < run.image.pointCount; ++j)
    run.image.points[j][PointDisplacement] = static_cast<float>(run.image.points[j][PointDisplacement] * factor);
  return run;
}

void PutChartRuns(const PushoverRecordPlan& plan, const std::vector<cNolinRiks>& runs) {
  ProjectParametersRecord& p = ProjectParameters;
  p.pushoverDirections = static_cast<int16_t>(plan.directions);
  p.pushoverDistribution = static_cast<int16_t>(plan.distribution);
  p.pushoverEccentricity = static_cast<int16_t>(plan.eccentricity);
  p.pushoverEccentricityOn = plan.eccentricityOn ? 1 : 0;
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  records.clear();
  const int count = PushoverRecordCount(plan);
  // The empty test also guards the modulo below against a zero divisor. Two runs for four records
  // are used as 0, 1, 0, 1, numbered 1 to 4.
  for (int k = 0; k < count && !runs.empty(); ++k) {
    records.push_back(runs[static_cast<size_t>(k) % runs.size()]);
    records.back().image.runNumber = static_cast<int16_t>(k + 1);
  }
  ProjectStateFlags.flag[FlagPushover] = ProjectStateFlags.flag[FlagPushoverCurves] = 1;
  Flux.curve = Flux.curvePage = 1;
}

// The project parameters that PutChartRuns wrote are left as they are.
void ClearChartRuns() {
  FreePushoverResults();
  ProjectStateFlags.flag[FlagPushover] = ProjectStateFlags.flag[FlagPushoverCurves] = 0;
  Flux.curve = Flux.curvePage = 1;
}
