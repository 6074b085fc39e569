// The pushover panel "Quadro riassuntivo analisi pushover": the pushover
// settings of ProjectParameters, the command that runs and evaluates the
// pushover, the summary of its checks, and the buttons that open the
// excited-mass grid, the pushover result grids and the capacity-curve view.
//
// Every edit stores only a changed value and then discards the pushover
// results (cFlux::Invalidate at InvalidationPushoverSettings), after which
// the panel shows "--" until the next "Analisi".
#pragma once

#include "app/option_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class PushoverPanelEngine;

class TtbPsh : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbPsh(QWidget* parent = nullptr);
  ~TtbPsh() override;

  // Settings.
  QComboBox* CmbAcc;
  QLineEdit* Ensc;
  QCheckBox* chkEcc;
  QLineEdit* edEcc;
  QLineEdit* Efrsi;
  QLineEdit* Efrpa;
  QLineEdit* Efrli;
  QLineEdit* Efrco;
  QLineEdit* Efrds;
  QPushButton* BtnDefault;
  QCheckBox* ChkSleRot;
  QCheckBox* ChkSleSco;
  QCheckBox* ChkSlvRot;
  QCheckBox* ChkSlvRfe;
  QCheckBox* ChkSlvRfn;
  QCheckBox* ChkCofPil;
  QCheckBox* ChkCofTrv;
  QCheckBox* ChkCotPil;
  QCheckBox* ChkCotTrv;
  QCheckBox* ChkCoNod;
  // Summary, per limit state SLO, SLD, SLV, SLC.
  QLabel* AD[4];  // ADslo ... demand PGA
  QLabel* AC[4];  // ACslo ... capacity PGA
  QLabel* RU[4];  // RUslo ... capacity / demand displacement
  QLabel* lbRs;
  QLabel* lbQpr;
  QLabel* lbQpc;
  // The runs the summary leaves out and why, one line each and wrapped;
  // hidden when it leaves none. It lies in sbLeftOut, in the panel's foot
  // with the commands: the area shows the note whole while the panel fits
  // the work area with it, and otherwise the whole lines that the room left
  // by the rest of the panel holds (one at the least), with a scroll bar for
  // the others; where even that line leaves the panel short of room, the
  // settings and the summary above scroll too. The commands stay in view
  // under the note.
  QLabel* lbLeftOut;
  QScrollArea* sbLeftOut;
  // Commands.
  QPushButton* BtnMecc;
  QPushButton* BtnAvvia;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  // Control point and result unit (PushoverControlSettings).
  QCheckBox* ChkUtype;
  QLineEdit* Eliv;
  QLineEdit* Enod;
  QComboBox* CmbResPsh;

  // Fills every control from the settings and the state flags.
  void ShowSummary();
  void Reload() override { ShowSummary(); }
  // Commits the edit fields.
  void FormDeactivate() override;
  // The note of the runs left out fitted to the room again.
  void RoomChanged() override { FitLeftOut(); }

  void EnscExit();
  void CmbAccChange();
  void chkEccClick();
  void edEccExit();
  // The five reduction factors: 0 Efrsi, 1 Efrpa, 2 Efrli, 3 Efrco, 4 Efrds.
  void FactorExit(int i);
  // The condition switches and the mechanism boxes.
  void SwitchClick(QCheckBox* box);
  void BtnDefaultClick();
  void ChkUtypeClick();
  void ElivExit();
  void EnodExit();
  void CmbResPshChange();
  void BtnAvviaClick();
  void BtnMeccClick();
  void Button1Click();
  void Button2Click();
  void Button3Click();

  // The engine the panel runs (tests); null puts the program's back.
  void SetEngine(PushoverPanelEngine* engine);

 protected:
  void FormClose() override;

 private:
  QLineEdit* FactorEdit(int i) const;
  // The settings changed: the current curve back to the first, the
  // pushover results discarded, the panel shown again.
  void SettingsChanged(bool curveToFirst);
  void ShowRunFailure(int failure, const std::string& detail);
  // Gives the note of the runs left out its height: the whole note, or what
  // the room of the panel leaves it beside the other parts.
  void FitLeftOut();

  PushoverPanelEngine* engine_;
};

extern TtbPsh* tbPsh;

// Shows the panel, creating it when it is not open.
TtbPsh* ShowPushoverPanel();

// Makes the panel known to the main window as "tbPsh".
void RegisterPushoverPanel();
