// The two force-diagram views: "Vista diagrammi sollecitazioni nelle travi"
// (TfrmVistaDiaTrv, the beam line of the current frame at the current level)
// and "Vista diagrammi sollecitazioni nei pilastri" (TfrmVistaDiaPil, the
// current column stack). Each shows one load condition or the envelope of a
// limit state; a click on the first status panel switches between the two
// (BeamDiagramMode, ColumnDiagramMode), a click on the second steps the
// condition or the limit state (back with Shift, Ctrl or Alt). The main
// window's next and previous buttons step the frame or the column line, its
// level buttons the beam view's level.
#pragma once

#include <memory>

#include "drawing/diagrams/beam_diagram.h"
#include "drawing/diagrams/column_diagram.h"
#include "views/view_window.h"

class QLabel;
class QToolButton;

// What the two views share: the fourth status panel, the click on the status
// bar and its texts.
class TfrmVistaDia : public TfrmVista {
 public:
  TfrmVistaDia(int drawingKind, int designerTag, QWidget* parent);

  void SetMouseTool(int tool, int kind) override;
  // A click at x of the status bar (0 at its left edge): x within the first
  // panel inverts the mode, within the second steps the case; exactly on
  // their boundary, or further right, nothing.
  void StatusBarMouseDown(int x, Qt::KeyboardModifiers modifiers);
  void UpdateStatusBar();
  QString StatusPanel(int panel) const;
  // The side the next redraw aligns the drawing to (1 left, 0 none).
  int PendingSide() const { return pendingSide_; }
  int StatusPanelWidth(int panel) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual int16_t& Mode() const = 0;
  // Zoom, drag, default view, text size and print, after the view's own.
  void AddViewButtons();
  int pendingSide_ = 1;
};

class TfrmVistaDiaTrv : public TfrmVistaDia {
 public:
  explicit TfrmVistaDiaTrv(QWidget* parent = nullptr);
  ~TfrmVistaDiaTrv() override;

  cDrawing* Drawing() const override { return drawing_.get(); }
  cDisDiaTrv* Diagram() const { return drawing_.get(); }
  void RefreshDrawing() override;
  void ShowNextItem() override { StepFrame(+1); }
  void ShowPreviousItem() override { StepFrame(-1); }
  void BtnDefClick() override;
  // The next level up or down, wrapping, where the current frame has beams;
  // the drawing keeps its place and is redrawn by the hub's reload.
  void GoUp() { StepLevel(+1); }
  void GoDown() { StepLevel(-1); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  int16_t& Mode() const override { return BeamDiagramMode; }

 private:
  void StepFrame(int direction);
  void StepLevel(int direction);
  void FormClose();
  std::unique_ptr<cDisDiaTrv> drawing_;
};

class TfrmVistaDiaPil : public TfrmVistaDia {
 public:
  explicit TfrmVistaDiaPil(QWidget* parent = nullptr);
  ~TfrmVistaDiaPil() override;

  cDrawing* Drawing() const override { return drawing_.get(); }
  cDisDiaPil* Diagram() const { return drawing_.get(); }
  void RefreshDrawing() override;
  void ShowNextItem() override { StepLine(+1); }
  void ShowPreviousItem() override { StepLine(-1); }
  void BtnDefClick() override;
  bool TextSizeFloor() const override { return false; }
  // "Ruota vista di 90°": the stack drawn in the plane of the other side of
  // its section (never for a wall).
  void BtnTelClick();
  QString DrawingCaption() const;
  QToolButton* RotateButton() const { return btnTel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  int16_t& Mode() const override { return ColumnDiagramMode; }

 private:
  void StepLine(int direction);
  void FormClose();
  std::unique_ptr<cDisDiaPil> drawing_;
  QToolButton* btnTel_ = nullptr;
};

// The views while they are open.
extern TfrmVistaDiaTrv* frmVistaDiaTrv;
extern TfrmVistaDiaPil* frmVistaDiaPil;

// Shows a view, creating it as an MDI child when it is not open.
TfrmVistaDiaTrv* ShowBeamDiagramView();
TfrmVistaDiaPil* ShowColumnDiagramView();
// Makes the views known to the main window.
void RegisterDiagramViews();
