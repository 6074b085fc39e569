// Speed of meshing a raft: a 20 x 30 m rectangle at the 25 cm mesh size,
// which fills the generator up to its point cap.
#include <benchmark/benchmark.h>

#include "analysis/raft/tri_mesh.h"

namespace {

void BM_MeshRaft20x30(benchmark::State& state) {
  const double xs[] = {0, 2000, 2000, 0};
  const double ys[] = {0, 0, 3000, 3000};
  for (auto _ : state) {
    cTriMesh mesh(1);
    SetRaftOutline(mesh, xs, ys, 4);
    benchmark::DoNotOptimize(Triangulate(mesh));
    state.counters["nodes"] = mesh.finalNodeCount;
  }
}
BENCHMARK(BM_MeshRaft20x30)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MeshRaft5x8(benchmark::State& state) {
  const double xs[] = {0, 500, 500, 0};
  const double ys[] = {0, 0, 800, 800};
  for (auto _ : state) {
    cTriMesh mesh(1);
    SetRaftOutline(mesh, xs, ys, 4);
    benchmark::DoNotOptimize(Triangulate(mesh));
    state.counters["nodes"] = mesh.finalNodeCount;
  }
}
BENCHMARK(BM_MeshRaft5x8)->Unit(benchmark::kMillisecond);

}  // namespace
