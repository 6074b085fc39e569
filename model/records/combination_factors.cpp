#include "model/records/combination_factors.h"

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
