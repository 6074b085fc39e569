// The footing lines that pelsar-batch prints after the footings' check (the
// recheck and design commands).
#pragma once

#include <cstdio>

class cGeoPln;

// The lines of the current footing `footing`, column line C 1-based:
//   per checked limit state I and side J:
//     footing line C ls I side J m_face_kgmm V v_face_kg V soil_max_kgcm2 V soil_min_kgcm2 V
//   per bar direction D (0 primary, 1 secondary):
//     footing line C dir D req_bottom_mm2 V req_top_mm2 V bottom_mm2 V top_mm2 V mr_kgmm V vrd_kg V
//   per checked limit state:
//     footing line C ls I punching_force_kg V punching_resistance_kg V
//   per bar group K (1-based):
//     footing line C bar K count N diam_mm D kind K length_mm L
// The required areas are those the footing design of this run left before
// it made the bars (0 without a design).
void PrintFootingChecks(std::FILE* out, const cGeoPln& footing);

// `summary check C ls I failures N min_ratio R` for the stress, strength and
// soil-pressure columns of the check summary at every limit state where the
// check applies; returns the total of their failures.
int PrintFootingCheckSummary(std::FILE* out);

// The footings' check as the design commands run it, printed: the check
// summary reset, every footing re-checked with its lines, then the summary
// and every message of the footings' phase. 0 when every check passed, 3
// when some failed.
int RecheckAndPrintFootings(std::FILE* out);

// The check of every footing with its lines printed (no summary, no reset).
void CheckAndPrintFootings(std::FILE* out);
