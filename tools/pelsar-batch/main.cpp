// pelsar-batch: drives the engine without windows, for tests and benchmarks.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "model/layers.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/console_ui.h"

namespace {

// The real layers of the engine; pelsar-batch has no windows, but its sheets
// take the reinforcement drawings through the view layer's sheet operations.
void InstallLayers() {
  InstallEngineLayers();
  static RebarDrawingViewLayer views;
  InstallViewLayer(&views);
}

// The folder of the executable, where the build puts the seismic hazard
// table beside it (the program's own folder, as the main window sets it).
std::string ExecutableFolder(const char* argv0) {
  std::string path;
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) path.assign(buffer, static_cast<size_t>(n));
  else if (argv0) path = argv0;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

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
  ProgramFolder = ExecutableFolder(argv[0]);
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
