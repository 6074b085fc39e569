// Speed of the whole design as `pelsar-batch design` runs it on an analysed
// grid building with slabs on a seismic site with the seismic limit states on
// (the capacity design of the columns included): the beams designed, the
// columns designed, then both re-checked. Grids of 4 x 4 bays on 5 storeys up
// to 15 x 15 on 30, so that the growth with the number of members reads off
// the times (the exponent of time against members). The analysis runs once,
// before the timing. Counters: the members (beam elements and column
// elements), the analysis time in seconds, against which the design is
// measured, the workers (PELSAR_THREADS or the cores: PELSAR_THREADS=1 the
// one-core run) and the seconds of the beam design, the beam checks, the
// column design and the column checks, then (outside the timed design) of
// the stress run of the designed building with its checks (as `pelsar-batch
// stress` after its analysis) and of the bill of quantities.
//
// Then the report (`--preset all`) of the designed building, beside the
// analysed one of report_bench.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/base/design_run.h"
#include "design/beams/beam_drivers.h"
#include "design/columns/column_checks.h"
#include "design/quantities/quantities.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "platform/parallel.h"
#include "report/engine/relazione.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

// The analysed seismic grid; its analysis time in seconds in `seconds`.
// False (with the reason given to the state) when it cannot be analysed.
bool AnalysedSeismicGrid(benchmark::State& state, int bays, int storeys, double& seconds) {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(bays, bays, storeys, 5000, true);
  if (!SetModalSeismicSite(24)) {
    state.SkipWithError("no seismic site");
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel] || !RunElasticAnalysisAction()) {
    state.SkipWithError("the analysis failed");
    return false;
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return true;
}

// Beams and columns designed and re-checked as the design command runs them;
// the seconds of each step into `seconds` when given (beam design, beam
// checks, column design, column checks).
void DesignAndCheck(double* seconds = nullptr) {
  DesignLayer& design = Design();
  const struct {
    int phase, flag;
    void (DesignLayer::*run)();
  } kinds[2] = {{PhaseBeams, FlagBeamsDesigned, &DesignLayer::DesignBeams},
                {PhaseColumns, FlagColumnsDesigned, &DesignLayer::DesignColumns}};
  InitCheckSummary();
  // As the design command: one run for every kind.
  const DesignRunScope run;
  int step = 0;
  auto start = std::chrono::steady_clock::now();
  auto lap = [&] {
    const auto now = std::chrono::steady_clock::now();
    if (seconds) seconds[step] = std::chrono::duration<double>(now - start).count();
    ++step;
    start = now;
  };
  for (const auto& k : kinds) {
    ProjectStateFlags.flag[k.flag] = 0;
    ProjectPhase = k.phase;
    MessageList.Clear(k.phase);
    (design.*k.run)();
    lap();
    ProjectPhase = k.phase;
    if (k.phase == PhaseBeams)
      CheckAllBeams();
    else
      CheckAllColumns();
    lap();
    ProjectStateFlags.flag[k.flag] = 1;
  }
}

void BM_DesignSeismicGrid(benchmark::State& state) {
  const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
  double analysis = 0;
  if (!AnalysedSeismicGrid(state, bays, storeys, analysis)) {
    DestroyBuilding();
    return;
  }
  double seconds[4] = {};
  double stress = 0, quantities = 0;
  for (auto _ : state) DesignAndCheck(seconds);
  {
    // Outside the timed design: the stress run and the bill of quantities.
    auto start = std::chrono::steady_clock::now();
    Design().EnvelopeStresses();
    Design().CheckAllBeams();
    Design().CheckAllColumns();
    auto now = std::chrono::steady_clock::now();
    stress = std::chrono::duration<double>(now - start).count();
    start = now;
    cConsuntivo bill;
    benchmark::DoNotOptimize(bill.ComputeQuantities());
    quantities = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["members"] = Dimensions.nbt + Dimensions.nct;
  state.counters["workers"] = WorkerThreads();
  state.counters["beams_s"] = seconds[0];
  state.counters["beam_checks_s"] = seconds[1];
  state.counters["columns_s"] = seconds[2];
  state.counters["column_checks_s"] = seconds[3];
  state.counters["stress_s"] = stress;
  state.counters["quantities_s"] = quantities;
  state.counters["analysis_s"] = analysis;
  DestroyBuilding();
}
BENCHMARK(BM_DesignSeismicGrid)
    ->ArgNames({"bays", "storeys"})
    ->Args({4, 5})
    ->Args({8, 15})
    ->Args({12, 20})
    ->Args({15, 30})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ReportDesigned(benchmark::State& state) {
  const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
  double analysis = 0;
  if (!AnalysedSeismicGrid(state, bays, storeys, analysis)) {
    DestroyBuilding();
    return;
  }
  DesignAndCheck();
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar-designed-report-bench.rtf").string();
  Relazione.SelectAllOptions();
  Relazione.LevelText = ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
  for (auto _ : state) {
    Relazione.CountReportTables();
    if (!Relazione.WriteRtfReportFile(path, [] { Relazione.WriteReport(); }))
      state.SkipWithError("the report was not written");
  }
  std::error_code ignored;
  state.counters["rtf_bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
  state.counters["analysis_s"] = analysis;
  std::filesystem::remove(path, ignored);
  DestroyBuilding();
}
BENCHMARK(BM_ReportDesigned)
    ->ArgNames({"bays", "storeys"})
    ->Args({8, 15})
    ->Args({15, 30})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
