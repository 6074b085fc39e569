// The page printer: the pages of a print preview, composed line by line by
// the report (and by the drawing sheets), shown in a preview window and sent
// to the printer. Also the metrics of the system printer.
//
// The engine composes through this interface only; the Qt implementation
// (platform/qt/qt_page_printer.h) keeps the pages, paints them into images
// for the preview and prints them through QPrinter. Texts are Windows-1252.
//
// Coordinates are canvas pixels at the resolution of the page printer, with
// Y growing down the page from its top edge. The pen starts every page at
// the top margin; writing a line that does not fit above the bottom margin
// starts a new page first, so the pen's Y falls back.
#pragma once

#include <string>

class Canvas;

enum LineSpacing { lsHalfSpace = 0, lsSingleSpace = 1, lsSingleAndAHalf = 2, lsDoubleSpace = 3 };
enum TextAlignment { AlignLeftText = 0, AlignRightText = 1, AlignCentreText = 2 };

class TPagePrinter {
 public:
  virtual ~TPagePrinter() = default;

  // A document: BeginDoc starts composing (a first empty page), EndDoc ends
  // it; ClearPages throws every page away.
  virtual void BeginDoc() = 0;
  virtual void EndDoc() = 0;
  virtual void ClearPages() = 0;
  virtual void NewPage() = 0;

  // One line in the current font, spacing and alignment across the
  // printable width; a line longer than the width is wrapped at blanks.
  virtual void WriteLine(const std::string& text) = 0;
  // One table line: `line` split at "|" into the columns of the table
  // format, each cell placed in its column with the column's alignment. A
  // cell wider than its column is never cut: it wraps at blanks inside the
  // column (a word wider than the column at its characters), and the line
  // is as tall as its tallest cell.
  virtual void WriteTableLine(const std::string& line) = 0;
  // The table format: per column an alignment character ("<", ">", "^") and
  // a width in mm, whole or with decimals after a point, each followed by
  // "|" (for example "<25|>40.35|").
  virtual void SetTableFormat(const std::string& format) = 0;
  // Whether every cell of table line `line` would stand whole on one line
  // in its column of table format `format` (as SetTableFormat takes it), in
  // the current font (a cell beyond the last column does not). Default:
  // true, for a printer that does not measure its texts.
  virtual bool TableLineFits(const std::string& format, const std::string& line) const {
    (void)format;
    (void)line;
    return true;
  }
  // The width in mm a table column needs to show `text` whole on one line in
  // the current font, the cell's margins included. Default: 0.
  virtual double TableCellWidthMm(const std::string& text) const {
    (void)text;
    return 0;
  }

  // The pen position on the page.
  virtual int CanvasX() const = 0;
  virtual int CanvasY() const = 0;
  // A horizontal rule on the current page from (x, y), `width` pixels long.
  virtual void DrawHorizontalRule(int x, int y, int width) = 0;

  // Pages composed so far, and the number (1-based) of the page in work.
  virtual int PageCount() const = 0;
  virtual int CurrentPage() const = 0;

  virtual void SetLineSpacing(LineSpacing spacing) = 0;
  virtual void SetAlignment(TextAlignment alignment) = 0;
  virtual void SetFont(const std::string& name, int sizePoints, bool bold, bool italic) = 0;
  // Height of the current font in canvas pixels.
  virtual int FontHeight() const = 0;

  // The margins in mm; RefreshProperties makes them (and the orientation)
  // take effect for the pages that follow.
  virtual void SetMargins(int leftMm, int rightMm, int topMm, int bottomMm) = 0;
  virtual void SetPortrait(bool portrait) = 0;
  virtual void RefreshProperties() = 0;
  // The printable area (page less margins) in mm, and mm to canvas pixels.
  virtual double PrintableWidthMm() const = 0;
  virtual double PrintableHeightMm() const = 0;
  virtual int MmToPixelsX(double mm) const = 0;
  virtual int MmToPixelsY(double mm) const = 0;

  // ---- drawing sheets ----
  // The drawing sheets paint whole pages in device pixels of the printer:
  // (0, 0) is the top-left corner of the physical page, y grows down.
  // Resolution in dots per inch.
  virtual int DpiX() const { return 600; }
  virtual int DpiY() const { return 600; }
  // The physical page in the current orientation, pixels.
  virtual int PhysicalWidthPx() const { return 4960; }
  virtual int PhysicalHeightPx() const { return 7015; }
  // The unprintable strips of the paper at its left and top edges, pixels.
  virtual int PhysicalOffsetX() const { return 0; }
  virtual int PhysicalOffsetY() const { return 0; }
  virtual bool Portrait() const { return true; }
  // The gutters of the preview (the part of the page that the canvas does
  // not reach), pixels; the sheets subtract them from every placing.
  virtual int GutterX() const { return 0; }
  virtual int GutterY() const { return 0; }
  // The canvas of the page in work (a first page is begun when there is
  // none); null when the printer cannot paint.
  virtual Canvas* PageCanvas() { return nullptr; }
};

// The system printer as the report measures it: resolution and physical page
// size in printer pixels, in the printer's own orientation.
struct PrinterPageMetrics {
  int dpiX = 600;
  int dpiY = 600;
  int pageWidthPx = 4960;   // A4 portrait at 600 dpi
  int pageHeightPx = 7016;
};

class PrinterMetricsSource {
 public:
  virtual ~PrinterMetricsSource() = default;
  virtual PrinterPageMetrics Metrics() const = 0;
};

// The metrics in force: an A4 portrait page at 600 dpi until a source is
// installed (the application installs the one of its printer).
PrinterPageMetrics SystemPrinterMetrics();
// Installs `source` (not owned); null puts the A4 default back.
void InstallPrinterMetricsSource(const PrinterMetricsSource* source);
