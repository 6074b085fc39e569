// The type, material, rule and solid-option grids in the main
// window's window factory.
#include "app/grids/grid_registration.h"
#include "app/grids/type_grids.h"
#include "model/hub/window_names.h"

// Works as RegisterDataGrids does, for the grids declared in type_grids.h. Several names differ by
// a single trailing letter, such as grFep and grFepa or grSpp and grSppl, so check that the name
// and the pointer on a line match when adding or moving one. The calls do not use each other's
// results.
void RegisterTypeGrids() {
  RegisterWindowClass(WindowName::grSzt, GridWindowEntry(grSzt));
  RegisterWindowClass(WindowName::grSzp, GridWindowEntry(grSzp));
  RegisterWindowClass(WindowName::grTso, GridWindowEntry(grTso));
  RegisterWindowClass(WindowName::grPln, GridWindowEntry(grPln));
  RegisterWindowClass(WindowName::grCls, GridWindowEntry(grCls));
  RegisterWindowClass(WindowName::grBat, GridWindowEntry(grBat));
  RegisterWindowClass(WindowName::grFep, GridWindowEntry(grFep));
  RegisterWindowClass(WindowName::grFepa, GridWindowEntry(grFepa));
  RegisterWindowClass(WindowName::grFet, GridWindowEntry(grFet));
  RegisterWindowClass(WindowName::grSpp, GridWindowEntry(grSpp));
  RegisterWindowClass(WindowName::grSpa, GridWindowEntry(grSpa));
  RegisterWindowClass(WindowName::grSpt, GridWindowEntry(grSpt));
  RegisterWindowClass(WindowName::grSppl, GridWindowEntry(grSppl));
  RegisterWindowClass(WindowName::grCspi, GridWindowEntry(grCspi));
  RegisterWindowClass(WindowName::grCstr, GridWindowEntry(grCstr));
  RegisterWindowClass(WindowName::grOdm, GridWindowEntry(grOdm));
}
