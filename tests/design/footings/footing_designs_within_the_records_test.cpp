// What the footing design writes is what the program's own reader takes: a
// bar group that would need more bars than a project file keeps (127) is an
// under-sized footing, said by the design and kept to what fits, not a
// record the reader holds to its limits on reopening; the areas that lead
// there are summed without leaving the integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/footings/footing.h"
#include "design/footings/footing_drivers.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Every bar group of every footing record: line, kind, count, diameter.
std::vector<std::vector<int>> EveryFootingGroup() {
  std::vector<std::vector<int>> groups;
  for (int line = 0; line < FootingReinfTable.Count(); ++line) {
    const FootingReinfRecord& r = FootingReinfTable[line];
    const FootingBarRecord* bars = FootingBars(r);
    for (int i = 0; bars && i < r.barCount; ++i)
      groups.push_back({line, bars[i].barKind, bars[i].count, bars[i].diameter});
  }
  return groups;
}

int MostBarsOfAFootingGroup() {
  int most = 0;
  for (const std::vector<int>& g : EveryFootingGroup()) most = std::max(most, g[2]);
  return most;
}

bool FootingMessageSaid(const std::string& text) {
  for (int i = 0; i < MessageList.count[PhaseFootings]; ++i)
    if (MessageList.items[PhaseFootings][i].text == text) return true;
  return false;
}

class FootingDesignsWithinTheRecords : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    dir_ = FreshTestFolder("pelsar-footing-designs-within-the-records");
    ui.defaultAnswer = AnswerOk;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
    AnalysisTest::TearDown();
    fs::remove_all(dir_);
  }
  static void DesignFootings() {
    ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseFootings, FlagFootingsDesigned,
                                                   DesignLayer::Operation::DesignFootings,
                                                   [] { Design().DesignFootings(); }));
  }
  RecordingUserInterface ui;
  fs::path dir_;
};

// One bay, one storey, slabs at the most their grid takes (32,000 kg/m2
// permanent and as much variable) on a concrete of fck 1 kg/cm2: the
// strength design asks both directions of every footing for areas at the
// integer limit, which the steel ratio once summed as integers, and for
// 32,767 bars a group.
TEST_F(FootingDesignsWithinTheRecords, AConcreteOfNoStrengthGivesGroupsTheFileKeepsAndARatioOfTheWholeAreas) {
  MakeGridBuilding(1, 1, 1);
  ProjectParameters.seismicZone = 0;
  SetLimitStateDefaults();
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int z = 0; z < Dimensions.ns; ++z) {
    SlabFieldRecord& f = LevelSlabFieldTable.At(1, z);
    f.scp = f.scv = 32000;
  }
  ConcreteClassTable[0].fck = 100;
  ASSERT_TRUE(RunElasticAnalysisAction());
  ASSERT_NO_FATAL_FAILURE(DesignFootings());

  EXPECT_EQ(MostBarsOfAFootingGroup(), kStoredFootingBarsMax);
  const FootingTypeRecord& type = FootingTypeTable[0];
  for (int line = 0; line < Dimensions.nc; ++line) {
    const FootingDirectionRequirement* req = FootingRequirementsOf(line);
    ASSERT_NE(req, nullptr) << line;
    for (int d = 0; d < 2; ++d) {
      // The steel ratio of the whole areas, by hand: (bottom + top) 10000 /
      // (width x height) in hundredths of a percent, said as a percentage
      // rounded up.
      const int64_t sum = static_cast<int64_t>(req[d].bottom) + req[d].top;
      const int64_t section = static_cast<int64_t>(d == 0 ? type.b1 : type.b2) * type.ht;
      ASSERT_GT(section, 0);
      const int64_t ratio = std::min<int64_t>(sum * 10000 / section, 2147483647);
      ASSERT_GT(ratio, ProjectParameters.beamMaxSteel) << line << " " << d;
      const std::string said = "! Af/Ac limite superato del " + std::to_string((ratio - 1) / 100 + 1) + "% al lembo " +
                               std::to_string(d + 1) + " del plinto " + std::to_string(line + 1);
      EXPECT_TRUE(FootingMessageSaid(said)) << said;
      const std::string cut = "! Sezione sottodimensionata: plinto " + std::to_string(line + 1) + " direzione " +
                              (d == 0 ? "principale" : "secondaria") + ", servono pi\xF9 di 127 ferri chiusi";
      EXPECT_TRUE(FootingMessageSaid(cut)) << cut;
    }
  }

  // The file reopens with every group as the design laid it: nothing held.
  const std::vector<std::vector<int>> laid = EveryFootingGroup();
  ASSERT_TRUE(SaveAndOpenAgain(dir_, ProjectFileBinary, ui)) << ProjectFileFailure();
  for (size_t i = 0; i < ui.messageBoxes.size(); ++i) ADD_FAILURE() << ui.MessageTextUtf8(i);
  EXPECT_EQ(EveryFootingGroup(), laid);
}

// The seismic test building with its columns' section made 30 x 320 cm: the
// footings cannot balance the column's moments, and the design asked 395
// closed bars of 20 mm of the primary direction of footing 1.
TEST_F(FootingDesignsWithinTheRecords, AGroupBeyondTheRecordIsSaidByFootingAndDirectionAndEveryDesignReopens) {
  const std::string path =
      TestSourceDir() + "/tests/fuzz/design_regressions/footing-groups-of-395-bars-under-a-30-by-320-column.txt";
  ASSERT_TRUE(Building->Open(ProjectFileText, path)) << path;
  ui.Reset();
  ASSERT_TRUE(RunElasticAnalysisAction());
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams,
                                                 [] { Design().DesignBeams(); }));
  ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned,
                                                 DesignLayer::Operation::DesignColumns,
                                                 [] { Design().DesignColumns(); }));
  ASSERT_NO_FATAL_FAILURE(DesignFootings());

  EXPECT_EQ(MostBarsOfAFootingGroup(), kStoredFootingBarsMax);
  EXPECT_TRUE(FootingMessageSaid("! Plinto 1 non equilibrabile"));
  EXPECT_TRUE(FootingMessageSaid(
      "! Sezione sottodimensionata: plinto 1 direzione principale, servono pi\xF9 di 127 ferri chiusi"));
  // Footing 2 under the middle column needs no more than a group keeps.
  for (int i = 0; i < MessageList.count[PhaseFootings]; ++i)
    EXPECT_EQ(MessageList.items[PhaseFootings][i].text.find("Sezione sottodimensionata: plinto 2 "), std::string::npos);

  const std::vector<std::vector<int>> laid = EveryFootingGroup();
  ASSERT_TRUE(SaveAndOpenAgain(dir_, ProjectFileBinary, ui)) << ProjectFileFailure();
  for (size_t i = 0; i < ui.messageBoxes.size(); ++i) ADD_FAILURE() << ui.MessageTextUtf8(i);
  EXPECT_EQ(EveryFootingGroup(), laid);
}

}  // namespace
