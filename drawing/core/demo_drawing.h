// A sheet drawing that exercises every primitive of cDrawing: lines,
// polylines, outlined, filled and hatched polygons, rectangles, circles and
// ellipses, arcs in the four quadrants, marks, texts at every alignment, a
// dimension, a leader and the title block. It serves to check a DXF file or
// a page canvas by eye and in the tests.
#pragma once

#include <string>

#include "drawing/core/drawing.h"

class cDemoDrawing : public cDrawing {
 public:
  // An A3 sheet (420 x 297 mm of paper) at 1:100 on the plan's layers.
  explicit cDemoDrawing(double resolution);
  bool Draw();
  void PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    Draw();
  }
};

// Writes the demo sheet to `path`. False when the file cannot be written;
// `entities` receives the number of entity records written.
bool WriteDemoDxf(const std::string& path, int* entities);
