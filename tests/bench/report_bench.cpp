// Speed of the calculation report as pelsar-batch report --preset all writes
// it: the table count and the RTF file, on an analysed grid building of
// 15 x 15 bays of 5 m and 30 storeys with slabs on a seismic site. The
// analysis runs once, before the timing. Counters: the RTF size in bytes,
// the progress steps counted and the tables not yet installed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "engine/install_layers.h"
#include "model/building.h"
#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "report/engine/relazione.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"

namespace {

void BM_ReportAll(benchmark::State& state) {
  const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(bays, bays, storeys, 5000, true);
  if (!SetModalSeismicSite(24)) {
    state.SkipWithError("no seismic site");
    DestroyBuilding();
    return;
  }
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel] || !RunElasticAnalysisAction()) {
    state.SkipWithError("the analysis failed");
    DestroyBuilding();
    return;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "pelsar-report-bench.rtf").string();
  Relazione.SelectAllOptions();
  Relazione.LevelText = ParseLevelRanges(Relazione.LevelRanges, "*", 0, Dimensions.nl - 1);
  int count = 0;
  for (auto _ : state) {
    count = Relazione.CountReportTables();
    const bool ok = Relazione.WriteRtfReportFile(path, [] { Relazione.WriteReport(); });
    if (!ok) state.SkipWithError("the report was not written");
  }
  std::error_code ignored;
  state.counters["rtf_bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
  state.counters["count"] = count;
  state.counters["skipped"] = static_cast<double>(Relazione.SkippedTables.size());
  std::filesystem::remove(path, ignored);
  DestroyBuilding();
}
BENCHMARK(BM_ReportAll)
    ->ArgNames({"bays", "storeys"})
    ->Args({15, 30})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
