// Speed of the pushover of regular buildings: grids of 8 x 8 bays on 15
// storeys and 15 x 15 bays on 30 storeys, 5 m bays with slabs, analysed and
// with every beam and column designed once. One run (0 degrees, constant
// distribution) and the default configuration (4 directions, both
// distributions: 8 runs) one after the other and on every core. Counters:
// solves with the elastic factor per run, curve points, the process's peak
// memory. Every figure from one command:
//   build/pelsar_bench --benchmark_filter=Pushover
// BM_PushoverOneRun: one run; BM_PushoverSlowestRun: the 8 runs on one core
// (Time) and the slowest of them alone; BM_PushoverDefault: the 8 runs on
// every core, over the slowest run alone and per run over itself alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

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

// What the runs of the default configuration took on one thread, each
// alone, kept for the runs side by side of the same building.
struct OneThreadRuns {
  std::vector<PushoverRunFigures> runs;
  std::vector<cNolinRiks> records;
  double slowest = 0;
};
std::map<int, OneThreadRuns>& OneThreadFigures() {
  static std::map<int, OneThreadRuns> figures;
  return figures;
}

// The default configuration (4 directions, both distributions: 8 runs) on
// one thread, the runs one after the other, each alone: the whole pushover
// (Time, the 8 runs on one core), the slowest run against which the runs
// side by side are measured, and the solves of the runs.
void BM_PushoverSlowestRun(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!DesignedGrid(n)) {
    state.SkipWithError("the building could not be analysed");
    return;
  }
  PushoverOutcome outcome;
  for (auto _ : state) {
    if (!RunPushover(nullptr, &outcome, 1)) {
      state.SkipWithError(outcome.message.c_str());
      return;
    }
  }
  OneThreadRuns& kept = OneThreadFigures()[n];
  kept.runs = outcome.runs;
  kept.records = PushoverResults();
  double slowest = 0, fastest = 1e300, runs = 0;
  int64_t mostSolves = 0, solves = 0;
  int slowestRun = 0;
  for (size_t i = 0; i < outcome.runs.size(); ++i) {
    const PushoverRunFigures& f = outcome.runs[i];
    if (f.seconds > slowest) {
      slowest = f.seconds;
      slowestRun = static_cast<int>(i + 1);
    }
    fastest = std::min(fastest, f.seconds);
    runs += f.seconds;
    mostSolves = std::max(mostSolves, f.solves);
    solves += f.solves;
  }
  kept.slowest = slowest;
  state.counters["slowest_ms"] = slowest * 1000;
  state.counters["slowest_run"] = slowestRun;
  state.counters["fastest_ms"] = fastest * 1000;
  state.counters["runs_ms"] = runs * 1000;  // the 8 runs without the preparation
  state.counters["most_solves"] = static_cast<double>(mostSolves);
  state.counters["solves_per_run"] = outcome.runs.empty() ? 0 : static_cast<double>(solves) / outcome.runs.size();
  state.counters["peak_mb"] = PeakMemoryMb();
}
BENCHMARK(BM_PushoverSlowestRun)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The default configuration on every core (PELSAR_THREADS), the runs side
// by side. Against BM_PushoverSlowestRun of the same building (when it ran
// before in this process): the whole pushover over the slowest run alone
// (x_slowest, the goal is 1.5 at most), the processor time of each run side
// by side over the same run's alone (cpu_ratio_mean and _max: near 1 when
// the runs do not hold one another up), and the records, which must be
// those of the one thread byte for byte.
void BM_PushoverDefault(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!DesignedGrid(n)) {
    state.SkipWithError("the building could not be analysed");
    return;
  }
  const int threads = static_cast<int>(state.range(1));
  PushoverOutcome outcome;
  double processor = 0, seconds = 0;
  for (auto _ : state) {
    const double before = ProcessorSeconds();
    const auto t = std::chrono::steady_clock::now();
    if (!RunPushover(nullptr, &outcome, threads)) {
      state.SkipWithError(outcome.message.c_str());
      return;
    }
    seconds = Seconds(t);
    processor = ProcessorSeconds() - before;
  }
  double slowest = 0;
  int64_t solves = 0;
  for (const PushoverRunFigures& f : outcome.runs) {
    slowest = std::max(slowest, f.seconds);
    solves += f.solves;
  }
  state.counters["processor_s"] = processor;
  state.counters["slowest_side_by_side_ms"] = slowest * 1000;
  state.counters["outside_runs_ms"] = (seconds - slowest) * 1000;  // preparation, patterns, messages
  state.counters["runs"] = outcome.records;
  state.counters["solves_per_run"] = outcome.runs.empty() ? 0 : static_cast<double>(solves) / outcome.runs.size();
  state.counters["threads"] = threads ? threads : WorkerThreads();
  state.counters["peak_mb"] = PeakMemoryMb();
  const auto one = OneThreadFigures().find(n);
  if (one == OneThreadFigures().end() || one->second.runs.size() != outcome.runs.size()) return;
  const OneThreadRuns& alone = one->second;
  double sum = 0, largest = 0;
  for (size_t i = 0; i < outcome.runs.size(); ++i) {
    const double r = alone.runs[i].processorSeconds > 0
                         ? outcome.runs[i].processorSeconds / alone.runs[i].processorSeconds
                         : 0.0;
    sum += r;
    largest = std::max(largest, r);
  }
  state.counters["cpu_ratio_mean"] = sum / static_cast<double>(outcome.runs.size());
  state.counters["cpu_ratio_max"] = largest;
  if (alone.slowest > 0) state.counters["x_slowest"] = seconds / alone.slowest;
  const std::vector<cNolinRiks>& records = PushoverResults();
  for (size_t i = 0; i < records.size() && i < alone.records.size(); ++i)
    if (std::memcmp(&records[i].image, &alone.records[i].image, sizeof records[i].image) != 0 ||
        records[i].slv != alone.records[i].slv) {
      state.SkipWithError("the runs side by side differ from the one-thread runs");
      return;
    }
}
BENCHMARK(BM_PushoverDefault)
    ->Args({8, 0})
    ->Args({15, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
