// Limit states and the check summary.
//
// Every design check and every load combination is made at a limit state.
// The LimitStateTable holds the nine limit states of the project with their
// load factors, design-strength factors, limits and the switches of the
// checks made at each; the CheckSummaryTable collects, per limit state and
// kind of check, whether the check applies and the smallest safety factor
// found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error
#include <vector>

#include "model/records/record_table.h"

enum LimitStateIndex {
  LimitStateQuasiPermanent = 0,
  LimitStateFrequent = 1,
  LimitStateRare = 2,
  LimitStateUltimate = 3,
  LimitStateSeismicLife = 4,       // life safety and collapse (SLV/SLC)
  LimitStateSeismicDamage = 5,     // damage (and operational) (SLO/SLD)
  LimitStateSeismicOperational = 6,
  LimitStateCapacityDesign = 7,
  LimitStateAllowable = 8,         // allowable stresses
};

enum { kLimitStateCount = 9 };

// Bits of LimitStateRecord::checkFlags, one per switch.
enum LimitStateCheckBit {
  CheckBitStrength = 1,
  CheckBitStress = 2,
  CheckBitCrack = 4,
  CheckBitAbsoluteDrift = 8,
  CheckBitInterstoreyDrift = 16,
  CheckBitSoilPressure = 32,
};

// Selectors of the combination coefficient (leadingPsi, accompanyingPsi).
enum PsiSelector { PsiNone = 0, Psi0 = 1, Psi1 = 2, Psi2 = 3 };

#pragma pack(push, 1)
// One limit state, 106 bytes (53 words), written raw to the binary project
// file. Factors are x100; the design value of a strength is the
// characteristic one divided by its factor.
struct LimitStateRecord {
  char name[24];                      // w0   NUL-terminated
  int16_t permanentFavourable;        // w12  load factors x100: minimum and maximum
  int16_t permanentAdverse;           // w13    for permanent loads,
  int16_t manMadeFavourable;          // w14    man-made variable loads ("Antropico")
  int16_t manMadeAdverse;             // w15
  int16_t naturalFavourable;          // w16    and natural variable loads ("Naturale")
  int16_t naturalAdverse;             // w17
  int16_t seismicFactor;              // w18  seismic action, applied with both signs
  int16_t leadingPsi;                 // w19  PsiSelector of the leading variable action
  int16_t accompanyingPsi;            // w20  PsiSelector of the other variable actions
  int16_t reserved42[3];              // w21
  int16_t concreteCompressionFactor;  // w24
  int16_t concreteTensionFactor;      // w25
  int16_t concreteShearFactor;        // w26  row "csm" of the check window
  int16_t bondFactor;                 // w27
  int16_t steelFactor;                // w28
  int16_t soilFactor;                 // w29  bearing capacity of the foundation soil
  int16_t reserved60[2];              // w30
  int16_t crackWidthLimit;            // w32  tenths of a mm; 0 checks decompression
  int16_t crackWidthRatio;            // w33  x100 (170 for the serviceability states)
  int16_t absoluteDriftLimit;         // w34  hundredths of a percent of the total height
  int16_t interstoreyDriftLimit;      // w35  hundredths of a percent of the storey height
  int16_t reserved72[4];              // w36
  int16_t checkFlags;                 // w40  LimitStateCheckBit of the six switches below
  int16_t strengthCheck;              // w41  ultimate strength
  int16_t stressCheck;                // w42  stresses
  int16_t crackCheck;                 // w43  cracking
  int16_t absoluteDriftCheck;         // w44  absolute displacement
  int16_t interstoreyDriftCheck;      // w45  relative displacement (drift)
  int16_t soilPressureCheck;          // w46  foundation soil pressure
  int16_t reserved94[6];              // w47
};
#pragma pack(pop)

static_assert(sizeof(LimitStateRecord) == 106, "LimitStateRecord is 106 bytes");
static_assert(offsetof(LimitStateRecord, permanentFavourable) == 24, "layout");
static_assert(offsetof(LimitStateRecord, seismicFactor) == 36, "layout");
static_assert(offsetof(LimitStateRecord, leadingPsi) == 38, "layout");
static_assert(offsetof(LimitStateRecord, accompanyingPsi) == 40, "layout");
static_assert(offsetof(LimitStateRecord, concreteCompressionFactor) == 48, "layout");
static_assert(offsetof(LimitStateRecord, soilFactor) == 58, "layout");
static_assert(offsetof(LimitStateRecord, crackWidthLimit) == 64, "layout");
static_assert(offsetof(LimitStateRecord, crackWidthRatio) == 66, "layout");
static_assert(offsetof(LimitStateRecord, absoluteDriftLimit) == 68, "layout");
static_assert(offsetof(LimitStateRecord, interstoreyDriftLimit) == 70, "layout");
static_assert(offsetof(LimitStateRecord, checkFlags) == 80, "layout");
static_assert(offsetof(LimitStateRecord, strengthCheck) == 82, "layout");
static_assert(offsetof(LimitStateRecord, soilPressureCheck) == 92, "layout");
static_assert(offsetof(LimitStateRecord, reserved94) == 94, "layout");

// The nine limit states, indexed by LimitStateIndex; allocated with the
// building (AllocateLimitStates) and freed with it.
extern RecordTable<LimitStateRecord> LimitStateTable;

// Allocates the nine records (zeroed); false when memory is short.
// The soil factor of a limit state as every check uses it, hundredths: a
// factor that is not positive is not set and reduces nothing (1.00). The
// footing and foundation-beam checks, the result grids, the drawings and the
// report all divide the soil's limit pressure by this one value.
inline int EffectiveSoilFactor(const LimitStateRecord& ls) { return ls.soilFactor > 0 ? ls.soilFactor : 100; }

bool AllocateLimitStates();
void FreeLimitStates();

// The compiled-in defaults: one table for DM 14/01/2008 (code 0) and one for
// the two DM 16/01/1996 codes, before the switch and exposure rules.
extern const LimitStateRecord kDefaultLimitStates2008[kLimitStateCount];
extern const LimitStateRecord kDefaultLimitStates1996[kLimitStateCount];
// The default table of a design code (code 0, else the 1996 table).
const LimitStateRecord* DefaultLimitStates(int designCode);

// Resets the nine records from the defaults of the current design code, sets
// the check switches from the code and the seismic settings, the crack limits
// from the exposure, then the flag words. Does nothing while the table is not
// allocated.
void SetLimitStateDefaults();

// Copies the name and the load and combination factors (w0..w20) of each
// record from the default table of the current code; the rest stays.
void ResetLimitStateNames();

// Recomputes checkFlags of every record from its six switches.
void UpdateLimitStateFlags();

// Sets the capacity-design rules and factors of ProjectParameters from its
// ductility class (0 "A alta", otherwise "B bassa").
void SetCapacityDesignDefaults();

// Kinds of check, the columns of the check summary.
enum CheckSummaryColumn {
  CheckStress = 0,
  CheckStrength = 1,
  CheckCrack = 2,
  CheckInterstoreyDrift = 3,
  CheckAbsoluteDrift = 4,
  CheckSoilPressure = 5,
};

enum { kCheckSummaryColumns = 6 };

#pragma pack(push, 1)
// 540 bytes: per check kind c and limit state i, failures[c][i] is -1 when the
// check does not apply and otherwise counts the failed checks (0 after a
// reset); minRatio[c][i] is the smallest safety factor found (1000.0 after a
// reset).
struct CheckSummaryTableRecord {
  int16_t failures[kCheckSummaryColumns][kLimitStateCount];
  double minRatio[kCheckSummaryColumns][kLimitStateCount];
};
#pragma pack(pop)

static_assert(sizeof(CheckSummaryTableRecord) == 540, "CheckSummaryTable is 540 bytes");
static_assert(offsetof(CheckSummaryTableRecord, minRatio) == 108, "layout");

extern CheckSummaryTableRecord CheckSummaryTable;

// The safety factor a check summary entry starts from.
constexpr double kCheckSummaryNoRatio = 1000.0;

// Resets the check summary from the current switches: a kind of check whose
// switch is off at a limit state is marked -1 (so is strength at the
// capacity-design state when no capacity-design rule is on); every minimum
// starts at 1000.0.
void InitCheckSummary();

// One more failed check of kind `column` at `limitState` (an entry marked
// -1 counts from 0), and the smallest safety factor lowered to `ratio`. The
// summary is a packed record: these read and write its fields by value.
void CountCheckFailure(int column, int limitState);
void LowerCheckRatio(int column, int limitState, double ratio);

// The check summary entries of work done on a worker thread. While a
// capture is installed on a thread, CountCheckFailure and LowerCheckRatio
// keep that thread's entries in it, in their order, instead of writing the
// summary; the thread that runs the work one piece after another then
// applies each piece's entries in the pieces' order
// (ReplayCheckSummaryCapture), leaving the summary as the pieces made one
// after the other on one thread would.
struct CheckSummaryCapture {
  struct Entry {
    int16_t column = 0, limitState = 0;
    bool failure = false;  // a failure counted, else a ratio lowered
    double ratio = 0;
  };
  std::vector<Entry> entries;
};
// Installs `capture` on the calling thread for its lifetime (the one
// installed before comes back after).
class CheckSummaryCaptureScope {
 public:
  explicit CheckSummaryCaptureScope(CheckSummaryCapture& capture);
  ~CheckSummaryCaptureScope();
  CheckSummaryCaptureScope(const CheckSummaryCaptureScope&) = delete;
  CheckSummaryCaptureScope& operator=(const CheckSummaryCaptureScope&) = delete;

 private:
  CheckSummaryCapture* previous_;
};
void ReplayCheckSummaryCapture(const CheckSummaryCapture& capture);
