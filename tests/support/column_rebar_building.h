// The building of the column reinforcement drawing tests, made in code: a
// square of four 40 x 40 columns, `storeys` storeys of 3 m under 30 x 50
// beams (30 x 30 at the foundation); column line 1 holds 2 bars of 16 on
// side 0 and 2 on side 1 over every zone, per storey end-zone stirrups of
// 4 x 2 legs of 8 at 10 cm over 50 cm and middle stirrups of 2 x 2 legs of 8
// at 20 cm; cover 30, stirrup hooks of 10 diameters; the kind-5 options give
// text heights 250, 200, 150, 150 on a sheet at 1:50, pick tolerance 50, and
// the page's inner spacing is 10.
#pragma once

#include <vector>

#include "model/reinforcement/reinf_tables.h"

// Into the building in memory (layers installed): the plan, the data check,
// the bars and stirrups of column line 1, the drawing options.
void MakeColumnRebarBuilding(int storeys);
// Replaces the runs of column line 1.
void SetColumnLineRuns(const std::vector<ColumnBarRun>& runs);
