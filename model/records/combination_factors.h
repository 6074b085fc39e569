// Partial and combination factors of a limit state for the load conditions.
//
// Plain lookups on the limit-state and load-condition records, used by the
// displacement checks of the analysis and by the load combinations of the
// design.
#pragma once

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
