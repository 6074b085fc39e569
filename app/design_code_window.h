// The design-code window ("Contesto Normativo"): chooses the code the whole
// program follows, DesignCode of ProjectParameters. Changing it re-bases the
// analysis settings, the current limit state, the seismic input and the
// general reinforcement rules. The seismic input is the analysis layer's
// (AnalysisLayer::UpdateSiteHazard, ComputeSpectrumParameters,
// ZoneSeismicCoefficient).
#pragma once

#include <QWidget>

#include "model/layers.h"
#include "app/posted_command_window.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

// The radio items in their order and the DesignCode each stands for.
enum DesignCodeItem { ItemDm2008 = 0, ItemLimitStates96 = 1, ItemAllowable96 = 2 };
int DesignCodeOfItem(int item);
int ItemOfDesignCode(int code);

// The choice of item `item`: nothing when the code is already the item's;
// otherwise the code, the current limit state, the seismic settings and the
// rule preset of the new code (and every refresh and invalidation
// they report).
void ChooseDesignCode(int item);

class TtbNorma : public QWidget, public PostedCommandWindow {
  Q_OBJECT

 public:
  explicit TtbNorma(QWidget* parent = nullptr);
  ~TtbNorma() override;

  QGroupBox* RadioGroup1;
  QRadioButton* Items[3];

  // The item of the current DesignCode.
  void FormActivate();
  // The user chose item `item`.
  void RadioGroup1Click(int item);
  // The item shown as chosen, -1 for none.
  int ItemIndex() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A close closes the window; any other command shows the current code again.
  void RunPostedCommand(int command) override;

 private:
  void FormClose();

  QButtonGroup* group_;
};

// The window while it is open.
extern TtbNorma* tbNorma;

// Creates the window as an MDI child of the main window when it is not open,
// then shows it; returns it.
TtbNorma* ShowDesignCodeWindow();

// Makes the window known to the main window's window factory as "tbNorma".
void RegisterDesignCodeWindow();
