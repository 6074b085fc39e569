// libFuzzer harness of the project files: every input is opened as a binary
// and as a text project file, whatever opens is saved both ways and the
// outputs must open again (CheckProjectFileInput). A broken property aborts,
// so that libFuzzer keeps the input. Built and run by scripts/fuzz.sh; the
// engine tests replay the seed corpus and the regression files through the
// same check.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "tests/support/project_file_check.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/recording_ui.h"

namespace {

std::string gFolder;
RecordingUserInterface* gUi = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = SetUpFuzzing("pelsar-fuzz", gUi);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gUi->Reset();
  const std::string fault = CheckProjectFileInput(data, size, gFolder);
  if (!fault.empty()) {
    std::fprintf(stderr, "project file property broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
