#include "engine/install_layers.h"

#include <string>

#include "analysis/analysis_layer.h"
#include "design/design_layer.h"
#include "nonlinear/nonlinear_layer.h"
#include "report/chapters/quantities_text.h"

namespace {

// The design layer with what the report writes for it: the bill of
// quantities of the text project file is the report's quantity tables as
// plain text.
class EngineDesignLayer : public PelsarDesignLayer {
 public:
  bool Provides(Operation operation) const override {
    return operation == Operation::WriteTextQuantitySections || PelsarDesignLayer::Provides(operation);
  }
  bool WriteTextQuantitySections(std::string& text) override { return ::WriteTextQuantitySections(text); }
};

}  // namespace

void InstallEngineLayers() {
  static PelsarAnalysisLayer analysis;
  static EngineDesignLayer design;
  static PelsarNonlinearLayer nonlinear;
  InstallAnalysisLayer(&analysis);
  InstallDesignLayer(&design);
  InstallNonlinearLayer(&nonlinear);
}
