// The data-entry grids in the main window's window factory.
#include "app/grid/tns_grid_window.h"
#include "app/grids/data_grids.h"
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

void RegisterDataGrids() {
  RegisterWindowClass(WindowName::grGen, GridEntry(grGen));
  RegisterWindowClass(WindowName::grLiv, GridEntry(grLiv));
  RegisterWindowClass(WindowName::grLod, GridEntry(grLod));
  RegisterWindowClass(WindowName::grSlv, GridEntry(grSlv));
  RegisterWindowClass(WindowName::grMon, GridEntry(grMon));
  RegisterWindowClass(WindowName::grCam, GridEntry(grCam));
  RegisterWindowClass(WindowName::grCso, GridEntry(grCso));
  RegisterWindowClass(WindowName::grPil, GridEntry(grPil));
  RegisterWindowClass(WindowName::grTrv, GridEntry(grTrv));
  RegisterWindowClass(WindowName::grSol, GridEntry(grSol));
  RegisterWindowClass(WindowName::grDso, GridEntry(grDso));
}
