// The seed corpus of the analysis fuzzer (tests/fuzz/analysis_corpus) holds
// the smallest analysed project made by the program itself that reaches every
// kind the analysis handles: a 1 x 1 bay storey of 2 m with its floor slab on
// the seismic site (modal analysis), standing on a raft with its foundation
// beams and a footing; as a binary and a text file,
// and under the headers of older versions. Every input of the fuzzer analyses
// it whole, so its size sets the fuzzer's rate.
// The seed corpus of the DXF fuzzer (tests/fuzz/dxf_corpus) holds a plan
// drawn in local metres, one in UTM metres and the plan the program writes.
// The seed corpus of the design fuzzer (tests/fuzz/design_corpus) holds the
// smallest analysed and designed projects that reach every kind: a 2 x 1 bay
// storey on the seismic site standing on footings, as a binary and a text
// file, and a 1 x 1 bay storey on a raft with its foundation beams.
// Every seed and every regression file (tests/fuzz/analysis_regressions)
// keeps the fuzzer's property: it opens (or is refused), checks, analyses,
// saves both ways and opens again without a fault.
//
// PELSAR_WRITE_CORPUS=1 writes the seeds into the source tree instead of
// checking them (after a deliberate change of a file format).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "drawing/dxf/dxf_reader.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/plan/plan_drawing.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/column.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/span.h"
#include "model/records/level.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "tests/analysis/check/check_fixture.h"
#include "tests/support/analysis_check.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include "tests/support/small_designed_building.h"
#include "tests/support/test_folder.h"
#include "tests/support/three_by_two_plan.h"
#include "tests/support/underlay_file.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

const fs::path kFuzzDir = fs::path(TestSourceDir()) / "tests" / "fuzz";

class AnalysisFuzzCorpus : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    dir_ = FreshTestFolder("pelsar-analysis-corpus");
  }
  void TearDown() override {
    DeleteFrameAnalysis();
    DeleteStructuralModel();
    fs::remove_all(dir_);
    CheckFixture::TearDown();
  }
  // Checks and analyses the building in memory; true when analysed.
  static bool Analyse() {
    InvalidateModel();
    ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
    return ProjectStateFlags.flag[FlagModel] && RunElasticAnalysisAction() && ProjectStateFlags.flag[FlagElastic];
  }
  fs::path dir_;
};

// A 1 x 1 bay storey of 2 m on the seismic site, 3 modes: a 400 mm raft on
// its foundation beams under the bay, a footing under the last column line.
bool MakeMixedFoundations() {
  CreateBuilding();
  MakeGridBuilding(1, 1, 1, 2000);
  if (!SetModalSeismicSite(3)) return false;
  PutRaftsUnderTheBays(400);
  ColumnLineTable[Dimensions.nc - 1].plinto = 1;
  return true;
}

// The older binary versions the reader still takes, by their header lines.
const char* const kOlderHeaders[] = {"PE2000 VTU_9.20\n", "PE2000 VTU_9.37\n", "PE2000 VTU_9.56\n"};

Bytes Saved(int kind, const fs::path& path) {
  EXPECT_TRUE(Building->Save(kind, path.string()));
  return ReadFileBytes(path);
}

TEST_F(AnalysisFuzzCorpus, SeedsAreAnalysedProjectsTheProgramWrites) {
  const bool rewrite = std::getenv("PELSAR_WRITE_CORPUS") != nullptr;
  const fs::path corpus = kFuzzDir / "analysis_corpus";
  struct Seed {
    const char* name;
    std::function<bool()> make;
  };
  const Seed seeds[] = {{"mixed", MakeMixedFoundations}};
  if (rewrite)
    for (const fs::directory_entry& e : fs::directory_iterator(corpus)) fs::remove(e.path());
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    ASSERT_TRUE(seed.make());
    ASSERT_TRUE(Analyse()) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(WithinAnalysisCaps());
    EXPECT_EQ(Dimensions.nplt, 1);
    for (int kind : {ProjectFileBinary, ProjectFileText}) {
      const std::string name = std::string(seed.name) + (kind == ProjectFileBinary ? ".pel" : ".txt");
      const Bytes made = Saved(kind, dir_ / name);
      if (rewrite) WriteFileBytes(corpus / name, made);
      if (kind != ProjectFileBinary) continue;
      for (const char* header : kOlderHeaders) {
        Bytes old = made;
        std::memcpy(old.data(), header, std::strlen(header));
        const std::string version(header + 11, 4);
        if (rewrite) WriteFileBytes(corpus / (std::string(seed.name) + "-" + version + ".pel"), old);
      }
    }
  }
  // The committed seeds are analysed projects: each opens with its analysis
  // (the older versions drop theirs, as their reader does).
  for (const fs::directory_entry& e : fs::directory_iterator(corpus)) {
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    CreateBuilding();
    const bool text = e.path().extension() == ".txt";
    ASSERT_TRUE(Building->Open(text ? ProjectFileText : ProjectFileBinary, e.path().string())) << ProjectFileFailure();
    EXPECT_TRUE(WithinAnalysisCaps());
    if (!text && name.find('-') == std::string::npos) {
      EXPECT_EQ(1, ProjectStateFlags.flag[FlagElastic]);
    }
    EXPECT_TRUE(Analyse());
    // Every kind the analysis handles: a raft, a footing, a modal analysis
    // on the seismic site.
    EXPECT_EQ(Dimensions.nplt, 1);
    bool footing = false;
    for (int line = 0; line < Dimensions.nc; ++line) footing = footing || ColumnLineTable[line].plinto > 0;
    EXPECT_TRUE(footing);
    EXPECT_EQ(ProjectParameters.modeCount, 3);
  }
}

// A 2 x 1 bay storey of 4 m bays on the seismic site, 3 modes, every column
// on its footing (no foundation beams).
bool MakeSeismicOnFootings() {
  CreateBuilding();
  MakeGridBuilding(2, 1, 1, 4000);
  if (!SetModalSeismicSite(3)) return false;
  SetLimitStateDefaults();
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  for (int span = 0; span < Dimensions.nb; ++span) LevelSpanTable.At(0, span).sezione = 0;
  return true;
}

// A 1 x 1 bay storey of 4 m on a 400 mm raft with its foundation beams.
bool MakeRaftUnderABay() {
  CreateBuilding();
  MakeGridBuilding(1, 1, 1, 4000);
  SetLimitStateDefaults();
  PutRaftsUnderTheBays(400);
  return true;
}

TEST_F(AnalysisFuzzCorpus, DesignSeedsAreDesignedProjectsTheProgramWrites) {
  const bool rewrite = std::getenv("PELSAR_WRITE_CORPUS") != nullptr;
  const fs::path corpus = kFuzzDir / "design_corpus";
  if (rewrite) {
    struct Seed {
      const char* name;
      bool (*make)();
      bool text;
    };
    const Seed seeds[] = {{"seismic-designed", MakeSeismicOnFootings, true}, {"raft-designed", MakeRaftUnderABay, false}};
    for (const fs::directory_entry& e : fs::directory_iterator(corpus)) fs::remove(e.path());
    for (const Seed& seed : seeds) {
      SCOPED_TRACE(seed.name);
      ASSERT_TRUE(seed.make());
      ASSERT_TRUE(Analyse()) << ::testing::PrintToString(Messages());
      DesignEveryKind();
      WriteFileBytes(corpus / (std::string(seed.name) + ".pel"), Saved(ProjectFileBinary, dir_ / "seed.pel"));
      if (seed.text) WriteFileBytes(corpus / (std::string(seed.name) + ".txt"), Saved(ProjectFileText, dir_ / "seed.txt"));
    }
  }
  // The committed seeds: small analysed projects whose members are designed
  // (the text file keeps the building without its results).
  int files = 0;
  bool footings = false, rafts = false;
  for (const fs::directory_entry& e : fs::directory_iterator(corpus)) {
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    CreateBuilding();
    const bool text = e.path().extension() == ".txt";
    ASSERT_TRUE(Building->Open(text ? ProjectFileText : ProjectFileBinary, e.path().string())) << ProjectFileFailure();
    EXPECT_LE(Dimensions.nc, 6);
    EXPECT_LE(Dimensions.nl, 2);
    ++files;
    if (text) continue;
    const ProjectStateFlagsRecord& f = ProjectStateFlags;
    EXPECT_EQ(1, f.flag[FlagElastic]);
    EXPECT_EQ(1, f.flag[FlagBeamsDesigned]);
    EXPECT_EQ(1, f.flag[FlagColumnsDesigned]);
    footings = footings || f.flag[FlagFootingsDesigned];
    rafts = rafts || f.flag[FlagRaftsDesigned];
  }
  EXPECT_EQ(files, 3);
  EXPECT_TRUE(footings);
  EXPECT_TRUE(rafts);
}

// A damaged seismic project whose frame has a mechanism at the foundation:
// the eigen solver finds no mode. The dynamic analysis stops and says why;
// the project's mode count stays the one asked (the count found, 0, was
// written over it, and the saved project lost its model part on reopening).
TEST_F(AnalysisFuzzCorpus, NoVibrationModesFoundStopsTheAnalysisAndKeepsTheCountAsked) {
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, (kFuzzDir / "analysis_regressions" / "no-vibration-modes-found.pel").string()));
  const int16_t asked = ProjectParameters.modeCount;
  ASSERT_GE(asked, 3);
  EXPECT_FALSE(Analyse());
  EXPECT_EQ(ProjectParameters.modeCount, asked);
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
  int said = 0;
  for (int c = 0; c < kMessageCategories; ++c)
    for (int k = 0; k < MessageList.count[c] && k < kMessagesPerCategory; ++k)
      said += std::string(MessageList.items[c][k].text).find("! Trovati 0 modi di vibrare, meno dei 3 richiesti") == 0;
  EXPECT_EQ(said, 1);
}

// A seismic project whose masses the dynamic analysis finds missing: the
// site is made non-seismic (its box says so) and the run goes on as a
// non-seismic one. Its results were laid out for the seismic slots, which
// the saved project no longer has: reopened, they were read from the wrong
// places and dropped.
TEST_F(AnalysisFuzzCorpus, ASiteMadeNonSeismicByMissingMassesSavesResultsThatReopen) {
  CreateBuilding();
  const fs::path in = kFuzzDir / "analysis_regressions" / "masses-missing-site-made-non-seismic.pel";
  ASSERT_TRUE(Building->Open(ProjectFileBinary, in.string()));
  ASSERT_NE(ProjectParameters.seismicZone, 0);
  ASSERT_EQ(ProjectParameters.analysisKind, 1);
  ASSERT_TRUE(Analyse());
  EXPECT_EQ(ProjectParameters.seismicZone, 0);
  const fs::path out = dir_ / "out.pel";
  const Bytes saved = Saved(ProjectFileBinary, out);
  ui.Reset();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, out.string()));
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  EXPECT_TRUE(ui.messageBoxes.empty()) << ui.MessageTextUtf8(0);
  EXPECT_EQ(Saved(ProjectFileBinary, dir_ / "again.pel"), saved);
  // A second path: the same project made non-seismic before its analysis
  // saves the same bytes.
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, in.string()));
  ProjectParameters.seismicZone = 0;
  ASSERT_TRUE(Analyse());
  EXPECT_EQ(Saved(ProjectFileBinary, dir_ / "non-seismic.pel"), saved);
}

TEST_F(AnalysisFuzzCorpus, SeedsAndRegressionFilesKeepTheProperty) {
  int files = 0;
  for (const char* folder : {"analysis_corpus", "analysis_regressions"}) {
    if (!fs::is_directory(kFuzzDir / folder)) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(kFuzzDir / folder)) {
      if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;
      SCOPED_TRACE(e.path().string());
      const Bytes input = ReadFileBytes(e.path());
      EXPECT_EQ(CheckAnalysisInput(input.data(), input.size(), dir_.string()), "");
      ++files;
    }
  }
  EXPECT_GE(files, 7);
}

TEST_F(AnalysisFuzzCorpus, DxfSeedsAreDrawingsTheProgramReadsOrWrites) {
  const bool rewrite = std::getenv("PELSAR_WRITE_CORPUS") != nullptr;
  const fs::path corpus = kFuzzDir / "dxf_corpus";
  if (!rewrite) {
    int files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(corpus)) {
      SCOPED_TRACE(e.path().string());
      // The plan the program writes is made of polylines: no underlay lines.
      cDxfReader r;
      EXPECT_EQ(e.path().filename() != "plan.dxf", r.ReadLines(e.path().string()));
      ++files;
    }
    EXPECT_GE(files, 3);
    return;
  }
  const std::string rectangle = RectangleDxf();
  WriteFileBytes(corpus / "rectangle.dxf", Bytes(rectangle.begin(), rectangle.end()));
  const std::string utm =
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n500000.0\r\n 20\r\n4640000.0\r\n"
      " 30\r\n0.0\r\n 11\r\n500030.0\r\n 21\r\n4640020.5\r\n 31\r\n0.0\r\n  0\r\nLINE\r\n  8\r\nMuri esterni\r\n"
      " 10\r\n-3000000.0\r\n 20\r\n-1.0e7\r\n 11\r\n500030.0\r\n 21\r\n4640000.0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  WriteFileBytes(corpus / "utm.dxf", Bytes(utm.begin(), utm.end()));
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  MakeThreeByTwoPlan();
  Flux.level = 1;
  cDisPianta::SheetSize size;
  cDisPianta plan(cDrawing::Sheet{}, 100, 11.811, 0, &size);
  cDxfWriter writer("", "", plan.extents[0], plan.extents[1], 0, plan.extents[2], plan.extents[3], 0);
  ASSERT_TRUE(writer.OpenDxfFile((corpus / "plan.dxf").string(), DrawingPlan));
  plan.PlaceOn(plan.canvas, &writer, 0, 0);
  ASSERT_TRUE(writer.CloseDxfFile());
}

}  // namespace
