// What a design writes is what the program's own reader takes: a side of a
// column zone or a beam run that would need more bars than a project file
// keeps (128) is an under-sized section, said by the design and kept to what
// fits, not a record the reader holds to its limits on reopening.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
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
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The most bars on one side of one zone of each column record.
int MostColumnSideBars() {
  int most = 0;
  for (int c = 0; c < ColumnReinfTable.Count(); ++c) {
    const ColumnReinfRecord& r = ColumnReinfTable[c];
    const ColumnBarRun* runs = ColumnRuns(r);
    for (int z = 1; runs && z <= r.zoneCount; ++z)
      for (int side = 0; side < 5; ++side) {
        int bars = 0;
        for (int i = 0; i < r.runCount; ++i)
          if (runs[i].side == side && runs[i].firstZone <= z && z <= runs[i].lastZone) bars += runs[i].count;
        most = std::max(most, bars);
      }
  }
  return most;
}

// The most bars of one beam run.
int MostBeamRunBars() {
  int most = 0;
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      const BeamReinfRecord& r = BeamReinfTable.At(l, f);
      for (int i = 0; r.runCount > 0 && i < r.runCount; ++i) most = std::max<int>(most, BeamRuns(r)[i].count);
    }
  return most;
}

// The messages of a phase that start like message `id` up to its first
// placeholder.
std::vector<std::string> MessagesLike(int phase, int id) {
  const std::string text = LoadResString(id);
  const std::string head = text.substr(0, text.find('%'));
  std::vector<std::string> found;
  for (int i = 0; i < MessageList.count[phase]; ++i)
    if (MessageList.items[phase][i].text.rfind(head, 0) == 0 &&
        MessageList.items[phase][i].text.find(" ferri ") != std::string::npos)
      found.push_back(MessageList.items[phase][i].text);
  return found;
}

// A 2 x 1 bay, 2-storey building whose slabs carry the most their grid
// takes, 32,000 kg/m2 permanent and as much variable: its columns asked for
// 205 bars on one side of a zone, its beams for 385 in one run.
class DesignsWithinTheRecords : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    dir_ = FreshTestFolder("pelsar-designs-within-the-records");
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(2, 1, 2);
    ProjectParameters.seismicZone = 0;
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    for (int l = 1; l < Dimensions.nl; ++l)
      for (int z = 0; z < Dimensions.ns; ++z) {
        SlabFieldRecord& f = LevelSlabFieldTable.At(l, z);
        f.scp = f.scv = 32000;
      }
    ASSERT_TRUE(RunElasticAnalysisAction());
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
    fs::remove_all(dir_);
  }
  RecordingUserInterface ui;
  fs::path dir_;
};

TEST_F(DesignsWithinTheRecords, ASideBeyondOneRunIsAnUnderSizedSectionAndTheFileReopensAsDesigned) {
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams,
                                                 [] { Design().DesignBeams(); }));
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned,
                                                 DesignLayer::Operation::DesignColumns,
                                                 [] { Design().DesignColumns(); }));
  // Kept to what fits, and said: the full side or run is laid.
  EXPECT_EQ(MostColumnSideBars(), kStoredRunBarsMax);
  EXPECT_EQ(MostBeamRunBars(), kStoredRunBarsMax);
  const std::vector<std::string> columns = MessagesLike(PhaseColumns, 29661);
  ASSERT_FALSE(columns.empty());
  EXPECT_NE(columns[0].find(" pilastro "), std::string::npos) << columns[0];
  EXPECT_NE(columns[0].find(", servono pi\xF9 di 128 ferri su un lato"), std::string::npos) << columns[0];
  const std::vector<std::string> beams = MessagesLike(PhaseBeams, 29662);
  ASSERT_FALSE(beams.empty());
  EXPECT_NE(beams[0].find(", servono pi\xF9 di 128 ferri "), std::string::npos) << beams[0];
  // The file reopens with every bar as the design laid it: nothing held.
  const int columnBars = MostColumnSideBars(), beamBars = MostBeamRunBars();
  ASSERT_TRUE(SaveAndOpenAgain(dir_, ProjectFileBinary, ui)) << ProjectFileFailure();
  for (size_t i = 0; i < ui.messageBoxes.size(); ++i) ADD_FAILURE() << ui.MessageTextUtf8(i);
  EXPECT_EQ(MostColumnSideBars(), columnBars);
  EXPECT_EQ(MostBeamRunBars(), beamBars);
}

}  // namespace
