// Levels: the storeys of the building, level 0 being the foundation.
//
// Every element that exists per level hangs off the level table: the columns
// (LevelColumnTable), the beams (LevelSpanTable), the slab fields
// (LevelSlabFieldTable) and the six reinforcement rules of a level
// have one row per level.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/records/record_table.h"

enum {
  // Levels of a new building: the foundation and one storey.
  kDefaultLevelCount = 2,
  // levelFlags of every level the program creates or reads: bits 0..5 are
  // columns, beams, walls, slabs, rafts and footings.
  kLevelFlagsAll = 63,
};

#pragma pack(push, 1)
// One level, 524 bytes, stored as it is in the binary project file.
struct LevelRecord {
  char nome[20];           // 0   level name, NUL-terminated
  uint8_t reserved20[6];   // 20
  int16_t kw;              // 26  soil (Winkler) constant, tenths of kg/cm3 (foundation levels)
  int16_t tdw;             // 28  soil limit stress, tenths of kg/cm2 (foundation levels)
  int16_t levelFlags;      // 30  63 on every level
  uint8_t reserved32[14];  // 32  derived data
  int16_t clsTrv;          // 46  0-based concrete class of the level's beams
  int16_t clsPil;          // 48  0-based concrete class of the level's columns
  uint8_t reserved50[10];  // 50
  int32_t hp;              // 60  gross storey height down to the level below, mm; 0 for the foundation
  uint8_t reserved64[28];  // 64  derived data
  int32_t quota;           // 92  elevation, mm (derived by the data check)
  uint8_t reserved96[44];  // 96  per-level results of the analysis
  // Written by the seismic loads:
  int32_t storeyWeight;    // 140 kg
  int32_t massCentreXMm;   // 144
  int32_t massCentreYMm;   // 148
  int32_t storeyShear[3];  // 152 SLV, SLD, SLO, kg
  int32_t cumulativeMassCentreXMm;  // 164 of this level and those above
  int32_t cumulativeMassCentreYMm;  // 168
  uint8_t reserved172[352];  // 172 further results of the analysis
};
#pragma pack(pop)

static_assert(sizeof(LevelRecord) == 524, "LevelRecord is 524 bytes");
static_assert(offsetof(LevelRecord, nome) == 0, "layout");
static_assert(offsetof(LevelRecord, reserved20) == 20, "layout");
static_assert(offsetof(LevelRecord, kw) == 26, "layout");
static_assert(offsetof(LevelRecord, tdw) == 28, "layout");
static_assert(offsetof(LevelRecord, levelFlags) == 30, "layout");
static_assert(offsetof(LevelRecord, reserved32) == 32, "layout");
static_assert(offsetof(LevelRecord, clsTrv) == 46, "layout");
static_assert(offsetof(LevelRecord, clsPil) == 48, "layout");
static_assert(offsetof(LevelRecord, reserved50) == 50, "layout");
static_assert(offsetof(LevelRecord, hp) == 60, "layout");
static_assert(offsetof(LevelRecord, reserved64) == 64, "layout");
static_assert(offsetof(LevelRecord, quota) == 92, "layout");
static_assert(offsetof(LevelRecord, reserved96) == 96, "layout");
static_assert(offsetof(LevelRecord, storeyWeight) == 140, "layout");
static_assert(offsetof(LevelRecord, storeyShear) == 152, "layout");
static_assert(offsetof(LevelRecord, cumulativeMassCentreYMm) == 168, "layout");

// The levels; the count is Dimensions.nl, the capacity at least 1.
extern RecordTable<LevelRecord> LevelTable;

// Zeroes the record and sets levelFlags to 63.
void ClearLevelRecord(LevelRecord& record);

// ClearLevelRecord, then the given fields. `name` is Windows-1252 text, cut
// to 19 characters.
void InitLevelRecord(LevelRecord& record, const char* name, int32_t hp, int16_t clsPil, int16_t clsTrv,
                     int16_t kw, int16_t tdw);

// The compiled-in level defaults, built from the string table on each call:
// entry 0 is the foundation "Fondazione" (hp 0), entry 1 "Nuovo livello"
// (hp 3000 mm); both with kw 80, tdw 60 and the concretes 0. A new building
// takes entry l for its level l; any entry above 1 gives entry 1. Entry 1 is
// also the record that the current level template is reloaded from.
LevelRecord DefaultLevelRecord(int entry);

// The current level template before its first reload: no name, every value
// zero, levelFlags 63.
extern const LevelRecord kInitialLevelTemplate;

// ---- growth, insertion and deletion ----

// The levels every level-indexed array holds: the smallest capacity of the
// level table, the three element-row tables and the six rule arrays.
int LevelCapacity();

// Makes every level-indexed array hold Dimensions.nl levels: the level table,
// the column, beam and slab-field rows (new rows zeroed, each the length of
// its plan table's capacity) and the six rule arrays. An array that
// already holds them is left alone. False when memory is short; the arrays
// grown so far keep their growth, the others are as they were.
bool GrowLevelTables();

// Inserts a copy of `record` as level `position` (0-based, 0..count). The
// levels from `position` up move up by one with every per-level row. The new
// level receives the rules of the level below it (the templates
// when it is the foundation), its bar types limited to the bar-type table;
// it has no beams and no slab fields; its columns are those of the level
// that held `position` before (now one up), or empty records when it is the
// new top level. The new level becomes current; reports ChangeLevelData with
// InvalidationStructure. False, and nothing changed, for a position outside
// 0..count or when memory is short.
bool InsertLevel(int position, const LevelRecord& record);

// Deletes level `position` (0-based). Its record is first copied to `out`
// when one is given (the grid passes the level template, so that deleting
// and inserting moves a level). A level carrying columns, beams or slab
// fields is deleted only when the user confirms (message 10002). Deleting the
// top level lowers by one the delta-levels of beams and slab-field vertices
// below that reached it. Reports ChangeLevelData with InvalidationStructure.
// False, and nothing changed, for a position outside the levels or a refusal.
// Deleting the foundation (position 0) asks first (kFoundationDeletedText,
// naming the level that becomes the foundation).
enum { kFoundationDeletedText = 10060 };
bool DeleteLevel(int position, LevelRecord* out);
