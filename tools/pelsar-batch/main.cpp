// pelsar-batch: drives the engine without windows, for tests and benchmarks.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/console_ui.h"

namespace {

// The real layers of the engine; pelsar-batch has no windows.
void InstallLayers() { InstallEngineLayers(); }

void Usage() {
  std::fprintf(stderr,
               "usage: pelsar-batch COMMAND [ARGS]\n%s",
               BatchCommandsUsage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")) {
    Usage();
    return argc < 2 ? 2 : 0;
  }
  InstallLayers();
  ConsoleUserInterface ui;
  InstallUserInterface(&ui);
  std::vector<std::string> args(argv + 2, argv + argc);
  int rc = RunBatchCommand(argv[1], args);
  if (rc == kUnknownCommand) {
    std::fprintf(stderr, "pelsar-batch: unknown command '%s'\n", argv[1]);
    Usage();
    rc = 2;
  }
  DestroyBuilding();
  InstallUserInterface(nullptr);
  return rc;
}
