/*
 * Computes yield and ultimate rotations of beam and column hinges from section data and percentage
 * reductions. Both entry points start from Common, which fills all but the yield rotation and
 * hands back c; each then adds its own yield rotation and divides the ultimate one by its own
 * factor. ConfinementFactor stands apart and is not called here. Only CurrentHingeReductions reads
 * the project's global settings.
 */
#include "nonlinear/pushover/hinge_rotations.h"

#include <algorithm>
#include <cmath>

#include "model/records/project.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// db = sqrt(4 As / (n pi)), 0 without bars.
double MeanBarDiameter(double area, int count) {
  if (count <= 0 || area <= 0) return 0;
  return std::sqrt(4.0 * area / (count * kPi));
}

// Lv, db, Lpl and the plastic rotation before its reduction; theta_y's
// curvature part in `curvaturePart`, its c in `c`.
LimitRotation Common(const RotationInput& in, double& c) {
  LimitRotation out;
  // Half the element length, converted from cm to mm: 400 cm gives 2000 mm. The floor of 1.4 h
  // takes over for short elements.
  out.lv = std::max(5.0 * in.elementLength, 1.4 * in.h);
  out.db = MeanBarDiameter(in.barArea, in.barCount);
  const double k = in.fc > 0 ? in.fy / std::sqrt(in.fc) : 0.0;
  c = out.lv / 3.0 + 0.13 * out.db * k;
  out.lpl = 0.1 * out.lv + 0.17 * in.h + 0.24 * out.db * k;
  // Capped at 1, so the bracket below never falls under one half.
  const double share = out.lv > 0 ? std::min(out.lpl / out.lv, 1.0) : 1.0;
  out.thetaU = in.phiU * out.lpl * (1.0 - 0.5 * share);
  return out;
}

}  // namespace

HingeReductions CurrentHingeReductions() {
  const ProjectParametersRecord& p = ProjectParameters;
  HingeReductions r;
  r.frsi = p.ductilityReductionFrames;
  r.frpa = p.ductilityReductionWalls;
  r.frli = p.ductilityReductionDetailing;
  r.frco = p.confinementFactor;
  return r;
}

double CollapseDuctilityFactor(double b, double h, const HingeReductions& r) {
  const double frsi = r.frsi, frpa = r.frpa;
  // Testing b here also protects the division by 3b below. With the default reductions the factor
  // runs from 1.5 at h = 2b to 2.4 at h = 5b; b = 300 and h = 1050 give 1.95.
  if (2 * b > h || b <= 0) return frsi / 100.0;
  if (h > 5 * b) return frsi / 100.0 * frpa / 100.0;
  return frsi / 100.0 * ((h - 2 * b) * (frpa - 100.0) / (3 * b) + 100.0) / 100.0;
}

double YieldRotationShearTerm(double h, double b, double c) {
  if (c <= 0) return 0;
  const double r1 = 0.0013 * (1 + 0.5 * h / c);
  const double r2 = 0.002 * (1 - 0.125 * h / c);
  if (2 * b > h || b <= 0) return r1;
  if (h > 5 * b) return r2;
  // The same breakpoints as CollapseDuctilityFactor: the weight of r2 is 0 at h = 2b and 1 at h =
  // 5b, so the term has no jump.
  return r1 + (h - 2 * b) * (r2 - r1) / (3 * b);
}

double ConfinementFactor(const ConfinementInput& in, int frco) {
  if (in.b0 <= 0 || in.spacing <= 0 || in.fc <= 0) return 1.0;
  const double s = in.spacing;
  double alpha = 0;
  if (in.circular) {
    const double a = std::max(1 - s / (2 * in.b0), 0.0);
    alpha = a * a;
  } else if (in.bars > 0 && in.h0 > 0) {
    double pitch = 2 * (in.b0 + in.h0) / std::max(in.bars, 1);
    if (in.integerPitch) pitch = std::trunc(pitch);
    // Each factor is floored on its own, since two negative ones would multiply into a positive
    // alpha. With b0 = h0 = 400, spacing 100 and 8 bars, the pitch is 200 and alpha = 0.875 x
    // 0.875 x 0.667 = 0.51. Without bars alpha stays 0 and the result is 1.
    alpha = std::max(1 - s / (2 * in.b0), 0.0) * std::max(1 - s / (2 * in.h0), 0.0) *
            std::max(1 - in.bars * pitch * pitch / (6 * in.b0 * in.h0), 0.0);
  }
  const double rho = in.stirrupArea / (in.b0 * s);
  return 1 + 250 * 0.25 * (frco / 100.0) * alpha * rho * in.fyw / in.fc;
}

LimitRotation BeamLimitRotation(const RotationInput& in, const HingeReductions& r) {
  double c = 0;
  LimitRotation out = Common(in, c);
  out.thetaY = in.phiY * c + 0.0013 * (1 + (out.lv > 0 ? 1.5 * in.h / out.lv : 0.0));
  // The cast avoids integer division: 150 / 85 must give 1.76, not 1.
  const double reduction = r.frli > 0 ? static_cast<double>(r.frsi) / r.frli : 1.0;
  out.thetaU /= reduction > 0 ? reduction : 1.0;
  return out;
}

LimitRotation ColumnLimitRotation(const RotationInput& in, const HingeReductions& r) {
  double c = 0;
  LimitRotation out = Common(in, c);
  out.thetaY = in.phiY * c + YieldRotationShearTerm(in.h, in.b, c);
  const double gamma = CollapseDuctilityFactor(in.b, in.h, r);
  out.thetaU /= gamma > 0 ? gamma : 1.0;
  return out;
}
