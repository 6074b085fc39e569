// pelsar-batch design of a project that holds a pushover and both
// shakedowns leaves what "Progetto" in the windows leaves: new bars drop the
// pushover and the shakedowns that stood on the old ones (their flags, the
// residual forces, the pushover runs and what they wrote into the check
// records), and they go before the design, so that no check of the saved
// file counts residual forces the file no longer holds: every stored check
// percentage is the one a fresh `pelsar-batch stress` of the saved file
// computes, for the design of every kind and of each kind alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

class BatchDesignDropsShakedown : public BatchFolderTest {
 protected:
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    BatchFolderTest::TearDown();
  }
  void Open(const char* name) {
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path(name))) << name;
  }
  // Whether any check record of the building in memory holds a pushover
  // engagement.
  static bool AnyPushoverEngagement() {
    for (const std::vector<CheckResultRecord>* table :
         {&ColumnCheckResults, &BeamCheckResults, &FootingCheckResults, &RaftCheckResults})
      for (const CheckResultRecord& r : *table)
        for (const int16_t* block : {r.pushoverSloPct, r.pushoverSldPct, r.pushoverSlvPct, r.pushoverSlcPct})
          for (int i = 0; i < kPushoverRuns; ++i)
            if (block[i] != 0) return true;
    return false;
  }
  // `pelsar-batch design` of in.pel, of every kind and of each kind the
  // building has alone: neither the pushover nor a shakedown stays, every
  // design the file held stays, and every stored percentage, record by
  // record, is the one `pelsar-batch stress` of the saved file prints.
  void DesignEveryKindAlone(bool footings, bool rafts) {
    const struct {
      const char* options;
      bool applies;
    } cases[] = {{"", true}, {" --beams", true}, {" --columns", true}, {" --footings", footings}, {" --rafts", rafts}};
    for (const auto& c : cases) {
      if (!c.applies) continue;
      SCOPED_TRACE(std::string("design") + c.options);
      std::string out;
      const int rc = Batch(std::string("design in.pel d.pel") + c.options, out);
      ASSERT_TRUE(rc == 0 || rc == 3) << rc << Errors();
      std::string fresh;
      ASSERT_EQ(Batch("stress d.pel", fresh), 0) << Errors();
      Open("d.pel");
      EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
      EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
      EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
      EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 0);
      EXPECT_TRUE(PushoverResults().empty());
      EXPECT_FALSE(AnyPushoverEngagement());
      EXPECT_FALSE(AnyResidualForce());
      EXPECT_EQ(ShakedownSummary.shakedownFactor[0], 0.0);
      EXPECT_EQ(ShakedownSummary.shakedownFactor[1], 0.0);
      for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
        EXPECT_EQ(ProjectStateFlags.flag[flag], 1) << flag;
      const std::vector<std::string> stored = StoredCheckResultLines();
      ASSERT_FALSE(stored.empty());
      EXPECT_EQ(stored, BatchLines(fresh, "record "));
    }
  }

  // Whether the two shakedown slots of the building in memory hold a force.
  static bool AnyResidualForce() {
    for (int slot : {Dimensions.nlod + 1, Dimensions.nlod + 2}) {
      if (slot < 0 || slot >= kResultSlots) continue;
      for (const ColumnResultRecord& r : ColumnResults[slot])
        for (float m : r.moment)
          if (m != 0) return true;
      for (const BeamResultRecord& r : BeamResults[slot])
        for (float m : r.moment)
          if (m != 0) return true;
    }
    return false;
  }

  RecordingUserInterface ui_;
};

// The pushover corpus's file: designed (every kind), pushed over and shaken
// down in both slots; its checks count the residual forces.
TEST_F(BatchDesignDropsShakedown, EveryStoredPercentageIsThatOfAFreshStressOfTheSavedFile) {
  std::filesystem::copy_file(
      std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / "pushover_corpus" / "pushed-and-shaken.pel",
      dir_ / "in.pel");
  Open("in.pel");
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 1);
  ASSERT_FALSE(PushoverResults().empty());
  ASSERT_TRUE(AnyPushoverEngagement());
  ASSERT_TRUE(AnyResidualForce());
  const bool footings = Dimensions.npl > 0, rafts = Dimensions.nplt > 0;
  EXPECT_TRUE(footings);
  DesignEveryKindAlone(footings, rafts);
}

// The small building of footings and a raft, every kind designed, shaken
// down in both slots: the checks of the beams, columns and rafts count the
// residual forces.
TEST_F(BatchDesignDropsShakedown, TheRaftsOfAShakenBuildingToo) {
  ui_.defaultAnswer = AnswerOk;
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  ASSERT_TRUE(Building->Save(1, Path("designed.pel")));
  std::string out;
  ASSERT_EQ(Batch("shakedown designed.pel in.pel", out), 0) << out << Errors();
  Open("in.pel");
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 1);
  ASSERT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  ASSERT_TRUE(AnyResidualForce());
  ASSERT_GT(Dimensions.npl, 0);
  ASSERT_GT(Dimensions.nplt, 0);
  DesignEveryKindAlone(true, true);
}

}  // namespace
