// Printing from a view: the printer button saves the printer's orientation in
// the hub and opens the single-drawing preview of the view's drawing.
#pragma once

class TfrmVista;

// The single-drawing preview (TfrmDSprw) of `owner`'s drawing, shown modally;
// the preview reads the owner for the drawing kind and the element. Until the
// preview exists the user is told that the function is not available in this
// version.
void ShowSingleDrawingPreview(TfrmVista* owner);

// The orientation of the system printer as the hub keeps it: 0 portrait,
// 1 landscape.
int SystemPrinterOrientation();
