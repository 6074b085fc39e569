// pelsar-batch pushover on projects that hold the results of their own
// analysis and the designs of their beams and columns: the pushover takes
// them as they stand, as the panel does. The shakedowns of the palazzina
// designed and shaken down stay, and what every file keeps of its checks
// is what a fresh stress of it computes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"
#include "tests/support/check_result_lines.h"

namespace {

template <class T>
void AddBytes(std::vector<uint8_t>& out, const std::vector<T>& table) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(table.data());
  out.insert(out.end(), p, p + table.size() * sizeof(T));
}

// What a shaken project keeps of its shakedowns, read from its file: the
// two flags, the summary, the residual forces of both slots (members and
// foundations) and every stored check percentage.
struct KeptShakedowns {
  int flags[2] = {};
  std::vector<uint8_t> summary;
  std::vector<uint8_t> residuals[2];
  std::vector<std::string> checks;
  bool anyResidual = false;
};

KeptShakedowns ReadKept(const std::string& path) {
  KeptShakedowns k;
  CreateBuilding();
  if (!Building->Open(1, path)) return k;
  k.flags[0] = ProjectStateFlags.flag[FlagShakedownUL];
  k.flags[1] = ProjectStateFlags.flag[FlagShakedownSV];
  const uint8_t* s = reinterpret_cast<const uint8_t*>(&ShakedownSummary);
  k.summary.assign(s, s + sizeof ShakedownSummary);
  for (int e = 0; e < 2; ++e) {
    const size_t slot = static_cast<size_t>(Dimensions.nlod + 1 + e);
    std::vector<uint8_t>& b = k.residuals[e];
    AddBytes(b, BeamResults[slot]);
    AddBytes(b, ColumnResults[slot]);
    AddBytes(b, FoundationBeamResults[slot]);
    AddBytes(b, SlabElementResults[slot]);
    AddBytes(b, ColumnLineResults[slot]);
    for (const BeamResultRecord& r : BeamResults[slot])
      for (int32_t m : r.moment) k.anyResidual |= m != 0;
  }
  k.checks = StoredCheckResultLines();
  return k;
}

class BatchPushoverAsItStands : public BatchFolderTest {
 protected:
  // The palazzina designed and shaken down in both slots, as shaken.pel.
  void MakeShaken() {
    ASSERT_NO_FATAL_FAILURE(ShakePalazzina());
    ASSERT_EQ(FlagsOf("shaken.pel"), "01110111110");
  }
  // OUT keeps every shakedown `in` held, and its stored check percentages
  // are those `pelsar-batch stress` computes afresh of OUT.
  void ExpectKept(const KeptShakedowns& in, const char* out) {
    const KeptShakedowns kept = ReadKept(Path(out));
    EXPECT_EQ(kept.flags[0], 1);
    EXPECT_EQ(kept.flags[1], 1);
    EXPECT_TRUE(kept.summary == in.summary) << "the shakedown summary changed";
    for (int e = 0; e < 2; ++e) EXPECT_TRUE(kept.residuals[e] == in.residuals[e]) << "residual forces of slot " << e;
    EXPECT_EQ(kept.checks, in.checks);
    std::string stress;
    ASSERT_EQ(Batch(std::string("stress ") + out, stress), 0) << Errors();
    EXPECT_EQ(kept.checks, BatchLines(stress, "record "));
  }
};

// The palazzina designed, shaken down, then pushed. OUT is pushed and
// evaluated with both shakedowns as the shaken file holds them (flags
// 01111111111, as the panel saves it): summary and residual forces byte for
// byte, and every stored check line that of a fresh stress of OUT.
TEST_F(BatchPushoverAsItStands, TheShakenPalazzinaPushedKeepsBothShakedowns) {
  ASSERT_NO_FATAL_FAILURE(MakeShaken());
  const KeptShakedowns shaken = ReadKept(Path("shaken.pel"));
  ASSERT_TRUE(shaken.anyResidual);
  ASSERT_FALSE(shaken.checks.empty());
  std::string out;
  ASSERT_EQ(Batch("pushover shaken.pel pushed.pel", out), 0) << Errors();
  EXPECT_FALSE(BatchLines(out, "run 1 ").empty()) << out;
  EXPECT_EQ(FlagsOf("pushed.pel"), "01111111111");
  ExpectKept(shaken, "pushed.pel");
}

// A project already pushed and shaken pushed again, as it is and with new
// settings (the panel runs again once a setting has dropped its runs): both
// shakedowns stay; with the settings unchanged the file is the one the first
// pushover saved, byte for byte.
TEST_F(BatchPushoverAsItStands, APushedAndShakenProjectPushedAgainKeepsBothShakedowns) {
  ASSERT_NO_FATAL_FAILURE(MakeShaken());
  const KeptShakedowns shaken = ReadKept(Path("shaken.pel"));
  std::string out;
  ASSERT_EQ(Batch("pushover shaken.pel pushed.pel", out), 0) << Errors();
  const struct {
    const char* options;
    const char* out;
  } cases[2] = {{"", "again.pel"}, {" --directions 16", "sixteen.pel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    ASSERT_EQ(Batch(std::string("pushover pushed.pel ") + c.out + c.options, out), 0) << Errors();
    EXPECT_EQ(FlagsOf(c.out), "01111111111");
    ExpectKept(shaken, c.out);
  }
  EXPECT_TRUE(ReadFileBytes(dir_ / "again.pel") == ReadFileBytes(dir_ / "pushed.pel"));
  EXPECT_EQ(BatchLines(out, "runs "), std::vector<std::string>{"runs 32"});
}

// Two files an earlier build saved, taken as they stand: one whose stored
// checks are not those its results give, one whose results are not those
// the analysis gives today (the pushover analyses its frame again). Either
// way OUT keeps the check percentages a fresh stress of OUT computes.
TEST_F(BatchPushoverAsItStands, TheChecksSavedFollowTheResultsSaved) {
  const char* const files[2] = {"design_regressions/column-runs-of-12800-bars-a-side.pel",
                                "design_corpus/raft-designed.pel"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / file, dir_ / "in.pel",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(FlagsOf("in.pel").substr(0, 9), "011001111");
    std::string out;
    const int pushed = Batch("pushover in.pel out.pel", out);
    ASSERT_TRUE(pushed == 0 || pushed == 3) << pushed << Errors();
    ASSERT_EQ(Batch("stress out.pel", out), 0) << Errors();
    CreateBuilding();
    ASSERT_TRUE(Building->Open(1, Path("out.pel")));
    EXPECT_EQ(StoredCheckResultLines(), BatchLines(out, "record "));
  }
}

}  // namespace
