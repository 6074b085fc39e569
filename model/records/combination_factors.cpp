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
// adverse side.
double Combine(const LimitStateRecord& L, const LoadConditionRecord* conditions, int n, const double* e, double* f,
               int sign) {
  if (n < 0 || n > kMaxCombinedConditions) return 0.0;
  double work[kMaxCombinedConditions] = {};
  int kinds[kMaxCombinedConditions];
  double permanent = 0;
  bool anyVariable = false;
  for (int i = 0; i < n; ++i) {
    kinds[i] = LoadConditionKind(conditions[i]);
    if (kinds[i] == LoadClassPermanent) {
      const double factor = sign * e[i] > 0 ? AdverseLoadFactor(L, kinds[i]) : FavourableLoadFactor(L, kinds[i]);
      work[i] = factor;
      permanent += factor * e[i];
    } else if (Variable(kinds[i])) {
      anyVariable = true;
    }
  }
  double best = sign > 0 ? -1e20 : 1e20;
  if (anyVariable) {
    for (int b = 0; b < n; ++b) {
      if (!Variable(kinds[b])) continue;
      double sum = 0;
      for (int c = 0; c < n; ++c) {
        if (!Variable(kinds[c])) continue;
        const double side = sign * e[c] > 0 ? AdverseLoadFactor(L, kinds[c]) : FavourableLoadFactor(L, kinds[c]);
        work[c] = side * GetCombinationFactor(L, conditions[c], c == b);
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

