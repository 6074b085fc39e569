#include "views/view_printing.h"

#include "app/not_available.h"
#include "model/hub/flux.h"
#include "platform/page_printer.h"
#include "views/view_window.h"

void ShowSingleDrawingPreview(TfrmVista*) { ShowNotYetAvailable(QStringLiteral("Anteprima di stampa")); }

int SystemPrinterOrientation() {
  const PrinterPageMetrics m = SystemPrinterMetrics();
  return m.pageWidthPx > m.pageHeightPx ? 1 : 0;
}

void TfrmVista::BtnPrinterClick() {
  Flux.printerOrientation = SystemPrinterOrientation();
  ShowSingleDrawingPreview(this);
}
