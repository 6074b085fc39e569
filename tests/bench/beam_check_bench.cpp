// Speed of the re-check of every beam line of a regular building analysed
// under its gravity loads: 8 x 8 bays of 5 m on 15 storeys with slabs, a top
// run over every beam line, a bottom run and stirrups in every span, then
// CheckAllBeams as the design commands and the invalidation run it
// (envelopes, detailing limits, bending, shear, cracking, percentages).
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/beams/beam_drivers.h"
#include "design/beams/beam_line.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/bench/bench_beam_bars.h"
#include "tests/support/grid_building.h"

namespace {

bool PrepareAnalysedGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(8, 8, 15, 5000, true);
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel] || !RunElasticAnalysisAction()) return false;
  const BeamStirrupZone stirrups{2, 8, 150, 0, 0};
  return GiveEveryBeamLineBars(3, 16, 3, 16, &stirrups);
}

void BM_CheckAllBeams(benchmark::State& state) {
  if (!PrepareAnalysedGrid()) {
    state.SkipWithError("the model or the analysis failed");
    DestroyBuilding();
    return;
  }
  for (auto _ : state) {
    InitCheckSummary();
    CheckAllBeams();
    benchmark::DoNotOptimize(CheckSummaryTable.failures[1][3]);
  }
  state.counters["levels"] = Dimensions.nl;
  state.counters["frames"] = Dimensions.nt;
  DestroyBuilding();
}
BENCHMARK(BM_CheckAllBeams)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
