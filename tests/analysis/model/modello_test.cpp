/*
 * Checks when EnsureModel runs the data check and opens the model window, and which result slots
 * cModello clears. The test layers replace both actions with lambdas that count calls, and a test
 * picks the check's outcome before calling EnsureModel. The model flag in the global
 * ProjectStateFlags links successive calls: a passed check sets it, and later calls reuse the
 * model instead of checking again.
 */
#include "analysis/model/modello.h"

#include <gtest/gtest.h>

#include "analysis/check/check_data.h"

#include "model/building.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/recording_ui.h"
#include "tests/support/row_frame.h"
#include "tests/support/square_plan.h"

namespace {

class EnsureModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBuilding();
    MakeSquarePlan();
    MessageList.ClearAll();
    views_.showModelWindow = [this] { ++windows_; };
    analysis_.checkData = [this] {
      ++checks_;
      return checkResult_;
    };
  }
  void TearDown() override { MessageList.ClearAll(); }
  RecordingUserInterface ui_;
  TestAnalysisLayer analysis_;
  TestViewLayer views_;
  int checks_ = 0, windows_ = 0;
  bool checkResult_ = true;
};

TEST_F(EnsureModelTest, NothingWithoutColumnLines) {
  Dimensions.nc = 0;
  EnsureModel(0);
  EXPECT_EQ(checks_, 0);
  EXPECT_EQ(windows_, 0);
}

TEST_F(EnsureModelTest, AFailedCheckShowsItsMessage) {
  checkResult_ = false;
  EnsureModel(-1);
  EXPECT_EQ(checks_, 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  ASSERT_EQ(ui_.messageBoxes.size(), 1u);
  EXPECT_EQ(ui_.messageBoxes[0].caption, "Controllo dati");
  EXPECT_EQ(ui_.messageBoxes[0].text.rfind("! Errore di congruenza nei dati", 0), 0u);
  EXPECT_EQ(windows_, 0);  // phase -1 never opens the model window
}

TEST_F(EnsureModelTest, AValidModelIsNotCheckedAgain) {
  EnsureModel(0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  EXPECT_EQ(windows_, 1);  // phase 0 always shows the model window
  EnsureModel(1);          // the analysis phase has no messages
  EXPECT_EQ(checks_, 1);
  EXPECT_EQ(windows_, 1);
  // The message is added while ProjectPhase is 1, and the same EnsureModel(1) that stayed quiet
  // before now opens the window, taking the count from 1 to 2.
  ProjectPhase = 1;
  AddCheckMessage(" nota", 0, -1, -1);
  ProjectPhase = 0;
  EnsureModel(1);
  EXPECT_EQ(windows_, 2);
  EnsureModel(-1);
  EXPECT_EQ(windows_, 2);
  EXPECT_TRUE(ui_.messageBoxes.empty());
}

TEST(StructuralModel, SeismicResultsAreClearedFromTheFirstSeismicSlot) {
  MakeRowFrameBuilding();
  Dimensions.nlod = 3;
  cModello model;
  // Fatal assertions, because the lines below index result tables that must exist by then.
  ASSERT_TRUE(model.arraysAllocated);
  ASSERT_TRUE(model.AllocateResults(3));
  EXPECT_EQ(LoadSlotTables.displacements.size(), 3u);
  // Slot 2 is the last one kept and slot 3 the first one cleared, so 5 survives and 6 becomes 0;
  // slot 15 shows that clearing reaches well past the three displacement tables.
  BeamResults[2][0].axial = 5;
  BeamResults[3][0].axial = 6;
  ColumnResults[15][0].torque = 7;
  ColumnLineResults[3][0].value[0] = 1.0f;
  model.ClearSeismicResults();
  EXPECT_EQ(BeamResults[2][0].axial, 5);
  EXPECT_EQ(BeamResults[3][0].axial, 0);
  EXPECT_EQ(ColumnResults[15][0].torque, 0);
  EXPECT_EQ(ColumnLineResults[3][0].value[0], 0.0f);
  // Check results start at zero for every element.
  EXPECT_EQ(ColumnCheckResults.size(), static_cast<size_t>(Dimensions.nct));
  EXPECT_EQ(BeamCheckResults[0].reinforcementPct, 0);
  EXPECT_EQ(NodeCheckResults.size(), static_cast<size_t>(Dimensions.nc * Dimensions.nl));
}

}  // namespace
