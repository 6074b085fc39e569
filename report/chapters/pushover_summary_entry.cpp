// The pushover summary the narrative chapter reads: the smallest ratio of
// capacity to demand displacement, the smallest capacity ag and the demand
// ag of each limit state over the evaluated runs.
#include "nonlinear/pushover/pushover_evaluation.h"
#include "report/engine/report_registry.h"

namespace {

class PushoverRatioSummary : public ReportPushoverSummary {
 public:
  void Summarise(double ratio[4], double capacity[4], double demand[4]) override {
    double ductilityQ = 0, overstrengthQ = 0, overstrengthRatio = 0;
    int periods[4] = {}, capacityPeriods[4] = {};
    SummarisePushoverRatios(ratio, capacity, demand, ductilityQ, overstrengthQ, overstrengthRatio, periods,
                            capacityPeriods);
  }
};

PushoverRatioSummary pushoverRatioSummary;

}  // namespace
