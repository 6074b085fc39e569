// A regular 3D building frame built directly as a stiffness pattern, for the
// solver tests and benchmarks: column lines on a rectangular grid, beams in x
// and y at every floor, columns between storeys, the foundation nodes fixed,
// 6 DOFs per node, classical 3D frame elements (Euler-Bernoulli, or
// Timoshenko with a shear parameter) in global axes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "analysis/solver/skyline.h"

namespace frame_pattern {

using Matrix12 = std::array<std::array<double, 12>, 12>;

// Stiffness of a straight 3D frame element along its local x axis: DOFs
// (u, v, w, rx, ry, rz) of end 1 then end 2; bending in the x-y plane with
// Iz and shear parameter phiY, in the x-z plane with Iy and phiZ.
inline Matrix12 LocalFrameStiffness(double E, double G, double A, double Iy, double Iz, double J,
                                    double L, double phiY = 0.0, double phiZ = 0.0) {
  Matrix12 k{};
  const double a = E * A / L, t = G * J / L;
  k[0][0] = k[6][6] = a;
  k[0][6] = k[6][0] = -a;
  k[3][3] = k[9][9] = t;
  k[3][9] = k[9][3] = -t;
  auto plane = [&](int v1, int r1, int v2, int r2, double I, double phi, double sign) {
    const double c = E * I / (L * L * L * (1.0 + phi));
    const double kvv = 12.0 * c, kvr = sign * 6.0 * L * c;
    const double krr = (4.0 + phi) * L * L * c, krr2 = (2.0 - phi) * L * L * c;
    k[v1][v1] = k[v2][v2] = kvv;
    k[v1][v2] = k[v2][v1] = -kvv;
    k[v1][r1] = k[r1][v1] = kvr;
    k[v1][r2] = k[r2][v1] = kvr;
    k[v2][r1] = k[r1][v2] = -kvr;
    k[v2][r2] = k[r2][v2] = -kvr;
    k[r1][r1] = k[r2][r2] = krr;
    k[r1][r2] = k[r2][r1] = krr2;
  };
  plane(1, 5, 7, 11, Iz, phiY, 1.0);
  plane(2, 4, 8, 10, Iy, phiZ, -1.0);
  return k;
}

// K_global = T^T K_local T with T = diag(R, R, R, R); the rows of R are the
// local axes in global components.
inline Matrix12 Rotate(const Matrix12& kl, const double R[3][3]) {
  double T[12][12] = {};
  for (int b = 0; b < 4; ++b)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) T[3 * b + i][3 * b + j] = R[i][j];
  Matrix12 tmp{}, kg{};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      double s = 0.0;
      for (int m = 0; m < 12; ++m) s += kl[i][m] * T[m][j];
      tmp[i][j] = s;
    }
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      double s = 0.0;
      for (int m = 0; m < 12; ++m) s += T[m][i] * tmp[m][j];
      kg[i][j] = s;
    }
  return kg;
}

struct Frame {
  int32_t nodeCount = 0;
  std::vector<int32_t> elements;  // four int32 per element, as NumberEquations reads them
  std::vector<int32_t> codes;     // six per node: 1 fixed, 0 free; equation numbers once numbered
  std::vector<int> axis;          // per element: 0 beam along x, 1 beam along y, 2 column
  std::vector<SkylineRow> rows;
  int32_t neq = 0;
};

// linesX x linesY column lines, `storeys` storeys above the foundation; node
// indices scrambled by a fixed random permutation when `seed` is not 0.
inline Frame BuildRegularFrame(int linesX, int linesY, int storeys, unsigned seed = 0) {
  Frame f;
  const int perLevel = linesX * linesY;
  f.nodeCount = perLevel * (storeys + 1);
  std::vector<int32_t> index(static_cast<size_t>(f.nodeCount));
  std::iota(index.begin(), index.end(), 0);
  if (seed) std::shuffle(index.begin(), index.end(), std::mt19937(seed));
  auto node = [&](int level, int ix, int iy) { return index[level * perLevel + iy * linesX + ix]; };
  auto add = [&](int32_t a, int32_t b, int ax) {
    f.elements.insert(f.elements.end(), {a, b, 0, 0});
    f.axis.push_back(ax);
  };
  for (int l = 1; l <= storeys; ++l)
    for (int iy = 0; iy < linesY; ++iy)
      for (int ix = 0; ix < linesX; ++ix) {
        add(node(l - 1, ix, iy), node(l, ix, iy), 2);
        if (ix + 1 < linesX) add(node(l, ix, iy), node(l, ix + 1, iy), 0);
        if (iy + 1 < linesY) add(node(l, ix, iy), node(l, ix, iy + 1), 1);
      }
  f.codes.assign(static_cast<size_t>(f.nodeCount) * 6, 0);
  for (int iy = 0; iy < linesY; ++iy)
    for (int ix = 0; ix < linesX; ++ix)
      for (int k = 0; k < 6; ++k) f.codes[static_cast<size_t>(node(0, ix, iy)) * 6 + k] = 1;
  f.rows.assign(static_cast<size_t>(f.nodeCount) * 6, SkylineRow{nullptr, 0});
  return f;
}

// Numbers the frame's equations and allocates its rows; false on failure.
inline bool NumberAndAllocate(Frame& f) {
  const int32_t elementCount = static_cast<int32_t>(f.axis.size());
  NumberEquations(f.rows.data(), f.elements.data(), f.nodeCount, 6, elementCount, 0, &f.neq,
                  f.codes.data());
  return f.neq > 0 && AllocSkyline(f.rows.data(), f.neq);
}

// The element stiffness of element e in global axes: concrete beams of
// 30 x 60 cm over 500 cm, columns of 40 x 40 cm over 300 cm.
inline Matrix12 ElementStiffness(int ax) {
  const double E = 300000.0, G = E / 2.44;
  if (ax == 2) {
    const double b = 40.0, h = 40.0;
    const double R[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    return Rotate(LocalFrameStiffness(E, G, b * h, b * h * h * h / 12, h * b * b * b / 12,
                                      0.141 * b * b * b * h, 300.0),
                  R);
  }
  const double b = 30.0, h = 60.0;
  const double Rx[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double Ry[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  return Rotate(LocalFrameStiffness(E, G, b * h, b * h * h * h / 12, h * b * b * b / 12,
                                    0.229 * b * b * b * h, 500.0),
                ax == 0 ? Rx : Ry);
}

inline void AssembleElement(Frame& f, int e, const Matrix12& k) {
  int32_t eq[12];
  for (int end = 0; end < 2; ++end)
    for (int d = 0; d < 6; ++d)
      eq[6 * end + d] = f.codes[static_cast<size_t>(f.elements[4 * e + end]) * 6 + d];
  for (int i = 0; i < 12; ++i) {
    if (eq[i] >= f.neq) continue;
    for (int j = 0; j < 12; ++j)
      if (eq[j] <= eq[i]) AddToSkyline(f.rows.data(), eq[j], eq[i], k[i][j]);
  }
}

inline void Assemble(Frame& f) {
  const Matrix12 k[3] = {ElementStiffness(0), ElementStiffness(1), ElementStiffness(2)};
  for (size_t e = 0; e < f.axis.size(); ++e) AssembleElement(f, static_cast<int>(e), k[f.axis[e]]);
}

}  // namespace frame_pattern
