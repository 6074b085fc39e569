#include "tests/support/fuzz_setup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  // One input runs on one core: the members' and the sheets' workers would
  // only add the cost of starting threads under the sanitizers. Set in the
  // environment, it stands.
  setenv("PELSAR_THREADS", "1", 0);
  InstallEngineLayers();
  ui = new RecordingUserInterface();  // answers OK to every question
  return folder;
}

uint32_t FuzzInputHash(const uint8_t* data, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

FuzzPathChoice FuzzPathsFromEnvironment(int pathCount) {
  FuzzPathChoice choice;
  const char* all = std::getenv("PELSAR_FUZZ_ALL_PATHS");
  choice.all = all && *all && std::strcmp(all, "0") != 0;
  if (const char* path = std::getenv("PELSAR_FUZZ_PATH"); path && pathCount > 0)
    choice.path = std::atoi(path) % pathCount;
  return choice;
}

void SilenceStandardOutput(const char* who) {
  if (!std::freopen("/dev/null", "w", stdout)) std::perror((std::string(who) + ": stdout").c_str());
}
