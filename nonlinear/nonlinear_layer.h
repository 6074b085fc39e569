// The nonlinear layer's answers to the building data (model/layers.h).
//
// Each operation of NonlinearLayer that the nonlinear layer builds is overridden here
// and answered true by Provides; the operations not built yet keep their
// documented defaults.
#pragma once

#include "model/layers.h"

class PelsarNonlinearLayer : public NonlinearLayer {
 public:
  // True for every operation overridden here.
  bool Provides(Operation operation) const override;

  void FreePushoverResults() override;
  bool HandlesPushoverResults() override;
  int ReadPushoverResults() override;
  bool WritePushoverResults() override;
  // The curves in the unit of the control settings (PushoverControlSettings).
  bool ExportPushoverCurves(const std::string& path) override;
  // The SLV displacements of the current pushover curve (cFlux).
  const double* PushoverSlvDisplacements() override;
};
