/*
 * Lays out a two-span plan, runs the data check on it, then writes the reinforcement of frame 1 at
 * level 1 straight into the tables and sets the state flags by hand. Storage for stirrups and bar
 * runs is obtained before it is filled. A failed ASSERT_TRUE returns from this function only, so a
 * caller must look for fatal failures before using the building.
 */
#include "tests/support/beam_rebar_building.h"

#include <gtest/gtest.h>

#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/design/beams/bar_runs.h"

void MakeBeamRebarBuilding() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 1);
  for (int m = 1; m <= 3; ++m) CheckFixture::Columns(m, 1, 1, 5);  // 40x40
  for (int s = 1; s <= 2; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);  // 30x30 foundation beams
    CheckFixture::Beams(s, 1, 1, 2);  // 30x50
  }
  ASSERT_TRUE(CheckFixture::Check());
  ProjectStateFlags.flag[FlagModel] = 1;
  for (int l = 0; l < BeamSpecTable.bars.Capacity(); ++l) BeamSpecTable.bars[l].cf = 30;
  ASSERT_TRUE(AllocBeamReinf());
  BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 6));
  // Each span takes three zones, so span 1 fills 3 to 5 of the six reserved.
  for (int s = 0; s < 2; ++s) {
    BeamStirrups(r)[3 * s] = BeamStirrupZone{2, 8, 100, 1000, 0};
    BeamStirrups(r)[3 * s + 1] = BeamStirrupZone{2, 8, 200, 0, 0};
    BeamStirrups(r)[3 * s + 2] = BeamStirrupZone{2, 8, 100, 1000, 0};
  }
  ASSERT_TRUE(GrowBeamRuns(r, 4));
  r.runCount = 4;
  BeamRuns(r)[0] = BarRun(2, 16, 0, 1, 6);
  BeamRuns(r)[1] = BarRun(3, 16, 2, 1, 3);
  BeamRuns(r)[2] = BarRun(3, 16, 2, 4, 6);
  BeamRuns(r)[3] = BarRun(2, 14, 0, 3, 4);
  int16_t* row = DrawingOptionsTable.row[DrawingBeamReinf];
  row[0] = 50;
  row[1] = 40;
  row[2] = 30;
  row[3] = 30;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(row);
  // These bytes cover row[24] to row[29] and the first byte of row[30].
  for (int b = 48; b <= 60; ++b) bytes[b] = 1;
  bytes[61] = 0;
  row[17] = 0;
  DrawingPageSettings.innerSpacing = 10;
  Flux.beamBar = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
}

