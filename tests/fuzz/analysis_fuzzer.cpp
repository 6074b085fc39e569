// libFuzzer harness of what runs after the readers: every input is opened as
// a binary and as a text project file, and whatever opens goes through the
// data check, the model generation and the elastic analysis (CheckAnalysisInput);
// one input in eight, picked by a hash of its bytes, is then saved both ways
// and opened again (the project_file target does that to every input). Built and run by
// scripts/fuzz.sh; the engine tests replay its seed corpus
// (tests/fuzz/analysis_corpus) and its regression files
// (tests/fuzz/analysis_regressions) through the same check.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "tests/support/analysis_check.h"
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
  const std::string fault = CheckAnalysisInput(data, size, gFolder, FuzzInputHash(data, size) % 8 == 0);
  if (!fault.empty()) {
    std::fprintf(stderr, "analysis property broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
