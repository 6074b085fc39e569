// The summary of the evaluated pushover runs that the pushover panel shows
// and the report prints.
#include <algorithm>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "platform/strings.h"

namespace {

// "Il quadro riassuntivo non tiene conto delle analisi non valutate ...:"
constexpr int kSummaryLeavesRunsOut = 29719;

// The records the summary reads: those of the current settings that exist.
size_t SummaryRecordCount() {
  return std::min(PushoverResults().size(),
                  static_cast<size_t>(std::max(PushoverRecordCount(CurrentPushoverPlan()), 0)));
}

}  // namespace

int SummarisePushoverRatios(double ratio[4], double capacityAg[4], double demandAg[4], double& ductilityQ,
                             double& overstrengthQ, double& overstrengthRatio, int returnPeriod[4],
                             int capacityReturnPeriod[4]) {
  for (int i = 0; i < 4; ++i) {
    ratio[i] = capacityAg[i] = demandAg[i] = 9999;
    returnPeriod[i] = capacityReturnPeriod[i] = 0;
  }
  ductilityQ = overstrengthQ = overstrengthRatio = 9999;
  const std::vector<cNolinRiks>& records = PushoverResults();
  const size_t count = SummaryRecordCount();
  int evaluated = 0;
  for (size_t k = 0; k < count; ++k) {
    // A run not evaluated has no check to count, and its zero block is none.
    if (!PushoverRunEvaluated(records[k].image)) continue;
    ++evaluated;
    const PushoverEvaluation& ev = records[k].image.evaluation;
    for (int i = 0; i < 4; ++i) {
      const LimitStateEvaluation& s = ev.limitStates[i];
      const double r = s.displacementDemand > 0 ? s.capacityDisplacement / s.displacementDemand : 0.0;
      ratio[i] = std::min(ratio[i], r);
      capacityAg[i] = std::min(capacityAg[i], s.capacityAg);
      demandAg[i] = s.ag;
    }
    // A run started from zero has no first yield: its overstrength counts
    // as 1, whatever the runs before it gave.
    const double first = ev.firstYieldLoad;
    if (first > 0)
      overstrengthRatio = std::min(overstrengthRatio, ev.limitStates[SeismicSLC].limitLoadFactor / first);
    else
      overstrengthRatio = 1.0;
    overstrengthQ = std::min(overstrengthQ, ev.overstrengthBehaviourFactor);
    ductilityQ = std::min(ductilityQ, ev.ductilityBehaviourFactor);
  }
  if (evaluated == 0) return 0;
  const HazardTableScope hazard;  // one reading for the four limit states
  for (int i = 0; i < 4; ++i) {
    returnPeriod[i] = ProjectParameters.returnPeriod[i];
    capacityReturnPeriod[i] = ReturnPeriodOfCapacity(capacityAg[i]);
  }
  return evaluated;
}

std::vector<PushoverRunLeftOut> PushoverSummaryLeftOut() { return PushoverRunsNotEvaluated(0, SummaryRecordCount()); }

std::vector<std::string> PushoverSummaryLeftOutNotes() {
  const std::vector<PushoverRunLeftOut> runs = PushoverSummaryLeftOut();
  if (runs.empty()) return {};
  std::vector<std::string> notes = PushoverNotEvaluatedNotes(runs);
  notes.insert(notes.begin(), LoadResString(kSummaryLeavesRunsOut));
  return notes;
}
