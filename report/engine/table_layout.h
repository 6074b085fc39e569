// The layout of a report table in the RTF file: each column as wide as its
// widest cell (header cells included) in twips, header cells over the body
// columns they head, the tab stops or cell edges of every line.
#pragma once

#include <string>
#include <vector>

// The width of `text` (Windows-1252) at `halfPoints` in the report font
// `fontIndex`, in twips; never less than the word processor draws it.
int TextWidthTwips(const std::string& text, int halfPoints, int fontIndex);

// One line of a table as it waits to be laid out: its cells (trimmed) and
// the alignment character and thousandths of its own columns.
struct TableLayoutLine {
  std::vector<std::string> cells;
  std::vector<char> align;
  std::vector<int> thousandths;
  int halfPoints = 18;
  bool header = false;
  bool italic = false;
};

// Where a line's cells stand: per cell its alignment, its left and right
// edges in twips from the left margin (the body columns it heads).
struct TableLayoutCell {
  char align = '<';
  int left = 0, right = 0;
};

struct TableLayout {
  // Per line of the input, per cell.
  std::vector<std::vector<TableLayoutCell>> cells;
  // The body columns' right edges.
  std::vector<int> edges;
  // The font sizes to use, per line (smaller than asked when the widest
  // cells would not fit in the text width).
  std::vector<int> halfPoints;
};

// Lays out `lines` (the last spec of the body lines is theirs) within
// `textWidth` twips: a column keeps its share of the text width when its
// cells fit in it, grows to its widest cell plus `gap` twips when they do
// not, giving back room the others do not need; when even the widest cells
// do not fit the text width, the sizes shrink (not below 5 points).
TableLayout LayOutTable(const std::vector<TableLayoutLine>& lines, int textWidth, int fontIndex, int gap);

// How a layout measures its cells, in the units of its text width.
class TableTextMeasure {
 public:
  virtual ~TableTextMeasure() = default;
  // The width of `text` at `halfPoints`.
  virtual int TextWidth(const std::string& text, int halfPoints, bool italic) const = 0;
  // What the first column holds before its text (a leading blank).
  virtual int Lead(int halfPoints) const {
    (void)halfPoints;
    return 0;
  }
  // The half points taken off the sizes at each step while the widest cells
  // do not fit, and the size they stop at.
  int shrinkStep = 1;
  int smallestHalfPoints = 10;
  // When the widest cells do not fit the text width even at the smallest
  // size: false, the columns keep the widths their cells need (the table
  // runs past the text width, as the word processor lets a tab stop); true,
  // the widest columns are narrowed to what the text width leaves, their
  // cells wrapping inside them as in a table cell.
  bool narrowToFit = false;
};

// LayOutTable with the widths `measure` gives.
TableLayout LayOutTable(const std::vector<TableLayoutLine>& lines, int textWidth, const TableTextMeasure& measure,
                        int gap);
