// The stored bars a damaged project file brings beyond their grids, held on
// opening: the message keeps its count on its first line, then names each
// value held, one a line: the member and its row (a column stack's group or
// stirrup zone, a beam line's group or zone, a footing's or a raft's group),
// the field, the value read and the value kept. The bars kept are those the
// holds always kept, and a file saved as it opened opens without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/support/beam_rebar_building.h"
#include "tests/support/column_rebar_building.h"
#include "tests/support/footing_rebar_building.h"
#include "tests/support/raft_rebar_building.h"
#include "tests/support/recording_ui.h"
#include "tests/support/reopen_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kColumnHeading = "Armatura dei pilastri: ";
constexpr const char* kOtherHeading = "Armatura di travi, plinti e platee: ";

class HeldBarsNamed : public ReopenedBuildingTest {
 protected:
  HeldBarsNamed() : ReopenedBuildingTest("pelsar-held-bars-named") {}
  void SetUp() override {
    ReopenedBuildingTest::SetUp();
    CreateBuilding();
  }
  bool Reopen() { return ReopenedBuildingTest::Reopen(ProjectFileBinary); }
  // The lines of the one box whose first line begins with `heading`; empty
  // when none or several.
  std::vector<std::string> Lines(const std::string& heading) const {
    std::vector<std::string> found;
    int n = 0;
    for (const std::string& text : Boxes()) {
      if (text.compare(0, heading.size(), heading) != 0) continue;
      ++n;
      found.clear();
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) found.push_back(line);
    }
    return n == 1 ? found : std::vector<std::string>();
  }
};

void DesignedColumns() {
  MakeColumnRebarBuilding(2);  // 4 zones
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
}

void UnanalysedBeams() {
  MakeBeamRebarBuilding();  // 6 zones on level 1, frame 1
  ProjectStateFlags.flag[FlagElastic] = 0;
}

void UnanalysedFootings() {
  MakeFootingRebarBuilding();
  ProjectStateFlags.flag[FlagElastic] = 0;
}

// The raft records go with the results.
void AnalysedRaft() { MakeRaftRebarBuilding(true); }

struct Case {
  const char* name;
  void (*make)();
  // Damages the made building and returns the lines that must name what is
  // held, in order (it may read the values the program wrote).
  std::vector<std::string> (*damage)();
  void (*check)();  // the records kept
  const char* heading;
  int count;  // the count of the heading
};

const Case kCases[] = {
    {"a column group's bars past 128", DesignedColumns,
     [] {
       SetColumnLineRuns({{200, 16, 0, 1, 4, 0, 0}, {2, 40, 1, 1, 4, 0, 0}});
       return std::vector<std::string>{"Pilastrata filo 1, ferro 1, numero di tondini: 200 -> 128",
                                       "Pilastrata filo 1, ferro 2, diametro [mm]: 40 -> 32"};
     },
     [] {
       const ColumnBarRun* r = ColumnRuns(ColumnReinfTable[0]);
       EXPECT_EQ(r[0].count, 128);
       EXPECT_EQ(r[0].diameter, 16);
       EXPECT_EQ(r[1].count, 2);
       EXPECT_EQ(r[1].diameter, 32);
     },
     kColumnHeading, 2},
    {"a column's stirrups", DesignedColumns,
     [] {
       ColumnStirrupRecord* s = ColumnStirrups(ColumnReinfTable[0]);
       s[0].legsMain = 30000;
       s[1].legsSecondary = -3;
       s[3].spacing = 900;
       return std::vector<std::string>{"Pilastrata filo 1, zona 1, braccia in dir. principale: 30000 -> 127",
                                       "Pilastrata filo 1, zona 2, braccia in dir. secondaria: -3 -> 0",
                                       "Pilastrata filo 1, zona 4, passo [cm]: 900 -> 127"};
     },
     [] {
       const ColumnStirrupRecord* s = ColumnStirrups(ColumnReinfTable[0]);
       EXPECT_EQ(s[0].legsMain, 127);
       EXPECT_EQ(s[1].legsSecondary, 0);
       EXPECT_EQ(s[3].spacing, 127);
     },
     kColumnHeading, 3},
    {"a column side holding more than one run, and zones past the stack's", DesignedColumns,
     [] {
       SetColumnLineRuns({{100, 16, 0, 1, 4, 0, 0}, {100, 16, 0, 3, 4, 0, 0}, {20, 12, 7, 5, 9, 0, 0}});
       return std::vector<std::string>{"Pilastrata filo 1, ferro 3, lembo: 7 -> 4",
                                       "Pilastrata filo 1, ferro 3, zona di inizio: 5 -> 4",
                                       "Pilastrata filo 1, ferro 3, zona di fine: 9 -> 4",
                                       "Pilastrata filo 1, ferro 2, numero di tondini: 100 -> 28"};
     },
     [] {
       const ColumnBarRun* r = ColumnRuns(ColumnReinfTable[0]);
       ASSERT_EQ(ColumnReinfTable[0].runCount, 3);
       EXPECT_EQ(r[1].count, 28);
       EXPECT_EQ(r[2].side, 4);
       EXPECT_EQ(r[2].firstZone, 4);
       EXPECT_EQ(r[2].lastZone, 4);
     },
     kColumnHeading, 4},
    {"more column values than a message names", DesignedColumns,
     [] {
       std::vector<ColumnBarRun> runs = {{128, 16, 0, 1, 4, 0, 0}};
       for (int i = 0; i < 60; ++i) runs.push_back({128, 12, 0, 1, 4, 0, 0});
       SetColumnLineRuns(runs);
       std::vector<std::string> lines;
       for (int i = 2; i <= 61; ++i)
         lines.push_back("Pilastrata filo 1, ferro " + std::to_string(i) + ", numero di tondini: 128 -> 0");
       return lines;
     },
     [] {
       ASSERT_EQ(ColumnReinfTable[0].runCount, 1);  // the emptied runs dropped by the tidy
       EXPECT_EQ(ColumnRuns(ColumnReinfTable[0])[0].count, 128);
     },
     kColumnHeading, 60},
    {"a beam's bars and stirrups", UnanalysedBeams,
     [] {
       BeamReinfRecord& r = BeamReinfTable.At(1, 0);
       BeamRuns(r)[1].diameter = 40;
       BeamRuns(r)[2].lastZone = 30000;
       BeamRuns(r)[3].face = 5;
       BeamStirrups(r)[2].spacing = 32000;
       BeamStirrups(r)[4].legs = -5;
       return std::vector<std::string>{"Trave livello 1 telaio 1, ferro 2, diametro [mm]: 40 -> 32",
                                       "Trave livello 1 telaio 1, ferro 3, zona di fine: 30000 -> 6",
                                       "Trave livello 1 telaio 1, ferro 4, quota del gruppo: 5 -> 2",
                                       "Trave livello 1 telaio 1, zona 3, passo [mm]: 32000 -> 1270",
                                       "Trave livello 1 telaio 1, zona 5, numero di braccia: -5 -> 0"};
     },
     [] {
       const BeamReinfRecord& r = BeamReinfTable.At(1, 0);
       EXPECT_EQ(BeamRuns(r)[1].diameter, 32);
       EXPECT_EQ(BeamRuns(r)[2].lastZone, 6);
       EXPECT_EQ(BeamRuns(r)[3].face, 2);
       EXPECT_EQ(BeamStirrups(r)[2].spacing, 1270);
       EXPECT_EQ(BeamStirrups(r)[4].legs, 0);
     },
     kOtherHeading, 5},
    {"a footing's bars", UnanalysedFootings,
     [] {
       FootingBarRecord* b = FootingBars(FootingReinfTable[0]);
       b[0].count = 31072;
       b[1].diameter = 999;
       b[2].barKind = -7;
       return std::vector<std::string>{"Plinto filo 1, ferro 1, numero di tondini: 31072 -> 127",
                                       "Plinto filo 1, ferro 2, diametro [mm]: 999 -> 32",
                                       "Plinto filo 1, ferro 3, tipologia: -7 -> 0"};
     },
     [] {
       // Back in the order of the bars' sizes within a kind.
       const FootingBarRecord* b = FootingBars(FootingReinfTable[0]);
       ASSERT_EQ(FootingReinfTable[0].barCount, 3);
       EXPECT_EQ(b[0].count, 3);
       EXPECT_EQ(b[0].diameter, 32);
       EXPECT_EQ(b[1].count, 127);
       EXPECT_EQ(b[1].diameter, 14);
       EXPECT_EQ(b[2].barKind, 0);
     },
     kOtherHeading, 3},
    {"a raft's bars", AnalysedRaft,
     [] {
       RaftBarRecord* b = RaftBars(RaftReinfTable[0]);
       const std::string perMetre = std::to_string(b[1].barsPerMetre);
       b[0].diameter = 40;
       b[1].spacing = 3;
       b[3].anchorage = -40;
       return std::vector<std::string>{"Platea zona 1, ferro 1, diametro [mm]: 40 -> 36",
                                       "Platea zona 1, ferro 2, passo [mm]: 3 -> 50",
                                       "Platea zona 1, ferro 2, ferri al metro: " + perMetre + " -> 20",
                                       "Platea zona 1, ferro 4, ancoraggio [diametri]: -40 -> 0"};
     },
     [] {
       const RaftBarRecord* b = RaftBars(RaftReinfTable[0]);
       ASSERT_GE(RaftReinfTable[0].barCount, 4);
       EXPECT_EQ(b[0].diameter, 36);
       EXPECT_EQ(b[1].spacing, 50);
       EXPECT_EQ(b[1].barsPerMetre, 20);
       EXPECT_EQ(b[3].anchorage, 0);
     },
     kOtherHeading, 4},
};

TEST_F(HeldBarsNamed, EachHeldBarValueIsNamedUnderItsCount) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CreateBuilding();
    c.make();
    const std::vector<std::string> expected = c.damage();
    ASSERT_TRUE(Reopen()) << ProjectFileFailure();
    c.check();
    const std::vector<std::string> lines = Lines(c.heading);
    ASSERT_FALSE(lines.empty()) << "no box begins with " << c.heading;
    // The heading as it was, with its count.
    EXPECT_EQ(lines[0].compare(0, std::string(c.heading).size() + std::to_string(c.count).size() + 1,
                               c.heading + std::to_string(c.count) + " "),
              0)
        << lines[0];
    const std::vector<std::string> named(lines.begin() + 1, lines.end());
    EXPECT_EQ(named, expected);
    // What opened is no longer what is on disk.
    EXPECT_EQ(Building->saved, 0);
    // Saved as it opened, the bars open without a word.
    ASSERT_TRUE(Reopen()) << ProjectFileFailure();
    EXPECT_TRUE(Lines(kColumnHeading).empty());
    EXPECT_TRUE(Lines(kOtherHeading).empty());
    c.check();
  }
}

}  // namespace
