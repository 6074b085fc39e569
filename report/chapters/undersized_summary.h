// The under-sized sections of footings, beams, columns and walls, and rafts,
// and the summary of the least safety factors that closes the checks.
//
// The four under-sized tables keep nothing of their own: each rebuilds every
// element of its kind (every level, whatever the report's level selection),
// lays its stored bars out again, runs its checks at all nine limit states
// and lists, for the limit states the report selects and whose strength
// check is on, each section whose acting moment or shear exceeds the
// resisting one. A table that finds none writes nothing at all.
//
// The cell functions below read a geometry already checked and fill the
// cells of one row; each answers false, leaving the cells empty, when no
// acting value exceeds its resisting one (or the section is not listed).
// Shears are compared by magnitude, as the checks compare them.
#pragma once

#include <string>
#include <vector>

class cGeoPil;
class cGeoPln;
class cGeoPlt;
class cGeoTrv;
class cRelazione;

namespace undersized {

// Whether limit state s is listed: selected in the report's options and
// with its strength check on.
bool LimitStateListed(const cRelazione& r, int s);

// Face k (0 "des", 1 "sin", 2 "sup", 3 "inf") of a checked footing.
bool FootingFaceCells(const cGeoPln& footing, int face, int s, std::vector<std::string>& cells);
// Zone k of a checked beam line at `level`.
bool BeamZoneCells(const cGeoTrv& line, int level, int zone, int s, std::vector<std::string>& cells);
// Case c (0 "des", 1 "sin", 2 "sup", 3 "inf") of zone z of a checked column
// stack of column line `line` (0-based).
bool ColumnCaseCells(const cGeoPil& stack, int line, int zone, int s, int c, std::vector<std::string>& cells);
// Position j (0 and 1 the centres, then the edges) of a checked raft.
bool RaftPositionCells(const cGeoPlt& raft, int j, int s, std::vector<std::string>& cells);

// Row r (0 to 5) of the safety summary from the CheckSummaryTable as it
// stands: the name of the check, then one cell per limit state, "--" where
// the check does not apply.
void RowSafetySummary(cRelazione& r, int row);
// The progress steps the re-checks of the safety summary make: one per
// beam line tried (frames x levels), per column stack and per footing tried.
int SafetySummaryRecheckSteps();

}  // namespace undersized
