// libFuzzer harness of what runs on a designed project without an analysis:
// the stored bars checked again, the drawings, the report and the design
// from the stored results (CheckDesignInput), one of them per input, picked
// by the input's bytes; with PELSAR_FUZZ_ALL_PATHS set in the environment
// every input takes every path (to replay a finding or a regression file
// whole), with PELSAR_FUZZ_PATH=N path N alone. Its seeds (tests/fuzz/design_corpus) are small analysed and
// designed projects; the byte
// mutations of libFuzzer reach their stored designs and results, and a
// text input is mutated by its numbers (MutateTextNumbers: the reinforcement
// rules, the members' rows, the slab and section types) half of the time.
// Built and run by scripts/fuzz.sh; the engine tests replay its seeds and
// regression files through pelsar-batch's commands (tests/corpus/corpus_outputs_test.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fuzz/design_check.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/recording_ui.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

std::string gFolder;
RecordingUserInterface* gUi = nullptr;
FuzzPathChoice gPaths;  // what the environment chooses

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = SetUpFuzzing("pelsar-design-fuzz", gUi);
  gPaths = FuzzPathsFromEnvironment(kDesignPaths);
  SilenceStandardOutput("pelsar design fuzzer");
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  const bool text = !(size >= 6 && std::memcmp(data, "PE2000", 6) == 0);
  if (text && seed % 2 == 0)
    if (const size_t n = MutateTextNumbers(data, size, maxSize, seed)) return n;
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gUi->Reset();
  const std::string fault = CheckDesignInput(data, size, gFolder, gPaths.For(DesignInputPath(data, size)));
  if (!fault.empty()) {
    std::fprintf(stderr, "design property broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
