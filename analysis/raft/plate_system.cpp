/*
 * Solves the plate for its nodal deflections: Setup numbers the equations, assembles the node
 * stiffnesses into a skyline matrix and factorises it, and Solve repeats residual and correction
 * steps with those factors. Setup must have succeeded before Solve. The nodes are borrowed, so
 * they must outlive the solving, and they must be the array PlateNodeArray points to, since the
 * patches read their equation numbers through it.
 */
#include "analysis/raft/plate_system.h"

#include <algorithm>
#include <new>
#include <utility>

PlateSystem::~PlateSystem() { Release(); }

void PlateSystem::Release() {
  // The rows are freed by equationCount, so this must run before Setup resets that count.
  if (allocated_) FreeSkyline(skyline.data(), equationCount);
  allocated_ = false;
}

std::vector<int32_t> PlateSystem::BuildNodePairs(const cNode* nodes, int count) {
  // A pair of neighbours is coupled by the patch of every node they share;
  // the numbering needs each pair once.
  std::vector<std::pair<int32_t, int32_t>> all;
  for (int i = 0; i < count; ++i) {
    const std::vector<cSide>& s = nodes[i].sides;
    for (const cSide& side : s)
      if (side.j > i) all.emplace_back(side.j, i);
    for (size_t a = 0; a < s.size(); ++a)
      for (size_t b = 0; b < s.size(); ++b)
        if (s[a].j > s[b].j) all.emplace_back(s[a].j, s[b].j);
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  std::vector<int32_t> out;
  out.reserve(all.size() * 4);
  // Lower index first: node 0 with sides to 2 and 5 yields 0,2,0,0 then 0,5,0,0 then 2,5,0,0.
  for (const auto& p : all) out.insert(out.end(), {p.second, p.first, 0, 0});
  return out;
}

bool PlateSystem::Setup(cNode* nodes, int count, const std::vector<char>& prescribed, const PlateMaterial& material) {
  Release();
  nodes_ = nodes;
  count_ = count;
  equationCount = 0;
  try {
    equations.assign(count, -1);
    for (int n = 0; n < count; ++n) equations[n] = prescribed[n] ? 1 : -1;
    pairs = BuildNodePairs(nodes, count);
    skyline.assign(std::max(count, 1), SkylineRow{nullptr, 0});
    u.assign(std::max(count, 1), 0.0);
    r.assign(std::max(count, 1), 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int pairCount = static_cast<int>(pairs.size() / 4);
  int free = 0;
  for (int n = 0; n < count; ++n) free += !prescribed[n];
  const int neq = NumberEquations(skyline.data(), pairs.data(), count, 1, pairCount, 0, &equationCount,
                                  equations.data());
  if (neq == 0 && free > 0) return false;  // no work memory
  for (int n = 0; n < count; ++n) {
    if (equations[n] < 0) return false;  // a node outside every triangle
    nodes[n].equation = equations[n];
  }
  if (!AllocSkyline(skyline.data(), equationCount)) return false;
  // Set before assembly, so that after a failure there Release still frees the rows.
  allocated_ = true;
  SkylineRow* k = skyline.data();
  for (int n = 0; n < count; ++n)
    if (!nodes[n].Assemble(material, equationCount, [k](int row, int col, double v) { AddToSkyline(k, col, row, v); }))
      return false;
  FactorizeSkyline(k, equationCount);
  return true;
}

bool PlateSystem::Solve(const double* loads, int maxIterations) {
  const int neq = equationCount;
  double e = 0.0, d = 0.0;
  for (int it = 0; it < maxIterations; ++it) {
    std::fill(r.begin(), r.end(), 0.0);
    for (int n = 0; n < count_; ++n) nodes_[n].Residual(r.data(), u.data());
    if (loads)
      for (int n = 0; n < count_; ++n) r[nodes_[n].equation] -= loads[n];
    e = SolveSkyline(skyline.data(), neq, r.data());
    // The limit comes from the first correction: a value of 4 gives about 4e-8. An ordinary load
    // therefore needs a second pass to be accepted, and maxIterations of 1 returns false for it;
    // the tiny constant lets a zero result pass at once.
    if (it == 0) d = e * 1e-8 + 1e-24;
    // Only equations below neq move, and u carries over as the starting point of the next call.
    for (int j = 0; j < neq; ++j) u[j] -= r[j];
    if (e <= d) break;
  }
  return e < d;
}
