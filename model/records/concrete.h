// Concrete classes. A level names the concrete of its columns and of its
// beams (clsPil, clsTrv) by its 0-based index in the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/records/record_table.h"

enum { kDefaultConcreteClassCount = 3 };

#pragma pack(push, 1)
// One concrete class, 108 bytes, stored as it is in the binary project file.
// Stresses in hundredths of kg/cm2 unless said.
struct ConcreteClassRecord {
  char nome[20];           // 0   name, NUL-terminated
  int32_t rck;             // 20  cube strength Rck, kg/cm2
  int32_t fck;             // 24  characteristic compressive strength
  int32_t fctk;            // 28  characteristic tensile strength
  int32_t ftk;             // 32  characteristic shear strength
  int32_t fbk;             // 36  characteristic bond strength
  int32_t fca;             // 40  allowable compressive stress
  int32_t tc0;             // 44  allowable shear stress, lower limit
  int32_t tc1;             // 48  allowable shear stress, upper limit
  int32_t fba;             // 52  allowable bond stress
  int32_t ec;              // 56  first strain of the parabola-rectangle law, hundredths of %
  int32_t ecu;             // 60  ultimate strain of the parabola-rectangle law, hundredths of %
  int32_t Ec;              // 64  elastic modulus, kg/cm2
  int32_t Gc;              // 68  shear modulus, kg/cm2
  int32_t ps;              // 72  unit weight, kg/m3
  uint8_t reserved76[24];  // 76
  int16_t def;             // 100 1 while the values are those derived from rck
  uint8_t reserved102[6];  // 102
};
#pragma pack(pop)

static_assert(sizeof(ConcreteClassRecord) == 108, "ConcreteClassRecord is 108 bytes");
static_assert(offsetof(ConcreteClassRecord, rck) == 20, "layout");
static_assert(offsetof(ConcreteClassRecord, fck) == 24, "layout");
static_assert(offsetof(ConcreteClassRecord, fctk) == 28, "layout");
static_assert(offsetof(ConcreteClassRecord, ftk) == 32, "layout");
static_assert(offsetof(ConcreteClassRecord, fbk) == 36, "layout");
static_assert(offsetof(ConcreteClassRecord, fca) == 40, "layout");
static_assert(offsetof(ConcreteClassRecord, tc0) == 44, "layout");
static_assert(offsetof(ConcreteClassRecord, tc1) == 48, "layout");
static_assert(offsetof(ConcreteClassRecord, fba) == 52, "layout");
static_assert(offsetof(ConcreteClassRecord, ec) == 56, "layout");
static_assert(offsetof(ConcreteClassRecord, ecu) == 60, "layout");
static_assert(offsetof(ConcreteClassRecord, Ec) == 64, "layout");
static_assert(offsetof(ConcreteClassRecord, Gc) == 68, "layout");
static_assert(offsetof(ConcreteClassRecord, ps) == 72, "layout");
static_assert(offsetof(ConcreteClassRecord, reserved76) == 76, "layout");
static_assert(offsetof(ConcreteClassRecord, def) == 100, "layout");
static_assert(offsetof(ConcreteClassRecord, reserved102) == 102, "layout");

// The concrete classes: count Dimensions.ncls, capacity at least 3.
extern RecordTable<ConcreteClassRecord> ConcreteClassTable;

// The compiled-in concretes of a new building, values derived from Rck:
// "C20/25 Rck250", "C25/30 Rck300", "C28/35 Rck350".
extern const ConcreteClassRecord kDefaultConcreteClasses[kDefaultConcreteClassCount];

// What the concrete template of the current-object templates is reloaded
// from: an all-zero record.
extern const ConcreteClassRecord kDefaultConcreteTemplate;

// Zeroes the record.
void ClearConcreteClass(ConcreteClassRecord& record);

// Zeroes the record, copies the name (Windows-1252, cut to 19 characters),
// sets rck and derives the other values (ComputeConcreteProperties).
// Returns the record.
ConcreteClassRecord& InitConcreteClass(ConcreteClassRecord& record, const char* name, int32_t rck);

// Derives every value of the record from its rck (nothing when rck <= 0),
// with R = rck and f = 0.83 R / 10.2 (fck in N/mm2), rounding halves away
// from zero:
//  limit states: fck = round(83 R), fctk = round(214.2 f^0.66666),
//    ftk = round(0.225 fck), fbk = round(2.25 fctk); ec = 20 and ecu = 35
//    (hundredths of %), above f = 50 ec = trunc(20 + 0.85 (f - 50)^0.53) and
//    ecu = trunc(26 + 350 ((90 - f) / 100)^4);
//  allowable stresses: fca = round(100 (60 + (R - 150) / 4)),
//    tc0 = round(100 (4 + (R - 150) / 75)), tc1 = round(100 (14 + (R - 150) / 35)),
//    fba = round(3 tc0);
//  Ec = round(224400 ((f + 8) / 10)^0.3), Gc = trunc(Ec 5 / 12), ps = 2500,
//  def = 1.
void ComputeConcreteProperties(ConcreteClassRecord& record);

// Inserts `record` as class `position` (1-based, 1 .. count + 1): later
// classes move up and every level's clsPil and clsTrv (0-based) follow
// their class; the class becomes current and the change is reported (41,
// InvalidationUnsaved). False, and nothing changed, for a position outside
// the table, no record, or no memory.
bool InsertConcreteClass(int position, const ConcreteClassRecord* record);

// Deletes class `position` (1-based), copying it to `out` when given.
// Refused for the last class, and, with message 10011, for a class some
// level uses. Later references move down and class position - 1 becomes
// current.
bool DeleteConcreteClass(int position, ConcreteClassRecord* out);
