// The staged elastic analysis of the frame model and what it calls outside
// the frame: the modal analysis, the member forces, the rafts and the
// foundation.
#pragma once

#include <functional>

class cTelaio3d;

// Operations of the elastic analysis that other parts of the analysis
// provide. An operation nobody set: the modal analysis fails with a message
// in the phase; rafts, foundation and the checks after the analysis do
// nothing (rafts and foundation succeed).
struct ElasticAnalysisHooksRecord {
  // The modal analysis on the frame (code 4 with the seismic limit states of
  // the 2008 code, else 3): fills the mode slots and their seismic case
  // records; false when it failed.
  std::function<bool(cTelaio3d& frame, int code)> runDynamicAnalysis;
  // Around the frame analysis in the elastic analysis action.
  std::function<bool()> analyseRafts;
  std::function<bool()> runFoundationAnalysis;
  // After a successful analysis and its drift checks: the soil pressure
  // checks, the stress envelope, the storey torsion.
  std::function<void()> afterAnalysis;
};
ElasticAnalysisHooksRecord& ElasticAnalysisHooks();

// The elastic analysis action: the model (generated when needed), the rafts,
// the frame analysis from its current stage, the foundation; the analysis
// flag is set only when all three succeeded. True when it is.
bool RunElasticAnalysisAction();

// The sums (x, y, z, kg) of what slot `slot` puts on the supports: the loads
// that fall on the restrained equations directly less the element forces
// there, so that they balance the loads of the slot (a downward load gives a
// negative z, a load along +x a positive x).
void SumSupportReactions(cTelaio3d& frame, int slot, double out[3]);
// The largest translation (cm) of a node in slot `slot`.
double LargestDisplacement(const cTelaio3d& frame, int slot);
