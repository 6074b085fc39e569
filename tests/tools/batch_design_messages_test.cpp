// What pelsar-batch tells about a design where its commands meet the case: a
// designed building converted to the text file and that file opened again
// (the designs do not come back), the column storeys of a seismic design of
// the 2008 code short of the 1 % ratio under a project minimum below it (the
// setting to raise), and rafts under a decompression limit (a face in
// tension fails).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"
#include "tests/support/review_building.h"

namespace {

class BatchDesignMessages : public BatchFolderTest {
 protected:
  std::string Stderr() const {
    std::ifstream in(dir_ / "batch.stderr", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(BatchDesignMessages, TheTextFileSaysTheDesignsDoNotComeBack) {
  // One column line on a footing, two storeys, not seismic.
  MakeGridBuilding(0, 0, 2, 5000, false);
  ProjectParameters.seismicZone = 0;
  ColumnLineTable[0].plinto = 1;
  ASSERT_TRUE(Building->Save(1, Path("in.pel")));
  std::string out;
  const int rc = Batch("design in.pel out.pel --columns --footings", out);
  ASSERT_TRUE(rc == 0 || rc == 3) << out << Stderr();

  // Written: the derived data the file does not keep, by their flags (the
  // model, the analysis, the columns and the footings), and the designs in
  // Italian, as the windows say it.
  ASSERT_EQ(Batch("convert out.pel out.txt", out), 0) << Stderr();
  const std::string written = Stderr();
  EXPECT_NE(written.find("pelsar-batch: 'out.txt' does not keep the derived data of state flags 1 2 6 7\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("[Trasferimento files] Il file di testo riporta le armature progettate (pilastri, plinti) "
                         "solo come distinte da leggere: riaprendolo, l'edificio torna senza armature, da progettare "
                         "di nuovo. Il progetto resta nel programma: per conservarlo salvarlo come file .pel\n"),
            std::string::npos)
      << written;

  // Opened by any command: the schedules it lists are not read.
  const std::string read =
      "[Trasferimento files] Il file contiene le distinte delle armature progettate (pilastri, plinti), che non "
      "vengono rilette: l'edificio \xC3\xA8 aperto senza armature, da progettare di nuovo\n";
  ASSERT_EQ(Batch("info out.txt", out), 0) << Stderr();
  EXPECT_NE(Stderr().find(read), std::string::npos) << Stderr();
  EXPECT_NE(out.find("flags 00000000000000000000000000000000\n"), std::string::npos) << out;  // no design
  ASSERT_EQ(Batch("convert out.txt again.pel", out), 0) << Stderr();
  EXPECT_NE(Stderr().find(read), std::string::npos) << Stderr();

  // The input file alone says nothing of designs, either way.
  ASSERT_EQ(Batch("convert in.pel in.txt", out), 0) << Stderr();
  EXPECT_EQ(Stderr().find("armature progettate"), std::string::npos) << Stderr();
  ASSERT_EQ(Batch("info in.txt", out), 0) << Stderr();
  EXPECT_EQ(Stderr().find("armature progettate"), std::string::npos) << Stderr();
}

// The review building's seismic copy (3 x 2 bays, three storeys, zone of
// the 2008 grid, soil D, class B) with the project's column minimum of
// 0.30 %: its column storeys below 1 % are named with the setting to raise.
TEST_F(BatchDesignMessages, ASeismicColumnDesignNamesTheMinimumToRaise) {
  ASSERT_TRUE(MakeReviewBuilding(true));
  ASSERT_EQ(ProjectParameters.columnMinSteel, 30);
  ASSERT_TRUE(Building->Save(1, Path("in.pel")));
  std::string out;
  const int rc = Batch("design in.pel out.pel --beams --columns", out);
  ASSERT_TRUE(rc == 0 || rc == 3) << out << Stderr();
  const std::vector<std::string> named = BatchLines(out, "warning ");
  int raise = 0;
  for (const std::string& line : named) {
    if (line.find("Minimi sismici DM 2008") == std::string::npos) continue;
    if (line.find("armatura longitudinale") == std::string::npos) continue;
    EXPECT_NE(line.find("minore del 1% (il progetto segue \"Area ferro min nei pilastri\" delle Specifiche generali "
                        "sulle armature, ora 0.30%: portarla almeno all'1%)"),
              std::string::npos)
        << line;
    ++raise;
  }
  EXPECT_GT(raise, 0) << out;
}

// Rafts under an aggressive exposure with sensitive steel: the
// quasi-permanent state checks decompression, which the sagging and hogging
// strips of a raft under its load cannot meet; the raft is named.
TEST_F(BatchDesignMessages, ARaftUnderADecompressionLimitIsNamed) {
  MakeGridBuilding(2, 1, 1);
  ProjectParameters.seismicZone = 0;
  ProjectParameters.environment = 1;
  ProjectParameters.steelSensitivity = 1;
  SetLimitStateDefaults();
  ASSERT_EQ(LimitStateTable[LimitStateQuasiPermanent].crackWidthLimit, 0);
  ASSERT_EQ(LimitStateTable[LimitStateQuasiPermanent].crackCheck, 1);
  PutRaftsUnderTheBays(600);
  ASSERT_TRUE(Building->Save(1, Path("in.pel")));
  std::string out;
  EXPECT_EQ(Batch("design in.pel out.pel --rafts", out), 3) << out << Stderr();
  for (const char* raft : {"1", "2"})
    EXPECT_NE(out.find(std::string("! Stato limite decompressione non verificato nella platea ") + raft + "\n"),
              std::string::npos)
        << out;
  EXPECT_EQ(Batch("recheck out.pel --rafts", out), 3) << out << Stderr();
  EXPECT_NE(out.find("! Stato limite decompressione non verificato nella platea 1\n"), std::string::npos) << out;
}

}  // namespace
