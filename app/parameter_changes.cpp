/*
 * Compares the live project parameters with a copy taken before an edit and turns the differences
 * into reader bits and invalidations.
 */
#include "app/parameter_changes.h"

#include <cstring>

#include "app/rule_changes.h"
#include "model/hub/flux.h"
#include "model/records/parameter_ranges.h"

void FollowSeismicFactorChanges(const ProjectParametersRecord& before) {
  const ProjectParametersRecord& p = ProjectParameters;
  if (std::memcmp(&before, &p, sizeof p) == 0) return;
  uint8_t readers = ReadersOfChangedParameters(before, p);
  // XOR keeps just the rule bits that flipped, whether switched on or off.
  const int rulesChanged = before.capacityDesignRules ^ p.capacityDesignRules;
  if (rulesChanged & CapacityFoundationLoads) readers |= ReadByAnalysis;
  if (rulesChanged & ~CapacityFoundationLoads) readers |= ReadByChecks;
  if (readers & ReadByAnalysis) Flux.Invalidate(InvalidationAnalysisSettings);
  const int q = 2 * SeismicSLV;
  if (before.spectrumFactors[q] != p.spectrumFactors[q] || before.spectrumFactors[q + 1] != p.spectrumFactors[q + 1])
    Flux.Invalidate(InvalidationPushover);
  if (before.kr != p.kr || before.kw != p.kw || before.ka != p.ka) readers |= ReadByPushover;
  // The analysis was already invalidated above, so its bit is dropped; the call is made even with
  // no readers left.
  FollowChangedRules(static_cast<uint8_t>(readers & ~ReadByAnalysis));
}
