// The column-stack reinforcement view and editor ("Vista Armature
// Pilastri"): the reinforcement drawing of the current column stack (column
// line of the hub), stepping through the column lines (previous/next), the
// turn of the view by 90 degrees, the bar tools (insert one bar, delete one
// bar, modify diameter, first or last zone) on the schedule copies of the
// bars, the stirrup tool (modify diameter, spacing and legs on the stirrup
// dimensions), the status bar with the check kind, the limit state and the
// under-sizing warning, and the redesign panel. Every edit goes into the
// global reinforcement table at once and is reported through
// cFlux::NotifyChange (column bars, reinforcement edited).
#pragma once

#include <memory>

#include "rebardrawing/stacks/stack_rebar_drawing.h"
#include "views/rebar_view_parts.h"

class QToolButton;
class QWidget;
struct ColumnReinfRecord;

// The edited objects and the tools of the column-stack view.
enum StackViewKind { StackKindNone = 0, StackKindBars = 9, StackKindStirrups = 10 };
enum StackViewTool { StackToolInsert = 1, StackToolDelete = 2, StackToolModify = 4 };

// What a point on the stirrup dimensions picks: the stirrup record (0-based,
// 2i end zones and 2i + 1 middle of storey i) and the part (1 diameter,
// 2 spacing, 3 legs in the first direction, 4 in the second).
struct StirrupZonePick {
  int record = -1;
  int part = 0;
};

class TfrmVistaPls : public TfrmVistaArm {
 public:
  explicit TfrmVistaPls(QWidget* parent = nullptr);
  ~TfrmVistaPls() override;

  cDrawing* Drawing() const override { return stack_.get(); }
  cDisArmPls* Stack() const { return stack_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override;
  // "Riduci i caratteri" has no floor in this view.
  bool TextSizeFloor() const override { return false; }
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void ShowNextItem() override;
  void ShowPreviousItem() override;
  void FormActivate() override;
  void BtnDefClick() override;

  // The drawing again (the hub calls it when the current column bar changes
  // or the column bars are edited).
  void ShowCurrentBar();
  QString DrawingCaption() const;
  void UpdateStatusBar();
  // Panel 0 toggles the check kind; panel 1 steps the limit state (not
  // under the 1996 allowable stresses).
  void StatusBarMouseDown(int panel) override;

  void BtnFerroClick();
  void BtnStaffaClick();
  void BtnTelClick();
  void BtnInsFeClick() { SetMouseTool(StackToolInsert, kind_); }
  void BtnCanFeClick() { SetMouseTool(StackToolDelete, kind_); }
  void BtnModFeClick() { SetMouseTool(StackToolModify, kind_); }
  void BtnModStfClick() { SetMouseTool(StackToolModify, kind_); }
  void BtnApriRiprogettaClick();
  void BtnSpecificheClick();
  void BtnRiprogettaClick();

  // ---- picking (model points) ----
  // The run of the scheduled bar under the point becomes current; false
  // when none. A segment is hit when the point lies within the pick
  // tolerance of it, whichever way it runs; the first hit wins.
  bool PickBarRun(TPoint p);
  // On the current run's first scheduled copy: 2 near its first point, 3
  // near its last, 1 elsewhere; 0 without such a copy.
  int WhichBarPart(TPoint p) const;
  // The stirrup record and part under the point, on the band of the stirrup
  // dimensions; false when none.
  bool PickStirrupZone(TPoint p, StirrupZonePick& pick) const;
  void EditBarRun(Qt::MouseButton button);
  void EditStirrups(Qt::MouseButton button);

  QToolButton* BarButton() const { return btnFerro_; }
  QToolButton* StirrupButton() const { return btnStaffa_; }
  QWidget* BarPanel() const { return panelFe_; }
  QWidget* StirrupPanel() const { return panelStf_; }
  QWidget* RedesignPanel() const { return panel3_; }
  int PickTolerance() const;
  int Refreshes() const { return refreshes_; }

 private:
  void FormClose() override;
  void OpenToolPanel(QToolButton* button, QWidget* panel, int kind, int checkKind);
  ColumnReinfRecord* Record() const;
  std::unique_ptr<cDisArmPls> stack_;
  int refreshes_ = 0;
  QString action_, suffix_, prompt_;
  QToolButton* btnFerro_ = nullptr;
  QToolButton* btnStaffa_ = nullptr;
  QWidget* panelFe_ = nullptr;
  QWidget* panelStf_ = nullptr;
  QWidget* panel3_ = nullptr;
};

// The column-stack view while it is open.
extern TfrmVistaPls* frmVistaPls;

TfrmVistaPls* ShowStackView();
// Makes the view known to the main window as "frmVistaPls".
void RegisterStackView();
