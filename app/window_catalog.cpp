// The catalogue of the program's child windows: one RegisterWindowClass line
// per window class, added by the work that builds the window. A window that is
// not listed here is never opened by the main window's commands (they simply
// do nothing until it exists).
#include "app/window_factory.h"

void RegisterProgramWindows() {
  // Nothing yet: the grids, views, panels and option windows register here.
}
