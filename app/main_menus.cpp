// The main window's menus and its actions, as one table.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/hub/window_names.h"

namespace {

// BuildMenus branches on the kind before anything else, and each kind uses only some of the
// fields: a separator reads just its parent, a menu its parent, name, caption, hint and help
// context, and an action everything except the help context.
enum MenuEntryKind {
  EntryAction,     // an action: in the menu `parent`, or in no menu when parent is null
  EntryMenu,       // a menu: on the menu bar when parent is null, else a submenu
  EntrySeparator,  // a separator in `parent`
};

// Bits that may be combined with |, so a further flag has to take the next free power of two, 4.
// Only action rows have them tested.
enum MenuEntryFlags {
  EntryCheckable = 1,
  // The action is still created, put in its menu and connected; it just isn't shown.
  // ActionOpzioniMod is the row that uses it.
  EntryHidden = 2,
};

// One row of the menu table. An action runs `run`, or opens the windows
// `window` and `second`, or the drawing options of `drawingKind`.
struct MenuEntry {
  // The helper functions below and the ActionTabulato row fill this struct by position. Inserting
  // or moving a field means changing each of those initializers, and two neighbouring fields of
  // the same type could be swapped without a compile error.
  MenuEntryKind kind;
  // The name of a menu row that stands higher in the table. It is looked up while the rows are
  // being walked, so a menu has to be created before anything can be placed in it.
  const char* parent;
  // The key of the row: Menu() is called with it, and child rows quote it as their `parent`.
  // Renaming a menu therefore means changing its children and, for a top menu, the names listed at
  // the end of BuildMenus. Separators leave it null.
  const char* name;
  // An ampersand makes the next letter the keyboard mnemonic, so "E&xit" answers to x.
  const char* caption;  // UTF-8
  const char* hint;
  // Tested before `window` and `drawingKind`, so a row that set several of them would only run
  // this method.
  void (TMainForm::*run)();
  const char* window;
  // Null when one window is enough. ActionSolai uses both fields: grSol in `window` and grDso
  // here.
  const char* second;
  // -1 means none, because 0 is a real kind, the one OpzioniDisPiante passes.
  int drawingKind;
  int flags;
  // 0 when the row gives none, as for MenuWindow and the submenus.
  int helpContext;  // of a top menu
  Qt::Key ctrlKey;  // Ctrl + this key, Qt::Key_unknown for none
};

using Run = void (TMainForm::*)();

// Builds a row whose action calls a method of the main form. The optional arguments come in order
// of use, so a row that needs a shortcut but no hint, such as ActionFileApri, has to spell out
// nullptr and 0 before the key.
constexpr MenuEntry Runs(const char* parent, const char* name, const char* caption, Run run, const char* hint = nullptr,
                         int flags = 0, Qt::Key ctrlKey = Qt::Key_unknown) {
  // Window fields stay null and the drawing kind -1, so `run` is the one thing the row can
  // trigger.
  return {EntryAction, parent, name, caption, hint, run, nullptr, nullptr, -1, flags, 0, ctrlKey};
}
// A Runs row with a check mark. It takes no hint or shortcut; a checkable entry that needs either
// has to call Runs with EntryCheckable itself.
constexpr MenuEntry Checks(const char* parent, const char* name, const char* caption, Run run) {
  return Runs(parent, name, caption, run, nullptr, EntryCheckable);
}
// Builds a row whose action opens one or two windows by name. `run` is left null, since a method
// there would be connected instead of the windows. AnalisiIncrementale passes nullptr for `second`
// only to reach the flags.
constexpr MenuEntry Opens(const char* parent, const char* name, const char* caption, const char* window,
                          const char* second = nullptr, int flags = 0) {
  return {EntryAction, parent, name, caption, nullptr, nullptr, window, second, -1, flags, 0, Qt::Key_unknown};
}
// `run` and `window` must both stay null here, because the drawing kind is the last of the three
// that BuildMenus tests.
constexpr MenuEntry DrawingOptions(const char* parent, const char* name, const char* caption, int kind) {
  return {EntryAction, parent, name, caption, nullptr, nullptr, nullptr, nullptr, kind, 0, 0, Qt::Key_unknown};
}
// With no method, no window and kind -1, no branch of BuildMenus connects the action: it exists
// under its name, but triggering it does nothing through this table. It has no parent either, so
// no menu lists it.
constexpr MenuEntry Unbound(const char* name, const char* caption) {
  return {EntryAction, nullptr, name, caption, nullptr, nullptr, nullptr, nullptr, -1, 0, 0, Qt::Key_unknown};
}
// A null parent makes a top menu and a name makes a submenu. The row must come before its
// children, and its own position among the siblings decides where it appears.
constexpr MenuEntry MenuRow(const char* parent, const char* name, const char* caption, const char* hint = nullptr,
                         int helpContext = 0) {
  return {EntryMenu, parent, name, caption, hint, nullptr, nullptr, nullptr, -1, 0, helpContext, Qt::Key_unknown};
}
// Has no name, so nothing can refer to it later; its place in the table is its place in the menu.
constexpr MenuEntry Separator(const char* parent) {
  return {EntrySeparator, parent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0, 0, Qt::Key_unknown};
}

// Rows without a hint hold a null pointer, which becomes an empty string here, so the creating
// calls need no separate case for them.
QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace

// Works in two passes. The loop turns the table into menus and actions and connects what each
// action triggers; the connections after it look the top menus up by name, so they can only be
// made once the loop has created them.
void TMainForm::BuildMenus() {
  using namespace WindowName;
  using M = TMainForm;
  // Row order is menu order, because entries, separators and submenus are appended as the loop
  // meets them. The same method or window may serve several rows: ActionModello and ModelloGenera
  // are two separate actions that both run ActionModelloExecute. ActionTabulato is written out
  // field by field because Opens has no parameter for a hint.
  static const MenuEntry kEntries[] = {
      // Tool-bar actions that no menu shows.
      Runs(nullptr, "ActionDeleteItem", "Elimina riga", &M::ActionDeleteItemExecute,
           "Elimina riga alla posizione corrente del cursore"),
      Runs(nullptr, "ActionInsertItem", "Inserisci riga", &M::ActionInsertItemExecute,
           "Inserisci riga alla posizione corrente del cursore"),
      Runs(nullptr, "ActionPrevious", "Precedente", &M::ActionPreviousExecute, "Vai al precedente"),
      Runs(nullptr, "ActionNext", "Succesive", &M::ActionNextExecute, "Vai al successivo"),
      Runs(nullptr, "ActionGoUp", "Salu piano", &M::ActionGoUpExecute, "Vai al piano superiore"),
      Runs(nullptr, "ActionGoDown", "Scendi piano", &M::ActionGoDownExecute, "Vai al piano inferiore"),
      Runs(nullptr, "ActionModello", "Genera Modello", &M::ActionModelloExecute, "Genera ed esegue il check del modello"),
      Runs(nullptr, "ActionSolido", "Vista solido", &M::ActionSolidoExecute),
      Runs(nullptr, "ActionOpzioniDis", "Opzioni disegno", &M::ActionOpzioniDisExecute),
      Runs(nullptr, "ActionAnalisi", "Analisi elastica", &M::ActionAnalisiExecute),
      Runs(nullptr, "ActionProgetto", "&Tutto", &M::ActionProgettoExecute, "Esegui progetto armature"),
      {EntryAction, nullptr, "ActionTabulato", "&Tabulato", "Componi tabulato", nullptr, frmTab, nullptr, -1, 0, 0,
       Qt::Key_unknown},
      Runs(nullptr, "ActionDisegni", "Disegni", &M::ActionDisegniExecute, "Componi disegni"),
      // Actions bound to no menu entry or button.
      Unbound("ActionSezSpc", "Sezioni speciali"),
      Unbound("ActionDetSolai", "&Dettagli solaio"),
      Opens(nullptr, "ActionOpzioniGerarchia", "Opzioni &Gerarchia resistenze", tbGre),
      Runs(nullptr, "ActionWindowChiudiTutte", "&Elimina tutte", &M::WindowEliminaClick),
      Opens(nullptr, "ActionScansione", "Plastica a &Scansione", tbPsh),

      MenuRow(nullptr, "MenuFile", "&File", "Operazioni di lettura e scrittura su file", 3),
      Runs("MenuFile", "ActionFileNuovo", "&Nuovo", &M::ActionFileNuovoExecute, "Nuovo file"),
      Runs("MenuFile", "ActionFileApri", "&Apri", &M::ActionFileApriExecute, nullptr, 0, Qt::Key_O),
      Runs("MenuFile", "ActionFileSalva", "&Salva", &M::ActionFileSalvaExecute, "Salva file in formato binario", 0,
           Qt::Key_S),
      Runs("MenuFile", "ActionFileSalvaCome", "Salva &Come", &M::ActionFileSalvaComeExecute),
      Separator("MenuFile"),
      Runs("MenuFile", "FileEsportaScarichi", "Esporta scarichi in fondazione", &M::FileEsportaScarichiClick,
           "Esporta scarichi in fondazione per interfacciamento con Quarnet"),
      Runs("MenuFile", "FileEsportaPushover", "Esporta curve pushover", &M::FileEsportaPushoverClick),
      Separator("MenuFile"),
      Runs("MenuFile", "ActionFileEsci", "E&xit", &M::ActionFileEsciExecute),

      MenuRow(nullptr, "MenuDati", "&Dati", "Assegna o modifica i dati della struttura corrente ", 4),
      Opens("MenuDati", "ActionGenerali", "&Generali", grGen),
      Opens("MenuDati", "ActionLivelli", "&Livelli", grLiv),
      Opens("MenuDati", "ActionMontanti", "&Montanti", grMon),
      Opens("MenuDati", "ActionCampate", "&Campate", grCam),
      Opens("MenuDati", "ActionZone", "&Zone solaio", grCso),
      Opens("MenuDati", "ActionCarichi", "C&arichi", grLod),
      Separator("MenuDati"),
      MenuRow("MenuDati", "DatiSezioni", "&Sezioni"),
      Opens("DatiSezioni", "ActionSezTrv", "&Travi", grSzt),
      Opens("DatiSezioni", "ActionSezPil", "&Pilastri", grSzp),
      Opens("MenuDati", "ActionImpalcati", "&Impalcati", grTso),
      Opens("MenuDati", "ActionTplinto", "Plinti", grPln),
      Opens("MenuDati", "ActionCls", "Ca&lcestruzzo", grCls),
      Opens("MenuDati", "ActionFerri", "&Ferri", grBat),
      Separator("MenuDati"),
      MenuRow("MenuDati", "DatiElementi", "&Elementi"),
      Opens("DatiElementi", "ActionTravi", "&Travi", grTrv),
      Opens("DatiElementi", "ActionPilastri", "&Pilastri", grPil),
      Opens("DatiElementi", "ActionSolai", "&Solai", grSol, grDso),
      MenuRow("MenuDati", "DatiArmature", "&Armature"),
      Opens("DatiArmature", "DatiArmTrv", "&Travi", grAlt, grAtt),
      Opens("DatiArmature", "DatiArmPil", "&Pilastri", grAlp, grAtp),
      Opens("DatiArmature", "DatiArmPln", "P&linti", grApl),
      Opens("DatiArmature", "DatiArmPlt", "Pl&atee", grAplt),
      Separator("MenuDati"),
      Opens("MenuDati", "ActionCpyLivelli", "C&opia livelli", tbCopy),

      MenuRow(nullptr, "MenuEdit", "&Edit", "Edit grafico", 5),
      Runs("MenuEdit", "EditPianta", "&Piante", &M::ActionPianteExecute),
      Runs("MenuEdit", "EditTelai", "&Telai", &M::ActionTelaiExecute),
      Separator("MenuEdit"),
      MenuRow("MenuEdit", "EditArmature", "&Armature"),
      Opens("EditArmature", "EditArmTrv", "&Travi", frmVistaTrv),
      Opens("EditArmature", "EditArmPil", "&Pilastri", frmVistaPil),
      Opens("EditArmature", "EditArmPls", "Pila&strate", frmVistaPls),
      Opens("EditArmature", "EditArmPln", "P&linti", frmVistaPln),
      Opens("EditArmature", "EditArmPlt", "Pl&atee", frmVistaPlt),

      MenuRow(nullptr, "MenuModello", "&Modello", "Controllo dati", 6),
      Checks("MenuModello", "ModelloGenera", "Genera Modello", &M::ActionModelloExecute),
      Runs("MenuModello", "ModelloSolido", "Vista solido", &M::ActionSolidoExecute),

      MenuRow(nullptr, "MenuAnalisi", "&Analisi", "Analisi della struttura", 7),
      Checks("MenuAnalisi", "AnalisiElastica", "Analisi elastica", &M::ActionAnalisiExecute),
      Opens("MenuAnalisi", "AnalisiIncrementale", "Statica &Nonlineare", tbPsh, nullptr, EntryCheckable),
      Checks("MenuAnalisi", "AnalisiShakedown", "&Adattamento Plastico", &M::ActionShakeExecute),
      Separator("MenuAnalisi"),
      Opens("MenuAnalisi", "ActionNorma", "Contesto &Normativo", tbNorma),
      Opens("MenuAnalisi", "ActionpSismici", "&Parametri Sismici", tbPsm),
      Opens("MenuAnalisi", "ActionSpettro", "Sp&ettri Sismici", frmVistaSpe),
      Separator("MenuAnalisi"),
      Opens("MenuAnalisi", "OpzioniAnalisi", "&Opzioni di Analisi", tbOan),
      Opens("MenuAnalisi", "OpzioniVerifica", "Opzioni di &Verifica", tbOve),
      Opens("MenuAnalisi", "ActionOpzioniMod", "Opzioni &Modellazione", tbOmo, nullptr, EntryHidden),
      Opens("MenuAnalisi", "FattoriCarico", "&Fattori di Carico", grSlv),
      Separator("MenuAnalisi"),
      MenuRow("MenuAnalisi", "RisultatiAnalisi1", "&Risultati Analisi"),
      Opens("RisultatiAnalisi1", "RisAna_RigidezzeInterpiano", "Rigidezze interpiano", grPia),
      Opens("RisultatiAnalisi1", "RisAna_CarichiTravi", "Carichi tot. sulle travi", grSca),
      Opens("RisultatiAnalisi1", "RisAna_ScarichiFnd", "Scarichi in Fondazione", grScf),
      Opens("RisultatiAnalisi1", "RisAna_TensioniTer", "Tensioni sul Terreno", grTer),
      Opens("RisultatiAnalisi1", "RisAna_SollecitazioniTrv", "Sollecitazioni Travi", grStrv),
      Opens("RisultatiAnalisi1", "RisAna_SollecitazioniPil", "Sollecitazioni Pilastri", grSpil),
      Opens("RisultatiAnalisi1", "RisAna_SollecitazioniPan", "Sollecitazioni Pannelli", grSpan),
      Opens("RisultatiAnalisi1", "RisAna_SollecitazioniPlt", "Sollecitazioni Platee", grSplt),
      Opens("RisultatiAnalisi1", "RisAna_VerificaSpo", "Verifica Spostamenti", grVspt),
      Opens("RisultatiAnalisi1", "RisAna_VerificaSco", "Verifica Scorrimenti", grVsco),
      Opens("RisultatiAnalisi1", "RisAna_CurvePsh", "Curve Pushover", grEqp),
      MenuRow("MenuAnalisi", "DiaSoll", "Diagrammi sollecitazioni"),
      Opens("DiaSoll", "DiaSoll_Trv", "Diagrammi sollecitazioni travi", frmVistaDiaTrv),
      Opens("DiaSoll", "DiaSoll_Pil", "Diagrammi sollecitazioni pilastri", frmVistaDiaPil),

      MenuRow(nullptr, "MenuProgetto", "&Progetto", "Fase di progettazione", 8),
      MenuRow("MenuProgetto", "ProgettoArmatura", "&Armatura"),
      Checks("ProgettoArmatura", "ProgettoArmTrv", "T&ravi", &M::ActionArmTrvExecute),
      Checks("ProgettoArmatura", "ProgettoArmPil", "&Pilastri", &M::ActionArmPilExecute),
      Checks("ProgettoArmatura", "ProgettoArmPln", "P&linti", &M::ActionArmPlnExecute),
      Checks("ProgettoArmatura", "ProgettoArmPlt", "Pl&atee", &M::ActionArmPltExecute),
      Checks("ProgettoArmatura", "ProgettoTutto", "&Tutto", &M::ActionProgettoExecute),
      Runs("MenuProgetto", "ProgettoConsuntivo", "C&onsuntivo", &M::ProgettoConsuntivoClick),
      Runs("MenuProgetto", "ProgettoQuadroVer", "&Quadro verifiche", &M::ProgettoQuadroVerClick),
      Separator("MenuProgetto"),
      MenuRow("MenuProgetto", "ProgettoSpecifiche", "&Specifiche"),
      Opens("ProgettoSpecifiche", "ProgettoSpeGen", "&Generali", tbSpg),
      Opens("ProgettoSpecifiche", "ProgettoSpeTrv", "&Travi", grSpt),
      Opens("ProgettoSpecifiche", "ProgettoSpePil", "&Pilastri", grSpp),
      Opens("ProgettoSpecifiche", "ProgettoSpePar", "P&areti", grSpa),
      Opens("ProgettoSpecifiche", "ProgettoSpePlt", "P&latee", grSppl),
      MenuRow("MenuProgetto", "ProgettoDiametri", "&Diametri"),
      Opens("ProgettoDiametri", "ProgettoDiaTrv", "&Travi", grFet),
      Opens("ProgettoDiametri", "ProgettoDiaPil", "&Pilastri", grFep),
      Opens("ProgettoDiametri", "ProgettoDiaPar", "P&areti", grFepa),
      Opens("ProgettoDiametri", "ProgettoDiaPlt", "P&latee", grSppl),

      MenuRow(nullptr, "MenuStampa", "&Stampa", "Stampa dei tabulati e dei disegni", 9),
      Opens("MenuStampa", "StampaTabulati", "&Tabulati", frmTab),
      Runs("MenuStampa", "StampaDisegni", "Disegni", &M::ActionDisegniExecute),
      Separator("MenuStampa"),
      Runs("MenuStampa", "StampaStampante", "&Stampante", &M::StampaStampanteClick),
      MenuRow("MenuStampa", "StampaOpzioni", "Opzioni"),
      DrawingOptions("StampaOpzioni", "OpzioniDisPiante", "Disegno Piante", 0),
      DrawingOptions("StampaOpzioni", "OpzioniDisTravi", "Disegno Travi", 4),
      DrawingOptions("StampaOpzioni", "OpzioniDisPilastri", "Disegno Pilastri", 5),
      DrawingOptions("StampaOpzioni", "DisegnoPilastrate1", "Disegno Pilastrate", 6),
      DrawingOptions("StampaOpzioni", "OpzioniDisPlinti", "Disegno Plinti", 7),
      DrawingOptions("StampaOpzioni", "OpzioniDisTelai", "Disegno Telai", 1),
      DrawingOptions("StampaOpzioni", "OpzioniDisPlatee", "Disegno Platee", 8),
      Opens("StampaOpzioni", "OpzioniDisSolido", "Disegno Solido", grOdm),
      Separator("StampaOpzioni"),
      Opens("StampaOpzioni", "OpzioniFoglioDis", "Foglio disegno", frmPagDis),
      Opens("StampaOpzioni", "OpzioniFoglioTab", "Foglio tabulato", frmPagTab),

      MenuRow(nullptr, "MenuWindow", "&Window", "Disposizione delle finestre"),
      Runs("MenuWindow", "WindowCascata", "&Cascata", &M::WindowCascataClick),
      Runs("MenuWindow", "WindowAffianca", "&Affianca", &M::WindowAffiancaClick),
      Runs("MenuWindow", "WindowElimina", "&Elimina tutte", &M::WindowEliminaClick),

      MenuRow(nullptr, "MenuHelp", "&Help"),
      Runs("MenuHelp", "HelpGuida", "&Guida in linea", &M::HelpGuidaClick),
      Separator("MenuHelp"),
      Runs("MenuHelp", "HelpAbout", "&About", &M::HelpAboutClick),
  };

  for (const MenuEntry& e : kEntries) {
    // Null for top menus and for actions that belong to no menu. For the others the lookup relies
    // on the parent's row having been handled in an earlier turn of the loop.
    QMenu* parent = e.parent ? Menu(e.parent) : nullptr;
    if (e.kind == EntrySeparator) {
      // A separator without a parent has nowhere to go and is skipped.
      if (parent) parent->addSeparator();
      continue;
    }
    if (e.kind == EntryMenu) {
      // The flags, shortcut and targets of a menu row are not looked at.
      NewMenu(parent, e.name, Utf8(e.caption), Utf8(e.hint), e.helpContext);
      continue;
    }
    // The action is made first and placed afterwards, so one with no parent goes through the same
    // steps and merely skips the menu.
    QAction* a = NewAction(e.name, Utf8(e.caption), Utf8(e.hint));
    // Adding an existing action to a QMenu does not hand over its ownership.
    if (parent) parent->addAction(a);
    // For ActionFileSalva this gives Ctrl+S. On macOS Qt maps Qt::CTRL to the Command key.
    if (e.ctrlKey != Qt::Key_unknown) a->setShortcut(QKeySequence(Qt::CTRL | e.ctrlKey));
    // Qt flips the mark of a checkable action when it is clicked, before triggered is emitted, so
    // the mark by itself doesn't prove that the command succeeded.
    if (e.flags & EntryCheckable) a->setCheckable(true);
    if (e.flags & EntryHidden) a->setVisible(false);
    if (e.run) {
      // triggered carries a bool that these methods don't take; Qt drops the surplus argument.
      connect(a, &QAction::triggered, this, e.run);
    } else if (e.window) {
      // Copies of the two pointers go into the lambda, so it doesn't depend on the loop's
      // reference `e` when it runs much later.
      const char* first = e.window;
      const char* second = e.second;
      // Passing `this` as the context object makes Qt drop the connection when the form is
      // destroyed, so the lambda can't run on a dead form. `second` may be null and is handed on
      // as it is.
      connect(a, &QAction::triggered, this, [this, first, second] { OpenWindows(first, second); });
    } else if (e.drawingKind >= 0) {
      const int kind = e.drawingKind;
      connect(a, &QAction::triggered, this, [this, kind] { ShowDrawingOptions(kind); });
    }
  }

  // Opening a top menu re-evaluates the enabling; the model menu also commits
  // the seismic parameters window when it is the active form.
  for (const char* name : {"MenuFile", "MenuDati", "MenuEdit", "MenuAnalisi", "MenuProgetto", "MenuStampa",
                           "MenuWindow", "MenuHelp"})
    connect(Menu(name), &QMenu::aboutToShow, this, &TMainForm::UpdateMenuItems);
  // MenuModello is absent from the list above because this handler calls UpdateMenuItems itself
  // and then does the extra commit. Adding it to the list as well would run the update twice per
  // opening.
  connect(Menu("MenuModello"), &QMenu::aboutToShow, this, [this] {
    UpdateMenuItems();
    QWidget* form = ActiveForm();
    if (NameOfWidget(form) == WindowName::tbPsm) {
      const WindowClassEntry* entry = FindWindowClass(WindowName::tbPsm);
      // Both tests are needed: the lookup can yield null, and an entry may have no commit
      // function.
      if (entry && entry->commit) entry->commit(form);
    }
  });
  // The second connection on this menu. Qt calls slots in the order they were connected, so the
  // window list is filled after UpdateMenuItems has run.
  connect(Menu("MenuWindow"), &QMenu::aboutToShow, this, &TMainForm::FillWindowList);
}
