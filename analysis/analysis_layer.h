// The analysis layer's answers to the building data (model/layers.h).
//
// Each operation of AnalysisLayer that the analysis builds is overridden here
// and answered true by Provides; the operations not built yet keep their
// documented defaults.
#pragma once

#include <string>

#include "model/layers.h"

class PelsarAnalysisLayer : public AnalysisLayer {
 public:
  // True for every operation overridden here.
  bool Provides(Operation operation) const override;

  // ---- data check, model generation, structural model and frame analysis ----
  bool StructuralModelExists() override;
  void DeleteStructuralModel() override;
  int16_t* FrameAnalysisStage() override;
  void DeleteFrameAnalysis() override;
  void DeleteAnalysisObjects() override;
  void EnsureModel() override;
  void EnsureModelForPhase(int phase) override;
  bool CheckData() override;
  void LinkSpansToColumnLines() override;
  void RunModelGeneration() override;
  void SetWallPanelColumnTerms() override;
  void CheckDisplacementLimits() override;
  void RunElasticAnalysis() override;
  void CheckSoilPressureUnderBeams() override;
  bool RunFoundationAnalysis(int slot) override;

  // ---- frame geometry (analysis/frame/) ----
  void FreeFrameGeometry() override;
  void BuildFrameGeometry() override;
  void SectionMembersInserted(bool columnSections, int position) override;
  void SectionMembersDeleted(bool columnSections, int position) override;

  // ---- project file: block 40 and blocks 41 to 53 ----
  bool HandlesModelArrays() override;
  int ReadModelArrays() override;
  bool WriteModelArrays() override;
  bool HandlesAnalysisResults() override;
  int ReadAnalysisResults() override;
  bool WriteAnalysisResults() override;
  // The schedules, the member forces and the quantities of the text file.
  bool WriteTextResultSections(std::string& text) override;

  // ---- seismic input (analysis/seismic/seismic_hazard.h) ----
  bool UpdateSiteHazard() override;
  void ComputeSpectrumParameters() override;
  int ZoneSeismicCoefficient(int zone) override;
  void ComputeReturnPeriods() override;
  bool ComputeZoneHazard() override;
  void SetBaseBehaviourFactor() override;
  double ComputeBehaviourFactor() override;

  // ---- member forces and base reactions (analysis/frame/member_forces.h) ----
  ColumnBaseLoadResults* BaseReactions() override;
  BaseLoadsExport ExportColumnBaseLoads(const std::string& path) override;
};
