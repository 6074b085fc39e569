// The soil checks of the report: the pressures under every foundation beam
// and under every footing against the allowable stress of the limit state.
#pragma once

class cRelazione;

namespace soil_checks {

// The row of the foundation beam of user span `span` (0-based) in the pass
// over `level` at limit state `s`, into r.Cells; false when the span has no
// foundation beam founded at that level.
bool RowFoundationBeamSoilChecks(cRelazione& r, int level, int span, int s);

// Row `half` (0 "max", 1 "min") of the footing under column line `line`
// (0-based) at limit state `s`, into r.Cells, from the current footing
// (GeoPln) as its envelopes left it; always true.
bool RowFootingSoilChecks(cRelazione& r, int line, int half, int s);

}  // namespace soil_checks
