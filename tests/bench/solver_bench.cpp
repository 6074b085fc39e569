// Speed of the skyline solver on the stiffness of regular building frames:
// NumberEquations, FactorizeSkyline and one SolveSkyline. The profile size
// (stored entries) and the equation count are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "analysis/solver/skyline.h"
#include "analysis/solver/supernodal.h"
#include "tests/support/frame_pattern.h"

namespace {

void SolveFrame(benchmark::State& state) {
  using namespace frame_pattern;
  const int lines = static_cast<int>(state.range(0));
  const int storeys = static_cast<int>(state.range(1));
  double profile = 0.0, equations = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Frame f = BuildRegularFrame(lines, lines, storeys);
    state.ResumeTiming();
    if (!NumberAndAllocate(f)) {
      state.SkipWithError("no memory");
      break;
    }
    state.PauseTiming();
    Assemble(f);
    std::vector<double> b(static_cast<size_t>(f.neq), 1.0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(FactorizeSkyline(f.rows.data(), f.neq));
    benchmark::DoNotOptimize(SolveSkyline(f.rows.data(), f.neq, b.data()));
    state.PauseTiming();
    profile = 0.0;
    for (int32_t r = 0; r < f.neq; ++r) profile += f.rows[r].height + 1.0;
    equations = f.neq;
    FreeSkyline(f.rows.data(), f.neq);
    state.ResumeTiming();
  }
  state.counters["equations"] = equations;
  state.counters["profile"] = profile;
}

// Column lines per side and storeys: 8 x 8 bays (9 x 9 lines) over 15
// storeys, and 15 x 15 lines over 30 storeys (40,500 equations).
BENCHMARK(SolveFrame)->Args({9, 15})->Args({15, 30})->Unit(benchmark::kMillisecond)->Iterations(1);

// The count of negative pivots of the same stiffness (all positive: the
// count is 0), its rows copied from a kept assembly one at a time as the
// modal analysis forms the rows of K - sigma M: the factorization in a
// rolling window of rows that the eigenvalue count runs after the search.
void CountFrame(benchmark::State& state) {
  using namespace frame_pattern;
  const int lines = static_cast<int>(state.range(0));
  const int storeys = static_cast<int>(state.range(1));
  Frame f = BuildRegularFrame(lines, lines, storeys);
  if (!NumberAndAllocate(f)) {
    state.SkipWithError("no memory");
    return;
  }
  Assemble(f);
  struct Copy : SkylineRowSource {
    const SkylineRow* kept = nullptr;
    bool Row(int32_t row, double* values) override {
      std::copy(kept[row].values, kept[row].values + kept[row].height + 1, values);
      return true;
    }
  } source;
  source.kept = f.rows.data();
  std::vector<int32_t> heights(static_cast<size_t>(f.neq));
  for (int32_t r = 0; r < f.neq; ++r) heights[r] = f.rows[r].height;
  int32_t negative = -1;
  for (auto _ : state) negative = CountNegativePivots(heights.data(), f.neq, source);
  state.counters["equations"] = f.neq;
  state.counters["negative"] = negative;
  FreeSkyline(f.rows.data(), f.neq);
}
BENCHMARK(CountFrame)->Args({15, 30})->Unit(benchmark::kMillisecond)->Iterations(1);

void NumberFrame(benchmark::State& state) {
  using namespace frame_pattern;
  const int lines = static_cast<int>(state.range(0));
  const int storeys = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    Frame f = BuildRegularFrame(lines, lines, storeys, 99);
    state.ResumeTiming();
    NumberEquations(f.rows.data(), f.elements.data(), f.nodeCount, 6,
                    static_cast<int32_t>(f.axis.size()), 0, &f.neq, f.codes.data());
    state.PauseTiming();
    double profile = 0.0;
    for (int32_t r = 0; r < f.neq; ++r) profile += f.rows[r].height + 1.0;
    state.counters["equations"] = f.neq;
    state.counters["profile"] = profile;
    state.ResumeTiming();
  }
}
// Scrambled node indices: 15 x 15 lines over 30 storeys (6,975 nodes), and
// 31 x 31 over 60 (58,621 nodes).
BENCHMARK(NumberFrame)->Args({15, 30})->Unit(benchmark::kMillisecond);
BENCHMARK(NumberFrame)->Args({31, 60})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Eight solutions with one factor (9 x 9 lines over 15 storeys, or 16 x 16
// over 30): with the profile one after the other (range 2 = 0) or in one
// call of SolveSkylineMany (range 2 = -1), or with the supernodal factor in
// one call (range 2 = 1). Milliseconds per eight solutions.
void SolveEight(benchmark::State& state) {
  using namespace frame_pattern;
  const int lines = static_cast<int>(state.range(0));
  const int storeys = static_cast<int>(state.range(1));
  const int kind = static_cast<int>(state.range(2));
  Frame f = BuildRegularFrame(lines, lines, storeys);
  if (!NumberAndAllocate(f)) {
    state.SkipWithError("no memory");
    return;
  }
  Assemble(f);
  SupernodalFactor sparse;
  if (kind > 0) {
    CompressedRowsBuilder k(f.neq);
    for (int32_t r = 0; r < f.neq; ++r)
      for (int32_t c = r - f.rows[r].height; c <= r; ++c) k.Add(r, c, GetSkylineEntry(f.rows.data(), r, c));
    CompressedRows rows;
    std::vector<int32_t> node(static_cast<size_t>(f.neq), -1);
    for (int32_t i = 0; i < f.nodeCount; ++i)
      for (int d = 0; d < 6; ++d)
        if (f.codes[static_cast<size_t>(i) * 6 + d] < f.neq) node[f.codes[static_cast<size_t>(i) * 6 + d]] = i;
    if (!k.Build(rows) || !sparse.Analyse(rows, node.data()) || sparse.Factorize(rows) != 0) {
      state.SkipWithError("no supernodal factor");
      return;
    }
  }
  FactorizeSkyline(f.rows.data(), f.neq);
  std::vector<std::vector<double>> b(8, std::vector<double>(static_cast<size_t>(f.neq), 1.0));
  std::vector<double*> pointers;
  for (auto& v : b) pointers.push_back(v.data());
  std::vector<double> energies(8);
  for (auto _ : state) {
    if (kind == 0)
      for (double* v : pointers) benchmark::DoNotOptimize(SolveSkyline(f.rows.data(), f.neq, v));
    else if (kind < 0)
      SolveSkylineMany(f.rows.data(), f.neq, pointers.data(), 8, energies.data());
    else
      sparse.Solve(pointers.data(), 8, energies.data());
  }
  double profile = 0.0;
  for (int32_t r = 0; r < f.neq; ++r) profile += f.rows[r].height + 1.0;
  state.counters["profile_mb"] = profile * 8 / 1048576;
  state.counters["factor_mb"] = static_cast<double>(sparse.FactorEntries()) * 8 / 1048576;
  FreeSkyline(f.rows.data(), f.neq);
}
BENCHMARK(SolveEight)
    ->ArgsProduct({{9}, {15}, {0, -1, 1}})
    ->ArgsProduct({{16}, {30}, {0, -1, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// The factorization of the frame of `lines` x `lines` column lines over
// `storeys` storeys: in the profile (range 2 = 0) or by supernodes
// (range 2 = 1, the numbering and the symbolic analysis outside the timing,
// as the analysis does them once per model), and the count of the negative
// pivots of the same matrix by supernodes (range 2 = 2).
void FactorFrame(benchmark::State& state) {
  using namespace frame_pattern;
  const int lines = static_cast<int>(state.range(0));
  const int storeys = static_cast<int>(state.range(1));
  const int kind = static_cast<int>(state.range(2));
  Frame f = BuildRegularFrame(lines, lines, storeys);
  if (!NumberAndAllocate(f)) {
    state.SkipWithError("no memory");
    return;
  }
  Assemble(f);
  CompressedRowsBuilder k(f.neq);
  for (int32_t r = 0; r < f.neq; ++r)
    for (int32_t c = r - f.rows[r].height; c <= r; ++c) k.Add(r, c, GetSkylineEntry(f.rows.data(), r, c));
  CompressedRows rows;
  std::vector<int32_t> node(static_cast<size_t>(f.neq), -1);
  for (int32_t i = 0; i < f.nodeCount; ++i)
    for (int d = 0; d < 6; ++d)
      if (f.codes[static_cast<size_t>(i) * 6 + d] < f.neq) node[f.codes[static_cast<size_t>(i) * 6 + d]] = i;
  SupernodalFactor sparse;
  if (!k.Build(rows) || !sparse.Analyse(rows, node.data())) {
    state.SkipWithError("no supernodal analysis");
    return;
  }
  for (auto _ : state) {
    if (kind == 0) {
      state.PauseTiming();
      ClearSkyline(f.rows.data(), f.neq);
      Assemble(f);
      state.ResumeTiming();
      benchmark::DoNotOptimize(FactorizeSkyline(f.rows.data(), f.neq));
    } else if (kind == 1) {
      benchmark::DoNotOptimize(sparse.Factorize(rows));
    } else {
      benchmark::DoNotOptimize(sparse.CountNegativePivots(rows));
    }
  }
  double profile = 0.0;
  for (int32_t r = 0; r < f.neq; ++r) profile += f.rows[r].height + 1.0;
  state.counters["equations"] = f.neq;
  state.counters["profile_m"] = profile / 1e6;
  state.counters["factor_m"] = static_cast<double>(sparse.FactorEntries()) / 1e6;
  state.counters["largest_front"] = sparse.LargestFront();
  FreeSkyline(f.rows.data(), f.neq);
}
BENCHMARK(FactorFrame)->ArgsProduct({{16}, {31}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(2);
