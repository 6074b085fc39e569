/*
 * Converts UTF-8 titles, header lines and legend rows to Windows-1252 and passes them to the
 * report writer through its shared TableTitle, HeaderLines, ColumnSpecs and Cells. GroupedRows
 * lets its caller fill Cells group by group, writes a line at each third group, and flushes an
 * incomplete last line in its destructor.
 */
#include "report/chapters/table_kit.h"

#include "platform/text.h"

void WriteLegendRows(cRelazione& r, const char* title, std::initializer_list<LegendRow> rows) {
  const bool rtf = r.ReportTarget == RtfFile;
  r.Cells.clear();
  r.WriteTableHeaderWithTitle(Utf8ToCp1252(title));
  for (const LegendRow& row : rows) {
    r.Cells.push_back(Utf8ToCp1252(row.symbol));
    r.Cells.push_back(Utf8ToCp1252(row.description));
    r.Cells.push_back(Utf8ToCp1252(!rtf && row.previewUnit ? row.previewUnit : row.unit));
  }
  r.WriteCellRows();
}

void BeginReportTable(cRelazione& r, const std::string& title, std::initializer_list<TableHeaderLine> lines,
                      int room) {
  r.TableTitle = Utf8ToCp1252(title);
  r.HeaderLines.clear();
  r.ColumnSpecs.clear();
  for (const TableHeaderLine& line : lines) {
    r.ColumnSpecs.push_back(line.spec);
    r.HeaderLines.push_back(Utf8ToCp1252(line.text));
  }
  r.EnsurePageRoom(room);
  r.WriteTableHeader();
}

GroupedRows::GroupedRows(cRelazione& r, int groupCells, const std::string* tail)
    : r_(r), groupCells_(groupCells), hasTail_(tail != nullptr), tail_(tail ? *tail : std::string()) {
  r.Cells.clear();
}

GroupedRows::~GroupedRows() {
  if (groups_ % 3 != 0) WriteLine();
}

void GroupedRows::GroupAdded() {
  if (++groups_ % 3 == 0) WriteLine();
}

void GroupedRows::WriteLine() {
  // Padding keeps the tail in its own column: with 4 cells a group, a single group grows from 4
  // cells to 12.
  r_.Cells.resize(static_cast<size_t>(3 * groupCells_));
  if (hasTail_) r_.Cells.push_back(tail_);
  r_.WriteTableRow();
  r_.Cells.clear();
}
