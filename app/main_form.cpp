#include "app/main_form.h"

#include <QAbstractEventDispatcher>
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

#include "app/about.h"
#include "app/analysis_commands.h"
#include "app/menu_state.h"
#include "app/option_window.h"
#include "app/report/report_composition_window.h"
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
#include "platform/qt/opengl_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "views/plan_view.h"

TMainForm* MainForm = nullptr;
std::string CurrentFileName;

namespace {

const QString kProgramCaption = QStringLiteral("Tovanel3 2000");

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
  // Only the views follow a maximised window (AddChildWindow); a grid or a
  // window of fixed size made active over it keeps its size and its frame.
  mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  // The child windows stay inside the work area when it changes size.
  mdi_->viewport()->installEventFilter(this);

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
  // Ready for the 3D view before the window is first shown: its OpenGL panel
  // then leaves the main window's native window, and its place, as they are.
  PrepareWindowForOpenGL(this);
}

TMainForm::~TMainForm() {
  // Stop hearing the application before the window comes apart.
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
    disconnect(dispatcher, nullptr, this, nullptr);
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
  // A command ends the message of a value refused before it (connected
  // first, so that it runs before the command itself).
  connect(action, &QAction::triggered, this, [] { ClearRefusedValueMessage(); });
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
  ProgramFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
  HelpFile() = ProgramFolder + "Pel.hlp";
  // The enabling follows the active window, and the project state whenever
  // the program goes idle.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { ActiveFormChanged(); });
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::ApplicationIdle);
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

void TMainForm::ShowNotice(const QString& text) { statusBar()->showMessage(text.trimmed(), kNoticeMilliseconds); }

QString TMainForm::Notice() const { return statusBar()->currentMessage(); }

int TMainForm::PanelWidth(int panel) const { return panel >= 0 && panel < 3 ? panelWidths_[panel] : 0; }

QString TMainForm::PanelText(int panel) const { return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString(); }

void TMainForm::SetPanel(int panel, const QString& text) {
  if (panels_[panel]->text() == text) return;
  SetText(panels_[panel], text);
  FormResize();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A value being typed into a grid is entered before its window closes, so
  // that the question below knows of it.
  CommitActiveGrid();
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

MenuState TMainForm::CurrentMenuState() const {
  return ComputeMenuState(GatherMenuInputs(ActiveFormAcceptedCommands()));
}

void TMainForm::UpdateMenuItems() { ShowMenuState(CurrentMenuState()); }

void TMainForm::ShowMenuState(const MenuState& s) {
  shownMenuState_ = s;
  menuStateShown_ = true;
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
  UpdatePanels();
}

void TMainForm::ApplicationIdle() {
  // Runs whenever the event loop has nothing left to do, so it must stay
  // cheap: the commands are set again only when the project state (the
  // saved mark, the results, the counts ...) or the active window gives
  // them another state than they show. Whatever changed the project, and
  // from wherever (a command posted to a window, a question answered in a
  // box), the menus and the tool-bar follow it before the user acts again.
  const MenuState s = CurrentMenuState();
  if (!menuStateShown_ || !(s == shownMenuState_)) ShowMenuState(s);
  UpdatePanels();
}

void TMainForm::UpdatePanels() {
  QWidget* form = ActiveForm();
  if (!mdi_->subWindowList().isEmpty() && form) {
    // The hint of the button or entry under the mouse while it is there,
    // else the active window's.
    SetPanel(0, applicationHint_.isEmpty() ? form->statusTip() : applicationHint_);
    // The caption names the window whose status text is shown: with no
    // text it would name a window that says nothing (or one long closed).
    const QString status = FromCp1252(Flux.statusText);
    SetPanel(1, status.isEmpty() ? QString() : form->windowTitle());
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
    case QEvent::Resize:
      if (watched == mdi_->viewport()) KeepChildWindowsInsideMdiArea();
      break;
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
  PlanViewCursorTool();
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

void TMainForm::ProgettoConsuntivoClick() {
  // The bill of quantities: the report's two quantity chapters in the preview.
  RunQuantitiesReport();
}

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
  // Every window of the project: those of the work area, and those outside
  // it that show the project (the report preview, the page and drawing
  // option windows): none outlives the project it shows.
  QList<QPointer<QWidget>> windows;
  for (QMdiSubWindow* child : mdi_->subWindowList()) windows.append(child);
  for (QWidget* w : ProjectWindowsOutsideWorkArea()) windows.append(w);
  // A window that frees itself when closed would do so at the next pass of
  // the event loop, after the command that closed it: "File > Apri" and
  // "Nuovo" would have made the next building by then, and what a window's
  // destructor does would reach that one. Those that closed (one that
  // refused stays) go now.
  QList<QPointer<QWidget>> closed;
  for (int i = windows.size() - 1; i >= 0; --i) {
    QWidget* w = windows.at(i);
    if (!w) continue;
    const bool freed = w->testAttribute(Qt::WA_DeleteOnClose);  // the close clears it
    if (w->close() && freed) closed.append(windows.at(i));
  }
  for (const QPointer<QWidget>& w : closed)
    if (w) delete w.data();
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
