#include "engine/install_layers.h"

#include "analysis/analysis_layer.h"
#include "design/design_layer.h"
#include "nonlinear/nonlinear_layer.h"

void InstallEngineLayers() {
  static PelsarAnalysisLayer analysis;
  static PelsarDesignLayer design;
  static PelsarNonlinearLayer nonlinear;
  InstallAnalysisLayer(&analysis);
  InstallDesignLayer(&design);
  InstallNonlinearLayer(&nonlinear);
}
