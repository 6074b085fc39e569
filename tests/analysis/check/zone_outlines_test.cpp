// Slab zones whose plan outline crosses itself or has no area are refused
// by the data check with a message naming the zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/polygon_outline.h"
#include "model/records/column.h"
#include "model/records/slab_zone.h"
#include "tests/analysis/check/check_fixture.h"

namespace {

// Nine lines on a 5 m grid, 1 (0,0) 2 (5000,0) 3 (10000,0) / 4 5 6 at y 5000 /
// 7 8 9 at y 10000, the twelve spans between neighbours, columns and beams
// everywhere from the foundation up to level 1.
void Grid() {
  std::vector<std::pair<int32_t, int32_t>> points;
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) points.push_back({ix * 5000, iy * 5000});
  std::vector<std::pair<int, int>> spans;
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 2; ++ix) spans.push_back({iy * 3 + ix + 1, iy * 3 + ix + 2});
  for (int ix = 0; ix < 3; ++ix)
    for (int iy = 0; iy < 2; ++iy) spans.push_back({iy * 3 + ix + 1, iy * 3 + ix + 4});
  CheckFixture::MakePlan(points, spans, 1);
  for (int m = 1; m <= 9; ++m) CheckFixture::Columns(m, 1, 1);
  for (int s = 1; s <= static_cast<int>(spans.size()); ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, 1);
  }
}

// One 5 m bay: lines 1 (0,0), 2 (5000,0), 3 (5000,5000), 4 (0,5000), the
// four spans round it, columns and beams from the foundation to level 1.
void Square() {
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 1);
  for (int m = 1; m <= 4; ++m) CheckFixture::Columns(m, 1, 1);
  for (int s = 1; s <= 4; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, 1);
  }
}

void MoveLine(int line, int32_t x, int32_t y) {
  ColumnLineTable[line - 1].xf = x;
  ColumnLineTable[line - 1].yf = y;
}

struct ZoneCase {
  const char* name;
  std::function<void()> make;  // the plan and the zone
  int id;                      // 10210 crossing, 10211 degenerate
  std::vector<int32_t> args;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class ZoneOutlines : public CheckFixture, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneOutlines, RefusedNamingTheZone) {
  const ZoneCase& c = GetParam();
  c.make();
  EXPECT_FALSE(Check());
  std::string expected = Text(c.id);
  switch (c.args.size()) {
    case 1: expected = Text(c.id, {c.args[0]}); break;
    case 4: expected = Text(c.id, {c.args[0], c.args[1], c.args[2], c.args[3]}); break;
  }
  EXPECT_EQ(Count(c.id, {}), 0);  // never unformatted
  const std::vector<std::string> messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end())
      << expected << "\nin\n" << ::testing::PrintToString(messages);
}

const ZoneCase kZones[] = {
    // A raft on one 5 m bay whose line 2 is dragged from x 5000 to -5000:
    // side 2-3 crosses side 4-1.
    {"RaftWithALineDraggedAcross",
     [] {
       Square();
       CheckFixture::Zone({1, 2, 3, 4}, 0, 0);
       LevelSlabFieldTable.At(0, 0).impalcato = 2;  // solid: a raft
       MoveLine(2, -5000, 0);
     },
     10210, {1, 2, 3, 4}},
    // A slab whose edges run along the spans of the zones beside it and
    // come back through line 5 (a figure of eight).
    {"SlabThroughTheSpansOfOtherZones",
     [] {
       Grid();
       CheckFixture::Zone({1, 2, 5, 6, 9, 8, 5, 4}, 1, 1);
     },
     10211, {1}},
    // A slab over three lines in a row: its last side runs back along the
    // other two.
    {"SlabAlongOneLine",
     [] {
       Grid();
       CheckFixture::Zone({1, 2, 3}, 1, 1);
     },
     10210, {1, 2, 3, 3}},
    // A line listed twice in a row.
    {"SlabWithALineTwice",
     [] {
       Grid();
       CheckFixture::Zone({1, 2, 2, 5, 4}, 1, 1);
     },
     10211, {1}},
};

INSTANTIATE_TEST_SUITE_P(Zones, ZoneOutlines, ::testing::ValuesIn(kZones),
                         [](const ::testing::TestParamInfo<ZoneCase>& i) { return std::string(i.param.name); });

using ZoneOutlineChecks = CheckFixture;

TEST_F(ZoneOutlineChecks, SoundZonesRaiseNothing) {
  Grid();
  // An L over three bays, a vertex in the middle of a straight side included.
  Zone({1, 2, 3, 6, 5, 8, 7, 4}, 1, 1);
  EXPECT_TRUE(Check()) << ::testing::PrintToString(Messages());
  EXPECT_FALSE(Raised(10210));
  EXPECT_FALSE(Raised(10211));
}

// The outline test itself, on whole coordinates far apart (exact in
// extended precision).
TEST(OutlineDefects, FarCoordinatesAreTestedExactly) {
  const double big = 2147483000.0;
  int a = -2, b = -2;
  const double xs[] = {-big, big, big, -big}, ys[] = {-big, -big, big, big};
  EXPECT_EQ(FindOutlineDefect(xs, ys, 4, &a, &b), OutlineSound);
  EXPECT_EQ(a, -1);
  // A bow tie: the second and the fourth side cross.
  const double bx[] = {-big, big, -big, big}, by[] = {-big, big, big, -big};
  EXPECT_EQ(FindOutlineDefect(bx, by, 4, &a, &b), OutlineCrossing);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  // A vertex one unit off the opposite side does not touch it; on it, it does.
  const double tx[] = {0, big, big, 1, 0}, ty[] = {0, 0, big, 1, big};
  EXPECT_EQ(FindOutlineDefect(tx, ty, 5, &a, &b), OutlineSound);
  const double ux[] = {0, big, big, 0, 0}, uy[] = {0, 0, big, 1, big};
  EXPECT_EQ(FindOutlineDefect(ux, uy, 5, &a, &b), OutlineCrossing);
  EXPECT_EQ(FindOutlineDefect(ux, uy, 2, &a, &b), OutlineDegenerate);
}

}  // namespace
