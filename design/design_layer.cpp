#include "design/design_layer.h"

const std::vector<std::string>& PelsarDesignLayer::BuiltOperations() {
  static const std::vector<std::string> built;
  return built;
}
