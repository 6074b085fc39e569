/*
 * Binds the grids' service record to the analysis functions, so that the grids call them through
 * replaceable entries.
 */
#include "app/grids/result_services.h"

#include "analysis/frame/displacement_results.h"
#include "analysis/seismic/seismic_action.h"
#include "analysis/seismic/modal_analysis.h"
#include "analysis/seismic/modal_combination.h"

ResultGridServicesRecord AnalysisResultGridServices() {
  ResultGridServicesRecord s;
  s.horizontalSpectrum = ComputeHorizontalSpectrum;
  s.verticalSpectrum = ComputeVerticalSpectrum;
  s.horizontalBehaviourFactor = GetHorizontalBehaviourFactor;
  s.verticalBehaviourFactor = GetVerticalBehaviourFactor;
  s.combineModalResponse = CombineModalResponse;
  s.spanSlip = ComputeSpanSlip;
  s.columnLineDisplacement = ComputeColumnLineDisplacement;
  s.selectPushoverModes = SelectPushoverModes;
  return s;
}

ResultGridServicesRecord& ResultGridServices() {
  // Filled once, on the first call, and returned by reference: an entry replaced by a caller stays
  // replaced for later callers.
  static ResultGridServicesRecord services = AnalysisResultGridServices();
  return services;
}
