#include "tests/support/fresh_building.h"

#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/ui.h"

void ResetBuildingGlobals() {
  Windows().Clear();
  MessageList.ClearAll();
  // The model's phase, whatever work a test before this one left running:
  // messages go to the list of the phase.
  ProjectPhase = 0;
  FreeReinforcementTables();
  DestroyBuilding();
  ResetSpecTemplates();
  Flux.Reset();
  Flux.lastKind = 0;
  Flux.navigationPending = 0;
}

void FreshBuildingTest::SetUp() {
  ResetBuildingGlobals();
  CreateBuilding();
  Flux.lastKind = 0;
  Flux.navigationPending = 0;
}

void FreshBuildingTest::TearDown() { ResetBuildingGlobals(); }
