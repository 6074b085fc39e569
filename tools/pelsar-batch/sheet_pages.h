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
