/*
 * Fills a table of replaceable operations with the real frame, model and raft calls, or with empty
 * ones, and keeps it in one static record that can be reset in place.
 */
#include "analysis/check/model_hooks.h"

#include "analysis/frame/frame_geometry.h"
#include "analysis/model/modello.h"
#include "model/layers.h"

namespace {

ModelHooksRecord Defaults() {
  ModelHooksRecord h;
  h.allocateFrameGeometry = AllocateFrameGeometry;
  h.buildFrameGeometry = [](int frame) { return BuildFrameGeometry(frame); };
  h.freeFrameGeometry = FreeFrameGeometry;
  h.createModel = [] {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    Modello = new cModello();
    // The model is already the global one here, so a failed allocation deletes it again to keep
    // modelExists truthful.
    if (Modello->arraysAllocated) return true;
    DeleteStructuralModel();
    return false;
  };
  h.deleteModel = [] {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
  };
  h.modelExists = [] { return Modello != nullptr; };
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
  ModelHooks() = Defaults();
}
