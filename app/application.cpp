#include "app/application.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>
#include <cstdlib>

#include "app/about.h"
#include "app/main_form.h"
#include "app/splash.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/qt/screen_frame.h"
#include "platform/qt/qt_ui.h"
#include "engine/install_layers.h"

bool PelsarDisplayAvailable() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

bool InstallItalianTranslations() {
  // Qt's own dialogs (files, printing, messages) speak the program's language.
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(t)) {
    delete t;
    return false;
  }
  translator = t;
  return true;
}

void InstallLayers() {
  InstallEngineLayers();
  static PelsarViewLayer views;
  InstallViewLayer(&views);
}

int RunPelsar(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelsar"));
  // Qt sets the process locale from the environment: numbers in files and
  // reports are always written in the C locale.
  std::setlocale(LC_NUMERIC, "C");
  InstallItalianTranslations();

  InstallLayers();
  InstallQtCanvas();
  RegisterProgramWindows();
  LoadMakerSettings(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pelsar.ini")));

  // Every window whole on the screen, title bar included, also on a
  // laptop's small screen.
  KeepEveryWindowOnScreen();
  TMainForm form;
  QtUserInterface ui(&form);
  InstallUserInterface(&ui);
  // The report measures its pages on the program's printer.
  QtPrinterMetricsSource printerMetrics;
  InstallPrinterMetricsSource(&printerMetrics);
  // The about box opens among the child windows; the splash stays until its
  // timer closes it, then the main window is shown and does its start-up.
  ShowAboutBox();
  ShowSplash();
  form.show();
  const int rc = app.exec();
  InstallPrinterMetricsSource(nullptr);
  InstallUserInterface(nullptr);
  DestroyBuilding();
  return rc;
}
