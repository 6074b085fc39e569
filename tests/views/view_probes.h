// What the window tests of the drawing views share: a mouse event sent to a
// view's surface, and a probe of the colours of a drawing's bitmap.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "drawing/core/drawing.h"
#include "platform/qt/qt_canvas.h"

// A press, move or release of `button` at a point of the widget.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                    type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Whether the drawing's bitmap holds a pixel of `colour` within 2 pixels of
// a model point.
inline bool BitmapColourNear(const cDrawing& d, TPoint model, QRgb colour) {
  auto* bitmap = dynamic_cast<QtCanvasBitmap*>(d.bitmap.get());
  if (!bitmap) return false;
  const QImage& image = bitmap->Image();
  const TPoint p = d.ModelToDevice(model);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint q(p.x + dx, p.y + dy);
      if (image.rect().contains(q) && (image.pixel(q) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    }
  return false;
}
