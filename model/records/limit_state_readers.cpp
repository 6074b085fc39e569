/*
 * Finds which computations read the limit-state values that changed between two sets of records
 * and returns them as a bit mask. ReadersOfChangedLimitStates ORs together what ReadersOfState
 * gives for each state, which depends on both the field that changed and the state it belongs to.
 * Neither set is modified and nothing is remembered between calls.
 */
#include "model/records/limit_state_readers.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "model/records/parameter_ranges.h"

namespace {

using Field = int16_t LimitStateRecord::*;

bool Differs(const LimitStateRecord& a, const LimitStateRecord& b, Field f) { return a.*f != b.*f; }

bool AnyDiffers(const LimitStateRecord& a, const LimitStateRecord& b, std::initializer_list<Field> fields) {
  for (Field f : fields)
    if (Differs(a, b, f)) return true;
  return false;
}

// The states whose strengths the bars as laid out, the pushover and the
// shakedowns read.
bool StrengthState(int state) { return state == LimitStateUltimate || state == LimitStateSeismicLife; }

// The states whose bond factor gives the anchorage lengths.
bool AnchorageState(int state) { return state == LimitStateUltimate || state == LimitStateAllowable; }

// The states whose interstorey drift limit the pushover reads.
bool PushoverDriftState(int state) {
  return state == LimitStateSeismicDamage || state == LimitStateSeismicOperational;
}

uint8_t ReadersOfState(int state, const LimitStateRecord& a, const LimitStateRecord& b) {
  // The whole record is compared, name and reserved words included, so a change of name alone
  // still returns ReadByChecks. The record is packed, so no padding bytes can make equal records
  // differ.
  if (std::memcmp(&a, &b, sizeof a) == 0) return 0;
  uint8_t readers = ReadByChecks;
  if (AnyDiffers(a, b,
                 {&LimitStateRecord::permanentFavourable, &LimitStateRecord::permanentAdverse,
                  &LimitStateRecord::manMadeFavourable, &LimitStateRecord::manMadeAdverse,
                  &LimitStateRecord::naturalFavourable, &LimitStateRecord::naturalAdverse,
                  &LimitStateRecord::seismicFactor, &LimitStateRecord::leadingPsi,
                  &LimitStateRecord::accompanyingPsi, &LimitStateRecord::soilPressureCheck}))
    readers |= ReadByAnalysis;
  // checkFlags gathers all six switches, so once the flags are recomputed, turning on the absolute
  // drift check of the ultimate state adds 8 to them and sets ReadByBarLayout as well.
  if (StrengthState(state) &&
      AnyDiffers(a, b,
                 {&LimitStateRecord::concreteCompressionFactor, &LimitStateRecord::concreteTensionFactor,
                  &LimitStateRecord::concreteShearFactor, &LimitStateRecord::steelFactor,
                  &LimitStateRecord::checkFlags, &LimitStateRecord::strengthCheck, &LimitStateRecord::stressCheck,
                  &LimitStateRecord::crackCheck}))
    readers |= ReadByBarLayout;
  if (AnchorageState(state) && Differs(a, b, &LimitStateRecord::bondFactor)) readers |= ReadByBarLayout;
  if (PushoverDriftState(state) && Differs(a, b, &LimitStateRecord::interstoreyDriftLimit))
    readers |= ReadByPushover;
  return readers;
}

}  // namespace

// Both arrays are indexed up to kLimitStateCount without a check, in the same state order.
uint8_t ReadersOfChangedLimitStates(const LimitStateRecord* before, const LimitStateRecord* after) {
  uint8_t readers = 0;
  for (int state = 0; state < kLimitStateCount; ++state)
    readers |= ReadersOfState(state, before[state], after[state]);
  return readers;
}

uint8_t ReadersOfJointFactors() { return ReadByChecks | ReadByPushover; }
