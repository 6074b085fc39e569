// The preview's layout of a table whose cells do not fit the columns their
// specs give: as the RTF file, the columns grow to their widest cells, the
// sizes shrink when even so they do not fit, and a table whose cells all fit
// is written as its specs say. On a page printer that measures its texts by
// a rule written here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "report/engine/relazione.h"
#include "report/engine/table_layout.h"
#include "tests/report/fake_page_printer.h"
#include "tests/support/fresh_building.h"

namespace {

// A character is a tenth of a mm per point of the font; a cell's margins
// take 1 mm.
class CharWidthPagePrinter : public FakePagePrinter {
 public:
  double Width(const std::string& text) const {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return 0;
    const size_t n = text.find_last_not_of(' ') - a + 1;
    return static_cast<double>(n) * size * 0.1 + 1;
  }
  double TableCellWidthMm(const std::string& text) const override { return Width(text); }
  bool TableLineFits(const std::string& format, const std::string& line) const override {
    const std::vector<double> widths = Widths(format);
    size_t k = 0;
    std::string cell;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i < line.size() && line[i] != '|') {
        cell += line[i];
        continue;
      }
      if (Width(cell) > 0 && (k >= widths.size() || Width(cell) > widths[k])) return false;
      cell.clear();
      ++k;
    }
    return true;
  }
  // The column widths of a table format, mm.
  static std::vector<double> Widths(const std::string& format) {
    std::vector<double> widths;
    for (size_t i = 0; i < format.size(); ++i)
      if (format[i] == '<' || format[i] == '>' || format[i] == '^') widths.push_back(std::strtod(&format[i + 1], nullptr));
    return widths;
  }
};

struct Written {
  std::vector<FakePagePrinter::Written> lines;
  std::vector<std::string> formats;
};

class PreviewTableLayout : public FreshBuildingTest {
 protected:
  // The table `header` over `rows` (specs: header line then body) written
  // into the preview of `printer`.
  Written Write(FakePagePrinter& printer, const std::string& header, const std::string& spec,
                const std::vector<std::vector<std::string>>& rows) {
    cRelazione report;
    report.ReportTarget = PrintPreview;
    report.PagePrinter = &printer;
    report.CellSeparator = "|";
    report.PrintWidthMm = 180;
    report.TopMarginPx = printer.top;
    report.LineHeight = 20;
    report.PageBottom = 100000;
    printer.height = 200000;
    printer.BeginDoc();
    report.HeaderLines = {header};
    report.ColumnSpecs = {spec};
    report.WriteTableHeader();
    for (const std::vector<std::string>& row : rows) {
      report.Cells = row;
      report.WriteTableRow();
    }
    report.EndReportOutput();
    return {printer.written, printer.tableFormats};
  }
};

const char* const kSpec = "<40|>40|>40|<880";  // 7, 7, 7 and 159 mm in the format

// Cells that fit: the same lines and table formats as on a printer that
// measures nothing, the formats of the specs.
TEST_F(PreviewTableLayout, ATableWhoseCellsFitIsWrittenAsItsSpecsSay) {
  const std::vector<std::vector<std::string>> rows = {{"1", "0.78", "1.01", "Lineare"}, {"2", "0.66", "3.02", ""}};
  FakePagePrinter plain;
  CharWidthPagePrinter measuring;
  const Written a = Write(plain, "id|au|au/ae|note", kSpec, rows);
  const Written b = Write(measuring, "id|au|au/ae|note", kSpec, rows);
  EXPECT_EQ(b.formats, a.formats);
  EXPECT_EQ(b.formats.back(), "<7|>7|>7|<159|");
  ASSERT_EQ(b.lines.size(), a.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) {
    EXPECT_EQ(b.lines[i].text, a.lines[i].text);
    EXPECT_EQ(b.lines[i].size, a.lines[i].size);
    EXPECT_EQ(b.lines[i].y, a.lines[i].y);
  }
}

struct WideCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;
  int size;        // the points the body is written at
  bool narrowed;   // a column narrower than its widest cell (which wraps)
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class WideCells : public PreviewTableLayout, public ::testing::WithParamInterface<WideCase> {};

// The widths by the rule of the printer: "153286.69" at 9 points is 9 x 0.9
// + 1 = 9.1 mm, wider than its column of 7.2 mm; the note of 86 characters
// is 86 x 0.9 + 1 = 78.4 mm at 9 points, in a first column of 7.2 mm.
TEST_P(WideCells, ColumnsGrowToTheirWidestCellsWithinThePage) {
  CharWidthPagePrinter printer;
  const WideCase& c = GetParam();
  const Written w = Write(printer, "id|au|au/ae|note", kSpec, c.rows);
  ASSERT_FALSE(w.formats.empty());
  const std::vector<double> widths = CharWidthPagePrinter::Widths(w.formats.back());
  ASSERT_EQ(widths.size(), 4u);
  double total = 0;
  for (double x : widths) total += x;
  EXPECT_LE(total, 180.0 + 1e-9);
  // Each body line at the size asked, every cell within its column unless
  // the column had to be narrowed.
  bool anyCut = false;
  for (const FakePagePrinter::Written& line : w.lines) {
    if (line.italic || line.spacing != lsSingleSpace) continue;  // the header
    EXPECT_EQ(line.size, c.size) << line.text;
    std::vector<std::string> cells(1);
    for (char ch : line.text) {
      if (ch == '|')
        cells.emplace_back();
      else
        cells.back().push_back(ch);
    }
    for (size_t k = 0; k < cells.size() && k < widths.size(); ++k) {
      printer.size = line.size;
      if (printer.Width(cells[k]) > widths[k] + 1e-9) anyCut = true;
    }
  }
  EXPECT_EQ(anyCut, c.narrowed);
}

const std::string kNote = "Analisi interrotte prima della fine, senza risultato (vedi messaggi): 1, 2, 3, 4, 5, 6";

INSTANTIATE_TEST_SUITE_P(
    Cases, WideCells,
    ::testing::Values(WideCase{"ANumberWiderThanItsColumn", {{"1", "0.78", "153286.69", ""}}, 9, false},
                      WideCase{"ANoteInTheFirstColumn", {{"1", "0.78", "1.01", ""}, {kNote}}, 9, false},
                      // Three notes, 260 characters: with the three other
                      // columns 195.1 mm at 7 points, 167.8 mm at 6.
                      WideCase{"ANoteThatShrinksTheTable",
                               {{"1", "0.78", "1.01", ""}, {kNote + " " + kNote + " " + kNote}}, 6, false},
                      // Five notes, 434 characters: 218 mm even at 5 points.
                      WideCase{"ANoteWiderThanThePageAtFivePoints",
                               {{"1", "0.78", "1.01", ""},
                                {kNote + " " + kNote + " " + kNote + " " + kNote + " " + kNote}},
                               5, true}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

// The layout's narrowing: columns that need more than the text width even at
// the smallest size are cut down to one width, the largest that fits; the
// others keep theirs.
TEST(TableLayout, NarrowedToTheTextWidthWhenAsked) {
  struct Chars : TableTextMeasure {
    int TextWidth(const std::string& text, int halfPoints, bool) const override {
      return static_cast<int>(text.size()) * halfPoints;
    }
  } measure;
  measure.narrowToFit = true;
  const TableLayoutLine body{{"ab", std::string(100, 'x'), std::string(80, 'y')}, {'<', '<', '<'}, {200, 400, 400},
                             20, false};
  // At 10 half points: 20 + 1000 + 800 = 1820 against 1000; the two wide
  // ones down to (1000 - 20) / 2 = 490 each.
  const TableLayout laid = LayOutTable({body}, 1000, measure, 0);
  ASSERT_EQ(laid.edges.size(), 3u);
  EXPECT_EQ(laid.halfPoints[0], 10);
  EXPECT_EQ(laid.edges[0], 20);
  EXPECT_EQ(laid.edges[1], 20 + 490);
  EXPECT_EQ(laid.edges[2], 20 + 490 + 490);
  measure.narrowToFit = false;
  EXPECT_EQ(LayOutTable({body}, 1000, measure, 0).edges[2], 1820);
}

}  // namespace
