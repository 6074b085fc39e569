// Small fixtures of the section tests: a level with one set of design
// strengths, the usual concrete, and zone builders.
#pragma once

#include "design/records/design_records.h"
#include "model/records/concrete.h"

namespace sections_test {

// The slots of the ultimate and rare limit states, and the design strengths of Level() with
// the steel's yield strain.
inline const int kUls = LimitStateUltimate;
inline const int kRare = LimitStateRare;
inline const double kFcd = 1.411, kFyd = 39.13, kEyd = 39.13 / 21000;

// fcd 1.411 and fyd 39.13 kg/mm2 (C25/30 and B450C over their partial
// factors), Es 21000 kg/mm2, eps_su 0.01, in every limit-state slot.
inline LevelDesignRecord Level(double fcd = 1.411, double fyd = 39.13) {
  LevelDesignRecord level;
  for (int i = 0; i < kLimitStateCount; ++i) {
    level.concreteCompression[i] = fcd;
    level.barSteel[i] = fyd;
    level.concreteTension[i] = 0.18;
  }
  level.bondStrength = 0.3;
  level.steelUltimateStrain = 0.01;
  level.steelModulus = 21000;
  level.highYieldSteel = 1;
  return level;
}

// The parabola-rectangle law at 0.002 and 0.0035.
inline ConcreteClassRecord Concrete() {
  ConcreteClassRecord c{};
  c.ec = 20;
  c.ecu = 35;
  c.Ec = 314000;  // kg/cm2
  return c;
}

inline BeamZoneRecord Beam(int b, int h, int cover, double bottom, double top, double web = 0) {
  BeamZoneRecord z;
  z.width[0] = z.width[1] = b;
  z.height = h;
  z.cover[0] = z.cover[1] = cover;
  z.barArea[0] = bottom;
  z.barArea[1] = top;
  z.sideBarArea = web;
  return z;
}

// A rectangular column of sizes h (first, bent by axis 0) and b, the same
// cover on every face, `face` mm2 on faces 0 and 1 and `side` on faces 2
// and 3, corner bars of diameter `corner` (0: no corners counted).
inline ColumnZoneRecord Column(int h, int b, int cover, int face, int side = 0, int corner = 0) {
  ColumnZoneRecord z;
  z.size[0] = h;
  z.size[1] = b;
  z.cover = cover;
  for (ColumnBarFace& f : z.face) f.cover = cover;
  z.face[0].area = z.face[1].area = face;
  z.face[2].area = z.face[3].area = side;
  z.face[0].maxDiameter = z.face[1].maxDiameter = corner;
  return z;
}

}  // namespace sections_test
