/*
 * Divides a building into storey groups and derives each group's stiffness and torsion properties
 * from a factorized frame. ComputeLevelTorsion finds the groups from the top down, loads the frame
 * with the inertia forces of two unit translations and a unit rotation, solves for the
 * displacements and sums the column deformation energies per group. A Cholesky reduction turns
 * energies and load resultants into a 3 x 3 stiffness, from which centre, principal values and
 * radius follow. Results go to LevelTable entry g, and the drift index also needs the displacement
 * results.
 */
#include "analysis/seismic/storey_torsion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "analysis/frame/displacement_results.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/seismic_action.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/results.h"

namespace {

constexpr int kStoreyBlockBytes = 524 - kStoreyGroupOffset;
constexpr int kMissingStiffnessMessage = 10038;
// The sway and torsion modes of a column, which carry the storey shears and
// torque.
constexpr int kStoreyModes[3] = {ModeAntisymmetric1, ModeAntisymmetric2, ModeTorsion};

// Nodes are numbered level by level, so index = level * lines + line, and node / lines gives back
// the level. The result is at least 1, which keeps that division defined.
int LinesPerLevel(const cTelaio3d& frame) {
  const int levels = std::max<int>(Dimensions.nl, 1);
  return std::max(frame.nodeCount / levels, 1);
}

double At(const double* v, int32_t eq, int32_t free) { return eq >= 0 && eq < free ? v[eq] : 0.0; }

// Plan position of a node (column axis), cm.
double NodeX(const AnalysisNode& node) { return (node.x + node.dx) * 0.1; }
double NodeY(const AnalysisNode& node) { return (node.y + node.dy) * 0.1; }

void Warn(const StoreyGroupRecord& g) {
  AddCheckMessage(FormatResStringII(kMissingStiffnessMessage, g.lower, g.upper), 0, 0,
                  static_cast<int16_t>(g.upper));
}

}  // namespace

// Copied bytewise because the packed record starts at offset 204, which puts its doubles at
// offsets that are not multiples of 8.
StoreyGroupRecord ReadStoreyGroup(const LevelRecord& level) {
  StoreyGroupRecord g;
  std::memcpy(&g, reinterpret_cast<const char*>(&level) + kStoreyGroupOffset, sizeof g);
  return g;
}

void WriteStoreyGroup(LevelRecord& level, const StoreyGroupRecord& group) {
  std::memcpy(reinterpret_cast<char*>(&level) + kStoreyGroupOffset, &group, sizeof group);
}

// Counts the columns that start, end and pass at each level, then walks down from the top. With 3
// starting, 3 ending and 1 passing, 1 < 3 makes a boundary; with 2, 2 and 2 the level is skipped
// and the group reaches further down. Each boundary is the top of the next group.
int FindStoreyGroups(const cTelaio3d& frame, std::vector<int32_t>& lower, std::vector<int32_t>& upper) {
  lower.clear();
  upper.clear();
  const int levels = std::max<int>(Dimensions.nl, 1);
  const int lines = LinesPerLevel(frame);
  std::vector<int> passing(levels, 0), starting(levels, 0), ending(levels, 0);
  for (int c = 0; c < frame.columnCount; ++c) {
    const ColumnElement& col = frame.columns[c];
    if (col.L == 0.0) continue;
    const int b = col.node1 / lines, t = col.node2 / lines;
    if (b < 0 || t >= levels || b >= t) continue;
    for (int i = b + 1; i < t; ++i) ++passing[i];
    ++starting[b];
    ++ending[t];
  }
  int a = std::min(frame.topLevel, levels - 1);
  for (int i = a - 1; i >= 0; --i) {
    if (starting[i] == 0 || passing[i] >= std::max(starting[i], ending[i])) continue;
    lower.push_back(i);
    upper.push_back(a);
    a = i;
  }
  return static_cast<int>(lower.size());
}

// A mode's deformation is its B row times the twelve end displacements; entry (a, b) gains k times
// the deformations under a and b. Only b >= a is filled, so the caller must mirror the result.
void AddColumnStoreyEnergy(const ColumnElement& column, const double* const solutions[3], int32_t equationCount,
                           double energy[3][3]) {
  double d[3][3];  // [solution][mode]
  for (int s = 0; s < 3; ++s)
    for (int t = 0; t < 3; ++t) {
      const double* row = column.B[kStoreyModes[t]];
      double sum = 0.0;
      for (int e = 0; e < 12; ++e) sum += row[e] * At(solutions[s], column.eq[e], equationCount);
      d[s][t] = sum;
    }
  for (int a = 0; a < 3; ++a)
    for (int b = a; b < 3; ++b) {
      double sum = 0.0;
      for (int t = 0; t < 3; ++t) sum += column.k[kStoreyModes[t]] * d[a][t] * d[b][t];
      energy[a][b] += sum;
    }
}

// E is resultant times deformation, so R E^-1 R^T is a stiffness: a shear of 10 with deformation 2
// gives E = 20 and 100 / 20 = 5. Only the lower triangle of `matrix` is read. A pivot that is
// zero, negative or NaN returns false before `matrix` or `rows` is changed.
bool ReduceStoreyMatrix(StoreyGroupRecord& g) {
  // Cholesky E = L L^T.
  double l[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j <= i; ++j) {
      double sum = g.matrix[i][j];
      for (int k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      if (i == j) {
        if (!(sum > 0.0)) return false;
        l[i][i] = std::sqrt(sum);
      } else {
        l[i][j] = sum / l[j][j];
      }
    }
  // Each row r of R becomes r L^-T: solve L y = r.
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 3; ++i) {
      double sum = g.rows[r][i];
      // Solved in place: entry i needs only the entries before it, which are already final.
      for (int k = 0; k < i; ++k) sum -= l[i][k] * g.rows[r][k];
      g.rows[r][i] = sum / l[i][i];
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += g.rows[i][k] * g.rows[j][k];
      g.matrix[i][j] = sum;
    }
  return true;
}

void SetStoreyStiffnessProperties(StoreyGroupRecord& r) {
  const double(*c)[3] = r.matrix;
  // The eigenvalues are a + s and a - s, so principal[0] is the larger. A diagonal of 300 and 100
  // without coupling gives a = 200 and s = 100.
  const double a = (c[0][0] + c[1][1]) / 2.0, b = (c[0][0] - c[1][1]) / 2.0;
  const double s = std::sqrt(c[0][1] * c[0][1] + b * b);
  r.angle = c[0][1] != 0.0 ? std::atan2(-c[0][1], b) / 2.0 : 0.0;
  r.principal[0] = a + s;
  r.principal[1] = a - s;
  const double ex = c[1][1] != 0.0 ? c[2][1] / c[1][1] : 0.0;
  const double ey = c[0][0] != 0.0 ? -c[2][0] / c[0][0] : 0.0;
  r.stiffnessCentre[0] = r.massCentre[0] + ex;
  r.stiffnessCentre[1] = r.massCentre[1] + ey;
  // Both translations moved alike to the stiffness centre.
  r.torsional = c[2][2] - c[0][0] * ey * ey - c[1][1] * ex * ex;
}

double GroupDriftRatio(const cTelaio3d& frame, const StoreyGroupRecord& group) {
  const int lines = LinesPerLevel(frame);
  double dx[2] = {}, dy[2] = {}, h[2] = {};
  const int levels[2] = {group.upper, group.lower};
  for (int side = 0; side < 2; ++side) {
    int count = 0;
    for (int line = 0; line < lines; ++line) {
      const int index = levels[side] * lines + line;
      if (index < 0 || index >= frame.nodeCount) continue;
      const AnalysisNode& node = frame.nodes[index];
      if (!node.used) continue;
      // At the lower level, nodes without a free third equation are left out; if none remains,
      // that side keeps displacement and height 0.
      if (side == 1 && !(node.eq[2] >= 0 && node.eq[2] < frame.equationCount)) continue;
      const double z = node.z * 0.1;
      int32_t y[2] = {}, x[2] = {};
      ComputeColumnLineDisplacement(line, 4, levels[side], y, x);
      dx[side] += z * std::max(x[0], x[1]);
      dy[side] += z * std::max(y[0], y[1]);
      h[side] += z;
      ++count;
    }
    if (count > 0) {
      dx[side] /= count;
      dy[side] /= count;
      h[side] /= count;
    }
  }
  const double displacement = std::hypot(dx[0] - dx[1], dy[0] - dy[1]) * 1e-6;
  const double height = std::max(h[0] - h[1], 10.0);
  return displacement / height;
}

// Order matters: the translation loads give the mass centres, the rotation load needs the lowest
// group's centre, and the energies need the solved displacements. The level records are zeroed
// before the early returns, so old results do not survive them.
int ComputeLevelTorsion(const cTelaio3d& frame, MassOperator& mass, int32_t n) {
  const int levels = std::min<int>(Dimensions.nl, LevelTable.Capacity());
  for (int i = 0; i < LevelTable.Capacity(); ++i)
    std::memset(reinterpret_cast<char*>(&LevelTable[i]) + kStoreyGroupOffset, 0, kStoreyBlockBytes);
  std::vector<int32_t> lower, upper;
  const int groups = std::min(FindStoreyGroups(frame, lower, upper), levels);
  if (groups <= 0 || n <= 0 || !frame.nodes || !frame.skyline) return 0;
  const int32_t free = frame.equationCount;
  const int lines = LinesPerLevel(frame);

  std::vector<double> work[6];
  try {
    for (auto& v : work) v.assign(static_cast<size_t>(std::max(n, free)), 0.0);
  } catch (const std::bad_alloc&) {
    return 0;
  } catch (const std::length_error&) {
    return 0;
  }
  double* massX = work[0].data();
  double* massY = work[1].data();
  double* massP = work[2].data();
  double* ux = work[3].data();
  double* uy = work[4].data();
  double* up = work[5].data();
  // Starts one level above the lower one, whose nodes belong to the group below, so the running
  // sums count no node twice.
  auto nodesOf = [&](int g, auto&& body) {
    for (int level = lower[g] + 1; level <= upper[g]; ++level)
      for (int line = 0; line < lines; ++line) {
        const int index = level * lines + line;
        if (index < frame.nodeCount && frame.nodes[index].used) body(frame.nodes[index]);
      }
  };

  // Unit translations and their inertia loads.
  for (int i = 0; i < frame.nodeCount; ++i) {
    const AnalysisNode& node = frame.nodes[i];
    if (!node.used) continue;
    if (node.eq[0] >= 0 && node.eq[0] < free) ux[node.eq[0]] = 1.0;
    if (node.eq[1] >= 0 && node.eq[1] < free) uy[node.eq[1]] = 1.0;
  }
  mass.MultiplyMass(n, ux, true, massX);
  mass.MultiplyMass(n, uy, true, massY);

  std::vector<StoreyGroupRecord> out(static_cast<size_t>(groups));
  std::vector<bool> massless(static_cast<size_t>(groups), false);
  // These sums are not reset between groups: going from the top down, each group adds its share to
  // that of the groups above.
  double smx = 0.0, smy = 0.0, s1 = 0.0, s2 = 0.0;
  for (int g = 0; g < groups; ++g) {
    StoreyGroupRecord& r = out[g];
    r = StoreyGroupRecord{};
    r.lower = lower[g];
    r.upper = upper[g];
    nodesOf(g, [&](const AnalysisNode& node) {
      const double mx = At(massX, node.eq[0], free), my = At(massY, node.eq[1], free);
      smx += mx;
      // s1 is the moment of the x loads about the origin. A mass of 10 at y = 300 adds -3000, and
      // -s1 / smx gives back 300.
      s1 += At(massX, node.eq[5], free) - mx * NodeY(node);
      smy += my;
      s2 += my * NodeX(node) + At(massY, node.eq[5], free);
    });
    if (!(smx > 0.0) || !(smy > 0.0)) {
      massless[g] = true;
      continue;
    }
    r.weight = (smx + smy) * 981.0 / 2.0;
    r.massCentre[0] = s2 / smy;
    r.massCentre[1] = -s1 / smx;
    r.rows[0][0] = smx;
    r.rows[1][1] = smy;
  }
  // The rotation about the whole building's mass centre.
  const double xm = out[groups - 1].massCentre[0], ym = out[groups - 1].massCentre[1];
  // ux can be reused because massX already holds its product. It now takes a unit rotation about
  // the centre of the last group, whose sums include the groups above: a point 200 cm to the right
  // moves +200 in y.
  std::fill(ux, ux + n, 0.0);
  for (int i = 0; i < frame.nodeCount; ++i) {
    const AnalysisNode& node = frame.nodes[i];
    if (!node.used) continue;
    if (node.eq[0] >= 0 && node.eq[0] < free) ux[node.eq[0]] = -(NodeY(node) - ym);
    if (node.eq[1] >= 0 && node.eq[1] < free) ux[node.eq[1]] = NodeX(node) - xm;
    if (node.eq[5] >= 0 && node.eq[5] < free) ux[node.eq[5]] = 1.0;
  }
  mass.MultiplyMass(n, ux, true, massP);
  double spx = 0.0, spy = 0.0, st = 0.0;
  for (int g = 0; g < groups; ++g) {
    nodesOf(g, [&](const AnalysisNode& node) {
      const double px = At(massP, node.eq[0], free), py = At(massP, node.eq[1], free);
      spx += px;
      spy += py;
      st += py * (NodeX(node) - xm) + At(massP, node.eq[5], free) - px * (NodeY(node) - ym);
    });
    if (massless[g]) continue;
    out[g].rows[2][0] = spx;
    out[g].rows[2][1] = spy;
    out[g].rows[2][2] = st;
  }

  // The static solutions of the three inertia patterns (free equations only).
  std::copy(massX, massX + free, ux);
  std::copy(massY, massY + free, uy);
  std::copy(massP, massP + free, up);
  double* const solutions[3] = {ux, uy, up};
  // The arrays go in as loads and are read below as displacements, so the copies are overwritten.
  frame.SolveStiffnessMany(solutions, 3, nullptr);

  const double firstPeriod = LoadSlotTables.seismicCases.empty() ? 0.0 : LoadSlotTables.seismicCases[0].period[0];
  const double q = GetHorizontalBehaviourFactor(4);
  const double spectral = ComputeHorizontalSpectrum(4, q != 0.0 ? 1.0 / q : 0.0, firstPeriod);
  for (int g = 0; g < groups; ++g) {
    StoreyGroupRecord& r = out[g];
    if (massless[g]) {
      Warn(r);
      WriteStoreyGroup(LevelTable[g], r);
      continue;
    }
    double e[3][3] = {};
    int columns = 0;
    for (int c = 0; c < frame.columnCount; ++c) {
      const ColumnElement& col = frame.columns[c];
      const int head = col.node2 / lines;
      // A column belongs to the group holding its upper end: with groups 1-2 and 0-1, a column
      // from level 0 to 2 counts only in the first.
      if (col.L == 0.0 || head <= r.lower || head > r.upper) continue;
      AddColumnStoreyEnergy(col, solutions, free, e);
      // Keeps a column set that does not deform under the rotation load from giving a zero pivot
      // here.
      e[2][2] = std::max(e[2][2], 1e-6);
      ++columns;
    }
    // Mirrors the upper triangle, because ReduceStoreyMatrix reads the lower one.
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < a; ++b) e[a][b] = e[b][a];
    std::memcpy(r.matrix, e, sizeof e);
    if (columns == 0 || !ReduceStoreyMatrix(r)) {
      // Weight and mass centre stay; the stiffness quantities are 0.
      std::memset(r.matrix, 0, sizeof r.matrix);
      std::memset(r.rows, 0, sizeof r.rows);
      Warn(r);
      WriteStoreyGroup(LevelTable[g], r);
      continue;
    }
    SetStoreyStiffnessProperties(r);
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    nodesOf(g, [&](const AnalysisNode& node) {
      minX = std::min(minX, NodeX(node));
      maxX = std::max(maxX, NodeX(node));
      minY = std::min(minY, NodeY(node));
      maxY = std::max(maxY, NodeY(node));
    });
    const double lx = maxX >= minX ? maxX - minX : 0.0, ly = maxY >= minY ? maxY - minY : 0.0;
    const double mean = std::sqrt((r.principal[0] * r.principal[0] + r.principal[1] * r.principal[1]) / 2.0);
    // A torsional stiffness of 0 or less gives radius 0. Principal values of 100 each and a
    // torsional 4000000 give sqrt(40000) = 200 cm.
    r.radius = mean > 0.0 && r.torsional > 0.0 ? std::sqrt(r.torsional / mean) : 0.0;
    // Treats the floor as the rectangle around the group's nodes: 1200 by 900 cm gives
    // sqrt(2250000 / 12), about 433 cm.
    r.gyration = std::max(std::sqrt((lx * lx + ly * ly) / 12.0), 0.01);
    r.driftIndex = spectral * GroupDriftRatio(frame, r);
    WriteStoreyGroup(LevelTable[g], r);
  }
  return groups;
}
