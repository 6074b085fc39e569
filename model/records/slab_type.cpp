/*
 * Keeps the table of slab types, supplies their defaults, computes their self weight and inserts
 * or deletes entries. Slab fields refer to a type by its 1-based number, so insertion and deletion
 * also walk the fields of the levels and zones in use and renumber them, which keeps each field on
 * the type it had. Both then move the current selection.
 */
#include "model/records/slab_type.h"

#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/records/slab_zone.h"
#include "platform/ui.h"

RecordTable<SlabTypeRecord> SlabTypeTable;

const char* const SlabRibTypeNames[kSlabKindCount] = {"nervato", "nerv.incr.", "soletta"};

namespace {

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

// InitSlabType indexes this array by kind, so the order must match SlabKind.
const SlabTypeRecord kDefaultSlabTypes[kSlabKindCount] = {kRibbed, kRibbedTwoWay, kSolid};

const SlabTypeRecord kDefaultBuildingSlabTypes[kDefaultSlabTypeCount] = {kRibbed, kSolid};

const SlabTypeRecord kDefaultSlabTypeTemplate = {};

void ClearSlabType(SlabTypeRecord& record) { ZeroRecord(record); }

SlabTypeRecord& InitSlabType(SlabTypeRecord& record, int16_t kind) {
  if (kind >= 0 && kind < kSlabKindCount) {
    record = kDefaultSlabTypes[kind];
  } else {
    ClearSlabType(record);
    record.tipo = kind;
  }
  return record;
}

void ComputeSlabTypeWeight(SlabTypeRecord& r) {
  switch (r.tipo) {
    case SlabRibbed:
    case SlabRibbedTwoWay: {
      // The minimums are written back to the record and keep the divisions below away from zero.
      if (r.bt < 2) r.bt = 2;
      if (r.bp < 5) r.bp = 5;
      if (r.lp < 5) r.lp = 5;
      const double n = 1e6 / (static_cast<double>(r.bp) + r.bt) / r.lp;  // blocks per m2
      // The cast comes first so that the whole product is formed in double and can't overflow 32
      // bits.
      const double rib = static_cast<double>(r.lp) * r.bt * r.hp;         // mm3 per block
      r.pt = RoundToInt(2.5 * r.hm + n * rib * 2.5e-6 + n * r.pp / 100.0);
      break;
    }
    case SlabSolid:
      // After one call hp is 0, so a second call adds nothing: hp 160 and hm 40 give hm 200 and pt
      // 500 both times.
      r.hm = r.hp + r.hm;
      r.hp = 0;
      r.pt = RoundToInt(2.5 * r.hm);
      break;
    default:
      break;
  }
}

namespace {

// Calls visit(impalcato) for the slab field of every zone on every level.
template <class Visit>
void ForEachSlabField(Visit visit) {
  for (int l = 0; l < Dimensions.nl && l < LevelSlabFieldTable.Levels(); ++l)
    for (int z = 0; z < Dimensions.ns && z < LevelSlabFieldTable.RowCapacity(); ++z)
      visit(LevelSlabFieldTable.At(l, z).impalcato);
}

}  // namespace

bool InsertSlabType(int position, const SlabTypeRecord* record) {
  int16_t& count = Dimensions.nf;
  if (!record || position < 1 || position > count + 1) return false;
  const SlabTypeRecord copy = *record;  // the record may live in the table itself
  if (!OpenTableSlot(SlabTypeTable, count, position)) return false;
  // Runs after the slot is open, so a failed insertion renumbers nothing. Inserting at 2 turns
  // references 2 and 3 into 3 and 4, while 0 and 1 stay.
  if (position < count) {
    ForEachSlabField([position](int16_t& type) {
      if (type >= position) ++type;
    });
  }
  SlabTypeTable[position - 1] = copy;
  Flux.SetCurrent(SelectionSlabType, position);
  return true;
}

bool DeleteSlabType(int position, SlabTypeRecord* out) {
  int16_t& count = Dimensions.nf;
  if (position < 1 || position > count || position > SlabTypeTable.Capacity()) return false;
  // The copy is made before the refusals below, so out is filled even when the type stays in the
  // table.
  if (out) *out = SlabTypeTable[position - 1];
  if (count < 2) return false;
  bool used = false;
  ForEachSlabField([&used, position](int16_t& type) { used = used || type == position; });
  if (used) {
    UI().MessageBox("Il tipo di impalcato \xE8 usato nei solai.", "", IconNone, ButtonsOk);
    return false;
  }
  CloseTableSlot(SlabTypeTable, count, position);
  // No field holds position itself, as the check above made sure, so only higher numbers drop by
  // one: after deleting 2, a 3 becomes 2.
  ForEachSlabField([position](int16_t& type) {
    if (type > position) --type;
  });
  Flux.SetCurrent(SelectionSlabType, position - 1);
  return true;
}
