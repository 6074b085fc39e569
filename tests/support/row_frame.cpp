/*
 * Fills the model tables by hand with a small row of columns and beams, including the element
 * numbers and the frame record that later steps would otherwise have to produce. Counts and tables
 * come first, then levels and column lines, then columns, spans and the frame, because each part
 * writes into tables sized by the counts. Element numbers run from 0 without gaps, and the totals
 * are taken from the same counter.
 */
#include "tests/support/row_frame.h"

#include "analysis/frame/member_fields.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/span.h"

namespace {
enum { A = RowA, B, C, D, E, F, G, kLines };
}

void MakeRowFrameBuilding() {
  CreateBuilding();
  DimensionsRecord& d = Dimensions;
  d.nl = 4;
  d.nla = 3;
  Building->AllocateTables();
  LoadDefaultBuilding(Building);
  d.nc = kLines;
  d.nb = 3;
  d.ns = 0;
  Building->AllocateTables();
  LoadDefaultBuilding(Building);
  // The counts are set again because the default building has just been loaded over them.
  d.nc = kLines;
  d.nb = 3;
  d.ns = 0;
  for (int l = 0; l < d.nl; ++l) {
    LevelTable[l].hp = l == 0 ? 0 : 3000;
    LevelTable[l].quota = 3000 * l;
  }
  const int32_t xy[kLines][2] = {{0, 0},       {5000, 0},    {10000, 0}, {15000, 0},
                                 {0, 5000},    {5000, 5000}, {10000, 5000}};
  for (int c = 0; c < kLines; ++c) {
    InitColumnLineAt(ColumnLineTable[c], xy[c][0], xy[c][1]);
    ColumnLineTable[c].dirCos[0] = 1.0;
    ColumnLineTable[c].dirCos[1] = 0.0;
    ColumnLineTable[c].lf = 0;
    ColumnLineTable[c].ot = 2;  // free angle, nearer X
    ColumnLineTable[c].topLevel = 3;
    ColumnLineTable[c].plinto = 0;
    for (int l = 0; l < d.nl; ++l) {
      ColumnRecord& col = LevelColumnTable.At(l, c);
      col = ColumnRecord{};
      col.xc = xy[c][0];
      col.yc = xy[c][1];
    }
  }
  ColumnLineTable[E].lf = 3;
  ColumnLineTable[F].lf = 2;
  int element = 0;
  // Captures the counter by reference, so columns are numbered in the order of the calls.
  auto column = [&](int line, int level) {
    ColumnRecord& col = LevelColumnTable.At(level, line);
    col.sezione = 1;
    SetColumnStoreySpan(col, 1);
    SetColumnElementIndex(col, element++);
  };
  // Levels 1 and 2 take A to D, elements 0 to 7; level 3 takes only A and D, elements 8 and 9. F
  // below becomes element 10, so nct is 11.
  for (int l = 1; l <= 3; ++l)
    for (int line : {A, B, C, D})
      if (l < 3 || line == A || line == D) column(line, l);
  column(F, 3);
  d.nct = static_cast<int16_t>(element);

  for (int s = 0; s < 3; ++s) {
    InitSpanDefinition(SpanDefinitionTable[s], static_cast<int16_t>(s + 1), static_cast<int16_t>(s + 2));
    SpanDefinitionTable[s].dirCos[0] = 1.0;
    SpanDefinitionTable[s].dirCos[1] = 0.0;
    // A tenth of the 5000 between the lines' coordinates: this length is in cm, those are in mm.
    SpanDefinitionTable[s].luce = 500;
    for (int l = 0; l < d.nl; ++l) {
      SpanRecord& beam = LevelSpanTable.At(l, s);
      beam = SpanRecord{};
      beam.axisCos[0] = 1.0;
      beam.slopeCos = 1.0;
      if (l > 0) beam.sezione = 1;
    }
  }
  element = 0;
  for (int l = 1; l <= 2; ++l)
    for (int s = 0; s < 3; ++s) {
      SetSpanRun(LevelSpanTable.At(l, s), 1);
      SetSpanElementIndex(LevelSpanTable.At(l, s), element++);
    }
  // The first span carries the element for all three; the other two keep their section but get no
  // element of their own. With elements 0 to 5 below it, this is number 6 and nbt is 7.
  SetSpanRun(LevelSpanTable.At(3, 0), 3);
  SetSpanElementIndex(LevelSpanTable.At(3, 0), element++);
  d.nbt = static_cast<int16_t>(element);
  d.nst = 0;

  d.nt = 1;
  AllocFrameTable(1, 7);
  ReserveFrameLists(0, 3);
  // Frame nodes and spans are 0-based, unlike the span ends above; three spans need four nodes.
  for (int k = 0; k < 4; ++k) FrameNodes(0)[k] = static_cast<int16_t>(k);
  for (int k = 0; k < 3; ++k) FrameSpans(0)[k] = static_cast<int16_t>(k);
  FrameTable[0].dir = 0;
  d.nnt = 4;  // the largest frame, as the data check counts it
}
