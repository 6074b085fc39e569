// What the building data call in the layers above them.
//
// The building owns the structural model, the frame analysis, the member
// geometries and the windows only in the sense that its edits make them
// stale; those objects belong to the analysis, design, nonlinear and window
// layers, which the building data must not include. Each of those layers
// answers through one interface declared here, named after the layer that
// provides the operations (not after the code that calls them):
//
//   AnalysisLayer   model generation and data check, frame geometry, the
//                   structural model and the frame analysis, seismic input,
//                   exports and computation commands of the analysis;
//   DesignLayer     member geometries (beam lines, column stacks, footings,
//                   rafts), their bar layouts, checks and design commands;
//   NonlinearLayer  pushover and shakedown;
//   ViewLayer       the windows' own operations (flash, repaint, current
//                   bar, the solid model, the plan editor's templates).
//
// Every operation has a documented default, which is what happens while the
// layer has not built it: most do nothing or refuse (false, 0, null); a few
// run a built-in operation of the building data, and the project-file
// operations keep the image read from the file. A layer implements its
// interface by deriving from it and overriding what it has built, and says
// so in Provides: each interface enumerates its operations (Operation), and
// Provides(op) answers true for every operation the layer overrides (false,
// the default, for the others). A menu command, the notice that a function is
// not available yet and the test that no built operation is left at its
// default all read that one answer. Adding an operation touches the
// interface (its declaration and its Operation), its default in layers.cpp
// and the layer that overrides it, nothing else. Each executable installs its
// layers at start-up (InstallLayers), and a test substitutes one by
// subclassing it. The accessors are never null: the defaults answer until a
// layer is installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct SectionTypeRecord;
struct BeamBarRun;

// One zone of the current beam line as the tidy pass of its runs sees it.
struct BeamLineZoneFacts {
  int32_t length = 0;        // the zone's own length, mm
  int32_t supportPart = 0;   // and its share of the support; the zone covers both
  int32_t depth = 0;         // section depth of its span, mm
  int32_t spanSupport = 0;   // the support value of its span (start offset), mm
  uint8_t enters[3] = {};    // per face: bars may enter from the previous zone
  uint8_t leaves[3] = {};    // and leave toward the next one
};
// One zone of the current column stack as the tidy pass of its runs sees it
// (zones from the foot of the first storey, two per storey).
struct ColumnStackZoneFacts {
  int32_t height = 0;         // mm: half its storey's clear height, a head zone also the joint above
  int32_t required[4] = {};   // per side 0-3: the reinforcement the design asks of the side
  uint8_t continues[5] = {};  // per side (4 along a wall): bars may run on through the zone's top
};
class ColumnBaseLoadResults;
enum class BaseLoadsExport : int;

class AnalysisLayer {
 public:
  virtual ~AnalysisLayer() = default;

  // The operations below, in their order.
  enum class Operation {
    StructuralModelExists, DeleteStructuralModel, FrameAnalysisStage, DeleteFrameAnalysis, DeleteAnalysisObjects,
    EnsureModel, EnsureModelForPhase, CheckData, FreeFrameGeometry, BuildFrameGeometry, SectionMembersInserted,
    SectionMembersDeleted, LinkSpansToColumnLines, RecomputeJoints, InsertColumnSectionType, HandlesModelArrays,
    ReadModelArrays, WriteModelArrays, HandlesAnalysisResults, ReadAnalysisResults, WriteAnalysisResults,
    WriteTextResultSections, UpdateSiteHazard, ComputeSpectrumParameters, ZoneSeismicCoefficient,
    ComputeReturnPeriods, ComputeZoneHazard, SetBaseBehaviourFactor, ComputeBehaviourFactor, BaseReactions,
    ExportColumnBaseLoads, RunModelGeneration, RunElasticAnalysis, SetWallPanelColumnTerms,
    CheckDisplacementLimits, CheckSoilPressureUnderBeams, RunFoundationAnalysis,
    Count
  };
  // Whether this layer has built `operation` (overrides it). Default: false.
  virtual bool Provides(Operation operation) const;

  // ---- structural model and frame analysis ----
  // Whether the one structural model (cModello) exists. Default: false.
  virtual bool StructuralModelExists();
  // Deletes the structural model and clears its pointer. Default: nothing.
  virtual void DeleteStructuralModel();
  // The resumable stage (0..7) of the one frame analysis object (cTelaio3d),
  // null when there is none. Default: null.
  virtual int16_t* FrameAnalysisStage();
  // Deletes the frame analysis object and clears its pointer. Default: nothing.
  virtual void DeleteFrameAnalysis();
  // Deletes the frame analysis (cTelaio3d) and the structural model
  // (cModello) and clears their pointers, when the building goes.
  // Default: nothing.
  virtual void DeleteAnalysisObjects();
  // EnsureModel with no phase window: runs the data check and the model
  // generation when the model is not valid (setting or leaving clear the
  // model flag of ProjectStateFlags), showing its error box on failure.
  // Default: nothing.
  virtual void EnsureModel();
  // EnsureModel(phase) of the main window: generates the model when it is not
  // valid, showing the check messages; phase -1 never opens the model window.
  // Default: nothing.
  virtual void EnsureModelForPhase(int phase);
  // The data check and model generation on the building (CheckData); true
  // when the model was generated. Default: false.
  virtual bool CheckData();

  // ---- frame geometry ----
  // Frees the frame geometry (elevations of the frames). Default: nothing.
  virtual void FreeFrameGeometry();
  // After the frames of a project file were read: AllocateFrameGeometry,
  // BuildFrameGeometry of every frame, a new raft geometry. Default: nothing.
  virtual void BuildFrameGeometry();
  // A section type was inserted at `position` (1-based): the beam members
  // (columnSections false) or column members (true) of every frame that refer
  // to a type >= position + 1 move up. Called only while the model flag of
  // ProjectStateFlags is set. Default: nothing.
  virtual void SectionMembersInserted(bool columnSections, int position);
  // Type `position` was deleted: the member references above it move down.
  // Default: nothing.
  virtual void SectionMembersDeleted(bool columnSections, int position);

  // ---- plan data the data check derives ----
  // Rebuilds the span list of every column line from the spans
  // (LinkSpansToColumnLines). Default: nothing.
  virtual void LinkSpansToColumnLines();
  // Recomputes the beam joints at column line `columnLine` (1-based) on level
  // `level`. Default: the built-in RecomputeJointsAtColumnLine.
  virtual void RecomputeJoints(int columnLine, int level);
  // Inserts a column section type at `position` (1-based) with its
  // renumbering and reports; true when inserted. Default: the built-in
  // InsertColumnSectionType.
  virtual bool InsertColumnSectionType(int position, const SectionTypeRecord& record);

  // ---- project file: block 40 and blocks 41 to 53 (state flag 2) ----
  // They read and write through the building's open file
  // (cEdificio::ReadBlock / WriteBlock).
  //
  // Whether the structural model reads and writes the three model arrays of
  // block 40 itself. Default: false, and the file layer keeps them as the
  // image read from the file (StoredModelArrays), written back while the
  // element counts still match.
  virtual bool HandlesModelArrays();
  // Creates the structural model and reads its arrays; a ProjectBlockStatus.
  // Called only when HandlesModelArrays. Default: BlocksShortRead.
  virtual int ReadModelArrays();
  // True when written; false fails the save. Called only when
  // HandlesModelArrays. Default: false.
  virtual bool WriteModelArrays();
  // Whether the analysis results can be read and written. Default: false:
  // a file with results is refused as damaged (message 9037) and a save
  // clears their flags in the written copy.
  virtual bool HandlesAnalysisResults();
  // The load slots, the frame analysis and its result tables set up, then
  // the results read; a ProjectBlockStatus. Default: BlocksShortRead.
  virtual int ReadAnalysisResults();
  // True when written; false fails the save. Default: false.
  virtual bool WriteAnalysisResults();

  // ---- text project file: the derived sections after the frames ----
  // Appends, in their order, the design layer's reinforcement schedules
  // (DesignLayer::WriteTextScheduleSections), the member forces of the
  // elastic analysis (SOLTRV, SOLPIL) and the design layer's bill of
  // quantities (DesignLayer::WriteTextQuantitySections); lines end with CR LF,
  // each section preceded by an empty line. False fails the save. Default:
  // appends nothing; true while the building has no elastic analysis, false
  // when it has one, so that a file is never written short of its results.
  virtual bool WriteTextResultSections(std::string& text);

  // ---- seismic input ----
  // Site hazard parameters of the four limit states from the hazard table or
  // the zone; false when they cannot be computed. Default: false (the
  // spectrum parameters stay as they are).
  virtual bool UpdateSiteHazard();
  // The spectrum parameters from the site hazard. Default: nothing.
  virtual void ComputeSpectrumParameters();
  // The seismic coefficient of a zone, x100. Default: the built-in table of
  // the codes, DefaultZoneSeismicCoefficient.
  virtual int ZoneSeismicCoefficient(int zone);
  // The return periods of the four limit states from the reference period
  // (useClass, constructionType). Default: nothing.
  virtual void ComputeReturnPeriods();
  // The hazard parameters of the four limit states from seismicZone alone;
  // false when the zone has none. Default: false.
  virtual bool ComputeZoneHazard();
  // The base behaviour factor from the structure type and ductility class.
  // Default: nothing.
  virtual void SetBaseBehaviourFactor();
  // The behaviour factor q of the parameters in force. Default: 0 (not
  // known: callers keep the stored factor).
  virtual double ComputeBehaviourFactor();

  // ---- exports and commands ----
  // The base reactions of the elastic analysis, read by the column-base
  // loads export; null while there are none. Default: null.
  virtual ColumnBaseLoadResults* BaseReactions();
  // Writes the loads at the column bases to `path`: Written, or the reason
  // of the refusal (BaseLoadsExportReason gives its text). Default: the
  // built-in export (model/files/column_base_loads.h) on BaseReactions,
  // which refuses while there are no results.
  virtual BaseLoadsExport ExportColumnBaseLoads(const std::string& path);
  // The command "Modello": generates the model. Default: nothing.
  virtual void RunModelGeneration();
  // The computation of the command "Analisi elastica", once the model is
  // valid: the rafts and the frame analysis from the stage it holds (the
  // frame analysis object created as the global one when none exists), both
  // run whatever the other answers; the analysis flag of ProjectStateFlags
  // set only when both succeeded; then, only after a success, the
  // displacement checks, the force envelopes (DesignLayer::EnvelopeStresses)
  // and, with a seismic zone, the storey torsion. Messages go to the list of
  // the running phase. Default: nothing.
  virtual void RunElasticAnalysis();

  // ---- steps of the commands "Analisi elastica" and "Quadro verifiche" ----
  // The column terms of the wall panels before an analysis. Default: nothing.
  virtual void SetWallPanelColumnTerms();
  // The drift and displacement checks of the analysis results, filing their
  // messages in the list of the running phase. Default: nothing.
  virtual void CheckDisplacementLimits();
  // The soil pressures under the foundation beams against the allowable
  // pressure of their level: check messages and the soil-pressure column of
  // the check summary. Default: nothing.
  virtual void CheckSoilPressureUnderBeams();
  // The foundation beams on elastic soil with the footings and the soil
  // under bare columns: slot 0 analyses every load slot of the elastic
  // analysis, any other slot that slot alone (the shakedown's residual
  // forces). True when the foundation was analysed. Default: false, nothing
  // analysed.
  virtual bool RunFoundationAnalysis(int slot);
};

class DesignLayer {
 public:
  virtual ~DesignLayer() = default;

  // The operations below, in their order.
  enum class Operation {
    CreateMemberGeometries, DeleteMemberGeometries, BuildFooting, BuildBeamLine, BuildColumnStack,
    BuildColumnStackAtLevel, BuildRaft, BeamLineZoneCount, RaftOutlineEdgeCount, DeleteRaftGeometry, BuildBeamLines,
    RelayoutBeamLine, RelayoutColumnStack, RelayoutFooting, RelayoutRaft, EnvelopeStresses,
    ClearDesignedReinforcement, CheckAllBeams, CheckAllColumns, CheckAllFootings, CheckAllRafts,
    WriteTextScheduleSections, WriteTextQuantitySections, DesignBeams, DesignBeamLine, DesignColumns, DesignFootings,
    DesignRafts, CurrentBeamLineZones, BeamRunLength, DesignColumnStack, CurrentColumnStackZones,
    Count
  };
  // Whether this layer has built `operation` (overrides it). Default: false.
  virtual bool Provides(Operation operation) const;

  // ---- member geometries ----
  // The shared member geometries (column stack, footing, beam line) made
  // anew for a building of `levels` levels whose frames have at most
  // `supports` column lines, when the frame geometry is allocated.
  // Default: nothing.
  virtual void CreateMemberGeometries(int supports, int levels);
  // They go with the frame geometry and their pointers are cleared.
  // Default: nothing.
  virtual void DeleteMemberGeometries();
  // Builds the footing of a column line (1-based) and lays out its bars.
  // Default: false.
  virtual bool BuildFooting(int columnLine);
  // Builds the beam line of a frame (1-based) at a level, laying out its bars
  // when asked. Default: false.
  virtual bool BuildBeamLine(int level, int frame, bool withBars);
  // Builds the column stack of a line, laying out its bars when asked.
  // Default: false.
  virtual bool BuildColumnStack(int columnLine, bool withBars);
  // Gives the column-stack geometry the level, builds the stack of the line,
  // fails when the level lies outside the stack's first and last level, and
  // lays out its bars. Default: false.
  virtual bool BuildColumnStackAtLevel(int level, int columnLine);
  // Builds the raft of a slab zone and lays out its bars. Default: false.
  virtual bool BuildRaft(int slabZone);
  // Zones of the current beam-line geometry (three per span). Default: 0.
  virtual int BeamLineZoneCount();
  // Edges of the first field outline of the current raft geometry. Default: 0.
  virtual int RaftOutlineEdgeCount();
  // Deletes the raft geometry (cGeoPlt) and clears its pointer.
  // Default: nothing.
  virtual void DeleteRaftGeometry();
  // After the beam reinforcement of a project file was read: the beam line of
  // every level and frame that has beams, with its zone reinforcement and
  // areas. Default: nothing.
  virtual void BuildBeamLines();

  // ---- the current beam line, for the tidy pass over its bar runs ----
  // Its zones in order (length parts, section depth, the faces whose bars may
  // enter and leave each zone, the support value at a span's first zone) and
  // the bar cover; false (nothing filled) when no beam line is built.
  // Default: false.
  virtual bool CurrentBeamLineZones(std::vector<BeamLineZoneFacts>& zones, int32_t& cover);
  // The length (cm) of a run laid in the current beam line, anchorages
  // included. Default: 0.
  virtual int BeamRunLength(const BeamBarRun& run);
  // The zones of the current column stack and its 0-based column line; false
  // (nothing filled) when no stack is built. Default: false.
  virtual bool CurrentColumnStackZones(std::vector<ColumnStackZoneFacts>& zones, int& columnLine);

  // ---- re-layouts ----
  // When the geometry object exists, its next bar layout starts again from
  // the reinforcement tables (layout-again flag set, bars-laid-out flag
  // cleared) and it counts as not checked: the view that shows it checks it
  // again before it reads the check. Default: nothing.
  virtual void RelayoutBeamLine();     // cGeoTrv
  virtual void RelayoutColumnStack();  // cGeoPil
  virtual void RelayoutFooting();      // cGeoPln
  virtual void RelayoutRaft();         // cGeoPlt

  // ---- what the analysis results feed ----
  // EnvelopeStresses: the stress pass of every column stack, footing, beam
  // line and raft (the stress fields of their check-result records), with
  // its status text and progress, the status box left open; called after a
  // successful elastic analysis and by the invalidation cascade. Default:
  // nothing.
  virtual void EnvelopeStresses();
  // The stored bars of every beam line, column stack and footing tidied
  // without merging when a new structural model is made. Default: nothing.
  virtual void ClearDesignedReinforcement();

  // ---- checks of the existing designs against the analysis ----
  // Default: nothing.
  virtual void CheckAllBeams();
  virtual void CheckAllColumns();
  virtual void CheckAllFootings();
  virtual void CheckAllRafts();

  // ---- text project file ----
  // They append to `text` as AnalysisLayer::WriteTextResultSections writes
  // its own; false fails the save.
  // The reinforcement schedules (DIARPI .. DIFEPL), before the member forces.
  // Default: appends nothing; true unless the elastic analysis and a member
  // design (beams, columns, footings) are flagged in ProjectStateFlags, so
  // that a file is never written short of the designs.
  virtual bool WriteTextScheduleSections(std::string& text);
  // The bill of quantities, after the member forces, drawn from the designs
  // when written (it has no state of its own to lose). Default: appends
  // nothing; true.
  virtual bool WriteTextQuantitySections(std::string& text);

  // ---- commands ----
  // The designs of beams, columns, footings and rafts. Default: nothing.
  virtual void DesignBeams();
  // The design of the current beam line alone, with the working rules of
  // the beam view, then its re-check. Default: nothing.
  virtual void DesignBeamLine();
  virtual void DesignColumns();
  virtual void DesignFootings();
  virtual void DesignRafts();
  // The design of the current column stack alone, with the working rules of
  // the column view. Default: nothing.
  virtual void DesignColumnStack();
};

class NonlinearLayer {
 public:
  virtual ~NonlinearLayer() = default;

  // The operations below, in their order.
  enum class Operation {
    FreePushoverResults, HandlesPushoverResults, ReadPushoverResults, WritePushoverResults, ExportPushoverCurves,
    PushoverSlvDisplacements,
    Count
  };
  // Whether this layer has built `operation` (overrides it). Default: false.
  virtual bool Provides(Operation operation) const;

  // FreePushoverResults: destroys the pushover result records and clears
  // what the runs wrote into the members' check records. Default: nothing.
  virtual void FreePushoverResults();
  // Whether the pushover results (block 54, state flag 4) can be read and
  // written. Default: false: a file with them is refused as damaged (message
  // 9037) and a save clears their flags in the written copy.
  virtual bool HandlesPushoverResults();
  // A ProjectBlockStatus. Default: BlocksShortRead.
  virtual int ReadPushoverResults();
  // True when written; false fails the save. Default: false.
  virtual bool WritePushoverResults();
  // Writes the pushover curves to `path`; true when written. Default: false.
  virtual bool ExportPushoverCurves(const std::string& path);
  // The node displacements of the pushover at the life-safety limit state
  // that the 3D view draws the deformed model with (its "BtnMovePsh"), in
  // the equation order of the frame analysis; null while there are none.
  // Default: null.
  virtual const double* PushoverSlvDisplacements();
};

class cDrawing;
class cDxfWriter;

class ViewLayer {
 public:
  virtual ~ViewLayer() = default;

  // The operations below, in their order.
  enum class Operation {
    CreateCurrentObjectWindows, ShowModelWindow, FlashCurrentFrame, FlashCurrentBeam, FlashCurrentColumn,
    FlashCurrentSlab, RepaintFrameViewOnBeamChange, RepaintFrameViewOnColumnChange, ShowCurrentBeamBar,
    ShowCurrentColumnBar, ShowCurrentStackBar, ShowCurrentFootingBar, ShowCurrentRaftBar, RebuildSolidModel,
    FrameViewCursorTool, DestroyDxfReader, SolidPictureSize, DrawSolidPicture, RegenerateFrameView,
    CreateSheetDrawing, PlaceSheetDrawing, DestroySheetDrawing,
    ShowPushoverCurveView,
    Count
  };
  // Whether this layer has built `operation` (overrides it). Default: false.
  virtual bool Provides(Operation operation) const;

  // Creates the plan editor's hidden current-object template windows; called
  // once, by the first CreateBuilding. Default: nothing.
  virtual void CreateCurrentObjectWindows();
  // The model window (ShowModelWindow) with the check messages of the phase,
  // when the model generation ends. Default: nothing.
  virtual void ShowModelWindow();

  // The views' own operations; the building data call them only while their
  // view is open. Default: nothing.
  // TfrmVistaPia::FlashCurrentFrame / Beam / Column / Slab.
  virtual void FlashCurrentFrame();
  virtual void FlashCurrentBeam();
  virtual void FlashCurrentColumn();
  virtual void FlashCurrentSlab();
  // TfrmVistaTel::RepaintOnBeamChange / RepaintOnColumnChange.
  virtual void RepaintFrameViewOnBeamChange();
  virtual void RepaintFrameViewOnColumnChange();
  // ShowCurrentBar of the beam, column, column-stack, footing and raft views.
  virtual void ShowCurrentBeamBar();     // frmVistaTrv
  virtual void ShowCurrentColumnBar();   // frmVistaPil
  virtual void ShowCurrentStackBar();    // frmVistaPls
  virtual void ShowCurrentFootingBar();  // frmVistaPln
  virtual void ShowCurrentRaftBar();     // frmVistaPlt
  // TglMdl::RebuildModel: the open 3D view replaces its solid model.
  virtual void RebuildSolidModel();

  // The frame view back to its cursor tool, when a current-object window
  // takes or leaves the selection. Default: nothing.
  virtual void FrameViewCursorTool();
  // Destroys the DXF underlay reader when one exists (at shut-down).
  // Default: nothing.
  virtual void DestroyDxfReader();

  // ---- the picture of the 3D view on a drawing sheet ----
  // The size in pixels of the 3D view's picture bitmap; false when there is
  // no picture (no 3D view open). Default: false.
  virtual bool SolidPictureSize(int& width, int& height);
  // Stretches the 3D view's picture into the rectangle a (top-left) - b
  // (bottom-right) of the canvas. Default: nothing.
  virtual void DrawSolidPicture(Canvas& canvas, CanvasPoint a, CanvasPoint b);
  // The model was discarded while the frame view is open: the view generates
  // it again and refreshes, or closes when that fails, from the event loop
  // once the discarding is over. Default: nothing.
  virtual void RegenerateFrameView();

  // ---- drawings above the drawing layer on drawing sheets ----
  // The sheet composer's drawings of the kinds it does not build itself (the
  // reinforcement drawings). Create: the sheet drawing of `kind` at scale
  // 1:`scale` and `resolution` device units per mm of paper, for the element
  // (level, 1-based element), with the options flag (1 the drawing follows
  // its options, 0 composed sheets); its size and origin in device units go
  // to the out arguments. Default: null, the kind is not available.
  virtual cDrawing* CreateSheetDrawing(int kind, int level, int element, int32_t scale, double resolution,
                                       uint8_t optionsFlag, int32_t& height, int32_t& width, int32_t& originX,
                                       int32_t& originY);
  // Makes the element current silently and places the drawing on the canvas
  // or into the writer at device origin (x, y); false when nothing was drawn
  // (the element does not exist). Default: false.
  virtual bool PlaceSheetDrawing(int kind, cDrawing* drawing, int level, int element, Canvas* canvas,
                                 cDxfWriter* writer, int32_t x, int32_t y);
  // Destroys a drawing that CreateSheetDrawing made, through its own class;
  // the view's own drawing is never touched. Default: false, not destroyed.
  virtual bool DestroySheetDrawing(int kind, cDrawing* drawing);

  // ---- the pushover panel ----
  // Shows the pushover curve view (TfrmVistaPsh), creating it when it is not
  // open, on the current curve. Default: nothing; while no layer provides it
  // the panel's "Curve push." says that the function is not available yet.
  virtual void ShowPushoverCurveView();
};

// The layers in force: the defaults until one is installed; never null.
AnalysisLayer& Analysis();
DesignLayer& Design();
NonlinearLayer& Nonlinear();
ViewLayer& Views();

// Install a layer (not owned); null puts the default back.
void InstallAnalysisLayer(AnalysisLayer* layer);
void InstallDesignLayer(DesignLayer* layer);
void InstallNonlinearLayer(NonlinearLayer* layer);
void InstallViewLayer(ViewLayer* layer);

// Every default above notes, when it runs, its operation, so that a test can
// tell whether a call reached a layer's own operation or a default.
void ClearLayerDefaultsCalled();
bool LayerDefaultCalled(AnalysisLayer::Operation operation);
bool LayerDefaultCalled(DesignLayer::Operation operation);
bool LayerDefaultCalled(NonlinearLayer::Operation operation);
bool LayerDefaultCalled(ViewLayer::Operation operation);

// The seismic coefficient of a zone, x100: under the 1996 codes 10, 7 and 4
// for the zones 1 to 3; under the 2008 code the truncation of x 350, x 250,
// x 150, x 50 for the zones 1 to 4, x being the life factor (0.8, 1.0, 1.2
// by constructionType) times the use factor (0.8, 1.0, 1.2, 1.4 by useClass);
// 0 for any other zone. The default of AnalysisLayer::ZoneSeismicCoefficient.
int DefaultZoneSeismicCoefficient(int zone);
// The seismic coefficient x 100 of a zone of the 1996 codes (1: 10, 2: 7, 3: 4,
// else 0).
int ZoneSeismicCoefficient1996(int zone);
