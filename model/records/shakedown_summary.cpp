/*
 * Keeps the one shared block of shakedown results, picks the array element for a load slot and
 * zeroes one element or the whole block.
 */
#include "model/records/shakedown_summary.h"

#include <cstring>

#include "model/records/dimensions.h"

ShakedownSummaryRecord ShakedownSummary = {};

// With nlod 6, slot 7 gives 0 and slot 8 gives 1.
int ShakedownSummaryElement(int slot) { return slot == Dimensions.nlod + 1 ? 0 : 1; }

void ClearShakedownSummaryElement(int element) {
  if (element < 0 || element > 1) return;
  ShakedownSummaryRecord& s = ShakedownSummary;
  s.meanRatio[element] = s.maxRatio[element] = s.elasticLimit[element] = 0.0;
  s.collapseEstimate[element] = s.shakedownFactor[element] = 0.0;
}

void ClearShakedownSummary() { std::memset(&ShakedownSummary, 0, sizeof ShakedownSummary); }
