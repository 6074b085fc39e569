// Speed of the column design of a regular building: a grid of 8 x 8 bays of
// 5 m on 15 storeys with slabs, analysed once (no seismic site); every column
// stack designed (envelopes, biaxial moments, sizing, bar runs, stirrups);
// then every stack re-checked with its bars (laid out, as the checks do).
#include <benchmark/benchmark.h>

#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "model/records/limit_state.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/bench/bench_analysed_grid.h"

namespace {

void BM_DesignAllColumns(benchmark::State& state) {
  if (!AnalysedDesignGrid()) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  for (auto _ : state) {
    ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
    ProjectPhase = PhaseColumns;
    DesignAllColumns();
    ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  }
  int runs = 0;
  for (int c = 0; c < ColumnReinfTable.Count(); ++c) runs += ColumnReinfTable[c].runCount;
  state.counters["stacks"] = Dimensions.nc;
  state.counters["runs"] = runs;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  DestroyBuilding();
}
BENCHMARK(BM_DesignAllColumns)->Unit(benchmark::kMillisecond);

void BM_CheckAllColumns(benchmark::State& state) {
  if (!AnalysedDesignGrid()) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  ProjectPhase = PhaseColumns;
  DesignAllColumns();
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  for (auto _ : state) {
    InitCheckSummary();
    CheckAllColumns();
  }
  state.counters["stacks"] = Dimensions.nc;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  DestroyBuilding();
}
BENCHMARK(BM_CheckAllColumns)->Unit(benchmark::kMillisecond);

}  // namespace
