// Speed of the beam design of a regular building: a grid of 8 x 8 bays of
// 5 m on 15 storeys with slabs, analysed once (no seismic site); every beam
// line of every frame and level designed (envelopes, required steel, bar
// runs, stirrups), then, in the second benchmark, designed and re-checked as
// the design command runs them.
#include <benchmark/benchmark.h>

#include "design/beams/beam_design.h"
#include "design/beams/beam_drivers.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/bench/bench_analysed_grid.h"

namespace {

int DesignedRunCount() {
  int runs = 0;
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) runs += BeamReinfTable.At(l, f).runCount;
  return runs;
}

void BM_DesignAllBeams(benchmark::State& state) {
  const bool check = state.range(0) != 0;
  if (!AnalysedDesignGrid()) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  for (auto _ : state) {
    ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
    ProjectPhase = PhaseBeams;
    DesignAllBeams();
    if (check) CheckAllBeams();
    ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  }
  state.counters["lines"] = Dimensions.nt * Dimensions.nl;
  state.counters["runs"] = DesignedRunCount();
  ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
  DestroyBuilding();
}
BENCHMARK(BM_DesignAllBeams)->Arg(0)->Arg(1)->ArgNames({"recheck"})->Unit(benchmark::kMillisecond);

}  // namespace
