// The enabling of the main window's commands as a function of the project
// state (no display needed).
#include "app/menu_state.h"

#include <gtest/gtest.h>

#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "platform/ui.h"

namespace {

// A complete elastic analysis with beams and columns designed, under the
// 2008 code with seismic limit states and the life-safety strength check.
MenuInputs AnalysedAndDesigned() {
  MenuInputs in;
  in.building = in.saved = true;
  in.modelGenerated = in.elasticAnalysis = true;
  in.beamsDesigned = in.columnsDesigned = true;
  in.beamsDone = in.columnsDone = true;
  in.nl = 3;
  in.nc = 6;
  in.nb = 7;
  in.ns = 2;
  in.nt = 4;
  in.designCode = 0;
  in.seismicLimitStates = true;
  in.seismicZone = 2;
  in.lifeSafetyStrengthCheck = true;
  return in;
}

class MenuStateOfBuilding : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBuilding();
    Windows().Clear();
  }
  void TearDown() override {
    DestroyBuilding();
    Flux.Reset();
    Windows().Clear();
  }
};

TEST_F(MenuStateOfBuilding, NewBuildingEnablesTheDataAndCountsUserColumnLines) {
  MenuState s = ComputeMenuState(GatherMenuInputs(0));
  EXPECT_TRUE(s.MenuDati && s.MenuEdit && s.MenuModello && s.MenuAnalisi && s.MenuProgetto);
  EXPECT_TRUE(s.ActionGenerali && s.ActionLivelli && s.ActionMontanti && s.ActionSezTrv && s.ActionFerri);
  EXPECT_FALSE(s.ActionFileSalva);  // a new building is saved
  EXPECT_TRUE(s.ActionFileSalvaCome);
  EXPECT_FALSE(s.ActionAnalisi);  // no column line yet
  EXPECT_FALSE(s.ActionPilastri);
  EXPECT_FALSE(s.ActionDeleteItem || s.ActionPrevious || s.ActionGoUp || s.ActionGoDown);

  // Spans need two column lines of the user's, slab zones three; the lines
  // the data check appended do not count.
  const struct {
    int nc, dnc;
    bool analisi, campate, zone;
  } cases[] = {
      {1, 0, true, false, false}, {2, 0, true, true, false}, {3, 0, true, true, true},
      {3, 1, true, true, false},  {2, 1, true, false, false},
  };
  for (const auto& c : cases) {
    Dimensions.nc = static_cast<int16_t>(c.nc);
    Dimensions.dnc = static_cast<int16_t>(c.dnc);
    s = ComputeMenuState(GatherMenuInputs(0));
    EXPECT_EQ(s.ActionAnalisi, c.analisi) << c.nc << " " << c.dnc;
    EXPECT_EQ(s.ActionCampate, c.campate) << c.nc << " " << c.dnc;
    EXPECT_EQ(s.ActionZone, c.zone) << c.nc << " " << c.dnc;
  }

  // "&Salva" follows the saved flag.
  Building->saved = 0;
  EXPECT_TRUE(ComputeMenuState(GatherMenuInputs(0)).ActionFileSalva);
}

TEST_F(MenuStateOfBuilding, GathersFlagsCountsAndTheLifeSafetyCheck) {
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagPushoverCurves] = 1;
  Dimensions.nplt = 2;
  Flux.level = 1;
  LimitStateTable[LimitStateSeismicLife].strengthCheck = 1;
  MenuInputs in = GatherMenuInputs(5);
  EXPECT_TRUE(in.elasticAnalysis && in.pushoverCurves && in.lifeSafetyStrengthCheck);
  EXPECT_EQ(in.rafts, 2);
  EXPECT_EQ(in.currentLevel, 1);
  EXPECT_EQ(in.acceptedCommands, 5);
  EXPECT_FALSE(in.slabFieldGridOpen);
  LimitStateTable[LimitStateSeismicLife].strengthCheck = 0;
  EXPECT_FALSE(GatherMenuInputs(0).lifeSafetyStrengthCheck);

  DestroyBuilding();
  const MenuState s = ComputeMenuState(GatherMenuInputs(0));
  EXPECT_FALSE(s.MenuDati || s.ActionFileSalva || s.ActionFileSalvaCome || s.StampaTabulati);
  EXPECT_TRUE(s.ActionFileNuovo && s.ActionFileEsci && s.MenuStampa && s.MenuWindow);
  // The exports follow their flags alone.
  EXPECT_TRUE(s.FileEsportaScarichi && s.FileEsportaPushover);
}

// A model without beam elements (column lines on their footings): its beams
// have nothing to design and read designed, with or without their flag,
// which the project file cannot keep; the bar entries follow the flag.
TEST_F(MenuStateOfBuilding, AModelWithoutBeamsHasItsBeamsDesigned) {
  Dimensions.nc = Dimensions.nb = Dimensions.npl = 4;
  Dimensions.nl = 2;
  Dimensions.nct = 4;
  Dimensions.nbt = 0;
  ProjectParameters.designCode = 0;
  ProjectParameters.seismicLimitStates = 1;
  LimitStateTable[LimitStateSeismicLife].strengthCheck = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  // Before the model the counts are not its own: nothing reads designed.
  MenuInputs in = GatherMenuInputs(0);
  EXPECT_FALSE(in.beamsDone || in.beamsDesigned);
  EXPECT_FALSE(ComputeMenuState(in).AnalisiIncrementale);

  ProjectStateFlags.flag[FlagModel] = 1;
  in = GatherMenuInputs(0);
  EXPECT_TRUE(in.beamsDone && in.columnsDone && in.footingsDone);
  EXPECT_FALSE(in.beamsDesigned);
  MenuState s = ComputeMenuState(in);
  EXPECT_TRUE(s.AnalisiIncrementale && s.AnalisiShakedown && s.ProgettoConsuntivo && s.ProgettoQuadroVer);
  EXPECT_TRUE(s.ProgettoArmTrv && s.ProgettoArmTrvChecked && s.ProgettoTuttoChecked);
  EXPECT_FALSE(s.DatiArmTrv || s.EditArmTrv);  // no beam bars to edit
  EXPECT_TRUE(s.DatiArmPil && s.DatiArmPln);

  // The columns' design is still asked for; one beam element asks for the
  // beams' too.
  ProjectStateFlags.flag[FlagColumnsDesigned] = 0;
  EXPECT_FALSE(ComputeMenuState(GatherMenuInputs(0)).AnalisiIncrementale);
  ProjectStateFlags.flag[FlagColumnsDesigned] = 1;
  Dimensions.nbt = 1;
  in = GatherMenuInputs(0);
  EXPECT_FALSE(in.beamsDone);
  s = ComputeMenuState(in);
  EXPECT_FALSE(s.AnalisiIncrementale || s.AnalisiShakedown || s.ProgettoConsuntivo || s.ProgettoArmTrvChecked);
  LimitStateTable[LimitStateSeismicLife].strengthCheck = 0;
}

TEST(MenuState, UndesignedFootingsKeepChecksSummaryAndNonlinearAnalysesOff) {
  MenuInputs in = AnalysedAndDesigned();
  in.npl = 3;
  MenuState s = ComputeMenuState(in);
  EXPECT_TRUE(s.ProgettoArmatura && s.RisultatiAnalisi1 && s.DiaSoll && s.RisAna_TensioniTer);
  EXPECT_FALSE(s.ProgettoConsuntivo);
  EXPECT_FALSE(s.ProgettoQuadroVer);
  EXPECT_FALSE(s.AnalisiShakedown);
  EXPECT_FALSE(s.AnalisiIncrementale);
  EXPECT_TRUE(s.ProgettoArmPln);
  EXPECT_FALSE(s.ProgettoTuttoChecked);  // footings applicable and not designed

  in.footingsDesigned = in.footingsDone = true;
  s = ComputeMenuState(in);
  EXPECT_TRUE(s.ProgettoConsuntivo && s.ProgettoQuadroVer && s.AnalisiShakedown && s.AnalisiIncrementale);
  EXPECT_TRUE(s.ProgettoTuttoChecked);
  EXPECT_TRUE(s.EditArmature && s.DatiArmTrv && s.DatiArmPil && s.DatiArmPln && s.EditArmPls);
  EXPECT_FALSE(s.DatiArmPlt);

  // Allowable stresses switch the shakedown off whatever else holds; the
  // pushover needs the seismic limit states and the life-safety check.
  in.designCode = 1;
  EXPECT_FALSE(ComputeMenuState(in).AnalisiShakedown);
  EXPECT_TRUE(ComputeMenuState(in).AnalisiIncrementale);
  in.lifeSafetyStrengthCheck = false;
  EXPECT_FALSE(ComputeMenuState(in).AnalisiIncrementale);
}

TEST(MenuState, DesignEntriesAndTheirChecks) {
  MenuInputs in = AnalysedAndDesigned();
  in.dnb = 7;  // every span generated: no beam of the user's
  MenuState s = ComputeMenuState(in);
  EXPECT_FALSE(s.ProgettoArmTrv);
  EXPECT_FALSE(s.ActionTravi);
  EXPECT_FALSE(s.DatiArmTrv);  // designed, but the beam entry is off
  EXPECT_TRUE(s.ProgettoArmPil && s.ProgettoArmPilChecked);
  EXPECT_FALSE(s.ProgettoArmPln || s.ProgettoArmPlt);
  EXPECT_TRUE(s.ProgettoTutto && s.ProgettoTuttoChecked);

  in.rafts = 1;
  s = ComputeMenuState(in);
  EXPECT_TRUE(s.ProgettoArmPlt && s.RisAna_SollecitazioniPlt);
  EXPECT_FALSE(s.ProgettoArmPltChecked || s.ProgettoTuttoChecked);

  // Without the analysis the design menu and the tool-bar button are off,
  // while the entries under it keep their own state.
  in.elasticAnalysis = false;
  s = ComputeMenuState(in);
  EXPECT_FALSE(s.ProgettoArmatura || s.ActionProgetto || s.AnalisiElasticaChecked || s.ProgettoQuadroVer);
  EXPECT_TRUE(s.ProgettoArmPil);
  EXPECT_TRUE(s.ModelloGenera && s.ModelloGeneraChecked && s.AnalisiElastica);
  EXPECT_FALSE(s.FileEsportaScarichi);
}

TEST(MenuState, NavigationFollowsTheActiveFormAndTheLevel) {
  MenuInputs in = AnalysedAndDesigned();
  in.nl = 3;
  // A grid whose designer Tag is 40 holds 160: insert/delete and level up/down.
  in.acceptedCommands = AcceptedCommands(40 * 4);
  const struct {
    int level;
    bool up, down;
  } cases[] = {{0, true, false}, {1, true, true}, {2, false, true}};
  for (const auto& c : cases) {
    in.currentLevel = c.level;
    const MenuState s = ComputeMenuState(in);
    EXPECT_TRUE(s.ActionInsertItem && s.ActionDeleteItem) << c.level;
    EXPECT_FALSE(s.ActionPrevious || s.ActionNext) << c.level;
    EXPECT_EQ(s.ActionGoUp, c.up) << c.level;
    EXPECT_EQ(s.ActionGoDown, c.down) << c.level;
  }
  in.acceptedCommands = 2;
  const MenuState s = ComputeMenuState(in);
  EXPECT_TRUE(s.ActionPrevious && s.ActionNext);
  EXPECT_FALSE(s.ActionInsertItem || s.ActionGoUp || s.ActionGoDown);
}

TEST(MenuState, OtherSingleConditions) {
  MenuInputs in;
  in.building = true;
  MenuState s = ComputeMenuState(in);
  EXPECT_FALSE(s.ActionSpettro || s.EditTelai || s.ActionDetSolai || s.RisAna_SollecitazioniPan ||
               s.RisAna_CurvePsh || s.EditArmature);
  in.seismicZone = 1;
  in.nc = 2;
  in.nt = 1;
  in.dnc = 1;
  in.slabFieldGridOpen = true;
  in.pushoverResults = true;
  in.raftsDesigned = true;
  in.ns = 1;
  s = ComputeMenuState(in);
  EXPECT_TRUE(s.ActionSpettro && s.EditTelai && s.ActionDetSolai && s.RisAna_SollecitazioniPan &&
              s.RisAna_CurvePsh && s.AnalisiIncrementaleChecked && s.EditArmature && s.DatiArmPlt &&
              s.EditArmPlt);
}

}  // namespace
