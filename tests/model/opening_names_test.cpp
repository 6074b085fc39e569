// What the readers of the project files say when they hold a value or make
// it again on opening: every value named, with the value read and the value
// kept, as its window or grid shows it; counts that agree in number; what the
// results kept as well as what they dropped; and a project that the opening
// changed marked so (not saved), while one that opens as it was stays saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/file_io.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/held_settings.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_buildings.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class OpeningNames : public ReopenedBuildingTest {
 protected:
  OpeningNames() : ReopenedBuildingTest("pelsar-opening-names") {}
  // The box whose text holds `part`; empty when none.
  std::string Box(const std::string& part) const {
    for (const std::string& t : Boxes())
      if (t.find(part) != std::string::npos) return t;
    return std::string();
  }
  // Whether a line of some box is exactly `line`.
  bool SaysLine(const std::string& line) const {
    for (const std::string& t : Boxes())
      if (("\n" + t + "\n").find("\n" + line + "\n") != std::string::npos) return true;
    return false;
  }
  // Whether a line of some box begins with `start`.
  bool SaysLineStarting(const std::string& start) const {
    for (const std::string& t : Boxes())
      if (("\n" + t).find("\n" + start) != std::string::npos) return true;
    return false;
  }
};

struct HoldCase {
  const char* name;
  int kind;               // the file the building is saved to and opened from
  void (*damage)();       // on the filled building in memory
  const char* line;       // the line that names the value (UTF-8)
  bool exact;             // the whole line, else its beginning (the value kept computed)
};

const HoldCase kHoldCases[] = {
    {"a parameter beyond its window", ProjectFileBinary, [] { ProjectParameters.homogenisation = 40; },
     "Coefficiente di omogeneizzazione: 40 -> 25", true},
    // Once set to its default without a word: held to its window as the others.
    {"the hoop increase below its window", ProjectFileBinary, [] { ProjectParameters.hoopIncrease = 99; },
     "Incremento max per pil. cerchiati: 0.99 -> 1.15", true},
    {"a modelling switch", ProjectFileBinary, [] { ProjectParameters.shearDeformation = 0; },
     "Deformabilità tangenziale elementi: 0 -> 1", true},
    {"a seismic list", ProjectFileBinary, [] { ProjectParameters.soilCategory = 9; }, "Categoria del suolo: 9 -> 4",
     true},
    {"a record range", ProjectFileBinary, [] { ColumnLineTable[1].xf = 400000; },
     "Filo fisso 2, X [cm]: 40000 -> 32000", true},
    {"a storey height", ProjectFileBinary, [] { LevelTable[1].hp = -3000; },
     "Livello 1 (Nuovo livello), altezza di interpiano [cm]: -300 -> 0", false},
    {"a beam section type", ProjectFileBinary, [] { LevelSpanTable.At(1, 0).sezione = 40; },
     "Trave 1 al livello 1, tipo di sezione: 40 -> 6", true},
    {"section properties made again", ProjectFileBinary,
     [] { BeamSectionTable[0].EA = std::numeric_limits<double>::quiet_NaN(); }, "Sezione tipo travi 1 (", false},
    {"a negative material factor", ProjectFileBinary, [] { LimitStateTable[3].steelFactor = -115; },
     "Stato limite Ultima, Fe trazione: -1.15 -> ", false},
    {"a load factor beyond its range", ProjectFileBinary, [] { LimitStateTable[3].permanentAdverse = 5000; },
     "Stato limite Ultima, Permanente max: 50 -> ", false},
    {"a text file's footing type beyond its table", ProjectFileText, [] { ColumnLineTable[0].plinto = 7; },
     "DATMON riga 1: 7 -> 1", true},
};

TEST_F(OpeningNames, EveryKindOfHoldNamesItsValueAndMarksTheProjectChanged) {
  for (const HoldCase& c : kHoldCases) {
    SCOPED_TRACE(c.name);
    MakeFilledBuilding();
    c.damage();
    ASSERT_TRUE(Reopen(c.kind)) << ProjectFileFailure();
    if (c.exact)
      EXPECT_TRUE(SaysLine(c.line)) << AllBoxes();
    else
      EXPECT_TRUE(SaysLineStarting(c.line)) << AllBoxes();
    // What is in memory is not the file: "Salva" is offered, closing asks.
    EXPECT_EQ(Building->saved, 0);
    if (c.kind != ProjectFileBinary) continue;
    // Saved as it opened, it opens without a word, and saved.
    ASSERT_TRUE(Reopen(ProjectFileBinary)) << ProjectFileFailure();
    EXPECT_FALSE(SaysLineStarting(std::string(c.line).substr(0, std::string(c.line).find(':')))) << AllBoxes();
    EXPECT_EQ(Building->saved, 1) << AllBoxes();
  }
}

TEST_F(OpeningNames, TheCountsAgreeInNumber) {
  // One beam naming a type beyond the table, then three.
  MakeFilledBuilding();
  LevelSpanTable.At(1, 0).sezione = 40;
  ASSERT_TRUE(Reopen(ProjectFileBinary));
  EXPECT_NE(Box("Travi con un tipo di sezione che non esiste: 1 riferimento riportato al tipo più vicino (da 0 a 6)"),
            "")
      << AllBoxes();
  MakeFilledBuilding();
  for (int k = 0; k < 3; ++k) LevelSpanTable.At(1, k).sezione = 40;
  ASSERT_TRUE(Reopen(ProjectFileBinary));
  EXPECT_NE(Box("Travi con un tipo di sezione che non esiste: 3 riferimenti riportati al tipo più vicino (da 0 a 6)"),
            "")
      << AllBoxes();
  // One position beyond its grid, then two.
  MakeFilledBuilding();
  ColumnLineTable[1].xf = 400000;
  ASSERT_TRUE(Reopen(ProjectFileBinary));
  const std::string one = Box("Dati della struttura fuori dai limiti delle tabelle: 1 valore (");
  EXPECT_NE(one.find("plinti tipo) riportato nei limiti\n"), std::string::npos) << AllBoxes();
  MakeFilledBuilding();
  ColumnLineTable[1].xf = 400000;
  ColumnLineTable[2].yf = -400000;
  ASSERT_TRUE(Reopen(ProjectFileBinary));
  const std::string two = Box("Dati della struttura fuori dai limiti delle tabelle: 2 valori (");
  EXPECT_NE(two.find("plinti tipo) riportati nei limiti\n"), std::string::npos) << AllBoxes();
  EXPECT_NE(two.find("\nFilo fisso 3, Y [cm]: -40000 -> -32000"), std::string::npos) << two;
}

// A damaged table of very many values: every one is named.
TEST_F(OpeningNames, AManyValuedHoldNamesEveryValue) {
  MakeFilledBuilding();
  int sizes = 0;
  for (RecordTable<SectionTypeRecord>* table : {&BeamSectionTable, &ColumnSectionTable})
    for (int k = 0; k < (table == &BeamSectionTable ? Dimensions.nzt : Dimensions.nzp); ++k) {
      SectionTypeRecord& t = (*table)[k];
      for (int32_t* size : {&t.b, &t.h, &t.b1, &t.h1, &t.b2, &t.h2}) {
        *size = 100000000;  // 100 km
        ++sizes;
      }
    }
  ASSERT_GT(sizes, 1);
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int m = 0; m < Dimensions.nc; ++m) LevelColumnTable.At(l, m).xc = 900000000;
  const int held = sizes + Dimensions.nl * Dimensions.nc;
  ASSERT_GT(held, 50);
  ASSERT_TRUE(Reopen(ProjectFileBinary));
  const std::string box = Box("Dati della struttura fuori dai limiti delle tabelle: " + std::to_string(held));
  ASSERT_NE(box, "") << AllBoxes();
  // Every value named, one a line under the heading.
  EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), held) << box;
  EXPECT_EQ(box.find("... e altri"), std::string::npos) << box;
}

// A rule only the checks read, held on the pushed and shaken project: the
// message says what was kept (the elastic results, the pushover, the
// shakedowns) and that the stored checks were made again; the hoop
// increase, which the bars' layout reads, drops the pushover and the
// shakedowns and keeps the elastic results.
TEST_F(OpeningNames, TheResultsKeptAreSaidWithThoseDropped) {
  const HeldSettingCase& crank = kHeldSettingCases[0];
  ASSERT_EQ(std::string(crank.name), "crank length share");
  ASSERT_TRUE(SaveHeldSettingProject(crank, dir_ / "crank.pel"));
  CreateBuilding();
  ui.Reset();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, (dir_ / "crank.pel").string()));
  EXPECT_TRUE(SaysLine("Lunghezza becco ferri [% risega]: 5 -> 10")) << AllBoxes();
  EXPECT_NE(Box("Risultati calcolati su dati diversi da quelli letti: 1 valore riportato nei limiti all'apertura, "
                "non usato dall'analisi elastica. I risultati dell'analisi elastica, della pushover e "
                "dell'adattamento plastico sono stati mantenuti\nLe verifiche delle armature progettate sono state "
                "ripetute con i valori tenuti"),
            "")
      << AllBoxes();
  EXPECT_EQ(Building->saved, 0);

  const HeldSettingCase& hoop = kHeldSettingCases[4];
  ASSERT_EQ(std::string(hoop.name), "hoop increase");
  ASSERT_TRUE(SaveHeldSettingProject(hoop, dir_ / "hoop.pel"));
  CreateBuilding();
  ui.Reset();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, (dir_ / "hoop.pel").string()));
  EXPECT_EQ(ProjectParameters.hoopIncrease, 115);
  EXPECT_TRUE(SaysLine("Incremento max per pil. cerchiati: 0.99 -> 1.15")) << AllBoxes();
  EXPECT_NE(Box("Risultati calcolati su dati diversi da quelli letti: 1 valore riportato nei limiti all'apertura, "
                "non usato dall'analisi elastica. I risultati dell'analisi elastica sono stati mantenuti\n"),
            "")
      << AllBoxes();
  EXPECT_EQ(Building->saved, 0);

  // Two values held: the count in the plural.
  ASSERT_TRUE(SaveHeldSettingProject(crank, dir_ / "two.pel"));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, (dir_ / "two.pel").string()));
  ProjectParameters.crankLengthShare = 5;
  ProjectParameters.columnMinSteel = 1;  // 0.01 %Ac: 0.1..3
  ASSERT_TRUE(Building->Save(ProjectFileBinary, (dir_ / "two.pel").string()));
  CreateBuilding();
  ui.Reset();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, (dir_ / "two.pel").string()));
  EXPECT_NE(Box("Risultati calcolati su dati diversi da quelli letti: 2 valori riportati nei limiti all'apertura, "
                "non usati dall'analisi elastica. I risultati"),
            "")
      << AllBoxes();
}

// Files that open as they were saved stay saved, without a word: "Salva"
// stays grey and closing does not ask.
TEST_F(OpeningNames, AFileThatOpensAsItWasStaysSaved) {
  CreateBuilding();
  ui.Reset();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, HeldSettingSource().string()));
  EXPECT_EQ(ui.messageBoxes.size(), 0u) << AllBoxes();
  EXPECT_EQ(Building->saved, 1);
  for (auto make : {MakeFilledBuilding, MakeDesignedBuilding}) {
    make();
    ASSERT_TRUE(Reopen(ProjectFileBinary));
    EXPECT_EQ(Building->saved, 1) << AllBoxes();
  }
}

}  // namespace
