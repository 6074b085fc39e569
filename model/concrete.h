// Concrete classes. A level names the concrete of its columns and of its
// beams (clsPil, clsTrv) by its 0-based index in the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/record_table.h"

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

// Derives every value of the record from its rck (nothing when rck <= 0).
void ComputeConcreteProperties(ConcreteClassRecord& record);
