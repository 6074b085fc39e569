// The strength check of a column stack whose 30 x 50 columns hold four phi
// 20 on each long face: loaded 10.8 % above the textbook resisting moment
// (every bar with its strain at its own depth) it fails, at 95 % it passes,
// and the resisting moment it keeps lies within 1 % of the textbook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_zone_state.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/design/textbook_column_section.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"

namespace column_intermediate_bars_check_test {

constexpr int kUls = LimitStateUltimate;
constexpr double kPhi20 = 314;  // trunc(pi 10^2)
constexpr double kN = 60000;    // kg

class LongFaceBarsStack : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    MakeGridBuilding(1, 1, 2);
    SetEveryColumnSection(300, 500);
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(Analysis().CheckData());
    ASSERT_NE(GeoPil, nullptr);
    ASSERT_TRUE(GeoPil->BuildColumnStack(0));
    for (int L = 0; L < kLimitStateCount; ++L) {
      LimitStateTable[L].checkFlags = 0;
      LimitStateTable[L].crackCheck = 0;
    }
    LimitStateTable[kUls].checkFlags = CheckBitStrength;
    InitCheckSummary();
    MessageList.ClearAll();
    ProjectPhase = PhaseColumns;
    // The long faces (500 mm) take two phi 20 between the corners; the
    // short faces hold the corners alone.
    const ColumnStackZone& first = GeoPil->zones[0];
    ASSERT_TRUE(first.faces[0].depth == 500 || first.faces[2].depth == 500);
    strongAxis = first.faces[0].depth == 500 ? 0 : 1;
    for (ColumnStackZone& z : GeoPil->zones) {
      for (int f = 0; f < 4; ++f) {
        ColumnFaceBlock& b = z.faces[f];
        const bool layerFace = strongAxis == 0 ? f < 2 : f >= 2;  // the layers of the strong axis
        if (f < 2) {
          b.barCount = layerFace ? 2 : 4;  // faces 0 and 1 count their corners
        } else {
          b.barCount = layerFace ? 0 : 2;
        }
        b.steelArea = static_cast<int32_t>(b.barCount * kPhi20);
        b.maxDiameter = b.minDiameter = 20;
        b.axisDistance = 40;
      }
      for (ColumnZoneState& s : z.states) s = ColumnZoneState{};
    }
  }
  // The textbook moment about the strong axis: 2 phi 20 at depths 40, 180,
  // 320 and 460 of the 500, width 300, the strengths of the ultimate state.
  double Textbook() const {
    CPrgPil design;
    const LevelDesignRecord& lv = design.LevelDesignData(GeoPil->storeys[0].level);
    const textbook_column::Materials m{lv.concreteCompression[kUls], lv.barSteel[kUls],
                                       static_cast<double>(lv.steelModulus), 0.002, 0.0035, lv.steelUltimateStrain};
    const textbook_column::Section s{300, 500, {{40, 2 * kPhi20}, {180, 2 * kPhi20}, {320, 2 * kPhi20}, {460, 2 * kPhi20}}};
    return textbook_column::ResistingMoment(s, m, kN);
  }
  // Case 2 j + 0 of zone 0 (the strong axis, positive moment) loaded with M.
  void Load(double M) {
    const int c = 2 * strongAxis;
    ColumnZoneState& s = GeoPil->zones[0].states[kUls];
    for (int k = 0; k < 4; ++k) s.axialForce[k] = static_cast<int32_t>(kN);
    s.moment[c] = static_cast<int32_t>(M);
  }
  static int Count(int id) {
    const std::string head = FormatResString(id).substr(0, 20);
    int n = 0;
    for (int i = 0; i < MessageList.count[PhaseColumns]; ++i)
      n += MessageList.items[PhaseColumns][i].text.compare(0, head.size(), head) == 0;
    return n;
  }
  int strongAxis = 0;
};

TEST_F(LongFaceBarsStack, TenPointEightPerCentAboveTheTextbookFails) {
  const double MR = Textbook();
  Load(1.108 * MR);
  CPrgPil design;
  design.CheckBending(kUls, kUls);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][kUls], 1);
  EXPECT_EQ(Count(10158), 1);
  const double kept = GeoPil->zones[0].states[kUls].resistingMoment[2 * strongAxis];
  EXPECT_NEAR(kept, MR, 0.01 * MR);
  EXPECT_LT(static_cast<double>(CheckSummaryTable.minRatio[CheckStrength][kUls]), 1 / (1.09 * 1.09));
}

TEST_F(LongFaceBarsStack, NinetyFivePerCentOfTheTextbookPasses) {
  Load(0.95 * Textbook());
  CPrgPil design;
  design.CheckBending(kUls, kUls);
  EXPECT_EQ(CheckSummaryTable.failures[CheckStrength][kUls], 0);
  EXPECT_EQ(Count(10158), 0);
}

}  // namespace column_intermediate_bars_check_test
