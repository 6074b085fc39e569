// Speed of the pushover of regular buildings: grids of 8 x 8 bays on 15
// storeys and 15 x 15 bays on 30 storeys, 5 m bays with slabs, analysed and
// with every beam and column designed once. One run (0 degrees, constant
// distribution) and the default configuration (4 directions, both
// distributions: 8 runs) one after the other and on every core. Counters:
// solves with the elastic factor per run, curve points, the process's peak
// memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include <sys/resource.h>
#include <string>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "design/beams/beam_design.h"
#include "design/columns/column_design.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "platform/parallel.h"
#include "tests/support/grid_building.h"

namespace {

// The designed grid of n x n bays (15 storeys for 8, 30 for 15), made once
// and kept while the benchmarks of that size run.
bool DesignedGrid(int n) {
  static int made = 0;
  if (made == n && Telaio3d) return true;
  made = 0;
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(n, n, n == 8 ? 15 : 30, 5000, true);
  ProjectParameters.seismicZone = 0;
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel] || !RunElasticAnalysisAction()) return false;
  ProjectPhase = PhaseBeams;
  DesignAllBeams();
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  ProjectPhase = PhaseColumns;
  DesignAllColumns();
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  ProjectParameters.pushoverDirections = 4;
  ProjectParameters.pushoverDistribution = 2;
  ProjectParameters.pushoverEccentricityOn = 0;
  made = n;
  return true;
}

double PeakMemoryMb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      in >> kb;
      return kb / 1024;
    }
    std::getline(in, key);
  }
  return 0;
}

// Processor seconds of every thread of the process so far.
double ProcessorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The context, the capacities from the designs (threads 1: the beam lines
// and column stacks one after the other, 0: on every core) and the static
// pre-check, as the driver makes them before its runs; each part's
// milliseconds.
void BM_PushoverPreparation(benchmark::State& state) {
  if (!DesignedGrid(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the building could not be analysed");
    return;
  }
  const int threads = static_cast<int>(state.range(1));
  double context = 0, hinges = 0, gravity = 0;
  for (auto _ : state) {
    cRiks riks(Telaio3d);
    std::string error, worst;
    DesignedHingeCapacities capacities(threads);
    auto t = std::chrono::steady_clock::now();
    if (!riks.PrepareAnalysis(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    context = Seconds(t);
    t = std::chrono::steady_clock::now();
    if (!capacities.ComputeHingeCapacities(riks, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    hinges = Seconds(t);
    t = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(riks.CheckStaticResistance(worst));
    gravity = Seconds(t);
  }
  state.counters["context_ms"] = context * 1000;
  state.counters["capacities_ms"] = hinges * 1000;
  state.counters["static_check_ms"] = gravity * 1000;
  state.counters["threads"] = threads ? threads : WorkerThreads();
}
BENCHMARK(BM_PushoverPreparation)
    ->Args({8, 1})
    ->Args({8, 0})
    ->Args({15, 1})
    ->Args({15, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// One run (0 degrees, constant distribution) on the prepared context.
void BM_PushoverOneRun(benchmark::State& state) {
  if (!DesignedGrid(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the building could not be analysed");
    return;
  }
  cRiks riks(Telaio3d);
  std::string error, worst;
  DesignedHingeCapacities capacities;
  if (!riks.PrepareAnalysis(&error) || !capacities.ComputeHingeCapacities(riks, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const bool fromZero = riks.CheckStaticResistance(worst) == 1;
  cNolinRiks record(Telaio3d->vectorLength);
  record.image.runNumber = 1;
  riks.SetPattern(0, 4, record.image, 0);
  int64_t solves = 0;
  double solveSeconds = 0, runSeconds = 0;
  for (auto _ : state) {
    cRiks run = riks;
    run.solves = 0;
    run.solveSeconds = 0;
    const auto t = std::chrono::steady_clock::now();
    run.RunArcLength(record, fromZero);
    runSeconds = Seconds(t);
    solves = run.solves;
    solveSeconds = run.solveSeconds;
  }
  // The run's time in the solves and in everything else (hinges, residuals).
  state.counters["solve_ms"] = solveSeconds * 1000;
  state.counters["other_ms"] = (runSeconds - solveSeconds) * 1000;
  state.counters["solves_per_run"] = static_cast<double>(solves);
  state.counters["points"] = record.image.pointCount;
  state.counters["peak_mb"] = PeakMemoryMb();
}
BENCHMARK(BM_PushoverOneRun)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each run of the default configuration alone, one after the other, with
// the solutions one by one: the slowest of them, against which the runs side
// by side are measured, and the most solves a run makes.
void BM_PushoverSlowestRun(benchmark::State& state) {
  if (!DesignedGrid(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the building could not be analysed");
    return;
  }
  cRiks riks(Telaio3d);
  std::string error, worst;
  DesignedHingeCapacities capacities;
  if (!riks.PrepareAnalysis(&error) || !capacities.ComputeHingeCapacities(riks, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const bool fromZero = riks.CheckStaticResistance(worst) == 1;
  double slowest = 0, processor = 0;
  int64_t mostSolves = 0;
  int slowestRun = 0;
  for (auto _ : state) {
    const double before = ProcessorSeconds();
    for (int i = 0; i < 8; ++i) {
      cNolinRiks record(Telaio3d->vectorLength);
      record.image.runNumber = static_cast<int16_t>(i + 1);
      record.image.distribution = static_cast<int16_t>(i % 2 == 0 ? 0 : 2);
      riks.SetPattern(i / 2, 4, record.image, 0);
      cRiks run = riks;
      run.solves = 0;
      const auto t = std::chrono::steady_clock::now();
      run.RunArcLength(record, fromZero);
      const double seconds = Seconds(t);
      if (seconds > slowest) {
        slowest = seconds;
        slowestRun = i + 1;
      }
      mostSolves = std::max(mostSolves, run.solves);
    }
    processor = ProcessorSeconds() - before;
  }
  state.counters["processor_s_all_8"] = processor;
  state.counters["slowest_ms"] = slowest * 1000;
  state.counters["slowest_run"] = slowestRun;
  state.counters["most_solves"] = static_cast<double>(mostSolves);
}
BENCHMARK(BM_PushoverSlowestRun)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

// The default configuration, 8 runs: threads 1 one after the other, 0 on
// every core.
void BM_PushoverDefault(benchmark::State& state) {
  if (!DesignedGrid(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the building could not be analysed");
    return;
  }
  const int threads = static_cast<int>(state.range(1));
  PushoverOutcome outcome;
  double processor = 0;
  for (auto _ : state) {
    const double before = ProcessorSeconds();
    if (!RunPushover(nullptr, &outcome, threads)) {
      state.SkipWithError(outcome.message.c_str());
      return;
    }
    processor = ProcessorSeconds() - before;
  }
  state.counters["processor_s"] = processor;
  state.counters["passes"] = static_cast<double>(outcome.passes);
  state.counters["runs"] = outcome.records;
  state.counters["solves_per_run"] = outcome.records ? static_cast<double>(outcome.solves) / outcome.records : 0;
  state.counters["threads"] = threads ? threads : WorkerThreads();
  state.counters["peak_mb"] = PeakMemoryMb();
}
BENCHMARK(BM_PushoverDefault)
    ->Args({8, 1})
    ->Args({8, 0})
    ->Args({15, 1})
    ->Args({15, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
