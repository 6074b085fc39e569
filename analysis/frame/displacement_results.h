// Displacement results and drift checks of the elastic analysis.
//
// After the member forces, the analysis stores for every load slot the
// horizontal displacement of every column line at every level and the
// interstorey drift of the spans that ask for it, as ratios to a height
// (x 10^6), with their seismic combinations (cTelaio3d::StoreSpanSlips,
// cTelaio3d::StoreColumnLineDisplacements). From the stored ratios the
// functions below give the combined maxima and minima of a limit state and
// check them against its limits.
//
// Span-slip rows (LoadSlotTables.spanSlips, per span, row level - 1): the n
// static ratios, then SLV, SLD, SLO. Column-line rows
// (LoadSlotTables.columnLineDisplacements, per line, row level - 1): x and y
// of each static slot, then x, y of SLV, SLD, SLO.
#pragma once

#include <cstdint>

struct LimitStateRecord;
struct LoadConditionRecord;

// The largest (smallest) value of a combination at the limit state of the n
// static slots values[0 .. n - 1], whose conditions are conditions[0 .. n -
// 1], and of the seismic value values[n]: the permanent slots with their
// adverse or favourable factor by the sign of the value, the best leading
// variable slot with the combination factors of the others, and the seismic
// value times +- the state's seismic factor. `factors` (n + 1 entries, may
// be null) receives the factor given to each slot.
double CombineSlotsMax(const LimitStateRecord& state, const LoadConditionRecord* conditions, int n,
                       const double* values, double* factors);
double CombineSlotsMin(const LimitStateRecord& state, const LoadConditionRecord* conditions, int n,
                       const double* values, double* factors);

// The largest and smallest combined displacement ratio of column line `line`
// at `level` for the limit state (LimitStateIndex), in y and in x, as
// absolute values ([0] the largest, [1] the smallest). False, and zeros,
// when there are no results for them.
bool ComputeColumnLineDisplacement(int line, int state, int level, int32_t y[2], int32_t x[2]);
// The same for the interstorey drift ratio of span `span` at `level`.
bool ComputeSpanSlip(int span, int state, int level, int32_t out[2]);

// Which drifts and displacements are checked, the one rule the analysis
// check, the result grids, the check summary and the report all follow.
// The check of a limit state (LimitStateIndex) is on by its switch.
bool DriftCheckOn(int state);
bool DisplacementCheckOn(int state);
// The drift of a span is checked at a level above the foundation (1 .. nl -
// 1) above the span's own foundation level, where the span has a beam with
// the sliding-check option set.
bool DriftCheckApplies(int span, int level);
// The displacement of a column line is checked at every level above the
// foundation (1 .. nl - 1) where the line has a node: a column of the line
// ends there (from below or from above), or a beam of that level ends on it.
bool DisplacementCheckApplies(int line, int level);
// Whether any span (column line) at `level` has its drift (displacement) checked.
bool AnyDriftCheckAt(int level);
bool AnyDisplacementCheckAt(int level);

// Checks the drift ratios and the displacement ratios against the limits of
// every limit state whose check is on: a warning in the elastic-analysis
// messages for every span or column line over its limit, and the counts and
// the smallest limit-to-demand ratios in the check summary.
void CheckDisplacementLimits();
