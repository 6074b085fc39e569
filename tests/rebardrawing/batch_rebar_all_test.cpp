// pelsar-batch rebar-drawing IN OUTDIR --all [--kind K] and sheets of the
// reinforcement kinds on the small designed building (beams, columns, stacks,
// footings and a raft): one line per file written, the files read back clean
// by ezdxf (recover and audit, no error and no fix), elements that do not
// exist skipped, one exit status per outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/outside_tools.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"

namespace {

class BatchRebarAll : public BatchFolderTest {
 protected:
  void SetUp() override {
    BatchFolderTest::SetUp();
    InstallLayers();
    RecordingUserInterface ui;
    ui.defaultAnswer = AnswerOk;
    ASSERT_TRUE(MakeSmallAnalysedBuilding());
    DesignEveryKind();
    levels_ = Dimensions.nl;
    frames_ = Dimensions.nt;
    lines_ = Dimensions.nc;
    zones_ = Dimensions.ns;
    ASSERT_TRUE(Building->Save(1, Path("small.pel")));
  }
  std::string Stderr() const {
    std::ifstream in(dir_ / "batch.stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The DXF files of a folder, sorted.
  std::vector<std::string> Files(const std::string& folder) const {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(dir_ / folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every file of a folder audited by ezdxf: "name errors entities" a line.
  std::vector<std::string> Audit(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : Files(folder)) files.push_back(dir_ / folder / name);
    std::vector<std::string> lines;
    for (const EzdxfAudit& a : AuditWithEzdxf(files))
      lines.push_back(a.name + " " + std::to_string(a.problems) + " " + std::to_string(a.entities));
    return lines;
  }
  int levels_ = 0, frames_ = 0, lines_ = 0, zones_ = 0;
};

// The names of the "file NAME ..." lines, sorted.
std::vector<std::string> FileLines(const std::string& out) {
  std::vector<std::string> names;
  for (const std::string& line : BatchLines(out, "file ")) {
    char name[256] = {};
    if (std::sscanf(line.c_str(), "file %255s", name) == 1) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BatchRebarAll, EveryKindIntoAFolderOneLinePerFileEachCleanInEzdxf) {
  std::string out;
  ASSERT_EQ(Batch("rebar-drawing small.pel all --all --dpi 100", out), 0) << Stderr();
  const std::vector<std::string> names = FileLines(out);
  EXPECT_EQ(names, Files("all")) << out;
  // Per kind the files and the elements skipped make up every candidate:
  // every frame at every level, every column line at every level, every
  // column line (stacks, footings), every slab zone (rafts).
  const struct {
    const char* kind;
    int candidates;
  } kinds[] = {{"beam", levels_ * frames_},
               {"column", levels_ * lines_},
               {"stack", lines_},
               {"footing", lines_},
               {"raft", zones_}};
  for (const auto& k : kinds) {
    const std::vector<std::string> summary = BatchLines(out, std::string("kind ") + k.kind + " ");
    ASSERT_EQ(summary.size(), 1u) << k.kind << "\n" << out;
    const int files = static_cast<int>(BatchValue(summary[0], "files"));
    EXPECT_GT(files, 0) << summary[0];
    EXPECT_EQ(files + static_cast<int>(BatchValue(summary[0], "skipped")), k.candidates) << summary[0];
    const auto named = std::count_if(names.begin(), names.end(), [&](const std::string& n) {
      return n.rfind(std::string(k.kind) + "-", 0) == 0;
    });
    EXPECT_EQ(named, files) << k.kind;
  }
  // The footing under every column line but the last; the raft under the
  // first bay only.
  EXPECT_EQ(BatchValue(BatchLines(out, "kind footing ")[0], "skipped"), 1) << out;
  EXPECT_EQ(BatchValue(BatchLines(out, "kind raft ")[0], "files"), 1) << out;
  EXPECT_NE(out.find("file raft-Z1.dxf kind raft level 0 element 1 entities "), std::string::npos) << out;
  EXPECT_EQ(out.find("file footing-C" + std::to_string(lines_) + ".dxf"), std::string::npos) << out;
  // A file's entity count is what ezdxf finds in its model space.
  REQUIRE_EZDXF();
  const std::vector<std::string> audited = Audit("all");
  ASSERT_EQ(audited.size(), names.size());
  for (const std::string& line : audited) {
    char name[256] = {};
    int problems = -1, entities = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%255s %d %d", name, &problems, &entities), 3) << line;
    EXPECT_EQ(problems, 0) << line;
    const std::vector<std::string> said = BatchLines(out, std::string("file ") + name + " ");
    ASSERT_EQ(said.size(), 1u) << name;
    EXPECT_EQ(BatchValue(said[0], "entities"), entities) << said[0];
  }
}

TEST_F(BatchRebarAll, OneKindItsFilesAndTheDrawingsAsTheSingleFormWritesThem) {
  std::string out;
  ASSERT_EQ(Batch("rebar-drawing small.pel beams --all --kind beam --scale 50 --dpi 254", out), 0) << Stderr();
  const std::vector<std::string> names = FileLines(out);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names, Files("beams"));
  for (const std::string& n : names) EXPECT_EQ(n.rfind("beam-L", 0), 0u) << n;
  EXPECT_TRUE(BatchLines(out, "kind column ").empty()) << out;
  // The same drawing from the single form is the same file.
  std::string one;
  ASSERT_EQ(Batch("rebar-drawing small.pel one.dxf --kind beam --level 1 --frame 1 --scale 50 --dpi 254", one), 0)
      << Stderr();
  EXPECT_EQ(ReadFileBytes(dir_ / "beams" / "beam-L1-F1.dxf"), ReadFileBytes(dir_ / "one.dxf"));
  ASSERT_EQ(Batch("rebar-drawing small.pel stacks --all --kind stack", out), 0) << Stderr();
  ASSERT_EQ(Batch("rebar-drawing small.pel one.dxf --kind stack --column-line 2", one), 0) << Stderr();
  EXPECT_EQ(ReadFileBytes(dir_ / "stacks" / "stack-C2.dxf"), ReadFileBytes(dir_ / "one.dxf"));
}

TEST_F(BatchRebarAll, NothingToDrawAndBadArguments) {
  std::string out;
  // A building never analysed has no frames and no designs: nothing of any
  // kind, each kind's caption said.
  ASSERT_EQ(Batch("new fresh.pel", out), 0);
  EXPECT_EQ(Batch("rebar-drawing fresh.pel none --all", out), 1) << out;
  EXPECT_NE(Stderr().find("(non presente)"), std::string::npos) << Stderr();
  EXPECT_TRUE(Files("none").empty());
  EXPECT_EQ(Batch("rebar-drawing fresh.pel none --all --kind beam", out), 1) << out;
  EXPECT_NE(Stderr().find("Carpenteria armature nel telaio 1 al livello 0 (non presente)"), std::string::npos)
      << Stderr();
  EXPECT_NE(out.find("kind beam files 0 skipped "), std::string::npos) << out;
  // Bad arguments, unreadable input, a folder that cannot be made.
  EXPECT_EQ(Batch("rebar-drawing small.pel x --all --kind bogus", out), 2);
  EXPECT_EQ(Batch("rebar-drawing small.pel x --all --option 3=1", out), 2);  // option bytes need a kind
  EXPECT_EQ(Batch("rebar-drawing small.pel x --all --all", out), 2);
  EXPECT_EQ(Batch("rebar-drawing small.pel x --all --scale 0", out), 2);
  EXPECT_EQ(Batch("rebar-drawing missing.pel x --all", out), 2);
  EXPECT_EQ(Batch("rebar-drawing small.pel small.pel/x --all --kind raft", out), 2);
  EXPECT_TRUE(Files("x").empty());
}

// sheets composes the reinforcement drawings as the composition window does:
// the items of the kinds asked, each page a DXF file clean in ezdxf.
TEST_F(BatchRebarAll, SheetsOfTheReinforcementKinds) {
  std::string out;
  std::filesystem::create_directory(dir_ / "sheets");
  ASSERT_EQ(Batch("sheets small.pel sheets/tav --kinds beams,columns,stacks,footings,rafts --dpi 100", out), 0)
      << Stderr();
  std::set<int> kinds;
  for (const std::string& line : BatchLines(out, "item ")) kinds.insert(static_cast<int>(BatchValue(line, "kind")));
  EXPECT_EQ(kinds, (std::set<int>{4, 5, 6, 7, 8})) << out;
  const std::vector<std::string> pages = BatchLines(out, "page ");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages.size(), Files("sheets").size());
  for (const std::string& page : pages) EXPECT_GT(BatchValue(page, "entities"), 0) << page;
  REQUIRE_EZDXF();
  for (const std::string& line : Audit("sheets")) {
    char name[256] = {};
    int problems = -1, entities = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%255s %d %d", name, &problems, &entities), 3) << line;
    EXPECT_EQ(problems, 0) << line;
    EXPECT_GT(entities, 0) << line;
  }
}

}  // namespace
