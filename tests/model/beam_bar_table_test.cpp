// The operations on a beam line's bar runs: the user's edits and the tidy
// passes on a line built in code (two spans of 4700 mm clear between 30 cm
// columns, 30 x 50 beams).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/frame/frame_geometry.h"
#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/reinforcement/beam_bar_table.h"
#include "tests/design/beams/two_span_line.h"
#include "tests/design/beams/bar_runs.h"

namespace {

class BeamBarTable : public TwoSpanLineTest {
 protected:
  void SetUp() override {
    TwoSpanLineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AllocBeamReinf());
    record_ = &BeamReinfTable.At(1, 0);
    ASSERT_TRUE(ReserveBeamStirrupZones(*record_, 6));
  }
  void Runs(const std::vector<BeamBarRun>& runs) {
    ASSERT_TRUE(GrowBeamRuns(*record_, static_cast<int>(runs.size())));
    for (size_t i = 0; i < runs.size(); ++i) BeamRuns(*record_)[i] = runs[i];
  }
  const BeamBarRun& At(int i) { return BeamRuns(*record_)[i]; }
  BeamLineZoneFacts Facts(int z) {
    BeamRunLine line;
    EXPECT_TRUE(Design().CurrentBeamLineZones(line.zones, line.cover));
    return line.zones[z];
  }
  BeamReinfRecord* record_ = nullptr;
};

TEST_F(BeamBarTable, NormalisingClampsZonesAndBends) {
  BeamBarRun a = BarRun(0, 4, 2, 2, 3, 2, 3);
  NormalizeBeamBar(*record_, a);
  EXPECT_EQ(a.count, 1);
  EXPECT_EQ(a.diameter, 6);
  EXPECT_EQ(a.firstBend, 0);  // two zones: no bends
  EXPECT_EQ(a.secondBend, 0);
  BeamBarRun b = BarRun(2, 16, 2, 1, 6, 0, 4);
  NormalizeBeamBar(*record_, b);
  EXPECT_EQ(b.secondBend, 0);  // no first bend: no second
  BeamBarRun c = BarRun(2, 16, 2, 0, 9, 3, 2);
  NormalizeBeamBar(*record_, c);
  EXPECT_EQ(c.firstZone, 1);
  EXPECT_EQ(c.lastZone, 6);
  EXPECT_EQ(c.firstBend, 3);
  EXPECT_EQ(c.secondBend, 4);  // raised to the first bend + 1
}

TEST_F(BeamBarTable, InsertAndRemoveKeepTheOrderAndTheCurrentBar) {
  Runs({BarRun(2, 16, 0, 1, 6), BarRun(3, 20, 2, 1, 6)});
  ASSERT_TRUE(InsertBeamBar(*record_, 2, 1, 4, 12, 0, 5, 0, 0));
  EXPECT_EQ(record_->runCount, 3);
  EXPECT_EQ(At(1).face, 1);
  EXPECT_EQ(At(1).firstZone, 1);
  EXPECT_EQ(At(1).lastZone, 6);
  EXPECT_EQ(At(2).diameter, 20);
  EXPECT_EQ(Flux.beamBar, 2);
  BeamBarRun out{};
  ASSERT_TRUE(RemoveBeamBar(*record_, 1, &out));
  EXPECT_EQ(out.diameter, 16);
  EXPECT_EQ(Flux.beamBar, 1);
  EXPECT_FALSE(RemoveBeamBar(*record_, 1, nullptr));  // two runs left: refused
  EXPECT_EQ(record_->runCount, 2);
}

TEST_F(BeamBarTable, TheOnlyTwoEqualRunsAreMerged) {
  Runs({BarRun(2, 16, 2, 2, 2), BarRun(3, 16, 2, 2, 2)});
  TidyBeamBars(*record_, true, 40);
  ASSERT_EQ(record_->runCount, 1);
  EXPECT_EQ(At(0).count, 5);
  // Heights: cover + d / 2 from the top for the bottom face.
  EXPECT_EQ(At(0).heightPosition, 500 - BeamLineGeometry->barCover - 8);
  EXPECT_EQ(At(0).length, BeamLineGeometry->BarGroupLength(At(0)));
}

TEST_F(BeamBarTable, RunsOfOneFaceAreJoinedAcrossTheNode) {
  // Zones 3 and 4 meet at the inner column: the aligned beams continue.
  ASSERT_TRUE(Facts(2).leaves[2]);
  ASSERT_TRUE(Facts(3).enters[2]);
  ProjectParameters.beamBarMaxLength = 1200;
  Runs({BarRun(3, 16, 2, 1, 3), BarRun(5, 16, 2, 4, 6)});
  TidyBeamBars(*record_, true, 40);
  // 3 bars run through both spans, 2 stay in the second.
  ASSERT_EQ(record_->runCount, 2);
  EXPECT_EQ(At(0).count + At(1).count, 5);
  bool through = false;
  for (int i = 0; i < 2; ++i) through |= At(i).count == 3 && At(i).firstZone == 1 && At(i).lastZone == 6;
  EXPECT_TRUE(through);
}

TEST_F(BeamBarTable, ALongRunIsCutAfterTheRightEndZoneOfASpan) {
  ProjectParameters.beamBarMaxLength = 600;  // cm
  Runs({BarRun(2, 16, 0, 1, 6)});
  BeamBarRun& r = BeamRuns(*record_)[0];
  r.length = static_cast<int16_t>(BeamLineGeometry->BarGroupLength(r));
  ASSERT_GT(r.length, 600);
  BeamRunLine line;
  ASSERT_TRUE(Design().CurrentBeamLineZones(line.zones, line.cover));
  SplitLongBeamRuns(*record_, line, 0);
  ASSERT_EQ(record_->runCount, 2);
  EXPECT_EQ(At(0).firstZone, 1);
  EXPECT_EQ(At(0).lastZone, 3);
  EXPECT_EQ(At(1).firstZone, 4);
  EXPECT_EQ(At(1).lastZone, 6);
}

// FeB32K's 60 diameters with 25 mm bars and a 300 cm maximum: F = 3000 -
// 2 x 60 x 25 = 0. The run stays whole and a warning says why.
TEST_F(BeamBarTable, ARunWhoseAnchoragesFillTheBarIsNotCut) {
  ProjectParameters.beamBarMaxLength = 300;
  Runs({BarRun(2, 25, 0, 1, 6)});
  BeamRuns(*record_)[0].length = 1000;
  BeamRunLine line;
  ASSERT_TRUE(Design().CurrentBeamLineZones(line.zones, line.cover));
  MessageList.ClearAll();
  ProjectPhase = PhaseBeams;
  SplitLongBeamRuns(*record_, line, 60);
  EXPECT_EQ(record_->runCount, 1);
  EXPECT_EQ(At(0).lastZone, 6);
  ASSERT_EQ(MessageList.count[PhaseBeams], 1);
  EXPECT_EQ(MessageList.items[PhaseBeams][0].text.substr(0, 2), "  ");
}

}  // namespace
