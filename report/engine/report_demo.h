// A short report written through the report engine: two chapters with
// sections, a paragraph with accented letters, a legend, a table with one
// header line and a table with two header lines of 60 rows (long enough to
// cross a page), and the contents. For checking the targets by eye and in
// tests.
#pragma once

#include <string>

class cRelazione;

enum { kDemoLongTableRows = 60 };

// Writes the demo report to the target `report` is prepared for, starting
// with BeginReportOutput.
void WriteDemoReport(cRelazione& report);

// The cells of row `row` (0-based) of the long table.
void DemoLongTableRow(int row, std::string cells[5]);

// Writes the demo report as an RTF file at `path` through a temporary file;
// false, with the target untouched, when the file could not be written.
bool WriteDemoRtf(cRelazione& report, const std::string& path);
