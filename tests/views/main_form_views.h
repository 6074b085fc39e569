// The start and end of a window test on a view opened from the main window:
// the program's windows registered with `views` as the view layer, a new
// main window shown at the given size, the default drawing options; and all
// of it put back afterwards, the building destroyed.
#pragma once

#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/settings.h"
#include "platform/canvas.h"
#include "platform/qt/qt_canvas.h"
#include "platform/ui.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"

inline void StartMainFormWithViews(TMainForm*& form, ViewLayer& views, int width, int height) {
  TestApplication();
  InstallQtCanvas();
  Windows().Clear();
  ClearWindowClasses();
  InstallLayers();
  InstallViewLayer(&views);
  RegisterProgramWindows();
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  form = new TMainForm();
  form->resize(width, height);
  form->show();
}

// Closes the main window and puts back what StartMainFormWithViews set;
// `freeResults` runs between closing the windows and destroying the building.
template <class Between>
void StopMainFormWithViews(TMainForm*& form, Between freeResults) {
  delete form;
  form = nullptr;
  Settle();
  ClearWindowClasses();
  freeResults();
  DestroyBuilding();
  InstallLayers();
  Windows().Clear();
  Flux.Reset();
  Flux.drawingKind = 0;
  MessageList.ClearAll();
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  InstallCanvasBitmapFactory(nullptr);
}

inline void StopMainFormWithViews(TMainForm*& form) {
  StopMainFormWithViews(form, [] {});
}
