// The reinforcement rules and the limit values of the materials
// that open the reinforcement of each element kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/bar_type.h"
#include "model/records/concrete.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "tests/report/report_rows.h"

namespace {

// Bar type 6 is B450C (fy 4500, allowable 2600 kg/cm2, modulus 2100 t/cm2,
// anchorage 40 diameters, bond factor 1.00, strain at maximum load 7.5 %);
// concrete class 1 is C25/30 (Rck 300, fck 249.00, ftk 56.03, fbk 40.57,
// fca 97.50, tc0 6.00 kg/cm2, ec 0.20 %, ecu 0.35 %).
class ReinforcementRulesTable : public CheckedGridReportTest {
 protected:
  void SetUp() override {
    CheckedGridReportTest::SetUp();
    ProjectParameters.seismicLimitStates = 0;
    ProjectParameters.strengthReduction = 0;
    ProjectParameters.homogenisation = 15;
    for (int l = 0; l < 3; ++l) {
      LevelTable[l].clsTrv = LevelTable[l].clsPil = 1;
      BeamSpecTable.bars[l].tl = BeamSpecTable.bars[l].ts = 6;
      BeamSpecTable.bars[l].cf = 28;
      ColumnSpecTable.bars[l].tl = 6;
      ColumnSpecTable.bars[l].ts = 4;  // FeB44K
      ColumnSpecTable.bars[l].cf = 30;
    }
    LevelTable[1].quota = 3000;
    RaftSpecTable.bars[0].tl = 4;
    RaftSpecTable.bars[1].tl = 6;
    RaftSpecTable.bars[0].cp = 35;
    RaftSpecTable.bars[1].cp = 40;
  }
  void UseThe1996Code() {
    ProjectParameters.designCode = 1;
    for (int s = 0; s < kLimitStateCount; ++s) LimitStateTable[s] = kDefaultLimitStates1996[s];
  }
  static ReportTableArgs Args(int level, int kind, const std::string& title) {
    ReportTableArgs a;
    a.level = level;
    a.kind = kind;
    a.title = title;
    return a;
  }
  std::vector<std::string> Specs(int level, int kind) {
    return Write({"TableReinforcementSpecs"}, false, Args(level, kind, "Specifiche")).rows["Specifiche"];
  }
  std::vector<std::string> Limits(int level, int kind) {
    return Write({"TableMaterialLimits"}, false, Args(level, kind, "Limiti")).rows["Limiti"];
  }
};

TEST_F(ReinforcementRulesTable, TheBeamRulesOfALevel) {
  const std::vector<std::string> expected = {"Quota dal piano di posa|3.00 m",
                                             "Tipo dei ferri longitudinali|B450C",
                                             "Tipo dei ferri per le staffe|B450C",
                                             "Classe del calcestruzzo|300",
                                             "Copriferro|28 mm",
                                             "Coefficiente di omogeneizzazione|15"};
  EXPECT_EQ(Specs(1, 0), expected);
}

TEST_F(ReinforcementRulesTable, ColumnsFootingsAndRaftsNameTheirOwnSteelsAndCovers) {
  std::vector<std::string> rows = Specs(1, 1);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2], "Tipo dei ferri per le staffe|FeB44K");
  EXPECT_EQ(rows[4], "Copriferro|30 mm");
  rows = Specs(2, 2);  // a footing list always describes level 0
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "Quota dal piano di posa|0.00 m");
  rows = Specs(1, 3);
  const std::vector<std::string> raft = {"Quota dal piano di posa|3.00 m",
                                         "Tipo dei ferri longitudinali|B450C",
                                         "Tipo del ferro per le reti|FeB44K",
                                         "Classe del calcestruzzo|300",
                                         "Copriferro centro|35 mm",
                                         "Copriferro bordo|40 mm",
                                         "Coefficiente di omogeneizzazione|15"};
  EXPECT_EQ(rows, raft);
}

// Under the 2008 code, by hand with the default factors (steel 1.35, 1.30,
// 1.25, 1.15; concrete 2.23, 1.91, 1.67, 1.77; shear 2.25, 2.00, 1.75, 1.50;
// bond 1.50 at the ultimate state):
//   steel 4500 / factor: 3333, 3462, 3600, 3913 kg/cm2
//   concrete 249 / factor: 112, 130, 149, 141
//   shear 0.3 x 56.03 / factor: 7.5, 8.4, 9.6, 11.2
//   bond 40.57 / (1.00 x 1.50) = 27.0
//   yield strain 3913 / 2,100,000 = 0.0019; ultimate strain 0.9 x 7.5 % = 0.0675
//   anchorage 3913 / (4 x 27.05) = 36 diameters, the steel's minimum 40
TEST_F(ReinforcementRulesTable, TheLimitStateListOfTheBeams) {
  const std::vector<std::string> expected = {
      "Valore limite|Q.Perm.|Frequente|Rara|Ultima||Misura",
      "Tensione lim. ferri longitudinali|3333|3462|3600|3913||kg/cmq",
      "Tensione lim. nelle staffe|3333|3462|3600|3913||kg/cmq",
      "Tensione lim. nel calcestruzzo|112|130|149|141||kg/cmq",
      "Tensione tang. lim. calcestruzzo|7.5|8.4|9.6|11.2||kg/cmq",
      "Tensione di aderenza acciaio-calcestruzzo||||27.0||kg/cmq",
      "Deformazione di primo snervamento acciaio|0.0019|||||",
      "Deformazione a rottura acciaio|0.0675|||||",
      "Deformazione di prima plasticizzazione cls|0.0020|||||",
      "Deformazione a rottura calcestruzzo|0.0035|||||",
      "Lunghezza min. di ancoraggio dei ferri long.|40 diametri|||||"};
  EXPECT_EQ(Limits(1, 0), expected);
}

TEST_F(ReinforcementRulesTable, WithSeismicDesignTheSteelsShowSlot4AndTheConcreteRepeatsTheUltimate) {
  ProjectParameters.seismicLimitStates = 1;
  LimitStateTable[4] = kDefaultLimitStates2008[4];  // checked, steel factor 1.15
  const std::vector<std::string> rows = Limits(1, 0);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "Valore limite|Q.Perm.|Frequente|Rara|Ultima|Sis.Ultima|Misura");
  EXPECT_EQ(rows[1], "Tensione lim. ferri longitudinali|3333|3462|3600|3913|3913|kg/cmq");
  EXPECT_EQ(rows[3], "Tensione lim. nel calcestruzzo|112|130|149|141|141|kg/cmq");
  EXPECT_EQ(rows[5], "Tensione di aderenza acciaio-calcestruzzo||||27.0|27.0|kg/cmq");
}

TEST_F(ReinforcementRulesTable, ALimitStateWithoutChecksShowsEmptyCells) {
  LimitStateTable[1].checkFlags = 0;      // the frequent state computes nothing
  LimitStateTable[LimitStateUltimate].steelFactor = 0;  // nor the ultimate one
  const std::vector<std::string> rows = Limits(1, 0);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[1], "Tensione lim. ferri longitudinali|3333||3600|||kg/cmq");
  EXPECT_EQ(rows[6], "Deformazione di primo snervamento acciaio||||||");
}

TEST_F(ReinforcementRulesTable, AZeroModulusLeavesTheYieldStrainEmpty) {
  BarTypeTable[6].me = 0;
  EXPECT_EQ(Limits(1, 0)[6], "Deformazione di primo snervamento acciaio||||||");
}

// The rafts: the longitudinal rows read the edge steel B450C, the mesh row
// the stirrup slots of the record whose stirrup steel is again B450C.
TEST_F(ReinforcementRulesTable, TheRaftLimitsReadTheEdgeSteel) {
  const std::vector<std::string> rows = Limits(1, 3);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[1], "Tensione lim. ferri longitudinali|3333|3462|3600|3913||kg/cmq");
  EXPECT_EQ(rows[2], "Tensione lim. nelle reti|3333|3462|3600|3913||kg/cmq");
}

// Under the 1996 code: steel 2600, concrete 97.5, shear 6.0, bond
// 40.57 / (1.00 x 1.00) = 40.6, anchorage 2600 / (4 x 40.57) = 16, minimum 40.
TEST_F(ReinforcementRulesTable, TheAllowableStressListHasSevenRows) {
  UseThe1996Code();
  const std::vector<std::string> expected = {
      "Valore limite||Verifiche T.A.|Misura|||",
      "Tensione lim. ferri longitudinali||2600|kg/cmq|||",
      "Tensione ammissibile nelle staffe||2600|kg/cmq|||",
      "Tensione ammissibile nel calcestruzzo||97.5|kg/cmq|||",
      "Tensione tangenziale ammissibile calcestruzzo||6.0|kg/cmq|||",
      "Tensione di aderenza acciaio-calcestruzzo||40.6|kg/cmq|||",
      "Lunghezza minima di ancoraggio dei ferri||40 diametri||||"};
  EXPECT_EQ(Limits(1, 0), expected);
  EXPECT_EQ(Limits(1, 3)[2], "Tensione ammissibile nelle reti||2600|kg/cmq|||");
}

// A footing list computes its stirrup limits from the column longitudinal
// steel of level 0 (B450C), not from the column stirrup steel (FeB44K).
TEST_F(ReinforcementRulesTable, TheFootingStirrupLimitsComeFromTheColumnBars) {
  EXPECT_EQ(Limits(2, 2)[2], "Tensione lim. nelle staffe|3333|3462|3600|3913||kg/cmq");
}

}  // namespace
