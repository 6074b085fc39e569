// Partial and combination factors of a limit state for the load conditions.
//
// Plain lookups on the limit-state and load-condition records, used by the
// displacement checks of the analysis and by the load combinations of the
// design, and the combination of one effect over the load conditions
// (CombineMax, CombineMin), which the design's envelopes and the soil
// pressures under the foundation beams share. An effect array of n load
// conditions holds n + 1 values: slot i < n the effect of condition i, slot
// n the combined seismic action.
#pragma once

#include <cstdint>

#include "model/records/limit_state.h"
#include "model/records/load_condition.h"

// The adverse (favourable) partial factor of actions of kind 1 permanent,
// 2 anthropic variable, 3 natural variable (LoadConditionKind); 0 for any
// other kind.
double AdverseLoadFactor(const LimitStateRecord& limitState, int kind);
double FavourableLoadFactor(const LimitStateRecord& limitState, int kind);

// The combination factor psi of a condition at the limit state: 1.0 for a
// permanent condition; otherwise by the limit state's selector of the
// leading action (leading) or of the others: 0 gives 1.0, 1..3 psi_0..psi_2,
// anything else 0.
double GetCombinationFactor(const LimitStateRecord& limitState, const LoadConditionRecord& condition, bool leading);

// The most a combination of the `count` conditions can hold; the factors
// arrays have count + 1 slots.
enum { kMaxCombinedConditions = 64 };

// The largest combined effect of effects[0..count] under `limitState`;
// `factors[0..count]` receive the factor of every condition in the winning
// combination and, in slot `count`, the signed seismic factor. A count outside
// 0..kMaxCombinedConditions combines nothing (0, factors untouched).
double CombineMax(const LimitStateRecord& limitState, const LoadConditionRecord* conditions, int count,
                  const double* effects, double* factors);
// Its mirror: the smallest combined effect.
double CombineMin(const LimitStateRecord& limitState, const LoadConditionRecord* conditions, int count,
                  const double* effects, double* factors);
// The factors of one limit state for `count` conditions, looked up once for
// the many effects a run combines under them (every station of every member):
// per condition its class, its adverse and favourable partial factor and its
// two combination factors, the variable conditions in their order, and the
// seismic factor. The combinations through a table give the values and the
// factors the lookups per effect give, bit for bit.
struct CombinationFactorTable {
  int count = -1;  // -1: a count outside 0..kMaxCombinedConditions, nothing combined
  int variableCount = 0;
  int variables[kMaxCombinedConditions];
  int8_t kind[kMaxCombinedConditions];
  double adverse[kMaxCombinedConditions], favourable[kMaxCombinedConditions];
  double leading[kMaxCombinedConditions], others[kMaxCombinedConditions];
  double seismicPositive = 0, seismicNegative = 0;
};
void MakeCombinationFactorTable(const LimitStateRecord& limitState, const LoadConditionRecord* conditions, int count,
                                CombinationFactorTable& table);
// CombineMax and CombineMin through a table; `factors` may be null when only
// the value is wanted.
double CombineMax(const CombinationFactorTable& table, const double* effects, double* factors);
double CombineMin(const CombinationFactorTable& table, const double* effects, double* factors);
// Both values at once, without the factors (the same bits as the two calls).
void CombineMaxMin(const CombinationFactorTable& table, const double* effects, double& largest, double& smallest);

// Sum over slots 0..count (the seismic slot included) of factor x effect.
double CombinationValue(const double* effects, const double* factors, int count);

