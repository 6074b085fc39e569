// The control point of the pushover curves: the energy-equivalent
// displacement by default, or the displacement of the node of a column line
// and level, on a two-storey portal whose columns stand as cantilevers
// across its frame, against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "model/records/section_type.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/grid_building.h"
#include "tests/support/pushover_portal.h"
#include "tests/support/recording_ui.h"

namespace {

constexpr double kControlEc = kPortalEc;              // kg/cm2
constexpr double kControlWeight = kPortalNodeWeight;  // kg at every node above the base

// Columns 12 tm about both axes, beams 8 tm; rotations far off.
class ControlHinges : public PushoverCapacities {
 public:
  bool ComputeHingeCapacities(cRiks& riks, std::string&) override {
    for (ColumnHingeRecord& h : riks.columnHinges)
      for (int k = 0; k < 4; ++k) {
        h.posCapacity[k] = h.negCapacity[k] = 12e5;
        h.posYield[k] = h.negYield[k] = 0.005;
        h.posUltimate[k] = h.negUltimate[k] = 0.02;
      }
    for (BeamHingeRecord& h : riks.beamHinges)
      for (int s = 0; s < 3; ++s) {
        h.posCapacity[s] = h.negCapacity[s] = 8e5;
        h.posYield[s] = h.negYield[s] = 0.005;
        h.posUltimate[s] = h.negUltimate[s] = 0.02;
      }
    return true;
  }
};

class PushoverControl : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    saved_ = PushoverControlSettings;
  }
  void TearDown() override {
    PushoverControlSettings = saved_;
    FreePushoverResults();
    AnalysisTest::TearDown();
  }
  // The one-bay portal (pushover_portal.h) of two storeys, constant
  // distribution.
  void MakeTwoStoreyPortal() { ASSERT_TRUE(MakePushoverPortal(2, 1, 0, 0)); }
  // The 90-degree run (record 2 of 0, 90, 180, 270) with the settings given.
  PushoverRecordImage RunAcross(uint8_t assigned, int line, int level) {
    PushoverControlSettings.assignedPoint = assigned;
    PushoverControlSettings.columnLine = static_cast<int16_t>(line);
    PushoverControlSettings.level = static_cast<int16_t>(level);
    ControlHinges hinges;
    PushoverOutcome outcome;
    EXPECT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
    if (PushoverResults().size() != 4u) {
      ADD_FAILURE() << PushoverResults().size() << " records";
      return PushoverRecordImage{};
    }
    return PushoverResults()[1].image;
  }
  PushoverControlSettingsRecord saved_;
  RecordingUserInterface ui_;
};

// A new process takes the energy-equivalent displacement of column line 1
// at level 1.
TEST(PushoverControlDefaults, EnergyEquivalentDisplacementOfLineOneLevelOne) {
  const PushoverControlSettingsRecord fresh;
  EXPECT_EQ(fresh.assignedPoint, 0);
  EXPECT_EQ(fresh.columnLine, 1);
  EXPECT_EQ(fresh.level, 1);
  EXPECT_EQ(fresh.resultUnit, 0);
  // Node level x lines + line - 1; none outside the building.
  EXPECT_EQ(PushoverControlNode(fresh, 4, 3), 4);
  PushoverControlSettingsRecord s;
  s.columnLine = 2;
  s.level = 2;
  EXPECT_EQ(PushoverControlNode(s, 4, 3), 9);
  s.columnLine = 5;
  EXPECT_EQ(PushoverControlNode(s, 4, 3), -1);
  s.columnLine = 0;
  EXPECT_EQ(PushoverControlNode(s, 4, 3), -1);
  s.columnLine = 1;
  s.level = 3;
  EXPECT_EQ(PushoverControlNode(s, 4, 3), -1);
}

// Across the frame each column is a cantilever of 2h = 600 cm with the
// force F at h and at 2h (constant distribution, F = load factor x 10 t):
//   u(h)  = F h^3 / 3EI + F h^2 (3 x 2h - h) / 6EI = 7/6 F h^3 / EI
//   u(2h) = F h^2 (3 x 2h - h) / 6EI + F (2h)^3 / 3EI = 21/6 F h^3 / EI
//   energy equivalent: (F u(h) + F u(2h)) x 2 / (4 x 10 t) = 14/6 F h^3 / EI
// The columns first yield at their feet: 3 F h = 12 tm, F = 1,333.3 kg,
// load factor 0.13333; with EI = 285,000 x 67,500 kg cm2, F h^3 / EI =
// 1.8713 cm: the control displacement at first yield (curve point 5) is
// 4.3664 cm by energy, 2.1832 cm at level 1 and 6.5496 cm at level 2 of
// either column line; the load factors do not depend on the control point.
TEST_F(PushoverControl, AssignedNodeAgainstTheCantileverDisplacements) {
  MakeTwoStoreyPortal();
  const double h = 300, EI = kControlEc * 67500;
  const double F = 12e5 / (3 * h);
  const double unit = F * h * h * h / EI;
  EXPECT_NEAR(unit, 1.8713, 1e-4);
  const double factor = F / kControlWeight;

  struct Case {
    uint8_t assigned;
    int line, level;
    double displacement;  // at first yield, cm
  };
  const Case cases[] = {
      {0, 1, 1, 14.0 / 6 * unit},
      {1, 1, 1, 7.0 / 6 * unit},
      {1, 2, 1, 7.0 / 6 * unit},
      {1, 1, 2, 21.0 / 6 * unit},
      {1, 2, 2, 21.0 / 6 * unit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "assigned " << int(c.assigned) << " line " << c.line << " level " << c.level);
    const PushoverRecordImage r = RunAcross(c.assigned, c.line, c.level);
    EXPECT_EQ(r.direction, 90);
    EXPECT_NEAR(r.firstYieldFactor, factor, 0.01 * factor);
    EXPECT_NEAR(r.points[kPushoverElasticPoints - 1][PointLoadFactor], r.firstYieldFactor, 1e-6);
    EXPECT_NEAR(r.points[kPushoverElasticPoints - 1][PointDisplacement], c.displacement, 0.02 * c.displacement);
    // The elastic branch: equal steps up to the first yield.
    EXPECT_NEAR(r.points[1][PointDisplacement], 0.2 * c.displacement, 0.02 * 0.2 * c.displacement);
    // Beyond it the curve grows from there.
    ASSERT_GT(r.pointCount, kPushoverElasticPoints + 1);
    EXPECT_GT(r.points[r.pointCount - 1][PointDisplacement], r.points[kPushoverElasticPoints - 1][PointDisplacement]);
  }
}

// An assigned point outside the building, or at the base where nothing
// moves, is refused with its message before anything runs; the energy
// equivalence needs no point.
TEST_F(PushoverControl, AnAssignedPointThatCannotMoveIsRefused) {
  MakeTwoStoreyPortal();
  struct Case {
    int line, level, message;
  };
  const Case cases[] = {{3, 1, 29700}, {0, 1, 29700}, {1, 3, 29700}, {1, 0, 29701}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " level " << c.level);
    PushoverControlSettings.assignedPoint = 1;
    PushoverControlSettings.columnLine = static_cast<int16_t>(c.line);
    PushoverControlSettings.level = static_cast<int16_t>(c.level);
    ControlHinges hinges;
    PushoverOutcome outcome;
    EXPECT_FALSE(RunPushover(&hinges, &outcome, 1));
    EXPECT_EQ(outcome.failure, PushoverRefused);
    EXPECT_EQ(outcome.message, FormatResStringII(c.message, c.line, c.level));
    EXPECT_FALSE(PushoverResultsAllocated());
  }
  PushoverControlSettings.assignedPoint = 0;
  ControlHinges hinges;
  PushoverOutcome outcome;
  EXPECT_TRUE(RunPushover(&hinges, &outcome, 1)) << outcome.message;
}

}  // namespace
