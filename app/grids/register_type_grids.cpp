// The type, material, specification and solid-option grids in the main
// window's window factory.
#include "app/grid/tns_grid_window.h"
#include "app/grids/type_grids.h"
#include "app/window_factory.h"
#include "model/window_names.h"

namespace {

template <class T>
WindowClassEntry GridEntry(T*& global) {
  WindowClassEntry entry;
  entry.create = [&global]() -> QWidget* { return GridWindowOf(ShowOrCreateGrid<T>(global)); };
  entry.widgetOf = [](WindowHandle* handle) -> QWidget* { return GridWindowOf(dynamic_cast<TnsGrid*>(handle)); };
  entry.commit = [](QWidget* window) {
    if (TnsGridWindow* grid = GridWindowOfWidget(window)) grid->Grid()->FormDeactivate();
  };
  return entry;
}

}  // namespace

void RegisterTypeGrids() {
  RegisterWindowClass(WindowName::grSzt, GridEntry(grSzt));
  RegisterWindowClass(WindowName::grSzp, GridEntry(grSzp));
  RegisterWindowClass(WindowName::grTso, GridEntry(grTso));
  RegisterWindowClass(WindowName::grPln, GridEntry(grPln));
  RegisterWindowClass(WindowName::grCls, GridEntry(grCls));
  RegisterWindowClass(WindowName::grBat, GridEntry(grBat));
  RegisterWindowClass(WindowName::grFep, GridEntry(grFep));
  RegisterWindowClass(WindowName::grFepa, GridEntry(grFepa));
  RegisterWindowClass(WindowName::grFet, GridEntry(grFet));
  RegisterWindowClass(WindowName::grSpp, GridEntry(grSpp));
  RegisterWindowClass(WindowName::grSpa, GridEntry(grSpa));
  RegisterWindowClass(WindowName::grSpt, GridEntry(grSpt));
  RegisterWindowClass(WindowName::grSppl, GridEntry(grSppl));
  RegisterWindowClass(WindowName::grCspi, GridEntry(grCspi));
  RegisterWindowClass(WindowName::grCstr, GridEntry(grCstr));
  RegisterWindowClass(WindowName::grOdm, GridEntry(grOdm));
}
