// Speed of the footing design and re-check of a regular building: 8 x 8
// bays of 5 m on 15 storeys with slabs, every one of the 81 column lines on
// a footing of the default type, analysed with its foundation; then
// DesignAllFootings and CheckAllFootings as the design command runs them
// (envelopes and soil pressures, steel, bar groups, bar shapes, bending,
// shear, punching and soil checks, indices).
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "analysis/foundation/fondazione.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/footings/footing_drivers.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/grid_building.h"

namespace {

bool PrepareGridOnFootings() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(8, 8, 15, 5000, true);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  return ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction() && RunFoundationAnalysis(0);
}

void BM_DesignAndCheckFootings(benchmark::State& state) {
  if (!PrepareGridOnFootings()) {
    state.SkipWithError("the model or the analysis failed");
    DestroyBuilding();
    return;
  }
  for (auto _ : state) {
    ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
    InitCheckSummary();
    DesignAllFootings();
    CheckAllFootings();
    benchmark::DoNotOptimize(CheckSummaryTable.failures[1][3]);
  }
  state.counters["footings"] = Dimensions.nc;
  DestroyBuilding();
}
BENCHMARK(BM_DesignAndCheckFootings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
