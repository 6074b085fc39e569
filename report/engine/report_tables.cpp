// The report writer's tables: column layouts, header lines, tab-stop
// and RTF-table layouts, page room.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/files/file_io.h"
#include "model/records/settings.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/rtf_text.h"
#include "report/engine/table_layout.h"

namespace {

// The cells of a header line: a cell ends at every "|" and at the end of the
// line; a "|" as the last character adds no empty cell.
std::vector<std::string> SplitHeaderLine(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (char c : line) {
    if (c == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  if (!line.empty() && line.back() != '|') cells.push_back(cell);
  return cells;
}

std::string Join(const std::vector<std::string>& cells, const std::string& separator) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) line += separator;
    line += cells[i];
  }
  return line;
}

const char* CellAlignmentWord(char alignment) {
  return alignment == '<' ? "ql" : alignment == '>' ? "qr" : "qc";
}

}  // namespace

void cRelazione::ParseColumnSpec(const std::string& spec) {
  ColumnCount = 0;
  const size_t n = spec.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const char c = spec[i];
    if (c != '<' && c != '>' && c != '^') continue;
    if (ColumnCount >= kReportMaxColumns) break;
    size_t bar = spec.find('|', i + 1);
    if (bar == std::string::npos) bar = n;
    const std::string piece = spec.substr(i + 1, bar - i - 1);
    ColumnAlign[ColumnCount] = c;
    char* end = nullptr;
    const long width = std::strtol(piece.c_str(), &end, 10);
    if (end != piece.c_str()) ColumnWidth[ColumnCount] = static_cast<int32_t>(width < 0 ? 0 : width > 100000 ? 100000 : width);
    ++ColumnCount;
    i = bar;  // the loop steps past the "|"
  }
}

int cRelazione::ColumnTwips(int i) const {
  return static_cast<int>(ColumnWidth[i] * 0.001 * PrintWidthMm * kTwipsPerMm);
}

std::string cRelazione::PreviewTableFormat() const {
  std::string format;
  int64_t sum = 0;
  int previousEdge = 0;
  for (int i = 0; i < ColumnCount; ++i) {
    sum += ColumnWidth[i];
    const int edge = static_cast<int>(sum * 0.001 * PrintWidthMm);
    format += FormatC("%c%d|", ColumnAlign[i], edge - previousEdge);
    previousEdge = edge;
  }
  return format;
}

void cRelazione::SetTabStops() {
  if (ColumnCount <= 0) return;
  if (ReportTarget == RtfFile) {
    int p = 0;
    std::string stops;
    for (int i = 0; i < ColumnCount; ++i) {
      const int w = ColumnTwips(i);
      switch (ColumnAlign[i]) {
        case '<': stops += FormatC("\\tx%d ", p); break;
        case '>': stops += FormatC("\\tqr\\tx%d ", p + w - 80); break;
        case '^': stops += FormatC("\\tqc\\tx%d ", p + w / 2); break;
        default: break;
      }
      p += w;
    }
    Out(stops);
    return;
  }
  const std::string format = PreviewTableFormat();
  if (PagePrinter && !format.empty()) PagePrinter->SetTableFormat(format);
}

void cRelazione::DefineTableRow() {
  if (ColumnCount <= 0) return;
  if (ReportTarget != RtfFile) {
    const std::string format = PreviewTableFormat();
    if (PagePrinter && !format.empty()) PagePrinter->SetTableFormat(format);
    return;
  }
  if (TableMode() != RtfTables) return;
  std::string row =
      "\\trowd\\trgaph70\\trleft-70\\trftsWidth1\\trautofit1\\trpaddl70\\trpaddr70\\trpaddfl3\\trpaddfr3 \n";
  int r = 0;
  for (int i = 0; i < ColumnCount; ++i) {
    const int w = ColumnTwips(i);
    r += w;
    row += "\\clvertalt\\clbrdrt\\brdrnone \\clbrdrl\\brdrnone \\clbrdrb\\brdrnone\\clbrdrr\\brdrnone ";
    row += "\\cltxlrtb\\clftsWidth3";
    row += FormatC("\\clwWidth%d\\cellx%d \n", w, r);
  }
  Out(row);
}

void cRelazione::SetTableColumns(const std::string& spec) {
  ParseColumnSpec(spec);
  if (pending_.open && !flushing_) {
    pending_.bodySpec = spec;  // laid out when the table ends
    return;
  }
  DefineTableRow();
}

void cRelazione::WriteTabbedLine(bool topRule, bool bottomRule) {
  if (Cells.empty()) return;
  const std::string line = Join(Cells, CellSeparator);
  if (ReportTarget == RtfFile) {
    std::string text = " " + RtfEscape(line);
    if (topRule) text += "\\brdrt\\brdrs\\brdrw10\\brsp20 ";
    if (bottomRule) text += "\\brdrb\\brdrs\\brdrw10\\brsp20 ";
    Out(text + "\\par\n");
  } else if (PagePrinter) {
    PagePrinter->WriteTableLine(line);
  }
}

void cRelazione::WriteTableCells(int size, bool bold, bool italic) {
  if (Cells.empty()) return;
  if (ReportTarget == RtfFile) {
    std::string row = FormatC("\\pard\\plain\\intbl\\s16\\sb0\\sa0\\fs%d\\%s\\%s", 2 * size, bold ? "b" : "b0",
                              italic ? "i" : "i0");
    for (size_t i = 0; i < Cells.size(); ++i) {
      const char alignment = i < static_cast<size_t>(ColumnCount) ? ColumnAlign[i] : '<';
      row += " ";
      row += Cells[i].empty() ? std::string(" ") : RtfEscape(Cells[i]);
      row += "\\";
      row += CellAlignmentWord(alignment);
      row += "\\cell";
    }
    Out(row + "\\row\n");
  } else if (PagePrinter) {
    SetParagraphStyle(0, lsSingleSpace, size, bold, italic);
    PagePrinter->WriteTableLine(Join(Cells, CellSeparator));
  }
  Cells.clear();
}

void cRelazione::WriteTableRow() {
  if (!flushing_) {
    if (!pending_.open) OpenPendingTable(std::string());
    if (pending_.bodySpec.empty()) pending_.bodySpec = ParsedColumnSpec();
    pending_.rows.push_back(Cells);
    ++rowsHeld_;
    Cells.clear();
    return;
  }
  if (Listener) Listener->Row(Cells);
  if (TableMode() == RtfTables)
    WriteTableCells(BaseFontSize(), false, false);
  else
    WriteTabbedLine(false, false);
  Cells.clear();
}

void cRelazione::WriteTableHeaderWithTitle(const std::string& title) {
  TableTitle = title;
  WriteTableHeader();
}

void cRelazione::WriteTableHeader() {
  if (!flushing_) {
    // Held back until its rows are in (FlushPending).
    OpenPendingTable(TableTitle);
    pending_.headerLines = HeaderLines;
    pending_.headerSpecs = ColumnSpecs;
    if (!ColumnSpecs.empty()) {
      ParseColumnSpec(ColumnSpecs.back());
      pending_.bodySpec = ColumnSpecs.back();
    }
    return;
  }
  if (!TableTitle.empty()) WriteSectionTitle(TableTitle);
  const int base = BaseFontSize();
  const size_t lines = HeaderLines.size();
  if (lines) {
    const bool preview = ReportTarget != RtfFile;
    if (preview && PagePrinter)
      PagePrinter->DrawHorizontalRule(PagePrinter->CanvasX(), PagePrinter->CanvasY() - 3, PrintWidthPx);
    for (size_t i = 0; i < lines; ++i) {
      if (Listener) Listener->Header(SplitHeaderLine(HeaderLines[i]));
      const bool first = i == 0, last = i + 1 == lines;
      const LineSpacing spacing = preview && last ? lsSingleAndAHalf : lsSingleSpace;
      if (!preview) Cells = SplitHeaderLine(HeaderLines[i]);
      SetParagraphStyle(0, spacing, first ? base : base - 2, false, !first);
      if (i < ColumnSpecs.size()) {
        ParseColumnSpec(ColumnSpecs[i]);
        SetTabStops();
      }
      if (!preview) {
        WriteTabbedLine(first, last);
        Cells.clear();
      } else if (PagePrinter && !HeaderLines[i].empty()) {
        PagePrinter->WriteTableLine(HeaderLines[i]);
      }
    }
    if (preview && PagePrinter)
      PagePrinter->DrawHorizontalRule(PagePrinter->CanvasX(), PagePrinter->CanvasY(), PrintWidthPx);
  }
  SetParagraphStyle(0, lsSingleSpace, base, false, false);
  if (ColumnSpecs.empty()) return;
  if (TableMode() == RtfTables) {
    SetTableColumns(ColumnSpecs.back());
  } else {
    ParseColumnSpec(ColumnSpecs.back());
    SetTabStops();
  }
}

bool cRelazione::EnsurePageRoom(int n) {
  if (!flushing_) {
    roomAsked_ = n;  // taken by the table that opens next
    return false;
  }
  return PageRoomNow(n);
}

bool cRelazione::PageRoomNow(int n) {
  if (ReportTarget == RtfFile || !PagePrinter) return false;
  const double needed = PagePrinter->CanvasY() + (HeaderLines.size() * 1.5 + n) * LineHeight;
  if (PageBottom < needed) {
    PagePrinter->NewPage();
    return true;
  }
  return false;
}

void cRelazione::WriteCellRows() {
  if (!flushing_) {
    if (!ColumnSpecs.empty()) ParseColumnSpec(ColumnSpecs.front());
    if (!pending_.open) OpenPendingTable(std::string());
    if (pending_.rows.empty()) pending_.bodySpec = ParsedColumnSpec();
    const size_t perRow = ColumnCount > 0 ? static_cast<size_t>(ColumnCount) : 1;
    const std::vector<std::string> cells = Cells;
    size_t next = 0;
    do {
      std::vector<std::string> row;
      for (size_t k = 0; k < perRow && next < cells.size(); ++k) row.push_back(cells[next++]);
      pending_.rows.push_back(std::move(row));
      ++rowsHeld_;
    } while (next < cells.size());
    Cells.clear();
    return;
  }
  const std::vector<std::string> cells = Cells;
  SetParagraphStyle(0, lsSingleSpace, BaseFontSize(), false, false);
  if (!ColumnSpecs.empty()) {
    ParseColumnSpec(ColumnSpecs.front());
    SetTabStops();
  }
  const size_t perRow = ColumnCount > 0 ? static_cast<size_t>(ColumnCount) : 1;
  size_t next = 0;
  do {
    Cells.clear();
    for (size_t k = 0; k < perRow && next < cells.size(); ++k) Cells.push_back(cells[next++]);
    WriteTableRow();
  } while (next < cells.size());
}

// ---- tables held back in the RTF file -----------------------------------------------------

namespace {

std::string Trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Room between the text of neighbouring columns, twips.
constexpr int kColumnGap = 160;
// The same room in the preview beyond its cells' margins, hundredths of a
// mm (2.8 mm in all, as in the RTF file).
constexpr int kPreviewColumnGap = 180;
// An RTF table cell's padding on each side (trgaph).
constexpr int kCellPadding = 70;

}  // namespace

std::string cRelazione::ParsedColumnSpec() const {
  std::string spec;
  for (int i = 0; i < ColumnCount; ++i) spec += FormatC("%c%d|", ColumnAlign[i], ColumnWidth[i]);
  return spec;
}

void cRelazione::OpenPendingTable(const std::string& title) {
  std::string heading = title;
  // A section title alone, then a table of no title of its own: the title
  // heads the table.
  bool keepsSection = false;
  if (heading.empty() && pending_.open && pending_.rows.empty() && pending_.headerLines.empty()) {
    heading = pending_.title;
    keepsSection = pending_.section;
  } else {
    FlushPending(false);
  }
  pending_ = PendingTable();
  pending_.open = true;
  pending_.title = heading;
  pending_.section = keepsSection;
  pending_.room = roomAsked_;
  roomAsked_ = -1;
}

void cRelazione::FlushPending(bool content) {
  if (flushing_) return;
  flushing_ = true;
  if (pending_.open) {
    PendingTable table = std::move(pending_);
    pending_ = PendingTable();
    // A title without header and rows heads the text that follows it.
    const bool heading =
        table.rows.empty() && table.headerLines.empty() && (table.section || !table.title.empty()) && content;
    if (!table.rows.empty() || heading) {
      if (chapterPending_) {
        chapterPending_ = false;
        WriteChapterTitleNow(pendingChapter_);
      }
      if (!table.rows.empty())
        WritePendingTable(table);
      else
        WriteSectionTitleNow(table.title);
    }
  }
  if (content && chapterPending_) {
    chapterPending_ = false;
    WriteChapterTitleNow(pendingChapter_);
  }
  flushing_ = false;
}

std::vector<TableLayoutLine> cRelazione::TableLines(const PendingTable& table) {
  const int base = BaseFontSize();
  std::vector<TableLayoutLine> lines;
  const auto add = [&](const std::vector<std::string>& cells, const std::string& spec, int size, bool header,
                       bool italic) {
    TableLayoutLine line;
    for (const std::string& cell : cells) line.cells.push_back(Trimmed(cell));
    ParseColumnSpec(spec);
    line.align.assign(ColumnAlign, ColumnAlign + ColumnCount);
    line.thousandths.assign(ColumnWidth, ColumnWidth + ColumnCount);
    line.halfPoints = 2 * size;
    line.header = header;
    line.italic = italic;
    lines.push_back(std::move(line));
  };
  const size_t headers = table.headerLines.size();
  for (size_t i = 0; i < headers; ++i)
    add(SplitHeaderLine(table.headerLines[i]), i < table.headerSpecs.size() ? table.headerSpecs[i] : table.bodySpec,
        i == 0 ? base : base - 2, true, i > 0);
  for (const std::vector<std::string>& row : table.rows) add(row, table.bodySpec, base, false, false);
  return lines;
}

namespace {

// The page printer's widths of cells in the report's font, in hundredths of
// a mm (the font set only when the size or the slant changes).
class PageCellMeasure : public TableTextMeasure {
 public:
  PageCellMeasure(TPagePrinter& printer, const char* font) : printer_(printer), font_(font) {}
  int TextWidth(const std::string& text, int halfPoints, bool italic) const override {
    if (halfPoints != halfPoints_ || italic != italic_) {
      printer_.SetFont(font_, halfPoints / 2, false, italic);
      halfPoints_ = halfPoints;
      italic_ = italic;
    }
    return static_cast<int>(std::ceil(printer_.TableCellWidthMm(text) * 100));
  }

 private:
  TPagePrinter& printer_;
  std::string font_;
  mutable int halfPoints_ = 0;
  mutable bool italic_ = false;
};

}  // namespace

cRelazione::PreviewTableLayout cRelazione::LayOutPreviewTable(const PendingTable& table) {
  PreviewTableLayout out;
  if (!PagePrinter) return out;
  const int base = BaseFontSize();
  const size_t headers = table.headerLines.size();
  // Whether every line stands whole in the columns of its spec, in its
  // font, as the preview writes it; a spec of no column keeps the format
  // before it.
  bool fits = true;
  std::string format;
  for (size_t i = 0; i < headers && fits; ++i) {
    if (i < table.headerSpecs.size()) {
      ParseColumnSpec(table.headerSpecs[i]);
      const std::string own = PreviewTableFormat();
      if (!own.empty()) format = own;
    }
    if (table.headerLines[i].empty() || format.empty()) continue;
    PagePrinter->SetFont(FontName(), i == 0 ? base : base - 2, false, i > 0);
    fits = PagePrinter->TableLineFits(format, table.headerLines[i]);
  }
  ParseColumnSpec(table.bodySpec);
  const std::string own = PreviewTableFormat();
  if (!own.empty()) format = own;
  if (fits && !format.empty()) {
    PagePrinter->SetFont(FontName(), base, false, false);
    for (const std::vector<std::string>& row : table.rows)
      if (!row.empty() && !PagePrinter->TableLineFits(format, Join(row, CellSeparator))) {
        fits = false;
        break;
      }
  }
  if (fits) return out;

  // As the RTF file lays it out: each column keeps its share of the width
  // when its cells fit in it, grows to its widest cell when they do not,
  // the roomy ones giving back their room; the sizes shrink a point at a
  // time (not below 5 points) while the widest cells do not fit, and a
  // column that still does not is narrowed, its cells wrapping inside it.
  const std::vector<TableLayoutLine> lines = TableLines(table);
  PageCellMeasure measure(*PagePrinter, FontName());
  measure.shrinkStep = 2;
  measure.smallestHalfPoints = 10;
  measure.narrowToFit = true;
  const int textWidth = static_cast<int>(PagePrinter->PrintableWidthMm() * 100);
  const TableLayout layout = LayOutTable(lines, textWidth, measure, kPreviewColumnGap);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string laid;
    int at = 0;
    for (const TableLayoutCell& c : layout.cells[i]) {
      // A header cell that shares its body column with the one before
      // starts where that one ends.
      const int width = std::max(0, c.right - std::max(c.left, at));
      laid += FormatC("%c%d.%02d|", c.align, width / 100, width % 100);
      at = std::max(at, c.right);
    }
    out.formats.push_back(laid);
    out.sizes.push_back(layout.halfPoints[i] / 2);
  }
  return out;
}

void cRelazione::WriteLaidOutPreviewTable(const PendingTable& table, const PreviewTableLayout& layout) {
  // The operations of WritePendingPreviewTable, each line in its own
  // columns and size.
  const std::vector<std::string> savedHeaders = HeaderLines, savedSpecs = ColumnSpecs;
  HeaderLines = table.headerLines;
  ColumnSpecs = table.headerSpecs;
  if (table.room >= 0) PageRoomNow(table.room);
  if (!table.title.empty()) WriteSectionTitleNow(table.title);
  const size_t headers = table.headerLines.size();
  if (headers) PagePrinter->DrawHorizontalRule(PagePrinter->CanvasX(), PagePrinter->CanvasY() - 3, PrintWidthPx);
  for (size_t i = 0; i < headers; ++i) {
    if (Listener) Listener->Header(SplitHeaderLine(table.headerLines[i]));
    SetParagraphStyle(0, i + 1 == headers ? lsSingleAndAHalf : lsSingleSpace, layout.sizes[i], false, i > 0);
    PagePrinter->SetTableFormat(layout.formats[i]);
    if (!table.headerLines[i].empty()) PagePrinter->WriteTableLine(table.headerLines[i]);
  }
  if (headers) PagePrinter->DrawHorizontalRule(PagePrinter->CanvasX(), PagePrinter->CanvasY(), PrintWidthPx);
  std::string format;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const size_t i = headers + r;
    if (Listener) Listener->Row(table.rows[r]);
    if (table.rows[r].empty()) continue;
    SetParagraphStyle(0, lsSingleSpace, layout.sizes[i], false, false);
    if (layout.formats[i] != format) PagePrinter->SetTableFormat(format = layout.formats[i]);
    PagePrinter->WriteTableLine(Join(table.rows[r], CellSeparator));
  }
  SetParagraphStyle(0, lsSingleSpace, BaseFontSize(), false, false);
  ParseColumnSpec(table.bodySpec);
  HeaderLines = savedHeaders;
  ColumnSpecs = savedSpecs;
}

void cRelazione::WritePendingPreviewTable(const PendingTable& table) {
  const PreviewTableLayout laid = LayOutPreviewTable(table);
  if (!laid.formats.empty()) {
    WriteLaidOutPreviewTable(table, laid);
    return;
  }
  // The preview writes the table as its operations would have, in order:
  // the page room, the title, the header and the rows.
  const std::vector<std::string> savedHeaders = HeaderLines, savedSpecs = ColumnSpecs, savedCells = Cells;
  const std::string savedTitle = TableTitle;
  HeaderLines = table.headerLines;
  ColumnSpecs = table.headerSpecs;
  if (table.room >= 0) PageRoomNow(table.room);
  if (!table.title.empty()) WriteSectionTitleNow(table.title);
  TableTitle.clear();
  WriteTableHeader();
  ParseColumnSpec(table.bodySpec);
  SetTabStops();
  for (const std::vector<std::string>& row : table.rows) {
    Cells = row;
    WriteTableRow();
  }
  HeaderLines = savedHeaders;
  ColumnSpecs = savedSpecs;
  Cells = savedCells;
  TableTitle = savedTitle;
}

int cRelazione::LineTwips(int halfPoints) const {
  // The report's faces (Times New Roman and Arial, or their metric twins)
  // give a single line 1.15 em; other faces are allowed more.
  const int font = ReportPageSettings.fontIndex;
  const double em = font == 0 || font == 1 ? 1.15 : 1.3;
  return static_cast<int>(halfPoints * 10 * em + 0.999);
}

int cRelazione::PageTextTwips() const {
  return static_cast<int>((PageHeightMm - TopMarginMm - BottomMarginMm) * kTwipsPerMm);
}

int cRelazione::PageRoomTwips() const {
  // 97 % of the text height, less a 12 pt line a page header may take.
  return PageTextTwips() * 97 / 100 - LineTwips(24);
}

void cRelazione::AdvancePage(int twips) {
  pageUsed_ += twips;
  // What the word processor pages itself runs onto the next page.
  const int page = PageTextTwips();
  if (page > 0)
    while (pageUsed_ > page) pageUsed_ -= page;
}

void cRelazione::WritePendingTable(const PendingTable& table) {
  if (probing_) return;  // only the rows were wanted
  if (ReportTarget != RtfFile) {
    WritePendingPreviewTable(table);
    return;
  }
  const int base = BaseFontSize();
  const bool tables = TableMode() == RtfTables;
  const std::vector<TableLayoutLine> lines = TableLines(table);
  const size_t headers = table.headerLines.size();
  const int textWidth = static_cast<int>(PrintWidthMm * kTwipsPerMm);
  const int gap = tables ? kColumnGap / 2 + 2 * kCellPadding : kColumnGap;
  const int font = ReportPageSettings.fontIndex;  // 0 serif, 1 sans, others measured wider
  const TableLayout layout = LayOutTable(lines, textWidth, font, gap);

  // The RTF file has no pages of its own, and LibreOffice repeats no header
  // row of an RTF table (nor keeps long runs of lines together reliably): in
  // tab-stop mode the writer places the page breaks of a table itself, from
  // the room it reckons left on the page. A table that fits stays where it
  // is; one that fits on a page of its own starts a page; a longer one
  // starts where it is (or on a new page when not even its header and three
  // rows fit) and is cut where a page is full, each piece after the first
  // under its header again.
  const int ruleTwips = 60;  // a rule and its spacing
  const int titleTwips = table.title.empty() ? 0 : 360 + 60 + LineTwips(2 * base + 4);
  int headerTwips = headers ? 2 * ruleTwips : 0;
  for (size_t i = 0; i < headers; ++i) headerTwips += LineTwips(layout.halfPoints[i]);
  int rowsTwips = 0;
  for (size_t i = headers; i < lines.size(); ++i) rowsTwips += LineTwips(layout.halfPoints[i]);
  const int pageTwips = PageRoomTwips();
  const bool paged = !tables && headers > 0;
  std::vector<bool> breakBefore(lines.size(), false);
  bool newPage = false;
  if (paged && pageTwips > titleTwips + headerTwips) {
    const int whole = titleTwips + headerTwips + rowsTwips;
    int firstRows = 0;
    for (size_t i = headers; i < lines.size() && i < headers + 3; ++i) firstRows += LineTwips(layout.halfPoints[i]);
    if (pageUsed_ + whole <= pageTwips) {
      // Where it stands.
    } else if (whole <= pageTwips || pageUsed_ + titleTwips + headerTwips + firstRows > pageTwips) {
      newPage = pageUsed_ > 0;
    }
    int used = (newPage ? 0 : pageUsed_) + titleTwips + headerTwips;
    bool any = false;
    for (size_t i = headers; i < lines.size(); ++i) {
      const int h = LineTwips(layout.halfPoints[i]);
      if (any && used + h > pageTwips) {
        breakBefore[i] = true;
        used = headerTwips;
      }
      used += h;
      any = true;
    }
    if (newPage) pageUsed_ = 0;
    // The lines are counted below as they are written.
  }
  if (!table.title.empty()) WriteSectionTitleNow(table.title, newPage);
  if (Listener) {
    // The listener is told of the lines with the table's own layout in
    // force, as when they were written one by one.
    const std::vector<std::string> savedHeaders = HeaderLines, savedSpecs = ColumnSpecs;
    HeaderLines = table.headerLines;
    ColumnSpecs = table.headerSpecs;
    for (size_t i = 0; i < headers; ++i) Listener->Header(SplitHeaderLine(table.headerLines[i]));
    for (const std::vector<std::string>& row : table.rows) Listener->Row(row);
    HeaderLines = savedHeaders;
    ColumnSpecs = savedSpecs;
  }

  std::string out;
  // Line i as a tabbed paragraph: with `pard`, its paragraph properties
  // (`extra` among them) and tab stops first; otherwise it keeps those of
  // the line before.
  const auto tabLine = [&](size_t i, bool pard, const char* extra) {
    const TableLayoutLine& line = lines[i];
    const std::vector<TableLayoutCell>& cells = layout.cells[i];
    const bool header = line.header;
    if (pard) {
      out += FormatC("\\pard\\plain\\s16\\sb0\\sa0 \\keep%s\\widctlpar\\ql \\f5\\fs%d %s\n", extra,
                     layout.halfPoints[i], header && i > 0 ? "\\i" : "");
      for (size_t k = 0; k < cells.size(); ++k) {
        const TableLayoutCell& c = cells[k];
        switch (c.align) {
          case '>': out += FormatC("\\tqr\\tx%d ", c.right - kColumnGap / 2); break;
          case '^': out += FormatC("\\tqc\\tx%d ", (c.left + c.right) / 2); break;
          default:
            if (k > 0) out += FormatC("\\tx%d ", c.left);
            break;
        }
      }
    }
    std::string text = " ";
    // A first column placed by a stop of its own is reached by a tab.
    if (!cells.empty() && (cells[0].align == '>' || cells[0].align == '^')) text += "\\tab ";
    for (size_t k = 0; k < line.cells.size(); ++k) {
      if (k) text += "\\tab ";
      text += RtfEscape(line.cells[k]);
    }
    if (header && i == 0) text += "\\brdrt\\brdrs\\brdrw10\\brsp20 ";
    if (header && i + 1 == headers) text += "\\brdrb\\brdrs\\brdrw10\\brsp20 ";
    out += text + "\\par\n";
  };
  bool bodyPard = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TableLayoutLine& line = lines[i];
    const std::vector<TableLayoutCell>& cells = layout.cells[i];
    const int size = layout.halfPoints[i];
    const bool header = line.header, italic = header && i > 0;
    const bool top = header && i == 0, bottom = header && i + 1 == headers;
    if (tables) {
      // A header line is a header row of the table, repeated on every page
      // the table runs onto; the body rows follow the body's definition.
      if (header || i == headers) {
        out += header ? "\\trowd\\trhdr" : "\\trowd";
        out += "\\trgaph70\\trleft-70\\trftsWidth1\\trpaddl70\\trpaddr70\\trpaddfl3\\trpaddfr3 \n";
        for (const TableLayoutCell& c : cells) {
          out += top ? "\\clvertalt\\clbrdrt\\brdrs\\brdrw10 " : "\\clvertalt\\clbrdrt\\brdrnone ";
          out += "\\clbrdrl\\brdrnone ";
          out += bottom ? "\\clbrdrb\\brdrs\\brdrw10" : "\\clbrdrb\\brdrnone";
          out += "\\clbrdrr\\brdrnone \\cltxlrtb\\clftsWidth3";
          out += FormatC("\\clwWidth%d\\cellx%d \n", c.right - c.left, c.right);
        }
      }
      out += FormatC("\\pard\\plain\\intbl\\s16\\sb0\\sa0%s\\fs%d\\b0\\%s", header ? "\\keepn" : "", size,
                     italic ? "i" : "i0");
      for (size_t k = 0; k < cells.size(); ++k) {
        const std::string text = k < line.cells.size() ? line.cells[k] : std::string();
        out += " ";
        out += text.empty() ? std::string(" ") : RtfEscape(text);
        out += "\\";
        out += CellAlignmentWord(cells[k].align);
        out += "\\cell";
      }
      out += "\\row\n";
      AdvancePage(LineTwips(size));
      continue;
    }
    // Tab stops: a header line and the first body line set their own; the
    // body lines after the first keep the first one's.
    if (header) {
      tabLine(i, true, i == 0 && newPage && table.title.empty() ? "\\keepn\\pagebb" : "\\keepn");
      AdvancePage(LineTwips(size) + (i == 0 ? ruleTwips : 0) + (i + 1 == headers ? ruleTwips : 0));
      continue;
    }
    if (breakBefore[i]) {
      for (size_t h = 0; h < headers; ++h) tabLine(h, true, h == 0 ? "\\keepn\\pagebb" : "\\keepn");
      pageUsed_ = headerTwips;
      bodyPard = true;
    }
    if (bodyPard || size != layout.halfPoints[i - 1])
      tabLine(i, true, "");
    else
      tabLine(i, false, "");
    AdvancePage(LineTwips(size));
    bodyPard = false;
  }
  Out(out);
  // The body style, as after a header.
  Out(FormatC("\\pard\\plain\\s16\\sb0\\sa0 \\keep\\widctlpar\\ql \\f5\\fs%d \n", 2 * base));
  ParseColumnSpec(table.bodySpec);
}
