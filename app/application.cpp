#include "app/application.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "app/main_form.h"
#include "model/building.h"
#include "platform/qt/qt_ui.h"

bool PelsarDisplayAvailable() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

int RunPelsar(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelsar"));
  // Qt sets the process locale from the environment: numbers in files and
  // reports are always written in the C locale.
  std::setlocale(LC_NUMERIC, "C");

  TMainForm form;
  QtUserInterface ui(&form);
  InstallUserInterface(&ui);
  form.show();
  int rc = app.exec();
  InstallUserInterface(nullptr);
  DestroyBuilding();
  return rc;
}
