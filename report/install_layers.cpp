/*
 * Hands one analysis, design and nonlinear layer object to its installer, then runs three further
 * installers.
 */
#include "report/install_layers.h"

#include "analysis/analysis_layer.h"
#include "analysis/frame/text_force_sections.h"
#include "analysis/seismic/frame_modal.h"
#include "design/design_layer.h"
#include "design/schedules/text_schedules.h"
#include "nonlinear/nonlinear_layer.h"

void InstallEngineLayers() {
  // Static, so the addresses passed below stay valid after return and repeated calls pass the same
  // objects.
  static PelsarAnalysisLayer analysis;
  static PelsarDesignLayer design;
  static PelsarNonlinearLayer nonlinear;
  InstallAnalysisLayer(&analysis);
  InstallDesignLayer(&design);
  InstallNonlinearLayer(&nonlinear);
  InstallSeismicAnalysisHooks();
  InstallTextForceSections();
  InstallTextSchedules();
}
