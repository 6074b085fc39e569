/*
 * Reduces one response per load slot to a single value over the seismic case records. Both
 * combinations take their terms from Scaled, which turns an unusable slot or selector, or a null
 * array, into zero, so that such a record adds nothing. The companion form weights two other
 * responses by each record's share of the leading one, so they keep a sign while the leading value
 * does not.
 */
#include "analysis/frame/seismic_combination_hook.h"

#include <algorithm>
#include <cmath>

#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"

namespace {

int Records() {
  return std::min<int>(std::max<int>(Dimensions.seismicCases, 0), static_cast<int>(LoadSlotTables.seismicCases.size()));
}

// The scaled value of record i, 0 when its slot is none of the analysis.
double Scaled(int i, int selector, const int32_t* values) {
  const SeismicCaseRecord& r = LoadSlotTables.seismicCases[static_cast<size_t>(i)];
  if (!values || r.slot < 0 || r.slot >= Dimensions.nlc) return 0.0;
  double f = 1.0;
  if (selector != 0) f = selector > 0 && selector <= 2 && r.factor[0] != 0.0 ? r.factor[selector] / r.factor[0] : 0.0;
  return values[r.slot] * f;
}

}  // namespace

int32_t CombineSeismicSlots(int selector, const int32_t* values) {
  double sum = 0.0;
  for (int i = 0; i < Records(); ++i) {
    const double e = Scaled(i, selector, values);
    sum += e * e;
  }
  return sum > 0.0 ? RoundToInt(std::sqrt(sum)) : 0;
}

void CombineSeismicSlotsWithCompanions(int selector, int32_t& first, int32_t& second, int32_t& leading,
                                       const int32_t* firstValues, const int32_t* secondValues,
                                       const int32_t* leadingValues) {
  double s2 = 0.0, a = 0.0, b = 0.0;
  for (int i = 0; i < Records(); ++i) {
    const double c = Scaled(i, selector, leadingValues);
    s2 += c * c;
    a += c * Scaled(i, selector, firstValues);
    b += c * Scaled(i, selector, secondValues);
  }
  const double amplitude = std::sqrt(s2);
  // Leading values 3 and 4 give amplitude 5, so first values 10 and 20 become (30 + 80) / 5 = 22.
  // With no amplitude there are no shares, and both companions are 0.
  first = amplitude > 0.0 ? RoundToInt(a / amplitude) : 0;
  second = amplitude > 0.0 ? RoundToInt(b / amplitude) : 0;
  leading = RoundToInt(amplitude);
}
