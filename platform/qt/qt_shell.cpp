#include "platform/qt/qt_shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {
enum { kNoHelpText = 29242 };  // "Questa versione del programma non ha la guida in linea."
}  // namespace

UrlOpener& DesktopUrlOpener() {
  static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return opener;
}

bool OpenWithDesktop(const QUrl& url) {
  const UrlOpener& opener = DesktopUrlOpener();
  return opener ? opener(url) : false;
}

std::string& HelpFile() {
  static std::string file;
  return file;
}

std::string ExistingHelpFile() {
  const std::string& file = HelpFile();
  if (file.empty()) return std::string();
  const QFileInfo info(QFile::decodeName(file.c_str()));
  const QString name = info.fileName();
  for (const QString& candidate : {name, name.toUpper(), name.toLower()}) {
    const QFileInfo f(info.dir(), candidate);
    if (f.isFile()) return QFile::encodeName(f.filePath()).toStdString();
  }
  return std::string();
}

void ShowHelp(int /*context*/) {
  const std::string file = ExistingHelpFile();
  if (file.empty()) {
    // No help file ships with this version: said plainly, without naming a
    // file that no installation has.
    UI().MessageBox(LoadResString(kNoHelpText), LoadResString(9087), IconInformation, ButtonsOk);
    return;
  }
  OpenWithDesktop(QUrl::fromLocalFile(QFile::decodeName(file.c_str())));
}
