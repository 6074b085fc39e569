#include "platform/qt/qt_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// The first extension of a name filter ("Text files (*.txt)" -> "txt").
QString FilterSuffix(const QString& filter) {
  static const QRegularExpression re(QStringLiteral("\\(\\*\\.([A-Za-z0-9_]+)[^()]*\\)\\s*$"));
  const QRegularExpressionMatch m = re.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

FileDialogResult DesktopFileDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, request.caption, request.folder);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(request.filters);
  const int index = request.filterIndex >= 1 && request.filterIndex <= request.filters.size() ? request.filterIndex : 1;
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.at(index - 1));
  // A name typed without extension takes the extension of the filter chosen,
  // the default one while the filter has none.
  auto suffixFor = [&request](const QString& filter) {
    const QString s = FilterSuffix(filter);
    return s.isEmpty() ? request.defaultSuffix : s;
  };
  dialog.setDefaultSuffix(request.filters.isEmpty() ? request.defaultSuffix
                                                    : suffixFor(request.filters.at(index - 1)));
  QObject::connect(&dialog, &QFileDialog::filterSelected,
                   [&dialog, suffixFor](const QString& filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);

  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.accepted = true;
  result.path = dialog.selectedFiles().first();
  const int chosen = request.filters.indexOf(dialog.selectedNameFilter());
  result.filterIndex = chosen >= 0 ? chosen + 1 : index;
  return result;
}

}  // namespace

FileDialogFunction& FileDialogRunner() {
  static FileDialogFunction runner = DesktopFileDialog;
  return runner;
}

FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
  const FileDialogFunction& runner = FileDialogRunner();
  return runner ? runner(parent, request) : FileDialogResult();
}

QPrinter& ProgramPrinter() {
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

PrinterSetupFunction& PrinterSetupRunner() {
  static PrinterSetupFunction runner = [](QWidget* parent) {
    QPrintDialog dialog(&ProgramPrinter(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.exec();
  };
  return runner;
}

void RunPrinterSetup(QWidget* parent) {
  const PrinterSetupFunction& runner = PrinterSetupRunner();
  if (runner) runner(parent);
}
