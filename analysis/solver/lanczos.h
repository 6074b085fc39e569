// The modal eigen solver: the lowest vibration modes of K phi = w^2 M phi,
// solved in the inverted form K^-1 M phi = theta phi (theta = 1 / w^2, s^2)
// by a thick-restarted block Lanczos recursion in the M inner product with
// full reorthogonalization. A block of three start vectors finds both modes
// of a pair of equal periods (the x and y modes of a symmetric building) in
// the same pass; a mode counts as converged when its residual is below a
// relative tolerance. When the model can count its eigenvalues below a
// frequency (the inertia of K - w^2 M), the modes found are checked against
// that count and the search goes on until the list is the lowest modes.
//
// The solver sees the structure only through its operators, so that it runs
// on the 3D frame (its factorized stiffness and its mass product) as well as
// on any small system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The mass product of a model: the only operator the storey torsion needs.
class MassOperator {
 public:
  virtual ~MassOperator() = default;
  // y := M x (zero set) or y += M x over the first n entries; returns x . y.
  virtual double MultiplyMass(int32_t n, const double* x, bool zero, double* y) = 0;
};

// What the eigen solver asks of a model: one call per vector or block,
// never per entry.
class EigenOperators : public MassOperator {
 public:
  // x := K^-1 x over the vector length; returns x^T K^-1 x.
  virtual double Solve(double* x) = 0;
  // x[i] := K^-1 x[i] for i < count, and their energies x^T K^-1 x into
  // energies[i] when energies is not null. A model that reads its factor
  // once for several vectors says so here; by default one Solve each.
  virtual void SolveMany(double* const* x, int32_t count, double* energies) {
    for (int32_t i = 0; i < count; ++i) {
      const double energy = Solve(x[i]);
      if (energies) energies[i] = energy;
    }
  }
  // Whether the model can count its eigenvalues (CountAbove); when not, the
  // modes found are not checked.
  virtual bool CountsEigenvalues() const { return false; }
  // The number of eigenvalues theta_i above `theta` (w_i^2 below 1 / theta),
  // from the signs of the pivots of K - M / theta; -1 when it cannot be
  // counted.
  virtual int32_t CountAbove(double /*theta*/) { return -1; }
};

// The solver's state. The constructor allocates everything; `ok` is false
// when the memory cannot be had.
class cLanczos {
 public:
  // Vectors the operator is applied to together, at most.
  static constexpr int32_t kBatch = 4;

  cLanczos(EigenOperators& ops, int32_t n, int32_t maximum, int32_t requested);
  cLanczos(const cLanczos&) = delete;
  cLanczos& operator=(const cLanczos&) = delete;

  // The lowest modes into values (theta, decreasing) and vectors
  // (M-normalized); returns how many.
  int32_t Solve(double* values, double* const* vectors);
  // Inverse iteration on each of the `count` modes, then sorted by
  // decreasing value.
  void RefineModes(int32_t count, double* values, double* const* vectors);

  bool ok = false;
  int32_t n = 0;         // vector length
  int32_t k = 0;         // modes wanted
  int32_t m = 0;         // nominal subspace size: min(max(2.5 k, k + 6), maximum)
  int32_t block = 0;     // start vectors, at most 3
  int32_t capacity = 0;  // basis vectors held: m, at least room for the modes and two blocks, at most n
  int32_t restarts = 0;  // thick restarts done
  int32_t checks = 0;    // eigenvalue counts asked of the model
  int32_t reseeds = 0;   // searches started again for modes the count said were missing
  // With deferCount the first count is not taken: Solve stops where it
  // would take it and leaves its point (countLimit) and the modes known to
  // lie above it (countKnown; -1 when no count was due), for the caller to
  // count once this solver is gone.
  bool deferCount = false;
  double countLimit = 0.0;
  int32_t countKnown = -1;

 private:
  double* V(int32_t s) { return column_[static_cast<size_t>(s)]; }
  double Solve(double* x) const { return ops_.Solve(x); }
  double Mass(const double* x, double* y) const { return ops_.MultiplyMass(n, x, true, y); }
  // images_[i] := K^-1 M V(first + i) for i < count (count <= kBatch),
  // solved together.
  void ApplyToBasis(int32_t first, int32_t count);
  // The images_[i] with keep[i] set := K^-1 images_[i], solved together.
  void SolveImages(int32_t count, const bool* keep);
  // w made M-orthogonal to the first `count` basis vectors (twice); the
  // projections into `coefficients`; returns the M-norm before and after.
  void Orthogonalize(double* w, int32_t count, double* coefficients, double& before, double& after);
  // Appends up to `count` start vectors K^-1 M r of pseudo-random r (once
  // more K^-1 M when `smooth`), made orthogonal to the basis; false when
  // they bring nothing new.
  bool AddStartVectors(int32_t count, bool smooth = true);
  // Expands the basis until it is full; false when the space is exhausted
  // (every vector the operator reaches is in the basis).
  bool Expand();
  // The Ritz pairs of the expanded part and their residual norms.
  void RayleighRitz();
  // Keeps the first `keep` Ritz vectors and the pending block; with
  // `dropResidual` the kept vectors count as exact.
  void Restart(int32_t keep, bool dropResidual);
  // Basis vectors 0 .. keep - 1 := V Z(:, 0 .. keep - 1) over the expanded
  // vectors, in place.
  void CombineBasis(int32_t keep);
  // c := V(0 .. count - 1)^T x; w -= V(0 .. count - 1) c.
  void BasisTimes(const double* x, int32_t count, double* c) const;
  void SubtractBasis(const double* c, int32_t count, double* w) const;

  EigenOperators& ops_;
  // The M-orthonormal basis: capacity vectors of n. The first k are the
  // caller's mode vectors of the running Solve (the modes end there), the
  // others live in own_.
  struct ReleaseBlock {
    void operator()(double* block) const;
  };
  std::vector<double*> column_;
  std::unique_ptr<double, ReleaseBlock> own_;
  std::vector<double> h_;          // capacity x capacity, column-major: K^-1 M V = V H
  std::vector<double> w_, mw_;     // work vectors of n
  std::vector<double> images_;     // kBatch vectors of n: operator images solved together
  std::vector<double> c_, c2_;     // capacity coefficients
  std::vector<double> theta_;      // Ritz values, decreasing
  std::vector<double> z_;          // their vectors (expanded x expanded, column-major)
  std::vector<double> residual_;   // their residual norms
  std::vector<double> rz_;         // their residual coefficients on the pending vectors (pending x expanded)
  int32_t columns_ = 0;            // basis vectors held
  int32_t expanded_ = 0;           // basis vectors whose image is in H
  uint32_t seed_ = 230943u;
};

// The lowest modes: fills `values` (theta, s^2) and `vectors` (n doubles
// each, M-normalized) by decreasing theta, and returns how many were found:
// at most min(requested, maximum), fewer when the mass reaches fewer
// independent vectors; 0 at once for a zero mass. With a count, the search
// is checked once it has ended and its basis is released (the count then
// takes that memory); when the count says modes are missing, the search
// runs again, counting as it goes.
int32_t SolveEigenModes(EigenOperators& ops, int32_t n, int32_t maximum, int32_t requested, double* values,
                        double* const* vectors);
