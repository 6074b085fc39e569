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
// adverse side. The combinations multiply the table's factors in the order
// one lookup per term would; the factors of the best combination so far are
// copied out only when they are asked for.
template <int sign>
double Combine(const CombinationFactorTable& t, const double* e, double* f) {
  const int n = t.count;
  if (n < 0) return 0.0;
  double work[kMaxCombinedConditions];
  double side[kMaxCombinedConditions];
  double permanent = 0;
  for (int i = 0; i < n; ++i) {
    const int kind = t.kind[i];
    if (kind == LoadClassPermanent) {
      const double factor = sign * e[i] > 0 ? t.adverse[i] : t.favourable[i];
      work[i] = factor;
      permanent += factor * e[i];
    } else {
      work[i] = 0;
      if (Variable(kind)) side[i] = sign * e[i] > 0 ? t.adverse[i] : t.favourable[i];
    }
  }
  double best = sign > 0 ? -1e20 : 1e20;
  const int variableCount = t.variableCount;
  if (variableCount > 0) {
    for (int vb = 0; vb < variableCount; ++vb) {
      const int b = t.variables[vb];
      double sum = 0;
      for (int vc = 0; vc < variableCount; ++vc) {
        const int c = t.variables[vc];
        work[c] = side[c] * (c == b ? t.leading[c] : t.others[c]);
        sum += work[c] * e[c];
      }
      if (sign > 0 ? sum >= best : sum <= best) {
        best = sum;
        if (f) std::copy(work, work + n, f);
      }
    }
  } else {
    best = 0;
    if (f) std::copy(work, work + n, f);
  }
  // The seismic action with the sign that makes it adverse; a zero effect
  // takes the positive factor.
  const bool positive = sign > 0 ? e[n] >= 0 : e[n] <= 0;
  const double seismic = positive ? t.seismicPositive : t.seismicNegative;
  if (f) f[n] = seismic;
  return permanent + best + seismic * e[n];
}

// The best sum over the leading variable condition (sign +1 the largest, -1
// the smallest) of the variables' factors, `side` their partial factors.
template <int sign>
double BestVariables(const CombinationFactorTable& t, const double* side, const double* e) {
  double best = sign > 0 ? -1e20 : 1e20;
  for (int vb = 0; vb < t.variableCount; ++vb) {
    const int b = t.variables[vb];
    double sum = 0;
    for (int vc = 0; vc < t.variableCount; ++vc) {
      const int c = t.variables[vc];
      sum += side[c] * (c == b ? t.leading[c] : t.others[c]) * e[c];
    }
    if (sign > 0 ? sum >= best : sum <= best) best = sum;
  }
  return best;
}

}  // namespace

void CombineMaxMin(const CombinationFactorTable& t, const double* e, double& largest, double& smallest) {
  const int n = t.count;
  largest = smallest = 0.0;
  if (n < 0) return;
  double high[kMaxCombinedConditions], low[kMaxCombinedConditions];
  double permanentHigh = 0, permanentLow = 0;
  for (int i = 0; i < n; ++i) {
    const int kind = t.kind[i];
    if (kind != LoadClassPermanent && !Variable(kind)) continue;
    const bool up = e[i] > 0, down = -e[i] > 0;
    high[i] = up ? t.adverse[i] : t.favourable[i];
    low[i] = down ? t.adverse[i] : t.favourable[i];
    if (kind == LoadClassPermanent) {
      permanentHigh += high[i] * e[i];
      permanentLow += low[i] * e[i];
    }
  }
  const double bestHigh = t.variableCount > 0 ? BestVariables<+1>(t, high, e) : 0.0;
  const double bestLow = t.variableCount > 0 ? BestVariables<-1>(t, low, e) : 0.0;
  const double seismicHigh = e[n] >= 0 ? t.seismicPositive : t.seismicNegative;
  const double seismicLow = e[n] <= 0 ? t.seismicPositive : t.seismicNegative;
  largest = permanentHigh + bestHigh + seismicHigh * e[n];
  smallest = permanentLow + bestLow + seismicLow * e[n];
}

void MakeCombinationFactorTable(const LimitStateRecord& L, const LoadConditionRecord* conditions, int n,
                                CombinationFactorTable& t) {
  t.count = n < 0 || n > kMaxCombinedConditions ? -1 : n;
  t.variableCount = 0;
  t.seismicPositive = L.seismicFactor * 0.01;
  t.seismicNegative = -L.seismicFactor * 0.01;
  for (int i = 0; i < t.count; ++i) {
    const int kind = LoadConditionKind(conditions[i]);
    t.kind[i] = static_cast<int8_t>(kind);
    t.adverse[i] = AdverseLoadFactor(L, kind);
    t.favourable[i] = FavourableLoadFactor(L, kind);
    t.leading[i] = t.others[i] = 0;
    if (Variable(kind)) {
      t.variables[t.variableCount++] = i;
      t.leading[i] = GetCombinationFactor(L, conditions[i], true);
      t.others[i] = GetCombinationFactor(L, conditions[i], false);
    }
  }
}

double CombineMax(const CombinationFactorTable& table, const double* effects, double* factors) {
  return Combine<+1>(table, effects, factors);
}

double CombineMin(const CombinationFactorTable& table, const double* effects, double* factors) {
  return Combine<-1>(table, effects, factors);
}

double CombineMax(const LimitStateRecord& limitState, const LoadConditionRecord* conditions, int count,
                  const double* effects, double* factors) {
  if (count < 0 || count > kMaxCombinedConditions) return 0.0;
  CombinationFactorTable table;
  MakeCombinationFactorTable(limitState, conditions, count, table);
  return Combine<+1>(table, effects, factors);
}

double CombineMin(const LimitStateRecord& limitState, const LoadConditionRecord* conditions, int count,
                  const double* effects, double* factors) {
  if (count < 0 || count > kMaxCombinedConditions) return 0.0;
  CombinationFactorTable table;
  MakeCombinationFactorTable(limitState, conditions, count, table);
  return Combine<-1>(table, effects, factors);
}

double CombinationValue(const double* effects, const double* factors, int count) {
  double sum = 0;
  for (int i = 0; i <= count; ++i) sum += factors[i] * effects[i];
  return sum;
}

