/*
 * Supplies the default limit states for the design code in force, adapts them to the project
 * parameters, and keeps the summary of check results per limit state. AllocateLimitStates has to
 * come first, since the functions that fill the table return at once without it.
 * SetLimitStateDefaults then fills the records, and InitCheckSummary derives from their switches
 * which summary entries apply. During the checks, CountCheckFailure and LowerCheckRatio update the
 * summary, unless the calling thread has a capture installed; in that case the entries are kept
 * there until ReplayCheckSummaryCapture passes them on.
 */
#include "model/records/limit_state.h"

#include <algorithm>
#include <cstring>

#include "model/records/project.h"

RecordTable<LimitStateRecord> LimitStateTable;
CheckSummaryTableRecord CheckSummaryTable;

namespace {

// The stored words of one default record, w0 to w46.
struct DefaultLimitState {
  const char* name;
  int16_t loads[7];     // w12..w18
  int16_t psi[2];       // w19, w20
  int16_t factors[6];   // w24..w29
  int16_t limits[4];    // w32..w35
  // Sum of 1, 2, 4, 8, 16 and 32 for the switches that are on, in the order of the next array:
  // strength, absolute drift and soil pressure give 1 + 8 + 32 = 41.
  int16_t flags;        // w40
  int16_t switches[6];  // w41..w46
};

// Maps the compact row to the record by position, so the order of values in the rows below must
// match these assignments. Fields not assigned here stay zero from the initialiser.
constexpr LimitStateRecord MakeLimitState(const DefaultLimitState& d) {
  LimitStateRecord r{};
  // At most 23 characters are copied; the rest of the name stays zero.
  for (int i = 0; i < 23 && d.name[i] != 0; ++i) r.name[i] = d.name[i];
  r.permanentFavourable = d.loads[0];
  r.permanentAdverse = d.loads[1];
  r.manMadeFavourable = d.loads[2];
  r.manMadeAdverse = d.loads[3];
  r.naturalFavourable = d.loads[4];
  r.naturalAdverse = d.loads[5];
  r.seismicFactor = d.loads[6];
  r.leadingPsi = d.psi[0];
  r.accompanyingPsi = d.psi[1];
  r.concreteCompressionFactor = d.factors[0];
  r.concreteTensionFactor = d.factors[1];
  r.concreteShearFactor = d.factors[2];
  r.bondFactor = d.factors[3];
  r.steelFactor = d.factors[4];
  r.soilFactor = d.factors[5];
  r.crackWidthLimit = d.limits[0];
  r.crackWidthRatio = d.limits[1];
  r.absoluteDriftLimit = d.limits[2];
  r.interstoreyDriftLimit = d.limits[3];
  r.checkFlags = d.flags;
  r.strengthCheck = d.switches[0];
  r.stressCheck = d.switches[1];
  r.crackCheck = d.switches[2];
  r.absoluteDriftCheck = d.switches[3];
  r.interstoreyDriftCheck = d.switches[4];
  r.soilPressureCheck = d.switches[5];
  return r;
}

// Fills the positions of limit states that a code does not define, so that both tables have
// kLimitStateCount rows and one index means the same state in each.
constexpr DefaultLimitState kEmpty = {"", {0, 0, 0, 0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0}};

constexpr DefaultLimitState kRows2008[kLimitStateCount] = {
    {"Quasi Permanente", {90, 100, 0, 100, 0, 100, 0}, {3, 3}, {223, 100, 225, 150, 135, 230}, {2, 170, 100, 100}, 6,
     {0, 1, 1, 0, 0, 0}},
    {"Frequente", {90, 100, 0, 100, 0, 100, 0}, {2, 3}, {191, 100, 200, 150, 130, 230}, {3, 170, 100, 100}, 6,
     {0, 1, 1, 0, 0, 0}},
    {"Raro", {90, 100, 0, 100, 0, 100, 0}, {0, 1}, {167, 100, 175, 150, 125, 230}, {4, 170, 100, 100}, 2,
     {0, 1, 0, 0, 0, 0}},
    {"Ultimo", {90, 130, 0, 150, 0, 150, 0}, {0, 1}, {177, 150, 150, 150, 115, 230}, {0, 100, 100, 100}, 33,
     {1, 0, 0, 0, 0, 1}},
    {"Sismico SLV/SLC", {100, 100, 100, 100, 100, 100, 100}, {3, 3}, {177, 150, 150, 150, 115, 230},
     {0, 100, 100, 100}, 41, {1, 0, 0, 1, 0, 1}},
    {"Sismico SLO/SLD", {100, 100, 100, 100, 100, 100, 100}, {3, 3}, {100, 100, 100, 100, 100, 230},
     {0, 100, 100, 50}, 18, {0, 1, 0, 0, 1, 0}},
    {"Sismico SLO", {100, 100, 100, 100, 100, 100, 100}, {3, 3}, {100, 100, 100, 100, 100, 230}, {0, 100, 100, 33},
     16, {0, 0, 0, 0, 1, 0}},
    {"Gerarchia res.", {100, 100, 100, 100, 100, 100, 100}, {3, 3}, {177, 150, 150, 150, 115, 230},
     {0, 100, 100, 100}, 1, {1, 0, 0, 0, 0, 0}},
    kEmpty,
};

constexpr DefaultLimitState kRows1996[kLimitStateCount] = {
    {"Quasi Permanente", {100, 100, 0, 100, 0, 100, 0}, {3, 3}, {223, 100, 210, 160, 155, 300}, {2, 170, 100, 100}, 6,
     {0, 1, 1, 0, 0, 0}},
    {"Frequente", {100, 100, 0, 100, 0, 100, 0}, {2, 3}, {191, 100, 185, 160, 150, 300}, {4, 170, 100, 100}, 6,
     {0, 1, 1, 0, 0, 0}},
    {"Raro", {100, 100, 0, 100, 0, 100, 0}, {0, 1}, {167, 100, 160, 160, 143, 300}, {0, 170, 100, 100}, 2,
     {0, 1, 0, 0, 0, 0}},
    {"Ultimo", {100, 140, 0, 150, 0, 150, 150}, {0, 1}, {189, 160, 120, 160, 115, 300}, {0, 100, 100, 20}, 25,
     {1, 0, 0, 1, 1, 0}},
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    {"Tens.Ammissibili", {100, 100, 0, 100, 0, 100, 100}, {0, 0}, {100, 100, 100, 100, 100, 300}, {0, 100, 100, 20},
     58, {0, 1, 0, 1, 1, 1}},
};

// The functions that write the table test this first, because they index all kLimitStateCount
// records without further checks.
bool TableReady() { return LimitStateTable.Capacity() >= kLimitStateCount; }

}  // namespace

const LimitStateRecord kDefaultLimitStates2008[kLimitStateCount] = {
    MakeLimitState(kRows2008[0]), MakeLimitState(kRows2008[1]), MakeLimitState(kRows2008[2]),
    MakeLimitState(kRows2008[3]), MakeLimitState(kRows2008[4]), MakeLimitState(kRows2008[5]),
    MakeLimitState(kRows2008[6]), MakeLimitState(kRows2008[7]), MakeLimitState(kRows2008[8]),
};

const LimitStateRecord kDefaultLimitStates1996[kLimitStateCount] = {
    MakeLimitState(kRows1996[0]), MakeLimitState(kRows1996[1]), MakeLimitState(kRows1996[2]),
    MakeLimitState(kRows1996[3]), MakeLimitState(kRows1996[4]), MakeLimitState(kRows1996[5]),
    MakeLimitState(kRows1996[6]), MakeLimitState(kRows1996[7]), MakeLimitState(kRows1996[8]),
};

const LimitStateRecord* DefaultLimitStates(int designCode) {
  // Every code other than DesignCode2008 takes the 1996 rows, the allowable-stress code included.
  return designCode == DesignCode2008 ? kDefaultLimitStates2008 : kDefaultLimitStates1996;
}

bool AllocateLimitStates() { return LimitStateTable.Allocate(kLimitStateCount); }

void FreeLimitStates() { LimitStateTable.Free(); }

// Three passes whose order matters: each record is copied from the defaults and its switches are
// replaced by those the project calls for, then the crack settings are adjusted, and last the flag
// words are rebuilt from the final switches. Edits made earlier to the records are lost.
void SetLimitStateDefaults() {
  if (!TableReady()) return;
  const ProjectParametersRecord& p = ProjectParameters;
  const int code = p.designCode;
  const bool zone = p.seismicZone > 0;
  const bool seismic = code == DesignCode2008 && zone;
  const bool strategic = p.constructionType == 2 && p.useClass == 3;
  const bool sensitive = p.steelSensitivity != 0;
  const bool code1 = code == DesignCodeAllowable96;
  const bool code2 = code == DesignCodeLimitStates96;

  const LimitStateRecord* defaults = DefaultLimitStates(code);
  for (int i = 0; i < kLimitStateCount; ++i) {
    LimitStateRecord& r = LimitStateTable[i];
    // Copies the whole record, the default switches too; those are overwritten at the end of this
    // loop pass, so the row's switches do not survive here.
    r = defaults[i];
    int16_t sw[6] = {0, 0, 0, 0, 0, 0};  // strength, stress, crack, absolute, drift, soil
    switch (i) {
      case LimitStateQuasiPermanent:
      case LimitStateFrequent:
        sw[1] = !code1;
        sw[2] = !code1;
        break;
      case LimitStateRare:
        sw[1] = !code1;
        break;
      case LimitStateUltimate:
        sw[0] = !code1;
        sw[3] = code2 && zone;
        // Under the 1996 limit-state code the ultimate state carries the drift checks, and only in
        // a seismic zone; under the 2008 code the seismic states carry them.
        sw[4] = code2 && zone;
        sw[5] = code == DesignCode2008;
        break;
      case LimitStateSeismicLife:
        sw[0] = seismic;
        sw[3] = seismic;
        sw[5] = seismic;
        break;
      case LimitStateSeismicDamage:
        sw[1] = seismic && strategic;
        // The drift check belongs to one of two states: the damage state normally, the operational
        // state when `strategic` holds. In that second case the damage state gets the stress check
        // instead.
        sw[4] = seismic && !strategic;
        break;
      case LimitStateSeismicOperational:
        sw[4] = seismic && strategic;
        break;
      case LimitStateCapacityDesign:
        sw[0] = seismic;
        break;
      case LimitStateAllowable:
        sw[1] = code1;
        sw[3] = code1 && zone;
        sw[4] = code1 && zone;
        // The 1996 limit-state code also has its soil pressure checked in the allowable-stress
        // state, so this row is not unused under that code.
        sw[5] = code1 || code2;
        break;
    }
    r.strengthCheck = sw[0];
    r.stressCheck = sw[1];
    r.crackCheck = sw[2];
    r.absoluteDriftCheck = sw[3];
    r.interstoreyDriftCheck = sw[4];
    r.soilPressureCheck = sw[5];
  }

  // Crack settings of the serviceability states follow the exposure.
  if (code == DesignCode2008 || code2) {
    LimitStateRecord& qp = LimitStateTable[LimitStateQuasiPermanent];
    LimitStateRecord& fr = LimitStateTable[LimitStateFrequent];
    LimitStateRecord& ra = LimitStateTable[LimitStateRare];
    // Starting point for the cases below; only environment 2 under the 1996 limit-state code
    // departs from it.
    qp.crackCheck = 1;
    fr.crackCheck = 1;
    ra.crackCheck = 0;
    // Rows are the environment, columns the quasi-permanent, frequent and rare states.
    static const int16_t kCompression[3][3] = {{223, 191, 167}, {236, 207, 175}, {250, 223, 200}};
    const int env = p.environment;
    // Any other environment value keeps the limits and compression factors copied from the default
    // rows. For example, the 2008 code with environment 1 and steel that is not sensitive gives
    // limits 2 and 3 and factors 236, 207 and 175.
    if (env >= 0 && env <= 2) {
      if (code == DesignCode2008) {
        switch (env) {
          case 0:
            qp.crackWidthLimit = sensitive ? 2 : 3;
            fr.crackWidthLimit = sensitive ? 3 : 4;
            break;
          case 1:
            // A limit of 0 does not turn the check off: crackCheck stays 1.
            qp.crackWidthLimit = sensitive ? 0 : 2;
            fr.crackWidthLimit = sensitive ? 2 : 3;
            break;
          case 2:
            qp.crackWidthLimit = sensitive ? 0 : 2;
            fr.crackWidthLimit = 2;
            break;
        }
      } else {
        switch (env) {
          case 0:
            qp.crackWidthLimit = sensitive ? 1 : 2;
            fr.crackWidthLimit = sensitive ? 2 : 4;
            break;
          case 1:
            qp.crackWidthLimit = sensitive ? 0 : 1;
            fr.crackWidthLimit = sensitive ? 1 : 2;
            break;
          case 2:
            // Very aggressive: the rare state is checked, the frequent one is not.
            qp.crackWidthLimit = sensitive ? 0 : 1;
            // The 1996 default row leaves this limit at 0, so it has to be set here, where the
            // rare state's check is turned on.
            ra.crackWidthLimit = sensitive ? 1 : 2;
            qp.crackCheck = 1;
            fr.crackCheck = 0;
            ra.crackCheck = 1;
            break;
        }
      }
      qp.concreteCompressionFactor = kCompression[env][0];
      fr.concreteCompressionFactor = kCompression[env][1];
      ra.concreteCompressionFactor = kCompression[env][2];
    }
  }

  // Must stay last: the flag words copied from the defaults no longer match the switches changed
  // above.
  UpdateLimitStateFlags();
}

// Restores only the leading part of each record. Material factors, limits, check switches and
// flags keep their current values, so the flags need no update afterwards.
void ResetLimitStateNames() {
  if (!TableReady()) return;
  const LimitStateRecord* defaults = DefaultLimitStates(ProjectParameters.designCode);
  // The name and the words up to the combination coefficients (w0..w20).
  const size_t span = offsetof(LimitStateRecord, accompanyingPsi) + sizeof(int16_t);
  for (int i = 0; i < kLimitStateCount; ++i)
    std::memcpy(static_cast<void*>(&LimitStateTable[i]), &defaults[i], span);
}

// Builds each flag word from zero, so that a switch turned off also loses its bit. Call it after
// any change to the switches.
void UpdateLimitStateFlags() {
  if (!TableReady()) return;
  for (int i = 0; i < kLimitStateCount; ++i) {
    LimitStateRecord& r = LimitStateTable[i];
    int flags = 0;
    if (r.strengthCheck) flags |= CheckBitStrength;
    if (r.stressCheck) flags |= CheckBitStress;
    if (r.crackCheck) flags |= CheckBitCrack;
    if (r.absoluteDriftCheck) flags |= CheckBitAbsoluteDrift;
    if (r.interstoreyDriftCheck) flags |= CheckBitInterstoreyDrift;
    if (r.soilPressureCheck) flags |= CheckBitSoilPressure;
    r.checkFlags = static_cast<int16_t>(flags);
  }
}

// The two ductility cases differ by a base value: class 0 gives 130 for columns and foundation and
// 120 for beam and wall shear, any other class 110 and 100.
void SetCapacityDesignDefaults() {
  ProjectParametersRecord& p = ProjectParameters;
  const bool classA = p.ductilityClass == 0;
  const int16_t base = classA ? 130 : 110;
  p.capacityDesignRules = 255;
  p.gammaColumnMoment = base;
  p.gammaColumnShear = base;
  p.columnConcreteShare = classA ? 55 : 65;
  p.gammaBeamShear = static_cast<int16_t>(base - 10);
  p.gammaWallShear = static_cast<int16_t>(base - 10);
  p.gammaWallAxial = 150;
  p.wallConcreteShare = classA ? 35 : 40;
  p.gammaFoundation = base;
}

// Sets each failure entry to 0 where the check applies and to -1 where it does not. It reads the
// switches, not the flag word, so it has to run after the switches are final and before results
// are recorded.
void InitCheckSummary() {
  std::memset(&CheckSummaryTable, 0, sizeof CheckSummaryTable);
  const bool ready = TableReady();
  for (int i = 0; i < kLimitStateCount; ++i) {
    // Without limit states no check applies anywhere.
    const LimitStateRecord r = ready ? LimitStateTable[i] : RecordTable<LimitStateRecord>::Zero();
    CheckSummaryTable.failures[CheckStress][i] = r.stressCheck ? 0 : -1;
    CheckSummaryTable.failures[CheckStrength][i] = r.strengthCheck ? 0 : -1;
    CheckSummaryTable.failures[CheckCrack][i] = r.crackCheck ? 0 : -1;
    CheckSummaryTable.failures[CheckInterstoreyDrift][i] = r.interstoreyDriftCheck ? 0 : -1;
    CheckSummaryTable.failures[CheckAbsoluteDrift][i] = r.absoluteDriftCheck ? 0 : -1;
    CheckSummaryTable.failures[CheckSoilPressure][i] = r.soilPressureCheck ? 0 : -1;
  }
  // Overrides the entry set in the loop: with no capacity design rule active, the strength check
  // of that state does not apply, even if its switch is on.
  if (ProjectParameters.capacityDesignRules == 0)
    CheckSummaryTable.failures[CheckStrength][LimitStateCapacityDesign] = -1;
  // Starting value for the running minimum kept by LowerCheckRatio.
  for (int c = 0; c < kCheckSummaryColumns; ++c)
    for (int i = 0; i < kLimitStateCount; ++i) CheckSummaryTable.minRatio[c][i] = kCheckSummaryNoRatio;
}

namespace {

// The capture of the calling thread's summary entries; null: they are written.
thread_local CheckSummaryCapture* SummaryCapture = nullptr;

// Keeps the entry in the calling thread's capture, if one is installed.
bool Captured(int column, int limitState, bool failure, double ratio) {
  CheckSummaryCapture* capture = SummaryCapture;
  if (!capture) return false;
  CheckSummaryCapture::Entry e;
  e.column = static_cast<int16_t>(column);
  e.limitState = static_cast<int16_t>(limitState);
  e.failure = failure;
  e.ratio = ratio;
  capture->entries.push_back(e);
  return true;
}

}  // namespace

// The previous capture is saved before the new one is installed, so scopes can nest. The capture
// is held by address and must outlive the scope.
CheckSummaryCaptureScope::CheckSummaryCaptureScope(CheckSummaryCapture& capture) : previous_(SummaryCapture) {
  SummaryCapture = &capture;
}

CheckSummaryCaptureScope::~CheckSummaryCaptureScope() { SummaryCapture = previous_; }

// Goes through the normal recording functions, so a capture installed on the replaying thread
// receives the entries instead of the table. It must not be the capture being replayed, because
// appending to the list would disturb the loop over it.
void ReplayCheckSummaryCapture(const CheckSummaryCapture& capture) {
  for (const CheckSummaryCapture::Entry& e : capture.entries) {
    if (e.failure)
      CountCheckFailure(e.column, e.limitState);
    else
      LowerCheckRatio(e.column, e.limitState, e.ratio);
  }
}

// The table is read and written without a lock, so threads working at the same time need a capture
// each, replayed afterwards by one thread. Counts add up, so the order of replay does not change
// them.
void CountCheckFailure(int column, int limitState) {
  if (Captured(column, limitState, true, 0)) return;
  const int16_t f = CheckSummaryTable.failures[column][limitState];
  // Raising the old value to at least 0 keeps the -1 mark out of the count: -1 becomes 1, and 3
  // becomes 4.
  CheckSummaryTable.failures[column][limitState] = static_cast<int16_t>(std::max<int>(f, 0) + 1);
}

// Keeps the smallest ratio seen: after 1.4, 0.9 and 1.2 the entry holds 0.9. The failure count is
// not touched, so a low ratio does not by itself register as a failure.
void LowerCheckRatio(int column, int limitState, double ratio) {
  if (Captured(column, limitState, false, ratio)) return;
  const double r = CheckSummaryTable.minRatio[column][limitState];
  CheckSummaryTable.minRatio[column][limitState] = std::min(r, ratio);
}
