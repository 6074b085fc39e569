// Beam and column members: merging across nodes that carry nothing,
// column stacks, numbering, supports and vertical offsets.
#include <gtest/gtest.h>

#include "analysis/check/members.h"
#include "model/hub/invalidate.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "tests/analysis/check/check_fixture.h"

namespace {

using Members = CheckFixture;

// Lines 1 (0,0), 2 (5000,0), 3 (10000,0), spans 1-2 and 2-3 with equal
// beams at levels 0 and 1, columns on lines 1 and 3 only.
void TwoBeams() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {10000, 0}}, {{1, 2}, {2, 3}}, 1);
  CheckFixture::Columns(1, 1, 1);
  CheckFixture::Columns(3, 1, 1);
  for (int s = 1; s <= 2; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, 1);
  }
}

TEST_F(Members, TwoEqualBeamsWithoutAColumnBetweenThemFormOneMember) {
  TwoBeams();
  ASSERT_TRUE(Check());
  // The first span of a member holds the number of spans merged and the spans it absorbed hold 0,
  // yet both carry the same beamNumber.
  EXPECT_EQ(Beam(1, 1).memberCount, 2);
  EXPECT_EQ(Beam(1, 2).memberCount, 0);
  EXPECT_EQ(Beam(1, 1).beamNumber, Beam(1, 2).beamNumber);
  EXPECT_EQ(BeamMemberSpans(1, 0), 2);
  EXPECT_EQ(Dimensions.nbt, 2);  // one at level 1, one on the foundation
  EXPECT_EQ(FrameTable[0].beamMembers, 2);
}

TEST_F(Members, AColumnAtTheMiddleNodeKeepsThemApart) {
  TwoBeams();
  Columns(2, 1, 1);
  ASSERT_TRUE(Check());
  EXPECT_EQ(Beam(1, 1).memberCount, 1);
  EXPECT_EQ(Beam(1, 2).memberCount, 1);
  EXPECT_NE(Beam(1, 1).beamNumber, Beam(1, 2).beamNumber);
}

TEST_F(Members, DifferentLoadsKeepThemApart) {
  TwoBeams();
  Beam(1, 2).fp = 100;
  ASSERT_TRUE(Check());
  EXPECT_EQ(Beam(1, 1).memberCount, 1);
  EXPECT_EQ(Beam(1, 2).memberCount, 1);
}

TEST_F(Members, AColumnStackWithoutFloorsBetweenIsOneMember) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 3);
  Columns(1, 1, 3);
  Columns(2, 1, 3);
  // Beams stand only at levels 0 and 3, so nothing frames into the columns at levels 1 and 2 and
  // each stack can run through three storeys.
  Beams(1, 0, 0, 1);
  Beams(1, 3, 3);
  ASSERT_TRUE(Check());
  EXPECT_EQ(Column(1, 1).memberStoreys, 3);
  EXPECT_EQ(Column(2, 1).memberStoreys, 0);
  EXPECT_EQ(Column(3, 1).memberStoreys, 0);
  EXPECT_EQ(ColumnMemberStoreys(0, 0), 0);
  EXPECT_EQ(ColumnMemberStoreys(1, 0), 3);
  EXPECT_EQ(Column(3, 1).connections, 3);  // the member's top
  EXPECT_EQ(Column(1, 1).connections, 0);
  // Each of the two lines gives one member, not one for each of its three storeys.
  EXPECT_EQ(Dimensions.nct, 2);
  EXPECT_EQ(ColumnLineTable[0].nColumnMembers, 1);
}

TEST_F(Members, AChangeOfSectionBreaksTheStack) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 3);
  Columns(1, 1, 1);
  Columns(1, 2, 3, 3);
  Columns(2, 1, 3);
  Beams(1, 0, 0, 1);
  Beams(1, 3, 3);
  ASSERT_TRUE(Check());
  EXPECT_EQ(Count(10125, {1, 1, 2}), 1);
  EXPECT_EQ(Column(1, 1).memberStoreys, 1);
  EXPECT_EQ(Column(2, 1).memberStoreys, 2);
}

TEST_F(Members, ABuildingWithoutColumnsMakesNoModel) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 1);
  Beams(1, 0, 1);
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10129), 1);
  EXPECT_FALSE(StructuralModelExists());
  // A beam with no column at either end is reported too.
  EXPECT_EQ(Count(10122, {1, 1}), 1);
}

// Columns on both lines of a bay over two storeys, beams at every level,
// offsets given at the beam of level 1.
class BeamOffset : public CheckFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(BeamOffset, ABeamEndOffsetOfThreeQuartersOfTheStorey) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 2);
  Columns(1, 1, 2);
  Columns(2, 1, 2);
  Beams(1, 0, 0, 1);
  Beams(1, 1, 2);
  Beam(1, 1).df = static_cast<int16_t>(GetParam().second);
  // The storeys are 3000 high, so 2250 is exactly three quarters, in either direction. The offset
  // counts only when df is set: the third case has the same 2250 with df 0 and expects no message.
  Beam(1, 1).dvi = static_cast<int16_t>(GetParam().first);
  // The result is ignored because the test is about message 10108 alone.
  Check();
  EXPECT_EQ(Count(10108, {1, 1}), GetParam().second ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, BeamOffset,
                         ::testing::Values(std::make_pair(2250, true), std::make_pair(-2250, true),
                                           std::make_pair(2250, false)));

TEST_F(Members, ASmallerOffsetIsAccepted) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 2);
  Columns(1, 1, 2);
  Columns(2, 1, 2);
  Beams(1, 0, 0, 1);
  Beams(1, 1, 2);
  Beam(1, 1).df = 1;
  // One below the 2250 that raises 10108 in the cases above, so the limit itself is already
  // refused and this is the largest whole offset accepted.
  Beam(1, 1).dvi = 2249;
  EXPECT_TRUE(Check());
  EXPECT_FALSE(Raised(10108));
}

TEST_F(Members, ColumnsAtTheFoundationAreRemoved) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 1);
  // The columns start at level 0 on purpose. The check edits the building it is given: it sets the
  // section at the foundation to 0 and keeps the column of level 1.
  Columns(1, 0, 1);
  Columns(2, 0, 1);
  Beams(1, 0, 1);
  ASSERT_TRUE(Check());
  EXPECT_EQ(Column(0, 1).sezione, 0);
  EXPECT_NE(Column(1, 1).sezione, 0);
}

}  // namespace
