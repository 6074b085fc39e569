// The check options window ("Opzioni di verifica"): per limit state the
// material and soil factors, the crack-width and drift limits and the check
// switches, the exposure and the sensitivity of the reinforcement, and the
// strength-reduction factors of the beam-column joints. It edits the
// LimitStateTable and a few fields of ProjectParameters in place; a change
// re-checks the designed members.
#pragma once

#include <vector>

#include "app/option_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TtbOve : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbOve(QWidget* parent = nullptr);
  ~TtbOve() override;

  // The limit-state panel (codes 0 and 2) and the allowable-stress panel (code 1).
  QWidget* PanelSl;
  QWidget* PanelTa;

  // Material factors, by row (compression, tension, shear, steel, bond) and
  // column (Slq, Slf, Slr, Slu, Slv, Sld).
  QLineEdit* Pccm; QLineEdit* Fccm; QLineEdit* Rccm; QLineEdit* Uccm; QLineEdit* Sccm; QLineEdit* Dccm;
  QLineEdit* Pctm; QLineEdit* Fctm; QLineEdit* Rctm; QLineEdit* Uctm; QLineEdit* Sctm; QLineEdit* Dctm;
  QLineEdit* Pcsm; QLineEdit* Fcsm; QLineEdit* Rcsm; QLineEdit* Ucsm; QLineEdit* Scsm; QLineEdit* Dcsm;
  QLineEdit* Pfem; QLineEdit* Ffem; QLineEdit* Rfem; QLineEdit* Ufem; QLineEdit* Sfem; QLineEdit* Dfem;
  QLineEdit* Padm; QLineEdit* Fadm; QLineEdit* Radm; QLineEdit* Uadm; QLineEdit* Sadm; QLineEdit* Dadm;
  // Soil factors, crack widths and drift limits.
  QLineEdit* Ptf; QLineEdit* Ftf; QLineEdit* Rtf; QLineEdit* Utf; QLineEdit* Stf; QLineEdit* Dtf;
  QLineEdit* Pdef; QLineEdit* Fdef; QLineEdit* Rdef;
  QLineEdit* Suas; QLineEdit* Duas; QLineEdit* Ouas;
  QLineEdit* Sure; QLineEdit* Dure; QLineEdit* Oure;
  // Joint strength reduction.
  QLineEdit* Rnt; QLineEdit* Rnc;
  // Allowable-stress panel.
  QLineEdit* Tuas; QLineEdit* Ture; QLineEdit* VfndTa;

  QCheckBox* cbPvt; QCheckBox* cbFvt; QCheckBox* cbRvt; QCheckBox* cbUvr; QCheckBox* cbSvr; QCheckBox* cbDvt;
  QCheckBox* cbPvf; QCheckBox* cbFvf; QCheckBox* cbRvf;
  QCheckBox* cbSas; QCheckBox* cbDas; QCheckBox* cbOas;
  QCheckBox* cbSre; QCheckBox* cbDre; QCheckBox* cbOre;
  QCheckBox* cbPtf; QCheckBox* cbFtf; QCheckBox* cbRtf; QCheckBox* cbUtf; QCheckBox* cbStf; QCheckBox* cbDtf;
  QCheckBox* cbRnt; QCheckBox* cbRnc;

  QComboBox* cbAgr;
  QComboBox* cbSen;
  QPushButton* BtnDef;
  QPushButton* Button1;
  QPushButton* BtnGre;

  // Lays out the panel of the design code and shows the stored values.
  void Reload() override;
  // Commits every edit field, then recomputes the flag words.
  void FormDeactivate() override;

  // Stores the edit field (one of the QLineEdit above); false when nothing changed.
  bool EditExit(QLineEdit* edit);
  // Stores the switch of a check box (one of the QCheckBox above).
  void SwitchClick(QCheckBox* box);
  void CbAgrChange();
  void CbSenChange();
  void BtnDefClick();
  void BtnGreClick();

 protected:
  void FormClose() override;

 private:
  struct Field;
  struct Switch;
  void BuildLimitStatePanel();
  void BuildAllowablePanel();
  const Field* FieldOf(const QLineEdit* edit) const;
  void ApplyDefaults();
  // Stores the joint factor of cbRnt / cbRnc after its box.
  void JointClick(QCheckBox* box);
  bool JointExit(QLineEdit* edit);

  std::vector<Field> fields_;
  std::vector<Switch> switches_;
  bool reloading_ = false;
};

extern TtbOve* tbOve;

// Make the window known to the main window as "tbOve".
void RegisterCheckOptionsWindow();
