// Plan, level and span checks: extents and elevations, coincident column
// lines, span ends, duplicates and overlaps, storey heights and the span
// lists of the column lines.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/check/plan_checks.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "tests/analysis/check/check_fixture.h"

namespace {

using PlanChecks = CheckFixture;

// Two storeys over a 5 m bay: lines 1 (0,0), 2 (5000,0), span 1-2, columns
// on both lines and beams at every level.
void Bay() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 2);
  CheckFixture::Columns(1, 1, 2);
  CheckFixture::Columns(2, 1, 2);
  CheckFixture::Beams(1, 0, 0, 1);
  CheckFixture::Beams(1, 1, 2);
}

TEST_F(PlanChecks, WithoutColumnLinesTheExtentsAreZero) {
  Dimensions.planOrigin[0] = 77;
  Dimensions.planExtents[1] = 77;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Dimensions.planOrigin[0], 0);
  EXPECT_EQ(Dimensions.planOrigin[1], 0);
  EXPECT_EQ(Dimensions.planExtents[0], 0);
  EXPECT_EQ(Dimensions.planExtents[1], 0);
  EXPECT_EQ(Dimensions.planOriginCm[0], 0.0);
  EXPECT_EQ(Count(10129), 1);
}

TEST_F(PlanChecks, ExtentsOriginAndElevations) {
  MakePlan({{-1000, 0}, {3001, 2000}, {0, -7}}, {}, 3);
  LevelTable[2].hp = 3500;
  ColumnLineTable[1].lf = 1;
  ComputePlanExtentsAndElevations();
  // Origin: halves of the sums truncated toward zero.
  EXPECT_EQ(Dimensions.planOrigin[0], 1000);
  EXPECT_EQ(Dimensions.planOrigin[1], 996);
  EXPECT_EQ(Dimensions.planExtents[0], 4001);
  EXPECT_EQ(Dimensions.planExtents[1], 2007);
  EXPECT_DOUBLE_EQ(Dimensions.planOriginCm[1], 99.6);
  EXPECT_EQ(Dimensions.nlf, 1);
  EXPECT_EQ(LevelTable[0].quota, 0);
  EXPECT_EQ(LevelTable[1].quota, 3000);
  EXPECT_EQ(LevelTable[2].quota, 6500);
  EXPECT_EQ(LevelTable[3].quota, 9500);
  EXPECT_EQ(ProjectParameters.totalHeight, 9500);
}

TEST_F(PlanChecks, ABayMakesAModel) {
  Bay();
  EXPECT_TRUE(Check());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PlanChecks, SpansWithTheSameEndsAreReportedBothWays) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}, {2, 1}}, 1);
  Columns(1, 1, 1);
  Columns(2, 1, 1);
  Beams(1, 0, 1);
  Beams(2, 0, 1);
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10104, {1, 2}), 1);
  EXPECT_EQ(Count(10104, {2, 1}), 1);
}

TEST_F(PlanChecks, AnUnusedDuplicateSpanIsDeleted) {
  MakePlan({{0, 0}, {5000, 0}}, {{2, 1}, {1, 2}}, 1);
  Columns(1, 1, 1);
  Columns(2, 1, 1);
  Beams(2, 0, 1);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Dimensions.nb, 1);
  EXPECT_FALSE(Raised(10104));
}

TEST_F(PlanChecks, ASpanFromALineToItselfInUseStopsTheCheckBeforeTheSlabs) {
  Bay();
  MakePlan({{0, 0}, {5000, 0}, {0, 5000}}, {{1, 2}, {3, 3}}, 2);
  Columns(1, 1, 2);
  Columns(2, 1, 2);
  Beams(1, 0, 2);
  Beams(2, 1, 1);
  Zone({1, 2}, 1, 1);  // two vertices: a slab error, never reached
  EXPECT_FALSE(Check());
  const auto texts = Messages();
  const auto length = std::find(texts.begin(), texts.end(), Text(10105, {2, 0}));
  const auto ends = std::find(texts.begin(), texts.end(), Text(10103, {2, 3, 3}));
  ASSERT_NE(length, texts.end());
  ASSERT_NE(ends, texts.end());
  EXPECT_LT(length - texts.begin(), ends - texts.begin());
  EXPECT_FALSE(Raised(10201));
  EXPECT_EQ(Dimensions.nb, 2);
}

TEST_F(PlanChecks, ASpanFromALineToItselfUnusedIsDeleted) {
  MakePlan({{0, 0}, {5000, 0}, {0, 5000}}, {{3, 3}, {1, 2}}, 1);
  Columns(1, 1, 1);
  Columns(2, 1, 1);
  Beams(2, 0, 1);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Dimensions.nb, 1);
  EXPECT_EQ(SpanDefinitionTable[0].i, 1);
  EXPECT_FALSE(Raised(10105));
  EXPECT_FALSE(Raised(10103));
}

// Spans 1-2 and 1-3 leaving line 1 at an angle whose cosine is `cosine`.
class SpanOverlap : public CheckFixture, public ::testing::WithParamInterface<std::pair<double, bool>> {};

TEST_P(SpanOverlap, NearlyCollinearSpansFromOneLine) {
  const double c = GetParam().first;
  const int32_t y = static_cast<int32_t>(std::lround(10000 * std::sqrt(1 - c * c)));
  const int32_t x = static_cast<int32_t>(std::lround(10000 * c));
  MakePlan({{0, 0}, {10000, 0}, {x, y}}, {{1, 2}, {1, 3}}, 1);
  for (int m = 1; m <= 3; ++m) Columns(m, 1, 1);
  Beams(1, 0, 1);
  Beams(2, 0, 1);
  Check();
  EXPECT_EQ(Count(10179, {2, 1}), GetParam().second ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cosine, SpanOverlap, ::testing::Values(std::make_pair(0.99, true), std::make_pair(0.98, false)));

TEST_F(PlanChecks, AColumnTopLoweredByItsWholeStorey) {
  Bay();
  ColumnLineTable[1].rc = 3000;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10113, {2, 2}), 1);
  EXPECT_EQ(MessageList.items[0][0].level, 2);
}

TEST_F(PlanChecks, AFoundationBeamDeeperThanTheFirstStorey) {
  Bay();
  LevelTable[1].hp = 700;  // 300 (30x30) + 500 (30x50) > 700
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10111, {1}), 1);
}

TEST_F(PlanChecks, CoincidentLinesBothUsedAreReportedAndTheModelStands) {
  MakePlan({{0, 0}, {5000, 0}, {0, 0}, {0, 5000}}, {{1, 2}, {3, 4}}, 1);
  for (int m = 1; m <= 4; ++m) Columns(m, 1, 1);
  Beams(1, 0, 1);
  Beams(2, 0, 1);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Count(10178, {1, 3}), 1);
  EXPECT_EQ(Count(10178, {3, 1}), 1);
  EXPECT_EQ(ui.messageBoxes.size(), 2u);  // the refusals of the deletion
  EXPECT_EQ(Dimensions.nc, 4);
}

TEST_F(PlanChecks, AnUnusedCoincidentLineIsDeleted) {
  MakePlan({{0, 0}, {0, 0}, {5000, 0}}, {{2, 3}}, 1);
  Columns(2, 1, 1);
  Columns(3, 1, 1);
  Beams(1, 0, 1);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Dimensions.nc, 2);
  EXPECT_EQ(SpanDefinitionTable[0].i, 1);
  EXPECT_FALSE(Raised(10178));
}

TEST_F(PlanChecks, PanelsAreClearedBelowTheFoundationAndUnderADeltaLevel) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 4);
  ColumnLineTable[0].lf = 2;
  Beams(1, 1, 4);
  Beam(1, 1).pan = 200;  // below the span's foundation level 2
  Beam(4, 1).pan = 200;
  Beam(3, 1).dp = 1;
  Beam(3, 1).pan = 200;
  ClampFoundationLevels();
  CountSpanBeams();
  EXPECT_EQ(Beam(1, 1).pan, 0);
  EXPECT_EQ(Beam(3, 1).pan, 0);
  EXPECT_EQ(Beam(4, 1).pan, 200);
  EXPECT_EQ(Messages(), std::vector<std::string>{Text(10175, {1, 3})});
  EXPECT_EQ(SpanDefinitionTable[0].beamCount, 3);
}

TEST_F(PlanChecks, ANinthSpanAtALineIsListedAtNeitherEnd) {
  std::vector<std::pair<int32_t, int32_t>> points{{0, 0}};
  std::vector<std::pair<int, int>> spans;
  for (int k = 0; k < 9; ++k) {
    const double a = k * 40 * 3.14159265358979 / 180;
    points.emplace_back(static_cast<int32_t>(5000 * std::cos(a)), static_cast<int32_t>(5000 * std::sin(a)));
    spans.emplace_back(1, k + 2);
  }
  MakePlan(points, spans, 1);
  LinkSpansToColumnLines();
  EXPECT_EQ(ColumnLineTable[0].nSpans, 8);
  EXPECT_EQ(ColumnLineTable[9].nSpans, 0);
  EXPECT_EQ(ColumnLineTable[8].nSpans, 1);
}

TEST_F(PlanChecks, FoundationLevelsAreKeptWithinTheLevels) {
  Bay();
  ColumnLineTable[0].lf = -3;  // as a damaged file may hold
  ColumnLineTable[1].lf = 9;
  ClampFoundationLevels();
  EXPECT_EQ(ColumnLineTable[0].lf, 0);
  EXPECT_EQ(ColumnLineTable[1].lf, 2);
  EXPECT_EQ(SpanDefinitionTable[0].lf, 2);
  EXPECT_EQ(Dimensions.nla, 2);
}

// What the members are built from is the line as held: no column at or
// below its foundation level (a line held at the top keeps none), and the
// highest foundation level that of the lines as held, as the saved file
// gives them to the check that analyses it again.
TEST_F(PlanChecks, AHeldFoundationLevelLeavesNoColumnAtOrBelowIt) {
  Bay();
  Dimensions.nlf = 0;
  ColumnLineTable[1].lf = 256;  // as a damaged file may hold
  ClampFoundationLevels();
  EXPECT_EQ(Dimensions.nlf, 2);
  for (int l = 0; l <= 2; ++l) EXPECT_EQ(Column(l, 2).sezione, 0) << l;
  EXPECT_NE(Column(1, 1).sezione, 0);
  EXPECT_NE(Column(2, 1).sezione, 0);
}

// The line's level range starts from its foundation level as held: from the
// stored one, the line reached level 256 of a three-level building, and the
// analysed project's model part was refused when it was opened again.
TEST_F(PlanChecks, AFoundationLevelBeyondTheLevelsLeavesTheLineWithinThem) {
  Bay();
  ColumnLineTable[1].lf = 256;  // as a damaged file may hold
  Check();
  EXPECT_EQ(ColumnLineTable[1].lf, 2);
  EXPECT_EQ(ColumnLineTable[1].topLevel, 2);
  EXPECT_TRUE(StoredModelPartValid());
}

TEST_F(PlanChecks, LoadConditionReferencesOutsideTheUserConditions) {
  Bay();
  Dimensions.nlod = 4;
  Beam(1, 1).idv = 5;
  Beam(2, 1).idv = 4;
  Column(1, 1).idv = 1;
  ResetLoadConditionReferences();
  EXPECT_EQ(Beam(1, 1).idv, 3);
  EXPECT_EQ(Beam(2, 1).idv, 4);
  EXPECT_EQ(Column(1, 1).idv, 3);
  EXPECT_EQ(Column(1, 1).idt, 1);
}

}  // namespace
