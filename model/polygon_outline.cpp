#include "model/polygon_outline.h"

namespace {

// Twice the signed area of (a, b, c), in extended precision: exact for
// whole coordinates below 2^31, whose differences and products fit the
// 64-bit significand.
long double Orient(const double* xs, const double* ys, int a, int b, int c) {
  const long double bx = static_cast<long double>(xs[b]) - xs[a], by = static_cast<long double>(ys[b]) - ys[a];
  const long double cx = static_cast<long double>(xs[c]) - xs[a], cy = static_cast<long double>(ys[c]) - ys[a];
  return bx * cy - by * cx;
}

int Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Point c, collinear with a-b, lies on the closed segment a-b.
bool Within(const double* xs, const double* ys, int a, int b, int c) {
  auto between = [](double p, double q, double r) { return (p <= r && r <= q) || (q <= r && r <= p); };
  return between(xs[a], xs[b], xs[c]) && between(ys[a], ys[b], ys[c]);
}

// The closed segments a-b and c-d have a point in common.
bool Meet(const double* xs, const double* ys, int a, int b, int c, int d) {
  const int o1 = Sign(Orient(xs, ys, a, b, c)), o2 = Sign(Orient(xs, ys, a, b, d));
  const int o3 = Sign(Orient(xs, ys, c, d, a)), o4 = Sign(Orient(xs, ys, c, d, b));
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && Within(xs, ys, a, b, c)) || (o2 == 0 && Within(xs, ys, a, b, d)) ||
         (o3 == 0 && Within(xs, ys, c, d, a)) || (o4 == 0 && Within(xs, ys, c, d, b));
}

}  // namespace

OutlineDefect FindOutlineDefect(const double* xs, const double* ys, int n, int* sideA, int* sideB) {
  int a = -1, b = -1;
  OutlineDefect defect = OutlineSound;
  if (n < 3) defect = OutlineDegenerate;
  for (int i = 0; i < n && defect == OutlineSound; ++i)
    for (int j = i + 1; j < n && defect == OutlineSound; ++j)
      if (xs[i] == xs[j] && ys[i] == ys[j]) defect = OutlineDegenerate, a = i, b = j;
  // Sides that share a vertex only meet elsewhere when the second doubles
  // back along the first; sides further apart must not meet at all.
  for (int i = 0; i < n && defect == OutlineSound; ++i) {
    const int i1 = (i + 1) % n, i2 = (i + 2) % n;
    if (Orient(xs, ys, i, i1, i2) == 0) {
      const long double dot = (static_cast<long double>(xs[i1]) - xs[i]) * (static_cast<long double>(xs[i2]) - xs[i1]) +
                              (static_cast<long double>(ys[i1]) - ys[i]) * (static_cast<long double>(ys[i2]) - ys[i1]);
      if (dot < 0) defect = OutlineCrossing, a = i, b = i1;
    }
    for (int j = i + 2; j < n && defect == OutlineSound; ++j) {
      if (i == 0 && j == n - 1) continue;  // the last side and the first share vertex 0
      if (Meet(xs, ys, i, i1, j, (j + 1) % n)) defect = OutlineCrossing, a = i, b = j;
    }
  }
  if (defect == OutlineSound) {
    long double area = 0;
    for (int i = 0; i < n; ++i)
      area += static_cast<long double>(xs[i]) * ys[(i + 1) % n] - static_cast<long double>(xs[(i + 1) % n]) * ys[i];
    if (area == 0) defect = OutlineDegenerate;
  }
  if (defect == OutlineCrossing && a > b) {
    const int t = a;
    a = b, b = t;
  }
  if (sideA) *sideA = a;
  if (sideB) *sideB = b;
  return defect;
}
