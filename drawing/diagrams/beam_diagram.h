// cDisDiaTrv: the bending-moment and shear diagrams of the current beam line
// (the beams of one frame at one level, BeamLineGeometry) under the outline
// of the line: one load condition, the envelope of the seismic actions, or
// the envelope of a limit state with the resisting moment and shear of the
// designed zones. Every DXF entity goes on layer "0".
#pragma once

#include <cstdint>

#include "drawing/core/drawing.h"

class cDisDiaTrv : public cDrawing {
 public:
  // Screen drawing for a view of that client size: mode from BeamDiagramMode,
  // fitted, not drawn.
  cDisDiaTrv(int viewHeight, int viewWidth);
  // Sheet drawing of the current beam line in that mode and item; the size
  // returned is that of the extents.
  cDisDiaTrv(Sheet, int mode, int item, int32_t scaleDenominator, double resolution, uint8_t style,
             SheetSize* size);
  ~cDisDiaTrv();

  void LoadOptions();
  void ComputeExtents();
  // 0 nothing; 1 to 4 as the left, right, bottom, top edge; 6 left and bottom.
  void AlignEdge(int side);
  // False, with the canvas cleared, when no beam line is built.
  bool Draw();
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }
  void ComputeScales();
  // The moment and shear baselines of a drawn span as the last layout and
  // scales place them (start, end); false for a span outside the line.
  bool SpanBaselines(int span, TPoint moment[2], TPoint shear[2]) const;

  int32_t titleY = 0;
  int32_t dimensionY = 0;
  int32_t labelOffset = 0;
  int32_t maxDepth = 0;
  int32_t halfHeightM = 0, halfHeightT = 0;
  int32_t stepM = 0, stepT = 0;
  int32_t mode = 0;
  int32_t item = 1;
  int32_t labelSpan = -1;
  double scaleM = 0.0, scaleT = 0.0;
  uint8_t foundationLine = 0;
  uint8_t titleShown = 1, quote1Shown = 1, quote2Shown = 1, outlineShown = 1;
  int32_t spacing = 0;
  // The local maxima of the last scales (kg cm, kg).
  double localMoment = 0.0, localShear = 0.0;

 private:
  void Layout();
  void DrawOutline();
  void DrawSpan(int span);
  void DrawScaleTicks(int span, bool moment, TPoint s, TPoint e, double dirCos, double dirSin);
  bool screen_ = false;
};

// The beam diagram view's drawing; null when that view is not open.
extern cDisDiaTrv* BeamDiagramViewDrawing;

// Whether span `span` of the current beam line is drawn: it has a beam and
// neither it nor the span above is a wall panel's beam.
bool BeamDiagramSpanDrawn(int span);
