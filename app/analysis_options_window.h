// The analysis options window ("Opzioni di Analisi") and the modelling
// options window ("Opzioni di Modellazione"). Every control edits one field of
// ProjectParameters; a changed value discards, through cFlux::Invalidate,
// exactly the results that depend on it.
#pragma once

#include "app/option_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TtbOan : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbOan(QWidget* parent = nullptr);
  ~TtbOan() override;

  QComboBox* ComboAna;
  QComboBox* ComboMod;
  QComboBox* ComboMas;
  QCheckBox* CheckCmh;
  QCheckBox* CheckCmv;
  // E1 modes, E3 eccentricity, E6..E16 the scaled factors (E2, E4, E5 unused).
  QLineEdit* E1;
  QLineEdit* E3;
  QLineEdit* E6;
  QLineEdit* E7;
  QLineEdit* E8;
  QLineEdit* E9;
  QLineEdit* E10;
  QLineEdit* E11;
  QLineEdit* E12;
  QLineEdit* E13;
  QLineEdit* E14;
  QLineEdit* E15;
  QLineEdit* E16;

  // Shows the parameters and sets which controls are enabled.
  void Refresh();
  void Reload() override { Refresh(); }
  void FormDeactivate() override;

  void ComboAnaChange();
  void ComboModChange();
  void ComboMasChange();
  void CheckCmvClick();
  void CheckCmhClick();
  // The exit handler of edit E<n>.
  void EditExit(int n);

  // The largest mode count of the building: min(128, 6 x column lines x
  // (levels - 1)).
  static int MaxModeCount();

 protected:
  void FormClose() override;

 private:
  QLineEdit* Edit(int n) const;
};

class TtbOmo : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbOmo(QWidget* parent = nullptr);
  ~TtbOmo() override;

  QCheckBox* ckDefTan;
  QCheckBox* ckDefAss;
  QCheckBox* ckDefTor;
  QCheckBox* ckDisAss;
  QCheckBox* ckDimNod;

  // Each box shows its switch.
  void Refresh();
  // Commits the switch of box i (0..4, top to bottom).
  void SwitchClick(int i);

 protected:
  void FormClose() override;
};

extern TtbOan* tbOan;
extern TtbOmo* tbOmo;

// Make the windows known to the main window as "tbOan" and "tbOmo".
void RegisterAnalysisOptionWindows();
