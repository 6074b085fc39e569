// Slab types ("impalcati"): ribbed floors of concrete ribs and lightweight
// blocks with a topping, two-way ribbed floors, and solid slabs (which also
// serve as rafts). A slab field names its slab type by number (1-based,
// 0 = none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>  // record_table.h catches std::length_error

#include "model/records/record_table.h"

// Kinds (`tipo`).
enum SlabKind : int16_t {
  SlabRibbed = 0,       // "nervato"
  SlabRibbedTwoWay = 1, // "nerv.incr."
  SlabSolid = 2,        // "soletta"
};

enum {
  kSlabKindCount = 3,
  kDefaultSlabTypeCount = 2,  // slab types of a new building
};

#pragma pack(push, 1)
// One slab type, 132 bytes, stored as it is in the binary project file.
// Lengths in mm; the thickness of any kind is hp + hm.
struct SlabTypeRecord {
  char nome[20];           // 0   name, NUL-terminated
  int16_t tipo;            // 20  SlabKind
  int16_t rt;              // 22  transverse distribution factor, % (ribbed kinds)
  uint8_t reserved24[12];  // 24
  int32_t bp;              // 36  block width
  int32_t hp;              // 40  block height (ribbed kinds)
  int32_t lp;              // 44  block length
  uint8_t reserved48[12];  // 48
  int32_t bt;              // 60  rib width
  int32_t hm;              // 64  topping thickness; a solid slab's whole thickness
  int32_t pp;              // 68  weight of one block, hundredths of kg
  uint8_t reserved72[20];  // 72
  int32_t pt;              // 92  self weight, kg/m2
  uint8_t reserved96[36];  // 96
};
#pragma pack(pop)

static_assert(sizeof(SlabTypeRecord) == 132, "SlabTypeRecord is 132 bytes");
static_assert(offsetof(SlabTypeRecord, tipo) == 20, "layout");
static_assert(offsetof(SlabTypeRecord, rt) == 22, "layout");
static_assert(offsetof(SlabTypeRecord, reserved24) == 24, "layout");
static_assert(offsetof(SlabTypeRecord, bp) == 36, "layout");
static_assert(offsetof(SlabTypeRecord, hp) == 40, "layout");
static_assert(offsetof(SlabTypeRecord, lp) == 44, "layout");
static_assert(offsetof(SlabTypeRecord, reserved48) == 48, "layout");
static_assert(offsetof(SlabTypeRecord, bt) == 60, "layout");
static_assert(offsetof(SlabTypeRecord, hm) == 64, "layout");
static_assert(offsetof(SlabTypeRecord, pp) == 68, "layout");
static_assert(offsetof(SlabTypeRecord, reserved72) == 72, "layout");
static_assert(offsetof(SlabTypeRecord, pt) == 92, "layout");
static_assert(offsetof(SlabTypeRecord, reserved96) == 96, "layout");

// The slab types: count Dimensions.nf, capacity at least 2.
extern RecordTable<SlabTypeRecord> SlabTypeTable;

// The compiled-in slab type of each kind: "Lat.cemento 1" (ribbed),
// "Lat.cemento 2" (ribbed both ways), "Platea" (solid).
extern const SlabTypeRecord kDefaultSlabTypes[kSlabKindCount];

// The slab types of a new building: "Lat.cemento 1" and "Platea".
extern const SlabTypeRecord kDefaultBuildingSlabTypes[kDefaultSlabTypeCount];

// What the slab-type template of the current-object templates is reloaded
// from: an all-zero record.
extern const SlabTypeRecord kDefaultSlabTypeTemplate;

// The kind names "nervato", "nerv.incr.", "soletta" by SlabKind.
extern const char* const SlabRibTypeNames[kSlabKindCount];

// Zeroes the record.
void ClearSlabType(SlabTypeRecord& record);

// The default slab type of `kind` (0, 1, 2); any other kind leaves the
// record zero with that kind. Returns the record.
SlabTypeRecord& InitSlabType(SlabTypeRecord& record, int16_t kind);

// The self weight `pt` (kg/m2) from the geometry, concrete weighing
// 2500 kg/m3:
//  ribbed kinds: `bt` raised to at least 2, `bp` and `lp` to at least 5
//    (and kept so); with n = 10^6 / (bp + bt) / lp blocks per m2 and the rib
//    concrete of one block lp bt hp mm3, pt = round(2.5 hm + n lp bt hp
//    2.5e-6 + n pp / 100): topping, ribs and blocks;
//  solid slab: the whole thickness moves into `hm` (`hp` 0), pt = round(2.5 hm);
//  any other kind: nothing.
// Rounding is half away from zero.
void ComputeSlabTypeWeight(SlabTypeRecord& record);

// Inserts `record` as type `position` (1-based, 1 .. count + 1): later types
// move up and every slab field on every level follows its type; the type
// becomes current. False, and nothing changed, for a position outside the
// table, no record, or no memory.
bool InsertSlabType(int position, const SlabTypeRecord* record);

// Deletes type `position` (1-based), copying it to `out` when given. Refused
// for the last type, and, with the message "Il tipo di impalcato è usato
// nei solai.", for a type some slab field uses. Later references move down
// and type position - 1 becomes current.
bool DeleteSlabType(int position, SlabTypeRecord* out);
