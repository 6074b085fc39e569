// The design and the checks of the current raft (CPrgPlt), strip by strip:
// envelopes, minimum areas, bar diameters, the steel at every limit state
// (allowable stresses, crack widths, strength, shear of the edge strips), the
// bar records, the checks with their messages and summary, and the raft's
// stress indices.
//
// Units: lengths mm, areas mm2 and moments kg*mm per metre of strip width,
// strengths kg/mm2, shear kg per metre.
#pragma once

#include <cstdint>

#include "design/base/design_base.h"
#include "design/rafts/raft_geometry.h"

// The raft rules the design reads, taken from the project once per raft.
struct RaftDesignRules {
  int16_t meshDiameters[4] = {};  // row 0 ("Diffusa"); 0 for none
  int16_t edgeDiameters[4] = {};  // row 1 ("Bordo")
  int16_t fx[2] = {30, 30};       // largest spacing, cm, per row
  int16_t fm[2] = {20, 20};       // design spacing, cm, per row
  int16_t minSidePct = 0, maxSidePct = 0, minCentralPct = 0, maxCentralPct = 0;  // hundredths of a per cent
  int16_t homogenisation = 15;
  int16_t designCode = 0;
  int32_t fck = 0;  // characteristic strength, hundredths of kg/cm2

  static RaftDesignRules FromProject(int concreteClass);
};

// Bars per metre at the largest spacing fx (cm) of a rule row: 100 / fx with
// fx held to the rule grid's range 10 .. 40, so that a damaged or old file
// cannot divide by zero.
int RaftBarsAtLargestSpacing(int fx);

// Shear strength per unit area of a strip without shear bars, kg/mm2: the
// 2008 rules (fck kg/mm2) and the 1996 rules (fctd kg/mm2).
double ShearStrengthNtc(double rho, double d, double fck);
double ShearStrengthDm96(double rho, double d, double fctd);
// The concrete stress of the allowable-stress presizing (see the design).
double SolveConcreteStress(double r, double sigmaC, double q);

// The envelope of a strip: [0] max and [1] min of the moment, [2] max and [3]
// min of the line reaction (edge strips).
void RaftStripEnvelope(const RaftStrip& strip, int limitState, int32_t out[4]);
// The envelopes of every existing strip of the raft, limit states a .. b.
void RaftEnvelopes(cGeoPlt& raft, int a, int b);

class CPrgPlt : public CProgetto {
 public:
  // The design records of the raft's level from the foundation steels and the
  // level's beam concrete (fillRecords false: left zeroed for the caller).
  CPrgPlt(cGeoPlt& raft, const RaftDesignRules& rules, bool fillRecords = true);

  void MinimumAreas(int dm, int de);
  void ChooseBarDiameters(const int* meshList, const int* edgeList, int sm, int se);
  void AllowableStressPresize(int L);
  void DesignLimitState(int L);
  void CrackingDesign(bool edge, RaftStrip& strip, int L);
  void SpreadMeshTop();
  void DesignShear(int L);
  // The shear design of one edge strip's face: the area raised in steps of
  // 0.001 of the ratio until the strip carries V. Returns the new area.
  double DesignShearArea(double area, int32_t d, double V, int L) const;
  void MeshFromEdges();
  void MakeBarRecords(RaftReinfRecord& record);
  void CheckBending(int a, int b);
  void CheckShear(int a, int b);
  // Crack widths of the strips at limit states 0 to 2; under a crack limit
  // of 0 decompression instead: a face in tension fails the strip.
  void CheckCracking();
  // The shear strength per metre of an edge strip of depth d with face area A.
  double ShearResistance(double area, int32_t d, int L) const;

  // The whole design of one raft (minimum areas to bar records).
  void Design(RaftReinfRecord& record);

  cGeoPlt& raft;
  RaftDesignRules rules;
  int meshDiameter = 0, edgeDiameter = 0, meshSpacing = 0, edgeSpacing = 0, meshBarArea = 0, edgeBarArea = 0;
  LevelDesignRecord meshRecord, edgeRecord;

 private:
  const LevelDesignRecord& RecordOf(int strip) const { return strip < 2 ? meshRecord : edgeRecord; }
  void MaxSteelRatio(int strip);
  void Message(const std::string& text, int strip) const;
  bool grewMesh_ = false, grewEdge_ = false;
};

// The stress indices: the section of a strip h mm thick per metre (cm4), its
// half depth (cm, the depth halved as an integer), the index of a moment M
// (kg*mm per metre, divided by 10 as an integer) against fr (kg/cm2), the
// steel index (per cent of 4 %) of two faces (mm2 per metre), and the
// reference strength fr of the stress run (kg/cm2).
double RaftSectionInertia(int h);
double RaftHalfDepth(int h);
int RaftStressPct(int32_t M, int h, double fr);
int RaftReinforcementPct(double top, double bottom, int h);
struct ConcreteClassRecord;
double RaftReferenceStrength(const ConcreteClassRecord& concrete, int designCode, int compressionFactor);

// The raft check of the current raft (bar areas, envelopes, bending, shear,
// cracking, stress indices).
void CheckRaftReinforcement(cGeoPlt& raft);
// The raft's CheckResultRecord: flag 1 after the checks, 0 from the stress run.
void RaftStressEnvelope(cGeoPlt& raft, int flag);

// The drivers: every raft designed (then the symmetry step under shared
// beams), and every raft checked with its present bars; each advances the
// running progress by one step per raft (the caller starts the run).
void DesignAllRafts();
void CheckAllRafts();

// Receives each raft after its check (the batch tool prints from it).
class RaftCheckObserver {
 public:
  virtual ~RaftCheckObserver() = default;
  virtual void RaftChecked(const cGeoPlt& raft) = 0;
};
void CheckAllRafts(RaftCheckObserver* observer);

// The raft geometry the design layer keeps (created on first use).
cGeoPlt& CurrentRaftGeometry();
void DeleteCurrentRaftGeometry();
