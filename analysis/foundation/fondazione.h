// The foundation beams on elastic soil.
//
// The 3D frame is fixed at the base of every column line. The foundation
// model takes what the frame hands to those bases, per load slot, and
// analyses what lies below: the foundation beams (the beams of the frames at
// their spans' foundation level) on Winkler soil with the raft flanges beside
// them, the footings and the soil under bare columns as springs at the
// column lines, and the column stubs where a beam meets its column line above
// the line's base. Every node has three degrees of freedom: the settlement
// and the slopes along X and Y.
//
// The results: moments and shears of the foundation beams at the seven
// stations (BeamResults), the soil pressures with their envelopes per limit
// state (LoadSlotTables.spanSoilPressures), the raft actions along the beams
// (FoundationBeamResults) and inside the rafts (SlabElementResults) from the
// beams' mean settlements, and the footing reactions (ColumnLineResults).
//
// The raft strip loads that the beams carry are kept in the model's own
// table: the span records are never written, so every run sees them once.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/foundation/foundation_beam.h"
#include "analysis/solver/skyline.h"

enum {
  kMsgFoundationStatus = 10035,
  kMsgUnstablePrefix = 9009,
  kMsgUnstableSuffix = 9010,
  kMsgSolutionCaption = 10030,
  kMsgBeamWithoutSoil = 9011,
  kMsgBeamEndWithoutColumn = 9012,
  kMsgSoilPressureExceeded = 10131,
  kMsgLimitStateNames = 10340,
  kMsgAnalysisInterrupted = 10040,
};

class cFondazione {
 public:
  // The model for slot `slot`: 0 for every slot of the elastic analysis,
  // otherwise that slot alone. `ok` says whether it could be built (the
  // tables it reads exist and the memory could be had).
  explicit cFondazione(int slot);
  ~cFondazione();
  cFondazione(const cFondazione&) = delete;
  cFondazione& operator=(const cFondazione&) = delete;

  // Loads, matrix, springs, factorization, solution, then the result steps.
  void Run();

  void BuildElements();
  // The raft strip each edge beam carries, into the model's strip loads.
  void AddRaftStripLoads();
  void BuildLoads();
  void BuildSingleCaseLoads();
  void AssembleBeams();
  void AddSupportSprings();

  // Result steps.
  void StoreBeamResults();
  void BeamForces(int beam);
  void RaftEdgeEffects();
  void AllFootingPressures();
  void FootingPressures(int line, int footingType, double axisSin, double axisCos);

  // The solution of slot index j (0 in single-case mode) at node `node`,
  // degree of freedom k (0 settlement, 1 and 2 the slopes); 0 when the
  // degree of freedom has no equation.
  double Movement(int j, int node, int k) const;
  // The slot a slot index stands for.
  int SlotOf(int j) const { return singleCase != 0 ? singleCase : j; }
  // The soil pressure of beam b in slot index j at station k, hundredths of
  // kg/cm2 with the self weight in slot 0.
  int32_t Pressure(int b, int j, int k) const {
    return pressureRows[(static_cast<size_t>(b) * slotCount + j) * 7 + k];
  }
  // The uniform load (kg/cm) a beam carries in slot index j.
  double BeamLoad(int b, int j) const;
  // Beam b's first-end settlement and slope along the beam in slot index j,
  // and its first end's shear and moment under the uniform load q (kg/cm).
  BeamEndForces EndState(int b, int j, double q, double& wA, double& thetaA) const;
  // The pressure of beam b at station k in result slot `slot` (all-slots
  // mode): a static slot's own, or for the seismic slot the combination of
  // the seismic cases; hundredths of kg/cm2.
  int32_t SlotPressure(int b, int slot, int k);
  // The mean settlement of span q (0-based) in result slot `slot`, cm.
  double SpanSettlement(int q, int slot) const;

  bool ok = false;
  // Whether a singular foundation shows its message box (besides filing the
  // message); the batch driver's second look at an analysed project clears
  // it.
  bool showUnstableBox = true;
  int singleCase = 0;
  int32_t lineCount = 0;
  int32_t staticSlots = 0;   // n
  int32_t slotCount = 0;     // load vectors: every case of the analysis, or 1
  int32_t equationCount = 0;
  int32_t stubCount = 0;
  int32_t beamCount = 0;
  int32_t nodeCount = 0;
  int32_t elementCount = 0;
  int32_t replacedPivots = 0;
  bool seismic = false;      // all-slots mode with seismic cases to combine
  std::vector<int32_t> dofCodes;
  std::vector<double> spanSettlement;  // per span, n + 1 values (single-case: value 0)
  std::vector<FoundationElement> elements;  // beams first, then stubs
  std::vector<FoundationBeamTerms> beamTerms;
  std::vector<int32_t> connectivity;
  std::vector<SkylineRow> skyline;
  std::vector<double> loadVectors;  // slotCount x equationCount
  std::vector<int32_t> stripLoads;  // per span: permanent and variable raft strip load, kg/m
  std::vector<int32_t> pressureRows;  // beams x slotCount x 7

 private:
  void AddElementMatrix(const FoundationElement& e, const double K[6][6]);
  void AddNodeLoad(int j, int node, int k, double value);
  double* Load(int j) { return loadVectors.data() + static_cast<size_t>(j) * equationCount; }
  const double* Load(int j) const { return loadVectors.data() + static_cast<size_t>(j) * equationCount; }
  int32_t ResultSlot(int j) const { return SlotOf(j); }
  bool StoresSlot(int j) const;
  void AddDegreeOfFreedomRows(int node);

  // Work rows of the seismic combinations, one value per load slot.
  std::vector<int32_t> slotInts_[3];
  std::vector<double> slotReals_;
  size_t slotValues_ = 0;
  bool skylineAllocated_ = false;
};

// The foundation analysis of slot `slot` (0: every slot of the elastic
// analysis): builds the model, runs it, deletes it. False, with message
// 10040 among the messages of the running phase, when it could not be built
// (the tables of the analysis missing, memory short, a slot outside the
// result tables).
bool RunFoundationAnalysis(int slot);

// The limit states that take part in the soil pressures, first .. last:
// only the allowable stresses (8) under the 1996 allowable-stress code, 0 ..
// 8 under its limit states, 0 .. 7 under the 2008 code.
void SoilPressureLimitStates(int& first, int& last);

// The soil pressure under every foundation beam against the allowable
// pressure of its level, per limit state with the soil check: messages 10131
// and the soil-pressure column of the check summary.
void CheckSoilPressureUnderBeams();

