#include "analysis/check/model_hooks.h"

#include "analysis/frame/frame_geometry.h"
#include "model/layers.h"

namespace {

bool gPlaceholderModel = false;

ModelHooksRecord Defaults() {
  ModelHooksRecord h;
  h.allocateFrameGeometry = AllocateFrameGeometry;
  h.buildFrameGeometry = [](int frame) { return BuildFrameGeometry(frame); };
  h.freeFrameGeometry = FreeFrameGeometry;
  h.createModel = [] { return gPlaceholderModel = true; };
  h.deleteModel = [] { gPlaceholderModel = false; };
  h.modelExists = [] { return gPlaceholderModel; };
  h.createRaftGeometry = [] {};
  h.deleteRaftGeometry = [] { Design().DeleteRaftGeometry(); };
  h.showModelWindow = [] {};
  return h;
}

}  // namespace

ModelHooksRecord& ModelHooks() {
  static ModelHooksRecord hooks = Defaults();
  return hooks;
}

void ResetModelHooks() {
  gPlaceholderModel = false;
  ModelHooks() = Defaults();
}
