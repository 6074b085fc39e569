#include "rebardrawing/columns/column_sections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "design/columns/column_checks.h"
#include "design/columns/column_stack.h"
#include "design/columns/column_zone_state.h"
#include "drawing/core/drawing.h"
#include "drawing/core/drawing_types.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

namespace colrebar {

namespace {

TPoint Add(TPoint a, int32_t x, int32_t y) { return {a.x + x, a.y + y}; }
TPoint Mid(TPoint a, TPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

std::string Printf(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// A tie's length written along it from a to b, centred at the fraction u
// of the way (0.5: the middle, as DrawTextAlong).
void DrawTieLength(cDrawing& d, const std::string& text, int alignment, TPoint a, TPoint b, double u, int32_t h) {
  const double f = u > 0 && u < 1 ? u : 0.5;
  const TPoint at{TruncToInt32(a.x + f * (static_cast<double>(b.x) - a.x)),
                  TruncToInt32(a.y + f * (static_cast<double>(b.y) - a.y))};
  const int angle = VectorAngle(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  d.DrawText(angle, text, at, alignment, h, kPurple);
}

}  // namespace

std::string ColumnMarkLetters(int mark) {
  if (mark <= 0) return "";
  if (mark <= 26) return std::string(1, static_cast<char>(64 + mark));
  const int m = std::min(mark, 702);
  std::string s;
  s += static_cast<char>(64 + (m - 1) / 26);
  s += static_cast<char>(65 + (m - 1) % 26);
  return s;
}

uint32_t ColumnDiameterBit(int diameter) {
  if (diameter < 6 || diameter > 68) return 0;
  return 1u << ((diameter - 6) / 2);
}

ColumnSectionFaces FacesOfZone(const ColumnStackZone& zone, int32_t b) {
  ColumnSectionFaces f;
  f.right = zone.faces[0].position;
  f.left = zone.faces[1].position;
  f.top = zone.faces[2].position;
  f.bottom = zone.faces[3].position;
  f.shape = zone.shape;
  f.b = b;
  f.cover = zone.cover;
  return f;
}

void ColumnSectionCorners(const ColumnSectionFaces& f, TPoint o, TPoint c[4]) {
  const int32_t w = f.right - f.left, half = (f.top - f.bottom) / 2;
  c[0] = {o.x + w, o.y - half};
  c[1] = {o.x + w, o.y + half};
  c[2] = {o.x, o.y + half};
  c[3] = {o.x, o.y - half};
}

TPoint ColumnLinePointInSection(const ColumnSectionFaces& f, TPoint o) {
  return {o.x - f.left, o.y - (f.top + f.bottom) / 2};
}

void DrawColumnSectionOutline(cDrawing& d, const ColumnSectionFaces& f, const TPoint c[4]) {
  d.SetPen(PenModeCopy, PenSolid, kBlue, 1);
  d.SetBrush(BrushClear, kWhite);
  if (f.shape == 3) {
    const uint8_t fill = d.fill;
    d.fill = 0;
    d.DrawEllipse(f.b / 2, f.b / 2, Mid(c[0], c[2]));
    d.fill = fill;
    return;
  }
  const uint8_t fill = d.fill;
  d.fill = 0;
  d.DrawPolygon(c, 4);
  d.fill = fill;
  d.SetPen(PenModeCopy, PenDot, kRed, 0);
  d.DrawLine(Add(c[0], 10, 0), Add(c[1], 10, 0));
}

ColumnBarDirection BarDirection(int side, TPoint off, int32_t b, int32_t cover, int32_t r) {
  ColumnBarDirection dir;
  switch (side) {
    case 0: dir = {1, 0, 8}; break;
    case 1: case 7: dir = {-1, 0, 10}; break;
    case 2: case 5: dir = {0, 1, 14}; break;
    case 3: case 6: dir = {0, -1, 14}; break;
    default: {
      // A spread bar points away from the centre. The divisor is the
      // distance of the outermost bar axis from the centre; a section too
      // small for it (or a bar at the centre) takes the unit vector.
      const int32_t divisor = b / 2 - cover - r;
      const double length = std::hypot(static_cast<double>(off.x), static_cast<double>(off.y));
      if (length == 0) dir = {0, 1, 14};
      else if (divisor > 0) dir = {off.x / static_cast<double>(divisor), off.y / static_cast<double>(divisor), 14};
      else dir = {off.x / length, off.y / length, 14};
      break;
    }
  }
  return dir;
}

void DrawColumnBarDot(cDrawing& d, TPoint p, int32_t r, uint32_t colour) {
  const int32_t pixel = d.xScale != 0 ? TruncToInt32(1 / d.xScale) : 0;
  d.FillEllipse(r + pixel, r + pixel, p, colour, colour, BrushSolid);
}

// ---- stirrups ----

int32_t ColumnTieDevelopedLength(int32_t size, int32_t s, double hook, int32_t dm) {
  return TruncToInt32(size + 2 * (hook + 5) * dm - 2.0 * s);
}

void DrawColumnRectangularStirrups(cDrawing& d, const TPoint c[4], const ColumnStirrupShape& st) {
  const int32_t s = st.inset, dm = st.diameter, T3 = st.textHeight;
  d.SetPen(PenModeCopy, PenSolid, kBlack, dm);
  TPoint Rb = Add(c[0], -s, s), Rt = Add(c[1], -s, -s), Lt = Add(c[2], s, -s), Lb = Add(c[3], s, s);
  int nx = 0, ny = 0;
  if (st.wall) {
    Rt.x += s + 150;
    Rb.x += s + 150;
    Lt.x -= s + 150;
    Lb.x -= s + 150;
    d.DrawLine(Lt, Rt);
    d.DrawLine(Rb, Lb);
    if (st.lengths)
      d.DrawText(0, Printf("%.0f", (st.h + 300) * 0.1), Add(Mid(Lt, Rt), 0, dm), AlignRight + AlignBottom, T3,
                 kPurple);
    nx = st.legsSecondary;
    ny = st.legsMain - 2;
  } else {
    d.DrawLine(Rt, Rb);
    d.DrawLine(Lt, Lb);
    d.DrawLine(Rb, Lb);
    d.DrawLine(Rt, Lt);
    if (st.lengths) {
      d.DrawText(0, Printf("%.1f", (st.h + dm - 2 * s) * 0.1), Add(Mid(Rt, Lt), 0, dm), AlignCentre + AlignBottom,
                 T3, kPurple);
      d.DrawText(900, Printf("%.1f", (st.b + dm - 2 * s) * 0.1), Add(Mid(Lt, Lb), -dm, 0),
                 AlignCentre + AlignBottom, T3, kPurple);
    }
    const int32_t g = TruncToInt32(st.hook * dm * 1.4142136 * 0.5);
    d.SetPen(PenModeCopy, PenSolid, kBlack, dm);
    const TPoint h1 = Add(Rb, 0, 4 * dm), h2 = Add(Rb, -4 * dm, 0);
    d.DrawLine(Add(h1, -g, g), h1);
    d.DrawLine(Add(h2, -g, g), h2);
    nx = st.legsSecondary - 2;
    ny = st.legsMain - 2;
  }
  const int32_t radius = 2 * dm;
  // The ties of one direction all have the same length: one of them, the
  // middle one, carries it. Its text stands in the first gap of the ties
  // across it (between the side and the first of them), so that the two
  // lengths never lie over one another where the middle ties cross.
  const int labelledX = nx - nx / 2, labelledY = ny - ny / 2;
  const int32_t stepX = nx > 0 ? (Rb.x - Lb.x) / (nx + 1) : 0;
  const int32_t stepY = ny > 0 ? (Rb.y - Rt.y) / (ny + 1) : 0;
  // Ties parallel to y, evenly over the width.
  if (nx > 0) {
    const int32_t p = stepX;
    for (int k = 1; k <= nx; ++k) {
      const int32_t t = k * p;
      const TPoint B = Add(Lb, t - 2 * dm, dm), T = Add(Lt, t + 2 * dm, -dm);
      d.SetPen(PenModeCopy, PenSolid, kBlack, dm);
      d.DrawLine(B, T);
      if (st.lengths && k == labelledX)
        DrawTieLength(d, Printf("%.0f", ColumnTieDevelopedLength(st.b, s, st.hook, dm) / 10), AlignCentre, B, T,
                      ny > 0 && !st.wall ? 0.5 * -stepY / (T.y - B.y) : 0.5, T3);
      d.DrawArcWithPen(dm, kBlack, Add(B, 2 * dm, 0), {radius, radius}, B, Add(B, 4 * dm, 0));
      d.DrawLine(Add(B, 4 * dm, 5 * dm), Add(B, 4 * dm, 0));
      d.DrawArcWithPen(dm, kBlack, Add(T, -2 * dm, 0), {radius, radius}, T, Add(T, -4 * dm, 0));
      d.DrawLine(Add(T, -4 * dm, -5 * dm), Add(T, -4 * dm, 0));
    }
  }
  // Ties parallel to x, evenly over the height (the step is negative).
  if (ny > 0) {
    const int32_t q = (Rb.y - Rt.y) / (ny + 1);
    for (int k = 1; k <= ny; ++k) {
      const int32_t t = k * q;
      d.SetPen(PenModeCopy, PenSolid, kBlack, dm);
      if (st.wall) {
        d.DrawLine(Add(Lb, 0, -t), Add(Rb, 0, -t));
        continue;
      }
      const TPoint A = Add(Lb, dm, 2 * dm - t), C = Add(Rb, -dm, -t - 2 * dm);
      d.DrawLine(A, C);
      if (st.lengths && k == labelledY)
        DrawTieLength(d, Printf("%.0f", ColumnTieDevelopedLength(st.h, s, st.hook, dm) / 10),
                      AlignCentre + AlignBottom, A, C, nx > 0 ? 0.5 * stepX / (C.x - A.x) : 0.5, T3);
      d.DrawArcWithPen(dm, kBlack, Add(A, 0, -2 * dm), {radius, radius}, A, Add(A, 0, -4 * dm));
      d.DrawLine(Add(A, 5 * dm, -4 * dm), Add(A, 0, -4 * dm));
      d.DrawArcWithPen(dm, kBlack, Add(C, 0, 2 * dm), {radius, radius}, C, Add(C, 0, 4 * dm));
      d.DrawLine(Add(C, -5 * dm, 4 * dm), Add(C, 0, 4 * dm));
    }
  }
}

void DrawColumnCircularStirrup(cDrawing& d, int32_t R, double hook, int32_t dm, TPoint O, int32_t T3) {
  d.SetPen(PenModeCopy, PenSolid, kBlack, dm);
  d.SetBrush(BrushClear, kWhite);
  const uint8_t fill = d.fill;
  d.fill = 0;
  d.DrawEllipse(R, R, O);
  d.fill = fill;
  const int32_t tail = TruncToInt32(hook * dm);
  d.DrawLine(Add(O, -R, -2 * dm), Add(O, -R + tail, -2 * dm));
  d.DrawLine(Add(O, -R, 2 * dm), Add(O, -R + tail, 2 * dm));
  // From left to right, its measure above the line and upright.
  d.DrawDimension(T3, AlignCentre + AlignBottom, Add(O, -R, R + T3), Add(O, -R + dm + 2 * R, R + T3), kPurple,
                  kPurple, 1);
}

// ---- check histograms ----

void HorizontalBarOutline(TPoint root, int32_t w, double L, TPoint c[4]) {
  const int32_t l = TruncToInt32(L);
  c[0] = root;
  c[1] = {root.x - l, root.y};
  c[2] = {root.x - l, root.y - w};
  c[3] = {root.x, root.y - w};
}

void VerticalBarOutline(TPoint root, int32_t w, double L, TPoint c[4]) {
  const int32_t l = TruncToInt32(L);
  c[0] = root;
  c[1] = {root.x - w, root.y};
  c[2] = {root.x - w, root.y - l};
  c[3] = {root.x, root.y - l};
}

void FillCheckBar(cDrawing& d, const TPoint c[4], int type, int checkKind) {
  uint32_t colour = kBlack;
  int style = BrushSolid;
  switch (type) {
    case 0: colour = kBlue; break;
    case 1:
      colour = kAqua;
      if (d.output != OutputScreen) style = BrushForwardDiagonal;
      break;
    case 2: colour = checkKind == 1 ? kPurple : kFuchsia; break;
    case 3: case 4: colour = kGrey; break;
    case 5: colour = kLime; break;
    default: break;
  }
  d.FillPolygon(c, 4, kGrey, colour, style);
}

void DrawPanelGuides(cDrawing& d, TPoint step, TPoint from, TPoint to) {
  d.SetPen(PenModeCopy, PenDot, kGrey, 1);
  for (int k = 1; k <= 3; ++k) d.DrawLine(Add(from, k * step.x, k * step.y), Add(to, k * step.x, k * step.y));
  d.SetPen(PenModeCopy, PenSolid, kBlack, 1);
}

ColumnResistanceCross ResistanceCrossOf(const ColumnZoneState& z, const ColumnZoneState& foot,
                                        const ColumnZoneState& head, int checkKind) {
  ColumnResistanceCross v;
  for (int n = 0; n < 4; ++n) {
    if (checkKind == 1) {
      const int axis = n / 2;
      v.capacity[n] = foot.shearCapacity[axis] * 0.001;
      v.demand[n] = z.shear[axis] * 0.001;
      v.largest = std::max({v.largest, foot.shearCapacity[axis], head.shearCapacity[axis]});
    } else {
      const double mu = EllipticReduction(z, n, z.otherMoment[n]);
      v.capacity[n] = mu * 1e-6;
      v.demand[n] = std::fabs(static_cast<double>(z.moment[n])) * 1e-6;
      v.colourOffset[n] = z.moment[n] < 0 ? 2 : 0;
      v.largest = std::max(v.largest, mu);
    }
  }
  return v;
}

double ResistanceScale(double largest, int checkKind, int32_t u) {
  double f = (largest - 1) * 0.001;
  if (checkKind != 1) f *= 0.001;
  // A stack with no capacity at all (f = -1) has nothing to scale.
  return f + 1 > 0 ? 4.0 * u / (f + 1) : 0.0;
}

namespace {

// Direction n's arm: the root of a bar offset `across` from the arm's axis
// side, the bar outline of length L outward (growing away from c).
void ArmBar(TPoint c, int n, int32_t u, int32_t rootAcross, int32_t width, double L, TPoint out[4]) {
  switch (n) {
    case 0: HorizontalBarOutline(Add(c, u, rootAcross), width, -L, out); break;
    case 1: HorizontalBarOutline(Add(c, -u, rootAcross), width, L, out); break;
    case 2: VerticalBarOutline(Add(c, rootAcross, u), width, -L, out); break;
    default: VerticalBarOutline(Add(c, rootAcross, -u), width, L, out); break;
  }
}

// The guides of direction n: the segment across the arm's start and the
// outward step.
void ArmGuides(cDrawing& d, TPoint c, int n, int32_t u, int32_t step) {
  switch (n) {
    case 0: DrawPanelGuides(d, {step, 0}, Add(c, u, -u), Add(c, u, u)); break;
    case 1: DrawPanelGuides(d, {-step, 0}, Add(c, -u, -u), Add(c, -u, u)); break;
    case 2: DrawPanelGuides(d, {0, step}, Add(c, -u, u), Add(c, u, u)); break;
    default: DrawPanelGuides(d, {0, -step}, Add(c, -u, -u), Add(c, u, -u)); break;
  }
}

}  // namespace

void DrawResistanceCross(cDrawing& d, TPoint c, int32_t u, const ColumnResistanceCross& v, int checkKind) {
  const double p = ResistanceScale(v.largest, checkKind, u);
  for (int n = 0; n < 4; ++n) {
    TPoint bar[4];
    const double K = v.capacity[n] * p, A = v.demand[n] * p;
    // The capacity bar's root is at the arm's upper (or right) edge, the
    // demand bar's half way to the axis.
    ArmBar(c, n, u, u, 2 * u, K, bar);
    FillCheckBar(d, bar, 3 + v.colourOffset[n], checkKind);
    ArmGuides(d, c, n, u, TruncToInt32(K * 0.25));
    ArmBar(c, n, u, u / 2, u, A, bar);
    FillCheckBar(d, bar, 2 + v.colourOffset[n], checkKind);
  }
}

ColumnStressCross StressCrossOf(const ColumnZoneState& z, const ColumnZoneState& foot, const ColumnZoneState& head,
                                int checkKind, double concreteLimit, double steelLimit) {
  ColumnStressCross v;
  v.concreteLimit = concreteLimit;
  v.steelLimit = steelLimit;
  for (int n = 0; n < 4; ++n) {
    if (checkKind == 1) {
      const int a = n / 2;
      v.concrete[n] = std::max(foot.shearStress[a], head.shearStress[a]) * 100;
      v.steel[n] = std::max(foot.stirrupStress[a], head.stirrupStress[a]) * 100;
    } else {
      v.concrete[n] = z.concreteStress[n] * 100;
      v.steel[n] = z.steelStress[n] * 100;
    }
  }
  return v;
}

void DrawStressCross(cDrawing& d, TPoint c, int32_t u, const ColumnStressCross& v, int checkKind) {
  const int32_t w = 7 * (u / 6), k = u / 6;
  // A limit of 0 (a level without design strengths) would scale to
  // infinity: that kind of bar is left out.
  const double pc = v.concreteLimit > 0 ? 4.0 * u / v.concreteLimit : 0;
  const double ps = v.steelLimit > 0 ? 4.0 * u / v.steelLimit : 0;
  // Panel corners and bar roots per direction (relative to c).
  struct Arm {
    TPoint panelA, panelB, concreteRoot, steelRoot;
  };
  const Arm arms[4] = {
      {{u, u}, {5 * u, -u}, {u, k}, {u, u}},
      {{-u, -u}, {-5 * u, u}, {-u, u}, {-u, k}},
      {{u, u}, {-u, 5 * u}, {u, u}, {k, u}},
      {{-u, -u}, {u, -5 * u}, {k, -u}, {u, -u}},
  };
  for (int n = 0; n < 4; ++n) {
    const Arm& a = arms[n];
    d.FillRectangle(kGrey, kSilver, Add(c, a.panelA.x, a.panelA.y), Add(c, a.panelB.x, a.panelB.y), BrushSolid);
    ArmGuides(d, c, n, u, u);
    TPoint bar[4];
    const bool horizontal = n < 2;
    const double sign = (n == 0 || n == 2) ? -1 : 1;
    auto place = [&](TPoint root, double L) {
      const TPoint r = Add(c, root.x, root.y);
      if (horizontal) HorizontalBarOutline(r, w, sign * L, bar);
      else VerticalBarOutline(r, w, sign * L, bar);
    };
    if (pc > 0) {
      place(a.concreteRoot, v.concrete[n] * pc);
      FillCheckBar(d, bar, 1, checkKind);
    }
    if (ps > 0) {
      place(a.steelRoot, v.steel[n] * ps);
      FillCheckBar(d, bar, 0, checkKind);
    }
  }
}

}  // namespace colrebar
