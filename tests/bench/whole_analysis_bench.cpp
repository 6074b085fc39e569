// Speed of the whole elastic analysis of large grid buildings on a seismic
// site, as pelsar-batch analyse runs it: the data check and the model, the
// frame, the static solution, the modal analysis of 24 modes with its
// residual cases, the member forces. Grids of nx x nx bays of 5 m on
// `storeys` storeys, with or without slabs. The counters give the size, the
// solutions with the factorized stiffness and the mass products used, the
// counts of the eigenvalues below a shift that proved the modes found, and
// the first and last periods, and the peak memory of the analysis (the
// building it starts from included);
// the solutions come several per pass over the profile (solve_passes). The
// fourth argument factorizes the stiffness by supernodes (1) rather than in
// the profile (0); factor_s, count_s and solve_s time those parts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "engine/install_layers.h"
#include "tests/bench/peak_memory.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

void BM_WholeAnalysis(benchmark::State& state) {
  const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
  const bool slabs = state.range(2) != 0;
  const int32_t minEquations = SupernodalMinEquations;
  SupernodalMinEquations = state.range(3) != 0 ? 0 : INT32_MAX;
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(bays, bays, storeys, 5000, slabs);
  if (!SetModalSeismicSite(24)) {
    state.SkipWithError("no seismic site");
    DestroyBuilding();
    return;
  }
  bench_memory::ResetPeak();
  for (auto _ : state) {
    DeleteFrameAnalysis();
    InvalidateModel();
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    const bool ok = ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the analysis failed");
  }
  if (Telaio3d) {
    state.counters["equations"] = Telaio3d->equationCount;
    state.counters["solves"] = static_cast<double>(Telaio3d->solveCount);
    state.counters["solve_passes"] = static_cast<double>(Telaio3d->solvePassCount);
    state.counters["mass_products"] = static_cast<double>(Telaio3d->massProductCount);
    state.counters["eigen_counts"] = static_cast<double>(Telaio3d->eigenvalueCounts);
    state.counters["factor_s"] = Telaio3d->factorSeconds;
    state.counters["count_s"] = Telaio3d->countSeconds;
    state.counters["solve_s"] = Telaio3d->solveSeconds;
    state.counters["factor_entries"] = static_cast<double>(Telaio3d->sparseFactor.FactorEntries());
  }
  state.counters["peak_mb"] = bench_memory::PeakMegabytes();
  const int modes = Dimensions.modesInUse;
  state.counters["modes"] = modes;
  const auto& r = LoadSlotTables.seismicCases;
  if (modes > 0 && static_cast<int>(r.size()) >= modes) {
    state.counters["T1"] = r[0].period[0];
    state.counters["T_last"] = r[static_cast<size_t>(modes) - 1].period[0];
  }
  DeleteFrameAnalysis();
  DestroyBuilding();
  SupernodalMinEquations = minEquations;
}
BENCHMARK(BM_WholeAnalysis)
    ->ArgNames({"bays", "storeys", "slabs", "supernodal"})
    ->ArgsProduct({{15}, {30}, {0, 1}, {0, 1}})
    ->Args({20, 38, 0, 0})
    ->Args({20, 38, 0, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
