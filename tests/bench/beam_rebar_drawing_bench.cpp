// Speed of the beam reinforcement drawing on the longest beam line of a grid
// of 15 x 15 bays on 30 storeys (fifteen spans), every option on (title,
// dimensions, outline, bar and stirrup schedules, bars, stirrups, sections,
// check diagrams of a limit state with both checks): drawn on the measuring
// canvas of a sheet, and placed into a DXF file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "analysis/check/check_data.h"
#include "design/beams/beam_line.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/canvas.h"
#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "tests/bench/bench_beam_bars.h"
#include "tests/support/grid_building.h"

namespace {

// The grid with bars and stirrups on every line, frame 1 at level 1 current
// and every option of the beam drawing on; false when refused.
bool PrepareRebarGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(15, 15, 30, 5000, false);
  const BeamStirrupZone stirrups{2, 8, 150, 1000, 0};
  if (!CheckData() || !GiveEveryBeamLineBars(2, 16, 3, 14, &stirrups)) return false;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingBeamReinf]);
  for (int b = 48; b <= 61; ++b) bytes[b] = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  Flux.limitState = 3;
  LimitStateTable[3].stressCheck = LimitStateTable[3].strengthCheck = 1;
  BeamLineGeometry->barsPending = 1;
  if (!Flux.SelectBeamWithBars(1, 1, false)) return false;
  BeamLineGeometry->checked = 1;  // the zones' check values as they are
  return true;
}

void BM_BeamRebarDrawingCanvas(benchmark::State& state) {
  if (!PrepareRebarGrid()) state.SkipWithError("the model was refused");
  cDrawing::SheetSize size;
  cDisArmTrv drawing(cDrawing::Sheet{}, 50, 300 / 25.4, 1, &size);
  MeasuringCanvas canvas;
  for (auto _ : state) benchmark::DoNotOptimize(drawing.PlaceOn(&canvas, nullptr, 0, 0));
  state.counters["spans"] = BeamLineGeometry->spanCount;
  state.counters["groups"] = BeamLineGeometry->barGroupCount;
  DestroyBuilding();
}
BENCHMARK(BM_BeamRebarDrawingCanvas)->Unit(benchmark::kMillisecond);

void BM_BeamRebarDrawingDxf(benchmark::State& state) {
  if (!PrepareRebarGrid()) state.SkipWithError("the model was refused");
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar_bench_beam_rebar.dxf").string();
  MeasuringCanvas canvas;
  int64_t entities = 0;
  for (auto _ : state) {
    cDrawing::SheetSize size;
    cDisArmTrv drawing(cDrawing::Sheet{}, 50, 300 / 25.4, 1, &size);
    cDxfWriter writer("", "", drawing.extents[0], drawing.extents[1], 0, drawing.extents[2], drawing.extents[3], 0);
    if (!writer.OpenDxfFile(path, DrawingBeamReinf)) state.SkipWithError("cannot write the DXF file");
    drawing.PlaceOn(&canvas, &writer, 0, 0);
    entities = writer.NextHandle() - 64;
    writer.CloseDxfFile();
  }
  state.counters["entities"] = static_cast<double>(entities);
  std::filesystem::remove(path);
  DestroyBuilding();
}
BENCHMARK(BM_BeamRebarDrawingDxf)->Unit(benchmark::kMillisecond);

}  // namespace
