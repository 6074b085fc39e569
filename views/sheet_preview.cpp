/*
 * Composes the selected drawings on the sheet kept in the global DrawSheet, draws its pages on a
 * preview printer and shows one page at a time, with output to the printer or to DXF files. The
 * constructor does the whole composition: a new sheet, the drawings put on it, scales fitted and
 * pages laid out, pages drawn, first page shown. A change of paper orientation repeats the steps
 * from the fitting on. The dialog deletes DrawSheet when it is destroyed, so only one preview can
 * be alive at a time. The page number is kept from 1, while the sheet's items count their pages
 * from 0.
 */
#include "views/sheet_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/core/drawing.h"
#include "model/hub/flux.h"
#include "model/hub/refresh.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "app/window_factory.h"
#include "views/sheet_preview_parts.h"
#include "views/view_printing.h"

namespace {

// String id of the status text shown while the DXF files are written.
enum { kDxfWritingText = 29982 };

// The captions stand in the order of the drawing kind numbers, so the array is indexed by kind: 4
// gives "Travate", 11 "Diagrammi pilastri". A number outside the range gives the general word
// "Disegni".
QString KindCaption(int kind) {
  static const char* const captions[kDrawingKinds] = {
      "Piante", "Telai",  "Vista 3D", "Curve pushover", "Travate",         "Pilastri",
      "Pilastrate", "Plinti", "Platee", "Spettri", "Diagrammi travi", "Diagrammi pilastri"};
  return kind >= 0 && kind < kDrawingKinds ? QString::fromUtf8(captions[kind]) : QStringLiteral("Disegni");
}

// The composition's note on the drawings that changed scale: one line per
// kind and pair of scales, with the pages where they are, and one per kind
// for those left out. Empty when there is none.
QString ScaleNote(const std::vector<SheetScaleChange>& changes, const cDrawSheet& sheet) {
  // One line of the note. The pages are counted from 1; 0 stands for a change whose index points
  // to no item of the sheet.
  struct Group {
    int kind;
    int32_t from, to;
    int count = 0, firstPage = 0, lastPage = 0;
  };
  std::vector<Group> groups;
  for (const SheetScaleChange& c : changes) {
    // A linear search keeps the groups in the order in which their first change was met, which is
    // also the order of the lines.
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return g.kind == c.kind && g.from == c.from && g.to == c.to; });
    // Items store their page from 0, the note shows it from 1: an item on page 2 is reported as
    // "pag. 3".
    const int page = c.index >= 0 && c.index < sheet.itemCount ? sheet.Item(c.index).page + 1 : 0;
    if (it == groups.end()) {
      // The count starts at 0 because the shared increment below counts this first drawing too.
      // Both page bounds start at its page, so that the minimum and maximum have a real value to
      // compare with.
      groups.push_back({c.kind, c.from, c.to, 0, page, page});
      // push_back may move the vector's storage, so the iterator is taken anew.
      it = groups.end() - 1;
    }
    ++it->count;
    it->firstPage = std::min(it->firstPage, page);
    it->lastPage = std::max(it->lastPage, page);
  }
  if (groups.empty()) return QString();
  QStringList lines{QStringLiteral("Disegni che non entrano nel foglio alla scala scelta:")};
  for (const Group& g : groups) {
    const QString drawings = g.count == 1 ? QStringLiteral("1 disegno") : QStringLiteral("%1 disegni").arg(g.count);
    // A new scale of 0 marks drawings left out. Their line names the scale asked for and the first
    // entry of the percentages or denominators as the one that was still too large, and gives no
    // pages.
    if (g.to == 0) {
      lines << QStringLiteral("%1: %2 in scala %3, troppo grandi anche in scala %4, omessi")
                   .arg(KindCaption(g.kind), drawings, SheetScaleText(g.kind, g.from),
                        SheetScaleText(g.kind, g.kind == DrawingPicture3D ? kPicturePercentages[0]
                                                                     : kSheetScaleDenominators[0]));
      continue;
    }
    // Only the first and last page are kept: drawings on pages 2 and 5 read "pag. 2-5", even if
    // pages 3 and 4 have none.
    const QString pages = g.firstPage == g.lastPage ? QStringLiteral("pag. %1").arg(g.firstPage)
                                                    : QStringLiteral("pag. %1-%2").arg(g.firstPage).arg(g.lastPage);
    lines << QStringLiteral("%1: %2 in scala %3 invece di %4 (%5)")
                 .arg(KindCaption(g.kind), drawings, SheetScaleText(g.kind, g.to), SheetScaleText(g.kind, g.from), pages);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The order matters. The controls come first, because composing ends with ShowPage, which reads
// the zoom list and writes the page label. The two lists get their starting entry before the
// signals are connected, so filling them starts no redraw.
TfrmDprw::TfrmDprw(const CompositionSelection& selection, int mode, QWidget* parent)
    : QDialog(parent), printer_(MakePreviewPrinter()), mode_(mode) {
  setObjectName(QString::fromLatin1(WindowName::frmDprw));
  setWindowTitle(QStringLiteral("Preview disegni"));
  setProperty("helpContext", 921);
  resize(760, 820);
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  auto* browse = new QGroupBox(QStringLiteral("Sfoglia"), this);
  auto* browseRow = new QHBoxLayout(browse);
  btnPrev = SheetButton(QStringLiteral(" Dietro"), "btnPrev", browse);
  btnPrev->setToolTip(QStringLiteral("Pagina precedente"));
  btnNext = SheetButton(QStringLiteral(" Avanti"), "btnNext", browse);
  btnNext->setToolTip(QStringLiteral("Pagina successiva"));
  pagina = new QLabel(browse);
  pagina->setObjectName(QStringLiteral("Pagina"));
  browseRow->addWidget(btnPrev);
  browseRow->addWidget(btnNext);
  browseRow->addWidget(pagina);
  bar->addWidget(browse);
  cbZoom = PreviewZoomList(this);
  cbFoglio = PreviewSheetList(this);
  bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
  bar->addWidget(cbZoom);
  bar->addWidget(new QLabel(QStringLiteral("Foglio"), this));
  bar->addWidget(cbFoglio);
  auto* print = new QGroupBox(QStringLiteral("Stampa"), this);
  auto* printRow = new QHBoxLayout(print);
  btnStampaTutte = SheetButton(QStringLiteral("tutte"), "BtnStampaTutte", print);
  brnStampaSingola = SheetButton(QStringLiteral(" singola"), "BrnStampaSingola", print);
  chkDxf = new QCheckBox(QStringLiteral("File Dxf"), print);
  chkDxf->setObjectName(QStringLiteral("ChkDxf"));
  printRow->addWidget(btnStampaTutte);
  printRow->addWidget(brnStampaSingola);
  printRow->addWidget(chkDxf);
  bar->addWidget(print);
  bar->addStretch(1);
  outer->addLayout(bar);
  scaleNote = new QLabel(this);
  scaleNote->setObjectName(QStringLiteral("ScaleNote"));
  scaleNote->setWordWrap(true);
  scaleNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
  scaleNote->hide();
  outer->addWidget(scaleNote);
  view = new SheetPageView(this);
  outer->addWidget(view, 1);

  connect(btnPrev, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
  connect(btnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
  connect(cbZoom, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbZoomChange(); });
  connect(cbFoglio, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbFoglioChange(); });
  connect(chkDxf, &QCheckBox::toggled, this, [this] { ChkDxfClick(); });
  connect(btnStampaTutte, &QPushButton::clicked, this, [this] { BtnStampaTutteClick(); });
  connect(brnStampaSingola, &QPushButton::clicked, this, [this] { BrnStampaSingolaClick(); });

  // The filter reaches only the widgets that exist now, so this has to follow the creation of the
  // controls. A control added later would keep the arrow keys for itself.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // The composition.
  NewSheet();
  printer_->SetFont("Arial", 10, false, false);
  chkDxf->setChecked(mode_ == OutputDxf);
  ComposeSheet(*DrawSheet, selection);
  FitAndLayOut();
  // DXF files are written from the sheet, not from drawn pages, so drawing is skipped. If the user
  // then clears "File Dxf" and prints, the print handlers find no page and draw them.
  if (mode_ != OutputDxf) DrawPages();
  ShowPage();
}

// Deletes the global sheet as well, so an old preview must be destroyed before a new one is built,
// or it would take the new one's sheet with it. TfrmDis::Run also counts on frmDprw being null
// after a delete. The comparison leaves the pointer alone when it already names another dialog.
TfrmDprw::~TfrmDprw() {
  delete DrawSheet;
  DrawSheet = nullptr;
  if (frmDprw == this) frmDprw = nullptr;
  RefreshDrawingViews();
}

QScrollBar* TfrmDprw::VerticalBar() const { return view->verticalScrollBar(); }

void TfrmDprw::NewSheet() { MakePreviewSheet(*printer_, 0); }

// Shared by the constructor and the change of orientation. Fitting may change the scales of
// drawings, so it comes before the layout that places them.
void TfrmDprw::FitAndLayOut() {
  if (!DrawSheet) return;
  const std::vector<SheetScaleChange> changes = FitSheetItems(*DrawSheet);
  ApplySheetMargins(*DrawSheet, *printer_);
  DrawSheet->LayOut();
  // The note quotes the page of each rescaled item, so it can only be made after the layout.
  scaleNoteText_ = ScaleNote(changes, *DrawSheet);
  scaleNote->setText(scaleNoteText_);
  scaleNote->setVisible(!scaleNoteText_.isEmpty());
}

// The page count may have dropped since the last drawing: page 7 of a sheet that now has 5 becomes
// page 5. The inner maximum keeps the range valid when there is no page at all, since std::clamp
// needs a lower bound not above the upper one.
void TfrmDprw::DrawPages() {
  if (!DrawSheet) return;
  DrawSheetPages(*DrawSheet, *printer_, true);
  page_ = std::clamp(page_, 1, std::max(1, DrawSheet->pageCount));
}

// Takes the zoom from the list each time, before Show, which works out its scale from it. Without
// a sheet the label reads "Pag. 1/0".
void TfrmDprw::ShowPage() {
  const int count = DrawSheet ? DrawSheet->pageCount : 0;
  pagina->setText(QStringLiteral("Pag. %1/%2").arg(page_).arg(count));
  view->SetZoom(cbZoom->currentIndex());
  view->Show(*printer_, page_);
}

void TfrmDprw::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (remeasure_) {
    // Cleared before the timer is set, so that further paints don't queue the work again. The zero
    // timer runs it from the event loop, after painting has ended, because it redraws the pages
    // and resizes the page label. With the dialog as its context, the call is dropped if the
    // dialog goes first.
    remeasure_ = false;
    QTimer::singleShot(0, this, [this] {
      if (!DrawSheet) return;
      FitAndLayOut();
      DrawPages();
      ShowPage();
    });
  }
}

void TfrmDprw::BtnPrevClick() {
  if (page_ > 1) --page_;
  ShowPage();
}

void TfrmDprw::BtnNextClick() {
  if (DrawSheet && page_ < DrawSheet->pageCount) ++page_;
  ShowPage();
}

void TfrmDprw::CbZoomChange() { ShowPage(); }

// Only records that the layout is out of date and asks for a repaint; paintEvent starts the actual
// work. Several changes before that paint therefore cost one new layout.
void TfrmDprw::CbFoglioChange() {
  if (!TurnPreviewSheet(cbFoglio, *printer_)) return;
  remeasure_ = true;
  update();
}

void TfrmDprw::ChkDxfClick() { mode_ = chkDxf->isChecked() ? OutputDxf : OutputSheet; }

// Serves the button and also TfrmDis::Run, which calls it on a dialog that is never shown when
// printing or exporting directly.
void TfrmDprw::BtnStampaTutteClick() {
  if (!DrawSheet || DrawSheet->itemCount == 0) {
    SheetMessage(kNothingToPrint, IconInformation);
    return;
  }
  if (mode_ != OutputDxf) {
    if (printer_->PageCount() == 0) DrawPages();
    PrintAndTell(*printer_, 1, DrawSheet->pageCount);
    return;
  }
  const QString path = AskSheetFile(this, {QStringLiteral("Drawing Exchange Format files (*.dxf)")},
                               QStringLiteral("Tavola.dxf"), QStringLiteral("dxf"));
  if (path.isEmpty()) return;
  // The chosen path is split into folder and base name because the export may write more than one
  // file.
  std::string folder, base;
  SplitSheetPath(NativeSheetPath(path), folder, base);
  // One step a drawing, in the composition's box or in one of its own.
  const bool ownBox = !UI().StatusBoxOpen();
  if (ownBox) {
    ShowStatusTextId(kDxfWritingText);
    ProgressStep(-DrawSheet->itemCount);
  }
  const SheetDxfResult written = WriteSheetDxfFiles(*DrawSheet, folder, base);
  // An empty text closes the box. Only a box opened here is closed; one that was already open is
  // left to whoever opened it.
  if (ownBox) ShowStatusText(std::string());
  ReportSheetDxf(written);
}

void TfrmDprw::BrnStampaSingolaClick() {
  if (mode_ != OutputDxf) {
    if (!DrawSheet || DrawSheet->itemCount == 0) {
      SheetMessage(kNothingToPrint, IconInformation);
      return;
    }
    if (printer_->PageCount() == 0) DrawPages();
    PrintAndTell(*printer_, page_, page_);
    return;
  }
  const QString path = AskSheetFile(this, {QStringLiteral("Drawing Exchange Format files (*.dxf)")},
                               QStringLiteral("Tavola.dxf"), QStringLiteral("dxf"));
  if (path.isEmpty() || !DrawSheet) return;
  // The export counts pages from 0: with page 3 on view it gets 2.
  ReportSheetDxf(WritePageDxfFile(*DrawSheet, page_ - 1, NativeSheetPath(path), true, true));
}

// Moves by a third of the scroll range and turns the page only once the bar is at its end. With a
// maximum of 900, Up from 200 asks for -100, which the bar limits to 0; the next Up goes to the
// previous page. A page that fits has a maximum of 0, so each press turns it. Both arrows count as
// handled even at the first or last page.
bool TfrmDprw::BrowseKey(int key) {
  QScrollBar* bar = view->verticalScrollBar();
  // At least 1, or a range shorter than 3 would give a step of 0 and the page would never turn.
  const int third = std::max(1, bar->maximum() / 3);
  const int count = DrawSheet ? DrawSheet->pageCount : 0;
  if (key == Qt::Key_Up) {
    if (bar->value() > 0) {
      bar->setValue(bar->value() - third);
    } else if (page_ > 1) {
      BtnPrevClick();
      // Set after the page has been shown, so that going up enters the previous page at its
      // bottom.
      bar->setValue(bar->maximum());
    }
    return true;
  }
  if (key == Qt::Key_Down) {
    if (bar->value() < bar->maximum()) {
      bar->setValue(bar->value() + third);
    } else if (page_ < count) {
      BtnNextClick();
      bar->setValue(0);
    }
    return true;
  }
  return false;
}

// Every key is accepted here, so QDialog's own handling of Enter and Escape never runs. Escape
// goes through close(), which destroys the dialog when it was shown with WA_DeleteOnClose.
void TfrmDprw::keyPressEvent(QKeyEvent* event) {
  if (!BrowseKey(event->key()) && event->key() == Qt::Key_Escape) close();
  event->accept();
}

// The cast holds because the constructor installs the filter on widgets only. Comparing the window
// leaves the arrows to a drop-down list while it is open, as that is a window of its own.
bool TfrmDprw::eventFilter(QObject* watched, QEvent* event) {
  // Whichever control has the focus (the zoom list would take the arrows
  // for itself), the arrows browse the pages.
  if (event->type() == QEvent::KeyPress && static_cast<QWidget*>(watched)->window() == this &&
      BrowseKey(static_cast<QKeyEvent*>(event)->key()))
    return true;
  return QDialog::eventFilter(watched, event);
}
