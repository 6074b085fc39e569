/*
 * Looks up the build's folders and programs by key in a text file beside the running executable.
 * The first lookup parses the file into a static map, so later calls only search it and the
 * returned references last until the program exits. A missing file, or a missing or empty value,
 * aborts with a message.
 */
#include "tests/support/build_paths.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// "key=value" lines of pelsar_test_paths.txt beside the running program;
// a program without the file cannot run its tests, and says why.
const std::map<std::string, std::string>& BuildPaths() {
  static const std::map<std::string, std::string> paths = [] {
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) {
      std::fprintf(stderr, "The test program cannot read its own path (/proc/self/exe).\n");
      std::abort();
    }
    // readlink writes no terminating null, so its count sets the length.
    self.resize(static_cast<size_t>(n));
    const std::string file = self.substr(0, self.rfind('/') + 1) + "pelsar_test_paths.txt";
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "The test program cannot read %s (written when CMake configures the build).\n",
                   file.c_str());
      std::abort();
    }
    std::map<std::string, std::string> read;
    std::string line;
    while (std::getline(in, line)) {
      // Only the first '=' splits: a=b=c gives key a, value b=c. A repeated key keeps its last
      // value.
      const size_t eq = line.find('=');
      if (eq != std::string::npos) read[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return read;
  }();
  return paths;
}

const std::string& BuildPath(const char* key) {
  const auto it = BuildPaths().find(key);
  if (it == BuildPaths().end() || it->second.empty()) {
    std::fprintf(stderr, "pelsar_test_paths.txt names no %s.\n", key);
    std::abort();
  }
  return it->second;
}

}  // namespace

const std::string& TestSourceDir() { return BuildPath("source"); }
const std::string& TestBuildDir() { return BuildPath("build"); }
const std::string& BatchExe() { return BuildPath("batch"); }
const std::string& PeakRssExe() { return BuildPath("peak_rss"); }
// An absent key aborts here too, rather than reading as false.
bool SanitizerBuild() { return BuildPath("sanitize") == "1"; }
