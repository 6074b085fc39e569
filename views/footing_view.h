// The footing reinforcement view and bar editor ("Vista armature plinti"):
// the reinforcement drawing of the footing of the current column line,
// stepping through the footings (previous/next), the value of a check bar
// under the mouse while the button is held, a bar group made current by a
// click on its detached copy, and the bar tools (insert, delete, diameter,
// type). Every edit goes into the footing reinforcement table at once (no
// undo) and is reported through cFlux::NotifyChange (footing bars,
// reinforcement edited).
#pragma once

#include <memory>

#include "rebardrawing/footings/footing_rebar_drawing.h"
#include "views/rebar_view_parts.h"

class QToolButton;
class QWidget;
struct FootingReinfRecord;

// The edited object of the bar tools, and the tools.
enum FootingViewKind { FootingKindNone = 0, FootingKindBars = 11 };
enum FootingViewTool { FootingToolInsert = 1, FootingToolDelete = 2, FootingToolDiameter = 4, FootingToolType = 10 };

class TfrmVistaPln : public TfrmVistaArm {
 public:
  explicit TfrmVistaPln(QWidget* parent = nullptr);
  ~TfrmVistaPln() override;

  cDrawing* Drawing() const override { return footing_.get(); }
  cDisArmPln* Footing() const { return footing_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void FormMouseUp(QPoint client) override;
  void ShowNextItem() override;
  void ShowPreviousItem() override;
  void FormActivate() override;
  void BtnDefClick() override;
  // The drawing fitted to its extents at the surface's present size, which
  // becomes the size the view opened at: what the view does as it opens,
  // not a placing of the user's, so that new checks fit it afresh.
  void FitAsOpened();

  // The current bar drawn red over the others (the hub calls it when the
  // current footing bar changes or the bars are edited).
  void ShowCurrentBar();
  void UpdateStatusBar();
  // Panel 1 steps the limit state (not under the 1996 codes).
  void StatusBarMouseDown(int panel) override;

  void BtnFerroClick();
  void BtnInsFeClick() { SetMouseTool(FootingToolInsert, kind_); }
  void BtnCanFeClick() { SetMouseTool(FootingToolDelete, kind_); }
  void BtnModFeClick() { SetMouseTool(FootingToolDiameter, kind_); }
  void BtnQuoFeClick() { SetMouseTool(FootingToolType, kind_); }

  // ---- picking (model points) ----
  // The bar copy under the point becomes current; false when none.
  bool PickBar(TPoint p);
  // Area 0 below the plan (primary bars), 1 right of it (secondary bars).
  bool PickSectionArea(TPoint p, int& area) const;
  // The check section (0 right, 1 left, 2 top, 3 bottom) and the bar of its
  // panel under the point.
  bool PickCheckBar(TPoint p, int& section, int& bar) const;
  // The value of a check bar in the hint, centred above the window point.
  void ShowCheckValue(int section, int bar, QPoint window);
  // The edit of the current tool at the down point.
  void ApplyBarEdit(Qt::MouseButton button);

  QToolButton* BarButton() const { return btnFerro_; }
  QWidget* BarPanel() const { return panelFe_; }

 private:
  void FormClose() override;
  FootingReinfRecord* Record() const;
  std::unique_ptr<cDisArmPln> footing_;
  QString action_, suffix_, prompt_;
  QToolButton* btnFerro_ = nullptr;
  QWidget* panelFe_ = nullptr;
};

// The footing view while it is open.
extern TfrmVistaPln* frmVistaPln;

TfrmVistaPln* ShowFootingView();
// Makes the view known to the main window as "frmVistaPln".
void RegisterFootingView();
