// The modal analysis and the storey torsion properties on the global frame
// model (cTelaio3d), which the elastic analysis runs.
#pragma once

#include "analysis/solver/lanczos.h"

class cTelaio3d;

// K^-1 (SolveScaled) and M (MultiplyMass) of the frame, for the eigen solver.
EigenOperators FrameEigenOperators(cTelaio3d& frame);

// The modal analysis on `frame` (code 4 with the seismic limit states of the
// 2008 code, else 3). False only when the frame has no vectors for it.
bool RunDynamicAnalysis(cTelaio3d& frame, int code);

// The storey torsion properties of the global frame (factorized, with its
// displacement results); returns the number of storey groups, 0 when there
// is no such frame.
int ComputeLevelTorsion();
