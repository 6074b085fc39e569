// A designed beam passes its own re-check: the two-bay building of the beam
// design run with four times its loads (32 times the adverse load factors),
// designed and re-checked under each design code. And a design object made
// when no building exists computes nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_drivers.h"
#include "design/beams/beam_envelopes.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_design.h"
#include "design/footings/footing_design.h"
#include "model/building.h"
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
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"

namespace {

bool RecheckHasText(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// The bending results of every checked zone, taken while the line holds them.
struct RecheckBendingResults : BeamLineCheckObserver {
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

class BeamDesignRecheck : public AnalysisTest, public ::testing::WithParamInterface<int> {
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
    // Four times the loads of the design run (eight times the adverse load
    // factors there): the edge beams carry torsion and need side bars.
    for (int i = 0; i < kLimitStateCount; ++i) {
      LimitStateRecord& r = LimitStateTable[i];
      r.permanentAdverse = static_cast<int16_t>(32 * r.permanentAdverse);
      r.manMadeAdverse = static_cast<int16_t>(32 * r.manMadeAdverse);
      r.naturalAdverse = static_cast<int16_t>(32 * r.naturalAdverse);
    }
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  std::set<std::string> Messages() const {
    std::set<std::string> out;
    for (int k = 0; k < MessageList.count[PhaseBeams]; ++k) out.insert(MessageList.items[PhaseBeams][k].text);
    return out;
  }
  RecordingUserInterface ui;
};

TEST_P(BeamDesignRecheck, TheDesignedBeamsPassTheirBendingReCheck) {
  ProjectPhase = PhaseBeams;
  MessageList.Clear(PhaseBeams);
  Design().DesignBeams();
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  const std::set<std::string> designed = Messages();
  MessageList.Clear(PhaseBeams);
  RecheckBendingResults results;
  CheckAllBeams(&results);
  EXPECT_GT(results.torsionZones, 0);
  CPrgTrv t;
  const LevelDesignRecord& level = t.LevelDesignData(1);
  for (const std::string& m : Messages()) {
    EXPECT_FALSE(RecheckHasText(m, "Verifica tensionale a flessione")) << m;
    EXPECT_FALSE(RecheckHasText(m, "Verifica resistenza a flessione")) << m;
  }
  for (int i = 0; i < kLimitStateCount; ++i)
    if (LimitStateTable[i].checkFlags & CheckBitStress) EXPECT_LE(results.maxSteelStress[i], level.barSteel[i] + 0.005) << i;
  if (GetParam() == DesignCodeAllowable96) {
    // The allowable shear stress of the concrete is exceeded only where the
    // design already said so (the section, not the stirrups, is too small).
    for (const std::string& m : Messages()) {
      if (!RecheckHasText(m, "Verifica tensionale a taglio")) continue;
      const size_t at = m.find("tr. ");
      ASSERT_NE(at, std::string::npos);
      const int span = std::stoi(m.substr(at + 4));
      bool flagged = false;
      for (const std::string& d : designed)
        flagged = flagged || (RecheckHasText(d, "TauC1 superata") && RecheckHasText(d, ("nella trave " + std::to_string(span) + " ").c_str()));
      EXPECT_TRUE(flagged) << m;
    }
  }
}

// The torsion steel the design adds to a zone of the edge beam is the steel
// the check takes away from it: 30 x 50 (u = 1600 mm, A_c = 1500 cm2), with
// side bars: a quarter on each face, half on the sides.
using BeamDesignRecheckAllowable = BeamDesignRecheck;

TEST_P(BeamDesignRecheckAllowable, TheCheckDeductsTheTorsionSteelTheDesignAdded) {
  ProjectPhase = PhaseBeams;
  Design().DesignBeams();
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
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
      t.TorsionSteelDeduction(z, t.LevelDesignData(1));
      EXPECT_EQ(side - zone.faces[1].barArea, AT / 2);
      EXPECT_EQ(top - zone.faces[0].barArea, (AT - AT / 2) / 2);
      EXPECT_EQ(bottom - zone.faces[2].barArea, (AT - AT / 2) / 2);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

std::string RecheckCodeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[3] = {"DM2008", "AllowableStresses1996", "LimitStates1996"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachDesignCode, BeamDesignRecheck, testing::Values(0, 1, 2), RecheckCodeName);
// One allowable stress, 26 kg/mm2, for every limit state.
INSTANTIATE_TEST_SUITE_P(AllowableStresses, BeamDesignRecheckAllowable, testing::Values(1), RecheckCodeName);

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
