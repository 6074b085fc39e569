/*
 * Fills the global tables with two kinds of building. One gets byte patterns in its records, then
 * overwrites the fields that must stay in range, and adds frames, model arrays and reinforcement;
 * the other edits a few values of the default plan. Both start with CreateBuilding, so they
 * replace the current content. A failed ASSERT leaves only the function it is in, so the caller
 * goes on with a partly made building.
 */
#include "tests/support/test_buildings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/field_ranges.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/square_plan.h"

namespace {

// Byte k becomes seed * 31 + k * 7 + 1 modulo 256: seed 10 starts 55, 62, and seed 11 starts 86.
// It overwrites the raw record, so R must be plain data that owns nothing.
template <class R>
void Pattern(R& r, int seed) {
  uint8_t* p = reinterpret_cast<uint8_t*>(&r);
  for (size_t k = 0; k < sizeof(R); ++k) p[k] = static_cast<uint8_t>(seed * 31 + k * 7 + 1);
}

}  // namespace

void MakeDesignedBuilding() {
  CreateBuilding();
  DimensionsRecord& d = Dimensions;
  d.nc = 3;
  d.nb = 2;
  d.ns = 1;
  for (int i = 0; i < d.nc; ++i) Pattern(ColumnLineTable[i], 10 + i);
  for (int i = 0; i < d.nb; ++i) Pattern(SpanDefinitionTable[i], 20 + i);
  Pattern(SlabZoneTable[0], 30);
  for (int l = 0; l < d.nl; ++l) {
    // The step of 3 per level keeps the seeds apart: level 0 uses 40 to 42, level 1 uses 43 to 45.
    for (int i = 0; i < d.nc; ++i) Pattern(LevelColumnTable.At(l, i), 40 + 3 * l + i);
    for (int i = 0; i < d.nb; ++i) {
      Pattern(LevelSpanTable.At(l, i), 50 + 3 * l + i);
      // The pattern would leave an arbitrary section number; spans 0 and 1 get sections 1 and 2.
      LevelSpanTable.At(l, i).sezione = static_cast<int16_t>(1 + i);
    }
    Pattern(LevelSlabFieldTable.At(l, 0), 60 + l);
  }
  // The patterns fill every byte but the positions, lengths and directions
  // that every reader holds within the grids: those lie within them.
  for (int i = 0; i < d.nc; ++i) {
    ColumnLineRecord& line = ColumnLineTable[i];
    line.xf = 5000 * i + 11;
    line.yf = -300 * i - 7;
    line.rc = 150 * i;
    line.dirCos[0] = 0.6;
    line.dirCos[1] = -0.8;
    for (int l = 0; l < d.nl; ++l) {
      LevelColumnTable.At(l, i).xc = line.xf + 125 - 50 * l;
      LevelColumnTable.At(l, i).yc = line.yf - 75 + 10 * l;
    }
  }
  for (int i = 0; i < d.nb; ++i) {
    SpanDefinitionTable[i].luce = 500 + 3 * i;
    SpanDefinitionTable[i].dirCos[0] = 1.0;
    SpanDefinitionTable[i].dirCos[1] = -0.0625 * i;
    for (int l = 0; l < d.nl; ++l) {
      SpanRecord& beam = LevelSpanTable.At(l, i);
      beam.axisCos[0] = 0.96;
      beam.axisCos[1] = 0.28 - 0.125 * l;
      beam.slopeCos = 0.875 + 0.0625 * i;
    }
  }
  // The outlines of the beams and the slab field keep their patterns within
  // the outlines' range.
  auto nearPlan = [](TPoint* points, int n) {
    // The remainder keeps the sign of the coordinate, so results lie between -999999 and 999999.
    for (int k = 0; k < n; ++k) points[k] = {points[k].x % 1000000, points[k].y % 1000000};
  };
  for (int l = 0; l < d.nl; ++l) {
    for (int i = 0; i < d.nb; ++i) {
      SpanRecord& beam = LevelSpanTable.At(l, i);
      nearPlan(beam.webOutline, 4);
      nearPlan(beam.jointOutline, 4);
      nearPlan(beam.flangeOutline, 4);
    }
    nearPlan(LevelSlabFieldTable.At(l, 0).outline, kMaxSlabZoneVertices);
  }
  // The fields the input grids edit (the loads of the columns), which every
  // reader holds within the grids' columns, keep their patterns within those.
  HoldRecordFieldRanges();

  // Frame 0 runs along both spans over lines 0, 1, 2; frame 1 is the one-node
  // frame of line 2.
  d.nt = 2;
  d.nit = 0;
  ASSERT_TRUE(AllocFrameTable(2, 7));
  // The lists are reserved before they are written. A frame holds one node more than its spans:
  // three nodes for two spans, one node for none.
  ASSERT_EQ(ReserveFrameLists(0, 2), 2);
  ASSERT_EQ(ReserveFrameLists(1, 0), 0);
  const int16_t nodes0[] = {0, 1, 2}, spans0[] = {0, 1};
  std::memcpy(FrameNodes(0), nodes0, sizeof nodes0);
  std::memcpy(FrameSpans(0), spans0, sizeof spans0);
  FrameNodes(1)[0] = 2;
  FrameTable[0].dir = 0;
  FrameTable[0].dirCos[0] = 1.0;
  FrameTable[1].dir = 1;
  FrameTable[1].dirCos[1] = 1.0;
  FrameTable[1].lineOffset = 250.5;
  d.nnt = 3;

  // The element counts here, in StoredModelArrays and in the size of the byte image must agree: 4
  // columns and 2 beams. The image is a counting pattern that wraps after 255.
  d.nct = 4;
  d.nbt = 2;
  StoredModelArrays.columnElements = 4;
  StoredModelArrays.beamElements = 2;
  StoredModelArrays.bytes.resize(ModelArraysSize(4, 2));
  for (size_t k = 0; k < StoredModelArrays.bytes.size(); ++k) StoredModelArrays.bytes[k] = static_cast<uint8_t>(k);

  ASSERT_EQ(AllocReinforcementTables(Building), 0);
  // Each list is grown before an item is written. Except for the footing, the item goes in the
  // last slot, such as run 1 of 2 or stirrup zone 5 of 6, so the whole length is in use.
  ColumnReinfRecord& c = ColumnReinfTable[0];
  ASSERT_TRUE(GrowColumnRuns(c, 2));
  ASSERT_TRUE(ReserveColumnStirrups(c, 3));
  ColumnRuns(c)[1] = ColumnBarRun{4, 16, 2, 1, 3, 1, 620};
  ColumnStirrups(c)[2] = ColumnStirrupRecord{2, 3, 8, 10, 90, 0};
  FootingReinfRecord& f = FootingReinfTable[2];
  ASSERT_TRUE(GrowFootingBars(f, 2));
  FootingBars(f)[0] = FootingBarRecord{7, 14, 1, 0};
  BeamReinfRecord& b = BeamReinfTable.At(1, 0);
  ASSERT_TRUE(GrowBeamRuns(b, 3));
  ASSERT_TRUE(ReserveBeamStirrupZones(b, 6));
  BeamRuns(b)[2] = BeamBarRun{3, 20, 2, 1, 6, 2, 5, 470, 1030};
  BeamStirrups(b)[5] = BeamStirrupZone{2, 8, 150, 900, 0};
  RaftReinfRecord& r = RaftReinfTable[0];
  ASSERT_TRUE(GrowRaftBars(r, 4));
  RaftBars(r)[3] = RaftBarRecord{12, 200, 0, 5, 3};

  for (int flag : {FlagModel, FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    ProjectStateFlags.flag[flag] = 1;
}

void MakeFilledBuilding() {
  CreateBuilding();
  // The level counts are set before the tables are allocated, and MakeSquarePlan then fills that
  // many levels. The edits below come last, since the plan would overwrite those to lines, beams
  // and columns.
  Dimensions.nl = 3;
  Dimensions.nla = 2;
  ASSERT_TRUE(Building->AllocateTables());
  LoadDefaultBuilding(Building);
  MakeSquarePlan();
  const char* const titles[6] = {"Edificio scolastico", "Comune di Prova", "Committente", "Progettista",
                                 "Calcolatore", "Direttore lavori"};
  for (int i = 0; i < 6; ++i) CopyField(Dimensions.BuildingTitle[i], titles[i]);
  // Indices are 0-based, so this is the third level.
  CopyField(LevelTable[2].nome, "Copertura");
  LevelTable[2].hp = 9600;
  ColumnLineTable[1].xf = 5250;
  LevelSpanTable.At(1, 2).fp = 1200;
  LevelColumnTable.At(2, 3).fpz = 350;
  ProjectParameters.seismicZone = 2;
}
