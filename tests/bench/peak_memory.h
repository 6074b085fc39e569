// The process's peak resident memory, for the benchmarks that report what a
// run held at most: the high-water mark is set back to the present use
// before the run (Linux: /proc/self/clear_refs) and read after it.
#pragma once

#include <fstream>
#include <string>

namespace bench_memory {

// Sets the peak back to the memory in use now; false where that cannot be
// done (the peak read later is then the process's since it started).
inline bool ResetPeak() {
  std::ofstream f("/proc/self/clear_refs");
  return static_cast<bool>(f << "5");
}

// The peak resident memory in MB (VmHWM); 0 where it cannot be read.
inline double PeakMegabytes() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.compare(0, 6, "VmHWM:") == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

}  // namespace bench_memory
