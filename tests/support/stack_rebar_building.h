// The column-stack building of the reinforcement-drawing tests and the
// benchmark: a grid of 5 m bays whose columns are 400 x 400 with a cover of
// 30, storeys of 3 m from 0 with 500 deep beams (the beam faces at 0 below the
// first storey and 2500 above it), no footings, stirrup hooks of 10
// diameters; the model generated, so the frame geometry and the stack exist.
// Line 1 gets two corner bars on each of faces 0 and 1 through every zone and
// stirrups equal in both zones (8 / 10 cm, 2 + 2 legs).
#pragma once

#include <initializer_list>

#include "model/reinforcement/reinf_tables.h"

// False when the model could not be generated.
bool MakeStackRebarBuilding(int storeys = 1, int nx = 1, int ny = 1, int storeyHeight = 3000);
// Replaces the runs of column line `line` (1-based).
void SetStackRuns(int line, std::initializer_list<ColumnBarRun> runs);
// Sets the stirrup records 2s (end zones) and 2s + 1 (middle) of line 1.
ColumnStirrupRecord StirrupOf(int legs1, int legs2, int diameter, int spacing, int length = 0);
void SetStoreyStirrups(int line, int storey, ColumnStirrupRecord end, ColumnStirrupRecord middle);
// The drawing options of kind 6: text heights 50, 40, 30, 30 (250, 200,
// 150, 150 at 1:50), every switch on but the histograms, inner spacing 10.
void SetStackDrawingOptions();
