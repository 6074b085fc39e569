// Speed of the drawing sheets against the analysis of the same building: the
// grid of 8 x 8 bays on 10 storeys, checked and analysed (static); the
// analysis (data check, model, elastic analysis) beside the sheets of every
// drawing it has without a design (the plans and the force diagrams of every
// beam line and column stack: load conditions and limit-state envelopes),
// composed, fitted to A4 pages, laid out and written as one DXF file per
// page, as `pelsar-batch sheets` makes them. With PELSAR_BENCH_SHEETS_DIR set
// the files are written into that folder and kept there (to compare the
// files of two builds).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "drawing/sheet/composition.h"
#include "drawing/sheet/draw_sheet.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "tests/report/fake_page_printer.h"
#include "tests/support/grid_building.h"

namespace {

// An A4 page at 300 dots per inch without physical offsets.
class A4BenchPrinter : public FakePagePrinter {
 public:
  int DpiX() const override { return 300; }
  int DpiY() const override { return 300; }
  int PhysicalWidthPx() const override { return 2480; }
  int PhysicalHeightPx() const override { return 3507; }
  int PhysicalOffsetX() const override { return 0; }
  int PhysicalOffsetY() const override { return 0; }
  int GutterX() const override { return 0; }
  int GutterY() const override { return 0; }
};

bool AnalyseTheGrid() {
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  return ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction();
}

bool MakeTheGrid() {
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(8, 8, 10);
  return AnalyseTheGrid();
}

void BM_SheetsGridAnalysis(benchmark::State& state) {
  if (!MakeTheGrid()) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(AnalyseTheGrid());
  DestroyBuilding();
}
BENCHMARK(BM_SheetsGridAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SheetsGridEveryDrawing(benchmark::State& state) {
  if (!MakeTheGrid()) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  DrawingPageSettings = kDefaultDrawingPageSettings;
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  Flux.printerOrientation = 0;
  const char* keep = std::getenv("PELSAR_BENCH_SHEETS_DIR");
  const std::filesystem::path folder =
      keep && *keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "pelsar_bench_sheets";
  std::filesystem::create_directories(folder);
  CompositionSelection selection;
  selection.SetAll(true);
  selection.TakeSettings(kDefaultCompositionSettings);
  for (int k : {ComposePlans, ComposeBeamActions, ComposeBeamSle, ComposeBeamSlu, ComposeColumnActions,
                ComposeColumnSle, ComposeColumnSlu})
    selection.switches[k] = true;
  int pages = 0, items = 0;
  for (auto _ : state) {
    A4BenchPrinter printer;
    const SheetRunScope run;
    cDrawSheet sheet(printer, 16, 0);
    ComposeSheet(sheet, selection);
    FitSheetItems(sheet);
    ApplySheetMargins(sheet, printer);
    sheet.LayOut();
    const SheetDxfResult result = WriteSheetDxfFiles(sheet, folder.string() + "/", "s");
    if (!result.ok) state.SkipWithError("a DXF file could not be written");
    pages = sheet.pageCount;
    items = sheet.itemCount;
  }
  state.counters["pages"] = pages;
  state.counters["items"] = items;
  if (!(keep && *keep)) std::filesystem::remove_all(folder);
  DestroyBuilding();
}
BENCHMARK(BM_SheetsGridEveryDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
