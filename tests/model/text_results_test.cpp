// The derived sections of the text project file: the frames follow the input
// only when the model exists, and the import passes over them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/building.h"
#include "model/files/text_file.h"
#include "model/files/text_results.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "tests/support/fresh_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The fixture gives each test a fresh building and a scratch folder, and fills the global frame
// tables by hand instead of running an analysis. A test calls CreateBuilding first and then, if it
// wants frames, MakeFrames, whose last step raises the model flag. The section writer is checked
// alone against literal text, then through a whole export, import and second export.
class TextResults : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    dir_ = FreshTestFolder("pelsar-textres");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  // Binary mode keeps each CR LF pair as written, so searches and comparisons work on the exact
  // bytes.
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Two frames over a plan of four lines and four spans: frame 1 along X through lines 1 and 2
  // (span 1), frame 2 along Y through lines 2, 3 and 4 (spans 2 and 3).
  void MakeFrames() {
    FreeFrameTable();
    ASSERT_TRUE(AllocFrameTable(2, 8));
    Dimensions.nt = 2;
    Dimensions.nit = 8;
    // Zero-based indices, frame by frame, lines before spans: {0, 1} {0} for frame 1, {1, 2, 3}
    // {1, 2} for frame 2. The node and span counts below divide the pool, so they must add up to
    // its size: 2 + 1 + 3 + 2 = 8.
    const int16_t pool[8] = {0, 1, 0, 1, 2, 3, 1, 2};
    std::memcpy(FrameIndexPool.data(), pool, sizeof pool);
    FrameTable[0].nNodes = 2, FrameTable[0].nSpans = 1;
    FrameTable[1].nNodes = 3, FrameTable[1].nSpans = 2;
    FrameTable[0].dirCos[0] = 1.0;
    FrameTable[1].dirCos[1] = 1.0;
    FrameTable[1].dir = 1;
    FrameTable[0].lineOffset = -250.0;
    FrameTable[1].lineOffset = 312.5;
    FrameTable[1].beamMembers = 1;
    FrameTable[1].columnMembers = 4;
    ASSERT_TRUE(RebuildFrameLists(2, 8, 4, 4));
    ProjectStateFlags.flag[FlagModel] = 1;
  }
  fs::path dir_;
};

// Having no frames to write counts as success with empty text, not as a failure.
TEST_F(TextResults, NoModelNoFrameSections) {
  CreateBuilding();
  std::string text;
  EXPECT_TRUE(WriteTextResultSections(text));
  EXPECT_EQ(text, "");
}

TEST_F(TextResults, FrameSectionsRowByRow) {
  CreateBuilding();
  MakeFrames();
  std::string text;
  ASSERT_TRUE(WriteTextResultSections(text));
  // The numbers are the pool's indices plus one: frame 2's spans {1, 2} print as 2 3. The blank
  // after the last number of a list row is part of the expected text.
  EXPECT_EQ(text,
            "\r\nDATTEL\r\n"
            "//Righe=numero telai, riportanti i dati caratteristici dei telai (NB:tavola non obbligatoria)\r\n"
            "//DATI TELAI\r\n"
            "//tel  nb  nc  nbt  nct        cx        cy        br  ty  nel\r\n"
            "    1   1   2    0    0  1.000000  0.000000   -250.00   X    0\r\n"
            "    2   2   3    1    4  0.000000  1.000000    312.50   Y    0\r\n"
            "\r\nCAMTEL\r\n"
            "//Righe=numero telai, riportanti le campate dei telai (NB:tavola non obbligatoria)\r\n"
            "//CAMPATE NEI TELAI\r\n"
            "//tel. c1  c2  c3  c4  c5  c6  c7  c8  c9  c10  ...\r\n"
            "    1   1 \r\n"
            "    2   2   3 \r\n"
            "\r\nMONTEL\r\n"
            "//MONTANTI NEI TELAI\r\n"
            "//tel  m1  m2  m3  m4  m5  m6  m7  m8  m9  m10  ...\r\n"
            "    1   1   2 \r\n"
            "    2   2   3   4 \r\n");
}

TEST_F(TextResults, ExportWithFramesImportsToTheSameInput) {
  RecordingUserInterface ui;
  ui.defaultAnswer = AnswerOk;
  CreateBuilding();
  LevelTable[1].hp = 3300;
  MakeFrames();
  const fs::path framed = dir_ / "framed.txt", cut = dir_ / "cut.txt";
  ASSERT_TRUE(WriteTextProject(framed.string()));
  const std::string withFrames = Read(framed);
  const size_t at = withFrames.find("\r\nDATTEL\r\n");
  ASSERT_NE(at, std::string::npos);
  // The derived sections must follow the last RIBSOL, so the cut loses no input. A missing RIBSOL
  // fails here too, since npos is the largest size_t.
  EXPECT_GT(at, withFrames.rfind("RIBSOL"));
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(cut, std::ios::binary) << withFrames.substr(0, at);

  // The import passes over the derived sections: both files give the same
  // building.
  CreateBuilding();
  ASSERT_TRUE(ReadTextProject(framed.string()));
  EXPECT_EQ(LevelTable[1].hp, 3300);
  // MakeFrames had set this flag; after the import it must be down, which keeps the frame sections
  // out of the next export.
  EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
  ASSERT_TRUE(WriteTextProject((dir_ / "a.txt").string()));
  CreateBuilding();
  ASSERT_TRUE(ReadTextProject(cut.string()));
  ASSERT_TRUE(WriteTextProject((dir_ / "b.txt").string()));
  EXPECT_EQ(Read(dir_ / "a.txt"), Read(dir_ / "b.txt"));
  EXPECT_EQ(Read(dir_ / "a.txt").find("DATTEL"), std::string::npos);
}

}  // namespace
