// Load combinations worked by hand, and the beam span envelope from beam
// results written in the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdint>

#include "design/base/combinations.h"
#include "design/base/design_base.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "tests/support/fresh_building.h"

namespace {

LoadConditionRecord Condition(int category, int psi0, int psi2) {
  LoadConditionRecord c{};
  c.cat = static_cast<int16_t>(category);
  c.psi_0 = static_cast<int16_t>(psi0);
  c.psi_2 = static_cast<int16_t>(psi2);
  return c;
}

struct CombinationCase {
  std::string name;
  int limitState;
  double effects[4];  // G, Q1, Q2, E
  double max, maxFactors[3], maxSeismic;
  double min, minFactors[3], minSeismic;
};

class Combinations : public FreshBuildingTest, public ::testing::WithParamInterface<CombinationCase> {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    ProjectParameters.designCode = DesignCode2008;
    SetLimitStateDefaults();
    LimitStateTable[LimitStateSeismicLife].seismicFactor = 100;
    // G permanent; Q1 man-made (category 2) psi0 0.70, psi2 0.30; Q2 natural
    // (category 1) psi0 0.50, psi2 0.
    conditions_ = {Condition(0, 100, 100), Condition(2, 70, 30), Condition(1, 50, 0)};
  }
  std::vector<LoadConditionRecord> conditions_;
};

TEST_P(Combinations, ByHand) {
  const CombinationCase& c = GetParam();
  const LimitStateRecord& L = LimitStateTable[c.limitState];
  double f[4] = {-9, -9, -9, -9};
  EXPECT_NEAR(CombineMax(L, conditions_.data(), 3, c.effects, f), c.max, 1e-9);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(f[i], c.maxFactors[i], 1e-12) << "max factor " << i;
  EXPECT_NEAR(f[3], c.maxSeismic, 1e-12);
  EXPECT_NEAR(CombinationValue(c.effects, f, 3), c.max, 1e-9);
  double g[4] = {-9, -9, -9, -9};
  EXPECT_NEAR(CombineMin(L, conditions_.data(), 3, c.effects, g), c.min, 1e-9);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(g[i], c.minFactors[i], 1e-12) << "min factor " << i;
  EXPECT_NEAR(g[3], c.minSeismic, 1e-12);
  EXPECT_NEAR(CombinationValue(c.effects, g, 3), c.min, 1e-9);
  // The same through a factor table made once for many effects, and both
  // values in one pass.
  CombinationFactorTable table;
  MakeCombinationFactorTable(L, conditions_.data(), 3, table);
  double h[4] = {-9, -9, -9, -9};
  EXPECT_NEAR(CombineMax(table, c.effects, h), c.max, 1e-9);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(h[i], c.maxFactors[i], 1e-12) << "table max factor " << i;
  EXPECT_NEAR(h[3], c.maxSeismic, 1e-12);
  EXPECT_NEAR(CombineMin(table, c.effects, h), c.min, 1e-9);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(h[i], c.minFactors[i], 1e-12) << "table min factor " << i;
  EXPECT_NEAR(h[3], c.minSeismic, 1e-12);
  EXPECT_NEAR(CombineMin(table, c.effects, nullptr), c.min, 1e-9);
  double largest = -9, smallest = -9;
  CombineMaxMin(table, c.effects, largest, smallest);
  EXPECT_NEAR(largest, c.max, 1e-9);
  EXPECT_NEAR(smallest, c.min, 1e-9);
}

// State 3 (code 0): G 1.3 / 0.9, variables 1.5 / 0, leading psi 1, others psi0.
// State 4: G 1 / 1, variables psi2 both leading and accompanying, E x 1.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, Combinations,
    ::testing::Values(
        // Max: 130 + max(1.5 x 40 + 0.75 x 30 = 82.5, 1.05 x 40 + 1.5 x 30 = 87).
        // Min: 0.9 x 100; both variables favourable (0), the later leads.
        CombinationCase{"Ultimate", 3, {100, 40, 30, 0}, 217, {1.3, 1.05, 1.5}, 0, 90, {0.9, 0, 0}, 0},
        // Max: 130 + 1.5 x 30 (Q1 favourable); min: 90 - 1.5 x 40 (Q1 leading: -60 < -42).
        CombinationCase{"UltimateNegativeQ1", 3, {100, -40, 30, 0}, 175, {1.3, 0, 1.5}, 0, 30, {0.9, 1.5, 0}, 0},
        // Max: 0.9 x -20 + 1.5 x 40 = 42; min: 1.3 x -20 + 1.5 x -30 = -71.
        CombinationCase{"UltimateNegativeG", 3, {-20, 40, -30, 0}, 42, {0.9, 1.5, 0}, 0, -71, {1.3, 0, 1.5}, 0},
        // 100 + 0.3 x 40 + 0 x 30 -/+ 25: the seismic factor takes the adverse sign.
        CombinationCase{"SeismicLife", 4, {100, 40, 30, -25}, 137, {1, 0.3, 0}, -1, 87, {1, 0.3, 0}, 1}),
    [](const ::testing::TestParamInfo<CombinationCase>& info) { return info.param.name; });

TEST_F(Combinations, ATieReportsTheLaterLeadingCondition) {
  // Q1 and Q2 both man-made with psi0 0.50: each leading gives 1.5 x 20 + 0.75 x 20.
  conditions_ = {Condition(0, 100, 100), Condition(2, 50, 0), Condition(2, 50, 0)};
  const double e[4] = {10, 20, 20, 0};
  double f[4];
  EXPECT_NEAR(CombineMax(LimitStateTable[3], conditions_.data(), 3, e, f), 13 + 45, 1e-9);
  EXPECT_NEAR(f[0], 1.3, 1e-12);
  EXPECT_NEAR(f[1], 0.75, 1e-12);
  EXPECT_NEAR(f[2], 1.5, 1e-12);
}

TEST_F(Combinations, AConditionOutsideTheCategoriesChangesNothing) {
  const double e[5] = {100, 40, 30, 1000, 0};
  std::vector<LoadConditionRecord> withStray = conditions_;
  withStray.push_back(Condition(15, 100, 100));
  double f[5], g[4];
  const double three[4] = {100, 40, 30, 0};
  EXPECT_NEAR(CombineMax(LimitStateTable[3], withStray.data(), 4, e, f),
              CombineMax(LimitStateTable[3], conditions_.data(), 3, three, g), 1e-9);
  EXPECT_EQ(f[3], 0.0);
  EXPECT_NEAR(CombineMin(LimitStateTable[3], withStray.data(), 4, e, f), 90, 1e-9);
  EXPECT_EQ(f[3], 0.0);
  CombinationFactorTable table;
  MakeCombinationFactorTable(LimitStateTable[3], withStray.data(), 4, table);
  double largest = 0, smallest = 0;
  CombineMaxMin(table, e, largest, smallest);
  EXPECT_NEAR(largest, 217, 1e-9);
  EXPECT_NEAR(smallest, 90, 1e-9);
}

TEST_F(Combinations, ACountOutsideTheTablesCombinesNothing) {
  CombinationFactorTable table;
  MakeCombinationFactorTable(LimitStateTable[3], conditions_.data(), kMaxCombinedConditions + 1, table);
  const double e[4] = {100, 40, 30, 0};
  double f[4] = {-9, -9, -9, -9};
  EXPECT_EQ(CombineMax(table, e, f), 0.0);
  EXPECT_EQ(f[0], -9.0);
  double largest = -9, smallest = -9;
  CombineMaxMin(table, e, largest, smallest);
  EXPECT_EQ(largest, 0.0);
  EXPECT_EQ(smallest, 0.0);
}

TEST_F(Combinations, PermanentConditionsOnlyLeaveTheVariablePartZero) {
  conditions_ = {Condition(0, 100, 100), Condition(0, 100, 100)};
  const double e[3] = {100, -50, 10};
  double f[3];
  // 1.3 x 100 + 0.9 x -50, seismic factor of state 3 (0) x 10.
  EXPECT_NEAR(CombineMax(LimitStateTable[3], conditions_.data(), 2, e, f), 85, 1e-9);
  EXPECT_NEAR(f[0], 1.3, 1e-12);
  EXPECT_NEAR(f[1], 0.9, 1e-12);
  EXPECT_NEAR(CombineMin(LimitStateTable[3], conditions_.data(), 2, e, f), 90 - 65, 1e-9);
}

// ---- the span envelope ----

class SpanEnvelope : public FreshBuildingTest {
 protected:
  // One permanent condition with moment, shear and torsion 100 (k + 1) at
  // station k, a seismic slot of 10 at every station, residual slots of 1000
  // and 2000; state 3 and 4 with every factor 1 and no combination factor.
  void SetUp() override {
    FreshBuildingTest::SetUp();
    saved_ = Dimensions.nlod;
    Dimensions.nlod = 1;
    LoadConditionTable[0] = Condition(0, 100, 100);
    for (int slot = 0; slot < 4; ++slot) {
      BeamResults[slot].assign(1, BeamResultRecord{});
      BeamResultRecord& r = BeamResults[slot][0];
      for (int k = 0; k < kBeamStations; ++k) {
        const int v = slot == 0 ? 100 * (k + 1) : slot == 1 ? 10 : 1000 * (slot - 1);
        r.moment[k] = r.shear[k] = r.torque[k] = v;
      }
    }
    for (int l : {LimitStateUltimate, LimitStateSeismicLife}) {
      LimitStateRecord& L = LimitStateTable[l];
      L.permanentAdverse = L.permanentFavourable = 100;
      L.seismicFactor = 100;
    }
    span_ = SpanRecord{};
    span_.beamNumber = 0;
  }
  void TearDown() override {
    for (auto& slot : BeamResults) slot.clear();
    Dimensions.nlod = saved_;
    DesignRunFlags = DesignRunFlagsRecord{};
    FreshBuildingTest::TearDown();
  }
  int16_t saved_ = 0;
  SpanRecord span_{};
};

// The three zones of one component: (max, min) of left, centre, right.
void ExpectZones(const int32_t (&zones)[3][2], const int32_t (&expected)[3][2]) {
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(zones[z][0], expected[z][0]) << "zone " << z << " max";
    EXPECT_EQ(zones[z][1], expected[z][1]) << "zone " << z << " min";
  }
}

TEST_F(SpanEnvelope, ACantileverAtASeismicSiteWithoutSeismicDesignTakesTheProtectionFactor) {
  ProjectParameters.designCode = DesignCodeAllowable96;
  ProjectParameters.seismicLimitStates = 0;
  ProjectParameters.seismicZone = 2;
  ProjectParameters.protectionCoefficient = 50;  // 1 + 0.004 x 50 = 1.2
  span_.sb = 1;
  const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(span_, LimitStateUltimate);
  // Stations 0-1: 1.2 x 200 + 10 and 1.2 x 100 - 10; 2-4: 1.2 x 500 + 10,
  // 1.2 x 300 - 10; 5-6: 1.2 x 700 + 10, 1.2 x 600 - 10.
  const int32_t expected[3][2] = {{250, 110}, {610, 350}, {850, 710}};
  ExpectZones(e.moment, expected);
  ExpectZones(e.shear, expected);
  ExpectZones(e.torsion, expected);
  // Not a cantilever: factor 1.
  span_.sb = 0;
  const int32_t plain[3][2] = {{210, 90}, {510, 290}, {710, 590}};
  ExpectZones(BeamSpanEnvelope(span_, LimitStateUltimate).moment, plain);
}

TEST_F(SpanEnvelope, TheFoundationFactorScalesOnlyTheSeismicSlotOfStateFour) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectParameters.seismicLimitStates = 1;
  ProjectParameters.seismicZone = 2;
  ProjectParameters.protectionCoefficient = 50;
  ProjectParameters.capacityDesignRules = CapacityFoundationLoads;
  ProjectParameters.gammaFoundation = 150;
  span_.foundationBeam = 1;
  span_.sb = 1;  // under seismic design no protection factor
  const int32_t scaled[3][2] = {{215, 85}, {515, 285}, {715, 585}};  // E 10 x 1.5 = 15
  ExpectZones(BeamSpanEnvelope(span_, LimitStateSeismicLife).moment, scaled);
  const int32_t plain[3][2] = {{210, 90}, {510, 290}, {710, 590}};
  ExpectZones(BeamSpanEnvelope(span_, LimitStateUltimate).moment, plain);  // other states: x 1
  ProjectParameters.capacityDesignRules = 0;
  ExpectZones(BeamSpanEnvelope(span_, LimitStateSeismicLife).moment, plain);
  span_.foundationBeam = 0;
  ProjectParameters.capacityDesignRules = CapacityFoundationLoads;
  ExpectZones(BeamSpanEnvelope(span_, LimitStateSeismicLife).moment, plain);
}

TEST_F(SpanEnvelope, TheShakedownLeavesTheSeismicSlotOutAndAddsItsResiduals) {
  ProjectParameters.designCode = DesignCode2008;
  DesignRunFlags.shakedownRunning = 1;
  const int32_t noSeismic[3][2] = {{200, 100}, {500, 300}, {700, 600}};
  ExpectZones(BeamSpanEnvelope(span_, LimitStateUltimate).moment, noSeismic);
  DesignRunFlags.shakedownRunning = 0;
  // Done: state 3 adds slot n + 1 (1000), state 4 slot n + 2 (2000).
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  ProjectStateFlags.flag[FlagShakedownSV] = 1;
  const int32_t state3[3][2] = {{1210, 1090}, {1510, 1290}, {1710, 1590}};
  ExpectZones(BeamSpanEnvelope(span_, LimitStateUltimate).moment, state3);
  const int32_t state4[3][2] = {{2210, 2090}, {2510, 2290}, {2710, 2590}};
  ExpectZones(BeamSpanEnvelope(span_, LimitStateSeismicLife).shear, state4);
  // A shakedown running after an earlier one takes the elastic envelope
  // alone: neither slot's residuals enter its limits.
  DesignRunFlags.shakedownRunning = 1;
  ExpectZones(BeamSpanEnvelope(span_, LimitStateUltimate).moment, noSeismic);
  DesignRunFlags.shakedownRunning = 0;
  ProjectStateFlags.flag[FlagShakedownUL] = 0;
  ProjectStateFlags.flag[FlagShakedownSV] = 0;
}

// A stored shakedown force at the integer limit (a damaged file's slot) is
// added to the envelope held at the limit: 100 (k + 1) + 2147483647 has no
// int, and wrapped it gave the most negative moments.
TEST_F(SpanEnvelope, AResidualAtTheIntegerLimitIsAddedSaturated) {
  ProjectParameters.designCode = DesignCode2008;
  ProjectStateFlags.flag[FlagShakedownUL] = 1;
  for (int32_t& v : BeamResults[2][0].moment) v = INT32_MAX;
  for (int32_t& v : BeamResults[2][0].shear) v = INT32_MIN;
  const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(span_, LimitStateUltimate);
  const int32_t top[3][2] = {{INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}};
  ExpectZones(e.moment, top);
  // INT32_MIN + 100 (k + 1) + 10 at most and at least: still within.
  const int32_t bottom[3][2] = {{INT32_MIN + 210, INT32_MIN + 90},
                                {INT32_MIN + 510, INT32_MIN + 290},
                                {INT32_MIN + 710, INT32_MIN + 590}};
  ExpectZones(e.shear, bottom);
  ProjectStateFlags.flag[FlagShakedownUL] = 0;
}

// While the pushover takes its hinge capacities the envelopes are those of
// the gravity loads: the seismic slot counts 0.
TEST_F(SpanEnvelope, ThePushoverCapacitiesLeaveTheSeismicSlotOut) {
  ProjectParameters.designCode = DesignCode2008;
  DesignRunFlags.pushoverRunning = 1;
  const int32_t noSeismic[3][2] = {{200, 100}, {500, 300}, {700, 600}};
  ExpectZones(BeamSpanEnvelope(span_, LimitStateUltimate).moment, noSeismic);
  DesignRunFlags.pushoverRunning = 0;
  const int32_t plain[3][2] = {{210, 90}, {510, 290}, {710, 590}};
  ExpectZones(BeamSpanEnvelope(span_, LimitStateUltimate).moment, plain);
}

TEST_F(SpanEnvelope, AnElementWithoutResultsGivesZeros) {
  span_.beamNumber = 5;
  const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(span_, LimitStateUltimate);
  for (int z = 0; z < 3; ++z) EXPECT_EQ(e.moment[z][0], 0);
}

}  // namespace
