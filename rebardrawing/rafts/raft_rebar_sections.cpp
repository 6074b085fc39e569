// The raft-field drawing's cross-sections, section bars and check graphics.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "design/rafts/raft_geometry.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "platform/strings.h"
#include "rebardrawing/rafts/raft_rebar_drawing.h"
#include "rebardrawing/rafts/raft_rebar_style.h"


namespace {

// Turns p a quarter turn counterclockwise about the origin when `turned` is set, so one rectangle
// serves both mesh directions: (-600, 300) becomes (-300, -600). The turn has to come before the
// shift to the diagram centre, or the bar would swing away from it.
TPoint RaftTurn(TPoint p, bool turned) { return turned ? TPoint{-p.y, p.x} : p; }

// Prints v without decimals. A number too long for the 48 characters is cut by snprintf rather
// than written past the buffer.
std::string RaftFixed0(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

// The hub's limit state, held within the range of the limit-state table so that it can serve as an
// index and as a string offset. A value below 0 gives the first state, one past the end the last.
int RaftLimitState() { return std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1); }

// The names sit in consecutive string resources from 10320, in limit-state order, so state 2 reads
// 10322. Reordering the states means reordering the strings.
std::string RaftLimitStateName() { return LoadResString(10320 + RaftLimitState()); }

}  // namespace

// Places the box clear of the beam by one label width w, and T3 above the outline. Part 1 starts
// at P4 and adds the box's own 400, since the anchor is a right-hand corner: with S.x = 0, P4.x =
// 300 and w = 250 the box spans 550 to 950. Part 0 ends w to the left of P5. `side` is not checked
// here; both histogram methods check it before they call.
TPoint cDisArmPlt::HistogramAnchor(int side, int part) {
  const RaftSection& s = sections[static_cast<size_t>(side)];
  const int32_t T3 = textHeights[3], w = LabelWidth();
  const TPoint S = sectionOrigins[side];
  return part == 1 ? TPoint{S.x + s.outline[4].x + w + 400, S.y + s.outline[4].y + T3}
                   : TPoint{S.x + s.outline[5].x - w, S.y + s.outline[5].y + T3};
}

void cDisArmPlt::DrawBox(TPoint a, TPoint b) { FillRectangle(raftrebar::kBlack, raftrebar::kLight, a, b, BrushSolid); }

// Draws a mark half of T3 long from p, with dx and dy giving the direction as -1, 0 or 1. It uses
// the pen in force, so the caller sets a solid pen first.
void cDisArmPlt::Tick(TPoint p, int dx, int dy) {
  const int32_t t = textHeights[3] / 2;
  DrawLine(p, {p.x + dx * t, p.y + dy * t});
}

// ---- sections ----------------------------------------------------------------------------

void cDisArmPlt::DrawSections() {
  const int32_t T1 = textHeights[1], T3 = textHeights[3];
  // The bound of 16 is the size of sectionOrigins; a side beyond it gets no section.
  for (int i = 0; i < static_cast<int>(sections.size()) && i < 16; ++i) {
    const RaftSection& s = sections[static_cast<size_t>(i)];
    const TPoint S = sectionOrigins[i];
    TPoint P[8];
    for (int k = 0; k < 8; ++k) P[k] = raftrebar::RaftAdd(s.outline[k], S);
    // Set again for each section, because the dimensions and checks of the previous one leave
    // other layers selected.
    dxfLineLayer = dxfHatchLayer = dxfTextLayer = raftrebar::LayerSectionOutline;
    const std::string letter = SectionLetter(i);
    DrawText(0, "Sezione " + letter + " - " + letter, {S.x, S.y + 2 * T3 + T1 + 400}, AlignLeft + AlignTop, T1, raftrebar::kNavy);
    // Types 5 and 6 have their P1-P2 edge drawn solid instead of dotted, get a second width
    // dimension from P3 to P2, and have no histogram beyond the beam.
    const bool open = s.type == 5 || s.type == 6;
    SetPen(PenModeCopy, PenSolid, raftrebar::kBlue, 1);
    DrawLine(P[0], P[1]);
    SetPen(PenModeCopy, open ? PenSolid : PenDot, raftrebar::kBlue, 1);
    DrawLine(P[1], P[2]);
    SetPen(PenModeCopy, PenSolid, raftrebar::kBlue, 1);
    // P2 to P7 stays an unclosed polyline: the remaining edges are drawn one by one because P1-P2
    // and P7-P0 may need a different pen.
    const TPoint top[6] = {P[2], P[3], P[4], P[5], P[6], P[7]};
    DrawPolyline(top, 6);
    SetPen(PenModeCopy, PenDot, raftrebar::kBlue, 1);
    DrawLine(P[7], P[0]);
    dxfTextLayer = raftrebar::LayerSectionDimensions;
    SetBrush(BrushSolid, raftrebar::kPurple);
    if (sectionDimensions) {
      auto dim = [&](TPoint a, TPoint b) { DrawDimension(T3, AlignCentre + AlignBottom, a, b, raftrebar::kPurple, raftrebar::kPurple, 0); };
      // The width dimensions share one line, T3 above the beam top at P5.
      const int32_t u = P[5].y + T3;
      dim({P[5].x, u}, {P[4].x, u});
      if (open) dim({P[3].x, u}, {P[2].x, u});
      const int32_t xr = P[1].x + 2 * T3;
      // With a ledge between P3 and P2 the right-hand height is split at P2. For P1.y = -500, P2.y
      // = -200 and P4.y = 0 the dimensions are 300 and 200; without a ledge there is a single one
      // of 500.
      if (P[2].x - P[3].x > 0) {
        dim({xr, P[1].y}, {xr, P[2].y});
        dim({xr, P[2].y}, {xr, P[4].y});
      } else {
        dim({xr, P[1].y}, {xr, P[4].y});
      }
      const int32_t xl = P[0].x - T3;
      dim({xl, P[0].y}, {xl, P[7].y});
      dim({xl, P[7].y}, {xl, P[5].y});
    }
    if (checks) {
      // The histogram methods set no layer themselves and rely on this one.
      dxfLineLayer = dxfHatchLayer = dxfTextLayer = raftrebar::LayerStresses;
      if (StrengthSwitch()) {
        DrawSectionStrengthHistogram(i, 0);
        if (!open) DrawSectionStrengthHistogram(i, 1);
      }
      if (StressSwitch()) {
        DrawSectionStressHistogram(i, 0);
        if (!open) DrawSectionStressHistogram(i, 1);
      }
    }
  }
}

// Draws each section's bars twice, in place and as an exploded copy below that carries the labels
// and leg lengths. The in-place copy of the current bar is held back until both bars are done, so
// that the other bar cannot cover it.
void cDisArmPlt::DrawSectionBars() {
  const cGeoPlt* raft = RaftGeometry;
  if (!raft) return;
  const int n = raft->VertexCount();
  const int32_t T2 = textHeights[2], T3 = textHeights[3];
  dxfLineLayer = dxfHatchLayer = raftrebar::LayerSectionBars;
  dxfTextLayer = raftrebar::LayerSectionLabels;
  for (int i = 0; i < static_cast<int>(sections.size()) && i < 16; ++i) {
    const RaftSection& s = sections[static_cast<size_t>(i)];
    const TPoint S = sectionOrigins[i];
    const RaftSectionBar* red = nullptr;
    TPoint redOrigin = S;
    for (int b = 0; b < 2; ++b) {
      const RaftSectionBar& bar = s.bars[b];
      if (bar.count < 2) continue;  // a bar without points is skipped
      const int number = b == 0 ? OwnBarNumber(i) : NeighbourBarNumber(n, i);
      const uint32_t colour = BarColour(number);
      const int32_t diameter = bar.record.diameter;
      TPoint placed[16], copy[16];
      // Bar 2 drops below the copy of bar 1 when there is one. With T3 = 50, e8 = 300 and e12 =
      // 400, bar 1 drops 400 and bar 2 drops 900, or 800 when bar 1 is missing. The layout has to
      // reserve the same depth.
      const int32_t drop = b == 0 ? 2 * T3 + s.e8 : s.e8 + s.e12 + (s.bars[0].count >= 2 ? 4 * T3 : 2 * T3);
      for (int k = 0; k < bar.count; ++k) {
        placed[k] = raftrebar::RaftAdd(bar.points[k], S);
        copy[k] = {placed[k].x, placed[k].y - drop};
      }
      // Any colour other than black marks the current bar. Its exploded copy is still drawn at
      // once, in that colour.
      if (colour == raftrebar::kBlack) {
        SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, diameter);
        DrawPolyline(placed, bar.count);
      } else {
        red = &bar;
      }
      SetPen(PenModeCopy, PenSolid, colour, diameter);
      DrawPolyline(copy, bar.count);
      // The dot sits on the second point, which exists because bars with fewer than two points
      // were skipped above.
      FillEllipse(40, 40, copy[1], raftrebar::kBlack, raftrebar::kBlack, BrushSolid);
      if (labels) {
        char text[96];
        // The label legs are clamped to the bar's own points, so a short bar cannot make the label
        // read past them.
        const int k1 = std::clamp(bar.label1, 0, bar.count - 1), k2 = std::clamp(bar.label2, 0, bar.count - 1);
        if (b == 0) {
          // Strips 0 and 1 are the mesh directions, strip 2 + i is the field's side of edge i, and
          // n + 2 + i is the part beyond it. The bar count comes from the field's own strip.
          const int count = raft->strips[static_cast<size_t>(2 + i)].bottomBarCount;
          // Spacing and length go from mm to whole cm, cutting the remainder: 12 bars of diameter
          // 16 at 200 mm, 1856 mm long, read 12, the diameter sign, 16/20 (185).
          std::snprintf(text, sizeof text, "%d%c%d/%d (%d)", count, raftrebar::kDiameterSign, diameter, bar.record.spacing / 10,
                        bar.length / 10);
          DrawTextAlong(text, AlignCentre + AlignTop, copy[k1], copy[k2], T2, raftrebar::kBlue);
        } else {
          // The neighbour's bar is labelled without a count, and its text runs along the leg in
          // the opposite sense, from label2 to label1.
          std::snprintf(text, sizeof text, "%c%d/%d (%d)", raftrebar::kDiameterSign, diameter, bar.record.spacing / 10,
                        bar.length / 10);
          DrawTextAlong(text, AlignCentre + AlignTop, copy[k2], copy[k1], T2, raftrebar::kBlue);
        }
      }
      if (legDimensions) {
        // The two bars walk their legs in opposite order, but each leg is passed with the same end
        // first, so the order changes only the sequence of output.
        if (b == 0)
          for (int k = 0; k + 1 < bar.count; ++k) DrawLegDimension(AlignBottom, copy[k + 1], copy[k]);
        else
          for (int k = bar.count - 2; k >= 0; --k) DrawLegDimension(AlignBottom, copy[k + 1], copy[k]);
      }
    }
    if (red) {
      // The current bar in place, over the other one.
      dxfLineLayer = dxfHatchLayer = raftrebar::LayerSectionBars;
      TPoint placed[16];
      for (int k = 0; k < red->count; ++k) placed[k] = raftrebar::RaftAdd(red->points[k], redOrigin);
      SetPen(PenModeCopy, PenSolid, raftrebar::kRed, red->record.diameter);
      DrawPolyline(placed, red->count);
    }
  }
}

// Writes a leg's length along it, or nothing when LegText finds the leg too short for the text
// height.
void cDisArmPlt::DrawLegDimension(int alignment, TPoint p, TPoint q) {
  const std::string text = LegText(textHeights[2], p, q);
  if (text.empty()) return;
  // Chooses the reading direction whichever end is passed first: a horizontal leg reads from left
  // to right, a vertical one from top to bottom.
  const bool forward = p.x < q.x || p.y > q.y;
  DrawTextAlong(text, alignment | AlignCentre, forward ? p : q, forward ? q : p, textHeights[2], raftrebar::kGreen);
}

// ---- histograms beside the sections -----------------------------------------------------

void cDisArmPlt::DrawSectionStrengthHistogram(int side, int part) {
  const cGeoPlt* raft = RaftGeometry;
  if (!raft || side < 0 || side >= static_cast<int>(sections.size())) return;
  const int n = raft->VertexCount();
  const TPoint anchor = HistogramAnchor(side, part);
  const int32_t x = anchor.x, y = anchor.y;
  const size_t strip = static_cast<size_t>(part == 1 ? n + 2 + side : 2 + side);
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  DrawBox({x - 400, y}, {x, y + 400});
  SetPen(PenModeCopy, PenDot, raftrebar::kBlack, 1);
  DrawLine({x - 400, y + 200}, {x, y + 200});
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  Tick({x - 400, y}, -1, 0);
  Tick({x - 400, y + 400}, -1, 0);
  Tick({x, y}, 1, 0);
  Tick({x, y + 400}, 1, 0);
  // The frame is already drawn here, so a strip that does not exist leaves an empty box.
  if (strip >= raft->strips.size()) return;
  const RaftStripCheck c = RaftCheckOf(raft->strips[strip], RaftLimitState());
  int32_t q = 0;
  // A zero resistance has no bar.
  if (CheckBarHeight(c.acting, c.resisting, 400, q)) FillRectangle(raftrebar::kBlack, raftrebar::kFuchsia, {x - 333, y}, {x - 67, y + q}, BrushSolid);
}

// Shows steel and concrete stress against their limits on a common zero line at mid-height.
// Positive steel stress grows downward from the left edge and concrete upward from the right, each
// reaching the box edge at 200 when the limit is met: steel at 13 against 26 gives 100.
void cDisArmPlt::DrawSectionStressHistogram(int side, int part) {
  cGeoPlt* raft = RaftGeometry;
  if (!raft || side < 0 || side >= static_cast<int>(sections.size())) return;
  const int n = raft->VertexCount();
  const int ls = RaftLimitState();
  // True selects the edges' design record; the mesh diagram passes false.
  const RaftStressLimits limits = RaftAllowableStresses(*raft, ls, true);
  const int32_t T3 = textHeights[3];
  const TPoint anchor = HistogramAnchor(side, part);
  const int32_t x = anchor.x, y = anchor.y;
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  DrawBox({x - 400, y}, {x, y + 400});
  DrawLine({x - 400, y + 200}, {x, y + 200});
  for (int32_t h : {0, 200, 400}) {
    Tick({x - 400, y + h}, -1, 0);
    Tick({x, y + h}, 1, 0);
  }
  SetPen(PenModeCopy, PenDot, raftrebar::kBlack, 1);
  DrawLine({x - 400, y + 100}, {x, y + 100});
  DrawLine({x - 400, y + 300}, {x, y + 300});
  // Raising top-aligned text by half its height centres each figure on its tick.
  const int32_t half = T3 / 2;
  DrawText(0, "0", {x - 400 - half, y + 200 + half}, AlignRight + AlignTop, T3, raftrebar::kGreen);
  // The factor 100 turns kg/mm2 into kg/cm2 for the printed figure only; the bars compare the
  // values as they are.
  DrawText(0, RaftFixed0(100 * limits.steel), {x - 400 - half, y + half}, AlignRight + AlignTop, T3, raftrebar::kGreen);
  DrawText(0, RaftFixed0(100 * limits.steel), {x - 400 - half, y + 400 + half}, AlignRight + AlignTop, T3, raftrebar::kGreen);
  DrawText(0, "0", {x + half, y + 200 + half}, AlignLeft + AlignTop, T3, raftrebar::kGreen);
  DrawText(0, RaftFixed0(100 * limits.concrete), {x + half, y + half}, AlignLeft + AlignTop, T3, raftrebar::kGreen);
  DrawText(0, RaftFixed0(100 * limits.concrete), {x + half, y + 400 + half}, AlignLeft + AlignTop, T3, raftrebar::kGreen);
  const size_t strip = static_cast<size_t>(part == 1 ? n + 2 + side : 2 + side);
  if (strip >= raft->strips.size()) return;
  const RaftStripCheck c = RaftCheckOf(raft->strips[strip], ls);
  int32_t hs = 0, hc = 0;
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  if (CheckBarHeight(c.steel, limits.steel, 200, hs))
    FillRectangle(raftrebar::kBlack, raftrebar::kBlue, {x - 400, y + 200}, {x - 134, y + 200 - hs}, BrushSolid);
  if (CheckBarHeight(c.concrete, limits.concrete, 200, hc))
    FillRectangle(raftrebar::kBlack, raftrebar::kAqua, {x, y + 200}, {x - 266, y + 200 + hc}, BrushSolid);
}

// ---- the diagrams of the mesh directions -------------------------------------------------

void cDisArmPlt::DrawStrengthDiagram() {
  const cGeoPlt* raft = RaftGeometry;
  if (!raft || raft->strips.size() < 2) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = raftrebar::LayerStresses;
  const TPoint C = checkCentre;
  const int32_t T3 = textHeights[3];
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  DrawBox(raftrebar::RaftAdd(C, {-600, -600}), raftrebar::RaftAdd(C, {0, 600}));
  SetPen(PenModeCopy, PenDot, raftrebar::kBlack, 1);
  DrawLine(raftrebar::RaftAdd(C, {-600, 300}), raftrebar::RaftAdd(C, {0, 300}));
  DrawLine(raftrebar::RaftAdd(C, {-300, -600}), raftrebar::RaftAdd(C, {-300, 0}));
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  DrawLine(raftrebar::RaftAdd(C, {-600, 0}), C);
  Tick(raftrebar::RaftAdd(C, {-600, 600}), -1, 0);
  Tick(raftrebar::RaftAdd(C, {-600, 0}), -1, 0);
  Tick(raftrebar::RaftAdd(C, {-600, -600}), 0, -1);
  Tick(raftrebar::RaftAdd(C, {0, -600}), 0, -1);
  const int ls = RaftLimitState();
  for (int d = 0; d < 2; ++d) {
    const RaftStripCheck c = RaftCheckOf(raft->strips[static_cast<size_t>(d)], ls);
    int32_t q = 0;
    // A direction without a usable ratio is left out, and the other is still drawn.
    if (!CheckBarHeight(c.acting, c.resisting, 600, q)) continue;
    TPoint p[4] = {{0, 0}, {-600, 0}, {-600, q}, {0, q}};
    for (TPoint& v : p) v = raftrebar::RaftAdd(RaftTurn(v, d == 1), C);
    FillPolygon(p, 4, raftrebar::kBlack, raftrebar::kFuchsia, BrushSolid);
  }
  // The font has to be selected before TextWidth, which measures the room left for the figures
  // between diagram and key.
  SelectFont(0, TruncToInt32(T3 * xScale));
  const TPoint L = raftrebar::RaftAdd(C, {1200 + TextWidth(" 2200 "), 0});
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  DrawLine(L, raftrebar::RaftAdd(L, {800, 0}));
  FillRectangle(raftrebar::kBlack, raftrebar::kLight, raftrebar::RaftAdd(L, {133, 0}), raftrebar::RaftAdd(L, {666, 400}), BrushSolid);
  FillRectangle(raftrebar::kBlack, raftrebar::kFuchsia, raftrebar::RaftAdd(L, {133, 0}), raftrebar::RaftAdd(L, {666, 200}), BrushSolid);
  DrawText(0, RaftLimitStateName(), raftrebar::RaftAdd(L, {400, 400}), AlignCentre + AlignBottom, T3, raftrebar::kBlue);
  DrawText(0, "Flessione", raftrebar::RaftAdd(L, {400, 0}), AlignCentre + AlignTop, T3, raftrebar::kBlue);
}

// Gives each pair of mesh direction and material its own quadrant, with 600 standing for the
// allowable stress. Direction 0 has steel at upper left and concrete at lower right; the quarter
// turn puts direction 1's steel at lower left and its concrete at upper right.
void cDisArmPlt::DrawStressDiagram() {
  cGeoPlt* raft = RaftGeometry;
  if (!raft || raft->strips.size() < 2) return;
  const int ls = RaftLimitState();
  const RaftStressLimits limits = RaftAllowableStresses(*raft, ls, false);
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = raftrebar::LayerStresses;
  const TPoint C = checkCentre;
  const int32_t T3 = textHeights[3], half = T3 / 2;
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  DrawBox(raftrebar::RaftAdd(C, {-600, -600}), raftrebar::RaftAdd(C, {600, 600}));
  SetPen(PenModeCopy, PenDot, raftrebar::kBlack, 1);
  // The dotted lines mark half the limit, each in the quadrant and across the direction in which
  // that bar grows.
  DrawLine(raftrebar::RaftAdd(C, {-600, 300}), raftrebar::RaftAdd(C, {0, 300}));
  DrawLine(raftrebar::RaftAdd(C, {0, -300}), raftrebar::RaftAdd(C, {600, -300}));
  DrawLine(raftrebar::RaftAdd(C, {-300, -600}), raftrebar::RaftAdd(C, {-300, 0}));
  DrawLine(raftrebar::RaftAdd(C, {300, 0}), raftrebar::RaftAdd(C, {300, 600}));
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  const std::string steel = RaftFixed0(100 * limits.steel), concrete = RaftFixed0(100 * limits.concrete);
  // Left side: the steel limit at +600, 0 at the axis.
  Tick(raftrebar::RaftAdd(C, {-600, 600}), -1, 0);
  Tick(raftrebar::RaftAdd(C, {-600, 0}), -1, 0);
  DrawText(0, steel, raftrebar::RaftAdd(C, {-600 - T3, 600 + half}), AlignRight + AlignTop, T3, raftrebar::kGreen);
  DrawText(0, "0", raftrebar::RaftAdd(C, {-600 - T3, half}), AlignRight + AlignTop, T3, raftrebar::kGreen);
  // Bottom side, turned.
  Tick(raftrebar::RaftAdd(C, {-600, -600}), 0, -1);
  Tick(raftrebar::RaftAdd(C, {0, -600}), 0, -1);
  DrawText(900, steel, raftrebar::RaftAdd(C, {-600 - half, -600 - T3}), AlignRight + AlignTop, T3, raftrebar::kGreen);
  DrawText(900, "0", raftrebar::RaftAdd(C, {-half, -600 - T3}), AlignRight + AlignTop, T3, raftrebar::kGreen);
  // Right side: the concrete limit at -600.
  Tick(raftrebar::RaftAdd(C, {600, -600}), 1, 0);
  Tick(raftrebar::RaftAdd(C, {600, 0}), 1, 0);
  DrawText(0, concrete, raftrebar::RaftAdd(C, {600 + T3, -600 + half}), AlignLeft + AlignTop, T3, raftrebar::kGreen);
  DrawText(0, "0", raftrebar::RaftAdd(C, {600 + T3, half}), AlignLeft + AlignTop, T3, raftrebar::kGreen);
  // Top side, turned.
  Tick(raftrebar::RaftAdd(C, {600, 600}), 0, 1);
  Tick(raftrebar::RaftAdd(C, {0, 600}), 0, 1);
  DrawText(900, concrete, raftrebar::RaftAdd(C, {600 - half, 600 + T3}), AlignLeft + AlignTop, T3, raftrebar::kGreen);
  DrawText(900, "0", raftrebar::RaftAdd(C, {-half, 600 + T3}), AlignLeft + AlignTop, T3, raftrebar::kGreen);
  // The heavier axes go in before the bars, whose fill then lies over them.
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 2);
  DrawLine(raftrebar::RaftAdd(C, {-600, 0}), raftrebar::RaftAdd(C, {600, 0}));
  DrawLine(raftrebar::RaftAdd(C, {0, -600}), raftrebar::RaftAdd(C, {0, 600}));
  for (int d = 0; d < 2; ++d) {
    const RaftStripCheck c = RaftCheckOf(raft->strips[static_cast<size_t>(d)], ls);
    int32_t hs = 0, hc = 0;
    if (CheckBarHeight(c.steel, limits.steel, 600, hs)) {
      TPoint p[4] = {{-100, 0}, {-500, 0}, {-500, hs}, {-100, hs}};
      for (TPoint& v : p) v = raftrebar::RaftAdd(RaftTurn(v, d == 1), C);
      FillPolygon(p, 4, raftrebar::kBlack, raftrebar::kBlue, BrushSolid);
    }
    if (CheckBarHeight(c.concrete, limits.concrete, 600, hc)) {
      // The minus sign sends positive concrete stress away from the steel side: at half the limit
      // hc is 300 and the bar runs down to y = -300, or out to x = 300 once turned.
      TPoint p[4] = {{100, 0}, {500, 0}, {500, -hc}, {100, -hc}};
      for (TPoint& v : p) v = raftrebar::RaftAdd(RaftTurn(v, d == 1), C);
      FillPolygon(p, 4, raftrebar::kBlack, raftrebar::kAqua, BrushSolid);
    }
  }
  SelectFont(0, TruncToInt32(T3 * xScale));
  const TPoint L = raftrebar::RaftAdd(C, {TextWidth(" 2200 ") + 1200, 0});
  SetPen(PenModeCopy, PenSolid, raftrebar::kBlack, 1);
  DrawLine(L, raftrebar::RaftAdd(L, {800, 0}));
  // The letter s in the Greek font reads as sigma, with f or c beside it at two thirds of the
  // height. The f stands at the steel end of the key, the c at the concrete end.
  DrawTextPair(0, "s", L, "f", "GreekS", "Arial", T3, T3 * 2 / 3, AlignRight + AlignBottom, raftrebar::kBlack);
  DrawTextPair(0, "s", raftrebar::RaftAdd(L, {800, 0}), "c", "GreekS", "Arial", T3, T3 * 2 / 3, AlignLeft + AlignBottom, raftrebar::kBlack);
  // The key repeats direction 0's arrangement, steel up on the left and concrete down on the
  // right; its sizes are fixed and carry no check value.
  FillRectangle(raftrebar::kBlack, raftrebar::kBlue, raftrebar::RaftAdd(L, {133, 0}), raftrebar::RaftAdd(L, {400, 266}), BrushSolid);
  FillRectangle(raftrebar::kBlack, raftrebar::kAqua, raftrebar::RaftAdd(L, {400, 0}), raftrebar::RaftAdd(L, {666, -266}), BrushSolid);
  DrawText(0, RaftLimitStateName(), raftrebar::RaftAdd(L, {400, 266}), AlignCentre + AlignBottom, T3, raftrebar::kBlue);
  DrawText(0, "Flessione", raftrebar::RaftAdd(L, {400, -266}), AlignCentre + AlignTop, T3, raftrebar::kBlue);
}
