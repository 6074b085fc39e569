/*
 * Forwards each metrics request to the installed source, which must stay alive while installed.
 */
#include "platform/page_printer.h"

namespace {
const PrinterMetricsSource* gSource = nullptr;
}  // namespace

PrinterPageMetrics SystemPrinterMetrics() { return gSource ? gSource->Metrics() : PrinterPageMetrics(); }

void InstallPrinterMetricsSource(const PrinterMetricsSource* source) { gSource = source; }
