// The sparse L D L^T factor of the frame's stiffness: a fill-reducing
// numbering of the nodes (nested dissection), the supernodes of the factor,
// a multifrontal numeric factorization with dense blocked kernels, and the
// solutions of many right-hand sides at once. The same symbolic analysis
// serves the count of the negative pivots of K - sigma M (the eigenvalue
// count of the modal analysis), which keeps no factor: it holds only the
// fronts still waiting for their parents.
//
// No pivoting, as the profile solver: a pivot whose magnitude falls below
// kSmallPivot (or is not a number) becomes kReplacedPivot and is counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/solver/compressed_rows.h"

class SupernodalFactor {
 public:
  SupernodalFactor() = default;
  ~SupernodalFactor();
  SupernodalFactor(const SupernodalFactor&) = delete;
  SupernodalFactor& operator=(const SupernodalFactor&) = delete;

  // What a factorization or count can end with besides a result.
  static constexpr int32_t kNoMemory = -1;
  static constexpr int32_t kOutsidePattern = -2;

  // The symbolic analysis of the symmetric matrix whose lower triangle
  // `pattern` holds (its values are not read). `group` gives each equation
  // its node (or -1 for an equation alone): the equations of a node are
  // numbered together, and every pair of equations of two nodes that share
  // an entry, or of one node, belongs to the pattern of the factor, so that
  // any matrix over the same node couplings (K, M, K - sigma M) fits it.
  // False when the memory cannot be had (nothing is kept then).
  bool Analyse(const CompressedRows& pattern, const int32_t* group);
  bool Analysed() const { return n_ > 0; }
  int32_t Size() const { return n_; }

  // Factorizes the symmetric matrix of lower triangle `a` (same order as the
  // analysed one) and keeps the factor. Returns the replaced pivots, or
  // kNoMemory, or kOutsidePattern when an entry lies outside the analysed
  // pattern.
  int32_t Factorize(const CompressedRows& a);
  // The number of negative pivots of the factorization of `a` (by
  // Sylvester's law its number of negative eigenvalues), pivots below
  // kSmallPivot replaced as Factorize replaces them; no factor is kept and a
  // kept one stays. kNoMemory or kOutsidePattern as Factorize.
  int32_t CountNegativePivots(const CompressedRows& a) const;

  bool Factorized() const { return factorized_; }
  // Whether the factorization replaced the pivot of `equation`.
  bool Replaced(int32_t equation) const;

  // Overwrites each of the `count` vectors b[v] (length >= Size()) with
  // K^-1 b[v]; energies[v] (when not null) := b^T K^-1 b. A vector's result
  // is the same whichever vectors share its pass.
  void Solve(double* const* b, int32_t count, double* energies) const;
  double Solve(double* b) const;

  // Entries of the factor (the dense panels of the supernodes), and the
  // largest front.
  int64_t FactorEntries() const { return panelStart_.empty() ? 0 : panelStart_.back(); }
  int32_t LargestFront() const { return maxFront_; }
  // Doubles the fronts waiting for their parents take at most.
  int64_t StackSize() const { return stackSize_; }

  // Memory the factor may take for its panels and fronts rather than new
  // memory of its own (whose first touch costs more than the arithmetic
  // done in it): `doubles` doubles at `block`, whose owner lets the factor
  // have them until it calls ReleaseFactor or Clear. Taken by the next
  // Factorize; what does not fit is allocated.
  void LendMemory(double* block, size_t doubles);

  void ReleaseFactor();
  void Clear();

 private:
  struct Workspace;
  int32_t Run(const CompressedRows& a, double* panels, std::vector<double>* pivots,
              std::vector<char>* replaced) const;

  int32_t n_ = 0;
  std::vector<int32_t> perm_;     // position -> equation
  std::vector<int32_t> inverse_;  // equation -> position
  int32_t supernodes_ = 0;
  std::vector<int32_t> first_;      // first position of each supernode, + the end
  std::vector<int64_t> rowStart_;   // into rows_
  std::vector<int32_t> rows_;       // positions of each supernode's rows, its own first
  std::vector<int64_t> panelStart_; // into panels_: rows x columns of each supernode
  std::vector<int32_t> order_;      // the supernodes, children before their parent
  std::vector<int32_t> children_;   // children count of each supernode
  int32_t maxFront_ = 0;
  int64_t stackSize_ = 0;

  bool factorized_ = false;
  double* panels_ = nullptr;     // column-major panels; D on the diagonal, unit L below
  // The largest front, the stack of the fronts waiting for their parents
  // and a block's scratch columns: kept between the factorization and the
  // counts that follow it, released with the factor.
  mutable double* front_ = nullptr;
  mutable double* stack_ = nullptr;
  mutable double* w_ = nullptr;
  void ReleaseWorkspace() const;
  double* lent_ = nullptr;
  size_t lentSize_ = 0;
  bool panelsLent_ = false;
  mutable bool workspaceLent_ = false;
  std::vector<double> pivots_;   // D by position
  std::vector<char> replaced_;   // by position
};
