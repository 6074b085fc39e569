#include "tests/support/qt_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QObject>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <clocale>

QApplication* TestApplication() {
  static int argc = 1;
  static char name[] = "pelsar_gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = nullptr;
  if (!app) {
    app = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The windows' own font, named rather than left to the platform's theme
    // and to whatever fonts the machine has: DejaVu Sans, which the set-up
    // installs, 12 pixels high on every screen.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
  }
  return app;
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
  const QDeadlineTimer deadline(ms);
  for (;;) {
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (done()) return true;
    if (deadline.hasExpired()) return false;
    // Waits for what comes next, a millisecond at most, in an event loop as
    // the program's own: the program goes idle there (and does what it does
    // when idle), and the processor is left to the window system.
    QEventLoop idle;
    QTimer::singleShot(1, &idle, &QEventLoop::quit);
    idle.exec();
  }
}

namespace {

// Notes the arrival of the marker event it is sent.
class PostedMarker : public QObject {
 public:
  bool arrived = false;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    arrived = true;
    return true;
  }
};

}  // namespace

bool Settle(int ms) {
  PostedMarker marker;
  QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
  const bool delivered = WaitUntil([&] { return marker.arrived; }, ms);
  if (!delivered) ADD_FAILURE() << "the posted events were not delivered within " << ms << " ms";
  return delivered;
}

bool WaitExposed(QWidget* w, int ms) {
  const bool exposed = WaitUntil(
      [w] { return w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed(); }, ms);
  return Settle(ms) && exposed;
}
