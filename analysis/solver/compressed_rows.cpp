/*
 * Builds, applies and exports sparse matrices held as compressed rows. The builder turns a list of
 * entries into row arrays, which are then sorted and merged. The symmetric product relies on that
 * order and on a stored lower triangle alone.
 */
#include "analysis/solver/compressed_rows.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

// Swapping with empty vectors releases the memory, which clear() would keep allocated.
void CompressedRows::Clear() {
  rows = 0;
  std::vector<int64_t>().swap(start);
  std::vector<int32_t>().swap(column);
  std::vector<double>().swap(value);
}

// Counts the entries per row, turns the counts into offsets and places each entry. Entries in rows
// 0, 2, 0 of three give start = 0, 2, 2, 3. Success empties the builder; an allocation failure
// leaves `out` empty.
bool CompressedRowsBuilder::Build(CompressedRows& out) {
  out.Clear();
  try {
    std::vector<int64_t> start(static_cast<size_t>(rows_) + 1, 0);
    for (const Entry& e : entries_) ++start[static_cast<size_t>(e.row) + 1];
    for (int32_t r = 0; r < rows_; ++r) start[r + 1] += start[r];
    std::vector<int32_t> column(entries_.size());
    std::vector<double> value(entries_.size());
    std::vector<int64_t> next(start.begin(), start.end() - 1);
    for (const Entry& e : entries_) {
      const int64_t at = next[e.row]++;
      column[at] = e.column;
      value[at] = e.value;
    }
    std::vector<Entry>().swap(entries_);
    out.rows = rows_;
    out.start.swap(start);
    out.column.swap(column);
    out.value.swap(value);
    SortAndSumRows(out);
    return true;
  } catch (const std::bad_alloc&) {
    out.Clear();
    return false;
  } catch (const std::length_error&) {
    out.Clear();
    return false;
  }
}

// Works in place, since each row is copied out first and `write` never passes the read position.
// Entries (2, 1.5), (0, 4), (2, 0.5) become (0, 4), (2, 2). Sums of exactly 0 are dropped, so a
// diagonal may be missing.
void SortAndSumRows(CompressedRows& a) {
  std::vector<std::pair<int32_t, double>> row;
  int64_t write = 0;
  for (int32_t r = 0; r < a.rows; ++r) {
    row.clear();
    for (int64_t i = a.start[r]; i < a.start[r + 1]; ++i) row.emplace_back(a.column[i], a.value[i]);
    std::sort(row.begin(), row.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    a.start[r] = write;
    for (size_t i = 0; i < row.size();) {
      const int32_t c = row[i].first;
      double sum = 0.0;
      for (; i < row.size() && row[i].first == c; ++i) sum += row[i].second;
      if (sum == 0.0) continue;
      a.column[write] = c;
      a.value[write] = sum;
      ++write;
    }
  }
  a.start[a.rows] = write;
  a.column.resize(static_cast<size_t>(write));
  a.value.resize(static_cast<size_t>(write));
  a.column.shrink_to_fit();
  a.value.shrink_to_fit();
}

// Each entry left of the diagonal serves twice, for itself and its mirror. Rows (2) and (1, 3)
// with x = (1, 2) give y = (4, 7) and return 18. With `zero` false the product is added to y, and
// the returned dot product includes the old content.
double MultiplySymmetricLower(const CompressedRows& a, int32_t n, const double* x, bool zero, double* y) {
  const int32_t rows = std::min(n, a.rows);
  if (zero) std::fill(y, y + n, 0.0);
  const int64_t* start = a.start.data();
  const int32_t* column = a.column.data();
  const double* value = a.value.data();
  for (int32_t r = 0; r < rows; ++r) {
    const double xr = x[r];
    double s = 0.0;
    int64_t i = start[r];
    const int64_t end = start[r + 1];
    // The columns are increasing and at most r: the last may be the
    // diagonal.
    for (; i < end && column[i] < r; ++i) {
      const int32_t c = column[i];
      s += value[i] * x[c];
      y[c] += value[i] * xr;
    }
    if (i < end) s += value[i] * xr;
    y[r] += s;
  }
  double dot = 0.0;
  for (int32_t r = 0; r < n; ++r) dot += x[r] * y[r];
  return dot;
}

bool WriteMatrixMarket(const CompressedRows& a, const std::string& path, const std::vector<std::string>& comments) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Counted beforehand because the size line precedes the entries.
  int64_t lower = 0;
  for (int32_t r = 0; r < a.rows; ++r)
    for (int64_t i = a.start[r]; i < a.start[r + 1]; ++i)
      if (a.column[i] <= r) ++lower;
  bool ok = std::fprintf(f, "%%%%MatrixMarket matrix coordinate real symmetric\n") > 0;
  for (const std::string& c : comments) ok = ok && std::fprintf(f, "%% %s\n", c.c_str()) > 0;
  ok = ok && std::fprintf(f, "%d %d %lld\n", a.rows, a.rows, static_cast<long long>(lower)) > 0;
  for (int32_t r = 0; r < a.rows && ok; ++r)
    for (int64_t i = a.start[r]; i < a.start[r + 1]; ++i)
      if (a.column[i] <= r && std::fprintf(f, "%d %d %.17g\n", r + 1, a.column[i] + 1, a.value[i]) < 0) ok = false;
  // The file is closed whatever `ok` says, and a failed close counts as failure because buffered
  // data may be written only then.
  return std::fclose(f) == 0 && ok;
}
