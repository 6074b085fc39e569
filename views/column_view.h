// The column reinforcement view and editor ("Vista Armature Pilastri"): the
// reinforcement drawing of the storey of the current column stack that ends
// at the current level, stepping through column lines (previous/next) and
// levels (up/down), the bar tools (insert on a face of an end section,
// delete, change the diameter), the stirrup tool (diameter, spacing and legs
// by the quarter of a stirrup section), the histogram values, the status bar
// with the check kind, the limit state and the under-sizing warning, and the
// redesign panel. Every edit goes into the global reinforcement table at
// once and is reported through cFlux::NotifyChange (column bars,
// reinforcement edited).
#pragma once

#include <memory>

#include "rebardrawing/columns/column_rebar_drawing.h"
#include "views/rebar_view_parts.h"

class QToolButton;
class QWidget;
struct ColumnReinfRecord;

// The edited objects and the tools of the column view.
enum ColumnViewKind { ColumnKindNone = 0, ColumnKindBars = 9, ColumnKindStirrups = 10 };
enum ColumnViewTool { ColumnToolInsert = 1, ColumnToolDelete = 2, ColumnToolModify = 4 };

class TfrmVistaPil : public TfrmVistaArm {
 public:
  explicit TfrmVistaPil(QWidget* parent = nullptr);
  ~TfrmVistaPil() override;

  cDrawing* Drawing() const override { return column_.get(); }
  cDisArmPil* Column() const { return column_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override;
  bool TextSizeFloor() const override { return false; }
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void FormMouseUp(QPoint client) override;
  void ShowNextItem() override;
  void ShowPreviousItem() override;
  void FormActivate() override;
  void BtnDefClick() override;

  void GoUp();
  void GoDown();
  // The bars of the current run drawn red in both end sections.
  void ShowCurrentBar();
  void UpdateStatusBar();
  QString DrawingCaption() const;
  // Panel 0 toggles the check kind; panel 1 steps the limit state (not
  // under the 1996 codes).
  void StatusBarMouseDown(int panel) override;

  void BtnFerroClick();
  void BtnStaffaClick();
  void BtnInsFeClick() { SetMouseTool(ColumnToolInsert, kind_); }
  void BtnCanFeClick() { SetMouseTool(ColumnToolDelete, kind_); }
  void BtnModFeClick() { SetMouseTool(ColumnToolModify, kind_); }
  void BtnModStfClick() { SetMouseTool(ColumnToolModify, kind_); }
  void BtnApriRiprogettaClick();
  void BtnSpecificheClick();
  void BtnRiprogettaClick();

  // The bar under the point: its run becomes the current column bar.
  bool PickBar(TPoint p);
  void ShowCheckValues(int zone, int arm);
  void EditBar(Qt::MouseButton button);
  void EditStirrup(Qt::MouseButton button);

  QToolButton* BarButton() const { return btnFerro_; }
  QToolButton* StirrupButton() const { return btnStaffa_; }
  QWidget* BarPanel() const { return panelFe_; }
  QWidget* StirrupPanel() const { return panelStf_; }
  QWidget* RedesignPanel() const { return panel3_; }
  int PickTolerance() const;

 private:
  void FormClose() override;
  void OpenToolPanel(QToolButton* button, QWidget* panel, int kind, int checkKind);
  void NotifyBars();
  ColumnReinfRecord* Record() const;
  std::unique_ptr<cDisArmPil> column_;
  QString action_, suffix_, prompt_;
  QToolButton* btnFerro_ = nullptr;
  QToolButton* btnStaffa_ = nullptr;
  QWidget* panelFe_ = nullptr;
  QWidget* panelStf_ = nullptr;
  QWidget* panel3_ = nullptr;
};

// The column view while it is open.
extern TfrmVistaPil* frmVistaPil;

TfrmVistaPil* ShowColumnView();
// Makes the view known to the main window as "frmVistaPil", with its level
// step.
void RegisterColumnView();
