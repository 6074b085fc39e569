// The three-dimensional frame model of the whole building, on which the
// elastic analysis runs: one node at every level of every column line, beam
// elements along the spans of every frame, column elements along the column
// lines, slab elements (one per slab field) and slab-edge beams along slab
// edges that no beam carries. Every node keeps its six degrees of freedom;
// the floor acts only through the beams.
//
// Vector layout of every load, displacement and mode vector: the free
// equations 0 .. equationCount - 1, then the suppressed DOFs up to
// nodeCount x 6 - 1, then two bubble DOFs per element (beams, slab-edge beams
// included, then columns).
#pragma once

#include <cstdint>

#include "analysis/frame/elements.h"
#include "analysis/frame/slab_elements.h"
#include "analysis/solver/skyline.h"

// The analysis stages the frame keeps between runs.
enum AnalysisStage : int16_t {
  StageDefineElements = 0,
  StageAssembleStiffness = 1,
  StageStiffnessAssembled = 2,
  StageFactorized = 3,
  StageLoadsBuilt = 4,
  StageStaticSolved = 5,
  StageSeismicDone = 6,
  StageMemberForcesDone = 7,
};

// One span and level whose drift between storeys is checked.
struct SpanSlipRecord {
  int32_t level;
  int32_t span;
  const int32_t* ends[2];       // equations of the beam's two end nodes
  const int32_t* endsBelow[2];  // of the beam below; null when there is none
  double direction[2];          // cosine and sine of the span
  double doubleHeight;          // sum of the beam's two end elevations minus the same below, cm; 0 below 10
};

class cTelaio3d {
 public:
  cTelaio3d();
  ~cTelaio3d();
  cTelaio3d(const cTelaio3d&) = delete;
  cTelaio3d& operator=(const cTelaio3d&) = delete;

  // Stage 0: nodes, elements, equation numbers, the skyline rows; stage := 1.
  // False when an allocation fails (what was allocated stays and is freed by
  // the destructor), and when a slab field's data make no slab element (with
  // its check message).
  bool DefineElements();
  // Stage 1: adds every element's stiffness to the zeroed matrix; stage := 2.
  void AssembleStiffness();
  // The table of the spans whose interstorey drift is checked.
  void BuildSpanSlipTable();

  uint8_t loadsBuilt = 0;
  int16_t stage = StageDefineElements;
  int32_t beamCount = 0;          // beam elements in use, slab-edge beams (the last ones) included
  int32_t columnCount = 0;
  int32_t slabEdgeBeamCount = 0;
  int32_t elementCount = 0;       // columns + beams
  int32_t topLevel = 0;
  int32_t nodeCount = 0;
  int32_t equationCount = 0;      // free equations: the order of the matrix
  int32_t vectorLength = 0;       // nodeCount x 6 + 2 x (beams + columns)
  int32_t spanSlipCount = 0;
  AnalysisNode* nodes = nullptr;
  BeamElement* beams = nullptr;
  ColumnElement* columns = nullptr;
  SlabElement* slabs = nullptr;
  SpanSlipRecord* spanSlips = nullptr;
  SkylineRow* skyline = nullptr;
  double* loadVectors[16] = {};

 private:
  int32_t DefineFrameElements(int32_t* codes, int32_t* connectivity);
  int32_t AssignEquations(const int32_t* codes);

  int32_t beamCapacity_ = 0;
  int32_t columnCapacity_ = 0;
  int32_t slabCapacity_ = 0;
  int32_t rowCapacity_ = 0;
};

// The one frame model; null when there is none.
extern cTelaio3d* Telaio3d;

// Number of edges of the zone's field at the level that no beam supports.
int CountSlabEdgeBeams(int level, int zone);

// The beam element that starts at span position `position` of frame `frame`
// at `level`, as the data check numbered it.
struct FrameBeamRun {
  int span;       // span definition of its first span
  int run;        // frame spans it covers
  int element;    // beam element number
  int startLine;  // column line at the start, in the frame's order
  int endLine;    // column line at the far end
  int farLevel;   // level + the record's delta-level
  int nearDrop;   // mm: the first span's first-end drop
  int farDrop;    // mm: the drop of the last span at the run's far end
};
// False when no beam element starts there.
bool GetFrameBeamRun(int frame, int position, int level, FrameBeamRun& out);

// Element generation from the building records (lengths in mm there, cm in
// the elements).
void InitAnalysisNode(AnalysisNode& node, int level, int line);
// The column of line `line` between `footLevel` and `headLevel`; its element
// number, rigid ends and section come from the column record at footLevel + 1.
void BuildColumnElement(ColumnElement& column, int footLevel, int headLevel, double axialForce,
                        const AnalysisNode* nodes, int line);
// The beam of a frame run at `level` from column line `startLine` (span
// definition `span`) to `endLine`; `farLevel` = level + the record's
// delta-level; the drops in mm.
void BuildBeamElement(BeamElement& beam, int level, int farLevel, const AnalysisNode* nodes,
                      int farDrop, int nearDrop, int span, int endLine, int startLine);
// True when the beam runs from node1 to node2 along the span's direction.
bool BeamFollowsSpanDirection(const BeamElement& beam, const AnalysisNode* nodes, int span);
