#include "app/pushover/pushover_panel_engine.h"

#include "app/not_available.h"
#include "model/messages.h"
#include "nonlinear/pushover/pushover_records.h"

namespace {

// ---- TEMPORARY: the evaluation and the summary are not in the engine yet. ----
// They come with nonlinear/pushover/pushover_evaluation.h, with these
// signatures; once it is there this block goes and that header is included
// instead. Until then no run is evaluated, and "Analisi" says so.
bool EvaluatePushoverResults() {
  ShowNotYetAvailable(QStringLiteral("Verifica Pushover"));
  return false;  // not evaluated
}

void SummarisePushoverRatios(double ratio[4], double capacityAg[4], double demandAg[4], double& ductilityQ,
                             double& overstrengthQ, double& overstrengthRatio, int returnPeriod[4],
                             int capacityReturnPeriod[4]) {
  for (int i = 0; i < 4; ++i) {
    ratio[i] = capacityAg[i] = demandAg[i] = 9999.0;
    returnPeriod[i] = capacityReturnPeriod[i] = 0;
  }
  ductilityQ = overstrengthQ = overstrengthRatio = 9999.0;
}
// ---- end of the temporary block ----

}  // namespace

bool PushoverPanelEngine::Run(PushoverOutcome& outcome) { return RunPushover(nullptr, &outcome); }

bool PushoverPanelEngine::Evaluate() { return EvaluatePushoverResults(); }

void PushoverPanelEngine::Summarise(PushoverPanelSummary& s) {
  SummarisePushoverRatios(s.displacementRatio, s.capacityAg, s.demandAg, s.ductilityFactor, s.overstrengthFactor,
                          s.overstrengthRatio, s.returnPeriod, s.capacityReturnPeriod);
}

PushoverPanelEngine& DefaultPushoverPanelEngine() {
  static PushoverPanelEngine engine;
  return engine;
}
