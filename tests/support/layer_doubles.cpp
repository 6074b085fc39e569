#include "tests/support/layer_doubles.h"

#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/record_table.h"
#include "model/records/section_type.h"

TestAnalysisLayer::TestAnalysisLayer() : previous_(&Analysis()) { InstallAnalysisLayer(this); }
TestAnalysisLayer::~TestAnalysisLayer() {
  if (&Analysis() == this) InstallAnalysisLayer(previous_);
}
TestDesignLayer::TestDesignLayer() : previous_(&Design()) { InstallDesignLayer(this); }
TestDesignLayer::~TestDesignLayer() {
  if (&Design() == this) InstallDesignLayer(previous_);
}
TestNonlinearLayer::TestNonlinearLayer() : previous_(&Nonlinear()) { InstallNonlinearLayer(this); }
TestNonlinearLayer::~TestNonlinearLayer() {
  if (&Nonlinear() == this) InstallNonlinearLayer(previous_);
}
TestViewLayer::TestViewLayer() : previous_(&Views()) { InstallViewLayer(this); }
TestViewLayer::~TestViewLayer() {
  if (&Views() == this) InstallViewLayer(previous_);
}

const std::vector<LayerOperation>& AnalysisOperations() {
  static const std::vector<LayerOperation> ops = {
      {"StructuralModelExists", [] { Analysis().StructuralModelExists(); }},
      {"DeleteStructuralModel", [] { Analysis().DeleteStructuralModel(); }},
      {"FrameAnalysisStage", [] { Analysis().FrameAnalysisStage(); }},
      {"DeleteFrameAnalysis", [] { Analysis().DeleteFrameAnalysis(); }},
      {"DeleteAnalysisObjects", [] { Analysis().DeleteAnalysisObjects(); }},
      {"EnsureModel", [] { Analysis().EnsureModel(); }},
      {"EnsureModelForPhase", [] { Analysis().EnsureModelForPhase(-1); }},
      {"CheckData", [] { Analysis().CheckData(); }},
      {"EnvelopeStresses", [] { Analysis().EnvelopeStresses(); }},
      {"FreeFrameGeometry", [] { Analysis().FreeFrameGeometry(); }},
      {"BuildFrameGeometry", [] { Analysis().BuildFrameGeometry(); }},
      {"SectionMembersInserted", [] { Analysis().SectionMembersInserted(true, 1); }},
      {"SectionMembersDeleted", [] { Analysis().SectionMembersDeleted(true, 1); }},
      {"LinkSpansToColumnLines", [] { Analysis().LinkSpansToColumnLines(); }},
      {"RecomputeJoints", [] { Analysis().RecomputeJoints(1, 0); }},
      {"InsertColumnSectionType",
       [] {
         SectionTypeRecord record;
         ZeroRecord(record);
         InitSectionType(record, "30x30", 300, 300, SectionRectangular);
         Analysis().InsertColumnSectionType(Dimensions.nzp + 1, record);
       }},
      {"HandlesModelArrays", [] { Analysis().HandlesModelArrays(); }},
      {"ReadModelArrays", [] { Analysis().ReadModelArrays(); }},
      {"WriteModelArrays", [] { Analysis().WriteModelArrays(); }},
      {"HandlesAnalysisResults", [] { Analysis().HandlesAnalysisResults(); }},
      {"ReadAnalysisResults", [] { Analysis().ReadAnalysisResults(); }},
      {"WriteAnalysisResults", [] { Analysis().WriteAnalysisResults(); }},
      {"UpdateSiteHazard", [] { Analysis().UpdateSiteHazard(); }},
      {"ComputeSpectrumParameters", [] { Analysis().ComputeSpectrumParameters(); }},
      {"ZoneSeismicCoefficient", [] { Analysis().ZoneSeismicCoefficient(1); }},
      {"ComputeReturnPeriods", [] { Analysis().ComputeReturnPeriods(); }},
      {"ComputeZoneHazard", [] { Analysis().ComputeZoneHazard(); }},
      {"SetBaseBehaviourFactor", [] { Analysis().SetBaseBehaviourFactor(); }},
      {"ComputeBehaviourFactor", [] { Analysis().ComputeBehaviourFactor(); }},
      {"BaseReactions", [] { Analysis().BaseReactions(); }},
      {"ExportColumnBaseLoads", [] { Analysis().ExportColumnBaseLoads(std::string()); }},
      {"RunModelGeneration", [] { Analysis().RunModelGeneration(); }},
      {"RunElasticAnalysis", [] { Analysis().RunElasticAnalysis(); }},
      {"SetWallPanelColumnTerms", [] { Analysis().SetWallPanelColumnTerms(); }},
      {"CheckDisplacementLimits", [] { Analysis().CheckDisplacementLimits(); }},
      {"CheckSoilPressureUnderBeams", [] { Analysis().CheckSoilPressureUnderBeams(); }},
  };
  return ops;
}

const std::vector<LayerOperation>& DesignOperations() {
  static const std::vector<LayerOperation> ops = {
      {"BuildFooting", [] { Design().BuildFooting(1); }},
      {"BuildBeamLine", [] { Design().BuildBeamLine(0, 1, false); }},
      {"BuildColumnStack", [] { Design().BuildColumnStack(1, false); }},
      {"BuildColumnStackAtLevel", [] { Design().BuildColumnStackAtLevel(0, 1); }},
      {"BuildRaft", [] { Design().BuildRaft(1); }},
      {"BeamLineZoneCount", [] { Design().BeamLineZoneCount(); }},
      {"RaftOutlineEdgeCount", [] { Design().RaftOutlineEdgeCount(); }},
      {"DeleteRaftGeometry", [] { Design().DeleteRaftGeometry(); }},
      {"BuildBeamLines", [] { Design().BuildBeamLines(); }},
      {"RelayoutBeamLine", [] { Design().RelayoutBeamLine(); }},
      {"RelayoutColumnStack", [] { Design().RelayoutColumnStack(); }},
      {"RelayoutFooting", [] { Design().RelayoutFooting(); }},
      {"RelayoutRaft", [] { Design().RelayoutRaft(); }},
      {"CheckAllBeams", [] { Design().CheckAllBeams(); }},
      {"CheckAllColumns", [] { Design().CheckAllColumns(); }},
      {"CheckAllFootings", [] { Design().CheckAllFootings(); }},
      {"CheckAllRafts", [] { Design().CheckAllRafts(); }},
      {"DesignBeams", [] { Design().DesignBeams(); }},
      {"DesignColumns", [] { Design().DesignColumns(); }},
      {"DesignFootings", [] { Design().DesignFootings(); }},
      {"DesignRafts", [] { Design().DesignRafts(); }},
      {"DesignAll", [] { Design().DesignAll(); }},
      {"CheckSummary", [] { Design().CheckSummary(); }},
      {"BillOfQuantities", [] { Design().BillOfQuantities(); }},
  };
  return ops;
}

const std::vector<LayerOperation>& NonlinearOperations() {
  static const std::vector<LayerOperation> ops = {
      {"FreePushoverResults", [] { Nonlinear().FreePushoverResults(); }},
      {"HandlesPushoverResults", [] { Nonlinear().HandlesPushoverResults(); }},
      {"ReadPushoverResults", [] { Nonlinear().ReadPushoverResults(); }},
      {"WritePushoverResults", [] { Nonlinear().WritePushoverResults(); }},
      {"ExportPushoverCurves", [] { Nonlinear().ExportPushoverCurves(std::string()); }},
      {"RunShakedown", [] { Nonlinear().RunShakedown(); }},
  };
  return ops;
}

const std::vector<LayerOperation>& ViewOperations() {
  static const std::vector<LayerOperation> ops = {
      {"CreateCurrentObjectWindows", [] { Views().CreateCurrentObjectWindows(); }},
      {"FlashCurrentFrame", [] { Views().FlashCurrentFrame(); }},
      {"FlashCurrentBeam", [] { Views().FlashCurrentBeam(); }},
      {"FlashCurrentColumn", [] { Views().FlashCurrentColumn(); }},
      {"FlashCurrentSlab", [] { Views().FlashCurrentSlab(); }},
      {"RepaintFrameViewOnBeamChange", [] { Views().RepaintFrameViewOnBeamChange(); }},
      {"RepaintFrameViewOnColumnChange", [] { Views().RepaintFrameViewOnColumnChange(); }},
      {"ShowCurrentBeamBar", [] { Views().ShowCurrentBeamBar(); }},
      {"ShowCurrentColumnBar", [] { Views().ShowCurrentColumnBar(); }},
      {"ShowCurrentStackBar", [] { Views().ShowCurrentStackBar(); }},
      {"ShowCurrentFootingBar", [] { Views().ShowCurrentFootingBar(); }},
      {"ShowCurrentRaftBar", [] { Views().ShowCurrentRaftBar(); }},
      {"RebuildSolidModel", [] { Views().RebuildSolidModel(); }},
      {"DestroyDxfReader", [] { Views().DestroyDxfReader(); }},
  };
  return ops;
}

std::vector<std::string> OperationsAnsweredByDefault(const std::vector<LayerOperation>& operations,
                                                     const std::vector<std::string>& names,
                                                     const std::string& interfaceName) {
  std::vector<std::string> answered;
  for (const std::string& name : names) {
    const LayerOperation* op = nullptr;
    for (const LayerOperation& o : operations)
      if (o.name == name) op = &o;
    if (!op) {
      answered.push_back(name + " (not an operation of " + interfaceName + ")");
      continue;
    }
    ClearLayerDefaultsCalled();
    op->call();
    if (LayerDefaultCalled(interfaceName + "::" + name)) answered.push_back(name);
  }
  ClearLayerDefaultsCalled();
  return answered;
}

std::vector<std::string> OperationNames(const std::vector<LayerOperation>& operations) {
  std::vector<std::string> names;
  for (const LayerOperation& o : operations) names.push_back(o.name);
  return names;
}
