/*
 * Cuts the trial end moments of beams and columns back to their yield bounds and turns the moments
 * removed into plastic rotation increments. BendingPairFlexibility supplies what both corrections
 * need: t passes the cut at one end on to the other, l and h convert the cuts into rotations.
 * Separate scalar rules give damage, column shear and the arc-length step. No state is kept
 * between calls.
 */
#include "nonlinear/pushover/hinge_model.h"

#include <algorithm>
#include <cmath>

namespace {

double Clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }
bool Inside(double v, double lo, double hi) { return v > lo && v < hi; }

// The four directions of the column domain.
constexpr double kCos[4] = {1.0, 0.0, 0.7071068, 0.7071068};
constexpr double kSin[4] = {0.0, 1.0, 0.7071068, -0.7071068};

// 1.6 at pass 0, 1 at pass 5, 0.7 at pass 15, tending to 0.4: positive for every pass from 0 up,
// so NextStepScale can divide by it.
double StepBase(int pass) { return 1.0 - 0.6 * (pass - 5) / static_cast<double>(pass + 5); }

}  // namespace

PairFlexibility BendingPairFlexibility(double kS, double kA) {
  PairFlexibility f;
  // A zero stiffness adds no flexibility instead of an infinite one. kS = 2 and kA = 6 give l =
  // 2/3, h = 1/3, t = 0.5.
  const double s = kS != 0 ? 1.0 / kS : 0.0, a = kA != 0 ? 1.0 / kA : 0.0;
  f.l = s + a;
  f.h = s - a;
  f.t = f.l != 0 ? f.h / f.l : 0.0;
  return f;
}

BeamCorrection CorrectBeamPair(double s, double a0, const PairFlexibility& f, const double upper[3],
                               const double lower[3]) {
  const double a = -(s - a0) / 2, b = -(s + a0) / 2;
  const double l = f.l, h = f.h, t = f.t;
  double mi = Clamp(a, lower[0], upper[0]);
  // Shifting end j by t times the cut at end i leaves an elastic end j without rotation: for t =
  // 0.5, a = 100, b = 0 and a bound of 80, mj becomes 10 and tj = 20/3 - 20/3 = 0.
  double mj = Clamp(b - t * (mi - a), lower[2], upper[2]);
  mi = Clamp(a - t * (mj - b), lower[0], upper[0]);
  double ti = l * (a - mi) + h * (b - mj);
  double tj = h * (a - mi) + l * (b - mj);
  double tm = 0;
  const double mid = (mi + mj) / 2;
  if (mid > upper[1] || mid < lower[1]) {
    const double am = (a + b) / 2;
    const double mm = Clamp(am, lower[1], upper[1]);
    // Keeps the difference a - b first, then lets each end restore the mean mm as far as its own
    // bounds allow.
    mi = Clamp(mm + (a - b) / 2, lower[0], upper[0]);
    mj = Clamp(2 * mm - mi, lower[2], upper[2]);
    mi = Clamp(2 * mm - mj, lower[0], upper[0]);
    tm = (am - mm) * (l + h);
    ti = (a - mi) * l + (b - mj) * h - tm;
    tj = (a - mi) * h + (b - mj) * l - tm;
    // Clamp returns the bound itself and Inside is strict, so an end exactly on its bound keeps
    // its rotation.
    if (Inside(mi, lower[0], upper[0])) {
      tj -= ti;
      ti = 0;
    }
    if (Inside(mj, lower[2], upper[2])) {
      ti -= tj;
      tj = 0;
    }
  }
  BeamCorrection out;
  out.s = -mi - mj;
  out.a = mi - mj;
  out.theta[0] = ti;
  out.theta[1] = tm;
  out.theta[2] = tj;
  out.active = std::fabs(ti) + std::fabs(tj) + std::fabs(tm) > 1e-10;
  return out;
}

bool CorrectColumnMoments(double m[4], const ColumnEndCapacity ends[2], const PairFlexibility& f1,
                          const PairFlexibility& f2, double theta[4]) {
  const double m0[4] = {m[0], m[1], m[2], m[3]};
  // Each direction projects moments already corrected by the earlier ones, so the table order
  // affects the result.
  for (int d = 0; d < 4; ++d) {
    const double c = kCos[d], s = kSin[d];
    const double p1 = c * m[0] + s * m[2];
    const double p2 = c * m[1] + s * m[3];
    double lo[2], hi[2];
    for (int e = 0; e < 2; ++e) {
      const ColumnEndCapacity& k = ends[e];
      const double pa = k.pos1, na = -k.neg1, pb = k.pos2, nb = -k.neg2;
      const double centre = ((pa + na) * c + (pb + nb) * s) / 2;
      // Symmetric capacities of 100 and 60 bound the projection to 100 at 0 degrees, 60 at 90 and
      // 80 at 45.
      const double half = (std::fabs(pa - na) * c * c + std::fabs(pb - nb) * s * s) / 2;
      lo[e] = centre - half;
      hi[e] = centre + half;
    }
    const double coupling = std::fabs(c * f1.t) + std::fabs(s * f2.t);
    double x1 = Clamp(p1, lo[0], hi[0]);
    const double x2 = Clamp(p2 + coupling * (p1 - x1), lo[1], hi[1]);
    x1 = Clamp(p1 + coupling * (p2 - x2), lo[0], hi[0]);
    m[0] += (x1 - p1) * c;
    m[2] += (x1 - p1) * s;
    m[1] += (x2 - p2) * c;
    m[3] += (x2 - p2) * s;
  }
  // The rotations follow from the total cut over the four directions, hence the copy m0.
  theta[0] = (m0[0] - m[0]) * f1.l + (m0[1] - m[1]) * f1.h;
  theta[1] = (m0[0] - m[0]) * f1.h + (m0[1] - m[1]) * f1.l;
  theta[2] = (m0[2] - m[2]) * f2.l + (m0[3] - m[3]) * f2.h;
  theta[3] = (m0[2] - m[2]) * f2.h + (m0[3] - m[3]) * f2.l;
  return std::fabs(theta[0]) + std::fabs(theta[1]) + std::fabs(theta[2]) + std::fabs(theta[3]) > 1e-10;
}

double HingeDamage(double ratio) {
  // The negated test also sends NaN to 0. A ratio of 1.1 gives 0.64; the cap is reached near
  // 1.124.
  if (!(ratio > 1)) return 0;
  const double d = 8 * (ratio - 1);
  return std::min(d * d, 0.98);
}

double ColumnShearMeasure(double i, double j) {
  double e = std::sqrt(i * i + j * j);
  if (e == 0) e = 0.0001;
  return std::max(e - 0.2, std::sqrt(e));
}

double FlooredCapacity(double capacity) { return capacity < 1 ? 1.0 : capacity; }

double StepGrowth(int pass, double scale) {
  const double b = StepBase(pass);
  double s = std::max(b, 0.02 / scale);
  return std::min(s, 50 / scale);
}

double NextStepScale(int pass, double scale) {
  const double b = StepBase(pass);
  // Within the bounds s equals b and the result is b x scale. At pass 5 and scale 100, s is held
  // to 0.5 and the result is 49.5.
  const double s = StepGrowth(pass, scale);
  return s * (1 + 0.02 * (s - b) / b) * scale;
}
