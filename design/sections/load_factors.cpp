/*
 * Psi labels for display; their order must match the selector values.
 */
#include "design/sections/load_factors.h"

const char* const PsiSelectorLabels[4] = {"1.0", "psi_0", "psi_1", "psi_2"};
