/*
 * Shows the file dialog and the printer set-up through functions that can be exchanged.
 * RunFileDialog and RunPrinterSetup call whatever function the matching runner holds, at first the
 * desktop dialog defined here, and an empty one counts as nothing chosen or nothing to do. The
 * printer set-up reads its starting values from the single printer that ProgramPrinter returns and
 * writes the choice back to it on OK.
 */
#include "platform/qt/qt_dialogs.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The first extension of a name filter ("Text files (*.txt)" -> "txt").
QString FilterSuffix(const QString& filter) {
  // Looks at the last parenthesised group, at the end of the filter, and takes its first pattern:
  // "Images (*.png *.jpg)" gives "png". A filter such as "All (*.*)" doesn't match, because "*" is
  // no extension character, and gives an empty string.
  static const QRegularExpression re(QStringLiteral("\\(\\*\\.([A-Za-z0-9_]+)[^()]*\\)\\s*$"));
  const QRegularExpressionMatch m = re.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

FileDialogResult DesktopFileDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, request.caption, request.folder);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(request.filters);
  // Filter numbers count from 1. A number outside the list falls back to 1, so with three filters
  // both 0 and 4 select the first.
  const int index = request.filterIndex >= 1 && request.filterIndex <= request.filters.size() ? request.filterIndex : 1;
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.at(index - 1));
  // A name typed without extension takes the extension of the filter chosen,
  // the default one while the filter has none.
  auto suffixFor = [&request](const QString& filter) {
    const QString s = FilterSuffix(filter);
    return s.isEmpty() ? request.defaultSuffix : s;
  };
  // Sets the suffix for the filter selected at the start; the connection below takes care of later
  // changes.
  dialog.setDefaultSuffix(request.filters.isEmpty() ? request.defaultSuffix
                                                    : suffixFor(request.filters.at(index - 1)));
  // The lambda copies suffixFor, which itself refers to the request. That holds because the dialog
  // is local and ends before the request does.
  QObject::connect(&dialog, &QFileDialog::filterSelected,
                   [&dialog, suffixFor](const QString& filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);

  FileDialogResult result;
  // Cancelling, or accepting without a file, returns the result as it was default-constructed.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.accepted = true;
  result.path = dialog.selectedFiles().first();
  // The filter is found again by its text. If the dialog reports one that isn't in the list, the
  // filter number selected at the start is returned.
  const int chosen = request.filters.indexOf(dialog.selectedNameFilter());
  result.filterIndex = chosen >= 0 ? chosen + 1 : index;
  return result;
}

}  // namespace

// Returns a reference to the one stored function, so assigning to it replaces the dialog for later
// calls of RunFileDialog.
FileDialogFunction& FileDialogRunner() {
  static FileDialogFunction runner = DesktopFileDialog;
  return runner;
}

FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
  const FileDialogFunction& runner = FileDialogRunner();
  return runner ? runner(parent, request) : FileDialogResult();
}

QPrinter& ProgramPrinter() {
  // Created on first use, which must come after the application object exists, and never deleted,
  // so no QPrinter destructor runs among the statics at program exit.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

namespace {

// The paper sizes the set-up offers, in this order.
const QPageSize::PageSizeId kPaperSizes[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                             QPageSize::Legal};

}  // namespace

// Builds the dialog without showing it. The caller runs it and deletes it, unless the parent does
// so first; the object names let the controls be found from outside.
QDialog* NewPrinterSetupDialog(QWidget* parent) {
  QPrinter& printer = ProgramPrinter();
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("PrinterSetup"));
  dialog->setWindowTitle(QStringLiteral("Impostazione stampante"));
  auto* layout = new QVBoxLayout(dialog);

  auto* printerBox = new QGroupBox(QStringLiteral("Stampante"), dialog);
  auto* printerForm = new QFormLayout(printerBox);
  auto* names = new QComboBox(printerBox);
  names->setObjectName(QStringLiteral("PrinterName"));
  const QStringList available = QPrinterInfo::availablePrinterNames();
  names->addItems(available);
  if (available.isEmpty()) {
    // This entry is only a notice. The OK handler checks the same list and doesn't set it as a
    // printer name.
    names->addItem(QStringLiteral("Nessuna stampante installata"));
    names->setEnabled(false);
  } else {
    const QString current = printer.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : printer.printerName();
    // indexOf gives -1 for a printer no longer installed, and max turns that into the first entry.
    names->setCurrentIndex(std::max(0, static_cast<int>(available.indexOf(current))));
  }
  printerForm->addRow(QStringLiteral("&Nome:"), names);
  layout->addWidget(printerBox);

  auto* paperBox = new QGroupBox(QStringLiteral("Carta"), dialog);
  auto* paperForm = new QFormLayout(paperBox);
  auto* sizes = new QComboBox(paperBox);
  sizes->setObjectName(QStringLiteral("PaperSize"));
  const QPageSize::PageSizeId currentSize = printer.pageLayout().pageSize().id();
  for (QPageSize::PageSizeId id : kPaperSizes) {
    // The size's id travels as the item's data, so the OK handler doesn't depend on the translated
    // name or on the order of the list.
    sizes->addItem(QPageSize::name(id), static_cast<int>(id));
    if (id == currentSize) sizes->setCurrentIndex(sizes->count() - 1);
  }
  paperForm->addRow(QStringLiteral("&Formato:"), sizes);
  // Both buttons have the same parent, which makes Qt treat them as exclusive.
  auto* portrait = new QRadioButton(QStringLiteral("&Verticale"), paperBox);
  portrait->setObjectName(QStringLiteral("Portrait"));
  auto* landscape = new QRadioButton(QStringLiteral("&Orizzontale"), paperBox);
  landscape->setObjectName(QStringLiteral("Landscape"));
  (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(portrait);
  orientation->addWidget(landscape);
  paperForm->addRow(QStringLiteral("Orientamento:"), orientation);
  layout->addWidget(paperBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // OK applies the choice to the program's printer; Cancel leaves it as it was.
  QObject::connect(dialog, &QDialog::accepted, dialog, [names, sizes, landscape, available] {
    // The captured controls are children of the dialog, and the dialog is also the connection's
    // context, so the handler can't run after they are gone.
    QPrinter& p = ProgramPrinter();
    if (!available.isEmpty()) p.setPrinterName(names->currentText());
    p.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(sizes->currentData().toInt())));
    p.setPageOrientation(landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  });
  return dialog;
}

PrinterSetupFunction& PrinterSetupRunner() {
  static PrinterSetupFunction runner = [](QWidget* parent) {
    QDialog* dialog = NewPrinterSetupDialog(parent);
    // exec() returns after the OK handler has run, so the printer already has its new settings
    // when the dialog is deleted.
    dialog->exec();
    delete dialog;
  };
  return runner;
}

void RunPrinterSetup(QWidget* parent) {
  const PrinterSetupFunction& runner = PrinterSetupRunner();
  if (runner) runner(parent);
}
