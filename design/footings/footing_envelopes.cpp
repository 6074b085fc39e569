/*
 * Turns the foundation results of a column line into soil pressures and into moments and shears at
 * the column faces. FootingBaseEnvelope combines the load conditions into four moment and axial
 * force pairs, one per edge; FootingSoilPressures solves the contact under the base for each pair
 * and keeps the worst values per side in GeoPln. FootingEnvelopes runs both over a range of limit
 * states and resets the unbalanced mark first, so it's the entry to use when that mark matters.
 */
#include "design/footings/footing_envelopes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "design/base/design_base.h"
#include "design/footings/footing.h"
#include "model/records/combination_factors.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"

namespace {

int32_t RoundedInt(double v) {
  const double r = std::round(v);  // halves away from zero
  // A NaN fails this comparison and becomes 0, since converting it to an integer is undefined.
  if (!(r == r)) return 0;
  return static_cast<int32_t>(std::clamp(r, -2147483647.0, 2147483647.0));
}

// A line outside the model, a type number below 1 or one beyond the types in use gives null.
const FootingTypeRecord* TypeOfLine(int line) {
  if (line < 0 || line >= std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())) return nullptr;
  const int t = ColumnLineTable[line].plinto;
  if (t < 1 || t > Dimensions.ntpln || t > FootingTypeTable.Capacity()) return nullptr;
  return &FootingTypeTable[t - 1];
}

// The moment and axial force of the combination that makes N + k M largest.
void EdgeCase(const LimitStateRecord& L, const LoadConditionRecord* conditions, int n, const double* N,
              const double* M, double k, int32_t& moment, int32_t& axial) {
  double Z[kMaxCombinedConditions + 1], factors[kMaxCombinedConditions + 1] = {};
  // Edge pressure grows with N + k M, so that sum is maximised and the factors found are applied
  // to M and N apart. The pair therefore belongs to one combination and isn't two separate maxima.
  for (int s = 0; s <= n; ++s) Z[s] = N[s] + k * M[s];
  CombineMax(L, conditions, n, Z, factors);
  moment = RoundedInt(CombinationValue(M, factors, n));
  axial = RoundedInt(CombinationValue(N, factors, n));
}

int32_t Times10(int32_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(v) * 10, INT32_MIN, INT32_MAX));
}

}  // namespace

double FootingSoilDivisor(int limitState) {
  // The factor is a percentage: 150 divides by 1.5, and a limit state out of range divides by 1.
  const int f = limitState >= 0 && limitState < kLimitStateCount ? EffectiveSoilFactor(LimitStateTable[limitState]) : 100;
  return f * 0.01;
}

FootingBaseEnvelopeRecord FootingBaseEnvelope(int line, int limitState) {
  FootingBaseEnvelopeRecord out{};
  const int n = Dimensions.nlod;
  const FootingTypeRecord* type = TypeOfLine(line);
  if (!type || n < 0 || n > kMaxCombinedConditions || n >= kResultSlots || limitState < 0 ||
      limitState >= kLimitStateCount || LoadConditionTable.Capacity() < n)
    return out;
  // Every load condition must have results for this line, or the envelope stays zero. Slot n,
  // after the conditions, may be missing and then counts as zero.
  for (int s = 0; s < n; ++s)
    if (static_cast<size_t>(line) >= ColumnLineResults[s].size()) return out;
  const ProjectParametersRecord& p = ProjectParameters;
  double seismic = 1.0;
  if (p.seismicLimitStates != 0 && (p.capacityDesignRules & CapacityFoundationLoads) &&
      limitState == LimitStateSeismicLife)
    seismic = p.gammaFoundation * 0.01;
  // Comes after the factor above so that these analyses drop slot n whatever the rules say.
  if (DesignRunFlags.shakedownRunning || DesignRunFlags.pushoverRunning) seismic = 0.0;
  double N[2][kMaxCombinedConditions + 1], M[2][kMaxCombinedConditions + 1];
  for (int s = 0; s <= n; ++s) {
    const bool present = static_cast<size_t>(line) < ColumnLineResults[s].size();
    const float* v = present ? ColumnLineResults[s][static_cast<size_t>(line)].value : nullptr;
    const double f = s == n ? seismic : 1.0;
    N[0][s] = v ? v[0] * f : 0.0;
    M[0][s] = v ? v[1] * f : 0.0;
    N[1][s] = v ? v[3] * f : 0.0;
    M[1][s] = v ? v[4] * f : 0.0;
  }
  const LimitStateRecord& L = LimitStateTable[limitState];
  // With no conditions there is no first entry to point at.
  const LoadConditionRecord* conditions = n > 0 ? &LoadConditionTable[0] : nullptr;
  // The moments come in kg cm and the sizes in mm: 60 / size is the kern
  // factor 6 / size in those units.
  const int sizes[2] = {type->b2, type->b1};
  for (int d = 0; d < 2; ++d) {
    // A moment of 1000000 kg cm on 2000 mm gives 30000 kg, the same as 6 M / b with M in kg mm.
    // The sign of k then picks the edge that is pressed most.
    const double k = sizes[d] > 0 ? 60.0 / sizes[d] : 0.0;
    EdgeCase(L, conditions, n, N[d], M[d], k, out.moment[2 * d], out.axialForce[2 * d]);
    EdgeCase(L, conditions, n, N[d], M[d], -k, out.moment[2 * d + 1], out.axialForce[2 * d + 1]);
  }
  return out;
}

void FootingSoilPressures(const FootingBaseEnvelopeRecord& envelope, int limitState) {
  cGeoPln* g = GeoPln;
  if (!g || !g->valid || limitState < 0 || limitState >= kLimitStateCount) return;
  const FootingTypeRecord* type = TypeOfLine(g->columnLine);
  if (!type) return;
  const int L_ = limitState;
  const bool soil = (LimitStateTable[L_].checkFlags & CheckBitSoilPressure) != 0;
  const double q = type->td / FootingSoilDivisor(L_) * 0.0001;  // kg/mm2
  const double A = type->area * 100.0;                            // mm2
  FootingLimitStateRecord& rec = g->limitStates[L_];
  for (int i = 0; i < 4; ++i) {
    FootingSideRecord& side = g->sides[i];
    // 10000 marks a side that has no minimum yet; the last loop turns a mark left over into 0.
    side.minSoilPressure[L_] = soil ? 10000 : 0;
    side.maxSoilPressure[L_] = 0;
    // The foundation analysis gives the moments in kg cm.
    rec.moment[i] = Times10(envelope.moment[i]);
    rec.axialForce[i] = envelope.axialForce[i];
    rec.faceMoment[i] = rec.faceShear[i] = 0;
  }
  for (int i = 0; i < 4; ++i) {
    const int dir = i / 2;
    const FootingSideRecord& side = g->sides[i];
    const double w = side.width, len = side.length, p = side.projection;
    const double M = rec.moment[i];
    const double absM = std::fabs(M);
    // The uniform load q over the base is added to the axial force here and taken off the
    // pressures after the contact is solved, leaving net pressures.
    const double Nn = rec.axialForce[i] + q * len * w;
    const double H = len * 0.5;
    const double c = dir == 0 ? g->columnDepth / 2 : g->columnWidth / 2;
    const double I = dir == 0 ? type->inertia1 : type->inertia2;
    double pmax = 0, pmin = 0, Vmax = 0, Mmax = 0, Vmin = 0, Mmin = 0;
    // The size tests come first and keep the division by H from meeting 0. The last one finds a
    // resultant outside the base.
    bool unbalanced = H <= 0 || w <= 0 || absM / H > Nn;
    if (!unbalanced && Nn > 0) {
      const double e = absM / Nn;
      // Distance from the resultant to the pressed edge. Above a third of the length the whole
      // base is in contact, otherwise just a part of it.
      const double u = side.length / 2 - e;
      if (u <= 0) {
        // The resultant at the edge itself: nothing can balance it either.
        unbalanced = true;
      } else if (side.length / 3 < u) {
        const double W = I * 10000.0 / H;
        const double mw = W > 0 ? absM / W : 0.0;
        pmax = mw + (A > 0 ? Nn / A : 0.0);
        pmin = (A > 0 ? Nn / A : 0.0) - mw;
        // Pressure at the column face, interpolated between the two edges.
        const double pf = ((H + c) * pmax + p * pmin) / len;
        // The projection is a cantilever under a trapezoid of pressure. With pmax 0.03, pf 0.02, w
        // 2000 and p 700 the shear is 35000 kg, the lever about 373 mm and the moment about 1.31e7
        // kg mm.
        Vmax = (pmax + pf) * w * p / 2;
        Mmax = pmax + pf != 0 ? (2 * pmax + pf) * Vmax * p / (3 * (pmax + pf)) : 0.0;
        const double pf2 = ((H + c) * pmin + p * pmax) / len;
        Vmin = (pmin + pf2) * w * p / 2;
        Mmin = pmin + pf2 != 0 ? (2 * pmin + pf2) * Vmin * p / (3 * (pmin + pf2)) : 0.0;
      } else {
        // Soil takes no tension, so the contact is a triangle 3u long with the resultant at its
        // third. Length 2000, w 2000, Nn 60000 and e 700 give u 300, t 900 and pmax about 0.067.
        const double t = 3 * u;
        pmax = 2 * Nn / (w * t);
        pmin = 0;
        const double pf = (t - H + c) * pmax / t;
        if (pf > 0) {
          Vmax = (pmax + pf) * w * p / 2;
          Mmax = (2 * pmax + pf) * Vmax * p / (3 * (pmax + pf));
        } else {
          // The contact ends before the column face, so the whole reaction lies beyond it: the
          // shear is Nn and the moment Nn (e - c).
          Vmax = Nn;
          Mmax = absM - Nn * c;
        }
        // Contact length past the opposite column face; when positive, a small triangle loads that
        // projection too.
        const double S = t - H - c;
        if (S > 0) {
          Vmin = pmax * S * S / (2 * t) * w;
          Mmin = Vmin * S / 3;
        }
      }
    }
    // No load at all (N' = 0) leaves the pressures and face values 0.
    if (unbalanced) {
      g->flags = static_cast<uint8_t>(g->flags | 4);
      pmax = pmin = Vmax = Mmax = Vmin = Mmin = 0;
    }
    // The sign of M decides which side is pressed, not the index i. Both passes of a direction can
    // reach the same side, so the larger values are kept below.
    const int loaded = 2 * dir + (M > 0 ? 0 : 1);
    const int opposite = 2 * dir + (M > 0 ? 1 : 0);
    pmax -= q;
    pmin -= q;
    if (soil) {
      // Stored in hundredths of kg/cm2: 0.025 kg/mm2 becomes 250. The clamp keeps the cast within
      // the integer range.
      const int32_t hi = static_cast<int32_t>(std::clamp(pmax * 10000, -1e9, 1e9));
      const int32_t lo = static_cast<int32_t>(std::clamp(pmin * 10000, -1e9, 1e9));
      FootingSideRecord& a = g->sides[loaded];
      FootingSideRecord& b = g->sides[opposite];
      a.maxSoilPressure[L_] = std::max(a.maxSoilPressure[L_], hi);
      a.minSoilPressure[L_] = std::min(a.minSoilPressure[L_], hi);
      b.maxSoilPressure[L_] = std::max(b.maxSoilPressure[L_], lo);
      b.minSoilPressure[L_] = std::min(b.minSoilPressure[L_], lo);
    }
    rec.faceShear[loaded] = std::max(rec.faceShear[loaded], RoundedInt(Vmax));
    rec.faceMoment[loaded] = std::max(rec.faceMoment[loaded], RoundedInt(Mmax));
    rec.faceShear[opposite] = std::max(rec.faceShear[opposite], RoundedInt(Vmin));
    rec.faceMoment[opposite] = std::max(rec.faceMoment[opposite], RoundedInt(Mmin));
  }
  if (soil)
    for (FootingSideRecord& side : g->sides) {
      if (side.minSoilPressure[L_] == 10000) side.minSoilPressure[L_] = 0;
      // Net pressures below zero are stored as 0.
      side.minSoilPressure[L_] = std::max(side.minSoilPressure[L_], 0);
      side.maxSoilPressure[L_] = std::max(side.maxSoilPressure[L_], 0);
    }
}

void FootingEnvelopes(int first, int last) {
  cGeoPln* g = GeoPln;
  if (!g || !g->valid) return;
  first = std::max(first, 0);
  last = std::min(last, kLimitStateCount - 1);
  const int bits = CheckBitStrength | CheckBitStress | CheckBitCrack | CheckBitSoilPressure;
  // Bit 2 tells of any limit state of the run that the footing cannot balance.
  g->flags = static_cast<uint8_t>(g->flags & ~4);
  for (int L = first; L <= last; ++L) {
    // Limit states without one of these checks are skipped, and their record keeps what it held.
    if (!(LimitStateTable[L].checkFlags & bits)) continue;
    FootingSoilPressures(FootingBaseEnvelope(g->columnLine, L), L);
  }
}
