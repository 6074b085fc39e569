/*
 * Builds a plan of six column lines, seven spans and two slab zones directly in the global tables.
 * Lines come first, because spans take their direction from them and register themselves on them;
 * the level records then use both. Only level 1 receives sections and loads, so the building must
 * already have that level.
 */
#include "tests/support/three_by_two_plan.h"

#include <cstring>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace {

const int32_t kX[3] = {0, 5000, 10000}, kY[2] = {0, 4000};
// Entries are 1-based line numbers, counted along x and then y; the first four spans run along x,
// the last three along y.
const int16_t kSpans[7][2] = {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}};

}  // namespace

void MakeThreeByTwoPlan() {
  Dimensions.nc = 6;
  Dimensions.dnc = 0;
  Dimensions.nb = 7;
  Dimensions.dnb = 0;
  Dimensions.ns = 2;
  if (!GrowColumnLineTables() || !GrowSlabZoneTables()) return;
  for (int i = 0; i < 6; ++i) {
    ColumnLineRecord& l = ColumnLineTable[i];
    InitColumnLineAt(l, kX[i % 3], kY[i / 3]);
    l.alfa = 0;
    l.dirCos[0] = 1.0;
    l.dirCos[1] = 0.0;
    l.plinto = 0;
  }
  for (int s = 0; s < 7; ++s) {
    SpanDefinition& d = SpanDefinitionTable[s];
    InitSpanDefinition(d, kSpans[s][0], kSpans[s][1]);
    const ColumnLineRecord &a = ColumnLineTable[d.i - 1], &b = ColumnLineTable[d.j - 1];
    const bool alongX = a.yf == b.yf;
    d.dirCos[0] = alongX ? 1.0 : 0.0;
    d.dirCos[1] = alongX ? 0.0 : 1.0;
    ColumnLineRecord& la = ColumnLineTable[d.i - 1];
    la.spans[la.nSpans++] = static_cast<int16_t>(s + 1);
    ColumnLineRecord& lb = ColumnLineTable[d.j - 1];
    lb.spans[lb.nSpans++] = static_cast<int16_t>(s + 1);
  }
  const int16_t zoneVertices[2][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}};
  const int16_t zoneEdges[2][4] = {{5, 1, 6, 3}, {6, 2, 7, 4}};
  for (int z = 0; z < 2; ++z) {
    SlabZoneRecord& zone = SlabZoneTable[z];
    ClearSlabZoneRecord(zone);
    zone.nv = 4;
    std::memcpy(zone.v, zoneVertices[z], sizeof zoneVertices[z]);
    std::memcpy(zone.l, zoneEdges[z], sizeof zoneEdges[z]);
    zone.lf = 0;
  }
  for (int level = 0; level < Dimensions.nl; ++level) {
    for (int i = 0; i < 6; ++i) {
      ColumnRecord& c = LevelColumnTable.At(level, i);
      InitColumnRecord(c);
      c.sezione = level == 1 ? 3 : 0;
      c.xc = ColumnLineTable[i].xf;
      c.yc = ColumnLineTable[i].yf;
    }
    for (int s = 0; s < 7; ++s) {
      SpanRecord& b = LevelSpanTable.At(level, s);
      InitSpanRecord(b);
      // Beams of other levels stay as initialised, without section or load from here.
      if (level != 1) continue;
      const SpanDefinition& d = SpanDefinitionTable[s];
      const ColumnLineRecord &a = ColumnLineTable[d.i - 1], &e = ColumnLineTable[d.j - 1];
      b.sezione = 2;
      b.fp = static_cast<int16_t>(s == 0 ? 4000 : 0);  // span 1 carries the largest permanent load
      b.fv = static_cast<int16_t>(s == 0 ? 0 : 1000);
      // This offset is 150 to the right of the span's direction, giving a rectangle 300 wide. Span
      // 1 runs at y -150 from x 0 to 5000 and returns at y 150.
      const int32_t rx = static_cast<int32_t>(150 * d.dirCos[1]), ry = static_cast<int32_t>(-150 * d.dirCos[0]);
      const TPoint web[4] = {{a.xf + rx, a.yf + ry}, {e.xf + rx, e.yf + ry}, {e.xf - rx, e.yf - ry}, {a.xf - rx, a.yf - ry}};
      std::memcpy(b.webOutline, web, sizeof web);
      std::memcpy(b.jointOutline, web, sizeof web);
      std::memcpy(b.flangeOutline, web, sizeof web);
      b.axisCos[0] = d.dirCos[0];
      b.axisCos[1] = d.dirCos[1];
    }
    for (int z = 0; z < 2; ++z) {
      SlabFieldRecord& f = LevelSlabFieldTable.At(level, z);
      // Zeroing precedes the level test, so slab fields of other levels are empty too.
      std::memset(&f, 0, sizeof f);
      if (level != 1) continue;
      InitSlabFieldTemplate(f, 1);
      f.alfa = 0;
      f.scp = 500;
      f.scv = 200;
    }
  }
  LevelTable[1].quota = 3000;
}

