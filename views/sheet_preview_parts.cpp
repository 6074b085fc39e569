/*
 * Builds the pieces from which a sheet preview is put together and shows a drawn page at a chosen
 * zoom. The paper orientation lives in Flux.printerOrientation, 0 for portrait and 1 for
 * landscape; the printer and the global DrawSheet are made to follow it. Turning the sheet only
 * measures the page again, so the caller has to lay out and draw afterwards. The page view keeps
 * the last printer and page it was given, in order to render them again when its size changes.
 */
#include "views/sheet_preview_parts.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

#include "drawing/core/drawing.h"
#include "drawing/sheet/composition.h"
#include "model/hub/flux.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "views/view_printing.h"
#include "app/window_factory.h"

namespace {

constexpr int kPreviewDpi = 300;
const char kCannotWrite[] = "Impossibile scrivere il file ";
// The first text takes the number of files, the first path and the last file name; the second
// takes one path.
enum { kDxfFilesWrittenText = 29977, kDxfWrittenText = 29978 };

// The order is shared with SheetPageView::Show, which works by index: 0 to 4 are its percentages,
// 5 fits the width, 6 the height and 7 the whole page. A new entry has to be added in both places.
QStringList ZoomEntries() {
  return {QStringLiteral("150%"),      QStringLiteral("125%"),   QStringLiteral("100%"),
          QStringLiteral("75%"),       QStringLiteral("50%"),    QStringLiteral("larghezza"),
          QStringLiteral("altezza"),   QStringLiteral("pagina")};
}

// A file's path as the user reads it (Windows-1252).
std::string Readable(const std::string& native) {
  return Utf8ToCp1252(QFile::decodeName(QByteArray::fromStdString(native)).toStdString());
}

}  // namespace

void SheetMessage(const std::string& text, MessageIcon icon) { UI().MessageBox(text, std::string(), icon, ButtonsOk); }

// Paper size and orientation are set separately: the size comes from the program's printer, the
// orientation from the hub. A size without width or height is ignored and the new printer keeps
// the paper it started with.
std::unique_ptr<QtPagePrinter> MakePreviewPrinter() {
  auto printer = std::make_unique<QtPagePrinter>(kPreviewDpi);
  const QSizeF paper = ProgramPrinter().pageLayout().pageSize().size(QPageSize::Millimeter);
  if (paper.width() > 0 && paper.height() > 0) printer->SetPaperSizeMm(paper.width(), paper.height());
  printer->SetPortrait(Flux.printerOrientation == 0);
  return printer;
}

QComboBox* PreviewZoomList(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("cbZoom"));
  combo->addItems(ZoomEntries());
  // Whole page, the same entry SheetPageView starts with.
  combo->setCurrentIndex(7);
  return combo;
}

QComboBox* PreviewSheetList(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("cbFoglio"));
  combo->addItems({QStringLiteral("orizzontale"), QStringLiteral("verticale")});
  // The list runs opposite to the hub's numbers: orientation 1, landscape, is entry 0.
  combo->setCurrentIndex(Flux.printerOrientation == 1 ? 0 : 1);
  return combo;
}

// The printer is turned before the sheet measures it, or the sheet would keep the old page size.
// Without a sheet nothing changes, not even the hub's orientation.
bool TurnPreviewSheet(const QComboBox* foglio, QtPagePrinter& printer) {
  const int orientation = foglio->currentIndex() == 0 ? 1 : 0;
  if (orientation == Flux.printerOrientation || !DrawSheet) return false;
  Flux.printerOrientation = orientation;
  printer.SetPortrait(orientation == 0);
  DrawSheet->MeasurePage(printer);
  return true;
}

// The printer gets its orientation before the sheet is built on it. Pointers to the previous sheet
// or its items are dead after this call.
void MakePreviewSheet(QtPagePrinter& printer, uint8_t style) {
  printer.SetPortrait(Flux.printerOrientation == 0);
  printer.RefreshProperties();
  delete DrawSheet;
  DrawSheet = new cDrawSheet(printer, 16, style);
}

QString AskSheetFile(QWidget* parent, const QStringList& filters, const QString& name, const QString& suffix,
                     int* filter) {
  FileDialogRequest request;
  request.save = true;
  request.filters = filters;
  request.fileName = name;
  request.defaultSuffix = suffix;
  const FileDialogResult chosen = RunFileDialog(parent, request);
  if (!chosen.accepted) return QString();
  // Written only when a file was chosen; after a cancel the caller's value stays as it was.
  if (filter) *filter = chosen.filterIndex;
  return chosen.path;
}

QPushButton* SheetButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

std::string NativeSheetPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Returns the result's own success flag. A success without files shows nothing, and a failure
// without a path gives no message, so the caller has only the return value to go by.
bool ReportSheetDxf(const SheetDxfResult& result) {
  if (result.ok) {
    const size_t n = result.files.size();
    if (n == 1) {
      ShowNotice(FormatC(LoadResString(kDxfWrittenText).c_str(), Readable(result.files[0].path).c_str()));
    } else if (n > 1) {
      const std::string last = Readable(result.files.back().path);
      // The last file is named without its folder, since the first path already shows one:
      // "C:/Out/b.dxf" becomes "b.dxf". Both kinds of slash are looked for.
      const size_t slash = last.find_last_of("/\\");
      ShowNotice(FormatC(LoadResString(kDxfFilesWrittenText).c_str(), static_cast<int>(n),
                         Readable(result.files.front().path).c_str(),
                         (slash == std::string::npos ? last : last.substr(slash + 1)).c_str()));
    }
    return true;
  }
  if (!result.failedPath.empty()) SheetMessage(kCannotWrite + result.failedPath, IconError);
  return false;
}

// Pictures of the 3D view are scaled in percent, the other kinds by a denominator: 50 reads "50%"
// or "1/50".
QString SheetScaleText(int kind, int32_t scale) {
  return kind == DrawingPicture3D ? QStringLiteral("%1%").arg(scale) : QStringLiteral("1/%1").arg(scale);
}

// ---- the page view ------------------------------------------------------------

SheetPageView::SheetPageView(QWidget* parent) : QScrollArea(parent) {
  label_ = new QLabel(this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setBackgroundRole(QPalette::Dark);
  setWidget(label_);
  // The label keeps the size Show gives it; a resizable widget would be stretched to the viewport
  // and the zoom would lose its scroll bars.
  setWidgetResizable(false);
  setAlignment(Qt::AlignCenter);
  setBackgroundRole(QPalette::Dark);
  setFocusPolicy(Qt::NoFocus);
}

// The printer is kept by pointer and not owned, so it has to outlive any later resize of the view.
void SheetPageView::Show(QtPagePrinter& printer, int page) {
  printer_ = &printer;
  page_ = page;
  // Eight pixels are left free around the page. For a page of 2480 x 3508 in a viewport of 808 x
  // 1008, the width gives 800/2480 = 0.323 and the height 1000/3508 = 0.285; the whole page takes
  // the smaller. The lower limit of 1 keeps the scale positive in a tiny window.
  const double fitW = std::max(1, viewport()->width() - 8) / static_cast<double>(printer.PageWidthPx());
  const double fitH = std::max(1, viewport()->height() - 8) / static_cast<double>(printer.PageHeightPx());
  static const int percents[5] = {150, 125, 100, 75, 50};
  double scale;
  // Percentages refer to a screen of 96 dots per inch: 100% of a 300 dpi page is 96/300 = 0.32, so
  // 2480 pixels become about 794.
  if (zoom_ >= 0 && zoom_ < 5) scale = percents[zoom_] / 100.0 * 96.0 / printer.Dpi();
  else if (zoom_ == 5) scale = fitW;
  else if (zoom_ == 6) scale = fitH;
  else scale = std::min(fitW, fitH);
  image_ = printer.RenderPage(page, scale);
  label_->setPixmap(QPixmap::fromImage(image_));
  label_->resize(image_.size());
}

void SheetPageView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // Percentages don't depend on the window, so only entries 5 to 7 are rendered again. Before the
  // first Show there is no printer and nothing to render.
  if (printer_ && zoom_ >= 5) Show(*printer_, page_);
}
