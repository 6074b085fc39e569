// A page printer for the engine tests: fixed line heights, pages of a given
// height, and a log of what was written where.
#pragma once

#include <string>
#include <vector>

#include "platform/page_printer.h"

// Stands in for a real printer by keeping a pen position and recording calls instead of drawing.
// Text and table lines both go through Put, which breaks the page when needed, logs the line with
// the font and spacing in force, then moves the pen down by Step. Font and spacing must therefore
// be set before the line they apply to.
class FakePagePrinter : public TPagePrinter {
 public:
  struct Written {
    int page;
    int y;
    std::string text;
    bool table;
    int size;
    bool bold;
    bool italic;
    LineSpacing spacing;
  };

  // Pages of `heightPx` with the pen starting at `topPx`; a line of size s
  // points takes 2 * s pixels times the spacing factor.
  FakePagePrinter(int topPx = 100, int heightPx = 1100, int bottomMarginPx = 100)
      : top(topPx), height(heightPx), bottomMargin(bottomMarginPx), y(topPx) {}

  int top, height, bottomMargin;
  int y;
  int pages = 0;
  int newPageCalls = 0;
  std::vector<Written> written;
  std::vector<std::string> tableFormats;
  std::vector<int> ruleYs;
  int size = 9;
  bool bold = false, italic = false;
  LineSpacing spacing = lsSingleSpace;

  // Integer division drops fractions: at size 9 the base is 18, so half spacing gives 54 / 4 = 13
  // pixels, one and a half 27 and double 36.
  int Step() const {
    const int base = 2 * size;
    switch (spacing) {
      case lsHalfSpace: return base * 3 / 4;
      case lsSingleAndAHalf: return base * 3 / 2;
      case lsDoubleSpace: return base * 2;
      default: return base;
    }
  }
  void Put(const std::string& text, bool table) {
    // Text written before BeginDoc or after ClearPages opens page 1 itself, so logged page numbers
    // start at 1.
    if (pages == 0) NewPage();
    // A line ending exactly on the limit still fits: with the defaults, 50 lines of 18 pixels run
    // from 100 to 1000 and the 51st breaks. The y > top test keeps a line taller than the page
    // from leaving a blank page before it.
    if (y + Step() > height - bottomMargin && y > top) NewPage();
    written.push_back({pages, y, text, table, size, bold, italic, spacing});
    y += Step();
  }

  void BeginDoc() override { NewPage(); }
  void EndDoc() override {}
  // newPageCalls, tableFormats, ruleYs, font and spacing survive, so newPageCalls can exceed pages
  // afterwards.
  void ClearPages() override {
    pages = 0;
    y = top;
    written.clear();
  }
  void NewPage() override {
    ++pages;
    ++newPageCalls;
    y = top;
  }
  void WriteLine(const std::string& text) override { Put(text, false); }
  void WriteTableLine(const std::string& line) override { Put(line, true); }
  void SetTableFormat(const std::string& format) override { tableFormats.push_back(format); }
  int CanvasX() const override { return 50; }
  int CanvasY() const override { return y; }
  // Keeps just the height of the rule; the pen does not move.
  void DrawHorizontalRule(int, int ruleY, int) override { ruleYs.push_back(ruleY); }
  int PageCount() const override { return pages; }
  int CurrentPage() const override { return pages; }
  void SetLineSpacing(LineSpacing s) override { spacing = s; }
  void SetAlignment(TextAlignment) override {}
  void SetFont(const std::string&, int s, bool b, bool i) override {
    size = s;
    bold = b;
    italic = i;
  }
  // Ignores the line spacing, unlike Step.
  int FontHeight() const override { return 2 * size; }
  void SetMargins(int, int, int, int) override {}
  void SetPortrait(bool) override {}
  void RefreshProperties() override {}
  double PrintableWidthMm() const override { return 180; }
  double PrintableHeightMm() const override { return 252; }
  int MmToPixelsX(double mm) const override { return static_cast<int>(mm * 4); }
  int MmToPixelsY(double mm) const override { return static_cast<int>(mm * 4); }
};
