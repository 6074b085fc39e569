// What the building document calls in the layers above it.
//
// The building owns the one structural model, the frame analysis, the member
// geometries and the window templates of the plan editor only in the sense
// that it ends their life with its own; those objects belong to the analysis,
// design and window layers, which the building data must not include. Each
// layer puts its operation here when it starts; an operation nobody set does
// nothing.
#pragma once

#include <functional>

struct BuildingServices {
  // Deletes the frame analysis (cTelaio3d) and the structural model
  // (cModello) and clears their pointers.
  std::function<void()> deleteAnalysisObjects;
  // Frees the frame geometry (elevations of the frames).
  std::function<void()> freeFrameGeometry;
  // Deletes the raft geometry (cGeoPlt) and clears its pointer.
  std::function<void()> deleteRaftGeometry;
  // Creates the plan editor's hidden current-object template windows; called
  // once, by the first CreateBuilding.
  std::function<void()> createCurrentObjectWindows;
};

BuildingServices& Services();

// Calls an operation when it is set.
inline void CallService(const std::function<void()>& f) {
  if (f) f();
}
