// Printing from a view: the printer button saves the printer's orientation in
// the hub and opens the single-drawing preview of the view's drawing.
#pragma once

class TfrmVista;

// The single-drawing preview (TfrmDSprw) of `owner`'s drawing, shown modally;
// the preview reads the owner for the drawing kind and the element. A kind
// whose sheet drawing is not built yet is told as not available.
void ShowSingleDrawingPreview(TfrmVista* owner);

// The orientation of the system printer as the hub keeps it: 0 portrait,
// 1 landscape.
int SystemPrinterOrientation();
