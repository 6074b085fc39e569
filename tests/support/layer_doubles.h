// Test doubles of the layers of model/layers.h, and the list of every layer
// operation with a call of it.
//
// A double installs itself for its life and, when it goes, puts back the
// layer that was in force before. Each operation has a std::function named
// after it (lower-case first letter); one the test set answers, and the
// double Provides it; any other falls to the interface's default. The
// Handles... queries of the project file answer true when the test set the
// read or the write of those blocks.
//
//   TestDesignLayer design;
//   design.buildBeamLine = [&](int level, int frame, bool withBars) { return true; };
//   EXPECT_TRUE(Flux.SelectBeam(1, 3, true));
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/files/column_base_loads.h"
#include "model/layers.h"

// Installs every real layer of the executable; the engine tests install the
// engine's, the window tests the program's (app/application.cpp).
void InstallLayers();

// Declares the std::function `member` and the override `Name` that runs it
// when set, else the default of `Base`; Provides(Operation::Name) answers
// whether it is set.
#define PELSAR_TEST_OP(Ret, Name, member, Params, Args)                          \
  std::function<Ret Params> member;                                              \
  Ret Name Params override { return member ? member Args : Base::Name Args; }    \
  bool Sets##Name() const { return static_cast<bool>(member); }

class TestAnalysisLayer : public AnalysisLayer {
  using Base = AnalysisLayer;

 public:
  TestAnalysisLayer();
  ~TestAnalysisLayer() override;
  TestAnalysisLayer(const TestAnalysisLayer&) = delete;
  TestAnalysisLayer& operator=(const TestAnalysisLayer&) = delete;

  // True for the operations the test set (and the Handles... queries that
  // follow them).
  bool Provides(Operation operation) const override;

  PELSAR_TEST_OP(bool, StructuralModelExists, structuralModelExists, (), ())
  PELSAR_TEST_OP(void, DeleteStructuralModel, deleteStructuralModel, (), ())
  PELSAR_TEST_OP(int16_t*, FrameAnalysisStage, frameAnalysisStage, (), ())
  PELSAR_TEST_OP(void, DeleteFrameAnalysis, deleteFrameAnalysis, (), ())
  PELSAR_TEST_OP(void, DeleteAnalysisObjects, deleteAnalysisObjects, (), ())
  PELSAR_TEST_OP(void, EnsureModel, ensureModel, (), ())
  PELSAR_TEST_OP(void, EnsureModelForPhase, ensureModelForPhase, (int phase), (phase))
  PELSAR_TEST_OP(bool, CheckData, checkData, (), ())
  PELSAR_TEST_OP(void, FreeFrameGeometry, freeFrameGeometry, (), ())
  PELSAR_TEST_OP(void, BuildFrameGeometry, buildFrameGeometry, (), ())
  PELSAR_TEST_OP(void, SectionMembersInserted, sectionMembersInserted, (bool columns, int position),
                 (columns, position))
  PELSAR_TEST_OP(void, SectionMembersDeleted, sectionMembersDeleted, (bool columns, int position),
                 (columns, position))
  PELSAR_TEST_OP(void, LinkSpansToColumnLines, linkSpansToColumnLines, (), ())
  PELSAR_TEST_OP(void, RecomputeJoints, recomputeJoints, (int columnLine, int level), (columnLine, level))
  PELSAR_TEST_OP(bool, InsertColumnSectionType, insertColumnSectionType,
                 (int position, const SectionTypeRecord& record), (position, record))
  PELSAR_TEST_OP(int, ReadModelArrays, readModelArrays, (), ())
  PELSAR_TEST_OP(bool, WriteModelArrays, writeModelArrays, (), ())
  PELSAR_TEST_OP(int, ReadAnalysisResults, readAnalysisResults, (), ())
  PELSAR_TEST_OP(bool, WriteAnalysisResults, writeAnalysisResults, (), ())
  PELSAR_TEST_OP(bool, WriteTextResultSections, writeTextResultSections, (std::string & text), (text))
  PELSAR_TEST_OP(bool, UpdateSiteHazard, updateSiteHazard, (), ())
  PELSAR_TEST_OP(void, ComputeSpectrumParameters, computeSpectrumParameters, (), ())
  PELSAR_TEST_OP(int, ZoneSeismicCoefficient, zoneSeismicCoefficient, (int zone), (zone))
  PELSAR_TEST_OP(void, SetBaseBehaviourFactor, setBaseBehaviourFactor, (), ())
  PELSAR_TEST_OP(BaseLoadsExport, ExportColumnBaseLoads, exportColumnBaseLoads, (const std::string& path), (path))
  PELSAR_TEST_OP(void, RunModelGeneration, runModelGeneration, (), ())
  PELSAR_TEST_OP(void, RunElasticAnalysis, runElasticAnalysis, (), ())
  PELSAR_TEST_OP(void, SetWallPanelColumnTerms, setWallPanelColumnTerms, (), ())
  PELSAR_TEST_OP(void, CheckDisplacementLimits, checkDisplacementLimits, (), ())
  PELSAR_TEST_OP(void, CheckSoilPressureUnderBeams, checkSoilPressureUnderBeams, (), ())
  PELSAR_TEST_OP(bool, RunFoundationAnalysis, runFoundationAnalysis, (int slot), (slot))

  bool HandlesModelArrays() override {
    return readModelArrays || writeModelArrays || Base::HandlesModelArrays();
  }
  bool HandlesAnalysisResults() override {
    return readAnalysisResults || writeAnalysisResults || Base::HandlesAnalysisResults();
  }

 private:
  AnalysisLayer* previous_;
};

class TestDesignLayer : public DesignLayer {
  using Base = DesignLayer;

 public:
  TestDesignLayer();
  ~TestDesignLayer() override;
  TestDesignLayer(const TestDesignLayer&) = delete;
  TestDesignLayer& operator=(const TestDesignLayer&) = delete;

  // True for the operations the test set (and the Handles... queries that
  // follow them).
  bool Provides(Operation operation) const override;

  PELSAR_TEST_OP(void, CreateMemberGeometries, createMemberGeometries, (int supports, int levels), (supports, levels))
  PELSAR_TEST_OP(void, DeleteMemberGeometries, deleteMemberGeometries, (), ())
  PELSAR_TEST_OP(bool, BuildFooting, buildFooting, (int columnLine), (columnLine))
  PELSAR_TEST_OP(bool, BuildBeamLine, buildBeamLine, (int level, int frame, bool withBars), (level, frame, withBars))
  PELSAR_TEST_OP(bool, BuildColumnStack, buildColumnStack, (int columnLine, bool withBars), (columnLine, withBars))
  PELSAR_TEST_OP(bool, BuildColumnStackAtLevel, buildColumnStackAtLevel, (int level, int columnLine),
                 (level, columnLine))
  PELSAR_TEST_OP(bool, BuildRaft, buildRaft, (int slabZone), (slabZone))
  PELSAR_TEST_OP(int, BeamLineZoneCount, beamLineZoneCount, (), ())
  PELSAR_TEST_OP(int, RaftOutlineEdgeCount, raftOutlineEdgeCount, (), ())
  PELSAR_TEST_OP(void, DeleteRaftGeometry, deleteRaftGeometry, (), ())
  PELSAR_TEST_OP(void, BuildBeamLines, buildBeamLines, (), ())
  PELSAR_TEST_OP(void, RelayoutBeamLine, relayoutBeamLine, (), ())
  PELSAR_TEST_OP(void, RelayoutColumnStack, relayoutColumnStack, (), ())
  PELSAR_TEST_OP(void, RelayoutFooting, relayoutFooting, (), ())
  PELSAR_TEST_OP(void, RelayoutRaft, relayoutRaft, (), ())
  PELSAR_TEST_OP(void, EnvelopeStresses, envelopeStresses, (), ())
  PELSAR_TEST_OP(void, ClearDesignedReinforcement, clearDesignedReinforcement, (), ())
  PELSAR_TEST_OP(void, CheckAllBeams, checkAllBeams, (), ())
  PELSAR_TEST_OP(void, CheckAllColumns, checkAllColumns, (), ())
  PELSAR_TEST_OP(void, CheckAllFootings, checkAllFootings, (), ())
  PELSAR_TEST_OP(void, CheckAllRafts, checkAllRafts, (), ())
  PELSAR_TEST_OP(bool, WriteTextScheduleSections, writeTextScheduleSections, (std::string & text), (text))
  PELSAR_TEST_OP(bool, WriteTextQuantitySections, writeTextQuantitySections, (std::string & text), (text))
  PELSAR_TEST_OP(void, DesignBeams, designBeams, (), ())
  PELSAR_TEST_OP(void, DesignBeamLine, designBeamLine, (), ())
  PELSAR_TEST_OP(void, DesignColumns, designColumns, (), ())
  PELSAR_TEST_OP(void, DesignFootings, designFootings, (), ())
  PELSAR_TEST_OP(void, DesignRafts, designRafts, (), ())
  PELSAR_TEST_OP(bool, CurrentBeamLineZones, currentBeamLineZones,
                 (std::vector<BeamLineZoneFacts> & zones, int32_t& cover), (zones, cover))
  PELSAR_TEST_OP(int, BeamRunLength, beamRunLength, (const BeamBarRun& run), (run))
  PELSAR_TEST_OP(bool, CurrentColumnStackZones, currentColumnStackZones,
                 (std::vector<ColumnStackZoneFacts> & zones, int& columnLine), (zones, columnLine))
  PELSAR_TEST_OP(void, DesignColumnStack, designColumnStack, (), ())

 private:
  DesignLayer* previous_;
};

class TestNonlinearLayer : public NonlinearLayer {
  using Base = NonlinearLayer;

 public:
  TestNonlinearLayer();
  ~TestNonlinearLayer() override;
  TestNonlinearLayer(const TestNonlinearLayer&) = delete;
  TestNonlinearLayer& operator=(const TestNonlinearLayer&) = delete;

  // True for the operations the test set (and the Handles... queries that
  // follow them).
  bool Provides(Operation operation) const override;

  PELSAR_TEST_OP(void, FreePushoverResults, freePushoverResults, (), ())
  PELSAR_TEST_OP(int, ReadPushoverResults, readPushoverResults, (), ())
  PELSAR_TEST_OP(bool, WritePushoverResults, writePushoverResults, (), ())
  PELSAR_TEST_OP(bool, ExportPushoverCurves, exportPushoverCurves, (const std::string& path), (path))
  PELSAR_TEST_OP(const double*, PushoverSlvDisplacements, pushoverSlvDisplacements, (), ())

  bool HandlesPushoverResults() override {
    return readPushoverResults || writePushoverResults || Base::HandlesPushoverResults();
  }

 private:
  NonlinearLayer* previous_;
};

class TestViewLayer : public ViewLayer {
  using Base = ViewLayer;

 public:
  TestViewLayer();
  ~TestViewLayer() override;
  TestViewLayer(const TestViewLayer&) = delete;
  TestViewLayer& operator=(const TestViewLayer&) = delete;

  // True for the operations the test set (and the Handles... queries that
  // follow them).
  bool Provides(Operation operation) const override;

  PELSAR_TEST_OP(void, CreateCurrentObjectWindows, createCurrentObjectWindows, (), ())
  PELSAR_TEST_OP(void, ShowModelWindow, showModelWindow, (), ())
  PELSAR_TEST_OP(void, FlashCurrentFrame, flashCurrentFrame, (), ())
  PELSAR_TEST_OP(void, FlashCurrentBeam, flashCurrentBeam, (), ())
  PELSAR_TEST_OP(void, FlashCurrentColumn, flashCurrentColumn, (), ())
  PELSAR_TEST_OP(void, FlashCurrentSlab, flashCurrentSlab, (), ())
  PELSAR_TEST_OP(void, RepaintFrameViewOnBeamChange, repaintFrameViewOnBeamChange, (), ())
  PELSAR_TEST_OP(void, RepaintFrameViewOnColumnChange, repaintFrameViewOnColumnChange, (), ())
  PELSAR_TEST_OP(void, ShowCurrentBeamBar, showCurrentBeamBar, (), ())
  PELSAR_TEST_OP(void, ShowCurrentColumnBar, showCurrentColumnBar, (), ())
  PELSAR_TEST_OP(void, ShowCurrentStackBar, showCurrentStackBar, (), ())
  PELSAR_TEST_OP(void, ShowCurrentFootingBar, showCurrentFootingBar, (), ())
  PELSAR_TEST_OP(void, ShowCurrentRaftBar, showCurrentRaftBar, (), ())
  PELSAR_TEST_OP(void, RebuildSolidModel, rebuildSolidModel, (), ())
  PELSAR_TEST_OP(void, FrameViewCursorTool, frameViewCursorTool, (), ())
  PELSAR_TEST_OP(void, DestroyDxfReader, destroyDxfReader, (), ())
  PELSAR_TEST_OP(bool, SolidPictureSize, solidPictureSize, (int& width, int& height), (width, height))
  PELSAR_TEST_OP(void, DrawSolidPicture, drawSolidPicture, (Canvas & canvas, CanvasPoint a, CanvasPoint b),
                 (canvas, a, b))
  PELSAR_TEST_OP(void, RegenerateFrameView, regenerateFrameView, (), ())
  PELSAR_TEST_OP(void, ShowPushoverCurveView, showPushoverCurveView, (), ())

 private:
  ViewLayer* previous_;
};

#undef PELSAR_TEST_OP

// One operation of a layer interface: its name ("CheckData") and a call of it
// on the layer in force, with harmless arguments.
struct LayerOperation {
  std::string name;
  std::function<void()> call;
};
// Every operation of each interface, in the order of its Operation
// enumeration (entry i is operation i).
const std::vector<LayerOperation>& AnalysisOperations();
const std::vector<LayerOperation>& DesignOperations();
const std::vector<LayerOperation>& NonlinearOperations();
const std::vector<LayerOperation>& ViewOperations();

// The operations of `Layer` whose answer disagrees with `layer.Provides`:
// each is called on the layer in force, and is listed when the layer says
// it provides it but its default answered ("X: provided, but the default
// answered"), or says it does not but the default did not answer ("X: not
// provided, but overridden"). Empty when Provides tells the truth.
template <class Layer>
std::vector<std::string> OperationsMisreported(const Layer& layer, const std::vector<LayerOperation>& operations) {
  std::vector<std::string> wrong;
  if (operations.size() != static_cast<size_t>(Layer::Operation::Count))
    wrong.push_back("the list of operations does not match the Operation enumeration");
  for (size_t i = 0; i < operations.size() && i < static_cast<size_t>(Layer::Operation::Count); ++i) {
    const auto op = static_cast<typename Layer::Operation>(i);
    ClearLayerDefaultsCalled();
    operations[i].call();
    const bool byDefault = LayerDefaultCalled(op);
    if (layer.Provides(op) && byDefault) wrong.push_back(operations[i].name + ": provided, but the default answered");
    if (!layer.Provides(op) && !byDefault) wrong.push_back(operations[i].name + ": not provided, but overridden");
  }
  ClearLayerDefaultsCalled();
  return wrong;
}

// The names of the operations that `layer` Provides.
template <class Layer>
std::vector<std::string> ProvidedOperations(const Layer& layer, const std::vector<LayerOperation>& operations) {
  std::vector<std::string> names;
  for (size_t i = 0; i < operations.size(); ++i)
    if (layer.Provides(static_cast<typename Layer::Operation>(i))) names.push_back(operations[i].name);
  return names;
}
