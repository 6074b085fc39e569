// The checks of the current footing with its present bars and its entry of
// the footing check table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "design/footings/footing.h"
#include "design/footings/footing_design.h"
#include "design/footings/footing_envelopes.h"
#include "model/messages.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"

namespace {

// Keeps the larger of the stored percentage and the new one, cut to a whole number and capped at
// 100: 72.9 gives 72. The negated test also turns away a NaN. As the slot can only grow, callers
// must zero it before a new run.
void Raise(int16_t& slot, double value) {
  if (!(value > 0)) return;
  const int v = static_cast<int>(std::clamp(value, 0.0, 100.0));
  slot = static_cast<int16_t>(std::min(100, std::max<int>(slot, v)));
}

}  // namespace

double FootingLoadConditionMoment(double N, double M, double A, double B, double c, double p, double area) {
  const double e = N != 0 ? M / N : 0.0;
  const double S = (A + c) * p / 2, S2 = (A - c) * p / 2;
  const double g = S > 0 ? (c * p * p / 2 + S2 * p / 3) / S : 0.0;
  // The resultant at or past the edge: nothing bends the pad (and B/2 - e
  // would be 0 below).
  if (e >= B / 2) return 0;
  // Beyond the kern the contact shrinks to u = 3(B/2 - e), and sigma is the peak of a triangle
  // that balances N. For B = A = 200, e = 40 and N = 60000, u = 180 and sigma = 3.33, and 3.33 *
  // 180 * 200 / 2 gives back 60000.
  if (e >= B / 6) {
    const double sigma = 2 * N / (3 * (B / 2 - e) * A);
    const double u = 3 * (B / 2 - e);
    return sigma * A * u * u / 3;
  }
  // Within the kern the largest edge pressure is applied to the whole trapezoid S. With N = 60000,
  // area = 40000, B = 200 and e = 20, it is 1.5 * (0.6 + 1) = 2.4 kg/cm2.
  const double sigma = area > 0 ? N / area * (6 * e / B + 1) : 0.0;
  return sigma * S * g;
}

void cGeoPln::EnsureChecked() {
  if (valid && !checked && ProjectStateFlags.flag[FlagElastic]) CheckReinforcement();
}

void cGeoPln::CheckReinforcement() {
  if (!valid) return;
  ProjectPhase = PhaseFootings;
  checkFlags = 0;
  // StressEnvelope(1) reads these stresses at the end, so values left from former bars would raise
  // the new indices.
  for (FootingLimitStateRecord& l : limitStates)
    for (int j = 0; j < 4; ++j) l.steelStress[j] = l.concreteStress[j] = 0;
  // The bars may have changed since the build, so their areas are summed again before the checks
  // run.
  SumBarAreas();
  FootingEnvelopes(0, kLimitStateCount - 1);
  CPrgPln design;
  design.CheckBending(0, kLimitStateCount - 1);
  design.CheckShearAndPunching(0, kLimitStateCount - 1);
  if (ProjectParameters.designCode != DesignCodeAllowable96) design.CheckCracking();
  design.CheckSoilPressure();
  // Comes after the checks because it turns the stresses they left in `limitStates` into
  // percentages.
  StressEnvelope(1);
  checked = 1;
}

void cGeoPln::StressEnvelope(int flag) {
  if (!valid || columnLine < 0 || static_cast<size_t>(columnLine) >= FootingCheckResults.size()) return;
  CheckResultRecord& r = FootingCheckResults[static_cast<size_t>(columnLine)];
  for (int i = 0; i < kPushoverRuns; ++i) r.pushoverSloPct[i] = r.pushoverSldPct[i] = r.pushoverSlvPct[i] = r.pushoverSlcPct[i] = 0;
  if (footingType < 1 || footingType > FootingTypeTable.Capacity()) return;
  const FootingTypeRecord& type = FootingTypeTable[footingType - 1];
  if (flag == 1) {
    CPrgPln design;
    const LevelDesignRecord& R = design.LevelDesignData(0);
    // The areas may stand at the integer limit: their sum in 64 bits.
    int64_t areas = 0, sections = 0;
    for (const FootingSideRecord& s : sides) {
      areas += static_cast<int64_t>(s.bottomSteelArea) + s.topSteelArea;
      sections += static_cast<int64_t>(s.width) * s.height;
    }
    // The factor 400 undoes the division of the areas by 4 and makes a percentage. Four sides of
    // 2000 by 500 with 2000 mm2 each give 2000 / 10000 = 0.2 percent, stored as 10; from 2 percent
    // upward the index is 100.
    const int64_t denominator = sections / 400;
    const double rho = denominator > 0 ? static_cast<double>(areas / 4) / denominator : 0.0;
    r.reinforcementPct = static_cast<int16_t>(std::min(rho, 2.0) * 0.5 * 100);
    for (int L = 0; L < kCheckLimitStates; ++L) r.concreteCheckPct[L] = r.steelCheckPct[L] = 0;
    for (int L = 0; L < kLimitStateCount && L < kCheckLimitStates; ++L)
      for (int j = 0; j < 4; ++j) {
        const double fc = R.concreteCompression[L], fy = R.barSteel[L];
        if (fc > 0) Raise(r.concreteCheckPct[L], limitStates[L].concreteStress[j] * 100 / fc);
        if (fy > 0) Raise(r.steelCheckPct[L], limitStates[L].steelStress[j] * 100 / fy);
      }
    return;
  }
  // Clears just the indices of this branch; the steel and concrete percentages of the last check
  // stay.
  for (int i = 0; i < kCheckLoadSlots; ++i) r.loadConditionStressPct[i] = 0;
  for (int i = 0; i < kCheckLimitStates; ++i) r.combinationStressPct[i] = 0;
  FootingEnvelopes(0, kLimitStateCount - 1);
  const double fr = LoadSlotReferenceStrength(ColumnConcrete(0));
  // Without a reference strength the indices stay at the zeros just written.
  if (fr <= 0) return;
  for (int k = 0; k <= 6 && k < kCheckLoadSlots && k < kResultSlots; ++k) {
    if (static_cast<size_t>(columnLine) >= ColumnLineResults[k].size()) continue;
    const float* v = ColumnLineResults[k][static_cast<size_t>(columnLine)].value;
    for (int t = 0; t < 2; ++t) {
      // The first direction reads its force and moment from values 0 and 1, the second from 3 and
      // 4. The sign of the moment is dropped, as either sense counts alike.
      const double N = v[t == 0 ? 0 : 3], M = std::fabs(v[t == 0 ? 1 : 4]);
      const double A = (t == 0 ? type.b2 : type.b1) * 0.1, B = (t == 0 ? type.b1 : type.b2) * 0.1;
      const double c = (t == 0 ? columnDepth : columnWidth) * 0.1;
      const double h = height * 0.1, p = sides[t == 0 ? 0 : 2].projection * 0.1;
      const double I = t == 0 ? type.inertia1 : type.inertia2;
      const double Mf = FootingLoadConditionMoment(N, M, A, B, c, p, type.area);
      if (I > 0) Raise(r.loadConditionStressPct[k], std::fabs(Mf / I * h / 2) / fr * 100);
    }
  }
  for (int L = 0; L < kLimitStateCount && L < kCheckLimitStates; ++L) {
    // A limit state with neither the strength nor the stress bit keeps the index 0.
    if (!(LimitStateTable[L].checkFlags & (CheckBitStrength | CheckBitStress))) continue;
    for (int j = 0; j < 4; ++j) {
      const double I = j < 2 ? type.inertia2 : type.inertia1;
      const double halfHeight = (type.ht / 2) * 0.1;
      // Face moments are in kg mm; the integer division brings them to kg cm and drops the
      // fraction. Raise then keeps the worst of the four cantilevers.
      const int32_t M = limitStates[L].faceMoment[j] / 10;
      if (I > 0) Raise(r.combinationStressPct[L], std::fabs(M / I * halfHeight) / fr * 100);
    }
  }
}
