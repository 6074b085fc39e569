// Printing from a view: the printer button saves the printer's orientation in
// the hub and opens the single-drawing preview of the view's drawing.
#pragma once

#include <string>

class QtPagePrinter;
class TfrmVista;

// The single-drawing preview (TfrmDSprw) of `owner`'s drawing, shown modally;
// the preview reads the owner for the drawing kind and the element. A kind
// whose sheet drawing is not built yet is told as not available.
void ShowSingleDrawingPreview(TfrmVista* owner);

// The orientation of the system printer as the hub keeps it: 0 portrait,
// 1 landscape.
int SystemPrinterOrientation();

// Prints pages first..last of `pages` on the program's printer and says what
// happened: no printer installed or a failed print in a message box (the
// failure in `failureText` when given), a print sent in the status bar. A
// range with no page prints nothing and says nothing. True when printed.
bool PrintAndTell(const QtPagePrinter& pages, int first, int last, const std::string& failureText = std::string());
