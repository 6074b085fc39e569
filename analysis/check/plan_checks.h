// Plan, level and span checks: the first group of the data check and three
// steps of its later groups. They derive the plan and storey quantities every
// later step needs, validate the section and footing types, the column lines
// and the spans, delete what is plainly redundant when nothing uses it, and
// report the rest as check messages of the model phase.
//
// Each returns true when it raised no error, unless said otherwise.
#pragma once

// Plan origin and extents (0 without column lines), nlf, the elevation
// quota of every level and the building's totalHeight.
void ComputePlanExtentsAndElevations();
// Computes the properties of every footing type not computed yet.
void CheckFootingTypes();
// Shapes within range, properties of every section type (10101, 10102), and
// warnings for beams and columns whose section cannot be designed (10199,
// 10200).
bool CheckSectionTypes();
// Deletes a column line standing on another when nothing refuses it, else
// warns (10178); then resets every line's frame link and split-span number
// and places its columns.
bool CheckCoincidentColumnLines();
// topLevel and the lowest missing level of every column line.
bool ComputeColumnLineLevelRanges();
// nla, foundation levels within the levels, those of spans and zones, and
// the foundation-beam marks.
bool ClampFoundationLevels();
// Beam counts of the spans, no panel at or below the foundation, no panel
// under a beam with a delta-level (10175).
bool CountSpanBeams();
// Span geometry (10105), ends (10103), duplicates (10104) and overlaps
// (10179), deleting each offending span that nothing uses; then empty beam
// records cleared.
bool CheckSpans();
// Delta-levels within the levels; topLevel raised by beams and slab
// vertices reaching a line from below.
bool CheckDeltaLevels();
// Beam depths against storeys (10112, 10111), footings against columns
// (10124), column top lowerings (10113), npl and the foundation depths.
bool CheckMemberHeights();
// Rebuilds the span list of every column line from the user spans; a span
// that would be the ninth at one of its lines is listed at neither.
void LinkSpansToColumnLines();
// The beam outlines of every user span on every level, in two passes.
void ComputeBeamOutlines();
// The wall-panel stiffness terms of every column back to 0.
void ClearPanelStiffnessTerms();
// A column on a line with neither footing type nor foundation beam (10192).
bool CheckColumnFoundations();
// Load-condition references outside the user conditions back to their
// defaults.
void ResetLoadConditionReferences();
// Places the columns of every column line, the generated ones included.
bool PropagateAllColumnLines();
