/*
 * Picks the value a colour map shows from a check record, and builds the record of a node by
 * averaging the beams that meet at its column line. A node's record has the same type as a beam's,
 * so CheckMapValue serves both. Neither function changes the tables it reads.
 */
#include "views/node_checks.h"

#include <algorithm>
#include <cstdint>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/span.h"

namespace {

// The limit states and load conditions a node averages.
constexpr int kNodeLimitStates = 5;
constexpr int kNodeLoadConditions = 4;

// N is taken from the field itself, so the bound follows the record. Load condition 0 arrives as
// index -1 and gives 0.
template <size_t N>
int At(const int16_t (&values)[N], int i) {
  return i >= 0 && i < static_cast<int>(N) ? values[i] : 0;
}

}  // namespace

int CheckMapValue(const CheckResultRecord& r, int map, int loadCondition, int limitState, int curve) {
  switch (map) {
    case MapReinforcement: return r.reinforcementPct;
    case MapLoadConditionStress: return At(r.loadConditionStressPct, loadCondition - 1);
    case MapCombinationStress: return At(r.combinationStressPct, limitState);
    case MapConcreteCheck: return At(r.concreteCheckPct, limitState);
    case MapSteelCheck: return At(r.steelCheckPct, limitState);
    case MapPushoverSlo: return At(r.pushoverSloPct, curve);
    case MapPushoverSld: return At(r.pushoverSldPct, curve);
    case MapPushoverSlv: return At(r.pushoverSlvPct, curve);
    case MapPushoverSlc: return At(r.pushoverSlcPct, curve);
    default: return 0;
  }
}

// Fields that are not averaged stay zero, so the pushover maps show 0 for a node.
CheckResultRecord NodeCheckRecord(int line, int level) {
  CheckResultRecord out{};
  if (line < 0 || line >= Dimensions.nc || level < 0 || level >= Dimensions.nl) return out;
  const ColumnLineRecord& cl = ColumnLineTable[line];
  int32_t reinforcement = 0;
  int32_t combination[kNodeLimitStates] = {}, concrete[kNodeLimitStates] = {}, steel[kNodeLimitStates] = {};
  int32_t loads[kNodeLoadConditions] = {};
  int added = 0;
  for (int k = 0; k < std::clamp<int>(cl.nSpans, 0, kMaxColumnLineSpans); ++k) {
    // Span numbers start at 1; an empty entry of 0 becomes -1 and is skipped.
    const int span = cl.spans[k] - 1;
    if (span < 0 || span >= Dimensions.nb) continue;
    const SpanRecord& beam = LevelSpanTable.At(level, span);
    // beamNumber counts from 0, unlike the span number. Two spans with the same beam number are
    // both counted.
    if (beam.sezione == 0 || beam.beamNumber < 0 || size_t(beam.beamNumber) >= BeamCheckResults.size()) continue;
    const CheckResultRecord& r = BeamCheckResults[static_cast<size_t>(beam.beamNumber)];
    reinforcement += r.reinforcementPct;
    for (int s = 0; s < kNodeLimitStates; ++s) {
      combination[s] += r.combinationStressPct[s];
      concrete[s] += r.concreteCheckPct[s];
      steel[s] += r.steelCheckPct[s];
    }
    for (int c = 0; c < kNodeLoadConditions; ++c) loads[c] += r.loadConditionStressPct[c];
    ++added;
  }
  if (added == 0) return out;
  // Reached only with at least one beam, so the division is defined. Values 50, 61 and 70 sum to
  // 181 and give 60.
  auto mean = [added](int32_t sum) { return static_cast<int16_t>(sum / added); };
  out.reinforcementPct = mean(reinforcement);
  for (int s = 0; s < kNodeLimitStates; ++s) {
    out.combinationStressPct[s] = mean(combination[s]);
    out.concreteCheckPct[s] = mean(concrete[s]);
    out.steelCheckPct[s] = mean(steel[s]);
  }
  for (int c = 0; c < kNodeLoadConditions; ++c) out.loadConditionStressPct[c] = mean(loads[c]);
  return out;
}
