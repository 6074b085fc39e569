// Small helpers shared by the section checks.
#pragma once

#include <algorithm>
#include <cstdint>

#include "design/records/design_records.h"
#include "platform/numbers.h"

namespace section_math {

// Truncated toward zero into an int; NaN gives 0 and the range is clipped.
inline int32_t TruncToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

// A curvature limit strain / distance; 1 when the distance does not exceed
// the strain (a degenerate face, a neutral axis at the edge).
inline double CurvatureLimit(double strain, double distance) { return distance <= strain ? 1.0 : strain / distance; }

}  // namespace section_math

// The material constants of the serviceability checks of one level and
// limit state, shared by rectangular and circular sections.
struct CrackMaterials {
  double Es = 0;          // steel modulus
  double alpha = 0.5;     // stiffness of concrete in tension over compression
  double fct = 0;         // tension strength for members in tension: the level's / 1.2
  double fcr = 0;         // cracking stress in bending: fct / 0.7
  double fbd = 0;         // design bond strength
  double k2k3 = 0;        // 0.05 improved bond, 0.1 smooth
  double beta1beta2 = 0;  // 0.5 improved bond, 0.25 smooth
  int n = 15;             // homogenisation coefficient

  // The constants of limit state i (0 quasi-permanent, 1 frequent, 2 rare).
  void Set(const LevelDesignRecord& level, int i, int homogenisation) {
    n = homogenisation;
    alpha = 0.5;
    fct = level.concreteTension[i] * 0.8333333333333334;
    fcr = fct * 1.4285714285714286;
    fbd = level.bondStrength;
    Es = level.steelModulus;
    k2k3 = (level.highYieldSteel ? 0.4 : 0.8) * 0.125;
    beta1beta2 = (level.highYieldSteel ? 1.0 : 0.5) * 0.5;
  }

  // Mean strain of the bars between cracks at stress sigmaS, the stress at
  // cracking being sigmaSr; 0 without a stress.
  double MeanSteelStrain(double sigmaS, double sigmaSr) const {
    if (sigmaS == 0 || Es == 0) return 0;
    const double e = sigmaS / Es;
    return std::max(e * (1 - beta1beta2 * sigmaSr * sigmaSr / (sigmaS * sigmaS)), 0.4 * e);
  }
};
