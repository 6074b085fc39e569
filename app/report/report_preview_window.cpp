/*
 * Shows the pages held by the window's own page printer as images in a scroll area and sends
 * chosen pages to paper. Turning a page, choosing a zoom or resizing under a fitted zoom ends in
 * Fit, which works out the scale and renders the current page into the view. Keys and wheel go
 * through Step, which scrolls by a fraction of the page and turns it at either end. For printing,
 * ReportPrintJobs makes page ranges from the radio choice. Closing clears frmTprw and the registry
 * entry, so a later preview starts with a new window.
 */
#include "app/report/report_preview_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/report/report_composition_window.h"
#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/settings.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/strings.h"
#include "views/view_printing.h"

TfrmTprw* frmTprw = nullptr;

namespace {

enum { kPrintErrorText = 10484 };
// The zoom items: five percentages, then fit width, height, page.
const int kZoomPercent[5] = {150, 125, 100, 75, 50};
// These are positions in CmbZoom after the five percentages. resizeEvent counts on the fitted
// zooms being the items from kZoomWidth up.
enum { kZoomWidth = 5, kZoomHeight = 6, kZoomPage = 7 };

}  // namespace

// The current page painted at the zoom, on the maroon of the window.
class ReportPageView : public QWidget {
 public:
  explicit ReportPageView(QWidget* parent) : QWidget(parent) {}
  // The widget takes the size of the image plus the border on both sides, from which the scroll
  // area gets its range: an image of 800 x 1100 gives 816 x 1116.
  void SetPage(const QImage& image) {
    image_ = image;
    resize(image_.width() + 2 * kBorder, image_.height() + 2 * kBorder);
    update();
  }
  static constexpr int kBorder = 8;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 0, 0));
    if (!image_.isNull()) painter.drawImage(kBorder, kBorder, image_);
  }

 private:
  QImage image_;
};

// For five pages, item 1 gives 2-2 and 4-4, item 2 gives 1-1, 3-3 and 5-5, and item 3 the single
// job 1-5. Without pages the list is empty and nothing is printed.
std::vector<std::pair<int, int>> ReportPrintJobs(int item, int current, int pageCount) {
  std::vector<std::pair<int, int>> jobs;
  if (pageCount < 1) return jobs;
  switch (item) {
    case 0:
      // A current page outside the report gives no job.
      if (current >= 1 && current <= pageCount) jobs.emplace_back(current, current);
      break;
    case 1:
    case 2:
      // Even pages start at 2, so a report of one page has none and the list stays empty.
      for (int p = item == 1 ? 2 : 1; p <= pageCount; p += 2) jobs.emplace_back(p, p);
      break;
    default:
      jobs.emplace_back(1, pageCount);
      break;
  }
  return jobs;
}

TfrmTprw::TfrmTprw(QWidget* parent) : QWidget(parent), PostedCommandWindow(this) {
  setObjectName(QString::fromLatin1(WindowName::frmTprw));
  // Closing deletes the window together with the pages in printer_, so pointers to it must be
  // cleared by then.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Relazione Tecnica"));
  setProperty("helpContext", 806);
  setFocusPolicy(Qt::StrongFocus);
  Windows().Register(WindowName::frmTprw, this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(panel);
  LbPage = new QLabel(panel);
  LbPage->setObjectName(QStringLiteral("LbPage"));
  LbPage->setMinimumWidth(110);
  row->addWidget(LbPage);
  row->addWidget(new QLabel(QStringLiteral("Zoom"), panel));
  CmbZoom = new QComboBox(panel);
  CmbZoom->setObjectName(QStringLiteral("CmbZoom"));
  CmbZoom->addItems({QStringLiteral("150%"), QStringLiteral("125%"), QStringLiteral("100%"), QStringLiteral("75%"),
                     QStringLiteral("50%"), QStringLiteral("Larghezza"), QStringLiteral("Altezza"),
                     QStringLiteral("Pagina")});
  // With the focus, the combo box would use the arrow and page keys to change the zoom, and they
  // would not reach keyPressEvent.
  CmbZoom->setFocusPolicy(Qt::NoFocus);
  row->addWidget(CmbZoom);
  const auto tool = [panel, row](const QString& text, const char* name, Qt::ArrowType arrow) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    if (arrow != Qt::NoArrow)
      b->setArrowType(arrow);
    else
      b->setText(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  BtnLeft = tool(QString(), "BtnLeft", Qt::LeftArrow);
  BtnRigth = tool(QString(), "BtnRigth", Qt::RightArrow);
  BtnPrn = tool(QStringLiteral("Invio"), "BtnPrn", Qt::NoArrow);
  auto* group = new QButtonGroup(this);
  const char* const items[4] = {"Corrente", "  Pari", "Dispari", " Tutto"};
  // The index is the item number that ReportPrintJobs expects, so the order of the texts must
  // match its cases.
  for (int i = 0; i < 4; ++i) {
    RGPrn[i] = new QRadioButton(QString::fromLatin1(items[i]), panel);
    RGPrn[i]->setFocusPolicy(Qt::NoFocus);
    group->addButton(RGPrn[i], i);
    row->addWidget(RGPrn[i]);
  }
  row->addStretch();
  outer->addWidget(panel);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("PgPrn"));
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->verticalScrollBar()->setSingleStep(16);
  scroll_->horizontalScrollBar()->setSingleStep(16);
  view_ = new ReportPageView(scroll_);
  scroll_->setWidget(view_);
  // The filter catches the wheel before the scroll area does its own scrolling.
  scroll_->viewport()->installEventFilter(this);
  outer->addWidget(scroll_, 1);

  // The page as the report sets it when the window is made.
  printer_.SetPortrait(ReportPageSettings.orientation != 0);
  printer_.SetPageNumberFooter(true);
  CmbZoom->setCurrentIndex(kZoomWidth);
  RGPrn[3]->setChecked(true);
  connect(CmbZoom, qOverload<int>(&QComboBox::activated), this, [this] { CmbZoomChange(); });
  connect(BtnLeft, &QToolButton::clicked, this, [this] { BtnLeftClick(); });
  connect(BtnRigth, &QToolButton::clicked, this, [this] { BtnRigthClick(); });
  connect(BtnPrn, &QToolButton::clicked, this, [this] { BtnPrnClick(); });
  resize(900, 1000);
  UpdatePageLabel();
}

// Repeats the clearing of closeEvent for a window deleted without being closed. The comparisons
// leave the entries of another instance alone.
TfrmTprw::~TfrmTprw() {
  if (Windows().Find(WindowName::frmTprw) == this) Windows().Unregister(WindowName::frmTprw);
  if (frmTprw == this) frmTprw = nullptr;
}

// Deletion on close happens later, from the event loop, so the registry and the pointer are
// cleared now; a preview asked for in between then gets a new window.
void TfrmTprw::closeEvent(QCloseEvent* event) {
  if (Windows().Find(WindowName::frmTprw) == this) Windows().Unregister(WindowName::frmTprw);
  if (frmTprw == this) frmTprw = nullptr;
  // The printer's orientation as it was before the preview.
  ProgramPrinter().setPageOrientation(Flux.printerOrientation == 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
  QWidget::closeEvent(event);
}

// The window is shown before Fit because the fitted scale comes from the size of the viewport, and
// the scroll bar is set after it because Fit changes the size of the view.
void TfrmTprw::ShowReport() {
  current_ = 1;
  show();
  raise();
  activateWindow();
  setFocus();
  Fit();
  scroll_->verticalScrollBar()->setValue(0);
  UpdatePageLabel();
}

int TfrmTprw::ScrollPosition() const { return scroll_->verticalScrollBar()->value(); }
int TfrmTprw::ScrollMaximum() const { return scroll_->verticalScrollBar()->maximum(); }

void TfrmTprw::UpdatePageLabel() {
  LbPage->setText(QStringLiteral("Pag. %1 di %2").arg(current_).arg(printer_.PageCount()));
}

// A percentage relates the screen's resolution to the printer's: at 100%, with 96 dpi on the
// screen and 300 in the printer, the scale is 0.32. The fitted zooms divide the free room by the
// page size instead.
void TfrmTprw::Fit() {
  const int item = CmbZoom->currentIndex();
  const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const double pageW = printer_.PageWidthPx(), pageH = printer_.PageHeightPx();
  // The border is taken off both sides, so a fitted page still shows its frame: a viewport 816
  // wide leaves 800 for the page.
  const QSize room = scroll_->viewport()->size() - QSize(2 * ReportPageView::kBorder, 2 * ReportPageView::kBorder);
  double scale;
  if (item >= 0 && item < 5)
    scale = kZoomPercent[item] / 100.0 * screenDpi / printer_.Dpi();
  else if (item == kZoomHeight)
    scale = room.height() / pageH;
  else if (item == kZoomPage)
    scale = std::min(room.width() / pageW, room.height() / pageH);
  else
    scale = (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / pageW;
  // A viewport no larger than the borders gives a zero or negative scale, with which no page could
  // be rendered.
  if (scale <= 0) scale = 0.1;
  view_->SetPage(printer_.RenderPage(current_, scale));
}

void TfrmTprw::CmbZoomChange() {
  Fit();
  setFocus();
}

void TfrmTprw::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The percentages do not depend on the window's size, so only the fitted zooms need a new image.
  if (CmbZoom->currentIndex() >= kZoomWidth) Fit();
}

// The page number is not checked here; callers test it against the ends of the report. The scroll
// value is set after Fit, when the view has the size of the new page.
void TfrmTprw::GoToPage(int page, int scroll) {
  current_ = page;
  Fit();
  scroll_->verticalScrollBar()->setValue(scroll);
  UpdatePageLabel();
}

void TfrmTprw::BtnLeftClick() {
  if (current_ > 1) GoToPage(current_ - 1, 0);
  setFocus();
}

void TfrmTprw::BtnRigthClick() {
  if (current_ < printer_.PageCount()) GoToPage(current_ + 1, 0);
  setFocus();
}

// One step of a page divided in `parts`; past the top or the foot, the
// previous or next page.
void TfrmTprw::Step(bool down, int parts) {
  QScrollBar* bar = scroll_->verticalScrollBar();
  // The division drops the remainder: a maximum of 100 in 3 parts gives steps of 33 and a bottom
  // of 99, where the next step down turns the page. When the page fits the window, both are 0 and
  // a step turns the page at once.
  const int step = bar->maximum() / parts;
  const int bottom = parts * step;
  if (down) {
    if (bar->value() < bottom)
      bar->setValue(bar->value() + step);
    else if (current_ < printer_.PageCount())
      GoToPage(current_ + 1, 0);
  } else {
    // The scroll bar limits a negative result to 0. Past the top, the previous page opens at its
    // foot, so reading backwards goes on without a jump.
    if (bar->value() > 0)
      bar->setValue(bar->value() - step);
    else if (current_ > 1)
      GoToPage(current_ - 1, bottom);
  }
}

// A key moves a third of the scroll range, the wheel a ninth.
void TfrmTprw::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Up: Step(false, 3); break;
    case Qt::Key_PageDown:
    case Qt::Key_Down: Step(true, 3); break;
    default: break;
  }
  event->accept();  // every key is consumed
}

bool TfrmTprw::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    // A negative vertical angle means the wheel turned towards the user, which moves down.
    Step(static_cast<QWheelEvent*>(event)->angleDelta().y() < 0, 9);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TfrmTprw::PrintRange(int first, int last) {
  return PrintAndTell(printer_, first, last, LoadResString(kPrintErrorText));
}

void TfrmTprw::BtnPrnClick() {
  int item = 3;
  for (int i = 0; i < 4; ++i)
    if (RGPrn[i]->isChecked()) item = i;
  // The first range that is not printed ends the loop, so the remaining pages of an even or odd
  // run are not tried.
  for (const auto& [first, last] : ReportPrintJobs(item, current_, printer_.PageCount())) {
    if (!PrintRange(first, last)) break;
  }
  setFocus();
}

void TfrmTprw::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QueuePostedCommand();
}

void TfrmTprw::RunPostedCommand(int command) {
  if (command == FormCommandReload) {
    if (frmTab)
      frmTab->btnPreviewClick();
    else
      close();
    return;
  }
  if (command == FormCommandClose) close();
}

TfrmTprw* ShowReportPreviewWindow(bool show) {
  // An existing window is reused with the zoom the user chose; after a close the pointer is null
  // and a new one is made.
  if (!frmTprw) frmTprw = new TfrmTprw();
  if (show) {
    frmTprw->show();
    frmTprw->raise();
  }
  return frmTprw;
}

void RegisterReportPreviewWindow() {
  WindowClassEntry entry;
  entry.create = [] { return static_cast<QWidget*>(ShowReportPreviewWindow()); };
  RegisterWindowClass(WindowName::frmTprw, entry);
}
