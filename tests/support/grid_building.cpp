/*
 * Fills the global building tables directly, so a test gets a regular structure without going
 * through a file. MakeGridBuilding sets the counts in Dimensions, grows the tables, then writes
 * levels, column lines, spans, members and lastly slab zones. The zones come last because
 * SpanBetween finds their edges among the spans already written. Numbers stored in records are
 * 1-based, while table indices are 0-based. The two functions at the end only alter a building
 * that already exists, going by the counts it left in Dimensions.
 */
#include "tests/support/grid_building.h"

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"

void MakeGridBuilding(int nx, int ny, int storeys, int32_t bay, bool slabs) {
  DimensionsRecord& d = Dimensions;
  const int lines = (nx + 1) * (ny + 1);
  // Each of the ny + 1 rows has nx spans and each of the nx + 1 columns has ny: 2 x 1 bays give 6
  // lines and 2 * 2 + 1 * 3 = 7 spans.
  const int spans = nx * (ny + 1) + ny * (nx + 1);
  d.nl = static_cast<int16_t>(storeys + 1);
  d.nc = static_cast<int16_t>(lines);
  d.nb = static_cast<int16_t>(spans);
  d.ns = static_cast<int16_t>(slabs ? nx * ny : 0);
  d.dnc = d.dnb = d.dnzt = d.dnzp = 0;
  GrowLevelTables();
  GrowColumnLineTables();
  GrowSpanTables();
  GrowSlabZoneTables();
  for (int l = 0; l < d.nl; ++l) {
    LevelTable[l] = DefaultLevelRecord(l);
    LevelTable[l].hp = l == 0 ? 0 : 3000;
    SetLevelSpecDefaults(l);  // the rules an inserted level receives
  }
  auto id = [nx](int ix, int iy) { return iy * (nx + 1) + ix + 1; };
  for (int iy = 0; iy <= ny; ++iy)
    for (int ix = 0; ix <= nx; ++ix) InitColumnLineAt(ColumnLineTable[id(ix, iy) - 1], ix * bay, iy * bay);
  // The index s runs on through both loops, so the spans along Y start at nx * (ny + 1).
  int s = 0;
  for (int iy = 0; iy <= ny; ++iy)
    for (int ix = 0; ix < nx; ++ix, ++s)
      InitSpanDefinition(SpanDefinitionTable[s], static_cast<int16_t>(id(ix, iy)), static_cast<int16_t>(id(ix + 1, iy)));
  for (int ix = 0; ix <= nx; ++ix)
    for (int iy = 0; iy < ny; ++iy, ++s)
      InitSpanDefinition(SpanDefinitionTable[s], static_cast<int16_t>(id(ix, iy)), static_cast<int16_t>(id(ix, iy + 1)));
  for (int l = 0; l < d.nl; ++l) {
    for (int m = 0; m < lines; ++m) LevelColumnTable.At(l, m) = DefaultColumnRecord(l);
    for (int k = 0; k < spans; ++k) LevelSpanTable.At(l, k) = DefaultBeamRecord(l);
  }
  if (!slabs) return;
  for (int iy = 0; iy < ny; ++iy)
    for (int ix = 0; ix < nx; ++ix) {
      SlabZoneRecord& zone = SlabZoneTable[iy * nx + ix];
      ClearSlabZoneRecord(zone);
      const int v[4] = {id(ix, iy), id(ix + 1, iy), id(ix + 1, iy + 1), id(ix, iy + 1)};
      zone.nv = 4;
      for (int k = 0; k < 4; ++k) {
        zone.v[k] = static_cast<int16_t>(v[k]);
        // Edge k runs from the corner before k to corner k; adding 3 instead of subtracting 1
        // keeps the index from going negative, so edge 0 joins corners 3 and 0.
        zone.l[k] = static_cast<int16_t>(SpanBetween(v[(k + 3) % 4], v[k]));
      }
      UpdateSlabZoneFoundationLevel(zone);
      for (int l = 0; l < d.nl; ++l) LevelSlabFieldTable.At(l, iy * nx + ix) = DefaultSlabFieldRecord(l);
    }
}

int SpanBetween(int a, int b) {
  for (int s = 0; s < Dimensions.nb; ++s) {
    const SpanDefinition& span = SpanDefinitionTable[s];
    if ((span.i == a && span.j == b) || (span.i == b && span.j == a)) return s + 1;
  }
  return 0;
}

void PutRaftsUnderTheBays(int32_t thicknessMm) {
  InitSectionType(BeamSectionTable[0], "F", 400, 800, 0);
  for (int span = 0; span < Dimensions.nb; ++span) LevelSpanTable.At(0, span).sezione = 1;
  LevelTable[0].kw = 30;
  SlabTypeRecord& slab = SlabTypeTable[0];
  InitSlabType(slab, SlabSolid);
  slab.hp = 0;
  slab.hm = thicknessMm;
  for (int z = 0; z < Dimensions.ns; ++z) {
    SlabFieldRecord& field = LevelSlabFieldTable.At(0, z);
    // Takes the defaults of level 1, although the field is stored at level 0, then overrides the
    // type and the loads.
    field = DefaultSlabFieldRecord(1);
    field.impalcato = 1;
    field.scp = 2000;
    field.scv = 1000;
  }
}

void SetEveryColumnSection(int32_t b, int32_t h) {
  for (int t = 0; t < Dimensions.nzp; ++t) {
    SectionTypeRecord& s = ColumnSectionTable[t];
    s.forma = 0;
    s.b = b;
    s.h = h;
    s.computed = 0;
  }
}
