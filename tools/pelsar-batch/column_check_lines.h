// The column check lines that pelsar-batch prints after the columns' check
// (the recheck and design commands).
#pragma once

#include <cstdio>

class cGeoPil;

// One line per zone of `stack`, limit state with a strength, stress or crack
// check, and case (0 frame A +, 1 frame A -, 2 frame B +, 3 frame B -):
//   column line C zone Z ls I case K n_kg V m_kgmm V md_kgmm V mr_kgmm V
//   vr_a_kg V vr_b_kg V sc_kgmm2 V ss_kgmm2 V
// C is the 1-based column line, Z the 1-based zone of the stack.
void PrintColumnStackChecks(std::FILE* out, const cGeoPil& stack);

// `summary sliding failures N min_ratio R` when wall zones were checked for
// sliding; returns N.
int PrintWallSlidingSummary(std::FILE* out);

// The columns' check as the design commands run it, printed: the check
// summary reset, every stack re-checked with its check lines, then the
// summary and every message of the columns' phase. 0 when every check
// passed, 3 when some failed.
int RecheckAndPrintColumns(std::FILE* out);
