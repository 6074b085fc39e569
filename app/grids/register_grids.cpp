// The data-entry grids in the main window's window factory.
#include "app/grids/grid_registration.h"
#include "app/grids/data_grids.h"
#include "model/hub/window_names.h"

// Each line pairs a window name with the global pointer of the same grid, and the two must agree:
// the name is what the window is looked up by, the pointer what its entry is built from. A new
// data-entry grid needs its own line here.
void RegisterDataGrids() {
  RegisterWindowClass(WindowName::grGen, GridWindowEntry(grGen));
  RegisterWindowClass(WindowName::grLiv, GridWindowEntry(grLiv));
  RegisterWindowClass(WindowName::grLod, GridWindowEntry(grLod));
  RegisterWindowClass(WindowName::grSlv, GridWindowEntry(grSlv));
  RegisterWindowClass(WindowName::grMon, GridWindowEntry(grMon));
  RegisterWindowClass(WindowName::grCam, GridWindowEntry(grCam));
  RegisterWindowClass(WindowName::grCso, GridWindowEntry(grCso));
  RegisterWindowClass(WindowName::grPil, GridWindowEntry(grPil));
  RegisterWindowClass(WindowName::grTrv, GridWindowEntry(grTrv));
  RegisterWindowClass(WindowName::grSol, GridWindowEntry(grSol));
  RegisterWindowClass(WindowName::grDso, GridWindowEntry(grDso));
}
