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
#include "rebardrawing/stacks/stack_rebar_drawing.h"

int32_t cDisArmPls::StirrupShapeCentimetres(int32_t width, int32_t depth, int32_t inset, int32_t k, int32_t d) {
  return 2 * (width + depth - 4 * inset + (k + 5) * d) / 10;
}

double cDisArmPls::HistogramScale(double largest, double unit) { return 160.0 / ((largest - 1) * unit + 1); }

int32_t cDisArmPls::StressBarEnd(double stress, double design) {
  if (!(design > 0)) return -1;
  return 40 + TruncToInt32(std::fabs(stress) * 160 / design);
}

uint32_t cDisArmPls::MarkColour() const { return IsDxf() ? kBlack : kRed; }

int32_t cDisArmPls::HookLength(int storey) const {
  const cGeoPil* g = Stack();
  if (!g || storey < 0 || storey >= g->storeyCount) return 10;
  const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(storey)];
  const RecordTable<BarSpecRecord>& t = s.isWall ? WallSpecTable.bars : ColumnSpecTable.bars;
  if (s.level < 0 || s.level >= t.Capacity()) return 10;
  const int ts = t[s.level].ts;
  return ts >= 1 && ts <= BarTypeTable.Capacity() ? BarTypeTable[ts - 1].gs : 10;
}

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
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  const TPoint R{sectionColumnX, y};
  TPoint P[4];
  SectionOutline(z, R, P);
  const TPoint C{(P[0].x + P[2].x) / 2, (P[0].y + P[2].y) / 2};
  dxfLineLayer = LayerOutline;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerOutlineTexts;
  const int placement = columnLine < ColumnLineTable.Capacity() ? ColumnLineTable[columnLine].filo : 5;
  const int32_t p2 = FacePosition(z, faceOrder[1]), p3 = FacePosition(z, faceOrder[2]),
                p4 = FacePosition(z, faceOrder[3]);
  if (placement != 5) {
    SetPen(PenModeCopy, PenSolid, MarkColour(), 1);
    FillEllipse(15, 15, {R.x - p2, R.y + (p3 - p4) / 2 - p3}, MarkColour(), MarkColour(), BrushSolid);
  }
  SetPen(PenModeCopy, PenSolid, kBlue, 1);
  const int32_t depth = zone.faces[faceOrder[0]].depth;
  if (zone.shape < 3) {
    SetBrush(BrushClear, kWhite);
    DrawPolygon(P, 4);
    SetPen(PenModeCopy, PenDot, MarkColour(), 0);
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
    DrawDimension(T3, AlignCentre + AlignBottom, {P[2].x - T3 / 2, P[2].y}, {P[3].x - T3 / 2, P[3].y}, kPurple,
                  kPurple, 1);
    DrawDimension(T3, AlignCentre + AlignBottom, {P[1].x, P[1].y + T3 / 2}, {P[2].x, P[2].y + T3 / 2}, kPurple,
                  kPurple, 1);
  }
  if (!barsInSections) return;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerScheduleBars;
  for (int j = 0; j < g->barGroupCount; ++j) {
    const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
    const ColumnBarRun* r = RunOf(b);
    if (!r || b.collectIndex == 0) continue;
    const bool covers = r->firstZone <= z + 1 && z + 1 <= r->lastZone;
    const bool anchored = b.zone == z + 1;
    if (!covers && !(anchored && anchoredBarsInSections)) continue;
    DrawSectionBars(b, z, IsCurrentRun(b), C, R);
  }
}

void cDisArmPls::DrawSectionBars(const ColumnBarGroup& b, int z, bool current, TPoint C, TPoint R) {
  const ColumnBarRun* r = RunOf(b);
  if (!r) return;
  const int32_t rho = r->diameter / 2;
  const int face = ((r->side % 4) + 4) % 4;
  int slot = 4;
  if (r->side < 4)
    for (int k = 0; k < 4; ++k)
      if (faceOrder[k] == r->side) slot = k;
  const int32_t delta = FacePosition(z, face) - FacePosition(std::max(0, r->firstZone - 1), face);
  const int32_t gx = b.planPoint.x, gy = b.planPoint.y;
  const int32_t p2 = FacePosition(z, faceOrder[1]), p3 = FacePosition(z, faceOrder[2]),
                p4 = FacePosition(z, faceOrder[3]);
  TPoint B, A;
  switch (faceOrder[0]) {
    case 0: B = {gx, gy}; A = {-p2, (-p3 - p4) / 2}; break;
    case 1: B = {-gx, -gy}; A = {p2, (p3 + p4) / 2}; break;
    case 2: B = {gy, -gx}; A = {-p2, (p3 + p4) / 2}; break;
    default: B = {-gy, gx}; A = {p2, (-p3 - p4) / 2}; break;
  }
  TPoint P = Add(Add(R, A), B);
  double ux = 0, uy = 0;
  switch (slot) {
    case 0: P.x += delta; ux = 1; break;
    case 1: P.x += delta; ux = -1; break;
    case 2: P.y -= delta; uy = 1; break;
    case 3: P.y -= delta; uy = -1; break;
    default: {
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
  if (b.zone == z + 1 && delta == 0) {
    P.x -= TruncToInt32(ux * 3 * rho);
    P.y -= TruncToInt32(uy * 3 * rho);
    colour = kGrey;
  }
  const int32_t radius = TruncToInt32(1 / (xScale != 0 ? std::fabs(xScale) : 1)) + rho;
  SetPen(PenModeCopy, PenSolid, colour, 1);
  FillEllipse(radius, radius, P, colour, colour, BrushSolid);
}

void cDisArmPls::DrawStirrupShape(int zoneKind, int storey, bool noSuffix, int32_t y) {
  const cGeoPil* g = Stack();
  const ColumnStirrupRecord* st = Stirrups();
  if (!g || !st) return;
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  const ColumnStirrupRecord& S = st[z];
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  const TPoint R{zoneKind == 1 ? middleStirrupX : endStirrupX, y};
  TPoint P[4];
  SectionOutline(z, R, P);
  const int32_t d = S.diameter;
  const int32_t i = zone.cover - d / 2;
  const int32_t k = HookLength(storey);
  dxfLineLayer = LayerStirrupShapes;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerStirrupTexts;
  if (zone.shape < 3)
    DrawRectangularStirrup(P, zone.cover, z, k);
  else
    DrawCircularStirrup(zone.faces[faceOrder[0]].depth / 2 - i, k, d, {(P[0].x + P[2].x) / 2, (P[0].y + P[2].y) / 2});
  if (!globalLabels) return;
  const char* suffix = noSuffix ? "" : (z % 2 == 1 ? " (m)" : " (e)");
  char text[64];
  std::snprintf(text, sizeof text, "%c%d/%d%s", kDiameterSign, d, S.spacing, suffix);
  const int32_t T3 = textHeights[3];
  DrawTextAlong(text, AlignCentre + AlignBottom, P[1], P[2], T3, kGreen);
  if (!WallOfLine(columnLine)) {
    const ColumnFaceBlock& f = zone.faces[faceOrder[0]];
    DrawTextAlong(Format("%d", StirrupShapeCentimetres(f.width, f.depth, i, k, d)), AlignCentre + AlignTop, P[0],
                  P[3], T3, kPurple);
  }
}

void cDisArmPls::DrawRectangularStirrup(const TPoint (&P)[4], int32_t cover, int z, int32_t k) {
  const cGeoPil* g = Stack();
  const ColumnStirrupRecord* st = Stirrups();
  if (!g || !st) return;
  const ColumnStirrupRecord& S = st[z];
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  const int32_t d = S.diameter;
  const int32_t i = cover - d / 2;
  const int32_t h06 = TruncToInt32(0.6 * textHeights[3]);
  SetPen(PenModeCopy, PenSolid, kBlack, d);
  TPoint Q0 = Add(P[0], {-i, i}), Q1 = Add(P[1], {-i, -i}), Q2 = Add(P[2], {i, -i}), Q3 = Add(P[3], {i, i});
  const ColumnFaceBlock& first = zone.faces[faceOrder[0]];
  int nh = 0, nv = 0;
  const bool wall = WallOfLine(columnLine);
  if (wall) {
    const int32_t D = i + 150;
    Q0.x += D;
    Q1.x += D;
    Q2.x -= D;
    Q3.x -= D;
    DrawLine(Q2, Q1);
    DrawLine(Q3, Q0);
    if (detailedLengths) {
      const TPoint at{(Q1.x + Q2.x) / 2 - 100, (Q1.y + Q2.y) / 2};
      DrawText(0, Format("%d", static_cast<int>(std::lround((first.width + 300) * 0.1))), at, AlignRight, h06,
               kPurple);
    }
    nh = S.legsMain - 2;
    nv = S.legsSecondary;
  } else {
    DrawLine(Q0, Q1);
    DrawLine(Q2, Q3);
    DrawLine(Q0, Q3);
    DrawLine(Q1, Q2);
    const int32_t e = TruncToInt32(k * d * 1.4142136 * 0.5);
    DrawLine({Q0.x, Q0.y + 4 * d}, {Q0.x - e, Q0.y + 4 * d + e});
    DrawLine({Q0.x - 4 * d, Q0.y}, {Q0.x - 4 * d - e, Q0.y + e});
    nh = S.legsMain - 2;
    nv = S.legsSecondary - 2;
    if (viewDirection == 1) std::swap(nh, nv);
  }
  // Ties are spaced only when there are some: a count of 0 or less (fewer
  // than three legs) would divide by zero or draw backwards.
  if (nv > 0) {
    const int32_t step = (Q0.x - Q3.x) / (nv + 1);
    for (int n = 1; n <= nv; ++n) {
      const int32_t x = Q3.x + n * step;
      const TPoint L{x - 2 * d, Q3.y + d}, U{x + 2 * d, Q2.y - d};
      SetPen(PenModeCopy, PenSolid, kBlack, d);
      DrawLine(L, U);
      DrawArcWithPen(d, kBlack, {L.x + 2 * d, L.y}, {2 * d, 2 * d}, L, {L.x + 4 * d, L.y});
      DrawLine({L.x + 4 * d, L.y}, {L.x + 4 * d, L.y + 5 * d});
      DrawArcWithPen(d, kBlack, {U.x - 2 * d, U.y}, {2 * d, 2 * d}, U, {U.x - 4 * d, U.y});
      DrawLine({U.x - 4 * d, U.y}, {U.x - 4 * d, U.y - 5 * d});
      if (detailedLengths && n == nv - nv / 2)
        DrawTextAlong(Format("%d", (zone.faces[faceOrder[0]].depth + 2 * (k + 5) * d - 2 * i) / 10),
                      AlignCentre + AlignTop, L, U, h06, kPurple);
    }
  }
  if (nh > 0) {
    const int32_t step = (Q0.y - Q1.y) / (nh + 1);
    for (int n = 1; n <= nh; ++n) {
      const int32_t t = n * step;
      SetPen(PenModeCopy, PenSolid, kBlack, d);
      if (wall) {
        DrawLine({Q3.x, Q3.y - t}, {Q0.x, Q0.y - t});
        continue;
      }
      const TPoint L{Q3.x + d, Q3.y + 2 * d - t}, E{Q0.x - d, Q0.y - t - 2 * d};
      DrawLine(L, E);
      DrawArcWithPen(d, kBlack, {L.x, L.y - 2 * d}, {2 * d, 2 * d}, L, {L.x, L.y - 4 * d});
      DrawLine({L.x, L.y - 4 * d}, {L.x + 5 * d, L.y - 4 * d});
      DrawArcWithPen(d, kBlack, {E.x, E.y + 2 * d}, {2 * d, 2 * d}, E, {E.x, E.y + 4 * d});
      DrawLine({E.x, E.y + 4 * d}, {E.x - 5 * d, E.y + 4 * d});
      if (detailedLengths && n == nh - nh / 2)
        DrawTextAlong(Format("%d", (first.width + 2 * (k + 5) * d - 2 * i) / 10), AlignCentre + AlignBottom, L, E,
                      h06, kPurple);
    }
  }
}

void cDisArmPls::DrawCircularStirrup(int32_t r, int32_t k, int32_t d, TPoint M) {
  SetPen(PenModeCopy, PenSolid, kBlack, d);
  SetBrush(BrushClear, kWhite);
  DrawCircle(r, M);
  DrawLine({M.x + k * d - r, M.y - 2 * d}, {M.x - r, M.y - 2 * d});
  DrawLine({M.x + k * d - r, M.y + 2 * d}, {M.x - r, M.y + 2 * d});
}

// ---- histograms ------------------------------------------------------------------

void cDisArmPls::HorizontalHistogramBar(TPoint E, int32_t b, int32_t L, TPoint (&c)[4]) {
  // From E - (L, b) to E.
  c[0] = {E.x - L, E.y - b};
  c[1] = {E.x, E.y - b};
  c[2] = E;
  c[3] = {E.x - L, E.y};
}

void cDisArmPls::VerticalHistogramBar(TPoint E, int32_t b, int32_t L, TPoint (&c)[4]) {
  c[0] = {E.x - b, E.y - L};
  c[1] = {E.x, E.y - L};
  c[2] = E;
  c[3] = {E.x - b, E.y};
}

void cDisArmPls::FillHistogramBar(const TPoint (&c)[4], int kind) {
  uint32_t colour = kBlack;
  int style = BrushSolid;
  switch (kind) {
    case 0: colour = kBlue; break;
    case 1:
      colour = kAqua;
      if (output != OutputScreen) style = BrushForwardDiagonal;
      break;
    case 2: colour = checkKind == 1 ? kPurple : kFuchsia; break;
    case 3:
    case 4: colour = kGrey; break;
    case 5: colour = kLime; break;
    default: break;
  }
  TPoint p[4] = {c[0], c[1], c[2], c[3]};
  FillPolygon(p, 4, kGrey, colour, style);
}

void cDisArmPls::DrawHistogramTicks(int32_t step, TPoint a, TPoint b, bool vertical) {
  SetPen(PenModeCopy, PenDot, kGrey, 1);
  for (int k = 1; k <= 3; ++k) {
    const TPoint d = vertical ? TPoint{0, k * step} : TPoint{k * step, 0};
    DrawLine(Add(a, d), Add(b, d));
  }
  SetPen(PenModeCopy, PenSolid, kBlack, 1);
}

namespace {
// The arm of face slot n (0 right, 1 left, 2 up, 3 down) as a unit step.
TPoint StackArmDirection(int n) {
  switch (n) {
    case 0: return {1, 0};
    case 1: return {-1, 0};
    case 2: return {0, 1};
    default: return {0, -1};
  }
}
// A box on the arm of slot n about H: along the arm from `from` to `to`,
// across it from `lo` to `hi`.
void StackArmBox(TPoint H, int slot, int32_t from, int32_t to, int32_t lo, int32_t hi, TPoint (&c)[4]) {
  const TPoint a = StackArmDirection(slot);
  const bool vertical = slot >= 2;
  auto at = [&](int32_t along, int32_t across) {
    return vertical ? TPoint{H.x + across, H.y + a.y * along} : TPoint{H.x + a.x * along, H.y + across};
  };
  c[0] = at(from, lo);
  c[1] = at(to, lo);
  c[2] = at(to, hi);
  c[3] = at(from, hi);
}
}  // namespace

void cDisArmPls::DrawResistanceHistogram(int zoneKind, int storey, int32_t y) {
  const cGeoPil* g = Stack();
  if (!g) return;
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  if (zone.flags & ZoneSkipped) return;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  const ColumnZoneState& Sz = zone.states[ls];
  const ColumnZoneState& Sf = g->zones[static_cast<size_t>(2 * storey)].states[ls];
  const ColumnZoneState& Sh = g->zones[static_cast<size_t>(2 * storey + 1)].states[ls];
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerStresses;
  const TPoint H{histogramColumnX, y};
  double demand[4], capacity[4];
  double largest = 0;
  const bool bars = checkKind == 0;
  for (int n = 0; n < 4; ++n) {
    if (bars) {
      demand[n] = 0.000001 * std::fabs(static_cast<double>(Sz.designMoment[n]));
      const double c = EllipticReduction(Sz, n, Sz.otherMoment[n]);
      capacity[n] = 0.000001 * c;
      largest = std::max(largest, c);
    } else {
      demand[n] = 0.001 * std::abs(Sz.shear[n / 2]);
      capacity[n] = 0.001 * Sf.shearCapacity[n / 2];
      largest = std::max({largest, Sf.shearCapacity[n / 2], Sh.shearCapacity[n / 2]});
    }
  }
  const double m = HistogramScale(largest, bars ? 0.000001 : 0.001);
  for (int slot = 0; slot < 4; ++slot) {
    const int n = faceOrder[slot];
    const bool vertical = slot >= 2;
    const TPoint u = StackArmDirection(slot);
    TPoint c[4];
    const int32_t capLength = TruncToInt32(capacity[n] * m);
    StackArmBox(H, slot, 40, 40 + capLength, -40, 40, c);
    FillHistogramBar(c, Sz.designMoment[n] < 1 ? 5 : 3);
    const int32_t step = TruncToInt32(capacity[n] * m * 0.25);
    const TPoint t0 = vertical ? TPoint{H.x - 40, H.y} : TPoint{H.x, H.y - 40};
    const TPoint t1 = vertical ? TPoint{H.x + 40, H.y} : TPoint{H.x, H.y + 40};
    const TPoint from{u.x * 40, u.y * 40};
    DrawHistogramTicks(vertical ? step * u.y : step * u.x, Add(t0, from), Add(t1, from), vertical);
    StackArmBox(H, slot, 40, 40 + TruncToInt32(demand[n] * m), -20, 20, c);
    FillHistogramBar(c, Sz.designMoment[n] < 1 ? 4 : 2);
  }
}

void cDisArmPls::DrawStressHistogram(int zoneKind, int storey, const LevelDesignRecord& D, int32_t y) {
  const cGeoPil* g = Stack();
  if (!g) return;
  const int z = 2 * storey + zoneKind;
  if (z < 0 || z >= g->zoneCount) return;
  const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
  if (zone.flags & ZoneSkipped) return;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  const ColumnZoneState& Sz = zone.states[ls];
  const ColumnZoneState& Sf = g->zones[static_cast<size_t>(2 * storey)].states[ls];
  const ColumnZoneState& Sh = g->zones[static_cast<size_t>(2 * storey + 1)].states[ls];
  const bool bars = checkKind == 0;
  const double u = (bars ? D.barSteel[ls] : D.stirrupSteel[ls]) * 100;
  const double v = (bars ? D.concreteCompression[ls] : D.shearBase[ls]) * 100;
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerStresses;
  const TPoint H{histogramColumnX, y};
  for (int slot = 0; slot < 4; ++slot) {
    const int n = faceOrder[slot];
    double concrete, steel;
    if (bars) {
      concrete = Sz.concreteStress[n] * 100;
      steel = Sz.steelStress[n] * 100;
    } else {
      concrete = std::max(Sf.shearStress[n / 2], Sh.shearStress[n / 2]) * 100;
      steel = std::max(Sf.stirrupStress[n / 2], Sh.stirrupStress[n / 2]) * 100;
    }
    TPoint c[4];
    StackArmBox(H, slot, 40, 200, -40, 40, c);
    FillPolygon(c, 4, kGrey, kSilver, BrushSolid);
    SetPen(PenModeCopy, PenDot, kGrey, 1);
    for (int32_t t : {80, 120, 160}) {
      TPoint tick[4];
      StackArmBox(H, slot, t, t, -40, 40, tick);
      DrawLine(tick[0], tick[3]);
    }
    SetPen(PenModeCopy, PenSolid, kBlack, 1);
    // No bar against a design value of zero.
    const int32_t concreteEnd = StressBarEnd(concrete, v), steelEnd = StressBarEnd(steel, u);
    if (concreteEnd >= 0) {
      StackArmBox(H, slot, 40, concreteEnd, -36, 6, c);
      FillHistogramBar(c, 1);
    }
    if (steelEnd >= 0) {
      StackArmBox(H, slot, 40, steelEnd, -2, 40, c);
      FillHistogramBar(c, 0);
    }
  }
}

// ---- orientation -------------------------------------------------------------------

void cDisArmPls::RotatedSectionSquare(int32_t half, int mirror, TPoint (&c)[4], TPoint centre) const {
  double cs = 1, sn = 0;
  if (columnLine >= 0 && columnLine < ColumnLineTable.Capacity()) {
    cs = ColumnLineTable[columnLine].dirCos[0];
    sn = ColumnLineTable[columnLine].dirCos[1] * mirror;
  }
  const TPoint base[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (int k = 0; k < 4; ++k)
    c[k] = {centre.x + TruncToInt32(base[k].x * cs - base[k].y * sn),
            centre.y + TruncToInt32(base[k].y * cs + base[k].x * sn)};
}

void cDisArmPls::DrawColumnLineMark(int placement, const TPoint (&c)[4]) {
  static const int pairs[9][2] = {{3, 3}, {3, 0}, {0, 0}, {3, 2}, {3, 1}, {0, 1}, {2, 2}, {2, 1}, {1, 1}};
  const int p = placement >= 1 && placement <= 9 ? placement : 5;
  const TPoint a = c[pairs[p - 1][0]], b = c[pairs[p - 1][1]];
  SetPen(PenModeCopy, PenSolid, MarkColour(), 1);
  FillEllipse(10, 10, {(a.x + b.x) / 2, (a.y + b.y) / 2}, MarkColour(), MarkColour(), BrushSolid);
}

void cDisArmPls::DrawOrientation() {
  dxfLineLayer = dxfHatchLayer = dxfTextLayer = LayerOrientation;
  const TPoint O{sectionColumnX, yMax + textHeights[2] + 150};
  TPoint c[4];
  RotatedSectionSquare(100, 1, c, Add(O, {150, 150}));
  double cs = 1, sn = 0;
  if (columnLine >= 0 && columnLine < ColumnLineTable.Capacity()) {
    cs = ColumnLineTable[columnLine].dirCos[0];
    sn = ColumnLineTable[columnLine].dirCos[1];
  }
  const TPoint v{TruncToInt32(15 * cs), TruncToInt32(15 * sn)};
  SetPen(PenModeCopy, PenDot, MarkColour(), 0);
  DrawLine(Add(c[1], v), Add(c[2], v));
  SetPen(PenModeCopy, PenSolid, kBlack, 2);
  const TPoint axes[7] = {Add(O, {10, 225}), Add(O, {-10, 250}), Add(O, {0, 300}), O,
                          Add(O, {300, 0}),  Add(O, {250, -10}), Add(O, {225, 10})};
  DrawPolyline(axes, 7);
  const TPoint m03{(c[0].x + c[3].x) / 2, (c[0].y + c[3].y) / 2}, m12{(c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2};
  DrawLine(Sub(m03, {2 * v.x, 2 * v.y}), m03);
  DrawLine(m12, Add(m12, {2 * v.x, 2 * v.y}));
  DrawText(0, " X ", Add(O, {300, 0}), AlignBottom, textHeights[3], kBlack);
  DrawText(0, " Y ", Add(O, {0, 300}), AlignRight, textHeights[3], kBlack);
  TPoint square[4] = {c[0], c[1], c[2], c[3]};
  FillPolygon(square, 4, kBlack, kSilver, BrushSolid);
  const int placement = columnLine < ColumnLineTable.Capacity() ? ColumnLineTable[columnLine].filo : 5;
  DrawColumnLineMark(placement, c);
}
