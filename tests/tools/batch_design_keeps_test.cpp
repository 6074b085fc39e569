// What pelsar-batch design keeps and says: the design of a building without
// beams survives a save and a reopen; a column left out of the design is
// named, and a building whose every column was left out is no success.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "model/building.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "tests/support/batch_folder.h"
#include "tests/support/grid_building.h"

namespace {

class BatchDesignKeeps : public BatchFolderTest {
 protected:
  // One column line on a footing of type 1, `storeys` storeys of default
  // columns, no span and so no beam; not seismic.
  void SaveOneLine(const char* name, int storeys = 2) {
    MakeGridBuilding(0, 0, storeys, 5000, false);
    ProjectParameters.seismicZone = 0;
    ColumnLineTable[0].plinto = 1;
    ASSERT_TRUE(Building->Save(1, Path(name)));
  }
  // The lines of `text` that start with `prefix`, in order.
  static std::string Lines(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) kept += line + "\n";
    return kept;
  }
  std::string Read(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Stderr() const { return Read("batch.stderr"); }
};

TEST_F(BatchDesignKeeps, TheDesignOfABuildingWithoutBeamsSurvivesASaveAndAReopen) {
  SaveOneLine("in.pel");
  std::string designed;
  const int rc = Batch("design in.pel out.pel --columns --footings", designed);
  ASSERT_TRUE(rc == 0 || rc == 3) << designed << Stderr();
  const std::string columns = Lines(designed, "column line 1 zone 1 ls ");
  const std::string footings = Lines(designed, "footing line 1 ls ");
  ASSERT_FALSE(columns.empty()) << designed;
  ASSERT_FALSE(footings.empty()) << designed;
  EXPECT_EQ(Stderr().find("non"), std::string::npos) << Stderr();

  // The saved file holds both designs: their flags and their bars.
  std::string info;
  ASSERT_EQ(Batch("info out.pel", info), 0) << info;
  const std::string flags = Lines(info, "flags ");
  ASSERT_GE(flags.size(), 6u + 32u) << info;
  EXPECT_EQ(flags[6 + 6], '1') << info;  // columns designed
  EXPECT_EQ(flags[6 + 7], '1') << info;  // footings designed

  // Re-checked from the file: the same check lines, the same exit status.
  std::string again;
  EXPECT_EQ(Batch("recheck out.pel --columns --footings", again), rc) << again << Stderr();
  EXPECT_EQ(Lines(again, "column line 1 zone 1 ls "), columns);
  EXPECT_EQ(Lines(again, "footing line 1 ls "), footings);
  // Without a kind named, the stored designs are found by themselves.
  std::string all;
  Batch("recheck out.pel", all);
  EXPECT_EQ(Lines(all, "column line 1 zone 1 ls "), columns);
  EXPECT_EQ(Lines(all, "footing line 1 ls "), footings);

  // The bars are counted.
  std::string bill;
  EXPECT_EQ(Batch("quantities out.pel", bill), 0) << bill << Stderr();
  EXPECT_NE(Lines(bill, "total ").find("column_bars_qt "), std::string::npos) << bill;

  // Through the text file: its schedules of the column and of the footing.
  std::string text;
  ASSERT_EQ(Batch("convert out.pel out.txt", text), 0) << Stderr();
  const std::string file = Read("out.txt");
  for (const char* tag : {"DIARPI", "DISTPI", "DIFEPI", "DIZOPL", "DIFEPL"})
    EXPECT_NE(file.find(std::string("\r\n") + tag + "\r\n"), std::string::npos) << tag;
}

TEST_F(BatchDesignKeeps, ColumnsLeftOutOfTheDesignAreNamed) {
  // Two lines 5 m apart, one storey; line 2 stands on a 5 x 5 cm column.
  MakeGridBuilding(1, 0, 1, 5000, false);
  ProjectParameters.seismicZone = 0;
  const int small = FindOrAddColumnSectionType(50, 50);
  ASSERT_GT(small, 0);
  LevelColumnTable.At(1, 1).sezione = static_cast<int16_t>(small);
  ASSERT_TRUE(Building->Save(1, Path("one.pel")));
  std::string out;
  const int rc = Batch("design one.pel out.pel --columns", out);
  EXPECT_TRUE(rc == 0 || rc == 3) << out << Stderr();
  const std::string named =
      "error 9 2 1 ! Il pilastro 2 al livello 1 ha la sezione 50 x 50 mm, sotto il minimo di 51 mm: escluso dal "
      "progetto e dalle verifiche\n";
  EXPECT_NE(out.find(named), std::string::npos) << out;
  EXPECT_NE(out.find("column line 1 zone 1 "), std::string::npos) << out;
  EXPECT_EQ(out.find("column line 2 zone "), std::string::npos) << out;
  // Named once, and again by a re-check.
  EXPECT_EQ(out.find(named), out.rfind(named));
  std::string again;
  Batch("recheck out.pel --columns", again);
  EXPECT_NE(again.find(named), std::string::npos) << again;

  // Every column left out: no design, and no success.
  CreateBuilding();
  MakeGridBuilding(1, 0, 1, 5000, false);
  ProjectParameters.seismicZone = 0;
  SetEveryColumnSection(50, 50);
  ASSERT_TRUE(Building->Save(1, Path("none.pel")));
  EXPECT_EQ(Batch("design none.pel out2.pel --columns", out), 1) << out;
  for (int line : {1, 2})
    EXPECT_NE(out.find("error 9 " + std::to_string(line) + " 1 ! Il pilastro " + std::to_string(line) +
                       " al livello 1 ha la sezione 50 x 50 mm"),
              std::string::npos)
        << out;
  EXPECT_NE(Stderr().find("every column was left out of the design"), std::string::npos) << Stderr();
}

// A text project file whose beam load passes its grid's column (and its
// 16-bit field): the load is held at the grid's limit and pelsar-batch names
// it.
TEST_F(BatchDesignKeeps, AClampedLoadOfATextFileIsNamed) {
  MakeGridBuilding(1, 0, 1, 5000, false);
  LevelSpanTable.At(1, 0).fp = 1234;
  ASSERT_TRUE(Building->Save(1, Path("in.pel")));
  std::string out;
  ASSERT_EQ(Batch("convert in.pel in.txt", out), 0) << Stderr();
  std::string text = Read("in.txt");
  const size_t at = text.find("  1234 ");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 7, " 40000 ");
  {
    std::ofstream file(dir_ / "in.txt", std::ios::binary);
    file << text;
  }
  ASSERT_EQ(Batch("convert in.txt out.txt", out), 0) << Stderr();
  EXPECT_NE(Stderr().find("DATTRV (liv. 1) riga 1 (cp): 40000 -> 32000"), std::string::npos) << Stderr();
  EXPECT_NE(Read("out.txt").find(" 32000 "), std::string::npos);
}

TEST_F(BatchDesignKeeps, AStateLeftOutOfTheStrengthsChecksNoBeamForStrength) {
  // A material factor of 0 at the ultimate state leaves its design strengths
  // uncomputed (said): its beams are not checked for strength there, and no
  // check line reads a resisting moment that is no number ("-nan" before).
  MakeGridBuilding(1, 1, 1, 5000, false);
  ProjectParameters.seismicZone = 0;
  LimitStateTable[LimitStateUltimate].steelFactor = 0;
  ASSERT_TRUE(Building->Save(1, Path("in.pel")));
  std::string designed;
  const int rc = Batch("design in.pel out.pel --beams", designed);
  ASSERT_TRUE(rc == 0 || rc == 3) << designed << Stderr();
  const std::string ultimate = Lines(designed, "beam frame 1 level 1 span 1 zone left ls 3 ");
  ASSERT_FALSE(ultimate.empty()) << designed;
  for (const char* word : {"nan", "inf"}) EXPECT_EQ(designed.find(word), std::string::npos) << designed;
  EXPECT_NE((designed + Stderr()).find("coefficiente parziale dell'acciaio nullo"), std::string::npos)
      << designed << Stderr();
  // No strength failure counted at the state left out.
  const std::string summary = Lines(designed, "summary check 1 ls 3 ");
  EXPECT_TRUE(summary.empty() || summary.find(" failures 0 ") != std::string::npos) << summary;
}

}  // namespace
