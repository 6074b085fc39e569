// Speed of the shakedown of the regular grid of 8 x 8 bays on 15 storeys
// (5 m bays with slabs, no seismic site), analysed and with every beam and
// column designed once: the ultimate and the life-safety slot one after the
// other, as the panel runs them (limits from the designs, search, results),
// on the factor of the elastic analysis. Counters: solves with that factor,
// cycles and iterations of both searches.
#include <benchmark/benchmark.h>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "design/beams/beam_design.h"
#include "design/columns/column_design.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/project.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/shakedown/shake.h"
#include "tests/support/grid_building.h"

namespace shakedown_bench {

bool DesignedGridForShakedown() {
  static bool made = false;
  if (made && Telaio3d) return true;
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(8, 8, 15, 5000, true);
  ProjectParameters.seismicZone = 0;
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel] || !RunElasticAnalysisAction()) return false;
  ProjectPhase = PhaseBeams;
  DesignAllBeams();
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  ProjectPhase = PhaseColumns;
  DesignAllColumns();
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  made = true;
  return true;
}

void BM_ShakedownBothSlots(benchmark::State& state) {
  if (!DesignedGridForShakedown()) {
    state.SkipWithError("the building could not be analysed");
    return;
  }
  int64_t solves = 0, cycles = 0, iterations = 0, runs = 0;
  bool ok = true;
  for (auto _ : state) {
    for (int slot : {UltimateShakedownSlot(), LifeSafetyShakedownSlot()}) {
      ProjectStateFlags.flag[FlagShakedownUL] = ProjectStateFlags.flag[FlagShakedownSV] = 0;
      ShakedownOutcome outcome;
      ok = RunShakedown(slot, nullptr, &outcome) && ok;
      solves += outcome.solves;
      cycles += outcome.cycles;
      iterations += outcome.iterations;
    }
    ++runs;
  }
  if (!ok) state.SkipWithError("a shakedown run failed");
  const double n = runs > 0 ? static_cast<double>(runs) : 1.0;
  state.counters["solves"] = static_cast<double>(solves) / n;
  state.counters["cycles"] = static_cast<double>(cycles) / n;
  state.counters["iterations"] = static_cast<double>(iterations) / n;
  state.counters["equations"] = Telaio3d ? Telaio3d->equationCount : 0;
  state.counters["factor_ul"] = ShakedownSummary.shakedownFactor[0];
  state.counters["elastic_ul"] = ShakedownSummary.elasticLimit[0];
}
BENCHMARK(BM_ShakedownBothSlots)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace shakedown_bench
