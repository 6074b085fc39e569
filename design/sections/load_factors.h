// Partial and combination factors of a limit state for the load conditions
// (the lookups live with the records), and the labels of the psi selectors.
#pragma once

#include "model/records/combination_factors.h"

// The labels of the psi selectors, by selector value: "1.0", "psi_0",
// "psi_1", "psi_2".
extern const char* const PsiSelectorLabels[4];
