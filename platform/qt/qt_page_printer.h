// The Qt page printer: keeps the composed pages as lists of placed texts and
// rules in canvas pixels, paints any page into a QImage for the preview and
// prints a range of pages through QPrinter.
//
// A line takes the height of its font's line spacing times the line spacing
// factor (half 0.75, single 1, one and a half 1.5, double 2). A table line is
// split at "|" into the columns of the table format; a cell beyond the last
// column is dropped, and without a format the line fills the printable width.
// A cell wider than its column wraps inside it (TPagePrinter::WriteTableLine).
#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/page_printer.h"
#include "platform/qt/qt_canvas.h"

class QPrinter;

class QtPagePrinter : public TPagePrinter {
 public:
  // `dpi`: the canvas pixels per inch.
  explicit QtPagePrinter(int dpi = 300);

  // The paper in mm, portrait (A4 unless set).
  void SetPaperSizeMm(double widthMm, double heightMm);
  int Dpi() const { return dpi_; }
  // The page in canvas pixels, in the current orientation.
  int PageWidthPx() const;
  int PageHeightPx() const;

  void BeginDoc() override;
  void EndDoc() override;
  void ClearPages() override;
  void NewPage() override;
  void WriteLine(const std::string& text) override;
  void WriteTableLine(const std::string& line) override;
  void SetTableFormat(const std::string& format) override;
  bool TableLineFits(const std::string& format, const std::string& line) const override;
  double TableCellWidthMm(const std::string& text) const override;
  int CanvasX() const override;
  int CanvasY() const override { return y_; }
  void DrawHorizontalRule(int x, int y, int width) override;
  int PageCount() const override { return static_cast<int>(pages_.size()); }
  int CurrentPage() const override { return static_cast<int>(pages_.size()); }
  void SetLineSpacing(LineSpacing spacing) override { spacing_ = spacing; }
  void SetAlignment(TextAlignment alignment) override { alignment_ = alignment; }
  void SetFont(const std::string& name, int sizePoints, bool bold, bool italic) override;
  int FontHeight() const override;
  void SetMargins(int leftMm, int rightMm, int topMm, int bottomMm) override;
  void SetPortrait(bool portrait) override { portrait_ = portrait; }
  void RefreshProperties() override {}
  double PrintableWidthMm() const override;
  double PrintableHeightMm() const override;
  int MmToPixelsX(double mm) const override;
  int MmToPixelsY(double mm) const override;
  int DpiX() const override { return dpi_; }
  int DpiY() const override { return dpi_; }
  int PhysicalWidthPx() const override { return PageWidthPx(); }
  int PhysicalHeightPx() const override { return PageHeightPx(); }
  bool Portrait() const override { return portrait_; }
  // The drawings of the page in work are recorded as a picture that is
  // played back under the texts when the page is painted.
  Canvas* PageCanvas() override;

  // The page number centred in the bottom margin of every page ("&c&p" of
  // the report's preview); off unless set.
  void SetPageNumberFooter(bool on) { pageNumberFooter_ = on; }

  // Page `page` (1-based) painted at `scale` image pixels per canvas pixel,
  // white paper; a null image for a page that does not exist.
  QImage RenderPage(int page, double scale) const;
  // Prints pages first..last (1-based, clipped to the pages there are);
  // false when the printer cannot be painted on or no page is in range.
  bool Print(QPrinter& printer, int first, int last) const;
  // The texts placed on page `page` (1-based), in order, as UTF-8.
  std::vector<std::string> PageTexts(int page) const;

  // A text as a page holds it: painted in `font` with `flags` into `rect`
  // (its line, or its table cell's text box), clipped to it.
  struct PlacedText {
    QRectF rect;
    QString text;
    QFont font;
    int flags;
  };
  // The texts placed on page `page` (1-based), in order; none for a page
  // that does not exist.
  std::vector<PlacedText> PagePlacedTexts(int page) const;

 private:
  struct Page {
    std::vector<PlacedText> texts;
    std::vector<QLineF> rules;
    std::shared_ptr<QPicture> picture;
  };
  struct Column {
    char alignment;
    double widthMm;
  };
  // Where a cell of column k stands: its text box (the column less its
  // margins) left edge and width, in canvas pixels.
  struct CellBox {
    double x, width;
  };

  int LineStep() const;
  int BottomPx() const;
  int PrintableWidthPx() const;
  // Starts a new page when a line of the current step (or `height` pixels)
  // does not fit.
  void MakeRoom();
  void MakeRoom(int height);
  // The columns of a table format.
  static std::vector<Column> ParseTableFormat(const std::string& format);
  // The text boxes of `columns`.
  std::vector<CellBox> CellBoxes(const std::vector<Column>& columns) const;
  // The lines that show `text` whole in a box `width` pixels wide: the text
  // itself when it fits, otherwise wrapped at blanks (a word wider than the
  // box at its characters).
  QStringList CellLines(const QString& text, double width) const;
  Page& CurrentPageData();
  void PaintPage(QPainter& painter, const Page& page, int number) const;
  // Ends the recording of the page in work, so that it can be played.
  void EndPicture() const;

  int dpi_;
  double paperWidthMm_ = 210, paperHeightMm_ = 297;
  bool portrait_ = true;
  int leftMm_ = 15, rightMm_ = 15, topMm_ = 20, bottomMm_ = 25;
  std::vector<Page> pages_;
  int y_ = 0;
  QFont font_;
  LineSpacing spacing_ = lsSingleSpace;
  TextAlignment alignment_ = AlignLeftText;
  std::vector<Column> columns_;
  bool pageNumberFooter_ = false;
  mutable QPainter picturePainter_;
  std::unique_ptr<QtCanvas> pictureCanvas_;
};

// The metrics of the program's printer (ProgramPrinter), for the report.
class QtPrinterMetricsSource : public PrinterMetricsSource {
 public:
  PrinterPageMetrics Metrics() const override;
};

// The program's printer as the windows print on it. Tests install their own
// service (a subclass) to stand for a machine with or without printers.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  // The names of the printers installed on the system; none means that
  // nothing can be printed on paper.
  virtual QStringList InstalledPrinters() const;
  // The printer the pages go to: the file the program's printer writes, or
  // the printer chosen, or the system's default one.
  virtual QString CurrentPrinter() const;
  // Prints pages first..last of `pages` on the program's printer; false when
  // the printer refuses or fails.
  virtual bool Print(const QtPagePrinter& pages, int first, int last);
};

// The service in use: the one installed, or the system's.
PrinterService& ProgramPrinterService();
// Installs `service` (not owned); nullptr puts the system's back.
void InstallPrinterService(PrinterService* service);

enum PrintOutcome { PrintDone, PrintNoPrinter, PrintFailed, PrintNothing };

// Prints pages first..last through the service in use: PrintNothing when no
// page is in range, PrintNoPrinter when no printer is installed and the
// program's printer does not write to a file.
PrintOutcome PrintOnProgramPrinter(const QtPagePrinter& pages, int first, int last);
