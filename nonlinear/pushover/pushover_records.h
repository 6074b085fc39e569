// The result records of the pushover: one record per run, in run order, kept
// in one process-wide array from the allocation (a pushover start, or a
// project file that holds pushover results) until they are freed (the
// invalidation of the pushover results, the deletion of the model, the next
// allocation).
//
// The project file stores each record as its 29,392-byte image followed by
// its three displacement vectors (the frame's equation count of doubles each,
// SLO, SLD, SLV). The image keeps the 4-byte slots where the vectors' and the
// owner's addresses once stood: they are always zero here and in the file;
// the vectors live beside the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum {
  kPushoverCurvePoints = 1024,   // curve points of a run, at most
  kPushoverPointValues = 7,      // values of a curve point
  kPushoverElasticPoints = 6,    // points 0 to 5: the elastic branch
  kPushoverMaxRecords = 96,      // runs the engagement blocks of the check results hold
  kPushoverMinDirections = 2,
  kPushoverMaxDirections = 16,
};

// The values of a curve point, in their order.
enum PushoverPointValue {
  PointLoadFactor = 0,      // lateral acceleration, g
  PointDisplacement = 1,    // control displacement, cm
  PointYieldRatio = 2,      // largest plastic over yield rotation so far
  PointDriftRatioSlo = 3,   // largest storey drift over the SLO limit, current state
  PointDriftRatioSld = 4,   // the same over the SLD limit
  PointUltimateRatio = 5,   // largest plastic over ultimate plastic rotation so far
  PointShearJointRatio = 6, // largest shear or joint demand over strength so far
};

// How a run ended.
enum PushoverEndState : int16_t {
  EndCollapseTest = 0,
  EndLoadFactorLimit = 1,
  EndStepLimit = 2,
  // The run stopped before its end: its next point, its displacement
  // vectors or its load factor would leave what the record keeps, or its
  // steps stopped converging near the origin. The points before it stay;
  // the run is not evaluated and counts as no result (the reason goes to
  // the pushover's messages).
  EndRunFailed = 3,
};

// Why a run stopped before its end, kept with its record so that the notes
// under the tables of the runs say it after the project is reopened (the
// messages are not saved). A value of the record that it cannot keep names
// the value; 0 for a run that did not stop, and for a record of a file that
// kept no reason.
enum PushoverStopReason : int16_t {
  StopReasonNone = 0,
  StopTotalWeight = 1,      // the start: the pattern's weight
  StopShapeFactor = 2,
  StopResultantHeight = 3,  // beyond the record's 16-bit field
  StopInitialStiffness = 4,
  StopPointValue = 5,       // + a PushoverPointValue: a curve point's value
  StopDisplacementVector = StopPointValue + 7,  // a limit state's displacement vector
  StopNoEquilibrium = StopDisplacementVector + 1,  // steps without equilibrium at the start of the curve
  kPushoverStopReasons = StopNoEquilibrium + 1,
};
static_assert(StopDisplacementVector == StopPointValue + kPushoverPointValues, "a reason per point value");
// The name of the value of reason `reason` ("spostamento di controllo (cm)"),
// or what stopped the run; empty for no reason or one outside the list.
std::string PushoverStopReasonName(int reason);

#pragma pack(push, 1)
// The limit-point evaluation of one limit state (filled by the capacity-curve
// processing).
struct LimitStateEvaluation {
  double tb;                    // 0    spectrum periods, s
  double tc;                    // 8
  double td;                    // 16
  double ag;                    // 24   g
  double soilFactor;            // 32   S = SS x ST
  double stiffnessRatio;        // 40   k*/k
  double period;                // 48   T*, s
  double spectralShape;         // 56   spectral shape at T* times S
  double yieldForce;            // 64   Fy*, load factor
  double yieldDisplacement;     // 72   dy*, cm
  double limitLoadFactor;       // 80
  double displacementDemand;    // 88   d*max, cm
  double capacityDisplacement;  // 96   cm
  double capacityAg;            // 104  g
};

// The evaluation block of a run.
struct PushoverEvaluation {
  double equivalentMass;           // 0    total active weight / 981
  double totalWeight;              // 8    kg
  double damping;                  // 16   viscous damping, %
  double firstYieldLoad;           // 24   load factor of curve point 5
  double firstYieldDisplacement;   // 32   control displacement of curve point 5
  double initialStiffness;         // 40
  uint8_t reserved48[8];           // 48
  double yieldRatioLoad;           // 56   load factor where the yield ratio reaches 1
  double yieldRatioDisplacement;   // 64
  double ductilityBehaviourFactor; // 72
  double overstrengthBehaviourFactor;  // 80
  double slcDesignAcceleration;    // 88   g
  double slcYieldAg;               // 96   g
  LimitStateEvaluation limitStates[4];  // 104  SLO, SLD, SLV, SLC
  uint8_t reserved552[80];         // 552
  uint32_t ownerSlot;              // 632  once the containing record's address; always 0
};

// The byte image of one run's record.
struct PushoverRecordImage {
  int16_t runNumber;           // 0    1-based: its position in the array + 1
  int16_t pointCount;          // 2    curve points written
  int16_t meanIterations;      // 4    iterations per point
  int16_t direction;           // 6    degrees, j x 360 / n
  int16_t endState;            // 8    a PushoverEndState
  int16_t activeColumnHinges;  // 10   at the last residual evaluation
  int16_t activeBeamHinges;    // 12
  int16_t sloStep;             // 14   curve point at which SLO was reached
  int16_t sldStep;             // 16
  int16_t slvStep;             // 18
  int16_t distribution;        // 20   0 constant, 2 linear with height
  int16_t resultantHeight;     // 22   cm
  int16_t eccentricity;        // 24   cm, signed: 0, +e or -e
  int16_t stopReason;          // 26   a PushoverStopReason; 0 unless the run stopped before its end
  uint8_t reserved28[4];       // 28
  double initialStiffness;     // 32   total active weight / (P^T K^-1 P), load factor per cm
  double firstYieldFactor;     // 40   0 for a run started from zero
  double peakFactor;           // 48
  double totalWeight;          // 56   kg
  double shapeFactor;          // 64
  float points[kPushoverCurvePoints][kPushoverPointValues];  // 72
  PushoverEvaluation evaluation;  // 28744
  uint32_t sloVectorSlot;      // 29380  once addresses; always 0
  uint32_t sldVectorSlot;      // 29384
  uint32_t slvVectorSlot;      // 29388
};
#pragma pack(pop)

static_assert(sizeof(LimitStateEvaluation) == 112, "LimitStateEvaluation is 112 bytes");
static_assert(offsetof(LimitStateEvaluation, tc) == 8, "layout");
static_assert(offsetof(LimitStateEvaluation, td) == 16, "layout");
static_assert(offsetof(LimitStateEvaluation, ag) == 24, "layout");
static_assert(offsetof(LimitStateEvaluation, soilFactor) == 32, "layout");
static_assert(offsetof(LimitStateEvaluation, stiffnessRatio) == 40, "layout");
static_assert(offsetof(LimitStateEvaluation, period) == 48, "layout");
static_assert(offsetof(LimitStateEvaluation, spectralShape) == 56, "layout");
static_assert(offsetof(LimitStateEvaluation, yieldForce) == 64, "layout");
static_assert(offsetof(LimitStateEvaluation, yieldDisplacement) == 72, "layout");
static_assert(offsetof(LimitStateEvaluation, limitLoadFactor) == 80, "layout");
static_assert(offsetof(LimitStateEvaluation, displacementDemand) == 88, "layout");
static_assert(offsetof(LimitStateEvaluation, capacityDisplacement) == 96, "layout");
static_assert(offsetof(LimitStateEvaluation, capacityAg) == 104, "layout");

static_assert(sizeof(PushoverEvaluation) == 636, "PushoverEvaluation is 636 bytes");
static_assert(offsetof(PushoverEvaluation, equivalentMass) == 0, "layout");
static_assert(offsetof(PushoverEvaluation, totalWeight) == 8, "layout");
static_assert(offsetof(PushoverEvaluation, damping) == 16, "layout");
static_assert(offsetof(PushoverEvaluation, firstYieldLoad) == 24, "layout");
static_assert(offsetof(PushoverEvaluation, firstYieldDisplacement) == 32, "layout");
static_assert(offsetof(PushoverEvaluation, initialStiffness) == 40, "layout");
static_assert(offsetof(PushoverEvaluation, reserved48) == 48, "layout");
static_assert(offsetof(PushoverEvaluation, yieldRatioLoad) == 56, "layout");
static_assert(offsetof(PushoverEvaluation, yieldRatioDisplacement) == 64, "layout");
static_assert(offsetof(PushoverEvaluation, ductilityBehaviourFactor) == 72, "layout");
static_assert(offsetof(PushoverEvaluation, overstrengthBehaviourFactor) == 80, "layout");
static_assert(offsetof(PushoverEvaluation, slcDesignAcceleration) == 88, "layout");
static_assert(offsetof(PushoverEvaluation, slcYieldAg) == 96, "layout");
static_assert(offsetof(PushoverEvaluation, limitStates) == 104, "layout");
static_assert(offsetof(PushoverEvaluation, reserved552) == 552, "layout");
static_assert(offsetof(PushoverEvaluation, ownerSlot) == 632, "layout");

static_assert(sizeof(PushoverRecordImage) == 29392, "the pushover record image is 29,392 bytes");
static_assert(offsetof(PushoverRecordImage, runNumber) == 0, "layout");
static_assert(offsetof(PushoverRecordImage, pointCount) == 2, "layout");
static_assert(offsetof(PushoverRecordImage, meanIterations) == 4, "layout");
static_assert(offsetof(PushoverRecordImage, direction) == 6, "layout");
static_assert(offsetof(PushoverRecordImage, endState) == 8, "layout");
static_assert(offsetof(PushoverRecordImage, activeColumnHinges) == 10, "layout");
static_assert(offsetof(PushoverRecordImage, activeBeamHinges) == 12, "layout");
static_assert(offsetof(PushoverRecordImage, sloStep) == 14, "layout");
static_assert(offsetof(PushoverRecordImage, sldStep) == 16, "layout");
static_assert(offsetof(PushoverRecordImage, slvStep) == 18, "layout");
static_assert(offsetof(PushoverRecordImage, distribution) == 20, "layout");
static_assert(offsetof(PushoverRecordImage, resultantHeight) == 22, "layout");
static_assert(offsetof(PushoverRecordImage, eccentricity) == 24, "layout");
static_assert(offsetof(PushoverRecordImage, stopReason) == 26, "layout");
static_assert(offsetof(PushoverRecordImage, reserved28) == 28, "layout");
static_assert(offsetof(PushoverRecordImage, initialStiffness) == 32, "layout");
static_assert(offsetof(PushoverRecordImage, firstYieldFactor) == 40, "layout");
static_assert(offsetof(PushoverRecordImage, peakFactor) == 48, "layout");
static_assert(offsetof(PushoverRecordImage, totalWeight) == 56, "layout");
static_assert(offsetof(PushoverRecordImage, shapeFactor) == 64, "layout");
static_assert(offsetof(PushoverRecordImage, points) == 72, "layout");
static_assert(offsetof(PushoverRecordImage, evaluation) == 28744, "layout");
static_assert(offsetof(PushoverRecordImage, sloVectorSlot) == 29380, "layout");
static_assert(offsetof(PushoverRecordImage, sldVectorSlot) == 29384, "layout");
static_assert(offsetof(PushoverRecordImage, slvVectorSlot) == 29388, "layout");

// One run's result: its image and, beside it, its three displacement vectors
// (the frame's vector length of doubles each; entries beyond the equation
// count stay 0).
class cNolinRiks {
 public:
  // A zero record with three zero vectors of `vectorLength` doubles; throws
  // std::bad_alloc when they cannot be had.
  explicit cNolinRiks(int32_t vectorLength);

  PushoverRecordImage image;
  std::vector<double> slo, sld, slv;
};

// The pushover settings that decide how many records a pushover makes.
struct PushoverRecordPlan {
  int directions = 4;
  int distribution = 2;  // 0 constant, 1 linear, 2 both
  int eccentricity = 0;  // cm
  bool eccentricityOn = false;
};
// The plan of the current project's settings.
PushoverRecordPlan CurrentPushoverPlan();
// Records of a plan: the directions, twice over for both distributions,
// three times over (0, +e, -e) with the eccentricity switched on and not 0.
// 0 when the direction count is not positive.
int PushoverRecordCount(const PushoverRecordPlan& plan);
// One run of a plan: its eccentricity (cm, signed: 0, +e or -e), its
// direction (index j of the plan's n directions; its record keeps
// j x 360 / n degrees) and its load distribution (0 constant, 2 linear).
struct PushoverRunOfPlan {
  int eccentricity;
  int direction;
  int distribution;
};
// The runs of a plan in the order a pushover makes them and its records keep
// them: pass by pass (eccentricity 0, then +e and -e when the eccentricity is
// switched on and not 0), within a pass direction by direction, within a
// direction the constant distribution before the linear one.
std::vector<PushoverRunOfPlan> PushoverRunsOfPlan(const PushoverRecordPlan& plan);

// The records, in run order; empty while there are none.
const std::vector<cNolinRiks>& PushoverResults();
std::vector<cNolinRiks>& MutablePushoverResults();
// Whether an array of records exists (it may hold no record).
bool PushoverResultsAllocated();
// Frees the old records, then allocates `count` zero records with vectors of
// the current frame's vector length. False (and no records) when the frame
// does not exist, the count is outside 1..96 or memory is short; `error`
// then says why, in Italian.
bool AllocPushoverResults(int count, std::string* error = nullptr);
// Destroys every record; safe when there are none.
void FreePushoverResults();

// What a stored record may hold: every value a number within 10^6 (load
// factors, displacements in cm, ratios, accelerations; the displacement
// vectors too), the weights 0 .. 10^10 kg, the eccentricity within the
// panel's 0 .. 999 cm either way, the counts and steps as a run writes them
// (run number index + 1 or 0, 0 .. 1024 points, steps -1 .. points, end
// state 0 .. 3, direction 0 .. 359, distribution 0 or 2).
//
// The evaluation block is held tighter, value by value, to what an
// evaluation writes and the grids, the report and the chart print (an
// evaluation that would write beyond leaves the run unevaluated, its block
// zero):
// - the demand ag of each limit state is the project's ag (thousandths of g
//   in 16 bits, never below 0): 0 .. 32.767 g; the capacity ag is printed in
//   the same columns and bars: 0 .. 32.767 g too;
// - the capacity ag is the capacity spectral acceleration over the spectral
//   shape sh stored beside it, that acceleration found by a search of at
//   most 100 passes of at most 0.25 g from 0.25 g, so that capacity ag x sh
//   lies in 0 .. 25.25 g (0 where sh is not positive);
// - the period T* = 2 pi / sqrt(981 k) with k never below 10^-8 g/cm: 0 ..
//   2006.1 s;
// - the spectral shape: 0, or the spectrum at T* times S, from what the
//   spectrum gives at the longest T* with the smallest settings a project
//   holds (TC and TD of 0.01 s, Fo and SS and ST of 0.01, the damping of
//   32767 %: 4.3 x 10^-19) up to 10^6;
// - the behaviour factor from the ductility check: 0 (no evaluation) or the
//   search's 1 .. 9;
// - a block that holds an evaluation (its weight above 0) holds a real
//   bilinear at each limit state: yield force, yield displacement and
//   capacity displacement above 0 (PushoverBilinearFault; an evaluation that
//   gives another leaves its run unevaluated, said so);
// - the demand ag is 0 or at least the 0.001 g of one thousandth, so that
//   the ratio of capacity to demand ag that the summary prints stays within
//   32.767 / 0.001 = 32,767;
// - the SLC limit load factor (au) at most 10^6 times a first yield (ae)
//   above 0, so that au/ae prints within the run table's field (the
//   summary's smallest ratios start from 9999).
// Every value and ratio the report prints of a block kept so fits its field.
constexpr double kPushoverStoredValueLimit = 1e6;
constexpr double kPushoverStoredAgLimit = 32.767;
constexpr double kPushoverStoredAgFloor = 0.001;
constexpr double kPushoverStoredRatioLimit = 1e6;
constexpr double kCapacitySearchStart = 0.25;  // g, also the largest step
constexpr int kCapacitySearchPasses = 100;
constexpr double kCapacitySpectralAccelerationLimit = kCapacitySearchStart * (kCapacitySearchPasses + 1);
constexpr double kPushoverStoredWeightLimitKg = 1e10;
constexpr double kPushoverStoredPeriodLimit = 2006.1;        // s
constexpr double kPushoverStoredSpectralShapeFloor = 1e-19;  // a positive shape, at least
constexpr double kPushoverStoredDuctilityQLimit = 9.0;
enum { kPushoverStoredEccentricityLimitCm = 999 };
// Whether a record keeps a load factor, a displacement, a ratio of a curve
// point or an entry of a displacement vector (no number is kept). The run
// asks it of every point it writes: two compares.
inline bool PushoverValueKept(double v) { return v >= -kPushoverStoredValueLimit && v <= kPushoverStoredValueLimit; }
inline bool PushoverWeightKept(double kg) { return kg >= 0 && kg <= kPushoverStoredWeightLimitKg; }
// Whether the record's 16-bit field keeps a resultant height (cm, truncated
// toward zero): -32,768 .. 32,767 cm; no number is not kept.
constexpr double kPushoverStoredHeightLimitCm = 32767.0;
inline bool PushoverHeightKept(double cm) { return cm >= -kPushoverStoredHeightLimitCm - 1 && cm <= kPushoverStoredHeightLimitCm; }
// The first limit state (0 SLO .. 3 SLC) whose equivalent bilinear is not
// one: yield force, yield displacement or capacity displacement not above 0
// (or no number); -1 when all four are.
int PushoverBilinearFault(const PushoverEvaluation& evaluation);
// How many values of an evaluation block are beyond those; 0 for the block
// of a run not evaluated and for what an evaluation writes into its record.
// The evaluation checks its own block with it before it keeps it.
int PushoverEvaluationFaults(const PushoverEvaluation& evaluation);
// How many values of `record`, the record of index `index` (0-based), are
// beyond those (its evaluation block counted by PushoverEvaluationFaults);
// 0 for a record as a run writes it.
int PushoverRecordFaults(const cNolinRiks& record, int index);
// Whether the evaluation block of a run holds an evaluation: an evaluation
// writes the run's weight there; a run that was not evaluated (no spectrum,
// a failed run, an evaluation that would leave what the record keeps)
// keeps the block zero.
bool PushoverRunEvaluated(const PushoverRecordImage& record);

// The project file: the records of the current settings after the analysis
// results (the frame exists), the last part of the file. Read takes the
// runs by what the part holds: as many as fill it whole (the count of the
// file's settings as stored first, ReadChanges, then those other values of
// the settings give), a setting held on reading dropping them afterwards.
// Read returns a ProjectBlockStatus. What it passes over goes with the
// pushover's flags, and with what the runs wrote into the members' check
// records, said once, the rest of the file read: a part that no count of
// runs fills (29816); runs that are not those the settings kept make, in
// count or in a record's direction, distribution or eccentricity (29815);
// a record with a value beyond those above (29340). The two first go
// without their own word when a later step of the reader drops the pushover
// and says so (a setting held, results of other data than those kept).
int ReadPushoverResultBlock();
bool WritePushoverResultBlock();
