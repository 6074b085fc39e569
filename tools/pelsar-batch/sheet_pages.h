// The virtual page printer of the sheets and drawing commands: --dpi D
// (default 300), --paper A4|A3, --landscape; and the page images (PNG),
// painted through the Qt canvas when pelsar-batch is built with the windows.
#pragma once

#include <memory>
#include <string>

class TPagePrinter;

struct SheetPageOptions {
  int dpi = 300;
  bool a3 = false;
  bool landscape = false;
  bool png = false;
};

// Takes the page option at args[i] (and its value), advancing i; false when
// args[i] is no page option. `bad` is set for a page option without a valid
// value.
bool TakePageOption(const std::string* args, size_t count, size_t& i, SheetPageOptions& options, bool& bad);

// The printer of the options, in their orientation (the caller sets the
// hub's printer orientation to match). With `painting` the pages are painted (the
// Qt page printer); null when painting is asked for and this build has no
// Qt canvas.
std::unique_ptr<TPagePrinter> MakeSheetPrinter(const SheetPageOptions& options, bool painting);

// Writes page `page` (1-based) of a painting printer as a PNG file of the
// page's size at its resolution; false when it cannot be written.
bool WritePagePng(TPagePrinter& printer, int page, const std::string& path);

// Writes the pages 1..count of a painting printer as BASE0.png ...
// BASE(count-1).png, painted side by side on the machine's cores
// (PELSAR_THREADS=1: one after the other; the files are the same); the
// 0-based number of the first page that could not be written, or -1.
int WritePagePngs(TPagePrinter& printer, int count, const std::string& base);
