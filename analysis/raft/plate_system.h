// The linear system of one plate on Winkler soil over its mesh.
//
// One equation per node (its deflection w). The nodes flagged as prescribed
// keep the deflection the caller gives them and are numbered after the free
// ones; the couplings to them stay out of the matrix and reach the free
// equations through the residual. The matrix is factorized once; the
// solution is refined by residual iterations, each residual being the
// internal forces of every node (bending and soil) less the nodal loads.
// After the last iteration the entries of the prescribed nodes in r hold
// their reactions, and every node holds the curvatures and moments of the
// final deflection.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/raft/plate_node.h"
#include "analysis/solver/skyline.h"

class PlateSystem {
 public:
  PlateSystem() = default;
  ~PlateSystem();
  PlateSystem(const PlateSystem&) = delete;
  PlateSystem& operator=(const PlateSystem&) = delete;

  // Numbers the equations of the `count` nodes (prescribed[n] != 0: a
  // prescribed node), stores every node's equation number, assembles and
  // factorizes. The nodes' side lists must be built and PlateNodeArray must
  // point at `nodes`. False when memory is short or a node's patch does not
  // fit its slots.
  bool Setup(cNode* nodes, int count, const std::vector<char>& prescribed, const PlateMaterial& material);

  // Deflection of node n (cm).
  double& Deflection(int n) { return u[nodes_[n].equation]; }
  // Reaction at node n after Solve: for a prescribed node the force that
  // holds it (kg); for a free one the last correction of its deflection.
  double Reaction(int n) const { return r[nodes_[n].equation]; }

  // Solves for the free deflections with the prescribed ones as they stand
  // in u (Deflection) and the nodal loads `loads` (kg, indexed by node, null
  // for none): at most `maxIterations` solutions, stopping when the energy
  // of the correction falls to 1e-8 of the first. True when it did.
  bool Solve(const double* loads, int maxIterations = 10);

  // The node pairs of the numbering, each once: every side, and every pair
  // of neighbours of a node, which the patch of that node couples. Four
  // int32 per pair (the last two unused).
  static std::vector<int32_t> BuildNodePairs(const cNode* nodes, int count);

  int equationCount = 0;  // free equations
  std::vector<double> u;  // deflections, by equation number
  std::vector<double> r;  // residual, then reactions, by equation number
  std::vector<int32_t> equations;  // flags in, equation numbers out, by node
  std::vector<int32_t> pairs;
  std::vector<SkylineRow> skyline;

 private:
  void Release();
  cNode* nodes_ = nullptr;
  int count_ = 0;
  bool allocated_ = false;
};
