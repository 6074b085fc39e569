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

#include "platform/qt/x11_frame.h"

namespace {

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

// The client area of `w` on the screen and the frame around it, once the
// window is on the screen and framed: on X as the server tells it (Qt may
// not have heard of the frame yet, or be hearing of it anew), elsewhere as
// Qt holds it. False before.
bool KnownFrame(const QWidget* w, QRect* client, QMargins* frame) {
  if (!w || !w->isVisible()) return false;
  const QWindow* handle = w->windowHandle();
  if (!handle) return false;
  if (OnX11()) return X11WindowFrame(handle, client, frame);
  if (!handle->isExposed()) return false;
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  *client = inner;
  *frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  return true;
}

// Puts the top left corner of `window`'s frame at `topLeft`. On X, once the
// window is on the screen, through the server, by the frame it really got;
// before, through Qt, by the place the window manager will take by the
// window's gravity for a frame of `frame` (Qt, which knows of no frame yet,
// passes that place on as it is). Elsewhere as Qt places a top-level
// window, by its frame.
void MoveFrameTo(QWidget* window, QPoint topLeft, const QMargins& frame) {
  QWindow* handle = window->windowHandle();
  if (OnX11() && handle && window->testAttribute(Qt::WA_WState_Created)) {
    if (!X11MoveFrameTo(handle, topLeft))
      window->setGeometry(QRect(X11PlaceToAsk(handle, topLeft, frame), window->size()));
    return;
  }
  window->move(topLeft);
}

// Whether `window`, its client area at `client` with `frame` around it, is
// to change for its whole frame to lie within `area`: be made no larger than
// the area less the frame (where `mayShrink` and its minimum size allows),
// then moved by the least needed. With `ask`, what it is to change is asked.
bool ChangeWithin(QWidget* window, QRect client, const QMargins& frame, const QRect& area, bool mayShrink,
                  bool ask) {
  const QRect outer = client.marginsAdded(frame);
  if (mayShrink)
    client.setSize(client.size().boundedTo(area.size().shrunkBy(frame)).expandedTo(window->minimumSize()));
  const QRect within = MovedWithin(client.marginsAdded(frame), area);
  if (within == outer) return false;
  if (!ask) return true;
  if (client.size() != window->size()) window->resize(client.size());
  if (within.topLeft() != outer.topLeft()) MoveFrameTo(window, within.topLeft(), frame);
  return true;
}

// Watches one top-level window (see WatchFrameOnScreen); a child object of
// the window, so it goes with it.
//
// Each time the window shows or changes size, its frame is looked at until
// it is seen within the work area: moved there when it is not (on X, each
// look reads the server, so that what is seen is where the window is, and
// the window manager, which may answer late on a loaded machine or not at
// all, is asked again a few times, each look later than the last). After
// that a move stays as it was made (the user's own), unless the window is
// kept within always.
class FrameWatch : public QObject {
 public:
  FrameWatch(QWidget* window, bool mayShrink) : QObject(window), window_(window), mayShrink_(mayShrink) {
    setObjectName(QStringLiteral("pelsar_frame_watch"));
    again_.setSingleShot(true);
    connect(&again_, &QTimer::timeout, this, [this] { Look(); });
    window->installEventFilter(this);
    Follow();
    if (window->isVisible()) Start();
  }

  // Kept within from now on also after it was seen within.
  void KeepAlways() { always_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::Show:
          Follow();
          Start();
          break;
        case QEvent::Resize:
          // A size of its own (its layout settled at another size than it
          // showed at, or the user's): looked at anew.
          if (window_->isVisible() && window_->size() != size_) Start();
          break;
        case QEvent::Move:
          if (window_->isVisible() && (!within_ || always_)) LookSoon();
          break;
        default:
          break;
      }
    } else if (watched == handle_ && event->type() == QEvent::Expose && !within_) {
      LookSoon();
    }
    return false;
  }

 private:
  // The window's native window, whose exposure tells that it is on the
  // screen.
  void Follow() {
    QWindow* handle = window_->windowHandle();
    if (handle == handle_) return;
    if (handle_) handle_->removeEventFilter(this);
    handle_ = handle;
    if (handle_) handle_->installEventFilter(this);
  }
  void Start() {
    size_ = window_->size();
    within_ = false;
    asked_ = 0;
    looks_ = 0;
    LookSoon();
  }
  // Once the events at hand are handled (a message box sizes itself to its
  // text, then to its place, in one go).
  void LookSoon() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          Look();
        },
        Qt::QueuedConnection);
  }
  // Looked at again later: each wait twice the last, up to a few seconds.
  void LookLater() {
    if (looks_ >= kMostLooks) return;
    again_.start(std::min(kFirstWaitMs << std::min(looks_, 6), kLongestWaitMs));
    ++looks_;
  }
  void Look() {
    if (!window_ || !window_->isVisible() || looking_) return;
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QRect area = WorkAreaOf(window_);
    QRect client;
    QMargins frame;
    if (!area.isValid()) return;
    if (!KnownFrame(window_, &client, &frame)) {
      // Not on the screen, or not framed, yet.
      LookLater();
      return;
    }
    looking_ = true;
    const bool ask = asked_ < kMostRequests;
    within_ = !ChangeWithin(window_, client, frame, area, mayShrink_, ask);
    if (within_) {
      again_.stop();
    } else {
      if (ask) ++asked_;
      LookLater();
    }
    looking_ = false;
  }

  QPointer<QWidget> window_;
  QPointer<QWindow> handle_;
  const bool mayShrink_;
  bool always_ = false;
  bool pending_ = false;
  bool looking_ = false;
  // Seen with its whole frame within the work area since it last showed
  // or changed size.
  bool within_ = false;
  QSize size_;
  static constexpr int kMostRequests = 8;
  static constexpr int kMostLooks = 40;
  static constexpr int kFirstWaitMs = 50;
  static constexpr int kLongestWaitMs = 2000;
  int asked_ = 0;
  int looks_ = 0;
  QTimer again_;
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
  QRect client;
  QMargins frame;
  if (!window) return frame;
  // Its own once on the screen (on X the server's, none where no window
  // manager frames it; elsewhere as Qt holds it, which may still be none);
  // else that of a window already there (its parent's first), framed alike
  // by the same window manager.
  if (KnownFrame(window, &client, &frame) && (OnX11() || !frame.isNull())) return frame;
  if (window->parentWidget() && KnownFrame(window->parentWidget()->window(), &client, &frame) && !frame.isNull())
    return frame;
  if (KnownFrame(QApplication::activeWindow(), &client, &frame) && !frame.isNull()) return frame;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != window && Placeable(w) && KnownFrame(w, &client, &frame) && !frame.isNull()) return frame;
  if (OnX11() && !X11WindowManagerRuns()) return QMargins();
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
  if (!window || !window->isWindow()) return false;
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return false;
  const QRect area = WorkAreaOf(window);
  if (!area.isValid()) return false;
  QRect client = window->geometry();
  QMargins frame = ExpectedFrameMargins(window);
  QRect seen;
  if (KnownFrame(window, &seen, &frame)) client.moveTopLeft(seen.topLeft());
  return ChangeWithin(window, client, frame, area, mayShrink, true);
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
