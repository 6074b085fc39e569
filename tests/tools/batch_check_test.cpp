// pelsar-batch check on buildings saved by the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/level.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_rules.h"
#include "tests/support/build_paths.h"
#include "tests/support/grid_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class BatchCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("pelsar-batch-check");
    CreateBuilding();
  }
  void TearDown() override {
    DestroyBuilding();
    fs::remove_all(dir_);
  }

  // Runs pelsar-batch check on `file` (in the test folder); returns the exit
  // status, standard output in `out`.
  int Check(const std::string& file, std::string& out) {
    const std::string cmd = "cd '" + dir_.string() + "' && '" + BatchExe() + "' check " + file +
                            " >check.stdout 2>check.stderr";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(dir_ / "check.stdout", std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(BatchCheck, AGridBuildingIsGenerated) {
  MakeGridBuilding(3, 2, 3);
  ASSERT_TRUE(Building->Save(1, Path("grid.pel")));
  std::string out;
  EXPECT_EQ(Check("grid.pel", out), 0) << out;
  EXPECT_EQ(out,
            // nit: 3 frames of 3 spans (7 entries each) and 4 of 2 spans (5 each).
            "nt 7\nnit 41\nnnt 4\nnbt 68\nnct 36\nnpt 0\nframes 7\nslabfields 18\nrafts 0\n");
}

TEST_F(BatchCheck, ASpanWithoutItsEndIsRefused) {
  MakeGridBuilding(1, 1, 1);
  SpanDefinitionTable[0].j = 0;
  ASSERT_TRUE(Building->Save(1, Path("broken.pel")));
  std::string out;
  EXPECT_EQ(Check("broken.pel", out), 1) << out;
  EXPECT_NE(out.find("error 8 1 -1 ! La trave 1 ha luce 0 cm inammissibile\n"), std::string::npos) << out;
  EXPECT_NE(out.find("error 2 1 -1 ! La campata 1 ha incidenze (1-0) inammissibili\n"), std::string::npos) << out;
  EXPECT_NE(out.find("nct 0\n"), std::string::npos);
}

// A concrete without strength or stiffness, in use or not: the one a level
// uses is refused by name, before any analysis; the other is let be.
TEST_F(BatchCheck, AConcreteOfRck0IsRefusedNamingTheClass) {
  struct Case {
    const char* what;
    int32_t rck, Ec, Gc;
  };
  const Case cases[] = {{"Rck 0", 0, 0, 0}, {"Rck kept, E 0", 300, 0, 0}, {"G 0", 300, 314758, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreateBuilding();
    MakeGridBuilding(1, 1, 1);
    ConcreteClassRecord& k = ConcreteClassTable[1];
    k.rck = c.rck;
    k.Ec = c.Ec;
    k.Gc = c.Gc;
    ClearConcreteClass(ConcreteClassTable[2]);  // in no level's use
    LevelTable[1].clsPil = 1;
    ASSERT_TRUE(Building->Save(1, Path("rck0.pel")));
    std::string out;
    EXPECT_EQ(Check("rck0.pel", out), 1) << out;
    const std::string named = "error 0 -1 1 ! La classe di calcestruzzo " + std::string(k.nome) +
                              " (n. 2), usata dal livello 1, ha Rck " + std::to_string(c.rck) + ", E " +
                              std::to_string(c.Ec) + " e G " + std::to_string(c.Gc) +
                              " kg/cmq: resistenza o rigidezza nulla, non ammessa\n";
    EXPECT_NE(out.find(named), std::string::npos) << out;
    EXPECT_EQ(out.find("n. 3"), std::string::npos) << out;
    EXPECT_NE(out.find("nct 0\n"), std::string::npos) << out;
  }
}

// A concrete of fck 0, or a steel of no yield stress or elastic modulus:
// every design strength and capacity would be 0 (a pushover then gave a
// first yield and an SLV capacity of 0 and no word). The one a level uses
// is refused by name, before any analysis; one in no level's use is let be.
TEST_F(BatchCheck, AConcreteOfFck0AndASteelOfNoStrengthAreRefusedNamingThem) {
  struct Case {
    const char* what;
    int32_t fck;
    int16_t ts, me;
    const char* named;
  };
  const Case cases[] = {
      {"fck 0", 0, 3800, 2100, "(n. 2), usata dal livello 1, ha fck 0 (centesimi di kg/cmq): resistenza nulla, non ammessa\n"},
      {"fck negative", -5, 3800, 2100, "(n. 2), usata dal livello 1, ha fck -5 (centesimi di kg/cmq): resistenza nulla"},
      {"steel yield 0", 24900, 0, 2100,
       "(n. 4), usato dal livello 1, ha tensione caratteristica 0 kg/cmq e modulo elastico 2100 t/cmq: resistenza o "
       "rigidezza nulla, non ammessa\n"},
      {"steel modulus 0", 24900, 3800, 0, "(n. 4), usato dal livello 1, ha tensione caratteristica 3800 kg/cmq e modulo elastico 0 t/cmq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreateBuilding();
    MakeGridBuilding(1, 1, 1);
    ConcreteClassRecord& k = ConcreteClassTable[1];
    k.fck = c.fck;
    LevelTable[1].clsPil = 1;
    ConcreteClassTable[2].fck = 0;  // in no level's use
    BarTypeRecord& steel = BarTypeTable[3];
    steel.ts = c.ts;
    steel.me = c.me;
    BarTypeTable[5].ts = 0;  // in no level's use
    ColumnSpecTable.bars[1].tl = 3;
    ASSERT_TRUE(Building->Save(1, Path("fck0.pel")));
    std::string out;
    EXPECT_EQ(Check("fck0.pel", out), 1) << out;
    const std::string named = c.fck <= 0 ? "error 0 -1 1 ! La classe di calcestruzzo " + std::string(k.nome) + " "
                                         : "error 0 -1 1 ! Il tipo di ferro " + std::string(steel.nome) + " ";
    EXPECT_NE(out.find(named + c.named), std::string::npos) << out;
    EXPECT_EQ(out.find("n. 3"), std::string::npos) << out;
    EXPECT_EQ(out.find("n. 6"), std::string::npos) << out;
    EXPECT_NE(out.find("nct 0\n"), std::string::npos) << out;
  }
}

// The strains of the materials' laws: a concrete whose first strain ec is 0
// or below made every resisting moment no number (the parabola divides by
// its square) and a pushover of 0 g; one whose ec is not below its ultimate
// strain ecu has no law (the rectangle would run backwards); a steel of an
// elongation Agt of 0 or below gave faces of 65,534 bars. The readers leave
// ec and Agt of 0 and below as read (a new row holds 0) and hold ec above
// 1 % to 1 %. The one a level uses is refused by name, before any analysis;
// one in no level's use is let be.
TEST_F(BatchCheck, AConcreteWithoutItsLawAndASteelOfNoElongationAreRefusedNamingThem) {
  struct Case {
    const char* what;
    int32_t ec, ecu;
    int16_t dr;
    const char* named;
  };
  const Case cases[] = {
      {"ec 0", 0, 35, 75,
       "(n. 2), usata dal livello 1, ha ec 0 ed ecu 35 (centesimi di %): legge parabola-rettangolo impossibile, "
       "ammessa con ec maggiore di 0 e minore di ecu\n"},
      {"ec at the 32-bit low", INT32_MIN, 35, 75, "(n. 2), usata dal livello 1, ha ec -2147483648 ed ecu 35 "},
      {"ec at the 32-bit high, held to 1 %", INT32_MAX, 35, 75, "(n. 2), usata dal livello 1, ha ec 100 ed ecu 35 "},
      {"ec equal to ecu", 35, 35, 75, "(n. 2), usata dal livello 1, ha ec 35 ed ecu 35 "},
      {"ecu 0", 20, 0, 75, "(n. 2), usata dal livello 1, ha ec 20 ed ecu 0 "},
      {"Agt 0", 20, 35, 0,
       "(n. 4), usato dal livello 1, ha Agt 0 (decimi di %): deformazione ultima nulla, non ammessa\n"},
      {"Agt negative", 20, 35, -20, "(n. 4), usato dal livello 1, ha Agt -20 (decimi di %)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreateBuilding();
    MakeGridBuilding(1, 1, 1);
    ConcreteClassRecord& k = ConcreteClassTable[1];
    k.ec = c.ec;
    k.ecu = c.ecu;
    LevelTable[1].clsPil = 1;
    ConcreteClassTable[2].ec = 0;  // in no level's use
    BarTypeRecord& steel = BarTypeTable[3];
    steel.dr = c.dr;
    BarTypeTable[5].dr = 0;  // in no level's use
    ColumnSpecTable.bars[1].tl = 3;
    ASSERT_TRUE(Building->Save(1, Path("strains.pel")));
    std::string out;
    EXPECT_EQ(Check("strains.pel", out), 1) << out;
    const std::string named = c.dr > 0 ? "error 0 -1 1 ! La classe di calcestruzzo " + std::string(k.nome) + " "
                                       : "error 0 -1 1 ! Il tipo di ferro " + std::string(steel.nome) + " ";
    EXPECT_NE(out.find(named + c.named), std::string::npos) << out;
    EXPECT_EQ(out.find("n. 3"), std::string::npos) << out;
    EXPECT_EQ(out.find("n. 6"), std::string::npos) << out;
    EXPECT_NE(out.find("nct 0\n"), std::string::npos) << out;
    // The text file carries the steels (not the concretes): its reader
    // leaves an Agt of 0 and below to the check alike.
    if (c.dr > 0) continue;
    ASSERT_TRUE(Building->Save(ProjectFileText, Path("strains.txt")));
    EXPECT_EQ(Check("strains.txt", out), 1) << out;
    EXPECT_NE(out.find(named + c.named), std::string::npos) << out;
  }
  // The law of every concrete the grid derives from an Rck of the codes
  // (up to C90/105, Rck 1070 kg/cm2) passes.
  for (int32_t rck : {150, 300, 600, 1070}) {
    SCOPED_TRACE(rck);
    CreateBuilding();
    MakeGridBuilding(1, 1, 1);
    InitConcreteClass(ConcreteClassTable[1], "derivato", rck);
    LevelTable[1].clsPil = LevelTable[1].clsTrv = 1;
    ASSERT_TRUE(Building->Save(1, Path("derived.pel")));
    std::string out;
    EXPECT_EQ(Check("derived.pel", out), 0) << out;
  }
}

// A raft whose corner line 2 is dragged from x 5000 to -5000: its outline
// crosses itself (the raft mesh used to crash on it).
TEST_F(BatchCheck, ARaftWhoseOutlineCrossesItselfIsRefused) {
  MakeGridBuilding(1, 1, 1);
  InitSlabType(SlabTypeTable[0], SlabSolid);
  LevelSlabFieldTable.At(0, 0).impalcato = 1;
  ColumnLineTable[1].xf = -5000;
  ASSERT_TRUE(Building->Save(1, Path("raft.pel")));
  std::string out;
  EXPECT_EQ(Check("raft.pel", out), 1) << out;
  // Zone 1 runs 1 2 4 3: side 2 .. 4 crosses the side from line 3 (3 .. 1).
  EXPECT_NE(out.find("error 3 1 -1 ! Il contorno della zona-solaio 1 si interseca: il lato 2 .. 4 incontra quello "
                     "che parte dal montante 3\n"),
            std::string::npos)
      << out;
}

// A slab that runs along the spans of the zones beside it and comes back
// through line 5: a figure of eight.
TEST_F(BatchCheck, ASlabZoneThroughOtherZonesIsRefused) {
  MakeGridBuilding(2, 2, 1);
  SlabZoneRecord& zone = SlabZoneTable[0];
  const int16_t lines[] = {1, 2, 5, 6, 9, 8, 5, 4};
  zone.nv = 8;
  for (int k = 0; k < 8; ++k) zone.v[k] = lines[k];
  ASSERT_TRUE(Building->Save(1, Path("eight.pel")));
  std::string out;
  EXPECT_EQ(Check("eight.pel", out), 1) << out;
  EXPECT_NE(out.find("error 3 1 -1 ! La zona-solaio 1 ha un contorno degenere (vertici coincidenti o area nulla)\n"),
            std::string::npos)
      << out;
}

TEST_F(BatchCheck, AnUnreadableFile) {
  std::ofstream(Path("junk.pel")) << "not a project";
  std::string out;
  EXPECT_EQ(Check("junk.pel", out), 2);
  EXPECT_EQ(Check("missing.pel", out), 2);
}

}  // namespace
