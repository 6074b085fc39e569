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

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/check_result_lines.h"

namespace {

class BatchDesignDropsShakedown : public BatchFolderTest {
 protected:
  std::string Errors() const {
    const std::vector<uint8_t> bytes = ReadFileBytes(dir_ / "batch.stderr");
    return std::string(bytes.begin(), bytes.end());
  }
  void Open(const char* name) {
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path(name))) << name;
  }
  // The check records of the building in memory, as `stress` prints them.
  static std::vector<std::string> StoredLines() {
    std::vector<std::string> lines;
    const struct {
      const char* kind;
      const std::vector<CheckResultRecord>* table;
    } kinds[4] = {{"column", &ColumnCheckResults},
                  {"beam", &BeamCheckResults},
                  {"footing", &FootingCheckResults},
                  {"raft", &RaftCheckResults}};
    for (const auto& k : kinds) {
      const std::vector<std::string> some = CheckResultLines(k.kind, *k.table);
      lines.insert(lines.end(), some.begin(), some.end());
    }
    return lines;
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
  const uint8_t designedBefore[4] = {ProjectStateFlags.flag[FlagBeamsDesigned],
                                     ProjectStateFlags.flag[FlagColumnsDesigned],
                                     ProjectStateFlags.flag[FlagFootingsDesigned],
                                     ProjectStateFlags.flag[FlagRaftsDesigned]};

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
    // Neither the pushover nor a shakedown stays.
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownUL], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 0);
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 0);
    EXPECT_TRUE(PushoverResults().empty());
    EXPECT_FALSE(AnyPushoverEngagement());
    EXPECT_FALSE(AnyResidualForce());
    EXPECT_EQ(ShakedownSummary.shakedownFactor[0], 0.0);
    EXPECT_EQ(ShakedownSummary.shakedownFactor[1], 0.0);
    // The designs stay: those made and those the file held.
    EXPECT_EQ(ProjectStateFlags.flag[FlagBeamsDesigned], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 1);
    EXPECT_EQ(ProjectStateFlags.flag[FlagFootingsDesigned], designedBefore[2]);
    EXPECT_EQ(ProjectStateFlags.flag[FlagRaftsDesigned], designedBefore[3]);
    // Every stored percentage, record by record, is the fresh one.
    const std::vector<std::string> stored = StoredLines();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored, BatchLines(fresh, "record "));
  }
}

}  // namespace
