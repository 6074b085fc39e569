// A small symmetric system for the tests of the eigen solver and the modal
// analysis: a stiffness assembled dense (plane beam elements, springs), then
// factorized in skyline form, with a diagonal mass, offered as the two
// operators of the solver.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/solver/lanczos.h"
#include "analysis/solver/skyline.h"

namespace testsupport {

// A symmetric stiffness (dense while it is assembled, then factorized in
// skyline form) with a diagonal mass; its own eigen operators.
struct SmallSystem : EigenOperators {
  explicit SmallSystem(int count) : n(count), k(count * count, 0.0), mass(count, 0.0), rows(count) {}
  ~SmallSystem() { FreeSkyline(rows.data(), n); }

  void Add(int i, int j, double v) {
    k[i * n + j] += v;
    if (i != j) k[j * n + i] += v;
  }
  // A plane beam element (deflection, rotation at each end) between the DOF
  // pairs (v1, r1) and (v2, r2); a negative index is a fixed DOF.
  void Beam(int v1, int r1, int v2, int r2, double ei, double length) {
    const double l = length, c = ei / (l * l * l);
    const double ke[4][4] = {{12 * c, 6 * l * c, -12 * c, 6 * l * c},
                             {6 * l * c, 4 * l * l * c, -6 * l * c, 2 * l * l * c},
                             {-12 * c, -6 * l * c, 12 * c, -6 * l * c},
                             {6 * l * c, 2 * l * l * c, -6 * l * c, 4 * l * l * c}};
    const int dof[4] = {v1, r1, v2, r2};
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        if (dof[a] >= 0 && dof[b] >= 0) k[dof[a] * n + dof[b]] += ke[a][b];
  }
  // Builds the skyline from the dense matrix and factorizes it.
  void Factorize() {
    for (int i = 0; i < n; ++i) {
      int first = i;
      for (int j = 0; j < i; ++j)
        if (k[i * n + j] != 0.0) {
          first = j;
          break;
        }
      rows[i].values = nullptr;
      rows[i].height = i - first;
    }
    if (!AllocSkyline(rows.data(), n)) return;
    for (int i = 0; i < n; ++i)
      for (int j = i - rows[i].height; j <= i; ++j) AddToSkyline(rows.data(), j, i, k[i * n + j]);
    FactorizeSkyline(rows.data(), n);
  }
  EigenOperators& Operators() { return *this; }

  // The negative pivots of K - M / theta, in the profile of K.
  bool CountsEigenvalues() const override { return counting; }
  int32_t CountAbove(double theta) override {
    ++counts;
    std::vector<SkylineRow> shifted(rows);
    for (auto& r : shifted) r.values = nullptr;
    if (!AllocSkyline(shifted.data(), n)) return -1;
    for (int i = 0; i < n; ++i)
      for (int j = i - shifted[i].height; j <= i; ++j)
        AddToSkyline(shifted.data(), j, i, k[i * n + j] - (i == j ? mass[i] / theta : 0.0));
    FactorizeSkyline(shifted.data(), n);
    int32_t negative = 0;
    for (int i = 0; i < n; ++i)
      if (shifted[i].values[shifted[i].height] < 0.0) ++negative;
    FreeSkyline(shifted.data(), n);
    return negative;
  }

  // The operators with the solution of several vectors per call.
  EigenOperators& OperatorsSolvingMany() {
    solvingMany = true;
    return *this;
  }
  void SolveMany(double* const* x, int32_t count, double* energies) override {
    if (!solvingMany) return EigenOperators::SolveMany(x, count, energies);
    solves += count;
    largestBatch = std::max(largestBatch, static_cast<int>(count));
    SolveSkylineMany(rows.data(), n, x, count, energies);
  }

  double Solve(double* x) override {
    ++solves;
    return SolveSkyline(rows.data(), n, x);
  }
  double MultiplyMass(int32_t count, const double* x, bool zero, double* y) override {
    double dot = 0.0;
    for (int i = 0; i < count; ++i) {
      y[i] = (zero ? 0.0 : y[i]) + mass[i] * x[i];
      dot += x[i] * y[i];
    }
    return dot;
  }
  // K phi - (1 / theta) M phi, relative to K phi.
  double Residual(const double* phi, double theta) const {
    double r = 0.0, scale = 0.0;
    for (int i = 0; i < n; ++i) {
      double kp = 0.0;
      for (int j = 0; j < n; ++j) kp += k[i * n + j] * phi[j];
      const double d = kp - mass[i] * phi[i] / theta;
      r += d * d;
      scale += kp * kp;
    }
    return std::sqrt(r / scale);
  }
  double MassNorm(const double* a, const double* b) const {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += a[i] * mass[i] * b[i];
    return s;
  }

  int n;
  std::vector<double> k, mass;
  std::vector<SkylineRow> rows;
  int solves = 0;
  int largestBatch = 0;  // most vectors solved in one call of SolveMany
  int counts = 0;
  bool counting = true;      // offers the count of eigenvalues
  bool solvingMany = false;  // solves several vectors per pass
};

// Output room for `count` modes of `n` entries.
struct ModeRoom {
  ModeRoom(int count, int n) : values(count, 0.0), storage(count, std::vector<double>(n, 0.0)) {
    for (auto& v : storage) pointers.push_back(v.data());
  }
  std::vector<double> values;
  std::vector<std::vector<double>> storage;
  std::vector<double*> pointers;
};


}  // namespace testsupport
