// Where the analysis layer plugs into the hooks of the layers below it.
#include "analysis/analysis_layer.h"
#include "analysis/check/check_data.h"
#include "analysis/check/model_hooks.h"
#include "analysis/check/plan_checks.h"
#include "analysis/frame/frame_geometry.h"
#include "model/files/project_file.h"
#include "model/hub/invalidate.h"
#include "model/records/dimensions.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "model/services.h"

void InstallAnalysisHooks() {
  SpanEditHooks().linkSpansToColumnLines = LinkSpansToColumnLines;
  InvalidationServices& invalidation = InvalidationHooks();
  invalidation.structuralModelExists = [] { return ModelHooks().modelExists(); };
  // The frame geometry belongs to the model and goes with it.
  invalidation.deleteStructuralModel = [] {
    CallModelHook(ModelHooks().deleteModel);
    CallModelHook(ModelHooks().freeFrameGeometry);
  };
  invalidation.ensureModel = [] { EnsureModel(-1); };
  BuildingServices& building = Services();
  building.deleteAnalysisObjects = [] { CallModelHook(ModelHooks().deleteModel); };
  building.freeFrameGeometry = [] { CallModelHook(ModelHooks().freeFrameGeometry); };
  building.deleteRaftGeometry = [] { CallModelHook(ModelHooks().deleteRaftGeometry); };
  SectionTypeHooks().membersInserted = [](bool columns, int position) {
    RenumberMemberSections(columns, position, true);
  };
  SectionTypeHooks().membersDeleted = [](bool columns, int position) {
    RenumberMemberSections(columns, position, false);
  };
  // A project file holding a model: its frame geometry and raft geometry as
  // the model generation leaves them.
  ProjectFileHooks().buildFrameGeometry = [] {
    const DimensionsRecord& d = Dimensions;
    if (ModelHooks().allocateFrameGeometry(d.nt, d.nnt, d.nl))
      for (int f = 0; f < d.nt; ++f) ModelHooks().buildFrameGeometry(f);
    CallModelHook(ModelHooks().deleteRaftGeometry);
    CallModelHook(ModelHooks().createRaftGeometry);
  };
}
