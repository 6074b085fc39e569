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
#include <utility>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/recording_ui.h"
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
  // pelsar-batch ARGS in the test folder, its output to NAME.stdout and
  // NAME.stderr; its exit status.
  int RunBatch(const std::string& args, const std::string& name) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" + BatchExe() + "' " + args + " >" + name +
                            ".stdout 2>" + name + ".stderr";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Slurp(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int Analyse(const std::string& in, const std::string& out, std::string& text, std::string* err = nullptr) {
    const int status = RunBatch("analyse " + in + " " + out, "analyse");
    text = Slurp("analyse.stdout");
    if (err) *err = Slurp("analyse.stderr");
    return status;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // pelsar-batch export-loads IN into scarichi.txt; its exit status, the
  // file's text.
  int ExportLoads(const std::string& in, std::string& text) {
    const int status = RunBatch("export-loads " + in + " scarichi.txt", "export");
    text = Slurp("scarichi.txt");
    return status;
  }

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

// 20 x 20 bays of 40 storeys (33,600 beams): more beam elements than the
// 16-bit count of the records holds. Refused by the data check, naming the
// count and its limit, before anything is sized from it.
TEST_F(BatchAnalyse, ABuildingLargerThanItsCountsIsRefused) {
  RecordingUserInterface ui;  // answers the text export's question
  MakeGridBuilding(20, 20, 40, 5000, false);
  ASSERT_TRUE(Building->Save(2, Path("large.txt")));
  std::string out, err;
  EXPECT_EQ(Analyse("large.txt", "x.pel", out, &err), 1) << out << err;
  EXPECT_NE(out.find("! Il modello avrebbe "), std::string::npos) << out;
  EXPECT_NE(out.find(" travi: il massimo "), std::string::npos) << out;
  EXPECT_NE(out.find("32767"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ / "x.pel"));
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

// A building saved as a text project, analysed (modal, the default twelve
// conditions) and exported: the loads file lists the conditions in use and
// every seismic record, and the column lines of each seismic block add up
// to the base shear that analyse printed for that record; the seismic
// blocks combined give the printed combined shear.
TEST_F(BatchAnalyse, TheExportedSeismicLoadsAddUpToThePrintedBaseShears) {
  MakeGridBuilding(2, 2, 2);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ASSERT_TRUE(SetModalSeismicSite(4));
  ProjectParameters.modalCombination = 0;  // SRSS: the combination below by hand
  ASSERT_TRUE(Building->Save(1, Path("modal.pel")));
  std::string out, err;
  ASSERT_EQ(Analyse("modal.pel", "modal-done.pel", out, &err), 0) << out << err;
  std::vector<std::pair<double, double>> shears;
  double combined[2] = {-1, -1};
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    int n = 0;
    double vx = 0, vy = 0;
    if (std::sscanf(line.c_str(), "base_shear %d x %lf y %lf", &n, &vx, &vy) == 3) shears.emplace_back(vx, vy);
    std::sscanf(line.c_str(), "base_shear_combined x %lf y %lf", &combined[0], &combined[1]);
  }
  ASSERT_GE(shears.size(), 5u) << out;
  std::string text;
  ASSERT_EQ(ExportLoads("modal-done.pel", text), 0);
  // A target that cannot be written is refused with its reason.
  EXPECT_EQ(RunBatch("export-loads modal-done.pel no/such/dir.txt", "refused"), 1);
  EXPECT_NE(Slurp("refused.stderr").find("cannot write 'no/such/dir.txt'"), std::string::npos);
  EXPECT_EQ(text.find("//Numero condizioni di carico non sismiche\r\n    0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("//Numero condizioni di carico sismiche\r\n" + std::string(shears.size() < 10 ? "    " : "   ") +
                      std::to_string(shears.size()) + "\r\n"),
            std::string::npos);
  double squares[2] = {};
  for (size_t k = 0; k < shears.size(); ++k) {
    size_t at = text.find("//Scarichi al piede per condizione sismica " + std::to_string(k + 1) + "\r\n");
    ASSERT_NE(at, std::string::npos) << k;
    at = text.find("Mz\r\n", at) + 4;
    double sum[2] = {};
    for (int j = 0; j < 9; ++j) {
      int number = 0, fx = 0, fy = 0;
      ASSERT_EQ(std::sscanf(text.c_str() + at, "%d %d %d", &number, &fx, &fy), 3);
      EXPECT_EQ(number, j + 1);
      sum[0] += fx;
      sum[1] += fy;
      at = text.find("\r\n", at) + 2;
    }
    // Nine rows and the printed shear, each rounded to the kg.
    EXPECT_NEAR(sum[0], shears[k].first, 5.0) << k;
    EXPECT_NEAR(sum[1], shears[k].second, 5.0) << k;
    squares[0] += sum[0] * sum[0];
    squares[1] += sum[1] * sum[1];
  }
  EXPECT_GT(combined[0], 1000.0);
  EXPECT_NEAR(std::sqrt(squares[0]), combined[0], 5.0 * std::sqrt(static_cast<double>(shears.size())) + 1.0);
  EXPECT_NEAR(std::sqrt(squares[1]), combined[1], 5.0 * std::sqrt(static_cast<double>(shears.size())) + 1.0);
}

}  // namespace

namespace {

// A project imported from its text file and analysed by pelsar-batch: the
// conditions the elements use are in use, so the loads file lists them.
TEST_F(BatchAnalyse, ATextProjectAnalysedExportsItsConditions) {
  MakeGridBuilding(1, 1, 1);
  for (int line = 0; line < Dimensions.nc; ++line) ColumnLineTable[line].plinto = 1;
  ProjectParameters.seismicZone = 0;
  ASSERT_TRUE(Building->Save(ProjectFileText, Path("testo.txt")));
  std::string out, err;
  ASSERT_EQ(Analyse("testo.txt", "testo-done.pel", out, &err), 0) << out << err;
  std::string text;
  ASSERT_EQ(ExportLoads("testo-done.pel", text), 0);
  EXPECT_EQ(text.find("//Numero condizioni di carico non sismiche\r\n    0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("//Scarichi al piede per condizione Permanente\r\n"), std::string::npos) << text;
}

}  // namespace
