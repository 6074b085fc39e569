// The seed corpus of the project-file fuzzer (tests/fuzz/corpus) is what the
// program writes for a new, a filled and a designed building; every seed and
// every regression file (tests/fuzz/regressions) keeps the property the
// fuzzer checks: what opens saves both ways and the outputs open again.
//
// PELSAR_WRITE_CORPUS=1 rewrites the seeds in the source tree instead of
// comparing them (after a deliberate change of a file format).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/member_fields.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "tests/support/build_paths.h"
#include "tests/support/project_file_check.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_buildings.h"
#include "tests/support/grid_building.h"

namespace fs = std::filesystem;

namespace {

using FileBytes = std::vector<uint8_t>;


const fs::path kFuzzDir = fs::path(TestSourceDir()) / "tests" / "fuzz";

class FuzzCorpus : public ProjectFileFixture {
 protected:
  FuzzCorpus() : ProjectFileFixture("pelsar-corpus") {}
  RecordingUserInterface ui;  // answers OK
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

// The file the building in memory saves as (kind).
FileBytes Saved(int kind, const fs::path& dir) {
  const fs::path p = dir / (kind == ProjectFileBinary ? "saved.pel" : "saved.txt");
  EXPECT_TRUE(Building->Save(kind, p.string()));
  return ReadFileBytes(p);
}

void PutCount(FileBytes& b, size_t field, int16_t value) {
  std::memcpy(b.data() + 58 + 32 + field, &value, sizeof value);
}

// The row after the first line that begins with `tag` and its comments.
size_t RowAfter(const std::string& text, const std::string& tag) {
  size_t p = text.find("\r\n" + tag + "\r\n") + 2;
  do p = text.find("\r\n", p) + 2;
  while (text.compare(p, 2, "//") == 0);
  return p;
}

// A one-bay, two-storey grid building checked and analysed (no seismic
// zone), as "Analisi elastica" leaves it.
void MakeAnalysedBuilding() {
  CreateBuilding();
  MakeGridBuilding(1, 1, 2, 5000, false);
  ProjectParameters.seismicZone = 0;
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  ASSERT_EQ(ProjectStateFlags.flag[FlagModel], 1);
  ASSERT_TRUE(RunElasticAnalysisAction());
}

// The faults the project files once let through, each as a minimal file made
// from a saved building: every one must now be refused, or open and keep the
// property.
struct Regression {
  const char* name;
  std::function<FileBytes(const fs::path&)> make;
};

const Regression kRegressions[] = {
    {"level-count-lowered.pel",
     [](const fs::path& dir) {
       CreateBuilding();
       Dimensions.nl = 4;
       EXPECT_TRUE(Building->AllocateTables());
       LoadDefaultBuilding(Building);
       FileBytes b = Saved(ProjectFileBinary, dir);
       PutCount(b, offsetof(DimensionsRecord, nl), 3);
       return b;
     }},
    {"byte-inserted-in-titles.pel",
     [](const fs::path& dir) {
       CreateBuilding();
       FileBytes b = Saved(ProjectFileBinary, dir);
       b.insert(b.begin() + 58 + 32 + 232, 0x20);
       return b;
     }},
    {"byte-after-the-model.pel",
     [](const fs::path& dir) {
       MakeDesignedBuilding();
       FileBytes b = Saved(ProjectFileBinary, dir);
       b.push_back(0);
       return b;
     }},
    {"negative-derived-counts.pel",
     [](const fs::path& dir) {
       CreateBuilding();
       FileBytes b = Saved(ProjectFileBinary, dir);
       PutCount(b, offsetof(DimensionsRecord, nlf), -1);
       PutCount(b, offsetof(DimensionsRecord, nmod), -1);
       return b;
     }},
    {"negative-member-storeys.pel",
     [](const fs::path& dir) {
       // A column of the analysed model that spans -2 storeys: the frame
       // would be defined with a node below the foundation.
       MakeAnalysedBuilding();
       SetColumnStoreySpan(LevelColumnTable.At(1, 0), -2);
       return Saved(ProjectFileBinary, dir);
     }},
    {"mode-count-32767.pel",
     [](const fs::path& dir) {
       // More vibration modes than the window allows: the seismic case count
       // would wrap.
       CreateBuilding();
       ProjectParameters.modeCount = 32767;
       return Saved(ProjectFileBinary, dir);
     }},
    {"repeated-level-row.txt",
     [](const fs::path& dir) {
       MakeFilledBuilding();
       const FileBytes saved = Saved(ProjectFileText, dir);
       std::string text(saved.begin(), saved.end());
       const size_t row0 = RowAfter(text, "DATLIV"), row1 = text.find("\r\n", row0) + 2;
       const std::string first = text.substr(row0, row1 - row0);
       text.replace(row1, text.find("\r\n", row1) + 2 - row1, first);
       return FileBytes(text.begin(), text.end());
     }},
    {"counts-without-rows.txt",
     [](const fs::path& dir) {
       CreateBuilding();
       const FileBytes saved = Saved(ProjectFileText, dir);
       std::string text(saved.begin(), saved.end());
       const size_t row = RowAfter(text, "DATDIM");
       text.replace(row, text.find("\r\n", row) - row,
                    "     0   0   6    0   6   0   2 250   0   0   0   0 32767   1   2   0   0   0   7   0   0   0"
                    "    0    0     1");
       return FileBytes(text.begin(), text.end());
     }},
};

}  // namespace

// The regression files that carry analysis results, and how many of their
// leading bytes (header, flags, counts, parameters, the first levels) are the
// same in every build.
namespace {
bool CarriesResults(const std::string& name) { return name == "negative-member-storeys.pel"; }
constexpr size_t kBytesBeforeResults = 58 + 32 + 616 + 668;

TEST_F(FuzzCorpus, RegressionFilesAreWhatTheirFaultsMake) {
  const bool rewrite = std::getenv("PELSAR_WRITE_CORPUS") != nullptr;
  for (const Regression& r : kRegressions) {
    SCOPED_TRACE(r.name);
    const FileBytes made = r.make(dir_);
    const fs::path committed = kFuzzDir / "regressions" / r.name;
    if (rewrite) {
      std::ofstream(committed, std::ios::binary)
          .write(reinterpret_cast<const char*>(made.data()), static_cast<std::streamsize>(made.size()));
    } else if (CarriesResults(r.name)) {
      // The analysis results differ in their last bits between optimised and
      // debug builds: the committed file is compared up to its results.
      const FileBytes file = ReadFileBytes(committed);
      ASSERT_EQ(made.size(), file.size());
      EXPECT_TRUE(std::equal(made.begin(), made.begin() + kBytesBeforeResults, file.begin()));
    } else {
      EXPECT_EQ(made, ReadFileBytes(committed));
    }
    // Each is refused now, but for the derived counts, which become 0.
    const std::string name = r.name;
    const std::string path = (dir_ / r.name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(made.data()), static_cast<std::streamsize>(made.size()));
    CreateBuilding();
    const bool opened = Building->Open(name.find(".txt") != std::string::npos ? ProjectFileText : ProjectFileBinary, path);
    if (name == "negative-member-storeys.pel") {
      // The building opens; its model part goes with message 9037.
      EXPECT_TRUE(opened) << ProjectFileFailure();
      EXPECT_EQ(ProjectStateFlags.flag[FlagModel], 0);
      EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
      ASSERT_FALSE(ui.messageBoxes.empty());
      EXPECT_EQ(ui.messageBoxes.back().text, LoadResString(9037) + "\n" + LoadResString(29979));
      EXPECT_EQ(Dimensions.nc, 4);
    } else if (name == "mode-count-32767.pel") {
      // It opens with the most modes the window allows.
      EXPECT_TRUE(opened) << ProjectFileFailure();
      EXPECT_EQ(ProjectParameters.modeCount, 128);
    } else if (name == "byte-after-the-model.pel") {
      // The analysis layer reads the model part, so the byte it leaves over
      // marks that part damaged: the building opens without its model.
      EXPECT_TRUE(!opened || ProjectStateFlags.flag[FlagModel] == 0) << ProjectFileFailure();
    } else {
      EXPECT_EQ(opened, name == "negative-derived-counts.pel") << ProjectFileFailure();
    }
  }
}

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
        EXPECT_EQ(ReadFileBytes(written), ReadFileBytes(kFuzzDir / "corpus" / name));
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
      const FileBytes input = ReadFileBytes(e.path());
      EXPECT_EQ(CheckProjectFileInput(input.data(), input.size(), dir_.string()), "");
      ++files;
    }
  }
  EXPECT_GE(files, 12);
}

}  // namespace
