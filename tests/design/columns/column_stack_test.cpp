// The column stack of a small analysed building: its storeys, zones and
// heights, and the bar layout of the runs filled in here.
#include "design/columns/column_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/frame_geometry.h"
#include "design/base/design_base.h"
#include "design/columns/column_design.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/column_runs.h"
#include "tests/support/grid_building.h"

namespace {

class ColumnStack : public AnalysisTest {
 protected:
  // One bay of 5 m, two storeys of 3 m, a footing under every line, the model
  // generated (with it the frame geometry and the stack object).
  void Model(int storeys = 2) {
    MakeGridBuilding(1, 1, storeys);
    ProjectParameters.seismicZone = 0;
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(Analysis().CheckData());
    ASSERT_NE(GeoPil, nullptr);
  }
};

// Bar runs on line 1: count, diameter, side, first and last zone.
void SetRuns(std::initializer_list<ColumnBarRun> runs) {
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_TRUE(GrowColumnRuns(r, static_cast<int>(runs.size())));
  ASSERT_TRUE(ReserveColumnStirrups(r, 4));
  int i = 0;
  for (const ColumnBarRun& run : runs) ColumnRuns(r)[i++] = run;
}

TEST_F(ColumnStack, StoreysZonesAndHeightsOfTwoStoreys) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  const cGeoPil& g = *GeoPil;
  EXPECT_EQ(g.storeyCount, 2);
  EXPECT_EQ(g.zoneCount, 4);
  EXPECT_EQ(g.jointCount, 3);
  EXPECT_EQ(g.firstLevel, 1);
  EXPECT_EQ(g.lastLevel, 2);
  EXPECT_EQ(g.isValid, 1);
  EXPECT_EQ(g.layoutPending, 1);
  // Storey 0 from the footing's top (500) to the soffit of the 500 beams at
  // 3000: clear 2000; storey 1 from 3000 to 5500: 2500. The storeys meet.
  EXPECT_EQ(g.storeys[0].clearStart[0], 500);
  EXPECT_EQ(g.storeys[0].clearEnd[0], 2500);
  EXPECT_EQ(g.storeys[0].commonClearHeight, 2000);
  EXPECT_EQ(g.storeys[1].commonClearHeight, 2500);
  EXPECT_EQ(g.storeys[0].next, 1);
  EXPECT_EQ(g.storeys[1].previous, 0);
  EXPECT_EQ(g.storeys[1].zoneBase, g.storeys[0].headLimit);
  EXPECT_EQ(g.joints[1].depth, 500);
  // Half the clear height per zone, the joint's depth on a head zone.
  EXPECT_EQ(g.ZonesHeight(0, 0), 1000);
  EXPECT_EQ(g.ZonesHeight(1, 1), 1500);
  EXPECT_EQ(g.ZonesHeight(2, 3), 1250 + 1250 + 500);
  EXPECT_EQ(g.ZonesHeight(0, 3), 1000 + 1500 + 1250 + 1750);
  EXPECT_EQ(g.ZoneOfLevel(1), 0);
  EXPECT_EQ(g.ZoneOfLevel(2), 2);
  EXPECT_EQ(g.ZoneOfLevel(0), -1);
  EXPECT_EQ(g.StoreyOfLevel(2), 1);
  // Only the top zone stops every bar.
  for (int side = 0; side < 5; ++side) {
    EXPECT_EQ(g.zones[1].continues[side], 1);
    EXPECT_EQ(g.zones[3].continues[side], 0);
  }
}

// A damaged file's forces at the limits of their fields ask a face for
// 455,942 bars of 4,710 mm2: 2,147,486,820 mm2, past the 32-bit range by
// 3,173. The area is taken off in 64 bits and the face's balance held at the
// integer limit, not wrapped round to a surplus of steel.
TEST_F(ColumnStack, BarsForForcesAtTheLimitsAreCountedWithinTheIntegers) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  cGeoPil& g = *GeoPil;
  ASSERT_GT(g.zoneCount, 0);
  ColumnFaceBlock& f = g.zones[0].faces[1];
  f.barCount = 0;
  f.steelArea = 0;
  f.providedArea = 0;
  g.AddBarsToZones(1, 455942, 4710, 0, 0);
  EXPECT_EQ(f.barCount, 455942);
  EXPECT_EQ(f.steelArea, INT32_MIN);
  EXPECT_DOUBLE_EQ(f.providedArea, 2147486820.0);
}

TEST_F(ColumnStack, SectionsOfFiftyMillimetresOrLessGiveNoStack) {
  ASSERT_NO_FATAL_FAILURE(Model());
  const int type = LevelColumnTable.At(1, 0).sezione;
  ColumnSectionTable[type - 1].b = 50;
  ColumnSectionTable[type - 1].h = 50;
  EXPECT_FALSE(GeoPil->BuildColumnStack(0));
  EXPECT_EQ(GeoPil->isValid, 0);
}

TEST_F(ColumnStack, FaceOffsetsFollowThePlacementCode) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ColumnLineTable[0].filo = 1;
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 0), 400);
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 1), 0);
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 2), 0);
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 3), -300);
  ColumnLineTable[0].filo = 5;
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 0), 200);
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 3), -150);
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 4), 0);
  // A placement code outside 1..9 from a damaged file centres the section.
  ColumnLineTable[0].filo = 12;
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 0), 200);
  EXPECT_EQ(ColumnFaceOffset(0, 300, 400, 1), -200);
}

TEST_F(ColumnStack, DesignedColumnsKeepTheBuiltStack) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  GeoPil->zones[0].faces[0].steelArea = 1234;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  EXPECT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_EQ(GeoPil->zones[0].faces[0].steelArea, 1234);
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  EXPECT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_EQ(GeoPil->zones[0].faces[0].steelArea, 0);
}

// A line whose section axes lie at 45 degrees to both frames: each frame
// serves either role equally well, and the first frame through the line
// takes both.
TEST_F(ColumnStack, AFrameAtFortyFiveDegreesTakesBothRoles) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  const int first = std::min(GeoPil->frameA, GeoPil->frameB);
  ASSERT_NE(GeoPil->frameA, GeoPil->frameB);  // aligned: one frame per role
  const double c = 0.7071067811865476;         // cos 45 = sin 45, the same double
  ColumnLineTable[0].dirCos[0] = ColumnLineTable[0].dirCos[1] = c;
  GeoPil->columnLine = -1;
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_EQ(GeoPil->frameA, first);
  EXPECT_EQ(GeoPil->frameB, first);
  EXPECT_EQ(GeoPil->storeyCount, 2);
}

class ColumnBars : public ColumnStack {
 protected:
  void SetUp() override {
    ColumnStack::SetUp();
    ASSERT_NO_FATAL_FAILURE(Model());
    for (int l = 0; l < ColumnSpecTable.bars.Capacity(); ++l) ColumnSpecTable.bars[l].cf = 30;
    ProjectParameters.minLapLength = 400;
    ProjectParameters.barContinuation = 0;
  }
  const ColumnBarGroup* GroupOfRun(int run, int nth = 0) {
    for (int i = 0; i < GeoPil->barGroupCount; ++i)
      if (GeoPil->barGroups[i].run == run && !GeoPil->barGroups[i].isStarter && nth-- == 0) return &GeoPil->barGroups[i];
    return nullptr;
  }
};

TEST_F(ColumnBars, ZoneAreasFromTheRuns) {
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 16, 0, 1, 4), ColumnRunOf(2, 16, 1, 1, 4), ColumnRunOf(1, 14, 2, 1, 2)}));
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  GeoPil->LoadZoneReinforcement();
  const ColumnStackZone& z0 = GeoPil->zones[0];
  EXPECT_EQ(z0.faces[0].steelArea, 402);
  EXPECT_EQ(z0.faces[1].steelArea, 402);
  EXPECT_EQ(z0.faces[2].steelArea, 154);
  EXPECT_EQ(z0.faces[3].steelArea, 0);
  EXPECT_EQ(z0.faces[0].maxDiameter, 16);
  EXPECT_EQ(z0.faces[3].minDiameter, 100);
  EXPECT_EQ(z0.faces[0].axisDistance, 30 + 8);
  EXPECT_EQ(z0.bondPerimeter, 2 * static_cast<int>(2 * 16 * 3.14159265358979) + static_cast<int>(14 * 3.14159265358979));
  EXPECT_EQ(GeoPil->zones[2].faces[2].steelArea, 0);
}

TEST_F(ColumnBars, LayoutPlacesCornersAndRoundsLengthsToFiftyMillimetres) {
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 16, 0, 1, 4), ColumnRunOf(1, 26, 1, 1, 4), ColumnRunOf(1, 14, 2, 1, 2)}));
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  ASSERT_TRUE(GeoPil->LayoutBars());
  EXPECT_EQ(GeoPil->layoutPending, 0);
  EXPECT_EQ(GeoPil->barGroupCount, 4);
  // Face 0 of a 300 wide section, cover 30: slots at -150 + 40 = -110 and
  // +110; the corner bars move by 16 / 2 - 10 = -2 toward the face's inside.
  const ColumnBarGroup* a = GroupOfRun(0, 0);
  const ColumnBarGroup* b = GroupOfRun(0, 1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->coordinate, -112);
  EXPECT_EQ(b->coordinate, 112);
  EXPECT_EQ(a->planPoint.x, 250 - 38);
  EXPECT_EQ(a->planPoint.y, -112);
  // One bar on face 1: one slot at the low end, also the last, moved by
  // 26 / 2 - 10 = 3 toward the low end.
  ASSERT_NE(GroupOfRun(1), nullptr);
  EXPECT_EQ(GroupOfRun(1)->coordinate, -113);
  // One bar on face 2 of 500: slots -210, 0, 210; the corners stay free.
  ASSERT_NE(GroupOfRun(2), nullptr);
  EXPECT_EQ(GroupOfRun(2)->coordinate, 0);

  // Lengths. A run through the whole stack: half the span of each of its
  // zones, 3000 + 3000, with no lap above the top: 6000 - 50.
  EXPECT_EQ(a->start, 0);
  EXPECT_EQ(a->length, 5950);
  EXPECT_EQ(a->headEnd, 0);
  EXPECT_EQ(a->footEnd, 0);
  // The run of storey 0 goes on straight into storey 1 (same section) and
  // laps there by its anchorage, rounded up to 50 mm, at least the minimum lap.
  CPrgPil design;
  const LevelDesignRecord& d = design.LevelDesignData(1);
  int anchorage = std::max(d.anchorageDiameters, d.minAnchorageDiameters) * 14;
  anchorage = (anchorage - 1) / 50 * 50 + 50;
  const ColumnBarGroup* c = GroupOfRun(2);
  EXPECT_EQ(c->headEnd, 2);
  EXPECT_EQ(c->length, 3000 + std::max(anchorage, 400));
  EXPECT_EQ(c->end, c->start + c->length);
  EXPECT_EQ(GeoPil->zones[2].faces[2].lapArea, 154);
  for (int i = 0; i < GeoPil->barGroupCount; ++i) EXPECT_EQ(GeoPil->barGroups[i].length % 50, 0) << i;

  // Traced, the bars keep those lengths (the faces line up: no crank), and
  // the runs stay as stored, their length field (the tidy's zone heights,
  // here what the test wrote) included: a drawing leaves the project as it was.
  const ColumnReinfRecord& record = ColumnReinfTable[0];
  for (int i = 0; i < record.runCount; ++i) ColumnRuns(record)[i].length = static_cast<int16_t>(100 + i);
  const std::vector<ColumnBarRun> stored(ColumnRuns(record), ColumnRuns(record) + record.runCount);
  GeoPil->UpdateBarGroups();
  EXPECT_EQ(a->length, 5950);
  EXPECT_EQ(c->length, 3000 + std::max(anchorage, 400));
  for (int i = 0; i < record.runCount; ++i)
    EXPECT_EQ(std::memcmp(&ColumnRuns(record)[i], &stored[static_cast<size_t>(i)], sizeof(ColumnBarRun)), 0)
        << "run " << i << " length " << ColumnRuns(record)[i].length;
}

// A bar that starts in the upper storey continues the bar of its side that
// ends in the head zone below at its place, when that one is of no smaller
// diameter: the lower bar is marked continued, the upper one's foot taken as
// extended; a thicker upper bar or a bar of another side continues nothing.
TEST_F(ColumnBars, AnUpperBarContinuesTheBarBelowOfItsSide) {
  const struct {
    int lowerDiameter, upperDiameter, upperSide;
    bool linked;
  } cases[] = {{16, 16, 2, true}, {20, 16, 2, true}, {16, 20, 2, false}, {16, 16, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lowerDiameter << " below, " << c.upperDiameter << " above on side "
                                    << c.upperSide);
    // Face 0 and 1 through both storeys; on face 2 one bar in storey 0
    // (zones 1-2) and one in storey 1 (zones 3-4), both at the face's centre.
    ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 16, 0, 1, 4), ColumnRunOf(2, 16, 1, 1, 4),
                                     ColumnRunOf(1, c.lowerDiameter, 2, 1, 2),
                                     ColumnRunOf(1, c.upperDiameter, c.upperSide, 3, 4)}));
    GeoPil->columnLine = -1;
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
    ASSERT_TRUE(GeoPil->LayoutBars());
    const ColumnBarGroup* lower = GroupOfRun(2);
    const ColumnBarGroup* upper = GroupOfRun(3);
    ASSERT_TRUE(lower && upper);
    ASSERT_NE(lower->headEnd, 0);
    EXPECT_EQ((lower->flags & kBarContinuedAbove) != 0, c.linked);
    // (An upper bar that continues nothing may have its foot extended by its anchorage.)
    if (c.linked) {
      EXPECT_NE(upper->flags & kBarFootExtended, 0);
    }
    // The bars through both storeys continue nothing and are continued by nothing.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(GroupOfRun(run)->flags & kBarContinuedAbove, 0) << run;
  }
}

// The bars of a face stand symmetric about its middle wherever its zones
// allow it. Face 2 of 500 (cover 30, slots from -210 to 210) holds a run
// through the upper storey (zones 3-4) and one in its foot zone (zone 3):
//   three bars above and two more at the foot: zone 4 has slots every 105,
//   zone 3 every 70; the run's outer bars take the mirror-image slots
//   (-140 and 140 in zone 3, the outer ones of two equally near), so the
//   five bars stand in mirror pairs about the middle, the run's third at 0;
//   one bar above and one more at the foot: the run's bar holds the middle
//   slot of zone 4 and keeps the middle in zone 3, between its slots -70 and
//   70 (taking the first); the foot bar takes the other, 70. No layout could
//   have zone 3 symmetric as well.
TEST_F(ColumnBars, AFacesBarsStandSymmetricAboutItsMiddleWhereTheZonesAllow) {
  const ColumnBarRun corners[2] = {ColumnRunOf(2, 16, 0, 1, 4), ColumnRunOf(2, 16, 1, 1, 4)};
  const struct {
    int through, foot;
    std::vector<int> expected;  // coordinates of the face's bars, ascending
  } cases[] = {{3, 2, {}}, {1, 1, {0, 70}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.through << " bars through, " << c.foot << " at the foot");
    ASSERT_NO_FATAL_FAILURE(
        SetRuns({corners[0], corners[1], ColumnRunOf(c.through, 16, 2, 3, 4), ColumnRunOf(c.foot, 16, 2, 3, 3)}));
    GeoPil->columnLine = -1;
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
    ASSERT_TRUE(GeoPil->LayoutBars());
    std::vector<int> at;
    for (int run = 2; run < 4; ++run)
      for (int k = 0; const ColumnBarGroup* g = GroupOfRun(run, k); ++k) at.push_back(g->coordinate);
    std::sort(at.begin(), at.end());
    ASSERT_EQ(static_cast<int>(at.size()), c.through + c.foot);
    if (!c.expected.empty()) {
      EXPECT_EQ(at, c.expected);
      EXPECT_EQ(GroupOfRun(2)->coordinate, 0);
      continue;
    }
    for (size_t k = 0; k < at.size(); ++k) EXPECT_EQ(at[k], -at[at.size() - 1 - k]) << k;
    EXPECT_EQ(at[2], 0);
    // Above, the run's three bars alone: mirror pairs and the middle.
    std::vector<int> above;
    for (int k = 0; const ColumnBarGroup* g = GroupOfRun(2, k); ++k) above.push_back(g->coordinate);
    std::sort(above.begin(), above.end());
    ASSERT_EQ(above.size(), 3u);
    EXPECT_EQ(above[0], -above[2]);
    EXPECT_EQ(above[1], 0);
  }
}

TEST_F(ColumnBars, SecondLayoutWithoutRebuildKeepsTheBarsUntilRelaidOut) {
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 16, 0, 1, 4)}));
  ASSERT_TRUE(Design().BuildColumnStack(1, true));
  EXPECT_EQ(GeoPil->barGroupCount, 2);
  ColumnRuns(ColumnReinfTable[0])[0].count = 3;
  EXPECT_TRUE(GeoPil->LayoutBars());
  EXPECT_EQ(GeoPil->barGroupCount, 2);
  Design().RelayoutColumnStack();
  EXPECT_TRUE(GeoPil->LayoutBars());
  EXPECT_EQ(GeoPil->barGroupCount, 3);
}

TEST_F(ColumnBars, LineWithoutRunsLaysNothingOut) {
  EXPECT_FALSE(Design().BuildColumnStack(1, true));
  EXPECT_TRUE(Design().BuildColumnStack(1, false));
}

TEST_F(ColumnBars, StackAtALevelOnlyWithinItsLevels) {
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 16, 0, 1, 4)}));
  EXPECT_TRUE(Design().BuildColumnStackAtLevel(2, 1));
  EXPECT_EQ(GeoPil->currentLevel, 2);
  EXPECT_FALSE(Design().BuildColumnStackAtLevel(0, 1));
  EXPECT_FALSE(Design().BuildColumnStackAtLevel(3, 1));
}

// A design from absurd demands may ask for more bars on a side than one full
// run (128) holds: no section holds them, and their layout (a slot for each
// bar of the side in every zone) would not end. The stack is then not laid
// out; up to 128 it is.
TEST_F(ColumnBars, SidesBeyondOneFullRunAreNotLaidOut) {
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(100, 12, 0, 1, 4), ColumnRunOf(28, 12, 0, 3, 4)}));
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_TRUE(GeoPil->LayoutBars());
  EXPECT_EQ(GeoPil->barGroupCount, 128);
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(100, 12, 0, 1, 4), ColumnRunOf(29, 12, 0, 3, 4)}));
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_FALSE(GeoPil->LayoutBars());
  EXPECT_EQ(GeoPil->barGroupCount, 0);
}

TEST_F(ColumnBars, DamagedRunsAreLeftOutNotFollowed) {
  // Zones outside the stack, a reversed range, a face beyond the circle.
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 16, 0, 1, 9), ColumnRunOf(2, 16, 1, 3, 2), ColumnRunOf(4, 16, 7, 1, 4), ColumnRunOf(2, 16, 3, 1, 4)}));
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_TRUE(GeoPil->LayoutBars());
  EXPECT_EQ(GeoPil->barGroupCount, 2);
}

}  // namespace

namespace {

TEST_F(ColumnStack, StoreysApartAreNotLinkedAndStopTheirBars) {
  MakeGridBuilding(1, 1, 3);
  ProjectParameters.seismicZone = 0;
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  LevelColumnTable.At(2, 0).sezione = 0;
  ASSERT_TRUE(Analysis().CheckData());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  ASSERT_EQ(GeoPil->storeyCount, 2);
  EXPECT_EQ(GeoPil->storeys[0].topLevel, 1);
  EXPECT_EQ(GeoPil->storeys[1].bottomLevel, 2);
  EXPECT_EQ(GeoPil->storeys[0].next, -1);
  EXPECT_EQ(GeoPil->storeys[1].previous, -1);
  for (int side = 0; side < 5; ++side) {
    EXPECT_EQ(GeoPil->zones[1].continues[side], 0);
    EXPECT_EQ(GeoPil->zones[2].continues[side], 0);
  }
}

TEST_F(ColumnStack, StirrupZonesFitWholeSpacings) {
  ASSERT_NO_FATAL_FAILURE(Model());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_TRUE(ReserveColumnStirrups(r, 4));
  ColumnStirrupRecord* st = ColumnStirrups(r);
  // Storey 0: clear from 500 to 2500 (H 2000), zone base 0, head limit 3000.
  // End stretches of 500 at 100, middle at 200: both runs 500 + 500 = 1000,
  // the middle 1000 a whole number of spacings; an exact multiple of 100
  // takes one more: 1100, less the 500 outside: ends of 60 cm, middle 200 - 120.
  st[0] = ColumnStirrupRecord{2, 2, 8, 10, 50, 0};
  st[1] = ColumnStirrupRecord{2, 2, 8, 20, 0, 0};
  GeoPil->FitStirrupZones(0);
  EXPECT_EQ(st[0].length, 60);
  EXPECT_EQ(st[1].length, 80);
  // Middle at 300: 1000 leaves 100, half of it on each run: 1050, cut back to
  // 1000 (50 is not below 100 / 3): ends of 50 cm, middle 100.
  st[0] = ColumnStirrupRecord{2, 2, 8, 10, 50, 0};
  st[1] = ColumnStirrupRecord{2, 2, 8, 30, 0, 0};
  GeoPil->FitStirrupZones(0);
  EXPECT_EQ(st[0].length, 50);
  EXPECT_EQ(st[1].length, 100);
  // No spacing: nothing changes.
  st[1].spacing = 0;
  st[0].length = 33;
  GeoPil->FitStirrupZones(0);
  EXPECT_EQ(st[0].length, 33);
}

// A storey of 800 m (the largest the data check takes): clear from 500 to
// 799,500 (H 799,000), zone base 0. End stretches of 500 at 100, middle at
// 200: D = 799,000 - 1000 is a whole number of 200s; both runs 500 + 500 =
// 1000, an exact multiple of 100, take one more: 1100, less the 500 outside:
// ends of 60 cm, the middle 79,900 - 120 = 79,780 cm, beyond the 16-bit
// field: held to 32767 and returned for the design to say.
TEST_F(ColumnStack, StirrupStretchBeyondItsFieldIsHeldAndReturned) {
  MakeGridBuilding(1, 1, 2);
  LevelTable[1].hp = 800000;
  ProjectParameters.seismicZone = 0;
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(Analysis().CheckData());
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  const ColumnStoreyRecord& sr = GeoPil->storeys[0];
  ASSERT_EQ(std::max(sr.clearStart[0], sr.clearStart[1]), 500);
  ASSERT_EQ(std::min(sr.clearEnd[0], sr.clearEnd[1]), 799500);
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_TRUE(ReserveColumnStirrups(r, 4));
  ColumnStirrupRecord* st = ColumnStirrups(r);
  st[0] = ColumnStirrupRecord{2, 2, 8, 10, 50, 0};
  st[1] = ColumnStirrupRecord{2, 2, 8, 20, 0, 0};
  EXPECT_EQ(GeoPil->FitStirrupZones(0), 79780);
  EXPECT_EQ(st[0].length, 60);
  EXPECT_EQ(st[1].length, INT16_MAX);
  // The 3 m storey above fits: nothing held.
  st[2] = ColumnStirrupRecord{2, 2, 8, 10, 50, 0};
  st[3] = ColumnStirrupRecord{2, 2, 8, 20, 0, 0};
  EXPECT_EQ(GeoPil->FitStirrupZones(1), 0);
  EXPECT_GT(st[3].length, 0);
}

// Two storeys of 40 m on a concrete of the least bond the grid lets in
// (fbk 0.01 kg/cm2): the anchorage of a 20 mm bar is held to 1000
// diameters, 20,000 mm. A bar of face 2 starting in the upper storey laps
// into the storey below on a separate starter bar (bar continuation on):
// the starter reaches min(40 m below, 20,000) under the bar's start and
// runs on min(bar, 20,000) above it, 40,000 mm in all, past the 32,767 of a
// 16-bit field, which held it to 32,767 and drew and billed it short.
TEST_F(ColumnStack, AStarterBarLongerThanSixteenBitsIsKeptWhole) {
  MakeGridBuilding(1, 1, 2);
  LevelTable[1].hp = LevelTable[2].hp = 40000;
  ProjectParameters.seismicZone = 0;
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int c = 0; c < ConcreteClassTable.Capacity(); ++c) ConcreteClassTable[c].fbk = 1;
  for (int l = 0; l < ColumnSpecTable.bars.Capacity(); ++l) ColumnSpecTable.bars[l].cf = 30;
  ProjectParameters.minLapLength = 400;
  ProjectParameters.barContinuation = 1;
  ASSERT_TRUE(Analysis().CheckData());
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 20, 0, 1, 4), ColumnRunOf(2, 20, 1, 1, 4), ColumnRunOf(1, 20, 2, 3, 4)}));
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  ASSERT_TRUE(GeoPil->LayoutBars());
  CPrgPil design;
  ASSERT_EQ(design.LevelDesignData(2).anchorageDiameters, 1000);
  const ColumnBarGroup *bar = nullptr, *starter = nullptr;
  for (int i = 0; i < GeoPil->barGroupCount; ++i) {
    const ColumnBarGroup& g = GeoPil->barGroups[i];
    if (g.run != 2) continue;
    (g.isStarter ? starter : bar) = &g;
  }
  ASSERT_TRUE(bar && starter);
  ASSERT_GE(bar->length, 20000);
  EXPECT_EQ(bar->lapLength, 40000);
  EXPECT_EQ(bar->lapBelow, 20000);
  EXPECT_EQ(starter->length, 40000);
  EXPECT_EQ(starter->start, bar->start - 20000);
}

TEST_F(ColumnStack, NextAndPreviousStackWrapOverTheLinesWithBars) {
  ASSERT_NO_FATAL_FAILURE(Model());
  for (int line : {0, 2}) {
    ColumnReinfRecord& r = ColumnReinfTable[line];
    ASSERT_TRUE(GrowColumnRuns(r, 1));
    ColumnRuns(r)[0] = ColumnBarRun{2, 16, 0, 1, 4, 0, 0};
  }
  ASSERT_TRUE(Flux.SelectColumnWithBars(1));
  EXPECT_TRUE(GeoPil->SelectNextStack());
  EXPECT_EQ(GeoPil->columnLine, 2);
  EXPECT_TRUE(GeoPil->SelectNextStack());
  EXPECT_EQ(GeoPil->columnLine, 0);
  EXPECT_TRUE(GeoPil->SelectPreviousStack());
  EXPECT_EQ(GeoPil->columnLine, 2);
  // Up a level on the same line, then over the top to the next line with bars.
  ASSERT_TRUE(Flux.SelectColumnStackAtLevel(1, 1, true));
  EXPECT_TRUE(GeoPil->SelectNextLevel());
  EXPECT_EQ(GeoPil->columnLine, 0);
  EXPECT_EQ(GeoPil->currentLevel, 2);
  EXPECT_TRUE(GeoPil->SelectNextColumn());
  EXPECT_EQ(GeoPil->columnLine, 2);
  EXPECT_EQ(GeoPil->currentLevel, 2);
  // Without bars anywhere nothing qualifies, after one round.
  ClearColumnReinf(ColumnReinfTable[0]);
  ClearColumnReinf(ColumnReinfTable[2]);
  EXPECT_FALSE(GeoPil->SelectNextStack());
  EXPECT_FALSE(GeoPil->SelectPreviousLevel());
}

}  // namespace

namespace {

TEST_F(ColumnBars, BarShapesAreCollectedNumberedAndMerged) {
  ASSERT_NO_FATAL_FAILURE(SetRuns({ColumnRunOf(2, 16, 0, 1, 4), ColumnRunOf(2, 16, 1, 1, 4), ColumnRunOf(1, 14, 2, 1, 2)}));
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  // The 16s of faces 0 and 1 share one shape; the 14 is another.
  EXPECT_EQ(GeoPil->CollectBarGroups(0, 3, false), 2);
  EXPECT_EQ(GeoPil->barGroups[0].sameCount, 4);
  EXPECT_EQ(GeoPil->barGroups[4].sameCount, 1);
  // Only the upper storey: the 14 is out of range.
  EXPECT_EQ(GeoPil->CollectBarGroups(2, 3, false), 1);
  EXPECT_EQ(GeoPil->barGroups[4].collectIndex, 0);
  // Marks go by run: three, two bars of mark 1 on face 0.
  EXPECT_EQ(GeoPil->NumberBarGroups(0, 3, false), 3);
  EXPECT_EQ(GeoPil->barGroups[0].mark, 1);
  EXPECT_EQ(GeoPil->barGroups[0].markCount, 2);
  EXPECT_EQ(GeoPil->barGroups[2].mark, 2);
  GeoPil->MergeBarGroups();
  EXPECT_EQ(GeoPil->barGroups[0].barCount, 2);
  EXPECT_EQ(GeoPil->barGroups[1].barCount, 0);
  EXPECT_EQ(GeoPil->barGroups[4].barCount, 1);
}

TEST_F(ColumnBars, CollectionStopsAtSixtyFourShapes) {
  // 70 runs over the whole stack on faces 0 and 1, one bar each, every one
  // its own diameter.
  std::vector<ColumnBarRun> runs;
  for (int i = 0; i < 70; ++i) runs.push_back(ColumnRunOf(1, 6 + i, i < 35 ? 0 : 1, 1, 4));
  ColumnReinfRecord& r = ColumnReinfTable[0];
  ASSERT_TRUE(GrowColumnRuns(r, 70));
  for (int i = 0; i < 70; ++i) ColumnRuns(r)[i] = runs[static_cast<size_t>(i)];
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_EQ(GeoPil->CollectBarGroups(0, 3, false), 64);
  // The later groups were not examined.
  int unexamined = 0;
  for (int i = 0; i < GeoPil->barGroupCount; ++i) unexamined += GeoPil->barGroups[i].collectIndex == 0;
  EXPECT_EQ(unexamined, GeoPil->barGroupCount - 64);
}

}  // namespace
