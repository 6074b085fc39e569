// The nonlinear layer's answers to the building data (model/layers.h).
//
// Each operation of NonlinearLayer that the nonlinear layer builds is overridden here
// and named in BuiltOperations; the operations not built yet keep their
// documented defaults.
#pragma once

#include <string>
#include <vector>

#include "model/layers.h"

class PelsarNonlinearLayer : public NonlinearLayer {
 public:
  // The names of the operations overridden here ("FreePushoverResults" ...); a test
  // calls each and checks that no default answered.
  static const std::vector<std::string>& BuiltOperations();
};
