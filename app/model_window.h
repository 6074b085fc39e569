// The model window "Modellazione strutturale": the one place where the
// results of the checks are shown. It sums up the size of the building and
// of the generated model, lists the frames the model generation found, shows
// which work phases are done (unticking a box undoes that phase) and holds
// the eight message lists, one page per work phase (ProjectPhase). A click on
// a message makes the object it speaks of current everywhere.
//
// The window shows the state of its last Reload: every computation that
// files messages reloads it through ShowModelWindow (the window layer's
// ViewLayer::ShowModelWindow, which the model generation calls) or a posted
// Reload.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include "app/posted_command_window.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QTableWidget;

class TfrmModello : public QWidget, public PostedCommandWindow {
  Q_OBJECT

 public:
  explicit TfrmModello(QWidget* parent = nullptr);
  ~TfrmModello() override;

  // Upper panel.
  // The value shown beside a counter, by its caption ("livelli", "campate ",
  // "norma" ...); null for an unknown caption.
  QLabel* Counter(const QString& caption) const;
  QTableWidget* FrameGrid;  // "Organizzazione in telai"
  QCheckBox* ChkModello;
  QCheckBox* ChkElastica;
  QCheckBox* ChkShake;
  QCheckBox* ChkScans;
  QCheckBox* ChkTravi;
  QCheckBox* ChkPilastri;
  QCheckBox* ChkPlinti;
  QCheckBox* ChkPlatee;

  // Lower part: the pages and their lists, indexed by phase 0..7.
  QTabWidget* PageControl;
  QWidget* Pages[8];
  QListWidget* Lists[8];
  QMenu* PopupMenu1;
  QAction* Eliminaimessaggi1;

  // Runs the pending posted command now: Reload fills the window from the
  // building, Close closes it; any other command only clears it.
  void FormPaint() { RunPendingCommand(); }
  // Whether the page of a phase is shown (it is when its list has messages).
  bool PageVisible(int phase) const;
  // The phase of the active page, -1 when no page is shown.
  int ActivePhase() const;

  // Handlers.
  void ChkModelloClick();
  void ChkElasticaClick();
  void ChkShakeClick();
  void ChkScansClick();
  void ChkTraviClick();
  void ChkPilastriClick();
  void ChkPlintiClick();
  void ChkPlateeClick();
  void Sincronizza();
  void ApriListaIncongruenze();
  void PageControlChange();
  void PopupMenu1Popup();
  void Eliminaimessaggi1Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void RunPostedCommand(int command) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildUpperPanel(class QGridLayout* grid);
  void BuildPages();
  QLabel* AddCounter(class QGridLayout* grid, int row, int column, const QString& caption);
  void ShowCounters();
  void FillLists();
  // The window widens to its longest message, as far as the work area
  // allows, never below the width of its panels.
  void FitWidthToMessages();
  void FillFrames();
  void ShowPhaseFlags();
  void ShowPages();
  // After a box was clicked: every box back to its flag, the menus updated.
  void AfterPhaseBox();
  // Unticking the box of a design: its flag cleared, its windows closed, the
  // 3D view reloaded, the building unsaved.
  void UndoDesign(QCheckBox* box, int flag, const char* view, const char* grid1, const char* grid2);
  void Unregister();

  QMap<QString, QLabel*> counters_;
  bool closing_ = false;
  bool filling_ = false;
  int panelsWidth_ = 0;
};

// The model window while it exists.
extern TfrmModello* frmModello;

// Posts Reload to the window and shows it when it exists, else creates it;
// then lets the window paint at once, although the caller goes on computing.
void ShowModelWindow();
// Shows the state again in the model window when it is open (after an
// analysis: its flag, the modes found).
void RefreshModelWindow();

// Makes the window known to the main window by name.
void RegisterModelWindow();
