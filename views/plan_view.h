// The plan view ("Pianta"): the floor plan of the current level, its detail
// levels, level navigation, identification with the cursor and the zoom,
// drag and text-size tools of every view.
#pragma once

#include <memory>

#include "drawing/plan/plan_drawing.h"
#include "views/view_window.h"

class QToolButton;

// The caption of a detail level at the current level.
QString PlanCaption(int detail);

class TfrmVistaPia : public TfrmVista {
 public:
  explicit TfrmVistaPia(QWidget* parent = nullptr);
  ~TfrmVistaPia() override;

  cDrawing* Drawing() const override { return plan_.get(); }
  cDisPianta* Plan() const { return plan_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override { return shift ? 50 : 5; }
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void HoverAt(TPoint model) override;
  void BtnDefClick() override;
  void BtnDetClick();
  void BtnCursorClick();
  void GoUp();
  void GoDown();

  QToolButton* DetailButton() const { return btnDet_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void FormClose();
  std::unique_ptr<cDisPianta> plan_;
  QToolButton* btnDet_ = nullptr;
  QToolButton* btnCursor_ = nullptr;
  QToolButton* btnDef_ = nullptr;
  QToolButton* btnZoom_ = nullptr;
};

// The plan view while it is open.
extern TfrmVistaPia* frmVistaPia;

// Shows the plan view, creating it as an MDI child when it is not open.
TfrmVistaPia* ShowPlanView();
// Makes the view known to the main window as "frmVistaPia".
void RegisterPlanView();
