// Entry point of the windowed program.
#include <cstdio>
#include <cstdlib>

#include "app/application.h"

// Refuses to start without a display, explaining why on stderr and returning 2; otherwise
// RunPelsar takes the arguments and supplies the exit code.
int main(int argc, char** argv) {
  if (!PelsarDisplayAvailable()) {
    std::fprintf(stderr,
                 "pelsar: nessun display disponibile (DISPLAY e WAYLAND_DISPLAY non sono impostati).\n"
                 "pelsar: no display available: run it in a desktop session or under xvfb-run.\n");
    return 2;
  }
  return RunPelsar(argc, argv);
}
