// Speed of the member-force stage on a large building: a grid of 15 x 15
// bays of 5 m on 30 storeys (7680 columns, 14400 beams), every static slot
// holding a displacement vector, and the base reactions of every slot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/member_forces.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "engine/install_layers.h"
#include "tests/support/grid_building.h"

namespace {

// The grid generated, its frame model defined and every static slot given a
// displacement vector of small pseudo-random values; false when refused.
bool PrepareForceGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(15, 15, 30, 5000, false);
  if (!CheckData() || !Modello) return false;
  Telaio3d = new cTelaio3d();
  if (!Telaio3d->DefineElements() || !Modello->AllocateResults(Dimensions.nlod)) return false;
  uint32_t seed = 230943;
  for (std::vector<double>& u : LoadSlotTables.displacements)
    for (double& v : u) {
      seed = seed * 1664525u + 1013904223u;
      v = (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 1e-3;
    }
  return true;
}

void BM_MemberForces(benchmark::State& state) {
  if (!PrepareForceGrid()) state.SkipWithError("the model was refused");
  for (auto _ : state) {
    ComputeColumnForces();
    ComputeBeamForces();
    Telaio3d->StoreSpanSlips();
    for (int line = 0; line < Dimensions.nc - Dimensions.dnc; ++line) Telaio3d->StoreColumnLineDisplacements(line);
    benchmark::DoNotOptimize(ColumnResults[0].data());
  }
  state.counters["slots"] = Dimensions.nlod;
  state.counters["columns"] = Dimensions.nct;
  state.counters["beams"] = Dimensions.nbt;
  DestroyBuilding();
}
BENCHMARK(BM_MemberForces)->Unit(benchmark::kMillisecond);

void BM_ColumnLineReactions(benchmark::State& state) {
  if (!PrepareForceGrid()) state.SkipWithError("the model was refused");
  for (auto _ : state) {
    StoreColumnLineReactions();
    benchmark::DoNotOptimize(LoadSlotTables.columnLineReactions[0].data());
  }
  DestroyBuilding();
}
BENCHMARK(BM_ColumnLineReactions)->Unit(benchmark::kMillisecond);

}  // namespace
