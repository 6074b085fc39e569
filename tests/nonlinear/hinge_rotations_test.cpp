// The limit rotations of the plastic hinges, against hand calculations of the
// chord-rotation formulas of DM 14/01/2008 (C8A.6) with the program's
// reductions.
#include <gtest/gtest.h>

#include <cmath>

#include "nonlinear/pushover/hinge_rotations.h"

namespace {

// Beam zone: element 600 cm, h 600 mm, fc 25 MPa, fy 450 MPa, phi_y 7e-6 and
// phi_u 4e-5 per mm, 4 bars of 804 mm^2 in all; frsi 150, frli 85.
//   Lv = max(5 x 600, 1.4 x 600) = 3000 mm
//   db = sqrt(4 x 804 / (4 pi)) = 15.998 mm;  fy / sqrt(fc) = 450 / 5 = 90
//   theta_y = 7e-6 (3000 / 3 + 0.13 x 15.998 x 90) + 0.0013 (1 + 1.5 x 600 / 3000)
//           = 7e-6 x 1187.18 + 0.00169 = 0.010000
//   Lpl = 300 + 0.17 x 600 + 0.24 x 15.998 x 90 = 747.56 mm
//   theta_u = 4e-5 x 747.56 x (1 - 0.5 x 747.56 / 3000) / (150 / 85) = 0.014833
TEST(HingeRotations, BeamZoneOfTheWorkedExample) {
  RotationInput in;
  in.elementLength = 600;
  in.h = 600;
  in.b = 300;
  in.fc = 25;
  in.fy = 450;
  in.phiY = 7e-6;
  in.phiU = 4e-5;
  in.barArea = 804;
  in.barCount = 4;
  HingeReductions r;
  r.frsi = 150;
  r.frli = 85;
  const LimitRotation out = BeamLimitRotation(in, r);
  EXPECT_DOUBLE_EQ(out.lv, 3000);
  EXPECT_NEAR(out.db, 15.998, 0.0005);
  EXPECT_NEAR(out.thetaY, 0.010000, 5e-7);
  EXPECT_NEAR(out.lpl, 747.5, 0.1);
  EXPECT_NEAR(out.thetaU, 0.014833, 1e-6);

  // A short element takes Lv = 1.4 h; a zone without bars has db = 0.
  in.elementLength = 100;
  in.barCount = 0;
  const LimitRotation bare = BeamLimitRotation(in, r);
  EXPECT_DOUBLE_EQ(bare.lv, 840);
  EXPECT_EQ(bare.db, 0);
  // theta_y = 7e-6 x 280 + 0.0013 x (1 + 1.5 x 600 / 840)
  EXPECT_NEAR(bare.thetaY, 7e-6 * 280 + 0.0013 * (1 + 900.0 / 840), 1e-12);
}

// The collapse-ductility factor of a 300 mm wide section with frsi 150,
// frpa 160: 1.5 while 2b >= h, frsi (1 + (h - 2b) x 0.6 / 3b) between,
// frsi x frpa beyond 5b.
TEST(HingeRotations, CollapseDuctilityFactorAcrossSectionForms) {
  HingeReductions r;
  r.frsi = 150;
  r.frpa = 160;
  struct Case {
    double h, gamma;
  };
  const Case cases[] = {{500, 1.5}, {600, 1.5}, {1000, 1.5 * (1 + 400 * 0.6 / 900)}, {1500, 2.4}, {2000, 2.4}};
  for (const Case& c : cases) EXPECT_NEAR(CollapseDuctilityFactor(300, c.h, r), c.gamma, 1e-12) << c.h;
  EXPECT_NEAR(CollapseDuctilityFactor(300, 1000, r), 1.9, 1e-12);
}

// The shear term of the yield rotation: 0.0013 (1 + 0.5 h / c) for a
// squat section, 0.002 (1 - 0.125 h / c) for a wall, linear between.
TEST(HingeRotations, YieldRotationShearTermAcrossSectionForms) {
  const double c = 1000;
  EXPECT_NEAR(YieldRotationShearTerm(500, 300, c), 0.0013 * 1.25, 1e-15);
  EXPECT_NEAR(YieldRotationShearTerm(2000, 300, c), 0.002 * (1 - 0.25), 1e-15);
  const double r1 = 0.0013 * (1 + 0.5), r2 = 0.002 * (1 - 0.125);
  EXPECT_NEAR(YieldRotationShearTerm(1000, 300, c), r1 + 400 * (r2 - r1) / 900, 1e-15);
  EXPECT_EQ(YieldRotationShearTerm(1000, 300, 0), 0);
}

// A 300 x 300 column, theta_u divided by the collapse-ductility factor 1.5,
// the squat shear term in theta_y.
TEST(HingeRotations, ColumnZoneTakesTheSectionFormTerms) {
  RotationInput in;
  in.elementLength = 300;
  in.h = 300;
  in.b = 300;
  in.fc = 25;
  in.fy = 450;
  in.phiY = 1e-5;
  in.phiU = 5e-5;
  in.barArea = 3 * 201.0;
  in.barCount = 3;
  HingeReductions r;
  const LimitRotation out = ColumnLimitRotation(in, r);
  // Lv = 1500, db = 16, c = 500 + 0.13 x 16 x 90 = 687.2
  const double db = std::sqrt(4 * 603.0 / (3 * M_PI));
  const double c = 500 + 0.13 * db * 90;
  EXPECT_NEAR(out.thetaY, 1e-5 * c + 0.0013 * (1 + 0.5 * 300 / c), 1e-12);
  const double lpl = 150 + 0.17 * 300 + 0.24 * db * 90;
  EXPECT_NEAR(out.thetaU, 5e-5 * lpl * (1 - 0.5 * lpl / 1500) / 1.5, 1e-12);
}

// The confinement factor: 1 with frco 0 or without a core; with stirrups
// 1 + 62.5 (frco / 100) alpha rho fyw / fc.
TEST(HingeRotations, ConfinementFactor) {
  ConfinementInput in;
  in.b0 = 240;
  in.h0 = 440;
  in.stirrupArea = 2 * M_PI * 8 * 8 / 4;
  in.spacing = 100;
  in.bars = 6;
  in.fyw = 450;
  in.fc = 25;
  EXPECT_EQ(ConfinementFactor(in, 0), 1.0);
  const double bi = 2 * (240 + 440) / 6.0;
  const double alpha = (1 - 100 / 480.0) * (1 - 100 / 880.0) * (1 - 6 * bi * bi / (6 * 240 * 440.0));
  const double rho = in.stirrupArea / (240 * 100.0);
  EXPECT_NEAR(ConfinementFactor(in, 75), 1 + 62.5 * 0.75 * alpha * rho * 450 / 25, 1e-12);
  in.bars = 0;
  EXPECT_EQ(ConfinementFactor(in, 75), 1.0);  // alpha 0 without bars
  in.b0 = 0;
  EXPECT_EQ(ConfinementFactor(in, 75), 1.0);
}

}  // namespace
