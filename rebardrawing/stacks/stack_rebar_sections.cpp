// The column-stack drawing's left-hand parts: cross-sections with their
// bars, stirrup shapes, check histograms and the orientation symbol.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "design/columns/column_checks.h"
#include "design/columns/column_stack.h"
#include "design/records/design_records.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
#include "rebardrawing/columns/column_sections.h"
#include "rebardrawing/stacks/stack_rebar_drawing.h"

// Sums the four sides of the section, each shortened by the inset at both ends, and adds k + 5
// diameters for each of the two closing ends. The factor 2 is applied before the integer division,
// so the result truncates once, at the end: 300 by 500 with inset 26, k 10 and d 8 gives 2 * 816 /
// 10 = 163.
int32_t cDisArmPls::StirrupShapeCentimetres(int32_t width, int32_t depth, int32_t inset, int32_t k, int32_t d) {
  return 2 * (width + depth - 4 * inset + (k + 5) * d) / 10;
}

uint32_t cDisArmPls::MarkColour() const { return IsDxf() ? kBlack : kRed; }

// The result is a multiple of the stirrup diameter, not a length: callers multiply it by d. Walls
// and columns take their steel from different tables, chosen by the storey's isWall. Without a
// stack, or with a storey or level outside its range, the multiple is 10.
int32_t cDisArmPls::HookLength(int storey) const {
  const cGeoPil* g = Stack();
  if (!g || storey < 0 || storey >= g->storeyCount) return 10;
  const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(storey)];
  const RecordTable<BarSpecRecord>& t = s.isWall ? WallSpecTable.bars : ColumnSpecTable.bars;
  if (s.level < 0 || s.level >= t.Capacity()) return 10;
  return StirrupHookOfSteel(t[s.level].ts);
}

// R is the middle of the left side, so callers can line sections up along a vertical. The corners
// start at the lower right and run upper right, upper left, lower left; dimensions, stirrup texts
// and the dashed side line all index them in that order. The half height is an integer, so a
// distance of 405 is drawn 404 high.
void cDisArmPls::SectionOutline(int zone, TPoint R, TPoint (&P)[4]) const {
  const int32_t w = std::abs(FacePosition(zone, faceOrder[0]) - FacePosition(zone, faceOrder[1]));
  const int32_t h = std::abs(FacePosition(zone, faceOrder[2]) - FacePosition(zone, faceOrder[3])) / 2;
  P[0] = {R.x + w, R.y - h};
  P[1] = {R.x + w, R.y + h};
  P[2] = {R.x, R.y + h};
  P[3] = {R.x, R.y - h};
}

void cDisArmPls::DrawCrossSection(int zoneKind, int storey, int32_t y) {
  const cGeoPil* g = Stack();
  if (!g) return;
  // Zones are stored two per storey, kind 0 and then kind 1, so storey 3 with kind 1 is zone 7.
  // The range test on z also covers a storey outside the stack.
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  const TPoint R{sectionColumnX, y};
  TPoint P[4];
  SectionOutline(z, R, P);
  const TPoint C{(P[0].x + P[2].x) / 2, (P[0].y + P[2].y) / 2};
  // The layer members keep their values after a method returns, so each part of the drawing sets
  // its own before it draws. They change again further down, before the bars.
  dxfLineLayer = LayerOutline;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerOutlineTexts;
  const int placement = columnLine < ColumnLineTable.Capacity() ? ColumnLineTable[columnLine].filo : 5;
  const int32_t p2 = FacePosition(z, faceOrder[1]), p3 = FacePosition(z, faceOrder[2]),
                p4 = FacePosition(z, faceOrder[3]);
  // Placement 5 puts the column line at the centre of the section, as the pairs in
  // DrawColumnLineMark show, and draws no dot here.
  if (placement != 5) {
    SetPen(PenModeCopy, PenSolid, MarkColour(), 1);
    FillEllipse(15, 15, {R.x - p2, R.y + (p3 - p4) / 2 - p3}, MarkColour(), MarkColour(), BrushSolid);
  }
  SetPen(PenModeCopy, PenSolid, kBlue, 1);
  const int32_t depth = zone.faces[faceOrder[0]].depth;
  // Shapes below 3 are drawn as rectangles from the four corners; the others become a circle whose
  // diameter is the depth of the view's first face.
  if (zone.shape < 3) {
    SetBrush(BrushClear, kWhite);
    DrawPolygon(P, 4);
    SetPen(PenModeCopy, PenDot, MarkColour(), 0);
    // The dashed line follows one side of the plan through the views. DrawSectionBars turns the
    // plan's positive x to the right, left, down or up for first faces 0, 1, 2 and 3, and each
    // case here picks the side lying that way.
    switch (faceOrder[0]) {
      case 0: DrawLine({P[0].x + 10, P[0].y}, {P[1].x + 10, P[1].y}); break;
      case 1: DrawLine({P[2].x + 10, P[2].y}, {P[3].x + 10, P[3].y}); break;
      case 2: DrawLine({P[3].x, P[3].y - 10}, {P[0].x, P[0].y - 10}); break;
      default: DrawLine({P[1].x, P[1].y + 10}, {P[2].x, P[2].y + 10}); break;
    }
  } else {
    SetBrush(BrushClear, kWhite);
    DrawCircle(depth / 2, C);
  }
  const int32_t T3 = textHeights[3];
  if (sectionDimensions) {
    // Each dimension runs upwards or to the right, so that its measure
    // reads from the bottom or the right of the sheet and stands outside
    // the section: the depth left of it, the width above it.
    DrawDimension(T3, AlignCentre + AlignBottom, {P[3].x - T3 / 2, P[3].y}, {P[2].x - T3 / 2, P[2].y}, kPurple,
                  kPurple, 1);
    DrawDimension(T3, AlignCentre + AlignBottom, {P[2].x, P[2].y + T3 / 2}, {P[1].x, P[1].y + T3 / 2}, kPurple,
                  kPurple, 1);
  }
  if (!barsInSections) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerScheduleBars;
  for (int j = 0; j < g->barGroupCount; ++j) {
    const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
    const ColumnBarRun* r = RunOf(b);
    if (!r || b.collectIndex == 0) continue;
    // Runs and bar groups count zones from 1 while z counts from 0, hence z + 1. With z = 4, a run
    // from zone 3 to zone 6 covers the section because 5 lies between them.
    const bool covers = r->firstZone <= z + 1 && z + 1 <= r->lastZone;
    // A group that belongs to this zone although its run does not cover it is drawn when
    // anchoredBarsInSections asks for it.
    const bool anchored = b.zone == z + 1;
    if (!covers && !(anchored && anchoredBarsInSections)) continue;
    DrawSectionBars(b, z, IsCurrentRun(b), C, R);
  }
}

// Places one bar in three steps: the plan point is turned into the view, corrected for the change
// of the face since the run began, and set back from the face where the run's own group starts.
// The order matters, because the direction of a bar without a slot is measured from its turned
// position.
void cDisArmPls::DrawSectionBars(const ColumnBarGroup& b, int z, bool current, TPoint C, TPoint R) {
  const ColumnBarRun* r = RunOf(b);
  if (!r) return;
  const int32_t rho = r->diameter / 2;
  // Brings any side number into 0 to 3, negative ones included, where % alone would give a
  // negative remainder: 5 becomes 1 and -1 becomes 3.
  const int face = ((r->side % 4) + 4) % 4;
  // Slot 4 means that the bar belongs to no single arm of the view. It remains for sides of 4 and
  // above, and such a bar moves along its line to the centre instead of along an axis.
  int slot = 4;
  if (r->side < 4)
    for (int k = 0; k < 4; ++k)
      if (faceOrder[k] == r->side) slot = k;
  // How far the bar's face lies from where it was in the run's first zone. firstZone counts from
  // 1, and the max keeps a value of 0 on the first zone instead of index -1.
  const int32_t delta = FacePosition(z, face) - FacePosition(std::max(0, r->firstZone - 1), face);
  const int32_t gx = b.planPoint.x, gy = b.planPoint.y;
  const int32_t p2 = FacePosition(z, faceOrder[1]), p3 = FacePosition(z, faceOrder[2]),
                p4 = FacePosition(z, faceOrder[3]);
  TPoint B, A;
  // B is the plan point after a quarter or half turn, and A leads from R, the middle of the left
  // side, to the column line. With first face 2 a bar at (100, 20) turns to (20, -100); with first
  // face 0 and p2 = -150 the column line lies 150 right of R.
  switch (faceOrder[0]) {
    case 0: B = {gx, gy}; A = {-p2, (-p3 - p4) / 2}; break;
    case 1: B = {-gx, -gy}; A = {p2, (p3 + p4) / 2}; break;
    case 2: B = {gy, -gx}; A = {-p2, (p3 + p4) / 2}; break;
    default: B = {-gy, gx}; A = {p2, (-p3 - p4) / 2}; break;
  }
  TPoint P = Add(Add(R, A), B);
  // A direction pointing outwards from the section, along the slot's axis or from the centre
  // through the bar. The setback below subtracts it, so it moves the bar inwards.
  double ux = 0, uy = 0;
  switch (slot) {
    case 0: P.x += delta; ux = 1; break;
    case 1: P.x += delta; ux = -1; break;
    case 2: P.y -= delta; uy = 1; break;
    case 3: P.y -= delta; uy = -1; break;
    default: {
      // The unit vector from the centre to the bar: an offset of (30, 40) has length 50 and gives
      // (0.6, 0.8), so a change of 10 moves the bar by 6 and 8 towards the centre.
      const double dx = static_cast<double>(P.x) - C.x, dy = static_cast<double>(P.y) - C.y;
      const double l = std::sqrt(dx * dx + dy * dy);
      // A bar at the very centre has no direction towards it: it stays.
      if (l > 0) {
        ux = dx / l;
        uy = dy / l;
        P.x -= TruncToInt32(ux * std::abs(delta));
        P.y -= TruncToInt32(uy * std::abs(delta));
      }
      break;
    }
  }
  uint32_t colour = current ? kRed : kBlack;
  // In the group's own zone, with the face unchanged, the bar is set three radii inwards so that
  // it does not lie on the place of a bar at the face. A diameter of 16 gives 3 * 8 = 24. Grey
  // replaces the colour of the current run as well.
  if (b.zone == z + 1 && delta == 0) {
    P.x -= TruncToInt32(ux * 3 * rho);
    P.y -= TruncToInt32(uy * 3 * rho);
    colour = kGrey;
  }
  SetPen(PenModeCopy, PenSolid, colour, 1);
  colrebar::DrawColumnBarDot(*this, P, rho, colour);
}

void cDisArmPls::DrawStirrupShape(int zoneKind, int storey, bool noSuffix, int32_t y) {
  const cGeoPil* g = Stack();
  const ColumnStirrupRecord* st = Stirrups();
  if (!g || !st) return;
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  // The stirrup records are indexed by the same z as the zones, so the range test above serves
  // both.
  const ColumnStirrupRecord& S = st[z];
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  // Middle and end zones have their own columns on the sheet; kind 1 is the middle one.
  const TPoint R{zoneKind == 1 ? middleStirrupX : endStirrupX, y};
  TPoint P[4];
  SectionOutline(z, R, P);
  const int32_t d = S.diameter;
  const int32_t i = zone.cover - d / 2;
  const int32_t k = HookLength(storey);
  // DrawRectangularStirrup and DrawCircularStirrup set no layers themselves and work on the ones
  // chosen here.
  dxfLineLayer = LayerStirrupShapes;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerStirrupTexts;
  if (zone.shape < 3)
    DrawRectangularStirrup(P, zone.cover, z, k);
  else
    DrawCircularStirrup(zone.faces[faceOrder[0]].depth / 2 - i, k, d, {(P[0].x + P[2].x) / 2, (P[0].y + P[2].y) / 2});
  if (!globalLabels) return;
  // An odd z is a middle zone, an even one an end zone. A diameter of 8 at spacing 150 reads 8/150
  // (m) after the diameter sign when z is odd.
  const char* suffix = noSuffix ? "" : (z % 2 == 1 ? " (m)" : " (e)");
  char text[64];
  std::snprintf(text, sizeof text, "%c%d/%d%s", kDiameterSign, d, S.spacing, suffix);
  const int32_t T3 = textHeights[3];
  // Along the top side from left to right, above it; the developed
  // length along the bottom side, below it: both read upright.
  DrawTextAlong(text, AlignCentre + AlignBottom, P[2], P[1], T3, kGreen);
  // Walls show no developed length. For columns it is computed with the same inset and hook
  // multiple that the shape is drawn with, so figure and number agree.
  if (!WallOfLine(columnLine)) {
    const ColumnFaceBlock& f = zone.faces[faceOrder[0]];
    DrawTextAlong(Format("%d", StirrupShapeCentimetres(f.width, f.depth, i, k, d)), AlignCentre + AlignTop, P[3],
                  P[0], T3, kPurple);
  }
}

void cDisArmPls::DrawRectangularStirrup(const TPoint (&P)[4], int32_t cover, int z, int32_t k) {
  const cGeoPil* g = Stack();
  const ColumnStirrupRecord* st = Stirrups();
  if (!g || !st) return;
  const ColumnStirrupRecord& S = st[z];
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  colrebar::ColumnStirrupShape shape;
  shape.diameter = S.diameter;
  // Must stay equal to the inset in DrawStirrupShape, from which the written length is computed.
  shape.inset = cover - S.diameter / 2;
  shape.hook = k;
  shape.wall = WallOfLine(columnLine);
  // The legs of the structure's directions as the view shows them: turned
  // with the view on a column.
  const bool turned = !shape.wall && viewDirection == 1;
  shape.legsMain = turned ? S.legsSecondary : S.legsMain;
  shape.legsSecondary = turned ? S.legsMain : S.legsSecondary;
  // The shape's h is the width of the first face and its b the depth, so the two are not
  // interchangeable with the field names of the face block.
  shape.h = zone.faces[faceOrder[0]].width;
  shape.b = zone.faces[faceOrder[0]].depth;
  shape.lengths = detailedLengths != 0;
  // The lengths of the single pieces are written at 0.6 of the normal text height: 25 becomes 15.
  shape.textHeight = TruncToInt32(0.6 * textHeights[3]);
  // Ties are spaced by the shared drawing only when there are some.
  const TPoint corners[4] = {P[0], P[1], P[2], P[3]};
  colrebar::DrawColumnRectangularStirrups(*this, corners, shape);
}

void cDisArmPls::DrawCircularStirrup(int32_t r, int32_t k, int32_t d, TPoint M) {
  colrebar::DrawColumnCircularStirrup(*this, r, k, d, M, textHeights[3]);
}

// ---- histograms ------------------------------------------------------------------
// The crosses are the column drawings' own (arms from u = 40 to 200, the
// capacity bar 80 wide, the demand bar 40); each arm here shows the face of
// the view's face order: right the first, left the second, up the third,
// down the fourth.

void cDisArmPls::DrawResistanceHistogram(int zoneKind, int storey, int32_t y) {
  const cGeoPil* g = Stack();
  if (!g) return;
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  if (zone.flags & ZoneSkipped) return;
  // Clamped because it indexes the state arrays of the zones; a stored limit state outside the
  // range takes the nearest valid one.
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  // The cross also receives both zones of the storey, the end one at 2 * storey and the middle one
  // after it, besides the zone being drawn.
  const colrebar::ColumnResistanceCross byFace = colrebar::ResistanceCrossOf(
      zone.states[ls], g->zones[static_cast<size_t>(2 * storey)].states[ls],
      g->zones[static_cast<size_t>(2 * storey + 1)].states[ls], checkKind);
  // Starts as a copy so that whatever the cross holds besides the arrays rearranged below is
  // carried over.
  colrebar::ColumnResistanceCross byArm = byFace;
  for (int slot = 0; slot < 4; ++slot) {
    // Values arrive numbered by face and leave numbered by arm: if faceOrder begins with 2, the
    // right arm shows face 2. Colour offsets must move with their values.
    const int n = faceOrder[slot];
    byArm.capacity[slot] = byFace.capacity[n];
    byArm.demand[slot] = byFace.demand[n];
    byArm.colourOffset[slot] = byFace.colourOffset[n];
  }
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerStresses;
  colrebar::DrawResistanceCross(*this, {histogramColumnX, y}, 40, byArm, checkKind);
}

void cDisArmPls::DrawStressHistogram(int zoneKind, int storey, const LevelDesignRecord& D, int32_t y) {
  const cGeoPil* g = Stack();
  if (!g) return;
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  if (zone.flags & ZoneSkipped) return;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  // Check kind 0 compares bar steel with concrete in compression; the other kinds compare stirrup
  // steel with the shear base value.
  const bool bars = checkKind == 0;
  // A design value of 0 draws no bar against it.
  const double steelLimit = (bars ? D.barSteel[ls] : D.stirrupSteel[ls]) * 100;
  const double concreteLimit = (bars ? D.concreteCompression[ls] : D.shearBase[ls]) * 100;
  const colrebar::ColumnStressCross byFace = colrebar::StressCrossOf(
      zone.states[ls], g->zones[static_cast<size_t>(2 * storey)].states[ls],
      g->zones[static_cast<size_t>(2 * storey + 1)].states[ls], checkKind, concreteLimit, steelLimit);
  colrebar::ColumnStressCross byArm = byFace;
  for (int slot = 0; slot < 4; ++slot) {
    // The same change from face to arm as in DrawResistanceHistogram, so both histograms point the
    // same way.
    byArm.concrete[slot] = byFace.concrete[faceOrder[slot]];
    byArm.steel[slot] = byFace.steel[faceOrder[slot]];
  }
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerStresses;
  colrebar::DrawStressCross(*this, {histogramColumnX, y}, 40, byArm, checkKind);
}

// ---- orientation -------------------------------------------------------------------

void cDisArmPls::RotatedSectionSquare(int32_t half, int mirror, TPoint (&c)[4], TPoint centre) const {
  // A column line outside the table leaves the square unturned.
  double cs = 1, sn = 0;
  if (columnLine >= 0 && columnLine < ColumnLineTable.Capacity()) {
    cs = ColumnLineTable[columnLine].dirCos[0];
    // A mirror of -1 reverses the sense of the rotation, and 1 keeps it.
    sn = ColumnLineTable[columnLine].dirCos[1] * mirror;
  }
  const TPoint base[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  // A plain rotation about the centre. With cosine 0, sine 1 and half 100, the corner (-100, -100)
  // goes to (100, -100). The corners run anticlockwise from the lower left, an order different
  // from SectionOutline's, and DrawColumnLineMark depends on it.
  for (int k = 0; k < 4; ++k)
    c[k] = {centre.x + TruncToInt32(base[k].x * cs - base[k].y * sn),
            centre.y + TruncToInt32(base[k].y * cs + base[k].x * sn)};
}

void cDisArmPls::DrawColumnLineMark(int placement, const TPoint (&c)[4]) {
  // Each placement is the midpoint of two corners of the square, and a corner paired with itself
  // gives that corner. Before rotation 1, 2, 3 run down the left side, 4, 5, 6 down the middle and
  // 7, 8, 9 down the right; 5 is the midpoint of a diagonal, the centre.
  static const int pairs[9][2] = {{3, 3}, {3, 0}, {0, 0}, {3, 2}, {3, 1}, {0, 1}, {2, 2}, {2, 1}, {1, 1}};
  const int p = placement >= 1 && placement <= 9 ? placement : 5;
  const TPoint a = c[pairs[p - 1][0]], b = c[pairs[p - 1][1]];
  SetPen(PenModeCopy, PenSolid, MarkColour(), 1);
  FillEllipse(10, 10, {(a.x + b.x) / 2, (a.y + b.y) / 2}, MarkColour(), MarkColour(), BrushSolid);
}

void cDisArmPls::DrawOrientation() {
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerOrientation;
  // The symbol stands above the drawing's top edge, clear of the text height there.
  const TPoint O{sectionColumnX, yMax + textHeights[2] + 150};
  TPoint c[4];
  RotatedSectionSquare(100, 1, c, Add(O, {150, 150}));
  double cs = 1, sn = 0;
  if (columnLine >= 0 && columnLine < ColumnLineTable.Capacity()) {
    cs = ColumnLineTable[columnLine].dirCos[0];
    sn = ColumnLineTable[columnLine].dirCos[1];
  }
  // A step of 15 along the column's own direction. The dashed line lies one step outside the side
  // between corners 1 and 2, and the axis stubs are two steps long.
  const TPoint v{TruncToInt32(15 * cs), TruncToInt32(15 * sn)};
  SetPen(PenModeCopy, PenDot, MarkColour(), 0);
  DrawLine(Add(c[1], v), Add(c[2], v));
  SetPen(PenModeCopy, PenSolid, kBlack, 2);
  // One polyline draws both axes: it starts at the barb of Y, goes through its tip down to O, and
  // ends at the barb of X.
  const TPoint axes[7] = {Add(O, {10, 225}), Add(O, {-10, 250}), Add(O, {0, 300}), O,
                          Add(O, {300, 0}),  Add(O, {250, -10}), Add(O, {225, 10})};
  DrawPolyline(axes, 7);
  const TPoint m03{(c[0].x + c[3].x) / 2, (c[0].y + c[3].y) / 2}, m12{(c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2};
  DrawLine(Sub(m03, {2 * v.x, 2 * v.y}), m03);
  DrawLine(m12, Add(m12, {2 * v.x, 2 * v.y}));
  DrawText(0, " X ", Add(O, {300, 0}), AlignBottom, textHeights[3], kBlack);
  DrawText(0, " Y ", Add(O, {0, 300}), AlignRight, textHeights[3], kBlack);
  TPoint square[4] = {c[0], c[1], c[2], c[3]};
  // Filled after the lines and before the mark, so that the dot of the column line stays visible
  // on top of the square.
  FillPolygon(square, 4, kBlack, kSilver, BrushSolid);
  const int placement = columnLine < ColumnLineTable.Capacity() ? ColumnLineTable[columnLine].filo : 5;
  DrawColumnLineMark(placement, c);
}
