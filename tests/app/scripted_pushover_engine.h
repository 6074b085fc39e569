// The pushover panel's engine as its window tests script it, and the
// summary of their one-record example.
#pragma once

#include <string>

#include "app/pushover/pushover_panel_engine.h"
#include "nonlinear/pushover/pushover_run.h"
#include "tests/app/pushover_test_records.h"

namespace pushover_test {

// The engine as the test needs it: a run that fails with `failure`, or makes
// `records` records; an evaluation that succeeds or not; a given summary.
class ScriptedEngine : public PushoverPanelEngine {
 public:
  int failure = PushoverDone;
  std::string message;
  int records = 8;
  bool evaluates = true;
  int runs = 0, evaluations = 0;
  PushoverPanelSummary summary;

  bool Run(PushoverOutcome& outcome) override {
    ++runs;
    outcome.failure = failure;
    outcome.message = message;
    if (failure != PushoverDone) return false;
    FillRecords(records);
    return true;
  }
  bool Evaluate() override {
    ++evaluations;
    return evaluates;
  }
  void Summarise(PushoverPanelSummary& s) override { s = summary; }
};

// The summary of the one-record example: SLO and SLD short of their demand,
// q from the overstrength below the q of the life-safety state (3.90).
inline PushoverPanelSummary ExampleSummary() {
  PushoverPanelSummary s;
  const double ratio[4] = {0.889, 0.9955, 1.817, 1.789}, capacity[4] = {0.05, 0.07, 0.444, 0.557},
               demand[4] = {0.060, 0.075, 0.250, 0.320};
  for (int i = 0; i < 4; ++i) {
    s.displacementRatio[i] = ratio[i];
    s.capacityAg[i] = capacity[i];
    s.demandAg[i] = demand[i];
  }
  s.ductilityFactor = 8.38;
  s.overstrengthFactor = 3.60;
  s.overstrengthRatio = 1.20;
  return s;
}

}  // namespace pushover_test
