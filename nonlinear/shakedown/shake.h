// The shakedown analysis ("adattamento plastico") of one shakedown load slot:
// the largest factor of the elastic moment envelope of a limit state for
// which a self-equilibrated field of residual moments keeps every section of
// the designed beams and columns within its resisting moments.
//
// The search works on the frame of the elastic analysis with its factorised
// stiffness (every iteration is one forward and back substitution with that
// factor, nothing is assembled again). It halves the interval between the
// elastic limit and the upper bound; at each factor tried it seeks a field
// of residual forces that is self-equilibrated (through the frame's own
// stiffness, elements without limits staying elastic) and keeps every
// limited section within its resisting moments, and it reports only a
// factor at which it found one. The
// limits (envelopes and resisting moments) come from the design through a
// replaceable step, so that tests can fill them by hand.
//
// Units: moments kg cm, lengths cm; the generalised forces of an element
// are those of the frame's natural modes (analysis/frame/elements.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/results.h"

class cTelaio3d;

// One beam element: sections start (0), middle (1) and end (2).
struct ShakeBeamRecord {
  int32_t envelopeMax[3] = {};
  int32_t envelopeMin[3] = {};
  int32_t resistingPos[3] = {};
  int32_t resistingNeg[3] = {};  // magnitudes
  // Generalised components in the order 0, 2, 4, 3, 5, 1 (see Component()).
  double committed[6] = {};
  double trial[6] = {};
};

// One column element. Each group of four: first plane end A, first plane
// end B, second plane end A, second plane end B; end A is the foot, end B
// the head.
struct ShakeColumnRecord {
  int32_t envelopeMax[4] = {};
  int32_t envelopeMin[4] = {};
  int32_t resistingPos[4] = {};
  int32_t resistingNeg[4] = {};  // magnitudes
  double committed[6] = {};
  double trial[6] = {};
};

// Where generalised component m sits in the committed and trial arrays.
inline int ShakeComponent(int m) {
  static const int kSlot[6] = {0, 5, 1, 3, 2, 4};  // components 0, 2, 4, 3, 5, 1 in this order
  return kSlot[m];
}

class cShake;

// The limits step: fills the envelopes and resisting moments of the records
// of a prepared analysis for a limit state. False, with an Italian `error`
// naming the element, when the limits cannot be had (an under-sized beam
// zone or column section). Elements it does not reach keep zero limits.
class ShakedownLimits {
 public:
  virtual ~ShakedownLimits() = default;
  virtual bool LoadShakedownLimits(cShake& shake, int limitState, std::string& error) = 0;
};

// The limits of the designed beams and columns: every beam line from the top
// level down to level 1 and every column stack built again through the
// design, their checks of the limit state made with their bars, the moment
// envelopes of the limit state taken without the seismic slot.
class DesignedShakedownLimits : public ShakedownLimits {
 public:
  bool LoadShakedownLimits(cShake& shake, int limitState, std::string& error) override;
};

class cShake {
 public:
  explicit cShake(cTelaio3d* frame);

  // Brings the frame to its factorised state (defining the elements,
  // assembling and factorising only what its stage lacks), copies its counts
  // and allocates the records and vectors, all zero. False, with `error`,
  // when there is no frame, its elements cannot be defined or the memory
  // cannot be had.
  bool PrepareAnalysis(std::string* error = nullptr);

  // The search. False, with `error`, when no element received limits (no
  // ratio is positive) or the upper bound is less than 0.001 above the
  // elastic limit; false with `beyond` set when a factor or the residual
  // field of a factor reached would pass what the slot's records keep.
  // `cycles` counts the factors tried, `iterations` the solves made for
  // them; `status` 2 when at some factor the field had not
  // settled within the iterations allowed (that factor taken as not
  // reached).
  bool FindShakedownFactor(std::string* error = nullptr);
  // The residual forces into the slot's force records and the ratios.
  void StoreResults(int slot);
  // The first element whose committed residual forces, as StoreResults
  // writes them, would pass what the slot's records keep; place none when
  // every one is within.
  ShakedownFault ResidualsBeyondFields() const;

  // Steps of the search, public for the tests.
  double ElasticLimitFactor();  // 0 when no ratio is positive
  double UpperBoundFactor();    // 0 when no ratio is positive
  double BeamElasticRatio(int index) const;
  double ColumnElasticRatio(int index) const;
  // The trial field brought within the sections' limits at `lambda`: the
  // nearest admissible values in the elements' complementary energy (one
  // beam, one column plane 0 or 1). Elements without limits are left free.
  void ProjectBeam(int index, double lambda);
  void ProjectColumnPlane(int index, int plane, double lambda);
  // The trial field brought back to equilibrium: the unbalance of the
  // trial values solved with the frame's factor and its displacements'
  // generalised forces added (the nearest self-equilibrated field in the
  // same energy). Returns the energy of the unbalance removed.
  double Equilibrate();
  // The largest excess of the trial field over the sections' limits at
  // `lambda`, as a fraction of the resisting moment it passes.
  double LargestExcess(double lambda) const;
  // Whether a self-equilibrated field keeps every section within its
  // limits at `lambda`, searched from the committed field; on success the
  // trial values hold it. Adds the iterations made; `undecided` is set when
  // they ran out before the field settled.
  bool AdmissibleAt(double lambda, bool& undecided);
  // Accepts the step that took `iterations` iterations: the factor advances
  // by `step`, the trial values are committed, the next step and the
  // displacement increment are scaled by 1 - 0.8 (i - 5) / (i + 5).
  void CommitStep(int iterations);

  // What StoreResults writes of an element, from its committed values:
  // a beam's start and end moments and its shear; a column's moments at
  // end A and end B of both planes, its two shears and its axial force.
  void BeamStoredForces(int index, double& start, double& end, double& shear) const;
  void ColumnStoredForces(int index, double R1[2], double R2[2], double shear[2], double& axial) const;

  // Residual moments from the committed (or trial) values.
  void BeamResidual(int index, bool committed, double r[3]) const;
  // Plane 0 or 1: end A, end B.
  void ColumnResidual(int index, int plane, bool committed, double r[2]) const;

  // Which elements take part in the ratios.
  bool IsEdgeBeam(int index) const { return index >= beamCount - edgeBeamCount; }
  bool BeamCounts(int index) const;
  bool ColumnCounts(int index) const;

  cTelaio3d* frame = nullptr;
  int32_t cycles = 0, iterations = 0;
  int32_t equationCount = 0, edgeBeamCount = 0, columnCount = 0, beamCount = 0;
  double loadFactor = 0, step = 0, elasticLimit = 0, collapseEstimate = 0, bestFactor = 0;
  double meanRatio = 0, maxRatio = 0;
  int16_t status = 0;
  ShakedownFault beyond;  // what ended the search beyond the records
  int64_t solves = 0;  // solutions with the frame's factor in this run
  std::vector<ShakeColumnRecord> columns;
  std::vector<ShakeBeamRecord> beams;
  std::vector<double> increment, unbalance, derivative;

 private:
  double Solve(std::vector<double>& v);
  double BeamStiffness(int index, int m) const;
};

// What a shakedown run gives besides the summary.
struct ShakedownOutcome {
  std::string message;  // Italian: why the run failed
  // The run failed because its results would pass what the slot keeps (the
  // project file's reader would drop them). The message names the slot.
  bool beyondFields = false;
  int32_t cycles = 0, iterations = 0;
  int64_t solves = 0;
};

// The shakedown load slots of the present load conditions.
int UltimateShakedownSlot();     // load conditions + 1
int LifeSafetyShakedownSlot();   // load conditions + 2
// The limit state of a slot's limits: life safety (4) for the life-safety
// slot of a seismic project, else ultimate (3).
int ShakedownLimitState(int slot);

// The whole run of one slot: preparation, limits (from `limits`, or the
// designed members when null) and search, then the results into the slot's
// force records and the summary element of the slot. Results the slot
// cannot keep (ShakedownSlotFaults) fail the run. A failed run leaves the
// slot's force records and the summary as they were before it, and
// `outcome` says why. The other element of the summary is not touched.
bool RunShakedown(int slot, ShakedownLimits* limits = nullptr, ShakedownOutcome* outcome = nullptr);

// The run of one slot as the shakedown panel makes it: the status text, the
// shakedown, after a result the foundation analysis of the slot (its
// results checked as the shakedown's), the status box closed. A failure's
// reason goes to a message box and to the message list of the shakedown
// phase, and the slot's results (foundation too) and the summary are left
// as they were. The slot's state flag is the caller's: set only when this
// returns true, so that a run that gave no result records nothing.
bool RunShakedownSlot(int slot, ShakedownLimits* limits = nullptr, ShakedownOutcome* outcome = nullptr);
