// What the column checks share: the check summary entries, the element names
// and failure messages, the stirrups of a storey and the shear terms of a
// zone.
#pragma once

#include <algorithm>
#include <string>

#include "design/columns/column_stack.h"
#include "model/records/limit_state.h"

struct ColumnStirrupRecord;

struct ColumnShearTerms {
  double stirrupTerm[2] = {};   // k_A, k_B: stirrup area x 0.9 d / spacing (mm2)
  double concreteArea[2] = {};  // a_A, a_B: b x 0.9 d, the area of the shear stresses (mm2)
  double webArea[2] = {};       // b x d (mm2)
  double grossArea = 0;         // the section's area, of the mean compression (mm2)
};

namespace column_checks {

// Through the summary's own operations, which a worker's capture catches.
inline void CountFailure(int column, int limitState) { CountCheckFailure(column, limitState); }

inline void LowerRatio(int column, int limitState, double ratio) { LowerCheckRatio(column, limitState, ratio); }

// Whether the column line is one the data check generated at a wall panel.
bool IsWallPanelLine(int columnLine);
// "pil. N" of the column line, "pan. a-b" of a wall panel's line, for the
// section check messages; "pilastro N" and "pannello a-b" for the others.
std::string ElementName(int columnLine);
std::string LongElementName(int columnLine);
// Files message `id` ("... %s liv. %d per c. %s") of a column at a 1-based
// level and limit state.
void ReportLimitState(int id, int columnLine, int level, int limitState);
// Record `which` (0 end zones, 1 middle) of storey s of a column line; null
// when the line has no such record.
const ColumnStirrupRecord* StoreyStirrups(int columnLine, int storey, int which);
// The shear terms of zone z of the stack, the weaker stirrup record of its
// storey counting; a record with spacing 0 contributes nothing.
ColumnShearTerms ShearTerms(const cGeoPil& g, int z);

}  // namespace column_checks

// The forces the checks read from the zones: step 0 the envelopes and the
// biaxial design moments of every limit state (with the capacity design
// under seismic design), step 1 the capacity-design shears. The envelopes
// belong to the column design; until they are joined here the zones keep
// the forces they hold (column_check_forces.cpp).
void PrepareColumnCheckForces(cGeoPil& g, int step);
