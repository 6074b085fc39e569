// The modal analysis and the storey torsion properties on the global frame
// model (cTelaio3d), which the elastic analysis runs.
#pragma once

#include "analysis/solver/lanczos.h"

class cTelaio3d;

// The frame's operators for the eigen solver: K^-1 with its factorized
// stiffness (several vectors per pass), M assembled in compressed rows, and
// the count of eigenvalues from the inertia of K - w^2 M.
class FrameEigenOperators final : public EigenOperators {
 public:
  explicit FrameEigenOperators(cTelaio3d& frame) : frame_(frame) {}
  double Solve(double* x) override;
  void SolveMany(double* const* x, int32_t count, double* energies) override;
  double MultiplyMass(int32_t n, const double* x, bool zero, double* y) override;
  bool CountsEigenvalues() const override { return true; }
  int32_t CountAbove(double theta) override;

 private:
  cTelaio3d& frame_;
};

// The modal analysis on `frame` (code 4 with the seismic limit states of the
// 2008 code, else 3). False when the frame has no vectors for it, or when
// fewer modes than the least the analysis window allows were found (said in
// the messages, the project's mode count left as asked).
bool RunDynamicAnalysis(cTelaio3d& frame, int code);

// The storey torsion properties of the global frame (factorized, with its
// displacement results); returns the number of storey groups, 0 when there
// is no such frame.
int ComputeLevelTorsion();
