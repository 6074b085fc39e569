// Bars and stirrups placed by hand on an analysed grid building, for the
// schedule tests of the text project file and of the report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/design/beams/bar_runs.h"
#include "tests/support/grid_building.h"

// `bays` bays of 5 m along X, one along Y, one storey of 3 m, no seismic
// zone; a 1600 x 2000 x 500 footing under every line, column cover 40, bars
// that do not run on through the storeys and the column steel's anchorage
// 10 diameters without hook allowance. Not analysed.
inline void MakeFootedGrid(int bays) {
  MakeGridBuilding(bays, 1, 1);
  ProjectParameters.seismicZone = 0;
  FootingTypeTable[0].b1 = 1600;
  FootingTypeTable[0].b2 = 2000;
  FootingTypeTable[0].ht = 500;
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int l = 0; l < ColumnSpecTable.bars.Capacity(); ++l) ColumnSpecTable.bars[l].cf = 40;
  ProjectParameters.barContinuation = 0;
  BarTypeTable[ColumnSpecTable.bars[0].tl].la = 10;
  BarTypeTable[ColumnSpecTable.bars[0].tl].gl = 0;
}

// Column line `line` (0-based): 2ø16 on faces 0 and 1 (corner bars) and
// 1ø14 on faces 2 and 3, all from the foot to the head of the first storey;
// end stirrups 2+2ø8/10 cm over 60 cm, middle stirrups 2+2ø8/20 cm over
// 80 cm; the columns marked designed.
inline void PlaceHandColumnBars(int line) {
  ColumnReinfRecord& c = ColumnReinfTable[line];
  ASSERT_TRUE(GrowColumnRuns(c, 4));
  ASSERT_TRUE(ReserveColumnStirrups(c, 2));
  const ColumnBarRun runs[4] = {{2, 16, 0, 1, 2, 1, 0}, {2, 16, 1, 1, 2, 1, 0}, {1, 14, 2, 1, 2, 0, 0},
                                {1, 14, 3, 1, 2, 0, 0}};
  for (int i = 0; i < 4; ++i) ColumnRuns(c)[i] = runs[i];
  ColumnStirrups(c)[0] = ColumnStirrupRecord{2, 2, 8, 10, 60, 0};
  ColumnStirrups(c)[1] = ColumnStirrupRecord{2, 2, 8, 20, 80, 0};
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
}

// The frame over column lines 1, 2, 3 (0-based index), -1 when there is none.
inline int FrameOverFirstThreeLines() {
  for (int f = 0; f < Dimensions.nt; ++f) {
    const int16_t* nodes = FrameNodes(f);
    if (FrameTable[f].nNodes == 3 && nodes[0] == 0 && nodes[1] == 1 && nodes[2] == 2) return f;
  }
  return -1;
}

// The beams of `frame` at `level` (over two spans): 2ø16 on top over all six
// zones, 3ø14 at the bottom of the first span's three, two legs of ø8 every
// 100 mm over 1012 mm in the first zone; the beams marked designed.
inline void PlaceHandBeamBars(int level, int frame) {
  ASSERT_TRUE(AllocBeamReinf());
  BeamReinfRecord& r = BeamReinfTable.At(level, frame);
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 6));
  ASSERT_TRUE(GrowBeamRuns(r, 2));
  BeamRuns(r)[0] = BarRun(2, 16, 0, 1, 6);
  BeamRuns(r)[1] = BarRun(3, 14, 2, 1, 3);
  BeamStirrups(r)[0] = BeamStirrupZone{2, 8, 100, 1012, 0};
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
}
