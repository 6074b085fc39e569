// The nonlinear layer's answers to the building data (model/layers.h).
//
// Each operation of NonlinearLayer that the nonlinear layer builds is overridden here
// and answered true by Provides; the operations not built yet keep their
// documented defaults.
#pragma once

#include "model/layers.h"

class PelsarNonlinearLayer : public NonlinearLayer {
 public:
  // True for every operation overridden here (none is built yet).
  bool Provides(Operation operation) const override;
};
