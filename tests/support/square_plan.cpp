/*
 * Copies the compiled-in default lines, spans and slab zone into the tables of the current
 * building, then writes default column, beam and slab field records for each level.
 */
#include "tests/support/square_plan.h"

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

void MakeSquarePlan() {
  Dimensions.nc = kDefaultColumnLineCount;
  Dimensions.nb = kDefaultSpanCount;
  Dimensions.ns = 1;
  for (int i = 0; i < kDefaultColumnLineCount; ++i) ColumnLineTable[i] = kDefaultColumnLines[i];
  for (int i = 0; i < kDefaultSpanCount; ++i) SpanDefinitionTable[i] = kDefaultSpans[i];
  SlabZoneTable[0] = kDefaultSlabZone;
  // The level count is read here, not set, so the caller sets it first.
  for (int l = 0; l < Dimensions.nl; ++l) {
    for (int i = 0; i < kDefaultColumnLineCount; ++i) LevelColumnTable.At(l, i) = DefaultColumnRecord(l);
    for (int i = 0; i < kDefaultSpanCount; ++i) LevelSpanTable.At(l, i) = DefaultBeamRecord(l);
    LevelSlabFieldTable.At(l, 0) = DefaultSlabFieldRecord(l);
  }
}
