// The tables of the generated structural model and of its results: the rigid
// ends of the elements, the member results of the 16 load slots, the
// foundation results, the check-result records of every element and the
// load-slot tables of the elastic analysis.
//
// The structural model (cModello) allocates, fills and frees them; the
// binary project file stores most of them raw, so their records are fixed
// byte images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records/shakedown_summary.h"

enum {
  // Member result tables hold this many load slots.
  kResultSlots = 16,
  kCheckLimitStates = 9,
  kPushoverRuns = 96,
  kCheckLoadSlots = 17,
  // Stations of the beam results: xi = 0, 0.1, 0.35, 0.5, 0.65, 0.9, 1.
  kBeamStations = 7,
};

#pragma pack(push, 1)
// Rigid ends of an element (of one bending plane of a column), mm.
struct RigidEndRecord {
  int32_t clear;   // 0  clear (deformable) length; negative for a rigid beam
  int32_t second;  // 4  rigid length at the second end (a column's head)
  int32_t first;   // 8  rigid length at the first end (a column's foot)
};

// Forces of a column element in one load slot; kg and kg cm, compression
// positive.
struct ColumnResultRecord {
  int32_t moment[6];        // 0   plane 1 / plane 2 at the head, mid-height, foot
  int32_t axial[6];         // 24  the axial force going with each moment
  int32_t shear[4];         // 48  plane 1 / plane 2 at the head, then at the foot
  int32_t torque;           // 64
  int32_t otherMoment[6];   // 68  the other plane's moment going with each moment
};

// Forces of a beam element in one load slot.
struct BeamResultRecord {
  int32_t moment[kBeamStations];  // 0
  int32_t shear[kBeamStations];   // 28
  int32_t torque[kBeamStations];  // 56
  int32_t axial;                  // 84
  int32_t load;                   // 88  distributed load of the slot, kg/m
  int32_t torqueLoad;             // 92  distributed torque of the slot
};

// Raft actions along a foundation beam in one slot.
struct FoundationBeamResult {
  int32_t edgeMoment[2];    // 0  sides 1 and 2
  int32_t lineReaction[2];  // 8  sides 1 and 2
};

// Raft moments of a slab element in one slot.
struct RaftSettlementResult {
  int32_t moment[2];
};

// Footing actions of a column line in one slot.
struct FootingPressureResult {
  float value[6];
};

// Soil pressures under a span's foundation beam, hundredths of kg/cm2: per
// limit state and station the largest (0 .. 62), then the smallest (63 ..
// 125), index limit state x 7 + station.
struct SpanSoilPressureRecord {
  int16_t value[2 * kCheckLimitStates * kBeamStations];
};

// One seismic case or vibration mode.
struct SeismicCaseRecord {
  double period[3];          // 0   SLV, SLD, SLO, s
  uint8_t reserved24[8];     // 24
  double factor[3];          // 32  response factors of SLV, SLD, SLO
  uint8_t reserved56[8];     // 56
  double modal;              // 64  cumulative mean horizontal effective-mass ratio after this record
  double modalVertical;      // 72  cumulative vertical effective-mass ratio after this record
  double effectiveMass[4];   // 80  effective-mass ratios x, y, z, rotation
  double participation[4];   // 112 normalised participations x, y, z, rotation
  double loadParticipation[2];  // 144 participation in the static force distributions x, y
  int16_t direction;         // 160 a mode's dominant direction: 0 x, 1 y, 2 z, 3 rotation; 5, 6, 7 the
                             //     residual cases x, y, z
  uint8_t reserved162[2];    // 162
  int16_t slot;              // 164 load slot of the case
  uint8_t reserved166[2];    // 166
};

// How hard an element is worked: percentages, truncated toward zero.
struct CheckResultRecord {
  int16_t reinforcementPct;                            // 0
  int16_t combinationStressPct[kCheckLimitStates];     // 2
  int16_t concreteCheckPct[kCheckLimitStates];         // 20
  int16_t steelCheckPct[kCheckLimitStates];            // 38
  int16_t pushoverSloPct[kPushoverRuns];               // 56
  int16_t pushoverSldPct[kPushoverRuns];               // 248
  int16_t pushoverSlvPct[kPushoverRuns];               // 440
  int16_t pushoverSlcPct[kPushoverRuns];               // 632
  int16_t loadConditionStressPct[kCheckLoadSlots];     // 824
  uint8_t reserved[30];                                // 858
};
#pragma pack(pop)

static_assert(sizeof(RigidEndRecord) == 12, "RigidEndRecord is 12 bytes");
static_assert(offsetof(RigidEndRecord, second) == 4, "layout");
static_assert(offsetof(RigidEndRecord, first) == 8, "layout");
static_assert(sizeof(ColumnResultRecord) == 92, "ColumnResultRecord is 92 bytes");
static_assert(offsetof(ColumnResultRecord, axial) == 24, "layout");
static_assert(offsetof(ColumnResultRecord, shear) == 48, "layout");
static_assert(offsetof(ColumnResultRecord, torque) == 64, "layout");
static_assert(offsetof(ColumnResultRecord, otherMoment) == 68, "layout");
static_assert(sizeof(BeamResultRecord) == 96, "BeamResultRecord is 96 bytes");
static_assert(offsetof(BeamResultRecord, shear) == 28, "layout");
static_assert(offsetof(BeamResultRecord, torque) == 56, "layout");
static_assert(offsetof(BeamResultRecord, axial) == 84, "layout");
static_assert(offsetof(BeamResultRecord, load) == 88, "layout");
static_assert(offsetof(BeamResultRecord, torqueLoad) == 92, "layout");
static_assert(sizeof(FoundationBeamResult) == 16, "FoundationBeamResult is 16 bytes");
static_assert(sizeof(RaftSettlementResult) == 8, "RaftSettlementResult is 8 bytes");
static_assert(sizeof(FootingPressureResult) == 24, "FootingPressureResult is 24 bytes");
static_assert(sizeof(SpanSoilPressureRecord) == 252, "SpanSoilPressureRecord is 252 bytes");
static_assert(sizeof(SeismicCaseRecord) == 168, "SeismicCaseRecord is 168 bytes");
static_assert(offsetof(SeismicCaseRecord, factor) == 32, "layout");
static_assert(offsetof(SeismicCaseRecord, modal) == 64, "layout");
static_assert(offsetof(SeismicCaseRecord, modalVertical) == 72, "layout");
static_assert(offsetof(SeismicCaseRecord, loadParticipation) == 144, "layout");
static_assert(offsetof(SeismicCaseRecord, effectiveMass) == 80, "layout");
static_assert(offsetof(SeismicCaseRecord, participation) == 112, "layout");
static_assert(offsetof(SeismicCaseRecord, direction) == 160, "layout");
static_assert(offsetof(SeismicCaseRecord, slot) == 164, "layout");
static_assert(sizeof(CheckResultRecord) == 888, "CheckResultRecord is 888 bytes");
static_assert(offsetof(CheckResultRecord, combinationStressPct) == 2, "layout");
static_assert(offsetof(CheckResultRecord, concreteCheckPct) == 20, "layout");
static_assert(offsetof(CheckResultRecord, steelCheckPct) == 38, "layout");
static_assert(offsetof(CheckResultRecord, pushoverSloPct) == 56, "layout");
static_assert(offsetof(CheckResultRecord, pushoverSldPct) == 248, "layout");
static_assert(offsetof(CheckResultRecord, pushoverSlvPct) == 440, "layout");
static_assert(offsetof(CheckResultRecord, pushoverSlcPct) == 632, "layout");
static_assert(offsetof(CheckResultRecord, loadConditionStressPct) == 824, "layout");
static_assert(offsetof(CheckResultRecord, reserved) == 858, "layout");

// ---- model arrays (from the model generation to the next structural change) ----

// Rigid ends: per column element one record per bending plane, per beam
// element one record.
extern std::vector<RigidEndRecord> ColumnRigidEnds[2];
extern std::vector<RigidEndRecord> BeamRigidEnds;
// Member results per load slot: column elements, beam elements, and the
// foundation results of beam elements, slab elements and column lines.
extern std::vector<ColumnResultRecord> ColumnResults[kResultSlots];
extern std::vector<BeamResultRecord> BeamResults[kResultSlots];
extern std::vector<FoundationBeamResult> FoundationBeamResults[kResultSlots];
extern std::vector<RaftSettlementResult> SlabElementResults[kResultSlots];
extern std::vector<FootingPressureResult> ColumnLineResults[kResultSlots];
// Check results: per column element, beam element, column line (footing),
// slab zone (raft), and column line x level (the 3D view's scratch table,
// not stored).
extern std::vector<CheckResultRecord> ColumnCheckResults;
extern std::vector<CheckResultRecord> BeamCheckResults;
extern std::vector<CheckResultRecord> FootingCheckResults;
extern std::vector<CheckResultRecord> RaftCheckResults;
extern std::vector<CheckResultRecord> NodeCheckResults;

// ---- load-slot tables (allocated by each analysis run) ----
struct LoadSlotTablesRecord {
  int32_t vectorLength = 0;                        // doubles per displacement vector
  std::vector<std::vector<double>> displacements;  // one vector per allocated slot
  // Per span: (levels - 1) x (n + 3) drift ratios.
  std::vector<std::vector<int32_t>> spanSlips;
  // Per column line: (levels - 1) x (2n + 6) displacement ratios.
  std::vector<std::vector<int32_t>> columnLineDisplacements;
  // Per slot: column lines x 3 doubles (axial force, two moments at the base).
  std::vector<std::vector<double>> columnBaseForces;
  // Per slot: column lines x 6 int32 (Fx, Fy, Fz, Mx, My, Mz at the footing).
  std::vector<std::vector<int32_t>> columnLineReactions;
  std::vector<SeismicCaseRecord> seismicCases;
  std::vector<SpanSoilPressureRecord> spanSoilPressures;  // per span
  // Seismic record count x seismic record count.
  std::vector<std::vector<double>> modalCorrelation;
};
extern LoadSlotTablesRecord LoadSlotTables;

// Allocates the model arrays for the counts of Dimensions, every record 0;
// false, with all of them freed, when memory is short.
bool AllocateModelResultArrays();
// Frees the model arrays.
void FreeModelResultArrays();
// Whether the model arrays are allocated for the element counts of
// Dimensions.
bool ModelResultArraysHoldCounts();

// What the stored results may hold: the report prints a force in t with five
// integer digits and a beam's distributed load in kg/m with six.
enum ResultLimits : int32_t {
  kResultForceLimitKg = 99999000,
  kResultLoadLimitKgM = 999999,
};

// The shakedown factors and ratios of the summary: numbers within 10^6.
constexpr double kShakedownSummaryLimit = 1e6;
// The moments of a shakedown slot: any integer but the minimum, which
// has no opposite.
constexpr int32_t kShakedownMomentLimit = INT32_MAX;

// Where a shakedown slot first holds a value beyond what it keeps.
enum ShakedownFaultPlace {
  ShakedownFaultNone,
  ShakedownFaultBeam,            // a beam element's forces
  ShakedownFaultColumn,          // a column element's forces
  ShakedownFaultFoundationBeam,  // the raft actions along a foundation beam
  ShakedownFaultSlabElement,     // the raft moments of a slab element
  ShakedownFaultColumnLine,      // the footing actions of a column line
  ShakedownFaultSummary,         // the factors and ratios of the summary element
};
struct ShakedownFault {
  ShakedownFaultPlace place = ShakedownFaultNone;
  int index = -1;  // 0-based element or column line
};

// How many values of the shakedown slot `slot` and of its summary element
// `element` lie beyond what the shakedown writes: a force, a distributed
// load or a footing action beyond the fields above, a moment beyond
// kShakedownMomentLimit, a ratio or factor that is no number, below 0 or
// beyond 10^6, a collapse estimate other than 0 or a shakedown factor below
// the elastic limit. `first`, when given, gets the place of the first one.
// The shakedown checks what it wrote with it, the reader what it read.
int ShakedownSlotFaults(int slot, int element, ShakedownFault* first = nullptr);
// Zeroes the results of the shakedown slot `slot` (members and foundation)
// and its summary element `element`, as a dropped shakedown leaves them.
void ClearShakedownSlot(int slot, int element);
// Both shakedown slots and the whole summary zeroed: what is left of the
// shakedowns once a change has made them stale, as an analysis made anew
// leaves them.
void ClearShakedownResults();

// What a shakedown run of one slot may write: the slot's results (members
// and foundation) and the summary, copied when made. A run that gives no
// result puts them back (Restore), so that the project is left as it was.
class ShakedownSlotCopy {
 public:
  explicit ShakedownSlotCopy(int slot);
  void Restore() const;

 private:
  int slot_;
  std::vector<ColumnResultRecord> columns_;
  std::vector<BeamResultRecord> beams_;
  std::vector<FoundationBeamResult> foundationBeams_;
  std::vector<RaftSettlementResult> slabElements_;
  std::vector<FootingPressureResult> columnLines_;
  ShakedownSummaryRecord summary_;
};

// The shakedown results just read from a project file, of each shakedown
// slot whose state flag is set: a slot with a value beyond
// ShakedownSlotFaults drops that shakedown: its slot's results and summary
// element zeroed, its flag cleared. The elastic results stay. Returns how
// many values were beyond.
int DropDamagedShakedownResults();

// Holds the analysis results just read from a project file within what the
// program makes of them: forces and distributed loads within the fields the
// report prints them in, doubles that are numbers (a period, a spectral
// factor and a displacement within 10^6, the mass ratios and participations
// within -2..2 (they are at most 1), the shakedown factors within 10^6). A damaged file's
// value beyond them would print past its field. The analysis holds what it
// makes within the same bounds. Returns how many it held.
int HoldStoredResults();
