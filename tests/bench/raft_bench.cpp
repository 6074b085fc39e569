// Speed of meshing a raft: a 20 x 30 m rectangle at the 25 cm mesh size,
// which fills the generator up to its point cap.
#include <benchmark/benchmark.h>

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

}  // namespace
