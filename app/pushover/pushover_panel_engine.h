// What the pushover panel asks of the nonlinear engine: the runs of the
// current settings, the evaluation of every run by the N2 method and the
// summary of the checks over all runs.
//
// The panel reaches the engine through one PushoverPanelEngine; the program
// uses DefaultPushoverPanelEngine(), a test hands the panel a subclass that
// answers as it needs.
#pragma once

#include <string>
#include <vector>

#include "nonlinear/pushover/pushover_run.h"

// The summary of the evaluated runs, per limit state SLO, SLD, SLV, SLC.
struct PushoverPanelSummary {
  double displacementRatio[4] = {};  // smallest capacity / demand displacement
  double capacityAg[4] = {};         // smallest capacity ag, g
  double demandAg[4] = {};           // ag of the limit state, g
  double ductilityFactor = 0.0;      // smallest behaviour factor from the ductility check
  double overstrengthFactor = 0.0;   // smallest behaviour factor from the overstrength
  double overstrengthRatio = 0.0;    // smallest au/a1
  int returnPeriod[4] = {};          // years
  int capacityReturnPeriod[4] = {};  // years
  // Whether any run holds an evaluation: without one the values above are
  // no result, and the panel shows none.
  bool anyEvaluated = true;
  // The runs the summary leaves out and why (Windows-1252 lines, none when
  // it leaves none out): shown beside it.
  std::vector<std::string> leftOut;
};

class PushoverPanelEngine {
 public:
  virtual ~PushoverPanelEngine() = default;
  // RunPushover with the capacities of the designed beams and columns; true
  // when every run was made. `outcome` says why it failed.
  virtual bool Run(PushoverOutcome& outcome);
  // Evaluates every record of the current settings' record count; false
  // when the evaluation was refused (the user has been told why).
  virtual bool Evaluate();
  // The summary of the evaluated records.
  virtual void Summarise(PushoverPanelSummary& summary);
};

PushoverPanelEngine& DefaultPushoverPanelEngine();
