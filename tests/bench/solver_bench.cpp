// Speed of the skyline solver on the stiffness of regular building frames:
// NumberEquations, FactorizeSkyline and one SolveSkyline. The profile size
// (stored entries) and the equation count are reported as counters.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/solver/skyline.h"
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
