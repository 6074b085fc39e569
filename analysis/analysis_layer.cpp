#include "analysis/analysis_layer.h"

#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/seismic_hazard.h"

const std::vector<std::string>& PelsarAnalysisLayer::BuiltOperations() {
  static const std::vector<std::string> built = {
      "StructuralModelExists",
      "DeleteStructuralModel",
      "FrameAnalysisStage",
      "DeleteFrameAnalysis",
      "DeleteAnalysisObjects",
      "EnsureModel",
      "EnsureModelForPhase",
      "HandlesModelArrays",
      "ReadModelArrays",
      "WriteModelArrays",
      "HandlesAnalysisResults",
      "ReadAnalysisResults",
      "WriteAnalysisResults",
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

// ---- structural model and frame analysis ----

bool PelsarAnalysisLayer::StructuralModelExists() { return Modello != nullptr; }

void PelsarAnalysisLayer::DeleteStructuralModel() { ::DeleteStructuralModel(); }

int16_t* PelsarAnalysisLayer::FrameAnalysisStage() { return Telaio3d ? &Telaio3d->stage : nullptr; }

void PelsarAnalysisLayer::DeleteFrameAnalysis() { ::DeleteFrameAnalysis(); }

void PelsarAnalysisLayer::DeleteAnalysisObjects() {
  ::DeleteFrameAnalysis();
  ::DeleteStructuralModel();
}

void PelsarAnalysisLayer::EnsureModel() { ::EnsureModel(-1); }

void PelsarAnalysisLayer::EnsureModelForPhase(int phase) { ::EnsureModel(phase); }

// ---- project file ----

bool PelsarAnalysisLayer::HandlesModelArrays() { return true; }

int PelsarAnalysisLayer::ReadModelArrays() { return ReadModelArrayBlock(); }

bool PelsarAnalysisLayer::WriteModelArrays() { return WriteModelArrayBlock(); }

bool PelsarAnalysisLayer::HandlesAnalysisResults() { return true; }

int PelsarAnalysisLayer::ReadAnalysisResults() { return ReadAnalysisResultBlocks(); }

bool PelsarAnalysisLayer::WriteAnalysisResults() { return WriteAnalysisResultBlocks(); }

// ---- seismic input ----

bool PelsarAnalysisLayer::UpdateSiteHazard() { return ::UpdateSiteHazard(); }

void PelsarAnalysisLayer::ComputeSpectrumParameters() { ::ComputeSpectrumParameters(); }

int PelsarAnalysisLayer::ZoneSeismicCoefficient(int zone) { return GetZoneSeismicCoefficient(zone); }

void PelsarAnalysisLayer::ComputeReturnPeriods() { ::ComputeReturnPeriods(); }

bool PelsarAnalysisLayer::ComputeZoneHazard() { return ::ComputeZoneHazard(); }

void PelsarAnalysisLayer::SetBaseBehaviourFactor() { ::SetBaseBehaviourFactor(); }

double PelsarAnalysisLayer::ComputeBehaviourFactor() { return ::ComputeBehaviourFactor(); }
