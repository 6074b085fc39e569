/*
 * Builds the default slab types at compile time and hands them out as copies of whole records.
 * MakeSlabType starts from zeros, the two public arrays arrange its results, and InitSlabType uses
 * the kind as an index into kDefaultSlabTypes, so that array has to stay in kind order.
 */
#include "model/slab_type.h"

RecordTable<SlabTypeRecord> SlabTypeTable;

const char* const SlabRibTypeNames[kSlabKindCount] = {"nervato", "nerv.incr.", "soletta"};

namespace {

template <size_t N>
constexpr void SetName(char (&dst)[N], const char* src) {
  size_t i = 0;
  // Stops at N - 1 characters, so a longer name is cut and still ends in a NUL.
  for (; src[i] != '\0' && i + 1 < N; ++i) dst[i] = src[i];
  for (; i < N; ++i) dst[i] = '\0';
}

constexpr SlabTypeRecord MakeSlabType(const char* name, int16_t tipo, int16_t rt, int32_t bp, int32_t hp,
                                      int32_t lp, int32_t bt, int32_t hm, int32_t pp, int32_t pt) {
  SlabTypeRecord r{};
  SetName(r.nome, name);
  r.tipo = tipo;
  r.rt = rt;
  r.bp = bp;
  r.hp = hp;
  r.lp = lp;
  r.bt = bt;
  r.hm = hm;
  r.pp = pp;
  r.pt = pt;
  return r;
}

// Ribbed: 8 blocks 40 x 16 x 25 cm of 15 kg per m2, 10 cm ribs, 4 cm
// topping: 100 + 80 + 120 = 300 kg/m2. Solid: 20 cm, 500 kg/m2.
constexpr SlabTypeRecord kRibbed = MakeSlabType("Lat.cemento 1", SlabRibbed, 0, 400, 160, 250, 100, 40, 1500, 300);
constexpr SlabTypeRecord kRibbedTwoWay =
    MakeSlabType("Lat.cemento 2", SlabRibbedTwoWay, 100, 400, 160, 250, 100, 40, 1500, 300);
constexpr SlabTypeRecord kSolid = MakeSlabType("Platea", SlabSolid, 0, 0, 0, 0, 0, 200, 1500, 500);

}  // namespace

const SlabTypeRecord kDefaultSlabTypes[kSlabKindCount] = {kRibbed, kRibbedTwoWay, kSolid};

// The index here is not a kind: entry 1 is the solid slab, while entry 1 of kDefaultSlabTypes is
// the two-way one.
const SlabTypeRecord kDefaultBuildingSlabTypes[kDefaultSlabTypeCount] = {kRibbed, kSolid};

const SlabTypeRecord kDefaultSlabTypeTemplate = {};

void ClearSlabType(SlabTypeRecord& record) { ZeroRecord(record); }

SlabTypeRecord& InitSlabType(SlabTypeRecord& record, int16_t kind) {
  if (kind >= 0 && kind < kSlabKindCount) {
    record = kDefaultSlabTypes[kind];
  } else {
    // An unknown kind is kept in the zeroed record: kind -1 gives tipo -1 and no sizes or loads.
    ClearSlabType(record);
    record.tipo = kind;
  }
  return record;
}
