// Where the analysis layer plugs into the hooks of the layers below it.
#include "analysis/analysis_layer.h"
#include "analysis/check/check_data.h"
#include "analysis/check/model_hooks.h"
#include "analysis/check/plan_checks.h"
#include "model/hub/invalidate.h"
#include "model/records/span.h"
#include "model/services.h"

void InstallAnalysisHooks() {
  SpanEditHooks().linkSpansToColumnLines = LinkSpansToColumnLines;
  InvalidationServices& invalidation = InvalidationHooks();
  invalidation.structuralModelExists = [] { return ModelHooks().modelExists(); };
  invalidation.deleteStructuralModel = [] { CallModelHook(ModelHooks().deleteModel); };
  invalidation.ensureModel = [] { EnsureModel(-1); };
  BuildingServices& building = Services();
  building.deleteAnalysisObjects = [] { CallModelHook(ModelHooks().deleteModel); };
  building.freeFrameGeometry = [] { CallModelHook(ModelHooks().freeFrameGeometry); };
}
