// The invalidation cascade.
//
// cFlux::Invalidate (declared with cFlux) discards exactly the derived data an
// edit makes stale: the design flags and reinforcement tables, the structural
// model, the frame analysis and its results, the pushover and shakedown
// results; it closes or reloads the windows that show them, checks the
// existing designs again where the analysis is still valid, and marks the
// building unsaved.
//
// The levels of the main chain fall through one fixed order, each doing its
// own steps and then those of every level after it:
//
//   3 Structure -> 21 Model -> 2 AnalysisSettings -> 13 Pushover
//     -> 12 ElasticAnalysis -> 11 Recheck -> 1 Unsaved
//
// 4 Reinforcement and 5 RefreshAll stand apart; 6 PushoverSettings continues
// into the steps of 61 PushoverResults (without freeing the results). Level 0
// and any other value touch nothing, not even the unsaved mark.
//
// The frame analysis object is kept across levels 2, 13 and 12 with its
// resumable stage lowered, so that the next analysis resumes from there:
// level 2 caps the stage at 3 (elements, stiffness, factorisation and slabs
// kept), level 13 at 5 (the seismic stage kept too), level 12 entered directly
// at 6; no level raises it. Levels 3 and 21 delete the object.
#pragma once

#include <cstdint>
#include <functional>

// What the cascade reaches in the analysis, design, nonlinear and window
// layers, which set these when they start. An operation nobody set does
// nothing; a query nobody set answers "none" (no model, no analysis object).
struct InvalidationServices {
  // ---- structural model and frame analysis ----
  // Whether the one structural model (cModello) exists.
  std::function<bool()> structuralModelExists;
  // Deletes the structural model and clears its pointer.
  std::function<void()> deleteStructuralModel;
  // The resumable stage (0..7) of the one frame analysis object (cTelaio3d),
  // null when there is none.
  std::function<int16_t*()> frameAnalysisStage;
  // Deletes the frame analysis object and clears its pointer.
  std::function<void()> deleteFrameAnalysis;
  // EnsureModel with no phase window: runs the data check and the model
  // generation when the model is not valid (setting or leaving clear the
  // model flag of ProjectStateFlags), showing its error box on failure.
  std::function<void()> ensureModel;
  // EnvelopeStresses: the member forces of all load cases into the member
  // geometries.
  std::function<void()> envelopeStresses;

  // ---- design layer ----
  std::function<void()> checkAllBeams;
  std::function<void()> checkAllColumns;
  std::function<void()> checkAllFootings;
  std::function<void()> checkAllRafts;

  // ---- nonlinear analyses ----
  // FreePushoverResults: destroys the pushover result records.
  std::function<void()> freePushoverResults;

  // ---- views ----
  // TglMdl::RebuildModel: the open 3D view replaces its solid model.
  std::function<void()> rebuildSolidModel;
};
InvalidationServices& InvalidationHooks();

// Whether the structural model exists (false while nobody answers).
bool StructuralModelExists();
