#include "tests/support/qt_app.h"

#include <QApplication>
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
