// The design-code window ("Contesto Normativo"): chooses the code the whole
// program follows, DesignCode of ProjectParameters. Changing it re-bases the
// analysis settings, the current limit state, the seismic input and the
// general reinforcement rules. The seismic input is the analysis layer's
// (AnalysisLayer::UpdateSiteHazard, ComputeSpectrumParameters,
// ZoneSeismicCoefficient).
#pragma once

#include <QWidget>

#include "model/layers.h"
#include "platform/ui.h"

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

class TtbNorma : public QWidget, public WindowHandle {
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

  // WindowHandle
  int Tag() const override { return tag_; }
  void SetTag(int tag) override { tag_ = tag; }
  void Repaint() override;
  void Close() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormClose();
  void RunPendingCommand();

  QButtonGroup* group_;
  int tag_ = 0;
  bool commandQueued_ = false;
};

// The window while it is open.
extern TtbNorma* tbNorma;

// Creates the window as an MDI child of the main window when it is not open,
// then shows it; returns it.
TtbNorma* ShowDesignCodeWindow();

// Makes the window known to the main window's window factory as "tbNorma".
void RegisterDesignCodeWindow();
