// The supernodal factor. The numbering of the nodes is METIS's nested
// dissection (through CHOLMOD), the supernodes (relaxed, fundamental ones
// merged where little fill is added) are CHOLMOD's symbolic analysis of the
// node-block pattern. The numeric work is ours: each supernode gathers its
// front (its columns of the matrix plus the waiting updates of its
// children), factorizes its own columns in blocks and leaves the Schur
// complement of the others on a stack for its parent. The kernels run over
// four lanes, which the compiler maps onto SIMD registers; on x86-64 a copy
// built for AVX2 and FMA is chosen at load time, as the profile solver's.
#include "analysis/solver/supernodal.h"

#include <cholmod.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "analysis/solver/skyline.h"

#include "analysis/solver/lanes.h"

namespace {

using namespace solver_lanes;

// Columns of a front factorized together before their Schur update of the
// rest of the front.
constexpr int kBlock = 32;
// Right-hand sides per pass over the factor.
constexpr int kSolveGroup = 8;

// c[i + j ldc] -= sum over p < kb of a[i + p ld] b[j + p ld], for 4 RV rows
// and C columns.
template <int RV, int C>
PELSAR_INLINE void SchurTile(double* c, int64_t ldc, const double* a, const double* b, int64_t ld, int kb) {
  // The sums build up in local lanes over all kb columns, and c is loaded and stored once at the
  // end rather than once per p. With a taken from L and b from the undivided columns in w, the
  // tile subtracts L D L^T without touching D itself.
  Lanes acc[RV][C];
  for (int r = 0; r < RV; ++r)
    for (int j = 0; j < C; ++j) acc[r][j] = Broadcast(0.0);
  for (int p = 0; p < kb; ++p) {
    Lanes av[RV];
    for (int r = 0; r < RV; ++r) av[r] = LoadLanes(a + p * ld + 4 * r);
    for (int j = 0; j < C; ++j) {
      const Lanes bv = Broadcast(b[p * ld + j]);
      for (int r = 0; r < RV; ++r) acc[r][j] += av[r] * bv;
    }
  }
  for (int j = 0; j < C; ++j)
    for (int r = 0; r < RV; ++r) {
      double* at = c + j * ldc + 4 * r;
      StoreLanes(at, LoadLanes(at) - acc[r][j]);
    }
}

// The last one to three rows of a column group, too few for a lane of four, done entry by entry
// with the same sum as SchurTile.
template <int C>
PELSAR_INLINE void SchurRowsTail(double* c, int64_t ldc, const double* a, const double* b, int64_t ld, int kb,
                                 int rows) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < C; ++j) {
      double s = 0.0;
      for (int p = 0; p < kb; ++p) s += a[i + p * ld] * b[j + p * ld];
      c[i + j * ldc] -= s;
    }
}

// The columns j0 .. j0 + C - 1 of the trailing part, rows from j0 to m.
template <int C>
PELSAR_INLINE void SchurColumns(double* front, int64_t m, const double* l, const double* w, int kb, int64_t j0) {
  // Rows start at j0 for all C columns, so up to three entries above the diagonal are updated as
  // well; they hold no meaning and no later step reads them. For m = 30 and j0 = 7 the 23 rows
  // split into one tile of 12, two of 4 and a tail of 3.
  int64_t i = j0;
  double* c = front + j0 * m;
  const double* b = w + j0;
  for (; i + 12 <= m; i += 12) SchurTile<3, C>(c + i, m, l + i, b, m, kb);
  for (; i + 4 <= m; i += 4) SchurTile<1, C>(c + i, m, l + i, b, m, kb);
  if (i < m) SchurRowsTail<C>(c + i, m, l + i, b, m, kb, static_cast<int>(m - i));
}

// Counts over all fronts of one pass. A replaced pivot becomes positive, so it enters `replaced`
// and never `negative`. Run returns one count or the other, depending on whether the factor is
// kept.
struct PivotTally {
  int32_t replaced = 0;
  int32_t negative = 0;
};

// Factorizes the first k columns of the m x m front (column-major, lower
// triangle), leaving L (unit, D on the diagonal) in them and the Schur
// complement in the trailing m - k columns. `w` holds m x kBlock doubles.
PELSAR_INLINE void PartialFactor(double* front, int64_t m, int64_t k, double* w, PivotTally& tally) {
  // Within a block each column first takes the updates of the block's earlier columns; the columns
  // right of the block are updated once, when the whole block is done. For k = 70 the blocks have
  // 32, 32 and 6 columns.
  for (int64_t j0 = 0; j0 < k; j0 += kBlock) {
    const int kb = static_cast<int>(std::min<int64_t>(kBlock, k - j0));
    for (int q = 0; q < kb; ++q) {
      const int64_t c = j0 + q;
      double* col = front + c * m;
      // The block's earlier columns.
      for (int p = 0; p < q; ++p) {
        // w keeps column p before its division by the pivot, so f is L(c, p) D(p), and lp[i] * f
        // is the term L D L^T without another multiplication by D.
        const double f = w[(p * m) + c];
        const double* lp = front + (j0 + p) * m;
        for (int64_t i = c; i < m; ++i) col[i] -= lp[i] * f;
      }
      double d = col[c];
      // Written as a negated comparison so that a NaN pivot, for which every comparison is false,
      // is replaced as well.
      if (!(std::fabs(d) >= kSmallPivot)) {
        d = kReplacedPivot;
        ++tally.replaced;
      }
      // Tested after the replacement: a tiny negative pivot such as -1e-12 has already become
      // kReplacedPivot and is not counted as negative.
      if (d < 0.0) ++tally.negative;
      // The column is saved in w before the division, for the rest of this block and for the Schur
      // update. Only rows c and below are written; the rows above keep old values, which nothing
      // reads.
      double* wq = w + q * m;
      wq[c] = d;
      col[c] = d;
      for (int64_t i = c + 1; i < m; ++i) {
        wq[i] = col[i];
        col[i] /= d;
      }
    }
    // The rest of the front: its columns in fours.
    const int64_t t0 = j0 + kb;
    // l points to the finished columns of the block and w to the same columns times D. When the
    // block reaches the front's last row, t0 equals m and neither the loop nor the switch does
    // anything.
    const double* l = front + j0 * m;
    int64_t j = t0;
    for (; j + 4 <= m; j += 4) SchurColumns<4>(front, m, l, w, kb, j);
    switch (m - j) {
      case 1: SchurColumns<1>(front, m, l, w, kb, j); break;
      case 2: SchurColumns<2>(front, m, l, w, kb, j); break;
      case 3: SchurColumns<3>(front, m, l, w, kb, j); break;
      default: break;
    }
  }
}

// Ties the CHOLMOD workspace to a scope, so the early returns of Analyse still finish it. Setting
// print to 0 keeps the library from writing messages of its own.
struct CholmodCommon {
  cholmod_common c;
  CholmodCommon() {
    cholmod_l_start(&c);
    c.print = 0;
  }
  ~CholmodCommon() { cholmod_l_finish(&c); }
};

}  // namespace

// A block of doubles mapped in huge pages where the system has them (the
// first touch of every small page of a front of many megabytes costs more
// than the arithmetic done in it).
struct Block {
  double* data = nullptr;
  Block() = default;
  explicit Block(size_t doubles) : data(static_cast<double*>(AllocateZeroedBlock(doubles * sizeof(double)))) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { ReleaseZeroedBlock(data); }
  double* get() const { return data; }
  explicit operator bool() const { return data != nullptr; }
};

// The scratch arrays of one Run, built anew on each call. The big blocks (front, stack, w) are
// members of the factor instead, because they are kept between calls.
struct SupernodalFactor::Workspace {
  // For each numbered position its row in the front being assembled, -1 when the front does not
  // hold it. MultifrontalPass sets the entries of a front and resets them before the next.
  std::vector<int32_t> position;
  // The matrix by columns of the numbered order: rows at or below each.
  std::vector<int64_t> colStart;
  // Row positions in the numbered order, never smaller than the column they stand in, parallel to
  // colValue. Duplicate entries stay separate here and are added up in the front.
  std::vector<int32_t> colRow;
  std::vector<double> colValue;
};

SupernodalFactor::~SupernodalFactor() { ReleaseFactor(); }

// Drops the symbolic analysis as well as the factor. With n_ at 0, Run, Factorize and Solve all
// refuse to work until Analyse succeeds again.
void SupernodalFactor::Clear() {
  ReleaseFactor();
  n_ = 0;
  supernodes_ = 0;
  maxFront_ = 0;
  stackSize_ = 0;
  // Swapping with an empty vector gives the memory back, which clear() alone would not do.
  for (auto* v : {&perm_, &inverse_, &first_, &rows_, &order_, &children_}) std::vector<int32_t>().swap(*v);
  for (auto* v : {&rowStart_, &panelStart_}) std::vector<int64_t>().swap(*v);
}

// Lent blocks are only forgotten, since they point into the lender's memory; own blocks are freed.
// The pointers become null either way, which tells Run to allocate them again.
void SupernodalFactor::ReleaseWorkspace() const {
  for (double** block : {&front_, &stack_, &w_}) {
    if (!workspaceLent_) ReleaseZeroedBlock(*block);
    *block = nullptr;
  }
  // Reset only after the loop, which needs the flag for all three blocks. Left set, it would keep
  // blocks that Run allocates later from being freed.
  workspaceLent_ = false;
}

// The old factor goes first, as its panels may lie in a block lent earlier. ReleaseFactor also
// clears lent_ and lentSize_, so the new loan must be recorded after it. The loan serves the next
// Factorize only, and the block must outlive the factor placed in it.
void SupernodalFactor::LendMemory(double* block, size_t doubles) {
  ReleaseFactor();
  lent_ = block;
  lentSize_ = block ? doubles : 0;
}

// Returns to the state after Analyse: the symbolic data stay, so another Factorize can follow at
// once. A loan not yet used is dropped too.
void SupernodalFactor::ReleaseFactor() {
  ReleaseWorkspace();
  factorized_ = false;
  if (!panelsLent_) ReleaseZeroedBlock(panels_);
  panels_ = nullptr;
  panelsLent_ = false;
  lent_ = nullptr;
  lentSize_ = 0;
  std::vector<double>().swap(pivots_);
  std::vector<char>().swap(replaced_);
}

// `equation` is in the caller's numbering while replaced_ is in the numbered order, hence the step
// through inverse_. Without a factor, or for an index out of range, the answer is false.
bool SupernodalFactor::Replaced(int32_t equation) const {
  return factorized_ && equation >= 0 && equation < n_ && replaced_[inverse_[equation]] != 0;
}

// Equations with the same non-negative value in `group` are ordered together as one node; a
// negative value, or a null `group`, makes an equation a node of its own. The steps are: group
// graph, METIS order of the groups, CHOLMOD's supernodes for the equations, then the supernode
// tree with its postorder and stack size. The previous analysis is gone even when this one fails.
bool SupernodalFactor::Analyse(const CompressedRows& pattern, const int32_t* group) {
  Clear();
  const int32_t n = pattern.rows;
  if (n <= 0) return false;
  try {
    // The groups, numbered 0 .. groups - 1 in order of their first equation.
    std::vector<int32_t> groupOf(static_cast<size_t>(n));
    int32_t groups = 0;
    {
      // Maps the caller's group values to consecutive numbers. For group = {5, -1, 5, 2}, groupOf
      // becomes {0, 1, 0, 2} and groups 3. When no value is non-negative, id is empty and never
      // indexed.
      std::vector<int32_t> id;
      int32_t most = -1;
      for (int32_t e = 0; e < n; ++e)
        if (group && group[e] >= 0) most = std::max(most, group[e]);
      id.assign(static_cast<size_t>(most) + 1, -1);
      for (int32_t e = 0; e < n; ++e) {
        if (group && group[e] >= 0) {
          int32_t& g = id[group[e]];
          if (g < 0) g = groups++;
          groupOf[e] = g;
        } else {
          groupOf[e] = groups++;
        }
      }
    }
    // A counting sort of the equations by group: the counts sit one place to the right, so the
    // running sum turns them into starts. In the example above memberStart is {0, 2, 3, 4} and
    // members {0, 2, 1, 3}. Members ascend within a group, which the loops over the upper triangle
    // below rely on.
    std::vector<int32_t> memberStart(static_cast<size_t>(groups) + 1, 0), members(static_cast<size_t>(n));
    for (int32_t e = 0; e < n; ++e) ++memberStart[groupOf[e] + 1];
    for (int32_t g = 0; g < groups; ++g) memberStart[g + 1] += memberStart[g];
    {
      std::vector<int32_t> next(memberStart.begin(), memberStart.end() - 1);
      for (int32_t e = 0; e < n; ++e) members[next[groupOf[e]]++] = e;
    }
    // The group graph, both triangles, no diagonal.
    std::vector<int64_t> adjStart(static_cast<size_t>(groups) + 1, 0);
    std::vector<int32_t> adj;
    {
      std::vector<std::pair<int32_t, int32_t>> pairs;
      pairs.reserve(pattern.column.size());
      for (int32_t r = 0; r < n; ++r)
        for (int64_t p = pattern.start[r]; p < pattern.start[r + 1]; ++p) {
          const int32_t c = pattern.column[p];
          if (c < 0 || c >= n) continue;
          const int32_t a = groupOf[r], b = groupOf[c];
          if (a != b) {
            // Both directions are entered, so the pattern may list a pair in either triangle or in
            // both; the sort and unique below remove the repeats. Sorting by first, then second,
            // also leaves the neighbours ready to be copied into adj row by row.
            pairs.emplace_back(a, b);
            pairs.emplace_back(b, a);
          }
        }
      std::sort(pairs.begin(), pairs.end());
      pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
      adj.resize(pairs.size());
      for (size_t i = 0; i < pairs.size(); ++i) {
        ++adjStart[pairs[i].first + 1];
        adj[i] = pairs[i].second;
      }
      for (int32_t g = 0; g < groups; ++g) adjStart[g + 1] += adjStart[g];
    }
    CholmodCommon common;
    cholmod_common* cc = &common.c;
    // The nested dissection of the group graph.
    std::vector<SuiteSparse_long> groupOrder(static_cast<size_t>(groups));
    {
      // The arguments after the size mean sorted columns, packed, and symmetric with the upper
      // triangle stored; CHOLMOD ignores the lower entries that adj also brings. At least one
      // entry is requested, even for a graph without edges.
      cholmod_sparse* g = cholmod_l_allocate_sparse(groups, groups, std::max<size_t>(adj.size(), 1), 1, 1, 1,
                                                    CHOLMOD_PATTERN, cc);
      if (!g) return false;
      auto* gp = static_cast<SuiteSparse_long*>(g->p);
      auto* gi = static_cast<SuiteSparse_long*>(g->i);
      for (int32_t k = 0; k <= groups; ++k) gp[k] = adjStart[k];
      for (size_t k = 0; k < adj.size(); ++k) gi[k] = adj[k];
      // A single group needs no dissection, so METIS is not called and the order is set by hand
      // below.
      const int ok = groups > 1 ? cholmod_l_metis(g, nullptr, 0, 1, groupOrder.data(), cc) : 1;
      cholmod_l_free_sparse(&g, cc);
      if (groups <= 1) groupOrder[0] = 0;
      if (!ok) return false;
    }
    // Spreads the order of the groups out to equations, the members of a group staying side by
    // side. With the groups of the example and groupOrder {2, 0, 1}, order is {3, 0, 2, 1}.
    std::vector<SuiteSparse_long> order;
    order.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < groups; ++k) {
      const int32_t g = static_cast<int32_t>(groupOrder[k]);
      for (int32_t q = memberStart[g]; q < memberStart[g + 1]; ++q) order.push_back(members[q]);
    }
    // The node-block pattern, upper triangle by columns.
    cholmod_factor* symbolic = nullptr;
    {
      // Two coupled groups count as a full block, whichever of their equations the pattern
      // couples, so members of a group share one structure and later values anywhere in those
      // blocks fit. Since members ascend, the test members[q] <= e ends each scan at the diagonal.
      // This pass only counts; the filling loop below must apply the same tests or the arrays
      // would not match.
      int64_t entries = 0;
      for (int32_t e = 0; e < n; ++e) {
        const int32_t g = groupOf[e];
        for (int32_t q = memberStart[g]; q < memberStart[g + 1] && members[q] <= e; ++q) ++entries;
        for (int64_t p = adjStart[g]; p < adjStart[g + 1]; ++p) {
          const int32_t h = adj[p];
          for (int32_t q = memberStart[h]; q < memberStart[h + 1] && members[q] <= e; ++q) ++entries;
        }
      }
      // The first 0 after the size marks the columns as unsorted: each lists its own group first
      // and then the neighbours.
      cholmod_sparse* a = cholmod_l_allocate_sparse(n, n, static_cast<size_t>(entries), 0, 1, 1, CHOLMOD_PATTERN, cc);
      if (!a) return false;
      auto* ap = static_cast<SuiteSparse_long*>(a->p);
      auto* ai = static_cast<SuiteSparse_long*>(a->i);
      int64_t at = 0;
      for (int32_t e = 0; e < n; ++e) {
        ap[e] = at;
        const int32_t g = groupOf[e];
        for (int32_t q = memberStart[g]; q < memberStart[g + 1] && members[q] <= e; ++q) ai[at++] = members[q];
        for (int64_t p = adjStart[g]; p < adjStart[g + 1]; ++p) {
          const int32_t h = adj[p];
          for (int32_t q = memberStart[h]; q < memberStart[h + 1] && members[q] <= e; ++q) ai[at++] = members[q];
        }
      }
      ap[n] = at;
      // One method, the given ordering, so CHOLMOD tries no ordering of its own. The postorder may
      // still rearrange `order`, which is why the final numbering is read from symbolic->Perm and
      // not from `order`.
      cc->nmethods = 1;
      cc->method[0].ordering = CHOLMOD_GIVEN;
      cc->postorder = 1;
      cc->supernodal = CHOLMOD_SUPERNODAL;
      symbolic = cholmod_l_analyze_p(a, order.data(), nullptr, 0, cc);
      cholmod_l_free_sparse(&a, cc);
      if (!symbolic || !symbolic->is_super) {
        cholmod_l_free_factor(&symbolic, cc);
        return false;
      }
    }
    // Our copy of the symbolic factor.
    const auto* perm = static_cast<const SuiteSparse_long*>(symbolic->Perm);
    const auto* super = static_cast<const SuiteSparse_long*>(symbolic->super);
    const auto* pi = static_cast<const SuiteSparse_long*>(symbolic->pi);
    const auto* s = static_cast<const SuiteSparse_long*>(symbolic->s);
    const int32_t ns = static_cast<int32_t>(symbolic->nsuper);
    // perm_ gives the equation at a position, inverse_ the position of an equation. The factor
    // works in positions throughout; only Run, Solve and Replaced translate.
    perm_.resize(static_cast<size_t>(n));
    inverse_.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
      perm_[k] = static_cast<int32_t>(perm[k]);
      inverse_[perm_[k]] = k;
    }
    supernodes_ = ns;
    // Supernode j owns the columns first_[j] .. first_[j + 1] - 1, and its rows are
    // rows_[rowStart_[j]] up to the next start. The rows begin with its own columns, so the k-th
    // one is the first row below them.
    first_.resize(static_cast<size_t>(ns) + 1);
    rowStart_.resize(static_cast<size_t>(ns) + 1);
    panelStart_.resize(static_cast<size_t>(ns) + 1);
    for (int32_t j = 0; j <= ns; ++j) {
      first_[j] = static_cast<int32_t>(super[j]);
      rowStart_[j] = pi[j];
    }
    rows_.resize(static_cast<size_t>(pi[ns]));
    for (int64_t k = 0; k < pi[ns]; ++k) rows_[k] = static_cast<int32_t>(s[k]);
    cholmod_l_free_factor(&symbolic, cc);

    // The tree of the supernodes, its postorder, and the stack it needs.
    std::vector<int32_t> superOf(static_cast<size_t>(n)), parent(static_cast<size_t>(ns), -1);
    panelStart_[0] = 0;
    for (int32_t j = 0; j < ns; ++j) {
      for (int32_t c = first_[j]; c < first_[j + 1]; ++c) superOf[c] = j;
      const int64_t m = rowStart_[j + 1] - rowStart_[j], k = first_[j + 1] - first_[j];
      // A panel keeps full columns, the unused upper part of its triangle included. A supernode of
      // 2 columns and 5 rows takes 10 doubles here and leaves a 3 x 3 update.
      panelStart_[j + 1] = panelStart_[j] + m * k;
      maxFront_ = std::max<int32_t>(maxFront_, static_cast<int32_t>(m));
    }
    children_.assign(static_cast<size_t>(ns), 0);
    for (int32_t j = 0; j < ns; ++j) {
      const int64_t k = first_[j + 1] - first_[j];
      // The parent is the supernode that owns the first row below j's own columns, the first place
      // where its update is needed. A supernode without such rows is a root.
      if (rowStart_[j] + k < rowStart_[j + 1]) {
        parent[j] = superOf[rows_[rowStart_[j] + k]];
        // A parent always comes later than its child; this is checked because the walk below
        // depends on a tree without cycles.
        if (parent[j] <= j) return false;
        ++children_[parent[j]];
      }
    }
    std::vector<int32_t> childStart(static_cast<size_t>(ns) + 1, 0), child(static_cast<size_t>(ns));
    for (int32_t j = 0; j < ns; ++j)
      if (parent[j] >= 0) ++childStart[parent[j] + 1];
    for (int32_t j = 0; j < ns; ++j) childStart[j + 1] += childStart[j];
    {
      std::vector<int32_t> next(childStart.begin(), childStart.end() - 1);
      for (int32_t j = 0; j < ns; ++j)
        if (parent[j] >= 0) child[next[parent[j]]++] = j;
    }
    order_.clear();
    order_.reserve(static_cast<size_t>(ns));
    // The walk keeps its own stack instead of recursing, so a long chain of supernodes cannot
    // exhaust the call stack. A supernode is written to order_ only after all its children.
    std::vector<std::pair<int32_t, int32_t>> path;  // supernode, next child
    for (int32_t root = 0; root < ns; ++root) {
      if (parent[root] >= 0) continue;
      path.emplace_back(root, childStart[root]);
      while (!path.empty()) {
        auto& top = path.back();
        if (top.second < childStart[top.first + 1]) {
          // The child index is advanced before emplace_back, which may move the vector's storage
          // and leave `top` dangling.
          const int32_t c = child[top.second++];
          path.emplace_back(c, childStart[c]);
        } else {
          order_.push_back(top.first);
          path.pop_back();
        }
      }
    }
    // A rehearsal of MultifrontalPass's stack to find its peak: each supernode takes off its
    // children's updates, then puts its own u x u square on. Children leaving 3 x 3 and 2 x 2 and
    // a parent leaving 1 x 1 give 9, 13, then 1, so stackSize_ is 13. Any change to the order of
    // pops and pushes there must be made here too.
    int64_t used = 0;
    std::vector<int64_t> sizes;
    for (int32_t j : order_) {
      for (int32_t c = 0; c < children_[j]; ++c) {
        used -= sizes.back();
        sizes.pop_back();
      }
      const int64_t u = (rowStart_[j + 1] - rowStart_[j]) - (first_[j + 1] - first_[j]);
      if (u > 0) {
        sizes.push_back(u * u);
        used += u * u;
        stackSize_ = std::max(stackSize_, used);
      }
    }
    // Set last: an analysis that stops earlier leaves n_ at 0, and Run and Factorize then refuse
    // the partly filled arrays.
    n_ = n;
    return true;
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  } catch (const std::length_error&) {
    Clear();
    return false;
  }
}

namespace {

// The multifrontal pass over the supernodes in `order`. With `panels` the
// factor's columns are kept there.
PELSAR_SIMD_CLONES
int32_t MultifrontalPass(int32_t supernodes, const int32_t* order, const int32_t* children, const int32_t* first,
                         const int64_t* rowStart, const int32_t* rows, const int64_t* panelStart,
                         const int64_t* colStart, const int32_t* colRow, const double* colValue, int32_t* position,
                         double* front, double* stack, double* w, double* panels, double* pivots, char* replaced,
                         PivotTally& tally) {
  // The updates waiting on the stack: their supernode and start.
  std::vector<std::pair<int32_t, int64_t>> waiting;
  waiting.reserve(64);
  // The first free double of the stack. Everything below it belongs to the updates in `waiting`.
  int64_t top = 0;
  for (int32_t at = 0; at < supernodes; ++at) {
    const int32_t j = order[at];
    const int32_t f = first[j];
    const int64_t k = first[j + 1] - f;
    const int32_t* r = rows + rowStart[j];
    const int64_t m = rowStart[j + 1] - rowStart[j];
    for (int64_t i = 0; i < m; ++i) position[r[i]] = static_cast<int32_t>(i);
    // The front still holds the previous supernode's numbers, so the lower triangle is cleared,
    // starting from the multiple of four at or above the diagonal: row 4 for column 6. What stands
    // higher is never used as input.
    for (int64_t c = 0; c < m; ++c) std::fill(front + c * m + (c & ~int64_t{3}), front + (c + 1) * m, 0.0);
    // The matrix's own columns.
    for (int64_t c = 0; c < k; ++c) {
      double* col = front + c * m;
      for (int64_t p = colStart[f + c]; p < colStart[f + c + 1]; ++p) {
        const int32_t i = colRow[p];
        const int32_t at2 = position[i];
        // An entry whose row is not in this front was not in the analysed pattern and has no place
        // in the factor, so the pass ends. The arrays left half used do no harm: position belongs
        // to this Run alone and the front is cleared before each use.
        if (at2 < 0 || at2 >= m || r[at2] != i) return SupernodalFactor::kOutsidePattern;
        col[at2] += colValue[p];
      }
    }
    // The children's updates, the last pushed first.
    for (int32_t q = 0; q < children[j]; ++q) {
      // Postorder makes the children of j the last children[j] entries of `waiting`, whatever
      // subtrees were worked on before.
      const auto [c, start] = waiting.back();
      waiting.pop_back();
      const int64_t kc = first[c + 1] - first[c];
      // The child's rows below its own columns, which are the rows and columns of its update. They
      // ascend in both fronts, so a >= b lands in the lower triangle of the parent.
      const int32_t* rc = rows + rowStart[c] + kc;
      const int64_t u = rowStart[c + 1] - rowStart[c] - kc;
      const double* upd = stack + start;
      for (int64_t b = 0; b < u; ++b) {
        double* col = front + position[rc[b]] * m;
        const double* src = upd + b * u;
        for (int64_t a = b; a < u; ++a) col[position[rc[a]]] += src[a];
      }
      // Frees the child's square. The last child taken off lies lowest, so top ends at its start,
      // and j's own update overwrites the children's, which are by now in the front.
      top = start;
    }
    PartialFactor(front, m, k, w, tally);
    for (int64_t c = 0; c < k; ++c) {
      const double d = front[c * m + c];
      if (pivots) pivots[f + c] = d;
      // PartialFactor stores the exact constant, so comparing for equality finds the replaced
      // pivots.
      if (replaced) replaced[f + c] = d == kReplacedPivot;
    }
    if (panels) std::memcpy(panels + panelStart[j], front, sizeof(double) * static_cast<size_t>(m * k));
    const int64_t u = m - k;
    if (u > 0) {
      double* upd = stack + top;
      for (int64_t b = 0; b < u; ++b) {
        // Only the lower triangle is copied. The upper half of the square keeps whatever the stack
        // held, and the assembly above reads only from the diagonal down.
        const double* src = front + (k + b) * m + k;
        std::memcpy(upd + b * u + b, src + b, sizeof(double) * static_cast<size_t>(u - b));
      }
      waiting.emplace_back(j, top);
      top += u * u;
    }
    for (int64_t i = 0; i < m; ++i) position[r[i]] = -1;
  }
  return 0;
}

}  // namespace

// With `panels` the factor is kept and the result is the number of replaced pivots; without, it is
// the number of negative ones. The matrix must have the size analysed and hold only its lower
// triangle. Although const, it writes the shared front_, stack_ and w_, so calls on one object
// must follow one another.
int32_t SupernodalFactor::Run(const CompressedRows& a, double* panels, std::vector<double>* pivots,
                              std::vector<char>* replaced) const {
  if (n_ <= 0 || a.rows != n_) return kOutsidePattern;
  try {
    Workspace ws;
    // The matrix by columns of the numbered order.
    ws.colStart.assign(static_cast<size_t>(n_) + 1, 0);
    for (int32_t r = 0; r < n_; ++r)
      for (int64_t p = a.start[r]; p < a.start[r + 1]; ++p) {
        const int32_t c = a.column[p];
        if (c < 0 || c > r) return kOutsidePattern;
        // The new numbering can turn an entry of the lower triangle into one of the upper, so the
        // smaller position is taken as column and the larger as row. Entry (5, 2) with positions 1
        // and 4 goes to column 1, row 4.
        ++ws.colStart[std::min(inverse_[r], inverse_[c]) + 1];
      }
    for (int32_t c = 0; c < n_; ++c) ws.colStart[c + 1] += ws.colStart[c];
    ws.colRow.resize(static_cast<size_t>(ws.colStart[n_]));
    ws.colValue.resize(static_cast<size_t>(ws.colStart[n_]));
    {
      std::vector<int64_t> next(ws.colStart.begin(), ws.colStart.end() - 1);
      for (int32_t r = 0; r < n_; ++r)
        for (int64_t p = a.start[r]; p < a.start[r + 1]; ++p) {
          const int32_t pr = inverse_[r], pc = inverse_[a.column[p]];
          const int64_t at = next[std::min(pr, pc)]++;
          ws.colRow[at] = std::max(pr, pc);
          ws.colValue[at] = a.value[p];
        }
    }
    const size_t frontSize = static_cast<size_t>(maxFront_) * static_cast<size_t>(maxFront_);
    // The fronts' memory, kept from one factorization or count to the next.
    if (!front_) front_ = static_cast<double*>(AllocateZeroedBlock(std::max<size_t>(frontSize, 1) * sizeof(double)));
    if (!stack_)
      stack_ = static_cast<double*>(
          AllocateZeroedBlock(std::max<size_t>(static_cast<size_t>(stackSize_), 1) * sizeof(double)));
    if (!w_) w_ = static_cast<double*>(AllocateZeroedBlock((static_cast<size_t>(maxFront_) * kBlock + 4) * sizeof(double)));
    // All three or none: if one is missing, the others are given back too, so a failed call holds
    // no memory.
    if (!front_ || !stack_ || !w_) {
      ReleaseWorkspace();
      return kNoMemory;
    }
    ws.position.assign(static_cast<size_t>(n_), -1);
    if (pivots) pivots->assign(static_cast<size_t>(n_), 0.0);
    if (replaced) replaced->assign(static_cast<size_t>(n_), 0);
    PivotTally tally;
    const int32_t status = MultifrontalPass(
        supernodes_, order_.data(), children_.data(), first_.data(), rowStart_.data(), rows_.data(),
        panelStart_.data(), ws.colStart.data(), ws.colRow.data(), ws.colValue.data(), ws.position.data(),
        front_, stack_, w_, panels, pivots ? pivots->data() : nullptr,
        replaced ? replaced->data() : nullptr, tally);
    if (status < 0) return status;
    return panels ? tally.replaced : tally.negative;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  } catch (const std::length_error&) {
    return kNoMemory;
  }
}

int32_t SupernodalFactor::Factorize(const CompressedRows& a) {
  if (n_ <= 0) {
    ReleaseFactor();
    return kOutsidePattern;
  }
  // The lent memory: the panels first, then the fronts if they fit too.
  double* lent = lent_;
  size_t room = lentSize_;
  // The loan is moved to locals because ReleaseFactor clears it, and the old factor must go before
  // the new one is placed.
  lent_ = nullptr;
  lentSize_ = 0;
  ReleaseFactor();
  const size_t entries = static_cast<size_t>(FactorEntries());
  // If the panels do not fit, the loan is not used at all, not even for the smaller work arrays.
  if (lent && entries <= room) {
    panels_ = lent;
    panelsLent_ = true;
    const size_t frontSize = static_cast<size_t>(maxFront_) * static_cast<size_t>(maxFront_);
    const size_t stackSize = static_cast<size_t>(std::max<int64_t>(stackSize_, 1));
    const size_t wSize = static_cast<size_t>(maxFront_) * kBlock + 4;
    // The layout is panels, front, stack, w, with the sizes Run would allocate. With 1000 panel
    // entries, a largest front of 50 and a stack of 900 it needs 1000 + 2500 + 900 + 1604 = 6004
    // doubles. With less room Run allocates the three itself.
    if (entries + frontSize + stackSize + wSize <= room) {
      front_ = lent + entries;
      stack_ = front_ + frontSize;
      w_ = stack_ + stackSize;
      workspaceLent_ = true;
    }
  } else {
    panels_ = static_cast<double*>(AllocateZeroedBlock(entries * sizeof(double)));
  }
  if (!panels_) return kNoMemory;
  const int32_t result = Run(a, panels_, &pivots_, &replaced_);
  if (result < 0) {
    ReleaseFactor();
    return result;
  }
  // Set only once the pass has succeeded, since Solve and Replaced take it as their sign that
  // panels_, pivots_ and replaced_ are complete.
  factorized_ = true;
  return result;
}

// Makes the same pass without storing columns or pivots, so a factor already held stays valid and
// can still be used by Solve afterwards.
int32_t SupernodalFactor::CountNegativePivots(const CompressedRows& a) const {
  return Run(a, nullptr, nullptr, nullptr);
}

namespace {

// Forward and backward passes over the factor for G lanes of four vectors,
// x holding position-major rows of 4 G values. Each supernode's rows below
// its own columns are summed into `t` (contiguous) four columns at a time
// and scattered once (forward), or gathered once into `t` (backward).
template <int G>
PELSAR_INLINE void SolveLanes(int32_t supernodes, const int32_t* first, const int64_t* rowStart, const int32_t* rows,
                              const int64_t* panelStart, const double* panels, const double* pivots, int32_t n,
                              double* x, double* t, long double* energy) {
  // The values of one position for all vectors lie together: vector v at position p is x[p * W +
  // v]. With G = 2, position 3 starts at x[24].
  constexpr int W = 4 * G;
  auto at = [&](int64_t position) { return x + position * W; };
  for (int32_t j = 0; j < supernodes; ++j) {
    const int32_t f = first[j];
    const int64_t k = first[j + 1] - f, m = rowStart[j + 1] - rowStart[j], u = m - k;
    const int32_t* below = rows + rowStart[j] + k;
    const double* panel = panels + panelStart[j];
    // The supernode's own unit triangle comes first: the rows below may only be updated with
    // finished values of its columns. Column c is final here, as all earlier columns have been
    // subtracted.
    for (int64_t c = 0; c < k; ++c) {
      Lanes xc[G];
      for (int g = 0; g < G; ++g) xc[g] = LoadLanes(at(f + c) + 4 * g);
      const double* l = panel + c * m;
      for (int64_t i = c + 1; i < k; ++i) {
        const Lanes li = Broadcast(l[i]);
        double* xi = at(f + i);
        for (int g = 0; g < G; ++g) StoreLanes(xi + 4 * g, LoadLanes(xi + 4 * g) - li * xc[g]);
      }
    }
    if (u <= 0) continue;
    std::fill(t, t + u * W, 0.0);
    int64_t c = 0;
    for (; c + 4 <= k; c += 4) {
      Lanes x0[G], x1[G], x2[G], x3[G];
      for (int g = 0; g < G; ++g) {
        x0[g] = LoadLanes(at(f + c) + 4 * g);
        x1[g] = LoadLanes(at(f + c + 1) + 4 * g);
        x2[g] = LoadLanes(at(f + c + 2) + 4 * g);
        x3[g] = LoadLanes(at(f + c + 3) + 4 * g);
      }
      const double* l0 = panel + c * m + k;
      const double* l1 = l0 + m;
      const double* l2 = l1 + m;
      const double* l3 = l2 + m;
      for (int64_t i = 0; i < u; ++i) {
        const Lanes a0 = Broadcast(l0[i]), a1 = Broadcast(l1[i]), a2 = Broadcast(l2[i]), a3 = Broadcast(l3[i]);
        double* ti = t + i * W;
        for (int g = 0; g < G; ++g) {
          Lanes v = LoadLanes(ti + 4 * g);
          v += a0 * x0[g];
          v += a1 * x1[g];
          v += a2 * x2[g];
          v += a3 * x3[g];
          StoreLanes(ti + 4 * g, v);
        }
      }
    }
    for (; c < k; ++c) {
      Lanes xc[G];
      for (int g = 0; g < G; ++g) xc[g] = LoadLanes(at(f + c) + 4 * g);
      const double* l = panel + c * m + k;
      for (int64_t i = 0; i < u; ++i) {
        const Lanes a = Broadcast(l[i]);
        double* ti = t + i * W;
        for (int g = 0; g < G; ++g) StoreLanes(ti + 4 * g, LoadLanes(ti + 4 * g) + a * xc[g]);
      }
    }
    for (int64_t i = 0; i < u; ++i) {
      double* xi = at(below[i]);
      const double* ti = t + i * W;
      for (int g = 0; g < G; ++g) StoreLanes(xi + 4 * g, LoadLanes(xi + 4 * g) - LoadLanes(ti + 4 * g));
    }
  }
  // Between the passes x holds z = L^-1 b, and b^T K^-1 b is the sum of z * z / d, so the energy
  // is complete before the backward pass. Unused lanes are zero and add nothing.
  for (int32_t p = 0; p < n; ++p) {
    double* xp = at(p);
    const double d = pivots[p];
    for (int v = 0; v < W; ++v) {
      const double b = xp[v];
      const double y = b / d;
      energy[v] += static_cast<long double>(b) * y;
      xp[v] = y;
    }
  }
  // In reverse, every row below a supernode belongs to a later one and is already final when it is
  // gathered into t.
  for (int32_t j = supernodes - 1; j >= 0; --j) {
    const int32_t f = first[j];
    const int64_t k = first[j + 1] - f, m = rowStart[j + 1] - rowStart[j], u = m - k;
    const int32_t* below = rows + rowStart[j] + k;
    const double* panel = panels + panelStart[j];
    if (u > 0) {
      for (int64_t i = 0; i < u; ++i) std::memcpy(t + i * W, at(below[i]), sizeof(double) * W);
      int64_t c = 0;
      for (; c + 4 <= k; c += 4) {
        // The four columns read only t, not one another's values, so their sums can run side by
        // side. The coupling among the supernode's own columns is left to the triangle at the end.
        Lanes s0[G], s1[G], s2[G], s3[G];
        for (int g = 0; g < G; ++g) s0[g] = s1[g] = s2[g] = s3[g] = Broadcast(0.0);
        const double* l0 = panel + c * m + k;
        const double* l1 = l0 + m;
        const double* l2 = l1 + m;
        const double* l3 = l2 + m;
        for (int64_t i = 0; i < u; ++i) {
          const Lanes a0 = Broadcast(l0[i]), a1 = Broadcast(l1[i]), a2 = Broadcast(l2[i]), a3 = Broadcast(l3[i]);
          const double* ti = t + i * W;
          for (int g = 0; g < G; ++g) {
            const Lanes v = LoadLanes(ti + 4 * g);
            s0[g] += a0 * v;
            s1[g] += a1 * v;
            s2[g] += a2 * v;
            s3[g] += a3 * v;
          }
        }
        for (int g = 0; g < G; ++g) {
          StoreLanes(at(f + c) + 4 * g, LoadLanes(at(f + c) + 4 * g) - s0[g]);
          StoreLanes(at(f + c + 1) + 4 * g, LoadLanes(at(f + c + 1) + 4 * g) - s1[g]);
          StoreLanes(at(f + c + 2) + 4 * g, LoadLanes(at(f + c + 2) + 4 * g) - s2[g]);
          StoreLanes(at(f + c + 3) + 4 * g, LoadLanes(at(f + c + 3) + 4 * g) - s3[g]);
        }
      }
      for (; c < k; ++c) {
        Lanes s0[G];
        for (int g = 0; g < G; ++g) s0[g] = Broadcast(0.0);
        const double* l = panel + c * m + k;
        for (int64_t i = 0; i < u; ++i) {
          const Lanes a = Broadcast(l[i]);
          for (int g = 0; g < G; ++g) s0[g] += a * LoadLanes(t + i * W + 4 * g);
        }
        for (int g = 0; g < G; ++g) StoreLanes(at(f + c) + 4 * g, LoadLanes(at(f + c) + 4 * g) - s0[g]);
      }
    }
    // From the last column upward, so that the rows c + 1 .. k - 1 already hold their final values
    // when column c reads them.
    for (int64_t c = k - 1; c >= 0; --c) {
      Lanes s0[G];
      for (int g = 0; g < G; ++g) s0[g] = Broadcast(0.0);
      const double* l = panel + c * m;
      for (int64_t i = c + 1; i < k; ++i) {
        const Lanes a = Broadcast(l[i]);
        for (int g = 0; g < G; ++g) s0[g] += a * LoadLanes(at(f + i) + 4 * g);
      }
      for (int g = 0; g < G; ++g) StoreLanes(at(f + c) + 4 * g, LoadLanes(at(f + c) + 4 * g) - s0[g]);
    }
  }
}

PELSAR_SIMD_CLONES
void SolveGroup(int lanes, int32_t supernodes, const int32_t* first, const int64_t* rowStart, const int32_t* rows,
                const int64_t* panelStart, const double* panels, const double* pivots, int32_t n, double* x,
                double* t, long double* energy) {
  // Turns the run-time width into a template constant, so the inner loops over the lanes have a
  // fixed length. The caller passes 1 or kSolveGroup / 4.
  if (lanes == 1)
    SolveLanes<1>(supernodes, first, rowStart, rows, panelStart, panels, pivots, n, x, t, energy);
  else
    SolveLanes<kSolveGroup / 4>(supernodes, first, rowStart, rows, panelStart, panels, pivots, n, x, t, energy);
}

}  // namespace

// Without a factor it returns at once, leaving b and energies as they were. Otherwise each vector
// is overwritten with its solution, in the caller's numbering.
void SupernodalFactor::Solve(double* const* b, int32_t count, double* energies) const {
  if (!factorized_ || count <= 0) return;
  std::vector<double> x, t(static_cast<size_t>(maxFront_) * kSolveGroup + 4);
  for (int32_t v0 = 0; v0 < count; v0 += kSolveGroup) {
    const int32_t vectors = std::min<int32_t>(kSolveGroup, count - v0);
    // Eleven vectors make one pass of eight with two lanes and one of three with a single lane,
    // four values wide.
    const int lanes = vectors <= 4 ? 1 : kSolveGroup / 4;
    const int width = 4 * lanes;
    // Cleared for each group, so the places without a vector hold zeros rather than results of the
    // group before.
    x.assign(static_cast<size_t>(n_) * width, 0.0);
    for (int32_t p = 0; p < n_; ++p) {
      const int32_t e = perm_[p];
      for (int32_t v = 0; v < vectors; ++v) x[static_cast<size_t>(p) * width + v] = b[v0 + v][e];
    }
    long double energy[kSolveGroup] = {};
    SolveGroup(lanes, supernodes_, first_.data(), rowStart_.data(), rows_.data(), panelStart_.data(),
               panels_, pivots_.data(), n_, x.data(), t.data(), energy);
    for (int32_t p = 0; p < n_; ++p) {
      const int32_t e = perm_[p];
      for (int32_t v = 0; v < vectors; ++v) b[v0 + v][e] = x[static_cast<size_t>(p) * width + v];
    }
    if (energies)
      for (int32_t v = 0; v < vectors; ++v) energies[v0 + v] = static_cast<double>(energy[v]);
  }
}

// A single vector runs through the same four-wide kernel, with three places at zero. The result is
// 0 when there is no factor.
double SupernodalFactor::Solve(double* b) const {
  double energy = 0.0;
  Solve(&b, 1, &energy);
  return energy;
}
