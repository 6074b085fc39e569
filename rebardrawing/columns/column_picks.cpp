/*
 * Turns a clicked point into the item of the laid-out column drawing that lies beneath it. The
 * functions ask the drawing for its stack and its zone index first, and return an empty result
 * when either is missing. They then compare the point with the positions stored by the drawing's
 * layout, trying the foot or end position before the head or middle one, so the former wins where
 * two areas overlap. The drawing is read but not changed.
 */
#include "rebardrawing/columns/column_picks.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "design/columns/column_stack.h"
#include "rebardrawing/columns/column_rebar_drawing.h"

ColumnFacePick PickColumnInsertionFace(const cDisArmPil& d, TPoint p, int32_t t) {
  ColumnFacePick pick;
  const cGeoPil* g = d.Stack();
  if (!g || d.Z < 0) return pick;
  for (int section = 0; section < 2; ++section) {
    const TPoint o = section ? d.headSection : d.footSection;
    const int shape = g->zones[static_cast<size_t>(d.Z + section)].shape;
    const int32_t W = d.W, D = d.D;
    int face = 0;
    if (shape == 0) {
      // A section's origin is the middle of its left side, so y runs from o.y - D/2 to o.y + D/2.
      const bool alongY = o.y - D / 2 < p.y && p.y < o.y + D / 2;
      const bool alongX = o.x < p.x && p.x < o.x + W;
      // The order settles corners. With the origin at 0,0, W = 300, D = 500 and t = 20, the point
      // 290,240 is 10 from both the right side and the top, and gives face 1.
      if (alongY && std::abs(p.x - (o.x + W)) < t) face = 1;
      else if (alongY && std::abs(p.x - o.x) < t) face = 2;
      else if (alongX && std::abs(p.y - (o.y + D / 2)) < t) face = 3;
      else if (alongX && std::abs(p.y - (o.y - D / 2)) < t) face = 4;
    } else if (shape == 3) {
      // The distance is truncated before the test: with D = 400 and t = 10, r = 209.7 becomes 209,
      // which is 9 off the circle and hits.
      const double r = std::hypot(static_cast<double>(p.x - (o.x + D / 2)), static_cast<double>(p.y - o.y));
      if (std::abs(static_cast<int32_t>(r) - D / 2) < t) face = 5;
    }
    if (face) {
      pick.found = true;
      pick.section = section;
      pick.face = face;
      return pick;
    }
  }
  return pick;
}

int PickColumnBarGroup(const cDisArmPil& d, TPoint p, int32_t t) {
  const cGeoPil* g = d.Stack();
  if (!g || d.Z < 0) return -1;
  TPoint origin;
  if (d.footSection.x <= p.x && p.x <= d.footSection.x + d.W && d.footSection.y - d.D / 2 <= p.y &&
      p.y <= d.footSection.y + d.D / 2)
    origin = d.footSection;
  else if (d.headSection.x <= p.x && p.x <= d.headSection.x + d.W && d.headSection.y - d.D / 2 <= p.y &&
           p.y <= d.headSection.y + d.D / 2)
    origin = d.headSection;
  else
    return -1;
  const colrebar::ColumnSectionFaces f = colrebar::FacesOfZone(g->zones[static_cast<size_t>(d.Z)], d.D);
  // Plan points of the bars are relative to the column line, not to the section's origin.
  const TPoint reference = colrebar::ColumnLinePointInSection(f, origin);
  int best = -1;
  int64_t bestDistance = 0;
  for (int i = 0; i < g->barGroupCount; ++i) {
    const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(i)];
    // Unmarked groups are not drawn, and starters of the head zone are drawn shifted away from
    // their plan point.
    if (ColumnGroupMark(b) == 0 || ColumnGroupAnchorageZone(b) == d.Z + 2) continue;
    const int64_t dx = std::llabs(static_cast<int64_t>(reference.x) + b.planPoint.x - p.x);
    const int64_t dy = std::llabs(static_cast<int64_t>(reference.y) + b.planPoint.y - p.y);
    if (dx > t || dy > t) continue;
    // The nearest bar wins: a bar in line with the click is not nearer for
    // that alone.
    const int64_t distance = dx * dx + dy * dy;
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

ColumnQuarterPick PickColumnStirrupQuarter(const cDisArmPil& d, TPoint p) {
  ColumnQuarterPick pick;
  if (!d.Stack() || d.Z < 0) return pick;
  // Strict comparisons below leave a click on a centre line without a quarter. With uniform
  // stirrups both positions coincide, so zone Z is returned.
  const int32_t a = d.W / 2, b = d.D / 2;
  for (int k = 0; k < 2; ++k) {
    const TPoint o = k ? d.middleStirrups : d.endStirrups;
    int q = 0;
    if (o.x < p.x && p.x < o.x + a && o.y - b < p.y && p.y < o.y) q = 1;
    else if (o.x + a < p.x && p.x < o.x + d.W && o.y - b < p.y && p.y < o.y) q = 2;
    else if (o.x + a < p.x && p.x < o.x + d.W && o.y < p.y && p.y < o.y + b) q = 3;
    else if (o.x < p.x && p.x < o.x + a && o.y < p.y && p.y < o.y + b) q = 4;
    if (q) {
      pick.found = true;
      pick.zone = d.Z + k;
      pick.quarter = q;
      return pick;
    }
  }
  return pick;
}

ColumnArmPick PickColumnCheckArm(const cDisArmPil& d, TPoint p) {
  ColumnArmPick pick;
  // H is 0 while the histograms are hidden.
  if (!d.Stack() || d.Z < 0 || d.H <= 0) return pick;
  const int32_t u = d.H / 10;
  for (int k = 0; k < 2; ++k) {
    const TPoint h = k ? d.headHistogram : d.footHistogram;
    const TPoint c{h.x + 5 * u, h.y};
    const TPoint arms[4] = {{c.x + 3 * u, c.y}, {c.x - 3 * u, c.y}, {c.x, c.y + 3 * u}, {c.x, c.y - 3 * u}};
    for (int i = 0; i < 4; ++i) {
      const int32_t dx = std::abs(p.x - arms[i].x), dy = std::abs(p.y - arms[i].y);
      // With H = 400, u is 40: the right arm covers 40 to 200 right of the centre and 40 above and
      // below it.
      const bool hit = i < 2 ? dx <= 2 * u && dy <= u : dx <= u && dy <= 2 * u;
      if (hit) {
        pick.found = true;
        pick.zone = d.Z + k;
        pick.arm = i;
        return pick;
      }
    }
  }
  return pick;
}
