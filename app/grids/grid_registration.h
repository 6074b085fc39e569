// How a grid window joins the main window's window factory.
#pragma once

#include "app/grids/tns_grid_window.h"
#include "app/window_factory.h"

// The factory entry of the grid class T whose one instance lives in `global`:
// show it or create it, find its window, and commit its edit when the main
// window leaves it.
template <class T>
WindowClassEntry GridWindowEntry(T*& global) {
  WindowClassEntry entry;
  entry.create = [&global]() -> QWidget* { return GridWindowOf(ShowOrCreateGrid<T>(global)); };
  entry.widgetOf = [](WindowHandle* handle) -> QWidget* { return GridWindowOf(dynamic_cast<TnsGrid*>(handle)); };
  entry.commit = [](QWidget* window) {
    if (TnsGridWindow* grid = GridWindowOfWidget(window)) grid->Grid()->FormDeactivate();
  };
  return entry;
}
