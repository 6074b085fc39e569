#include "app/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "app/main_form.h"
#include "views/plan_view.h"

namespace {

// The whole window as the window manager frames it: before it has been
// framed, its client area with a title bar above.
QRect FrameRect(const QWidget* tool) {
  const QRect frame = tool->frameGeometry();
  if (frame != tool->geometry()) return frame;
  const int title = tool->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, tool);
  return QRect(tool->pos(), QSize(tool->width(), tool->height() + title));
}

// The main window's work area (below its menu and tool bars) on the screen;
// empty while there is no main window on screen.
QRect WorkArea() {
  if (!MainForm || !MainForm->isVisible() || !MainForm->MdiArea()) return QRect();
  const QWidget* area = MainForm->MdiArea();
  return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

// `r` moved by the least needed to lie inside `bounds`; its top left corner
// wins when it is larger.
QRect Inside(QRect r, const QRect& bounds) {
  if (bounds.isEmpty()) return r;
  if (r.right() > bounds.right()) r.moveRight(bounds.right());
  if (r.bottom() > bounds.bottom()) r.moveBottom(bounds.bottom());
  if (r.left() < bounds.left()) r.moveLeft(bounds.left());
  if (r.top() < bounds.top()) r.moveTop(bounds.top());
  return r;
}

bool IsToolWindow(const QWidget* w) { return w->isWindow() && w->windowType() == Qt::Tool; }

// Keeps every tool window on screen when the main window moves or resizes
// or a screen changes.
class Keeper : public QObject {
 public:
  static void Watch() {
    static QPointer<Keeper> keeper;
    if (!keeper) {
      keeper = new Keeper(qApp);
      for (QScreen* s : QGuiApplication::screens())
        connect(s, &QScreen::availableGeometryChanged, keeper, [] { KeepAll(); });
    }
    if (MainForm && keeper->watched_ != MainForm) {
      keeper->watched_ = MainForm;
      MainForm->installEventFilter(keeper);
    }
  }
  static void KeepAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && IsToolWindow(w)) KeepOnScreen(w);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == watched_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) KeepAll();
    return false;
  }

 private:
  using QObject::QObject;
  QPointer<QWidget> watched_;
};

}  // namespace

QWidget* ActiveView() {
  if (MainForm && MainForm->MdiArea())
    if (QMdiSubWindow* sub = MainForm->MdiArea()->activeSubWindow()) return sub;
  if (frmVistaPia && frmVistaPia->isVisible()) return frmVistaPia->window();
  return nullptr;
}

void PlaceBeside(QWidget* tool, const QWidget* opener) {
  if (!tool) return;
  Keeper::Watch();
  QRect anchor = WorkArea();
  if (opener && opener->isVisible()) {
    const QWidget* frame = opener;
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(opener->parentWidget())) frame = sub;
    anchor = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
  }
  if (!anchor.isEmpty()) {
    QRect r = FrameRect(tool);
    r.moveTopRight(anchor.topRight());
    tool->move(r.topLeft());
  }
  KeepOnScreen(tool);
}

void KeepOnScreen(QWidget* tool) {
  if (!tool) return;
  Keeper::Watch();
  const QRect frame = FrameRect(tool);
  QRect r = frame;
  const QRect area = WorkArea();
  if (area.width() >= r.width() && area.height() >= r.height()) r = Inside(r, area);
  QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen && MainForm) screen = MainForm->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) r = Inside(r, screen->availableGeometry());
  if (r.topLeft() != frame.topLeft()) tool->move(r.topLeft());
}
