// Speed of the raft-field drawing on a field of 16 sides (a regular polygon
// of radius 6 m) with meshes of 12 mm at 50 mm drawn bar by bar (no mesh
// indication), without stitching bars: drawn on the measuring canvas of a
// sheet at 1:50.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "design/rafts/raft_geometry.h"
#include "drawing/core/drawing_types.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/records/settings.h"
#include "model/reinforcement/raft_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "rebardrawing/rafts/raft_rebar_drawing.h"
#include "tests/support/grid_building.h"

namespace {

// The field of slab zone 1 replaced by the 16-gon, its bars laid out; null
// when the table refuses the records.
std::unique_ptr<cGeoPlt> SixteenSidedRaft() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(1, 1, 1, 5000, true);
  if (!AllocRaftReinf() || RaftReinfTable.Count() < 1) return nullptr;
  RaftReinfRecord& record = RaftReinfTable[0];
  const RaftBarRecord mesh{12, 50, 0, 20, 40};
  for (int k = 0; k < 4 + 2 * 16; ++k)
    if (!InsertRaftBarRecord(record, k + 1, k < 4 ? &mesh : nullptr)) return nullptr;
  auto raft = std::make_unique<cGeoPlt>();
  raft->parts[0] = std::make_unique<cPlateaL>();
  cPlateaL& p = *raft->parts[0];
  p.vertexCount = 16;
  p.thickness = 600;
  int32_t widths[16];
  for (int i = 0; i < 16; ++i) {
    const double a = 2 * 3.14159265358979 * i / 16;
    p.vertices[i] = {static_cast<int32_t>(6000 + 6000 * std::cos(a)), static_cast<int32_t>(-6000 + 6000 * std::sin(a))};
    widths[i] = 400;
  }
  p.MoveEdges(widths);
  p.maxX = 12000;
  p.minY = -12000;
  raft->meshCover = raft->edgeCover = 50;
  raft->slabZone = 0;
  raft->MakeStrips(0);
  raft->valid = 1;
  raft->barsStale = 1;
  if (!raft->LayoutBars()) return nullptr;
  return raft;
}

void BM_RaftRebarDrawingCanvas(benchmark::State& state) {
  std::unique_ptr<cGeoPlt> raft = SixteenSidedRaft();
  if (!raft) {
    state.SkipWithError("the raft was refused");
    return;
  }
  RaftGeometry = raft.get();
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingRaftReinf])[57] = 0;
  cDrawing::SheetSize size;
  cDisArmPlt drawing(cDrawing::Sheet{}, 50, 300 / 25.4, 1, &size);
  MeasuringCanvas canvas;
  for (auto _ : state) benchmark::DoNotOptimize(drawing.PlaceOn(&canvas, nullptr, 0, 0));
  state.counters["segments"] = raft->barCount;
  state.counters["lines"] = static_cast<double>(drawing.MeshLines(0).size() + drawing.MeshLines(1).size());
  raft.reset();
  DestroyBuilding();
}
BENCHMARK(BM_RaftRebarDrawingCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
