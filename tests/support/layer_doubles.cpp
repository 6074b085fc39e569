/*
 * Lets a test replace one of the four engine layers for as long as a double is alive, and lists
 * the operations of each layer as named calls. A double puts itself in place of the installed
 * layer when constructed and hands the place back when destroyed. While it is installed, Provides
 * tells which operations it has been given, by asking the Sets function of each. The operation
 * lists call through Analysis(), Design(), Nonlinear() and Views() at the moment an entry runs, so
 * the same list exercises whichever layer is installed then, a double or another.
 */
#include "tests/support/layer_doubles.h"

#include "model/reinforcement/reinf_tables.h"

#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/record_table.h"
#include "model/records/section_type.h"

// The member initialiser runs before the constructor's body, so previous_ takes the layer in place
// until now. Reading it after the install would give this object itself, and the destructor could
// no longer restore anything.
TestAnalysisLayer::TestAnalysisLayer() : previous_(&Analysis()) { InstallAnalysisLayer(this); }
TestAnalysisLayer::~TestAnalysisLayer() {
  // Restores the earlier layer only while this double is still the installed one; a layer
  // installed over it in the meantime is left in place. Nested doubles should therefore end in the
  // reverse order of their construction: the inner one puts back the outer one, and the outer one
  // puts back the layer that came before both. The body runs before the object's members are
  // destroyed, so the layer is out of use before it is torn down.
  if (&Analysis() == this) InstallAnalysisLayer(previous_);
}
// Works as the analysis double does but on the design layer alone, so doubles of different layers
// can be alive together and each restores only its own.
TestDesignLayer::TestDesignLayer() : previous_(&Design()) { InstallDesignLayer(this); }
TestDesignLayer::~TestDesignLayer() {
  if (&Design() == this) InstallDesignLayer(previous_);
}
// The same save and restore for the nonlinear layer; previous_ must again be read before the
// install.
TestNonlinearLayer::TestNonlinearLayer() : previous_(&Nonlinear()) { InstallNonlinearLayer(this); }
TestNonlinearLayer::~TestNonlinearLayer() {
  // Without this comparison, destroying the double would also throw out a nonlinear layer that a
  // test had installed after it.
  if (&Nonlinear() == this) InstallNonlinearLayer(previous_);
}
TestViewLayer::TestViewLayer() : previous_(&Views()) { InstallViewLayer(this); }
TestViewLayer::~TestViewLayer() {
  // As for the other layers, the saved view layer returns only if no other one has taken the
  // double's place.
  if (&Views() == this) InstallViewLayer(previous_);
}

// Maps each operation to the Sets function that tells whether this double has it. The mapping is
// written out by hand, so an operation added to the layer needs its own case here; without one it
// falls to the default and is reported as not provided, even when a test has set it.
bool TestAnalysisLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::StructuralModelExists:
      return SetsStructuralModelExists();
    case Operation::DeleteStructuralModel:
      return SetsDeleteStructuralModel();
    case Operation::FrameAnalysisStage:
      return SetsFrameAnalysisStage();
    case Operation::DeleteFrameAnalysis:
      return SetsDeleteFrameAnalysis();
    case Operation::DeleteAnalysisObjects:
      return SetsDeleteAnalysisObjects();
    case Operation::EnsureModel:
      return SetsEnsureModel();
    case Operation::EnsureModelForPhase:
      return SetsEnsureModelForPhase();
    case Operation::CheckData:
      return SetsCheckData();
    case Operation::FreeFrameGeometry:
      return SetsFreeFrameGeometry();
    case Operation::BuildFrameGeometry:
      return SetsBuildFrameGeometry();
    case Operation::SectionMembersInserted:
      return SetsSectionMembersInserted();
    case Operation::SectionMembersDeleted:
      return SetsSectionMembersDeleted();
    case Operation::LinkSpansToColumnLines:
      return SetsLinkSpansToColumnLines();
    case Operation::RecomputeJoints:
      return SetsRecomputeJoints();
    case Operation::InsertColumnSectionType:
      return SetsInsertColumnSectionType();
    case Operation::ReadModelArrays:
      return SetsReadModelArrays();
    case Operation::WriteModelArrays:
      return SetsWriteModelArrays();
    case Operation::ReadAnalysisResults:
      return SetsReadAnalysisResults();
    case Operation::WriteAnalysisResults:
      return SetsWriteAnalysisResults();
    case Operation::WriteTextResultSections:
      return SetsWriteTextResultSections();
    case Operation::UpdateSiteHazard:
      return SetsUpdateSiteHazard();
    case Operation::ComputeSpectrumParameters:
      return SetsComputeSpectrumParameters();
    case Operation::ZoneSeismicCoefficient:
      return SetsZoneSeismicCoefficient();
    case Operation::SetBaseBehaviourFactor:
      return SetsSetBaseBehaviourFactor();
    case Operation::ExportColumnBaseLoads:
      return SetsExportColumnBaseLoads();
    case Operation::RunModelGeneration:
      return SetsRunModelGeneration();
    case Operation::RunElasticAnalysis:
      return SetsRunElasticAnalysis();
    case Operation::SetWallPanelColumnTerms:
      return SetsSetWallPanelColumnTerms();
    case Operation::CheckDisplacementLimits:
      return SetsCheckDisplacementLimits();
    case Operation::CheckSoilPressureUnderBeams:
      return SetsCheckSoilPressureUnderBeams();
    case Operation::RunFoundationAnalysis:
      return SetsRunFoundationAnalysis();
    // The two Handles questions have no Sets function of their own: the answer follows from the
    // reading and writing pair. Setting either half is enough, so a double given only
    // ReadModelArrays reports that it handles the model arrays, although WriteModelArrays is still
    // reported as not provided.
    case Operation::HandlesModelArrays:
      return SetsReadModelArrays() || SetsWriteModelArrays();
    // The same rule for the analysis results: true with the reader alone, the writer alone or
    // both, false only with neither.
    case Operation::HandlesAnalysisResults:
      return SetsReadAnalysisResults() || SetsWriteAnalysisResults();
    // Reached by any operation without a case above, those of the other layers among them, so
    // asking the wrong double gives false rather than an error.
    default:
      return false;
  }
}

// Here each case asks exactly one Sets function; no answer is combined from two, unlike the
// Handles cases of the analysis and nonlinear doubles. Setting one operation of a group, such as
// CheckAllBeams, says nothing about its neighbours.
bool TestDesignLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::CreateMemberGeometries:
      return SetsCreateMemberGeometries();
    case Operation::DeleteMemberGeometries:
      return SetsDeleteMemberGeometries();
    case Operation::BuildFooting:
      return SetsBuildFooting();
    case Operation::BuildBeamLine:
      return SetsBuildBeamLine();
    case Operation::BuildColumnStack:
      return SetsBuildColumnStack();
    case Operation::BuildColumnStackAtLevel:
      return SetsBuildColumnStackAtLevel();
    case Operation::BuildRaft:
      return SetsBuildRaft();
    case Operation::BeamLineZoneCount:
      return SetsBeamLineZoneCount();
    case Operation::RaftOutlineEdgeCount:
      return SetsRaftOutlineEdgeCount();
    case Operation::DeleteRaftGeometry:
      return SetsDeleteRaftGeometry();
    case Operation::BuildBeamLines:
      return SetsBuildBeamLines();
    case Operation::RelayoutBeamLine:
      return SetsRelayoutBeamLine();
    case Operation::RelayoutColumnStack:
      return SetsRelayoutColumnStack();
    case Operation::RelayoutFooting:
      return SetsRelayoutFooting();
    case Operation::RelayoutRaft:
      return SetsRelayoutRaft();
    case Operation::EnvelopeStresses:
      return SetsEnvelopeStresses();
    case Operation::ClearDesignedReinforcement:
      return SetsClearDesignedReinforcement();
    case Operation::CheckAllBeams:
      return SetsCheckAllBeams();
    case Operation::CheckAllColumns:
      return SetsCheckAllColumns();
    case Operation::CheckAllFootings:
      return SetsCheckAllFootings();
    case Operation::CheckAllRafts:
      return SetsCheckAllRafts();
    case Operation::WriteTextScheduleSections:
      return SetsWriteTextScheduleSections();
    case Operation::WriteTextQuantitySections:
      return SetsWriteTextQuantitySections();
    case Operation::DesignBeams:
      return SetsDesignBeams();
    case Operation::DesignBeamLine:
      return SetsDesignBeamLine();
    case Operation::DesignColumns:
      return SetsDesignColumns();
    case Operation::DesignFootings:
      return SetsDesignFootings();
    case Operation::DesignRafts:
      return SetsDesignRafts();
    case Operation::CurrentBeamLineZones:
      return SetsCurrentBeamLineZones();
    case Operation::BeamRunLength:
      return SetsBeamRunLength();
    case Operation::CurrentColumnStackZones:
      return SetsCurrentColumnStackZones();
    case Operation::DesignColumnStack:
      return SetsDesignColumnStack();
    default:
      return false;
  }
}

// Reading and writing the pushover results are reported one by one and also together, through
// HandlesPushoverResults.
bool TestNonlinearLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::FreePushoverResults:
      return SetsFreePushoverResults();
    case Operation::ReadPushoverResults:
      return SetsReadPushoverResults();
    case Operation::WritePushoverResults:
      return SetsWritePushoverResults();
    case Operation::ExportPushoverCurves:
      return SetsExportPushoverCurves();
    case Operation::PushoverSlvDisplacements:
      return SetsPushoverSlvDisplacements();
    // A double given only one direction, say WritePushoverResults, already counts as handling the
    // results; a test that wants false here must leave both unset.
    case Operation::HandlesPushoverResults:
      return SetsReadPushoverResults() || SetsWritePushoverResults();
    default:
      return false;
  }
}

// One Sets function per case, as in the design double. The Flash and Show operations are told
// apart by the kind of object, so a double that sets FlashCurrentBeam is still reported as lacking
// FlashCurrentColumn.
bool TestViewLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::CreateCurrentObjectWindows:
      return SetsCreateCurrentObjectWindows();
    case Operation::ShowModelWindow:
      return SetsShowModelWindow();
    case Operation::FlashCurrentFrame:
      return SetsFlashCurrentFrame();
    case Operation::FlashCurrentBeam:
      return SetsFlashCurrentBeam();
    case Operation::FlashCurrentColumn:
      return SetsFlashCurrentColumn();
    case Operation::FlashCurrentSlab:
      return SetsFlashCurrentSlab();
    case Operation::RepaintFrameViewOnBeamChange:
      return SetsRepaintFrameViewOnBeamChange();
    case Operation::RepaintFrameViewOnColumnChange:
      return SetsRepaintFrameViewOnColumnChange();
    case Operation::ShowCurrentBeamBar:
      return SetsShowCurrentBeamBar();
    case Operation::ShowCurrentColumnBar:
      return SetsShowCurrentColumnBar();
    case Operation::ShowCurrentStackBar:
      return SetsShowCurrentStackBar();
    case Operation::ShowCurrentFootingBar:
      return SetsShowCurrentFootingBar();
    case Operation::ShowCurrentRaftBar:
      return SetsShowCurrentRaftBar();
    case Operation::RebuildSolidModel:
      return SetsRebuildSolidModel();
    case Operation::FrameViewCursorTool:
      return SetsFrameViewCursorTool();
    case Operation::DestroyDxfReader:
      return SetsDestroyDxfReader();
    case Operation::SolidPictureSize:
      return SetsSolidPictureSize();
    case Operation::DrawSolidPicture:
      return SetsDrawSolidPicture();
    case Operation::RegenerateFrameView:
      return SetsRegenerateFrameView();
    case Operation::ShowPushoverCurveView:
      return SetsShowPushoverCurveView();
    default:
      return false;
  }
}

const std::vector<LayerOperation>& AnalysisOperations() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid and later calls do not build the list again. The lambdas capture nothing: each looks up
  // Analysis() when it runs, which lets a caller take the list first and install a double
  // afterwards. Results are discarded, and the arguments are fixed, except for the position of the
  // inserted section type, which depends on the current building.
  static const std::vector<LayerOperation> ops = {
      {"StructuralModelExists", [] { Analysis().StructuralModelExists(); }},
      {"DeleteStructuralModel", [] { Analysis().DeleteStructuralModel(); }},
      {"FrameAnalysisStage", [] { Analysis().FrameAnalysisStage(); }},
      {"DeleteFrameAnalysis", [] { Analysis().DeleteFrameAnalysis(); }},
      {"DeleteAnalysisObjects", [] { Analysis().DeleteAnalysisObjects(); }},
      {"EnsureModel", [] { Analysis().EnsureModel(); }},
      {"EnsureModelForPhase", [] { Analysis().EnsureModelForPhase(-1); }},
      {"CheckData", [] { Analysis().CheckData(); }},
      {"FreeFrameGeometry", [] { Analysis().FreeFrameGeometry(); }},
      {"BuildFrameGeometry", [] { Analysis().BuildFrameGeometry(); }},
      {"SectionMembersInserted", [] { Analysis().SectionMembersInserted(true, 1); }},
      {"SectionMembersDeleted", [] { Analysis().SectionMembersDeleted(true, 1); }},
      {"LinkSpansToColumnLines", [] { Analysis().LinkSpansToColumnLines(); }},
      {"RecomputeJoints", [] { Analysis().RecomputeJoints(1, 0); }},
      {"InsertColumnSectionType",
       [] {
         // The record is cleared before it is initialised, so a field that InitSectionType does
         // not write holds zero instead of whatever was in memory.
         SectionTypeRecord record;
         ZeroRecord(record);
         InitSectionType(record, "30x30", 300, 300, SectionRectangular);
         // The position is one past the present number of column section types, read when the
         // entry runs: with 3 types it is 4. A caller that changes the building between two runs
         // therefore gets a position that fits the new count.
         Analysis().InsertColumnSectionType(Dimensions.nzp + 1, record);
       }},
      {"HandlesModelArrays", [] { Analysis().HandlesModelArrays(); }},
      {"ReadModelArrays", [] { Analysis().ReadModelArrays(); }},
      {"WriteModelArrays", [] { Analysis().WriteModelArrays(); }},
      {"HandlesAnalysisResults", [] { Analysis().HandlesAnalysisResults(); }},
      {"ReadAnalysisResults", [] { Analysis().ReadAnalysisResults(); }},
      {"WriteAnalysisResults", [] { Analysis().WriteAnalysisResults(); }},
      {"WriteTextResultSections",
       [] {
         // A fresh empty string for each run, dropped at the end of it, so nothing written by one
         // run is seen by the next.
         std::string text;
         Analysis().WriteTextResultSections(text);
       }},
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
      {"RunFoundationAnalysis", [] { Analysis().RunFoundationAnalysis(2); }},
  };
  return ops;
}

const std::vector<LayerOperation>& DesignOperations() {
  // Same lifetime and late lookup as the analysis list. The entries do not prepare anything for
  // each other: BuildFooting asks for number 1 whether or not the building has one, so what a run
  // needs from the building must be set up by the caller.
  static const std::vector<LayerOperation> ops = {
      {"CreateMemberGeometries", [] { Design().CreateMemberGeometries(0, 0); }},
      {"DeleteMemberGeometries", [] { Design().DeleteMemberGeometries(); }},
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
      {"EnvelopeStresses", [] { Design().EnvelopeStresses(); }},
      {"ClearDesignedReinforcement", [] { Design().ClearDesignedReinforcement(); }},
      {"CheckAllBeams", [] { Design().CheckAllBeams(); }},
      {"CheckAllColumns", [] { Design().CheckAllColumns(); }},
      {"CheckAllFootings", [] { Design().CheckAllFootings(); }},
      {"CheckAllRafts", [] { Design().CheckAllRafts(); }},
      {"WriteTextScheduleSections",
       [] {
         // The schedule text is local to the entry: a caller learns that the call was made and
         // returned, not what it wrote.
         std::string text;
         Design().WriteTextScheduleSections(text);
       }},
      {"WriteTextQuantitySections",
       [] {
         // Kept apart from the schedule's string, so the two entries can run in any order or
         // alone.
         std::string text;
         Design().WriteTextQuantitySections(text);
       }},
      {"DesignBeams", [] { Design().DesignBeams(); }},
      {"DesignBeamLine", [] { Design().DesignBeamLine(); }},
      {"DesignColumns", [] { Design().DesignColumns(); }},
      {"DesignFootings", [] { Design().DesignFootings(); }},
      {"DesignRafts", [] { Design().DesignRafts(); }},
      {"CurrentBeamLineZones",
       [] {
         // The zones start empty and the cover at 0, so both hold defined values even if the
         // installed layer leaves them untouched.
         std::vector<BeamLineZoneFacts> zones;
         int32_t cover = 0;
         Design().CurrentBeamLineZones(zones, cover);
       }},
      {"BeamRunLength", [] { Design().BeamRunLength(BeamBarRun{}); }},
      {"DesignColumnStack", [] { Design().DesignColumnStack(); }},
      {"CurrentColumnStackZones",
       [] {
         // Filled afresh on each run for the same reason; neither the zones nor the line number
         // goes back to the caller.
         std::vector<ColumnStackZoneFacts> zones;
         int line = 0;
         Design().CurrentColumnStackZones(zones, line);
       }},
  };
  return ops;
}

const std::vector<LayerOperation>& NonlinearOperations() {
  // Holds the question HandlesPushoverResults beside the reader and the writer as separate
  // entries, so each can be run without the others. The export gets an empty path.
  static const std::vector<LayerOperation> ops = {
      {"FreePushoverResults", [] { Nonlinear().FreePushoverResults(); }},
      {"HandlesPushoverResults", [] { Nonlinear().HandlesPushoverResults(); }},
      {"ReadPushoverResults", [] { Nonlinear().ReadPushoverResults(); }},
      {"WritePushoverResults", [] { Nonlinear().WritePushoverResults(); }},
      {"ExportPushoverCurves", [] { Nonlinear().ExportPushoverCurves(std::string()); }},
      {"PushoverSlvDisplacements", [] { Nonlinear().PushoverSlvDisplacements(); }},
  };
  return ops;
}

const std::vector<LayerOperation>& ViewOperations() {
  // Every entry goes through Views() when it runs, so the list can be used with a view double or
  // with the layer that was installed before it. The calls that take a canvas or give back sizes
  // get short-lived local objects.
  static const std::vector<LayerOperation> ops = {
      {"CreateCurrentObjectWindows", [] { Views().CreateCurrentObjectWindows(); }},
      {"ShowModelWindow", [] { Views().ShowModelWindow(); }},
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
      {"FrameViewCursorTool", [] { Views().FrameViewCursorTool(); }},
      {"DestroyDxfReader", [] { Views().DestroyDxfReader(); }},
      {"SolidPictureSize", [] {
         // Both sizes start at 0, so they are defined even when the installed layer does not set
         // them.
         int w = 0, h = 0;
         Views().SolidPictureSize(w, h);
       }},
      {"DrawSolidPicture", [] {
         // The picture goes to a canvas that lives only for this call, so the entry needs no
         // window; the two corners, (0, 0) and (1, 1), span a box of one unit by one.
         MeasuringCanvas canvas;
         Views().DrawSolidPicture(canvas, {0, 0}, {1, 1});
       }},
      {"RegenerateFrameView", [] { Views().RegenerateFrameView(); }},
      {"CreateSheetDrawing", [] {
         // Receives the four values passed last in the call; they start at 0 and are dropped when
         // the entry ends. No drawing is kept from here for the entries that place and destroy
         // one, which pass null pointers instead.
         int32_t h = 0, w = 0, x = 0, y = 0;
         Views().CreateSheetDrawing(-1, 0, 0, 50, 10.0, 1, h, w, x, y);
       }},
      {"PlaceSheetDrawing", [] { Views().PlaceSheetDrawing(-1, nullptr, 0, 0, nullptr, nullptr, 0, 0); }},
      {"DestroySheetDrawing", [] { Views().DestroySheetDrawing(-1, nullptr); }},
      {"ShowPushoverCurveView", [] { Views().ShowPushoverCurveView(); }},
  };
  return ops;
}
