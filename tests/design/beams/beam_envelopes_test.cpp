// The force envelopes of a beam line from beam results written in the test:
// one permanent condition with factor 1 at the ultimate state, so every
// combined value is the station value itself.
#include <gtest/gtest.h>

#include "analysis/frame/frame_geometry.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/design/beams/two_span_line.h"

namespace {

class BeamEnvelopesTest : public TwoSpanLineTest {
 protected:
  void SetUp() override {
    TwoSpanLineTest::SetUp();
    if (HasFatalFailure()) return;
    Dimensions.nlod = 1;
    LoadConditionTable[0] = LoadConditionRecord{};  // category 0: permanent
    LimitStateRecord& L = LimitStateTable[LimitStateUltimate];
    L.permanentAdverse = L.permanentFavourable = 100;
    L.seismicFactor = 100;
    L.checkFlags = CheckBitStrength;
    LimitStateTable[LimitStateFrequent].checkFlags = 0;
    for (int slot = 0; slot < 2; ++slot) BeamResults[slot].assign(8, BeamResultRecord{});
  }
  void TearDown() override {
    for (auto& slot : BeamResults) slot.clear();
    CheckFixture::TearDown();
  }
  BeamResultRecord& Results(int span) {
    return BeamResults[0][static_cast<size_t>(BeamLineGeometry->spans[span].spanRecord->beamNumber)];
  }
  const BeamZoneSlot& Slot(int zone, int L = LimitStateUltimate) { return BeamLineGeometry->zones[zone].slot[L]; }
};

// Moments kg cm at the stations 0..6, shears and torsions.
constexpr int32_t kMoment[7] = {-500, -120, 200, 300, 250, -40, -600};
constexpr int32_t kShear[7] = {900, 700, 300, 0, -300, -700, -950};
constexpr int32_t kTorsion[7] = {10, -30, 5, 5, 5, 20, -8};

TEST_F(BeamEnvelopesTest, ZonesTakeTheirStationsScaledAsStored) {
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 7; ++k) {
      Results(s).moment[k] = kMoment[k];
      Results(s).shear[k] = kShear[k];
      Results(s).torque[k] = kTorsion[k];
    }
  const BeamStationEnvelopeRecord st = BeamStationEnvelopes(1, LimitStateUltimate);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(st.moment[k][0], kMoment[k]);
    EXPECT_EQ(st.moment[k][1], kMoment[k]);
    EXPECT_EQ(st.shear[k][0], kShear[k]);
    EXPECT_EQ(st.torsion[k][1], kTorsion[k]);
  }
  BeamEnvelopes(0, 8);
  for (int s = 0; s < 2; ++s) {
    // Left: stations 0, 1; centre 2..4; right 5, 6. Moments and torsions x 10.
    EXPECT_EQ(Slot(3 * s).designMoment[0], 5000);  // hogging: -10 x min(-500, -120)
    EXPECT_EQ(Slot(3 * s).designMoment[1], 0);     // no positive moment
    EXPECT_EQ(Slot(3 * s + 1).designMoment[0], 0);
    EXPECT_EQ(Slot(3 * s + 1).designMoment[1], 3000);
    EXPECT_EQ(Slot(3 * s + 2).designMoment[0], 6000);
    EXPECT_EQ(Slot(3 * s).shear, 900);
    EXPECT_EQ(Slot(3 * s + 1).shear, 300);
    EXPECT_EQ(Slot(3 * s + 2).shear, 950);
    EXPECT_EQ(Slot(3 * s).torsion, 300);
    EXPECT_EQ(Slot(3 * s + 2).torsion, 200);
  }
  // A state without checks is left alone.
  EXPECT_EQ(Slot(0, LimitStateFrequent).designMoment[0], 0);
}

TEST_F(BeamEnvelopesTest, AShortSpanTakesOneValueAndSkippedSpansAndStateSevenAreZero) {
  for (int k = 0; k < 7; ++k) {
    Results(0).moment[k] = kMoment[k];
    Results(0).shear[k] = kShear[k];
    Results(1).moment[k] = kMoment[k];
  }
  cGeoTrv& g = *BeamLineGeometry;
  g.spans[0].shortSpan = 1;
  g.spans[1].excluded = 1;
  LimitStateTable[LimitStateCapacityDesign].checkFlags = CheckBitStrength;
  g.zones[0].slot[LimitStateCapacityDesign].shear = 77;
  BeamEnvelopes(0, 8);
  for (int k = 0; k < 3; ++k) {
    // Hogging and shear the larger end value, sagging the largest of all three.
    EXPECT_EQ(Slot(k).designMoment[0], 6000);
    EXPECT_EQ(Slot(k).designMoment[1], 3000);
    EXPECT_EQ(Slot(k).shear, 950);
    EXPECT_EQ(Slot(3 + k).designMoment[0], 0);
    EXPECT_EQ(Slot(3 + k).shear, 0);
    EXPECT_EQ(Slot(k, LimitStateCapacityDesign).shear, 0);
  }
  const BeamStationEnvelopeRecord st = BeamStationEnvelopes(1, LimitStateUltimate);
  EXPECT_EQ(st.moment[0][0], 0);
  EXPECT_EQ(BeamStationEnvelopes(0, LimitStateCapacityDesign).moment[0][1], 0);
}

}  // namespace
