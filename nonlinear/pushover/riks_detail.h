// Helpers of the pushover run shared by its source files: the element
// rows of a frame, the hinge ratios and the constants of the run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/frame/telaio3d.h"

namespace riks_detail {

constexpr double kNone = 1e20;
constexpr double kRiksPi = 3.14159265358979323846;
constexpr double kCollapseShare = 0.8620689655172414;  // 1 / 1.16
constexpr double kLoadLimit = 999.0;

// A rotation capacity of 0 would make every ratio infinite: a hinge without
// one counts as reached at once, with a finite ratio.
inline double RotationCapacity(double r) { return r > 1e-9 ? r : 1e-9; }

inline double Ratio(double theta, double pos, double neg) {
  return theta > 0 ? theta / RotationCapacity(pos) : -theta / RotationCapacity(neg);
}

inline int16_t Percent(double ratio) {
  const double v = std::trunc(100.0 * ratio);
  if (!(v == v)) return 0;
  return static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, v)));
}

inline double Row(const double* row, const int32_t* eq, int32_t F, const double* u) {
  double s = 0;
  for (int i = 0; i < 12; ++i)
    if (eq[i] >= 0 && eq[i] < F) s += row[i] * u[eq[i]];
  return s;
}

inline void AddRow(const double* row, const int32_t* eq, int32_t F, double f, double* r) {
  for (int i = 0; i < 12; ++i)
    if (eq[i] >= 0 && eq[i] < F) r[eq[i]] += row[i] * f;
}

inline double BeamStiffness(const BeamElement& b, int m) { return b.k[m] + b.kSlab[m]; }

}  // namespace riks_detail
