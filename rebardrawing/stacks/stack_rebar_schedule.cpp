// The column-stack drawing's bar schedule, bars in elevation and stirrups in
// elevation.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "analysis/frame/frame_geometry.h"
#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "model/hub/flux.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/numbers.h"
#include "rebardrawing/stacks/stack_rebar_drawing.h"

// ---- pure rules ------------------------------------------------------------------

bool cDisArmPls::SameStirrups(const ColumnStirrupRecord& a, const ColumnStirrupRecord& b) {
  // The zone length is left out on purpose of the test's use: records that differ in length alone
  // count as equal, and PlanStoreyStirrups then runs one spacing through the whole storey without
  // reading any length.
  return a.legsMain == b.legsMain && a.legsSecondary == b.legsSecondary && a.diameter == b.diameter &&
         a.spacing == b.spacing;
}

// Millimetres to centimetres, cut rather than rounded; the added 2 lifts a length ending in 8 or 9
// to the next centimetre: 1248 gives 125, 1247 gives 124.
int32_t cDisArmPls::SegmentCentimetres(double length) { return TruncToInt32((length + 2) * 0.1); }

std::string cDisArmPls::BarLabel(int count, int diameter, int32_t lengthMm) {
  char text[64];
  // The length is cut to whole centimetres: 2 bars of 16 and 3459 mm read 2, the sign, 16 (345).
  // The sign is the single byte 248, so the text is not valid UTF-8.
  std::snprintf(text, sizeof text, "%d%c%d (%d)", count, kDiameterSign, diameter, lengthMm / 10);
  return text;
}

// Levels are in mm, the records' spacing and length in cm, hence the factors of 10. With unequal
// records the end zones are filled first, from the foot up and from the head down, and the middle
// stirrups are then centred in what is left; the counters of the two end loops carry over into
// that last step.
StoreyStirrupPlan cDisArmPls::PlanStoreyStirrups(int32_t foot, int32_t head, int32_t lowerFace, int32_t upperFace,
                                                 const ColumnStirrupRecord& E, const ColumnStirrupRecord& M) {
  StoreyStirrupPlan plan;
  const int32_t height = head - foot;
  if (height <= 0) return plan;
  plan.equal = SameStirrups(E, M);
  // A spacing of 0 or less (a damaged or unfinished record) gives no
  // stirrups: the loops below would never end or divide by it.
  if (E.spacing <= 0 || (!plan.equal && M.spacing <= 0)) return plan;
  if (plan.equal) {
    const int32_t s = E.spacing * 10;
    // The first line stands on the foot and none comes nearer than 50 to the head: a storey from 0
    // to 3000 at spacing 20 gets lines at 0, 200, up to 2800, 15 in all. The 64-bit counter keeps
    // the last step from overflowing.
    for (int64_t y = foot; y <= head - 50; y += s) plan.lines.push_back({static_cast<int32_t>(y), E.diameter});
    if (s < height) plan.dimensions.push_back({foot, head, 0});
    return plan;
  }
  const int32_t se = E.spacing * 10, sm = M.spacing * 10;
  const int64_t endLength = std::max<int64_t>(0, static_cast<int64_t>(E.length) * 10);
  // An end zone is counted from the beam face, so the part of the storey inside the beam is added
  // to it. With foot 0, head 3000, faces at 0 and 2600 and length 50, lower is 500 and upper is
  // 400 + 500 = 900.
  int64_t lower = std::max<int64_t>(0, lowerFace - foot) + endLength;
  int64_t upper = std::max<int64_t>(0, head - upperFace) + endLength;
  // End zones that together pass the storey are scaled into it.
  if (lower + upper > height) {
    // The sum exceeds a positive height here, so the divisor cannot be 0. Both zones keep their
    // proportion: 800 and 1200 in a storey of 1000 become 400 and 600.
    const double f = static_cast<double>(height) / static_cast<double>(lower + upper);
    lower = static_cast<int64_t>(lower * f);
    upper = static_cast<int64_t>(upper * f);
  }
  plan.lowerLength = static_cast<int32_t>(lower);
  plan.upperLength = static_cast<int32_t>(upper);
  // After their loops t and v are the first positions not drawn, one end spacing past the last
  // line. With zones of 500 and 900 and an end spacing of 10, t runs 0 to 400 and stops at 500, v
  // runs 50 to 850 and stops at 950.
  int64_t t = 0;
  for (; t < lower; t += se) plan.lines.push_back({static_cast<int32_t>(foot + t), E.diameter});
  int64_t v = 50;
  for (; v < upper; v += se) plan.lines.push_back({static_cast<int32_t>(head - v), E.diameter});
  // A zone no longer than one spacing keeps its lines but gets no dimension.
  if (se < lower) plan.dimensions.push_back({foot, static_cast<int32_t>(foot + lower), 0});
  if (se < upper) plan.dimensions.push_back({static_cast<int32_t>(head - upper), head, 0});
  // Continuing those numbers with a middle spacing of 20: D = 3000 - 500 - 950 = 1550, n = 7 and
  // the remainder is 150. Half of it moves v to 1025, so the eight middle lines run from 1975 down
  // to 575, leaving 175 to the nearest end stirrup on both sides. The quotient relies on the
  // spacing check above, which keeps sm over 0.
  const int64_t D = height - t - v;
  if (D > 0) {
    const int64_t n = D / sm;
    const int64_t remainder = static_cast<int64_t>((static_cast<double>(D) / sm - n) * sm);
    v += remainder / 2;
    for (int64_t k = 0; k <= n; ++k) plan.lines.push_back({static_cast<int32_t>(head - v - k * sm), M.diameter});
  }
  // The middle dimension spans the zone limits, not the first and last middle lines, so the three
  // dimensions join up without gaps.
  const int64_t middleLow = foot + lower, middleHigh = head - upper;
  if (sm < middleHigh - middleLow)
    plan.dimensions.push_back({static_cast<int32_t>(middleLow), static_cast<int32_t>(middleHigh), 1});
  return plan;
}

// ---- schedule placement ------------------------------------------------------------

void cDisArmPls::AssignScheduleColumns() {
  cGeoPil* g = GeoPil;
  if (!Stack() || !g) return;
  const int groups = g->barGroupCount, storeys = g->storeyCount;
  // Reset before the early return below, so that a stack without storeys keeps no placement from
  // an earlier layout.
  for (int j = 0; j < groups; ++j) {
    ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
    b.placed = 0;
    b.scheduleColumn = 0;
  }
  scheduleBars_.assign(static_cast<size_t>(std::max(groups, 0)), 0);
  if (groups <= 0 || storeys <= 0) return;
  // The grid of storeys x groups lives for this placement only.
  std::vector<ScheduleCell> grid(static_cast<size_t>(storeys) * static_cast<size_t>(groups));
  // The order of the passes is a priority: groups of an earlier face take the leftmost free
  // columns, and side 4 gets what remains.
  const int passes[5] = {faceOrder[1], faceOrder[3], faceOrder[2], faceOrder[0], 4};
  for (int face : passes) {
    for (int z = 1; z <= 2 * storeys; ++z) {
      // Zones count from 1 in the runs and from 0 in this call. The numbering must come before the
      // groups of the zone are tried, because FindScheduleColumn reads their mark and markCount.
      g->NumberBarGroups(z - 1, z - 1, false);
      for (int j = 0; j < groups; ++j) {
        ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
        const ColumnBarRun* r = RunOf(b);
        // A group is tried at its first zone and again at its last, if they differ. Both times it
        // goes to the row of its first zone's storey: zones 1 and 2 give row 0, zones 3 and 4 row
        // 1.
        if (!r || b.polylineCount < 2 || r->side != face || (r->firstZone != z && r->lastZone != z)) continue;
        const int storey = std::clamp((r->firstZone - 1) / 2, 0, storeys - 1);
        b.placed = FindScheduleColumn(grid, j, storey) ? 1 : 0;
      }
    }
  }
}

// First fit from the left. A group occupies one cell, in the row of its starting storey, however
// many storeys it crosses; overlaps with other rows are found by comparing the y ranges stored in
// the cells.
bool cDisArmPls::FindScheduleColumn(std::vector<ScheduleCell>& grid, int j, int s) {
  cGeoPil* g = GeoPil;
  const int groups = g->barGroupCount, storeys = g->storeyCount;
  ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
  const ColumnBarRun* r = RunOf(b);
  if (!r || b.polylineCount < 2) return false;
  // The extent is taken from the two end points, so the polyline is expected to run from bottom to
  // top.
  const int32_t low = b.polyline[0].y, high = b.polyline[b.polylineCount - 1].y;
  auto cell = [&](int row, int column) -> ScheduleCell& {
    return grid[static_cast<size_t>(row) * static_cast<size_t>(groups) + static_cast<size_t>(column)];
  };
  for (int c = 0; c < groups; ++c) {
    ScheduleCell& here = cell(s, c);
    if (here.group == j + 1) return true;
    if (here.group > 0) {
      const ColumnBarGroup& other = g->barGroups[static_cast<size_t>(here.group - 1)];
      const ColumnBarRun* o = RunOf(other);
      // A scheduled group of the same mark and side in this row already stands for this one, so it
      // stays out of the schedule. Mark 0 does not take part in this.
      if (b.mark > 0 && other.mark == b.mark && o && o->side == r->side) return false;
    }
    bool free = true;
    // Bars of different storeys share a column if more than 100 lies between them: with a bar
    // below ending at 3000, one starting at 3200 fits and one starting at 3050 moves on. Empty
    // cells pass both tests through their INT32 limits.
    for (int row = 0; row < s && free; ++row) free = cell(row, c).high < low - 100;
    for (int row = s + 1; row < storeys && free; ++row) free = cell(row, c).low > high + 100;
    if (here.group == 0 && free) {
      here.group = j + 1;
      here.low = low;
      here.high = high;
      // Columns are stored from 1, since 0 means no column.
      b.scheduleColumn = static_cast<int16_t>(c + 1);
      // The count is kept now because later zones are numbered again before the labels are drawn.
      scheduleBars_[static_cast<size_t>(j)] = std::max<int>(1, b.markCount);
      return true;
    }
  }
  return false;
}

// ---- bars --------------------------------------------------------------------------

void cDisArmPls::DrawBars() {
  cGeoPil* g = GeoPil;
  if (!Stack() || !g) return;
  const int n = g->barGroupCount;
  // Bar polylines hold x relative to the left corner of the member where the run starts; this
  // gives that corner in drawing coordinates, or 0 without a member.
  auto originOf = [&](const ColumnBarRun& r) {
    const FrameMember* m = StoreyMember(std::clamp((r.firstZone - 1) / 2, 0, g->storeyCount - 1));
    return m ? m->corners[0].x - xShift : 0;
  };
  auto drawElevation = [&](const ColumnBarGroup& b, const ColumnBarRun& r, uint32_t colour) {
    TPoint points[kBarPolylinePoints];
    const int32_t x0 = originOf(r);
    const int count = std::min<int>(b.polylineCount, kBarPolylinePoints);
    for (int k = 0; k < count; ++k) points[k] = {b.polyline[k].x + x0, b.polyline[k].y};
    SetPen(PenModeCopy, PenSolid, colour, r.diameter);
    DrawPolyline(points, count);
  };
  for (int j = 0; j < n; ++j) {
    ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
    const ColumnBarRun* r = RunOf(b);
    if (!r || b.polylineCount < 2) continue;
    const bool current = IsCurrentRun(b);
    dxfLineLayer = LayerColumnBars;
    dxfHatchLayer = LayerOutline;
    dxfTextLayer = LayerBarTexts;
    if (barsInElevation) drawElevation(b, *r, kBlack);
    // An unplaced group appears in the elevation alone, and its schedule polyline is left as it
    // was.
    if (!b.placed) continue;
    dxfLineLayer = LayerScheduleBars;
    const int count = std::min<int>(b.polylineCount, kBarPolylinePoints);
    const int32_t right = std::max(b.polyline[0].x, b.polyline[count - 1].x);
    // Moves the bar sideways until its rightmost end point lies (scheduleColumn + 1) widths right
    // of xMax. For column 1, width 500, xMax 2000 and right 350, dx is 2650 and that end lands at
    // 3000. The y values stay, so the bar remains level with its place in the column.
    const int32_t dx = (b.scheduleColumn + 1) * scheduleWidth + (xMax - right);
    // Filled even when the schedule is not drawn, as this polyline is kept on the group for use
    // outside the drawing.
    for (int k = 0; k < count; ++k) b.schedulePolyline[k] = {b.polyline[k].x + dx, b.polyline[k].y};
    if (barSchedule) {
      SetPen(PenModeCopy, PenSolid, current ? kRed : kBlack, r->diameter);
      DrawPolyline(b.schedulePolyline, count);
      DrawBarLabels(j);
    }
  }
  dxfLineLayer = LayerScheduleBars;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerBarTexts;
  // A second pass, so that the current bars lie over black ones drawn later in the first loop.
  // Sheets and DXF files keep the elevation black.
  if (barsInElevation && output == OutputScreen)
    for (int j = 0; j < n; ++j) {
      const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
      const ColumnBarRun* r = RunOf(b);
      if (r && b.polylineCount >= 2 && IsCurrentRun(b)) drawElevation(b, *r, kRed);
    }
}

namespace {

// The text centred along the segment from a to b, on the side of it that
// `side` (AlignTop: below, AlignBottom: above, going from a to b) names,
// reading from the bottom or the right of the sheet: a segment running
// left or downwards is taken from its other end and the side swapped with
// it, so that the text stays where it stood, upright.
void UprightTextAlong(cDrawing& d, const std::string& text, int side, TPoint a, TPoint b, int32_t h,
                      uint32_t colour) {
  // Angles are in tenths of a degree. The bounds are uneven so that a vertical segment reads the
  // same whichever way it runs: 900 is kept, 2700 is turned into 900.
  const int angle = VectorAngle(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  if (angle > 900 && angle <= 2700) {
    std::swap(a, b);
    side = side == AlignTop ? AlignBottom : AlignTop;
  }
  d.DrawTextAlong(text, AlignCentre + side, a, b, h, colour);
}

}  // namespace

void cDisArmPls::DrawBarLabels(int j) {
  const cGeoPil* g = Stack();
  if (!g) return;
  const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
  const ColumnBarRun* r = RunOf(b);
  if (!r) return;
  const int count = std::min<int>(b.polylineCount, kBarPolylinePoints);
  // The clamp keeps k + 1 a valid point; the caller passes groups with at least two.
  const int k = std::clamp<int>(b.entryPoint, 0, std::max(0, count - 2));
  // The bar label and the segment lengths take opposite sides, since segment k carries both.
  const int labelSide = r->side == faceOrder[0] ? AlignTop : AlignBottom;
  const int lengthSide = labelSide == AlignTop ? AlignBottom : AlignTop;
  const std::string label = BarLabel(ScheduleBarCount(j), r->diameter, b.length);
  // An entry point other than the first polyline point is marked with a dot, even when the texts
  // are switched off.
  if (k != 0) {
    SetPen(PenModeCopy, PenSolid, kBlack, 1);
    FillEllipse(40, 40, b.schedulePolyline[k], kBlack, kBlack, BrushSolid);
  }
  if (!detailedLengths) return;
  // The segment is passed from its far end to its near one, as DrawSegmentLength does too;
  // reversing just one of them would put both texts on the same side.
  if (globalLabels)
    UprightTextAlong(*this, label, labelSide, b.schedulePolyline[k + 1], b.schedulePolyline[k], textHeights[1],
                     kBlue);
  for (int i = 0; i + 1 < count; ++i)
    DrawSegmentLength(j, lengthSide, b.schedulePolyline[i], b.schedulePolyline[i + 1], i == k);
}

void cDisArmPls::DrawSegmentLength(int j, int side, TPoint a, TPoint b, bool labelSegment) {
  const cGeoPil* g = Stack();
  if (!g) return;
  const ColumnBarRun* r = RunOf(g->barGroups[static_cast<size_t>(j)]);
  const int32_t L = SegmentCentimetres(Distance(a, b));
  // Leaves out texts too large for their segment. The limit is in cm: at a text height of 150 it
  // is 5, so a 40 mm segment gets no figure and a 70 mm one gets 7.
  if (L <= textHeights[2] / 30) return;
  std::string text = Format("%d", L);
  if (labelSegment && r) {
    if (r->side == faceOrder[2]) text = Format("%d (sup)", L);
    else if (r->side == faceOrder[3]) text = Format("%d (inf)", L);
  }
  UprightTextAlong(*this, text, side, b, a, textHeights[2], kGreen);
}

// ---- stirrups in elevation -------------------------------------------------------------

void cDisArmPls::DrawStirrupsInElevation() {
  const cGeoPil* g = Stack();
  const ColumnStirrupRecord* st = Stirrups();
  // Sized before the early return, so that a stack without stirrup records still reports 0 lines
  // for its storeys.
  storeyStirrupLines.assign(static_cast<size_t>(g ? g->storeyCount : 0), 0);
  if (!g || !st) return;
  dxfLineLayer = LayerColumnStirrups;
  dxfHatchLayer = LayerOutline;
  dxfTextLayer = LayerStirrupTexts;
  const int32_t T2 = textHeights[2], T3 = textHeights[3];
  const int32_t x = stirrupDimensionX;
  for (int i = 0; i < g->storeyCount; ++i) {
    const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(i)];
    // Two records per storey: the even one for the end zones, the odd one for the middle.
    const ColumnStirrupRecord& E = st[2 * i];
    const ColumnStirrupRecord& M = st[2 * i + 1];
    const StoreyStirrupPlan plan =
        PlanStoreyStirrups(s.bottomY, s.topY, std::max(s.clearStart[0], s.clearStart[1]),
                           std::min(s.clearEnd[0], s.clearEnd[1]), E, M);
    for (const StoreyStirrupPlan::Line& line : plan.lines) {
      SetPen(PenModeCopy, PenSolid, kBlack, line.diameter);
      DrawStirrupLine(i, line.y);
    }
    storeyStirrupLines[static_cast<size_t>(i)] = static_cast<int>(plan.lines.size());
    // Adds to the running total, while the per-storey counts above start afresh at each call.
    stirrupLinesDrawn += static_cast<int>(plan.lines.size());
    for (const StoreyStirrupPlan::Dimension& d : plan.dimensions) {
      const ColumnStirrupRecord& R = d.record == 0 ? E : M;
      const TPoint p{x, d.y0}, q{x, d.y1};
      DrawDimension(TruncToInt32(0.75 * T2), AlignCentre + AlignBottom, p, q, kPurple, kGreen, 1);
      char text[64];
      std::snprintf(text, sizeof text, "%c%d/%d", kDiameterSign, R.diameter, R.spacing);
      const int32_t h = TruncToInt32(0.75 * T3);
      DrawTextAlong(text, AlignCentre + AlignTop, p, q, h, kPurple);
      std::snprintf(text, sizeof text, "nb %d+%d", R.legsMain, R.legsSecondary);
      // Both texts have the same alignment along the same dimension, so the legs are moved
      // sideways by 0.7 of the text height; without it they would print over the diameter and
      // spacing.
      const int32_t m = TruncToInt32(0.7 * T3);
      DrawTextAlong(text, AlignCentre + AlignTop, {p.x + m, p.y}, {q.x + m, q.y}, h, kPurple);
    }
  }
}

// Draws one stirrup between the two column faces as seen in the current view direction, following
// sloping faces at height y.
void cDisArmPls::DrawStirrupLine(int storey, int32_t y) {
  const cGeoPil* g = Stack();
  if (!g || storey < 0 || storey >= g->storeyCount) return;
  const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(storey)];
  // The cover comes from the storey's first zone and serves its full height.
  const int32_t cover = g->zones[static_cast<size_t>(2 * storey)].cover;
  // Interpolates the face's x at y: a face from (0, 0) to (100, 3000) gives 50 at 1500, and with a
  // cover of 30 a left face puts the stirrup's end at 80. Outside the face's ends this
  // extrapolates, which is where the limits below take hold.
  auto crossing = [&](const LineSegment& face) {
    const double dx = static_cast<double>(face.end.x) - face.start.x, dy = static_cast<double>(face.end.y) - face.start.y;
    if (dy == 0) return face.start.x;  // a face line of zero length counts as vertical
    return TruncToInt32(face.start.x + dx * (y - face.start.y) / dy);
  };
  const LineSegment& left = s.faceLines[viewDirection];
  const LineSegment& right = s.faceLines[2 + viewDirection];
  // The limits: the member's faces inset by the zone's cover.
  const int32_t leftLimit = std::min(left.start.x, left.end.x) + cover;
  const int32_t rightLimit = std::max(right.start.x, right.end.x) - cover;
  const int32_t x0 = std::max(leftLimit, crossing(left) + cover);
  const int32_t x1 = std::min(rightLimit, crossing(right) - cover);
  // Adding faceLineOrigin takes x from the stack's own origin to the frame elevation, and
  // subtracting xShift takes it to the drawing.
  DrawLine({x0 + faceLineOrigin - xShift, y}, {x1 + faceLineOrigin - xShift, y});
}
