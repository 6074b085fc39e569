/*
 * Composes pages in canvas pixels at a fixed dpi and paints them later, so the preview image and
 * the paper print come from the same stored data. The write methods lay text out from y_
 * downwards, start a page through MakeRoom when the next block does not fit, and append placed
 * texts to the last page. Font, spacing, alignment, margins and table format are state that
 * applies to what is written afterwards. Drawings are recorded in one picture per page, and
 * PaintPage plays it back under the rules and texts. The printing functions at the end send a
 * range of pages to ProgramPrinter() through a replaceable service.
 */
#include "platform/qt/qt_page_printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui.h"
#include "platform/text.h"

namespace {

// A spacing without a case of its own counts as single.
double SpacingFactor(LineSpacing spacing) {
  switch (spacing) {
    case lsHalfSpace: return 0.75;
    case lsSingleAndAHalf: return 1.5;
    case lsDoubleSpace: return 2.0;
    default: return 1.0;
  }
}

// Alignments other than right and centre are painted from the left. The text is already wrapped
// when it is placed, so it is drawn as a single line and Qt does not break it again.
int AlignmentFlags(TextAlignment alignment) {
  const int horizontal = alignment == AlignRightText    ? Qt::AlignRight
                         : alignment == AlignCentreText ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
  return horizontal | Qt::AlignTop | Qt::TextSingleLine;
}

int ColumnFlags(char alignment) {
  const int horizontal = alignment == '>' ? Qt::AlignRight : alignment == '^' ? Qt::AlignHCenter : Qt::AlignLeft;
  return horizontal | Qt::AlignTop | Qt::TextSingleLine;
}

}  // namespace

// The font is set here because LineStep and the cell measurements depend on font_. A dpi of 0 or
// less becomes 300, which keeps the later divisions by dpi_ valid.
QtPagePrinter::QtPagePrinter(int dpi) : dpi_(dpi > 0 ? dpi : 300) { SetFont("Times New Roman", 9, false, false); }

// The smaller side is stored as the width, so the order of the arguments does not matter and
// orientation is left to portrait_. A size that is not positive leaves the paper as it was.
void QtPagePrinter::SetPaperSizeMm(double widthMm, double heightMm) {
  if (widthMm > 0 && heightMm > 0) {
    paperWidthMm_ = std::min(widthMm, heightMm);
    paperHeightMm_ = std::max(widthMm, heightMm);
  }
}

int QtPagePrinter::PageWidthPx() const { return MmToPixelsX(portrait_ ? paperWidthMm_ : paperHeightMm_); }
int QtPagePrinter::PageHeightPx() const { return MmToPixelsY(portrait_ ? paperHeightMm_ : paperWidthMm_); }

int QtPagePrinter::MmToPixelsX(double mm) const { return static_cast<int>(std::lround(mm * dpi_ / 25.4)); }
int QtPagePrinter::MmToPixelsY(double mm) const { return static_cast<int>(std::lround(mm * dpi_ / 25.4)); }

// Margins wider than the paper give 0, never a negative width.
double QtPagePrinter::PrintableWidthMm() const {
  return std::max(0.0, (portrait_ ? paperWidthMm_ : paperHeightMm_) - leftMm_ - rightMm_);
}
double QtPagePrinter::PrintableHeightMm() const {
  return std::max(0.0, (portrait_ ? paperHeightMm_ : paperWidthMm_) - topMm_ - bottomMm_);
}

// Negative margins become 0. The writing position y_ is not moved here; it takes up a new top
// margin at the next NewPage or ClearPages.
void QtPagePrinter::SetMargins(int leftMm, int rightMm, int topMm, int bottomMm) {
  leftMm_ = std::max(0, leftMm);
  rightMm_ = std::max(0, rightMm);
  topMm_ = std::max(0, topMm);
  bottomMm_ = std::max(0, bottomMm);
}

int QtPagePrinter::CanvasX() const { return MmToPixelsX(leftMm_); }
int QtPagePrinter::BottomPx() const { return PageHeightPx() - MmToPixelsY(bottomMm_); }
int QtPagePrinter::PrintableWidthPx() const { return MmToPixelsX(PrintableWidthMm()); }

void QtPagePrinter::BeginDoc() { NewPage(); }
void QtPagePrinter::EndDoc() { EndPicture(); }

// Const because PaintPage, itself const, has to close the recording before it plays a picture;
// picturePainter_ is mutable for that reason.
void QtPagePrinter::EndPicture() const {
  if (picturePainter_.isActive()) picturePainter_.end();
}

// The first call on a page starts its picture, and later calls return the same canvas while the
// recording is open. Once EndPicture has run, through EndDoc or by painting a page that has a
// picture, the recording is not reopened and the result is null until a new page starts.
Canvas* QtPagePrinter::PageCanvas() {
  Page& page = CurrentPageData();
  if (!page.picture) {
    EndPicture();
    page.picture = std::make_shared<QPicture>();
    if (!picturePainter_.begin(page.picture.get())) return nullptr;
    // The canvas object is kept and attached to the new recording, so a pointer handed out for an
    // earlier page then draws on the current one.
    if (pictureCanvas_)
      pictureCanvas_->Attach(&picturePainter_, PageHeightPx(), PageWidthPx());
    else
      pictureCanvas_ = std::make_unique<QtCanvas>(&picturePainter_, PageHeightPx(), PageWidthPx());
  }
  if (!picturePainter_.isActive()) return nullptr;
  return pictureCanvas_.get();
}

// The recording ends first because the painter writes into a picture that the pages own.
void QtPagePrinter::ClearPages() {
  EndPicture();
  pages_.clear();
  y_ = MmToPixelsY(topMm_);
}

void QtPagePrinter::NewPage() {
  EndPicture();
  pages_.emplace_back();
  y_ = MmToPixelsY(topMm_);
}

// Starts a page when there is none, so text and rules can be placed without BeginDoc. The
// reference is valid only until the next page is added, since pages_ may then move its elements.
QtPagePrinter::Page& QtPagePrinter::CurrentPageData() {
  if (pages_.empty()) NewPage();
  return pages_.back();
}

void QtPagePrinter::SetFont(const std::string& name, int sizePoints, bool bold, bool italic) {
  QFont font(FromCp1252(name));
  // The size is set in canvas pixels, so the layout does not depend on the resolution of the
  // screen or the printer. At 300 dpi, 9 points are 37.5 pixels, rounded to 38.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::max(1, sizePoints) * dpi_ / 72.0))));
  font.setBold(bold);
  font.setItalic(italic);
  font_ = font;
}

int QtPagePrinter::FontHeight() const { return static_cast<int>(std::ceil(QFontMetricsF(font_).height())); }

// At least 1, so every written line moves y_ down.
int QtPagePrinter::LineStep() const {
  return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font_).lineSpacing() * SpacingFactor(spacing_))));
}

void QtPagePrinter::MakeRoom() { MakeRoom(LineStep()); }

void QtPagePrinter::MakeRoom(int height) {
  if (pages_.empty()) {
    // The second condition keeps a block taller than the page from leaving an empty page behind:
    // at the top margin it is placed where it stands, even if it runs past the bottom.
    NewPage();
  } else if (y_ + height > BottomPx() && y_ > MmToPixelsY(topMm_)) {
    NewPage();
  }
}

// Blanks at the start are lost, because an empty current line is replaced by the next word, while
// runs of blanks inside a line are kept. An empty text still gives one empty line and moves y_ by
// one step.
void QtPagePrinter::WriteLine(const std::string& text) {
  const QString all = FromCp1252(text);
  const QFontMetricsF metrics(font_);
  const double width = PrintableWidthPx();
  // Wrap at blanks; a word wider than the line stands alone on its line.
  QStringList lines;
  QString current;
  for (const QString& word : all.split(QLatin1Char(' '))) {
    const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
    if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines << current;
      current = word;
    } else {
      current = candidate;
    }
  }
  lines << current;
  for (const QString& line : lines) {
    // Room is made for each line separately, so a long paragraph can continue on the next page.
    MakeRoom();
    const int step = LineStep();
    CurrentPageData().texts.push_back({QRectF(CanvasX(), y_, width, step), line, font_, AlignmentFlags(alignment_)});
    y_ += step;
  }
}

namespace {

// A width in mm of a table format, read in the C locale (whole, or with
// decimals after a point); nothing readable, or below 0, is 0.
double FormatWidthMm(const std::string& format, size_t at) {
  double width = 0;
  // The check on `at` comes first because substr throws for a position past the end; a position
  // just at the end gives an empty view.
  if (at > format.size() || !ParseDoubleC(std::string_view(format).substr(at), width)) return 0;
  return std::isfinite(width) && width > 0 ? width : 0;
}

// The text without the blanks that end it (the painter leaves them out of
// an aligned line, and they draw nothing).
QString WithoutTrailingBlanks(const QString& text) {
  int n = static_cast<int>(text.size());
  while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
  return text.left(n);
}

}  // namespace

void QtPagePrinter::SetTableFormat(const std::string& format) { columns_ = ParseTableFormat(format); }

// Each column begins at a '<', '>' or '^', and what follows its width is skipped up to the next
// bar. A part without such a mark makes no column, so "<20||>30" gives two columns, not three.
std::vector<QtPagePrinter::Column> QtPagePrinter::ParseTableFormat(const std::string& format) {
  std::vector<Column> columns;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '<' && c != '>' && c != '^') {
      ++i;
      continue;
    }
    columns.push_back({c, FormatWidthMm(format, i + 1)});
    const size_t bar = format.find('|', i + 1);
    if (bar == std::string::npos) break;
    i = bar + 1;
  }
  return columns;
}

// There is at least one box in the result: without columns it is the whole printable width with no
// padding. A column narrower than its two paddings gets a box of zero or negative width, which
// callers have to expect.
std::vector<QtPagePrinter::CellBox> QtPagePrinter::CellBoxes(const std::vector<Column>& columns) const {
  std::vector<CellBox> boxes;
  const double pad = MmToPixelsX(0.5);
  if (columns.empty()) {
    boxes.push_back({static_cast<double>(CanvasX()), static_cast<double>(PrintableWidthPx())});
    return boxes;
  }
  double edgeMm = 0;
  for (const Column& column : columns) {
    // Both edges are rounded from the running sum in mm, so neighbouring columns share an edge and
    // rounding errors do not add up. With a 15 mm margin at 300 dpi, a first column of 20 mm runs
    // from 177 to 413; less 6 pixels of padding on each side, its box starts at 183 and is 224
    // wide.
    const double x0 = CanvasX() + MmToPixelsX(edgeMm);
    edgeMm += column.widthMm;
    const double x1 = CanvasX() + MmToPixelsX(edgeMm);
    boxes.push_back({x0 + pad, x1 - x0 - 2 * pad});
  }
  return boxes;
}

QStringList QtPagePrinter::CellLines(const QString& text, double width) const {
  const QFontMetricsF metrics(font_);
  // Text that fits keeps its leading blanks, so an indent survives; they are given up only when
  // the cell is too narrow for them.
  if (metrics.horizontalAdvance(WithoutTrailingBlanks(text)) <= width) return {text};
  const QString trimmed = text.trimmed();
  if (metrics.horizontalAdvance(trimmed) <= width) return {trimmed};
  // Wrapped at blanks; a word wider than the box is cut into pieces that
  // fit, each at least one character.
  QStringList lines;
  QString current;
  // Adds a word to the current line, or closes that line and starts the next with the word. An
  // empty line takes the word without a width test.
  const auto put = [&](const QString& word) {
    const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
    if (current.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
      current = candidate;
    } else {
      lines << current;
      current = word;
    }
  };
  for (const QString& word : trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (metrics.horizontalAdvance(word) <= width) {
      put(word);
      continue;
    }
    QString piece;
    for (const QChar c : word) {
      // A full piece becomes a line of its own, while the rest of the word stays open for the
      // words after it. In a box of five equal characters, "abcdefgh ij" gives "abcde", "fgh" and
      // "ij".
      if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > width) {
        put(piece);
        lines << current;
        current.clear();
        piece.clear();
      }
      piece += c;
    }
    put(piece);
  }
  if (!current.isEmpty() || lines.isEmpty()) lines << current;
  return lines;
}

// Measures with the current font and the same boxes as WriteTableLine but takes the format as an
// argument, so a format can be tried without changing columns_. True means that no cell would be
// wrapped or dropped.
bool QtPagePrinter::TableLineFits(const std::string& format, const std::string& line) const {
  const QStringList cells = FromCp1252(line).split(QLatin1Char('|'));
  const std::vector<Column> columns = ParseTableFormat(format);
  const std::vector<CellBox> boxes = CellBoxes(columns);
  const QFontMetricsF metrics(font_);
  if (columns.empty())
    return metrics.horizontalAdvance(WithoutTrailingBlanks(cells.join(QLatin1Char(' ')))) <= boxes[0].width;
  for (int k = 0; k < cells.size(); ++k) {
    const QString text = WithoutTrailingBlanks(cells[k]);
    if (text.isEmpty()) continue;
    // Text beyond the last column does not fit, as WriteTableLine would leave it out; blank cells
    // there do no harm.
    if (static_cast<size_t>(k) >= boxes.size()) return false;
    if (metrics.horizontalAdvance(text) > boxes[static_cast<size_t>(k)].width) return false;
  }
  return true;
}

double QtPagePrinter::TableCellWidthMm(const std::string& text) const {
  const QString shown = FromCp1252(text).trimmed();
  if (shown.isEmpty()) return 0;
  // The text, the cell's margins and a pixel on each side for the rounding
  // of the column edges to pixels.
  const double px = QFontMetricsF(font_).horizontalAdvance(shown) + 2 * MmToPixelsX(0.5) + 2;
  // At 300 dpi a text 60 pixels wide needs 60 + 12 + 2 = 74 pixels, which is 6.27 mm.
  return px * 25.4 / dpi_;
}

// All cells are wrapped before anything is placed, because the tallest one sets the height of the
// row and the row moves to a new page as a whole. The alignment comes from the table format, not
// from SetAlignment.
void QtPagePrinter::WriteTableLine(const std::string& line) {
  const int step = LineStep();
  const QStringList cells = FromCp1252(line).split(QLatin1Char('|'));
  const std::vector<CellBox> boxes = CellBoxes(columns_);
  struct Cell {
    size_t column;
    QStringList lines;
  };
  std::vector<Cell> placed;
  // A row with no text to show still takes one line.
  int tallest = 1;
  if (columns_.empty()) {
    placed.push_back({0, CellLines(cells.join(QLatin1Char(' ')), boxes[0].width)});
  } else {
    for (size_t k = 0; k < columns_.size() && k < static_cast<size_t>(cells.size()); ++k) {
      const QString& text = cells[static_cast<int>(k)];
      if (text.isEmpty() || boxes[k].width <= 0) continue;
      placed.push_back({k, CellLines(text, boxes[k].width)});
    }
  }
  for (const Cell& cell : placed) tallest = std::max(tallest, static_cast<int>(cell.lines.size()));
  MakeRoom(tallest * step);
  // Taken after MakeRoom, which may add a page and so change both the last page and y_.
  Page& page = CurrentPageData();
  for (const Cell& cell : placed) {
    const CellBox& box = boxes[cell.column];
    const int flags = ColumnFlags(columns_.empty() ? '<' : columns_[cell.column].alignment);
    for (int l = 0; l < cell.lines.size(); ++l)
      page.texts.push_back({QRectF(box.x, y_ + l * step, box.width, step), cell.lines[l], font_, flags});
  }
  y_ += tallest * step;
}

// Takes page coordinates in canvas pixels; it neither moves y_ nor starts a new page when y is low
// on the page.
void QtPagePrinter::DrawHorizontalRule(int x, int y, int width) {
  CurrentPageData().rules.push_back(QLineF(x, y, x + width, y));
}

// Works in canvas pixels; the caller has already scaled the painter to its device.
void QtPagePrinter::PaintPage(QPainter& painter, const Page& page, int number) const {
  if (page.picture) {
    // A QPicture can be played only after the painter recording into it has ended.
    EndPicture();
    painter.drawPicture(0, 0, *page.picture);
  }
  QPen pen(Qt::black);
  // 2 canvas pixels at 300 dpi, about 0.17 mm on paper.
  pen.setWidthF(std::max(1.0, dpi_ / 150.0));
  painter.setPen(pen);
  for (const QLineF& rule : page.rules) painter.drawLine(rule);
  for (const PlacedText& t : page.texts) {
    painter.setFont(t.font);
    // Saved and restored for each text, so the clip of one does not cut off the next.
    painter.save();
    painter.setClipRect(t.rect);
    painter.drawText(t.rect, t.flags, t.text);
    painter.restore();
  }
  if (pageNumberFooter_) {
    QFont footer(QStringLiteral("Courier New"));
    footer.setPixelSize(std::max(1, 13 * dpi_ / 72));
    painter.setFont(footer);
    // A third of the way into the bottom margin: with A4 portrait, 25 mm and 300 dpi, the margin
    // starts at 3213 and the number at 3213 + 98 = 3311.
    const int top = BottomPx() + MmToPixelsY(bottomMm_) / 3;
    painter.drawText(QRectF(0, top, PageWidthPx(), MmToPixelsY(bottomMm_) / 2.0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(number));
  }
}

QImage QtPagePrinter::RenderPage(int page, double scale) const {
  if (page < 1 || page > PageCount() || scale <= 0) return QImage();
  // Rounded up so that a partial last pixel is kept; an A4 page of 2480 x 3508 at scale 0.25 gives
  // 620 x 877.
  const int w = std::max(1, static_cast<int>(std::ceil(PageWidthPx() * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(PageHeightPx() * scale)));
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  PaintPage(painter, pages_[static_cast<size_t>(page - 1)], page);
  return image;
}

bool QtPagePrinter::Print(QPrinter& printer, int first, int last) const {
  first = std::max(1, first);
  last = std::min(PageCount(), last);
  if (first > last) return false;
  // Puts the origin at the corner of the paper, because the canvas coordinates already include the
  // margins.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Canvas pixels to printer pixels: a 600 dpi printer and a 300 dpi canvas give 2.
  const double scale = static_cast<double>(printer.resolution()) / dpi_;
  for (int p = first; p <= last; ++p) {
    if (p > first && !printer.newPage()) return false;
    // Without the save and restore, the scale would multiply from page to page.
    painter.save();
    painter.scale(scale, scale);
    PaintPage(painter, pages_[static_cast<size_t>(p - 1)], p);
    painter.restore();
  }
  return painter.end();
}

std::vector<std::string> QtPagePrinter::PageTexts(int page) const {
  std::vector<std::string> texts;
  if (page < 1 || page > PageCount()) return texts;
  for (const PlacedText& t : pages_[static_cast<size_t>(page - 1)].texts) texts.push_back(t.text.toStdString());
  return texts;
}

std::vector<QtPagePrinter::PlacedText> QtPagePrinter::PagePlacedTexts(int page) const {
  if (page < 1 || page > PageCount()) return {};
  return pages_[static_cast<size_t>(page - 1)].texts;
}

// When the printer reports no usable resolution or page size, the metrics are returned with their
// default values.
PrinterPageMetrics QtPrinterMetricsSource::Metrics() const {
  QPrinter& printer = ProgramPrinter();
  PrinterPageMetrics m;
  const int dpi = printer.resolution();
  if (dpi <= 0) return m;
  const QRect full = printer.pageLayout().fullRectPixels(dpi);
  if (full.width() <= 0 || full.height() <= 0) return m;
  m.dpiX = m.dpiY = dpi;
  m.pageWidthPx = full.width();
  m.pageHeightPx = full.height();
  return m;
}

QStringList PrinterService::InstalledPrinters() const { return QPrinterInfo::availablePrinterNames(); }

QString PrinterService::CurrentPrinter() const {
  QPrinter& printer = ProgramPrinter();
  if (!printer.outputFileName().isEmpty()) return printer.outputFileName();
  return printer.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : printer.printerName();
}

bool PrinterService::Print(const QtPagePrinter& pages, int first, int last) {
  return pages.Print(ProgramPrinter(), first, last);
}

namespace {

// Returns the pointer by reference so that InstallPrinterService can assign it.
PrinterService*& InstalledPrinterService() {
  static PrinterService* service = nullptr;
  return service;
}

}  // namespace

// The pointer is looked up on each call, so an installed service takes effect at once. It has to
// stay alive until it is replaced or nullptr is installed.
PrinterService& ProgramPrinterService() {
  static PrinterService system;
  PrinterService* installed = InstalledPrinterService();
  return installed ? *installed : system;
}

void InstallPrinterService(PrinterService* service) { InstalledPrinterService() = service; }

// The range is clipped first, so an empty one gives PrintNothing even on a machine without
// printers. With 3 pages, 2..10 prints 2..3, while 5..10 prints nothing.
PrintOutcome PrintOnProgramPrinter(const QtPagePrinter& pages, int first, int last) {
  first = std::max(1, first);
  last = std::min(pages.PageCount(), last);
  if (first > last) return PrintNothing;
  PrinterService& service = ProgramPrinterService();
  const bool toFile = !ProgramPrinter().outputFileName().isEmpty();
  // Output to a file needs no installed printer.
  if (!toFile && service.InstalledPrinters().isEmpty()) return PrintNoPrinter;
  return service.Print(pages, first, last) ? PrintDone : PrintFailed;
}
