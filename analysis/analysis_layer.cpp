#include "analysis/analysis_layer.h"

#include "analysis/check/check_data.h"
#include "analysis/check/model_hooks.h"
#include "analysis/check/plan_checks.h"
#include "analysis/frame/frame_geometry.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"

const std::vector<std::string>& PelsarAnalysisLayer::BuiltOperations() {
  static const std::vector<std::string> built = {
      "StructuralModelExists",
      "DeleteStructuralModel",
      "DeleteAnalysisObjects",
      "EnsureModel",
      "EnsureModelForPhase",
      "CheckData",
      "LinkSpansToColumnLines",
      "RunModelGeneration",
      "FreeFrameGeometry",
      "BuildFrameGeometry",
      "SectionMembersInserted",
      "SectionMembersDeleted",
      "UpdateSiteHazard",
      "ComputeSpectrumParameters",
      "ZoneSeismicCoefficient",
  };
  return built;
}

bool PelsarAnalysisLayer::UpdateSiteHazard() { return ::UpdateSiteHazard(); }

void PelsarAnalysisLayer::ComputeSpectrumParameters() { ::ComputeSpectrumParameters(); }

int PelsarAnalysisLayer::ZoneSeismicCoefficient(int zone) { return GetZoneSeismicCoefficient(zone); }

// ---- data check and model generation ----

bool PelsarAnalysisLayer::StructuralModelExists() { return ModelHooks().modelExists(); }

void PelsarAnalysisLayer::DeleteStructuralModel() {
  // The frame geometry belongs to the model and goes with it.
  CallModelHook(ModelHooks().deleteModel);
  CallModelHook(ModelHooks().freeFrameGeometry);
}

void PelsarAnalysisLayer::DeleteAnalysisObjects() { CallModelHook(ModelHooks().deleteModel); }

void PelsarAnalysisLayer::EnsureModel() { ::EnsureModel(-1); }

void PelsarAnalysisLayer::EnsureModelForPhase(int phase) { ::EnsureModel(phase); }

bool PelsarAnalysisLayer::CheckData() { return ::CheckData(); }

void PelsarAnalysisLayer::LinkSpansToColumnLines() { ::LinkSpansToColumnLines(); }

void PelsarAnalysisLayer::RunModelGeneration() {
  // "Genera Modello": the model when it is not valid, and the model window.
  ProjectPhase = PhaseModel;
  ::EnsureModel(PhaseModel);
}

// ---- frame geometry ----

void PelsarAnalysisLayer::FreeFrameGeometry() { CallModelHook(ModelHooks().freeFrameGeometry); }

void PelsarAnalysisLayer::BuildFrameGeometry() {
  // A project file holding a model: its frame and raft geometry as the model
  // generation leaves them.
  const DimensionsRecord& d = Dimensions;
  if (ModelHooks().allocateFrameGeometry(d.nt, d.nnt, d.nl))
    for (int f = 0; f < d.nt; ++f) ModelHooks().buildFrameGeometry(f);
  CallModelHook(ModelHooks().deleteRaftGeometry);
  CallModelHook(ModelHooks().createRaftGeometry);
}

void PelsarAnalysisLayer::SectionMembersInserted(bool columnSections, int position) {
  RenumberMemberSections(columnSections, position, true);
}

void PelsarAnalysisLayer::SectionMembersDeleted(bool columnSections, int position) {
  RenumberMemberSections(columnSections, position, false);
}
