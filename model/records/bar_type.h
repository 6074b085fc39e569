// Bar types: the reinforcing steels. The reinforcement rules name
// the steel of their bars and stirrups by its 0-based index in the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/records/record_table.h"

enum { kDefaultBarTypeCount = 7 };

#pragma pack(push, 1)
// One steel, 44 bytes, stored as it is in the binary project file.
struct BarTypeRecord {
  char nome[20];          // 0   name, NUL-terminated
  int16_t ts;             // 20  characteristic yield stress, kg/cm2 ("tyk")
  int16_t ta;             // 22  allowable tensile stress, kg/cm2 ("tfa")
  int16_t dr;             // 24  strain at maximum load, tenths of %
  int16_t la;             // 26  minimum anchorage length, bar diameters
  int16_t gl;             // 28  minimum hook length of longitudinal bars, diameters
  int16_t gs;             // 30  minimum hook length of stirrups and ties, diameters
  int16_t gmb;            // 32  bond-stress reduction factor (smooth bars), hundredths
  int16_t me;             // 34  elastic modulus, t/cm2
  uint8_t reserved36[8];  // 36
};
#pragma pack(pop)

static_assert(sizeof(BarTypeRecord) == 44, "BarTypeRecord is 44 bytes");
static_assert(offsetof(BarTypeRecord, ts) == 20, "layout");
static_assert(offsetof(BarTypeRecord, ta) == 22, "layout");
static_assert(offsetof(BarTypeRecord, dr) == 24, "layout");
static_assert(offsetof(BarTypeRecord, la) == 26, "layout");
static_assert(offsetof(BarTypeRecord, gl) == 28, "layout");
static_assert(offsetof(BarTypeRecord, gs) == 30, "layout");
static_assert(offsetof(BarTypeRecord, gmb) == 32, "layout");
static_assert(offsetof(BarTypeRecord, me) == 34, "layout");
static_assert(offsetof(BarTypeRecord, reserved36) == 36, "layout");

// The steels: count Dimensions.na, capacity at least 2.
extern RecordTable<BarTypeRecord> BarTypeTable;

// The compiled-in steels: "FeB22K", "FeB32K", "FeB38Knc", "FeB38K",
// "FeB44K", "B450A", "B450C". A new building takes them all (at most 7).
extern const BarTypeRecord kDefaultBarTypes[kDefaultBarTypeCount];

// What the bar-type template of the current-object templates is reloaded
// from: the first steel, "FeB22K".
extern const BarTypeRecord kDefaultBarTypeTemplate;

// Inserts `record` as steel `position` (1-based, 1 .. count + 1): later
// steels move up and every rule reference (per level, the raft
// rows and the templates; 0-based) follows its steel. The steel becomes
// current and the bar grid, when open, is told to reload. False, and
// nothing changed, for a position outside the table, no record, or no memory.
bool InsertBarType(int position, const BarTypeRecord* record);

// Deletes steel `position` (1-based), copying it to `out` when given.
// Refused silently for the last steel, and with the message "Il tipo di
// ferro è usato per le armature." for a steel some rule uses.
// Later references move down; steel position - 1 (1 for the first two)
// becomes current and the bar grid, when open, is told to reload.
bool DeleteBarType(int position, BarTypeRecord* out);

// The stirrup hook length, in diameters, of the steel that a rule names by
// its 0-based reference; 10 for a reference to no steel of the table.
int StirrupHookOfSteel(int reference);
