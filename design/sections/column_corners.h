// The four corner bars of a rectangular column zone. Zone faces 0 and 1 hold
// them; the layers of faces 2 and 3 take the two at their ends. Where the bar
// layout has laid a face's bars, its corners are the outermost laid bars of
// that face, each with its own area; otherwise all four corners are the bar
// of the smaller of faces 0 and 1's largest diameters.
#pragma once

#include "design/records/design_records.h"

struct ColumnCorners {
  // Of zone faces 0 and 1: the corner in the layer of face 2 and the one in
  // the layer of face 3, mm2 divided by the scale.
  double nearFace2[2] = {};
  double nearFace3[2] = {};
  // The bar of the smaller of faces 0 and 1's largest diameters, mm2 (not
  // scaled): the corners where the layout is not known.
  int common = 0;

  double OfFace(int f) const { return nearFace2[f] + nearFace3[f]; }   // f = 0 or 1
  double InLayerOfFace2() const { return nearFace2[0] + nearFace2[1]; }
  double InLayerOfFace3() const { return nearFace3[0] + nearFace3[1]; }
  double All() const { return OfFace(0) + OfFace(1); }
};

// The corners of `zone`, their areas divided by `scale` (1 for mm2).
ColumnCorners ColumnZoneCorners(const ColumnZoneRecord& zone, double scale);
