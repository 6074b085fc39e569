// Storage, factorization and solution of the profile matrices.
//
// The factorization is the engine's hot loop. It keeps the row-oriented
// L D L^T of the profile (row r is reduced against every earlier row i of its
// profile, then divided by the pivots), but reduces a block of following rows
// that start at about the same column (the rows of a few nodes, up to 24)
// together, against tiles of four earlier rows, so that every earlier row
// read from memory serves many inner products. The inner products run in double precision over four
// independent lanes, which the compiler maps onto SIMD registers; on x86-64
// a second copy built for AVX2 and FMA is chosen at load time when the
// processor has them.
#include "analysis/solver/skyline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "model/messages.h"

#include "analysis/solver/lanes.h"

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && defined(__linux__)
// The count of negative pivots keeps no value of its factor, only the signs
// of the pivots: its factorization may also take the AVX-512 copy, whose
// rounding differs from the AVX2 one's in the last bits (the compiler
// vectorizes the short sums at other widths there). The factor of K, whose
// values make every result, stays on the AVX2 copy so that the results do
// not depend on which of the two processors runs them.
#define PELSAR_COUNT_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define PELSAR_COUNT_CLONES
#endif

namespace {

using namespace solver_lanes;

PELSAR_INLINE int32_t FirstColumn(const SkylineRow* m, int32_t r) { return r - m[r].height; }
PELSAR_INLINE double Pivot(const SkylineRow* m, int32_t r) { return m[r].values[m[r].height]; }

// Sum of a[k] b[k], k < n, in double over four lanes.
PELSAR_INLINE double LaneDot(const double* a, const double* b, int32_t n) {
  Lanes acc = ZeroLanes();
  int32_t k = 0;
  for (; k + 4 <= n; k += 4) acc += LoadLanes(a + k) * LoadLanes(b + k);
  double s = SumLanes(acc);
  for (; k < n; ++k) s += a[k] * b[k];
  return s;
}

// Earlier rows taken together, and block rows per pass over them.
// Four earlier rows by three block rows keep twelve four-lane sums in
// registers.
constexpr int kTile = 4;
constexpr int kRowGroup = 3;
constexpr int kMaxBlockRows = 24;

// out[b][t] = sum over k < n of w[b * stride + k] * l[t][k], for R block rows
// and T earlier rows.
template <int R, int T>
PELSAR_INLINE void TileDot(const double* w, std::ptrdiff_t stride, const double* const* l, int32_t n,
                           double out[][kTile]) {
  Lanes acc[R][T];
  for (int b = 0; b < R; ++b)
    for (int t = 0; t < T; ++t) acc[b][t] = ZeroLanes();
  int32_t k = 0;
  for (; k + 4 <= n; k += 4) {
    Lanes lv[T];
    for (int t = 0; t < T; ++t) lv[t] = LoadLanes(l[t] + k);
    for (int b = 0; b < R; ++b) {
      const Lanes wv = LoadLanes(w + b * stride + k);
      for (int t = 0; t < T; ++t) acc[b][t] += wv * lv[t];
    }
  }
  for (int b = 0; b < R; ++b)
    for (int t = 0; t < T; ++t) {
      double s = SumLanes(acc[b][t]);
      for (int32_t j = k; j < n; ++j) s += w[b * stride + j] * l[t][j];
      out[b][t] = s;
    }
}

// TileDot for a run-time count of 1 .. kRowGroup block rows.
template <int T>
PELSAR_INLINE void TileDotRows(int rows, const double* w, std::ptrdiff_t stride,
                               const double* const* l, int32_t n, double out[][kTile]) {
  switch (rows) {
    case 1: TileDot<1, T>(w, stride, l, n, out); break;
    case 2: TileDot<2 <= kRowGroup ? 2 : 1, T>(w, stride, l, n, out); break;
    case 3: TileDot<3 <= kRowGroup ? 3 : 1, T>(w, stride, l, n, out); break;
    case 4: TileDot<4 <= kRowGroup ? 4 : 1, T>(w, stride, l, n, out); break;
    case 5: TileDot<5 <= kRowGroup ? 5 : 1, T>(w, stride, l, n, out); break;
    default: TileDot<kRowGroup, T>(w, stride, l, n, out); break;
  }
}

// Reduces the R rows held in `w` (row b at w + b * stride, column c at
// offset c - s) against the earlier rows s .. r0 - 1 of the matrix, kTile
// earlier rows at a time over the columns they all hold (then each over the
// columns only it holds); the block rows pass through each tile in groups,
// the tile staying in the first-level cache meanwhile.
PELSAR_INLINE void ReduceAgainstEarlierRows(const SkylineRow* m, double* w, std::ptrdiff_t stride,
                                            int32_t s, int32_t r0, int R) {
  double out[kRowGroup][kTile];
  double sum[kTile][kMaxBlockRows];
  for (int32_t i0 = s; i0 < r0; i0 += kTile) {
    const int T = std::min<int32_t>(kTile, r0 - i0);
    int32_t lo[kTile];
    int32_t kc = s;
    for (int t = 0; t < T; ++t) {
      lo[t] = std::max(FirstColumn(m, i0 + t), s);
      kc = std::max(kc, lo[t]);
    }
    if (T < kTile || kc > i0) kc = i0;
    for (int t = 0; t < T; ++t)
      for (int b = 0; b < R; ++b) sum[t][b] = 0.0;
    for (int g = 0; g < R; g += kRowGroup) {
      const int rows = std::min(kRowGroup, R - g);
      const double* wg = w + g * stride;
      // The columns all rows of the tile hold.
      if (kc < i0) {
        const double* l[kTile];
        for (int t = 0; t < kTile; ++t) l[t] = m[i0 + t].values + (kc - FirstColumn(m, i0 + t));
        TileDotRows<kTile>(rows, wg + (kc - s), stride, l, i0 - kc, out);
        for (int t = 0; t < kTile; ++t)
          for (int b = 0; b < rows; ++b) sum[t][g + b] = out[b][t];
      }
      // The columns only some of them hold.
      for (int t = 0; t < T; ++t) {
        if (lo[t] >= kc) continue;
        const double* l[1] = {m[i0 + t].values + (lo[t] - FirstColumn(m, i0 + t))};
        TileDotRows<1>(rows, wg + (lo[t] - s), stride, l, kc - lo[t], out);
        for (int b = 0; b < rows; ++b) sum[t][g + b] += out[b][0];
      }
    }
    // The tile's own triangle, row after row.
    for (int t = 0; t < T; ++t) {
      const int32_t i = i0 + t;
      const double* li = m[i].values;
      const int32_t fi = FirstColumn(m, i);
      for (int b = 0; b < R; ++b) {
        double* wb = w + b * stride;
        double acc = sum[t][b];
        for (int u = 0; u < t; ++u)
          if (i0 + u >= lo[t]) acc += li[i0 + u - fi] * wb[i0 + u - s];
        wb[i - s] -= acc;
      }
    }
  }
}

struct FactorState {
  int32_t replaced = 0;
  int32_t progressStep = 1;
};

// The last step of row r (columns from `first`, stored from column s): the
// reduced entries become L by division with the pivots, the pivot is formed
// term by term and replaced when it is too small.
template <class PivotOf>
PELSAR_INLINE void DivideByPivots(double* row, int32_t s, int32_t first, int32_t r, FactorState& st,
                                  PivotOf pivotOf) {
  double d = row[r - s];
  for (int32_t j = first; j < r; ++j) {
    const double t = row[j - s];
    const double lj = t / pivotOf(j);
    row[j - s] = lj;
    d -= t * lj;
  }
  if (std::fabs(d) < kSmallPivot) {
    d = kReplacedPivot;
    ++st.replaced;
  }
  row[r - s] = d;
}

// Finishes row r = r0 + b of a block whose rows live in `w`: reduces it
// against the block rows before it, divides by the pivots, forms and tests
// its own pivot.
PELSAR_INLINE void FinishBlockRow(const SkylineRow* m, double* w, std::ptrdiff_t stride, int32_t s,
                                  int32_t r0, int b, FactorState& st) {
  const int32_t r = r0 + b;
  double* row = w + b * stride;
  for (int bp = 0; bp < b; ++bp) {
    const int32_t i = r0 + bp;
    const int32_t lo = std::max(FirstColumn(m, i), s);
    if (lo < i) row[i - s] -= LaneDot(w + bp * stride + (lo - s), row + (lo - s), i - lo);
  }
  DivideByPivots(row, s, FirstColumn(m, r), r, st, [&](int32_t j) {
    return j < r0 ? Pivot(m, j) : w[(j - r0) * stride + (j - s)];
  });
}

PELSAR_INLINE void FactorBlock(SkylineRow* m, double* w, int32_t s, int32_t r0, int R,
                               FactorState& st) {
  const std::ptrdiff_t stride = (r0 + R) - s;
  for (int b = 0; b < R; ++b) {
    const int32_t r = r0 + b;
    const int32_t f = FirstColumn(m, r);
    double* row = w + b * stride;
    std::fill(row, row + (f - s), 0.0);
    std::memcpy(row + (f - s), m[r].values, sizeof(double) * (m[r].height + 1));
    std::fill(row + (r - s) + 1, row + stride, 0.0);
  }
  ReduceAgainstEarlierRows(m, w, stride, s, r0, R);
  for (int b = 0; b < R; ++b) {
    FinishBlockRow(m, w, stride, s, r0, b, st);
    const int32_t r = r0 + b;
    std::memcpy(m[r].values, w + b * stride + (FirstColumn(m, r) - s),
                sizeof(double) * (m[r].height + 1));
    if (r % st.progressStep == 0) ProgressStep(st.progressStep);
  }
}

// Rows whose first columns differ by at most this many may share a block
// (the shorter ones padded with zeros).
constexpr int32_t kMaxBlockPadding = 32;

// The block that starts at row r0: the following rows (up to 24, the rows
// of a few nodes) whose first columns lie close together. Returns its row
// count; `lo` is the first column any of them holds.
PELSAR_INLINE int NextBlock(const SkylineRow* m, int32_t n, int32_t r0, int32_t& lo) {
  lo = FirstColumn(m, r0);
  int32_t hi = lo;
  int R = 1;
  while (R < kMaxBlockRows && r0 + R < n) {
    const int32_t f = FirstColumn(m, r0 + R);
    const int32_t nlo = std::min(lo, f), nhi = std::max(hi, f);
    if (nhi - nlo > kMaxBlockPadding) break;
    lo = nlo;
    hi = nhi;
    ++R;
  }
  return R;
}

PELSAR_SIMD_CLONES
int32_t FactorizeBlocked(SkylineRow* m, int32_t n, double* work) {
  FactorState st;
  st.progressStep = std::max(n / 20, 1);
  int32_t r0 = 0;
  while (r0 < n) {
    int32_t lo = 0;
    const int R = NextBlock(m, n, r0, lo);
    FactorBlock(m, work, lo, r0, R, st);
    r0 += R;
  }
  return st.replaced;
}

// The rows a factorization without a kept factor holds: a ring of doubles
// in which every row is contiguous. Rows enter in order; a row that does
// not fit before the end of the ring starts again at its beginning, past
// the rows no later row reaches.
struct RowWindow {
  double* ring = nullptr;
  size_t capacity = 0;
  size_t head = 0;  // where the next row goes
};

// Places row r (its first live row `oldest`) in the window and points its
// header there, zeroed; false when it does not fit.
PELSAR_INLINE bool PlaceRow(SkylineRow* m, RowWindow& win, int32_t oldest, int32_t r) {
  const size_t size = static_cast<size_t>(m[r].height) + 1;
  size_t at;
  if (oldest >= r) {
    at = 0;  // nothing else is held
  } else {
    const size_t tail = static_cast<size_t>(m[oldest].values - win.ring);
    if (win.head > tail) {
      if (win.head + size <= win.capacity)
        at = win.head;
      else if (size <= tail)
        at = 0;
      else
        return false;
    } else if (win.head + size <= tail) {
      at = win.head;
    } else {
      return false;
    }
  }
  m[r].values = win.ring + at;
  std::fill(m[r].values, m[r].values + size, 0.0);
  win.head = at + size;
  return true;
}

// The blocked factorization of rows given one after another by `source`,
// each held only while a later row reaches it; counts the negative pivots.
// `reach[r]` is the first row that rows r .. n - 1 read. -1 when a row
// cannot be formed.
PELSAR_COUNT_CLONES
int32_t FactorizeRolling(SkylineRow* m, int32_t n, const int32_t* reach, RowWindow& win, double* work,
                         SkylineRowSource& source) {
  FactorState st;
  st.progressStep = std::max(n / 20, 1);
  int32_t negative = 0;
  int32_t r0 = 0;
  while (r0 < n) {
    int32_t lo = 0;
    const int R = NextBlock(m, n, r0, lo);
    for (int b = 0; b < R; ++b) {
      const int32_t r = r0 + b;
      if (!PlaceRow(m, win, reach[r0], r) || !source.Row(r, m[r].values)) return -1;
    }
    FactorBlock(m, work, lo, r0, R, st);
    for (int b = 0; b < R; ++b)
      if (Pivot(m, r0 + b) < 0.0) ++negative;
    r0 += R;
  }
  return negative;
}

// The same factorization row by row in place, for when the block buffer
// cannot be had.
int32_t FactorizeRowByRow(SkylineRow* m, int32_t n) {
  FactorState st;
  st.progressStep = std::max(n / 20, 1);
  for (int32_t r = 0; r < n; ++r) {
    const int32_t s = FirstColumn(m, r);
    double* row = m[r].values;
    for (int32_t i = s; i < r; ++i) {
      const int32_t e = std::max(FirstColumn(m, i), s);
      if (e < i) row[i - s] -= LaneDot(m[i].values + (e - FirstColumn(m, i)), row + (e - s), i - e);
    }
    DivideByPivots(row, s, s, r, st, [&](int32_t j) { return Pivot(m, j); });
    if (r % st.progressStep == 0) ProgressStep(st.progressStep);
  }
  return st.replaced;
}

// The backward pass reads the rows from the last down, each from its end
// down: one descending stream through the profile, which the processor
// prefetches as well as the forward pass's ascending one (row by row upward
// it would restart the prefetching at every row). Every entry still gets
// the same updates in the same order of rows.
PELSAR_SIMD_CLONES
double SolveInPlace(const SkylineRow* m, int32_t n, double* b) {
  for (int32_t j = 1; j < n; ++j) {
    const int32_t h = m[j].height;
    if (h > 0) b[j] -= LaneDot(m[j].values, b + (j - h), h);
  }
  long double energy = 0.0L;
  for (int32_t k = 0; k < n; ++k) {
    const double bk = b[k];
    const double xk = bk / Pivot(m, k);
    energy += static_cast<long double>(bk) * xk;
    b[k] = xk;
  }
  for (int32_t l = n - 1; l > 0; --l) {
    const int32_t h = m[l].height;
    const double bl = b[l];
    const double* lrow = m[l].values;
    double* x = b + (l - h);
    for (int32_t k = h - 1; k >= 0; --k) x[k] -= lrow[k] * bl;
  }
  return static_cast<double>(energy);
}

// SolveInPlace for R vectors at once: every row of L is read once for all
// of them. Each vector's sums run in the same order as SolveInPlace's, so
// each result is the one a solution alone would give.
template <int R>
PELSAR_INLINE void SolveGroup(const SkylineRow* m, int32_t n, double* const* b, double* energies) {
  for (int32_t j = 1; j < n; ++j) {
    const int32_t h = m[j].height;
    if (h <= 0) continue;
    const double* row = m[j].values;
    const int32_t first = j - h;
    Lanes acc[R];
    for (int v = 0; v < R; ++v) acc[v] = ZeroLanes();
    int32_t k = 0;
    for (; k + 4 <= h; k += 4) {
      const Lanes lv = LoadLanes(row + k);
      for (int v = 0; v < R; ++v) acc[v] += lv * LoadLanes(b[v] + first + k);
    }
    for (int v = 0; v < R; ++v) {
      double s = SumLanes(acc[v]);
      for (int32_t t = k; t < h; ++t) s += row[t] * b[v][first + t];
      b[v][j] -= s;
    }
  }
  for (int v = 0; v < R; ++v) {
    long double energy = 0.0L;
    double* x = b[v];
    for (int32_t k = 0; k < n; ++k) {
      const double bk = x[k];
      const double xk = bk / Pivot(m, k);
      energy += static_cast<long double>(bk) * xk;
      x[k] = xk;
    }
    if (energies) energies[v] = static_cast<double>(energy);
  }
  for (int32_t l = n - 1; l > 0; --l) {
    const int32_t h = m[l].height;
    const double* lrow = m[l].values;
    double bl[R];
    double* x[R];
    for (int v = 0; v < R; ++v) {
      bl[v] = b[v][l];
      x[v] = b[v] + (l - h);
    }
    for (int32_t k = h - 1; k >= 0; --k) {
      const double lk = lrow[k];
      for (int v = 0; v < R; ++v) x[v][k] -= lk * bl[v];
    }
  }
}

// Vectors solved together per pass over the profile.
constexpr int kSolveGroup = 4;

PELSAR_SIMD_CLONES
void SolveManyInPlace(const SkylineRow* m, int32_t n, double* const* b, int32_t count, double* energies) {
  for (int32_t at = 0; at < count; at += kSolveGroup) {
    double* const* group = b + at;
    double* e = energies ? energies + at : nullptr;
    switch (std::min<int32_t>(kSolveGroup, count - at)) {
      case 1: {
        const double energy = SolveInPlace(m, n, group[0]);
        if (e) e[0] = energy;
        break;
      }
      case 2: SolveGroup<2>(m, n, group, e); break;
      case 3: SolveGroup<3>(m, n, group, e); break;
      default: SolveGroup<kSolveGroup>(m, n, group, e); break;
    }
  }
}

// A profile of this many bytes or more is mapped in huge pages where the
// system has them: the first touch of every 4 KB page of a profile of
// hundreds of megabytes costs more than the pass that fills it.
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kHugeProfile = 4 * kHugePage;

bool IsHugeProfile(size_t count) { return count >= kHugeProfile / sizeof(double); }

// `count` zeroed doubles, released by ReleaseProfile with the same count;
// null when the memory cannot be had. A large profile is mapped directly:
// fresh pages come zeroed, so nothing is written twice.
double* AllocateProfile(size_t count) {
  if (count > SIZE_MAX / sizeof(double)) return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (IsHugeProfile(count)) {
    const size_t bytes = count * sizeof(double);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    madvise(p, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the profile still works
    return static_cast<double*>(p);
  }
#endif
  return static_cast<double*>(std::calloc(count, sizeof(double)));
}

void ReleaseProfile(double* block, size_t count) {
  if (!block) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (IsHugeProfile(count)) {
    munmap(block, count * sizeof(double));
    return;
  }
#endif
  std::free(block);
}

// The doubles of the profile of `count` rows.
size_t ProfileSize(const SkylineRow* matrix, int32_t count) {
  size_t total = 0;
  for (int32_t r = 0; r < count; ++r) total += static_cast<size_t>(matrix[r].height) + 1;
  return total;
}

}  // namespace

namespace {
// Room before a zeroed block for its size, keeping the block's alignment.
constexpr size_t kBlockHeader = 64;
}  // namespace

void* AllocateZeroedBlock(size_t bytes) {
  if (bytes > SIZE_MAX - kBlockHeader - sizeof(double)) return nullptr;
  const size_t doubles = (bytes + kBlockHeader + sizeof(double) - 1) / sizeof(double);
  double* base = AllocateProfile(doubles);
  if (!base) return nullptr;
  std::memcpy(base, &doubles, sizeof doubles);
  return reinterpret_cast<char*>(base) + kBlockHeader;
}

void ReleaseZeroedBlock(void* block) {
  if (!block) return;
  double* base = reinterpret_cast<double*>(static_cast<char*>(block) - kBlockHeader);
  size_t doubles = 0;
  std::memcpy(&doubles, base, sizeof doubles);
  ReleaseProfile(base, doubles);
}

bool AllocSkyline(SkylineRow* matrix, int32_t count) {
  if (count <= 0) return true;
  size_t total = 0;
  for (int32_t r = 0; r < count; ++r) {
    if (matrix[r].height < 0 || matrix[r].height > r) return false;
    total += static_cast<size_t>(matrix[r].height) + 1;
  }
  double* block = AllocateProfile(total);
  if (!block) return false;
  size_t at = 0;
  for (int32_t r = 0; r < count; ++r) {
    matrix[r].values = block + at;
    at += static_cast<size_t>(matrix[r].height) + 1;
  }
  return true;
}

void FreeSkyline(SkylineRow* matrix, int32_t count) {
  if (count <= 0) return;
  ReleaseProfile(matrix[0].values, ProfileSize(matrix, count));
  for (int32_t r = 0; r < count; ++r) matrix[r].values = nullptr;
}

void ClearSkyline(SkylineRow* matrix, int32_t count) {
  for (int32_t r = 0; r < count; ++r)
    if (matrix[r].values)
      std::fill(matrix[r].values, matrix[r].values + matrix[r].height + 1, 0.0);
}

void AddToSkyline(SkylineRow* matrix, int32_t j, int32_t i, double value) {
  if (i < j) return;
  matrix[i].values[matrix[i].height - i + j] += value;
}

double GetSkylineEntry(const SkylineRow* matrix, int32_t i, int32_t j) {
  if (i < j) std::swap(i, j);
  return matrix[i].values[matrix[i].height - i + j];
}

int32_t FixZeroDiagonals(SkylineRow* matrix, int32_t count) {
  int32_t fixed = 0;
  for (int32_t r = 0; r < count; ++r) {
    double& d = matrix[r].values[matrix[r].height];
    if (d == 0.0) {
      d = 1e20;
      ++fixed;
    }
  }
  return fixed;
}

int32_t FactorizeSkyline(SkylineRow* matrix, int32_t count) {
  if (count <= 0) return 0;
  int32_t maxHeight = 0;
  for (int32_t r = 0; r < count; ++r) maxHeight = std::max(maxHeight, matrix[r].height);
  const size_t rowLength = static_cast<size_t>(maxHeight) + kMaxBlockRows + kMaxBlockPadding + 1;
  double* work = static_cast<double*>(std::malloc(sizeof(double) * rowLength * kMaxBlockRows));
  if (!work) return FactorizeRowByRow(matrix, count);
  const int32_t replaced = FactorizeBlocked(matrix, count, work);
  std::free(work);
  return replaced;
}

int32_t CountNegativePivots(const int32_t* heights, int32_t count, SkylineRowSource& source) {
  if (count <= 0) return 0;
  std::vector<SkylineRow> rows;
  std::vector<int32_t> reach;
  try {
    rows.resize(static_cast<size_t>(count));
    reach.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  int32_t maxHeight = 0;
  size_t largestRow = 0;
  for (int32_t r = 0; r < count; ++r) {
    if (heights[r] < 0 || heights[r] > r) return -1;
    rows[r] = SkylineRow{nullptr, heights[r]};
    maxHeight = std::max(maxHeight, heights[r]);
    largestRow = std::max(largestRow, static_cast<size_t>(heights[r]) + 1);
  }
  SkylineRow* m = rows.data();
  reach[count - 1] = FirstColumn(m, count - 1);
  for (int32_t r = count - 2; r >= 0; --r) reach[r] = std::min(reach[r + 1], FirstColumn(m, r));
  // The window: the largest run of rows a block and the earlier rows it
  // reaches take, and room for one more row where the ring turns.
  std::vector<size_t> ends;
  try {
    ends.resize(static_cast<size_t>(count) + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  ends[0] = 0;
  for (int32_t r = 0; r < count; ++r) ends[r + 1] = ends[r] + static_cast<size_t>(heights[r]) + 1;
  size_t widest = 0;
  for (int32_t r0 = 0; r0 < count;) {
    int32_t lo = 0;
    const int R = NextBlock(m, count, r0, lo);
    widest = std::max(widest, ends[r0 + R] - ends[reach[r0]]);
    r0 += R;
  }
  std::vector<size_t>().swap(ends);
  RowWindow win;
  win.capacity = widest + largestRow;
  const size_t rowLength = static_cast<size_t>(maxHeight) + kMaxBlockRows + kMaxBlockPadding + 1;
  win.ring = AllocateProfile(win.capacity);
  double* work = static_cast<double*>(std::malloc(sizeof(double) * rowLength * kMaxBlockRows));
  int32_t negative = -1;
  if (win.ring && work) negative = FactorizeRolling(m, count, reach.data(), win, work, source);
  std::free(work);
  ReleaseProfile(win.ring, win.capacity);
  return negative;
}

double SolveSkyline(const SkylineRow* matrix, int32_t count, double* b) {
  if (count <= 0) return 0.0;
  return SolveInPlace(matrix, count, b);
}

void SolveSkylineMany(const SkylineRow* matrix, int32_t count, double* const* b, int32_t vectors,
                      double* energies) {
  if (count <= 0 || vectors <= 0) {
    if (energies)
      for (int32_t v = 0; v < vectors; ++v) energies[v] = 0.0;
    return;
  }
  SolveManyInPlace(matrix, count, b, vectors, energies);
}

long double DotProduct(const double* x, const double* y, int32_t n) {
  if (n < 4) {
    long double s = 0.0L;
    for (int32_t k = 0; k < n; ++k) s += static_cast<long double>(x[k]) * y[k];
    return s;
  }
  long double s0 = 0.0L, s1 = 0.0L;
  int32_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += static_cast<long double>(x[k]) * y[k];
    s1 += static_cast<long double>(x[k + 1]) * y[k + 1];
    s0 += static_cast<long double>(x[k + 2]) * y[k + 2];
    s1 += static_cast<long double>(x[k + 3]) * y[k + 3];
  }
  long double s = s0 + s1;
  for (; k < n; ++k) s += static_cast<long double>(x[k]) * y[k];
  return s;
}
