// Member forces and base reactions of the 3D frame.
//
// The member-force stage of the elastic analysis turns the displacement
// vectors of every load slot (LoadSlotTables.displacements) into the member
// results of the structural model: the column forces at the head, mid-height
// and foot, the beam forces at seven stations, and, with a seismic zone, the
// combination of the seismic cases in the first seismic slot n. It also
// fills the forces at the base of every column line (LoadSlotTables.columnBaseForces), and,
// on demand for the foundation-load export, the six reactions of every column
// line at its footing point (LoadSlotTables.columnLineReactions).
//
// Results are integers (kg, kg cm) rounded half away from zero; the base
// forces are doubles. Column axial forces are positive in compression.
// Base forces and reactions balance the loads: the share of an element's
// load that falls on a restrained end (the self weight of a column below its
// deformable part, a beam's load at a fixed node) is counted in them.
#pragma once

#include <cstdint>

class ColumnBaseLoadResults;

// The column results of the static slots and, with a seismic zone, of slot
// n; the base forces of every column line's bottom column, every slot.
void ComputeColumnForces();
// The beam results (stations and axial force) of the static slots and, with a
// seismic zone, of slot n, for beams with a section type; the end forces of
// every beam with an end at its column line's base level are added to the
// base forces.
void ComputeBeamForces();
// Resumes the elastic analysis (which returns at once when it is done),
// closes the status box and fills the column-line reactions of every slot,
// saying how many it held to their field. False when the analysis cannot be
// brought to its end.
bool ComputeColumnLineReactions();
// The column-line reactions of every slot from the current displacement
// vectors (the part of ComputeColumnLineReactions after the analysis);
// returns how many were held to their 32-bit field (ComputeColumnLineReactions
// says so).
int StoreColumnLineReactions();

// The column-line reactions as the column-base loads export reads them
// (ComputeReactions runs ComputeColumnLineReactions); null without a frame
// model.
ColumnBaseLoadResults* ColumnLineReactionResults();

// Six forces F (Fx, Fy, Fz, Mx, My, Mz) moved by the plan arm (b, a) = (dx,
// dy): out = F with Mx' = Mx - a Fz, My' = My + b Fz, Mz' = a Fx + Mz - b Fy.
void TransferToFooting(const double F[6], double out[6], double a, double b);

// The stations of the beam results, xi = x / L from the first node, and the
// bubble moment shape 1 - 6 xi + 6 xi^2 there.
extern const double kBeamStationXi[7];
extern const double kBeamStationShape[7];
