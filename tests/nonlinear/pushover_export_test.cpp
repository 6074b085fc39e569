// The pushover curves export, byte for byte: the legend with its single
// percent sign, one block per record in run order with the degree sign as
// the byte 0xB0, the letter of the distribution and the eccentricity, lines
// ended by CR LF; the base-shear unit; a file that cannot be written whole
// leaves the previous one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/file_io.h"
#include "model/layers.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "nonlinear/pushover/pushover_export.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

const char kLegend[] =
    "Curve di equilibrio di analisi pushover\r\n"
    "\r\n"
    "Legenda:\r\n"
    "a = Accelerazione sismica [%g]\r\n"
    "u   Spostamento orizzontale corrispondente (alla quota della risultante sismica) [cm]\r\n"
    "cd= Rapporto max spostamento orizzontale/spostamento orizzontale limite SLD\r\n"
    "cy= Rapporto max rotazione plastica/rotazione plastica limite SLV\r\n"
    "cu= Rapporto max rotazione plastica/rotazione plastica limite SLC\r\n"
    "Valore limite di cy corrispondente al raggiungimento dello s.l. di SLD: 1.00\r\n"
    "Valore limite di cu corrispondente al raggiungimento dello s.l. di SLV: 0.75\r\n"
    "\r\n";

class PushoverExport : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBuilding();
    dir_ = FreshTestFolder("pelsar-pushover-export");
    path_ = (dir_ / "curve.txt").string();
  }
  void TearDown() override {
    FreePushoverResults();
    PushoverControlSettings.resultUnit = PushoverUnitAcceleration;
    CreateBuilding();
    fs::remove_all(dir_);
  }
  // The records of the settings as the driver would order them: per pass
  // (0, +e, -e) the directions, each with the constant then the linear
  // distribution; record k has 6 + k points, point i at load factor 0.01 i
  // and displacement 0.1 i, with its ratios cd 0.01 i, cy 0.02 i, cu 0.03 i.
  void MakeRecords(int directions, int distribution, int eccentricity, bool on) {
    ProjectParametersRecord& p = ProjectParameters;
    p.pushoverDirections = static_cast<int16_t>(directions);
    p.pushoverDistribution = static_cast<int16_t>(distribution);
    p.pushoverEccentricity = static_cast<int16_t>(eccentricity);
    p.pushoverEccentricityOn = on ? 1 : 0;
    p.rotationReductionSLV = 75;
    const int count = PushoverRecordCount(CurrentPushoverPlan());
    std::vector<cNolinRiks>& records = MutablePushoverResults();
    records.assign(static_cast<size_t>(count), cNolinRiks(0));
    const int passes = on && eccentricity != 0 ? 3 : 1;
    size_t k = 0;
    for (int pass = 0; pass < passes; ++pass)
      for (int j = 0; j < directions; ++j)
        for (int d : {0, 2}) {
          if ((d == 0 && distribution == 1) || (d == 2 && distribution == 0)) continue;
          PushoverRecordImage& r = records[k].image;
          r.runNumber = static_cast<int16_t>(k + 1);
          r.direction = static_cast<int16_t>(j * 360 / directions);
          r.distribution = static_cast<int16_t>(d);
          r.eccentricity = static_cast<int16_t>(pass == 0 ? 0 : pass == 1 ? eccentricity : -eccentricity);
          r.totalWeight = 123456.0 + 1000.0 * static_cast<double>(k);
          r.pointCount = static_cast<int16_t>(6 + k);
          for (int i = 0; i < r.pointCount; ++i) {
            float* pt = r.points[i];
            pt[PointLoadFactor] = 0.01f * static_cast<float>(i);
            pt[PointDisplacement] = 0.1f * static_cast<float>(i);
            pt[PointYieldRatio] = 0.02f * static_cast<float>(i);
            pt[PointDriftRatioSld] = 0.01f * static_cast<float>(i);
            pt[PointUltimateRatio] = 0.03f * static_cast<float>(i);
          }
          ++k;
        }
    ASSERT_EQ(k, records.size());
  }
  std::string Written() const { return ReadFileText(path_); }
  // The lines of a text ended by CR LF.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }
  // The "Direzione sismica" lines of a text.
  static std::vector<std::string> BlockTitles(const std::string& text) {
    std::vector<std::string> titles;
    for (size_t at = text.find("Direzione sismica: "); at != std::string::npos;
         at = text.find("Direzione sismica: ", at + 1))
      titles.push_back(text.substr(at, text.find("\r\n", at) - at));
    return titles;
  }
  fs::path dir_;
  std::string path_;
};

// Four directions, the constant distribution, no eccentricity: four blocks
// with the letter C and eccentricity 0, the first written out in full.
TEST_F(PushoverExport, FourDirectionsGiveFourConstantBlocks) {
  MakeRecords(4, 0, 0, false);
  ASSERT_EQ(ExportPushoverCurves(path_), 1);
  const std::string text = Written();
  const std::string firstBlock =
      "Direzione sismica: 0\xB0 C - ecc.0 cm\r\n"
      "Massa totale attiva [t]      123.456\r\n"
      "        a\t       u\t      cd\t      cy\t      cu\t\r\n"
      "    0.000\t    0.000\t     0.00\t     0.00\t     0.00\t \r\n"
      "    0.010\t    0.100\t     0.01\t     0.02\t     0.03\t \r\n"
      "    0.020\t    0.200\t     0.02\t     0.04\t     0.06\t \r\n"
      "    0.030\t    0.300\t     0.03\t     0.06\t     0.09\t \r\n"
      "    0.040\t    0.400\t     0.04\t     0.08\t     0.12\t \r\n"
      "    0.050\t    0.500\t     0.05\t     0.10\t     0.15\t \r\n"
      "\r\n";
  ASSERT_EQ(text.substr(0, sizeof kLegend - 1), kLegend);
  EXPECT_EQ(text.substr(sizeof kLegend - 1, firstBlock.size()), firstBlock);
  EXPECT_EQ(BlockTitles(text), (std::vector<std::string>{"Direzione sismica: 0\xB0 C - ecc.0 cm",
                                                         "Direzione sismica: 90\xB0 C - ecc.0 cm",
                                                         "Direzione sismica: 180\xB0 C - ecc.0 cm",
                                                         "Direzione sismica: 270\xB0 C - ecc.0 cm"}));
  // A single percent sign in the whole file; every LF follows a CR.
  EXPECT_EQ(text.find('%'), text.rfind('%'));
  EXPECT_NE(text.find("[%g]"), std::string::npos);
  size_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      ++lines;
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "byte " << i;
    }
  // 11 legend lines, then per block 3 lines, its points and a blank line.
  EXPECT_EQ(lines, 11u + (3 + 6 + 1) + (3 + 7 + 1) + (3 + 8 + 1) + (3 + 9 + 1));
  ASSERT_GE(text.size(), 5u);
  EXPECT_EQ(text.substr(text.size() - 5), " \r\n\r\n");
}

// The eccentricity switched on with 5 cm: three passes, the eccentricities
// 0, 5 and -5; both distributions: C then L per direction.
TEST_F(PushoverExport, EccentricityAndBothDistributionsGiveEveryBlock) {
  MakeRecords(2, 2, 5, true);
  ASSERT_EQ(ExportPushoverCurves(path_), 1);
  std::vector<std::string> expected;
  for (int e : {0, 5, -5})
    for (int dir : {0, 180})
      for (char letter : {'C', 'L'})
        expected.push_back("Direzione sismica: " + std::to_string(dir) + "\xB0 " + letter + " - ecc." +
                           std::to_string(e) + " cm");
  EXPECT_EQ(BlockTitles(Written()), expected);
  // The switch on with eccentricity 0: one pass.
  MakeRecords(2, 1, 0, true);
  ASSERT_EQ(ExportPushoverCurves(path_), 1);
  EXPECT_EQ(BlockTitles(Written()), (std::vector<std::string>{"Direzione sismica: 0\xB0 L - ecc.0 cm",
                                                              "Direzione sismica: 180\xB0 L - ecc.0 cm"}));
}

// The base-shear unit changes the legend's fourth line and the a column
// (load factor x weight x 0.001, t), nothing else.
TEST_F(PushoverExport, TheBaseShearUnitChangesLineFourAndColumnA) {
  MakeRecords(2, 0, 0, false);
  ASSERT_EQ(ExportPushoverCurves(path_), 1);
  const std::vector<std::string> inG = Lines(Written());
  PushoverControlSettings.resultUnit = PushoverUnitBaseShear;
  ASSERT_TRUE(Nonlinear().Provides(NonlinearLayer::Operation::ExportPushoverCurves));
  ASSERT_TRUE(Nonlinear().ExportPushoverCurves(path_));
  const std::vector<std::string> inT = Lines(Written());
  ASSERT_EQ(inT.size(), inG.size());
  ASSERT_GT(inT.size(), 19u);
  EXPECT_EQ(inG[3], "a = Accelerazione sismica [%g]");
  EXPECT_EQ(inT[3], "T = Taglio sismico alla base [T]");
  // Record k's point i: 0.01 i g on (123456 + 1000 k) kg.
  int record = -1, point = 0, changed = 0;
  for (size_t n = 0; n < inG.size(); ++n) {
    if (n == 3) continue;
    SCOPED_TRACE(inG[n]);
    if (inG[n].rfind("Direzione", 0) == 0) {
      ++record;
      point = -2;  // the mass and the header lines come first
    }
    const bool pointLine = record >= 0 && point >= 1 && !inG[n].empty();
    ++point;
    if (!pointLine) {
      EXPECT_EQ(inT[n], inG[n]);
      continue;
    }
    const int i = point - 2;
    const double tonnes = 0.01 * i * (123456.0 + 1000.0 * record) * 0.001;
    char a[16];
    std::snprintf(a, sizeof a, " %8.3f", tonnes);
    const size_t tab = inG[n].find('\t');
    EXPECT_EQ(inT[n], a + inG[n].substr(tab));
    ++changed;
  }
  EXPECT_EQ(changed, 6 + 7);
  EXPECT_EQ(inT[19], "    6.173\t    0.500\t     0.05\t     0.10\t     0.15\t ");  // 0.05 x 123.456 t
}

// A target in a missing folder is not written: 0, and no file.
TEST_F(PushoverExport, AnUnwritableTargetReturnsZero) {
  MakeRecords(2, 0, 0, false);
  EXPECT_EQ(ExportPushoverCurves((dir_ / "missing" / "curve.txt").string()), 0);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_FALSE(Nonlinear().ExportPushoverCurves(std::string()));
}

// In a child process under a file-size limit of 4 KB (a disk that fills up
// half-way): the export returns 0, the previous file stays whole and no
// temporary file is left beside it.
TEST_F(PushoverExport, AFileCutShortReturnsZeroAndKeepsThePreviousFile) {
  MakeRecords(16, 2, 0, false);
  ASSERT_GT(PushoverCurvesText(PushoverUnitAcceleration).size(), 32768u);
  const std::string previous = "previous curves\r\n";
  WriteFileBytes(path_, std::vector<uint8_t>(previous.begin(), previous.end()));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int written = ExportPushoverCurves(path_);
    _exit(written == 0 ? (LastFileWriteFailure() == FileSizeLimit ? 0 : 12) : 10);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Written(), previous);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"curve.txt"});
  // Without the limit it is written whole.
  ASSERT_EQ(ExportPushoverCurves(path_), 1);
  EXPECT_EQ(Written(), PushoverCurvesText(PushoverUnitAcceleration));
}

}  // namespace
