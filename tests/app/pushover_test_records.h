// Pushover run records filled in code for the tests of the pushover panel
// and of its result grids.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"

namespace pushover_test {

inline uint8_t& StateFlag(int flag) { return ProjectStateFlags.flag[flag]; }

// The settings of the examples: 4 directions, both load distributions, the
// eccentricity of 5 cm switched on: three pages of 8 runs.
inline void EccentricSettings() {
  ProjectParameters.pushoverDirections = 4;
  ProjectParameters.pushoverDistribution = 2;
  ProjectParameters.pushoverEccentricity = 5;
  ProjectParameters.pushoverEccentricityOn = 1;
}

// The curve of one run: the elastic branch to 0.30 g at 1.5 cm, then a
// hardening branch to 0.36 g at 4.5 cm and a plateau to 10 cm.
inline void FillCurve(PushoverRecordImage& r) {
  const double u[16] = {0, 0.3, 0.6, 0.9, 1.2, 1.5, 2, 3, 4, 4.5, 5, 6, 7, 8, 9, 10};
  r.pointCount = 16;
  for (int j = 0; j < 16; ++j) {
    float* p = r.points[j];
    p[PointLoadFactor] = static_cast<float>(j <= 5 ? 0.06 * j : 0.30 + 0.02 * (std::min(u[j], 4.5) - 1.5));
    p[PointDisplacement] = static_cast<float>(u[j]);
    p[PointYieldRatio] = static_cast<float>(u[j] < 1.5 ? 0.0 : u[j] - 0.5);
    p[PointDriftRatioSlo] = static_cast<float>(u[j] / 1.0);
    p[PointDriftRatioSld] = static_cast<float>(u[j] / 1.4);
    p[PointUltimateRatio] = static_cast<float>(std::max(0.0, (u[j] - 1.5) / 8.5));
  }
}

// The records of EccentricSettings in run order, each telling itself apart:
// record i weighs 100 + i t, its resultant stands at 9.50 + 0.01 i m, and it
// has 10 + i beam and 20 + i column hinges. Its evaluation is that of the
// curve of FillCurve: SLO and SLD fail (demand above capacity), SLV and SLC
// pass.
inline void FillRecords(int count) {
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  records.clear();
  for (int i = 0; i < count; ++i) records.emplace_back(0);
  const int eccentricity[3] = {0, 5, -5};
  const double demand[4] = {1.125, 1.406, 4.333, 5.589}, capacity[4] = {1.0, 1.4, 7.875, 10.0};
  const double ag[4] = {0.060, 0.075, 0.250, 0.320}, capacityAg[4] = {0.05, 0.07, 0.444, 0.557};
  for (int i = 0; i < count; ++i) {
    PushoverRecordImage& r = records[i].image;
    r.runNumber = static_cast<int16_t>(i + 1);
    r.direction = static_cast<int16_t>(((i % 8) / 2) * 90);
    r.distribution = static_cast<int16_t>(i % 2 == 0 ? 0 : 2);
    r.eccentricity = static_cast<int16_t>(eccentricity[(i / 8) % 3]);
    r.totalWeight = 100000.0 + 1000.0 * i;
    r.resultantHeight = static_cast<int16_t>(950 + i);
    r.activeBeamHinges = static_cast<int16_t>(10 + i);
    r.activeColumnHinges = static_cast<int16_t>(20 + i);
    FillCurve(r);
    PushoverEvaluation& e = r.evaluation;
    e.totalWeight = r.totalWeight;  // what an evaluation writes first
    e.firstYieldLoad = 0.30;
    e.ductilityBehaviourFactor = 8.38 + 0.01 * i;
    e.overstrengthBehaviourFactor = 3.60;
    e.slcYieldAg = 0.408;
    for (int s = 0; s < 4; ++s) {
      LimitStateEvaluation& l = e.limitStates[s];
      l.period = 0.4486;
      l.yieldForce = 0.3467;
      l.displacementDemand = demand[s];
      l.capacityDisplacement = capacity[s];
      l.ag = ag[s];
      l.capacityAg = capacityAg[s];
      l.limitLoadFactor = 0.2 + 0.08 * s;
    }
  }
}

// The first `count` records alone, as after a run that stopped the others.
inline void KeepRecords(int count) {
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  records.erase(records.begin() + count, records.end());
}

}  // namespace pushover_test
