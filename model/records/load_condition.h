// Load conditions ("condizioni di carico") and load categories.
//
// The table holds N user conditions (N = Dimensions.nlod, at most 12)
// followed by three fixed ones: the seismic condition and the seismic and
// non-seismic nonlinear conditions. Conditions are numbered by their 1-based
// position; positions 1, 2, 3 are the permanent, thermal and first variable
// conditions. Every condition has a load category, which fixes its class
// (LoadConditionKind) and its default name and combination factors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error
#include <string>

#include "model/records/record_table.h"

// Load categories (`cat`); -1 = none. The grid offers 0..11; 12..14 belong
// to the three fixed conditions.
enum LoadCategory : int16_t {
  LoadCategoryNone = -1,
  LoadCategoryPermanent = 0,        // "Per"
  LoadCategoryThermal = 1,          // "Ter"
  LoadCategoryDwellings = 2,        // "Vab"
  LoadCategoryCrowded = 3,          // "Vaf"
  LoadCategoryCommercial = 4,       // "Vcm"
  LoadCategoryStorage = 5,          // "Vma"
  LoadCategoryParkingLight = 6,     // "Vpa1"
  LoadCategoryParkingHeavy = 7,     // "Vpa2"
  LoadCategoryRoofs = 8,            // "Vco"
  LoadCategoryWind = 9,             // "Vve"
  LoadCategorySnowLow = 10,         // "Vne1"
  LoadCategorySnowHigh = 11,        // "Vne2"
  LoadCategorySeismic = 12,         // "Sis"
  LoadCategoryNonlinearSeismic = 13,     // "Nl1"
  LoadCategoryNonlinearNonSeismic = 14,  // "Nl2"
};

// Classes of a condition, as LoadConditionKind returns them.
enum LoadConditionClass {
  LoadClassNone = 0,        // "non presente"
  LoadClassPermanent = 1,   // "Permanente"
  LoadClassAnthropic = 2,   // "Antropico"
  LoadClassNatural = 3,     // "Naturale"
};

enum {
  kLoadCategoryCount = 15,
  kUserLoadCategoryCount = 12,      // categories the grid offers
  kLoadConditionClassCount = 4,
  kMaxUserLoadConditions = 12,
  kFixedLoadConditions = 3,         // seismic, nonlinear seismic, nonlinear non-seismic
  kDefaultUserLoadConditions = 12,  // user conditions of a new building
};

#pragma pack(push, 1)
// One load condition, 46 bytes, stored as it is in the binary project file.
struct LoadConditionRecord {
  char nome[32];     // 0   name, NUL-terminated
  int16_t rowTag;    // 32  the record's 0-based row when the grid makes its class "non presente"
  int16_t cat;       // 34  LoadCategory, -1 = none
  int16_t psi_0;     // 36  rare combination factor x 100
  int16_t psi_1;     // 38  frequent combination factor x 100
  int16_t psi_2;     // 40  quasi-permanent combination factor x 100
  int16_t reserved42;  // 42
  int16_t u;         // 44  1 in the low byte when some element uses the condition
};
#pragma pack(pop)

static_assert(sizeof(LoadConditionRecord) == 46, "LoadConditionRecord is 46 bytes");
static_assert(offsetof(LoadConditionRecord, rowTag) == 32, "layout");
static_assert(offsetof(LoadConditionRecord, cat) == 34, "layout");
static_assert(offsetof(LoadConditionRecord, psi_0) == 36, "layout");
static_assert(offsetof(LoadConditionRecord, psi_1) == 38, "layout");
static_assert(offsetof(LoadConditionRecord, psi_2) == 40, "layout");
static_assert(offsetof(LoadConditionRecord, reserved42) == 42, "layout");
static_assert(offsetof(LoadConditionRecord, u) == 44, "layout");

// The load conditions: Dimensions.nlod + 3 records, capacity at least 11.
extern RecordTable<LoadConditionRecord> LoadConditionTable;

// The default record of every category, by category: the name and factors a
// condition receives when its category is chosen. The same fifteen records
// are the conditions of a new building: twelve user conditions from
// "Permanente" to "Neve (q>1000 m)", then "Sisma", "Nonlineare sismico",
// "Nonlineare non sismico".
extern const LoadConditionRecord kDefaultLoadConditions[kLoadCategoryCount];

// Category codes "Per", "Ter", "Vab" ... "Nl2" and short names "Permanente",
// "Termico", "Abitazioni" ... "NonLineare2", by category.
extern const char* const LoadCategoryCodes[kLoadCategoryCount];
extern const char* const LoadCategoryNames[kLoadCategoryCount];

// Class names "non presente", "Permanente", "Antropico", "Naturale".
extern const char* const LoadConditionKindNames[kLoadConditionClassCount];

// The class of a condition from its category: 0 gives 1 (permanent), 2..8
// give 2 (anthropic variable), 1 and 9..14 give 3 (natural variable),
// anything else 0 (none).
int LoadConditionKind(const LoadConditionRecord& record);

// The condition's name, up to its first NUL or the end of the field.
std::string LoadConditionName(const LoadConditionRecord& record);

// The load slots of the analysis: 0-based positions in the load condition
// table, set by the load set-up of the analysis.
struct LoadSlotLayoutRecord {
  int32_t permanent;            // 0
  int32_t thermal;              // 1
  int32_t firstVariable;        // 2
  int32_t seismic;              // N
  int32_t firstMode;            // N + 4 with the load cases of the analysis, else N
  int32_t seismicNonlinear;     // N + 1
  int32_t nonSeismicNonlinear;  // N + 2
};

extern LoadSlotLayoutRecord LoadSlotLayout;

// ---- growth, insertion and deletion ----

// Makes the table hold Dimensions.nlod + 3 records. False, and the table as
// it was, when memory is short.
bool GrowLoadConditionTable();

// Inserts a copy of `record` as condition `position` (1-based, 4..N + 1: the
// permanent, thermal and first variable conditions stay first). The
// conditions from `position` on, the three fixed ones included, move up by
// one, and every column, beam and slab field on every level that names a
// moved condition (variable loads `idv`, transverse loads `idt`) follows it.
// Reports ChangeLoadConditionData with InvalidationAnalysisSettings and makes
// the condition the current load case. False, and nothing changed, for a
// thirteenth user condition, a position outside 4..N + 1 or short memory.
bool InsertLoadCondition(int position, const LoadConditionRecord& record);

// Deletes condition `position` (1-based, 4..N), first copying it to `out`
// when one is given. When elements use it (as variable or transverse load
// condition) the user is asked (message 15001 with their number); on Yes
// they move to condition 3. The references above `position` move down by
// one. Reports ChangeLoadConditionData with InvalidationAnalysisSettings and
// clears the status text. False, and nothing changed, for one of the first
// three conditions, a position outside the user conditions, or No.
bool DeleteLoadCondition(int position, LoadConditionRecord* out);

// Sets `u` of the user conditions that some element uses: the permanent
// condition always; the thermal condition for every existing beam or column
// with a temperature change; every existing beam's, column's and slab
// field's variable load condition; the transverse load condition of a column
// with transverse loads (ftx, fty) and of a beam whose wall panel carries
// them (fp_b, fp_t).
void MarkUsedLoadConditions();

// True when some existing beam, or some column standing above its column
// line's foundation level, has a temperature change.
bool AnyTemperatureLoad();

// Lays out the load slots of the analysis from the condition count N and the
// analysis settings: ProjectParameters.noThermalLoads, LoadSlotLayout, and
// the seismic-case, mode and load-slot counts of the DimensionsRecord
// (seismicCases, modesInUse, nmod = modes + 4, nlc = N + nmod). Without
// analysis cases there are no modes and no seismic cases.
void SetupLoadSlots(bool withAnalysisCases);
