// What beam and column elements and nodes give the analysis besides their
// stiffness: equivalent node loads of the static load slots, the product of
// the mass matrix with a vector, end forces for a displacement vector, node
// forces (residuals and support reactions) and the bubble amplitudes.
//
// Every vector holds 6 x nodes + 2 x elements entries indexed by equation
// number; F is the number of free equations: an equation >= F is restrained
// and skipped wherever only free equations take part.
#pragma once

#include <cstdint>

#include "analysis/frame/elements.h"

// Coordinates of the 13 x 13 element mass matrix: translations of the two
// end points, the axial deformation, the symmetric and antisymmetric bending
// of both planes (rows 0, 2, 3, 4, 5 of B) and the two bubbles.
enum MassCoordinate {
  MassEnd1 = 0,
  MassEnd2 = 3,
  MassAxial = 6,
  MassSymmetric1 = 7,
  MassAntisymmetric1 = 8,
  MassSymmetric2 = 9,
  MassAntisymmetric2 = 10,
  MassBubble1 = 11,
  MassBubble2 = 12,
};

constexpr double kGravity = 981.0;  // cm/s2

// Rigid arm (rx, ry) in plan from a node to a point, cm. `node` holds
// (ux, uy, uz, rx, ry, rz); `point` receives the three translations there.
void MoveDisplacementsToOffset(const double node[6], double point[3], double ry, double rx);
// Forces and moments acting at the point (F, M) moved to the node.
void MoveForcesToNode(const double point[6], double node[6], double ry, double rx);

// ---- fixed at generation ------------------------------------------------------------------

// loadVert, loadTorque and femUnit of a beam (a slab-edge beam, section 0,
// takes its own vertical vector and no fixed-end moment).
void SetBeamLoadVectors(BeamElement& beam);
// The four unit load vectors of a column (self weight, wall-panel terms).
void SetColumnLoadVectors(ColumnElement& column);

// The mass matrix per unit mass and length, in the coordinates above, of a
// body of length Lt whose end points translate linearly along it and which
// bends, in each plane k, over a deformable part of length Lk[k] starting at
// ek[k] from end 1, along delta[k]; `axial` is the axial entry.
void SetElementMass(double mass[13][13], const double axis[3], const double delta[2][3], double Lt,
                    const double Lk[2], const double ek[2], double axial);
// The mass matrix of a beam; rigidStart is its rigid length at node1, cm.
void SetBeamMass(BeamElement& beam, double rigidStart);
// The mass matrix of a column; footRigid[k] is the foot rigid length of plane
// k before the wall-panel reduction, cm.
void SetColumnMass(ColumnElement& column, const double footRigid[2]);

// ---- loads ---------------------------------------------------------------------------------

// Node forces and moments of every static slot (`slots` of them), applied at
// the column centre.
void AddNodeLoads(const AnalysisNode& node, double* const* vectors, int slots, int32_t F);
// Beam loads of every static slot; `simplySupportedShare` (0..1) of the self
// weight loses its fixed-end moments in slot 0.
void AddBeamLoads(const BeamElement& beam, double* const* vectors, int slots, int32_t F,
                  double simplySupportedShare);
// The same, the share read from the beam's section type (1 for a slab-edge beam).
void AddBeamLoads(const BeamElement& beam, double* const* vectors, int slots, int32_t F);
// The wall-panel terms of a column from its column record.
void SetColumnPanelLoads(ColumnElement& column);
// Column self weight (slot 0) and wall-panel loads (panelSlot) from the
// element's terms; nothing for a column with L1 or L2 <= 1 cm.
void AddColumnUnitLoads(const ColumnElement& column, double* const* vectors, int slots, int32_t F);
// SetColumnPanelLoads, then AddColumnUnitLoads.
void AddColumnLoads(ColumnElement& column, double* const* vectors, int slots, int32_t F);

// ---- masses: y += M x at the free equations --------------------------------------------------

// `distributed`: masses distributed on the elements (bubbles and deformations
// take part); otherwise only the translations of the end points carry them
// and the vectors may stop at F.
void AddNodeMassProduct(const AnalysisNode& node, int32_t F, const double* x, double* y);
void AddBeamMassProduct(const BeamElement& beam, int32_t F, const double* x, double* y,
                        bool distributed);
void AddColumnMassProduct(const ColumnElement& column, int32_t F, const double* x, double* y,
                          bool distributed);

// ---- forces --------------------------------------------------------------------------------

// The 12 end forces (global axes, acting on the element) of a beam for the
// displacements u of a slot (free equations only). For a static slot the
// slot's uniform load and torque are taken off; otherwise the uniform load
// that the first bubble amplitude stands for.
void BeamEndForces(const BeamElement& beam, const double* u, int32_t F, int slot, bool staticSlot,
                   double out[12]);
// y[eq] += the element's node forces for u at all twelve node equations,
// restrained ones included (support reactions).
void AddBeamNodeForces(const BeamElement& beam, const double* u, double* y);
void AddColumnNodeForces(const ColumnElement& column, const double* u, double* y);
// The generalized axial force (axial force x L) of a column for u.
double ColumnAxialForce(const ColumnElement& column, const double* u);

// The first bubble amplitude of a beam under its uniform load q (kg/cm) of a
// static slot: the quartic shape carries 16/30 of a uniform load.
double BeamStaticBubble(const BeamElement& beam, double q);
