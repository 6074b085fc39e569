/*
 * Turns page options from the command line into a page printer and saves painted pages as PNG
 * files. A caller fills SheetPageOptions through TakePageOption, passes them to MakeSheetPrinter,
 * draws on the printer it gets and then calls WritePagePngs, which runs WritePagePng page by page.
 * Without PELSAR_BATCH_QT only the measuring printer can be made and no PNG is written.
 */
#include "tools/pelsar-batch/sheet_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/page_printer.h"
#include "platform/parallel.h"

#ifdef PELSAR_BATCH_QT
#include <QGuiApplication>
#include <QImage>
#include <clocale>

#include "platform/qt/qt_page_printer.h"
#endif

namespace {

// A page printer that measures only: the page of the options, no painting.
class MeasuringPagePrinter : public TPagePrinter {
 public:
  MeasuringPagePrinter(int dpi, double widthMm, double heightMm, bool portrait)
      : dpi_(dpi), widthMm_(widthMm), heightMm_(heightMm), portrait_(portrait) {}
  void BeginDoc() override { pages_ = 1; }
  void EndDoc() override {}
  void ClearPages() override { pages_ = 0; }
  void NewPage() override { ++pages_; }
  void WriteLine(const std::string&) override {}
  void WriteTableLine(const std::string&) override {}
  void SetTableFormat(const std::string&) override {}
  int CanvasX() const override { return 0; }
  int CanvasY() const override { return 0; }
  void DrawHorizontalRule(int, int, int) override {}
  int PageCount() const override { return pages_; }
  // Pages are only appended, so the page being written is the last one and the count serves for
  // both.
  int CurrentPage() const override { return pages_; }
  void SetLineSpacing(LineSpacing) override {}
  void SetAlignment(TextAlignment) override {}
  void SetFont(const std::string&, int, bool, bool) override {}
  int FontHeight() const override { return 1; }
  void SetMargins(int, int, int, int) override {}
  void SetPortrait(bool portrait) override { portrait_ = portrait; }
  void RefreshProperties() override {}
  // The sizes kept are those of the upright page and are swapped on reading: A4 is 210 by 297, so
  // in landscape it is 297 wide. SetPortrait therefore has only the flag to change.
  double PrintableWidthMm() const override { return portrait_ ? widthMm_ : heightMm_; }
  double PrintableHeightMm() const override { return portrait_ ? heightMm_ : widthMm_; }
  // Rounded to the nearest dot: 210 mm at 300 dpi is 2480.3, so 2480.
  int MmToPixelsX(double mm) const override { return static_cast<int>(std::lround(mm * dpi_ / 25.4)); }
  int MmToPixelsY(double mm) const override { return static_cast<int>(std::lround(mm * dpi_ / 25.4)); }
  int DpiX() const override { return dpi_; }
  int DpiY() const override { return dpi_; }
  int PhysicalWidthPx() const override { return MmToPixelsX(portrait_ ? widthMm_ : heightMm_); }
  int PhysicalHeightPx() const override { return MmToPixelsY(portrait_ ? heightMm_ : widthMm_); }
  bool Portrait() const override { return portrait_; }

 private:
  int dpi_;
  double widthMm_, heightMm_;
  bool portrait_;
  int pages_ = 0;
};

}  // namespace

// True means that the argument was a page option, even a bad one, so the caller must test `bad` as
// well. On return i stands on the last argument used, and the step of the caller's loop moves past
// it.
bool TakePageOption(const std::string* args, size_t count, size_t& i, SheetPageOptions& options, bool& bad) {
  const std::string& a = args[i];
  if (a == "--landscape") {
    options.landscape = true;
    return true;
  }
  if (a != "--dpi" && a != "--paper") return false;
  if (i + 1 >= count) {
    bad = true;
    return true;
  }
  const std::string& v = args[++i];
  if (a == "--dpi") {
    char* end = nullptr;
    const long dpi = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || dpi < 36 || dpi > 1200) bad = true;
    else options.dpi = static_cast<int>(dpi);
  } else if (v == "A4" || v == "A3") {
    options.a3 = v == "A3";
  } else {
    bad = true;
  }
  return true;
}

std::unique_ptr<TPagePrinter> MakeSheetPrinter(const SheetPageOptions& options, bool painting) {
  const double w = options.a3 ? 297 : 210, h = options.a3 ? 420 : 297;
#ifdef PELSAR_BATCH_QT
  if (painting) {
    // QGuiApplication refers to argc and argv for as long as it lives, so they must be static.
    static int argc = 1;
    static char name[] = "pelsar-batch";
    static char* argv[] = {name, nullptr};
    // One application serves the whole process and is never deleted. The offscreen platform lets
    // it start without a display, unless the environment names another.
    if (!QGuiApplication::instance()) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      new QGuiApplication(argc, argv);
      // Numbers in files stay in the C locale.
      std::setlocale(LC_NUMERIC, "C");
    }
    auto printer = std::make_unique<QtPagePrinter>(options.dpi);
    printer->SetPaperSizeMm(w, h);
    printer->SetPortrait(!options.landscape);
    return printer;
  }
#else
  if (painting) return nullptr;
#endif
  return std::make_unique<MeasuringPagePrinter>(options.dpi, w, h, !options.landscape);
}

bool WritePagePng(TPagePrinter& printer, int page, const std::string& path) {
#ifdef PELSAR_BATCH_QT
  auto* qt = dynamic_cast<QtPagePrinter*>(&printer);
  if (!qt) return false;
  QImage image = qt->RenderPage(page, 1.0);
  // The image takes its resolution in dots per metre: 300 dpi gives 11811.
  const int dotsPerMetre = static_cast<int>(std::lround(qt->Dpi() / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return !image.isNull() && image.save(QString::fromLocal8Bit(path.c_str()), "PNG");
#else
  (void)printer;
  (void)page;
  (void)path;
  return false;
#endif
}

int WritePagePngs(TPagePrinter& printer, int count, const std::string& base) {
  // Each worker paints and encodes pages of its own: the recorded pages are
  // only read, each page's picture played by one worker.
  std::vector<uint8_t> written(static_cast<size_t>(std::max(count, 0)), 0);
  // The results are bytes because vector<bool> packs its bits, and workers would then write to
  // shared memory. Pages count from 1 and file names from 0: page 1 goes to BASE0.png.
  ParallelFor(count, [&](int p) {
    written[static_cast<size_t>(p)] = WritePagePng(printer, p + 1, base + std::to_string(p) + ".png") ? 1 : 0;
  });
  for (int p = 0; p < count; ++p)
    if (!written[static_cast<size_t>(p)]) return p;
  return -1;
}
