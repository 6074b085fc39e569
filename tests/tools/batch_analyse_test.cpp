// pelsar-batch analyse on buildings saved by the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class BatchAnalyse : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-batch-analyse");
    CreateBuilding();
  }
  void TearDown() override {
    DestroyBuilding();
    fs::remove_all(dir_);
  }
  int Analyse(const std::string& in, const std::string& out, std::string& text, std::string* err = nullptr) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" PELSAR_BATCH_EXE "' analyse " + in + " " + out +
                            " >analyse.stdout 2>analyse.stderr";
    const int raw = std::system(cmd.c_str());
    std::ifstream o(dir_ / "analyse.stdout", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(o), std::istreambuf_iterator<char>());
    if (err) {
      std::ifstream e(dir_ / "analyse.stderr", std::ios::binary);
      err->assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(BatchAnalyse, AGridBuildingIsAnalysedAndSavedWithItsResults) {
  MakeGridBuilding(2, 1, 2);
  for (int s = 0; s < 7; ++s) LevelSpanTable.At(2, s).fv = 300;
  LevelColumnTable.At(2, 0).fvx = 200;  // 2 t along x in the variable slot
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  const int conditions = Dimensions.nlod;
  std::string out, err;
  ASSERT_EQ(Analyse("grid.pel", "done.pel", out, &err), 0) << out << err;
  EXPECT_NE(err.find("Soluzione elastica"), std::string::npos) << err;
  std::istringstream lines(out);
  std::string line;
  int slots = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("slot ", 0) != 0) continue;
    int slot = -1;
    double disp = 0;
    long long vx = 0, vy = 0, vz = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "slot %d max_disp_cm %lf base_shear_x %lld base_shear_y %lld base_axial %lld",
                          &slot, &disp, &vx, &vy, &vz),
              5)
        << line;
    EXPECT_EQ(slot, slots);
    if (slot == 0) {
      EXPECT_GT(disp, 0.0);
      EXPECT_GT(vz, 0);  // the weights press on the footings
      EXPECT_EQ(vx, 0);
    }
    if (slot == 2) {
      EXPECT_EQ(vx, 2000) << line;
      EXPECT_EQ(vz, 7 * 5 * 300) << line;  // the variable load of the seven spans, whole
    }
    ++slots;
  }
  EXPECT_EQ(slots, conditions) << out;  // the load conditions; no seismic zone
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Open(1, Path("done.pel")));
  EXPECT_EQ(ProjectStateFlags.flag[FlagElastic], 1);
  ASSERT_NE(Telaio3d, nullptr);
  EXPECT_EQ(Telaio3d->stage, StageMemberForcesDone);
}

TEST_F(BatchAnalyse, ARefusedModelAndAnUnreadableFile) {
  MakeGridBuilding(1, 1, 1);
  SpanDefinitionTable[0].j = 0;
  ASSERT_TRUE(Building->Save(1, Path("broken.pel")));
  std::string out;
  EXPECT_EQ(Analyse("broken.pel", "x.pel", out), 1) << out;
  EXPECT_NE(out.find("error 2 1 -1 ! La campata 1 ha incidenze (1-0) inammissibili\n"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ / "x.pel"));
  // A new building has no column line: refused with the check's messages.
  DestroyBuilding();
  CreateBuilding();
  ASSERT_TRUE(Building->Save(1, Path("empty.pel")));
  EXPECT_EQ(Analyse("empty.pel", "x.pel", out), 1);
  EXPECT_NE(out.find("error 0 -1 -1 ! Nessun pilastro risulta definito\n"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ / "x.pel"));
  std::ofstream(Path("junk.pel")) << "not a project";
  EXPECT_EQ(Analyse("junk.pel", "x.pel", out), 2);
  EXPECT_EQ(Analyse("missing.pel", "x.pel", out), 2);
}

}  // namespace

namespace {

TEST_F(BatchAnalyse, AModalAnalysisPrintsItsModesResidualsBaseShearsAndStoreys) {
  MakeGridBuilding(2, 2, 2);
  ASSERT_TRUE(SetModalSeismicSite(4));
  ASSERT_TRUE(Building->Save(1, Path("modal.pel")));
  std::string out, err;
  ASSERT_EQ(Analyse("modal.pel", "modal-done.pel", out, &err), 0) << out << err;
  std::istringstream lines(out);
  std::string line;
  int modes = 0, residuals = 0, shears = 0, storeys = 0, combined = 0;
  double previous = 1e9, largest = 0;
  while (std::getline(lines, line)) {
    int n = 0;
    double t = 0, mx = 0, my = 0, mr = 0, vx = 0, vy = 0;
    char d[4] = {};
    if (std::sscanf(line.c_str(), "mode %d period_s %lf mass_x %lf mass_y %lf mass_rot %lf", &n, &t, &mx, &my, &mr) ==
        5) {
      EXPECT_EQ(n, ++modes);
      EXPECT_GT(t, 0.0);
      EXPECT_LE(t, previous) << line;
      EXPECT_GE(mx, 0.0);
      EXPECT_LE(mx + my, 100.0 + 1e-6);
      previous = t;
    } else if (std::sscanf(line.c_str(), "residual %1s period_s %lf mass %lf", d, &t, &mx) == 3) {
      ++residuals;
      EXPECT_GE(mx, 0.0);
      EXPECT_LE(mx, 100.0);  // the vertical: no vertical mode among the first four
    } else if (std::sscanf(line.c_str(), "base_shear %d x %lf y %lf", &n, &vx, &vy) == 3) {
      ++shears;
      largest = std::max({largest, std::fabs(vx), std::fabs(vy)});
    } else if (std::sscanf(line.c_str(), "base_shear_combined x %lf y %lf", &vx, &vy) == 2) {
      ++combined;
      EXPECT_GE(std::max(vx, vy) + 1, largest) << line;  // the combination covers every record
      EXPECT_GT(vx, 0.0);
    } else if (line.rfind("storey ", 0) == 0) {
      ++storeys;
      int g = 0, lower = 0, upper = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "storey %d lower %d upper %d", &g, &lower, &upper), 3) << line;
      EXPECT_EQ(upper, 3 - g);  // two storeys, from the top down
    }
  }
  EXPECT_GE(modes, 2) << out;
  EXPECT_LE(modes, 4);
  EXPECT_EQ(residuals, 3) << out;
  EXPECT_EQ(shears, modes + 3) << out;
  EXPECT_EQ(combined, 1);
  EXPECT_EQ(storeys, 2) << out;
}

}  // namespace

namespace {

// The combined base shear a modal analysis prints; false when there is none.
bool CombinedBaseShear(const std::string& out, double& vx, double& vy) {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line))
    if (std::sscanf(line.c_str(), "base_shear_combined x %lf y %lf", &vx, &vy) == 2) return true;
  return false;
}

TEST_F(BatchAnalyse, ASeismicBuildingSavedAsTextKeepsItsBaseShear) {
  MakeGridBuilding(2, 2, 2);
  ASSERT_TRUE(SetModalSeismicSite(4));
  ASSERT_TRUE(Building->Save(1, Path("site.pel")));
  ASSERT_TRUE(Building->Save(2, Path("site.txt")));
  std::string binary, text, err;
  ASSERT_EQ(Analyse("site.pel", "site-done.pel", binary, &err), 0) << binary << err;
  ASSERT_EQ(Analyse("site.txt", "site-done-txt.pel", text, &err), 0) << text << err;
  double bx = 0, by = 0, tx = 0, ty = 0;
  ASSERT_TRUE(CombinedBaseShear(binary, bx, by)) << binary;
  ASSERT_TRUE(CombinedBaseShear(text, tx, ty)) << text;
  EXPECT_GT(bx, 0.0);
  EXPECT_NEAR(tx, bx, 1e-3 * bx);
  EXPECT_NEAR(ty, by, 1e-3 * by);

  // The same file as the rules write it, without the site's own section: the
  // analysis is refused with the message, never run with no seismic action.
  std::string file = ReadFileText(Path("site.txt"));
  const size_t site = file.find("\r\nSITSIS\r\n");
  ASSERT_NE(site, std::string::npos);
  file.resize(site + 2);
  std::ofstream(Path("nosite.txt"), std::ios::binary) << file;
  ASSERT_EQ(Analyse("nosite.txt", "nosite-done.pel", text, &err), 1) << text << err;
  EXPECT_EQ(text.find("base_shear"), std::string::npos) << text;
  EXPECT_NE((text + err).find("ag = 0"), std::string::npos) << text << err;
  EXPECT_NE(err.find("pericolosit"), std::string::npos) << err;  // the warning when the file was read
}

}  // namespace
