// The reinforcement drawings on drawing sheets: made, placed and destroyed by
// kind, each through its own class. The window layer answers the sheet
// composer's requests (ViewLayer::CreateSheetDrawing ...) with these, and
// pelsar-batch calls them directly.
#pragma once

#include <cstdint>

#include "drawing/core/drawing.h"
#include "model/layers.h"

// Makes the element of the kind current without telling the views: for the
// beams (kind 4) the beam line of frame `element` (1-based) at `level`,
// bars laid out; for a column (kind 5) the stack of column line `element`
// (1-based) with its storey ending at `level`; for the column stacks (kind 6)
// the stack of column line `element` (1-based); for the footings (kind 7) the
// footing of column line `element` (1-based); for the rafts (kind 8) the
// raft of slab zone `element` (1-based). False when it has none.
bool SelectRebarSheetElement(int kind, int level, int element);
// The footing of a column line (1-based) current without telling the views,
// its bars laid out; false when the line has no footing.
bool SelectFootingSilently(int columnLine);
// The sheet drawing of a kind for the element; null for a kind that has no
// reinforcement drawing here. A failed selection gives the no-element
// extents and a drawing that never draws.
cDrawing* CreateRebarSheetDrawing(int kind, int level, int element, int32_t scale, double resolution,
                                  uint8_t optionsFlag, cDrawing::SheetSize& size);
// Selects the element and places the drawing; false when nothing was drawn.
bool PlaceRebarSheetDrawing(int kind, cDrawing* drawing, int level, int element, Canvas* canvas, cDxfWriter* writer,
                            int32_t x, int32_t y);
// Destroys a drawing of a kind through its own class; false (nothing done)
// for a kind that has no reinforcement drawing here.
bool DestroyRebarSheetDrawing(int kind, cDrawing* drawing);

// The window layer's part that answers the sheet composer with the
// reinforcement drawings (the program's window layer derives from it; the
// tests install it alone).
class RebarDrawingViewLayer : public ViewLayer {
 public:
  bool Provides(Operation operation) const override;
  cDrawing* CreateSheetDrawing(int kind, int level, int element, int32_t scale, double resolution,
                               uint8_t optionsFlag, int32_t& height, int32_t& width, int32_t& originX,
                               int32_t& originY) override;
  bool PlaceSheetDrawing(int kind, cDrawing* drawing, int level, int element, Canvas* canvas, cDxfWriter* writer,
                         int32_t x, int32_t y) override;
  bool DestroySheetDrawing(int kind, cDrawing* drawing) override;
};
