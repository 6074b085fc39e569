// Speed of the beam lines on a large building, as the report, the quantities
// and the project-file reader build them: every frame at every level of a
// grid of 15 x 15 bays on 30 storeys built, its two runs per span laid out
// and loaded into the zones.
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "design/beams/beam_line.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_tables.h"
#include "engine/install_layers.h"
#include "tests/bench/bench_beam_bars.h"
#include "tests/support/grid_building.h"

namespace {

// The grid generated with a top run over every beam line and a bottom run
// in every span; false when refused.
bool PrepareGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(15, 15, 30, 5000, false);
  return CheckData() && GiveEveryBeamLineBars(2, 16, 3, 14, nullptr);
}

void BM_BeamLines(benchmark::State& state) {
  if (!PrepareGrid()) state.SkipWithError("the model was refused");
  int lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (int l = 0; l < Dimensions.nl; ++l)
      for (int f = 0; f < Dimensions.nt; ++f) {
        if (!BeamLineGeometry->BuildBeamLine(f, l)) continue;
        BeamLineGeometry->LayoutBars();
        BeamLineGeometry->LoadZoneReinforcement();
        ++lines;
      }
    benchmark::DoNotOptimize(BeamLineGeometry->zones.data());
  }
  state.counters["lines"] = lines;
  DestroyBuilding();
}
BENCHMARK(BM_BeamLines)->Unit(benchmark::kMillisecond);

}  // namespace
