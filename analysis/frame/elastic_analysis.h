// The staged elastic analysis of the frame model and what it calls outside
// the frame: the modal analysis, the member forces, the rafts and the
// foundation.
#pragma once

#include <functional>

#include "analysis/frame/member_forces.h"

class cTelaio3d;

// Operations of the elastic analysis that other parts of the analysis
// provide. An operation nobody set: the modal analysis fails with a message
// in the phase, the rafts, foundation and stress envelope do nothing (rafts
// and foundation succeed). The member forces are those of
// analysis/frame/member_forces.h unless replaced.
struct ElasticAnalysisHooksRecord {
  // The modal analysis on the frame (code 4 with the seismic limit states of
  // the 2008 code, else 3): fills the mode slots and their seismic case
  // records; false when it failed.
  std::function<bool(cTelaio3d& frame, int code)> runDynamicAnalysis;
  // Member forces of every slot (stage 6).
  std::function<void()> computeColumnForces = ComputeColumnForces;
  std::function<void()> computeBeamForces = ComputeBeamForces;
  // Around the frame analysis in the elastic analysis action.
  std::function<bool()> analyseRafts;
  std::function<bool()> runFoundationAnalysis;
  std::function<void()> afterAnalysis;  // soil checks, stress envelope, storey torsion
};
ElasticAnalysisHooksRecord& ElasticAnalysisHooks();

// The elastic analysis action: the model (generated when needed), the rafts,
// the frame analysis from its current stage, the foundation; the analysis
// flag is set only when all three succeeded. True when it is.
bool RunElasticAnalysisAction();
