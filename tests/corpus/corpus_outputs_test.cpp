// Every file the fuzz targets keep (the seeds and the regression files of the
// project files, the analysis, the design and the pushover) goes through `report` and every
// kind of `rebar-drawing`: whatever opens, no line, report cell or drawing
// value may read "nan" or "inf", no drawing coordinate may lie beyond any
// sheet, and every run ends with an exit status of its own (a signal ends
// the program); for a file the data check accepts, no report number may
// leave its field (the exponent form the report writes then). The report
// prints the input tables of a refused file as they are. A binary file with
// results is re-checked and designed from them too (the design fuzzer's
// other paths), and the design it saves opens without a value held. Every
// file the data check accepts is pushed and shaken down, and what those save
// opens whole: no value held, no result dropped, every run and slot said done
// still there. The commands run in this process, one after another, each on a building of
// its own, as pelsar-batch runs one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "model/building.h"
#include "model/records/project.h"
#include "tests/support/build_paths.h"
#include "tests/support/non_number_words.h"
#include "tests/support/test_folder.h"
#include "tools/pelsar-batch/commands.h"

namespace fs = std::filesystem;

namespace {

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

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The words of `text` that are no number a reader could take: "nan" and
// "inf" in any case, alone or signed, as printf writes them. `italian`
// texts (the report) keep the lower-case "inf" of the faces ("sup/inf").
std::vector<std::string> NonNumbers(const std::string& text, bool italian) {
  static const char* const kWords[] = {"nan", "NAN", "NaN", "inf", "INF", "Inf", "infinity", "INFINITY"};
  std::vector<std::string> found;
  const size_t n = text.size();
  for (size_t i = 0; i < n && found.size() <= 5;) {
    if (!WordChar(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && WordChar(text[j])) ++j;
    const std::string word = text.substr(i, j - i);
    if (std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords)) {
      // A sign of its own: after a blank, a bracket or the start, not the
      // "+" of "1E+inf".
      const bool sign = i > 0 && (text[i - 1] == '-' || text[i - 1] == '+') && (i == 1 || !WordChar(text[i - 2]));
      if (sign || !italian || (word != "inf" && word != "Inf")) found.push_back(sign ? text[i - 1] + word : word);
    }
    i = j;
  }
  return found;
}

// Numbers in the exponent form: the report writes one when a value has more
// integer digits than its field. A digit, its decimals, "E", a sign and two
// digits or more.
std::vector<std::string> ExponentNumbers(const std::string& text) {
  auto digit = [&](size_t k) { return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); };
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size() && found.size() <= 5; ++i) {
    if (!digit(i)) continue;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '.' && digit(j + 1)) {
      j += 2;
      while (digit(j)) ++j;
    }
    if (j + 1 >= text.size() || text[j] != 'E' || (text[j + 1] != '-' && text[j + 1] != '+')) continue;
    size_t k = j + 2;
    while (digit(k)) ++k;
    if (k - (j + 2) < 2) continue;
    found.push_back(text.substr(i, k - i));
    i = k - 1;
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

class CorpusOutputs : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { dir_ = FreshTestFolder("pelsar-corpus"); }
  void TearDown() override {
    DestroyBuilding();
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // One command of pelsar-batch, WORDS split at blanks (no path here holds
  // one), run in this process: its exit status, its standard output in
  // `out` and its standard error in `err`, each caught in a file of the
  // test's folder. The building it leaves goes, as at the end of
  // pelsar-batch.
  int Batch(const std::string& words, std::string& out, std::string& err) {
    std::istringstream in(words);
    std::vector<std::string> args;
    for (std::string w; in >> w;) args.push_back(w);
    const std::string name = args.front();
    args.erase(args.begin());
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(1), savedErr = dup(2);
    const int toOut = open(Path("batch.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int toErr = open(Path("batch.stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (savedOut < 0 || savedErr < 0 || toOut < 0 || toErr < 0) {
      ADD_FAILURE() << "the output of " << words << " cannot be caught";
      return -1;
    }
    dup2(toOut, 1);
    dup2(toErr, 2);
    close(toOut);
    close(toErr);
    const int rc = RunBatchCommand(name, args);
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    DestroyBuilding();
    out = ReadAll(dir_ / "batch.stdout");
    err = ReadAll(dir_ / "batch.stderr");
    return rc;
  }
  int Batch(const std::string& words, std::string& out) {
    std::string err;
    return Batch(words, out, err);
  }
  // Runs a command; fails the test when its exit status is none of the
  // program's own or its output prints a non-finite value.
  std::string Run(const std::string& words) {
    std::string out, err;
    const int rc = Batch(words, out, err);
    EXPECT_GE(rc, 0) << words;
    EXPECT_LE(rc, 3) << words;
    EXPECT_EQ(NonNumberWords(out), std::vector<std::string>()) << words << "\n" << out;
    EXPECT_EQ(NonNumberWords(err), std::vector<std::string>()) << words << "\n" << err;
    return out;
  }

  fs::path dir_;
};

TEST_P(CorpusOutputs, ReportAndReinforcementDrawingsPrintNoNonNumber) {
  const fs::path in = fs::path(TestSourceDir()) / "tests" / "fuzz" / GetParam();
  const std::string input = (dir_ / ("in" + in.extension().string())).string();
  fs::copy_file(in, input);

  std::string checked;
  const bool accepted = Batch("check " + input, checked) == 0;
  Run("report " + input + " " + Path("out.rtf") + " --preset all");
  if (fs::exists(dir_ / "out.rtf")) {
    const std::string rtf = ReadAll(dir_ / "out.rtf");
    EXPECT_EQ(NonNumbers(rtf, true), std::vector<std::string>());
    if (accepted) {
      EXPECT_EQ(ExponentNumbers(rtf), std::vector<std::string>());
    }
    fs::remove(dir_ / "out.rtf");
  }
  const char* const kinds[] = {"--kind beam --level 1 --frame 1", "--kind column --level 1 --column-line 1",
                               "--kind stack --column-line 1",    "--kind footing --column-line 1",
                               "--kind raft --zone 1"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    Run("rebar-drawing " + input + " " + Path("out.dxf") + " " + kind);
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
    Run("drawing " + input + " " + Path("out.dxf") + " --kind " + kind + " --level 1 --element 1");
    if (!fs::exists(dir_ / "out.dxf")) continue;
    const std::string dxf = ReadAll(dir_ / "out.dxf");
    EXPECT_EQ(NonNumbers(dxf, true), std::vector<std::string>());
    // The capacity curve of a stored load factor of -10^6 drew a vertex at
    // the integer limit.
    if (std::string(kind) == "pushover") {
      EXPECT_EQ(DxfValuesBeyondASheet(dxf), std::vector<std::string>());
    }
    fs::remove(dir_ / "out.dxf");
  }
}

TEST_P(CorpusOutputs, PushoverChartsFitTheirSheets) {
  // An SLO ag of 50 g stored over an SLC one of 0.33 g left every capacity
  // curve out of the sheets as larger than the page; a curve point at -10^6
  // g put a vertex at the integer limit.
  const fs::path in = fs::path(TestSourceDir()) / "tests" / "fuzz" / GetParam();
  const std::string input = (dir_ / ("in" + in.extension().string())).string();
  fs::copy_file(in, input);
  const std::string out = Run("sheets " + input + " " + Path("sheet") + " --kinds pushover");
  EXPECT_EQ(out.find("left out"), std::string::npos) << out;
  for (const auto& e : fs::directory_iterator(dir_)) {
    const std::string name = e.path().filename().string();
    if (name.compare(0, 5, "sheet") != 0) continue;
    const std::string dxf = ReadAll(e.path());
    EXPECT_EQ(NonNumbers(dxf, true), std::vector<std::string>()) << name;
    EXPECT_EQ(DxfValuesBeyondASheet(dxf), std::vector<std::string>()) << name;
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
  if (Batch("info " + input, info) != 0) return;
  const size_t flags = info.find("flags ");
  if (flags == std::string::npos || info.compare(flags + 6 + FlagElastic, 1, "1") != 0) return;
  Run("recheck " + input);
  Run("design " + input + " " + Path("out.pel"));
  // What the design writes, the program's own reader takes as it is: no
  // value of it is held on opening (a steel of Agt -2 %, then let in, gave
  // faces of 65,534 bars, which the reader held to 128).
  if (!fs::exists(dir_ / "out.pel")) return;
  std::string out, err;
  EXPECT_EQ(Batch("info " + Path("out.pel"), out, err), 0) << err;
  EXPECT_EQ(err.find("fuori dai limiti"), std::string::npos) << err;
  fs::remove(dir_ / "out.pel");
}

TEST_P(CorpusOutputs, PushoverAndShakedownOutputsOpenWhole) {
  // What the pushover and the shakedown report as done, the project file
  // keeps: reopening their output holds no value and drops no result (a
  // level 80 m high gave runs with a curve point at -2.9e9 cm that the reader
  // then dropped; a shakedown said "ok 1" for a slot the reader dropped).
  const fs::path in = fs::path(TestSourceDir()) / "tests" / "fuzz" / GetParam();
  const std::string input = (dir_ / ("in" + in.extension().string())).string();
  fs::copy_file(in, input);
  std::string checked;
  if (Batch("check " + input, checked) != 0) return;
  for (const char* command : {"pushover", "shakedown"}) {
    SCOPED_TRACE(command);
    std::string out, err;
    const int rc = Batch(std::string(command) + " " + input + " " + Path("out.pel"), out, err);
    EXPECT_TRUE(rc == 0 || rc == 1 || rc == 3) << rc << "\n" << err;
    EXPECT_EQ(NonNumberWords(out), std::vector<std::string>()) << out;
    if (!fs::exists(dir_ / "out.pel")) continue;
    std::string info, reopened;
    EXPECT_EQ(Batch("info " + Path("out.pel"), info, reopened), 0) << reopened;
    EXPECT_EQ(reopened.find("fuori dai limiti"), std::string::npos) << reopened;
    EXPECT_EQ(reopened.find("non validi"), std::string::npos) << reopened;
    const size_t at = info.find("flags ");
    ASSERT_NE(at, std::string::npos) << info;
    const std::string flags = info.substr(at + 6, 16);
    if (std::string(command) == "pushover") {
      // Runs that the command kept are in the file it saved.
      if (rc == 0 || rc == 3) {
        EXPECT_EQ(flags[FlagPushover], '1') << out;
      }
    } else {
      // Every slot said done opens done.
      if (out.find("shakedown ultimate ok 1") != std::string::npos) {
        EXPECT_EQ(flags[FlagShakedownUL], '1') << out;
      }
      if (out.find("shakedown life-safety ok 1") != std::string::npos) {
        EXPECT_EQ(flags[FlagShakedownSV], '1') << out;
      }
    }
    fs::remove(dir_ / "out.pel");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusOutputs, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
