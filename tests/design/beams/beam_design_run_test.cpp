// The beam design driver end to end on an analysed building made in code:
// two bays of 5 m along X and one along Y, one storey with slabs, footings,
// designed under each design code. The laid bars cover every requirement,
// a second design gives the same bars and a saved and reopened project holds
// them unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "model/building.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "design/base/design_base.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

struct LineBars {
  std::vector<BeamBarRun> runs;
  std::vector<BeamStirrupZone> stirrups;
  bool operator==(const LineBars& o) const {
    return runs.size() == o.runs.size() && stirrups.size() == o.stirrups.size() &&
           (runs.empty() || std::memcmp(runs.data(), o.runs.data(), runs.size() * sizeof(BeamBarRun)) == 0) &&
           (stirrups.empty() ||
            std::memcmp(stirrups.data(), o.stirrups.data(), stirrups.size() * sizeof(BeamStirrupZone)) == 0);
  }
};

std::vector<LineBars> AllBars() {
  std::vector<LineBars> out;
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      const BeamReinfRecord& r = BeamReinfTable.At(l, f);
      LineBars b;
      if (BeamRuns(r)) b.runs.assign(BeamRuns(r), BeamRuns(r) + r.runCount);
      if (BeamStirrups(r)) b.stirrups.assign(BeamStirrups(r), BeamStirrups(r) + r.zoneCount);
      out.push_back(b);
    }
  return out;
}

class BeamDesignRun : public AnalysisTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(2, 1, 1);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.designCode = static_cast<int16_t>(GetParam());
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
    // The slabs' loads are light for beams of 30 x 50: eight times the
    // adverse load factors make the bending govern over the minimum steel.
    for (int i = 0; i < kLimitStateCount; ++i) {
      LimitStateRecord& r = LimitStateTable[i];
      r.permanentAdverse = static_cast<int16_t>(8 * r.permanentAdverse);
      r.manMadeAdverse = static_cast<int16_t>(8 * r.manMadeAdverse);
      r.naturalAdverse = static_cast<int16_t>(8 * r.naturalAdverse);
    }
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  void DesignBeams() {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    ProjectPhase = PhaseBeams;
    MessageList.Clear(PhaseBeams);
    ASSERT_TRUE(Design().Provides(DesignLayer::Operation::DesignBeams));
    Design().DesignBeams();
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  }
  RecordingUserInterface ui;
};

TEST_P(BeamDesignRun, LaidBarsCoverEveryRequirement) {
  DesignBeams();
  cGeoTrv& g = *BeamLineGeometry;
  int lines = 0, zonesWithBars = 0;
  for (int f = 0; f < Dimensions.nt; ++f)
    for (int l = 1; l < Dimensions.nl; ++l) {
      if (!g.BuildBeamLine(f, l)) continue;
      ++lines;
      g.LoadZoneReinforcement();
      ASSERT_LT(static_cast<size_t>(l), BeamDesignRequirements.size());
      ASSERT_LT(static_cast<size_t>(f), BeamDesignRequirements[static_cast<size_t>(l)].size());
      const auto& req = BeamDesignRequirements[static_cast<size_t>(l)][static_cast<size_t>(f)];
      ASSERT_EQ(req.size(), static_cast<size_t>(g.zoneCount));
      const BeamReinfRecord* record = g.ReinforcementRecord();
      ASSERT_NE(record, nullptr);
      for (int z = 0; z < g.zoneCount; ++z) {
        SCOPED_TRACE(testing::Message() << "frame " << f << " level " << l << " zone " << z);
        const BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
        if (g.spans[static_cast<size_t>(zone.span)].sectionTooSmall) continue;
        EXPECT_GE(zone.faces[0].barArea, req[static_cast<size_t>(z)].top);
        EXPECT_GE(zone.faces[2].barArea, req[static_cast<size_t>(z)].bottom);
        EXPECT_GE(zone.faces[0].barArea, 2 * 113);  // at least two bars on each face
        EXPECT_GE(zone.faces[2].barArea, 2 * 113);
        zonesWithBars += zone.faces[2].barArea > 0;
        const BeamStirrupZone& s = BeamStirrups(*record)[z];
        EXPECT_GE(s.spacing, 10);
        EXPECT_GE(s.legs, 2);
        EXPECT_GT(s.length, 0);
      }
    }
  EXPECT_GT(lines, 0);
  EXPECT_GT(zonesWithBars, 0);
}

TEST_P(BeamDesignRun, DesigningTwiceGivesTheSameBars) {
  DesignBeams();
  const std::vector<LineBars> first = AllBars();
  DesignBeams();
  EXPECT_TRUE(AllBars() == first);
}

TEST_P(BeamDesignRun, SavedAndReopenedTheBarsStay) {
  DesignBeams();
  const std::vector<LineBars> designed = AllBars();
  const std::string path = ::testing::TempDir() + "beam_design_run_" + std::to_string(GetParam()) + ".pel";
  ASSERT_TRUE(Building->Save(1, path));
  DeleteFrameAnalysis();
  DeleteStructuralModel();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, path));
  std::remove(path.c_str());
  EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
  EXPECT_TRUE(AllBars() == designed);
}

TEST_P(BeamDesignRun, ZeroDetailingRulesOfATextFileAreClampedNotDividedBy) {
  // A text project file may bring 0 for every spacing and share.
  for (int l = 0; l < Dimensions.nl; ++l) BeamSpecTable.detailing[l] = DetailingSpecRecord{};
  DesignBeams();
  int stirrupZones = 0;
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      const BeamReinfRecord& r = BeamReinfTable.At(l, f);
      for (int z = 0; z < r.zoneCount; ++z, ++stirrupZones) EXPECT_GE(BeamStirrups(r)[z].spacing, 10);
    }
  EXPECT_GT(stirrupZones, 0);
}

TEST_P(BeamDesignRun, TheBeamViewDesignsTheCurrentLineWithTheWorkingRules) {
  LoadBeamWorkingSpecs();
  BeamWorkingSpecs.d0 = 20;
  BeamWorkingSpecs.d1 = 20;
  ASSERT_TRUE(Design().Provides(DesignLayer::Operation::DesignBeamLine));
  ASSERT_TRUE(BeamLineGeometry->BuildBeamLine(0, 1));
  ProjectPhase = PhaseBeams;
  Design().DesignBeamLine();
  EXPECT_EQ(DesignRunFlags.beamFromView, 0);
  EXPECT_EQ(BeamLineGeometry->frame, 0);
  EXPECT_EQ(BeamLineGeometry->level, 1);
  const BeamReinfRecord& r = BeamReinfTable.At(1, 0);
  ASSERT_GT(r.runCount, 0);
  for (int i = 0; i < r.runCount; ++i)
    if (BeamRuns(r)[i].face != 1) EXPECT_EQ(BeamRuns(r)[i].diameter, 20);
  EXPECT_EQ(r.zoneCount, BeamLineGeometry->zoneCount);
  EXPECT_EQ(BeamLineGeometry->checked, 1);
  // The other lines are not touched.
  EXPECT_EQ(BeamReinfTable.At(1, 1).runCount, 0);
}

std::string CodeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[3] = {"DM2008", "AllowableStresses1996", "LimitStates1996"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachDesignCode, BeamDesignRun, testing::Values(0, 1, 2), CodeName);

}  // namespace
