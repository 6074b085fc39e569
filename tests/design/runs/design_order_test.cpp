// The order of the design commands on the review building (3 x 2 x 3 with
// slabs, and its seismic copy): `design` then a re-check, a re-check after a
// beam line designed again from its view, a column design after the beam
// design and the reverse give the check lines that a re-check of the same
// bars with every kept line and stack built afresh gives. The check lines
// are the checks' results per zone (resisting moments, capacities, stresses)
// and, for the column stacks, the beam-column joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "design/base/design_base.h"
#include "design/beams/beam_design_support.h"
#include "design/beams/beam_drivers.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_stack.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/design_run.h"
#include "tests/support/recording_ui.h"
#include "tests/support/review_building.h"

namespace {

std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

struct Lines : BeamLineCheckObserver, ColumnStackCheckObserver {
  std::vector<std::string> beams, columns;
  void LineChecked(const cGeoTrv& g) override {
    for (int z = 0; z < g.zoneCount; ++z)
      for (int L = 0; L < kLimitStateCount; ++L) {
        if (!LimitStateChecked(L, 7)) continue;
        const BeamZoneSlot& s = g.zones[static_cast<size_t>(z)].slot[L];
        beams.push_back(Line("beam frame %d level %d zone %d ls %d mr %.6g %.6g vr %.6g ss %.6g %.6g sc %.6g %.6g",
                             g.frame + 1, g.level, z + 1, L, s.resistingMoment[0], s.resistingMoment[1],
                             s.resistingShear, s.steelStress[0], s.steelStress[1], s.concreteStress[0],
                             s.concreteStress[1]));
      }
  }
  void StackChecked(const cGeoPil& g) override {
    for (int z = 0; z < g.zoneCount; ++z)
      for (int L = 0; L < kLimitStateCount; ++L) {
        if (!LimitStateChecked(L, 7)) continue;
        const ColumnZoneState& s = g.zones[static_cast<size_t>(z)].states[L];
        columns.push_back(Line("column line %d zone %d ls %d mr %.6g %.6g %.6g %.6g vr %.6g %.6g ss %.6g sc %.6g",
                               g.columnLine + 1, z + 1, L, s.resistingMoment[0], s.resistingMoment[1],
                               s.resistingMoment[2], s.resistingMoment[3], s.shearCapacity[0], s.shearCapacity[1],
                               s.steelStress[0], s.concreteStress[0]));
      }
    for (int k = 1; k < g.jointCount && k - 1 < g.storeyCount; ++k) {
      const ColumnJointValues v = g.JointCheckValues(k, 4);
      columns.push_back(Line("column line %d joint %d steel %d %d %d %d shear %.6g %.6g stress %.6g %.6g",
                             g.columnLine + 1, k, g.joints[static_cast<size_t>(k)].beamTopSteel[0],
                             g.joints[static_cast<size_t>(k)].beamTopSteel[1],
                             g.joints[static_cast<size_t>(k)].beamBottomSteel[0],
                             g.joints[static_cast<size_t>(k)].beamBottomSteel[1], v.amplifiedShear[0],
                             v.amplifiedShear[1], v.stirrupStress[0], v.stirrupStress[1]));
    }
  }
};

// Where two runs part, for the failure's text.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return a[i] + "\n  against\n" + b[i];
  return a.size() == b.size() ? "" : "line counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

void DesignBeams(Lines* lines) {
  DesignAsTheCommandDoes(PhaseBeams, FlagBeamsDesigned, DesignLayer::Operation::DesignBeams, [&] {
    Design().DesignBeams();
    CheckAllBeams(lines);
  });
}

void DesignColumns(Lines* lines) {
  DesignAsTheCommandDoes(PhaseColumns, FlagColumnsDesigned, DesignLayer::Operation::DesignColumns, [&] {
    Design().DesignColumns();
    CheckAllColumns(lines);
  });
}

// The re-check of the beams and the columns as the commands run it, on the
// line and the stack they find current.
Lines Recheck() {
  Lines lines;
  ProjectPhase = PhaseBeams;
  CheckAllBeams(&lines);
  ProjectPhase = PhaseColumns;
  CheckAllColumns(&lines);
  return lines;
}

// The same re-check with no line or stack kept from before.
Lines RecheckAfresh() {
  BeamLineGeometry->level = -1;
  GeoPil->columnLine = -1;
  return Recheck();
}

// The stored bars of every beam line and column stack, as one text.
std::string StoredBars() {
  std::string s;
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      const BeamReinfRecord& r = BeamReinfTable.At(l, f);
      for (int i = 0; i < r.runCount; ++i) {
        const BeamBarRun& b = BeamRuns(r)[i];
        s += Line("b %d %d %d %d %d %d %d\n", l, f, b.count, b.diameter, b.face, b.firstZone, b.lastZone);
      }
    }
  for (int c = 0; c < ColumnReinfTable.Count(); ++c) {
    const ColumnReinfRecord& r = ColumnReinfTable[c];
    for (int i = 0; i < r.runCount; ++i) {
      const ColumnBarRun& b = ColumnRuns(r)[i];
      s += Line("c %d %d %d %d %d %d\n", c, b.count, b.diameter, b.side, b.firstZone, b.lastZone);
    }
  }
  return s;
}

class DesignOrder : public AnalysisTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    ASSERT_TRUE(MakeAnalysedReviewBuilding(GetParam()));
  }
  void TearDown() override {
    ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
  }
  // A new analysed copy of the building in place of the current one.
  void Again() {
    ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    AnalysisTest::TearDown();
    AnalysisTest::SetUp();
    ASSERT_TRUE(MakeAnalysedReviewBuilding(GetParam()));
  }
  RecordingUserInterface ui;
};

TEST_P(DesignOrder, DesignThenRecheckGivesTheDesignsCheckLines) {
  Lines designed;
  ASSERT_NO_FATAL_FAILURE(DesignBeams(&designed));
  ASSERT_NO_FATAL_FAILURE(DesignColumns(&designed));
  ASSERT_FALSE(designed.beams.empty());
  ASSERT_FALSE(designed.columns.empty());
  const Lines again = Recheck();
  EXPECT_EQ(again.beams, designed.beams) << FirstDifference(again.beams, designed.beams);
  EXPECT_EQ(again.columns, designed.columns) << FirstDifference(again.columns, designed.columns);
  const Lines afresh = RecheckAfresh();
  EXPECT_EQ(afresh.beams, designed.beams) << FirstDifference(afresh.beams, designed.beams);
  EXPECT_EQ(afresh.columns, designed.columns) << FirstDifference(afresh.columns, designed.columns);
}

TEST_P(DesignOrder, RecheckAfterABeamLineDesignedFromItsView) {
  ASSERT_NO_FATAL_FAILURE(DesignBeams(nullptr));
  ASSERT_NO_FATAL_FAILURE(DesignColumns(nullptr));
  (void)Recheck();
  // The column view shows column line 1; the beam view designs frame 1 at
  // level 1, which frames into it, with bars of 26.
  ASSERT_TRUE(GeoPil->BuildColumnStack(0));
  const std::string before = StoredBars();
  LoadBeamWorkingSpecs();
  BeamWorkingSpecs.d0 = BeamWorkingSpecs.d1 = 26;
  ASSERT_TRUE(BeamLineGeometry->BuildBeamLine(0, 1));
  ProjectPhase = PhaseBeams;
  Design().DesignBeamLine();
  ASSERT_NE(StoredBars(), before);
  const Lines checked = Recheck();
  const Lines afresh = RecheckAfresh();
  EXPECT_EQ(checked.beams, afresh.beams) << FirstDifference(checked.beams, afresh.beams);
  EXPECT_EQ(checked.columns, afresh.columns) << FirstDifference(checked.columns, afresh.columns);
}

TEST_P(DesignOrder, ColumnsBeforeBeamsAndBeamsBeforeColumns) {
  Lines beamsFirst;
  ASSERT_NO_FATAL_FAILURE(DesignBeams(&beamsFirst));
  ASSERT_NO_FATAL_FAILURE(DesignColumns(&beamsFirst));
  const std::string beamsFirstBars = StoredBars();
  const Lines beamsFirstRecheck = RecheckAfresh();

  ASSERT_NO_FATAL_FAILURE(Again());
  Lines columnsFirst;
  ASSERT_NO_FATAL_FAILURE(DesignColumns(&columnsFirst));
  ASSERT_NO_FATAL_FAILURE(DesignBeams(&columnsFirst));
  const Lines checked = Recheck();
  const Lines afresh = RecheckAfresh();
  EXPECT_EQ(checked.beams, afresh.beams) << FirstDifference(checked.beams, afresh.beams);
  EXPECT_EQ(checked.columns, afresh.columns) << FirstDifference(checked.columns, afresh.columns);
  // The beams do not read the columns' bars: the same beam lines either way.
  EXPECT_EQ(afresh.beams, beamsFirstRecheck.beams) << FirstDifference(afresh.beams, beamsFirstRecheck.beams);
  if (!GetParam()) {
    // Without seismic design the columns do not read the beams' bars either.
    EXPECT_EQ(StoredBars(), beamsFirstBars);
    EXPECT_EQ(afresh.columns, beamsFirstRecheck.columns) << FirstDifference(afresh.columns, beamsFirstRecheck.columns);
  }
}

INSTANTIATE_TEST_SUITE_P(ReviewBuilding, DesignOrder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Seismic" : "Plain"; });

}  // namespace
