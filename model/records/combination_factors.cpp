#include "model/records/combination_factors.h"

#include <algorithm>

double AdverseLoadFactor(const LimitStateRecord& s, int kind) {
  switch (kind) {
    case LoadClassPermanent: return s.permanentAdverse * 0.01;
    case LoadClassAnthropic: return s.manMadeAdverse * 0.01;
    case LoadClassNatural: return s.naturalAdverse * 0.01;
    default: return 0;
  }
}

double FavourableLoadFactor(const LimitStateRecord& s, int kind) {
  switch (kind) {
    case LoadClassPermanent: return s.permanentFavourable * 0.01;
    case LoadClassAnthropic: return s.manMadeFavourable * 0.01;
    case LoadClassNatural: return s.naturalFavourable * 0.01;
    default: return 0;
  }
}

double GetCombinationFactor(const LimitStateRecord& s, const LoadConditionRecord& condition, bool leading) {
  if (LoadConditionKind(condition) == LoadClassPermanent) return 1.0;
  switch (leading ? s.leadingPsi : s.accompanyingPsi) {
    case PsiNone: return 1.0;
    case Psi0: return condition.psi_0 * 0.01;
    case Psi1: return condition.psi_1 * 0.01;
    case Psi2: return condition.psi_2 * 0.01;
    default: return 0;
  }
}

namespace {

bool Variable(int kind) { return kind == LoadClassAnthropic || kind == LoadClassNatural; }

// CombineMax (sign +1) and CombineMin (sign -1): `sign` x effect > 0 is the
// adverse side. Each condition's class, partial factor and the two psi are
// looked up once; the combinations then multiply the same factors in the
// same order as one lookup per term would.
double Combine(const LimitStateRecord& L, const LoadConditionRecord* conditions, int n, const double* e, double* f,
               int sign) {
  if (n < 0 || n > kMaxCombinedConditions) return 0.0;
  // Only the first n entries are used: a building has a handful of
  // conditions and this runs for every station of every member.
  double work[kMaxCombinedConditions];
  std::fill(work, work + n, 0.0);
  double side[kMaxCombinedConditions], leading[kMaxCombinedConditions], others[kMaxCombinedConditions];
  int variables[kMaxCombinedConditions];
  int variableCount = 0;
  double permanent = 0;
  for (int i = 0; i < n; ++i) {
    const int kind = LoadConditionKind(conditions[i]);
    if (kind == LoadClassPermanent) {
      const double factor = sign * e[i] > 0 ? AdverseLoadFactor(L, kind) : FavourableLoadFactor(L, kind);
      work[i] = factor;
      permanent += factor * e[i];
    } else if (Variable(kind)) {
      variables[variableCount++] = i;
      side[i] = sign * e[i] > 0 ? AdverseLoadFactor(L, kind) : FavourableLoadFactor(L, kind);
      leading[i] = GetCombinationFactor(L, conditions[i], true);
      others[i] = GetCombinationFactor(L, conditions[i], false);
    }
  }
  double best = sign > 0 ? -1e20 : 1e20;
  if (variableCount > 0) {
    for (int vb = 0; vb < variableCount; ++vb) {
      const int b = variables[vb];
      double sum = 0;
      for (int vc = 0; vc < variableCount; ++vc) {
        const int c = variables[vc];
        work[c] = side[c] * (c == b ? leading[c] : others[c]);
        sum += work[c] * e[c];
      }
      if (sign > 0 ? sum >= best : sum <= best) {
        best = sum;
        std::copy(work, work + n, f);
      }
    }
  } else {
    best = 0;
    std::copy(work, work + n, f);
  }
  // The seismic action with the sign that makes it adverse; a zero effect
  // takes the positive factor.
  const bool positive = sign > 0 ? e[n] >= 0 : e[n] <= 0;
  f[n] = (positive ? L.seismicFactor : -L.seismicFactor) * 0.01;
  return permanent + best + f[n] * e[n];
}

}  // namespace

double CombineMax(const LimitStateRecord& limitState, const LoadConditionRecord* conditions, int count,
                  const double* effects, double* factors) {
  return Combine(limitState, conditions, count, effects, factors, +1);
}

double CombineMin(const LimitStateRecord& limitState, const LoadConditionRecord* conditions, int count,
                  const double* effects, double* factors) {
  return Combine(limitState, conditions, count, effects, factors, -1);
}

double CombinationValue(const double* effects, const double* factors, int count) {
  double sum = 0;
  for (int i = 0; i <= count; ++i) sum += factors[i] * effects[i];
  return sum;
}

