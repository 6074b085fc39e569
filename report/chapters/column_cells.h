// The cells every column and wall table of the report shares, and the frame
// of the column tables of a level.
//
// A column line is labelled by its number, a wall line by the two column
// lines of its span ("12-13"); the section is "BxH" in whole cm, the storey
// "li-ls" by its lower and upper level, the line's angle "alfa" in degrees
// with the degree sign, and "luce" the element's gross length (rigid ends
// included) in cm. The texts are Windows-1252.
#pragma once

#include <initializer_list>
#include <string>

#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/records/column.h"
#include "report/chapters/kept_rows.h"
#include "report/chapters/table_kit.h"

// The label of column line `line` (0-based): "i+1", or "a-b" for a wall line.
std::string ColumnLabelCell(int line);
// (b + 5) / 10 "x" (h + 5) / 10: a section of b x h mm in whole cm.
std::string SectionSizeCell(int b, int h);
// "li-ls" of a storey.
std::string LevelRangeCell(int lower, int upper);
// An angle in tenths of a degree, one decimal, with the degree sign.
std::string AngleCell(int tenths);
// The gross length in cm of column element `element`: its free length in the
// first bending direction plus both rigid ends; empty for an element the
// model does not hold.
std::string GrossLengthCell(int element);
// The "luce" of the column at a storey of the stack (its column record's
// element); empty without one.
std::string StoreyGrossLengthCell(const ColumnStoreyRecord& storey);

// Whether column line `line` has a column whose top is at `level` (its
// record there spans at least one level).
bool HasColumnAtLevel(int line, int level);

// A column table of `level` (`name` and `limitState` name it among the
// tables kept for the report run): one CPrgPil for the table, the title and
// header with room for 8 lines, then for every column line (plain columns,
// then the wall lines) that has a column at the level, whose stack builds and
// which has a zone at the level, with the stack current in GeoPil:
// `prepare(design)` runs the checks (or loads the bars) of the whole stack,
// and `rows(design, line, z, emit)` fills the report's Cells of each row of
// foot zone z and calls emit() for it. While the report keeps rows, the first
// level written prepares every stack once and keeps the rows of that level
// and the ones above; later levels write what was kept. The chapter driver
// makes the table's one progress step afterwards.
template <class Prepare, class Rows>
void WriteCheckedColumnLevelTable(cRelazione& r, int level, const char* name, int limitState,
                                  const std::string& title, std::initializer_list<TableHeaderLine> header,
                                  Prepare prepare, Rows rows) {
  CPrgPil design;
  BeginReportTable(r, title, header, 8);
  if (!GeoPil) return;
  const int lines = ColumnLinesInUse();
  if (!ReportRowsKept()) {
    const auto write = [&r] { r.WriteTableRow(); };
    for (int line = 0; line < lines; ++line) {
      if (!HasColumnAtLevel(line, level) || !GeoPil->BuildColumnStack(line)) continue;
      const int z = GeoPil->ZoneOfLevel(level);
      if (z < 0) continue;
      prepare(design);
      rows(design, line, z, write);
    }
    return;
  }
  KeptLevelRows& kept = KeptRowsOf(name, limitState);
  if (!kept.filled) {
    kept.filled = true;
    const int levels = LevelColumnTable.Levels();
    for (int line = 0; line < lines; ++line) {
      bool built = false, tried = false, prepared = false;
      for (int l = level; l < levels; ++l) {
        if (!HasColumnAtLevel(line, l)) continue;
        if (!tried) {
          tried = true;
          built = GeoPil->BuildColumnStack(line);
        }
        if (!built) break;
        const int z = GeoPil->ZoneOfLevel(l);
        if (z < 0) continue;
        if (!prepared) {
          prepare(design);
          prepared = true;
        }
        rows(design, line, z, [&kept, &r, l] { kept.Add(l, r.Cells); });
      }
    }
  }
  for (std::vector<std::string>& cells : kept.Take(level)) {
    r.Cells = std::move(cells);
    r.WriteTableRow();
  }
}
