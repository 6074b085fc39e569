#include "tests/support/fuzz_setup.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "engine/install_layers.h"
#include "tests/support/recording_ui.h"

std::string SetUpFuzzing(const char* prefix, RecordingUserInterface*& ui) {
  const char* base = std::getenv("PELSAR_FUZZ_DIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  if (!mkdtemp(folder.data())) {
    std::perror("pelsar fuzzer: no working folder");
    std::abort();
  }
  InstallEngineLayers();
  ui = new RecordingUserInterface();  // answers OK to every question
  return folder;
}
