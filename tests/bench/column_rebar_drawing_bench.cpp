// Speed of the column reinforcement drawing: every storey of every column
// line of a grid of 15 x 15 bays on 30 storeys (256 lines, 7680 drawings),
// each line with 2 + 2 bars of 16 over the whole stack and differentiated
// stirrups, every option on but the check histograms (no analysis); each
// drawing built as the sheet composer builds it and placed into the DXF file
// of its column line. Then the drawings of a grid of 3 x 3 bays on 2 and on
// 10 storeys, analysed and designed, with their check crosses and without,
// made level by level as `pelsar-batch rebar-drawing --all` makes them: the
// crosses check each stack once for all its storeys, so that their share of
// the time does not grow with the storeys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/base/design_run.h"
#include "design/columns/column_design.h"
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
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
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

// A grid of 3 x 3 bays of 5 m on `storeys` storeys with slabs, no seismic
// site, analysed and its columns designed; false when that fails.
bool DesignedColumnGrid(int storeys) {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(3, 3, storeys, 5000, true);
  ProjectParameters.seismicZone = 0;
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel] || !RunElasticAnalysisAction()) return false;
  ProjectPhase = PhaseColumns;
  DesignAllColumns();
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  return true;
}

// Arguments: storeys, crosses (1 with the check crosses, 0 without).
void BM_ColumnRebarDrawingsOfTheDesignedGrid(benchmark::State& state) {
  const int storeys = static_cast<int>(state.range(0));
  if (!DesignedColumnGrid(storeys)) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingColumnReinf])[58] = state.range(1) != 0 ? 1 : 0;
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar_bench_column_checks.dxf").string();
  MeasuringCanvas canvas;
  int drawn = 0;
  for (auto _ : state) {
    // Every stack checked again, as in a run of its own.
    NoteBuildingDataChange();
    const DesignRunScope run;
    drawn = 0;
    for (int level = 0; level < Dimensions.nl; ++level)
      for (int line = 1; line <= Dimensions.nc; ++line) {
        cDrawing::SheetSize size;
        std::unique_ptr<cDrawing> d(CreateRebarSheetDrawing(DrawingColumnReinf, level, line, 50, 300 / 25.4, 1, size));
        if (static_cast<cDisArmPil*>(d.get())->elementMissing) continue;
        cDxfWriter writer("", "", d->extents[0], d->extents[1], 0, d->extents[2], d->extents[3], 0);
        if (!writer.OpenDxfFile(path, DrawingColumnReinf)) state.SkipWithError("cannot write the DXF file");
        drawn += PlaceRebarSheetDrawing(DrawingColumnReinf, d.get(), level, line, &canvas, &writer, 0, 0);
        writer.CloseDxfFile();
      }
  }
  state.counters["drawings"] = drawn;
  std::filesystem::remove(path);
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  DestroyBuilding();
}
BENCHMARK(BM_ColumnRebarDrawingsOfTheDesignedGrid)
    ->ArgsProduct({{2, 10}, {0, 1}})
    ->ArgNames({"storeys", "crosses"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
