/*
 * Turns stored column data into the text cells shared by the column tables, converting mm to whole
 * cm and tenths of a degree to degrees, and answers an element, level or line outside the model
 * with an empty cell or false before any table is indexed.
 */
#include "report/chapters/column_cells.h"

#include "model/records/column.h"
#include "model/records/results.h"
#include "report/chapters/report_format.h"

std::string ColumnLabelCell(int line) { return ColumnLineName(line); }

// Adding 5 before the integer division rounds halves up: 345 mm gives 35 and 344 mm gives 34.
std::string SectionSizeCell(int b, int h) { return std::to_string((b + 5) / 10) + "x" + std::to_string((h + 5) / 10); }

std::string LevelRangeCell(int lower, int upper) { return std::to_string(lower) + "-" + std::to_string(upper); }

std::string AngleCell(int tenths) { return ReportFixed(tenths * 0.1, 8, 1) + "\xB0"; }

std::string GrossLengthCell(int element) {
  if (element < 0 || element >= static_cast<int>(ColumnRigidEnds[0].size())) return "";
  const RigidEndRecord& e = ColumnRigidEnds[0][static_cast<size_t>(element)];
  const double mm = static_cast<double>(e.clear) + e.first + e.second;
  return ReportFixed(mm * 0.1, 8, 0);
}

std::string StoreyGrossLengthCell(const ColumnStoreyRecord& storey) {
  return storey.column ? GrossLengthCell(storey.column->columnNumber) : "";
}

bool HasColumnAtLevel(int line, int level) {
  if (level < 0 || level >= LevelColumnTable.Levels() || line < 0 || line >= ColumnLinesInUse()) return false;
  return LevelColumnTable.At(level, line).connections != 0;
}
