#include "design/sections/column_corners.h"

#include <algorithm>

#include "design/base/bar_functions.h"

namespace {

// The two corner bars of zone face f (0 or 1) from its laid bars: the one
// nearest the layer of face 2 and the one nearest that of face 3 (the same
// two that the side-bar rows of the other axis leave out); false when the
// face's bars are not known.
bool LaidCorners(const ColumnLaidBars& laid, double k, double* nearFace2, double* nearFace3) {
  if (laid.count < 2 || laid.count > kLaidFaceBars) return false;
  int lo = 0, hi = 0;
  for (int b = 1; b < laid.count; ++b) {
    if (laid.at[b] < laid.at[lo]) lo = b;
    if (laid.at[b] >= laid.at[hi]) hi = b;
  }
  if (lo == hi) hi = lo == 0 ? 1 : 0;
  if (!(laid.area[lo] > 0) || !(laid.area[hi] > 0)) return false;
  *nearFace2 = laid.area[lo] / k;
  *nearFace3 = laid.area[hi] / k;
  return true;
}

}  // namespace

ColumnCorners ColumnZoneCorners(const ColumnZoneRecord& zone, double scale) {
  const double k = scale > 0 ? scale : 1;
  ColumnCorners c;
  c.common = BarArea(std::min(zone.face[0].maxDiameter, zone.face[1].maxDiameter));
  for (int f = 0; f < 2; ++f)
    if (!LaidCorners(zone.laid[f], k, &c.nearFace2[f], &c.nearFace3[f])) c.nearFace2[f] = c.nearFace3[f] = c.common;
  return c;
}
