// The main window: the MDI parent of every other window, with the menus, the
// action list, the tool bar and the status bar. It does the real start-up the
// first time it is shown and carries the project file commands (new, open,
// save, save as, the two exports and exit), the commands that open windows,
// the tool-bar navigation posted to the active child and the window menu.
// Which commands are enabled follows from the project state alone
// (UpdateMenuItems, app/menu_state.h).
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "app/menu_state.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The path of the open project file, in the file system's encoding; empty
// for a new project. For a project read from a text file it holds the path up
// to and including the last "." of its name, so that "Salva" writes the
// binary file beside it.
extern std::string CurrentFileName;

// The caption of the main window for an open file (empty: none).
QString MainCaption(const std::string& fileName);
// The name under which a project read from a text file is kept: the path cut
// after the last "." of its file name (a name without "." gets one).
std::string TextProjectStem(const std::string& path);
// The binary project file that "Salva" writes for the open file: its name up
// to and including the last "." of its file name, then "pel" (a name without
// "." gets ".pel").
std::string BinaryProjectFileName(const std::string& fileName);
// Saves the building as a binary project file over `target` keeping the
// previous file as ".bak": the building is written to a temporary file beside
// the target first; only when that succeeded is an old ".bak" deleted, the old
// target renamed to ".bak" and the new file renamed to the target. False,
// with the previous files untouched and the building marked unsaved, when any
// step fails.
bool SaveBinaryWithBackup(const std::string& target);

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  QMdiArea* MdiArea() const { return mdi_; }
  QToolBar* ToolBar2() const { return toolBar_; }
  // A menu entry, action or sub-menu by its name ("ActionFileSalva",
  // "ProgettoArmTrv", "RisultatiAnalisi1" ...); null for an unknown name.
  QAction* Action(const std::string& name) const;
  // A top menu by its name ("MenuFile" ... "MenuHelp").
  QMenu* Menu(const std::string& name) const;
  // The status-bar panels (0, 1, 2).
  int PanelWidth(int panel) const;
  QString PanelText(int panel) const;
  // The end of a long piece of work told in the status bar (what was done,
  // the file written): over the panels for kNoticeMilliseconds, or until
  // the next notice. Notice() is the one shown now, empty when none.
  static constexpr int kNoticeMilliseconds = 20000;
  void ShowNotice(const QString& text);
  QString Notice() const;

  // Enables and checks every command from the project state.
  void UpdateMenuItems();
  // The action list's update: the enabling, then the status-bar panels.
  void ActionList2Update();
  // The commands the active form accepts (its Tag / 32), 0 when none.
  int ActiveFormAcceptedCommands() const;

  // File commands.
  bool ConfirmDiscardChanges(const QString& caption);
  void ActionFileNuovoExecute();
  void ActionFileApriExecute();
  void ActionFileSalvaExecute();
  void ActionFileSalvaComeExecute();
  void FileEsportaScarichiClick();
  void FileEsportaPushoverClick();
  void ActionFileEsciExecute();

  // Commands that need the model before their window.
  void ActionPianteExecute();
  void ActionTelaiExecute();
  void ActionSolidoExecute();
  void ActionDisegniExecute();
  // Drawing options: the kind of drawing, then the options window.
  void ShowDrawingOptions(int drawingKind);
  void ActionOpzioniDisExecute();

  // Computation commands (their work is in the analysis and design layers).
  void ActionModelloExecute();
  void ActionAnalisiExecute();
  void ActionShakeExecute();
  void ActionArmTrvExecute();
  void ActionArmPilExecute();
  void ActionArmPlnExecute();
  void ActionArmPltExecute();
  void ActionProgettoExecute();
  void ProgettoQuadroVerClick();
  void ProgettoConsuntivoClick();

  // Navigation posted to the active child, and the window menu.
  void PostToActiveChild(int code);
  void ActionDeleteItemExecute();
  void ActionInsertItemExecute();
  void ActionPreviousExecute();
  void ActionNextExecute();
  void ActionGoUpExecute();
  void ActionGoDownExecute();
  void WindowCascataClick();
  void WindowAffiancaClick();
  void WindowEliminaClick();

  // Help, about and printer.
  void HelpGuidaClick();
  void HelpAboutClick();
  void StampaStampanteClick();
  void FileSitoWebClick();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  QAction* NewAction(const char* name, const QString& caption, const QString& hint = QString());
  QMenu* NewMenu(QMenu* parent, const char* name, const QString& caption, const QString& hint = QString(),
                 int helpContext = 0);
  void OpenWindows(const char* first, const char* second = nullptr);
  // Shows or creates a window; a window whose class is not in this version
  // yet is told with ShowNotYetAvailable.
  QWidget* OpenOrTell(const char* name);
  // The caption of the menu entry or button that runs the command, empty
  // when the command was called directly.
  QString CommandCaption() const;
  // Generates the model when it is not valid (EnsureModel with phase -1);
  // false, after telling the user, when the model generation is not in this
  // version yet.
  bool EnsureModelOrTell();
  void OpenDrawingOptionsWindow();
  void CommitActiveGrid();
  // Before the model generation and the analysis: the seismic parameters
  // window when it is the active form and, for the analysis, the analysis
  // options window when it is open commit what is typed in them.
  void CommitSeismicInput(bool analysisOptions);
  void GoLevel(int direction);
  void ActiveFormChanged();
  void FormShow();
  void FormResize();
  void FillWindowList();
  void ScheduleIdleUpdate();
  // The action list's update as the program goes idle (its event loop is
  // about to wait): the enabling only when the state it gives differs from
  // the state shown.
  void ApplicationIdle();
  // What the menus would show now, and the menus and tool-bar set to it.
  MenuState CurrentMenuState() const;
  void ShowMenuState(const MenuState& state);
  void UpdatePanels();
  void SetPanel(int panel, const QString& text);
  // Runs a computation command of a layer, then updates the menu; `provided`
  // is the layer's Provides answer for the operation it needs, told when not
  // built yet.
  void RunCommand(bool provided, const std::function<void()>& command);
  // One design command (a DesignCommandKind), then the menus.
  void RunDesign(int kind);
  // Asks for the file, then runs the export; the status bar says where the
  // file went (text `doneId`, the path in its %s), an error box why it was
  // not written, with the reason the export gives (else "Operazione non
  // eseguita"); the not-yet-available message when the layer does not
  // provide it.
  bool RunExport(const std::function<bool(const std::string&, std::string*)>& exporter, int captionId, int doneId,
                 bool provided);

  QMdiArea* mdi_;
  QToolBar* toolBar_ = nullptr;
  QWidget* panelBox_ = nullptr;
  QLabel* panels_[3] = {nullptr, nullptr, nullptr};
  int panelWidths_[3] = {320, 160, 50};
  QString applicationHint_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  QList<QAction*> windowListActions_;
  bool shown_ = false;
  bool idleUpdatePending_ = false;
  // The state the menus and the tool-bar show.
  MenuState shownMenuState_;
  bool menuStateShown_ = false;
};

extern TMainForm* MainForm;
