// Storey stiffness and torsion properties after a seismic elastic analysis:
// the building is divided into storey groups (from the top down); each group
// gets the weight and mass centre of itself and everything above, a 3 x 3
// storey stiffness (x, y, rotation) from the deformation of its columns
// under three inertia load patterns of the whole building, the stiffness
// centre, the principal translational stiffnesses and their direction, the
// torsional stiffness about the stiffness centre, the torsional radius, the
// floor's radius of gyration and a spectral drift index.
//
// Group g is stored in LevelRecord g, bytes 204 .. 451 (StoreyGroupRecord).
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/solver/lanczos.h"

class cTelaio3d;
struct ColumnElement;
struct LevelRecord;

#pragma pack(push, 1)
struct StoreyGroupRecord {
  int32_t lower;          // 0   lower level of the group
  int32_t upper;          // 4   upper level
  double weight;          // 8   of the group and all groups above, kg
  double massCentre[2];   // 16  x, y, cm
  double stiffnessCentre[2];  // 32  x, y, cm
  double angle;           // 48  principal direction, radians anticlockwise from x
  double principal[2];    // 56  K1, K2, kg/cm
  double torsional;       // 72  K_theta about the stiffness centre, kg cm
  double matrix[3][3];    // 80  the energy matrix E, finally the storey stiffness C
  double rows[3][3];      // 152 the resultant rows R, finally R L^-T
  double radius;          // 224 torsional radius, cm
  double gyration;        // 232 floor radius of gyration ls, cm
  double driftIndex;      // 240 spectral drift index
};
#pragma pack(pop)
static_assert(sizeof(StoreyGroupRecord) == 248, "StoreyGroupRecord is 248 bytes");

constexpr int kStoreyGroupOffset = 204;

StoreyGroupRecord ReadStoreyGroup(const LevelRecord& level);
void WriteStoreyGroup(LevelRecord& level, const StoreyGroupRecord& group);

// The storey groups of the frame, from the top down: a boundary at every
// level where columns start and fewer columns pass than start or end there.
// Returns their number; lower[g] and upper[g] are their levels.
int FindStoreyGroups(const cTelaio3d& frame, std::vector<int32_t>& lower, std::vector<int32_t>& upper);

// Adds the column's sway and torsion energies under the three solutions
// (free equations below `equationCount`) to the upper triangle of E.
void AddColumnStoreyEnergy(const ColumnElement& column, const double* const solutions[3], int32_t equationCount,
                           double energy[3][3]);

// E = L L^T, R := R L^-T, C = R E^-1 R^T into `matrix`. False (nothing
// usable) when E is not positive definite.
bool ReduceStoreyMatrix(StoreyGroupRecord& group);

// From the storey stiffness C in `matrix` and the mass centre: the principal
// stiffnesses and direction, the stiffness centre, and the torsional
// stiffness about the stiffness centre, C22 - C00 ey^2 - C11 ex^2.
void SetStoreyStiffnessProperties(StoreyGroupRecord& group);

// The life-safety interstorey drift ratio of the group from the stored
// displacement results.
double GroupDriftRatio(const cTelaio3d& frame, const StoreyGroupRecord& group);

// Fills the storey groups of every level from the factorized frame, its mass
// product over vectors of `n` entries, and the
// displacement results. A group without mass or without a column stores 0
// and adds a warning to the messages of the current phase. Returns the
// number of groups; 0 when the work memory cannot be had.
int ComputeLevelTorsion(const cTelaio3d& frame, MassOperator& mass, int32_t n);
