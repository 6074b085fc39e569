// The program's printer in the window tests: a machine with the printers
// named in `names` (none: no printer installed), whose prints are recorded
// and fail while `fails` is set. Installed for the object's lifetime.
#pragma once

#include <QStringList>
#include <utility>
#include <vector>

#include "platform/qt/qt_page_printer.h"

class RecordingPrinters : public PrinterService {
 public:
  explicit RecordingPrinters(QStringList installed = {QStringLiteral("Ufficio tecnico")})
      : names(std::move(installed)) {
    InstallPrinterService(this);
  }
  ~RecordingPrinters() override { InstallPrinterService(nullptr); }
  RecordingPrinters(const RecordingPrinters&) = delete;
  RecordingPrinters& operator=(const RecordingPrinters&) = delete;

  QStringList InstalledPrinters() const override { return names; }
  QString CurrentPrinter() const override { return names.value(0); }
  bool Print(const QtPagePrinter&, int first, int last) override {
    jobs.emplace_back(first, last);
    return !fails;
  }

  QStringList names;
  bool fails = false;
  std::vector<std::pair<int, int>> jobs;
};
