// The working context of the pushover analysis: the frame of the elastic
// analysis with its factorised stiffness (read only), one hinge record per
// beam and per column element, and the vectors of one run. The run itself
// (arc-length control from first yield to collapse) and the hinge model at
// element level live here too.
//
// A context is copyable: the runs of one pushover are independent once the
// hinge capacities are filled, so each run may work on its own copy while
// the frame's factor is only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nonlinear/pushover/pushover_records.h"

class cTelaio3d;

// Sections of a beam hinge record: end i, mid-span, end j.
struct BeamHingeRecord {
  double posCapacity[3];   // moment capacities, 1e20 where none
  double negCapacity[3];   // magnitudes
  double posUltimate[3];   // ultimate plastic rotations
  double negUltimate[3];
  double posYield[3];      // yield rotations
  double negYield[3];
  double shearTerm[2];     // shear strength x length / 0.9, ends i and j
  double gravityShear[2];  // shear of the static combination x length
  double gravityMoment[3];
  double plastic[3];       // accumulated plastic rotations
  double plasticStep[3];   // increments of the current step
  double damage[3];        // 0 to 0.98
  double committed[6];     // natural forces: axial, torsion, S1, A1, S2, A2
  double trial[6];
  double shearReference;   // 0 until the first shear failure
  double shearFactor;
};

// Components of a column hinge: axis 1 end 1, axis 1 end 2, axis 2 end 1,
// axis 2 end 2 (end 1 the foot).
struct ColumnHingeRecord {
  double posCapacity[4];
  double negCapacity[4];   // magnitudes
  double posUltimate[4];
  double negUltimate[4];
  double posYield[4];
  double negYield[4];
  double shearTerm[2];     // axis 1, axis 2
  double gravityShear[2];
  double gravityMoment[4];
  double gravityAxial[2];  // lower and upper joint: mean axial force x length
  double plastic[4];
  double plasticStep[4];
  double damage[4];
  double committed[6];
  double trial[6];
  double axialCapacity;    // concrete area x strength x length
  double jointShear[4];    // lower joint axis 1, axis 2, upper joint axis 1, axis 2
  double jointDeduction[4];
  double gravityTension[4];
  double gravityCompression[4];
  double jointArea[4];     // first candidate lower, upper; second candidate lower, upper
  double jointCompression[2];  // diagonal compression strength, lower and upper joint
  double jointTension[2];
  double shearReference;
  double shearFactor[2];
  bool jointExempt;
};

// The checks of the pushover settings.
struct PushoverChecks {
  bool columnBending = true, beamBending = true, columnShear = true, beamShear = true, joints = true;
  bool sloSldRotation = true;  // first-yield rotation condition of SLO and SLD
  bool slvShear = true;        // shear-strength condition of SLV
  bool slvJoint = false;       // joint-strength condition of SLV
  double slvThreshold = 1.0;   // SLV limit-rotation reduction / 100
  double driftLimitSlo = 0, driftLimitSld = 0;  // relative drift limits
  int directions = 4;
  bool assignedControl = false;
  int controlNode = 0;
};
PushoverChecks CurrentPushoverChecks();

class cRiks {
 public:
  explicit cRiks(cTelaio3d* frame);

  // Brings the frame to its analysed, factorised state (running the elastic
  // analysis when it has not run or its results were read from a file),
  // copies its counts, allocates the records and vectors, every capacity
  // 1e20. False (with `error`) when the frame is missing or the analysis or
  // the allocation fails.
  bool PrepareAnalysis(std::string* error = nullptr);
  // The counts, records and vectors of PrepareAnalysis on the frame as it
  // stands, without running the analysis: enough for the hinge capacities
  // and limit rotations (the report's tables), not for a run. A frame read
  // from a project file keeps the results it was read with.
  bool PrepareRecords(std::string* error = nullptr);

  // The lateral load pattern of direction j of n for the record, with
  // eccentricity e (cm): direction, total active weight, shape factor and
  // resultant height into the record. The height goes into `resultantHeight`
  // too; the record's 16-bit field keeps 0 for one beyond it, and a run of
  // the pattern stops at its start, said so.
  void SetPattern(int j, int n, PushoverRecordImage& record, double eccentricity);

  // 0 resisted, 1 insufficient but redistributed, 2 severe; `text` names the
  // worst column and beam.
  int CheckStaticResistance(std::string& text);
  double MaxGravityRatio(std::string& text) const;

  // One run into the record; the end state (0, 1, 2, or 3 for a run that
  // stopped before its end: a point, a displacement vector or a value of the
  // start that the record cannot keep, or steps that stopped converging at
  // the start of the curve; the reason in `warnings`), or -1 when the
  // pattern cannot push the frame (no forces, no moments, no constraint):
  // failure 4.
  int RunArcLength(cNolinRiks& record, bool startFromZero);

  // Hinge model (element level).
  double SolveReferenceDisplacement();
  double ScaleToFirstYield();
  double BuildConstraintVector(const std::vector<double>& u, std::vector<double>& g);
  int ComputeResidual();
  void ReferenceResidual();
  bool UpdateBeamForces(int index, bool correct);
  bool UpdateColumnForces(int index, bool correct);
  double BeamFirstYieldRatio(int index) const;
  double ColumnFirstYieldRatio(int index) const;
  double MaxFirstYieldRatio();
  void BeamDemandRatios(int index, double& ultimate, double& shear, double& yield);
  void ColumnDemandRatios(int index, double& ultimate, double& joint, double& shear, double& yield);
  void MaxDemandRatios(double& ultimate, double& yield, double& joint, double& shear);
  void ComputeJointShears(bool committed);
  void ComputeJointGravityStresses();
  bool MaxDriftRatio(double& ratio, double limit) const;
  void RecordEngagementSloSld(bool slo, int run);
  void RecordEngagementSlvSlc(bool slc, int run);
  void AcceptStep(int pass);
  // From point 10 on, after an accepted step: true when the load has fallen
  // below 1 / 1.16 of the peak. The state goes back along the last step to
  // where the load crossed that share (displacements and plastic rotations
  // alike); when it crossed before the last step, nothing moves and
  // `collapseAtLastPoint` says the run ends at its last point as computed.
  bool ApplyCollapseTest();
  void FoldStaticMoments();

  // Whether the element takes part in the hinge checks.
  bool BeamHasHinges(int index) const;
  bool ColumnHasHinges(int index) const;
  bool IsEdgeBeam(int index) const { return index >= beamCount - edgeBeamCount; }

  cTelaio3d* frame = nullptr;
  PushoverChecks checks;
  int runNumber = 0;
  int sloStep = 0, sldStep = 0, slvStep = 0;
  int32_t equationCount = 0, vectorLength = 0, columnCount = 0, nodeCount = 0, beamCount = 0, edgeBeamCount = 0;
  int activeBeamHinges = 0, activeColumnHinges = 0;
  int stepCount = 0;
  int64_t iterationTotal = 0;
  int endState = 0;
  double loadFactor = 0, stepLoadFactor = 0, firstYieldFactor = 0, peakFactor = 0, stepScale = 1;
  double resultantHeight = 0;        // cm, of the pattern SetPattern made
  double lastStepLoad = 0;           // the increment of the last accepted step
  bool collapseAtLastPoint = false;  // the collapse test found no crossing on the last step
  std::vector<double> lastStepDisplacement;
  std::vector<ColumnHingeRecord> columnHinges;
  std::vector<BeamHingeRecord> beamHinges;
  std::vector<double> constraint, pattern, reference;
  std::vector<double> total, step, residual;
  std::vector<double> nodeBarForce1, nodeBarForce2;
  int64_t solves = 0;                // solves with the frame's factor in this context
  double solveSeconds = 0;           // time spent in them
  std::vector<std::string> warnings; // joint terms left out (lever or area not positive)
  // The column storeys whose axial force of the gravity state passes what
  // their section carries (their hinges resist no moment), one message
  // each with its column line and level, in the order of the stacks.
  struct CapacityNote {
    std::string text;
    int columnLine = 0;  // 1-based
    int level = 0;
  };
  std::vector<CapacityNote> capacityNotes;

 private:
  double Solve(std::vector<double>& v);
  double BeamPairMoment(int index, int section, bool committed) const;
  void NoteWarning(const std::string& text);
  // The largest entry of the total displacement in magnitude (no number when
  // one is none).
  double LargestTotalDisplacement() const;
  // The message of a run that keeps `kept` points and stops at the next for
  // `value` of a PushoverStopReason, beyond `limit`; the reason into the
  // record.
  void NoteRunFailure(PushoverRecordImage& record, int kept, int reason, double value,
                      double limit = kPushoverStoredValueLimit);
};
