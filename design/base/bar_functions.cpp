/*
 * Computes bar areas, lengths, counts and row factors from the arguments alone, keeping no state
 * between calls; a stirrup with no room inside its cover gives 0.
 */
#include "design/base/bar_functions.h"

#include <algorithm>
#include <functional>

#include "model/fields.h"
#include "platform/numbers.h"

namespace {
}

int BarArea(int diameter) { return RoundToInt(kPi * diameter * diameter / 4.0); }

int StirrupLength(int width, int depth, int cover, int shape, int diameter, double hook) {
  const int w = width - 2 * cover;
  const int h = depth - 2 * cover;
  double length = 0;
  if (shape == kCircularSection && w > 0)
    length = kPi * w + 2.0 * diameter * (hook + 5);
  else if (w > 0 && h > 0)
    length = 2.0 * (w + h) + 2.0 * diameter * (hook + 5);
  else
    return 0;
  return static_cast<int>(length + 0.5);
}

int TieLength(int dimension, int cover, double hook, int diameter) {
  return static_cast<int>(dimension - 2 * cover + 2 * diameter * (hook + 5));
}

int CeilDiv(int count, int divisor) {
  if (count <= 0 || divisor == 0) return 0;
  // Subtracting first avoids the overflow that adding the divisor could cause: 7 by 3 gives 6 / 3
  // + 1 = 3.
  return (count - 1) / divisor + 1;
}

double BarSpreadFactor(bool betweenCorners, int n) {
  if (!betweenCorners) return n > 1 ? (n + 1.0) / (3.0 * (n - 1)) : 0.0;
  if (n == 0) return 0.0;
  // Dividing by n needs the zero check above; n = 3 gives 5/6 - 2/3 = 1/6.
  return (2.0 / (n + 1) + 1) / 3.0 * (n + 2) / n - 2.0 / n;
}

int SortBarDiameters(const short diameters[4], int sorted[5]) {
  for (int i = 0; i < 4; ++i) sorted[i] = diameters[i];
  std::sort(sorted, sorted + 4, std::greater<int>());
  sorted[4] = 0;
  int smallest = 0;
  // In descending order the last positive entry is the smallest.
  for (int i = 0; i < 4; ++i)
    if (sorted[i] > 0) smallest = sorted[i];
  if (smallest == 0) {
    for (int i = 0; i < 5; ++i) sorted[i] = 0;
    return 0;
  }
  // 16, 0, 12, 0 becomes 16, 12, 12, 12.
  for (int i = 0; i < 4; ++i)
    if (sorted[i] == 0) sorted[i] = smallest;
  return smallest;
}
