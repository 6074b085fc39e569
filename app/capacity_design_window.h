// The capacity-design window ("Opzioni di Gerarchia delle resistenze"): the
// heuristic capacity-design rules switched on and off with their factors for
// columns, beams, walls and the foundation, and the ductility class that the
// seismic parameters window set.
#pragma once

#include "app/option_window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TtbGre : public OptionWindow {
  Q_OBJECT

 public:
  enum { kRules = 8 };

  explicit TtbGre(QWidget* parent = nullptr);
  ~TtbGre() override;

  // The rule boxes and factor fields, in the order of the rule bits.
  QCheckBox* ChkGmpi; QCheckBox* ChkGtpi; QCheckBox* ChkPnpi; QCheckBox* ChkGttr;
  QCheckBox* ChkGtpa; QCheckBox* ChkGnpa; QCheckBox* ChkPnpa; QCheckBox* ChkGfnd;
  QLineEdit* Gmpi; QLineEdit* Gtpi; QLineEdit* Pnpi; QLineEdit* Gttr;
  QLineEdit* Gtpa; QLineEdit* Gnpa; QLineEdit* Pnpa; QLineEdit* Gfnd;
  QCheckBox* ChkGre;
  QLineEdit* EditDutts;
  QPushButton* BtnDef;

  QCheckBox* RuleBox(int bit) const;
  QLineEdit* FactorEdit(int bit) const;

  // Shows the class, the rules and their factors.
  void Refresh();
  void Reload() override { Refresh(); }
  // Commits every factor field and invalidates what a change makes stale.
  void FormDeactivate() override;

  // A rule box clicked: its bit toggled.
  void RuleClick(int bit);
  void ChkGreClick();
  void BtnDefClick();

 protected:
  void FormClose() override;

 private:
  bool refreshing_ = false;
};

extern TtbGre* tbGre;

// Make the window known to the main window as "tbGre".
void RegisterCapacityDesignWindow();
