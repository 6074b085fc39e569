// The beam check tables of a level: stresses, strength (acting and
// resisting), capacity-design shears, crack widths and decompression ratios.
//
// The tables store nothing: each builds a beam design object and, beam line
// by beam line, lays the designed bars out again, re-runs the checks of its
// limit state (with their usual messages and check-summary updates) and
// prints what the checks leave in the zones of the current beam line. The
// row operations below read a line already checked; each returns false,
// leaving the cells alone, when the span is not listed: no active beam, a
// split span at its foundation level, a span the checks exclude or whose
// section has a side of 50 mm or less, or a stored reference outside its
// table.
#pragma once

class cGeoTrv;
class cRelazione;

namespace beam_checks {

// The six stress cells of each zone (Sfs, Scs, Sfi, Sci, Sst, Tc).
bool RowBeamStressChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, int limitState);
// kind 0 the acting row ("agenti"), 1 the resisting one ("resist.").
bool RowBeamStrengthChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, int limitState, int kind);
// The capacity-design shears of the span's two end zones and their factors
// over the life-safety shears.
bool RowBeamCapacityDesignChecks(cRelazione& r, const cGeoTrv& line, int level, int zone);
// Crack widths of limit state 0..2 (mm) against `crackLimit` (tenths of a mm).
bool RowBeamCrackingChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, double crackLimit,
                           int limitState);
// Decompression ratios Md/Ma of limit state 0..2 against 1.
bool RowBeamDecompressionChecks(cRelazione& r, const cGeoTrv& line, int level, int zone, int limitState);

}  // namespace beam_checks
