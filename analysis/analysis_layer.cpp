/*
 * Forwards the building data's requests to the free functions of the analysis, which share globals
 * such as Modello, Telaio3d and Dimensions, so the class holds no state of its own. Provides has
 * to agree with the overrides below it. A few methods add an order of their own: the frame
 * analysis is deleted before the model, and the raft geometry goes before the frame geometry is
 * built again. Model generation runs through EnsureModel, which calls CheckData back through the
 * layer and stores the answer in the model flag.
 */
#include "analysis/analysis_layer.h"

#include "analysis/check/check_data.h"
#include "analysis/check/plan_checks.h"
#include "analysis/check/wall_panels.h"
#include "analysis/foundation/fondazione.h"
#include "analysis/frame/displacement_results.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/frame_geometry.h"
#include "analysis/frame/member_forces.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/frame/text_force_sections.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/files/column_base_loads.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"

// The list is kept by hand: an override added without its case here is still reported as not
// provided, because it falls to the default. Removing an override means removing its case too.
bool PelsarAnalysisLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::StructuralModelExists:
    case Operation::DeleteStructuralModel:
    case Operation::FrameAnalysisStage:
    case Operation::DeleteFrameAnalysis:
    case Operation::DeleteAnalysisObjects:
    case Operation::EnsureModel:
    case Operation::EnsureModelForPhase:
    case Operation::CheckData:
    case Operation::LinkSpansToColumnLines:
    case Operation::RunModelGeneration:
    case Operation::SetWallPanelColumnTerms:
    case Operation::CheckDisplacementLimits:
    case Operation::RunElasticAnalysis:
    case Operation::FreeFrameGeometry:
    case Operation::BuildFrameGeometry:
    case Operation::SectionMembersInserted:
    case Operation::SectionMembersDeleted:
    case Operation::HandlesModelArrays:
    case Operation::ReadModelArrays:
    case Operation::WriteModelArrays:
    case Operation::HandlesAnalysisResults:
    case Operation::ReadAnalysisResults:
    case Operation::WriteAnalysisResults:
    case Operation::WriteTextResultSections:
    case Operation::UpdateSiteHazard:
    case Operation::ComputeSpectrumParameters:
    case Operation::ZoneSeismicCoefficient:
    case Operation::ComputeReturnPeriods:
    case Operation::ComputeZoneHazard:
    case Operation::SetBaseBehaviourFactor:
    case Operation::ComputeBehaviourFactor:
    case Operation::BaseReactions:
    case Operation::ExportColumnBaseLoads:
    case Operation::CheckSoilPressureUnderBeams:
    case Operation::RunFoundationAnalysis:
      return true;
    default:
      return false;
  }
}

// ---- frame analysis (the structural model goes with the data check below) ----

int16_t* PelsarAnalysisLayer::FrameAnalysisStage() { return Telaio3d ? &Telaio3d->stage : nullptr; }

// The leading :: reaches the global function of the same name. Without it the call would find this
// member first and recurse without end; the same holds for the other forwards written this way.
void PelsarAnalysisLayer::DeleteFrameAnalysis() { ::DeleteFrameAnalysis(); }

// ---- project file ----

bool PelsarAnalysisLayer::HandlesModelArrays() { return true; }

int PelsarAnalysisLayer::ReadModelArrays() { return ReadModelArrayBlock(); }

bool PelsarAnalysisLayer::WriteModelArrays() { return WriteModelArrayBlock(); }

bool PelsarAnalysisLayer::HandlesAnalysisResults() { return true; }

int PelsarAnalysisLayer::ReadAnalysisResults() { return ReadAnalysisResultBlocks(); }

bool PelsarAnalysisLayer::WriteAnalysisResults() { return WriteAnalysisResultBlocks(); }

bool PelsarAnalysisLayer::WriteTextResultSections(std::string& text) { return WriteAnalysisResultSections(text); }

// ---- seismic input ----

bool PelsarAnalysisLayer::UpdateSiteHazard() { return ::UpdateSiteHazard(); }

void PelsarAnalysisLayer::ComputeSpectrumParameters() { ::ComputeSpectrumParameters(); }

int PelsarAnalysisLayer::ZoneSeismicCoefficient(int zone) { return GetZoneSeismicCoefficient(zone); }

void PelsarAnalysisLayer::ComputeReturnPeriods() { ::ComputeReturnPeriods(); }

bool PelsarAnalysisLayer::ComputeZoneHazard() { return ::ComputeZoneHazard(); }

void PelsarAnalysisLayer::SetBaseBehaviourFactor() { ::SetBaseBehaviourFactor(); }

double PelsarAnalysisLayer::ComputeBehaviourFactor() { return ::ComputeBehaviourFactor(); }

// ---- data check and model generation ----

bool PelsarAnalysisLayer::StructuralModelExists() { return Modello != nullptr; }

// The wider of the two deletions: after the member DeleteAnalysisObjects it also frees the frame
// geometry, which that method leaves in place.
void PelsarAnalysisLayer::DeleteStructuralModel() {
  // The frame analysis and the frame geometry belong to the model and go with it.
  DeleteAnalysisObjects();
  ::FreeFrameGeometry();
}

// Analysis before model, the order the data check also uses. The :: on the second call matters
// here too: the member of that name calls this method, so the two would call each other endlessly.
void PelsarAnalysisLayer::DeleteAnalysisObjects() {
  ::DeleteFrameAnalysis();
  ::DeleteStructuralModel();
}

// -1 meets neither window condition in EnsureModel, so the model is generated when needed but the
// model window is not shown.
void PelsarAnalysisLayer::EnsureModel() { ::EnsureModel(-1); }

void PelsarAnalysisLayer::EnsureModelForPhase(int phase) { ::EnsureModel(phase); }

bool PelsarAnalysisLayer::CheckData() { return ::CheckData(); }

void PelsarAnalysisLayer::LinkSpansToColumnLines() { ::LinkSpansToColumnLines(); }

// The phase is set here as well as in the check, because with a model already valid EnsureModel
// skips the check and the phase would stay as it was.
void PelsarAnalysisLayer::RunModelGeneration() {
  // "Genera Modello": the model when it is not valid, and the model window.
  ProjectPhase = PhaseModel;
  ::EnsureModel(PhaseModel);
}

void PelsarAnalysisLayer::SetWallPanelColumnTerms() { ::SetWallPanelColumnTerms(); }

void PelsarAnalysisLayer::CheckDisplacementLimits() { ::CheckDisplacementLimits(); }
void PelsarAnalysisLayer::CheckSoilPressureUnderBeams() { ::CheckSoilPressureUnderBeams(); }
bool PelsarAnalysisLayer::RunFoundationAnalysis(int slot) { return ::RunFoundationAnalysis(slot); }
void PelsarAnalysisLayer::RunElasticAnalysis() {
  // "Analisi": the elastic analysis, resumed from the stage it reached.
  RunElasticAnalysisAction();
}

// ---- frame geometry ----

void PelsarAnalysisLayer::FreeFrameGeometry() { ::FreeFrameGeometry(); }

void PelsarAnalysisLayer::BuildFrameGeometry() {
  // A project file holding a model: its frame and raft geometry as the model
  // generation leaves them (the new raft geometry comes with the member
  // geometries of the frame geometry).
  const DimensionsRecord& d = Dimensions;
  Design().DeleteRaftGeometry();
  // Room is made for nt frames of up to nnt nodes each on nl levels; when that fails, no frame is
  // built.
  if (AllocateFrameGeometry(d.nt, d.nnt, d.nl))
    for (int f = 0; f < d.nt; ++f) ::BuildFrameGeometry(f);
}

// Insertion and deletion share one renumbering, told apart by the last argument: true here, false
// for a deletion.
void PelsarAnalysisLayer::SectionMembersInserted(bool columnSections, int position) {
  RenumberMemberSections(columnSections, position, true);
}

void PelsarAnalysisLayer::SectionMembersDeleted(bool columnSections, int position) {
  RenumberMemberSections(columnSections, position, false);
}

// ---- member forces and base reactions ----

ColumnBaseLoadResults* PelsarAnalysisLayer::BaseReactions() { return ColumnLineReactionResults(); }

// The member BaseReactions supplies the results, so the file is written from the same reactions
// the layer hands to its other callers.
BaseLoadsExport PelsarAnalysisLayer::ExportColumnBaseLoads(const std::string& path) {
  return ::ExportColumnBaseLoads(path, BaseReactions());
}
