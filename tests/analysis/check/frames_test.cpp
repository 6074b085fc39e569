// Frames: chains of collinear spans, their direction and node lists, the
// one-node frames of the column lines no frame covers, and the failures of
// the frame table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/check/frames.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/failing_allocation.h"

namespace {

using Frames = CheckFixture;

constexpr double kPi = 3.14159265358979323846;

std::vector<int> Nodes(int frame) {
  const int16_t* nodes = FrameNodes(frame);
  if (!nodes) return {};
  return std::vector<int>(nodes, nodes + FrameTable[frame].nNodes);
}

std::vector<int> SpanList(int frame) {
  const int16_t* spans = FrameSpans(frame);
  if (!spans) return {};
  return std::vector<int>(spans, spans + FrameTable[frame].nSpans);
}

// Frames with at least one span.
int ChainFrames() {
  int n = 0;
  for (int f = 0; f < Dimensions.nt; ++f) n += FrameTable[f].nSpans > 0;
  return n;
}

// Columns on every line at level 1, beams on every span at levels 0 and 1.
void Equip() {
  for (int m = 1; m <= Dimensions.nc; ++m) CheckFixture::Columns(m, 1, 1);
  for (int s = 1; s <= Dimensions.nb; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, 1);
  }
}

TEST_F(Frames, ThreeCollinearSpansMakeOneFrameWhicheverComesFirst) {
  MakePlan({{0, 0}, {5000, 0}, {10000, 0}, {15000, 0}}, {{2, 3}, {1, 2}, {3, 4}}, 1);
  Equip();
  ASSERT_TRUE(Check());
  EXPECT_EQ(ChainFrames(), 1);
  EXPECT_EQ(Nodes(0), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(SpanList(0), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(FrameTable[0].dir, 0);
  EXPECT_EQ(Dimensions.nnt, 4);
  EXPECT_EQ(ProjectParameters.greatestFrameLength, 15000);
  // Each line also stands on a one-node frame along Y.
  EXPECT_EQ(Dimensions.nt, 5);
  for (int f = 1; f < 5; ++f) {
    EXPECT_EQ(FrameTable[f].nNodes, 1);
    EXPECT_EQ(FrameTable[f].dir, 1);
  }
}

// Two spans from line 1 through line 2, the second bent by `degrees`.
class FrameKink : public CheckFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FrameKink, ABentSpanContinuesTheFrameUpToAboutTwentyDegrees) {
  const double a = GetParam().first * kPi / 180;
  MakePlan({{0, 0}, {5000, 0}, {5000 + static_cast<int32_t>(5000 * std::cos(a)), static_cast<int32_t>(5000 * std::sin(a))}},
           {{1, 2}, {2, 3}}, 1);
  Equip();
  ASSERT_TRUE(Check());
  EXPECT_EQ(ChainFrames(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Degrees, FrameKink, ::testing::Values(std::make_pair(15, 1), std::make_pair(25, 2)));

TEST_F(Frames, TwoBeamsFromOneLineAtFiveDegreesOverlap) {
  const double a = 5 * kPi / 180;
  MakePlan({{0, 0}, {5000, 0}, {static_cast<int32_t>(5000 * std::cos(a)), static_cast<int32_t>(5000 * std::sin(a))}},
           {{1, 2}, {1, 3}}, 1);
  Equip();
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10179, {2, 1}), 1);
}

TEST_F(Frames, AFrameDrawnRightToLeftRunsLeftToRight) {
  MakePlan({{10000, 0}, {5000, 0}, {0, 0}}, {{1, 2}, {2, 3}}, 1);
  Equip();
  ASSERT_TRUE(Check());
  EXPECT_EQ(Nodes(0), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(SpanList(0), (std::vector<int>{1, 0}));
  EXPECT_GT(FrameTable[0].dirCos[0], 0.0);
  EXPECT_DOUBLE_EQ(FrameTable[0].dirCos[1], 0.0);
}

TEST_F(Frames, ALineWithColumnsAndNoBeamsStandsOnTwoOneNodeFrames) {
  MakePlan({{0, 0}, {5000, 0}, {0, 5000}, {9000, 9000}}, {{1, 2}, {1, 3}}, 1);
  Equip();
  Columns(4, 1, 1);
  ColumnLineTable[3].plinto = 1;
  ASSERT_TRUE(Check());
  int atLine1 = 0, atLine4 = 0;
  for (int f = 0; f < Dimensions.nt; ++f)
    for (int node : Nodes(f)) {
      atLine1 += node == 0;
      atLine4 += node == 3 && FrameTable[f].nNodes == 1;
    }
  EXPECT_EQ(atLine1, 2);  // the X and the Y frame, no one-node frame
  EXPECT_EQ(atLine4, 2);
}

TEST_F(Frames, ALineInFourParallelFrames) {
  std::vector<std::pair<int32_t, int32_t>> points{{0, 0}};
  std::vector<std::pair<int, int>> spans;
  for (int degrees : {0, 15, 30, -15}) {
    const double a = degrees * kPi / 180;
    points.emplace_back(static_cast<int32_t>(5000 * std::cos(a)), static_cast<int32_t>(5000 * std::sin(a)));
    spans.emplace_back(1, static_cast<int>(points.size()));
  }
  MakePlan(points, spans, 1);
  Equip();
  ColumnLineTable[0].ot = 0;
  ColumnLineTable[0].alfa = 0;
  EXPECT_TRUE(Check());
  const std::string text = Text(10109, {1, 4, 'X'});
  EXPECT_NE(text.find("direzione X"), std::string::npos);
  EXPECT_EQ(Count(10109, {1, 4, 'X'}), 1);
}

TEST_F(Frames, ALineAlignedWithItsFrameStaysAligned) {
  const double a = 10 * kPi / 180;
  MakePlan({{0, 0}, {5000, 0}, {5000 + static_cast<int32_t>(5000 * std::cos(a)), static_cast<int32_t>(5000 * std::sin(a))}},
           {{1, 2}, {2, 3}}, 1);
  Equip();
  ColumnLineTable[1].ot = 0;  // as the grid stores a line along its frame
  ColumnLineTable[1].alfa = 0;
  ASSERT_TRUE(Check());
  const ColumnLineRecord& line = ColumnLineTable[1];
  EXPECT_EQ(line.ot, 0);
  EXPECT_EQ(line.telaio, 0);
  // Along the chord of its neighbours on the frame.
  EXPECT_NEAR(std::atan2(line.dirCos[1], line.dirCos[0]), 5 * kPi / 180, 1e-3);
  ASSERT_TRUE(Check());
  EXPECT_EQ(ColumnLineTable[1].ot, 0);
}

TEST_F(Frames, AFailedAllocationOfTheFrameTableRefusesTheModelWithAMessage) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 1);
  Equip();
  {
    // The table of nb + 2 nc = 5 frames cannot be had.
    FailingAllocation fail(5 * sizeof(FrameRecord));
    EXPECT_FALSE(Check());
    EXPECT_GE(fail.Failures(), 1);
  }
  EXPECT_EQ(Count(10205), 1);
  EXPECT_EQ(Dimensions.nt, 0);
}

TEST_F(Frames, AFailedFinalReallocationRefusesTheModelWithAMessage) {
  MakePlan({{0, 0}, {5000, 0}}, {{1, 2}}, 1);
  Equip();
  {
    // The first table (5 frames) is had; the table cut down to the frames
    // made (three: the span's and one per line) is not.
    FailingAllocation fail(3 * sizeof(FrameRecord));
    EXPECT_FALSE(Check());
    EXPECT_GE(fail.Failures(), 1);
  }
  EXPECT_EQ(Count(10205), 1);
  EXPECT_EQ(Dimensions.nt, 0);
  EXPECT_FALSE(FrameTable.Allocated());
}

}  // namespace
