// The frame view ("Vista telai"): the elevation of the current frame. A click
// makes the column or beam under the cursor current (its level and its
// column line or span); with "Pilastro" or "Trave" and "Modifica" a click
// copies the current-object template onto the member, a Ctrl-click copies
// the member into the template. The frame buttons of the main window's tool
// bar step through the frames that have members.
#pragma once

#include <memory>

#include "drawing/frame/frame_drawing.h"
#include "views/view_window.h"

class QButtonGroup;
class QToolButton;

// The element kinds of the frame view's buttons.
enum FrameViewElement { FrameElementNone = 0, FrameElementColumn = 4, FrameElementBeam = 5 };
// The modify tool of the frame view.
enum { FrameToolModify = 4 };

class TfrmVistaTel : public TfrmVista {
 public:
  explicit TfrmVistaTel(QWidget* parent = nullptr);
  ~TfrmVistaTel() override;

  cDrawing* Drawing() const override { return frame_.get(); }
  cDisTel* Frame() const { return frame_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override;
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void ShowNextItem() override;
  void ShowPreviousItem() override;
  void FormActivate() override;
  void BtnDefClick() override;

  void BtnCursorClick();
  void BtnPilClick();
  void BtnTrvClick();
  void BtnModClick();
  void ShowTemplateWindow();
  static void HideTemplateWindows();

  // Called by the hub after the current span or column line changed: with
  // the plan's "Elementi attivi" on and this view not the active window, the
  // view repaints at once (running a posted reload).
  void RepaintOnBeamChange();
  void RepaintOnColumnChange();
  // The model was discarded: generated again, and the view refreshed, or
  // closed when that fails. Runs from the event loop, after the cascade.
  void RegenerateModel();
  // How many times the surface was repainted through RepaintOnBeamChange or
  // RepaintOnColumnChange (tests).
  int HubRepaints() const { return hubRepaints_; }

  QToolButton* CursorButton() const { return btnCursor_; }
  QToolButton* ColumnButton() const { return btnPil_; }
  QToolButton* BeamButton() const { return btnTrv_; }
  QToolButton* ModifyButton() const { return btnMod_; }
  QWidget* EditPanel() const { return panel1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormClose();
  // Steps to the next (+1) or previous (-1) frame with members.
  void StepFrame(int direction);
  void ShowEditPanelBeside(QToolButton* button);
  std::unique_ptr<cDisTel> frame_;
  QString prompt_;
  int hubRepaints_ = 0;
  QButtonGroup* group_ = nullptr;
  QToolButton* btnCursor_ = nullptr;
  QToolButton* btnPil_ = nullptr;
  QToolButton* btnTrv_ = nullptr;
  QWidget* panel1_ = nullptr;
  QToolButton* btnIns_ = nullptr;
  QToolButton* btnCan_ = nullptr;
  QToolButton* btnMov_ = nullptr;
  QToolButton* btnMod_ = nullptr;
  QToolButton* btnQuo_ = nullptr;
};

// The frame view while it is open.
extern TfrmVistaTel* frmVistaTel;

// The frame view, when open, back to its cursor tool.
void FrameViewCursorTool();
// Shows the frame view, creating it as an MDI child when it is not open.
TfrmVistaTel* ShowFrameView();
// Makes the view known to the main window as "frmVistaTel".
void RegisterFrameView();
