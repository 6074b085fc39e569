// Speed of the project files on a large building: a grid plan of 20 x 20
// column lines, its spans and slab zones, on 12 levels with a column, a beam
// and a slab field everywhere.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/files/project_file.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/files/text_file.h"
#include "platform/ui.h"

namespace {

constexpr int kSide = 20;
constexpr int kLevels = 12;

// Column line numbers start at 1 and run along a row first: Line(0, 0) is 1, Line(0, 19) is 20,
// Line(1, 0) is 21 and Line(19, 19) is 400. A table index is therefore this number less 1.
int Line(int i, int j) { return i * kSide + j + 1; }

void MakeLargeBuilding() {
  CreateBuilding();
  DimensionsRecord& d = Dimensions;
  d.nl = kLevels;
  d.nla = kLevels - 1;
  Building->AllocateTables();
  LoadDefaultBuilding(Building);
  // With 20 lines a side this gives 400 column lines, 2 * 20 * 19 = 760 spans and 19 * 19 = 361
  // slab zones. The counts must be in place before the second allocation, and the loops below must
  // fill exactly as many entries.
  d.nc = kSide * kSide;
  d.nb = 2 * kSide * (kSide - 1);
  d.ns = (kSide - 1) * (kSide - 1);
  Building->AllocateTables();
  LoadDefaultBuilding(Building);  // the defaults of the other tables again
  // Set once more after the defaults are loaded, because the level loops below take their bounds
  // from these counts.
  d.nc = kSide * kSide;
  d.nb = 2 * kSide * (kSide - 1);
  d.ns = (kSide - 1) * (kSide - 1);
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) InitColumnLineAt(ColumnLineTable[Line(i, j) - 1], j * 5000, i * 5000);
  int span = 0;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j + 1 < kSide; ++j) {
      InitSpanDefinition(SpanDefinitionTable[span++], static_cast<int16_t>(Line(i, j)),
                         static_cast<int16_t>(Line(i, j + 1)));
      InitSpanDefinition(SpanDefinitionTable[span++], static_cast<int16_t>(Line(j, i)),
                         static_cast<int16_t>(Line(j + 1, i)));
    }
  int zone = 0;
  for (int i = 0; i + 1 < kSide; ++i)
    for (int j = 0; j + 1 < kSide; ++j) {
      SlabZoneRecord& z = SlabZoneTable[zone++];
      z = kDefaultSlabZone;
      // The corners go round the cell, not row by row: the first zone is 1, 2, 22, 21. Listing 21
      // before 22 would make the outline cross itself.
      const int v[4] = {Line(i, j), Line(i, j + 1), Line(i + 1, j + 1), Line(i + 1, j)};
      for (int k = 0; k < 4; ++k) z.v[k] = static_cast<int16_t>(v[k]);
      z.nv = 4;
    }
  for (int l = 0; l < kLevels; ++l) {
    for (int c = 0; c < d.nc; ++c) LevelColumnTable.At(l, c) = DefaultColumnRecord(l);
    for (int s = 0; s < d.nb; ++s) LevelSpanTable.At(l, s) = DefaultBeamRecord(l);
    for (int z = 0; z < d.ns; ++z) LevelSlabFieldTable.At(l, z) = DefaultSlabFieldRecord(l);
  }
}

// The process id keeps two runs at the same time from writing over each other's files.
std::string TempPath(const char* name) { return "/tmp/pelsar-bench-" + std::to_string(getpid()) + "-" + name; }

void BM_SaveBinary(benchmark::State& state) {
  MakeLargeBuilding();
  const std::string path = TempPath("save.pel");
  for (auto _ : state)
    if (!SaveProject(ProjectFileBinary, path)) {
      state.SkipWithError("the project file was not written");
      break;
    }
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveBinary)->Unit(benchmark::kMillisecond);

void BM_OpenBinary(benchmark::State& state) {
  MakeLargeBuilding();
  const std::string path = TempPath("open.pel");
  SaveProject(ProjectFileBinary, path);
  for (auto _ : state) {
    // Each iteration starts from a new building, so its creation is part of the measured time.
    CreateBuilding();
    if (!Building->Open(ProjectFileBinary, path) || Dimensions.nc != kSide * kSide) {
      state.SkipWithError("the project file did not open");
      break;
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenBinary)->Unit(benchmark::kMillisecond);

void BM_ExportText(benchmark::State& state) {
  MakeLargeBuilding();
  const std::string path = TempPath("export.txt");
  for (auto _ : state)
    if (!WriteTextProject(path)) {
      state.SkipWithError("the text project file was not written");
      break;
    }
  std::remove(path.c_str());
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ImportText(benchmark::State& state) {
  MakeLargeBuilding();
  const std::string path = TempPath("import.txt");
  WriteTextProject(path);
  for (auto _ : state) {
    CreateBuilding();
    // The count check also rejects an import that reports success but does not bring back the 400
    // column lines.
    if (!ReadTextProject(path) || Dimensions.nc != kSide * kSide) {
      state.SkipWithError("the text project file did not import");
      break;
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);

}  // namespace
