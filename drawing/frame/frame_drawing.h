// cDisTel: the elevation of the current frame over all its levels, as the
// frame geometry of the generated model lays it out: columns, walls, footings
// and beams as outlines, the joint outlines, the beams' section labels, wall
// thicknesses, the ground under foundation beams, the level dimensions at the
// left, the column-line numbers and span dimensions at the bottom, and a title.
//
// The frame view owns one screen instance (FrameViewDrawing) and picks
// members with PickFrameBeamAt and PickFrameColumnAt; sheets and DXF files
// make further instances with the sheet constructor and PlaceOn. Every DXF
// entity goes on the first layer of the kind, "Contorno".
#pragma once

#include <cstdint>
#include <random>

#include "drawing/core/drawing.h"

struct FrameGeometry;

class cDisTel : public cDrawing {
 public:
  // Screen elevation for a view of that client size: fitted and drawn.
  cDisTel(int viewHeight, int viewWidth);
  // Sheet elevation; the size returned is 5 % larger than the extents.
  cDisTel(Sheet, int32_t scaleDenominator, double resolution, uint8_t style, SheetSize* size);
  ~cDisTel();

  void LoadOptions();
  void ComputeExtents();
  bool Draw();
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }

  // The ground symbol under a foundation beam: hatch strokes in a band below
  // y, then the base line from x0 to x1. The strokes come from the drawing's
  // own generator, seeded afresh by every Draw.
  void DrawGround(int32_t x0, int32_t x1, int32_t band, int32_t y);
  // A whole number from 0 to n, both included, from the seeded generator.
  int32_t RandomUpTo(int32_t n);

  // ---- options ----
  uint8_t titleShown = 0;
  uint8_t elementNumbers = 1;  // copied; the numbers are always drawn
  uint8_t sectionLabels = 1;
  uint8_t levelDimensions = 1;
  uint8_t groundShown = 1;

 private:
  void DrawBeamLabels(const FrameGeometry& g, int slot);
  std::minstd_rand random_;
  bool selfIsView_ = false;
};

// The frame view's drawing; null when no frame view is open.
extern cDisTel* FrameViewDrawing;

// The geometry of the current frame; null without a generated model or when
// the current frame is outside the table.
FrameGeometry* CurrentFrameGeometry();

// The first beam (PickFrameBeamAt) or column, wall or footing
// (PickFrameColumnAt) of the current frame, in slot order, that has a section
// and whose outline holds the model point: its level and its span (column
// line) become current. False when none does.
bool PickFrameBeamAt(int32_t x, int32_t y);
bool PickFrameColumnAt(int32_t x, int32_t y);
