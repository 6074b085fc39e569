// Speed of the raft analysis: meshing a 20 x 30 m rectangle at the 25 cm
// mesh size, which fills the generator up to its point cap, and the plate on
// Winkler soil over that mesh under the unit settlement of its boundary.
#include <benchmark/benchmark.h>

#include "analysis/raft/platea.h"
#include "analysis/raft/tri_mesh.h"

namespace {

// A rectangle of the given sides in cm.
void BM_MeshRaft(benchmark::State& state) {
  const double w = static_cast<double>(state.range(0)), h = static_cast<double>(state.range(1));
  const double xs[] = {0, w, w, 0};
  const double ys[] = {0, 0, h, h};
  for (auto _ : state) {
    cTriMesh mesh(1);
    SetRaftOutline(mesh, xs, ys, 4);
    benchmark::DoNotOptimize(Triangulate(mesh));
    state.counters["nodes"] = mesh.finalNodeCount;
  }
}
BENCHMARK(BM_MeshRaft)->Args({2000, 3000})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MeshRaft)->Args({500, 800})->Unit(benchmark::kMillisecond);

// Numbering, assembly, factorization and residual iterations of a 40 cm
// raft on k = 2 kg/cm3 over the mesh of the given rectangle (meshed once).
void BM_AnalyseRaft(benchmark::State& state) {
  const double w = static_cast<double>(state.range(0)), h = static_cast<double>(state.range(1));
  const double xs[] = {0, w, w, 0};
  const double ys[] = {0, 0, h, h};
  cTriMesh mesh(1);
  SetRaftOutline(mesh, xs, ys, 4);
  if (!Triangulate(mesh)) {
    state.SkipWithError("mesh refused");
    return;
  }
  const PlateMaterial material{40.0, 300000.0, kRaftPoisson, 2.0};
  for (auto _ : state) {
    PlateSystem system;
    bool solvable = false;
    benchmark::DoNotOptimize(SolveUnitSettlement(mesh.nodes, 1, material, system, solvable));
    state.counters["equations"] = system.equationCount;
  }
}
BENCHMARK(BM_AnalyseRaft)->Args({2000, 3000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseRaft)->Args({500, 800})->Unit(benchmark::kMillisecond);

}  // namespace
