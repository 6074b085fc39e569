// The edit of a beam line's bars (ReportBeamBarsEdited, which the beam view
// and the beam line's grids call) on the palazzina of tests/fixtures
// designed by pelsar-batch: whichever line is edited, the columns keep the
// checks that a check of every stack gives on the new bars, the check
// summary is the one the line's own check leaves, the current beam line,
// column stack and selections stay those the user had, and the current
// stack holds the checks of the new bars, as the column views draw them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "design/beam_line_bars.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_zone_state.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"

namespace {

class BeamLineBars : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fixtures" / "palazzina-modal.pel",
                               dir_ / "palazzina.pel");
    std::string out;
    const int rc = Batch("design palazzina.pel designed.pel", out);
    ASSERT_TRUE(rc == 0 || rc == 3) << rc << Errors();
  }
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    BatchFolderTest::TearDown();
  }
  void OpenDesigned() {
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path("designed.pel")));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
    ASSERT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
  }
  // What the current stack's last check left in it, as the column views
  // draw it: per zone and limit state the design and resisting moments, per
  // joint the beams' steel.
  static std::vector<double> CurrentStackChecks() {
    std::vector<double> out;
    for (const ColumnStackZone& zone : GeoPil->zones) {
      for (const ColumnZoneState& state : zone.states)
        for (int j = 0; j < 4; ++j) {
          out.push_back(state.designMoment[j]);
          out.push_back(state.resistingMoment[j]);
        }
      out.push_back(zone.checkFlags);
    }
    for (const ColumnJointRecord& joint : GeoPil->joints)
      for (int f = 0; f < 2; ++f) {
        out.push_back(joint.beamTopSteel[f]);
        out.push_back(joint.beamBottomSteel[f]);
      }
    return out;
  }
  // The current stack checked again, as the column views check it (the
  // beam ends at its joints read from lines built afresh, whatever line is
  // held).
  static void CheckCurrentStackAfresh() {
    EXPECT_TRUE(GeoPil->BuildColumnStack(GeoPil->columnLine));
    GeoPil->CheckReinforcement();
  }
  // The line of `frame` (0-based) at `level` made current with its bars, as
  // the beam view and its grids make it, and its first run's diameter one
  // step up; false when the line holds no bars.
  static bool EditFirstRun(int level, int frame) {
    if (BeamReinfTable.At(level, frame).runCount <= 0 || !Flux.SelectBeamWithBars(level, frame + 1, true)) return false;
    BeamBarRun& run = BeamRuns(BeamReinfTable.At(level, frame))[0];
    run.diameter = static_cast<int16_t>(run.diameter < 30 ? run.diameter + 2 : run.diameter - 2);
    return true;
  }
};

TEST_F(BeamLineBars, EveryLineEditedLeavesTheColumnsCheckedOnItsBars) {
  ASSERT_NO_FATAL_FAILURE(OpenDesigned());
  // A column stack current and checked, as a column view leaves it.
  ASSERT_TRUE(Flux.SelectColumnStackAtLevel(1, 2, false));
  CheckCurrentStackAfresh();
  int edited = 0, moved = 0, stackMoved = 0;
  for (int level = 0; level < Dimensions.nl; ++level)
    for (int frame = 0; frame < Dimensions.nt; ++frame) {
      if (!EditFirstRun(level, frame)) continue;
      SCOPED_TRACE("frame " + std::to_string(frame + 1) + " level " + std::to_string(level));
      ++edited;
      Flux.beamBar = 2;
      const std::vector<std::string> before = StoredCheckResultLines();
      const cGeoTrv* line = BeamLineGeometry;
      const cGeoPil* stack = GeoPil;
      const std::vector<double> stackBefore = CurrentStackChecks();
      ReportBeamBarsEdited();
      // The line and the stack the user works on stay current.
      EXPECT_EQ(BeamLineGeometry, line);
      EXPECT_EQ(BeamLineGeometry->level, level);
      EXPECT_EQ(BeamLineGeometry->frame, frame);
      EXPECT_EQ(BeamLineGeometry->checked, 1);
      EXPECT_EQ(GeoPil, stack);
      EXPECT_EQ(GeoPil->columnLine, 1);
      EXPECT_EQ(Flux.level, level);
      EXPECT_EQ(Flux.frame, frame + 1);
      EXPECT_EQ(Flux.columnLine, 2);
      EXPECT_EQ(Flux.beamBar, 2);
      const std::vector<std::string> kept = StoredCheckResultLines();
      if (kept != before) ++moved;
      // The current stack holds the checks of the new bars.
      const std::vector<double> stackAfter = CurrentStackChecks();
      if (stackAfter != stackBefore) ++stackMoved;
      CheckCurrentStackAfresh();
      const std::vector<double> fresh = CurrentStackChecks();
      ASSERT_EQ(fresh.size(), stackAfter.size());
      for (size_t i = 0; i < fresh.size(); ++i) ASSERT_EQ(fresh[i], stackAfter[i]) << i;
      // Every stack checked on the new bars changes none of them.
      Design().CheckAllColumns();
      EXPECT_EQ(StoredCheckResultLines(), kept);
      ASSERT_TRUE(Flux.SelectColumnStackAtLevel(1, 2, false));
      CheckCurrentStackAfresh();
    }
  EXPECT_GT(edited, 4);
  EXPECT_GT(moved, 0);
  EXPECT_GT(stackMoved, 0);
}

// The columns' bars cut to 8 mm and not checked since, so that their
// check counts failures in the summary: the summary the edit leaves is that
// of the line's own check all the same.
TEST_F(BeamLineBars, TheCheckSummaryIsThatOfTheLinesOwnCheck) {
  auto cutColumnBars = [] {
    for (int c = 0; c < ColumnReinfTable.Count(); ++c)
      for (int i = 0; i < ColumnReinfTable[c].runCount; ++i) ColumnRuns(ColumnReinfTable[c])[i].diameter = 8;
  };
  ASSERT_NO_FATAL_FAILURE(OpenDesigned());
  cutColumnBars();
  ASSERT_TRUE(EditFirstRun(1, 0));
  Flux.NotifyChange(ChangeBeamBars, InvalidationReinforcement);
  BeamLineGeometry->barsPending = 1;
  BeamLineGeometry->LayoutBars();
  BeamLineGeometry->RecheckAfterEdit();
  const CheckSummaryTableRecord alone = CheckSummaryTable;
  const std::vector<std::string> lineAlone = StoredCheckResultLines();

  ASSERT_NO_FATAL_FAILURE(OpenDesigned());
  cutColumnBars();
  ASSERT_TRUE(EditFirstRun(1, 0));
  ReportBeamBarsEdited();
  EXPECT_EQ(std::memcmp(&CheckSummaryTable, &alone, sizeof alone), 0);
  EXPECT_NE(StoredCheckResultLines(), lineAlone) << "the columns were not checked again";
}

// A column stack checked as the column views check it while a beam line is
// held checked (a beam view open on it): its capacity design reads the
// beam ends from lines built afresh, whichever line is held, and the held
// line stays as it was.
TEST_F(BeamLineBars, AStackCheckedBesideAHeldBeamLineReadsFreshLines) {
  ASSERT_NO_FATAL_FAILURE(OpenDesigned());
  ASSERT_TRUE(Flux.SelectColumnStackAtLevel(1, 2, false));
  CheckCurrentStackAfresh();
  const std::vector<double> fresh = CurrentStackChecks();
  int held = 0;
  for (int level = 0; level < Dimensions.nl; ++level)
    for (int frame = 0; frame < Dimensions.nt; ++frame) {
      if (BeamReinfTable.At(level, frame).runCount <= 0 || !Flux.SelectBeamWithBars(level, frame + 1, true)) continue;
      SCOPED_TRACE("frame " + std::to_string(frame + 1) + " level " + std::to_string(level));
      BeamLineGeometry->EnsureChecked();
      ASSERT_EQ(BeamLineGeometry->checked, 1);
      ++held;
      const cGeoTrv* line = BeamLineGeometry;
      ASSERT_TRUE(Flux.SelectColumnStackAtLevel(1, 2, false));
      ASSERT_TRUE(GeoPil->BuildColumnStack(GeoPil->columnLine));
      GeoPil->CheckReinforcement();
      EXPECT_TRUE(CurrentStackChecks() == fresh);
      EXPECT_EQ(BeamLineGeometry, line);
      EXPECT_EQ(BeamLineGeometry->level, level);
      EXPECT_EQ(BeamLineGeometry->frame, frame);
      EXPECT_EQ(BeamLineGeometry->checked, 1);
    }
  EXPECT_GT(held, 4);
}

}  // namespace
