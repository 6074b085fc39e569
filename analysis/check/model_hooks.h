// What the model generation calls in work that is built elsewhere: the
// elevation geometry of the frames, the structural model of the analysis
// (built later in this layer), the raft geometry of the design layer, and
// the model window. Each operation has a documented default that stands in
// until its owner installs the real one; tests replace them to watch the
// calls.
#pragma once

#include <functional>

struct ModelHooksRecord {
  // The frame geometry (analysis/frame/frame_geometry.h):
  // AllocateFrameGeometry(frames, largest node count, levels),
  // BuildFrameGeometry(frame, 0-based) and FreeFrameGeometry.
  std::function<bool(int frames, int nodes, int levels)> allocateFrameGeometry;
  std::function<bool(int frame)> buildFrameGeometry;
  std::function<void()> freeFrameGeometry;
  // Creates the structural model (cModello, analysis/model/modello.h) as the
  // global one, after deleting the frame analysis and the model before it;
  // true when its arrays could be allocated.
  std::function<bool()> createModel;
  // Deletes the frame analysis and the structural model and clears their
  // pointers.
  std::function<void()> deleteModel;
  // Whether the structural model exists.
  std::function<bool()> modelExists;
  // Creates a new raft geometry (cGeoPlt) as the global one (default:
  // nothing) / deletes it and clears its pointer (default: the design
  // layer's DeleteRaftGeometry).
  std::function<void()> createRaftGeometry;
  std::function<void()> deleteRaftGeometry;
  // ShowModelWindow: default nothing.
  std::function<void()> showModelWindow;
};

// The hooks in force, with every operation set to its default at first.
ModelHooksRecord& ModelHooks();
// Puts every operation back to its default.
void ResetModelHooks();

inline void CallModelHook(const std::function<void()>& f) {
  if (f) f();
}
