// libFuzzer harness of what reads a pushed and shaken project's stored
// results without an analysis: the report, the evaluation made again from
// the stored curves, the capacity curve charts (no entity beyond a chart's
// frame, none larger than the page on the sheets), the spectra chart and the
// curves export (CheckPushoverInput), one path per input picked by the
// input's bytes; with PELSAR_FUZZ_ALL_PATHS set in the environment every
// input takes every path (to replay a finding or a regression file whole),
// with PELSAR_FUZZ_PATH=N path N alone. Its seeds (tests/fuzz/pushover_corpus)
// are small designed projects with pushover and shakedown results; half of
// the mutations write a value at the edge of a field over the stored results
// (MutateStoredValues), the others are libFuzzer's own. Built and run by
// scripts/fuzz.sh; the engine tests replay its seeds and regression files
// through pelsar-batch's commands (tests/corpus/corpus_outputs_test.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "model/building.h"
#include "tests/fuzz/pushover_check.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/recording_ui.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

std::string gFolder;
RecordingUserInterface* gUi = nullptr;
FuzzPathChoice gPaths;  // what the environment chooses

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = SetUpFuzzing("pelsar-pushover-fuzz", gUi);
  // The seismic hazard table lies beside the executable, as beside
  // pelsar-batch: the capacity return periods of the report are computed.
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  ProgramFolder = path.substr(0, path.rfind('/') + 1);
  gPaths = FuzzPathsFromEnvironment(kPushoverPaths);
  SilenceStandardOutput("pelsar pushover fuzzer");
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (seed % 2 == 0)
    if (const size_t n = MutateStoredValues(data, size, seed / 2)) return n;
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gUi->Reset();
  const std::string fault =
      CheckPushoverInput(data, size, gFolder, gPaths.For(PushoverInputPath(data, size)));
  if (!fault.empty()) {
    std::fprintf(stderr, "pushover property broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
