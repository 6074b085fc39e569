/*
 * Forwards the panel's requests to the free pushover functions and holds no state, so a subclass
 * can replace each answer by overriding it.
 */
#include "app/pushover/pushover_panel_engine.h"

#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_records.h"

bool PushoverPanelEngine::Run(PushoverOutcome& outcome) { return RunPushover(nullptr, &outcome); }

bool PushoverPanelEngine::Evaluate() { return EvaluatePushoverResults(); }

void PushoverPanelEngine::Summarise(PushoverPanelSummary& s) {
  // The return value counts as an evaluation when above zero; zero sets anyEvaluated to false.
  s.anyEvaluated = SummarisePushoverRatios(s.displacementRatio, s.capacityAg, s.demandAg, s.ductilityFactor,
                                           s.overstrengthFactor, s.overstrengthRatio, s.returnPeriod,
                                           s.capacityReturnPeriod) > 0;
  s.leftOut = PushoverSummaryLeftOutNotes();
}

PushoverPanelEngine& DefaultPushoverPanelEngine() {
  static PushoverPanelEngine engine;
  return engine;
}
