// The main of the corpus sweep: the layers and the user interface of
// pelsar-batch, whose commands the sweep runs in this process, and the
// seismic hazard table beside the program, as pelsar-batch finds it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/install_layers.h"
#include "model/building.h"
#include "model/layers.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tools/pelsar-batch/console_ui.h"

namespace {

std::string ExecutableFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  const std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ProgramFolder = ExecutableFolder();
  InstallEngineLayers();
  static RebarDrawingViewLayer views;
  InstallViewLayer(&views);
  static ConsoleUserInterface ui;
  InstallUserInterface(&ui);
  const int rc = RUN_ALL_TESTS();
  DestroyBuilding();
  InstallUserInterface(nullptr);
  return rc;
}
