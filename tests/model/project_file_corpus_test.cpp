// The seed corpus of the project-file fuzzer (tests/fuzz/corpus) is what the
// program writes for a new, a filled and a designed building; every seed and
// every regression file (tests/fuzz/regressions) keeps the property the
// fuzzer checks: what opens saves both ways and the outputs open again.
//
// PELSAR_WRITE_CORPUS=1 rewrites the seeds in the source tree instead of
// comparing them (after a deliberate change of a file format).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "tests/support/project_file_check.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_buildings.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kFuzzDir = fs::path(PELSAR_SOURCE_DIR) / "tests" / "fuzz";

class FuzzCorpus : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pelsar-corpus-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ProjectFileHooks() = ProjectFileHooksRecord();
    StoredModelArrays = StoredModelArraysRecord();
  }
  void TearDown() override {
    StoredModelArrays = StoredModelArraysRecord();
    DestroyBuilding();
    fs::remove_all(dir_);
  }
  RecordingUserInterface ui;  // answers OK
  fs::path dir_;
};

struct Seed {
  const char* name;
  std::function<void()> make;
};

const Seed kSeeds[] = {
    {"default", [] { CreateBuilding(); }},
    {"filled", MakeFilledBuilding},
    {"designed", MakeDesignedBuilding},
};

}  // namespace

TEST_F(FuzzCorpus, SeedsAreWhatTheProgramWrites) {
  const bool rewrite = std::getenv("PELSAR_WRITE_CORPUS") != nullptr;
  for (const Seed& seed : kSeeds) {
    for (int kind : {ProjectFileBinary, ProjectFileText}) {
      const std::string name = std::string(seed.name) + (kind == ProjectFileBinary ? ".pel" : ".txt");
      SCOPED_TRACE(name);
      seed.make();
      const fs::path written = (rewrite ? kFuzzDir / "corpus" : dir_) / name;
      ASSERT_TRUE(Building->Save(kind, written.string()));
      if (!rewrite) {
        EXPECT_EQ(ReadFile(written), ReadFile(kFuzzDir / "corpus" / name));
      }
    }
  }
}

TEST_F(FuzzCorpus, SeedsAndRegressionFilesKeepTheProperty) {
  int files = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(kFuzzDir / folder)) {
      if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;
      SCOPED_TRACE(e.path().string());
      const Bytes input = ReadFile(e.path());
      EXPECT_EQ(CheckProjectFileInput(input.data(), input.size(), dir_.string()), "");
      ++files;
    }
  }
  EXPECT_GE(files, 6);
}
