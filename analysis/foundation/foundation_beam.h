// The formulas of a foundation beam on Winkler soil and of the supports of
// the foundation model: the beam's section with the raft flanges beside it,
// the width correction of the soil constant, the exact stiffness of the beam
// on elastic soil, the end matrices of beams and column stubs, and the
// deflection line between the ends.
//
// Units: cm, kg, kg/cm2 for the modulus, kg/cm3 for the soil constants.
// Vertical movements are positive downwards (settlements); a node's two
// rotations are the slopes of the settlement along the plan axes X and Y.
//
// Without soil (g = 0) every term keeps its limit: the beam becomes an
// ordinary beam, its uniform load enters as the load per cm (g w0) instead
// of the uniform settlement w0 = q / g, and the station functions take their
// power series, which also serve below a small lambda x, where the
// hyperbolic forms lose their digits.
#pragma once

#include <cstdint>

struct SectionTypeRecord;

// One element of the foundation model: a foundation beam, or the stub of a
// column line between its base and the level of its foundation beams.
struct FoundationElement {
  int32_t node[2] = {0, 0};
  int32_t lengthMm = 10;      // at least 10
  int32_t columnSection = 0;  // stubs: the column's section type, 1-based
  double cosA = 1.0, sinA = 0.0;  // plan direction (beams), the column line's axis (stubs)
  double area = 0.0;       // cm2
  double torsion = 0.0;    // 25/72 b h, the web's torsion term
  double inertia = 0.0;    // cm4
  double web = 0.0;        // web width b, cm
  double contact = 0.0;    // contact width B = b + both flanges, cm
  double height = 0.0;     // cm
  double modulus = 0.0;    // kg/cm2
  double flangeWidth[2] = {0.0, 0.0};    // cm
  double flangeWinkler[2] = {0.0, 0.0};  // kg/cm3, 0 = the level's
  // Stubs: E A / L, and E I1 / L, E I2 / L in the column line's two planes.
  double stubAxial = 0.0;
  double stubBending[2] = {0.0, 0.0};
  // Where the element comes from: beams the span (0-based), its foundation
  // level and its beam element; stubs the column line (0-based).
  int32_t span = -1;
  int32_t level = 0;
  int32_t beamElement = -1;
  int32_t line = -1;
};

// The stiffness terms of a foundation beam and what its deflection line
// needs.
struct FoundationBeamTerms {
  double t[7] = {};  // t0 .. t6
  double wp = 0.0, wv = 0.0;  // uniform settlements of the permanent and variable load, cm (0 without soil)
  double pg = 0.0;            // soil pressure of the self weight, kg/cm2
  double g = 0.0;             // soil stiffness per length, kg/cm2
  double EI = 0.0;            // kg cm2
  double lambda = 0.0;        // 1/cm
  double B = 0.0;             // contact width, cm
  double L = 0.0;             // length, cm
  // End forces of the beam clamped at both ends under a unit uniform load
  // (1 kg/cm): the shear at each end, cm, and the moment, cm2 (qL/2 and
  // qL^2/12 without soil).
  double loadShear = 0.0, loadMoment = 0.0;
  double loadP = 0.0, loadV = 0.0;  // the permanent and variable load, kg/cm
};

// Fills the section of a foundation beam from the web of S and the raft
// strips of its two sides (mm): flange 1 on side 2 of the span, flange 2 on
// side 1, both at the bottom.
void FoundationBeamSection(FoundationElement& element, const SectionTypeRecord& S, int strip2Mm, int thick2Mm,
                           int strip1Mm, int thick1Mm);

// k for a contact width B (cm): k ((B' + 30) / (2 B'))^2 with B' = max(B, 30).
double WidthCorrectedWinkler(double k, double B);
// The same for a footing a x b (cm), with the smaller size.
double FootingWinkler(double k, double a, double b);

// The six functions C, B, A, W, V, U of m = lambda L: the series (m <= 0.02),
// the exact forms (0.02 < m < 100) and the long-beam limits (m >= 100).
void WinklerSeriesTerms(double m, double out[6]);
void WinklerExactTerms(double m, double out[6]);
void WinklerLongTerms(double m, double out[6]);
void WinklerTerms(double m, double out[6]);

// The terms of a beam element under the level's soil constant k (kg/cm3),
// its permanent and variable loads (kg/m) and its concrete's unit weight
// (kg/cm3). A beam without soil (g = 0) gets the terms of an ordinary beam.
FoundationBeamTerms WinklerBeamStiffness(const FoundationElement& element, double kLevel, double qp, double qv,
                                         double gamma);

// The 6 x 6 matrix of a beam in the global degrees of freedom of its two
// nodes (vertical, rotation 1, rotation 2 at each).
void BeamStiffness6(const FoundationElement& element, const FoundationBeamTerms& terms, double K[6][6]);
// The 6 x 6 matrix of a column stub, the column line's node first.
void StubStiffness6(const FoundationElement& element, double K[6][6]);
// The equivalent loads (global, the six degrees of freedom of the beam) of a
// uniform load q (kg/cm): the end forces that hold the beam's ends while q
// settles it.
void BeamLoadVector(const FoundationElement& element, const FoundationBeamTerms& terms, double q, double out[6]);

// The functions of the deflection line at x (cm) from the first end:
// F1 .. F4 of the rules, G4 = F4 / g and G1 = (1 - F1) / g, all finite
// without soil.
struct WinklerStation {
  double F1, F2, F3, F4, G1, G4;
};
WinklerStation WinklerStationFunctions(double x, double g, double EI);

// The first end's shear and moment of a beam from its end movements (w
// settlement, theta slope along the beam) and its uniform load q (kg/cm).
struct BeamEndForces {
  double V = 0.0, M = 0.0;
};
BeamEndForces FoundationBeamEndForces(const FoundationBeamTerms& terms, double wA, double thetaA, double wB,
                                      double thetaB, double q);
// Soil pressure (kg/cm2, without the self weight), moment, shear and
// settlement at a station.
struct BeamStationValues {
  double pressure = 0.0, moment = 0.0, shear = 0.0, settlement = 0.0;
};
BeamStationValues FoundationBeamStation(const FoundationBeamTerms& terms, const WinklerStation& f, double wA,
                                        double thetaA, const BeamEndForces& end, double q);
