// The seismic site parameters window ("Parametri sismici del sito") and the
// spectral factors window ("Fattori spettrali") that builds the behaviour
// factor. Both edit the seismic fields of ProjectParameters, ask the seismic
// hazard operations to recompute what depends on them, and report each change
// to cFlux.
#pragma once

#include "app/option_window.h"
#include "model/hub/flux.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

class TtbPsm : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbPsm(QWidget* parent = nullptr);
  ~TtbPsm() override;

  QWidget* PanelNtc08;
  QWidget* PanelNtc96;
  // DM 2008
  QComboBox* CmbZona08;
  QLineEdit* Lat;
  QLineEdit* Lng;
  QComboBox* CmbTipo;
  QComboBox* CmbClasse;
  QComboBox* CmbDutt;
  QLineEdit* VnVr;
  QComboBox* CmbSuolo;
  QComboBox* CmbTopo;
  QLineEdit* Pro;
  QLineEdit* Prd;
  QLineEdit* Pru;
  QLineEdit* Prc;
  QTabBar* TabControl;
  QLineEdit* Ag;
  QLineEdit* Fo;
  QLineEdit* Tc;
  QLineEdit* Ao;
  QLineEdit* Tbo;
  QLineEdit* Tco;
  QLineEdit* Tdo;
  QLineEdit* Sso;
  QLineEdit* Sto;
  QLineEdit* Qo;
  QLineEdit* Fo1;
  QLineEdit* Av;
  QLineEdit* Tbv;
  QLineEdit* Tcv;
  QLineEdit* Tdv;
  QLineEdit* Ssv;
  QLineEdit* Stv;
  QLineEdit* Qv;
  QLineEdit* Fv1;
  QLabel* LbQo;
  QLabel* LbQv;
  QPushButton* DefaultSpettri;
  QPushButton* GuidaFattoriO;
  QPushButton* GuidaFattoriV;
  // DM 1996
  QComboBox* CmbZona96;
  QLineEdit* Cs96;
  QLineEdit* Ff96;
  QLineEdit* Fs96;
  QLineEdit* Fp96;
  QPushButton* BtnDef96;

  // Shows the panel of the code and the values of the current tab.
  void Reload() override;
  // Commits every edit field, in their order.
  void FormDeactivate() override;

  // The limit state whose values the tab edits show (0 SLO .. 3 SLC).
  int CurrentTab() const { return tab_; }
  void TabControlChange(int tab);

  void CmbZona08Change();
  void CmbClasseChange();
  void CmbTipoChange();
  void CmbDuttChange();
  void CmbSuoloChange();
  void CmbTopoChange();
  void CmbTopoExit();
  void CmbZona96Change();
  void DefaultSpettriClick();
  void BtnDef96Click();
  void GuidaFattoriClick();

  void LatExit();
  void LngExit();
  // Return period of limit state s (Pro, Prd, Pru, Prc).
  void ReturnPeriodExit(int s);
  void AgExit();
  void FoExit();
  void TcExit();
  // A spectrum field of the current tab: the horizontal (false) or vertical
  // (true) spectrum's acceleration, TB, TC, TD, Ss, St and q / eta.
  enum SpectrumField { FieldA, FieldTb, FieldTc, FieldTd, FieldSs, FieldSt, FieldQ };
  void SpectrumExit(bool vertical, SpectrumField field);
  void Cs96Exit();
  // Ff96, Fs96, Fp96 (0, 1, 2).
  void Coefficient96Exit(int i);

 protected:
  void FormClose() override;

 private:
  void BuildPanel2008();
  void BuildPanel1996();
  QLineEdit* SpectrumEdit(bool vertical, SpectrumField field) const;
  // Commits the hazard and spectrum edits of the tab shown.
  void CommitTabEdits();
  void Notify(ChangeKind changeKind = ChangeParameters);

  int tab_ = 0;
  QGroupBox* groupHazard_ = nullptr;
};

class TtbPsmQ : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbPsmQ(QWidget* parent = nullptr);
  ~TtbPsmQ() override;

  QLineEdit* EtaO;
  QLineEdit* EtaV;
  QComboBox* ComboRegoh;
  QLineEdit* Kr;
  QComboBox* ComboRegop;
  QLineEdit* Kw;
  QLineEdit* EditDutts;
  QLineEdit* Ka;
  QComboBox* ComboTipos;
  QLineEdit* Rs;
  QLineEdit* qo;
  QLineEdit* qv;

  // Restores the viscous factors, recomputes q_h and q_v and shows them.
  void Reload() override;
  void FormDeactivate() override;

  // Kr, Kw, Ka, Rs (0..3).
  void FactorExit(int i);
  void ComboRegohChange();
  void ComboRegopChange();
  void ComboTiposChange();

 protected:
  void FormClose() override;
};

extern TtbPsm* tbPsm;
extern TtbPsmQ* tbPsmQ;

// Shows the spectral factors window, creating it when it is not open.
TtbPsmQ* ShowSpectralFactorsWindow();

// Make the windows known to the main window as "tbPsm" and "tbPsmQ".
void RegisterSeismicWindows();
