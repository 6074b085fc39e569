// A fixture of the beam tests: two spans of 5 m along X between three 30 cm
// columns (4700 mm clear), 30 x 30 foundation beams at level 0 and 30 x 50
// beams at level 1, whose line (frame 0, level 1) is built.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "analysis/frame/frame_geometry.h"
#include "design/beams/beam_line.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/design/beams/bar_runs.h"

class TwoSpanLineTest : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 1);
    for (int m = 1; m <= 3; ++m) Columns(m, 1, 1);
    for (int s = 1; s <= 2; ++s) {
      Beams(s, 0, 0, 1);
      Beams(s, 1, 1);
    }
    ASSERT_TRUE(Check());
    ASSERT_TRUE(BeamLineGeometry->BuildBeamLine(0, 1));
  }
  cGeoTrv& Line() { return *BeamLineGeometry; }
};

// The line under seismic design with the capacity design of the beam shear
// (factor 1.10): one permanent load condition whose shears at the stations
// of both spans are 900, 700, 300, 0, -300, -700, -950 kg, a seismic slot of
// 5000 kg that the capacity-design state must leave out, and three bars of 20
// at the bottom of both spans, none at the top. Only the capacity-design
// state (factors 1.00) has a check switch: strength.
class CapacityShearLineTest : public TwoSpanLineTest {
 protected:
  void SetUp() override {
    TwoSpanLineTest::SetUp();
    if (HasFatalFailure()) return;
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicLimitStates = 1;
    ProjectParameters.capacityDesignRules = CapacityBeamShear;
    ProjectParameters.gammaBeamShear = 110;
    Dimensions.nlod = 1;
    LoadConditionTable[0] = LoadConditionRecord{};  // permanent
    for (int i = 0; i < kLimitStateCount; ++i) LimitStateTable[i].checkFlags = LimitStateTable[i].crackCheck = 0;
    LimitStateRecord& L = LimitStateTable[LimitStateCapacityDesign];
    L.permanentAdverse = L.permanentFavourable = 100;
    L.seismicFactor = 100;
    L.checkFlags = CheckBitStrength;
    for (int slot = 0; slot < 2; ++slot) BeamResults[slot].assign(8, BeamResultRecord{});
    constexpr int32_t kShear[7] = {900, 700, 300, 0, -300, -700, -950};
    for (int s = 0; s < 2; ++s) {
      const size_t e = static_cast<size_t>(Line().spans[s].spanRecord->beamNumber);
      for (int k = 0; k < 7; ++k) {
        BeamResults[0][e].shear[k] = kShear[k];
        BeamResults[1][e].shear[k] = 5000;
      }
    }
    ASSERT_TRUE(AllocBeamReinf());
    BeamReinfRecord& r = BeamReinfTable.At(1, 0);
    ASSERT_TRUE(ReserveBeamStirrupZones(r, 6));
    ASSERT_TRUE(GrowBeamRuns(r, 1));
    BeamRuns(r)[0] = BarRun(3, 20, 2, 1, 6);
  }
  void TearDown() override {
    for (auto& slot : BeamResults) slot.clear();
    TwoSpanLineTest::TearDown();
  }
};
