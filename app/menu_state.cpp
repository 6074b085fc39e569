/*
 * Turns the state of the project into enabled flags and check marks for the main window. Data
 * moves one way: GatherMenuInputs copies the globals into a MenuInputs, ComputeMenuState derives a
 * MenuState from that copy alone, and operator== tells whether two results differ. An entry's flag
 * doesn't always include the condition of its menu: ActionGenerali is true even without a
 * building, when MenuDati is false.
 */
#include "app/menu_state.h"

#include <cstring>
#include <type_traits>

#include "model/building.h"
#include "model/design_state.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/hub/window_names.h"
#include "platform/ui.h"

// A state is one flag per entry and nothing else: alike when its bytes are.
static_assert(std::has_unique_object_representations_v<MenuState>, "MenuState holds flags only");

// Comparing bytes takes in a newly added flag without a change here. A member that brought
// padding, or a floating-point one, would stop the build at the assertion above.
bool operator==(const MenuState& a, const MenuState& b) { return std::memcmp(&a, &b, sizeof(MenuState)) == 0; }

MenuState ComputeMenuState(const MenuInputs& in) {
  MenuState s;
  const bool B = in.building;
  // E: an elastic analysis exists; D: every design that applies is done (a
  // kind whose model holds no element of it counts as done).
  const bool E = B && in.elasticAnalysis;
  // With npl at 0 the footings can't hold D back, whatever footingsDone says. D doesn't include E,
  // so entries that need the analysis as well test both.
  const bool D = B && in.beamsDone && in.columnsDone && (in.npl == 0 || in.footingsDone);
  // The totals include what the data check appended, so that part is taken off. With nc = 5 and
  // dnc = 3, two lines remain: ActionCampate is enabled (2 > 1) and ActionZone is not (2 > 2
  // fails).
  const int userColumnLines = in.nc - in.dnc;
  const int userSpans = in.nb - in.dnb;

  // The commands are bits: 1 for deleting and inserting, 2 for previous and next, 4 for changing
  // level. A form that accepts 5 gets the first and last pair but not the middle one.
  s.ActionDeleteItem = (in.acceptedCommands & 1) != 0;
  s.ActionInsertItem = s.ActionDeleteItem;
  s.ActionPrevious = (in.acceptedCommands & 2) != 0;
  s.ActionNext = s.ActionPrevious;
  // Levels count from 0, so with nl = 3 going up stops at level 2. With no levels the limit is -1
  // and the test fails.
  s.ActionGoUp = (in.acceptedCommands & 4) != 0 && in.currentLevel < in.nl - 1;
  s.ActionGoDown = (in.acceptedCommands & 4) != 0 && in.currentLevel > 0;

  s.ActionFileNuovo = true;
  s.ActionFileEsci = true;
  s.ActionFileSalva = B && !in.saved;
  s.ActionFileSalvaCome = B;
  s.FileEsportaScarichi = in.elasticAnalysis;
  s.FileEsportaPushover = in.pushoverCurves;

  s.MenuDati = B;
  s.ActionGenerali = s.ActionLivelli = s.ActionMontanti = true;
  s.ActionCampate = userColumnLines > 1;
  s.ActionZone = userColumnLines > 2;
  s.ActionSezTrv = s.ActionSezPil = s.ActionSezSpc = s.ActionImpalcati = s.ActionFerri = true;
  s.ActionTravi = userSpans > 0;
  s.ActionSolai = in.ns > 0;
  s.ActionPilastri = userColumnLines > 0;
  // The flag alone isn't enough; there must also be spans of the user's own for the bars to belong
  // to.
  s.DatiArmTrv = in.beamsDesigned && s.ActionTravi;
  s.DatiArmPil = in.columnsDesigned && s.ActionPilastri;
  s.DatiArmPln = in.footingsDesigned && s.ActionPilastri;
  s.DatiArmPlt = in.raftsDesigned && s.ActionSolai;
  s.ActionDetSolai = in.slabFieldGridOpen;

  s.MenuEdit = B;
  s.EditPianta = true;
  s.EditTelai = in.nc > 0 && in.nt > 0;
  // One designed kind is enough to open the submenu; the entries inside are then decided kind by
  // kind.
  s.EditArmature = in.beamsDesigned || in.columnsDesigned || in.footingsDesigned || in.raftsDesigned;
  s.EditArmTrv = s.DatiArmTrv;
  s.EditArmPil = s.DatiArmPil;
  s.EditArmPls = s.DatiArmPil;
  s.EditArmPln = s.DatiArmPln;
  s.EditArmPlt = s.DatiArmPlt;

  s.MenuModello = B;
  s.ActionModello = s.ActionSolido = s.ModelloSolido = in.nc > 0;
  s.ModelloGenera = in.nc > 0;
  s.ModelloGeneraChecked = in.modelGenerated;

  s.MenuAnalisi = B;
  s.ActionAnalisi = in.nc > 0;
  s.AnalisiElastica = s.ActionAnalisi;
  s.AnalisiElasticaChecked = E;
  s.ActionSpettro = in.seismicZone > 0;
  s.AnalisiShakedown = E && D && in.designCode != 1;
  s.AnalisiShakedownChecked = in.shakedownUltimate;
  s.AnalisiIncrementale = E && D && in.seismicLimitStates && in.lifeSafetyStrengthCheck;
  s.AnalisiIncrementaleChecked = in.pushoverResults;
  s.RisAna_TensioniTer = E;
  s.OpzioniAnalisi = s.OpzioniVerifica = s.FattoriCarico = true;
  s.RisultatiAnalisi1 = E;
  s.RisAna_SollecitazioniPan = in.dnc > 0;
  s.RisAna_SollecitazioniPlt = in.rafts > 0;
  s.RisAna_CurvePsh = in.pushoverResults;
  s.DiaSoll = E;

  s.MenuProgetto = B;
  s.ProgettoArmatura = s.ActionProgetto = E;
  s.ProgettoArmTrv = userSpans > 0;
  // The marks say that nothing is left to design: a building without beams
  // has its "Travi" marked once its model is made, before a save and after a
  // reopen alike.
  s.ProgettoArmTrvChecked = in.beamsDone;
  s.ProgettoArmPil = userColumnLines > 0;
  s.ProgettoArmPilChecked = in.columnsDone;
  s.ProgettoArmPln = in.npl > 0;
  s.ProgettoArmPlnChecked = in.footingsDone;
  s.ProgettoArmPlt = in.rafts > 0;
  s.ProgettoArmPltChecked = in.raftsDone;
  s.ProgettoTutto = s.ProgettoArmTrv || s.ProgettoArmPil || s.ProgettoArmPln || s.ProgettoArmPlt;
  // Each pair reads "doesn't apply, or is done", so a kind with no elements can't block the mark.
  // With beams and columns only, beamsDone and columnsDone decide. If no kind applies the mark is
  // set, while ProgettoTutto itself is disabled.
  s.ProgettoTuttoChecked = (!s.ProgettoArmTrv || in.beamsDone) && (!s.ProgettoArmPil || in.columnsDone) &&
                           (!s.ProgettoArmPln || in.footingsDone) && (!s.ProgettoArmPlt || in.raftsDone);
  s.ProgettoConsuntivo = D;
  s.ProgettoQuadroVer = E && D;
  s.ProgettoSpecifiche = true;

  s.MenuStampa = s.StampaStampante = true;
  s.StampaTabulati = s.StampaDisegni = B;
  s.MenuWindow = s.ActionOpzioniDis = true;
  return s;
}

// May be called with no building. The accepted commands are a parameter because they belong to the
// active form, not to the project.
MenuInputs GatherMenuInputs(int acceptedCommands) {
  MenuInputs in;
  in.building = Building != nullptr;
  // The null test has to come first, since it keeps the flag from being read through a null
  // pointer.
  in.saved = Building != nullptr && Building->saved == 1;

  const uint8_t* f = ProjectStateFlags.flag;
  in.modelGenerated = f[FlagModel] != 0;
  in.elasticAnalysis = f[FlagElastic] != 0;
  in.shakedownUltimate = f[FlagShakedownUL] != 0;
  in.pushoverResults = f[FlagPushover] != 0;
  in.pushoverCurves = f[FlagPushoverCurves] != 0;
  in.beamsDesigned = f[FlagBeamsDesigned] != 0;
  in.columnsDesigned = f[FlagColumnsDesigned] != 0;
  in.footingsDesigned = f[FlagFootingsDesigned] != 0;
  in.raftsDesigned = f[FlagRaftsDesigned] != 0;
  in.beamsDone = KindDesigned(FlagBeamsDesigned);
  in.columnsDone = KindDesigned(FlagColumnsDesigned);
  in.footingsDone = KindDesigned(FlagFootingsDesigned);
  in.raftsDone = KindDesigned(FlagRaftsDesigned);

  const DimensionsRecord& d = Dimensions;
  in.nl = d.nl;
  in.nc = d.nc;
  in.dnc = d.dnc;
  in.nb = d.nb;
  in.dnb = d.dnb;
  in.ns = d.ns;
  in.npl = d.npl;
  in.nt = d.nt;
  in.rafts = d.nplt;

  in.designCode = ProjectParameters.designCode;
  in.seismicLimitStates = ProjectParameters.seismicLimitStates != 0;
  in.seismicZone = ProjectParameters.seismicZone;
  // The capacity is checked before indexing, so a table too short to hold the life-safety row
  // gives false, which leaves AnalisiIncrementale disabled.
  in.lifeSafetyStrengthCheck =
      LimitStateTable.Capacity() > LimitStateSeismicLife && LimitStateTable[LimitStateSeismicLife].strengthCheck != 0;

  in.currentLevel = Flux.level;
  in.acceptedCommands = acceptedCommands;
  // This is what enables ActionDetSolai: the action is available only while the grSol window is
  // open.
  in.slabFieldGridOpen = Windows().IsOpen(WindowName::grSol);
  return in;
}
