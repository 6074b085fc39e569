// Speed of the footing reinforcement drawing: a grid of 15 x 15 bays of 5 m on
// 2 storeys, every one of the 256 column lines on a footing of the default
// type, analysed with its foundation and its footings designed; every footing
// drawn into a DXF file with the check diagrams of a limit state with both
// checks (each draw re-checks its footing), as the composer places them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "analysis/check/check_data.h"
#include "analysis/foundation/fondazione.h"
#include "analysis/frame/elastic_analysis.h"
#include "design/footings/footing_drivers.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "platform/canvas.h"
#include "rebardrawing/footings/footing_rebar_drawing.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tests/support/grid_building.h"

namespace {

bool PrepareDesignedFootings() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(15, 15, 2, 5000, true);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel] || !RunElasticAnalysisAction() || !RunFoundationAnalysis(0)) return false;
  DesignAllFootings();
  ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingFootingReinf])[56] = 1;
  Flux.limitState = 3;
  LimitStateTable[3].stressCheck = LimitStateTable[3].strengthCheck = 1;
  return true;
}

void BM_FootingRebarDrawingsDxf(benchmark::State& state) {
  if (!PrepareDesignedFootings()) {
    state.SkipWithError("the model or the analysis failed");
    DestroyBuilding();
    return;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar_bench_footing_rebar.dxf").string();
  MeasuringCanvas canvas;
  int drawn = 0;
  for (auto _ : state) {
    drawn = 0;
    for (int line = 1; line <= Dimensions.nc; ++line) {
      cDrawing::SheetSize size;
      cDrawing* drawing = CreateRebarSheetDrawing(DrawingFootingReinf, 0, line, 50, 300 / 25.4, 1, size);
      cDxfWriter writer("", "", drawing->extents[0], drawing->extents[1], 0, drawing->extents[2], drawing->extents[3],
                        0);
      if (!writer.OpenDxfFile(path, DrawingFootingReinf)) state.SkipWithError("cannot write the DXF file");
      drawn += PlaceRebarSheetDrawing(DrawingFootingReinf, drawing, 0, line, &canvas, &writer, 0, 0);
      writer.CloseDxfFile();
      DestroyRebarSheetDrawing(DrawingFootingReinf, drawing);
    }
  }
  state.counters["footings"] = drawn;
  std::filesystem::remove(path);
  DestroyBuilding();
}
BENCHMARK(BM_FootingRebarDrawingsDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
