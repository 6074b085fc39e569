#include "tests/support/fresh_building.h"

#include "model/building.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/ui.h"

void ResetBuildingGlobals() {
  Windows().Clear();
  MessageList.ClearAll();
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
