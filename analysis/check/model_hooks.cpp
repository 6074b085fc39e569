#include "analysis/check/model_hooks.h"

namespace {

bool gPlaceholderModel = false;

ModelHooksRecord Defaults() {
  ModelHooksRecord h;
  h.allocateFrameGeometry = [](int frames, int nodes, int levels) { return frames != 0 && nodes != 0 && levels != 0; };
  h.buildFrameGeometry = [](int) { return true; };
  h.freeFrameGeometry = [] {};
  h.createModel = [] { return gPlaceholderModel = true; };
  h.deleteModel = [] { gPlaceholderModel = false; };
  h.modelExists = [] { return gPlaceholderModel; };
  h.createRaftGeometry = [] {};
  h.deleteRaftGeometry = [] {};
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
