// Nodes and beam and column elements of the 3D frame model.
//
// Beams and columns carry their stiffness in natural-mode form: six
// generalized deformations, each a fixed combination of the twelve end
// displacements and rotations (the rows of B), and one stiffness each (k).
// The element matrix is the sum of k_m b_m b_m^T; it is never stored. Two
// bubble modes per element (the quartic mid-span deflection in each bending
// plane) carry a stiffness of their own outside the matrix.
//
// Units: building records in mm; element lengths, arms and offsets in cm,
// forces in kg, moduli in kg/cm2. The records live in the arrays of the
// frame model (cTelaio3d) and hold no pointers.
#pragma once

#include <cstdint>

#include "analysis/solver/skyline.h"

struct SectionTypeRecord;

enum {
  kLoadSlots = 16,
  kBeamStiffnessTerms = 9,
  kElementModes = 8,  // axial, torsion, 2 x (symmetric, antisymmetric) bending, 2 bubbles
};

// Generalized deformations, in the order of the rows of B and of k.
enum ElementMode {
  ModeAxial = 0,
  ModeTorsion = 1,
  ModeSymmetric1 = 2,
  ModeAntisymmetric1 = 3,
  ModeSymmetric2 = 4,
  ModeAntisymmetric2 = 5,
  ModeBubble1 = 6,
  ModeBubble2 = 7,
};

struct AnalysisNode {
  int32_t x, y;       // plan position of the column line, mm
  int32_t z;          // level elevation, lowered at the column line's top level, mm
  int32_t dx, dy;     // column centre minus column-line point at this level, mm
  int32_t used;       // 1 once an element ends at the node
  int32_t eq[6];      // equations of ux, uy, uz, rx, ry, rz
  double force[kLoadSlots][3];   // node forces per load slot, kg
  double moment[kLoadSlots][3];  // node moments per load slot, kg cm
  double weight;      // lumped weight, kg
};

struct BeamElement {
  int32_t section;    // beam section type, 1-based; 0 for a slab-edge beam
  int32_t level;
  int32_t span;       // span definition of the first span of the run (0-based)
  int32_t node1, node2;
  int32_t eq[12];     // the six equations of node1, then of node2
  int32_t eqBubble[2];
  int32_t end1[3], end2[3];  // end points of the axis, mm
  double off1[3], off2[3];   // rigid arms: end point minus node point, cm
  double L;           // deformable length, cm (1 for a rigid element)
  double Lf;          // length between the end points before the rigid zones, cm
  double selfWeight;  // kg/cm
  double q[kLoadSlots];     // uniform vertical load per slot, kg/cm, downwards positive
  double t[kLoadSlots];     // uniform torque per slot, kg cm/cm
  double pair[kLoadSlots];  // vertical force pair per slot, kg
  double weight;      // weight per unit length for the masses, kg/cm
  double k[kBeamStiffnessTerms];  // own natural-mode stiffnesses (the ninth stays 0)
  double kSlab[kElementModes];    // the same contributed by slab strips
  double axialInit;   // initial axial generalized force, kg cm
  double axialThermal;
  double mass[13][13];
  double femUnit[2];
  double loadVert[12];
  double loadTorque[12];
  double B[6][12];    // natural-mode rows over (u1, r1, u2, r2)
  double kSupport;    // vertical stiffness at mid-span seen by the slabs, kg/cm
  double kTorsSupport;  // torsional stiffness at mid-span seen by the slabs, kg cm
  double axis[3][3];  // local axes e (node1 to node2), h, v
  double planDirection[2];  // cosine and sine of the axis in plan
};

struct ColumnElement {
  int32_t level;      // level at the head
  int32_t line;       // column line (0-based)
  int32_t panelSlot;  // load slot of the wall-panel terms
  int32_t node1, node2;  // foot, head
  int32_t eq[12];
  int32_t eqBubble[2];
  int32_t offX, offY; // plan offset of the column axis from the column line, cm
  double panelLoad[3];
  double L;           // mean deformable length (L1 + L2) / 2, cm
  double H;           // full height between the nodes, cm
  double L1, L2;      // deformable lengths for bending in plane 1 and plane 2
  double rBot1, rTop1, rBot2, rTop2;  // rigid lengths at foot and head, cm
  double selfWeight;
  double weight;
  double k[kElementModes];
  double axialInit;
  double axialThermal;
  double axialInitDead;
  double mass[13][13];
  double loadUnit[4][12];
  double B[8][12];    // six rows as for beams, then the two chord rows
  double panelRatio[2];  // wall-panel ratios p1, p2
  double planDirection[2];  // a = (cos, sin) of the column line's section axis
};

// The five modelling switches of the project parameters.
struct ModellingSwitches {
  bool shearDeformation = true;
  bool axialDeformation = true;
  bool torsionalDeformation = true;
  bool nodeOffsets = true;
  bool finiteNodeSize = true;
};
ModellingSwitches CurrentModellingSwitches();

// The vertical position of a beam's axis relative to its top (the node),
// mm, negative downwards: the centroid of a flanged section, mid-depth
// otherwise.
double BeamSectionAxisOffsetMm(const SectionTypeRecord& s);

// The local axes of a beam from its direction e (unit): h = (ey, -ex, 0) / c',
// v = (ez ex, ez ey, -(ex^2 + ey^2)) / c' with c' = sqrt(1 - ez^2); fills
// beam.axis and beam.planDirection.
void SetBeamAxes(BeamElement& beam, const double e[3]);
// The distance (mm) between the beam's end points and the unit direction
// from end1 to end2 (x when they coincide).
double BeamEndDirection(const BeamElement& beam, double e[3]);
// The rows of B of a beam from its axes, arms and L.
void SetBeamModeRows(BeamElement& beam);
// The own stiffnesses of a beam with modulus E (kg/cm2) and section `s`;
// `rigid` for a link of L = 1 cm (torsion factor 10).
void SetBeamStiffness(BeamElement& beam, double E, const SectionTypeRecord& s, bool rigid,
                      const ModellingSwitches& sw);

// The rows of B of a column from its plan direction, offsets, lengths and
// rigid lengths.
void SetColumnModeRows(ColumnElement& column);
// The stiffnesses of a column with modulus E and section `s`, its panel
// ratios in panelRatio.
void SetColumnStiffness(ColumnElement& column, double E, const SectionTypeRecord& s,
                        const ModellingSwitches& sw);

// Add the element's stiffness (beams: own + slab terms) to the lower profile
// of the matrix of F free equations; restrained equations (>= F) are
// skipped, the bubbles are not assembled. An element whose L is exactly 0 is
// assembled as a link (AssembleRigidLink).
void AssembleBeamStiffness(const BeamElement& beam, SkylineRow* matrix, int32_t F);
void AssembleColumnStiffness(const ColumnElement& column, SkylineRow* matrix, int32_t F);
// A link between the two nodes of `eq`: stiffness `translational` on the
// three translations, `rotational` on the three rotations.
void AssembleRigidLink(SkylineRow* matrix, const int32_t eq[12], int32_t F, double rotational,
                       double translational);
// kSupport and kTorsSupport of a beam from the assembled diagonal.
void ComputeBeamSupportStiffness(BeamElement& beam, const SkylineRow* matrix, int32_t F);
