// Test doubles of the layers of model/layers.h, and the list of every layer
// operation with a call of it.
//
// A double installs itself for its life and, when it goes, puts back the
// layer that was in force before. Each operation has a std::function named
// after it (lower-case first letter); one the test set answers, any other
// falls to the interface's default. The Handles... queries of the project
// file answer true when the test set the read or the write of those blocks.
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
// when set, else the default of `Base`.
#define PELSAR_TEST_OP(Ret, Name, member, Params, Args) \
  std::function<Ret Params> member;                     \
  Ret Name Params override { return member ? member Args : Base::Name Args; }

class TestAnalysisLayer : public AnalysisLayer {
  using Base = AnalysisLayer;

 public:
  TestAnalysisLayer();
  ~TestAnalysisLayer() override;
  TestAnalysisLayer(const TestAnalysisLayer&) = delete;
  TestAnalysisLayer& operator=(const TestAnalysisLayer&) = delete;

  PELSAR_TEST_OP(bool, StructuralModelExists, structuralModelExists, (), ())
  PELSAR_TEST_OP(void, DeleteStructuralModel, deleteStructuralModel, (), ())
  PELSAR_TEST_OP(int16_t*, FrameAnalysisStage, frameAnalysisStage, (), ())
  PELSAR_TEST_OP(void, DeleteFrameAnalysis, deleteFrameAnalysis, (), ())
  PELSAR_TEST_OP(void, DeleteAnalysisObjects, deleteAnalysisObjects, (), ())
  PELSAR_TEST_OP(void, EnsureModel, ensureModel, (), ())
  PELSAR_TEST_OP(void, EnsureModelForPhase, ensureModelForPhase, (int phase), (phase))
  PELSAR_TEST_OP(bool, CheckData, checkData, (), ())
  PELSAR_TEST_OP(void, EnvelopeStresses, envelopeStresses, (), ())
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
  PELSAR_TEST_OP(bool, UpdateSiteHazard, updateSiteHazard, (), ())
  PELSAR_TEST_OP(void, ComputeSpectrumParameters, computeSpectrumParameters, (), ())
  PELSAR_TEST_OP(int, ZoneSeismicCoefficient, zoneSeismicCoefficient, (int zone), (zone))
  PELSAR_TEST_OP(BaseLoadsExport, ExportColumnBaseLoads, exportColumnBaseLoads, (const std::string& path), (path))
  PELSAR_TEST_OP(void, RunModelGeneration, runModelGeneration, (), ())
  PELSAR_TEST_OP(void, RunElasticAnalysis, runElasticAnalysis, (), ())
  PELSAR_TEST_OP(void, SetWallPanelColumnTerms, setWallPanelColumnTerms, (), ())
  PELSAR_TEST_OP(void, CheckDisplacementLimits, checkDisplacementLimits, (), ())
  PELSAR_TEST_OP(void, CheckSoilPressureUnderBeams, checkSoilPressureUnderBeams, (), ())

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
  PELSAR_TEST_OP(void, CheckAllBeams, checkAllBeams, (), ())
  PELSAR_TEST_OP(void, CheckAllColumns, checkAllColumns, (), ())
  PELSAR_TEST_OP(void, CheckAllFootings, checkAllFootings, (), ())
  PELSAR_TEST_OP(void, CheckAllRafts, checkAllRafts, (), ())
  PELSAR_TEST_OP(void, DesignBeams, designBeams, (), ())
  PELSAR_TEST_OP(void, DesignColumns, designColumns, (), ())
  PELSAR_TEST_OP(void, DesignFootings, designFootings, (), ())
  PELSAR_TEST_OP(void, DesignRafts, designRafts, (), ())
  PELSAR_TEST_OP(void, DesignAll, designAll, (), ())
  PELSAR_TEST_OP(void, CheckSummary, checkSummary, (), ())
  PELSAR_TEST_OP(void, BillOfQuantities, billOfQuantities, (), ())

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

  PELSAR_TEST_OP(void, FreePushoverResults, freePushoverResults, (), ())
  PELSAR_TEST_OP(int, ReadPushoverResults, readPushoverResults, (), ())
  PELSAR_TEST_OP(bool, WritePushoverResults, writePushoverResults, (), ())
  PELSAR_TEST_OP(bool, ExportPushoverCurves, exportPushoverCurves, (const std::string& path), (path))
  PELSAR_TEST_OP(void, RunShakedown, runShakedown, (), ())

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

  PELSAR_TEST_OP(void, CreateCurrentObjectWindows, createCurrentObjectWindows, (), ())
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
  PELSAR_TEST_OP(void, DestroyDxfReader, destroyDxfReader, (), ())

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
// Every operation of each interface, in the order of model/layers.h.
const std::vector<LayerOperation>& AnalysisOperations();
const std::vector<LayerOperation>& DesignOperations();
const std::vector<LayerOperation>& NonlinearOperations();
const std::vector<LayerOperation>& ViewOperations();

// Calls each operation named in `names` on the layer in force and returns
// those that a default of `interfaceName` ("AnalysisLayer" ...) answered, and
// those missing from `operations`; empty when the layer answered them all.
std::vector<std::string> OperationsAnsweredByDefault(const std::vector<LayerOperation>& operations,
                                                     const std::vector<std::string>& names,
                                                     const std::string& interfaceName);
// The names of all `operations`.
std::vector<std::string> OperationNames(const std::vector<LayerOperation>& operations);
