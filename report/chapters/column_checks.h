// The rows of the column and wall check tables, reached by the tests: each
// reads the zones of the current column stack (GeoPil) as the checks of the
// table left them, fills the report's Cells and says whether the row is
// written.
#pragma once

#include <string>

class cRelazione;
class CPrgPil;
struct ColumnStackZone;
struct ColumnStoreyRecord;

// The zone z of the current column stack; null when the stack does not hold
// it or its storey.
const ColumnStackZone* CurrentStackZone(int z);
// The storey of a zone of the current stack.
const ColumnStoreyRecord& StoreyOfZone(const ColumnStackZone& zone);
// The five cells that open the rows of a storey: label, "alfa", "luce",
// "li-ls" and "BxH".
void OpenColumnStoreyRow(cRelazione& r, int line, const ColumnStoreyRecord& st);
// `text` + level + " per combinazione " + the long name of the limit state
// in lower case (UTF-8).
std::string ColumnCheckTitle(const char* text, int level, int limitState);

// Stress row of the foot zone z of column line `line`: kind 0 the head row
// (the values of zone z + 1), 1 the foot row.
bool RowColumnStressChecks(cRelazione& r, int line, int z, int kind, int limitState);
// Bending row of zone z (foot or head) in direction 0 (H) or 1 (B).
bool RowColumnBendingChecks(cRelazione& r, int line, int z, int limitState, int direction);
// Shear row of the foot zone z.
bool RowColumnShearChecks(cRelazione& r, int line, int z, int limitState);

// Capacity-design bending row of zone z in direction 0 (H) or 1 (B).
bool RowColumnCapacityBendingChecks(cRelazione& r, int line, int z, int direction);
// Capacity-design shear and compression row of zone z; the design holds
// the strengths of the levels.
bool RowColumnCapacityShearChecks(cRelazione& r, const CPrgPil& design, int line, int z);
// Crack-width row of the foot zone z, with the crack limit in tenths of a mm.
bool RowColumnCrackingChecks(cRelazione& r, int line, int z, double limit, int limitState);
// Decompression row of the foot zone z, with the least ratio allowed.
bool RowColumnDecompressionChecks(cRelazione& r, int line, int z, double limit, int limitState);

// The reduced ultimate axial force of the concrete alone of zone z (kg):
// the zone's concrete area under the capacity-design compressive strength
// of its level, times the reduction factor of the compressed area (columns
// or walls by the storey, hundredths).
double ColumnReducedConcreteAxial(const CPrgPil& design, int z);
