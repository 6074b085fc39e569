// The start and end of a window test on a view opened from the main window:
// the program's windows registered with `views` as the view layer, a new
// main window shown at the given size (at its own without one), the default
// drawing options; and all
// of it put back afterwards, the building destroyed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolButton>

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

inline void StartMainFormWithViews(TMainForm*& form, ViewLayer& views, int width = 0, int height = 0) {
  TestApplication();
  InstallQtCanvas();
  Windows().Clear();
  ClearWindowClasses();
  InstallLayers();
  InstallViewLayer(&views);
  RegisterProgramWindows();
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  form = new TMainForm();
  if (width > 0 && height > 0) form->resize(width, height);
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

// ---- a view's window narrowed by the user ----

// Drags the right edge of the view's window to the left edge of the work
// area, as a user narrows it: the window stops at the narrowest it allows.
// Its width after.
inline int NarrowFromTheRightEdge(QWidget* view) {
  auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
  if (!sub) return -1;
  const QPointF edge(sub->width() - 2, sub->height() / 2);
  const QPointF far(-sub->x() + 10, sub->height() / 2);
  auto send = [sub](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, sub->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(sub, &event);
  };
  send(QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);  // the pointer over the edge
  send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, far, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton);
  Settle();
  return sub->width();
}

// Whether a label shows the whole of its text inside its frame: on one
// line, or on the lines it wraps to. The label's own indent (half an "x"
// when it has a frame and no indent set) is kept free on the left.
inline ::testing::AssertionResult ShowsWholeText(const QLabel* label) {
  if (label->text().isEmpty()) return ::testing::AssertionSuccess();
  const QFontMetrics m = label->fontMetrics();
  const int indent = label->indent() >= 0 ? label->indent()
                     : label->frameWidth() > 0 ? m.horizontalAdvance(QLatin1Char('x')) / 2
                                               : 0;
  const QRect room = label->contentsRect().adjusted(indent, 0, 0, 0);
  const QRect text = m.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | (label->wordWrap() ? Qt::TextWordWrap : 0),
                                    label->text());
  if (text.width() <= room.width() && text.height() <= room.height()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << label->text().toStdString() << "\" needs " << text.width() << " x "
                                       << text.height() << ", has " << room.width() << " x " << room.height();
}

// Narrows the reinforcement view by its right edge as far as it goes, then
// takes in turn every tool of its bar panel ("Ferri") and the cursor tool:
// each time the four status panels show their texts whole.
inline void ExpectEveryPromptWholeWhenNarrowed(TfrmVista* view) {
  auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
  ASSERT_NE(sub, nullptr);
  const int before = sub->width();
  const int narrow = NarrowFromTheRightEdge(view);
  ASSERT_LT(narrow, before) << "the drag narrows the window";
  EXPECT_LE(narrow, sub->minimumSizeHint().width()) << "it stops at the narrowest the window allows";
  auto whole = [view] {
    for (int i = 0; i < 4; ++i)
      if (!ShowsWholeText(view->StatusPanel(i))) return false;
    return true;
  };
  auto explain = [view] {
    std::string why;
    for (int i = 0; i < 4; ++i)
      if (auto r = ShowsWholeText(view->StatusPanel(i)); !r) why += std::string(r.message()) + "; ";
    return why;
  };
  QToolButton* bars = view->findChild<QToolButton*>(QStringLiteral("BtnFerro"));
  if (!bars)
    for (QToolButton* b : view->findChildren<QToolButton*>())
      if (b->text() == QStringLiteral("Ferri")) bars = b;
  ASSERT_NE(bars, nullptr);
  QWidget* panel = view->findChild<QWidget*>(QStringLiteral("PanelFe"));
  ASSERT_NE(panel, nullptr);
  int prompts = 0;
  for (QToolButton* tool : panel->findChildren<QToolButton*>()) {
    if (!panel->isVisible()) {
      bars->click();
      ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }));
    }
    tool->click();
    if (view->StatusText(3).isEmpty()) continue;
    ++prompts;
    EXPECT_TRUE(WaitUntil(whole, 3000)) << tool->text().toStdString() << ": " << explain();
  }
  EXPECT_GT(prompts, 0);
  view->SetMouseTool(ViewToolCursor, 0);
  EXPECT_FALSE(view->StatusText(3).isEmpty());
  EXPECT_TRUE(WaitUntil(whole, 3000)) << "cursor: " << explain();
  // Inside the window, every one.
  for (int i = 0; i < 4; ++i)
    EXPECT_LE(view->StatusPanel(i)->mapTo(view, QPoint(view->StatusPanel(i)->width(), 0)).x(), view->width()) << i;
}
