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
