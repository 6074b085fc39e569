// The stirrups a column design writes are what the program's own reader
// takes: a column so wide that its stirrups want more legs than a project
// file keeps (127) holds them there and says so, and stirrups grown from an
// odd diameter stop at the largest a file keeps (32 mm), not at 33 mm; the
// file then reopens with nothing held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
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

// The most legs (either direction) and the largest diameter of the stirrups
// of every column record.
struct Stirrups {
  int legs = 0, diameter = 0;
};
Stirrups LargestStirrups() {
  Stirrups most;
  for (int c = 0; c < ColumnReinfTable.Count(); ++c) {
    const ColumnReinfRecord& r = ColumnReinfTable[c];
    const ColumnStirrupRecord* s = ColumnStirrups(r);
    for (int z = 0; s && z < r.zoneCount; ++z) {
      most.legs = std::max({most.legs, static_cast<int>(s[z].legsMain), static_cast<int>(s[z].legsSecondary)});
      most.diameter = std::max<int>(most.diameter, s[z].diameter);
    }
  }
  return most;
}

bool ColumnMessageHas(const std::string& text) {
  for (int i = 0; i < MessageList.count[PhaseColumns]; ++i)
    if (MessageList.items[PhaseColumns][i].text.find(text) != std::string::npos) return true;
  return false;
}

class ColumnStirrupsWithinTheRecords : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    dir_ = FreshTestFolder("pelsar-column-stirrups-within-the-records");
    ui.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
    fs::remove_all(dir_);
  }
  void DesignColumns() {
    ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned,
                                                   DesignLayer::Operation::DesignColumns,
                                                   [] { Design().DesignColumns(); }));
  }
  // Saved and opened again: no box says a value was held, and the stirrups
  // are those designed.
  void ExpectReopensAsDesigned() {
    const Stirrups designed = LargestStirrups();
    ASSERT_TRUE(SaveAndOpenAgain(dir_, ProjectFileBinary, ui)) << ProjectFileFailure();
    for (size_t i = 0; i < ui.messageBoxes.size(); ++i) ADD_FAILURE() << ui.MessageTextUtf8(i);
    EXPECT_EQ(LargestStirrups().legs, designed.legs);
    EXPECT_EQ(LargestStirrups().diameter, designed.diameter);
  }
  RecordingUserInterface ui;
  fs::path dir_;
};

// Columns of 32 x 32 m (the most the section grid lets in) on a bay of 40 m:
// (32,000 - 2 x 30) / 200 + 2 = 161 legs and more were wanted.
TEST_F(ColumnStirrupsWithinTheRecords, LegsBeyondWhatAFileKeepsAreHeldAndSaid) {
  MakeGridBuilding(1, 1, 1, 40000);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  SetEveryColumnSection(32000, 32000);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignColumns();
  EXPECT_EQ(LargestStirrups().legs, kStoredStirrupLegsMax);
  EXPECT_TRUE(ColumnMessageHas(" bracci di staffa oltre i 127 che un progetto registra: tenuti al limite"));
  ExpectReopensAsDesigned();
}

// A stirrup diameter of 23 mm in the rules, grown in steps of 2 under slabs
// of 32,000 kg/m2 on columns of 40 x 40: 31 mm is not enough, and 32 is the
// last step.
TEST_F(ColumnStirrupsWithinTheRecords, AnOddStirrupGrowsToTheLargestDiameterAFileKeeps) {
  MakeGridBuilding(2, 1, 2);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  SetEveryColumnSection(400, 400);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int l = 1; l < Dimensions.nl; ++l)
    for (int z = 0; z < Dimensions.ns; ++z) {
      SlabFieldRecord& f = LevelSlabFieldTable.At(l, z);
      f.scp = f.scv = 32000;
    }
  for (int l = 0; l < Dimensions.nl; ++l) ColumnSpecTable.bars[l].ds = 23;
  ASSERT_TRUE(RunElasticAnalysisAction());
  DesignColumns();
  EXPECT_EQ(LargestStirrups().diameter, kStoredBarDiameterMax);
  ExpectReopensAsDesigned();
}

}  // namespace
