// "Vista Spettri Sismici" (TfrmVistaSpe): the design response spectra of the
// project's code drawn by cDisSpettro, with the current vibration mode marked
// at its periods. The first status panel reads the period and the ordinate
// under the mouse; a click on the second switches between the horizontal and
// the vertical spectrum (DM 14/01/2008 only); the main window's next and
// previous buttons step the mode, stopping at the first and the last.
#pragma once

#include <memory>

#include "drawing/charts/spettro_chart.h"
#include "views/chart_view.h"

class TfrmVistaSpe : public TfrmVistaChart {
 public:
  explicit TfrmVistaSpe(QWidget* parent = nullptr);
  ~TfrmVistaSpe() override;

  cDrawing* Drawing() const override { return drawing_.get(); }
  cDisSpettro* Chart() const { return drawing_.get(); }
  void RefreshDrawing() override;
  QString DrawingCaption() const;
  void ShowNextItem() override { StepMode(+1); }
  void ShowPreviousItem() override { StepMode(-1); }
  void SetMouseTool(int tool, int kind) override;
  void UpdateStatusBar();
  QString Readout(TPoint model) const override;
  void StatusBarMouseDown(int x) override;
  void StatusBarMouseMove(int x) override;
  // The side the next redraw aligns the chart to (1 left, 0 none).
  int PendingSide() const { return pendingSide_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void StepMode(int direction);
  void FormClose();
  // Whether x of the status bar lies strictly inside the second panel.
  bool OnSecondPanel(int x) const;
  std::unique_ptr<cDisSpettro> drawing_;
  int pendingSide_ = 1;
};

// The view while it is open.
extern TfrmVistaSpe* frmVistaSpe;

// Shows the view, creating it as an MDI child when it is not open.
TfrmVistaSpe* ShowSpectrumView();
// Makes the view known to the main window.
void RegisterSpectrumView();
