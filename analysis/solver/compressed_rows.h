// A sparse matrix in compressed rows: the assembled mass of the modal
// analysis, the stiffness kept for the eigenvalue count, and the matrices the
// batch driver writes for other solvers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CompressedRows {
  int32_t rows = 0;
  std::vector<int64_t> start;  // rows + 1 offsets into column and value
  std::vector<int32_t> column;  // increasing within a row
  std::vector<double> value;

  bool Empty() const { return rows == 0; }
  void Clear();
};

// Collects (row, column, value) entries and makes compressed rows of them,
// duplicates summed, columns sorted, zeros dropped.
class CompressedRowsBuilder {
 public:
  explicit CompressedRowsBuilder(int32_t rows) : rows_(rows) {}
  void Add(int32_t row, int32_t column, double value) {
    if (value != 0.0) entries_.push_back(Entry{row, column, value});
  }
  // False when the memory cannot be had.
  bool Build(CompressedRows& out);

 private:
  struct Entry {
    int32_t row, column;
    double value;
  };
  int32_t rows_;
  std::vector<Entry> entries_;
};

// Sorts every row of `a` by column, sums the entries of the same column,
// drops zeros and compacts the arrays; the rows may hold duplicates before.
void SortAndSumRows(CompressedRows& a);

// y := A x (zero) or y += A x over rows and columns below n, for a
// symmetric A of which `a` holds the lower triangle; returns x . y over n.
double MultiplySymmetricLower(const CompressedRows& a, int32_t n, const double* x, bool zero, double* y);

// Writes the lower triangle of the symmetric matrix `a` as a Matrix Market
// coordinate file (real symmetric, 1-based), with the comment lines
// (each written after "% ") in its header. False when the file cannot be
// written.
bool WriteMatrixMarket(const CompressedRows& a, const std::string& path, const std::vector<std::string>& comments);
