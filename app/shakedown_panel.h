// The shakedown panel ("Adattamento Plastico"): runs the shakedown analysis
// of the ultimate and the life-safety load slots and shows the four results
// of each (the mean and largest residual-moment ratio, the factors at the
// elastic limit and at the limit of adaptation) from the shakedown summary
// while the slot's state flag (3 or 9) is set.
#pragma once

#include <QWidget>

#include <string>

#include "app/posted_command_window.h"

class QCheckBox;
class QLabel;
class QPushButton;
class ShakedownLimits;

// The texts of the value labels: a ratio x 100 with thousands separators and
// one decimal (precision 5), a factor with four decimals (precision 8), with
// the user interface's decimal separator.
std::string ShakedownRatioText(double ratio);
std::string ShakedownFactorText(double factor);

class TtbShk : public QWidget, public PostedCommandWindow {
  Q_OBJECT

 public:
  explicit TtbShk(QWidget* parent = nullptr);
  ~TtbShk() override;

  QCheckBox* cbUL;
  QCheckBox* cbSV;
  QPushButton* Button1;
  // Lab1, Lab2: ultimate mean and largest ratio; Lab3, Lab4: life-safety;
  // Lab5, Lab6: ultimate factors; Lab7, Lab8: life-safety factors.
  QLabel* Lab[8];

  // Where the runs take their limits from: null (the designed members) in
  // the program; tests fill them by hand.
  ShakedownLimits* limits = nullptr;

  // The labels and the enabling from the summary and the two flags.
  void ShowResults();
  // "Attiva analisi": the checked slots that have not run yet.
  void Button1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A close closes the panel, a reload shows the results again.
  void RunPostedCommand(int command) override;

 private:
  void FormClose();
};

// The panel while it is open.
extern TtbShk* tbShk;

// Creates the panel as an MDI child of the main window when it is not open,
// then shows it; returns it.
TtbShk* ShowShakedownPanel();

// Makes the panel known to the main window's window factory as "tbShk".
void RegisterShakedownPanel();
