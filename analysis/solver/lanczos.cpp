#include "analysis/solver/lanczos.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "analysis/solver/skyline.h"
#include "model/messages.h"

namespace {

constexpr int kRefineMessage = 10031;  // " Affinamento modale ..."
constexpr int kQlIterations = 60;
constexpr int kRefineIterations = 200;
constexpr double kLanczosTolerance = 1e-6;

double Dot(const double* x, const double* y, int32_t n) {
  return n > 0 ? static_cast<double>(DotProduct(x, y, n)) : 0.0;
}

// The generator of the first start vector: a fixed linear congruential
// sequence, so that every run finds the same modes.
struct StartGenerator {
  uint32_t state = 230943u;
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
  }
};

}  // namespace

cLanczos::cLanczos(const EigenOperators& ops, int32_t length, int32_t maximum, int32_t requested) : ops_(ops) {
  n = std::max<int32_t>(length, 0);
  maximum = std::min(std::max<int32_t>(maximum, 0), n);
  k = std::min(std::max<int32_t>(requested, 0), maximum);
  m = std::min(std::max(static_cast<int32_t>(std::lround(2.5 * k)), k + 6), maximum);
  steps = m;
  kept = k;
  try {
    alpha_.assign(static_cast<size_t>(m), 0.0);
    beta_.assign(static_cast<size_t>(m), 0.0);
    q_.assign(static_cast<size_t>(m) * n, 0.0);
    x_.assign(static_cast<size_t>(n), 0.0);
    w_.assign(static_cast<size_t>(n), 0.0);
    z_.assign(static_cast<size_t>(m) * m, 0.0);
    ok = true;
  } catch (const std::bad_alloc&) {
    ok = false;
  } catch (const std::length_error&) {
    ok = false;
  }
}

void cLanczos::StartVector(int pass) {
  double* x = x_.data();
  double* w = w_.data();
  if (pass == 0) {
    StartGenerator generator;
    for (int32_t e = n - 1; e >= 0; --e) x[e] = generator.Next();
    Solve(x);
  } else {
    // The kept Ritz vectors weighted by 1 / theta^2: the coefficient of each
    // Lanczos vector first, then one sweep per vector.
    std::fill(x, x + n, 0.0);
    const double floor = kept > 0 ? 1e-12 * std::fabs(alpha_[0]) : 0.0;
    for (int32_t s = 0; s < steps; ++s) {
      double c = 0.0;
      for (int32_t j = 0; j < kept; ++j)
        if (alpha_[j] > floor) c += Z(j)[s] / (alpha_[j] * alpha_[j]);
      if (c == 0.0) continue;
      const double* q = Q(s);
      for (int32_t e = 0; e < n; ++e) x[e] += c * q[e];
    }
  }
  Mass(x, w);
  Solve(w);
  Mass(w, x);
  Solve(x);
}

double cLanczos::Run() {
  double* x = x_.data();
  double* w = w_.data();
  double b2 = Mass(x, w);
  if (!(b2 > 0.0)) {
    kept = 0;
    steps = 0;
    return 0.0;
  }
  double b = std::sqrt(b2);
  int32_t done = 0;
  for (int32_t i = 0; i < m; ++i) {
    const double inverse = 1.0 / b;
    for (int32_t e = 0; e < n; ++e) {
      x[e] *= inverse;
      w[e] *= inverse;
    }
    const double a = Solve(w);
    if (i > 0) {
      const double* previous = Q(i - 1);
      for (int32_t e = 0; e < n; ++e) w[e] -= b * previous[e];
    }
    double* q = Q(i);
    for (int32_t e = 0; e < n; ++e) {
      q[e] = x[e];
      x[e] = w[e] - a * q[e];
    }
    // Full reorthogonalization against every stored vector, all with the
    // same M x.
    Mass(x, w);
    for (int32_t s = 0; s <= i; ++s) {
      const double* qs = Q(s);
      const double c = Dot(qs, w, n);
      for (int32_t e = 0; e < n; ++e) x[e] -= c * qs[e];
    }
    b2 = Mass(x, w);
    alpha_[i] = a;
    done = i + 1;
    // The Krylov space is exhausted: what remains is rounding.
    if (!(b2 > 1e-20 * a * a)) {
      beta_[i] = 0.0;
      b = 0.0;
      break;
    }
    b = beta_[i] = std::sqrt(b2);
    ProgressStep(1);
  }
  steps = done;
  kept = std::min(kept, steps);
  return b;
}

int32_t cLanczos::SolveTridiagonal() {
  const int32_t count = steps;
  if (count <= 0) return kept = 0;
  double* d = alpha_.data();
  double* e = beta_.data();
  e[count - 1] = 0.0;
  for (int32_t j = 0; j < count; ++j) {
    double* z = Z(j);
    std::fill(z, z + count, 0.0);
    z[j] = 1.0;
  }
  // Implicit QL with shifts; e[i] couples i and i + 1.
  for (int32_t l = 0; l < count; ++l) {
    int iterations = 0;
    int32_t mm;
    do {
      for (mm = l; mm < count - 1; ++mm) {
        const double dd = std::fabs(d[mm]) + std::fabs(d[mm + 1]);
        if (std::fabs(e[mm]) + dd == dd) break;
      }
      if (mm == l) break;
      if (iterations++ == kQlIterations) break;
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = std::hypot(g, 1.0);
      g = d[mm] - d[l] + e[l] / (g + std::copysign(r, g));
      double s = 1.0, c = 1.0, p = 0.0;
      int32_t i;
      for (i = mm - 1; i >= l; --i) {
        double f = s * e[i];
        const double b = c * e[i];
        e[i + 1] = r = std::hypot(f, g);
        if (r == 0.0) {
          d[i + 1] -= p;
          e[mm] = 0.0;
          break;
        }
        s = f / r;
        c = g / r;
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        double* zi = Z(i);
        double* zn = Z(i + 1);
        for (int32_t t = 0; t < count; ++t) {
          f = zn[t];
          zn[t] = s * zi[t] + c * f;
          zi[t] = c * zi[t] - s * f;
        }
      }
      if (r == 0.0 && i >= l) continue;
      d[l] -= p;
      e[l] = g;
      e[mm] = 0.0;
    } while (mm != l);
  }
  // Decreasing eigenvalue; equal ones keep their order.
  for (int32_t i = 0; i + 1 < count; ++i) {
    int32_t best = i;
    for (int32_t j = i + 1; j < count; ++j)
      if (d[j] > d[best]) best = j;
    if (best == i) continue;
    std::swap(d[i], d[best]);
    std::swap_ranges(Z(i), Z(i) + count, Z(best));
  }
  return kept;
}

double cLanczos::ResidualNorm() const {
  if (steps <= 0) return 0.0;
  double sum = 0.0;
  for (int32_t j = 0; j < kept; ++j) {
    const double last = Z(j)[steps - 1];
    sum += last * last;
  }
  return std::sqrt(sum);
}

void cLanczos::RitzVectors(double* values, double* const* vectors) const {
  for (int32_t j = 0; j < kept; ++j) {
    values[j] = alpha_[j];
    double* v = vectors[j];
    std::fill(v, v + n, 0.0);
    const double* z = Z(j);
    for (int32_t s = 0; s < steps; ++s) {
      const double c = z[s];
      if (c == 0.0) continue;
      const double* q = Q(s);
      for (int32_t e = 0; e < n; ++e) v[e] += c * q[e];
    }
  }
}

void cLanczos::RefineModes(int32_t count, double* values, double* const* vectors) {
  double* y = x_.data();
  double* w = w_.data();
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

int32_t SolveEigenModes(const EigenOperators& ops, int32_t n, int32_t maximum, int32_t requested, double* values,
                        double* const* vectors) {
  cLanczos lanczos(ops, n, maximum, requested);
  if (!lanczos.ok || lanczos.k <= 0) return 0;
  bool converged = false;
  for (int pass = 0; pass < kLanczosPasses; ++pass) {
    ProgressStep(-(lanczos.m + 2));
    lanczos.StartVector(pass);
    ProgressStep(1);
    const double beta = lanczos.Run();
    lanczos.SolveTridiagonal();
    ProgressStep(1);
    if (lanczos.kept <= 0) return 0;
    // Converged when the residuals of the kept Ritz pairs are small (s^2).
    if (lanczos.ResidualNorm() * beta < kLanczosTolerance) {
      converged = true;
      break;
    }
  }
  const int32_t found = lanczos.kept;
  lanczos.RitzVectors(values, vectors);
  if (!converged) {
    ShowStatusTextId(kRefineMessage);
    lanczos.RefineModes(found, values, vectors);
  }
  return found;
}
