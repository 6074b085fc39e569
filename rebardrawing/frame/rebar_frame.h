// cDisArm: what the five reinforcement drawings share. Each drawing (beams,
// column, column stack, footing, raft field) derives from it and is made in
// two ways: by its view (the screen constructor; the view owns the drawing
// and holds it in its global pointer) and by the sheet composer (the sheet
// constructor; the composer places it with PlaceOn and destroys it through
// its own class, see rebardrawing/sheet/rebar_sheet_drawings.h).
//
// Like cDrawing the frame has no virtual operations: every drawing offers
// LoadOptions, ComputeExtents, AlignEdge, Draw and PlaceOn under these names
// and callers that treat several kinds alike switch on the DrawingKind.
#pragma once

#include <cstdint>

#include "drawing/core/drawing.h"

class cDisArm : public cDrawing {
 public:
  // Screen drawing of `kind` for a view of that client size: own bitmap,
  // options flag 1; the hub's drawing kind becomes `kind` first, so that the
  // text factor comes from the kind's own options.
  cDisArm(int viewHeight, int viewWidth, int drawingKind, bool yDownward);
  // Sheet drawing at scale 1:`scaleDenominator` and `resolution` device units
  // per mm of paper: x scale = resolution / scale, text and line factors =
  // scale / 10; y scale = -x scale (+x scale with `yDownward`).
  cDisArm(Sheet, int32_t scaleDenominator, double resolution, int drawingKind, bool yDownward,
          uint8_t optionsFlag);

  // The size and origin in device units of the current extents (a sheet
  // drawing's out arguments); the y of the origin from ymin, or from ymax
  // with `originFromTop` (the raft field).
  SheetSize SheetExtents(bool originFromTop) const;
  // The extents a drawing takes when its element does not exist.
  void NoElementExtents();
  // Side 1: the drawing's left extent to client x 31, just right of the
  // view's tool panel, keeping the vertical position (the caller has just
  // recomputed the extents). Sides 2, 3, 4 put the right, top and bottom
  // extent at the matching client edge; 0 moves nothing.
  void AlignExtents(int side);
  // Canvas and device origin; with a writer the output becomes DXF with the
  // text factor scale x 0.1 and the line factor 0.1.
  void PrepareToPlace(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    cDrawing::PrepareToPlace(target, writer, x, y);
  }
  // The start of every Draw: the kind's text heights and line sizes, a blank
  // screen bitmap, the DXF layer selections at layer 0.
  void BeginDraw();
  // Option byte (0..71) and word (0..35) of the drawing's kind.
  uint8_t OptionByte(int offset) const;
  int16_t OptionWord(int index) const;

  // 1 for a view's drawing and the single-drawing preview; 0 for drawings
  // composed on sheets (title always, never check diagrams).
  uint8_t optionsFlag = 1;
  // Set by a sheet constructor whose element selection failed: the drawing
  // keeps the no-element extents and draws nothing.
  uint8_t elementMissing = 0;
  // The page settings' inner spacing ("Interne"), a gap in drawing units.
  int32_t innerSpacing = 0;
};

// The rule of the destructors: a drawing clears its view's global pointer
// only when that pointer refers to it, so a sheet drawing of the same kind
// never clears the view's drawing.
template <class T>
void ReleaseViewDrawing(T*& viewPointer, const T* self) {
  if (viewPointer == self) viewPointer = nullptr;
}
