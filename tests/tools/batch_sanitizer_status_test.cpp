// The status of pelsar-batch after a report of the sanitizers: in the
// sanitizer build every kind of report (AddressSanitizer's heap overflow and
// use after free, the leak check at the exit, the undefined-behaviour
// runtime) ends the program with 86, never with 1, the status of a refused
// input. The faults are committed on request (PELSAR_SANITIZER_PROVOKE,
// tools/sanitizer/provoke.cpp), which only the sanitizer build understands:
// in the ordinary build the variable changes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"

namespace {

class BatchSanitizerStatus : public BatchFolderTest {
 protected:
  // pelsar-batch ARGS in the test folder with ENV before it; its exit status,
  // standard output in `out`, standard error in `err`.
  int BatchWith(const std::string& env, const std::string& args, std::string& out, std::string& err) {
    const std::string cmd = "cd '" + dir_.string() + "' && " + env + " '" + BatchExe() + "' " + args +
                            " >batch.stdout 2>batch.stderr";
    const int raw = std::system(cmd.c_str());
    const std::vector<uint8_t> o = ReadFileBytes(dir_ / "batch.stdout"), e = ReadFileBytes(dir_ / "batch.stderr");
    out.assign(o.begin(), o.end());
    err.assign(e.begin(), e.end());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

// Each kind of fault as pelsar-batch starts, then "info" of a new building
// (which exits 0): 86 and the report of its kind in the sanitizer build; in
// the ordinary build the same output and status as without the variable. A
// refused input ends with 1 in both builds.
TEST_F(BatchSanitizerStatus, EveryKindOfReportEndsWith86AndARefusalWith1) {
  std::string plain, err;
  ASSERT_EQ(BatchWith("", "info", plain, err), 0) << err;
  const struct {
    const char* kind;
    const char* report;  // what the runtime's report says
  } cases[] = {{"heap-overflow", "AddressSanitizer: heap-buffer-overflow"},
               {"use-after-free", "AddressSanitizer: heap-use-after-free"},
               {"leak", "LeakSanitizer: detected memory leaks"},
               {"undefined", "runtime error:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string out;
    // The leak check asked for explicitly, whatever the environment of the
    // tests says.
    const int status = BatchWith(std::string("ASAN_OPTIONS=detect_leaks=1 PELSAR_SANITIZER_PROVOKE=") + c.kind, "info",
                                 out, err);
    if (SanitizerBuild()) {
      EXPECT_EQ(status, 86) << err;
      EXPECT_NE(err.find(c.report), std::string::npos) << err;
    } else {
      EXPECT_EQ(status, 0) << err;
      EXPECT_EQ(out, plain);
    }
  }
  std::string out;
  EXPECT_EQ(BatchWith("", "info missing.pel", out, err), 1);
  EXPECT_NE(err.find("cannot read 'missing.pel'"), std::string::npos) << err;
}

}  // namespace
