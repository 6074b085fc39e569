// Member results written by the tests of the force diagrams: zeroed tables
// for every load slot sized for the elements the data check numbered, and
// the record of a level's span.
#pragma once

#include "model/records/results.h"

void ClearForceResults();
void FreeForceResults();
BeamResultRecord& BeamResultOf(int slot, int level, int span);
