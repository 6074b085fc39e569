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
  // Creates the structural model (cModello) and makes it the global one;
  // true when it exists afterwards. Default: a placeholder model that only
  // records that it exists.
  std::function<bool()> createModel;
  // Deletes the structural model and clears its pointer. Default: the
  // placeholder is gone.
  std::function<void()> deleteModel;
  // Whether the structural model exists. Default: the placeholder's state.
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
