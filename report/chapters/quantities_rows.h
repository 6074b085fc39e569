// The row operations of the report's quantity tables (quantities.cpp), which
// the plain-text quantities of the text project file print as well. Each
// fills the report's Cells with one row.
#pragma once

class cConsuntivo;
class cRelazione;

namespace quantities_chapter {

// Kind 0 beams, 1 rafts, 2 columns of level l; 3 the totals. Always true.
bool RowGlobalQuantities(cRelazione& r, int l, const cConsuntivo& q, int kind);
// Level l (the total row for l < 0), diameter slot `slot`; false when the
// level has no bar of that diameter.
bool RowLevelQuantities(cRelazione& r, int l, int slot, const cConsuntivo& q, bool first);
// Diameter slot `slot` in bar type `steel` (the total row for slot < 0);
// false when no bar of that diameter is of that steel.
bool RowDiameterQuantities(cRelazione& r, int slot, int steel, const cConsuntivo& q, bool first);

}  // namespace quantities_chapter
