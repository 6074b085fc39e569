// Every file the fuzz targets keep (the seeds and the regression files of the
// project files, the analysis, the design and the pushover) goes through `report` and every
// kind of `rebar-drawing`: whatever opens, no line, report cell or drawing
// value may read "nan" or "inf", no drawing coordinate may lie beyond any
// sheet, and every run ends with an exit status of its own (never a signal);
// for a file the data check accepts, no report number may leave its field
// (the exponent form the report writes then). The report prints the input
// tables of a refused file as they are. A binary file with results is
// re-checked and designed from them too (the design fuzzer's other paths).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/batch_folder.h"
#include "tests/support/build_paths.h"

namespace fs = std::filesystem;

namespace {

// The digit of the elastic results in the flags `info` prints.
constexpr size_t kFlagElasticDigit = 2;

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  for (const char* folder : {"corpus", "regressions", "analysis_corpus", "analysis_regressions", "design_corpus",
                             "design_regressions", "pushover_corpus", "pushover_regressions"}) {
    const fs::path dir = fs::path(TestSourceDir()) / "tests" / "fuzz" / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(std::string(folder) + "/" + e.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The words of `text` that are no number a reader could take: "nan" and
// "inf" in any case, alone or signed, as printf writes them. `italian`
// texts (the report) keep the lower-case "inf" of the faces ("sup/inf").
std::vector<std::string> NonNumbers(const std::string& text, bool italian) {
  static const std::regex word(R"((^|[^A-Za-z0-9_])([-+]?(nan|NAN|NaN|inf|INF|Inf|infinity|INFINITY))(?![A-Za-z0-9_]))");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
    const std::string w = (*it)[2];
    if (italian && (w == "inf" || w == "Inf")) continue;
    found.push_back(w);
    if (found.size() > 5) break;
  }
  return found;
}

// The words of a pelsar-batch output that printf made of a non-finite value.
std::vector<std::string> NonNumberWords(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    std::string lower;
    for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "nan" || lower == "-nan" || lower == "inf" || lower == "-inf") found.push_back(w);
    if (found.size() > 5) break;
  }
  return found;
}

// Numbers in the exponent form: the report writes one when a value has more
// integer digits than its field.
std::vector<std::string> ExponentNumbers(const std::string& text) {
  static const std::regex number(R"([0-9](\.[0-9]+)?E[-+][0-9]{2,})");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
    if (found.size() > 5) break;
  }
  return found;
}

// The values of the entities of a DXF file beyond any drawing: a
// coordinate of more than 10^9 drawing units.
std::vector<std::string> DxfValuesBeyondASheet(const std::string& dxf) {
  std::vector<std::string> found;
  std::istringstream in(dxf);
  std::string code, value;
  bool entities = false;  // the header's extents may hold the format's own 1E+20
  while (std::getline(in, code) && std::getline(in, value)) {
    const int group = std::atoi(code.c_str());
    if (group == 2 && value.compare(0, 8, "ENTITIES") == 0) entities = true;
    if (!entities) continue;
    if (group < 10 || group > 59) continue;  // coordinates, heights, sizes, angles
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    if (end != value.c_str() && std::fabs(v) > 1e9) found.push_back(value);
    if (found.size() > 5) break;
  }
  return found;
}

class CorpusOutputs : public BatchFolderTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Runs pelsar-batch; fails the test when it ends by a signal.
  std::string Run(const std::string& args) {
    std::string out;
    const int rc = Batch(args, out);
    EXPECT_GE(rc, 0) << args;
    EXPECT_LE(rc, 3) << args;
    const std::string err = ReadAll(dir_ / "batch.stderr");
    EXPECT_EQ(NonNumberWords(out), std::vector<std::string>()) << args << "\n" << out;
    EXPECT_EQ(NonNumberWords(err), std::vector<std::string>()) << args << "\n" << err;
    return out;
  }
};

TEST_P(CorpusOutputs, ReportAndReinforcementDrawingsPrintNoNonNumber) {
  const fs::path in = fs::path(TestSourceDir()) / "tests" / "fuzz" / GetParam();
  const std::string input = (dir_ / ("in" + in.extension().string())).string();
  fs::copy_file(in, input);

  std::string checked;
  const bool accepted = Batch("check '" + input + "'", checked) == 0;
  Run("report '" + input + "' out.rtf --preset all");
  if (fs::exists(dir_ / "out.rtf")) {
    const std::string rtf = ReadAll(dir_ / "out.rtf");
    EXPECT_EQ(NonNumbers(rtf, true), std::vector<std::string>());
    if (accepted) EXPECT_EQ(ExponentNumbers(rtf), std::vector<std::string>());
    fs::remove(dir_ / "out.rtf");
  }
  const char* const kinds[] = {"--kind beam --level 1 --frame 1", "--kind column --level 1 --column-line 1",
                               "--kind stack --column-line 1",    "--kind footing --column-line 1",
                               "--kind raft --zone 1"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    Run("rebar-drawing '" + input + "' out.dxf " + kind);
    if (!fs::exists(dir_ / "out.dxf")) continue;
    const std::string dxf = ReadAll(dir_ / "out.dxf");
    EXPECT_EQ(NonNumbers(dxf, true), std::vector<std::string>());
    EXPECT_EQ(DxfValuesBeyondASheet(dxf), std::vector<std::string>());
    fs::remove(dir_ / "out.dxf");
  }
}

TEST_P(CorpusOutputs, DrawingsOfEveryKindPrintNoNonNumber) {
  // The plan of a damaged file with column lines kilometres apart drew its
  // beams past 32 bits on the sheet.
  const fs::path in = fs::path(TestSourceDir()) / "tests" / "fuzz" / GetParam();
  const std::string input = (dir_ / ("in" + in.extension().string())).string();
  fs::copy_file(in, input);
  for (const char* kind : {"plan", "frame", "beam-diagram", "column-diagram", "pushover", "spectra"}) {
    SCOPED_TRACE(kind);
    Run("drawing '" + input + "' out.dxf --kind " + kind + " --level 1 --element 1");
    if (!fs::exists(dir_ / "out.dxf")) continue;
    const std::string dxf = ReadAll(dir_ / "out.dxf");
    EXPECT_EQ(NonNumbers(dxf, true), std::vector<std::string>());
    fs::remove(dir_ / "out.dxf");
  }
}

TEST_P(CorpusOutputs, RecheckAndDesignFromStoredResultsPrintNoNonNumber) {
  // The design fuzzer's paths that read the stored results without an
  // analysis: the re-check of the stored bars, and the design of every kind
  // from the results and its check. A file that holds no results (or whose
  // results the reader drops) would be analysed: not here.
  const fs::path in = fs::path(TestSourceDir()) / "tests" / "fuzz" / GetParam();
  if (in.extension() != ".pel") return;
  const std::string input = (dir_ / "in.pel").string();
  fs::copy_file(in, input);
  std::string info;
  if (Batch("info '" + input + "'", info) != 0) return;
  const size_t flags = info.find("flags ");
  if (flags == std::string::npos || info.compare(flags + 6 + kFlagElasticDigit, 1, "1") != 0) return;
  Run("recheck '" + input + "'");
  Run("design '" + input + "' out.pel");
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusOutputs, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
