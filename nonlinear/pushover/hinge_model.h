// The element level of the pushover: the return of a beam's or a column's
// trial end moments onto its plastic-hinge domain, the damage of a hinge
// past its ultimate rotation or a brittle strength, the shear measure of a
// column and the step-size rule of the arc-length control. Plain values:
// the frame's element tables stay with the run.
#pragma once

// The flexibilities of a bending pair with natural stiffnesses kS and kA:
// l = 1/kS + 1/kA, h = 1/kS - 1/kA, coupling t = h / l.
struct PairFlexibility {
  double l = 0, h = 0, t = 0;
};
PairFlexibility BendingPairFlexibility(double kS, double kA);

// A beam's in-plane pair (S symmetric, A antisymmetric) returned onto the
// bounds of its three sections (end i, mid-span, end j), net of gravity:
// upper = (1 - damage) x positive capacity - gravity moment, lower =
// -(1 - damage) x negative capacity - gravity moment.
struct BeamCorrection {
  double s = 0, a = 0;          // the corrected pair
  double theta[3] = {0, 0, 0};  // plastic rotation increments: end i, mid-span, end j
  bool active = false;          // |theta| summed above 1e-10
};
BeamCorrection CorrectBeamPair(double s, double a, const PairFlexibility& f, const double upper[3],
                               const double lower[3]);

// A column's two pairs returned onto the octagon of each end (the directions
// 0, 90, 45 and -45 degrees). m[4] are the component moments with gravity
// (axis 1 end 1, axis 1 end 2, axis 2 end 1, axis 2 end 2), corrected in
// place; the capacities per end: positive and negative (magnitudes) of axis
// 1 and axis 2, already scaled by (1 - damage). The plastic rotation
// increments of the four components into theta.
struct ColumnEndCapacity {
  double pos1 = 0, neg1 = 0, pos2 = 0, neg2 = 0;
};
bool CorrectColumnMoments(double m[4], const ColumnEndCapacity ends[2], const PairFlexibility& f1,
                          const PairFlexibility& f2, double theta[4]);

// The damage of a ratio past 1: min((8 (ratio - 1))^2, 0.98); 0 up to 1.
double HingeDamage(double ratio);
// The shear measure of a column from its two shear demand ratios I and J:
// E = sqrt(I^2 + J^2) (0.0001 when both are 0), max(E - 0.2, sqrt(E)).
double ColumnShearMeasure(double i, double j);
// A denominator floored at 1, as the gravity ratio floors a capacity: no
// capacity of 0 (a face without bars) divides a ratio by zero.
double FlooredCapacity(double capacity);

// The arc-length step rule after a step accepted at pass index `pass`, with
// the current step scale: b = 1 - 0.6 (pass - 5) / (pass + 5), bounded to
// [0.02, 50] / scale. The factor by which the next step's increments grow.
double StepGrowth(int pass, double scale);
// The step scale after that step: s (1 + 0.02 (s - b) / b) x scale.
double NextStepScale(int pass, double scale);
