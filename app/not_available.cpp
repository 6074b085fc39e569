/*
 * Either runs a command's operation or shows a message box in its place, titled with the menu
 * caption.
 */
#include "app/not_available.h"

#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/ui.h"

namespace {
const int kNotYetAvailableText = 9505;  // "Funzione non ancora disponibile in questa versione"
}

void ShowNotYetAvailable(const QString& caption) {
  QString title = caption;
  // Strips the shortcut marks of a menu caption: "&Apri" becomes "Apri", and a lone "&" becomes
  // empty.
  title.remove(QLatin1Char('&'));
  if (title.isEmpty()) title = QStringLiteral("Tovanel3 2000");
  UI().MessageBox(LoadResString(kNotYetAvailableText), ToCp1252(title), IconInformation, ButtonsOk);
}

bool RunOrTell(bool provided, const std::function<void()>& run, const QString& caption) {
  if (provided) {
    run();
    return true;
  }
  ShowNotYetAvailable(caption);
  return false;
}
