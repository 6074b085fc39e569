#include "app/not_available.h"

#include "model/layers.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/ui.h"

namespace {
const int kNotYetAvailableText = 9505;  // "Funzione non ancora disponibile in questa versione"
}

void ShowNotYetAvailable(const QString& caption) {
  QString title = caption;
  title.remove(QLatin1Char('&'));
  if (title.isEmpty()) title = QStringLiteral("Tovanel3 2000");
  UI().MessageBox(LoadResString(kNotYetAvailableText), ToCp1252(title), IconInformation, ButtonsOk);
}

bool AnsweredByDefault(const char* operation, const std::function<void()>& call) {
  ClearLayerDefaultsCalled();
  call();
  return LayerDefaultCalled(operation);
}

bool RunOrTell(const char* operation, const std::function<void()>& run, const QString& caption) {
  if (!AnsweredByDefault(operation, run)) return true;
  ShowNotYetAvailable(caption);
  return false;
}
