// Speed of the slab load transfer: every level of regular grid buildings of
// 5 m bays with a joist field in every bay (fixity as compiled in), on the
// frame model with its stiffness assembled.
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "analysis/frame/slab_load_transfer.h"
#include "analysis/frame/telaio3d.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "tests/support/grid_building.h"

namespace {

void BM_AnalyzeLevelSlabs(benchmark::State& state) {
  const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(bays, bays, storeys);
  InvalidateModel();
  if (!CheckData()) {
    state.SkipWithError("the model was refused");
    DestroyBuilding();
    return;
  }
  cTelaio3d* frame = new cTelaio3d();
  if (!frame->DefineElements()) {
    state.SkipWithError("the frame model was refused");
  } else {
    frame->AssembleStiffness();
    for (auto _ : state)
      for (int level = storeys; level >= 1; --level) benchmark::DoNotOptimize(AnalyzeLevelSlabs(level, *frame));
    state.counters["fields"] = Dimensions.nst;
  }
  delete frame;
  DestroyBuilding();
}
BENCHMARK(BM_AnalyzeLevelSlabs)->Args({4, 5})->Args({8, 15})->Args({15, 30})->Unit(benchmark::kMillisecond);

}  // namespace
