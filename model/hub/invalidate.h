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
//
// The structural model, the frame analysis, the checks, the pushover results
// and the solid model are reached through the layers of model/layers.h.
#pragma once

#include <cstdint>

// Whether the structural model exists (AnalysisLayer::StructuralModelExists).
bool StructuralModelExists();

// A count that goes up whenever the results of the elastic analysis or the
// checks of the designs may have changed: when the elastic analysis goes
// (level 12 and the levels above it), when the designs are checked again
// (RecheckDesigns, which the analysis, the re-check of level 11 and the
// shakedown run), when bars are edited (level 4) and at the refresh of
// everything (level 5, after a pushover). Each time the open beam, column,
// column-stack, footing and raft views and the 3D view (which colours the
// members by their checks) are told to reload; a view that finds
// the count moved since it last drew lays out and checks its member afresh
// (DesignLayer::Relayout...) before it draws, so that it shows what it would
// show opened anew.
uint64_t ChecksRevision();

// Checks the designs the building holds again against its elastic analysis:
// the beams, the columns, the footings and the rafts, in that order, each
// kind only when its design flag is set and under its own phase, so that its
// messages go to its own list; the phase is put back after. The check results
// of the member geometries are refreshed and the design flags stay set. The
// status box is left as the checks leave it.
void RecheckDesigns();

// What a fresh check of the project computes: the stress pass of every member
// (DesignLayer::EnvelopeStresses), then RecheckDesigns; the status box is
// closed after. The invalidation's re-check runs it, and so does a shakedown
// once its slots have run, the residual forces of the slots whose flags are
// set then counting in both.
void RecheckDesignsWithStresses();
