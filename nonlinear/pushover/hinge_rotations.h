// Chord-rotation capacities of the plastic hinges of beams and columns
// (DM 14/01/2008, existing reinforced-concrete members): the yield rotation,
// the plastic hinge length and the ultimate plastic rotation of one bending
// sign, with the reductions of the pushover settings. Plain values in, plain
// values out: lengths in mm, strengths in MPa, curvatures in 1/mm; the
// element length of the frame in cm.
#pragma once

// The reductions of the pushover settings, hundredths.
struct HingeReductions {
  int frsi = 150;  // collapse ductility of beams and columns
  int frpa = 160;  // the same for walls (height over width above 5)
  int frli = 85;   // lacking seismic detailing
  int frco = 75;   // confinement
};
// The reductions of the current project's pushover settings.
HingeReductions CurrentHingeReductions();

// The collapse-ductility factor of a section b wide and h deep: frsi / 100
// for 2b > h, frsi x frpa / 10000 for h > 5b, linear between.
double CollapseDuctilityFactor(double b, double h, const HingeReductions& r);

// The shear term of the yield rotation of a section with c = Lv / 3 +
// 0.13 db fy / sqrt(fc): 0.0013 (1 + 0.5 h / c) for 2b > h, 0.002 (1 -
// 0.125 h / c) for h > 5b, linear between. 0 for c <= 0.
double YieldRotationShearTerm(double h, double b, double c);

// The stirrups and bars of a zone as the confinement sees them.
struct ConfinementInput {
  double b0 = 0, h0 = 0;       // core sizes, mm
  double stirrupArea = 0;      // legs x pi d^2 / 4, mm^2
  double spacing = 0;          // mm
  int bars = 0;                // longitudinal bars of the zone
  bool circular = false;       // a circular column: b0 from the diameter
  bool integerPitch = false;   // columns truncate the bar pitch to whole mm
  double fyw = 0, fc = 0;      // MPa (any unit, the same for both)
};
// 1 + 250 x 0.25 x (frco / 100) x alpha x rho x fyw / fc; 1 when the core,
// the spacing or the concrete strength is not positive.
double ConfinementFactor(const ConfinementInput& in, int frco);

// The limit rotations of one bending sign of a hinge.
struct LimitRotation {
  double lv = 0;       // shear span, mm
  double db = 0;       // mean bar diameter, mm
  double thetaY = 0;   // yield chord rotation
  double lpl = 0;      // plastic hinge length, mm
  double thetaU = 0;   // ultimate plastic rotation
};
struct RotationInput {
  double elementLength = 0;  // the frame element's length for the axis, cm
  double h = 0;              // section depth in the bending plane, mm
  double b = 0;              // section width, mm (columns)
  double fc = 0, fy = 0;     // MPa
  double phiY = 0;           // yield curvature: the smaller of the zone's two
  double phiU = 0;           // ultimate curvature: the smaller of unconfined and confined x factor
  double barArea = 0;        // mm^2, of the tension bars of the sign
  int barCount = 0;
};
// A beam hinge: theta_u divided by frsi / frli.
LimitRotation BeamLimitRotation(const RotationInput& in, const HingeReductions& r);
// A column hinge: the shear term of the section form, theta_u divided by the
// collapse-ductility factor.
LimitRotation ColumnLimitRotation(const RotationInput& in, const HingeReductions& r);
