// The start and end of a window test on a view opened from the main window:
// the program's windows registered with `views` as the view layer, a new
// main window shown at the given size, the default drawing options; and all
// of it put back afterwards, the building destroyed.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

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
#include "views/view_window.h"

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

// ---- the mouse and the bitmap of a view's drawing ----

// The window point of a model point of the view's drawing.
inline QPoint ViewWindowPoint(const TfrmVista& view, TPoint model) {
  const TPoint w = view.Drawing()->ModelToWindow(model);
  return {w.x, w.y};
}

// A mouse event of `type` on the view's drawing surface.
inline void SendViewMouse(const TfrmVista& view, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  QWidget* w = view.Surface();
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                    type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// A press and a release at a model point.
inline void ClickView(const TfrmVista& view, TPoint model, Qt::MouseButton button = Qt::LeftButton) {
  SendViewMouse(view, QEvent::MouseButtonPress, ViewWindowPoint(view, model), button);
  SendViewMouse(view, QEvent::MouseButtonRelease, ViewWindowPoint(view, model), button);
}

// Whether the drawing's bitmap holds a pixel of `colour` within 2 pixels of
// a model point.
inline bool DrawingColourNear(const cDrawing* d, TPoint model, QRgb colour) {
  auto* bitmap = d ? dynamic_cast<QtCanvasBitmap*>(d->bitmap.get()) : nullptr;
  if (!bitmap) return false;
  const QImage& image = bitmap->Image();
  const TPoint c = d->ModelToDevice(model);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint p(c.x + dx, c.y + dy);
      if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    }
  return false;
}

inline bool ViewColourNear(const TfrmVista& view, TPoint model, QRgb colour) {
  return DrawingColourNear(view.Drawing(), model, colour);
}

// The texts of a line (a bar's label and lengths, a value on a diagram) stand
// over or beside its middle and cover it there over a width that depends on
// the font the machine draws them with. A line's colour is therefore read at
// the nine points a tenth, two tenths ... nine tenths of the way from model
// point a to b: this counts those with a pixel of `colour` within 2 pixels,
// and a line "is" a colour when most of them (at least kMostAlong) have it.
constexpr int kPointsAlong = 9;
constexpr int kMostAlong = 5;

inline int DrawingColourAlong(const cDrawing* d, TPoint a, TPoint b, QRgb colour) {
  int n = 0;
  for (int k = 1; k <= kPointsAlong; ++k) {
    const TPoint p{static_cast<int32_t>(a.x + (static_cast<int64_t>(b.x) - a.x) * k / (kPointsAlong + 1)),
                   static_cast<int32_t>(a.y + (static_cast<int64_t>(b.y) - a.y) * k / (kPointsAlong + 1))};
    n += DrawingColourNear(d, p, colour) ? 1 : 0;
  }
  return n;
}

inline int ViewColourAlong(const TfrmVista& view, TPoint a, TPoint b, QRgb colour) {
  return DrawingColourAlong(view.Drawing(), a, b, colour);
}
