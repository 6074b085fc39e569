#include "analysis/analysis_layer.h"

#include "analysis/seismic/seismic_hazard.h"

const std::vector<std::string>& PelsarAnalysisLayer::BuiltOperations() {
  static const std::vector<std::string> built = {
      "UpdateSiteHazard",
      "ComputeSpectrumParameters",
      "ZoneSeismicCoefficient",
      "ComputeReturnPeriods",
      "ComputeZoneHazard",
      "SetBaseBehaviourFactor",
      "ComputeBehaviourFactor",
  };
  return built;
}

bool PelsarAnalysisLayer::UpdateSiteHazard() { return ::UpdateSiteHazard(); }

void PelsarAnalysisLayer::ComputeSpectrumParameters() { ::ComputeSpectrumParameters(); }

int PelsarAnalysisLayer::ZoneSeismicCoefficient(int zone) { return GetZoneSeismicCoefficient(zone); }

void PelsarAnalysisLayer::ComputeReturnPeriods() { ::ComputeReturnPeriods(); }

bool PelsarAnalysisLayer::ComputeZoneHazard() { return ::ComputeZoneHazard(); }

void PelsarAnalysisLayer::SetBaseBehaviourFactor() { ::SetBaseBehaviourFactor(); }

double PelsarAnalysisLayer::ComputeBehaviourFactor() { return ::ComputeBehaviourFactor(); }
