// Speed of the column-stack reinforcement drawing on a 30-storey stack (one
// bay of 5 m, 30 storeys), every option on (title, labels, lengths, section
// dimensions, outline, bar and stirrup schedules, bars, stirrups, sections,
// bars in sections, orientation, histograms of a limit state with both
// checks): drawn on the measuring canvas of a sheet, and placed into a DXF
// file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "analysis/check/check_data.h"
#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "rebardrawing/stacks/stack_rebar_drawing.h"
#include "tests/support/grid_building.h"

namespace {

ColumnBarRun Run(int count, int diameter, int side, int first, int last, int corner) {
  ColumnBarRun r{};
  r.count = static_cast<int16_t>(count);
  r.diameter = static_cast<int16_t>(diameter);
  r.side = static_cast<int16_t>(side);
  r.firstZone = static_cast<int16_t>(first);
  r.lastZone = static_cast<int16_t>(last);
  r.corner = static_cast<int16_t>(corner);
  return r;
}

// Line 1 with corner bars through every storey, a bar a storey on the two
// other faces and end-zone and middle stirrups of their own; false when
// refused.
bool PrepareStack() {
  CreateBuilding();
  InstallEngineLayers();
  constexpr int kStoreys = 30;
  MakeGridBuilding(1, 1, kStoreys, 5000, false);
  if (!CheckData() || !GeoPil) return false;
  ColumnReinfRecord& r = ColumnReinfTable[0];
  const int runs = 2 + 2 * kStoreys;
  if (!GrowColumnRuns(r, runs) || !ReserveColumnStirrups(r, 2 * kStoreys)) return false;
  ColumnRuns(r)[0] = Run(2, 20, 0, 1, 2 * kStoreys, 1);
  ColumnRuns(r)[1] = Run(2, 20, 1, 1, 2 * kStoreys, 1);
  for (int s = 0; s < kStoreys; ++s) {
    ColumnRuns(r)[2 + 2 * s] = Run(1, 16, 2, 2 * s + 1, 2 * s + 2, 0);
    ColumnRuns(r)[3 + 2 * s] = Run(1, 16, 3, 2 * s + 1, 2 * s + 2, 0);
    ColumnStirrups(r)[2 * s] = ColumnStirrupRecord{2, 3, 8, 10, 50, 0};
    ColumnStirrups(r)[2 * s + 1] = ColumnStirrupRecord{2, 3, 8, 20, 150, 0};
  }
  uint8_t* bytes = reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingStackReinf]);
  for (int b = 48; b <= 65; ++b) bytes[b] = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  Flux.limitState = 3;
  LimitStateTable[3].stressCheck = LimitStateTable[3].strengthCheck = 1;
  GeoPil->layoutPending = 1;
  if (!Flux.SelectColumnWithBars(1)) return false;
  // The zones' check values as they are, and the stack kept while the
  // columns count as designed (the sheet constructor selects it again).
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  GeoPil->checked = 1;
  GeoPil->recheckPending = 0;
  return true;
}

void BM_StackRebarDrawingCanvas(benchmark::State& state) {
  if (!PrepareStack()) state.SkipWithError("the model was refused");
  cDrawing::SheetSize size;
  cDisArmPls drawing(cDrawing::Sheet{}, 0, 50, 300 / 25.4, 1, &size);
  MeasuringCanvas canvas;
  for (auto _ : state) benchmark::DoNotOptimize(drawing.PlaceOn(&canvas, nullptr, 0, 0));
  state.counters["storeys"] = GeoPil ? GeoPil->storeyCount : 0;
  state.counters["groups"] = GeoPil ? GeoPil->barGroupCount : 0;
  DestroyBuilding();
}
BENCHMARK(BM_StackRebarDrawingCanvas)->Unit(benchmark::kMillisecond);

void BM_StackRebarDrawingDxf(benchmark::State& state) {
  if (!PrepareStack()) state.SkipWithError("the model was refused");
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar_bench_stack_rebar.dxf").string();
  MeasuringCanvas canvas;
  int64_t entities = 0;
  for (auto _ : state) {
    cDrawing::SheetSize size;
    cDisArmPls drawing(cDrawing::Sheet{}, 0, 50, 300 / 25.4, 1, &size);
    cDxfWriter writer("", "", drawing.extents[0], drawing.extents[1], 0, drawing.extents[2], drawing.extents[3], 0);
    if (!writer.OpenDxfFile(path, DrawingStackReinf)) state.SkipWithError("cannot write the DXF file");
    drawing.PlaceOn(&canvas, &writer, 0, 0);
    entities = writer.NextHandle() - 64;
    writer.CloseDxfFile();
  }
  state.counters["entities"] = static_cast<double>(entities);
  std::filesystem::remove(path);
  DestroyBuilding();
}
BENCHMARK(BM_StackRebarDrawingDxf)->Unit(benchmark::kMillisecond);

}  // namespace
