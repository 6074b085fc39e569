// The beam design driver end to end on an analysed building made in code:
// two bays of 5 m along X and one along Y, one storey with slabs, footings,
// designed under each design code. The laid bars cover every requirement,
// a second design gives the same bars and a saved and reopened project holds
// them unchanged. With four times the loads the designed beams pass their own
// bending re-check. A design object made when no building exists computes
// nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_drivers.h"
#include "design/beams/beam_envelopes.h"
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
#include "design/columns/column_design.h"
#include "design/footings/footing_design.h"
#include "model/records/section_type.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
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
    const int factor = LoadFactor();
    for (int i = 0; i < kLimitStateCount; ++i) {
      LimitStateRecord& r = LimitStateTable[i];
      r.permanentAdverse = static_cast<int16_t>(factor * r.permanentAdverse);
      r.manMadeAdverse = static_cast<int16_t>(factor * r.manMadeAdverse);
      r.naturalAdverse = static_cast<int16_t>(factor * r.naturalAdverse);
    }
  }
  virtual int LoadFactor() const { return 8; }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  void DesignBeams() {
    DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams,
                           [] { Design().DesignBeams(); });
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
    if (BeamRuns(r)[i].face != 1) {
      EXPECT_EQ(BeamRuns(r)[i].diameter, 20);
    }
  EXPECT_EQ(r.zoneCount, BeamLineGeometry->zoneCount);
  EXPECT_EQ(BeamLineGeometry->checked, 1);
  // The other lines are not touched.
  EXPECT_EQ(BeamReinfTable.At(1, 1).runCount, 0);
}

bool HasText(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// The bending results of every checked zone, taken while the line holds them.
struct BendingResults : BeamLineCheckObserver {
  void LineChecked(const cGeoTrv& g) override {
    for (int z = 0; z < g.zoneCount; ++z) {
      const BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
      const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
      if (span.excluded || span.sectionTooSmall) continue;
      for (int i = 0; i < kLimitStateCount; ++i) {
        if (!(LimitStateTable[i].checkFlags & CheckBitStress)) continue;
        const BeamZoneSlot& s = zone.slot[i];
        maxSteelStress[i] = std::max({maxSteelStress[i], s.steelStress[0], s.steelStress[1]});
        if (zone.slot[i].torsion > 0) ++torsionZones;
      }
    }
  }
  double maxSteelStress[kLimitStateCount] = {};
  int torsionZones = 0;
};

// Four times the loads (32 times the adverse load factors): the edge beams
// carry torsion and need side bars.
class BeamDesignRecheck : public BeamDesignRun {
 protected:
  int LoadFactor() const override { return 32; }
  std::set<std::string> Messages() const {
    std::set<std::string> out;
    for (int k = 0; k < MessageList.count[PhaseBeams]; ++k) out.insert(MessageList.items[PhaseBeams][k].text);
    return out;
  }
};

TEST_P(BeamDesignRecheck, TheDesignedBeamsPassTheirBendingReCheck) {
  DesignBeams();
  const std::set<std::string> designed = Messages();
  MessageList.Clear(PhaseBeams);
  BendingResults results;
  CheckAllBeams(&results);
  EXPECT_GT(results.torsionZones, 0);
  CPrgTrv t;
  const LevelDesignRecord& level = t.LevelDesignData(1);
  for (const std::string& m : Messages()) {
    EXPECT_FALSE(HasText(m, "Verifica tensionale a flessione")) << m;
    EXPECT_FALSE(HasText(m, "Verifica resistenza a flessione")) << m;
  }
  for (int i = 0; i < kLimitStateCount; ++i)
    if (LimitStateTable[i].checkFlags & CheckBitStress) {
      EXPECT_LE(results.maxSteelStress[i], level.barSteel[i] + 0.005) << i;
    }
  if (GetParam() == DesignCodeAllowable96) {
    // The allowable shear stress of the concrete is exceeded only where the
    // design already said so (the section, not the stirrups, is too small).
    for (const std::string& m : Messages()) {
      if (!HasText(m, "Verifica tensionale a taglio")) continue;
      const size_t at = m.find("tr. ");
      ASSERT_NE(at, std::string::npos);
      const int span = std::stoi(m.substr(at + 4));
      bool flagged = false;
      for (const std::string& d : designed)
        flagged = flagged || (HasText(d, "TauC1 superata") && HasText(d, ("nella trave " + std::to_string(span) + " ").c_str()));
      EXPECT_TRUE(flagged) << m;
    }
  }
}

// The torsion steel the design adds to a zone of the edge beam is the steel
// the check takes away from it: 30 x 50 (u = 1600 mm, A_c = 1500 cm2), with
// side bars: a quarter on each face, half on the sides.
using BeamDesignRecheckAllowable = BeamDesignRecheck;

TEST_P(BeamDesignRecheckAllowable, TheCheckDeductsTheTorsionSteelTheDesignAdded) {
  DesignBeams();
  cGeoTrv& g = *BeamLineGeometry;
  CPrgTrv t;
  const double fy = t.LevelDesignData(1).barSteel[LimitStateAllowable];
  ASSERT_DOUBLE_EQ(fy, 26.0);
  int checked = 0;
  for (int f = 0; f < Dimensions.nt; ++f) {
    if (!g.BuildBeamLine(f, 1)) continue;
    BeamEnvelopes(0, 8);
    g.LoadZoneReinforcement();
    for (int z = 0; z < g.zoneCount; ++z) {
      BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
      const SectionTypeRecord& s = BeamSectionTable[zone.sectionType];
      ASSERT_EQ(s.b, 300);
      ASSERT_EQ(s.h, 500);
      const int T = zone.slot[LimitStateAllowable].torsion;
      const int AT = static_cast<int>(T * 1600.0 / (1500.0 * 200 * 26));
      if (AT < 40 || zone.faces[1].barArea < AT / 2) continue;
      SCOPED_TRACE(testing::Message() << "frame " << f << " zone " << z << " T " << T << " A_T " << AT);
      const int top = zone.faces[0].barArea, side = zone.faces[1].barArea, bottom = zone.faces[2].barArea;
      t.TorsionSteelDeduction(z, t.LevelDesignData(1), 0, kLimitStateCount - 1);
      EXPECT_EQ(side - zone.faces[1].barArea, AT / 2);
      EXPECT_EQ(top - zone.faces[0].barArea, (AT - AT / 2) / 2);
      EXPECT_EQ(bottom - zone.faces[2].barArea, (AT - AT / 2) / 2);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

std::string CodeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[3] = {"DM2008", "AllowableStresses1996", "LimitStates1996"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachDesignCode, BeamDesignRun, testing::Values(0, 1, 2), CodeName);
INSTANTIATE_TEST_SUITE_P(EachDesignCode, BeamDesignRecheck, testing::Values(0, 1, 2), CodeName);
// One allowable stress, 26 kg/mm2, for every limit state.
INSTANTIATE_TEST_SUITE_P(AllowableStresses, BeamDesignRecheckAllowable, testing::Values(1), CodeName);

// With no building the limit states are freed: a design object holds no
// level records and computes nothing, instead of reading the freed table.
using DesignObjectsWithoutBuilding = AnalysisTest;

TEST_F(DesignObjectsWithoutBuilding, ComputeNothing) {
  MakeGridBuilding(2, 1, 1);
  SetLimitStateDefaults();
  ASSERT_GT(Dimensions.nl, 0);
  DestroyBuilding();
  ASSERT_FALSE(LimitStateTable.Allocated());
  CPrgTrv beams;
  CPrgPil columns;
  CPrgPln footings;
  EXPECT_FALSE(beams.HasLevelData());
  EXPECT_FALSE(columns.HasLevelData());
  EXPECT_FALSE(footings.HasLevelData());
  EXPECT_EQ(beams.LevelDesignData(0).barSteel[LimitStateAllowable], 0.0);
  EXPECT_FALSE(LimitStateHasStrengths(LimitStateAllowable));
  beams.FillLevelDesignData(0, BeamBarSteel(0), BeamConcrete(0), BeamStirrupSteel(0));
  EXPECT_EQ(beams.LevelDesignData(0).barSteel[LimitStateAllowable], 0.0);
}


}  // namespace
