// Speed of a whole static elastic analysis (stages 0 to 7: elements,
// stiffness and factorization, member loads with the slabs, the solution of
// every load condition with residual refinement, member results) of regular
// grid buildings with slabs: nx x ny bays of 5 m on `storeys` storeys. The
// model is generated once; every iteration analyses a new frame model.
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "tests/support/grid_building.h"

namespace {

void BM_StaticElasticAnalysis(benchmark::State& state) {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)),
                   static_cast<int>(state.range(1)));
  ProjectParameters.seismicZone = 0;
  InvalidateModel();
  if (!CheckData()) state.SkipWithError("the model was refused");
  ProjectStateFlags.flag[FlagModel] = 1;
  for (auto _ : state) {
    DeleteFrameAnalysis();
    const bool ok = RunElasticAnalysisAction();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the analysis failed");
  }
  if (Telaio3d) {
    state.counters["equations"] = Telaio3d->equationCount;
    state.counters["elements"] = Telaio3d->elementCount;
  }
  DeleteFrameAnalysis();
  DestroyBuilding();
}
BENCHMARK(BM_StaticElasticAnalysis)
    ->Args({4, 5})
    ->Args({8, 15})
    ->Args({15, 30})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
