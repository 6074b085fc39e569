// The serviceability check of a column stack whose bars are laid: the
// section model of each rectangular zone counts every corner bar where the
// layout put it. Column line 1 of the drawing tests' building (40 x 40) with
// two phi 16 corners on side 0, two phi 12 corners on side 1 and two phi 12
// on each of sides 2 and 3: the layers of faces 2 and 3 each end in one phi
// 16 and one phi 12, where the common corner bar would make both phi 12.
#include <gtest/gtest.h>

#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/sections/column_corners.h"
#include "design/sections/slf_rect.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/rebardrawing/column_rebar_fixture.h"
#include "tests/support/column_runs.h"

namespace column_corner_service_check_test {

class ColumnCornerServiceCheck : public ColumnRebarFixture {};

TEST_F(ColumnCornerServiceCheck, DecompressionCountsTheCornersAsLaid) {
  SetRuns({ColumnRunOf(2, 16, 0, 1, 2, 1), ColumnRunOf(2, 12, 1, 1, 2, 1), ColumnRunOf(2, 12, 2, 1, 2),
           ColumnRunOf(2, 12, 3, 1, 2)});
  ASSERT_NO_FATAL_FAILURE(Reselect());
  GeoPil->LoadLaidReinforcement();
  cGeoPil& g = *GeoPil;
  ColumnStackZone& zone = g.zones[0];
  ASSERT_EQ(zone.faces[0].maxDiameter, 16);
  ASSERT_EQ(zone.faces[1].maxDiameter, 12);

  // Decompression (no width limit) in the frequent state: 50,000 kg and
  // 3,000,000 kg mm in every case of the foot zone.
  ProjectParameters.homogenisation = 15;
  const int j = 1;
  for (int L = 0; L < kLimitStateCount; ++L) LimitStateTable[L].crackCheck = 0;
  LimitStateTable[j].checkFlags |= CheckBitCrack;
  LimitStateTable[j].crackCheck = 1;
  LimitStateTable[j].crackWidthLimit = 0;
  for (ColumnStackZone& z : g.zones) z.states[j] = ColumnZoneState{};
  for (int c = 0; c < 4; ++c) {
    zone.states[j].axialForce[c] = 50000;
    zone.states[j].designMoment[c] = 3000000;
  }
  CPrgPil design;
  design.CheckCracking();

  // The same zone by the section model: with the laid places, and with the
  // common corner bar (no places).
  ColumnZoneRecord laid = ColumnServiceSection(zone, j, ZoneServiceFaces(zone));
  const ColumnZoneRecord common = laid;
  g.LaidZoneBars(0, laid.laid);
  const ColumnCorners corners = ColumnZoneCorners(laid, 1);
  ASSERT_EQ(corners.InLayerOfFace2(), 201 + 113);
  ASSERT_EQ(corners.InLayerOfFace3(), 201 + 113);
  CPrgSlfRet a, b;
  CPrgSlfRet::SetMaterials(a, design.LevelDesignData(g.storeys[0].level), j, 15);
  b = a;
  CPrgSlfRet::ColumnDecompression(a, laid, j);
  CPrgSlfRet::ColumnDecompression(b, common, j);
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 2; ++f) {
      SCOPED_TRACE(testing::Message() << "face (" << d << ", " << f << ")");
      EXPECT_EQ(zone.faces[ColumnServiceFace(d, f)].crackValue[j], a.result[d][f]);
      ASSERT_GT(a.result[d][f], 0);
      if (d == 1) {
        EXPECT_NE(a.result[d][f], b.result[d][f]);  // the layers of faces 2 and 3 differ
      }
    }
}

}  // namespace column_corner_service_check_test
