// Which commands of the main window are enabled and which menu entries carry
// a check mark.
//
// The main window keeps no state of its own: everything follows from the
// project state, the counts of the building and the commands the active child
// window accepts. ComputeMenuState is a pure function of those inputs;
// GatherMenuInputs reads them from the globals. Neither touches a window, so
// both run without a display.
#pragma once

#include <cstdint>

struct MenuInputs {
  bool building = false;  // a building exists
  bool saved = false;     // its saved flag is 1

  // ProjectStateFlags
  bool modelGenerated = false;
  bool elasticAnalysis = false;
  bool shakedownUltimate = false;
  bool pushoverResults = false;
  bool pushoverCurves = false;
  bool beamsDesigned = false;
  bool columnsDesigned = false;
  bool footingsDesigned = false;
  bool raftsDesigned = false;
  // The designs done (KindDesigned, model/design_state.h): the flag set, or
  // nothing to design, as in a building without beams. The rule's D and the
  // check marks of the "Progetto" entries read these; the bar entries
  // ("Armature") the flags above, which say that there are bars.
  bool beamsDone = false;
  bool columnsDone = false;
  bool footingsDone = false;
  bool raftsDone = false;

  // Counts of the DimensionsRecord
  int nl = 0;     // levels
  int nc = 0;     // column lines
  int dnc = 0;    // column lines appended by the data check
  int nb = 0;     // spans
  int dnb = 0;    // spans appended by the data check
  int ns = 0;     // slab zones
  int npl = 0;    // footings
  int nt = 0;     // frames
  int rafts = 0;  // slab zones carrying a raft

  int designCode = 0;
  bool seismicLimitStates = false;
  int seismicZone = 0;
  // The first check switch (ultimate strength) of the life-safety limit state.
  bool lifeSafetyStrengthCheck = false;

  int currentLevel = 0;        // 0-based current level of the selection hub
  int acceptedCommands = 0;    // of the active form (Tag / 32), 0 when none
  bool slabFieldGridOpen = false;
};

// One flag per menu entry and action, named after the entry.
struct MenuState {
  // Tool-bar navigation
  bool ActionDeleteItem = false;
  bool ActionInsertItem = false;
  bool ActionPrevious = false;
  bool ActionNext = false;
  bool ActionGoUp = false;
  bool ActionGoDown = false;

  // File
  bool ActionFileNuovo = true;
  bool ActionFileEsci = true;
  bool ActionFileSalva = false;
  bool ActionFileSalvaCome = false;
  bool FileEsportaScarichi = false;
  bool FileEsportaPushover = false;

  // Dati
  bool MenuDati = false;
  bool ActionGenerali = true;
  bool ActionLivelli = true;
  bool ActionMontanti = true;
  bool ActionCampate = false;
  bool ActionZone = false;
  bool ActionSezTrv = true;
  bool ActionSezPil = true;
  bool ActionSezSpc = true;
  bool ActionImpalcati = true;
  bool ActionFerri = true;
  bool ActionTravi = false;
  bool ActionSolai = false;
  bool ActionPilastri = false;
  bool DatiArmTrv = false;
  bool DatiArmPil = false;
  bool DatiArmPln = false;
  bool DatiArmPlt = false;
  bool ActionDetSolai = false;

  // Edit
  bool MenuEdit = false;
  bool EditPianta = true;
  bool EditTelai = false;
  bool EditArmature = false;
  bool EditArmTrv = false;
  bool EditArmPil = false;
  bool EditArmPls = false;
  bool EditArmPln = false;
  bool EditArmPlt = false;

  // Modello
  bool MenuModello = false;
  bool ActionModello = false;
  bool ActionSolido = false;
  bool ModelloSolido = false;
  bool ModelloGenera = false;
  bool ModelloGeneraChecked = false;

  // Analisi
  bool MenuAnalisi = false;
  bool ActionAnalisi = false;
  bool AnalisiElastica = false;  // follows ActionAnalisi
  bool AnalisiElasticaChecked = false;
  bool ActionSpettro = false;
  bool AnalisiShakedown = false;
  bool AnalisiShakedownChecked = false;
  bool AnalisiIncrementale = false;
  bool AnalisiIncrementaleChecked = false;
  bool RisAna_TensioniTer = false;
  bool OpzioniAnalisi = true;
  bool OpzioniVerifica = true;
  bool FattoriCarico = true;
  bool RisultatiAnalisi1 = false;
  bool RisAna_SollecitazioniPan = false;
  bool RisAna_SollecitazioniPlt = false;
  bool RisAna_CurvePsh = false;
  bool DiaSoll = false;

  // Progetto
  bool MenuProgetto = false;
  bool ProgettoArmatura = false;
  bool ActionProgetto = false;
  bool ProgettoArmTrv = false;
  bool ProgettoArmTrvChecked = false;
  bool ProgettoArmPil = false;
  bool ProgettoArmPilChecked = false;
  bool ProgettoArmPln = false;
  bool ProgettoArmPlnChecked = false;
  bool ProgettoArmPlt = false;
  bool ProgettoArmPltChecked = false;
  bool ProgettoTutto = false;
  bool ProgettoTuttoChecked = false;
  bool ProgettoConsuntivo = false;
  bool ProgettoQuadroVer = false;
  bool ProgettoSpecifiche = true;  // with its entries and the Diametri ones

  // Stampa and Window
  bool MenuStampa = true;
  bool StampaStampante = true;
  bool StampaTabulati = false;
  bool StampaDisegni = false;
  bool MenuWindow = true;
  bool ActionOpzioniDis = true;
};

// Whether two states enable and check every entry alike.
bool operator==(const MenuState& a, const MenuState& b);

MenuState ComputeMenuState(const MenuInputs& in);

// The inputs as the program holds them now: the building, ProjectStateFlags,
// the DimensionsRecord, ProjectParameters, the life-safety limit state, the
// current level of Flux, whether the slab-field grid is open, and the
// given AcceptedCommands of the active form.
MenuInputs GatherMenuInputs(int acceptedCommands);
