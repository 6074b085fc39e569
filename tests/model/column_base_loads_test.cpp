// The column-base loads export, on base reactions filled here in place of an
// analysis: the file row by row, the conditions it takes, the seismic slots,
// and the refusals that leave an existing file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "model/building.h"
#include "model/files/column_base_loads.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "platform/text.h"
#include "tests/support/fresh_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Reactions of line j in slot s: Fx = 1000 s + j, Fy = -(1000 s + j),
// Fz = 10000 + 100 s + j, and the three moments as set in `moments`.
class FakeResults : public ColumnBaseLoadResults {
 public:
  // A test clears `computable` to play an analysis whose reactions cannot be obtained.
  bool ComputeReactions() override { return computable; }
  int SeismicCaseCount() const override { return cases; }
  // Starts at 20 to stay well away from the slots counted from nlod, so a test can tell from the
  // printed forces which numbering the export used.
  int SeismicCaseSlot(int k) const override { return 20 + k; }
  // Lines count from 0 here, while the file numbers them from 1. A line at or past `lines` is
  // refused, which lets a test make the results shorter than the building.
  bool BaseReaction(int slot, int line, int32_t v[6]) const override {
    if (slot < 0 || slot > 40 || line < 0 || line >= lines) return false;
    v[0] = 1000 * slot + line;
    v[1] = -v[0];
    v[2] = 10000 + 100 * slot + line;
    v[3] = moments[0], v[4] = moments[1], v[5] = moments[2];
    return true;
  }
  bool computable = true;
  int cases = 0;
  int lines = 2;
  // Chosen to show how the export drops the last two digits: -250 prints as -2 and 199 as 1, so
  // the division by 100 cuts toward zero and does not round.
  int32_t moments[3] = {-250, 199, 0};
};

// Overwrites the whole record first, so nothing of the default condition at that position
// survives. The name copy stops one byte short of the field to leave room for the terminator.
void SetCondition(int i, const char* name, int psi0, int psi1, int psi2, bool used) {
  LoadConditionRecord& r = LoadConditionTable[i];
  r = LoadConditionRecord();
  std::strncpy(r.nome, name, sizeof r.nome - 1);
  r.psi_0 = static_cast<int16_t>(psi0);
  r.psi_1 = static_cast<int16_t>(psi1);
  r.psi_2 = static_cast<int16_t>(psi2);
  r.u = used ? 1 : 0;
}

class ColumnBaseLoads : public FreshBuildingTest {
 protected:
  // The building must exist before the other settings, because CreateBuilding resets Dimensions
  // and the tables. The starting case is two column lines and three conditions, the middle one
  // unused, with no seismic zone and the elastic analysis marked as done.
  void SetUp() override {
    FreshBuildingTest::SetUp();
    CreateBuilding();
    dir_ = FreshTestFolder("pelsar-loads");
    path_ = (dir_ / "scarichi.txt").string();
    Dimensions.nc = 2;
    Dimensions.nlod = 3;
    SetCondition(0, "Permanente", 100, 100, 100, true);
    SetCondition(1, "Termico", 60, 50, 0, false);
    SetCondition(2, "Uffici piano tipo", 70, 50, 30, true);
    ProjectParameters.seismicZone = 0;
    ProjectParameters.designCode = 0;
    // Without this flag the export refuses with NoAnalysis, even when it is handed results.
    ProjectStateFlags.flag[FlagElastic] = 1;
  }
  void TearDown() override {
    fs::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  // Binary mode keeps the \r\n line ends that the expected texts contain. A file that cannot be
  // opened reads as an empty string.
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The stream is a temporary, so the file is flushed and closed before the caller goes on to
  // export.
  void Put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
  fs::path dir_;
  std::string path_;
  FakeResults results_;
};

const std::string kDash = "//" + std::string(117, '-') + "\r\n";
// Built from kDash, which must stay defined above it: constants in one source file are initialised
// from top to bottom.
const std::string kHead =
    kDash + "//Convenzioni di segno Quarnet:\r\n" +
    "// 1) Sistema di riferimento destroso [assi X e Y orizzontali, Z verticale verso l'alto]\r\n" +
    "// 2) Forze  Fx Fy Fz in kg  positive se agenti nella direzione positiva degli assi\r\n" +
    "// 3) Coppie Mx My Mz in kgm positive se avvitano nella direzione positiva degli assi \r\n" + kDash +
    "//Tipo condizioni di carico\r\n" +
    "//Permanenti=0, V.Abitazione=1, V.Uffici=2, V.Coperture=3, V.Magazzini=4, V.Neve=5, V.Vento=6,  V.Termico=7, "
    "Sismico=8\r\n" +
    kDash + "//\r\n//Sistema normativo: 0=TU2008, 1=DM1996SL, 2=DM1996TA\r\n";

// Condition 1 is unused, so the file numbers the other two 1 and 2, yet the forces still come from
// the table position: the second block shows 2000 for slot 2, not 1000. Names have underscores in
// the condition table but keep their spaces in the block headings.
TEST_F(ColumnBaseLoads, NonSeismicFileRowByRow) {
  ASSERT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::Written);
  EXPECT_EQ(Read(), kHead +
                        "    0\r\n"
                        "//Numero condizioni di carico non sismiche\r\n    2\r\n"
                        "//Numero condizioni di carico sismiche\r\n    0\r\n"
                        "//Numero montanti\r\n    2\r\n"
                        "//\r\n//Condizioni di carico\r\n"
                        "//cnd nome                 tipo eps0 eps1 eps2\r\n"
                        "  1   Permanente           0    100  100  100  \r\n"
                        "  2   Uffici_piano_tipo    1    70   50   30   \r\n"
                        "//\r\n"
                        "//Scarichi al piede per condizione Permanente\r\n"
                        "//mon        Fx        Fy        Fz        Mx        My        Mz\r\n"
                        "  1           0         0     10000        -2         1         0\r\n"
                        "  2           1        -1     10001        -2         1         0\r\n"
                        "//Scarichi al piede per condizione Uffici piano tipo\r\n"
                        "//mon        Fx        Fy        Fz        Mx        My        Mz\r\n"
                        "  1        2000     -2000     10200        -2         1         0\r\n"
                        "  2        2001     -2001     10201        -2         1         0\r\n");
}

TEST_F(ColumnBaseLoads, SeismicConditionsFollowTheUsedOnesWithTheirSlots) {
  ProjectParameters.seismicZone = 2;
  results_.cases = 4;
  SetCondition(1, "Termico", 60, 50, 0, true);
  // Both kinds of analysis write the same path, so the second pass also shows that an export
  // replaces the earlier file.
  for (int kind : {1, 0}) {
    ProjectParameters.analysisKind = static_cast<int16_t>(kind);
    ASSERT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::Written);
    const std::string text = Read();
    EXPECT_NE(text.find("//Numero condizioni di carico sismiche\r\n    4\r\n"), std::string::npos);
    // Three used conditions come first, so seismic condition k is numbered 3 + k: 4 for the first,
    // 7 for the fourth.
    EXPECT_NE(text.find("  4   Sismica_1            8    100  100  100  \r\n"), std::string::npos);
    EXPECT_NE(text.find("  7   Sismica_4            8    100  100  100  \r\n"), std::string::npos);
    EXPECT_NE(text.find("  2   Termico              7    60   50   0    \r\n"), std::string::npos);
    // Modal analysis: the slot of SeismicCaseRecord k - 1 (here 20 + k - 1);
    // otherwise the seismic slot (3) plus k - 1.
    const int slot = kind ? 23 : 6;
    // Modal analysis gives 23000, -23000 and 12300 in this row, the other kind 6000, -6000 and
    // 10600. The search text stops after Fz, as the moments do not depend on the slot.
    const std::string block = "//Scarichi al piede per condizione sismica 4\r\n"
                              "//mon        Fx        Fy        Fz        Mx        My        Mz\r\n" +
                              FormatC("  1   %9d %9d %9d", 1000 * slot, -1000 * slot, 10000 + 100 * slot);
    EXPECT_NE(text.find(block), std::string::npos) << kind;
  }
}

TEST_F(ColumnBaseLoads, TypeFromPositionThenName) {
  struct Case {
    int position;
    const char* name;
    int type;
  };
  // Positions 0 and 1 decide by themselves: "Abitazioni" at 0 is still type 0 and "Neve" at 1 is
  // still 7. From position 2 on the name decides, in either letter case, and a roof word wins over
  // snow: "Copertura neve" gives 3, not 5.
  for (const Case& c : {Case{0, "Abitazioni", 0}, Case{1, "Neve", 7}, Case{2, "Uffici", 1}, Case{5, "Copertura neve", 3},
                        Case{3, "Neve alta quota", 5}, Case{4, "VENTO", 6}, Case{6, "Magazzino", 4},
                        Case{7, "Sala affollata", 2}, Case{8, "Abitazione", 1}}) {
    // Positions up to 8 lie beyond the nlod of 3 set in SetUp, but the table was allocated when
    // the building was created, with room for 15 conditions.
    SetCondition(c.position, c.name, 0, 0, 0, true);
    EXPECT_EQ(ColumnBaseLoadType(c.position), c.type) << c.name;
  }
}

TEST_F(ColumnBaseLoads, CodeNumberByDesignCode) {
  // The file's numbering swaps the last two codes: design code 1 is written as 2, and 2 as 1.
  for (auto [code, text] : std::map<int, std::string>{{0, "    0"}, {1, "    2"}, {2, "    1"}}) {
    ProjectParameters.designCode = static_cast<int16_t>(code);
    ASSERT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::Written);
    // The code is the first row after the fixed heading: five characters for the number and two
    // for the line end make 7.
    EXPECT_EQ(Read().substr(kHead.size(), 7), text + "\r\n") << code;
  }
}

// The refusals come before the file is touched: an existing file keeps its
// content (the export used to empty it first), and write errors are failures;
// each names its reason.
TEST_F(ColumnBaseLoads, RefusalsAndWriteErrorsLeaveTheFileAsItWasAndNameTheirReason) {
  Put("previous");
  EXPECT_EQ(ExportColumnBaseLoads(path_, nullptr), BaseLoadsExport::NoAnalysis);
  // Leaving out the second argument makes the export look for the analysis layer's own results,
  // and this test sets up none.
  EXPECT_EQ(ExportColumnBaseLoads(path_), BaseLoadsExport::NoAnalysis);  // no analysis layer results
  ProjectStateFlags.flag[FlagElastic] = 0;
  EXPECT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::NoAnalysis);
  ProjectStateFlags.flag[FlagElastic] = 1;
  results_.computable = false;
  EXPECT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::NoAnalysis);
  results_.computable = true;
  // The first line can still be read and only the second fails, so the export has to fetch every
  // reaction before it opens the file.
  results_.lines = 1;  // line 2 outside the result tables
  EXPECT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::NoAnalysis);
  results_.lines = 2;
  LoadConditionTable[0].u = LoadConditionTable[2].u = 0;
  EXPECT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::NoUsedCondition);
  LoadConditionTable[0].u = LoadConditionTable[2].u = 1;
  // One read covers all six refusals above, since a write by any of them would have replaced the
  // text.
  EXPECT_EQ(Read(), "previous");
  EXPECT_EQ(ExportColumnBaseLoads((dir_ / "no" / "such" / "dir.txt").string(), &results_),
            BaseLoadsExport::CannotWrite);
  // A missing folder is reported and not created on the way.
  EXPECT_FALSE(fs::exists(dir_ / "no"));
  // With every setting restored the same call succeeds, so the refusals came from the altered
  // settings and not from the path or the fixture.
  EXPECT_EQ(ExportColumnBaseLoads(path_, &results_), BaseLoadsExport::Written);
  EXPECT_NE(Read(), "previous");
}

// Success has an empty reason, so a caller can tell it from a failure by the text alone. Each
// failure is recognised by a fragment particular to its cause, which leaves the rest of the
// wording free to change.
TEST_F(ColumnBaseLoads, EveryRefusalHasItsOwnText) {
  EXPECT_EQ(BaseLoadsExportReason(BaseLoadsExport::Written), "");
  const std::string texts[] = {BaseLoadsExportReason(BaseLoadsExport::NoAnalysis),
                               BaseLoadsExportReason(BaseLoadsExport::NoUsedCondition),
                               BaseLoadsExportReason(BaseLoadsExport::CannotWrite)};
  EXPECT_NE(texts[0].find("analisi elastica"), std::string::npos);
  EXPECT_NE(texts[1].find("condizione di carico"), std::string::npos);
  EXPECT_NE(texts[2].find("scrivere"), std::string::npos);
}

}  // namespace
