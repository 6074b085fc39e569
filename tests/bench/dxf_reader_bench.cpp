// Speed of the DXF underlay reader on a large drawing: a file of bare LINE
// entities (about 100 MB at the argument 3,300,000 lines), read from disk.
// Run under /usr/bin/time -v to see the peak memory beside the time: the
// reader keeps 64 bytes a line and one 1 MB piece of the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "drawing/dxf/dxf_reader.h"

namespace {

std::string WriteLines(int lines) {
  const std::string path = "/tmp/pelsar-bench-lines-" + std::to_string(getpid()) + ".dxf";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string();
  std::fputs("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", f);
  for (int i = 0; i < lines; ++i)
    std::fprintf(f, "  0\r\nLINE\r\n 10\r\n%d.25\r\n 20\r\n%d.5\r\n 11\r\n%d.75\r\n 21\r\n%d.0\r\n", i % 1000,
                 i / 1000, i % 1000 + 1, i / 1000 + 1);
  std::fputs("  0\r\nENDSEC\r\n  0\r\nEOF\r\n", f);
  std::fclose(f);
  return path;
}

void BM_DxfUnderlayRead(benchmark::State& state) {
  const std::string path = WriteLines(static_cast<int>(state.range(0)));
  if (path.empty()) state.SkipWithError("no temporary file");
  for (auto _ : state) {
    cDxfReader reader;
    if (!reader.ReadLines(path)) state.SkipWithError("not read");
    reader.FitToView();
    benchmark::DoNotOptimize(reader.LineCount());
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DxfUnderlayRead)->Arg(100000)->Arg(3300000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
