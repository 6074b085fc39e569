// The common shape of the report's tables and legends.
//
// A table is written only when its gate lets it: then its title, its header
// lines, the page room it asks for, the header, and its rows; the chapter
// driver makes its one progress step afterwards. A table left out by its
// gate writes nothing and makes no step, so the count of the progress run
// asks the same gate. A legend writes its title under the three-column
// header the legends chapter has set, then its rows of symbol, description
// and unit; a unit may read differently in the RTF file (a superscript) and
// in the preview.
//
// The texts given here are UTF-8 and reach the writer in Windows-1252.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"

struct LegendRow {
  const char* symbol;
  const char* description;
  const char* unit = "";
  const char* previewUnit = nullptr;  // null: as in the RTF file
};

// Title, then the rows three cells each.
void WriteLegendRows(cRelazione& r, const char* title, std::initializer_list<LegendRow> rows);

struct TableHeaderLine {
  const char* spec;
  const char* text;
};

// Sets the title and the header lines of a table, asks for the room of
// `room` lines and writes the header.
void BeginReportTable(cRelazione& r, const std::string& title, std::initializer_list<TableHeaderLine> lines,
                      int room);

// The rows of a table that prints three elements to a line: each element
// adds its group of `groupCells` cells to the report's Cells and calls
// GroupAdded; every third group writes the line. The last line, when it
// holds one or two groups, is padded with empty cells. Every line ends with
// `tail` when one is given (the limit of a check table).
class GroupedRows {
 public:
  GroupedRows(cRelazione& r, int groupCells, const std::string* tail = nullptr);
  ~GroupedRows();
  GroupedRows(const GroupedRows&) = delete;
  GroupedRows& operator=(const GroupedRows&) = delete;
  void GroupAdded();

 private:
  void WriteLine();
  cRelazione& r_;
  int groupCells_;
  bool hasTail_;
  std::string tail_;
  int groups_ = 0;
};

// A table of the report: `gate` (args) says whether it is written, `body`
// (report, args) writes it after the gate let it.
template <class Gate, class Body>
class GatedReportTable : public ReportTable {
 public:
  GatedReportTable(const char* name, Gate gate, Body body)
      : ReportTable(name), gate_(std::move(gate)), body_(std::move(body)) {}
  int DriverSteps(const ReportTableArgs& args) const override { return gate_(args) ? 1 : 0; }
  void Write(cRelazione& r, const ReportTableArgs& args) override {
    if (gate_(args)) body_(r, args);
  }

 private:
  Gate gate_;
  Body body_;
};

// A legend of the legends chapter: `body` (report) writes it.
template <class Body>
class ReportLegend : public ReportTable {
 public:
  ReportLegend(const char* name, Body body) : ReportTable(name), body_(std::move(body)) {}
  int DriverSteps(const ReportTableArgs&) const override { return 0; }
  void Write(cRelazione& r, const ReportTableArgs&) override { body_(r); }

 private:
  Body body_;
};
