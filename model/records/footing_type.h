// Footing types. A column line names the footing ("plinto") it stands on by
// number (1-based, 0 = no footing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/records/dimensions.h"  // TPoint
#include "model/records/record_table.h"

enum { kDefaultFootingTypeCount = 1 };

#pragma pack(push, 1)
// One footing type, 740 bytes, stored as it is in the binary project file.
struct FootingTypeRecord {
  char nome[20];            // 0   name, NUL-terminated
  int16_t kw;               // 20  Winkler constant of the soil, tenths of kg/cm3
  int16_t td;               // 22  soil limit stress, tenths of kg/cm2
  int16_t spare24;          // 24  stored and copied only; default 150
  uint8_t reserved26[2];    // 26
  int16_t spare28;          // 28  stored and copied only; default 30
  uint8_t reserved30[6];    // 30
  int16_t computed;         // 36  1 when the plan properties below are computed
  int16_t sizesOk;          // 38  1 when b1, b2 and ht all exceed 50 mm
  uint8_t reserved40[12];   // 40
  int32_t b1;               // 52  size in direction 1, mm
  int32_t b2;               // 56  size in direction 2, mm
  int32_t ht;               // 60  total height, mm
  int32_t spare64;          // 64  stored and copied only; default 8000
  int32_t angle;            // 68  angle of direction 1 to X, tenths of a degree
  uint8_t reserved72[540];  // 72
  TPoint outline[4];        // 612 plan corners about the centre, mm
  TPoint zero644[4];        // 644 always zero
  double area;              // 676 plan area, cm2
  double inertia1;          // 684 second moment about direction 1, cm4: b1 b2^3 / 12 (cm)
  double inertia2;          // 692 second moment about direction 2, cm4: b1^3 b2 / 12 (cm)
  double cosAngle;          // 700
  double sinAngle;          // 708
  uint8_t reserved716[24];  // 716
};
#pragma pack(pop)

static_assert(sizeof(FootingTypeRecord) == 740, "FootingTypeRecord is 740 bytes");
static_assert(offsetof(FootingTypeRecord, kw) == 20, "layout");
static_assert(offsetof(FootingTypeRecord, td) == 22, "layout");
static_assert(offsetof(FootingTypeRecord, spare24) == 24, "layout");
static_assert(offsetof(FootingTypeRecord, spare28) == 28, "layout");
static_assert(offsetof(FootingTypeRecord, computed) == 36, "layout");
static_assert(offsetof(FootingTypeRecord, sizesOk) == 38, "layout");
static_assert(offsetof(FootingTypeRecord, reserved40) == 40, "layout");
static_assert(offsetof(FootingTypeRecord, b1) == 52, "layout");
static_assert(offsetof(FootingTypeRecord, b2) == 56, "layout");
static_assert(offsetof(FootingTypeRecord, ht) == 60, "layout");
static_assert(offsetof(FootingTypeRecord, spare64) == 64, "layout");
static_assert(offsetof(FootingTypeRecord, angle) == 68, "layout");
static_assert(offsetof(FootingTypeRecord, reserved72) == 72, "layout");
static_assert(offsetof(FootingTypeRecord, outline) == 612, "layout");
static_assert(offsetof(FootingTypeRecord, zero644) == 644, "layout");
static_assert(offsetof(FootingTypeRecord, area) == 676, "layout");
static_assert(offsetof(FootingTypeRecord, inertia1) == 684, "layout");
static_assert(offsetof(FootingTypeRecord, inertia2) == 692, "layout");
static_assert(offsetof(FootingTypeRecord, cosAngle) == 700, "layout");
static_assert(offsetof(FootingTypeRecord, sinAngle) == 708, "layout");
static_assert(offsetof(FootingTypeRecord, reserved716) == 716, "layout");

// The footing types: count Dimensions.ntpln, capacity at least 2.
extern RecordTable<FootingTypeRecord> FootingTypeTable;

// The compiled-in footing type, properties computed: "90x90 h50", b1 = b2 =
// 900, ht 500 mm, kw 80, td 60, angle 0, area 8100 cm2, both second moments
// 90^4 / 12 cm4. The new building's one footing type.
extern const FootingTypeRecord kDefaultFootingType;

// What the footing template of the current-object templates is reloaded
// from: a copy of the default footing type.
extern const FootingTypeRecord kDefaultFootingTemplate;

// A copy of `source`, or of the default footing type (with its properties)
// when `source` is null.
void InitFootingType(FootingTypeRecord& record, const FootingTypeRecord* source);

// The plan properties from the sizes, with c = b1 / 10 and d = b2 / 10 (cm):
// area c d, second moments c d^3 / 12 (about direction 1) and c^3 d / 12,
// the outline (-b1 / 2, -b2 / 2) .. (b1 / 2, b2 / 2) with integer halves of
// the mm sizes, the cosine and sine of the angle, the computed flag and the
// size flag (all three sizes above 50 mm). False, with both flags cleared
// and the rest left as it was, when b1, b2 or ht is not positive.
bool ComputeFootingTypeProperties(FootingTypeRecord& record);

// Inserts `record` as type `position` (1-based, 1 .. count + 1): later types
// move up and every column line's `plinto` follows its type; the type
// becomes current and the change is reported (53, InvalidationUnsaved).
// False, and nothing changed, for a position outside the table, no record,
// or no memory.
bool InsertFootingType(int position, const FootingTypeRecord* record);

// Deletes type `position` (1-based), copying it to `out` when given. When a
// column line stands on it the user is asked 10003 (OK / Cancel); those lines
// are left without footing and later references move down. The last type
// can be deleted. Type position - 1 becomes current; a type that was used
// reports (53, InvalidationStructure).
bool DeleteFootingType(int position, FootingTypeRecord* out);
