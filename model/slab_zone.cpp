/*
 * Defines the slab zone and slab field tables and the constant records they start from. The Make
 * functions build each record from zeros, so a field they don't set is 0.
 */
#include "model/slab_zone.h"

RecordTable<SlabZoneRecord> SlabZoneTable;
LevelRowTable<SlabFieldRecord> LevelSlabFieldTable;

namespace {

constexpr SlabZoneRecord MakeDefaultSlabZone() {
  SlabZoneRecord r{};
  // The order 1, 2, 4, 3 goes round the outline: each neighbouring pair is one of kDefaultSpans.
  r.v[0] = 1;
  r.v[1] = 2;
  r.v[2] = 4;
  r.v[3] = 3;
  r.nv = 4;
  return r;
}

constexpr SlabFieldRecord MakeSlabFieldTemplate(int16_t slabType) {
  SlabFieldRecord r{};
  r.impalcato = slabType;
  r.idv = 3;
  r.crs = 33;
  return r;
}

}  // namespace

const SlabZoneRecord kDefaultSlabZone = MakeDefaultSlabZone();
const SlabFieldRecord kDefaultSlabFields[2] = {MakeSlabFieldTemplate(0), MakeSlabFieldTemplate(1)};
const SlabFieldRecord kDefaultSlabFieldTemplate = MakeSlabFieldTemplate(1);

void ClearSlabZoneRecord(SlabZoneRecord& record) { record = SlabZoneRecord{}; }

void InitSlabFieldTemplate(SlabFieldRecord& record, int16_t slabType) { record = MakeSlabFieldTemplate(slabType); }

const SlabFieldRecord& DefaultSlabFieldRecord(int level) { return kDefaultSlabFields[level == 0 ? 0 : 1]; }
