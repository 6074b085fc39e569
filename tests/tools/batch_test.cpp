// pelsar-batch: new, convert and info on real files, and its failures.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "tests/support/build_paths.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-batch");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs pelsar-batch with `args` in the test folder.
  BatchRun Exec(const std::string& args) {
    const std::string cmd =
        "cd '" + dir_.string() + "' && '" + BatchExe() + "' " + args + " >batch.stdout 2>batch.stderr";
    int raw = std::system(cmd.c_str());
    BatchRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFileText(dir_ / "batch.stdout");
    r.err = ReadFileText(dir_ / "batch.stderr");
    return r;
  }
  fs::path dir_;
};

TEST_F(Batch, NewConvertAndInfo) {
  BatchRun r = Exec("new a.pel");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string a = ReadFileText(dir_ / "a.pel");
  ASSERT_GT(a.size(), 58u);
  EXPECT_EQ(a.substr(0, 17), std::string("PE2000 VTU_9.57\n\0", 17));

  r = Exec("convert a.pel b.PEL");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileText(dir_ / "b.PEL"), a);

  r = Exec("info b.PEL");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("levels 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("load conditions 12\n"), std::string::npos);
  EXPECT_NE(r.out.find("bar types 7\n"), std::string::npos);
  EXPECT_NE(r.out.find("flags 00000000000000000000000000000000\n"), std::string::npos);
  EXPECT_NE(r.out.find("design code 0 TU_2008\n"), std::string::npos);
}

TEST_F(Batch, TextAndBinaryConvertBothWays) {
  ASSERT_EQ(Exec("new a.pel").status, 0);
  BatchRun r = Exec("convert a.pel a.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  r = Exec("convert a.txt b.pel");
  ASSERT_EQ(r.status, 0) << r.err;
  r = Exec("convert b.pel b.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = ReadFileText(dir_ / "a.txt");
  EXPECT_EQ(text.compare(0, 8, "DATGEN\r\n"), 0);
  EXPECT_EQ(ReadFileText(dir_ / "b.txt"), text);
  r = Exec("info a.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("levels 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("saved 0\n"), std::string::npos) << r.out;  // an import is not a saved file
}

// The text file has no place for the pushover settings: convert says so,
// as the windows do, with what differs from the defaults (96 runs against
// 8); a project at the defaults converts without a word of them.
TEST_F(Batch, ConvertToTextSaysThePushoverSettingsAreNotKept) {
  CreateBuilding();
  ProjectParameters.pushoverDirections = 16;
  ProjectParameters.pushoverEccentricity = 5;
  ProjectParameters.pushoverEccentricityOn = 1;
  ASSERT_TRUE(Building->Save(ProjectFileBinary, (dir_ / "push.pel").string()));
  DestroyBuilding();
  BatchRun r = Exec("convert push.pel push.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("[Trasferimento files] Il file di testo non riporta le impostazioni dell'analisi pushover: "
                       "quelle diverse dalle predefinite non sono state scritte e alla lettura varranno le "
                       "predefinite. Per conservarle salvare il progetto come file .pel (impostazione: valore del "
                       "progetto -> valore predefinito):\nnumero di analisi pushover: 96 -> 8\nn.direzioni: 16 -> "
                       "4\n"),
            std::string::npos)
      << r.err;
  ASSERT_EQ(Exec("new plain.pel").status, 0);
  r = Exec("convert plain.pel plain.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("pushover"), std::string::npos) << r.err;
}

TEST_F(Batch, FailuresExitNonZeroWithAMessage) {
  ASSERT_EQ(Exec("new good.pel").status, 0);
  {
    std::string good = ReadFileText(dir_ / "good.pel");
    std::ofstream(dir_ / "cut.pel", std::ios::binary) << good.substr(0, good.size() / 2);
    std::ofstream(dir_ / "junk.pel", std::ios::binary) << "not a project file";
  }
  const char* failing[] = {
      "info missing.pel",         "info cut.pel",         "info junk.pel",    "convert cut.pel out.pel",
      "convert good.pel out.dat", "new no/such/dir/x.pel", "new",
      "convert good.pel",         "info a.pel b.pel",     "frobnicate",
      "export-loads good.pel out.txt", "export-loads good.pel", "export-loads missing.pel out.txt",
  };
  for (const char* args : failing) {
    BatchRun r = Exec(args);
    EXPECT_NE(r.status, 0) << args;
    EXPECT_FALSE(r.err.empty()) << args;
    EXPECT_TRUE(r.out.empty()) << args;
  }
  EXPECT_FALSE(fs::exists(dir_ / "out.pel"));
  EXPECT_FALSE(fs::exists(dir_ / "out.dat"));
  EXPECT_NE(Exec("info cut.pel").err.find("cannot read 'cut.pel'"), std::string::npos);
  // No analysis: no loads file, not even an empty one.
  EXPECT_NE(Exec("export-loads good.pel out.txt").err.find("no elastic analysis"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

// Every writer of pelsar-batch names why it could not write, as the project
// files do; and writes through a symbolic link to the file it leads to.
TEST_F(Batch, WritersNameTheReasonAndWriteThroughLinks) {
  const std::string folder = "La cartella del file non esiste o non vi si pu\xC3\xB2 scrivere";
  for (const char* args : {"dxf-demo no/such/dir/x.dxf", "report-demo no/such/dir/x.rtf", "new no/such/dir/x.pel"}) {
    const BatchRun r = Exec(args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_NE(r.err.find("cannot write 'no/such/dir/x."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(folder), std::string::npos) << r.err;
  }
  fs::create_directories(dir_ / "real");
  std::ofstream(dir_ / "real" / "sheet.dxf") << "old";
  fs::create_symlink("real/sheet.dxf", dir_ / "sheet.dxf");
  ASSERT_EQ(Exec("dxf-demo sheet.dxf").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "sheet.dxf"));
  EXPECT_NE(ReadFileText(dir_ / "real" / "sheet.dxf").find("ENTITIES"), std::string::npos);
}

// Files crafted to make a reader allocate out of proportion to their size:
// the whole program opening them stays far below 200 MB at its peak.
TEST_F(Batch, CraftedFilesOpenWithinBoundedMemory) {
  // 1500 levels and one column line, with 20000 one-node frames: the beam
  // design table would be 1500 x 20000 headers (about 2 GB) for a 3 MB file.
  CreateBuilding();
  Dimensions.nl = 1500;
  Dimensions.nla = 1499;
  ASSERT_TRUE(Building->AllocateTables());
  LoadDefaultBuilding(Building);
  Dimensions.nc = 1;
  ColumnLineTable[0] = kDefaultColumnLines[0];
  const int frames = 20000;
  Dimensions.nit = 0;
  ASSERT_TRUE(AllocFrameTable(frames, frames));
  for (int f = 0; f < frames; ++f) ASSERT_EQ(ReserveFrameLists(f, 0), 0);
  Dimensions.nt = frames;
  Dimensions.nct = Dimensions.nbt = 1;
  StoredModelArrays.columnElements = StoredModelArrays.beamElements = 1;
  StoredModelArrays.bytes.assign(ModelArraysSize(1, 1), 0);
  ProjectStateFlags.flag[FlagModel] = 1;
  ASSERT_TRUE(Building->Save(ProjectFileBinary, (dir_ / "frames.pel").string()));
  StoredModelArrays = StoredModelArraysRecord();
  ASSERT_GT(fs::file_size(dir_ / "frames.pel"), 2000000u);

  // 32767 levels of 250 column lines declared in a text file of a few kB.
  CreateBuilding();
  {
    RecordingUserInterface ui;
    ASSERT_TRUE(Building->Save(ProjectFileText, (dir_ / "levels.txt").string()));
  }
  DestroyBuilding();
  std::string text = ReadFileText(dir_ / "levels.txt");
  const size_t row = text.find("\r\n", text.find("// nlf")) + 2;
  text.replace(row, text.find("\r\n", row) - row,
               "     0   0   6    0   6   0   2 250   0   0   0   0 32767   1   2   0   0   0   7   0   0   0    "
               "0    0     1");
  std::ofstream(dir_ / "levels.txt", std::ios::binary) << text;
  ASSERT_LT(text.size(), 20000u);

  for (const char* file : {"frames.pel", "levels.txt"}) {
    SCOPED_TRACE(file);
    // The peak of pelsar-batch alone, measured by a small process that starts
    // it (see tests/helpers/peak_rss.cpp).
    const std::string cmd = "'" + PeakRssExe() + "' '" + BatchExe() + "' info '" + (dir_ / file).string() +
                            "' 2>/dev/null | tail -n 1 >'" + (dir_ / "peak").string() + "'";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    const long peakKb = std::atol(ReadFileText(dir_ / "peak").c_str());
    ASSERT_GT(peakKb, 0);
    EXPECT_LT(peakKb, 200L * 1024) << "peak resident memory, kB";
  }
}

}  // namespace
