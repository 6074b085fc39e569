// What the tests of the windows and grids that edit the design rules share:
// the project's state flags, and the stored checks after an edit, compared
// with those the project was opened with and with a fresh `pelsar-batch
// stress` of it saved.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "tests/app/program_window_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"

namespace rules_follow {

// The pushover corpus's file: model, elastic analysis, both shakedowns, the
// pushover with its curves and the four designs; every bar FeB44K.
inline constexpr char kPushed[] = "pushover_corpus/pushed-and-shaken.pel";
// Its state flags, as opened.
inline constexpr char kEverything[] = "01111111111000000000000000000000";
// Its flags once the bars as laid out read an edited value: the shakedowns
// and the pushover gone.
inline constexpr char kWithoutNonlinear[] = "01100111100000000000000000000000";

}  // namespace rules_follow

class RulesFollowTest : public ProgramWindowTest {
 protected:
  // A copy of tests/fuzz/`file` opened with File > Apri as "in.pel", as it
  // was saved: nothing held, nothing to save.
  void OpenFuzzCopy(const std::string& file) {
    const std::filesystem::path in = dir_ / "in.pel";
    std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / file, in);
    Run("ActionFileApri", in);
    ASSERT_TRUE(WaitUntil([&in] { return CurrentFileName == in.string(); }));
    ASSERT_EQ(Building->saved, 1);
  }

  // The state flags as `pelsar-batch info` prints them ("0110...").
  static std::string Flags() {
    std::string s;
    for (uint8_t f : ProjectStateFlags.flag) s += static_cast<char>('0' + f);
    return s;
  }

  // The stored checks after the edit: others than `opened` when the edit
  // changed a value the checks read (`checksChange`), then, the project
  // saved as "edited.pel", those of a fresh stress pass and check of it;
  // `opened` otherwise. (Left as they were, the checks of a shaken project
  // are those the shakedowns made with their residual forces, which
  // `stress` does not count.)
  void ExpectChecksFollowTheEdit(const std::vector<std::string>& opened, bool checksChange) {
    const std::vector<std::string> kept = StoredCheckResultLines();
    if (checksChange) {
      EXPECT_NE(kept, opened) << "the value the case edits is read by the checks";
    } else {
      EXPECT_EQ(kept, opened);
    }
    SavedAs("edited.pel");
    std::string fresh;
    ASSERT_EQ(RunBatchIn(dir_, "stress edited.pel", fresh), 0);
    if (checksChange) {
      EXPECT_EQ(kept, BatchLines(fresh, "record "));
    }
  }
};
