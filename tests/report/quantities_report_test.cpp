// The bill of quantities in the report on the small building of
// tests/support/quantities_building.h: the figures worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/records/project.h"
#include "report/engine/report_registry.h"
#include "tests/report/report_rows.h"
#include "tests/support/quantities_building.h"
#include "tests/support/recording_ui.h"

namespace {

class QuantityTables : public ReportRowsTest {
 protected:
  void SetUp() override {
    ReportRowsTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    ASSERT_TRUE(MakeQuantitiesBuilding(false));
    args.global = args.perLevel = args.perDiameter = true;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    ReportRowsTest::TearDown();
  }
  RecordingUserInterface ui;
  ReportTableArgs args;
};

TEST_F(QuantityTables, NothingDesignedWritesNothingAndTakesNoStep) {
  EXPECT_EQ(Steps("TableQuantities", args), 0);
  EXPECT_TRUE(Write({"TableQuantities"}, false, args).rows.empty());
}

TEST_F(QuantityTables, TheThreeTablesOfOneDesignedBeam) {
  ASSERT_TRUE(ReinforceBeamOverLines12());
  EXPECT_EQ(Steps("TableQuantities", args), 1);
  const RowsByTitle out = Write({"TableQuantities"}, false, args);
  const std::vector<std::string>& global = out.rows.at("Consuntivo delle quantità globali");
  // Per level from the top: beams, rafts, columns; then the total. No
  // level holds a raft: no raft row.
  ASSERT_EQ(global.size(), 5u);
  const std::vector<std::string> beams1 = SplitCells(global[0]), columns1 = SplitCells(global[1]);
  const std::vector<std::string> columns0 = SplitCells(global[3]);
  for (const std::string& row : global) EXPECT_EQ(row.find("Platee"), std::string::npos) << row;
  ASSERT_EQ(beams1.size(), 14u);
  // Four beams of 0.3 x 0.5 x 5 m: 3.00 m3 and 4 x 6.5 m2; four columns of 0.3 x 0.3 x 2.5 m on the
  // ground beams: 0.225 m3 and 3.0 m2 each.
  EXPECT_EQ(beams1[0], "1");
  EXPECT_EQ(beams1[3], "Travi");
  EXPECT_EQ(beams1[4], "26.00");
  EXPECT_EQ(beams1[5], "3.00");
  EXPECT_EQ(columns1[3], "Pilastri");
  EXPECT_EQ(columns1[4], "12.00");
  EXPECT_EQ(columns1[5], "0.90");
  EXPECT_EQ(columns1[13], "0.00");  // no column steel
  // Footings of 1.125 m3 and 3.0 m2 at level 0.
  EXPECT_EQ(columns0[4], "12.00");
  EXPECT_EQ(columns0[5], "4.50");
  const std::vector<std::string> total = SplitCells(global[4]);
  EXPECT_EQ(total[0], "Tot");
  EXPECT_EQ(total[5], "11.40");  // 3.00 + 0.90 + 3.00 + 4.50
  // Level 1 by diameter: phi 8 stirrups (5356.8 cm x 50 mm2 x 7.85e-7 = 0.21 qt), phi 16 bars; then the total.
  const std::vector<std::string>& perLevel = out.rows.at("Consuntivo di dettaglio dell'armatura ai livelli");
  ASSERT_EQ(perLevel.size(), 3u);
  const std::vector<std::string> phi8 = SplitCells(perLevel[0]);
  EXPECT_EQ(phi8[0], "1");
  EXPECT_EQ(phi8[1], Cp1252ToUtf8(DiameterSign) + "8");
  EXPECT_EQ(phi8[2], "...");
  EXPECT_EQ(phi8[5], "0.21");
  EXPECT_EQ(SplitCells(perLevel[1])[0], "");  // the level only on its first row
  EXPECT_EQ(SplitCells(perLevel[2])[0], "Tot");
  // By diameter: one row each, then the total at 100 %.
  const std::vector<std::string>& perDiameter = out.rows.at("Consuntivo di dettaglio delle barre per diametri");
  ASSERT_EQ(perDiameter.size(), 3u);
  EXPECT_EQ(SplitCells(perDiameter[2]).back(), "100.0 %");
}

}  // namespace
