// What the column view finds under a click on the column drawing (model
// points, tolerance t in drawing units): the face of an end section to put a
// bar on, the bar nearest the click, the quarter of a stirrup section and
// the arm of a check histogram. The drawing must have been laid out (Draw).
#pragma once

#include <cstdint>

#include "model/geometry.h"

class cDisArmPil;

// Section 0 foot, 1 head; face 1 right, 2 left, 3 top, 4 bottom, 5 the
// circle.
struct ColumnFacePick {
  bool found = false;
  int section = 0;
  int face = 0;
};
ColumnFacePick PickColumnInsertionFace(const cDisArmPil& d, TPoint p, int32_t t);
// The bar group under the point inside the foot (else the head) section:
// among the groups of the storey within t in x and in y of the point, the
// nearest (smallest dx^2 + dy^2, the first on ties); -1 when none.
int PickColumnBarGroup(const cDisArmPil& d, TPoint p, int32_t t);
// The stirrup record (Z end zones, Z + 1 middle) and the quarter: 1 lower
// left, 2 lower right, 3 upper right, 4 upper left.
struct ColumnQuarterPick {
  bool found = false;
  int zone = 0;
  int quarter = 0;
};
ColumnQuarterPick PickColumnStirrupQuarter(const cDisArmPil& d, TPoint p);
// The zone (Z foot, Z + 1 head) and the arm 0..3 of a histogram.
struct ColumnArmPick {
  bool found = false;
  int zone = 0;
  int arm = 0;
};
ColumnArmPick PickColumnCheckArm(const cDisArmPil& d, TPoint p);
