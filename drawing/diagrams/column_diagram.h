// cDisDiaPil: the internal-force diagrams of the current column stack
// (GeoPil) storey by storey: beside the outline of the stack in the frame of
// the viewing plane, up to six panels per storey (M1, M2, T1, T2, N or N1,
// N2) for one load condition, the envelope of the seismic actions, or the
// envelope of a limit state with the resisting moment and shear of the
// designed zones when the column checks have produced them. Every DXF entity
// goes on layer "0".
#pragma once

#include <cstdint>

#include "drawing/core/drawing.h"
#include "drawing/diagrams/diagram_scales.h"

class cGeoPil;
struct FrameGeometry;
struct FrameMember;

// The resisting values of one end (foot 0, head 1) of a storey under a limit
// state: moments kg cm about axis 1 positive and negative, axis 2 positive
// and negative; shears kg in the same order.
struct ColumnResistance {
  double moment[4] = {};
  double shear[4] = {};
};
// The resisting values the column checks left for a storey end; false, and
// nothing drawn for them, while the current stack holds no checked zones.
bool ColumnStoreyResistance(const cGeoPil& stack, int storey, int end, int limitState, ColumnResistance& out);

// The forces of a storey's column drawn in the panels: per bending direction
// (0 axis 1, 1 axis 2) the upper [0] and lower [1] values at the head [0],
// middle [1] and foot [2] of the moments (kg cm) and axial forces (kg), and
// at the head and foot of the shears (kg). In action mode both values are
// the condition's.
struct ColumnStoreyForces {
  double moment[2][3][2] = {};
  double axial[2][3][2] = {};
  double shear[2][2][2] = {};
};
// False when the storey's column has no results in the slots asked for.
bool ColumnActionForces(int element, int item, ColumnStoreyForces& out);
bool ColumnEnvelopeForces(int element, int limitState, ColumnStoreyForces& out);

// Whether a column line (0-based) stands for a wall: the two end column
// lines (1-based, as stored) of the wall's span definition.
bool ColumnLineWallEnds(int line, int& first, int& second);

class cDisDiaPil : public cDrawing {
 public:
  // Screen drawing for a view of that client size: mode from
  // ColumnDiagramMode, fitted, aligned left and drawn.
  cDisDiaPil(int viewHeight, int viewWidth);
  // Sheet drawing of the current stack in that mode and item; the size
  // returned is that of the extents.
  cDisDiaPil(Sheet, int mode, int item, int32_t scaleDenominator, double resolution, uint8_t style, SheetSize* size);
  ~cDisDiaPil();

  void LoadOptions();
  void ComputeExtents();
  void AlignEdge(int side);
  // False, with the canvas cleared, when no stack is built.
  bool Draw();
  bool PlaceOn(Canvas* target, cDxfWriter* writer, int32_t x, int32_t y) {
    PrepareToPlace(target, writer, x, y);
    return Draw();
  }
  void ComputeScales();
  void Layout();

  // The ten points of a storey's section of B by H (mm) in the plan sketch:
  // p0..p3 the corners, p4 = p0, p5 the placement point of the column line's
  // code 1..9, p6, p7 the H marks and p8, p9 the B marks 2 s beyond the
  // sides; turned with the column line's direction less 90 degrees.
  static void SectionPoints(int columnLine, int32_t B, int32_t H, int32_t s, TPoint (&p)[10]);
  // The sketch's unit: min(h3 / 2, min(B, H) / 4) of storey 0.
  int32_t SketchUnit() const;
  // The frame of the viewing plane and the footing of the stack's column
  // line in it (null when none).
  const FrameGeometry* ViewFrame() const;
  const FrameMember* Footing() const;
  // A frame-geometry point in the stack's coordinates.
  TPoint Shifted(TPoint p) const { return {p.x - frameOffset, p.y}; }

  int32_t frameIndex = -1;
  int32_t viewRotated = 0;
  int32_t mode = 0;
  int32_t item = 1;
  int32_t labelStorey = -1;
  int32_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // the stack's outline
  int32_t markX = 0;
  TPoint panelOrigin{0, 0};
  TPoint titlePoint{0, 0}, sectionLabelPoint{0, 0};
  // The stack's faces stand from x = 0 at the leftmost face; the frame
  // geometry (beams, footing, joint outlines) is drawn shifted left by this.
  int32_t frameOffset = 0;
  // The plan sketch of the sections: its box and lower left corner.
  int32_t sketchWidth = 0, sketchHeight = 0;
  TPoint sketchOrigin{0, 0};
  uint8_t titleShown = 1, outlineShown = 1, sketchShown = 0;
  uint8_t panelShown[kColumnDiagramPanels] = {1, 1, 1, 1, 1, 1};
  DiagramScale scales[3];  // moment, shear, axial
  ColumnPanelLayout panels;
  int32_t minHalfWidth = 0;
  int32_t innerSpacing = 0;
  double local[3] = {};  // local maxima of the last scales

 private:
  void DrawOutline();
  void DrawLevelMarks();
  void DrawSection();
  void DrawPanels();
  void DrawScaleTicks(int storey, int panel, int32_t axis, int32_t top, int32_t bottom);
  bool screen_ = false;
};

// The column diagram view's drawing; null when that view is not open.
extern cDisDiaPil* ColumnDiagramViewDrawing;
