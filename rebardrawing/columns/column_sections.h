// The pieces of a column's reinforcement that every column drawing shows the
// same way: the section outline, the bar dots and their marks, the stirrup
// shapes with hooks and ties, and the cross-shaped check histograms of an end
// section. The column drawing (cDisArmPil) and the column-stack drawing draw
// through these; each says where a piece goes and on which DXF layer.
//
// Model units are mm, y upward; "/" truncates toward zero and every real
// converted to drawing units is truncated. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <string>

#include "model/geometry.h"

class cDrawing;
struct ColumnZoneState;
struct ColumnStackZone;

namespace colrebar {

constexpr uint32_t kBlue = 0xFF0000, kNavy = 0x800000, kPurple = 0x800080, kBlack = 0x000000, kRed = 0x0000FF,
                   kGrey = 0x808080, kSilver = 0xC0C0C0, kAqua = 0xFFFF00, kFuchsia = 0xFF00FF, kLime = 0x00FF00,
                   kWhite = 0xFFFFFF;
constexpr char kDiameterSign = static_cast<char>(248);

// The layers of kind 5, by index: "Contorno_cls", "Tondini", "Staffe",
// "Tabella", "Orientamento", "Tensioni".
enum Layer { LayerOutline = 0, LayerBars = 1, LayerStirrups = 2, LayerSchedule = 3, LayerOrientation = 4,
             LayerStresses = 5 };

// ---- marks and diameters ----
// The letters of a bar mark: one letter 64 + m for m 1..26, else 64 +
// (m - 1) / 26 and 65 + (m - 1) % 26 (27 "AA", 52 "AZ", 53 "BA", 64 "BL");
// empty for m <= 0. Marks above 702 (past "ZZ") read "ZZ".
std::string ColumnMarkLetters(int mark);
// The bit of a diameter in a section's diameter set: 1 << (d - 6) / 2 for
// 6 <= d <= 68 (6 bit 0, 8 bit 1, ...), 0 for any other diameter.
uint32_t ColumnDiameterBit(int diameter);

// ---- section ----
// The face coordinates of a zone relative to the column line's point: x of
// the right and left faces, y of the top and bottom faces; the section's
// shape (3 circular), its size b along the local y axis (the diameter of a
// circle) and the bars' cover.
struct ColumnSectionFaces {
  int32_t right = 0, left = 0, top = 0, bottom = 0;
  int shape = 0;
  int32_t b = 0;
  int32_t cover = 0;
  int32_t Width() const { return right - left; }
  int32_t Depth() const { return top - bottom; }
};
// The faces of a stack zone (faces 0 right, 1 left, 2 top, 3 bottom).
ColumnSectionFaces FacesOfZone(const ColumnStackZone& zone, int32_t b);
// The corners of a section whose origin is the middle of its left side:
// right-bottom, right-top, left-top, left-bottom.
void ColumnSectionCorners(const ColumnSectionFaces& faces, TPoint origin, TPoint corners[4]);
// The column line's point in a section drawn from `origin`.
TPoint ColumnLinePointInSection(const ColumnSectionFaces& faces, TPoint origin);
// The outline (a rectangle of the four corners, or the circle of diameter b
// about their middle) with a clear brush and a blue pen; a rectangle also
// gets the red dotted marker 10 beyond its right side (the local +x face).
void DrawColumnSectionOutline(cDrawing& d, const ColumnSectionFaces& faces, const TPoint corners[4]);

// Where a bar's mark goes and which way the bar faces: the unit direction
// and the alignment of its mark. Sides 0 right (+1, 0), 1 left (-1, 0), 2
// top (0, +1), 3 bottom (0, -1), 5, 6, 7 drawn as 2, 3, 1; a spread bar
// (side 4) points from the section centre by its offset divided by
// b / 2 - cover - r, or when that is not positive by the unit vector of the
// offset, (0, 1) for a bar at the centre.
struct ColumnBarDirection {
  double dx = 0, dy = 0;
  int alignment = 14;
};
ColumnBarDirection BarDirection(int side, TPoint offsetFromCentre, int32_t b, int32_t cover, int32_t radius);
// A bar dot: a filled circle of radius r + one pixel at p in the colour.
void DrawColumnBarDot(cDrawing& d, TPoint p, int32_t radius, uint32_t colour);

// ---- stirrups ----
// One stirrup section: the axis inset s from the section faces (cover - d /
// 2), the stirrup diameter d, the hook length gs in diameters, the legs in
// the two directions, the section sizes h (along x) and b, and whether the
// developed lengths are written (height T3).
struct ColumnStirrupShape {
  int32_t inset = 0;
  int32_t diameter = 0;
  double hook = 10;
  int legsMain = 2, legsSecondary = 2;
  int32_t h = 0, b = 0;
  bool wall = false;
  bool lengths = false;
  int32_t textHeight = 0;
};
// The closed stirrup (a wall: its two horizontal lines h + 300 long) with
// its hooks and the ties; ties are spaced only when there are some.
void DrawColumnRectangularStirrups(cDrawing& d, const TPoint corners[4], const ColumnStirrupShape& shape);
// A circular hoop of radius r about the centre with its two overlap tails
// and the dimension of its outer diameter (height T3, purple).
void DrawColumnCircularStirrup(cDrawing& d, int32_t radius, double hook, int32_t diameter, TPoint centre,
                               int32_t textHeight);
// Developed lengths (mm): a tie across `size` is size + 2 (gs + 5) d - 2 s.
int32_t ColumnTieDevelopedLength(int32_t size, int32_t inset, double hook, int32_t diameter);

// ---- check histograms ----
// The bar rectangles of a histogram arm: between root and root - (trunc(L),
// w) (horizontal) or root - (w, trunc(L)) (vertical).
void HorizontalBarOutline(TPoint root, int32_t width, double length, TPoint corners[4]);
void VerticalBarOutline(TPoint root, int32_t width, double length, TPoint corners[4]);
// Fills one histogram bar: grey pen, the type's colour (0 blue, 1 aqua -
// hatched forward-diagonal off the screen -, 2 purple for shear and fuchsia
// for bending, 3 and 4 grey, 5 lime, other black).
void FillCheckBar(cDrawing& d, const TPoint corners[4], int type, int checkKind);
// Three dotted grey lines: from-to moved by 1, 2 and 3 steps; then the pen
// solid, width 1, black.
void DrawPanelGuides(cDrawing& d, TPoint step, TPoint from, TPoint to);

// The values of a resistance histogram, per direction n (0 +x, 1 -x, 2 +y,
// 3 -y): capacity and demand in drawing units of the kind (bending x 1e-6,
// shear x 1e-3), the colour offset (2 where a bending demand is negative),
// and the scale base (the largest capacity before the unit factor).
struct ColumnResistanceCross {
  double capacity[4] = {}, demand[4] = {};
  int colourOffset[4] = {};
  double largest = 0;
};
// From the zone's state of the limit state; shear capacities from the
// storey's foot zone, the scale from the larger of foot and head.
ColumnResistanceCross ResistanceCrossOf(const ColumnZoneState& zone, const ColumnZoneState& foot,
                                        const ColumnZoneState& head, int checkKind);
// The scale of an arm 4u long: 4u / (f + 1), f = (largest - 1) x 0.001 (x
// 0.001 again for bending).
double ResistanceScale(double largest, int checkKind, int32_t u);
// The cross centred at c with arms from u to 5u: per direction a capacity
// bar 2u wide (type 3 + offset), three guides at its quarters and the demand
// bar u wide (type 2 + offset) on the arm's axis.
void DrawResistanceCross(cDrawing& d, TPoint c, int32_t u, const ColumnResistanceCross& values, int checkKind);

// The values of a stress histogram (x 100) and their limits (x 100; a limit
// not above 0 draws no bar of its kind).
struct ColumnStressCross {
  double concrete[4] = {}, steel[4] = {};
  double concreteLimit = 0, steelLimit = 0;
};
ColumnStressCross StressCrossOf(const ColumnZoneState& zone, const ColumnZoneState& foot,
                                const ColumnZoneState& head, int checkKind, double concreteLimit, double steelLimit);
// Per direction a silver panel over the arm, guides at u, 2u, 3u from its
// start, the concrete bar (type 1) and the steel bar (type 0), 7 (u / 6)
// wide, a stress at its limit ending at the panel's end.
void DrawStressCross(cDrawing& d, TPoint c, int32_t u, const ColumnStressCross& values, int checkKind);

}  // namespace colrebar
