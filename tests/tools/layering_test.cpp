// The layers of the program reach each other only downward: a file may
// include its own layer and the layers below it, never one above; no engine
// file includes a Qt header. The only way up is the layer interfaces of
// model/layers.h: no engine file outside platform/ declares a global
// std::function or function pointer, or a record of them (a Hooks() or
// Services() accessor). Every operation of those interfaces has a use in the
// program itself (a call through the layer or a member pointer to it): an
// operation only the tests call is a default body no path reaches.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/build_paths.h"

namespace fs = std::filesystem;

namespace {

// The rank of each engine layer; a file may include ranks up to its own.
const std::map<std::string, int>& EngineRanks() {
  static const std::map<std::string, int> ranks = {
      {"platform", 0}, {"model", 1},        {"analysis", 2},     {"design", 3},
      {"nonlinear", 4}, {"drawing", 5},     {"rebardrawing", 6}, {"report", 7},
      {"engine", 8},  // InstallEngineLayers, above every layer it installs
  };
  return ranks;
}

// The layer of a path relative to the source folder: its first folder, with
// platform/qt apart from the platform. The batch driver's page images are
// painted through the Qt canvas (on the offscreen platform): that one file
// of it stands with the Qt platform layer.
std::string LayerOf(const std::string& rel) {
  if (rel.rfind("platform/qt/", 0) == 0 || rel == "tools/pelsar-batch/sheet_pages.cpp") return "platform/qt";
  return rel.substr(0, rel.find('/'));
}

// Why `file` (of layer `from`) may not include `target`; empty when it may.
std::string Violation(const std::string& from, const std::string& target) {
  const std::string to = LayerOf(target);
  const auto& ranks = EngineRanks();
  const auto f = ranks.find(from);
  const auto t = ranks.find(to);
  if (from == "platform/qt")
    return to == "platform" || to == "platform/qt" || to == "tools" ? ""
               : "the Qt platform layer uses only the platform";
  if (f != ranks.end()) {
    if (t == ranks.end()) return "an engine layer includes " + to;
    return t->second > f->second ? "includes the higher layer " + to : "";
  }
  if (from == "tools") return t != ranks.end() || to == "tools" ? "" : "the batch driver uses only engine layers";
  return "";  // app, views: everything
}

// Calls `visit(rel, n, line)` for every line of every .h and .cpp file under
// the folders `tops` of the source folder (rel: the path from there); returns
// the number of files.
int ForEachSourceLine(std::initializer_list<const char*> tops,
                      const std::function<void(const std::string& rel, int n, const std::string& line)>& visit) {
  const fs::path root = TestSourceDir();
  int files = 0;
  for (const char* top : tops) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      ++files;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) visit(rel, n, line);
    }
  }
  return files;
}

TEST(Layering, NoFileIncludesALayerAboveItsOwn) {
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const std::regex qt(R"re(^\s*#\s*include\s*<(Q[A-Za-z]*|qt[a-z]*/[^>]*)>)re");
  std::vector<std::string> faults;
  const int files = ForEachSourceLine(
      {"platform", "model", "analysis", "design", "nonlinear", "drawing", "rebardrawing", "report", "engine", "tools"},
      [&](const std::string& rel, int n, const std::string& line) {
        const std::string from = LayerOf(rel);
        std::smatch m;
        if (std::regex_search(line, m, quoted)) {
          const std::string why = Violation(from, m[1].str());
          if (!why.empty()) faults.push_back(rel + ":" + std::to_string(n) + " " + why + " (" + m[1].str() + ")");
        } else if (from != "platform/qt" && std::regex_search(line, m, qt)) {
          faults.push_back(rel + ":" + std::to_string(n) + " an engine file includes Qt (" + m[1].str() + ")");
        }
      });
  EXPECT_GT(files, 50);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Why `line` declares a way up other than the layer interfaces; empty when
// it does not. At namespace scope (no indentation): a variable of a
// std::function type or a function pointer, an alias of a std::function
// type; anywhere: a static std::function member, an accessor returning a
// std::function, a Hooks() or Services() accessor or a record of that name.
std::string GlobalSlot(const std::string& line) {
  static const std::regex function(
      R"re(^(extern\s+|static\s+|inline\s+|const\s+)*std::function\s*<.*>\s*[&*]?\s*[A-Za-z_][\w:]*\s*(;|=|\{))re");
  static const std::regex staticMember(R"re(^\s+static\s+(const\s+)?std::function\s*<.*>\s+\w+\s*(;|=|\{))re");
  static const std::regex accessor(R"re(std::function\s*<.*>\s*&\s*[A-Za-z_][\w:]*\s*\(\s*\))re");
  static const std::regex alias(R"re(^using\s+\w+\s*=\s*std::function\s*<)re");
  static const std::regex pointer(
      R"re(^(extern\s+|static\s+|const\s+)*[A-Za-z_][\w:<>]*[\s*&]*\(\s*\*\s*[A-Za-z_]\w*\s*\)\s*\([^)]*\)\s*(=[^;]*)?;)re");
  static const std::regex record(R"re(\b\w*(Hooks|Services)(Record)?\s*(&\s*)?\w*\s*\(\s*\)\s*[;{]|\bstruct\s+\w*(Hooks|Services)\w*)re");
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line.compare(first, 2, "//") == 0) return "";
  if (std::regex_search(line, function)) return "a global std::function";
  if (std::regex_search(line, staticMember)) return "a static std::function member";
  if (std::regex_search(line, accessor)) return "an accessor of a std::function";
  if (std::regex_search(line, alias)) return "a std::function type for a slot";
  if (std::regex_search(line, pointer)) return "a global function pointer";
  if (std::regex_search(line, record)) return "a Hooks() or Services() record";
  return "";
}

TEST(Layering, NoEngineFileOutsideThePlatformDeclaresAGlobalSlot) {
  std::vector<std::string> faults;
  const int files = ForEachSourceLine(
      {"model", "analysis", "design", "nonlinear", "drawing", "rebardrawing", "report", "engine"},
      [&](const std::string& rel, int n, const std::string& line) {
        const std::string why = GlobalSlot(line);
        if (!why.empty()) faults.push_back(rel + ":" + std::to_string(n) + " " + why + ": " + line);
      });
  EXPECT_GT(files, 50);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(Layering, TheSlotRuleRefusesWhatItMust) {
  for (const char* slot : {
           "std::function<bool(std::string& text)> TextProjectResultWriter;",
           "extern std::function<void()> FrameViewCursorTool;",
           "std::function<void()> hook = nullptr;",
           "  static std::function<const double*()> PushoverSlvDisplacements;",
           "using FrameTableAllocator = std::function<bool(int frames, int poolEntries)>;",
           "std::function<void()>& AfterAnalysis();",
           "void (*ShowWindowHook)();",
           "static bool (*gAllocate)(int frames, int pool) = nullptr;",
           "ModelHooksRecord& ModelHooks();",
           "ResultGridServicesRecord& ResultGridServices() {",
           "struct ElasticAnalysisHooksRecord {",
       }) {
    EXPECT_NE(GlobalSlot(slot), "") << slot;
  }
  for (const char* fine : {
           "bool RunOrTell(bool provided, const std::function<void()>& run);",
           "  std::function<void()> load;",
           "  bool WriteRtfReportFile(const std::string& path, const std::function<void()>& body);",
           "double FrameSolve(void* context, double* x) { return 0; }",
           "// std::function<void()> Old;",
           "using Solve = double (*)(void* context, double* x);",
           "void ShowModelWindow();",
       })
    EXPECT_EQ(GlobalSlot(fine), "") << fine;
}

// The operations of the layer interfaces in the text of model/layers.h: the
// names of the virtual functions of its classes, but the destructors and
// Provides.
std::vector<std::string> LayerOperations(const std::string& header) {
  static const std::regex op(R"(^\s*virtual\s+[^(~]*?\b(\w+)\s*\()");
  std::vector<std::string> ops;
  std::istringstream in(header);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, op) && m[1] != "Provides") ops.push_back(m[1]);
  return ops;
}

// The names a line of code uses as operations: called on an object
// (".Name(", "->Name(") or taken as a member pointer of a layer
// ("&...Layer::Name"); nothing in a comment.
void OperationUses(const std::string& text, std::set<std::string>& used) {
  const std::string line = text.substr(0, text.find("//"));
  auto word = [&line](size_t at) {
    size_t end = at;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
    return end;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    size_t at = std::string::npos;
    if (line[i] == '.') at = i + 1;
    if (line.compare(i, 2, "->") == 0) at = i + 2;
    if (at != std::string::npos) {
      const size_t end = word(at);
      if (end > at && end < line.size() && line[end] == '(') used.insert(line.substr(at, end - at));
    }
    if (line.compare(i, 7, "Layer::") == 0 && line.rfind('&', i) != std::string::npos) {
      const size_t end = word(i + 7);
      if (end > i + 7) used.insert(line.substr(i + 7, end - i - 7));
    }
  }
}

TEST(Layering, EveryLayerOperationHasAUseInTheProgram) {
  std::ifstream in(fs::path(TestSourceDir()) / "model" / "layers.h");
  const std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> ops = LayerOperations(header);
  EXPECT_GT(ops.size(), 50u);
  std::set<std::string> used;
  ForEachSourceLine({"platform", "model", "analysis", "design", "nonlinear", "drawing", "rebardrawing", "report",
                     "engine", "app", "views", "tools"},
                    [&](const std::string& rel, int, const std::string& line) {
                      if (rel != "model/layers.h" && rel != "model/layers.cpp") OperationUses(line, used);
                    });
  for (const std::string& op : ops)
    EXPECT_TRUE(used.count(op)) << op << ": no use in the program (only its default body and the tests)";
}

TEST(Layering, TheOperationScanFindsWhatItMust) {
  EXPECT_EQ((std::vector<std::string>{"DesignBeams", "ShowPlan", "Sum"}),
            LayerOperations("class DesignLayer {\n  virtual ~DesignLayer() = default;\n"
                            "  virtual bool Provides(Operation operation) const;\n  virtual void DesignBeams();\n"
                            "  virtual void ShowPlan(int level);  // frmVistaPia\n"
                            "  virtual const double* Sum(const std::vector<int>& a) const;\n  void Plain();\n"));
  std::set<std::string> used;
  for (const char* line : {"  Design().DesignBeams();", "if (view->ShowPlan(2)) return;",
                           "{PhaseBeams, &DesignLayer::DesignColumns, x},", "// Design().DesignRafts();",
                           "int n = a.size; f(b.c); DesignLayer::Operation::BuildRaft;"})
    OperationUses(line, used);
  EXPECT_EQ((std::set<std::string>{"DesignBeams", "DesignColumns", "ShowPlan"}), used);
}

TEST(Layering, TheRuleItselfRefusesWhatItMust) {
  EXPECT_NE(Violation("model", "analysis/frame/model.h"), "");
  EXPECT_NE(Violation("design", "report/report.h"), "");
  EXPECT_NE(Violation("platform", "model/building.h"), "");
  EXPECT_NE(Violation("platform/qt", "model/building.h"), "");
  EXPECT_NE(Violation("tools", "app/main_form.h"), "");
  EXPECT_NE(Violation("report", "engine/install_layers.h"), "");
  EXPECT_EQ(Violation("tools", "engine/install_layers.h"), "");
  EXPECT_EQ(Violation("design", "analysis/solver/skyline.h"), "");
  EXPECT_EQ(Violation("model", "model/records/span.h"), "");
  EXPECT_EQ(Violation("app", "views/plan_view.h"), "");
}

}  // namespace
