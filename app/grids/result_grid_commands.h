// How the main window and the analysis commands open the result grids.
#pragma once

// Makes the result grids known to the main window's window factory.
void RegisterResultGrids();

// The result grid of the elastic analysis: shows or creates the modes grid
// (grDin) after a modal analysis (analysisKind 1), the static-analysis grid
// (grSta) otherwise.
void OpenElasticResultGrid();

// The check summary (grQve): when it is open, brings it to the front and
// answers true, and the caller runs no checks; otherwise false.
bool CheckSummaryGridOpen();
// Creates the check summary grid (or shows the open one).
void OpenCheckSummaryGrid();
