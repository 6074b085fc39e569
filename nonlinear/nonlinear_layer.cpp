#include "nonlinear/nonlinear_layer.h"

const std::vector<std::string>& PelsarNonlinearLayer::BuiltOperations() {
  static const std::vector<std::string> built;
  return built;
}
