// The beam check lines that pelsar-batch prints after the beams' check
// (the recheck and design commands).
#pragma once

#include <cstdio>

class cGeoTrv;

// One line per zone of `line` and limit state with a strength, stress or
// crack check:
//   beam frame F level L span S zone left|centre|right ls I m_hog_kgmm V
//   m_sag_kgmm V mr_hog_kgmm V mr_sag_kgmm V v_kg V vr_kg V sc_kgmm2 V ss_kgmm2 V
// F is 1-based, L the level, S the user's span number.
void PrintBeamLineChecks(std::FILE* out, const cGeoTrv& line);

// `summary check C ls I failures N min_ratio R` for the stress, strength and
// crack-width columns of the check summary at every limit state where the
// check applies; returns the total of their failures.
int PrintBeamCheckSummary(std::FILE* out);
// The same lines for the `count` summary columns given.
int PrintCheckSummaryColumns(std::FILE* out, const int* columns, int count);

// The beams' check as the design commands run it, printed: the check summary
// reset, every beam line re-checked with its check lines, then the summary
// and every message of the beams' phase. 0 when every check passed, 3 when
// some failed.
int RecheckAndPrintBeams(std::FILE* out);
