// The report writer's tables: column layouts, header lines, tab-stop
// and RTF-table layouts, page room.
#include <cstdlib>
#include <string>

#include "model/files/file_io.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/rtf_text.h"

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
  if (ReportTarget == RtfFile || !PagePrinter) return false;
  const double needed = PagePrinter->CanvasY() + (HeaderLines.size() * 1.5 + n) * LineHeight;
  if (PageBottom < needed) {
    PagePrinter->NewPage();
    return true;
  }
  return false;
}

void cRelazione::WriteCellRows() {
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
