/*
 * Passes the printer's orientation to the hub, opens the drawing preview, and prints pages while
 * telling the user the outcome. The message texts come from the program's resources.
 */
#include "views/view_printing.h"

#include <QPrinter>
#include <algorithm>

#include "model/hub/flux.h"
#include "model/messages.h"
#include "platform/page_printer.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "views/sheet_windows.h"
#include "views/view_window.h"

void ShowSingleDrawingPreview(TfrmVista* owner) {
  if (owner) ShowSingleDrawingPreview(owner->DrawingKind(), owner);
}

// Landscape only when strictly wider than high, so a square page counts as portrait.
int SystemPrinterOrientation() {
  const PrinterPageMetrics m = SystemPrinterMetrics();
  return m.pageWidthPx > m.pageHeightPx ? 1 : 0;
}

void TfrmVista::BtnPrinterClick() {
  // Stored first, because the preview is modal and returns only once it is closed.
  Flux.printerOrientation = SystemPrinterOrientation();
  ShowSingleDrawingPreview(this);
}

namespace {

enum { kNoPrinterText = 29950, kPrintFailedText = 29951, kPrintSentText = 29952 };

// Converted to Windows-1252 to match the resource texts it is inserted into.
std::string PrinterName() { return Utf8ToCp1252(ProgramPrinterService().CurrentPrinter().toStdString()); }

}  // namespace

bool PrintAndTell(const QtPagePrinter& pages, int first, int last, const std::string& failureText) {
  const PrintOutcome outcome = PrintOnProgramPrinter(pages, first, last);
  switch (outcome) {
    case PrintDone:
      // The message names the range cut to the pages that exist: asking for 0 to 99 of 5 pages
      // reports 1 to 5.
      ShowStatusText(FormatC(LoadResString(kPrintSentText).c_str(), PrinterName().c_str(), std::max(1, first),
                                     std::min(pages.PageCount(), last)));
      return true;
    case PrintNoPrinter:
      UI().MessageBox(LoadResString(kNoPrinterText), std::string(), IconWarning, ButtonsOk);
      return false;
    case PrintFailed:
      UI().MessageBox(failureText.empty() ? FormatC(LoadResString(kPrintFailedText).c_str(), PrinterName().c_str()) : failureText,
                      std::string(), IconError, ButtonsOk);
      return false;
    case PrintNothing:
      break;
  }
  // Reached when there was nothing to print: false, without a message.
  return false;
}
