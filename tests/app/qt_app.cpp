#include "tests/support/qt_app.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <clocale>

QApplication* TestApplication() {
  static int argc = 1;
  static char name[] = "pelsar_gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = nullptr;
  if (!app) {
    app = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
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
    // Leaves the processor to the window system while nothing is pending.
    QThread::msleep(1);
  }
}
