// Speed of the data check and model generation on a large building: a grid
// of 15 x 15 bays of 5 m (256 column lines, 480 spans, 225 slab zones) on 30
// storeys, a column, a beam and a slab field everywhere.
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "tests/support/grid_building.h"

namespace {

void BM_CheckData(benchmark::State& state) {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(15, 15, 30);
  for (auto _ : state) {
    InvalidateModel();
    const bool ok = CheckData();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the model was refused");
  }
  state.counters["beams"] = Dimensions.nbt;
  state.counters["columns"] = Dimensions.nct;
  state.counters["frames"] = Dimensions.nt;
  DestroyBuilding();
}
BENCHMARK(BM_CheckData)->Unit(benchmark::kMillisecond);

}  // namespace
