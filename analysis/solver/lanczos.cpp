#include "analysis/solver/lanczos.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <stdexcept>

#include "analysis/solver/skyline.h"
#include "model/messages.h"

namespace {

constexpr int kRefineMessage = 10031;  // " Affinamento modale ..."
constexpr int kRefineIterations = 200;
// A Ritz pair has converged when the M-norm of K^-1 M y - theta y is below
// this fraction of theta: theta is then right to about the square of it
// over the relative gap to the next value, and to 1e-8 at worst.
constexpr double kTolerance = 1e-8;
// A new basis vector that keeps less than this fraction of its norm after
// the orthogonalization adds nothing the basis does not hold.
constexpr double kDeflation = 1e-10;
constexpr int kMaxRestarts = 400;
constexpr int kMaxChecks = 8;
// The count is taken a little below the last mode found, so that the
// rounding of that mode's own value cannot put it on the wrong side.
constexpr double kCountMargin = 1e-6;

using Matrix = Eigen::MatrixXd;
using Vector = Eigen::VectorXd;
using MatrixMap = Eigen::Map<Matrix>;
using VectorMap = Eigen::Map<Vector>;

double Dot(const double* x, const double* y, int32_t n) {
  return n > 0 ? static_cast<double>(DotProduct(x, y, n)) : 0.0;
}

// The generator of the start vectors: a fixed linear congruential sequence,
// so that every run finds the same modes.
int NextRandom(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7fffu);
}

}  // namespace

cLanczos::cLanczos(EigenOperators& ops, int32_t length, int32_t maximum, int32_t requested) : ops_(ops) {
  n = std::max<int32_t>(length, 0);
  maximum = std::min(std::max<int32_t>(maximum, 0), n);
  k = std::min(std::max<int32_t>(requested, 0), maximum);
  m = std::min(std::max(static_cast<int32_t>(std::lround(2.5 * k)), k + 6), maximum);
  block = std::min<int32_t>(3, std::max<int32_t>(k, 1));
  // Room for the kept modes, the pending block and a few new vectors at
  // every restart.
  capacity = std::min(n, std::max(m, k + 2 * block + 2));
  try {
    // The basis (tens of megabytes on a large building) from the
    // large-block storage.
    own_.reset(static_cast<double*>(AllocateZeroedBlock(sizeof(double) * static_cast<size_t>(capacity - k) * n)));
    if (!own_ && capacity > k) throw std::bad_alloc();
    column_.assign(static_cast<size_t>(capacity), nullptr);
    for (int32_t s = k; s < capacity; ++s) column_[s] = own_.get() + static_cast<size_t>(s - k) * n;
    h_.assign(static_cast<size_t>(capacity) * capacity, 0.0);
    w_.assign(static_cast<size_t>(n), 0.0);
    mw_.assign(static_cast<size_t>(n), 0.0);
    images_.assign(static_cast<size_t>(kBatch) * n, 0.0);
    c_.assign(static_cast<size_t>(capacity), 0.0);
    c2_.assign(static_cast<size_t>(capacity), 0.0);
    theta_.reserve(static_cast<size_t>(capacity));
    z_.reserve(static_cast<size_t>(capacity) * capacity);
    residual_.reserve(static_cast<size_t>(capacity));
    ok = true;
  } catch (const std::bad_alloc&) {
    ok = false;
  } catch (const std::length_error&) {
    ok = false;
  }
}

void cLanczos::ReleaseBlock::operator()(double* block) const { ReleaseZeroedBlock(block); }

void cLanczos::SolveImages(int32_t count, const bool* keep) {
  double* x[kBatch];
  int32_t used = 0;
  for (int32_t i = 0; i < count; ++i)
    if (!keep || keep[i]) x[used++] = images_.data() + static_cast<size_t>(i) * n;
  if (used == 0) return;
  ops_.SolveMany(x, used, nullptr);
}

void cLanczos::ApplyToBasis(int32_t first, int32_t count) {
  for (int32_t i = 0; i < count; ++i) Mass(V(first + i), images_.data() + static_cast<size_t>(i) * n);
  SolveImages(count, nullptr);
}

void cLanczos::BasisTimes(const double* x, int32_t count, double* c) const {
  const VectorMap xv(const_cast<double*>(x), n);
  for (int32_t i = 0; i < count; ++i) c[i] = VectorMap(column_[i], n).dot(xv);
}

void cLanczos::SubtractBasis(const double* c, int32_t count, double* w) const {
  // Four basis vectors per pass over w.
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const double* a = column_[i];
    const double* b = column_[i + 1];
    const double* d = column_[i + 2];
    const double* e = column_[i + 3];
    const double ca = c[i], cb = c[i + 1], cd = c[i + 2], ce = c[i + 3];
    for (int32_t r = 0; r < n; ++r) w[r] -= (ca * a[r] + cb * b[r]) + (cd * d[r] + ce * e[r]);
  }
  for (; i < count; ++i) {
    const double* a = column_[i];
    const double ca = c[i];
    for (int32_t r = 0; r < n; ++r) w[r] -= ca * a[r];
  }
}

void cLanczos::CombineBasis(int32_t keep) {
  const int32_t e = expanded_;
  MatrixMap z(z_.data(), e, e);
  // Over blocks of rows: every expanded vector's rows are read before the
  // first `keep` are written.
  constexpr int32_t kRows = 512;
  Matrix part(kRows, e), rows(kRows, keep);
  for (int32_t r0 = 0; r0 < n; r0 += kRows) {
    const int32_t count = std::min(kRows, n - r0);
    for (int32_t c = 0; c < e; ++c) part.col(c).head(count) = VectorMap(column_[c] + r0, count);
    rows.topRows(count).noalias() = part.topRows(count) * z.leftCols(keep);
    for (int32_t c = 0; c < keep; ++c) VectorMap(column_[c] + r0, count) = rows.col(c).head(count);
  }
}

void cLanczos::Orthogonalize(double* w, int32_t count, double* coefficients, double& before, double& after) {
  before = std::sqrt(std::max(Mass(w, mw_.data()), 0.0));
  std::fill(coefficients, coefficients + count, 0.0);
  for (int pass = 0; pass < 2 && count > 0; ++pass) {
    if (pass > 0) Mass(w, mw_.data());
    BasisTimes(mw_.data(), count, c2_.data());
    SubtractBasis(c2_.data(), count, w);
    for (int32_t i = 0; i < count; ++i) coefficients[i] += c2_[i];
  }
  after = count > 0 ? std::sqrt(std::max(Mass(w, mw_.data()), 0.0)) : before;
}

bool cLanczos::AddStartVectors(int32_t count, bool smooth) {
  // Each start vector adds at most one basis vector: every one of them finds
  // room.
  count = std::min({count, capacity - columns_, kBatch});
  if (count <= 0) return false;
  double* r = w_.data();
  bool live[kBatch];
  for (int32_t b = 0; b < count; ++b) {
    for (int32_t e = n - 1; e >= 0; --e) r[e] = NextRandom(seed_);
    Mass(r, images_.data() + static_cast<size_t>(b) * n);
  }
  SolveImages(count, nullptr);
  bool any = false;
  for (int32_t b = 0; b < count; ++b) {
    const double* x = images_.data() + static_cast<size_t>(b) * n;
    // A zero mass reaches nothing: no second solve.
    live[b] = Dot(x, x, n) > 0.0;
    any = any || live[b];
  }
  if (!any) return false;
  if (smooth) {
    for (int32_t b = 0; b < count; ++b) {
      if (!live[b]) continue;
      double* x = images_.data() + static_cast<size_t>(b) * n;
      Mass(x, r);
      std::copy(r, r + n, x);
    }
    SolveImages(count, live);
  }
  any = false;
  for (int32_t b = 0; b < count; ++b) {
    if (!live[b]) continue;
    double* w = images_.data() + static_cast<size_t>(b) * n;
    double before = 0.0, after = 0.0;
    Orthogonalize(w, columns_, c_.data(), before, after);
    if (!(after > kDeflation * before) || !(after > 0.0)) continue;
    double* v = V(columns_++);
    for (int32_t e = 0; e < n; ++e) v[e] = w[e] / after;
    any = true;
  }
  return any;
}

bool cLanczos::Expand() {
  MatrixMap h(h_.data(), capacity, capacity);
  ProgressStep(-std::max(capacity - expanded_, 1));
  while (true) {
    if (expanded_ == columns_) {
      // Nothing pending: the basis is an invariant space. A new start
      // vector continues the search; when it brings nothing new, every
      // mode the mass reaches is in the basis.
      if (columns_ >= capacity) return columns_ < n;
      if (!AddStartVectors(1, false)) return false;
      continue;
    }
    if (columns_ >= capacity && columns_ < n) return true;
    // The pending vectors, as many as are sure to be expanded before the
    // basis is full, go through the operator together; each is then
    // orthogonalized against the basis as it stands at its turn.
    const int32_t batch = std::max<int32_t>(1, std::min({columns_ - expanded_, capacity - columns_, kBatch}));
    ApplyToBasis(expanded_, batch);
    for (int32_t p = 0; p < batch; ++p) {
      double* w = images_.data() + static_cast<size_t>(p) * n;
      double before = 0.0, after = 0.0;
      Orthogonalize(w, columns_, c_.data(), before, after);
      for (int32_t i = 0; i < columns_; ++i) h(i, expanded_) = c_[i];
      if (columns_ < capacity && after > kDeflation * before && after > 0.0) {
        double* v = V(columns_);
        for (int32_t e = 0; e < n; ++e) v[e] = w[e] / after;
        h(columns_, expanded_) = after;
        ++columns_;
      }
      ++expanded_;
      ProgressStep(1);
      if (columns_ >= n && expanded_ == columns_) return false;
    }
  }
}

void cLanczos::RayleighRitz() {
  const int32_t e = expanded_;
  MatrixMap h(h_.data(), capacity, capacity);
  Matrix t = h.topLeftCorner(e, e);
  t = 0.5 * (t + t.transpose()).eval();
  Eigen::SelfAdjointEigenSolver<Matrix> solver(t);
  // Decreasing theta; equal values keep the order the solver gave them.
  theta_.assign(static_cast<size_t>(e), 0.0);
  z_.assign(static_cast<size_t>(e) * e, 0.0);
  residual_.assign(static_cast<size_t>(e), 0.0);
  MatrixMap z(z_.data(), e, e);
  for (int32_t j = 0; j < e; ++j) {
    theta_[j] = solver.eigenvalues()(e - 1 - j);
    z.col(j) = solver.eigenvectors().col(e - 1 - j);
  }
  const int32_t pending = columns_ - e;
  rz_.assign(static_cast<size_t>(pending) * e, 0.0);
  if (pending > 0) {
    MatrixMap r(rz_.data(), pending, e);
    r.noalias() = h.block(e, 0, pending, e) * z;
    for (int32_t j = 0; j < e; ++j) residual_[j] = r.col(j).norm();
  }
}

void cLanczos::Restart(int32_t keep, bool dropResidual) {
  const int32_t e = expanded_, pending = columns_ - e;
  MatrixMap z(z_.data(), e, e);
  // The kept Ritz vectors V Z, in place.
  CombineBasis(keep);
  for (int32_t r = 0; r < pending; ++r) std::copy(V(e + r), V(e + r) + n, V(keep + r));
  MatrixMap h(h_.data(), capacity, capacity);
  Matrix coupling;
  if (pending > 0 && !dropResidual) coupling = h.block(e, 0, pending, e) * z.leftCols(keep);
  h.setZero();
  for (int32_t i = 0; i < keep; ++i) h(i, i) = theta_[i];
  if (pending > 0 && !dropResidual) h.block(keep, 0, pending, keep) = coupling;
  expanded_ = keep;
  columns_ = keep + pending;
}

int32_t cLanczos::Solve(double* values, double* const* vectors) {
  if (!ok || k <= 0) return 0;
  // The first k basis vectors are the mode vectors: no room of their own.
  for (int32_t s = 0; s < k; ++s) column_[s] = vectors[s];
  auto none = [&] {
    for (int32_t j = 0; j < k; ++j) std::fill(vectors[j], vectors[j] + n, 0.0);
    return 0;
  };
  restarts = checks = reseeds = 0;
  countKnown = -1;
  columns_ = expanded_ = 0;
  std::fill(h_.begin(), h_.end(), 0.0);
  if (!AddStartVectors(block)) return none();
  // Modes that must have converged: k, more when the count says that more
  // lie above the last one.
  int32_t wanted = k;
  int32_t found = 0;
  bool converged = false;
  while (true) {
    const bool exhausted = !Expand();
    RayleighRitz();
    const int32_t e = expanded_;
    const int32_t top = std::min(wanted, e);
    auto done = [&](int32_t j) { return residual_[j] <= kTolerance * std::fabs(theta_[j]); };
    int32_t ready = 0;
    while (ready < top && done(ready)) ++ready;
    if (exhausted || (ready == top && top == wanted)) {
      // Every mode the mass reaches has a positive value.
      const double floor = e > 0 ? 1e-12 * std::fabs(theta_[0]) : 0.0;
      found = 0;
      while (found < std::min(k, e) && theta_[found] > floor && (exhausted || done(found))) ++found;
      if (found == 0) return none();
      if (!ops_.CountsEigenvalues() || checks >= kMaxChecks) {
        converged = true;
        break;
      }
      // The number of eigenvalues above a point just below the last mode
      // found, against the converged values there.
      const double limit = theta_[found - 1] * (1.0 - kCountMargin);
      int32_t known = 0, above = 0;
      for (int32_t j = 0; j < e && theta_[j] > limit; ++j) {
        ++above;
        if (exhausted || done(j)) ++known;
      }
      if (deferCount) {
        // The caller counts once this solver's memory is free.
        countLimit = limit;
        countKnown = known;
        converged = true;
        break;
      }
      ++checks;
      const int32_t count = ops_.CountAbove(limit);
      if (count < 0 || count <= known) {
        converged = true;
        break;
      }
      wanted = std::min(std::max(wanted, count), capacity - block - 2);
      if (above < count) {
        // Modes the basis does not reach: a new search from new start
        // vectors, the converged modes kept as they are.
        ++reseeds;
        int32_t keep = 0;
        while (keep < e && keep < capacity - 2 * block - 1 && theta_[keep] > floor && done(keep)) ++keep;
        Restart(keep, false);
        AddStartVectors(std::min(block, capacity - columns_));
        continue;
      }
    }
    if (exhausted || ++restarts > kMaxRestarts) break;
    const int32_t keep = std::min(e - 1, wanted + std::max((e - wanted) / 2, 1));
    Restart(std::max(keep, 1), false);
  }
  if (!converged) {
    found = std::min(k, expanded_);
    while (found > 0 && !(theta_[found - 1] > 0.0)) --found;
  }
  // Each vector y = V z is replaced by K^-1 M y / theta, which the basis
  // relation gives without a solution: y + V_pending (R z) / theta. This
  // takes out what rounding left of the stiff, light directions, which the
  // M-norm of the residual does not see and the member forces would.
  // The mode vectors are the first basis vectors: y = V z is formed in
  // place; the pending vectors lie beyond the expanded ones, untouched.
  const int32_t pending = columns_ - expanded_;
  if (found > 0) CombineBasis(found);
  for (int32_t j = 0; j < found; ++j) {
    values[j] = theta_[j];
    VectorMap y(vectors[j], n);
    if (pending > 0 && theta_[j] > 0.0) {
      MatrixMap next(V(expanded_), n, pending);
      MatrixMap r(rz_.data(), pending, expanded_);
      y.noalias() += next * (r.col(j) / theta_[j]);
      const double norm2 = Mass(vectors[j], w_.data());
      if (norm2 > 0.0) y /= std::sqrt(norm2);
    }
  }
  // The mode vectors past the modes found held basis vectors.
  for (int32_t j = found; j < k; ++j) std::fill(vectors[j], vectors[j] + n, 0.0);
  if (!converged && found > 0) {
    ShowStatusTextId(kRefineMessage);
    RefineModes(found, values, vectors);
  }
  return found;
}

void cLanczos::RefineModes(int32_t count, double* values, double* const* vectors) {
  double* y = w_.data();
  double* w = mw_.data();
  ProgressStep(-count);
  for (int32_t i = 0; i < count; ++i) {
    double* xi = vectors[i];
    double previous = values[i], c = values[i];
    for (int iteration = 0; iteration < kRefineIterations; ++iteration) {
      Mass(xi, y);
      Solve(y);
      Mass(y, w);
      for (int32_t j = 0; j < i; ++j) {
        const double* xj = vectors[j];
        const double cj = Dot(xj, w, n);
        for (int32_t e = 0; e < n; ++e) y[e] -= cj * xj[e];
      }
      const double c2 = Mass(y, w);
      if (!(c2 > 0.0)) {
        c = 0.0;
        break;
      }
      c = std::sqrt(c2);
      for (int32_t e = 0; e < n; ++e) xi[e] = y[e] / c;
      if (iteration >= 1 && std::fabs(c - previous) <= 1e-4 * (previous + c)) break;
      previous = c;
    }
    values[i] = c;
    ProgressStep(1);
  }
  for (int32_t i = 0; i + 1 < count; ++i) {
    int32_t best = i;
    for (int32_t j = i + 1; j < count; ++j)
      if (values[j] > values[best]) best = j;
    if (best == i) continue;
    std::swap(values[i], values[best]);
    std::swap_ranges(vectors[i], vectors[i] + n, vectors[best]);
  }
}

int32_t SolveEigenModes(EigenOperators& ops, int32_t n, int32_t maximum, int32_t requested, double* values,
                        double* const* vectors) {
  int32_t found = 0;
  double limit = 0.0;
  int32_t known = -1;
  {
    // The first search leaves the count to the end: the count's rows then
    // take the memory the search's basis held.
    cLanczos lanczos(ops, n, maximum, requested);
    if (!lanczos.ok || lanczos.k <= 0) return 0;
    lanczos.deferCount = ops.CountsEigenvalues();
    found = lanczos.Solve(values, vectors);
    limit = lanczos.countLimit;
    known = lanczos.countKnown;
  }
  if (found == 0 || known < 0) return found;
  const int32_t count = ops.CountAbove(limit);
  if (count < 0 || count <= known) return found;
  // Modes are missing below the last one found: the search again, counting
  // as it goes and searching on until the list is the lowest modes.
  cLanczos lanczos(ops, n, maximum, requested);
  if (!lanczos.ok) return found;
  return lanczos.Solve(values, vectors);
}
