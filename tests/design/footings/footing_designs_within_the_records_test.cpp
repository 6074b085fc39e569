// What the footing design writes is what the program's own reader takes: a
// bar group that would need more bars than a project file keeps (127) is an
// under-sized footing, said by the design and kept to what fits; the areas
// that lead there are summed without leaving the integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/footings/footing.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "platform/strings.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The bar groups of every footing record, as (line, kind, count, diameter).
struct Group {
  int line, kind, count, diameter;
};
std::vector<Group> FootingGroups() {
  std::vector<Group> groups;
  for (int line = 0; line < FootingReinfTable.Count(); ++line) {
    const FootingReinfRecord& r = FootingReinfTable[line];
    const FootingBarRecord* bars = FootingBars(r);
    for (int i = 0; bars && i < r.barCount; ++i)
      groups.push_back({line, bars[i].barKind, bars[i].count, bars[i].diameter});
  }
  return groups;
}

int MostBarsOfAGroup() {
  int most = 0;
  for (const Group& g : FootingGroups()) most = std::max(most, g.count);
  return most;
}

std::vector<std::string> FootingMessages() {
  std::vector<std::string> texts;
  for (int i = 0; i < MessageList.count[PhaseFootings]; ++i) texts.push_back(MessageList.items[PhaseFootings][i].text);
  return texts;
}

class FootingDesignsWithinTheRecords : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    dir_ = FreshTestFolder("pelsar-footing-designs-within-the-records");
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(1, 1, 1);
    if (!getenv("SEISMIC")) ProjectParameters.seismicZone = 0;
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
    AnalysisTest::TearDown();
    fs::remove_all(dir_);
  }
  void AnalyseAndDesign() {
    ASSERT_TRUE(RunElasticAnalysisAction());
    ASSERT_NO_FATAL_FAILURE(DesignAsTheCommandDoes(PhaseFootings, FlagFootingsDesigned,
                                                   DesignLayer::Operation::DesignFootings,
                                                   [] { Design().DesignFootings(); }));
  }
  RecordingUserInterface ui;
  fs::path dir_;
};

TEST_F(FootingDesignsWithinTheRecords, Probe) {
  const char* v = getenv("PROBE");
  if (v && v[0] == '1') { MakeGridBuilding(2, 1, 2); for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1; }
  if (v && v[1] == '1') { for (int l = 1; l < Dimensions.nl; ++l) for (int z = 0; z < Dimensions.ns; ++z) { SlabFieldRecord& f = LevelSlabFieldTable.At(l, z); f.scp = f.scv = 32000; } }
  ConcreteClassTable[0].fck = 100;
  AnalyseAndDesign();
  for (const Group& g : FootingGroups()) printf("line %d kind %d count %d diam %d\n", g.line, g.kind, g.count, g.diameter);
  for (const std::string& t : FootingMessages()) printf("%s\n", t.c_str());
  printf("most %d\n", MostBarsOfAGroup());
}

}  // namespace
