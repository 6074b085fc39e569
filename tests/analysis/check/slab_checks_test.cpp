// Slab zones and slab fields: orientation, types, vertices, edges and the
// beams that support each field.
#include <gtest/gtest.h>

#include "analysis/check/slab_checks.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/grid_building.h"

namespace {

using SlabChecks = CheckFixture;

// One 5 m bay on `storeys` storeys: lines 1 (0,0), 2 (5000,0), 3 (5000,5000),
// 4 (0,5000), spans 1-2, 2-3, 3-4, 4-1, columns at every level and beams
// everywhere; no zone yet.
void Square(int storeys) {
  // The lines run anticlockwise, so a zone listed 1, 2, 3, 4 has a positive area and each of its
  // edges lies on one span.
  CheckFixture::MakePlan({{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, storeys);
  for (int m = 1; m <= 4; ++m) CheckFixture::Columns(m, 1, storeys);
  for (int s = 1; s <= 4; ++s) {
    CheckFixture::Beams(s, 0, 0, 1);
    CheckFixture::Beams(s, 1, storeys);
  }
}

TEST_F(SlabChecks, ASquareWithASlabMakesAModel) {
  Square(1);
  Zone({1, 2, 3, 4}, 1, 1);
  EXPECT_TRUE(Check());
  EXPECT_TRUE(Messages().empty());
  // Measured between the column lines: 5000 mm x 5000 mm is 500 cm x 500 cm. The outline below is
  // the smaller one, drawn in by half a beam width, 150 mm.
  EXPECT_EQ(SlabZoneTable[0].a, 250000);  // cm2
  EXPECT_EQ(Dimensions.nst, 1);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(Beam(1, s).supportedEdges, 1) << s;
  // The outline lies on the inner faces of the beams (30 cm wide, centred).
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).outline[0].x, 150);
  EXPECT_EQ(LevelSlabFieldTable.At(1, 0).outline[0].y, 150);
}

TEST_F(SlabChecks, AClockwiseZoneIsTurnedRound) {
  Square(1);
  // The same square listed the other way round, which gives a negative signed area until the check
  // reverses the vertices.
  Zone({1, 4, 3, 2}, 1, 1);
  EXPECT_TRUE(Check());
  EXPECT_GT(SlabZoneArea(SlabZoneTable[0]), 0.0);
  EXPECT_GT(SlabZoneTable[0].a, 0);
}

TEST_F(SlabChecks, ASlabWithEveryVertexOnAnotherLevel) {
  Square(2);
  Zone({1, 2, 3, 4}, 1, 1);
  for (int k = 0; k < 4; ++k) LevelSlabFieldTable.At(1, 0).dp[k] = 1;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10117, {1, 1}), 1);
}

TEST_F(SlabChecks, RibbedSlabsOnTheFoundationGiveOneMessage) {
  MakeGridBuilding(2, 1, 1);
  // Both zones carry the fault, yet the message is expected once for the whole level, not once per
  // zone.
  for (int z = 0; z < 2; ++z) LevelSlabFieldTable.At(0, z).impalcato = 1;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10120), 1);
}

TEST_F(SlabChecks, JoistsAlongEveryBeamNeedTransverseDistribution) {
  Square(1);
  Zone({1, 2, 3, 4}, 1, 1);
  // Beams only along X at level 1, joists along X.
  Beam(1, 2).sezione = 0;
  Beam(1, 4).sezione = 0;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10202, {1, 1}), 1);
  EXPECT_EQ(Count(10116, {1, 1, 2, 4}), 1);
  // The beams stay as they were; a non-zero rt alone lifts the refusal. The second check starts
  // from an empty message list, or 10202 would still be found.
  SlabTypeTable[0].rt = 30;
  EXPECT_TRUE(Check());
  EXPECT_FALSE(Raised(10202));
}

TEST_F(SlabChecks, ARaftNeedsABeamOnEveryEdge) {
  Square(1);
  Zone({1, 2, 3, 4}, 0, 0);
  LevelSlabFieldTable.At(0, 0).impalcato = 2;  // solid
  Beam(0, 3).sezione = 0;
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10119, {1}), 1);
  EXPECT_EQ(MessageList.items[0][0].level, 0);
  EXPECT_EQ(MessageList.items[0][0].kind, 11);
}

TEST_F(SlabChecks, AnUpperSlabWithAnEdgeUnsupportedIsAWarning) {
  Square(1);
  Zone({1, 2, 3, 4}, 1, 1);
  // The same gap that refuses a raft at level 0 only warns here, and the model is still made.
  Beam(1, 3).sezione = 0;
  EXPECT_TRUE(Check());
  EXPECT_EQ(Messages(), std::vector<std::string>{Text(10116, {1, 1, 3, 4})});
}

TEST_F(SlabChecks, AZoneOfTwoVerticesIsReportedOnce) {
  Square(3);
  // The zone covers three levels, but its vertices are shared by them, so the fault is reported
  // once.
  Zone({1, 2}, 1, 3);
  EXPECT_FALSE(Check());
  EXPECT_EQ(Count(10201, {1}), 1);
}

TEST_F(SlabChecks, AnEdgeWithoutASpan) {
  Square(1);
  Zone({1, 2, 3, 4}, 1, 1);
  SlabZoneTable[0].v[2] = 2;  // 1, 2, 2, 4: no span 2-2 or 2-4
  SlabZoneTable[0].v[1] = 3;
  SlabZoneTable[0].v[2] = 2;
  // The vertices now run 1, 3, 2, 4. Edges 1-3 and 2-4 are diagonals that no span joins, while 3-2
  // and 4-1 lie on spans.
  EXPECT_FALSE(Check());
  EXPECT_TRUE(Raised(10121));
}

}  // namespace
