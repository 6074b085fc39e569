// The heights of the bar groups a beam design writes are what the program's
// own reader takes (0 .. 32767 mm from the top): beams 60 mm deep under a
// cover of 250 mm (both let in by the data check) put their bottom bars at
// 60 - 250 - 6 = -196 mm, which the reader held at 0 on reopening, said.
// Written at 0, the file reopens as designed.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Every bar group of every beam line: face and height.
std::vector<std::pair<int, int>> GroupHeights() {
  std::vector<std::pair<int, int>> heights;
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      const BeamReinfRecord& r = BeamReinfTable.At(l, f);
      for (int i = 0; r.runCount > 0 && i < r.runCount; ++i)
        heights.emplace_back(BeamRuns(r)[i].face, BeamRuns(r)[i].heightPosition);
    }
  return heights;
}

class BeamBarHeights : public AnalysisTest {
 protected:
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
  }
};

TEST_F(BeamBarHeights, TheBottomBarsOfABeamShallowerThanItsCoverLieAtZeroAndReopenAsDesigned) {
  RecordingUserInterface ui;
  ui.defaultAnswer = AnswerOk;
  const fs::path dir = FreshTestFolder("pelsar-beam-bar-heights");
  MakeGridBuilding(2, 1, 1);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 60, 0);
  for (int l = 0; l < Dimensions.nl; ++l) BeamSpecTable.bars[l].cf = 250;
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(RunElasticAnalysisAction());
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams,
                                                 [] { Design().DesignBeams(); }));
  const std::vector<std::pair<int, int>> designed = GroupHeights();
  int bottom = 0;
  for (const auto& [face, height] : designed) {
    EXPECT_GE(height, 0);
    if (face == 2) {
      ++bottom;
      EXPECT_EQ(height, 0);
    }
  }
  EXPECT_GT(bottom, 0);
  ASSERT_TRUE(SaveAndOpenAgain(dir, ProjectFileBinary, ui)) << ProjectFileFailure();
  for (size_t i = 0; i < ui.messageBoxes.size(); ++i) ADD_FAILURE() << ui.MessageTextUtf8(i);
  EXPECT_EQ(GroupHeights(), designed);
  fs::remove_all(dir);
}

}  // namespace
