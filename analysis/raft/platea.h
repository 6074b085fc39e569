// Rafts on elastic soil.
//
// A raft ("platea") is a slab zone whose slab field at the zone's foundation
// level carries a slab type. Before the frame analysis every raft is
// analysed once as a plate on Winkler soil bounded by its edge beams, under a
// settlement of 1 cm of its whole boundary and no surface load. What comes
// out are influence values per cm of edge settlement, which the foundation
// analysis and the raft design read from the building records:
//   - per edge beam and side (SpanRecord): the raft strip the beam carries,
//     the raft thickness and Winkler constant, the largest raft moment along
//     the beam and the line reaction the raft hands to it;
//   - per raft field (SlabFieldRecord): the largest interior moments in the
//     two bar directions.
// Units: cm, kg, kg/cm2 for the modulus, kg/cm3 for the soil constant.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/raft/plate_system.h"
#include "analysis/raft/tri_mesh.h"
#include "model/geometry.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

enum {
  kRaftMeshSize = 25,  // target mesh size, cm
  kRaftIterations = 10,
};

constexpr double kRaftPoisson = 0.24;

class cPlatea {
 public:
  // Reads the raft of slab zone `zone` (1-based) and builds its outline.
  explicit cPlatea(int zone);
  cPlatea(const cPlatea&) = delete;
  cPlatea& operator=(const cPlatea&) = delete;

  // MeshRaft, Solve, ComputeResults, StoreResults. False when the mesh is
  // refused (nothing stored) or the solution does not converge (the results
  // are stored all the same).
  bool Analyse();
  // The unit settlement of the boundary: boundary nodes at -1 cm, the
  // others free. True when the residual iterations converged.
  bool Solve();
  void ComputeResults();
  void StoreResults() const;

  PlateMaterial Material() const { return PlateMaterial{h, E, nu, k}; }

  int zoneNumber = 0;
  int vertexCount = 0;
  int equationCount = 0;
  TPoint outline[kMaxSlabZoneVertices] = {};  // cm, vertex i at the corner of zone vertex i
  double h = 0.0;   // thickness, cm
  double E = 0.0;   // kg/cm2
  double nu = kRaftPoisson;
  double k = 0.0;   // kg/cm3, scaled to the raft's size
  double edgeLength[kMaxSlabZoneVertices] = {};  // edge i from outline vertex i - 1 to i
  double stripWidth[kMaxSlabZoneVertices] = {};  // cm, per edge span
  double M1max = 0.0, M2max = 0.0;  // the negative of the largest |M1|, |M2| inside
  double edgeMoment[kMaxSlabZoneVertices] = {};  // largest |moment about the edge| along edge i
  double lineReaction[kMaxSlabZoneVertices] = {};  // kg/cm per cm of settlement along edge i
  double edgeReactionSum[kMaxSlabZoneVertices] = {};  // the signed reaction of edge i, kg
  double cosA = 1.0, sinA = 0.0;  // direction of the main bars
  int level = 0;
  bool solvable = false;  // the system was numbered, assembled and factorized

  std::unique_ptr<cTriMesh> mesh;
  PlateSystem system;
};

// The raft being analysed; null outside AnalyseRafts.
extern cPlatea* CurrentRaft;

// The plate of the mesh nodes with every boundary node settled by 1 cm and
// the others free: numbering, assembly, factorization and the residual
// iterations. `solvable` says whether the system could be set up; the
// result whether the iterations converged.
bool SolveUnitSettlement(std::vector<cNode>& nodes, int zone, const PlateMaterial& material, PlateSystem& system,
                         bool& solvable);

// Clears the raft results of every span, then analyses every raft. True
// when every raft converged (and when there are none).
bool AnalyseRafts();

// The data check's test of the rafts (the slab zones whose field at their
// level carries a slab type): each outline, its edges moved inwards by the
// beams' shares as the analysis moves them, must pass the mesher's test of
// its input; one that crosses itself or is degenerate is named with the
// mesher's message. False when one does not pass.
bool CheckRaftOutlines();

// The Winkler constant of a raft from the constant k0 of the 30 cm plate
// test, corrected for the raft's size and shape; k0 for a raft 30 cm wide or
// narrower, or with a clockwise outline.
double ScaleWinklerConstant(const TPoint* outline, int n, double k0);

// The mesh of the raft's outline at the raft mesh size; null (with a
// message naming the raft) when the outline is refused.
std::unique_ptr<cTriMesh> MeshRaft(const cPlatea& raft);

// Clears the ten raft fields of a beam (both sides).
void ClearRaftResults(SpanRecord& span);
