// Speed of the column reinforcement drawing: every storey of every column
// line of a grid of 15 x 15 bays on 30 storeys (256 lines, 7680 drawings),
// each line with 2 + 2 bars of 16 over the whole stack and differentiated
// stirrups, every option on but the check histograms (no analysis); each
// drawing built as the sheet composer builds it and placed into the DXF file
// of its column line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "analysis/check/check_data.h"
#include "design/columns/column_stack.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/canvas.h"
#include "rebardrawing/columns/column_rebar_drawing.h"
#include "tests/support/grid_building.h"

namespace {

bool PrepareColumnGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(15, 15, 30, 5000, false);
  if (!CheckData() || !AllocColumnReinf()) return false;
  const int zones = 2 * (Dimensions.nl - 1);
  for (int c = 0; c < Dimensions.nc; ++c) {
    ColumnReinfRecord& r = ColumnReinfTable[c];
    if (!ReserveColumnStirrups(r, zones) || !GrowColumnRuns(r, 2)) return false;
    r.runCount = 2;
    ColumnRuns(r)[0] = ColumnBarRun{2, 16, 0, 1, static_cast<int16_t>(zones), 0, 0};
    ColumnRuns(r)[1] = ColumnBarRun{2, 16, 1, 1, static_cast<int16_t>(zones), 0, 0};
    for (int z = 0; z < zones; ++z)
      ColumnStirrups(r)[z] = z % 2 == 0 ? ColumnStirrupRecord{4, 4, 8, 10, 50, 0} : ColumnStirrupRecord{2, 2, 8, 20, 0, 0};
  }
  uint8_t* bytes = reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnReinf]);
  for (int b = 48; b <= 58; ++b) bytes[b] = 1;
  ProjectStateFlags.flag[FlagModel] = 1;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  return true;
}

void BM_ColumnRebarDrawingsOfTheGridToDxf(benchmark::State& state) {
  if (!PrepareColumnGrid()) {
    state.SkipWithError("the model was refused");
    DestroyBuilding();
    return;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar_bench_column_rebar.dxf").string();
  MeasuringCanvas canvas;
  int drawn = 0;
  for (auto _ : state) {
    drawn = 0;
    // One DXF file per column line, its storeys one above the other.
    for (int c = 0; c < Dimensions.nc; ++c) {
      cDxfWriter writer("", "", 0, 0, 0, 10000, 30 * 10000, 0);
      if (!writer.OpenDxfFile(path, DrawingColumnReinf)) state.SkipWithError("cannot write the DXF file");
      for (int level = 1; level < Dimensions.nl; ++level) {
        cDrawing::SheetSize size;
        cDisArmPil drawing(cDrawing::Sheet{}, level, c, 50, 300 / 25.4, 1, &size);
        if (drawing.elementMissing) continue;
        drawn += drawing.PlaceOn(&canvas, &writer, 0, level * size.height);
      }
      writer.CloseDxfFile();
    }
  }
  state.counters["drawings"] = drawn;
  std::filesystem::remove(path);
  DestroyBuilding();
}
BENCHMARK(BM_ColumnRebarDrawingsOfTheGridToDxf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
