#include "platform/qt/screen_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The frame of `w` when its window is on the screen (the window manager has
// framed it by then: none without a window manager); nothing before.
bool FrameOnScreen(const QWidget* w, QMargins* frame) {
  if (!w || !w->isVisible()) return false;
  const QWindow* handle = w->windowHandle();
  if (!handle || !handle->isExposed()) return false;
  // As the widget holds it (frameGeometry() - geometry()): the window
  // system's own may still be empty when the widget has it.
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  *frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  return true;
}

bool Placeable(const QWidget* w) {
  if (!w || !w->isWindow()) return false;
  switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

// How a window's place is asked of the window system: by its frame's
// corner, or by its client area's. Qt tells the window manager either as
// the window's gravity asks, by the frame Qt knows of; where Qt knows none
// yet (a window it has not heard framed), what it tells is taken by the
// frame's corner or by the client area's as the window's gravity says, and
// only one of the two puts the window where it is meant to be.
enum class PlaceBy { Frame, Client };

// KeepFrameWithinWorkArea, asking the place `by` the frame's corner or the
// client area's; with `again`, the window's place is told the window
// system again even when it is within already.
bool PlaceFrameWithinWorkArea(QWidget* window, bool mayShrink, bool again, PlaceBy by) {
  if (!window || !window->isWindow()) return false;
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return false;
  const QRect area = WorkAreaOf(window);
  if (!area.isValid()) return false;
  const QMargins frame = ExpectedFrameMargins(window);
  QRect client = window->geometry();
  if (mayShrink) {
    const QSize room = area.size().shrunkBy(frame);
    client.setSize(client.size().boundedTo(room).expandedTo(window->minimumSize()));
  }
  const QRect outer = client.marginsAdded(frame);
  const QRect within = MovedWithin(outer, area);
  if (!again && within == outer && client.size() == window->size()) return false;
  if (client.size() != window->size()) window->resize(client.size());
  client.moveTopLeft(within.topLeft() + QPoint(frame.left(), frame.top()));
  QWindow* handle = window->windowHandle();
  if (by == PlaceBy::Frame && handle && window->testAttribute(Qt::WA_WState_Created))
    handle->setFramePosition(within.topLeft());
  else if (by == PlaceBy::Frame)
    window->move(within.topLeft());
  else
    window->setGeometry(client);
  return true;
}

// Watches one top-level window (see WatchFrameOnScreen); a child object of
// the window, so it goes with it.
//
// Until the window is on the screen, framed, and seen with its whole frame
// within the work area, every move and resize of it (the window manager's
// answers to the window's requests among them, which may still tell an
// older place) places it again; after that, only a change of its size or
// of its frame does, so that a move of the user's own stays.
class FrameWatch : public QObject {
 public:
  FrameWatch(QWidget* window, bool mayShrink) : QObject(window), window_(window), mayShrink_(mayShrink) {
    setObjectName(QStringLiteral("pelsar_frame_watch"));
    recheck_.setSingleShot(true);
    recheck_.setInterval(kRecheckMilliseconds);
    connect(&recheck_, &QTimer::timeout, this, [this] {
      if (window_ && window_->isVisible() && !settled_) Place();
    });
    window->installEventFilter(this);
    Follow();
    if (window->isVisible() && handle_ && handle_->isExposed()) PlaceLater();
  }

  // Kept within from now on also after it settled (see WatchFrameOnScreen).
  void KeepAlways() { always_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::Show:
          // Placed once the window manager has it (then it answers the
          // window's requests; before, it may pass over them).
          Follow();
          settled_ = false;
          if (handle_ && handle_->isExposed()) PlaceLater();
          break;
        case QEvent::Resize:
          // Its size changed: placed again once its layout has settled
          // (a message box sizes itself to its text, then to its place).
          if (placed_ && window_->isVisible()) PlaceLater();
          break;
        case QEvent::Move:
          if (placed_ && window_->isVisible() && (!settled_ || FramedAnew())) Place();
          // A window kept within always: the window manager's late answer
          // to a request (or a move of any other kind) is undone.
          else if (always_ && placed_ && window_->isVisible()) PlaceLater();
          break;
        default:
          break;
      }
    } else if (watched == handle_ && event->type() == QEvent::Expose) {
      if (handle_->isExposed() && (!placed_ || !settled_ || FramedAnew())) PlaceLater();
    }
    return false;
  }

 private:
  // The window's native window, whose exposure tells that the window
  // manager has framed it.
  void Follow() {
    QWindow* handle = window_->windowHandle();
    if (handle == handle_) return;
    if (handle_) handle_->removeEventFilter(this);
    handle_ = handle;
    if (handle_) handle_->installEventFilter(this);
  }
  void PlaceLater() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          if (window_ && window_->isVisible()) Place();
        },
        Qt::QueuedConnection);
  }
  void Place() {
    if (placing_) return;
    placing_ = true;
    placed_ = true;
    frame_ = ExpectedFrameMargins(window_);
    QMargins own;
    const bool onScreen = FrameOnScreen(window_, &own);
    // On the screen and placed again after a request: the window system
    // may have taken the place the other way (by the client area's corner
    // for the frame's, or the reverse); asked the other way this time (a
    // few times at most, should the window manager keep it elsewhere).
    if (onScreen && asked_ > 0) by_ = by_ == PlaceBy::Frame ? PlaceBy::Client : PlaceBy::Frame;
    // The first time on the screen, its place is told the window system
    // again, frame and all: the window manager may have put a window it
    // took over elsewhere than it was asked to, unheard of.
    const bool changed =
        asked_ < kMostRequests && PlaceFrameWithinWorkArea(window_, mayShrink_, onScreen && !told_, by_);
    if (onScreen) told_ = true;
    if (changed && onScreen) {
      ++asked_;
      // Looked at again once the window manager has had the time to
      // answer: it may answer a request by no move at all. Each wait twice
      // the last, so that a window manager slow to answer (a loaded
      // machine) is given time rather than running out of requests.
      recheck_.setInterval(kRecheckMilliseconds << std::min(asked_, 6));
      recheck_.start();
    }
    if (!changed && onScreen) {
      settled_ = true;
      if (!always_) asked_ = 0;
    }
    placing_ = false;
  }
  // The window manager tells another frame than the one the window was
  // placed by.
  bool FramedAnew() const {
    QMargins frame;
    return FrameOnScreen(window_, &frame) && !frame.isNull() && frame != frame_;
  }

  QPointer<QWidget> window_;
  QPointer<QWindow> handle_;
  bool always_ = false;
  const bool mayShrink_;
  bool pending_ = false;
  bool placed_ = false;
  bool placing_ = false;
  bool settled_ = false;
  bool told_ = false;
  static constexpr int kMostRequests = 6;
  static constexpr int kRecheckMilliseconds = 150;
  QTimer recheck_;
  int asked_ = 0;
  PlaceBy by_ = PlaceBy::Frame;
  QMargins frame_;
};

// Watches every top-level window the program shows.
class EveryWindow : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (Placeable(w)) WatchFrameOnScreen(w, w->minimumSize() != w->maximumSize());
    }
    return false;
  }
};

}  // namespace

QRect WorkAreaOf(const QWidget* window) {
  if (!window) return QRect();
  const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* screen = parent && parent->isVisible() ? parent->screen() : window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QMargins ExpectedFrameMargins(const QWidget* window) {
  QMargins frame;
  if (!window) return frame;
  // Its own, once the window manager has told it (Qt may hold none for a
  // window it framed: then as another window's).
  if (FrameOnScreen(window, &frame) && !frame.isNull()) return frame;
  if (window->parentWidget() && FrameOnScreen(window->parentWidget()->window(), &frame)) return frame;
  if (FrameOnScreen(QApplication::activeWindow(), &frame)) return frame;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != window && Placeable(w) && FrameOnScreen(w, &frame)) return frame;
  // None on the screen yet: a title bar and a border as the style draws
  // them inside the program.
  const QStyle* style = window->style();
  const int border = std::max(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window));
  const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return QMargins(border, title + border, border, border);
}

QRect MovedWithin(QRect frame, const QRect& area) {
  if (!area.isValid()) return frame;
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  return frame;
}

bool KeepFrameWithinWorkArea(QWidget* window, bool mayShrink) {
  return PlaceFrameWithinWorkArea(window, mayShrink, false, PlaceBy::Frame);
}

void WatchFrameOnScreen(QWidget* window, bool mayShrink, bool always) {
  if (!window || !window->isWindow()) return;
  FrameWatch* watch = nullptr;
  for (QObject* child : window->children())
    if ((watch = dynamic_cast<FrameWatch*>(child))) break;
  if (!watch) watch = new FrameWatch(window, mayShrink);
  if (always) watch->KeepAlways();
}

void KeepEveryWindowOnScreen() {
  static QPointer<EveryWindow> every;
  if (every || !qApp) return;
  every = new EveryWindow(qApp);
  qApp->installEventFilter(every);
}
