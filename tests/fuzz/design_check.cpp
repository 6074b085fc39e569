#include "tests/fuzz/design_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tests/support/analysis_check.h"
#include "tests/support/fuzz_setup.h"
#include "tests/support/non_number_words.h"
#include "tests/support/opened_whole.h"
#include "tests/support/test_folder.h"
#include "tools/pelsar-batch/beam_check_lines.h"
#include "tools/pelsar-batch/column_check_lines.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/footing_check_lines.h"
#include "tools/pelsar-batch/raft_check_lines.h"

namespace {

// The binary project file's header starts with these bytes.
bool BinaryInput(const uint8_t* data, size_t size) { return size >= 6 && std::memcmp(data, "PE2000", 6) == 0; }

// Paths 0 to 9 run a batch command on the project as it is: the report
// and one drawing of each kind; 10 and 11 open it and re-check its stored
// bars, or design every kind from its stored results (binary inputs only).
constexpr int kCommandPaths = 10;

void RunCommandPath(int path, const std::string& in, const std::string& folder) {
  const std::string rtf = folder + "/out.rtf", dxf = folder + "/out.dxf";
  static const std::vector<std::vector<std::string>> kRebarDrawings = {
      {"--kind", "beam", "--level", "1", "--frame", "1"},
      {"--kind", "column", "--level", "1", "--column-line", "1"},
      {"--kind", "stack", "--column-line", "1"},
      {"--kind", "footing", "--column-line", "1"},
      {"--kind", "raft", "--zone", "1"},
  };
  static const char* const kDrawings[] = {"plan", "frame", "beam-diagram", "column-diagram"};
  if (path == 0) {
    RunBatchCommand("report", {in, rtf, "--preset", "all"});
  } else if (path <= 5) {
    std::vector<std::string> args = {in, dxf};
    const std::vector<std::string>& kind = kRebarDrawings[static_cast<size_t>(path - 1)];
    args.insert(args.end(), kind.begin(), kind.end());
    RunBatchCommand("rebar-drawing", args);
  } else {
    RunBatchCommand("drawing", {in, dxf, "--kind", kDrawings[path - 6], "--level", "1", "--element", "1"});
  }
}

// The first line of `lines` with a word that printf made of a value that is
// no number; empty when none.
std::string NonNumberLine(const std::string& lines) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);)
    if (!NonNumberWords(line).empty()) return line;
  return std::string();
}

// The stored bars checked again (`design` false), or every kind designed
// from the stored results and checked; nothing is analysed. The check lines
// are those `recheck` and `design` print: no value of them may be no number
// (a concrete of ec 0 printed "mr_kgmm nan" in every column line). Returns
// what failed, empty when nothing did.
std::string CheckOrDesign(bool design) {
  const ProjectStateFlagsRecord& f = ProjectStateFlags;
  if (!f.flag[FlagElastic] || !WithinAnalysisCaps()) return std::string();
  DesignLayer& layer = Design();
  if (design) {
    layer.DesignBeams();
    layer.DesignColumns();
    layer.DesignFootings();
    layer.DesignRafts();
  }
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  if (!out) return std::string();
  if (design || f.flag[FlagBeamsDesigned]) RecheckAndPrintBeams(out);
  if (design || f.flag[FlagColumnsDesigned]) RecheckAndPrintColumns(out);
  if (design || f.flag[FlagFootingsDesigned]) RecheckAndPrintFootings(out);
  if (design || f.flag[FlagRaftsDesigned]) RecheckAndPrintRafts(out);
  std::fclose(out);
  const std::string lines(text ? text : "", size);
  std::free(text);
  const std::string bad = NonNumberLine(lines);
  return bad.empty() ? std::string() : "a check line prints a value that is no number: " + bad;
}

}  // namespace

int DesignInputPath(const uint8_t* data, size_t size) {
  return static_cast<int>(FuzzInputHash(data, size) % (BinaryInput(data, size) ? kDesignPaths : kCommandPaths));
}

std::string CheckDesignInput(const uint8_t* data, size_t size, const std::string& folder, int path) {
  const bool binary = BinaryInput(data, size);
  const std::string in = folder + (binary ? "/in.pel" : "/in.txt");
  if (!WriteFileBytes(in, data, size)) return "the input cannot be written";
  for (int p = 0; p < kDesignPaths; ++p) {
    if (path >= 0 && p != path) continue;
    if (p < kCommandPaths) {
      RunCommandPath(p, in, folder);
    } else if (binary) {
      CreateBuilding();
      std::string fault;
      const bool design = p == kCommandPaths + 1;
      if (Building->Open(ProjectFileBinary, in)) {
        fault = CheckOrDesign(design);
        // What the design saves opens as it was saved: no bar count of a
        // footing group, a beam run or a column side held on opening.
        const std::string out = folder + "/out.pel";
        if (fault.empty() && design && ProjectStateFlags.flag[FlagElastic] && SaveProject(ProjectFileBinary, out))
          fault = HeldOrDroppedOnOpening(out);
      }
      DestroyBuilding();
      if (!fault.empty()) return fault;
    }
  }
  return std::string();
}

size_t MutateTextNumbers(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  static const char* const kSections[] = {"SPEPIL", "SPEPAR", "SPETRV", "DATPIL", "DATTRV",
                                          "DATSOL", "DATTSO", "DATSZT", "DATSZP"};
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The numbers of the data rows of those sections: [begin, end) each.
  std::vector<std::pair<size_t, size_t>> numbers;
  bool inside = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.size() >= 6 && std::isupper(static_cast<unsigned char>(line[0])))
      inside = std::any_of(std::begin(kSections), std::end(kSections),
                           [&](const char* s) { return line.compare(0, 6, s) == 0; });
    else if (inside && line.compare(0, 2, "//") != 0)
      for (size_t i = 0; i < line.size();) {
        if (std::isdigit(static_cast<unsigned char>(line[i])) ||
            (line[i] == '-' && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])))) {
          size_t j = i + 1;
          while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == '.')) ++j;
          numbers.push_back({at + i, at + j});
          i = j;
        } else {
          ++i;
        }
      }
    at = end + 1;
  }
  if (numbers.empty()) return 0;
  std::mt19937 random(seed);
  const auto [begin, end] = numbers[random() % numbers.size()];
  static const char* const kValues[] = {"0",      "-1",          "1",           "32767",      "-32768", "32768",
                                        "65535",  "2147483647",  "-2147483648", "4294967296", "128",    "129",
                                        "999999", "-999999",     "0.001",       "1e308"};
  std::string value = random() % 4 == 0 ? std::to_string(static_cast<int32_t>(random()))
                                        : kValues[random() % (sizeof kValues / sizeof kValues[0])];
  std::string out = text.substr(0, begin) + value + text.substr(end);
  if (out.size() > maxSize) return 0;
  std::memcpy(data, out.data(), out.size());
  return out.size();
}
