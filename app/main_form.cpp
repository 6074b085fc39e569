#include "app/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/about.h"
#include "app/analysis_commands.h"
#include "app/menu_state.h"
#include "app/not_available.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/files/column_base_loads.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/files/project_file.h"
#include "model/hub/window_names.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/ui.h"

TMainForm* MainForm = nullptr;
std::string CurrentFileName;

namespace fs = std::filesystem;

namespace {

const QString kProgramCaption = QStringLiteral("Tovanel3 2000");

// The dialogs' filters (Qt's form of the original "description|pattern" pairs).
const QStringList kOpenFilters = {QStringLiteral("Progetti Pelsar (*.pel)"), QStringLiteral("File di testo (*.txt)")};
const QStringList kSaveFilters = kOpenFilters;
const QStringList kExportFilters = {QStringLiteral("File di testo (*.txt)")};

// The dialogs start in the folder "Dati" of the working folder, else of the
// program folder.
QString DataFolder() {
  const QDir here(QDir::currentPath());
  if (here.exists(QStringLiteral("Dati"))) return here.filePath(QStringLiteral("Dati"));
  const QDir program(QFile::decodeName(ProgramFolder.c_str()));
  if (!ProgramFolder.empty() && program.exists(QStringLiteral("Dati"))) return program.filePath(QStringLiteral("Dati"));
  return here.path();
}

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The position of the last "." of the file name part of a path; npos when the
// name has none.
size_t LastDotOfName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

bool ModelValid() { return ProjectStateFlags.flag[FlagModel] != 0; }

void EnsureModel(int phase) { Analysis().EnsureModelForPhase(phase); }

// Sets a label's text only when it changed (the idle update runs often).
void SetText(QLabel* label, const QString& text) {
  if (label && label->text() != text) label->setText(text);
}

}  // namespace

QString MainCaption(const std::string& fileName) {
  if (fileName.empty()) return kProgramCaption;
  return kProgramCaption + QStringLiteral(" >> ") + QFile::decodeName(fileName.c_str());
}

std::string TextProjectStem(const std::string& path) {
  const size_t dot = LastDotOfName(path);
  return dot == std::string::npos ? path + "." : path.substr(0, dot + 1);
}

std::string BinaryProjectFileName(const std::string& fileName) { return TextProjectStem(fileName) + "pel"; }

bool SaveBinaryWithBackup(const std::string& target) {
  const std::string temp = target + ".new";
  const std::string backup = TextProjectStem(target) + "bak";
  std::error_code ec;
  auto failed = [&]() {
    fs::remove(fs::path(temp), ec);
    if (Building) Building->saved = 0;
    return false;
  };
  if (!SaveProject(ProjectFileBinary, temp)) return failed();
  const bool hadTarget = fs::exists(fs::path(target), ec);
  if (hadTarget) {
    if (fs::exists(fs::path(backup), ec)) fs::remove(fs::path(backup), ec);
    fs::rename(fs::path(target), fs::path(backup), ec);
    if (ec) return failed();
  }
  fs::rename(fs::path(temp), fs::path(target), ec);
  if (ec) {
    // Put the previous file back where it was.
    std::error_code ignored;
    if (hadTarget) fs::rename(fs::path(backup), fs::path(target), ignored);
    return failed();
  }
  return true;
}

// ---- construction --------------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
  MainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(kProgramCaption);
  setProperty("helpContext", 1);
  mdi_->setObjectName(QStringLiteral("MdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi_->setBackground(QApplication::palette().brush(QPalette::Dark));
  setCentralWidget(mdi_);
  // The child windows never make the main window larger than it is.
  mdi_->setMinimumSize(200, 100);

  BuildMenus();
  BuildToolBar();
  BuildStatusBar();

  // The form's own font; menus, bars and child windows keep the desktop's
  // (every attribute set, so nothing of the form's font is inherited).
  QFont desktop = QApplication::font();
  desktop.setFamily(desktop.family());
  desktop.setWeight(desktop.weight());
  desktop.setItalic(desktop.italic());
  if (desktop.pixelSize() > 0)
    desktop.setPixelSize(desktop.pixelSize());
  else
    desktop.setPointSizeF(desktop.pointSizeF());
  QFont formFont(QStringLiteral("Arial"));
  formFont.setBold(true);
  formFont.setPixelSize(13);
  setFont(formFont);
  for (QWidget* w : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(toolBar_),
                     static_cast<QWidget*>(statusBar()), static_cast<QWidget*>(mdi_)})
    w->setFont(desktop);

  // Client area 1008 x 710 below the menu bar.
  resize(1008, 710 + menuBar()->sizeHint().height());

  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { ActiveFormChanged(); });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::ApplicationShortcut);
  connect(help, &QShortcut::activated, this, [] {
    QWidget* form = ActiveForm();
    ShowHelp(form ? form->property("helpContext").toInt() : 1);
  });
}

TMainForm::~TMainForm() {
  // FormDestroy.
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);
  // The MDI area announces its last active window while it is torn down,
  // after this window has stopped being a TMainForm.
  disconnect(mdi_, nullptr, this, nullptr);
  DestroyBuilding();
  if (MainForm == this) MainForm = nullptr;
}

QAction* TMainForm::NewAction(const char* name, const QString& caption, const QString& hint) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) {
    action->setToolTip(hint);
    action->setStatusTip(hint);
  }
  actions_[name] = action;
  return action;
}

QMenu* TMainForm::NewMenu(QMenu* parent, const char* name, const QString& caption, const QString& hint,
                          int helpContext) {
  QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) menu->menuAction()->setStatusTip(hint);
  if (helpContext) menu->setProperty("helpContext", helpContext);
  menu->installEventFilter(this);
  actions_[name] = menu->menuAction();
  menus_[name] = menu;
  return menu;
}

QAction* TMainForm::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* TMainForm::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

void TMainForm::OpenWindows(const char* first, const char* second) {
  if (!OpenOrTell(first)) return;
  if (second) OpenOrTell(second);
}

QString TMainForm::CommandCaption() const {
  auto* action = qobject_cast<QAction*>(sender());
  return action ? action->text() : QString();
}

QWidget* TMainForm::OpenOrTell(const char* name) {
  QWidget* window = ShowOrCreate(name);
  if (!window && !HasWindowCreator(name)) ShowNotYetAvailable(CommandCaption());
  return window;
}

void TMainForm::BuildMenus() {
  using namespace WindowName;
  auto on = [this](QAction* a, auto handler) { connect(a, &QAction::triggered, this, handler); };
  auto opens = [this](QAction* a, const char* first, const char* second = nullptr) {
    connect(a, &QAction::triggered, this, [this, first, second] { OpenWindows(first, second); });
  };
  auto entry = [this](QMenu* m, const char* name, const QString& caption, const QString& hint = QString()) {
    QAction* a = NewAction(name, caption, hint);
    m->addAction(a);
    return a;
  };
  auto checkable = [](QAction* a) {
    a->setCheckable(true);
    return a;
  };

  // Tool-bar actions that no menu shows.
  on(NewAction("ActionDeleteItem", QStringLiteral("Elimina riga"),
               QStringLiteral("Elimina riga alla posizione corrente del cursore")),
     &TMainForm::ActionDeleteItemExecute);
  on(NewAction("ActionInsertItem", QStringLiteral("Inserisci riga"),
               QStringLiteral("Inserisci riga alla posizione corrente del cursore")),
     &TMainForm::ActionInsertItemExecute);
  on(NewAction("ActionPrevious", QStringLiteral("Precedente"), QStringLiteral("Vai al precedente")),
     &TMainForm::ActionPreviousExecute);
  on(NewAction("ActionNext", QStringLiteral("Succesive"), QStringLiteral("Vai al successivo")),
     &TMainForm::ActionNextExecute);
  on(NewAction("ActionGoUp", QStringLiteral("Salu piano"), QStringLiteral("Vai al piano superiore")),
     &TMainForm::ActionGoUpExecute);
  on(NewAction("ActionGoDown", QStringLiteral("Scendi piano"), QStringLiteral("Vai al piano inferiore")),
     &TMainForm::ActionGoDownExecute);
  on(NewAction("ActionModello", QStringLiteral("Genera Modello"), QStringLiteral("Genera ed esegue il check del modello")),
     &TMainForm::ActionModelloExecute);
  on(NewAction("ActionSolido", QStringLiteral("Vista solido")), &TMainForm::ActionSolidoExecute);
  on(NewAction("ActionOpzioniDis", QStringLiteral("Opzioni disegno")), &TMainForm::ActionOpzioniDisExecute);
  on(NewAction("ActionAnalisi", QStringLiteral("Analisi elastica")), &TMainForm::ActionAnalisiExecute);
  on(NewAction("ActionProgetto", QStringLiteral("&Tutto"), QStringLiteral("Esegui progetto armature")),
     &TMainForm::ActionProgettoExecute);
  on(NewAction("ActionTabulato", QStringLiteral("&Tabulato"), QStringLiteral("Componi tabulato")),
     [this] { OpenOrTell(frmTab); });
  on(NewAction("ActionDisegni", QStringLiteral("Disegni"), QStringLiteral("Componi disegni")),
     &TMainForm::ActionDisegniExecute);
  // Actions bound to no menu entry or button.
  NewAction("ActionSezSpc", QStringLiteral("Sezioni speciali"));
  NewAction("ActionDetSolai", QStringLiteral("&Dettagli solaio"));
  opens(NewAction("ActionOpzioniGerarchia", QStringLiteral("Opzioni &Gerarchia resistenze")), tbGre);
  on(NewAction("ActionWindowChiudiTutte", QStringLiteral("&Elimina tutte")), &TMainForm::WindowEliminaClick);
  on(NewAction("ActionScansione", QStringLiteral("Plastica a &Scansione")), [this] { OpenOrTell(tbPsh); });

  // &File
  QMenu* file = NewMenu(nullptr, "MenuFile", QStringLiteral("&File"),
                        QStringLiteral("Operazioni di lettura e scrittura su file"), 3);
  QAction* a = entry(file, "ActionFileNuovo", QStringLiteral("&Nuovo"), QStringLiteral("Nuovo file"));
  on(a, &TMainForm::ActionFileNuovoExecute);
  a = entry(file, "ActionFileApri", QStringLiteral("&Apri"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  on(a, &TMainForm::ActionFileApriExecute);
  a = entry(file, "ActionFileSalva", QStringLiteral("&Salva"), QStringLiteral("Salva file in formato binario"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  on(a, &TMainForm::ActionFileSalvaExecute);
  on(entry(file, "ActionFileSalvaCome", QStringLiteral("Salva &Come")), &TMainForm::ActionFileSalvaComeExecute);
  file->addSeparator();
  on(entry(file, "FileEsportaScarichi", QStringLiteral("Esporta scarichi in fondazione"),
           QStringLiteral("Esporta scarichi in fondazione per interfacciamento con Quarnet")),
     &TMainForm::FileEsportaScarichiClick);
  on(entry(file, "FileEsportaPushover", QStringLiteral("Esporta curve pushover")),
     &TMainForm::FileEsportaPushoverClick);
  file->addSeparator();
  on(entry(file, "ActionFileEsci", QStringLiteral("E&xit")), &TMainForm::ActionFileEsciExecute);

  // &Dati
  QMenu* dati = NewMenu(nullptr, "MenuDati", QStringLiteral("&Dati"),
                        QStringLiteral("Assegna o modifica i dati della struttura corrente "), 4);
  opens(entry(dati, "ActionGenerali", QStringLiteral("&Generali")), grGen);
  opens(entry(dati, "ActionLivelli", QStringLiteral("&Livelli")), grLiv);
  opens(entry(dati, "ActionMontanti", QStringLiteral("&Montanti")), grMon);
  opens(entry(dati, "ActionCampate", QStringLiteral("&Campate")), grCam);
  opens(entry(dati, "ActionZone", QStringLiteral("&Zone solaio")), grCso);
  opens(entry(dati, "ActionCarichi", QStringLiteral("C&arichi")), grLod);
  dati->addSeparator();
  QMenu* sezioni = NewMenu(dati, "DatiSezioni", QStringLiteral("&Sezioni"));
  opens(entry(sezioni, "ActionSezTrv", QStringLiteral("&Travi")), grSzt);
  opens(entry(sezioni, "ActionSezPil", QStringLiteral("&Pilastri")), grSzp);
  opens(entry(dati, "ActionImpalcati", QStringLiteral("&Impalcati")), grTso);
  opens(entry(dati, "ActionTplinto", QStringLiteral("Plinti")), grPln);
  opens(entry(dati, "ActionCls", QStringLiteral("Ca&lcestruzzo")), grCls);
  opens(entry(dati, "ActionFerri", QStringLiteral("&Ferri")), grBat);
  dati->addSeparator();
  QMenu* elementi = NewMenu(dati, "DatiElementi", QStringLiteral("&Elementi"));
  opens(entry(elementi, "ActionTravi", QStringLiteral("&Travi")), grTrv);
  opens(entry(elementi, "ActionPilastri", QStringLiteral("&Pilastri")), grPil);
  opens(entry(elementi, "ActionSolai", QStringLiteral("&Solai")), grSol, grDso);
  QMenu* armature = NewMenu(dati, "DatiArmature", QStringLiteral("&Armature"));
  opens(entry(armature, "DatiArmTrv", QStringLiteral("&Travi")), grAlt, grAtt);
  opens(entry(armature, "DatiArmPil", QStringLiteral("&Pilastri")), grAlp, grAtp);
  opens(entry(armature, "DatiArmPln", QStringLiteral("P&linti")), grApl);
  opens(entry(armature, "DatiArmPlt", QStringLiteral("Pl&atee")), grAplt);
  dati->addSeparator();
  opens(entry(dati, "ActionCpyLivelli", QStringLiteral("C&opia livelli")), tbCopy);

  // &Edit
  QMenu* edit = NewMenu(nullptr, "MenuEdit", QStringLiteral("&Edit"), QStringLiteral("Edit grafico"), 5);
  on(entry(edit, "EditPianta", QStringLiteral("&Piante")), &TMainForm::ActionPianteExecute);
  on(entry(edit, "EditTelai", QStringLiteral("&Telai")), &TMainForm::ActionTelaiExecute);
  edit->addSeparator();
  QMenu* editArm = NewMenu(edit, "EditArmature", QStringLiteral("&Armature"));
  opens(entry(editArm, "EditArmTrv", QStringLiteral("&Travi")), frmVistaTrv);
  opens(entry(editArm, "EditArmPil", QStringLiteral("&Pilastri")), frmVistaPil);
  opens(entry(editArm, "EditArmPls", QStringLiteral("Pila&strate")), frmVistaPls);
  opens(entry(editArm, "EditArmPln", QStringLiteral("P&linti")), frmVistaPln);
  opens(entry(editArm, "EditArmPlt", QStringLiteral("Pl&atee")), frmVistaPlt);

  // &Modello
  QMenu* modello = NewMenu(nullptr, "MenuModello", QStringLiteral("&Modello"), QStringLiteral("Controllo dati"), 6);
  on(checkable(entry(modello, "ModelloGenera", QStringLiteral("Genera Modello"))), &TMainForm::ActionModelloExecute);
  on(entry(modello, "ModelloSolido", QStringLiteral("Vista solido")), &TMainForm::ActionSolidoExecute);

  // &Analisi
  QMenu* analisi =
      NewMenu(nullptr, "MenuAnalisi", QStringLiteral("&Analisi"), QStringLiteral("Analisi della struttura"), 7);
  on(checkable(entry(analisi, "AnalisiElastica", QStringLiteral("Analisi elastica"))),
     &TMainForm::ActionAnalisiExecute);
  on(checkable(entry(analisi, "AnalisiIncrementale", QStringLiteral("Statica &Nonlineare"))),
     [this] { OpenOrTell(tbPsh); });
  on(checkable(entry(analisi, "AnalisiShakedown", QStringLiteral("&Adattamento Plastico"))),
     &TMainForm::ActionShakeExecute);
  analisi->addSeparator();
  opens(entry(analisi, "ActionNorma", QStringLiteral("Contesto &Normativo")), tbNorma);
  opens(entry(analisi, "ActionpSismici", QStringLiteral("&Parametri Sismici")), tbPsm);
  opens(entry(analisi, "ActionSpettro", QStringLiteral("Sp&ettri Sismici")), frmVistaSpe);
  analisi->addSeparator();
  opens(entry(analisi, "OpzioniAnalisi", QStringLiteral("&Opzioni di Analisi")), tbOan);
  opens(entry(analisi, "OpzioniVerifica", QStringLiteral("Opzioni di &Verifica")), tbOve);
  QAction* modellazione = entry(analisi, "ActionOpzioniMod", QStringLiteral("Opzioni &Modellazione"));
  modellazione->setVisible(false);
  opens(modellazione, tbOmo);
  opens(entry(analisi, "FattoriCarico", QStringLiteral("&Fattori di Carico")), grSlv);
  analisi->addSeparator();
  QMenu* risultati = NewMenu(analisi, "RisultatiAnalisi1", QStringLiteral("&Risultati Analisi"));
  opens(entry(risultati, "RisAna_RigidezzeInterpiano", QStringLiteral("Rigidezze interpiano")), grPia);
  opens(entry(risultati, "RisAna_CarichiTravi", QStringLiteral("Carichi tot. sulle travi")), grSca);
  opens(entry(risultati, "RisAna_ScarichiFnd", QStringLiteral("Scarichi in Fondazione")), grScf);
  opens(entry(risultati, "RisAna_TensioniTer", QStringLiteral("Tensioni sul Terreno")), grTer);
  opens(entry(risultati, "RisAna_SollecitazioniTrv", QStringLiteral("Sollecitazioni Travi")), grStrv);
  opens(entry(risultati, "RisAna_SollecitazioniPil", QStringLiteral("Sollecitazioni Pilastri")), grSpil);
  opens(entry(risultati, "RisAna_SollecitazioniPan", QStringLiteral("Sollecitazioni Pannelli")), grSpan);
  opens(entry(risultati, "RisAna_SollecitazioniPlt", QStringLiteral("Sollecitazioni Platee")), grSplt);
  opens(entry(risultati, "RisAna_VerificaSpo", QStringLiteral("Verifica Spostamenti")), grVspt);
  opens(entry(risultati, "RisAna_VerificaSco", QStringLiteral("Verifica Scorrimenti")), grVsco);
  opens(entry(risultati, "RisAna_CurvePsh", QStringLiteral("Curve Pushover")), grEqp);
  QMenu* diagrammi = NewMenu(analisi, "DiaSoll", QStringLiteral("Diagrammi sollecitazioni"));
  opens(entry(diagrammi, "DiaSoll_Trv", QStringLiteral("Diagrammi sollecitazioni travi")), frmVistaDiaTrv);
  opens(entry(diagrammi, "DiaSoll_Pil", QStringLiteral("Diagrammi sollecitazioni pilastri")), frmVistaDiaPil);

  // &Progetto
  QMenu* progetto =
      NewMenu(nullptr, "MenuProgetto", QStringLiteral("&Progetto"), QStringLiteral("Fase di progettazione"), 8);
  QMenu* armatura = NewMenu(progetto, "ProgettoArmatura", QStringLiteral("&Armatura"));
  on(checkable(entry(armatura, "ProgettoArmTrv", QStringLiteral("T&ravi"))), &TMainForm::ActionArmTrvExecute);
  on(checkable(entry(armatura, "ProgettoArmPil", QStringLiteral("&Pilastri"))), &TMainForm::ActionArmPilExecute);
  on(checkable(entry(armatura, "ProgettoArmPln", QStringLiteral("P&linti"))), &TMainForm::ActionArmPlnExecute);
  on(checkable(entry(armatura, "ProgettoArmPlt", QStringLiteral("Pl&atee"))), &TMainForm::ActionArmPltExecute);
  on(checkable(entry(armatura, "ProgettoTutto", QStringLiteral("&Tutto"))), &TMainForm::ActionProgettoExecute);
  on(entry(progetto, "ProgettoConsuntivo", QStringLiteral("C&onsuntivo")), &TMainForm::ProgettoConsuntivoClick);
  on(entry(progetto, "ProgettoQuadroVer", QStringLiteral("&Quadro verifiche")), &TMainForm::ProgettoQuadroVerClick);
  progetto->addSeparator();
  QMenu* specifiche = NewMenu(progetto, "ProgettoSpecifiche", QStringLiteral("&Specifiche"));
  opens(entry(specifiche, "ProgettoSpeGen", QStringLiteral("&Generali")), tbSpg);
  opens(entry(specifiche, "ProgettoSpeTrv", QStringLiteral("&Travi")), grSpt);
  opens(entry(specifiche, "ProgettoSpePil", QStringLiteral("&Pilastri")), grSpp);
  opens(entry(specifiche, "ProgettoSpePar", QStringLiteral("P&areti")), grSpa);
  opens(entry(specifiche, "ProgettoSpePlt", QStringLiteral("P&latee")), grSppl);
  QMenu* diametri = NewMenu(progetto, "ProgettoDiametri", QStringLiteral("&Diametri"));
  opens(entry(diametri, "ProgettoDiaTrv", QStringLiteral("&Travi")), grFet);
  opens(entry(diametri, "ProgettoDiaPil", QStringLiteral("&Pilastri")), grFep);
  opens(entry(diametri, "ProgettoDiaPar", QStringLiteral("P&areti")), grFepa);
  opens(entry(diametri, "ProgettoDiaPlt", QStringLiteral("P&latee")), grSppl);

  // &Stampa
  QMenu* stampa = NewMenu(nullptr, "MenuStampa", QStringLiteral("&Stampa"),
                          QStringLiteral("Stampa dei tabulati e dei disegni"), 9);
  on(entry(stampa, "StampaTabulati", QStringLiteral("&Tabulati")), [this] { OpenOrTell(frmTab); });
  on(entry(stampa, "StampaDisegni", QStringLiteral("Disegni")), &TMainForm::ActionDisegniExecute);
  stampa->addSeparator();
  on(entry(stampa, "StampaStampante", QStringLiteral("&Stampante")), &TMainForm::StampaStampanteClick);
  QMenu* opzioni = NewMenu(stampa, "StampaOpzioni", QStringLiteral("Opzioni"));
  on(entry(opzioni, "OpzioniDisPiante", QStringLiteral("Disegno Piante")), [this] { ShowDrawingOptions(0); });
  on(entry(opzioni, "OpzioniDisTravi", QStringLiteral("Disegno Travi")), [this] { ShowDrawingOptions(4); });
  on(entry(opzioni, "OpzioniDisPilastri", QStringLiteral("Disegno Pilastri")), [this] { ShowDrawingOptions(5); });
  on(entry(opzioni, "DisegnoPilastrate1", QStringLiteral("Disegno Pilastrate")), [this] { ShowDrawingOptions(6); });
  on(entry(opzioni, "OpzioniDisPlinti", QStringLiteral("Disegno Plinti")), [this] { ShowDrawingOptions(7); });
  on(entry(opzioni, "OpzioniDisTelai", QStringLiteral("Disegno Telai")), [this] { ShowDrawingOptions(1); });
  on(entry(opzioni, "OpzioniDisPlatee", QStringLiteral("Disegno Platee")), [this] { ShowDrawingOptions(8); });
  opens(entry(opzioni, "OpzioniDisSolido", QStringLiteral("Disegno Solido")), grOdm);
  opzioni->addSeparator();
  opens(entry(opzioni, "OpzioniFoglioDis", QStringLiteral("Foglio disegno")), frmPagDis);
  opens(entry(opzioni, "OpzioniFoglioTab", QStringLiteral("Foglio tabulato")), frmPagTab);

  // &Window
  QMenu* window =
      NewMenu(nullptr, "MenuWindow", QStringLiteral("&Window"), QStringLiteral("Disposizione delle finestre"));
  on(entry(window, "WindowCascata", QStringLiteral("&Cascata")), &TMainForm::WindowCascataClick);
  on(entry(window, "WindowAffianca", QStringLiteral("&Affianca")), &TMainForm::WindowAffiancaClick);
  on(entry(window, "WindowElimina", QStringLiteral("&Elimina tutte")), &TMainForm::WindowEliminaClick);

  // &Help
  QMenu* help = NewMenu(nullptr, "MenuHelp", QStringLiteral("&Help"));
  on(entry(help, "HelpGuida", QStringLiteral("&Guida in linea")), &TMainForm::HelpGuidaClick);
  help->addSeparator();
  on(entry(help, "HelpAbout", QStringLiteral("&About")), &TMainForm::HelpAboutClick);

  // Opening a top menu re-evaluates the enabling; the model menu also commits
  // the seismic parameters window when it is the active form.
  for (const char* name : {"MenuFile", "MenuDati", "MenuEdit", "MenuAnalisi", "MenuProgetto", "MenuStampa",
                           "MenuWindow", "MenuHelp"})
    connect(Menu(name), &QMenu::aboutToShow, this, &TMainForm::UpdateMenuItems);
  connect(modello, &QMenu::aboutToShow, this, [this] {
    UpdateMenuItems();
    QWidget* form = ActiveForm();
    if (NameOfWidget(form) == tbPsm) {
      const WindowClassEntry* entry = FindWindowClass(tbPsm);
      if (entry && entry->commit) entry->commit(form);
    }
  });
  connect(window, &QMenu::aboutToShow, this, &TMainForm::FillWindowList);
}

void TMainForm::BuildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("ToolBar2"));
  toolBar_->setObjectName(QStringLiteral("ToolBar2"));
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->setStyleSheet(QStringLiteral(
      "QToolBar#ToolBar2 { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
      "stop:0 #fdfdfd, stop:1 #d4dbe6); }"));
  const struct {
    const char* name;
    ToolBarImage image;
  } buttons[] = {
      {"ActionFileNuovo", ImageNew},       {"ActionFileApri", ImageOpen},     {"ActionFileSalva", ImageSave},
      {nullptr, ImageNew},                 {"ActionDeleteItem", ImageDelete}, {"ActionInsertItem", ImageInsert},
      {nullptr, ImageNew},                 {"ActionPrevious", ImagePrevious}, {"ActionNext", ImageNext},
      {"ActionGoUp", ImageUp},             {"ActionGoDown", ImageDown},       {nullptr, ImageNew},
      {"ActionModello", ImageModel},       {"ActionSolido", ImageSolid},      {"ActionOpzioniDis", ImageDrawingOptions},
      {"ActionAnalisi", ImageAnalysis},    {nullptr, ImageNew},               {"ActionProgetto", ImageDesign},
      {nullptr, ImageNew},                 {"ActionTabulato", ImageReport},   {"ActionDisegni", ImageDrawings},
  };
  for (const auto& b : buttons) {
    if (!b.name) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* a = Action(b.name);
    a->setIcon(ToolBarIcon(b.image));
    toolBar_->addAction(a);
  }
}

void TMainForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  // The three panels are placed by hand, so they never hold the window wider
  // than it is.
  panelBox_ = new QWidget(bar);
  panelBox_->setMinimumWidth(0);
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(panelBox_);
    panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    panels_[i]->setTextFormat(Qt::PlainText);
    panels_[i]->setIndent(2);
  }
  panelBox_->setFixedHeight(panels_[0]->sizeHint().height() + 2);
  bar->addWidget(panelBox_, 1);
}

// ---- start-up, resizing, closing ----------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QMainWindow::showEvent(event);
}

void TMainForm::FormShow() {
  setWindowIcon(ProgramIcon());
  QApplication::setWindowIcon(ProgramIcon());
  CurrentFileName.clear();
  setWindowTitle(kProgramCaption);
  setProperty("helpContext", 1);
  Flux.Reset();
  CreateBuilding();
  Building->saved = 1;
  ProgramFolder = Native(QCoreApplication::applicationDirPath()) + "/";
  HelpFile() = ProgramFolder + "Pel.hlp";
  // The enabling follows the active window.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { ActiveFormChanged(); });
  qApp->installEventFilter(this);
  RegisterProgramCursors();
  // The window's hint (string 9085) has no text.
  setStatusTip(QString());
  UpdateMenuItems();
  FormResize();
  CentreAboutBox();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TMainForm::FormResize() {
  const int w = width();
  panelWidths_[0] = static_cast<int>(w * 0.3);
  panelWidths_[1] = static_cast<int>(w * 0.2);
  panelWidths_[2] = static_cast<int>(w * 0.5);
  // A panel whose text needs more than its share takes it from the last one.
  auto needed = [this](int i) {
    const QString text = panels_[i]->text();
    if (text.isEmpty()) return 0;
    return panels_[i]->fontMetrics().horizontalAdvance(text) + 2 * panels_[i]->frameWidth() +
           2 * panels_[i]->indent() + 4;
  };
  panelWidths_[0] = std::min(std::max(panelWidths_[0], needed(0)), std::max(0, w - 40));
  panelWidths_[1] = std::min(std::max(panelWidths_[1], needed(1)), std::max(0, w - panelWidths_[0] - 20));
  panelWidths_[2] = std::max(0, std::min(panelWidths_[2], w - panelWidths_[0] - panelWidths_[1]));
  const int h = panelBox_->height();
  int x = 0;
  for (int i = 0; i < 3; ++i) {
    panels_[i]->setGeometry(x, 0, panelWidths_[i], h);
    x += panelWidths_[i];
  }
}

int TMainForm::PanelWidth(int panel) const { return panel >= 0 && panel < 3 ? panelWidths_[panel] : 0; }

QString TMainForm::PanelText(int panel) const { return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString(); }

void TMainForm::SetPanel(int panel, const QString& text) {
  if (panels_[panel]->text() == text) return;
  SetText(panels_[panel], text);
  FormResize();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  WindowEliminaClick();
  if (Building && Building->saved == 0) {
    const int answer = ShowMessage(9039, 9040, IconQuestion, ButtonsYesNoCancel);
    if (answer == AnswerCancel) {
      event->ignore();
      return;
    }
    if (answer == AnswerYes) {
      ActionFileSalvaExecute();
      // A save that failed or was cancelled keeps the program open.
      if (!Building || Building->saved != 1) {
        event->ignore();
        return;
      }
    }
  }
  event->accept();
  DestroyBuilding();
  Views().DestroyDxfReader();
}

// ---- enabling and the status bar ------------------------------------------------------------

int TMainForm::ActiveFormAcceptedCommands() const {
  WindowHandle* handle = HandleOfWidget(ActiveForm());
  return handle ? AcceptedCommands(handle->Tag()) : 0;
}

void TMainForm::UpdateMenuItems() {
  const MenuState s = ComputeMenuState(GatherMenuInputs(ActiveFormAcceptedCommands()));
  const struct {
    const char* name;
    bool MenuState::*enabled;
  } table[] = {
      {"ActionDeleteItem", &MenuState::ActionDeleteItem},
      {"ActionInsertItem", &MenuState::ActionInsertItem},
      {"ActionPrevious", &MenuState::ActionPrevious},
      {"ActionNext", &MenuState::ActionNext},
      {"ActionGoUp", &MenuState::ActionGoUp},
      {"ActionGoDown", &MenuState::ActionGoDown},
      {"ActionFileNuovo", &MenuState::ActionFileNuovo},
      {"ActionFileEsci", &MenuState::ActionFileEsci},
      {"ActionFileSalva", &MenuState::ActionFileSalva},
      {"ActionFileSalvaCome", &MenuState::ActionFileSalvaCome},
      {"FileEsportaScarichi", &MenuState::FileEsportaScarichi},
      {"FileEsportaPushover", &MenuState::FileEsportaPushover},
      {"MenuDati", &MenuState::MenuDati},
      {"ActionGenerali", &MenuState::ActionGenerali},
      {"ActionLivelli", &MenuState::ActionLivelli},
      {"ActionMontanti", &MenuState::ActionMontanti},
      {"ActionCampate", &MenuState::ActionCampate},
      {"ActionZone", &MenuState::ActionZone},
      {"ActionSezTrv", &MenuState::ActionSezTrv},
      {"ActionSezPil", &MenuState::ActionSezPil},
      {"ActionSezSpc", &MenuState::ActionSezSpc},
      {"ActionImpalcati", &MenuState::ActionImpalcati},
      {"ActionFerri", &MenuState::ActionFerri},
      {"ActionTravi", &MenuState::ActionTravi},
      {"ActionSolai", &MenuState::ActionSolai},
      {"ActionPilastri", &MenuState::ActionPilastri},
      {"DatiArmTrv", &MenuState::DatiArmTrv},
      {"DatiArmPil", &MenuState::DatiArmPil},
      {"DatiArmPln", &MenuState::DatiArmPln},
      {"DatiArmPlt", &MenuState::DatiArmPlt},
      {"ActionDetSolai", &MenuState::ActionDetSolai},
      {"MenuEdit", &MenuState::MenuEdit},
      {"EditPianta", &MenuState::EditPianta},
      {"EditTelai", &MenuState::EditTelai},
      {"EditArmature", &MenuState::EditArmature},
      {"EditArmTrv", &MenuState::EditArmTrv},
      {"EditArmPil", &MenuState::EditArmPil},
      {"EditArmPls", &MenuState::EditArmPls},
      {"EditArmPln", &MenuState::EditArmPln},
      {"EditArmPlt", &MenuState::EditArmPlt},
      {"MenuModello", &MenuState::MenuModello},
      {"ActionModello", &MenuState::ActionModello},
      {"ActionSolido", &MenuState::ActionSolido},
      {"ModelloSolido", &MenuState::ModelloSolido},
      {"ModelloGenera", &MenuState::ModelloGenera},
      {"MenuAnalisi", &MenuState::MenuAnalisi},
      {"ActionAnalisi", &MenuState::ActionAnalisi},
      {"AnalisiElastica", &MenuState::AnalisiElastica},
      {"ActionSpettro", &MenuState::ActionSpettro},
      {"AnalisiShakedown", &MenuState::AnalisiShakedown},
      {"AnalisiIncrementale", &MenuState::AnalisiIncrementale},
      {"RisAna_TensioniTer", &MenuState::RisAna_TensioniTer},
      {"OpzioniAnalisi", &MenuState::OpzioniAnalisi},
      {"OpzioniVerifica", &MenuState::OpzioniVerifica},
      {"FattoriCarico", &MenuState::FattoriCarico},
      {"RisultatiAnalisi1", &MenuState::RisultatiAnalisi1},
      {"RisAna_SollecitazioniPan", &MenuState::RisAna_SollecitazioniPan},
      {"RisAna_SollecitazioniPlt", &MenuState::RisAna_SollecitazioniPlt},
      {"RisAna_CurvePsh", &MenuState::RisAna_CurvePsh},
      {"DiaSoll", &MenuState::DiaSoll},
      {"MenuProgetto", &MenuState::MenuProgetto},
      {"ProgettoArmatura", &MenuState::ProgettoArmatura},
      {"ActionProgetto", &MenuState::ActionProgetto},
      {"ProgettoArmTrv", &MenuState::ProgettoArmTrv},
      {"ProgettoArmPil", &MenuState::ProgettoArmPil},
      {"ProgettoArmPln", &MenuState::ProgettoArmPln},
      {"ProgettoArmPlt", &MenuState::ProgettoArmPlt},
      {"ProgettoTutto", &MenuState::ProgettoTutto},
      {"ProgettoConsuntivo", &MenuState::ProgettoConsuntivo},
      {"ProgettoQuadroVer", &MenuState::ProgettoQuadroVer},
      {"ProgettoSpecifiche", &MenuState::ProgettoSpecifiche},
      {"ProgettoSpeGen", &MenuState::ProgettoSpecifiche},
      {"ProgettoSpeTrv", &MenuState::ProgettoSpecifiche},
      {"ProgettoSpePil", &MenuState::ProgettoSpecifiche},
      {"ProgettoSpePar", &MenuState::ProgettoSpecifiche},
      {"ProgettoSpePlt", &MenuState::ProgettoSpecifiche},
      {"ProgettoDiametri", &MenuState::ProgettoSpecifiche},
      {"ProgettoDiaTrv", &MenuState::ProgettoSpecifiche},
      {"ProgettoDiaPil", &MenuState::ProgettoSpecifiche},
      {"ProgettoDiaPar", &MenuState::ProgettoSpecifiche},
      {"ProgettoDiaPlt", &MenuState::ProgettoSpecifiche},
      {"MenuStampa", &MenuState::MenuStampa},
      {"StampaStampante", &MenuState::StampaStampante},
      {"StampaTabulati", &MenuState::StampaTabulati},
      {"StampaDisegni", &MenuState::StampaDisegni},
      {"MenuWindow", &MenuState::MenuWindow},
      {"WindowCascata", &MenuState::MenuWindow},
      {"WindowAffianca", &MenuState::MenuWindow},
      {"WindowElimina", &MenuState::MenuWindow},
      {"ActionOpzioniDis", &MenuState::ActionOpzioniDis},
  };
  for (const auto& row : table)
    if (QAction* a = Action(row.name)) a->setEnabled(s.*row.enabled);

  const struct {
    const char* name;
    bool MenuState::*checked;
  } checks[] = {
      {"ModelloGenera", &MenuState::ModelloGeneraChecked},
      {"AnalisiElastica", &MenuState::AnalisiElasticaChecked},
      {"AnalisiShakedown", &MenuState::AnalisiShakedownChecked},
      {"AnalisiIncrementale", &MenuState::AnalisiIncrementaleChecked},
      {"ProgettoArmTrv", &MenuState::ProgettoArmTrvChecked},
      {"ProgettoArmPil", &MenuState::ProgettoArmPilChecked},
      {"ProgettoArmPln", &MenuState::ProgettoArmPlnChecked},
      {"ProgettoArmPlt", &MenuState::ProgettoArmPltChecked},
      {"ProgettoTutto", &MenuState::ProgettoTuttoChecked},
  };
  for (const auto& row : checks)
    if (QAction* a = Action(row.name)) a->setChecked(s.*row.checked);
}

void TMainForm::ActionList2Update() {
  UpdateMenuItems();
  QWidget* form = ActiveForm();
  if (!mdi_->subWindowList().isEmpty() && form) {
    // The hint of the button or entry under the mouse while it is there,
    // else the active window's.
    SetPanel(0, applicationHint_.isEmpty() ? form->statusTip() : applicationHint_);
    const QString status = FromCp1252(Flux.statusText);
    if (!status.isEmpty()) SetPanel(1, form->windowTitle());
    SetPanel(2, status);
  } else {
    SetPanel(0, applicationHint_);
    SetPanel(1, QString());
    SetPanel(2, QString());
  }
}

void TMainForm::ScheduleIdleUpdate() {
  if (idleUpdatePending_) return;
  idleUpdatePending_ = true;
  QTimer::singleShot(0, this, [this] {
    idleUpdatePending_ = false;
    ActionList2Update();
  });
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // The hint of the menu entry or button under the mouse.
    applicationHint_ = static_cast<QStatusTipEvent*>(event)->tip();
    ActionList2Update();
    return true;
  }
  return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // After the user acted, the enabling and the status bar are brought up to
    // date once the event queue is empty.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::WindowActivate:
    case QEvent::FocusIn:
      ScheduleIdleUpdate();
      break;
    case QEvent::KeyPress:
      // F1 inside an open menu opens the help at the menu's context.
      if (auto* menu = qobject_cast<QMenu*>(watched)) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
          int context = 0;
          for (QMenu* m = menu; m && !context; m = qobject_cast<QMenu*>(m->parentWidget()))
            context = m->property("helpContext").toInt();
          ShowHelp(context ? context : 1);
          return true;
        }
      }
      ScheduleIdleUpdate();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ActiveFormChanged() {
  Windows().SetActive(HandleOfWidget(ActiveForm()));
  UpdateMenuItems();
}

// ---- file commands ------------------------------------------------------------------------------

bool TMainForm::ConfirmDiscardChanges(const QString& caption) {
  if (!Building || Building->saved == 1) return true;
  const int answer = UI().MessageBox(LoadResString(9042), ToCp1252(caption), IconQuestion, ButtonsYesNoCancel);
  if (answer == AnswerCancel) return false;
  if (answer == AnswerYes) {
    ActionFileSalvaExecute();
    // Go on only when the building really is saved now.
    return Building && Building->saved == 1;
  }
  return true;
}

void TMainForm::ActionFileNuovoExecute() {
  if (!ConfirmDiscardChanges(QStringLiteral("File Nuovo"))) return;
  WindowEliminaClick();
  Flux.statusText.clear();  // no message outlives the building it was about
  CreateBuilding();
  ProjectStateFlags.flag[FlagModel] = Analysis().CheckData() ? 1 : 0;
  Building->saved = 1;
  CurrentFileName.clear();
  setWindowTitle(kProgramCaption);
  Flux.Reset();
  UpdateMenuItems();
}

void TMainForm::ActionFileApriExecute() {
  if (!ConfirmDiscardChanges(QStringLiteral("File Apri"))) return;
  FileDialogRequest request;
  request.folder = DataFolder();
  request.filters = kOpenFilters;
  request.defaultSuffix = QStringLiteral("pel");
  const FileDialogResult chosen = RunFileDialog(this, request);
  if (chosen.accepted) {
    WindowEliminaClick();
    Flux.statusText.clear();
    CreateBuilding();
    Building->saved = 1;
    CurrentFileName.clear();
    const std::string path = Native(chosen.path);
    if (chosen.filterIndex == 2) {
      if (Building->Open(ProjectFileText, path)) CurrentFileName = TextProjectStem(path);
    } else {
      if (Building->Open(ProjectFileBinary, path)) CurrentFileName = path;
    }
    if (CurrentFileName.empty()) {
      // Why, when the reader knows it, as pelsar-batch says it.
      const std::string why = ProjectFileFailure();
      UI().MessageBox(LoadResString(9041) + (why.empty() ? std::string() : ":\n" + why), LoadResString(9033),
                      IconError, ButtonsOk);
      ActionFileNuovoExecute();
    }
  }
  if (!CurrentFileName.empty()) setWindowTitle(MainCaption(CurrentFileName));
  UpdateMenuItems();
}

void TMainForm::ActionFileSalvaExecute() {
  if (CurrentFileName.empty()) {
    ActionFileSalvaComeExecute();
    return;
  }
  CurrentFileName = BinaryProjectFileName(CurrentFileName);
  if (!SaveBinaryWithBackup(CurrentFileName)) ShowMessage(9043, 9044, IconError, ButtonsOk);
  UpdateMenuItems();
}

void TMainForm::ActionFileSalvaComeExecute() {
  FileDialogRequest request;
  request.save = true;
  request.folder = DataFolder();
  request.filters = kSaveFilters;
  request.defaultSuffix = QStringLiteral("pel");
  const FileDialogResult chosen = RunFileDialog(this, request);
  if (!chosen.accepted) return;
  const std::string path = Native(chosen.path);
  if (chosen.filterIndex == 2) {
    // A text copy does not change the open file.
    if (SaveProject(ProjectFileText, path)) {
      UpdateMenuItems();
      return;
    }
  } else if (SaveProject(ProjectFileBinary, path)) {
    CurrentFileName = path;
    setWindowTitle(MainCaption(CurrentFileName));
    UpdateMenuItems();
    return;
  }
  ShowMessage(9043, 9044, IconError, ButtonsOk);
  UpdateMenuItems();
}

bool TMainForm::RunExport(const std::function<bool(const std::string&, std::string*)>& exporter, int captionId,
                          bool provided) {
  FileDialogRequest request;
  request.save = true;
  request.folder = DataFolder();
  request.filters = kExportFilters;
  request.defaultSuffix = QStringLiteral("txt");
  const FileDialogResult chosen = RunFileDialog(this, request);
  if (!chosen.accepted) return false;
  bool ok = false;
  std::string reason;
  if (!RunOrTell(provided, [&] { ok = exporter(Native(chosen.path), &reason); }, CommandCaption())) return false;
  // A refusal says why when the export knows.
  if (!ok) UI().MessageBox(reason.empty() ? LoadResString(9045) : reason, LoadResString(captionId), IconError, ButtonsOk);
  return ok;
}

void TMainForm::FileEsportaScarichiClick() {
  RunExport(
      [](const std::string& path, std::string* reason) {
        const BaseLoadsExport outcome = Analysis().ExportColumnBaseLoads(path);
        *reason = BaseLoadsExportReason(outcome);
        return outcome == BaseLoadsExport::Written;
      },
      9046, Analysis().Provides(AnalysisLayer::Operation::ExportColumnBaseLoads));
}

void TMainForm::FileEsportaPushoverClick() {
  RunExport([](const std::string& path, std::string*) { return Nonlinear().ExportPushoverCurves(path); }, 9047,
            Nonlinear().Provides(NonlinearLayer::Operation::ExportPushoverCurves));
}

void TMainForm::ActionFileEsciExecute() { close(); }

// ---- windows that need the model, drawing options --------------------------------------------

void TMainForm::ActionPianteExecute() {
  if (!ModelValid()) EnsureModel(-1);
  OpenOrTell(WindowName::frmVistaPia);
}

void TMainForm::ActionTelaiExecute() {
  if (!EnsureModelOrTell()) return;
  if (ModelValid())
    OpenOrTell(WindowName::frmVistaTel);
  else
    CloseWindow(WindowName::frmVistaTel);
}

void TMainForm::ActionSolidoExecute() {
  if (IsWindowOpen(WindowName::frmVistaPia)) Views().PlanViewCursorTool();
  if (!EnsureModelOrTell()) return;
  if (ModelValid()) {
    if (QWidget* open = OpenWindowWidget(WindowName::glMdl)) {
      ShowChildWindow(open);
    } else if (HasWindowCreator(WindowName::glMdl)) {
      ShowStatusTextId(10017);
      ShowOrCreate(WindowName::glMdl);
      ShowStatusText(std::string());
    } else {
      ShowNotYetAvailable(CommandCaption());
    }
  } else {
    CloseWindow(WindowName::glMdl);
  }
}

void TMainForm::ActionDisegniExecute() {
  if (!EnsureModelOrTell()) return;
  if (ModelValid()) OpenOrTell(WindowName::frmDis);
}

void TMainForm::OpenDrawingOptionsWindow() {
  if (QWidget* open = OpenWindowWidget(WindowName::frmDopz)) {
    open->update();
    ShowChildWindow(open);
  } else {
    OpenOrTell(WindowName::frmDopz);
  }
}

void TMainForm::ShowDrawingOptions(int drawingKind) {
  Flux.drawingKind = drawingKind;
  OpenDrawingOptionsWindow();
}

void TMainForm::ActionOpzioniDisExecute() {
  if (Flux.drawingKind == 2)
    OpenOrTell(WindowName::grOdm);
  else
    OpenDrawingOptionsWindow();
}

// ---- computation commands ---------------------------------------------------------------------

bool TMainForm::EnsureModelOrTell() {
  if (ModelValid()) return true;
  return RunOrTell(Analysis().Provides(AnalysisLayer::Operation::EnsureModelForPhase), [] { EnsureModel(-1); },
                   CommandCaption());
}

void TMainForm::RunCommand(bool provided, const std::function<void()>& command) {
  RunOrTell(provided, command, CommandCaption());
  UpdateMenuItems();
}

void TMainForm::CommitSeismicInput(bool analysisOptions) {
  QWidget* form = ActiveForm();
  if (NameOfWidget(form) == WindowName::tbPsm) {
    const WindowClassEntry* entry = FindWindowClass(WindowName::tbPsm);
    if (entry && entry->commit) entry->commit(form);
  }
  if (!analysisOptions) return;
  if (QWidget* options = OpenWindowWidget(WindowName::tbOan)) {
    const WindowClassEntry* entry = FindWindowClass(WindowName::tbOan);
    if (entry && entry->commit) entry->commit(options);
  }
}

void TMainForm::ActionModelloExecute() {
  CommitSeismicInput(false);
  RunModelCommand(CommandCaption());
  UpdateMenuItems();
}

void TMainForm::ActionAnalisiExecute() {
  CommitSeismicInput(true);
  RunElasticAnalysisCommand(CommandCaption());
  UpdateMenuItems();
}

void TMainForm::ActionShakeExecute() {
  RunShakedownCommand(CommandCaption());
  UpdateMenuItems();
}

void TMainForm::RunDesign(int kind) {
  RunDesignCommand(static_cast<DesignCommandKind>(kind), CommandCaption());
  UpdateMenuItems();
}

void TMainForm::ActionArmTrvExecute() { RunDesign(DesignCommandBeams); }
void TMainForm::ActionArmPilExecute() { RunDesign(DesignCommandColumns); }
void TMainForm::ActionArmPlnExecute() { RunDesign(DesignCommandFootings); }
void TMainForm::ActionArmPltExecute() { RunDesign(DesignCommandRafts); }

void TMainForm::ActionProgettoExecute() {
  RunAllDesignsCommand(CommandCaption());
  UpdateMenuItems();
}

void TMainForm::ProgettoQuadroVerClick() {
  RunCheckSummaryCommand(CommandCaption());
  UpdateMenuItems();
}

void TMainForm::ProgettoConsuntivoClick() { RunCommand(Design().Provides(DesignLayer::Operation::BillOfQuantities), [] { Design().BillOfQuantities(); }); }

// ---- navigation and the window menu ----------------------------------------------------------

void TMainForm::PostToActiveChild(int code) {
  QWidget* form = ActiveForm();
  if (!form) return;
  const QList<QMdiSubWindow*> children = mdi_->subWindowList();
  for (int i = children.size() - 1; i >= 0; --i) {
    QMdiSubWindow* child = children.at(i);
    if (child == form || child->widget() == form) {
      PostFormCommand(HandleOfWidget(form), code);
      return;
    }
  }
}

void TMainForm::CommitActiveGrid() {
  QWidget* form = ActiveForm();
  const WindowClassEntry* entry = FindWindowClass(NameOfWidget(form));
  if (entry && entry->commit) entry->commit(form);
}

void TMainForm::ActionDeleteItemExecute() {
  Flux.navigationPending = 1;
  PostToActiveChild(FormCommandDelete);
}

void TMainForm::ActionInsertItemExecute() {
  Flux.navigationPending = 1;
  PostToActiveChild(FormCommandInsert);
}

void TMainForm::ActionPreviousExecute() {
  CommitActiveGrid();
  Flux.navigationPending = 1;
  PostToActiveChild(FormCommandPrevious);
}

void TMainForm::ActionNextExecute() {
  CommitActiveGrid();
  Flux.navigationPending = 1;
  PostToActiveChild(FormCommandNext);
}

void TMainForm::GoLevel(int direction) {
  Flux.navigationPending = 1;
  QWidget* form = ActiveForm();
  const std::string name = NameOfWidget(form);
  const WindowClassEntry* entry = FindWindowClass(name);
  const bool ownStep = name == WindowName::frmVistaPia || name == WindowName::frmVistaPil ||
                       name == WindowName::frmVistaTrv || name == WindowName::frmVistaDiaTrv;
  if (ownStep && entry && entry->levelStep) {
    entry->levelStep(form, direction);
  } else {
    if (entry && entry->commit) entry->commit(form);
    Flux.SetCurrent(SelectionLevel, Flux.level + direction);
  }
  UpdateMenuItems();
}

void TMainForm::ActionGoUpExecute() { GoLevel(+1); }

void TMainForm::ActionGoDownExecute() { GoLevel(-1); }

void TMainForm::WindowCascataClick() { mdi_->cascadeSubWindows(); }

void TMainForm::WindowAffiancaClick() {
  // Side by side in rows and columns over the MDI area; a window keeps the
  // size limits of its own (the grids fit their columns) and stays inside
  // the area, and the main window keeps its size.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->isVisible() && !sub->isMinimized()) windows.append(sub);
  if (windows.isEmpty()) return;
  const QSize area = mdi_->viewport()->size();
  const int n = static_cast<int>(windows.size());
  int columns = 1;
  while (columns * columns < n) ++columns;
  const int rows = (n + columns - 1) / columns;
  const int w = area.width() / columns, h = area.height() / rows;
  for (int k = 0; k < n; ++k) {
    QMdiSubWindow* sub = windows.at(k);
    sub->showNormal();
    sub->resize(QSize(w, h).expandedTo(sub->minimumSize()).boundedTo(sub->maximumSize()));
    sub->move((k % columns) * w, (k / columns) * h);
    KeepInsideMdiArea(sub);
  }
}

void TMainForm::WindowEliminaClick() {
  const QList<QMdiSubWindow*> children = mdi_->subWindowList();
  for (int i = children.size() - 1; i >= 0; --i) children.at(i)->close();
}

void TMainForm::FillWindowList() {
  QMenu* menu = Menu("MenuWindow");
  for (QAction* a : windowListActions_) {
    menu->removeAction(a);
    a->deleteLater();
  }
  windowListActions_.clear();
  const QList<QMdiSubWindow*> children = mdi_->subWindowList();
  if (children.isEmpty()) return;
  windowListActions_.append(menu->addSeparator());
  QMdiSubWindow* current = mdi_->currentSubWindow();
  int n = 0;
  for (QMdiSubWindow* child : children) {
    if (!child->isVisible() && !child->isMinimized()) continue;
    ++n;
    QString title = child->windowTitle();
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* a = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title) : title);
    a->setCheckable(true);
    a->setChecked(child == current);
    QPointer<QMdiSubWindow> target(child);
    connect(a, &QAction::triggered, this, [target] {
      if (target) ShowChildWindow(target);
    });
    windowListActions_.append(a);
  }
}

// ---- help, about, printer -----------------------------------------------------------------------

void TMainForm::HelpGuidaClick() { ShowHelp(0); }

void TMainForm::HelpAboutClick() { ShowAboutBox(); }

void TMainForm::StampaStampanteClick() { RunPrinterSetup(this); }

void TMainForm::FileSitoWebClick() { OpenMakerWebPage(); }
