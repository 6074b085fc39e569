#include "views/view_printing.h"

#include "model/hub/flux.h"
#include "platform/page_printer.h"
#include "views/sheet_windows.h"
#include "views/view_window.h"

void ShowSingleDrawingPreview(TfrmVista* owner) {
  if (owner) ShowSingleDrawingPreview(owner->DrawingKind(), owner);
}

int SystemPrinterOrientation() {
  const PrinterPageMetrics m = SystemPrinterMetrics();
  return m.pageWidthPx > m.pageHeightPx ? 1 : 0;
}

void TfrmVista::BtnPrinterClick() {
  Flux.printerOrientation = SystemPrinterOrientation();
  ShowSingleDrawingPreview(this);
}
