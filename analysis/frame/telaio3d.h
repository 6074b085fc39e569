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
#include <string>
#include <vector>

#include "analysis/frame/elements.h"
#include "analysis/frame/slab_elements.h"
#include "analysis/solver/compressed_rows.h"
#include "analysis/solver/skyline.h"
#include "analysis/solver/supernodal.h"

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

// Frames of at least this many free equations factorize their stiffness by
// supernodes (SupernodalFactor); smaller ones in the profile, where the
// numbering and the fronts cost more than they save.
extern int32_t SupernodalMinEquations;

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

  // Displacement results (displacement_results.cpp): the drift ratios of the
  // spans of the span-slip table, every slot and their seismic combinations;
  // the displacement ratios of a column line at every level.
  void StoreSpanSlips();
  void StoreColumnLineDisplacements(int line);

  // Loads (frame_loads.cpp). The static slots are the load conditions
  // (Dimensions.nlod); vectors n .. n + 3 hold the seismic cases X, Y,
  // vertical and torsion.
  // Element and node load terms of every static slot, the slab loads of
  // every level, the rounded beam loads into the beam results.
  void ComputeMemberLoads();
  // Load vectors 0 .. n + 3 allocated and zeroed, those above freed; false
  // when memory is short.
  bool AllocateLoadVectors();
  // The static load vectors, then the reduction of the variable loads along
  // the column lines.
  void BuildLoadVectors();
  // The starting imposed axial force of every column for slot 0.
  void ApplyColumnCompressibility();
  // Seismic vectors n .. n + 3, their case records and the storey data.
  void BuildSeismicLoads();
  // v := the nodal seismic forces along the direction (x, y, z), uniform or
  // proportional to the height; returns their total along the direction.
  double BuildSeismicForces(double* v, bool heightProportional, double& massRatio, double a, double dz,
                            double dy, double dx);
  // out := the forces of an accidental torque of `eccentricity` (cm) about
  // the centre of the X and Y forces; returns f^2 p^T M p.
  double BuildTorsionForces(const double* forceX, const double* forceY, double eccentricity, double* out,
                            double* work);
  // The storey weights and mass centres of every level above 0 from M e_x
  // and M e_y.
  void ComputeStoreyMasses(const double* massX, const double* massY);

  // Solution (elastic_analysis.cpp).
  // Runs the stages from the current one to 7; false when a stage failed
  // (the stage stays at the failed one, the data are kept, the phase's
  // message list says why).
  bool RunElasticAnalysis();
  // Solves slots start .. end - 1 in place, with residual refinement; true
  // when every slot converged.
  bool SolveLoadCases(double* const* displacements, double* const* loads, int end, int start);
  // The imposed axial forces of the elements for slot `slot`; returns the
  // energy of their change (slot 0).
  double PrepareSlotSolution(int slot, const double* d);
  // r := K d element by element (r has nodeCount x 6 entries), the imposed
  // axial forces included.
  void InternalForces(const double* d, double* r);
  // Factorizes the assembled stiffness: by supernodes from the kept
  // stiffness when the frame is large enough (the profile then keeps the
  // assembled values), else in the profile itself. Returns the pivots
  // replaced (the frame's labile modes).
  int32_t FactorizeStiffness();
  // b := K^-1 b over the free equations with the factorized stiffness;
  // returns b^T K^-1 b. The Many form for `count` vectors.
  double SolveStiffness(double* b) const;
  void SolveStiffnessMany(double* const* b, int32_t count, double* energies) const;
  // b := K^-1 b over the free and the bubble equations; returns b^T K^-1 b.
  double SolveScaled(double* b);
  // The same for `count` vectors, the profile read once for every few of
  // them; each energy into energies[i] when energies is not null.
  void SolveScaledMany(double* const* b, int32_t count, double* energies);
  // y (+)= M x; y zeroed over n first when asked; returns x . y over n.
  double MultiplyMass(int32_t n, const double* x, bool zero, double* y);
  // y := M r with r the direction on every free node translation; returns
  // r^T M r. `work` (or a temporary) holds r.
  double MassTimesDirection(double* work, double* y, double dz, double dy, double dx);
  // Entries of a mass vector: the free equations with masses at the nodes,
  // else the whole vector.
  int32_t MassVectorLength() const;

  // Assembled matrices (frame_matrices.cpp).
  // Keeps the lower triangle of the assembled stiffness of the free
  // equations, before the factorization overwrites it.
  void KeepAssembledStiffness();
  // Assembles M over the mass vector length once from the element and node
  // masses, for the products of the modal analysis; false when memory is
  // short (the products then go element by element).
  bool AssembleMassMatrix();
  // y (+)= M x over n with the assembled mass, element by element while
  // there is none; returns x . y over n.
  double MultiplyAssembledMass(int32_t n, const double* x, bool zero, double* y);
  // The number of eigenvalues w^2 below 1 / theta of K phi = w^2 M phi:
  // the negative pivots of K - M / theta with the bubble DOFs condensed
  // element by element, factorized a few rows at a time without keeping
  // the factor. -1 when it cannot be counted (no kept stiffness or mass,
  // short memory).
  int32_t CountModesAbove(double theta);
  // K and M of the modal problem over its rows (the free equations, then,
  // with distributed masses, the bubble DOFs that have a stiffness), with a
  // description of every row in `rowNames` when given; false when they
  // cannot be had.
  bool ModalMatrices(CompressedRows& k, CompressedRows& m, std::vector<std::string>* rowNames);

  // Beam slots (regular and slab-edge) and column slots.
  int32_t BeamSlots() const;
  int32_t ColumnSlots() const { return columnCapacity_; }

  uint8_t loadsBuilt = 0;
  // The results were read from the project file: the elements are defined
  // but neither the matrix nor the loads exist. The elastic analysis action
  // leaves them as they are; RunElasticAnalysis (asked by whoever needs the
  // frame's own state) starts again from the stiffness.
  bool restoredResults = false;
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
  // The supernodal factor of the stiffness, when FactorizeStiffness made it.
  SupernodalFactor sparseFactor;
  double* loadVectors[16] = {};
  CompressedRows assembledStiffness;  // lower triangle of the free equations, as assembled
  CompressedRows assembledMass;       // lower triangle over the mass vector length; empty until the modal analysis
  // Solutions with the factorized stiffness and mass products done, for the
  // benchmarks.
  int64_t solveCount = 0;
  int64_t solvePassCount = 0;  // passes over the factorized profile (several solutions each)
  int64_t massProductCount = 0;
  int64_t eigenvalueCounts = 0;  // counts of the eigenvalues below a shift that gave a number
  // Seconds in the factorization of K, the counts and the solutions.
  double factorSeconds = 0.0, countSeconds = 0.0;
  mutable double solveSeconds = 0.0;

 private:
  int32_t CountModesAboveTimed(double theta);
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
// The load slots of the static load conditions: one per condition, at most kLoadSlots.
int StaticSlots();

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
