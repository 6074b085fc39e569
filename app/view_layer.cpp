#include "app/view_layer.h"

const std::vector<std::string>& PelsarViewLayer::BuiltOperations() {
  static const std::vector<std::string> built;
  return built;
}
