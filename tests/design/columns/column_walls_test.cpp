// The design of wall stacks under the 2008 code at a seismic site: with the
// life-safety state's checks switched off its strengths are not computed, so
// the sliding dowels are skipped with a note instead of dividing by zero; with
// them on the walls are designed and sized.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/design/columns/column_seismic_site.h"
#include "tests/support/recording_ui.h"

namespace {

class WallDesign : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    MakeGridBuilding(1, 1, 2);
    SetEveryColumnSection(300, 2500);  // every column a wall
    SetSpectraSite();
    ProjectParametersRecord& q = ProjectParameters;
    q.capacityDesignRules = CapacityWallShear | CapacityWallAxial;
    q.gammaWallShear = q.gammaWallAxial = 120;
    SetLimitStateDefaults();
    for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
    ASSERT_TRUE(RunElasticAnalysisAction());
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  int Notes() const {
    const std::string note = FormatResString(10149);
    int n = 0;
    for (int i = 0; i < MessageList.count[PhaseColumns]; ++i) n += MessageList.items[PhaseColumns][i].text == note;
    return n;
  }
  void DesignColumns() {
    ProjectPhase = PhaseColumns;
    MessageList.Clear(PhaseColumns);
    Design().DesignColumns();
  }
  RecordingUserInterface ui;
};

TEST_F(WallDesign, NoLifeSafetyChecksSkipsTheDowelsWithANote) {
  LimitStateTable[LimitStateSeismicLife].checkFlags = 0;
  ASSERT_FALSE(LimitStateHasStrengths(LimitStateSeismicLife));
  DesignColumns();
  ASSERT_NE(GeoPil, nullptr);
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  EXPECT_TRUE(GeoPil->storeys[0].isWall);
  EXPECT_GT(Notes(), 0);
  EXPECT_EQ(MessageTextSeverity(FormatResString(10149)), SeverityNote);
  EXPECT_GT(ColumnReinfTable[0].runCount, 0);
}

TEST_F(WallDesign, WithTheLifeSafetyChecksTheWallsAreDesignedWithoutTheNote) {
  ASSERT_TRUE(LimitStateHasStrengths(LimitStateSeismicLife));
  DesignColumns();
  EXPECT_EQ(Notes(), 0);
  for (int c = 0; c < Dimensions.nc; ++c) EXPECT_GT(ColumnReinfTable[c].runCount, 0) << "line " << c + 1;
}

// The dowels of a wall zone: 500 mm2 on each face (2000 mm2), N 100000 kg
// and a sliding shear of 200000 kg in both frame-A cases of the life-safety
// state. With R the sliding resistance of the 2000 mm2, the excess
// C = 200000 - R needs A = max(C / (0.25 fyd), C / (1.3 sqrt(fcd fyd)))
// (fyd, fcd of slot 4), n A / 2 more on faces 2 and 3; with 2000 + A the
// resistance reaches the shear.
TEST_F(WallDesign, TheDowelsCoverTheSlidingExcess) {
  ASSERT_TRUE(LimitStateHasStrengths(LimitStateSeismicLife));
  cGeoPil& g = *GeoPil;
  ASSERT_TRUE(g.BuildColumnStack(0));
  ASSERT_TRUE(g.storeys[0].isWall);
  CPrgPil t;
  t.SetupLevels();
  const int n = t.homogenisation;
  ColumnStackZone& z = g.zones[0];
  for (ColumnFaceBlock& f : z.faces) f.steelArea = n * 500;
  ColumnZoneState& s = z.states[LimitStateSeismicLife];
  s = ColumnZoneState{};
  s.axialForce[0] = s.axialForce[1] = 100000;
  s.shear[0] = 200000;
  g.WallSlidingResistance(0, 2000);
  const double R = std::min(z.slidingResistance[0], z.slidingResistance[1]);
  ASSERT_LT(R, 200000);
  const LevelDesignRecord& lv = t.LevelDesignData(g.storeys[0].level);
  const double fyd = lv.barSteel[LimitStateSeismicLife], fcd = lv.concreteCompression[LimitStateSeismicLife];
  const double C = 200000 - R;
  const double A = std::max(C / (0.25 * fyd), C / (1.3 * std::sqrt(fcd * fyd)));
  AddWallDowels(t, 0);
  EXPECT_EQ(z.faces[0].steelArea, n * 500);
  EXPECT_EQ(z.faces[2].steelArea, n * 500 + static_cast<int>(n * A / 2));
  EXPECT_EQ(z.faces[3].steelArea, n * 500 + static_cast<int>(n * A / 2));
  g.WallSlidingResistance(0, 2000 + A);
  EXPECT_GE(z.slidingResistance[0], 200000 - 1);
  // A zone whose steel already carries its shear gets no dowels.
  s.shear[0] = 100;
  const int before = z.faces[2].steelArea;
  AddWallDowels(t, 0);
  EXPECT_EQ(z.faces[2].steelArea, before);
}

}  // namespace
