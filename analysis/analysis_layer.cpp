#include "analysis/analysis_layer.h"

const std::vector<std::string>& PelsarAnalysisLayer::BuiltOperations() {
  static const std::vector<std::string> built;
  return built;
}
