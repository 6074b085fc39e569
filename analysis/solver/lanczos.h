// The modal eigen solver: the lowest vibration modes of K phi = w^2 M phi,
// solved in the inverted form K^-1 M phi = theta phi (theta = 1 / w^2, s^2)
// by a shift-invert Lanczos recursion in the M inner product with full
// reorthogonalization, restarted from the best Ritz vectors until the wanted
// modes have converged; after 16 passes every mode is refined by inverse
// iteration instead.
//
// The solver sees the structure only through two operators, so that it runs
// on the 3D frame (its factorized stiffness and its mass product) as well as
// on any small system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct EigenOperators {
  // x := K^-1 x over the vector length; returns x^T K^-1 x.
  double (*solve)(void* context, double* x);
  // y := M x (zero set) or y += M x over the first n entries; returns x . y.
  double (*multiplyMass)(void* context, int32_t n, const double* x, bool zero, double* y);
  void* context;
};

// The solver's state. The constructor allocates everything; `ok` is false
// when the memory cannot be had.
class cLanczos {
 public:
  cLanczos(const EigenOperators& ops, int32_t n, int32_t maximum, int32_t requested);
  cLanczos(const cLanczos&) = delete;
  cLanczos& operator=(const cLanczos&) = delete;

  // The start vector of pass `pass` in x, after two inverse iterations.
  void StartVector(int pass);
  // One Lanczos pass from the start vector; returns the last beta.
  double Run();
  // The eigenpairs of the tridiagonal matrix, by decreasing eigenvalue;
  // returns the number of modes kept.
  int32_t SolveTridiagonal();
  // sqrt of the sum over the kept modes of the last component squared.
  double ResidualNorm() const;
  // The kept values and their vectors (M-normalized).
  void RitzVectors(double* values, double* const* vectors) const;
  // Inverse iteration on each of the `count` modes, then sorted by
  // decreasing value.
  void RefineModes(int32_t count, double* values, double* const* vectors);

  bool ok = false;
  int32_t n = 0;      // vector length
  int32_t k = 0;      // modes wanted
  int32_t m = 0;      // subspace size
  int32_t steps = 0;  // Lanczos steps of the last pass
  int32_t kept = 0;   // modes kept

 private:
  double* Q(int32_t s) { return q_.data() + static_cast<size_t>(s) * n; }
  const double* Q(int32_t s) const { return q_.data() + static_cast<size_t>(s) * n; }
  double* Z(int32_t j) { return z_.data() + static_cast<size_t>(j) * m; }
  const double* Z(int32_t j) const { return z_.data() + static_cast<size_t>(j) * m; }
  double Solve(double* x) const { return ops_.solve(ops_.context, x); }
  double Mass(const double* x, double* y) const { return ops_.multiplyMass(ops_.context, n, x, true, y); }

  EigenOperators ops_;
  std::vector<double> alpha_, beta_;  // m each: the tridiagonal matrix, then its eigenvalues
  std::vector<double> q_;             // m Lanczos vectors of n
  std::vector<double> x_, w_;         // work vectors of n
  std::vector<double> z_;             // m eigenvectors of m of the tridiagonal matrix
};

// Passes before the refinement takes over.
constexpr int kLanczosPasses = 16;

// The lowest modes: fills `values` (theta, s^2) and `vectors` (n doubles
// each, M-normalized) by decreasing theta, and returns how many were found:
// at most min(requested, maximum), fewer when the mass reaches fewer
// independent vectors; 0 at once for a zero mass.
int32_t SolveEigenModes(const EigenOperators& ops, int32_t n, int32_t maximum, int32_t requested, double* values,
                        double* const* vectors);
